#include "engine/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "codec/jpeg.h"
#include "codec/png_files_test_support.h"
#include "engine/assets.h"
#include "engine/debug.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/picture_thumb.h"
#include "engine/render_texture.h"
#include "engine/test_support.h"

namespace engine {
namespace {

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::Reset(); }
  void TearDown() override { Assets::Reset(); }

  static Texture2D* Filled(int w, int h, Color color, bool mipmap = false) {
    auto* tex = Texture2D::Create(w, h, TextureFormat::RGBA32, mipmap);
    std::vector<Color> colors(static_cast<size_t>(w) * static_cast<size_t>(h), color);
    tex->SetPixels(colors);
    return tex;
  }
  static void ExpectRect(const Rect& actual, const Rect& expected, const char* name) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << name;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << name;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << name;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << name;
  }

  QuietLog quiet_;
};

TEST_F(TextureTest, PixelsComeFromAnyArrayAndClearOnesNeedNoStorage) {
  Texture2D* tex = Texture2D::Create(2, 2);
  // A fresh texture reads clear, and setting a clear pixel keeps it that way without storage.
  EXPECT_EQ(tex->GetPixels(), std::vector<Color>(4, Color::clear()));
  EXPECT_TRUE(tex->SetPixel(1, 1, Color::clear()));
  EXPECT_FALSE(tex->pixelsStored());
  // One coloured pixel leaves the others clear.
  EXPECT_TRUE(tex->SetPixel(1, 0, Color::red()));
  EXPECT_EQ(tex->GetPixels(), (std::vector<Color>{Color::clear(), Color::red(), Color::clear(), Color::clear()}));

  // A part of a larger plain array, as a scratch buffer hands it over.
  const Color scratch[] = {Color::red(), Color::green(), Color::blue(), Color::white(), Color::black()};
  ASSERT_TRUE(tex->SetPixels(std::span<const Color>(scratch, 5)));
  EXPECT_TRUE(tex->pixelsStored());
  EXPECT_EQ(tex->GetPixels(), (std::vector<Color>{Color::red(), Color::green(), Color::blue(), Color::white()}));

  LogCapture log;
  EXPECT_FALSE(tex->SetPixels(std::span<const Color>(scratch, 3)));
  EXPECT_TRUE(log.Contains(LogType::Error, "3 colours for a texture of 4 pixels"));
  EXPECT_EQ(tex->GetPixel(0, 1), Color::blue());  // unchanged

  // A block at a corner, rows from its bottom; one that leaves the texture is refused.
  Texture2D* big = Texture2D::Create(3, 3);
  ASSERT_TRUE(big->SetPixels(1, 1, 2, 2, std::span<const Color>(scratch, 4)));
  EXPECT_EQ(big->GetPixel(1, 1), Color::red());
  EXPECT_EQ(big->GetPixel(2, 1), Color::green());
  EXPECT_EQ(big->GetPixel(1, 2), Color::blue());
  EXPECT_EQ(big->GetPixel(0, 0), Color::clear());
  EXPECT_FALSE(big->SetPixels(2, 2, 2, 1, std::span<const Color>(scratch, 5)));
  EXPECT_TRUE(log.Contains(LogType::Error, "does not fit"));
}

TEST_F(TextureTest, BytesAreKeptAsGivenAndTooFewAreRefused) {
  Texture2D* tex = Texture2D::Create(2, 1);
  const Color32 bytes[] = {{1, 2, 3, 4}, {250, 128, 0, 255}, {9, 9, 9, 9}};
  ASSERT_TRUE(tex->SetPixels32(std::span<const Color32>(bytes, 3)));
  ASSERT_EQ(tex->pixels32().size(), 2u);
  EXPECT_EQ(tex->pixels32()[0], bytes[0]);
  EXPECT_EQ(tex->pixels32()[1], bytes[1]);
  LogCapture log;
  EXPECT_FALSE(tex->SetPixels32(std::span<const Color32>(bytes, 1)));
  EXPECT_TRUE(log.Contains(LogType::Error, "1 colours for a texture of 2 pixels"));
  EXPECT_EQ(tex->pixels32()[1], bytes[1]);  // unchanged
  tex->Apply(false, true);
  EXPECT_FALSE(tex->SetPixels32(std::span<const Color32>(bytes, 3)));
  EXPECT_TRUE(log.Contains(LogType::Error, "not readable"));

  // A block of bytes, rows from its bottom, into a texture that held none; the
  // rest reads clear. One that leaves the texture, or lacks bytes, is refused.
  Texture2D* big = Texture2D::Create(3, 3);
  ASSERT_TRUE(big->SetPixels32(1, 0, 2, 1, std::span<const Color32>(bytes, 2)));
  ASSERT_TRUE(big->SetPixels32(0, 2, 1, 1, std::span<const Color32>(bytes + 2, 1)));
  const Color32 clear{};
  EXPECT_EQ(std::vector<Color32>(big->pixels32().begin(), big->pixels32().end()),
            (std::vector<Color32>{clear, bytes[0], bytes[1], clear, clear, clear, bytes[2], clear, clear}));
  EXPECT_FALSE(big->SetPixels32(2, 2, 2, 1, std::span<const Color32>(bytes, 3)));
  EXPECT_FALSE(big->SetPixels32(0, 0, 2, 2, std::span<const Color32>(bytes, 3)));
  EXPECT_FALSE(big->SetPixels32(-1, 0, 1, 1, std::span<const Color32>(bytes, 3)));
  EXPECT_TRUE(log.Contains(LogType::Error, "SetPixels32: a block of 2 x 2 at 0, 0 from 3 colours does not fit"));
  EXPECT_EQ(big->pixels32()[0], clear);  // unchanged
}

