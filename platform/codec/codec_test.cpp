#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/base64.h"
#include "codec/hex.h"
#include "codec/jpeg.h"
#include "codec/md5.h"
#include "codec/url_escape.h"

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
