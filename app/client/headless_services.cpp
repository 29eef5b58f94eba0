#include "headless_services.h"

#include <nlohmann/json.hpp>

#include "device/native/native_stand_in.h"
#include "engine/debug.h"

namespace client {
namespace {

void Log(const std::string& line) { engine::Debug::Log("client: " + line); }

}  // namespace

void ApplyAccountEnvironment(DemoAccount& account, const char* user, const char* token) {
  if (user && *user) account.uid = user;
  if (token && *token) account.token = token;
}

void UseDemoPhone(const DemoAccount& account) {
  device::NativeStandIn& phone = device::NativeStandIn::Shared();
  phone.Reset();
  phone.table().deviceId = account.mac;
  phone.table().clientVersion = account.version;
  phone.SetAccount({account.uid, account.token, "", ""});
}

std::string LastStatistic(size_t skip) {
  const std::vector<std::string> events = device::NativeStandIn::Shared().statistics();
  if (events.size() <= skip) return {};
  const nlohmann::json event = nlohmann::json::parse(events.back(), nullptr, false);
  if (!event.is_object() || !event.contains("eventDesc") || !event["eventDesc"].is_string()) return {};
  std::string desc = event["eventDesc"].get<std::string>();
  if (desc.rfind("IOS:", 0) == 0) desc.erase(0, 4);
  return desc;
}

bool HeadlessUi::ShowAlert(const net::Alert& alert) {
  ++alerts_;
  if (alert.title.empty() || alert.content.empty())
    lastAlert_ = alert.title + alert.content;
  else
    lastAlert_ = alert.title + ": " + alert.content;
  engine::Debug::LogWarning("client: alert \"" + lastAlert_ + "\"");
  return true;
}

void HeadlessUi::ShowToast(const net::Toast& toast) { Log("toast \"" + toast.content + "\""); }

void HeadlessUi::ShowPopup(const std::string& path, const BundlePtr&) { Log("popup " + path); }

void HeadlessUi::LoadingNet(bool show) {
  if (show == mask_) return;
  mask_ = show;
  Log(show ? "waiting for the server" : "server answered");
}

void HeadlessUi::LockBack(bool lock) { backLocks_ += lock ? 1 : -1; }

}  // namespace client
