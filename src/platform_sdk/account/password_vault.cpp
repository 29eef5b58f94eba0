#include "platform_sdk/account/password_vault.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

#include "device/keychain.h"
#include "engine/background_jobs.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

constexpr size_t kKeyBytes = 32, kNonceBytes = 12, kTagBytes = 16;

// A key made on the main thread whose keychain write went to the worker and is not yet known
// to be on the disk (main thread only).
struct UnsureKey {
  std::string key;
};
std::optional<UnsureKey> unsureKey;

void ForgetUnsureKey() {
  if (!unsureKey) return;
  OPENSSL_cleanse(unsureKey->key.data(), unsureKey->key.size());
  unsureKey.reset();
}

// The key, made when there is none. `onDisk`: what is about to be protected under it is kept,
// so the key is on the disk before this returns (a key made ahead whose write has not been
// reported is written again); otherwise a new key's write goes to the worker.
std::optional<std::string> Key(bool onDisk) {
  device::Keychain& keychain = device::Keychain::Shared();
  if (std::optional<std::string> key = keychain.Find(PasswordVault::kKeychainService, "key");
      key && key->size() == kKeyBytes) {
    if (onDisk && unsureKey && unsureKey->key == *key) {
      if (keychain.Set(PasswordVault::kKeychainService, "key", *key) != device::KeychainStatus::Success) {
        SdkWarn("the password key could not be kept in the keychain");
        return std::nullopt;
      }
      ForgetUnsureKey();
    }
    return key;
  }
  std::string key(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) return std::nullopt;
  if (onDisk) {
    if (keychain.Set(PasswordVault::kKeychainService, "key", key) != device::KeychainStatus::Success) {
      SdkWarn("the password key could not be kept in the keychain");
      return std::nullopt;
    }
    return key;
  }
  ForgetUnsureKey();
  unsureKey = UnsureKey{key};
  const device::KeychainStatus status =
      keychain.SetInBackground(PasswordVault::kKeychainService, "key", key, [key](bool written) mutable {
        // One that failed stays unsure: the next Protect writes it again, or keeps nothing.
        if (written && unsureKey && unsureKey->key == key) ForgetUnsureKey();
        OPENSSL_cleanse(key.data(), key.size());
      });
  if (status != device::KeychainStatus::Success) {
    ForgetUnsureKey();
    SdkWarn("the password key could not be kept in the keychain");
    return std::nullopt;
  }
  return key;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Fetched once: an implicit fetch at each use looks the cipher up in the library's tables
// again, and the first one builds the tables of every cipher.
const EVP_CIPHER* Cipher() {
  static const EVP_CIPHER* const fetched = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
  return fetched ? fetched : EVP_aes_256_gcm();
}

// One nonce drawn where the random source was seeded: each thread's first random bytes set up a
// generator of its own, and the first Protect runs in a login reply's frame. Taken once, by one Protect.
std::mutex spareLock;
std::optional<std::string> spareNonce;

bool DrawNonce(std::string& nonce) {
  {
    const std::lock_guard<std::mutex> lock(spareLock);
    if (spareNonce) {
      nonce.swap(*spareNonce);
      OPENSSL_cleanse(spareNonce->data(), spareNonce->size());
      spareNonce.reset();
      return true;
    }
  }
  return RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size())) == 1;
}

