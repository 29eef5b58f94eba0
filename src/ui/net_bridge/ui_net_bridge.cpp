/*
 * Turns the requests of the network client into calls on the panel manager, the masks and the
 * back-key manager. Install registers one shared bridge, through which the client then reaches the
 * UI. Alerts, toasts and popups run inside Guarded, which logs a std::exception and goes on; the
 * other calls are passed straight through.
 */
#include "ui/net_bridge/ui_net_bridge.h"

#include <exception>
#include <memory>

#include "engine/debug.h"
#include "ui/back_key_manager.h"
#include "ui/overlay/game_masks.h"
#include "ui/panel_manager.h"

namespace {

// An empty function gives a null handler, which the alert boxes skip. The delegate needs an
// argument, so a dummy 0 is bound and ignored.
std::shared_ptr<CallBackDelegateBase> Handler(const std::function<void()>& fn) {
  if (!fn) return nullptr;
  return std::make_shared<CallBackDelegate<int>>([fn](int) { fn(); }, 0);
}

// Keeps "no caption" apart from an empty one: AlertDialog writes any caption that is set, even "",
// and keeps its Cancel button for it.
std::optional<std::string> Caption(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// The network client runs inside the frame loop; a UI fault must not break it.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(what) + ": " + e.what());
  }
}

}  // namespace

void UiNetBridge::Install() { net::NetServices::SetUi(std::make_shared<UiNetBridge>()); }

bool UiNetBridge::ShowAlert(const net::Alert& alert) {
  auto data = std::make_shared<AlertData>(alert.title, alert.content, alert.containsCancel);
  data->labelOK = Caption(alert.labelOK);
  data->labelCancel = Caption(alert.labelCancel);
  data->focusOK = alert.focusOK;
  data->alertMode = alert.alertMode == net::Alert::kNone ? AlertMode::none : AlertMode::quene;
  data->okHandler = Handler(alert.onOK);
  data->cancelHandler = Handler(alert.onCancel);
  data->closeHandler = Handler(alert.onClose);
  // Stays false if the panel manager throws, because the assignment is the last step of the
  // guarded call.
  bool shown = false;
  Guarded("network alert not shown", [&data, &shown] {
    PanelManager& panels = PanelManager::Instance();
    // Behind an alert on screen, only a queued one is shown later.
    const bool waits = panels.AlertExist();
    // The check for a waiting alert has to come before this call, since afterwards the new alert
    // itself would count as existing.
    panels.ShowAlert(data);
    shown = !waits || data->alertMode == AlertMode::quene;
  });
  return shown;
}

// isInstance is asked first, so a mere query does not reach for a panel manager that does not
// exist.
bool UiNetBridge::AlertExist() const { return PanelManager::isInstance() && PanelManager::Instance().AlertExist(); }

void UiNetBridge::ShowToast(const net::Toast& toast) {
  ToastDataPtr data;
  switch (toast.length) {
    case net::ToastLength::Short: data = ToastData::ToastShort(toast.content); break;
    case net::ToastLength::Medium: data = ToastData::ToastMedium(toast.content); break;
    case net::ToastLength::Long: data = ToastData::ToastLong(toast.content); break;
  }
  Guarded("network toast not shown", [&data] { PanelManager::Instance().ShowToast(data); });
}

void UiNetBridge::ShowPopup(const std::string& path, const BundlePtr& bundle) {
  Guarded("network popup not shown", [&] { PanelManager::Instance().ShowPopup(path, bundle); });
}

void UiNetBridge::LoadingNet(bool show) { GameMasks::LoadingNet(show); }

void UiNetBridge::LockBack(bool lock) { BackKeyManager::Instance().set_lockBack(lock); }
