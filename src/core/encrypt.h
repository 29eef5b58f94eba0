#pragma once
// AES text encryption for values kept on the device (the remembered login of
// the login screen). AES-128-CBC with PKCS#7 padding; the key is the MD5 of
// the caller's pass phrase and the IV the MD5 of an 8-byte seed. The seed is
// a setting: it must stay the same for as long as stored texts are to be read
// back, so change it only together with the stored values.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Encrypt {
 public:
  using Bytes = std::vector<uint8_t>;
  using IvSeed = std::array<uint8_t, 8>;

  static constexpr IvSeed kDefaultIvSeed = {0xD2, 0xF2, 0xFC, 0x50, 0x41, 0xBB, 0x0A, 0xB9};
  static const IvSeed& ivSeed() { return mIvSeed; }
  static void SetIvSeed(const IvSeed& seed) { mIvSeed = seed; }

  // No bytes when the cipher fails (a wrong key or bad padding on decryption).
  static std::optional<Bytes> EncryptAES(const Bytes& encryptBytes, std::string_view encryptKey);
  static std::optional<Bytes> DecryptAES(const Bytes& decryptBytes, std::string_view decryptKey);

  // UTF-8 text to upper-case hexadecimal ciphertext; an empty text stays empty.
  static std::optional<std::string> encryptString(std::string_view str, std::string_view encryptKey);
  // Hexadecimal (either case) back to the text; no text when the input is not
  // whole hex pairs or does not decrypt. Malformed UTF-8 becomes U+FFFD.
  static std::optional<std::string> decryptString(std::string_view str, std::string_view decryptKey);


 private:
  static inline IvSeed mIvSeed = kDefaultIvSeed;
};

// A number as a fixed-length code over an alphabet of 36 characters of its
// own: leading base-36 positions as needed, then decimal positions, each
// shifted by an offset that grows along the code.
class NumberEncrypt {
 public:
  NumberEncrypt() = delete;

  static const std::string& char_shuffle();
  static std::string encodeCharString(uint64_t num, int digit, int confuse);
  // f to the power p by repeated multiplication, wrapping at 64 bits; 1 for p <= 0.
  static uint64_t pow(uint64_t f, int p);
  static int64_t pow(int64_t f, int p);
};
