/*
 * Holds the records against the engine's own answers, first in memory and then in a temporary
 * folder. Fixtures() supplies PNG and JPEG bytes of awkward sizes, some of them cut short, whose
 * records are read back and compared with a texture loaded separately. The folder tests run a list
 * of steps on one folder, where each step changes a file, calls RecordFolder and compares the
 * counts, so every step relies on the files the earlier ones left.
 */
#include "tools/opacity-masks/opacity_masks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/jpeg.h"
#include "codec/png_files_test_support.h"
#include "engine/atomic_file.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/opacity_file.h"
#include "engine/picture_thumb.h"
#include "engine/test_support.h"
#include "engine/texture.h"

namespace opacity_masks {
namespace {

// RGBA rows whose alpha a function of the pixel gives.
std::string Rgba(int w, int h, const std::function<uint8_t(int x, int y)>& alpha, bool interlaced = false) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {40, 90, 160, alpha(x, y)});
  return codec::WritePng(codec::PngFile{.width = w, .height = h, .interlaced = interlaced, .samples = rgba});
}

std::string Jpeg(int w, int h) {
  codec::RgbImage rgb;
  rgb.width = w;
  rgb.height = h;
  rgb.pixels.assign(static_cast<size_t>(w * h * 3), 120);
  // A failed encoding gives an empty string, which the mask test refuses by the fixture's name.
  return codec::EncodeJpeg(rgb, 90).value_or("");
}

// Alphas about the drawn-over check's threshold (230), in stripes, blocks and a ring.
uint8_t Stripes(int x, int y) {
  constexpr uint8_t kAlphas[] = {229, 230, 231, 0, 255, 1};
  // Each alpha fills three pixels and the pattern moves on by one entry per row: row 0 starts with
  // three pixels of 229, row 1 with three of 230.
  return kAlphas[(x / 3 + y) % 6];
}
// A clear disc around (20, 12) in a field of exactly 230: at (29, 12) the sum is 81 and the pixel
// is clear, at (30, 12) it is 100 and the pixel is 230.
uint8_t Ring(int x, int y) { return (x - 20) * (x - 20) + (y - 12) * (y - 12) < 100 ? 0 : 230; }

struct Fixture {
  const char* name;
  std::string bytes;
};

std::vector<Fixture> Fixtures() {
  const std::string png = Rgba(70, 24, Ring);
  // The cut files and the lone header belong here because a readable header is enough for a
  // record. Of the widths, 130 is 2 x 64 + 2, just past two full runs of 64 pixels.
  return {
      {"opaque", Rgba(64, 16, [](int, int) { return 255; })},
      {"clear", Rgba(64, 16, [](int, int) { return 0; })},
      {"half, at the threshold's edges", Rgba(100, 30, Stripes)},
      {"a ring, 70 wide", png},
      {"three words a row", Rgba(130, 5, [](int x, int) { return x % 65 == 0 ? 0 : 231; })},
      {"one pixel wide", Rgba(1, 9, [](int, int y) { return y % 2 ? 255 : 10; })},
      {"one pixel high", Rgba(77, 1, [](int x, int) { return x > 40 ? 230 : 229; })},
      {"interlaced", Rgba(45, 19, Stripes, /*interlaced=*/true)},
      {"a JPEG", Jpeg(33, 17)},
      {"a cut JPEG", Jpeg(33, 17).substr(0, 200)},
      {"a cut PNG", png.substr(0, png.size() - 30)},
      {"a PNG header alone", engine::media_fixtures::Png(20, 10)},
  };
}

// The mask a texture of the picture's file answers, read from a texture of its own.
engine::AlphaMask Decoded(const std::string& bytes, uint8_t alpha) {
  engine::Texture2D texture(0, 0);
  // Loads the bytes directly, not through DecodeImageLater as RecordOf does, so the two ways of
  // loading are checked against each other.
  texture.LoadImage(bytes);
  return texture.ReadAlphaMask(alpha);
}

