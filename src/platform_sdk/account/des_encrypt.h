#pragma once
// The payment requests' "key" token: DES-ECB with PKCS #7 filling under a
// per-request 8-character key, the key's 8 bytes put in front of the
// ciphertext, all in Base64. This is the server's format and nothing more:
// the key travels with the token, so it hides nothing and proves nothing.
#include <optional>
#include <string>

namespace platform_sdk {

class VXDesEncrypt {
 public:
  // Base64(key8 + DES-ECB-PKCS7(key8, text)); none when the key has fewer than 8 bytes.
  static std::optional<std::string> encryptWithText(const std::string& text, const std::string& key);
  // The clear text of a Base64 ciphertext (without the key in front); none when it does not decrypt.
  static std::optional<std::string> decryptWithText(const std::string& base64, const std::string& key);
  // 0 encrypts, 1 decrypts, as the two above.
  static std::optional<std::string> encrypt(const std::string& text, int encryptOrDecrypt, const std::string& key);
  // Lower-case hexadecimal of the text's bytes.
  static std::string hexStringFromString(const std::string& text);
};

}  // namespace platform_sdk
