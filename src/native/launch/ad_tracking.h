#pragma once
// The four ad and tracking SDKs started once at launch with the identifiers
// of the bundle's "Tracking_config.txt"; nothing calls them afterwards.
#include <map>
#include <optional>
#include <string>

namespace native {

// The file's key=value lines with nothing trimmed (a carriage return stays in
// the value). None when the file cannot be read.
std::optional<std::map<std::string, std::string>> ReadTrackingConfig();

// AdTrackingInit, AdMobInit, InmobiInit, ChartboostInit, in that order.
void StartAdTracking();

}  // namespace native