void ExpectSame(const engine::AlphaMask& a, const engine::AlphaMask& b) {
  // The sizes come first so that b is never asked for a pixel outside it. The first difference
  // ends the comparison instead of reporting every pixel.
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.Get(x, y), b.Get(x, y)) << "at " << x << ", " << y;
}

TEST(OpacityRecordTest, TheRecordIsTheEnginesMaskOfThePicture) {
  engine::QuietLog quiet;  // the cut files log their decode's errors
  for (const Fixture& f : Fixtures()) {
    ASSERT_FALSE(f.bytes.empty()) << f.name;
    // With Stripes, 1 leaves out only the alpha 0, 230 keeps 230, 231 and 255, and 255 keeps the
    // opaque pixels alone.
    for (uint8_t alpha : {uint8_t(1), uint8_t(230), uint8_t(255)}) {
      SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(alpha));
      const std::optional<std::string> record = RecordOf(f.bytes, alpha);
      ASSERT_TRUE(record);
      const engine::AlphaMask decoded = Decoded(f.bytes, alpha);
      // Reading needs the same bytes, alpha and size the record was made for, so the size is taken
      // from the decoded mask.
      const engine::OpacityFile read =
          engine::ReadOpacityFile(*record, f.bytes, alpha, decoded.width(), decoded.height());
      ASSERT_EQ(read.read, engine::RecordRead::Read) << read.problem;
      ExpectSame(read.value, decoded);
    }
  }
}

TEST(OpacityRecordTest, BytesATextureKeepsNoFileOfGetNoRecord) {
  engine::QuietLog quiet;
  // The last is the PNG signature with no header after it: it starts like a picture, but no size
  // can be read.
  for (const std::string& bytes : {std::string(), std::string("not a picture"), std::string("\x89PNG\r\n\x1a\n", 8)})
    EXPECT_FALSE(RecordOf(bytes, 230)) << bytes.size();
}

class RecordFolderTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((folder.path() / name).parent_path());
    // An ASSERT in a helper leaves only the helper; the test itself goes on.
    ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / name, bytes));
  }
  std::optional<std::string> Get(const std::string& name) { return engine::ReadWholeFile(folder.path() / name); }
  bool Has(const std::string& name) { return std::filesystem::exists(folder.path() / name); }
  // Whether the record beside the picture is the one of its bytes now.
  bool Current(const std::string& name) {
    const std::optional<std::string> picture = Get(name), record = Get(name + ".opacity");
    // The alpha must be the one the tests give RecordFolder. A missing picture or record gives
    // false.
    return picture && record && RecordOf(*picture, 230) == *record;
  }
  engine::TempFolder folder;
};

TEST_F(RecordFolderTest, RecordsEveryPictureOnceAndFollowsItsChanges) {
  Put("ui.png", Rgba(70, 24, Ring));
  Put("deep/er/photo.JPG", Jpeg(16, 8));
  Put("notes.txt", "a picture by no name");
  Put("gone.png.opacity", "its picture was removed");
  // A picture by name only. It still exists, so its record is removed by RecordPicture, while that
  // of gone.png falls to the sweep at the end.
  Put("broken.png", "no picture at all");
  Put("broken.png.opacity", "left from when it was one");

  // Counts not named in a step are 0. The first run removes the records of gone.png and
  // broken.png; later runs meet broken.png again but find no record to remove, so they expect
  // none.
  struct Step {
    const char* name;
    std::function<void()> change;
    Summary expected;
  } steps[] = {
      {"the first run", [] {}, {.written = 2, .removed = 2}},
      {"a run with nothing changed", [] {}, {.current = 2}},
      {"a picture drawn again", [&] { Put("ui.png", Rgba(70, 24, Stripes)); }, {.written = 1, .current = 1}},
      {"a record damaged", [&] { Put("deep/er/photo.JPG.opacity", Get("deep/er/photo.JPG.opacity")->substr(0, 40)); },
       {.written = 1, .current = 1}},
  };
  engine::QuietLog quiet;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    // broken.png is no failure: bytes that are not a picture only lose their record, and failed
    // stays 0 in every step.
    const Summary got = RecordFolder(folder.path(), 230);
    EXPECT_EQ(got.written, s.expected.written);
    EXPECT_EQ(got.current, s.expected.current);
    EXPECT_EQ(got.removed, s.expected.removed);
    EXPECT_EQ(got.failed, 0);
    EXPECT_TRUE(Current("ui.png"));
    EXPECT_TRUE(Current("deep/er/photo.JPG"));
    EXPECT_FALSE(Has("notes.txt.opacity"));
    EXPECT_FALSE(Has("gone.png.opacity"));
    EXPECT_FALSE(Has("broken.png.opacity"));
  }
}