TEST_F(TextureTest, AVectorOfBytesIsTakenWhenItFitsAndCopiedOrRefusedAsASpanOtherwise) {
  const Color32 a{1, 2, 3, 4}, b{250, 128, 0, 255}, c{9, 9, 9, 9};
  Texture2D* tex = Texture2D::Create(2, 1);
  // Exactly the texture's pixels: the vector's own buffer is kept.
  std::vector<Color32> exact{a, b};
  const Color32* buffer = exact.data();
  ASSERT_TRUE(tex->SetPixels32(std::move(exact)));
  EXPECT_EQ(tex->pixels32().data(), buffer);
  EXPECT_EQ(std::vector<Color32>(tex->pixels32().begin(), tex->pixels32().end()), (std::vector<Color32>{a, b}));
  // More: the first ones, as from a span; fewer: refused and logged, nothing changes.
  ASSERT_TRUE(tex->SetPixels32(std::vector<Color32>{c, a, b}));
  EXPECT_EQ(std::vector<Color32>(tex->pixels32().begin(), tex->pixels32().end()), (std::vector<Color32>{c, a}));
  LogCapture log;
  EXPECT_FALSE(tex->SetPixels32(std::vector<Color32>{b}));
  EXPECT_TRUE(log.Contains(LogType::Error, "1 colours for a texture of 2 pixels"));
  EXPECT_EQ(tex->pixels32()[0], c);
  // Not readable: refused whatever its size.
  tex->Apply(false, true);
  EXPECT_FALSE(tex->SetPixels32(std::vector<Color32>{b, b}));
  EXPECT_TRUE(log.Contains(LogType::Error, "not readable"));
}

TEST_F(TextureTest, RunsOfOneColourAndSingleChangesEachGetTheirOwnBytes) {
  // Runs, a change for one pixel, a colour back after another, and values that
  // differ in bits but not in bytes (-0 and 0, past the ends): each pixel reads
  // as its own colour converted alone.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Color> colors = {Color::red(),     Color::red(),     Color::red(),   {0.5f, 0.25f, 0.75f, 1},
                                     Color::red(),     {-0.0f, 0, 0, 1}, {0, 0, 0, 1},   {2, -1, 0.5f, 7},
                                     {nan, 0.2f, nan, 1}, {nan, 0.2f, nan, 1}, Color::white(), {0.2f, 0.2f, 0.2f, 0.2f},
                                     {0.2f, 0.2f, 0.2f, 0.2f}, Color::white(), Color::clear(), Color::red()};
  Texture2D* whole = Texture2D::Create(4, 4);
  ASSERT_TRUE(whole->SetPixels(colors));
  Texture2D* block = Texture2D::Create(6, 5);
  ASSERT_TRUE(block->SetPixels(1, 1, 4, 4, colors));
  for (size_t i = 0; i < colors.size(); ++i) {
    SCOPED_TRACE(i);
    const Color32 expected = Color32::FromColor(colors[i]);
    const int x = static_cast<int>(i % 4), y = static_cast<int>(i / 4);
    EXPECT_EQ(whole->pixels32()[i], expected);
    EXPECT_EQ(Color32::FromColor(whole->GetPixel(x, y)), expected);
    EXPECT_EQ(Color32::FromColor(block->GetPixel(x + 1, y + 1)), expected);
  }
  EXPECT_EQ(block->GetPixel(0, 0), Color::clear());
  EXPECT_EQ(block->GetPixel(5, 4), Color::clear());
}

TEST_F(TextureTest, PackedTexturesAreLaidOutInAGridWithPadding) {
  struct Row {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
    int padding;
    int max_size;
    int atlas_w, atlas_h;
    std::vector<Rect> uvs;
  };
  const Row rows[] = {
      {"four single pixels span the atlas", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 30, 32, 32, 32,
       {Rect(0, 0, 1 / 32.f, 1 / 32.f), Rect(31 / 32.f, 0, 1 / 32.f, 1 / 32.f), Rect(0, 31 / 32.f, 1 / 32.f, 1 / 32.f),
        Rect(31 / 32.f, 31 / 32.f, 1 / 32.f, 1 / 32.f)}},
      {"a row as tall as its tallest", {{2, 1}, {1, 2}}, 1, 2048, 4, 2,
       {Rect(0, 0, 0.5f, 0.5f), Rect(0.75f, 0, 0.25f, 1)}},
      {"too large shrinks as a whole", {{4, 4}, {4, 4}, {4, 4}, {4, 4}}, 0, 4, 4, 4,
       {Rect(0, 0, 0.5f, 0.5f), Rect(0.5f, 0, 0.5f, 0.5f), Rect(0, 0.5f, 0.5f, 0.5f), Rect(0.5f, 0.5f, 0.5f, 0.5f)}},
      {"three make a 2 x 2 grid", {{3, 3}, {3, 3}, {3, 3}}, 2, 2048, 8, 8,
       {Rect(0, 0, 3 / 8.f, 3 / 8.f), Rect(5 / 8.f, 0, 3 / 8.f, 3 / 8.f), Rect(0, 5 / 8.f, 3 / 8.f, 3 / 8.f)}},
      {"negative padding is none", {{1, 1}, {1, 1}}, -5, 2048, 2, 1, {Rect(0, 0, 0.5f, 1), Rect(0.5f, 0, 0.5f, 1)}},
  };
  for (const Row& row : rows) {
    std::vector<Texture2D*> sources;
    for (auto [w, h] : row.sizes) sources.push_back(Texture2D::Create(w, h, TextureFormat::RGBA32, false));
    Texture2D* atlas = Texture2D::Create(1, 1, TextureFormat::RGB24, true);
    std::vector<Rect> uvs = atlas->PackTextures(sources, row.padding, row.max_size);
    EXPECT_EQ(atlas->width(), row.atlas_w) << row.name;
    EXPECT_EQ(atlas->height(), row.atlas_h) << row.name;
    EXPECT_EQ(atlas->format(), TextureFormat::ARGB32) << row.name;
    EXPECT_FALSE(atlas->mipmap()) << row.name;
    EXPECT_TRUE(atlas->isReadable()) << row.name;
    // Sources that read clear leave the atlas clear and unwritten.
    EXPECT_FALSE(atlas->pixelsStored()) << row.name;
    ASSERT_EQ(uvs.size(), row.uvs.size()) << row.name;
    for (size_t i = 0; i < uvs.size(); ++i) ExpectRect(uvs[i], row.uvs[i], row.name);
  }
}

