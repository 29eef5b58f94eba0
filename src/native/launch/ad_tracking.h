#pragma once
// The four ad and tracking SDKs started once at launch with the identifiers
// of the bundle's "Tracking_config.txt"; nothing calls them afterwards.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace native {

// Lines split at line feeds, each at its first "="; nothing is trimmed (a
// carriage return stays in the value); lines without "=" are ignored. None
// when the file cannot be read.
std::optional<std::map<std::string, std::string>> ReadTrackingConfig();
std::map<std::string, std::string> ParseRawKeyValues(std::string_view text);

// AdTrackingInit, AdMobInit, InmobiInit, ChartboostInit, in that order.
void StartAdTracking();

}  // namespace native
