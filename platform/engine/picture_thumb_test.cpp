/*
 * Checks that a thumb record gives back the thumb it was written of, and that a texture takes its
 * thumb from the record beside its file only when that record fits. Pictures are generated as PNG
 * bytes, thumbed from their pixels, and written as records that are then read straight back or
 * placed in a temporary folder next to the picture. Where a texture chooses between record and
 * pixels, the record deliberately holds the cells of a differently toned picture under the real
 * picture's size and crc32. The colours that come back therefore tell which source answered.
 */
#include "engine/picture_thumb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codec/png_files_test_support.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/opacity_file.h"
#include "engine/test_support.h"
#include "engine/texture.h"

namespace engine {
namespace {

// A picture of w x h pixels whose colour and alpha a function of the pixel gives.
std::string Tones(int w, int h, uint8_t tone = 0) {
  // Tone shifts only the red channel, wrapping at 256, so two tones of one size differ in bytes
  // and colours but share their alpha. Pixels where x + y is a multiple of 4 are clear, the others
  // have an alpha of 200 to 249.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 7 + tone), static_cast<uint8_t>(y * 5), 90,
                               static_cast<uint8_t>((x + y) % 4 == 0 ? 0 : 200 + x % 50)});
  return codec::WritePng(codec::PngFile{.width = w, .height = h, .samples = rgba});
}

// Loads from bytes alone, with no path given, and thumbs the texture's rows directly, so no record
// has a part in the result.
PictureThumb ThumbOfBytes(const std::string& bytes, int side) {
  Texture2D t(0, 0);
  t.LoadImage(bytes);
  return MakePictureThumb(t, side);
}

void ExpectSame(const PictureThumb& a, const PictureThumb& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.cell, b.cell);
  EXPECT_EQ(a.cols, b.cols);
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.bands, b.bands);
  // The reader takes the band height from the record only when there are bands.
  if (!a.bands.empty()) {
    EXPECT_EQ(a.bandRows, b.bandRows);
  }
}