TEST_F(TextureTest, PackingCopiesHeldPixelsAndLeavesThePaddingClear) {
  std::vector<Texture2D*> sources = {Filled(2, 1, Color::red()), Filled(1, 2, Color::blue(), /*mipmap=*/true)};
  Texture2D* atlas = Texture2D::Create(1, 1);
  ASSERT_EQ(atlas->PackTextures(sources, 1).size(), 2u);
  EXPECT_TRUE(atlas->mipmap());
  const std::vector<Color> expected = {
      Color::red(),   Color::red(),   Color::clear(), Color::blue(),  // bottom row
      Color::clear(), Color::clear(), Color::clear(), Color::blue(),
  };
  EXPECT_EQ(atlas->GetPixels(), expected);

  // Shrunk to half: each 2 x 2 block of the atlas shows its own source.
  sources = {Filled(4, 4, Color::red()), Filled(4, 4, Color::green()), Filled(4, 4, Color::blue()),
             Filled(4, 4, Color::white())};
  ASSERT_EQ(atlas->PackTextures(sources, 0, 4, /*makeNoLongerReadable=*/false).size(), 4u);
  struct Probe {
    int x, y;
    Color color;
  } probes[] = {{0, 0, Color::red()}, {1, 1, Color::red()},   {3, 0, Color::green()},
                {0, 3, Color::blue()}, {2, 2, Color::white()}, {3, 3, Color::white()}};
  for (const Probe& p : probes) EXPECT_EQ(atlas->GetPixel(p.x, p.y), p.color) << p.x << ", " << p.y;

  atlas->PackTextures(sources, 0, 4, /*makeNoLongerReadable=*/true);
  EXPECT_FALSE(atlas->isReadable());
}

TEST_F(TextureTest, PackingRefusesWhatItCannotReadAndLeavesTheAtlasAsItWas) {
  Texture2D* unreadable = Texture2D::Create(2, 2);
  unreadable->Apply(false, /*makeNoLongerReadable=*/true);
  Texture2D* good = Texture2D::Create(2, 2);
  Texture2D* locked_atlas = Texture2D::Create(3, 3);
  locked_atlas->Apply(false, true);
  struct Row {
    const char* name;
    std::vector<Texture2D*> sources;
    int max_size;
    bool locked;
    const char* error;
  } rows[] = {
      {"nothing to pack", {}, 2048, false, "0 textures"},
      {"a missing texture", {good, nullptr}, 2048, false, "missing"},
      {"an unreadable source", {good, unreadable}, 2048, false, "not readable"},
      {"no room at all", {good}, 0, false, "at most 0 pixels"},
      {"an unreadable atlas", {good}, 2048, true, "not readable"},
  };
  for (const Row& row : rows) {
    Texture2D* atlas = row.locked ? locked_atlas : Filled(3, 3, Color::green());
    LogCapture log;
    EXPECT_TRUE(atlas->PackTextures(row.sources, 1, row.max_size).empty()) << row.name;
    EXPECT_TRUE(log.Contains(LogType::Error, row.error)) << row.name;
    EXPECT_EQ(atlas->width(), 3) << row.name;
    EXPECT_EQ(atlas->format(), TextureFormat::RGBA32) << row.name;
    if (!row.locked) {
      EXPECT_EQ(atlas->GetPixel(1, 1), Color::green()) << row.name;
    }
  }
}

