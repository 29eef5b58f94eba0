#pragma once
// What the platform bridge asks of the subsystems above it: the login screen,
// the voice layer, the input fields' keyboard hooks, the player data and the
// common scrolling frame. Their owners install an implementation at start-up;
// until then the quiet defaults answer (no login screen, no voice, the
// player data's initial values, no frame). Clearing the game data on logout
// and going back to the login screen go through the network client's game
// hooks (net::NetServices::hooks()), which the login road installs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

// The player data's values that the statistics and reports carry.
struct BridgePlayerValues {
  int32_t roleId = 0;
  std::string roleName;
  int32_t level = 0;
  int32_t vipLevel = 0;
};

// A popup frame (the common scrolling frame) as the own-account screens use it.
class BridgeFrame {
 public:
  virtual ~BridgeFrame() = default;
  virtual void SetTitleText(const std::string& text) = 0;
  virtual void OnButtonCloseClick(std::function<void()> onClose) = 0;
};

class BridgeHooks {
 public:
  virtual ~BridgeHooks() = default;
  // LoginPanel: setBtnStatus() on the login screen of the scene; false when there is none.
  virtual bool SetLoginPanelBtnStatus() { return false; }
  // VoiceTool.Init() and VoiceTool.Instance.registerGameUser(gameId, userId).
  virtual void VoiceInit() {}
  virtual void RegisterVoiceUser(const std::string& /*gameId*/, const std::string& /*userId*/) {}
  // WQInputManager.ShowKeyboard(height) and HideKeyboard().
  virtual void ShowKeyboard(float /*height*/) {}
  virtual void HideKeyboard() {}
  // PlayerData: roleId, roleName, level, vipLevel.
  virtual BridgePlayerValues PlayerValues() { return {}; }
  // ScrollFrame.Create(parent); null when no frame can be made.
  virtual std::shared_ptr<BridgeFrame> CreateScrollFrame(engine::GameObject* /*parent*/) { return nullptr; }
};

class BridgeServices {
 public:
  static BridgeHooks& hooks();
  // Null puts the defaults back.
  static void SetHooks(std::shared_ptr<BridgeHooks> hooks);
};
