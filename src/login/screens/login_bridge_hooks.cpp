/*
 * Links the platform bridge to the login panel, the player data, the input manager and the scroll
 * frame. The hooks look up their target when called and keep nothing between calls; a missing
 * panel, player or frame gives false, initial values or null.
 */
#include "login/screens/login_bridge_hooks.h"

#include <utility>

#include "engine/game_object.h"
#include "login/screens/login_panel.h"
#include "player/model/player_data.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/wq_ui_input.h"

namespace {

// Wraps a frame without owning it: the bridge may hold this object longer than the frame lives,
// and its calls then do nothing.
class ScrollFrameOnBridge final : public BridgeFrame {
 public:
  explicit ScrollFrameOnBridge(ScrollFrame* frame) : frame_(frame) {}
  void SetTitleText(const std::string& text) override {
    if (ScrollFrame* f = frame_.get()) f->SetTitleText(text);
  }
  void OnButtonCloseClick(std::function<void()> onClose) override {
    if (ScrollFrame* f = frame_.get())
      f->OnButtonCloseClick([onClose = std::move(onClose)](engine::GameObject*) {
        // An empty function is accepted, and the close button then does nothing.
        if (onClose) onClose();
      });
  }

 private:
  engine::Ref<ScrollFrame> frame_;
};

}  // namespace

bool LoginScreenBridgeHooks::SetLoginPanelBtnStatus() {
  LoginPanel* panel = LoginPanel::Current();
  if (!panel) return false;
  panel->setBtnStatus();
  return true;
}

BridgePlayerValues LoginScreenBridgeHooks::PlayerValues() {
  if (!PlayerData::isInstance()) return {};
  const PlayerData& player = PlayerData::Instance();
  return {player.roleId, player.roleName, player.level, player.vipLevel};
}

void LoginScreenBridgeHooks::ShowKeyboard(float height) { WQInputManager::Instance().ShowKeyboard(height); }

void LoginScreenBridgeHooks::HideKeyboard() { WQInputManager::Instance().HideKeyboard(); }

std::shared_ptr<BridgeFrame> LoginScreenBridgeHooks::CreateScrollFrame(engine::GameObject* parent) {
  ScrollFrame* frame = parent ? ScrollFrame::Create(parent->transform()) : nullptr;
  if (!frame) return nullptr;
  return std::make_shared<ScrollFrameOnBridge>(frame);
}
