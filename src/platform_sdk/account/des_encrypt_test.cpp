#include "platform_sdk/account/des_encrypt.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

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
  for (const Row& r : {Row{"", "12345678", "MTIzNDU2Nzj+uVm31GQvyw=="},
                       Row{"12345678", "12345678", "MTIzNDU2NziW0AKIeNWMif65WbfUZC/L"},
                       Row{"10001:1798300000:abcdefghijklmnopqrstuvwxyz012345", "keyKey88",
                           "a2V5S2V5ODjkU2pYWmsIzKGux9s83SDTmMmiVO5+Uoexhehs+hiK9Gg1/JGMwsK0xEuixKUU0YXmlsaMm+Q8/w=="}}) {
    const std::optional<std::string> token = VXDesEncrypt::encryptWithText(r.text, r.key);
    ASSERT_TRUE(token) << r.text;
    EXPECT_EQ(*token, r.token) << r.text;
  }
}

TEST(DesEncryptTest, TokensMadeWhileTheCipherLoadsAheadAreTheSame) {
  // Asked ahead twice and used at once: the load runs once, and the token waits for it.
  VXDesEncrypt::PrepareAhead();
  VXDesEncrypt::PrepareAhead();
  EXPECT_EQ(VXDesEncrypt::encryptWithText("12345678", "12345678"), "MTIzNDU2NziW0AKIeNWMif65WbfUZC/L");
  EXPECT_EQ(VXDesEncrypt::decryptWithText("ltACiHjVjIn+uVm31GQvyw==", "12345678"), "12345678");
}

TEST(DesEncryptTest, ATokenIsTheKeyThenTheCiphertextThatDecryptsBack) {
  for (const std::string& text : {std::string(), std::string("7"), std::string("12345678"), std::string("游戏:1:2")}) {
    const std::optional<std::string> token = VXDesEncrypt::encryptWithText(text, "aB3dE6gH");
    ASSERT_TRUE(token);
    const std::optional<std::string> block = Base64Decode(*token);
    ASSERT_TRUE(block);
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

// The legacy algorithms stay in the token's own library context: the
// process-wide one still refuses single DES.
TEST(DesEncryptTest, TheLegacyProviderStaysOutOfTheProcessWideContext) {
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
