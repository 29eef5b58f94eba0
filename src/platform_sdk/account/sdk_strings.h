#pragma once
// The SDK's strings table ("QMLocalizable.strings" in the SDK's resource
// bundle): "key" = "text"; lines, read once. A key without a text reads as
// the key itself, with a warning in the log.
#include <string>

namespace platform_sdk {

std::string QMLocalizedString(const std::string& key);
// Reads the table again at the next lookup (another bundle folder in tests).
void ForgetLocalizedStrings();

}  // namespace platform_sdk
