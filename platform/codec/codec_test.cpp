/*
 * Checks the codecs by round trips, known answers and refusals: packing, hex, MD5, Base64, URL
 * escaping, JPEG and PNG. Many tests walk a table whose rows name the case, so a failure tells
 * which row broke. Pictures are made in memory, written by the encoder or the PNG test writer, and
 * then read back whole, reduced, cut or damaged. For PNG, libpng's own whole-picture reader serves
 * as the measure for the row reader.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "codec/base64.h"
#include "codec/deflate.h"
#include "codec/hex.h"
#include "codec/jpeg.h"
#include "codec/md5.h"
#include "codec/png.h"
#include "codec/png_files_test_support.h"
#include "codec/url_escape.h"

#include <png.h>

namespace {

using codec::HexCase;
using codec::PngFile;
using codec::WritePng;

// What is packed unpacks to exactly its bytes, and only into room of their size; a stream cut
// short, damaged or with bytes after it unpacks to nothing.
TEST(DeflateTest, PackedBytesUnpackOnlyWhole) {
  // Six bytes of seven are 9 and the seventh varies with its index, so the data packs to well
  // under half without being all one value.
  std::vector<uint8_t> bytes(5000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 7 == 0 ? i * 31 : 9);
  const std::string packed = codec::Deflate(bytes);
  ASSERT_FALSE(packed.empty());
  EXPECT_LT(packed.size(), bytes.size() / 2);
  EXPECT_GE(packed.capacity(), packed.size());
  // A string still holding a buffer sized for the worst case would have room for at least the
  // input's 5000 bytes and fail here.
  EXPECT_LT(packed.capacity(), bytes.size() / 2) << "kept as long as it packed to";
  std::vector<uint8_t> out(bytes.size());
  ASSERT_TRUE(codec::Inflate(packed, out));
  EXPECT_EQ(out, bytes);
  std::string damaged = packed;
  // XOR with a value other than zero is sure to change the byte, whatever the packer put there.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
  struct Row {
    const char* name;
    std::string packed;
    size_t room;
  };
  // Each row alters one thing about the call that just succeeded, either the room or the bytes, so
  // a row that unpacks points at the one check that let it through.
  const Row rows[] = {{"room too small", packed, bytes.size() - 1},
                      {"room too large", packed, bytes.size() + 1},
                      {"cut short", packed.substr(0, packed.size() - 3), bytes.size()},
                      {"damaged", damaged, bytes.size()},
                      {"bytes after it", packed + "x", bytes.size()},
                      {"not packed at all", "plain words", bytes.size()}};
  for (const Row& row : rows) {
    std::vector<uint8_t> room(row.room);
    EXPECT_FALSE(codec::Inflate(row.packed, room)) << row.name;
  }
  // No input packs to an empty string, not to a stream that holds nothing.
  EXPECT_TRUE(codec::Deflate({}).empty());
}

// One packer packs runs in turn, each unpacking alone and as the one-shot packing does.
TEST(DeflateTest, APackerPacksRunsInTurnEachOnItsOwn) {
  // The same packer serves all runs. State left over from one run would show up as bytes that
  // differ from those of a fresh Deflate.
  codec::Packer packer;
  std::vector<std::vector<uint8_t>> runs;
  // The sizes go down and up again, so a short run follows a long one and anything kept from the
  // longer one would show.
  for (size_t n : {3000u, 1u, 8192u, 777u}) {
    std::vector<uint8_t> run(n);
    // None of the sizes divides by 13, so each 13th byte is its index and the rest are the size
    // cut to a byte. In the run of 3000 the rest are 184.
    for (size_t i = 0; i < n; ++i) run[i] = static_cast<uint8_t>((i * n) % 13 == 0 ? i : n);
    runs.push_back(std::move(run));
  }
  std::vector<std::string> packed;
  for (const std::vector<uint8_t>& run : runs) packed.push_back(packer.Pack(run));
  for (size_t i = 0; i < runs.size(); ++i) {
    std::vector<uint8_t> out(runs[i].size());
    ASSERT_TRUE(codec::Inflate(packed[i], out)) << i;
    EXPECT_EQ(out, runs[i]) << i;
    EXPECT_EQ(packed[i], codec::Deflate(runs[i])) << i;
  }
  EXPECT_TRUE(packer.Pack({}).empty());
}

TEST(HexTest, BytesToDigitsAndBack) {
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  const std::string bytes("\x00\x0f\xa5\xff", 4);
  EXPECT_EQ(codec::ToHex(bytes), "000FA5FF");
  EXPECT_EQ(codec::ToHex(bytes, HexCase::Lower), "000fa5ff");
  // Without a case given the digits are upper case, as the first check shows, and no bytes give no
  // digits.
  EXPECT_EQ(codec::ToHex(std::string_view()), "");
  // Appended after what the text holds, which stays as it was.
  std::string text = "k=";
  codec::AppendHex(text, bytes, HexCase::Lower);
  codec::AppendHex(text, std::string_view());
  codec::AppendHex(text, std::string_view("\x01", 1));
  EXPECT_EQ(text, "k=000fa5ff01");
  // Empty text is valid and gives an empty vector, which is not the same as the nullopt of a
  // refusal. Digits of both cases may be mixed within one text.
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

// Checks known digests and that the case asked for changes the letters alone. The last part
// compares the raw digest, written as hex, with what Md5Hex gives for the same three bytes.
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
  // The digest is an optional, so it has to hold a value before the next line takes it out.
  ASSERT_TRUE(digest.has_value());
  EXPECT_EQ(codec::ToHex(std::span<const uint8_t>(*digest), HexCase::Lower), codec::Md5Hex(std::string("a\0b", 3), HexCase::Lower))
      << "the digest covers bytes past a zero";
}

TEST(Base64Test, EncodesEveryTailLength) {
  // The rows cover tails of zero, one and two bytes. The last row's bytes split into digits 0, 15,
  // 63 and 62, "AP/+", which reaches both signs of the alphabet and bytes above 127.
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
  // The rows fall at different checks. "Zg", "Zg=" and the text with a line feed fail on length,
  // "====" and "A===" on more than two paddings, and the rest on a character that is no digit. In
  // "Zg=a" no padding is counted, since the text does not end in "=", so the "=" is looked up as a
  // digit.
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
  // An empty rule keeps the unreserved characters and escapes the rest with upper-case digits.
  // With blankAsPlus a blank becomes "+", so a "+" in the input must become "%2B", or the two
  // would read back alike.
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
  // Each side is tried at the bound and one past it while the other stays at 8, which keeps the
  // pictures small and shows that both sides are checked.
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
    // The encoder has to accept the sides past the bound too, so that the refusal below is the
    // decoder's.
    ASSERT_TRUE(jpeg);
    const std::optional<RgbImage> back = DecodeJpeg(*jpeg);
    EXPECT_EQ(back.has_value(), row.read);
    if (back) {
      EXPECT_EQ(back->width, row.width);
    }
  }
}

// JPEG loses detail, so the sides and the byte count are compared and not the pixels. Of the cuts,
// the longest drops just the last two bytes, the end marker, and the shortest leaves three bytes.
TEST(JpegTest, APictureComesBackWholeAndACutOneIsRefused) {
  RgbImage image;
  image.width = 40;
  image.height = 30;
  // The green level climbs from pixel to pixel, so the scan carries real content for the cuts to
  // fall in.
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

// A picture of one level keeps that level at whatever scale it is read, so one expected mean
// serves all the rows.
RgbImage Flat(int width, int height, uint8_t level) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, level);
  return image;
}

// The mean over all three channels together; an empty picture gives 0 and not a division by zero.
double MeanLevel(const RgbImage& image) {
  double sum = 0;
  for (uint8_t v : image.pixels) sum += v;
  return image.pixels.empty() ? 0 : sum / static_cast<double>(image.pixels.size());
}

}  // namespace

// A picture read smaller: the smallest eighth that keeps the asked share of each
// side, lowered to the bound a side; one whose eighth is past the bound is refused.
TEST(JpegTest, APictureIsReadAtTheEighthItIsDrawnAtWithinTheBound) {
  // Sides are rounded up. For 4100 x 3000 at 0.1 an eighth is enough: 4100 / 8 = 512.5 gives 513,
  // and 3000 / 8 = 375. At 0.26 two eighths fall short, so three are taken: 150 and 112.5, which
  // gives 113. The panorama is still 4125 wide at an eighth, so nothing smaller is left to try.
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
    // A row with a width of 0 expects a refusal, so there is no picture to measure and the loop
    // goes on.
    ASSERT_EQ(read.has_value(), r.readWidth > 0);
    if (!read) continue;
    EXPECT_EQ(read->width, r.readWidth);
    EXPECT_EQ(read->height, r.readHeight);
    // The tolerance of 3 levels leaves room for JPEG's rounding.
    EXPECT_NEAR(MeanLevel(*read), 180, 3);
  }
  // The scaled read must refuse a half file as the full read does, and must not hand back a partly
  // filled picture.
  const std::optional<std::string> jpeg = EncodeJpeg(Flat(400, 300, 180), 80);
  EXPECT_FALSE(codec::DecodeJpegScaled(std::string_view(*jpeg).substr(0, jpeg->size() / 2), 0.25)) << "a cut file";
  EXPECT_FALSE(codec::DecodeJpegScaled("not a picture", 0.25));
}

namespace {

// A PNG of RGBA pixels, interlaced or not.
std::string WritePng(int width, int height, const std::vector<uint8_t>& rgba, bool interlaced) {
  // Colour type and depth keep their defaults, under which the samples are four bytes a pixel,
  // RGBA.
  return codec::WritePng(codec::PngFile{.width = width, .height = height, .interlaced = interlaced, .samples = rgba});
}

}  // namespace

// A PNG read smaller, a row at a time: each pixel the mean of its block, laid on black.
TEST(PngTest, APictureIsReducedByWholeBlocksToTheShareAskedWithinTheBound) {
  // A tenth of 4100 x 30 takes blocks of 10, so 410 x 3. The 8200 wide picture needs blocks of 3,
  // since blocks of 2 would leave 4100: 8200 / 3 rounds up to 2734 and 4 / 3 to 2. The interlaced
  // picture past the bound is refused even at a tenth, while the plain one of the same width is
  // read.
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
        // The white columns are the even ones. Odd rows have alpha 0, so laid on black they must
        // count as black whatever their colour.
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
    // At 4100 wide a block is 10 x 10 with 5 white columns and 5 opaque rows, so the mean is 255 *
    // 25 / 100 = 63.75. A block of 3 has 2 of each, 255 * 4 / 9 = 113.3. The tolerance of 0.5
    // covers rounding to a whole level.
    EXPECT_NEAR(read->pixels[0], 255.0 * half * half / (f * f), 0.5) << "blocks of " << f;
    if (f == 1) {
      // With blocks of one pixel, index 3 is the red of the second pixel, a black column, and
      // width * 3 is the start of the second row, a transparent one.
      EXPECT_EQ(read->pixels[3], 0);
      EXPECT_EQ(read->pixels[static_cast<size_t>(r.width) * 3], 0) << "a transparent row is black";
    }
  }
  // The closing IEND chunk takes 12 bytes, so dropping 20 also cuts into the end of the pixel
  // chunk.
  const std::string png = WritePng(2, 2, std::vector<uint8_t>(16, 255), false);
  EXPECT_FALSE(codec::DecodePngScaled(png.substr(0, png.size() - 20), 1)) << "a cut file";
}

// Where the picture's sides are no whole number of blocks, the last column's and the last row's
// blocks are narrower and shorter: each is the mean of the pixels it holds, not of a full block's
// count, so a picture of one colour reduces to that colour to its last pixel.
TEST(PngTest, TheNarrowerAndShorterLastBlocksAreTheMeansOfWhatTheyHold) {
  // The remainders are uneven on purpose. At a third, 8 columns split into 3 + 3 + 2 and 7 rows
  // into 3 + 3 + 1; at a tenth, 4101 columns make 410 full blocks and one of a single column.
  struct Row {
    const char* name;
    int width, height;
    bool interlaced;
    double scale;
    int readWidth, readHeight;
  } rows[] = {
      {"halved, one column and one row over", 5, 3, false, 0.5, 3, 2},
      {"a third, two columns and one row over", 8, 7, false, 1.0 / 3, 3, 3},
      {"interlaced, halved", 7, 5, true, 0.5, 4, 3},
      {"past the bound: a tenth, one column over", 4101, 11, false, 0.1, 411, 2},
  };
  // The three channels differ, so a swap of channels would show as well as a wrong mean.
  const uint8_t colour[3] = {200, 120, 40};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<uint8_t> rgba;
    for (int i = 0; i < r.width * r.height; ++i) rgba.insert(rgba.end(), {colour[0], colour[1], colour[2], 255});
    const std::optional<RgbImage> read = codec::DecodePngScaled(WritePng(r.width, r.height, rgba, r.interlaced), r.scale);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width, r.readWidth);
    ASSERT_EQ(read->height, r.readHeight);
    ASSERT_EQ(read->pixels.size(), static_cast<size_t>(r.readWidth) * static_cast<size_t>(r.readHeight) * 3);
    // In the 5 x 3 picture the last corner block holds one pixel. Divided by a full block's 4 its
    // red of 200 would come out as 50, so every pixel is compared and not a sample of them.
    for (int y = 0; y < r.readHeight; ++y)
      for (int x = 0; x < r.readWidth; ++x)
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(read->pixels[(static_cast<size_t>(y) * r.readWidth + x) * 3 + c], colour[c])
              << "pixel " << x << "," << y << " channel " << c;
  }
  EXPECT_FALSE(codec::DecodePngScaled("not a picture", 1));
}

namespace {

// What libpng's whole-picture reader makes of a file, as RGBA rows top first: the reader must agree with it.
std::vector<uint8_t> ReadWhole(const std::string& png) {
  png_image image{};
  // libpng checks the version field, so it has to be set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  // A failed read gives an empty vector, which is why the tests check that the result is not empty
  // before they compare with it.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  // The format is chosen after the header is read and before the size is taken, since
  // PNG_IMAGE_SIZE depends on both. RGBA makes four bytes a pixel whatever the file holds.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  return out;
}

// Samples of w x h, each from its position, `per` bytes a pixel.
std::vector<uint8_t> Samples(int w, int h, int per, uint8_t (*at)(int x, int y, int c)) {
  // The bytes go row by row, and c counts bytes and not channels: RGB of 16 bits has six a pixel,
  // the high byte of each channel first. The callback is a plain function pointer, so the lambdas
  // passed in can capture nothing.
  std::vector<uint8_t> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < per; ++c) out.push_back(at(x, y, c));
  return out;
}

// Every row read one at a time, or none when a read fails.
std::optional<std::vector<uint8_t>> ReadByRows(codec::PngReader& png) {
  // One row buffer is filled again for each row and copied to the end of the whole, which starts
  // empty.
  std::vector<uint8_t> all, row(png.rowBytes());
  for (uint32_t y = 0; y < png.height(); ++y) {
    if (!png.ReadRow(row)) return std::nullopt;
    all.insert(all.end(), row.begin(), row.end());
  }
  // Asked once more after the loop, so that a reader which failed to open and has no rows to give,
  // or a fault found past the last row, also ends as none.
  if (!png.ok()) return std::nullopt;
  return all;
}

}  // namespace

// Every kind of PNG comes out as 8-bit RGBA rows, one at a time or all, as libpng's whole reader gives them.
TEST(PngTest, TheReaderGivesEveryKindOfFileAsRgbaRows) {
  // Three colours with each a channel of its own, so a wrong index or a swapped channel cannot
  // pass for the right one.
  const std::vector<png_color> palette = {{200, 0, 0}, {0, 150, 0}, {0, 0, 100}};
  // Samples below 8 bits are packed, and each row starts on a new byte: 7 pixels of 2 bits take
  // two bytes, and the first, 0b10, picks entry 2, (0, 0, 100). An alpha list shorter than the
  // palette leaves the later entries opaque. At a gamma of 1.0 a level of 128 becomes 255 * (128 /
  // 255)^(1 / 2.2), which is 186.
  struct Row {
    const char* name;
    PngFile file;
    uint8_t first[4];  // the top left pixel
  } rows[] = {
      {"RGBA",
       {.width = 5,
        .height = 3,
        .samples = Samples(5, 3, 4, [](int x, int y, int c) { return uint8_t(10 + x * 40 + y * 7 + c * 3); })},
       {10, 13, 16, 19}},
      {"RGB, made opaque",
       {.width = 4,
        .height = 2,
        .colourType = PNG_COLOR_TYPE_RGB,
        .samples = Samples(4, 2, 3, [](int x, int y, int c) { return uint8_t(x * 60 + y + c); })},
       {0, 1, 2, 255}},
      {"palette with tRNS",
       {.width = 6, .height = 2, .colourType = PNG_COLOR_TYPE_PALETTE,
        .samples = Samples(6, 2, 1, [](int x, int y, int) { return uint8_t((x + y) % 3); }),
        .palette = palette,
        .paletteAlpha = {0, 128}},
       {200, 0, 0, 0}},
      {"palette, opaque",
       {.width = 9, .height = 3, .colourType = PNG_COLOR_TYPE_PALETTE,
        .samples = Samples(9, 3, 1, [](int x, int y, int) { return uint8_t((x * 2 + y) % 3); }),
        .palette = palette},
       {200, 0, 0, 255}},
      // An index past the palette reads black.
      {"palette, an index past it",
       {.width = 4, .height = 2, .colourType = PNG_COLOR_TYPE_PALETTE,
        .samples = Samples(4, 2, 1, [](int x, int y, int) { return uint8_t(x == 3 && y == 1 ? 2 : x % 2); }),
        .palette = {{10, 20, 30}, {40, 50, 60}}},
       {10, 20, 30, 255}},
      // A palette of a gamma of its own is brought to sRGB as the other kinds are.
      {"palette of a linear gamma",
       {.width = 3, .height = 2, .colourType = PNG_COLOR_TYPE_PALETTE,
        .samples = Samples(3, 2, 1, [](int x, int, int) { return uint8_t(x); }),
        .palette = {{128, 128, 128}, {0, 255, 0}, {20, 40, 60}},
        .paletteAlpha = {255, 100},
        .gamma = 1.0},
       {186, 186, 186, 255}},
      {"palette of 2 bits",
       {.width = 7, .height = 2, .colourType = PNG_COLOR_TYPE_PALETTE, .bitDepth = 2,
        .samples = {0b10'01'00'10, 0b01'00'10'00, 0b00'01'10'01, 0b00'10'00'00}, .palette = palette},
       {0, 0, 100, 255}},
      {"grey",
       {.width = 3,
        .height = 3,
        .colourType = PNG_COLOR_TYPE_GRAY,
        .samples = Samples(3, 3, 1, [](int x, int y, int) { return uint8_t(90 + x * 50 + y); })},
       {90, 90, 90, 255}},
      {"grey of 1 bit",
       {.width = 10,
        .height = 2,
        .colourType = PNG_COLOR_TYPE_GRAY,
        .bitDepth = 1,
        .samples = {0b1010'0000, 0b1100'0000, 0b0101'1111, 0b1100'0000}},
       {255, 255, 255, 255}},
      {"grey with a tRNS colour",
       {.width = 4,
        .height = 1,
        .colourType = PNG_COLOR_TYPE_GRAY,
        .samples = {7, 8, 7, 9},
        .clearColour = png_color_16{0, 0, 0, 0, 7}},
       {7, 7, 7, 0}},
      {"grey and alpha, 16 bits",
       {.width = 3, .height = 2, .colourType = PNG_COLOR_TYPE_GRAY_ALPHA, .bitDepth = 16,
        .samples = Samples(3, 2, 4,
                           [](int x, int y, int c) { return uint8_t(c < 2 ? 255 - x * 70 - y : 255 - x * 100); })},
       {255, 255, 255, 255}},
      {"RGB, 16 bits",
       {.width = 4, .height = 2, .colourType = PNG_COLOR_TYPE_RGB, .bitDepth = 16,
        .samples = Samples(4, 2, 6, [](int x, int y, int c) { return uint8_t(c % 2 == 0 ? 255 - x * 80 - y : 0xFF); })},
       {255, 255, 255, 255}},
      {"RGB of a linear gamma",
       {.width = 2,
        .height = 1,
        .colourType = PNG_COLOR_TYPE_RGB,
        .samples = {128, 128, 128, 255, 0, 255},
        .gamma = 1.0},
       {186, 186, 186, 255}},
      {"RGBA, interlaced",
       {.width = 11, .height = 9, .interlaced = true,
        .samples = Samples(11, 9, 4, [](int x, int y, int c) { return uint8_t(x * 23 + y * 11 + c * 50); })},
       {0, 50, 100, 150}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string file = WritePng(r.file);
    ASSERT_FALSE(file.empty());
    const std::vector<uint8_t> whole = ReadWhole(file);
    ASSERT_FALSE(whole.empty());
    // Both readers give four bytes a pixel, whatever the file's own colour type and depth.
    const size_t stride = static_cast<size_t>(r.file.width) * 4;
    // The reader is measured against ReadWhole, so ReadWhole itself is first held to a pixel
    // written by hand in the table.
    EXPECT_EQ(std::vector<uint8_t>(whole.begin(), whole.begin() + 4), std::vector<uint8_t>(r.first, r.first + 4));

    codec::PngReader all = codec::PngReader::FromBytes(file);
    ASSERT_TRUE(all.ok()) << all.error();
    EXPECT_EQ(all.width(), static_cast<uint32_t>(r.file.width));
    EXPECT_EQ(all.height(), static_cast<uint32_t>(r.file.height));
    EXPECT_EQ(all.interlaced(), r.file.interlaced);
    std::vector<uint8_t> pixels(whole.size());
    ASSERT_TRUE(all.ReadAll(pixels)) << all.error();
    EXPECT_EQ(pixels, whole);
    // A second read is refused, yet the reader stays ok: being used up is not a fault of the file.
    EXPECT_FALSE(all.ReadAll(pixels)) << "read once";
    EXPECT_TRUE(all.ok());

    // A picture can be read once, so each way of reading opens a reader of its own on the same
    // bytes.
    codec::PngReader upside = codec::PngReader::FromBytes(file);
    ASSERT_TRUE(upside.ReadAll(pixels, codec::PngReader::Order::BottomFirst));
    // Row y from the top must lie at height - 1 - y: in a picture 3 high, row 0 is the last row of
    // the buffer. The bytes within a row keep their order.
    for (int y = 0; y < r.file.height; ++y)
      EXPECT_TRUE(std::equal(whole.begin() + y * stride, whole.begin() + (y + 1) * stride,
                             pixels.begin() + (r.file.height - 1 - y) * stride)) << "row " << y;

    codec::PngReader byRows = codec::PngReader::FromBytes(file);
    const std::optional<std::vector<uint8_t>> read = ReadByRows(byRows);
    if (r.file.interlaced) {
      EXPECT_FALSE(read) << "an interlaced file's rows come only whole";
      EXPECT_FALSE(byRows.error().empty());
    } else {
      ASSERT_TRUE(read) << byRows.error();
      EXPECT_EQ(*read, whole);
      // The buffer has room for a full row, so the refusal comes from the rows being used up and
      // not from the room.
      std::vector<uint8_t> past(stride);
      EXPECT_FALSE(byRows.ReadRow(past)) << "past the last row";
    }
  }
}

// A damaged, cut or foreign file fails with a reason, wherever its fault lies; none is read in part.
TEST(PngTest, TheReaderRefusesWhatIsNotAWholePngWithAReason) {
  // The samples vary over the whole picture, so the pixel chunk is long and the middle of the file
  // falls inside it, which both the half cut and the damaged byte rely on.
  const std::string good = WritePng(PngFile{
      .width = 40,
      .height = 30,
      .samples = Samples(40, 30, 4, [](int x, int y, int c) { return uint8_t(x * y + c * 77); })});
  ASSERT_FALSE(good.empty());
  std::string damaged = good;
  damaged[damaged.size() / 2] ^= 0x5a;  // within the pixels' chunk: its CRC no longer holds
  // Opening reads no further than the header, so a file damaged later opens well and fails when
  // its pixels are read. The cut of 12 bytes takes away just the closing IEND chunk: all the
  // pixels are there, and the file must still be refused.
  struct Row {
    const char* name;
    std::string bytes;
    bool opens;  // its header reads
  } rows[] = {
      {"cut within its pixels", good.substr(0, good.size() / 2), true},
      {"cut after its pixels", good.substr(0, good.size() - 12), true},
      {"a damaged pixel chunk", damaged, true},
      {"cut within its header", good.substr(0, 20), false},
      {"not a PNG", "not a picture at all", false},
      {"nothing", "", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    codec::PngReader all = codec::PngReader::FromBytes(r.bytes);
    EXPECT_EQ(all.ok(), r.opens) << all.error();
    // Room for the whole 40 x 30 picture, so that no row fails for want of space.
    std::vector<uint8_t> pixels(40 * 30 * 4);
    EXPECT_FALSE(all.ReadAll(pixels));
    // A reader that opened well must turn to not ok once the read fails, and must hold a reason.
    EXPECT_FALSE(all.ok());
    EXPECT_FALSE(all.error().empty());

    // Read again by rows with a new reader, since the first one has already failed.
    codec::PngReader byRows = codec::PngReader::FromBytes(r.bytes);
    EXPECT_FALSE(ReadByRows(byRows));
    EXPECT_FALSE(byRows.error().empty());

    // The scaled decoder hands its reason out through the pointer, as it gives back no reader that
    // could be asked.
    std::string why;
    EXPECT_FALSE(codec::DecodePngScaled(r.bytes, 0.5, &why));
    EXPECT_FALSE(why.empty());
  }
  EXPECT_EQ(codec::PngReader::FromBytes("not a picture at all").error(), "not a PNG file");
  EXPECT_EQ(codec::PngReader::FromBytes(good.substr(0, good.size() - 12)).ok(), true);
  codec::PngReader small = codec::PngReader::FromBytes(good);
  // A row of 40 pixels takes 160 bytes and this buffer has 159. Unlike a second ReadAll, too
  // little room leaves the reader not ok.
  std::vector<uint8_t> tooSmall(40 * 4 - 1);
  EXPECT_FALSE(small.ReadRow(tooSmall)) << "a row needs its room";
  EXPECT_FALSE(small.ok());
}

// A file on disk reads as its bytes do; a missing one says so.
TEST(PngTest, TheReaderOpensAFile) {
  // mkdtemp writes the folder's name over the six X's, so this must be an array that can be
  // changed and not a pointer to a literal.
  char folder[] = "/tmp/codec-png-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::filesystem::path path = std::filesystem::path(folder) / "a.png";
  const std::string png = WritePng(PngFile{
      .width = 9,
      .height = 4,
      .samples = Samples(9, 4, 4, [](int x, int y, int c) { return uint8_t(x * 20 + y * 3 + c); })});
  {
    // The stream is a temporary that ends with the statement, so the bytes are flushed and the
    // file is closed before the reader opens it.
    std::ofstream(path, std::ios::binary) << png;
  }
  // Counts the entries of /proc/self/fd, which Linux keeps for each open descriptor. The listing
  // opens one itself, but it does so in every count, so comparing two counts still holds.
  const auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openFiles();
  codec::PngReader file = codec::PngReader::FromFile(path);
  ASSERT_TRUE(file.ok()) << file.error();
  // The reader keeps exactly one descriptor open while there are rows left to read.
  EXPECT_EQ(openFiles(), before + 1);
  const std::optional<std::vector<uint8_t>> read = ReadByRows(file);
  ASSERT_TRUE(read) << file.error();
  // The rows read from disk are compared with what libpng makes of the same bytes in memory.
  EXPECT_EQ(*read, ReadWhole(png));
  EXPECT_EQ(openFiles(), before) << "let go once read, not when the reader ends";
  {
    // Writes over the same path; an ofstream empties the file first, so no bytes of the longer one
    // remain behind the cut.
    std::ofstream(path, std::ios::binary) << png.substr(0, png.size() - 12);
  }
  codec::PngReader cut = codec::PngReader::FromFile(path);
  std::vector<uint8_t> pixels(9 * 4 * 4);
  EXPECT_FALSE(cut.ReadAll(pixels));
  // The reason is compared word for word, so a change of this message has to be made here too.
  EXPECT_EQ(cut.error(), "the file ends early");
  const codec::PngReader missing = codec::PngReader::FromFile(std::filesystem::path(folder) / "none.png");
  EXPECT_FALSE(missing.ok());
  // Here a part of the message is enough, so the rest of its wording may change freely.
  EXPECT_NE(missing.error().find("cannot be opened"), std::string::npos) << missing.error();
  std::filesystem::remove_all(folder);
}
