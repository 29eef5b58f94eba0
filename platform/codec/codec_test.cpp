#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/base64.h"
#include "codec/hex.h"
#include "codec/jpeg.h"
#include "codec/md5.h"
#include "codec/png.h"
#include "codec/url_escape.h"

#include <png.h>

namespace {

using codec::HexCase;

TEST(HexTest, BytesToDigitsAndBack) {
  const std::string bytes("\x00\x0f\xa5\xff", 4);
  EXPECT_EQ(codec::ToHex(bytes), "000FA5FF");
  EXPECT_EQ(codec::ToHex(bytes, HexCase::Lower), "000fa5ff");
  EXPECT_EQ(codec::ToHex(std::string_view()), "");
  // Appended after what the text holds, which stays as it was.
  std::string text = "k=";
  codec::AppendHex(text, bytes, HexCase::Lower);
  codec::AppendHex(text, std::string_view());
  codec::AppendHex(text, std::string_view("\x01", 1));
  EXPECT_EQ(text, "k=000fa5ff01");
  struct Case {
    const char* in;
    std::optional<std::vector<uint8_t>> out;
  } cases[] = {
      {"", std::vector<uint8_t>{}},
      {"000fA5Ff", std::vector<uint8_t>{0x00, 0x0f, 0xa5, 0xff}},
      {"abc", std::nullopt},   // half a byte
      {"0g", std::nullopt},    // not a digit
      {" 0", std::nullopt},    // blanks are not skipped
      {"-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(codec::FromHex(c.in), c.out) << c.in;
}

TEST(Md5Test, DigestsInEitherCase) {
  struct Case {
    const char* in;
    HexCase letters;
    const char* out;
  } cases[] = {
      {"", HexCase::Lower, "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", HexCase::Lower, "900150983cd24fb0d6963f7d28e17f72"},
      {"abc", HexCase::Upper, "900150983CD24FB0D6963F7D28E17F72"},
  };
  for (const Case& c : cases) EXPECT_EQ(codec::Md5Hex(c.in, c.letters), c.out) << c.in;
  const auto digest = codec::Md5(std::string("a\0b", 3));
  ASSERT_TRUE(digest.has_value());
  EXPECT_EQ(codec::ToHex(std::span<const uint8_t>(*digest), HexCase::Lower), codec::Md5Hex(std::string("a\0b", 3), HexCase::Lower))
      << "the digest covers bytes past a zero";
}

TEST(Base64Test, EncodesEveryTailLength) {
  struct Case {
    std::string in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {std::string("\x00\xff\xfe", 3), "AP/+"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codec::Base64Encode(c.in), c.out) << c.out;
    EXPECT_EQ(codec::Base64Decode(c.out), c.in) << c.out;
  }
}

TEST(Base64Test, DecodingRefusesWhatIsNotWholeGroupsOfTheAlphabet) {
  const char* refused[] = {
      "Zg",        // not a whole group
      "Zg=",       // likewise
      "Z m9",      // a blank
      "Zm9v\n",    // a line feed
      "Zg-_",      // the URL alphabet
      "====",      // nothing but padding
      "A===",      // three of it
      "=Zm9",      // padding first
      "Zg=a",      // padding inside the group
      "Zg==Zm9v",  // padding inside the text
  };
  for (const char* text : refused) EXPECT_EQ(codec::Base64Decode(text), std::nullopt) << text;
}

TEST(UrlEscapeTest, TheKeptSetAndTheFormOfTheRest) {
  struct Case {
    const char* name;
    std::string in;
    codec::UrlEscapeRule rule;
    const char* out;
  } cases[] = {
      {"unreserved kept", "AZaz09-_.~", {}, "AZaz09-_.~"},
      {"reserved and blanks escaped", "a b&c=d/e+f", {}, "a%20b%26c%3Dd%2Fe%2Bf"},
      {"bytes above 127 and zero", std::string("\xc3\xa9\x00", 3), {}, "%C3%A9%00"},
      {"a path keeps its separators", "/a b/c;d=e@f", {.alsoKept = "!$&'()*+,;=:@/"}, "/a%20b/c;d=e@f"},
      {"a form writes blanks as plus", "a b+c", {.blankAsPlus = true}, "a+b%2Bc"},
      {"every byte, lower digits", "aZ~", {.keepUnreserved = false, .letters = HexCase::Lower}, "%61%5a%7e"},
      {"empty", "", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(codec::UrlEscape(c.in, c.rule), c.out) << c.name;
}

}  // namespace

using codec::DecodeJpeg;
using codec::EncodeJpeg;
using codec::RgbImage;

// A picture is read up to the bound a side; one past it is refused before its pixels are stored.
TEST(JpegTest, APictureWiderOrTallerThanTheBoundIsRefused) {
  struct Row {
    int width, height;
    bool read;
  } rows[] = {{codec::kMaxPictureSide, 8, true}, {8, codec::kMaxPictureSide, true},
              {codec::kMaxPictureSide + 1, 8, false}, {8, codec::kMaxPictureSide + 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    RgbImage image;
    image.width = row.width;
    image.height = row.height;
    image.pixels.assign(static_cast<size_t>(row.width) * static_cast<size_t>(row.height) * 3, 128);
    const std::optional<std::string> jpeg = EncodeJpeg(image, 50);
    ASSERT_TRUE(jpeg);
    const std::optional<RgbImage> back = DecodeJpeg(*jpeg);
    EXPECT_EQ(back.has_value(), row.read);
    if (back) {
      EXPECT_EQ(back->width, row.width);
    }
  }
}

TEST(JpegTest, APictureComesBackWholeAndACutOneIsRefused) {
  RgbImage image;
  image.width = 40;
  image.height = 30;
  for (int i = 0; i < image.width * image.height; ++i) image.pixels.insert(image.pixels.end(), {200, uint8_t(i % 256), 50});
  const std::optional<std::string> jpeg = EncodeJpeg(image, 90);
  ASSERT_TRUE(jpeg);
  const std::optional<RgbImage> back = DecodeJpeg(*jpeg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 40);
  EXPECT_EQ(back->height, 30);
  EXPECT_EQ(back->pixels.size(), 40u * 30u * 3u);
  // Cut anywhere in its scan, or before: libjpeg would fill the rest with grey and only warn.
  for (size_t keep : {jpeg->size() - 2, jpeg->size() * 3 / 4, jpeg->size() / 2, size_t{20}, size_t{3}})
    EXPECT_FALSE(DecodeJpeg(std::string_view(*jpeg).substr(0, keep))) << keep << " of " << jpeg->size() << " bytes";
}

namespace {

RgbImage Flat(int width, int height, uint8_t level) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, level);
  return image;
}

double MeanLevel(const RgbImage& image) {
  double sum = 0;
  for (uint8_t v : image.pixels) sum += v;
  return image.pixels.empty() ? 0 : sum / static_cast<double>(image.pixels.size());
}

}  // namespace

// A picture read smaller: the smallest eighth that keeps the asked share of each
// side, lowered to the bound a side; one whose eighth is past the bound is refused.
TEST(JpegTest, APictureIsReadAtTheEighthItIsDrawnAtWithinTheBound) {
  struct Row {
    const char* name;
    int width, height;
    double scale;
    int readWidth, readHeight;  // 0: refused
  } rows[] = {
      {"a photo fitted to a phone's screen", 4100, 3000, 0.1, 513, 375},
      {"a quarter asked: two eighths", 400, 300, 0.25, 100, 75},
      {"a little more than a quarter: three eighths", 400, 300, 0.26, 150, 113},
      {"whole, within the bound", 400, 300, 1, 400, 300},
      {"whole past the bound: lowered to seven eighths", 4100, 16, 1, 3588, 14},
      {"a panorama whose eighth is past the bound", 33000, 8, 0.01, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::optional<std::string> jpeg = EncodeJpeg(Flat(r.width, r.height, 180), 80);
    ASSERT_TRUE(jpeg);
    const std::optional<RgbImage> read = codec::DecodeJpegScaled(*jpeg, r.scale);
    ASSERT_EQ(read.has_value(), r.readWidth > 0);
    if (!read) continue;
    EXPECT_EQ(read->width, r.readWidth);
    EXPECT_EQ(read->height, r.readHeight);
    EXPECT_NEAR(MeanLevel(*read), 180, 3);
  }
  const std::optional<std::string> jpeg = EncodeJpeg(Flat(400, 300, 180), 80);
  EXPECT_FALSE(codec::DecodeJpegScaled(std::string_view(*jpeg).substr(0, jpeg->size() / 2), 0.25)) << "a cut file";
  EXPECT_FALSE(codec::DecodeJpegScaled("not a picture", 0.25));
}

namespace {

// A PNG of RGBA pixels, interlaced or not, through libpng's writer.
std::string WritePng(int width, int height, const std::vector<uint8_t>& rgba, bool interlaced) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

// A PNG read smaller, a row at a time: each pixel the mean of its block, laid on black.
TEST(PngTest, APictureIsReducedByWholeBlocksToTheShareAskedWithinTheBound) {
  struct Row {
    const char* name;
    int width, height;
    bool interlaced;
    double scale;
    int readWidth, readHeight;  // 0: refused
  } rows[] = {
      {"wider than the bound, a tenth asked", 4100, 30, false, 0.1, 410, 3},
      {"whole past the bound: the smallest block within it", 8200, 4, false, 1, 2734, 2},
      {"whole", 10, 6, false, 1, 10, 6},
      {"interlaced, halved", 10, 6, true, 0.5, 5, 3},
      {"interlaced past the bound", 4100, 4, true, 0.1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Columns alternating white and black, the white half transparent on odd rows.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        const uint8_t level = x % 2 == 0 ? 255 : 0;
        rgba.insert(rgba.end(), {level, level, level, static_cast<uint8_t>(y % 2 == 0 ? 255 : 0)});
      }
    const std::string png = WritePng(r.width, r.height, rgba, r.interlaced);
    ASSERT_FALSE(png.empty());
    const std::optional<RgbImage> read = codec::DecodePngScaled(png, r.scale);
    ASSERT_EQ(read.has_value(), r.readWidth > 0);
    if (!read) continue;
    EXPECT_EQ(read->width, r.readWidth);
    EXPECT_EQ(read->height, r.readHeight);
    ASSERT_EQ(read->pixels.size(), static_cast<size_t>(r.readWidth) * static_cast<size_t>(r.readHeight) * 3);
    // The first block of f x f: its white columns and opaque rows, the first of each pair.
    const int f = (r.width + r.readWidth - 1) / r.readWidth, half = (f + 1) / 2;
    EXPECT_NEAR(read->pixels[0], 255.0 * half * half / (f * f), 0.5) << "blocks of " << f;
    if (f == 1) {
      EXPECT_EQ(read->pixels[3], 0);
      EXPECT_EQ(read->pixels[static_cast<size_t>(r.width) * 3], 0) << "a transparent row is black";
    }
  }
  const std::string png = WritePng(2, 2, std::vector<uint8_t>(16, 255), false);
  EXPECT_FALSE(codec::DecodePngScaled(png.substr(0, png.size() - 20), 1)) << "a cut file";
  EXPECT_FALSE(codec::DecodePngScaled("not a picture", 1));
}
