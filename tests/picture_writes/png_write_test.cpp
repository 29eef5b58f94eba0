// What writing a picture as PNG holds, counted by this program's own allocator: the file is
// made a row at a time, so the heap never holds the size of the pixels for it, whether the
// pixels are held or read clear.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "codec/png.h"
#include "engine/texture.h"
#include "native/share/images.h"

namespace engine {
namespace {

// A phone's screen, as the share picture takes it.
constexpr int kShareWidth = 960, kShareHeight = 640;
constexpr std::size_t kSharePixelBytes = std::size_t{kShareWidth} * kShareHeight * sizeof(Color32);

// What the heap held at most beyond what it held at the start.
struct HeapRise {
  long start = (bench::ResetPeakBytes(), bench::PeakBytes());
  long most() const { return bench::PeakBytes() - start; }
};

TEST(PngWriteTest, APictureIsWrittenWithoutTheHeapHoldingItsSizeAgain) {
  std::vector<Color32> held(std::size_t{kShareWidth} * kShareHeight);
  for (std::size_t i = 0; i < held.size(); ++i)
    held[i] = Color32(static_cast<uint8_t>(i), static_cast<uint8_t>(i / kShareWidth), 7, i % 3 == 0 ? 0 : 200);
  struct Case {
    const char* name;
    std::span<const Color32> pixels;
    bool opaque;
  } cases[] = {
      {"pixels that read clear, written opaque", {}, true},
      {"pixels that read clear", {}, false},
      {"pixels held, written opaque", held, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file;
    {
      const HeapRise rise;
      file = EncodePixelsToPNG(kShareWidth, kShareHeight, c.pixels, c.opaque);
      EXPECT_LT(rise.most(), static_cast<long>(kSharePixelBytes / 8)) << "a row at a time, beside the file as it grows";
    }
    ASSERT_FALSE(file.empty());
    codec::PngReader png = codec::PngReader::FromBytes(file);
    ASSERT_TRUE(png.ok()) << png.error();
    ASSERT_EQ(png.width(), static_cast<uint32_t>(kShareWidth));
    ASSERT_EQ(png.height(), static_cast<uint32_t>(kShareHeight));
    std::vector<Color32> back(held.size());
    ASSERT_TRUE(png.ReadAll({reinterpret_cast<uint8_t*>(back.data()), back.size() * sizeof(Color32)},
                            codec::PngReader::Order::BottomFirst));
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{kShareWidth} + 5, back.size() - 1}) {
      Color32 want = c.pixels.empty() ? Color32(0, 0, 0, 0) : c.pixels[i];
      if (c.opaque) want.a = 255;
      EXPECT_EQ(back[i], want) << i;
    }
  }
}

TEST(PngWriteTest, PixelsMissingAtTheEndAreWrittenClear) {
  const std::vector<Color32> bottomRow(3, Color32(10, 20, 30, 40));
  const std::string file = EncodePixelsToPNG(3, 2, bottomRow);
  codec::PngReader png = codec::PngReader::FromBytes(file);
  std::vector<Color32> back(6);
  ASSERT_TRUE(png.ReadAll({reinterpret_cast<uint8_t*>(back.data()), back.size() * sizeof(Color32)},
                          codec::PngReader::Order::BottomFirst));
  EXPECT_EQ(back, (std::vector<Color32>{bottomRow[0], bottomRow[1], bottomRow[2], Color32(0, 0, 0, 0),
                                        Color32(0, 0, 0, 0), Color32(0, 0, 0, 0)}));
}

// The share's small copy reads the screen's picture already reduced: before, it held the
// picture's decoded pixels and their colours whole (about 4 MB for a 960 x 640 picture).
TEST(PngWriteTest, TheSharesSmallCopyReadsThePictureWithoutItsPixelsWhole) {
  std::vector<Color32> pixels(std::size_t{kShareWidth} * kShareHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i)  // rows from the bottom: red above, blue below
    pixels[i] = i / kShareWidth >= kShareHeight / 2 ? Color32(220, 0, 0, 255) : Color32(0, 0, 220, 255);
  const std::string file = EncodePixelsToPNG(kShareWidth, kShareHeight, pixels, true);
  std::optional<std::string> small;
  {
    const HeapRise rise;
    small = native::SmallCopy(file);
    EXPECT_LT(rise.most(), static_cast<long>(kSharePixelBytes / 2));
  }
  ASSERT_TRUE(small);
  const std::optional<codec::RgbImage> copy = codec::DecodeJpeg(*small);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->width, 200);
  EXPECT_EQ(copy->height, 300);
  auto near = [&](int x, int y, int r, int b) {
    const uint8_t* p = &copy->pixels[(static_cast<std::size_t>(y) * copy->width + x) * 3];
    return std::abs(p[0] - r) < 40 && std::abs(p[2] - b) < 40;
  };
  EXPECT_TRUE(near(100, 40, 220, 0)) << "the top is red";
  EXPECT_TRUE(near(100, 260, 0, 220)) << "the bottom is blue";
  EXPECT_FALSE(native::SmallCopy("not a picture"));
}

}  // namespace
}  // namespace engine
