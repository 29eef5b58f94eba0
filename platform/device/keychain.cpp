#include "device/keychain.h"

#include <nlohmann/json.hpp>

#include "codec/hex.h"
#include "device/device_storage.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"

namespace device {
namespace {

constexpr const char* kFormat = "keychain";
constexpr int kVersion = 1;

// Items are kept as hexadecimal text: the bytes may be anything, and nothing
// of them reads in the clear when the file is opened by eye.
void AppendHex(std::string& out, std::string_view bytes) { codec::AppendHex(out, bytes, codec::HexCase::Lower); }

std::optional<std::string> FromHex(std::string_view hex) {
  const std::optional<std::vector<uint8_t>> bytes = codec::FromHex(hex);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> HexField(const nlohmann::json& item, const char* name) {
  auto it = item.find(name);
  if (it == item.end() || !it->is_string()) return std::nullopt;
  return FromHex(it->get_ref<const std::string&>());
}

}  // namespace

const char* ToString(KeychainStatus status) {
  switch (status) {
    case KeychainStatus::Success: return "success";
    case KeychainStatus::ItemNotFound: return "item not found";
    case KeychainStatus::DuplicateItem: return "duplicate item";
    case KeychainStatus::BadParameter: return "bad parameter";
    case KeychainStatus::WriteFailed: return "write failed";
  }
  return "unknown";
}

Keychain::Keychain(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Keychain& Keychain::Shared() { return DeviceStorage::Shared<Keychain>("keychain"); }

void Keychain::Load() {
  items_.clear();
  if (file_.empty()) return;
  // A store written a moment ago may still be on its way to the disk: the read gives it.
  std::optional<std::string> bytes = engine::ReadWholeFile(file_);
  std::error_code ec;
  if (!bytes && !std::filesystem::exists(file_, ec)) return;
  Items read;
  std::string problem;
  if (!bytes) {
    problem = "cannot be read";
  } else {
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string() || doc["format"] != kFormat ||
        !doc.contains("version") ||
        !doc["version"].is_number_integer() || doc["version"].get<int>() != kVersion || !doc.contains("items") ||
        !doc["items"].is_array()) {
      problem = "is not a keychain store";
    } else {
      for (const nlohmann::json& item : doc["items"]) {
        std::optional<std::string> service, account, data;
        if (item.is_object()) {
          service = HexField(item, "service");
          account = HexField(item, "account");
          data = HexField(item, "data");
        }
        if (!service || !account || !data || service->empty() || account->empty() ||
            !read.emplace(Key{*service, *account}, *data).second) {
          problem = "has a damaged item";
          break;
        }
      }
    }
  }
  if (problem.empty()) {
    items_ = std::move(read);
    return;
  }
  DeviceStorage::SetDamagedAside(file_, "keychain store", problem);
}

// Written out by hand: hexadecimal needs no escaping, and the whole store is
// written at each change (the SDK's identifiers, in the login screen's first
// frames). The bytes are those of the JSON document {"format", "items":
// [{"account", "data", "service"}], "version"} with its keys in order.
std::string Keychain::Text(const Items& items) const {
  size_t size = 64;
  for (const auto& [key, data] : items) size += 48 + 2 * (key.first.size() + key.second.size() + data.size());
  std::string out;
  out.reserve(size);
  out += "{\"format\":\"";
  out += kFormat;
  out += "\",\"items\":[";
  bool first = true;
  for (const auto& [key, data] : items) {
    out += first ? "{\"account\":\"" : ",{\"account\":\"";
    first = false;
    AppendHex(out, key.second);
    out += "\",\"data\":\"";
    AppendHex(out, data);
    out += "\",\"service\":\"";
    AppendHex(out, key.first);
    out += "\"}";
  }
  out += "],\"version\":";
  out += std::to_string(kVersion);
  out += '}';
  return out;
}

KeychainStatus Keychain::Commit(Items next) {
  if (!file_.empty()) {
    // On the caller's thread: a credential the store cannot take is reported, so
    // the caller keeps it where it was (the store is written rarely: a login, a key).
    if (!engine::WriteFileAtomically(file_, Text(next), 0600)) {
      engine::Debug::LogError("device: the keychain store could not be written to " + file_.string());
      return KeychainStatus::WriteFailed;
    }
  }
  items_ = std::move(next);
  return KeychainStatus::Success;
}

KeychainStatus Keychain::CommitInBackground(Items next, Written written) {
  items_ = std::move(next);
  if (file_.empty()) {
    if (written) written(true);
    return KeychainStatus::Success;
  }
  // The whole store each time: a later write carries what an earlier failed one lost.
  // Reads of the file (a store opened again) give these bytes until they land.
  engine::WriteFileAtomicallyInBackground(file_, Text(items_), 0600,
                                          [file = file_, written = std::move(written)](bool done) {
                                            if (!done)
                                              engine::Debug::LogError(
                                                  "device: the keychain store could not be written to " +
                                                  file.string());
                                            if (written) written(done);
                                          });
  return KeychainStatus::Success;
}

KeychainStatus Keychain::SetInBackground(std::string_view service, std::string_view account, std::string_view data,
                                         Written written) {
  if (service.empty() || account.empty()) return KeychainStatus::BadParameter;
  Items next = items_;
  next[Key{std::string(service), std::string(account)}] = std::string(data);
  return CommitInBackground(std::move(next), std::move(written));
}

KeychainStatus Keychain::DeleteInBackground(std::string_view service, std::string_view account, Written written) {
  if (service.empty() || account.empty()) return KeychainStatus::BadParameter;
  Key key{std::string(service), std::string(account)};
  if (!items_.count(key)) return KeychainStatus::ItemNotFound;
  Items next = items_;
  next.erase(key);
  return CommitInBackground(std::move(next), std::move(written));
}

KeychainStatus Keychain::Add(std::string_view service, std::string_view account, std::string_view data) {
  if (service.empty() || account.empty()) return KeychainStatus::BadParameter;
  Key key{std::string(service), std::string(account)};
  if (items_.count(key)) return KeychainStatus::DuplicateItem;
  Items next = items_;
  next.emplace(std::move(key), std::string(data));
  return Commit(std::move(next));
}

KeychainStatus Keychain::Update(std::string_view service, std::string_view account, std::string_view data) {
  if (service.empty() || account.empty()) return KeychainStatus::BadParameter;
  Key key{std::string(service), std::string(account)};
  if (!items_.count(key)) return KeychainStatus::ItemNotFound;
  Items next = items_;
  next[key] = std::string(data);
  return Commit(std::move(next));
}

KeychainStatus Keychain::Set(std::string_view service, std::string_view account, std::string_view data) {
  KeychainStatus s = Update(service, account, data);
  return s == KeychainStatus::ItemNotFound ? Add(service, account, data) : s;
}

KeychainStatus Keychain::Delete(std::string_view service, std::string_view account) {
  if (service.empty() || account.empty()) return KeychainStatus::BadParameter;
  Key key{std::string(service), std::string(account)};
  if (!items_.count(key)) return KeychainStatus::ItemNotFound;
  Items next = items_;
  next.erase(key);
  return Commit(std::move(next));
}

std::optional<std::string> Keychain::Find(std::string_view service, std::string_view account) const {
  auto it = items_.find(Key{std::string(service), std::string(account)});
  if (it == items_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Keychain::Accounts(std::string_view service) const {
  std::vector<std::string> out;
  for (const auto& [key, data] : items_)
    if (key.first == service) out.push_back(key.second);
  return out;
}

}  // namespace device
