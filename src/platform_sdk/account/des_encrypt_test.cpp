/*
 * Pins the payment token's bytes from two sides: fixed vectors, and DES-ECB run through OpenSSL's
 * EVP interface in a library context owned by the tests. The helper class supplies the expected
 * ciphertext or refusal, and the same input then goes through encryptWithText or decryptWithText.
 * The two directions are not mirror images: encrypting puts 8 key bytes in front, decrypting
 * expects them already removed. The last tests cover the provider state of the whole process and
 * the hexadecimal form.
 */
#include "platform_sdk/account/des_encrypt.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

// Vectors made with `openssl enc -des-ecb -K <key hex> -provider legacy` and Base64.
TEST(DesEncryptTest, TokensMatchAnIndependentImplementation) {
  struct Row {
    const char* text;
    const char* key;
    const char* token;
  };
  // Filling is added even to a full block, so the empty text gives 8 key bytes plus 8 cipher
  // bytes, and the 8-character text gives 8 + 16. The 49-character text is filled up to 56, which
  // makes 64 bytes before Base64.
  for (const Row& r : {Row{"", "12345678", "MTIzNDU2Nzj+uVm31GQvyw=="},
                       Row{"12345678", "12345678", "MTIzNDU2NziW0AKIeNWMif65WbfUZC/L"},
                       Row{"10001:1798300000:abcdefghijklmnopqrstuvwxyz012345", "keyKey88",
                           "a2V5S2V5ODjkU2pYWmsIzKGux9s83SDTmMmiVO5+Uoexhehs+hiK9Gg1/JGMwsK0xEuixKUU0YXmlsaMm+Q8/w=="}}) {
    const std::optional<std::string> token = VXDesEncrypt::encryptWithText(r.text, r.key);
    ASSERT_TRUE(token) << r.text;
    EXPECT_EQ(*token, r.token) << r.text;
  }
}

// The legacy provider's DES-ECB, in a library context of the test's own.
class LegacyDes {
 public:
  // The other pointers start as null, so a failed step leaves cipher_ null for ready() to report.
  // Loading a provider by name stops OpenSSL from adding the default one by itself, hence the
  // second load.
  LegacyDes() : library_(OSSL_LIB_CTX_new()) {
    if (!library_) return;
    legacy_ = OSSL_PROVIDER_load(library_, "legacy");
    default_ = OSSL_PROVIDER_load(library_, "default");
    cipher_ = EVP_CIPHER_fetch(library_, "DES-ECB", nullptr);
  }
  // Released in reverse: the cipher belongs to a provider, and the providers live in the context.
  ~LegacyDes() {
    EVP_CIPHER_free(cipher_);
    if (default_) OSSL_PROVIDER_unload(default_);
    if (legacy_) OSSL_PROVIDER_unload(legacy_);
    OSSL_LIB_CTX_free(library_);
  }
  bool ready() const { return cipher_ != nullptr; }
  // The cipher reads just the first 8 bytes at the key pointer, so a key needs at least that many
  // and a longer one needs no cutting. With pad off, the input must be whole blocks.
  std::optional<std::string> Run(const std::string& input, const std::string& key, bool encrypt,
                                 bool pad = true) const {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher_, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                                   encrypt ? 1 : 0, nullptr) != 1)
      return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), pad ? 1 : 0);
    // Encrypting adds at most one block of 8 bytes, which the 16 spare bytes cover.
    std::string out(input.size() + 16, '\0');
    int n = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // When decrypting with filling, the last block is held back until the final call has checked
    // it, so bad filling fails there.
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1)
      return std::nullopt;
    out.resize(static_cast<size_t>(n + tail));
    return out;
  }

 private:
  OSSL_LIB_CTX* library_;
  OSSL_PROVIDER* legacy_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
  EVP_CIPHER* cipher_ = nullptr;
};

// Every length over two blocks, keys with and without parity, weak and longer ones:
// the same bytes as OpenSSL's DES-ECB, both ways.
TEST(DesEncryptTest, TokensAndClearTextsAreTheLegacyCiphersBytes) {
  const LegacyDes legacy;
  ASSERT_TRUE(legacy.ready()) << "the legacy provider does not load";
  std::string text;
  for (int i = 0; i < 26; ++i) text.push_back(static_cast<char>(i * 37 + 11));
  // The explicit length 8 keeps the key's zero byte, which would otherwise end the literal.
  for (const std::string& key : {std::string("12345678"), std::string("aB3dE6gH"), std::string(8, '\x01'),
                                 std::string("\xfe\x80\x00\x7f" "zZ9!", 8), std::string("keyKey88-and-more")}) {
    for (size_t length = 0; length <= text.size(); ++length) {
      const std::string clear = text.substr(0, length);
      const std::optional<std::string> expected = legacy.Run(clear, key, true);
      ASSERT_TRUE(expected);
      const std::optional<std::string> token = VXDesEncrypt::encryptWithText(clear, key);
      ASSERT_TRUE(token) << length;
      EXPECT_EQ(*token, Base64Encode(key.substr(0, 8) + *expected)) << "length " << length;
      EXPECT_EQ(VXDesEncrypt::decryptWithText(Base64Encode(*expected), key), clear) << "length " << length;
    }
  }
}

