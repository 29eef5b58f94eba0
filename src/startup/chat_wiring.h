#pragma once
// The chat's seams: the player state's mini chat, the broadcast switch's and
// the tutorial's hiding reasons, the handlers' emoticon test and mini chat
// release, and the bridge's voice start-up and registration.
#include <memory>
#include <string>
#include <utility>

#include "login/bridge/bridge_hooks.h"

namespace chat_wiring {

// The bridge's hooks of another subsystem, with the voice tool's start-up and
// user registration added.
class VoiceBridgeHooks final : public BridgeHooks {
 public:
  explicit VoiceBridgeHooks(std::shared_ptr<BridgeHooks> inner) : inner_(std::move(inner)) {}
  BridgeHooks* inner() const { return inner_.get(); }
  bool SetLoginPanelBtnStatus() override { return inner_->SetLoginPanelBtnStatus(); }
  void VoiceInit() override;
  void RegisterVoiceUser(const std::string& gameId, const std::string& userId) override;
  void ShowKeyboard(float height) override { inner_->ShowKeyboard(height); }
  void HideKeyboard() override { inner_->HideKeyboard(); }
  BridgePlayerValues PlayerValues() override { return inner_->PlayerValues(); }
  std::shared_ptr<BridgeFrame> CreateScrollFrame(engine::GameObject* parent) override {
    return inner_->CreateScrollFrame(parent);
  }

 private:
  std::shared_ptr<BridgeHooks> inner_;
};

void Install();
// The bridge's hooks with the voice tool's start-up and user registration added.
std::shared_ptr<BridgeHooks> WithVoice(std::shared_ptr<BridgeHooks> inner);
void Reset();

}  // namespace chat_wiring
