#include "core/encrypt.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

class EncryptTest : public ::testing::Test {
 protected:
  void TearDown() override { Encrypt::SetIvSeed(Encrypt::kDefaultIvSeed); }
};

// Made with the openssl command line:
//   KEY=$(printf '%s' 'test-pass' | openssl md5 -binary | xxd -p)
//   IV=$(printf '\xd2\xf2\xfc\x50\x41\xbb\x0a\xb9' | openssl md5 -binary | xxd -p)
//   printf '%s' '<text>' | openssl enc -aes-128-cbc -K $KEY -iv $IV | xxd -p -u
TEST_F(EncryptTest, DecryptsVectorsMadeWithOpenssl) {
  struct Case {
    const char* text;
    const char* cipher_hex;
  } cases[] = {
      {"player_01 中文", "6629A2CC6AB8264C2EC2F484501AD2C5D2993D201DAE75504669E5253C3902B1"},
      {"abcdefghijklmnop", "F3E9F9198A9EB9D53BF0E8EB6E8B3FD8BE86A646A047DF91602FA5AD33394575"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encrypt::decryptString(c.cipher_hex, "test-pass"), c.text);
    std::string lower = c.cipher_hex;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Encrypt::decryptString(lower, "test-pass"), c.text);
    EXPECT_EQ(Encrypt::encryptString(c.text, "test-pass"), c.cipher_hex);
  }
  // The first block alone has no valid padding.
  EXPECT_EQ(Encrypt::decryptString("F3E9F9198A9EB9D53BF0E8EB6E8B3FD8", "test-pass"), std::nullopt);
}

TEST_F(EncryptTest, RoundTripAndFailures) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {{"ascii", "user@example"}, {"cjk", "密码一二三"}, {"one block exactly", "0123456789abcdef"}};
  for (const auto& c : cases) {
    auto cipher = Encrypt::encryptString(c.text, "phrase");
    ASSERT_TRUE(cipher) << c.name;
    EXPECT_EQ(cipher->size() % 32, 0u) << c.name;
    EXPECT_EQ(*cipher, Encrypt::encryptString(c.text, "phrase")) << c.name;  // fixed IV: equal texts, equal ciphers
    EXPECT_EQ(Encrypt::decryptString(*cipher, "phrase"), c.text) << c.name;
    auto wrong = Encrypt::decryptString(*cipher, "other");
    EXPECT_NE(wrong, c.text) << c.name;
  }
  EXPECT_EQ(Encrypt::encryptString("", "k"), "");
  EXPECT_EQ(Encrypt::decryptString("", "k"), "");
  EXPECT_EQ(Encrypt::decryptString("ABC", "k"), std::nullopt);
  EXPECT_EQ(Encrypt::decryptString("ZZ", "k"), std::nullopt);
  EXPECT_EQ(Encrypt::decryptString("00112233", "k"), std::nullopt);  // not a whole block
}

TEST_F(EncryptTest, SeedIsASetting) {
  auto with_default = Encrypt::encryptString("text", "k");
  Encrypt::SetIvSeed({1, 2, 3, 4, 5, 6, 7, 8});
  auto with_other = Encrypt::encryptString("text", "k");
  EXPECT_NE(with_default, with_other);
  EXPECT_EQ(Encrypt::decryptString(*with_other, "k"), "text");
}

TEST(NumberEncryptTest, PositionsAndOffsets) {
  const std::string& alphabet = NumberEncrypt::char_shuffle();
  ASSERT_EQ(alphabet.size(), 36u);
  auto code = [&](std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += alphabet[static_cast<size_t>(v)];
    return s;
  };
  struct Case {
    uint64_t num;
    int digit, confuse;
    std::string expected;
  } cases[] = {
      {0, 4, 0, code({0, 3, 6, 9})},            // offsets 0, 3, 6, 9 over four decimal positions
      {1234, 4, 0, code({1, 5, 9, 3})},         // (1+0, 2+3, 3+6, 4+9) mod 10
      {9999, 4, 0, code({9, 2, 5, 8})},
      {10000, 4, 0, code({10, 3, 6, 9})},       // one base-36 position: high 10 -> (10+0) mod 36
      {35999, 4, 0, code({35, 12 % 10, 15 % 10, 18 % 10})},
      {1234, 4, 5, code({6, 0, 4, 8})},         // offsets 5, 8, 11, 14
      {400, 2, 0, "O9"},  // both positions base-36: (400 / 36 + 0, 400 + 3) mod 36 = (11, 7)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberEncrypt::encodeCharString(c.num, c.digit, c.confuse), c.expected) << c.num;
  }
  EXPECT_EQ(NumberEncrypt::encodeCharString(5, 0, 0), "");
  // Past every limit every position holds 0.
  EXPECT_EQ(NumberEncrypt::encodeCharString(36 * 36 + 5, 2, 0), code({0, 0}));
}

TEST(NumberEncryptTest, PowerWrapsAt64Bits) {
  EXPECT_EQ(NumberEncrypt::pow(uint64_t{10}, 0), 1u);
  EXPECT_EQ(NumberEncrypt::pow(uint64_t{36}, 2), 1296u);
  EXPECT_EQ(NumberEncrypt::pow(uint64_t{2}, 64), 0u);
  EXPECT_EQ(NumberEncrypt::pow(int64_t{-2}, 3), -8);
  EXPECT_EQ(NumberEncrypt::pow(int64_t{5}, -1), 1);
}

}  // namespace
