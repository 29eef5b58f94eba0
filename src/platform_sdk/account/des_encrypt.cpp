#include "platform_sdk/account/des_encrypt.h"

#include <cstring>

// Single DES is reached through its block function in the crypto library itself: the
// algorithm's provider lives in OpenSSL 3's legacy module, whose loading (a module, a
// library context of its own and its tables) costs every start a few hundred kilobytes
// for a token only payments make. The bytes are those of DES-ECB with PKCS #7 filling.
#include <openssl/crypto.h>
#include <openssl/des.h>

#include "codec/hex.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

constexpr size_t kBlock = 8;

std::optional<std::string> Run(const std::string& input, const std::string& key, bool encrypt) {
  if (key.size() < kBlock) return std::nullopt;
  DES_cblock k;
  std::memcpy(k, key.data(), kBlock);
  DES_key_schedule schedule;
  // OpenSSL 3 keeps the block functions as deprecated; they are the algorithm itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // Parity and weak keys are not checked: the token's key is any 8 characters.
  DES_set_key_unchecked(&k, &schedule);
  OPENSSL_cleanse(k, sizeof k);
  std::string text = input;
  if (encrypt) {
    text.append(kBlock - input.size() % kBlock, static_cast<char>(kBlock - input.size() % kBlock));
  } else if (text.empty() || text.size() % kBlock != 0) {
    OPENSSL_cleanse(&schedule, sizeof schedule);
    return std::nullopt;
  }
  std::string out(text.size(), '\0');
  for (size_t at = 0; at < text.size(); at += kBlock) {
    DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(text.data() + at), reinterpret_cast<DES_cblock*>(out.data() + at),
                    &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
  }
#pragma GCC diagnostic pop
  OPENSSL_cleanse(&schedule, sizeof schedule);
  if (encrypt) return out;
  // The filling: its last byte n (1 to 8) says how many bytes of value n end the text.
  const auto n = static_cast<unsigned char>(out.back());
  if (n == 0 || n > kBlock) return std::nullopt;
  for (size_t i = out.size() - n; i < out.size(); ++i)
    if (static_cast<unsigned char>(out[i]) != n) return std::nullopt;
  out.resize(out.size() - n);
  return out;
}

}  // namespace

std::optional<std::string> VXDesEncrypt::encrypt(const std::string& text, int encryptOrDecrypt, const std::string& key) {
  if (encryptOrDecrypt == 0) {
    std::optional<std::string> cipher = Run(text, key, true);
    if (!cipher) return std::nullopt;
    return Base64Encode(key.substr(0, 8) + *cipher);
  }
  std::optional<std::string> bytes = Base64Decode(text);
  if (!bytes) return std::nullopt;
  return Run(*bytes, key, false);
}

std::optional<std::string> VXDesEncrypt::encryptWithText(const std::string& text, const std::string& key) {
  return encrypt(text, 0, key);
}

std::optional<std::string> VXDesEncrypt::decryptWithText(const std::string& base64, const std::string& key) {
  return encrypt(base64, 1, key);
}

std::string VXDesEncrypt::hexStringFromString(const std::string& text) {
  return codec::ToHex(text, codec::HexCase::Lower);
}

}  // namespace platform_sdk
