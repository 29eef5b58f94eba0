#pragma once
// Where the phone keeps what it holds for the app outside the app's own
// folders: the keychain and the scheduled notifications, which outlive the
// app's process (and, for the keychain, its documents). Tests and the client
// point it at a folder; with none set everything is kept in memory only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace device {

class DeviceStorage {
 public:
  // Switching folders makes the services read their records from the new one.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& folder() { return folder_; }
  // The path of a record in the folder, or empty when kept in memory.
  static std::filesystem::path File(std::string_view name);
  // Changes with every SetFolder, so that a service opened on the old folder knows.
  static uint64_t generation() { return generation_; }

  // The one T kept in the record `name`, made again when the folder changed.
  template <typename T>
  static T& Shared(std::string_view name) {
    static std::unique_ptr<T> shared;
    static uint64_t opened_on = 0;
    if (!shared || opened_on != generation_) {
      shared = std::make_unique<T>(File(name));
      opened_on = generation_;
    }
    return *shared;
  }

  // A record that cannot be read: logged, and kept aside as "<name>.corrupt"
  // for a look, so nothing of it is lost when the next change starts anew.
  static void SetDamagedAside(const std::filesystem::path& file, std::string_view what, const std::string& problem);

 private:
  static inline std::filesystem::path folder_;
  static inline uint64_t generation_ = 1;
};

}  // namespace device
