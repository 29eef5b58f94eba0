#include "platform_sdk/account/des_encrypt.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

// Single DES lives in OpenSSL 3's legacy provider. It is loaded into a
// library context of its own, so the rest of the process never sees the
// legacy algorithms.
// The loaded cipher, never freed: the future below that hands it out is destroyed at exit, and this
// keeps the cipher and its library context referenced until the end, as a plain static did before.
std::atomic<EVP_CIPHER*> loaded{nullptr};

EVP_CIPHER* LoadDesEcb() {
  OSSL_LIB_CTX* library = OSSL_LIB_CTX_new();
  if (!library) {
    SdkWarn("DES-ECB is not available (no OpenSSL library context)");
    return nullptr;
  }
  OSSL_PROVIDER_load(library, "legacy");
  OSSL_PROVIDER_load(library, "default");
  EVP_CIPHER* c = EVP_CIPHER_fetch(library, "DES-ECB", nullptr);
  if (!c) SdkWarn("DES-ECB is not available (the OpenSSL legacy provider did not load)");
  loaded.store(c);
  return c;
}

// The cipher, loaded once: on a thread of its own when asked ahead, else by its first user.
std::shared_future<EVP_CIPHER*> Loading(std::launch how) {
  static std::mutex mutex;
  static std::shared_future<EVP_CIPHER*> loading;
  std::lock_guard<std::mutex> lock(mutex);
  if (!loading.valid()) loading = std::async(how, LoadDesEcb).share();
  return loading;
}

EVP_CIPHER* DesEcb() { return Loading(std::launch::deferred).get(); }

std::optional<std::string> Run(const std::string& input, const std::string& key, bool encrypt) {
  EVP_CIPHER* cipher = DesEcb();
  if (!cipher || key.size() < 8) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex2(ctx.get(), cipher, k, nullptr, encrypt ? 1 : 0, nullptr) != 1) return std::nullopt;
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  std::string out(input.size() + 16, '\0');
  int n = 0, tail = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1)
    return std::nullopt;
  if (EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(n + tail));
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

void VXDesEncrypt::PrepareAhead() {
  // The provider's library is mapped and its tables built: milliseconds the first token would take from its frame.
  Loading(std::launch::async);
}

std::optional<std::string> VXDesEncrypt::encryptWithText(const std::string& text, const std::string& key) {
  return encrypt(text, 0, key);
}

std::optional<std::string> VXDesEncrypt::decryptWithText(const std::string& base64, const std::string& key) {
  return encrypt(base64, 1, key);
}

std::string VXDesEncrypt::hexStringFromString(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out.push_back(hex[c >> 4]);
    out.push_back(hex[c & 15]);
  }
  return out;
}

}  // namespace platform_sdk
