/*
 * Keeps one process-wide record that callers read and change in place, so answers follow its
 * current fields.
 */
#include "device/device_identity.h"

#include <system_error>

namespace device {

DeviceIdentity& DeviceIdentity::Current() {
  static DeviceIdentity identity;
  return identity;
}

void DeviceIdentity::Reset() { Current() = DeviceIdentity(); }

std::optional<std::string> DeviceIdentity::Info(const std::string& key) const {
  auto it = info.find(key);
  if (it == info.end()) return std::nullopt;
  return it->second;
}

bool DeviceIdentity::FileExists(const std::string& absolutePath) const {
  if (fileRoot.empty()) return false;
  std::error_code ec;
  // relative_path() drops the leading slash; joined as it stands, an absolute path would replace
  // fileRoot.
  return std::filesystem::exists(fileRoot / std::filesystem::path(absolutePath).relative_path(), ec);
}

}  // namespace device