// A record's bands replaced by others of the same count, their crc32 made to match: only
// what they hold is wrong.
std::string WithBands(std::string record, const std::string& bands) {
  // Keeps the 48 header bytes, the band count among them, and drops the old bands.
  record.resize(48);
  const uint32_t crc = Crc32Of(bands);
  // The bands' crc32 sits at byte 44, low byte first. Left stale, it would have the record refused
  // before its bands are walked.
  for (int i = 0; i < 4; ++i) record[44 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
  return record + bands;
}

TEST(PictureThumbTest, ARecordReadsBackAsTheThumbItWasWrittenOf) {
  const std::string clear =
      codec::WritePng(codec::PngFile{.width = 9, .height = 4, .samples = std::vector<uint8_t>(9 * 4 * 4, 0)});
  // At side 16, 131 x 77 pixels give cells of 7, since the root of 10087 / 256 is about 6.3: 19
  // columns, the last 5 pixels wide, and 11 rows. The 40 x 600 picture has 51 rows a band, so 12
  // bands.
  struct Case {
    const char* name;
    std::string picture;
    int side;
  } cases[] = {
      {"a small picture, a pixel a cell", Tones(30, 20), 256},
      {"cells of several pixels, odd sizes", Tones(131, 77), 16},
      {"one row", Tones(300, 1), 8},
      {"one column", Tones(1, 300), 8},
      {"many bands", Tones(40, 600), 256},
      {"clear all over: no bands", clear, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.picture.empty());
    const PictureThumb made = ThumbOfBytes(c.picture, c.side);
    const ThumbFile read = ReadThumbFile(WriteThumbFile(made, c.side, c.picture), c.picture, c.side, made.width, made.height);
    // Stops here on a refusal, whose value may be only partly filled.
    ASSERT_EQ(read.read, RecordRead::Read) << read.problem;
    ExpectSame(read.value, made);
  }
}

TEST(PictureThumbTest, ATextureOfAFileReadsTheThumbBesideItOnlyWhenItIsOfItsBytes) {
  constexpr int kSide = 256;  // a pixel a cell: several bands
  const std::string picture = Tones(40, 300);
  const PictureThumb own = ThumbOfBytes(picture, kSide);
  // Another thumb than the picture's, of its size: what a record answers is seen to be the record's.
  PictureThumb other = ThumbOfBytes(Tones(40, 300, 100), kSide);
  // Were the two alike, the rows below could not tell the record from the pixels.
  ASSERT_NE(other.bands, own.bands);
  const std::string good = WriteThumbFile(other, kSide, picture);
  std::string flipped = good;
  // Byte 60 lies in the first band's zlib bytes, after the header and a 4-byte length; the crc32
  // is left as it was.
  flipped[60] ^= 0x10;
  std::string version = good;
  version[4] = 2;
  std::string cells = good;
  // The crc32 covers only the bands, so this change is caught by comparing the cell with the one
  // the side gives.
  cells[20] = static_cast<char>(cells[20] + 1);  // a cell the side does not give
  std::string lessBands;
  // Leaves out the last band while the header still counts it: 300 rows at 51 a band make 6, and
  // the reader runs out at the sixth.
  for (size_t b = 0; b + 1 < other.bands.size(); ++b) {
    const std::string& band = other.bands[b];
    for (int i = 0; i < 4; ++i) lessBands.push_back(static_cast<char>((band.size() >> (8 * i)) & 0xff));
    lessBands += band;
  }
  ASSERT_GT(other.bands.size(), 1u);

  // Another side is passed over silently, a changed picture warns, and a damaged record is an
  // error.
  struct Row {
    const char* name;
    std::optional<std::string> record;  // none: no file beside the picture
    bool fromRecord;
    LogType logged = LogType::Log;  // Log: nothing logged
  } rows[] = {
      {"no record", std::nullopt, false},
      {"a record of its bytes", good, true},
      {"a record at another side", WriteThumbFile(ThumbOfBytes(picture, 8), 8, picture), false},
      {"a record of the picture as it was", WriteThumbFile(other, kSide, Tones(40, 300, 3)), false, LogType::Warning},
      {"a record of another size", WriteThumbFile(ThumbOfBytes(Tones(40, 301), kSide), kSide, picture), false,
       LogType::Warning},
      {"a record cut in its header", good.substr(0, 30), false, LogType::Error},
      {"a record cut in its bands", good.substr(0, good.size() - 3), false, LogType::Error},
      {"a record with a byte past its bands", good + "x", false, LogType::Error},
      {"a record with a band byte changed", flipped, false, LogType::Error},
      {"a record of a band too few", WithBands(good, lessBands), false, LogType::Error},
      {"a record whose cells are not the side's", cells, false, LogType::Error},
      {"a record of a later version", version, false, LogType::Error},
      {"not a record", std::string(64, 'q'), false, LogType::Error},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "atlas.png";
    ASSERT_TRUE(WriteFileAtomically(path, picture));
    if (r.record) {
      ASSERT_TRUE(WriteFileAtomically(folder.path() / "atlas.png.thumb", *r.record));
    }
    Texture2D t(0, 0);
    ASSERT_TRUE(t.LoadImage(DecodeImageLater(*ReadWholeFile(path), path.string())));
    LogCapture log;
    // The second read must give the same thumb without logging again, and neither may decode the
    // whole picture.
    for (int read = 0; read < 2; ++read) {
      ExpectSame(t.ReadThumb(kSide), r.fromRecord ? other : own);
      EXPECT_TRUE(t.decodePending());
    }
    // Logged once, naming the record, however often the texture is asked.
    const int expected = r.logged == LogType::Log ? 0 : 1;
    EXPECT_EQ(static_cast<int>(log.entries().size()), expected);
    if (expected) {
      EXPECT_EQ(log.Count(r.logged), 1);
      EXPECT_TRUE(log.Contains(r.logged, "atlas.png.thumb"));
    }
  }
}

// The two records beside a picture answer apart: one found wanting leaves the other answering.
TEST(PictureThumbTest, AFailedOpacityRecordLeavesTheThumbRecordAnswering) {
  constexpr int kSide = 16;
  const std::string picture = Tones(64, 48);
  const PictureThumb other = ThumbOfBytes(Tones(64, 48, 100), kSide);
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "atlas.png";
  ASSERT_TRUE(WriteFileAtomically(path, picture));
  ASSERT_TRUE(WriteFileAtomically(folder.path() / "atlas.png.opacity", "damaged"));
  ASSERT_TRUE(WriteFileAtomically(folder.path() / "atlas.png.thumb", WriteThumbFile(other, kSide, picture)));
  Texture2D t(0, 0);
  ASSERT_TRUE(t.LoadImage(DecodeImageLater(picture, path.string())));
  QuietLog quiet;
  LogCapture log;
  // Asked only for the error its damaged record logs; the mask itself is not looked at.
  t.ReadAlphaMask(200);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  ExpectSame(t.ReadThumb(kSide), other);
}

// Pixels held are the texture's own: the record beside its file no longer answers.
TEST(PictureThumbTest, ATextureWhosePixelsAreHeldIsThumbedFromThem) {
  constexpr int kSide = 16;
  const std::string picture = Tones(64, 48);
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "atlas.png";
  ASSERT_TRUE(WriteFileAtomically(path, picture));
  // This record matches the file's bytes, so only the pixel set below keeps it from answering.
  ASSERT_TRUE(WriteFileAtomically(folder.path() / "atlas.png.thumb",
                                  WriteThumbFile(ThumbOfBytes(Tones(64, 48, 100), kSide), kSide, picture)));
  Texture2D t(0, 0);
  ASSERT_TRUE(t.LoadImage(DecodeImageLater(picture, path.string())));
  t.SetPixel(0, 0, Color::clear());
  Texture2D plain(0, 0);
  ASSERT_TRUE(plain.LoadImage(picture));
  plain.SetPixel(0, 0, Color::clear());
  // The expected thumb comes from a texture without a path, given the same edit.
  ExpectSame(t.ReadThumb(kSide), MakePictureThumb(plain, kSide));
}

}  // namespace
}  // namespace engine