TEST_F(TextureTest, PngPicturesKeepTheirPixelsThroughEncodingAndLoading) {
  // A 3 x 2 picture whose rows differ, so that a flip would show.
  Texture2D* source = Texture2D::Create(3, 2);
  const std::vector<Color> colors = {Color::red(),   Color::green(), Color::blue(),
                                     Color::white(), Color::clear(), Color::FromBytes(10, 20, 30, 128)};
  ASSERT_TRUE(source->SetPixels(colors));
  const std::string png = source->EncodeToPNG();
  ASSERT_FALSE(png.empty());

  for (bool nonReadable : {false, true}) {
    Texture2D* loaded = Texture2D::Create(1, 1);
    ASSERT_TRUE(loaded->LoadImage(png, nonReadable));
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->format(), TextureFormat::ARGB32);
    EXPECT_EQ(loaded->isReadable(), !nonReadable);
    // What it shows is the picture either way; only a readable one may be read by the CPU.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(loaded->SurfacePixel(i % 3, i / 3), colors[static_cast<size_t>(i)]) << i;
    if (!nonReadable) {
      EXPECT_EQ(loaded->GetPixels(), colors);
    }
  }

  // A header alone still gives the size, and the picture reads clear.
  Texture2D* header_only = Texture2D::Create(1, 1);
  ASSERT_TRUE(header_only->LoadImage(media_fixtures::Png(40, 30)));
  EXPECT_EQ(header_only->width(), 40);
  EXPECT_FALSE(header_only->pixelsStored());

  // An unreadable texture cannot be encoded; uploading without the CPU copy keeps what it shows.
  source->Apply(false, /*makeNoLongerReadable=*/true);
  LogCapture log;
  EXPECT_TRUE(source->EncodeToPNG().empty());
  EXPECT_TRUE(log.Contains(LogType::Error, "not readable"));
  EXPECT_EQ(source->SurfacePixel(2, 0), Color::blue());
}

// A loaded picture keeps its file until something reads its pixels, and then
// only the pixels; replacing the pixels first never decodes the file.
TEST_F(TextureTest, APictureIsDecodedWhenItsPixelsAreFirstRead) {
  Texture2D* source = Texture2D::Create(2, 2);
  const std::vector<Color> colors = {Color::red(), Color::green(), Color::blue(), Color::white()};
  ASSERT_TRUE(source->SetPixels(colors));
  const std::string png = source->EncodeToPNG();

  struct Read {
    const char* name;
    std::function<void(Texture2D&)> read;
  };
  const Read reads[] = {
      {"shown", [](Texture2D& t) { t.SurfacePixel(0, 0); }},
      {"read by the CPU", [](Texture2D& t) { t.GetPixel(1, 1); }},
      {"its bytes", [](Texture2D& t) { t.pixels32(); }},
      {"encoded", [](Texture2D& t) { t.EncodeToPNG(); }},
      {"one pixel written", [](Texture2D& t) { t.SetPixel(0, 0, Color::red()); }},
  };
  for (const Read& r : reads) {
    Texture2D* loaded = Texture2D::Create(1, 1);
    ASSERT_TRUE(loaded->LoadImage(png));
    EXPECT_EQ(loaded->width(), 2) << r.name;
    EXPECT_TRUE(loaded->decodePending()) << r.name;
    r.read(*loaded);
    EXPECT_FALSE(loaded->decodePending()) << r.name;
    EXPECT_EQ(loaded->GetPixels(), colors) << r.name;
  }

  Texture2D* replaced = Texture2D::Create(1, 1);
  ASSERT_TRUE(replaced->LoadImage(png));
  ASSERT_TRUE(replaced->SetPixels(std::vector<Color>(4, Color::black())));
  EXPECT_FALSE(replaced->decodePending());
  EXPECT_EQ(replaced->GetPixel(0, 0), Color::black());
  ASSERT_TRUE(replaced->LoadImage(png));
  ASSERT_TRUE(replaced->Resize(2, 2));
  EXPECT_FALSE(replaced->decodePending());
  EXPECT_FALSE(replaced->pixelsStored());

  // Bytes that are no picture keep nothing and give the placeholder at once.
  Texture2D* junk = Texture2D::Create(1, 1);
  EXPECT_FALSE(junk->LoadImage(DecodeImageLater("not a picture")));
  EXPECT_FALSE(junk->decodePending());
  EXPECT_EQ(junk->width(), Texture2D::kPlaceholderSize);
}

