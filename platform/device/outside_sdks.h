#pragma once
// Other firms' SDKs on the phone (ad trackers, the messenger, the image
// cloud): the stand-in keeps every call with its texts, in order, so that
// tests and the client can read what the native layer asked of them.
#include <string>
#include <vector>

namespace device {

struct SdkCall {
  std::string sdk;       // "TalkingDataAppCpa", "Chartboost", ...
  std::string method;    // "init:withChannelId:", ...
  std::vector<std::string> args;
  bool operator==(const SdkCall&) const = default;
};

class OutsideSdks {
 public:
  static void Record(SdkCall call);
  static std::vector<SdkCall> calls();
  static void Reset();
};

}  // namespace device
