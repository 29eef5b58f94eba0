#pragma once
// What the platform bridge asks of the login screens: the login screen's
// setBtnStatus after a platform logout, and the logged-in role for its
// statistics and reports. Start-up installs it as the bridge's hooks.
#include "login/bridge/bridge_hooks.h"

class LoginScreenBridgeHooks final : public BridgeHooks {
 public:
  bool SetLoginPanelBtnStatus() override;
  // Before the first role data (and after a logout drops it) the initial values.
  BridgePlayerValues PlayerValues() override;
  // The input fields' keyboard registry hears of the phone's keyboard.
  void ShowKeyboard(float height) override;
  void HideKeyboard() override;
  // The shared scrolling frame, made under `parent`.
  std::shared_ptr<BridgeFrame> CreateScrollFrame(engine::GameObject* parent) override;
};