TEST(DesEncryptTest, ACiphertextThatDoesNotDecryptGivesNothing) {
  const LegacyDes legacy;
  ASSERT_TRUE(legacy.ready());
  const std::string key = "12345678";
  struct Row {
    const char* name;
    std::string bytes;
  };
  // Blocks whose clear text ends in each filling byte, good and bad.
  std::vector<Row> rows = {{"empty", ""}, {"part of a block", "1234567"}, {"a block and a bit", "123456789"}};
  // With last = 3 the block is eight bytes of 3: the final three are filling and five remain as
  // clear text. 0 and 9 lie outside the valid 1 to 8.
  for (int last = 0; last <= 9; ++last) {
    for (const bool even : {true, false}) {
      std::string block(8, static_cast<char>(last));
      // Spoils the first filling byte and leaves the last one alone: for 3 that is index 5. A
      // filling of 1 has no earlier byte to spoil.
      if (!even && last >= 2 && last <= 8) block[8 - static_cast<size_t>(last)] = 'x';
      const std::optional<std::string> cipher = legacy.Run(block, key, true, false);
      ASSERT_TRUE(cipher);
      rows.push_back({even ? "filling" : "uneven filling", *cipher});
    }
  }
  for (const Row& r : rows) {
    EXPECT_EQ(VXDesEncrypt::decryptWithText(Base64Encode(r.bytes), key), legacy.Run(r.bytes, key, false))
        << r.name << " of " << r.bytes.size() << " bytes";
  }
  EXPECT_EQ(VXDesEncrypt::decryptWithText("ltACiHjVjIn+uVm31GQvyw==", key), "12345678");
}

TEST(DesEncryptTest, ATokenIsTheKeyThenTheCiphertextThatDecryptsBack) {
  for (const std::string& text : {std::string(), std::string("7"), std::string("12345678"), std::string("游戏:1:2")}) {
    const std::optional<std::string> token = VXDesEncrypt::encryptWithText(text, "aB3dE6gH");
    ASSERT_TRUE(token);
    const std::optional<std::string> block = Base64Decode(*token);
    ASSERT_TRUE(block);
    // 8 key bytes plus the text filled to the next block: 0 or 1 byte gives 16, while 8 bytes, or
    // the 10 UTF-8 bytes of the last text, give 24.
    EXPECT_EQ(block->size(), 16 + 8 * (text.size() / 8));
    EXPECT_EQ(block->substr(0, 8), "aB3dE6gH");
    const std::optional<std::string> clear = VXDesEncrypt::decryptWithText(Base64Encode(block->substr(8)), "aB3dE6gH");
    ASSERT_TRUE(clear);
    EXPECT_EQ(*clear, text);
    EXPECT_EQ(VXDesEncrypt::encryptWithText(text, "aB3dE6gH"), token) << "ECB: the same text gives the same token";
  }
  // A longer key is used by its first 8 bytes; a shorter one is refused.
  EXPECT_EQ(VXDesEncrypt::encryptWithText("x", "aB3dE6gHzz"), VXDesEncrypt::encryptWithText("x", "aB3dE6gH"));
  EXPECT_FALSE(VXDesEncrypt::encryptWithText("x", "short"));
  EXPECT_FALSE(VXDesEncrypt::decryptWithText("not base64!", "aB3dE6gH"));
}

// The token needs no legacy algorithms: the process-wide context still refuses single DES.
TEST(DesEncryptTest, TheLegacyProviderStaysOutOfTheProcessWideContext) {
  // The token is made first, so that a provider loaded on the way would be seen by the checks
  // below.
  ASSERT_TRUE(VXDesEncrypt::encryptWithText("text", "12345678"));
  EXPECT_FALSE(OSSL_PROVIDER_available(nullptr, "legacy"));
  EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
  EXPECT_EQ(des, nullptr);
  EVP_CIPHER_free(des);
}

TEST(DesEncryptTest, HexOfTheBytes) {
  EXPECT_EQ(VXDesEncrypt::hexStringFromString("abc"), "616263");
  EXPECT_EQ(VXDesEncrypt::hexStringFromString("\n"), "0a");
  EXPECT_EQ(VXDesEncrypt::hexStringFromString(""), "");
}

}  // namespace
}  // namespace platform_sdk
