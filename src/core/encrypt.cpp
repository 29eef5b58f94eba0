#include "core/encrypt.h"

#include <openssl/evp.h>

#include <memory>

#include "utf16/utf16.h"

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Encrypt::Bytes> RunCipher(const Encrypt::Bytes& input, std::string_view pass, bool encrypt) {
  auto key = Encrypt::Md5(reinterpret_cast<const uint8_t*>(pass.data()), pass.size());
  auto iv = Encrypt::Md5(Encrypt::ivSeed().data(), Encrypt::ivSeed().size());
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  Encrypt::Bytes out(input.size() + 32);
  int written = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::array<uint8_t, 16> Encrypt::Md5(const uint8_t* data, size_t size) {
  std::array<uint8_t, 16> digest{};
  unsigned int length = 0;
  EVP_Digest(data, size, digest.data(), &length, EVP_md5(), nullptr);
  return digest;
}

std::optional<Encrypt::Bytes> Encrypt::EncryptAES(const Bytes& encryptBytes, std::string_view encryptKey) {
  return RunCipher(encryptBytes, encryptKey, true);
}

std::optional<Encrypt::Bytes> Encrypt::DecryptAES(const Bytes& decryptBytes, std::string_view decryptKey) {
  return RunCipher(decryptBytes, decryptKey, false);
}

std::string Encrypt::ToHex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}

std::optional<Encrypt::Bytes> Encrypt::FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::optional<std::string> Encrypt::encryptString(std::string_view str, std::string_view encryptKey) {
  if (str.empty()) return std::string();
  auto cipher = EncryptAES(Bytes(str.begin(), str.end()), encryptKey);
  if (!cipher) return std::nullopt;
  return ToHex(*cipher);
}

std::optional<std::string> Encrypt::decryptString(std::string_view str, std::string_view decryptKey) {
  if (str.empty()) return std::string();
  auto bytes = FromHex(str);
  if (!bytes) return std::nullopt;
  auto plain = DecryptAES(*bytes, decryptKey);
  if (!plain) return std::nullopt;
  std::string_view raw(reinterpret_cast<const char*>(plain->data()), plain->size());
  std::string text;
  text.reserve(raw.size());
  for (size_t pos = 0; pos < raw.size();) {
    size_t begin = pos;
    char32_t cp = utf16::DecodeUtf8(raw, pos);
    if (cp == 0xFFFD && pos - begin == 1) {
      text += utf16::EncodeUtf8(cp);
    } else {
      text.append(raw.substr(begin, pos - begin));
    }
  }
  return text;
}

const std::string& NumberEncrypt::char_shuffle() {
  static const std::string shuffle = "5VTCFBI9Q2HOJA0DRXZPMGLK861NW7UEYS43";
  return shuffle;
}

uint64_t NumberEncrypt::pow(uint64_t f, int p) {
  uint64_t r = 1;
  for (int i = 0; i < p; ++i) r *= f;
  return r;
}

int64_t NumberEncrypt::pow(int64_t f, int p) {
  return static_cast<int64_t>(pow(static_cast<uint64_t>(f), p));
}

std::string NumberEncrypt::encodeCharString(uint64_t num, int digit, int confuse) {
  if (digit <= 0) return {};
  std::vector<int> values(static_cast<size_t>(digit), 0);
  int f = -1;
  for (int i = 0; i <= digit; ++i) {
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
