/*
 * Pairs the storage folder with a counter, so that objects opened on an earlier folder are
 * replaced.
 */
#include "device/device_storage.h"

#include <optional>

#include "engine/atomic_file.h"
#include "engine/debug.h"

namespace device {

void DeviceStorage::SetFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // Counts even when the same folder is set again, so Shared then rereads the file.
  ++generation_;
}

std::filesystem::path DeviceStorage::File(std::string_view name) {
  // Otherwise the bare name would be a path in the working directory.
  if (folder_.empty()) return {};
  return folder_ / std::string(name);
}

void DeviceStorage::SetDamagedAside(const std::filesystem::path& file, std::string_view what,
                                    const std::string& problem) {
  std::optional<std::filesystem::path> aside = engine::SetFileAside(file);
  engine::Debug::LogError(std::string(what) + " " + file.string() + " " + problem + "; starting empty" +
                          (aside ? " (kept as " + aside->string() + ")" : ""));
}

}  // namespace device
