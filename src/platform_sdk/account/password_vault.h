#pragma once
// How the SDK keeps passwords at rest (the saved-account table, the last-user
// record): AES-256-GCM under a random 32-byte key made on first use and kept
// in the keychain, a fresh 12-byte nonce per password, written as
// "qmv1:" + Base64(nonce + ciphertext + tag). A stored value without that
// mark is a password an earlier version kept in clear and is read as it is.
#include <optional>
#include <string>

namespace platform_sdk {

class PasswordVault {
 public:
  static constexpr const char* kMark = "qmv1:";
  static constexpr const char* kKeychainService = "com.ostrel.app.passwordprotection";

  // The protected form; none when no key can be made or kept.
  static std::optional<std::string> Protect(const std::string& password);
  // The clear password: a protected value decrypted (none when it does not
  // open under the key), an unmarked one as stored.
  static std::optional<std::string> Reveal(const std::string& stored);
  static bool IsProtected(const std::string& stored);
  // Makes the key now when there is none (keeping it waits for the disk), so that a later Protect only
  // encrypts; false when none can be made or kept.
  static bool PrepareKey();
  // Makes the key when there is none, its keychain write on the engine's worker (Protect, which
  // keeps what it protects, has it on the disk first), and protects the password on the worker:
  // the next Protect of it under that key takes the text made there (its own nonce, used once)
  // rather than encrypting in its frame, and one that comes first encrypts as ever.
  static void ProtectAhead(const std::string& password);
  // Fetches the cipher and seeds the random source, on any thread: the first use builds the
  // crypto library's cipher tables and its random generator, most of a millisecond that the
  // account table's first read would otherwise take from its frame. The bytes it draws are the
  // next Protect's nonce, used by that one only.
  static void PrepareCipher();
};

}  // namespace platform_sdk
