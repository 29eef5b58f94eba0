/*
 * Encrypts and decrypts bytes and texts with AES, and turns numbers into fixed-length codes. The
 * text methods wrap the byte methods in hex, and both directions meet in RunCipher, which derives
 * key and IV anew on each call. The IV seed is shared static state, so a text decrypts only under
 * the seed it was encrypted with.
 */
#include "core/encrypt.h"

#include <openssl/evp.h>

#include <memory>

#include "codec/hex.h"
#include "codec/md5.h"
#include "utf16/utf16.h"

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Encrypt::Bytes> RunCipher(const Encrypt::Bytes& input, std::string_view pass, bool encrypt) {
  const auto key = codec::Md5(pass);
  const auto& seed = Encrypt::ivSeed();
  const auto iv = codec::Md5(std::string_view(reinterpret_cast<const char*>(seed.data()), seed.size()));
  if (!key || !iv) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key->data(), iv->data(), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds at most one 16-byte block, so the extra 32 bytes are room enough; the buffer is
  // cut to the real length at the end.
  Encrypt::Bytes out(input.size() + 32);
  int written = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  // Writes the last block behind the earlier output. On decryption this is also where the padding
  // is checked, so bad padding or a partial block ends here without a value.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

}  // namespace

std::optional<Encrypt::Bytes> Encrypt::EncryptAES(const Bytes& encryptBytes, std::string_view encryptKey) {
  return RunCipher(encryptBytes, encryptKey, true);
}

std::optional<Encrypt::Bytes> Encrypt::DecryptAES(const Bytes& decryptBytes, std::string_view decryptKey) {
  return RunCipher(decryptBytes, decryptKey, false);
}

std::optional<std::string> Encrypt::encryptString(std::string_view str, std::string_view encryptKey) {
  if (str.empty()) return std::string();
  auto cipher = EncryptAES(Bytes(str.begin(), str.end()), encryptKey);
  if (!cipher) return std::nullopt;
  return codec::ToHex(std::span<const uint8_t>(*cipher));
}

std::optional<std::string> Encrypt::decryptString(std::string_view str, std::string_view decryptKey) {
  if (str.empty()) return std::string();
  auto bytes = codec::FromHex(str);
  if (!bytes) return std::nullopt;
  auto plain = DecryptAES(*bytes, decryptKey);
  if (!plain) return std::nullopt;
  std::string_view raw(reinterpret_cast<const char*>(plain->data()), plain->size());
  std::string text;
  text.reserve(raw.size());
  for (size_t pos = 0; pos < raw.size();) {
    size_t begin = pos;
    char32_t cp = utf16::DecodeUtf8(raw, pos);
    // A malformed byte yields U+FFFD after one byte, while a genuine U+FFFD takes three and is
    // copied as it stands.
    if (cp == 0xFFFD && pos - begin == 1) {
      text += utf16::EncodeUtf8(cp);
    } else {
      text.append(raw.substr(begin, pos - begin));
    }
  }
  return text;
}

const std::string& NumberEncrypt::char_shuffle() {
  // A position's value is an index into this text, so its order fixes every code, and values up to
  // 35 need all 36 characters.
  static const std::string shuffle = "5VTCFBI9Q2HOJA0DRXZPMGLK861NW7UEYS43";
  return shuffle;
}

uint64_t NumberEncrypt::pow(uint64_t f, int p) {
  uint64_t r = 1;
  for (int i = 0; i < p; ++i) r *= f;
  return r;
}

int64_t NumberEncrypt::pow(int64_t f, int p) {
  // Multiplies as unsigned, because signed overflow would be undefined.
  return static_cast<int64_t>(pow(static_cast<uint64_t>(f), p));
}

std::string NumberEncrypt::encodeCharString(uint64_t num, int digit, int confuse) {
  if (digit <= 0) return {};
  std::vector<int> values(static_cast<size_t>(digit), 0);
  int f = -1;
  for (int i = 0; i <= digit; ++i) {
    // Finds the fewest leading base-36 positions that can hold num. With 4 digits, 12345 exceeds
    // 9999 but not 36 * 1000 - 1 = 35999, so f = 1.
    uint64_t limit = pow(uint64_t{36}, i) * pow(uint64_t{10}, digit - i) - 1;
    if (limit >= num) {
      f = i;
      break;
    }
  }
  if (f >= 0) {
    uint64_t split = pow(uint64_t{10}, digit - f);
    uint64_t high = num / split;
    uint64_t low = num % split;
    // Positions are filled from the right. For 12345 with confuse 0, high is 12 and low 345,
    // giving values 12, 6, 0, 4 and the code "JI5F".
    for (int j = digit - 1; j >= f; --j) {
      uint64_t offset = static_cast<uint64_t>(static_cast<int64_t>(confuse) + 3 * int64_t{j});
      values[static_cast<size_t>(j)] = static_cast<int>((low + offset) % 10);
      low /= 10;
    }
    for (int j = f - 1; j >= 0; --j) {
      uint64_t offset = static_cast<uint64_t>(static_cast<int64_t>(confuse) + 3 * int64_t{j});
      values[static_cast<size_t>(j)] = static_cast<int>((high + offset) % 36);
      high /= 36;
    }
  }
  std::string out;
  for (int v : values) out += char_shuffle()[static_cast<size_t>(v)];
  return out;
}
