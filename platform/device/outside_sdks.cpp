#include "device/outside_sdks.h"

#include <mutex>

namespace device {
namespace {

std::mutex g_sdks_mutex;
std::vector<SdkCall> g_calls;

}  // namespace

void OutsideSdks::Record(SdkCall call) {
  std::lock_guard<std::mutex> lock(g_sdks_mutex);
  g_calls.push_back(std::move(call));
}

std::vector<SdkCall> OutsideSdks::calls() {
  std::lock_guard<std::mutex> lock(g_sdks_mutex);
  return g_calls;
}

void OutsideSdks::Reset() {
  std::lock_guard<std::mutex> lock(g_sdks_mutex);
  g_calls.clear();
}

}  // namespace device