// Asking whether a picture shows pixels (as a look at the screen does for every picture it
// meets) answers as a read would, and leaves a waiting file waiting: the decoded pixels,
// four bytes a pixel, are not kept for the answer.
TEST_F(TextureTest, AskingWhetherAWaitingPictureHoldsPixelsKeepsItAFile) {
  Texture2D* source = Texture2D::Create(2, 2);
  ASSERT_TRUE(source->SetPixels(std::vector<Color>(4, Color::green())));
  struct Row {
    const char* name;
    std::string file;
    bool holds;
  };
  const Row rows[] = {
      {"a whole picture", source->EncodeToPNG(), true},
      {"a header alone", media_fixtures::Png(40, 30), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Texture2D* loaded = Texture2D::Create(1, 1);
    ASSERT_TRUE(loaded->LoadImage(row.file, /*markNonReadable=*/true));
    const size_t waiting = loaded->pendingFileBytes();
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(loaded->pixelsStored(), row.holds);
    EXPECT_TRUE(loaded->decodePending());
    EXPECT_EQ(loaded->pendingFileBytes(), waiting);
    // Shown, it is decoded as before, and the answer stays the same.
    EXPECT_EQ(loaded->SurfacePixel(0, 0), row.holds ? Color::green() : Color::clear());
    EXPECT_EQ(loaded->pixelsStored(), row.holds);
  }
}

// The store keeps a destroyed texture until its next sweep; its pixels and file go at once.
TEST_F(TextureTest, ADestroyedTextureLetsGoOfItsPixelsAndFileBeforeTheStoreSweepsIt) {
  Texture2D* source = Filled(4, 4, Color::red());
  const std::string png = source->EncodeToPNG();
  struct Case {
    const char* name;
    bool decoded;
  };
  for (const Case c : {Case{"decoded", true}, Case{"still a file", false}}) {
    Texture2D* tex = Texture2D::Create(1, 1);
    ASSERT_TRUE(tex->LoadImage(png)) << c.name;
    if (c.decoded) {
      ASSERT_EQ(tex->GetPixel(0, 0), Color::red()) << c.name;
    }
    const int held = Assets::HeldCount();
    Object::DestroyImmediate(tex);
    EXPECT_FALSE(tex->alive()) << c.name;
    EXPECT_EQ(Assets::HeldCount(), held) << c.name;
    EXPECT_FALSE(tex->decodePending()) << c.name;
    EXPECT_FALSE(tex->pixelsStored()) << c.name;
  }
  // A live texture keeps what it holds.
  EXPECT_EQ(source->GetPixel(3, 3), Color::red());
}

// A header naming more than the bound a side is read as a damaged file, logged,
// before anything is sized from it: the placeholder's size and no pixels.
TEST_F(TextureTest, APicturePastTheBoundIsReadAsADamagedFile) {
  const int past = codec::kMaxPictureSide + 1;
  std::vector<Color32> row(static_cast<size_t>(past), Color32(9, 9, 9, 255));
  codec::RgbImage tall{8, past, std::vector<uint8_t>(static_cast<size_t>(8 * past * 3), 70)};
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a whole PNG one pixel too wide", EncodePixelsToPNG(past, 1, row)},
      {"a whole JPEG one pixel too tall", codec::EncodeJpeg(tall, 50).value_or("")},
      {"a PNG header naming a million a side", media_fixtures::Png(1000000, 1000000)},
      {"a JPEG header naming 65500 a side", media_fixtures::Jpeg(65500, 65500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    LogCapture log;
    Texture2D* loaded = Texture2D::Create(1, 1);
    EXPECT_FALSE(loaded->LoadImage(c.bytes));
    EXPECT_EQ(loaded->width(), Texture2D::kPlaceholderSize);
    EXPECT_EQ(loaded->height(), Texture2D::kPlaceholderSize);
    EXPECT_FALSE(loaded->pixelsStored());
    EXPECT_TRUE(log.Contains(LogType::Error, "it is read as a damaged file"));
    const DecodedImage decoded = DecodeImage(c.bytes);
    EXPECT_FALSE(decoded.header);
    EXPECT_TRUE(decoded.pixels.empty());
  }
  // The bound itself is read.
  std::vector<Color32> widest(static_cast<size_t>(codec::kMaxPictureSide), Color32(9, 9, 9, 255));
  Texture2D* loaded = Texture2D::Create(1, 1);
  EXPECT_TRUE(loaded->LoadImage(EncodePixelsToPNG(codec::kMaxPictureSide, 1, widest)));
  EXPECT_EQ(loaded->width(), codec::kMaxPictureSide);
  EXPECT_TRUE(loaded->pixelsStored());
}

TEST_F(TextureTest, JpegPicturesShowTheirPixelsTheRightWayUp) {
  // 16 x 16: the top half red, the bottom half blue, in whole 8 x 8 blocks so the colours stay clean.
  codec::RgbImage rgb;
  rgb.width = rgb.height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool top = y < 8;
      rgb.pixels.insert(rgb.pixels.end(), {uint8_t(top ? 255 : 0), 0, uint8_t(top ? 0 : 255)});
    }
  const std::optional<std::string> jpeg = codec::EncodeJpeg(rgb, 100);
  ASSERT_TRUE(jpeg);
  Texture2D* loaded = Texture2D::Create(1, 1);
  ASSERT_TRUE(loaded->LoadImage(*jpeg));
  EXPECT_EQ(loaded->width(), 16);
  EXPECT_EQ(loaded->format(), TextureFormat::RGB24);
  ASSERT_TRUE(loaded->pixelsStored());
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f && a.a == 1;
  };
  // The engine counts rows from the bottom.
  EXPECT_TRUE(near(loaded->SurfacePixel(3, 2), Color::blue()));
  EXPECT_TRUE(near(loaded->SurfacePixel(12, 13), Color::red()));

  // A cut file keeps the size its header gives and shows nothing; no part-filled picture.
  Texture2D* cut = Texture2D::Create(1, 1);
  ASSERT_TRUE(cut->LoadImage(jpeg->substr(0, jpeg->size() / 2)));
  EXPECT_EQ(cut->width(), 16);
  EXPECT_FALSE(cut->pixelsStored());
}

