#include "headless_services.h"

#include "engine/debug.h"

namespace client {
namespace {

void Log(const std::string& line) { engine::Debug::Log("client: " + line); }

}  // namespace

void ApplyAccountEnvironment(DemoAccount& account, const char* user, const char* token) {
  if (user && *user) account.uid = user;
  if (token && *token) account.token = token;
}

void HeadlessBridge::actionStatistic(net::StatisticEvent, int eventId, net::StatisticEvent,
                                     const std::string& eventDesc) {
  lastStatistic_ = eventDesc;
  Log("statistic " + std::to_string(eventId) + " " + eventDesc);
}

void HeadlessBridge::logOut() { Log("platform log-out"); }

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

void HeadlessHooks::showAddEnergy(bool) { Log("energy offer"); }
void HeadlessHooks::ClearGuide() { Log("tutorial cleared"); }
void HeadlessHooks::ClearStory() { Log("story cleared"); }
void HeadlessHooks::ClearDataByLogout() { Log("game data cleared for the log-out"); }
void HeadlessHooks::ChangeLoginPanel(net::EMLoginFrom fromWhere) {
  Log("back to the login screen (" + std::to_string(static_cast<int>(fromWhere)) + ")");
}
// Only the shop panel reads this flag, and there is none headless.
void HeadlessHooks::SetChangeCatPanel(bool) {}

}  // namespace client
