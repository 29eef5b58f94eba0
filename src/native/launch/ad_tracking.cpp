/*
 * Reads identifiers from a key=value file in the bundle and passes them to OutsideSdks::Record as
 * calls, each with a class name, a method name and its arguments. StartAdTracking runs four
 * independent blocks in a fixed order, and each block loads the file again through StarterConfig.
 * A missing file or key does not stop a block: the call is recorded with empty strings.
 */
#include "native/launch/ad_tracking.h"

#include "device/outside_sdks.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "native/update/file_util.h"
#include "native/update/version_records.h"

namespace native {

std::optional<std::map<std::string, std::string>> ReadTrackingConfig() {
  const std::optional<std::string> text = engine::ReadWholeFile(FileUtil::GetMainBundleFilePath("Tracking_config.txt"));
  if (!text) return std::nullopt;
  return ParseKeyValues(*text, KeyValueBlanks::Kept);
}

namespace {

// One starter's reading of its keys: absent values stay empty.
std::string Value(const std::optional<std::map<std::string, std::string>>& config, const char* key) {
  if (!config) return {};
  // Uses find because the map is const and operator[] would insert. Keys must match letter for
  // letter, and an absent key looks the same as an empty value.
  auto it = config->find(key);
  return it == config->end() ? std::string() : it->second;
}

// Warns at every call, so a launch without the file logs the warning four times, once per block.
std::optional<std::map<std::string, std::string>> StarterConfig() {
  auto config = ReadTrackingConfig();
  if (!config) engine::Debug::LogWarning("please check Tracking_config ");
  return config;
}

}  // namespace

void StartAdTracking() {
  {
    const auto c = StarterConfig();
    const std::string appId = Value(c, "AdTrackingAppid"), channel = Value(c, "ChannelId");
    engine::Debug::Log("self.adTracking_appId = " + appId + ", self.ChannelId = " + channel);
    device::OutsideSdks::Record({"TalkingDataAppCpa", "init:withChannelId:", {appId, channel}});
  }
  {
    const auto c = StarterConfig();
    const std::string id = Value(c, "AdMobAppId"), label = Value(c, "AdMobLable"), value = Value(c, "AdMobValue");
    engine::Debug::Log("self.AdMobAppId = " + id + ", self.AdMobLable = " + label + ", self.AdMobValue = " + value);
    // Only the first three arguments come from the file; the repeatable flag is fixed to "YES".
    device::OutsideSdks::Record(
        {"ACTConversionReporter", "reportWithConversionID:label:value:isRepeatable:", {id, label, value, "YES"}});
  }
  {
    const auto c = StarterConfig();
    const std::string id = Value(c, "InmobiAppId");
    engine::Debug::Log("self.InmobiAppId = " + id);
    // The log level is recorded before initialize, and it is set even when the id is empty.
    device::OutsideSdks::Record({"InMobi", "setLogLevel:", {"1"}});
    device::OutsideSdks::Record({"InMobi", "initialize:", {id}});
  }
  {
    const auto c = StarterConfig();
    const std::string id = Value(c, "ChartBoostAppId"), signature = Value(c, "ChartBoostSignature");
    engine::Debug::Log("self.ChartBoostAppId = " + id + ", self.ChartBoostSignature = " + signature);
    device::OutsideSdks::Record({"Chartboost", "startWithAppId:appSignature:delegate:", {id, signature, "ChartboostHelper"}});
  }
}

}  // namespace native