// Pixels are kept as the picture file holds them: a byte a channel.
TEST_F(TextureTest, ColoursAreKeptToTheNearestByteAndPicturesByteForByte) {
  struct Row {
    const char* name;
    Color written;
    Color read;
  } rows[] = {
      {"exact bytes", Color::FromBytes(10, 20, 30, 40), Color::FromBytes(10, 20, 30, 40)},
      {"between bytes", Color(0.5f, 0.2f, 0.7f, 0.3f), Color::FromBytes(128, 51, 179, 77)},
      {"out of range", Color(1.5f, -0.5f, 2.0f, 1.0f), Color::FromBytes(255, 0, 255, 255)},
      {"almost clear", Color(0, 0, 0, 0.001f), Color::clear()},
  };
  for (const Row& row : rows) {
    Texture2D* tex = Texture2D::Create(2, 1);
    ASSERT_TRUE(tex->SetPixel(1, 0, row.written)) << row.name;
    EXPECT_EQ(tex->GetPixel(1, 0), row.read) << row.name;
    EXPECT_EQ(tex->SurfacePixel(1, 0), row.read) << row.name;
  }
  // A decoded picture holds its own bytes, four a pixel, and writes them back unchanged.
  Texture2D* source = Texture2D::Create(64, 32);
  std::vector<Color> colors;
  for (int i = 0; i < 64 * 32; ++i) colors.push_back(Color::FromBytes(i % 256, (i * 7) % 256, (i * 13) % 256, 255 - i % 200));
  ASSERT_TRUE(source->SetPixels(colors));
  Texture2D* loaded = Texture2D::Create(1, 1);
  ASSERT_TRUE(loaded->LoadImage(source->EncodeToPNG()));
  ASSERT_EQ(loaded->pixels32().size(), 64u * 32u);
  EXPECT_TRUE(std::equal(loaded->pixels32().begin(), loaded->pixels32().end(), source->pixels32().begin()));
  EXPECT_EQ(loaded->EncodeToPNG(), source->EncodeToPNG());
  EXPECT_EQ(EncodePixelsToPNG(64, 32, source->pixels32()), source->EncodeToPNG()) << "the same on any thread";
  LogCapture log;
  EXPECT_TRUE(EncodePixelsToPNG(0, 5, {}).empty());
  EXPECT_TRUE(log.Contains(LogType::Error, "cannot be written"));
}

TEST_F(TextureTest, AnEncodedFileKeepsNoRoomBeyondItsBytes) {
  // A plain screen-sized picture compresses to a small file; the room made for the
  // largest file it could have made does not go with it.
  const int width = 640, height = 480;
  std::vector<Color32> pixels(static_cast<size_t>(width) * height, Color32{200, 40, 90, 255});
  const std::string png = EncodePixelsToPNG(width, height, pixels);
  ASSERT_FALSE(png.empty());
  EXPECT_LT(png.capacity(), pixels.size());
  Texture2D* loaded = Texture2D::Create(1, 1);
  ASSERT_TRUE(loaded->LoadImage(png));
  ASSERT_EQ(loaded->pixels32().size(), pixels.size());
  EXPECT_TRUE(std::equal(loaded->pixels32().begin(), loaded->pixels32().end(), pixels.begin()));
}

// The mask says of every pixel what its decoded alpha says, however the picture is held,
// and a picture still waiting for its decode keeps waiting: its pixels are never made.
TEST_F(TextureTest, AnAlphaMaskReadsWhatThePixelsSayAndLeavesAWaitingPictureWaiting) {
  // 70 x 3 (past one word a row): the alpha climbs along each row, from a different start per row.
  constexpr int kW = 70, kH = 3;
  std::vector<Color> colors;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) colors.push_back(Color::FromBytes(200, 10, 10, uint8_t((x * 7 + y * 50) % 256)));
  Texture2D* source = Texture2D::Create(kW, kH);
  ASSERT_TRUE(source->SetPixels(colors));
  const std::string png = source->EncodeToPNG();
  ASSERT_FALSE(png.empty());
  codec::RgbImage rgb;
  rgb.width = 16;
  rgb.height = 8;
  rgb.pixels.assign(16 * 8 * 3, 90);
  const std::optional<std::string> jpeg = codec::EncodeJpeg(rgb, 90);
  ASSERT_TRUE(jpeg);
  // Its rows come in passes: the mask is read from a whole decode.
  std::vector<uint8_t> rgba;
  for (int i = 0; i < kW * kH; ++i) rgba.insert(rgba.end(), {30, 60, 90, uint8_t(i * 11 % 256)});
  const std::string interlaced =
      codec::WritePng(codec::PngFile{.width = kW, .height = kH, .interlaced = true, .samples = rgba});
  ASSERT_FALSE(interlaced.empty());

  struct Row {
    const char* name;
    std::function<void(Texture2D&)> load;
    bool pending;  // its file still waits after the read
  };
  const Row rows[] = {
      {"its pixels set", [&](Texture2D& t) { t.SetPixels(colors); }, false},
      {"a PNG file waiting", [&](Texture2D& t) { t.LoadImage(png); }, true},
      {"a PNG file decoded", [&](Texture2D& t) { t.LoadImage(png), t.pixels32(); }, false},
      {"a PNG file shown only", [&](Texture2D& t) { t.LoadImage(png, /*markNonReadable=*/true); }, true},
      {"a cut PNG file", [&](Texture2D& t) { t.LoadImage(png.substr(0, png.size() - 20)); }, true},
      {"an interlaced PNG file", [&](Texture2D& t) { t.LoadImage(interlaced); }, true},
      {"a JPEG file", [&](Texture2D& t) { t.LoadImage(*jpeg); }, true},
      {"a cut JPEG file", [&](Texture2D& t) { t.LoadImage(jpeg->substr(0, jpeg->size() / 2)); }, true},
  };
  for (const Row& r : rows) {
    Texture2D* t = Texture2D::Create(kW, kH);
    r.load(*t);
    for (uint8_t alpha : {uint8_t(1), uint8_t(230), uint8_t(255)}) {
      const AlphaMask mask = t->ReadAlphaMask(alpha);
      EXPECT_EQ(t->decodePending(), r.pending) << r.name;
      ASSERT_EQ(mask.width(), t->width()) << r.name;
      ASSERT_EQ(mask.height(), t->height()) << r.name;
      // What a decode of the same picture shows, read from a copy so this one keeps its state.
      Texture2D copy(*t);
      size_t reached = 0;
      for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
          const bool reaches = Color32::FromColor(copy.SurfacePixel(x, y)).a >= alpha;
          EXPECT_EQ(mask.Get(x, y), reaches) << r.name << " at " << x << ", " << y << " for " << int(alpha);
          reached += reaches;
        }
      EXPECT_EQ(mask.Count(0, 0, t->width(), t->height()), reached) << r.name;
    }
  }
}