// The protected form under that key and nonce, or none.
std::optional<std::string> Encrypt(const std::string& key, const std::string& nonce, const std::string& password) {
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  std::string cipher(password.size(), '\0');
  std::string tag(kTagBytes, '\0');
  int n = 0, tail = 0;
  if (EVP_EncryptInit_ex(ctx.get(), Cipher(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(nonce.data())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &n,
                        reinterpret_cast<const unsigned char*>(password.data()), static_cast<int>(password.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + n, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1)
    return std::nullopt;
  return std::string(PasswordVault::kMark) + Base64Encode(nonce + cipher + tag);
}

// A password protected on the worker for the next Protect of it under the same key, used by that one only.
struct AheadText {
  std::string clear, key, text;
};
std::mutex aheadLock;
std::optional<AheadText> aheadText;

void DropAheadText() {
  if (!aheadText) return;
  OPENSSL_cleanse(aheadText->clear.data(), aheadText->clear.size());
  OPENSSL_cleanse(aheadText->key.data(), aheadText->key.size());
  aheadText.reset();
}

std::optional<std::string> TakeAheadText(const std::string& password, const std::string& key) {
  const std::lock_guard<std::mutex> lock(aheadLock);
  if (!aheadText || aheadText->clear != password || aheadText->key != key) return std::nullopt;
  std::string text = std::move(aheadText->text);
  DropAheadText();
  return text;
}

}  // namespace

void PasswordVault::ProtectAhead(const std::string& password) {
  // Nothing is kept under the key yet: a new one's keychain write need not hold this frame.
  const std::optional<std::string> key = Key(false);
  if (!key) return;
  engine::BackgroundJobs::Run([password = std::string(password), key = *key]() mutable -> engine::BackgroundJobs::Result {
    std::string nonce(kNonceBytes, '\0');
    std::optional<std::string> text;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size())) == 1)
      text = Encrypt(key, nonce, password);
    const std::lock_guard<std::mutex> lock(aheadLock);
    DropAheadText();
    if (text) aheadText = AheadText{password, key, std::move(*text)};
    OPENSSL_cleanse(password.data(), password.size());
    OPENSSL_cleanse(key.data(), key.size());
    return {};
  });
}

bool PasswordVault::IsProtected(const std::string& stored) { return stored.rfind(kMark, 0) == 0; }

bool PasswordVault::PrepareKey() { return Key(true).has_value(); }

void PasswordVault::PrepareCipher() {
  (void)Cipher();
  // The process's first random bytes set up and seed its shared random generator; they are
  // the next Protect's nonce.
  std::string nonce(kNonceBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size())) != 1) {
    SdkWarn("the random source failed");
    return;
  }
  const std::lock_guard<std::mutex> lock(spareLock);
  if (spareNonce) OPENSSL_cleanse(spareNonce->data(), spareNonce->size());
  spareNonce = std::move(nonce);
}

std::optional<std::string> PasswordVault::Protect(const std::string& password) {
  // What it protects is kept next: the key is on the disk first.
  const std::optional<std::string> key = Key(true);
  if (!key) return std::nullopt;
  if (std::optional<std::string> ahead = TakeAheadText(password, *key)) return ahead;
  std::string nonce(kNonceBytes, '\0');
  if (!DrawNonce(nonce)) return std::nullopt;
  return Encrypt(*key, nonce, password);
}

std::optional<std::string> PasswordVault::Reveal(const std::string& stored) {
  if (!IsProtected(stored)) return stored;
  const std::optional<std::string> bytes = Base64Decode(stored.substr(std::string(kMark).size()));
  if (!bytes || bytes->size() < kNonceBytes + kTagBytes) return std::nullopt;
  const std::optional<std::string> key = device::Keychain::Shared().Find(kKeychainService, "key");
  if (!key || key->size() != kKeyBytes) return std::nullopt;
  const std::string nonce = bytes->substr(0, kNonceBytes);
  std::string tag = bytes->substr(bytes->size() - kTagBytes);
  const std::string cipher = bytes->substr(kNonceBytes, bytes->size() - kNonceBytes - kTagBytes);
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  std::string clear(cipher.size(), '\0');
  int n = 0, tail = 0;
  if (EVP_DecryptInit_ex(ctx.get(), Cipher(), nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                         reinterpret_cast<const unsigned char*>(nonce.data())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(clear.data()), &n,
                        reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(clear.data()) + n, &tail) != 1)
    return std::nullopt;
  clear.resize(static_cast<size_t>(n + tail));
  return clear;
}

}  // namespace platform_sdk
