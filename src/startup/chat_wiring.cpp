/*
 * Links the mini chat and the voice tool to the layers that call them through hooks. The chat's
 * current instance is looked up in every call, so Install can run before the window is made, and
 * calls that come too early do nothing.
 */
#include "startup/chat_wiring.h"

#include <memory>

#include "player/player_services.h"
#include "social/chat/voice_tool.h"
#include "social/chat/chat_mini.h"
#include "ui/overlay/broadcast_manager.h"

namespace chat_wiring {

namespace {

class MiniChatWindow final : public ChatMiniWindow {
 public:
  bool Exists() override { return ChatMiniManager::Instance() != nullptr; }
  void Clear() override {
    if (ChatMiniManager* mini = ChatMiniManager::Instance()) mini->Clear();
  }
  void CloseChatMini(const std::string& key) override {
    if (ChatMiniManager* mini = ChatMiniManager::Instance()) mini->CloseChatMini(key);
  }
  void isShowMiniWindow(bool isShow) override {
    if (ChatMiniManager* mini = ChatMiniManager::Instance()) mini->isShowMiniWindow(isShow);
  }
};

}  // namespace

// Not passed on to inner_: the voice tool alone answers this hook and the registration.
void VoiceBridgeHooks::VoiceInit() { VoiceTool::Init(); }

void VoiceBridgeHooks::RegisterVoiceUser(const std::string& gameId, const std::string& userId) {
  // A registration that finds no voice tool is dropped, not queued, so VoiceInit has to come
  // first.
  if (VoiceTool* voice = VoiceTool::Instance()) voice->registerGameUser(gameId, userId);
}

std::shared_ptr<BridgeHooks> WithVoice(std::shared_ptr<BridgeHooks> inner) {
  // VoiceBridgeHooks calls inner_ without a null check, so a missing one is replaced by the base
  // hooks.
  if (!inner) inner = std::make_shared<BridgeHooks>();
  return std::make_shared<VoiceBridgeHooks>(std::move(inner));
}

void Install() {
  PlayerServices::SetChatMini(std::make_shared<MiniChatWindow>());
  BroadcastOnOff::SetChatMiniHook([](const std::string& key, bool show) {
    ChatMiniManager* mini = ChatMiniManager::Instance();
    if (!mini) return;
    if (show) {
      mini->ShowChatMini(key);
    } else {
      mini->CloseChatMini(key);
    }
  });
}

void Reset() {
  PlayerServices::SetChatMini(nullptr);
  BroadcastOnOff::SetChatMiniHook(nullptr);
}

}  // namespace chat_wiring