// A picture read a row at a time gives every row a decode of it shows, each once, however the
// picture is held; one still waiting keeps waiting, and one that cannot be read answers false.
TEST_F(TextureTest, RowsReadOneAtATimeAreWhatTheDecodeShowsAndLeaveAWaitingPictureWaiting) {
  constexpr int kW = 37, kH = 5;
  std::vector<Color> colors;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) colors.push_back(Color::FromBytes(uint8_t(x * 6), uint8_t(y * 40), 99, uint8_t(x * 7 + y)));
  Texture2D* source = Texture2D::Create(kW, kH);
  ASSERT_TRUE(source->SetPixels(colors));
  const std::string png = source->EncodeToPNG();
  ASSERT_FALSE(png.empty());
  std::vector<uint8_t> rgba;
  for (int i = 0; i < kW * kH; ++i) rgba.insert(rgba.end(), {30, uint8_t(i), 90, uint8_t(i * 11 % 256)});
  const std::string interlaced =
      codec::WritePng(codec::PngFile{.width = kW, .height = kH, .interlaced = true, .samples = rgba});
  ASSERT_FALSE(interlaced.empty());
  codec::RgbImage rgb{.width = kW, .height = kH, .pixels = std::vector<uint8_t>(kW * kH * 3, 120)};
  const std::optional<std::string> jpeg = codec::EncodeJpeg(rgb, 90);
  ASSERT_TRUE(jpeg);
  struct Row {
    const char* name;
    std::function<void(Texture2D&)> load;
    bool pending;  // its file still waits after the read
    bool shows;    // what the read answers
  };
  const Row rows[] = {
      {"its pixels set", [&](Texture2D& t) { t.SetPixels(colors); }, false, true},
      {"a PNG file waiting", [&](Texture2D& t) { t.LoadImage(png); }, true, true},
      {"a PNG file decoded", [&](Texture2D& t) { t.LoadImage(png), t.pixels32(); }, false, true},
      {"a PNG file shown only", [&](Texture2D& t) { t.LoadImage(png, /*markNonReadable=*/true); }, true, true},
      {"an interlaced PNG file", [&](Texture2D& t) { t.LoadImage(interlaced); }, true, true},
      {"a JPEG file", [&](Texture2D& t) { t.LoadImage(*jpeg); }, true, true},
      {"a PNG file cut after its pixels", [&](Texture2D& t) { t.LoadImage(png.substr(0, png.size() - 12)); }, true, false},
      {"no pixels", [](Texture2D&) {}, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LogCapture log;
    Texture2D* t = Texture2D::Create(kW, kH);
    r.load(*t);
    std::vector<Color32> read(static_cast<size_t>(kW) * kH);
    std::vector<int> times(kH);
    const bool shows = t->ReadRows([&](int y, std::span<const Color32> pixels) {
      ASSERT_TRUE(y >= 0 && y < kH);
      ASSERT_EQ(pixels.size(), static_cast<size_t>(kW));
      ++times[static_cast<size_t>(y)];
      std::copy(pixels.begin(), pixels.end(), read.begin() + static_cast<std::ptrdiff_t>(y) * kW);
    });
    EXPECT_EQ(shows, r.shows);
    EXPECT_EQ(t->decodePending(), r.pending);
    if (!r.shows) continue;
    EXPECT_EQ(times, std::vector<int>(kH, 1));
    Texture2D copy(*t);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        EXPECT_EQ(read[static_cast<size_t>(y) * kW + x], Color32::FromColor(copy.SurfacePixel(x, y))) << x << ", " << y;
    EXPECT_EQ(log.Count(LogType::Error), 0);
  }
}

