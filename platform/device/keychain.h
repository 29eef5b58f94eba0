#pragma once
// The phone's protected credential store: generic password items, each found
// by its service and account, holding bytes (a password, a token). The store
// is one file, readable by its owner only, rewritten whole through a temporary
// file and a rename on every change, so a crash leaves the old store or the
// new one. A change that cannot be written is undone and reported.
//
// A change that needs no verdict at once (a record the caller can make again)
// may be written in the background instead: it holds in memory at once, and
// writes of the store land in the order given.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace device {

enum class KeychainStatus { Success, ItemNotFound, DuplicateItem, BadParameter, WriteFailed };
const char* ToString(KeychainStatus status);

class Keychain {
 public:
  // An empty path keeps the items in memory only. A store that cannot be read
  // is logged, set aside as "<name>.corrupt" and replaced by an empty one.
  explicit Keychain(std::filesystem::path file = {});

  // The store on the device's storage folder ("keychain"), opened again when
  // the folder changes.
  static Keychain& Shared();

  // Empty services and accounts are refused (BadParameter).
  KeychainStatus Add(std::string_view service, std::string_view account, std::string_view data);
  KeychainStatus Update(std::string_view service, std::string_view account, std::string_view data);
  // Adds the item or replaces its data.
  KeychainStatus Set(std::string_view service, std::string_view account, std::string_view data);
  KeychainStatus Delete(std::string_view service, std::string_view account);
  // Set and Delete with the file written on the engine's worker, off the caller's
  // frame. Bad parameters and a missing item are answered at once, as above; a
  // change otherwise holds in memory at once and is Success. `written` (when
  // given) runs on the main thread once the store is on the disk, with whether it
  // was written. A write that fails is logged and reported there; the change stays
  // in memory and goes to the disk with the store's next write, so nothing of it
  // is lost for the run.
  using Written = std::function<void(bool written)>;
  KeychainStatus SetInBackground(std::string_view service, std::string_view account, std::string_view data,
                                 Written written = {});
  KeychainStatus DeleteInBackground(std::string_view service, std::string_view account, Written written = {});
  std::optional<std::string> Find(std::string_view service, std::string_view account) const;
  // The accounts holding an item of the service, in byte order.
  std::vector<std::string> Accounts(std::string_view service) const;
  size_t size() const { return items_.size(); }

  const std::filesystem::path& file() const { return file_; }

 private:
  using Key = std::pair<std::string, std::string>;
  using Items = std::map<Key, std::string, std::less<>>;

  void Load();
  // Writes `next` and makes it the content, or leaves everything as it was.
  KeychainStatus Commit(Items next);
  // Makes `next` the content and gives its write to the worker.
  KeychainStatus CommitInBackground(Items next, Written written);
  std::string Text(const Items& items) const;

  std::filesystem::path file_;
  Items items_;
};

}  // namespace device