// Thumbs are recorded beside the pictures where a side is asked for, followed as the masks
// are, and removed when none is asked for any more.
TEST_F(RecordFolderTest, RecordsEachPicturesThumbWhereASideIsAsked) {
  constexpr int kSide = 32;
  Put("ui.png", Rgba(70, 24, Ring));
  Put("photo.jpg", Jpeg(16, 8));
  Put("gone.png.thumb", "its picture was removed");
  auto thumbCurrent = [&](const std::string& name) {
    const std::optional<std::string> picture = Get(name), record = Get(name + ".thumb");
    // False as well when there is no thumb, which is what the last step expects.
    return picture && record && ThumbRecordOf(*picture, kSide) == *record;
  };
  // The counts are of records, not pictures: two pictures with a mask and a thumb each give 4 on
  // the first run. Drawing ui.png again rewrites its two and leaves the two of photo.jpg current.
  // With side 0 the masks stay current and both thumbs are removed.
  struct Step {
    const char* name;
    std::function<void()> change;
    int side;
    Summary expected;
    bool thumbs;  // whether the pictures have their thumbs after it
  } steps[] = {
      {"the first run", [] {}, kSide, {.written = 4, .removed = 1}, true},
      {"a run with nothing changed", [] {}, kSide, {.current = 4}, true},
      {"a picture drawn again", [&] { Put("ui.png", Rgba(70, 24, Stripes)); }, kSide, {.written = 2, .current = 2}, true},
      {"a thumb damaged", [&] { Put("ui.png.thumb", Get("ui.png.thumb")->substr(0, 50)); }, kSide,
       {.written = 1, .current = 3}, true},
      {"a run without thumbs", [] {}, 0, {.current = 2, .removed = 2}, false},
  };
  engine::QuietLog quiet;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    // The side changes from step to step while the alpha stays 230, so the masks must remain
    // current when the thumbs go.
    const Summary got = RecordFolder(folder.path(), 230, s.side);
    EXPECT_EQ(got.written, s.expected.written);
    EXPECT_EQ(got.current, s.expected.current);
    EXPECT_EQ(got.removed, s.expected.removed);
    EXPECT_EQ(got.failed, 0);
    EXPECT_TRUE(Current("ui.png"));
    EXPECT_TRUE(Current("photo.jpg"));
    EXPECT_EQ(thumbCurrent("ui.png"), s.thumbs);
    EXPECT_EQ(thumbCurrent("photo.jpg"), s.thumbs);
    EXPECT_FALSE(Has("gone.png.thumb"));
  }
}

// A recorded thumb is the one the engine makes of the picture as a texture loads it.
TEST(ThumbRecordTest, TheRecordIsTheEnginesThumbOfThePicture) {
  engine::QuietLog quiet;
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const std::optional<std::string> record = ThumbRecordOf(f.bytes, 16);
    ASSERT_TRUE(record);
    engine::Texture2D texture(0, 0);
    texture.LoadImage(f.bytes);
    const engine::PictureThumb made = engine::MakePictureThumb(texture, 16);
    // The side must be the 16 the record was made with, and the size that of the loaded texture.
    const engine::ThumbFile read = engine::ReadThumbFile(*record, f.bytes, 16, texture.width(), texture.height());
    ASSERT_EQ(read.read, engine::RecordRead::Read) << read.problem;
    EXPECT_EQ(read.value.bands, made.bands);
    EXPECT_EQ(read.value.cell, made.cell);
  }
}

}  // namespace
}  // namespace opacity_masks