// A PNG file whose header reads but whose pixels do not is logged with libpng's
// reason wherever it is read, and reads clear: its pixels and its mask alike.
TEST_F(TextureTest, APngFileThatCannotBeDecodedIsLoggedAndReadsClear) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 24 * 16; ++i) rgba.insert(rgba.end(), {uint8_t(i), 80, 160, 255});
  const std::string png = codec::WritePng(codec::PngFile{.width = 24, .height = 16, .samples = rgba});
  ASSERT_FALSE(png.empty());
  std::string damaged = png;
  damaged[damaged.size() / 2] ^= 0x5a;
  struct Row {
    const char* name;
    std::string bytes;
    const char* reason;
  } rows[] = {
      {"cut within its pixels", png.substr(0, png.size() / 2), "the file ends early"},
      {"cut after its pixels", png.substr(0, png.size() - 12), "the file ends early"},
      {"a damaged pixel chunk", damaged, "IDAT: "},
      {"a header alone", media_fixtures::Png(24, 16), "IHDR"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    struct Read {
      const char* what;
      std::function<bool(const Texture2D&)> clear;
    } reads[] = {
        {"its mask", [](const Texture2D& t) { return t.ReadAlphaMask(1).Count(0, 0, 24, 16) == 0; }},
        {"its pixels", [](const Texture2D& t) { return t.SurfacePixel(3, 3) == Color::clear(); }},
    };
    for (const Read& read : reads) {
      SCOPED_TRACE(read.what);
      LogCapture log;
      Texture2D* t = Texture2D::Create(1, 1);
      ASSERT_TRUE(t->LoadImage(r.bytes));
      EXPECT_EQ(t->width(), 24);
      EXPECT_TRUE(read.clear(*t));
      EXPECT_EQ(log.Count(LogType::Error), 1);
      ASSERT_EQ(log.entries().size(), 1u);
      EXPECT_TRUE(log.Contains(LogType::Error, "PNG picture cannot be")) << log.entries()[0].message;
      EXPECT_TRUE(log.Contains(LogType::Error, r.reason)) << log.entries()[0].message;
    }
    EXPECT_TRUE(DecodeImage(r.bytes).pixels.empty());
  }
}

// A PNG file of another size than the texture says (a decode handed a size of its own) is not
// the texture's: every read of it logs that once and reads clear, its rows, its mask and its
// thumb alike, and the file keeps waiting.
TEST_F(TextureTest, APngFileOfAnotherSizeIsLoggedAndReadsClearWhereverItIsRead) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 24 * 16; ++i) rgba.insert(rgba.end(), {uint8_t(i), 80, 160, 255});
  const std::string png = codec::WritePng(codec::PngFile{.width = 24, .height = 16, .samples = rgba});
  ASSERT_FALSE(png.empty());
  const struct Read {
    const char* what;
    std::function<bool(const Texture2D&)> clear;
  } reads[] = {
      {"its rows", [](const Texture2D& t) { return !t.ReadRows([](int, std::span<const Color32>) {}); }},
      {"its mask", [](const Texture2D& t) { return t.ReadAlphaMask(1).Count(0, 0, t.width(), t.height()) == 0; }},
      {"its thumb", [](const Texture2D& t) { return t.ReadThumb(8).bands.empty(); }},
  };
  for (const auto& [w, h] : {std::pair{20, 16}, std::pair{24, 17}}) {
    for (const Read& read : reads) {
      SCOPED_TRACE(std::string(read.what) + " of a texture of " + std::to_string(w) + " x " + std::to_string(h));
      DecodedImage image = DecodeImageLater(png);
      image.width = w;
      image.height = h;
      Texture2D* t = Texture2D::Create(1, 1);
      ASSERT_TRUE(t->LoadImage(std::move(image)));
      LogCapture log;
      EXPECT_TRUE(read.clear(*t));
      EXPECT_TRUE(t->decodePending());
      EXPECT_EQ(log.Count(LogType::Error), 1);
      EXPECT_TRUE(log.Contains(LogType::Error, "the PNG file is 24 x 16, not the texture's " + std::to_string(w) +
                                                   " x " + std::to_string(h)));
    }
  }
}

// A block's count is its own pixels' whatever words its rows cross, and a block
// partly outside the picture counts its inside only.
TEST(AlphaMaskTest, ABlockCountsThePixelsInsideIt) {
  AlphaMask mask(130, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 130; ++x)
      if ((x + y) % 3 == 0) mask.Set(x, y);
  struct Row {
    int x, y, w, h;
  };
  const Row rows[] = {{0, 0, 130, 4}, {5, 1, 10, 2},  {60, 0, 10, 4},  {63, 2, 2, 1},   {0, 0, 64, 1},
                      {64, 3, 64, 1}, {127, 0, 9, 9}, {-5, -5, 10, 10}, {200, 0, 5, 5}, {10, 1, 0, 3}};
  for (const Row& r : rows) {
    size_t want = 0, inside = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (x >= 0 && y >= 0 && x < 130 && y < 4) {
          ++inside;
          want += (x + y) % 3 == 0;
        }
    EXPECT_EQ(mask.Count(r.x, r.y, r.w, r.h), want) << r.x << ", " << r.y << " " << r.w << " x " << r.h;
    EXPECT_EQ(mask.Inside(r.x, r.y, r.w, r.h), inside) << r.x << ", " << r.y << " " << r.w << " x " << r.h;
  }
}

TEST_F(TextureTest, ReadPixelsCopiesWhatWasWrittenIntoTheActiveRenderTexture) {
  RenderTexture* rt = RenderTexture::Create(4, 4);
  rt->WriteSurfacePixel(2, 1, Color::red());
  Texture2D* copy = Filled(2, 2, Color::green());
  RenderTexture::set_active(rt);
  ASSERT_TRUE(copy->ReadPixels(Rect(1, 1, 2, 2), 0, 0));
  EXPECT_EQ(copy->GetPixel(0, 0), Color::clear());
  EXPECT_EQ(copy->GetPixel(1, 0), Color::red());
  // Nothing active: the screen, which headless shows nothing.
  RenderTexture::set_active(nullptr);
  Texture2D* screen = Filled(2, 2, Color::green());
  ASSERT_TRUE(screen->ReadPixels(Rect(0, 0, 2, 2), 0, 0));
  EXPECT_EQ(screen->GetPixels(), std::vector<Color>(4, Color::clear()));
}

}  // namespace
}  // namespace engine
