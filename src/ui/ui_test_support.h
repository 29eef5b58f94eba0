/*
 * Builds a small but complete UI around an engine player and offers panels that count what happens
 * to them. A test calls RegisterPanel to put a prefab under a path, lets the panel manager open
 * it, steps time with Frame or Frames, and reads the counters through Popup. ResetSingletons
 * clears the shared managers and hooks before and after each UIFramework test, and can be called
 * by other fixtures too.
 */
#pragma once
// A UI scene for the framework's tests: the UI root prefab (layers, camera,
// timing values), the screen masks, and a frame driver that updates the bus
// and then the panel manager at the start of every frame, as start-up does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "ui/back_key_manager.h"
#include "ui/framework_services.h"
#include "ui/overlay/broadcast_manager.h"
#include "ui/overlay/game_masks.h"
#include "ui/overlay/item_tips.h"
#include "ui/overlay/toast.h"
#include "ui/panel_base.h"
#include "ui/panel_manager.h"
#include "ui/prefabs/framework_prefabs.h"
#include "ui/ui_config.h"
#include "ui/ui_hooks.h"
#include "engine/box_collider.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_panel.h"

namespace uitest {

// Updates the bus, then the panel manager, before other behaviours of the frame.
class FrameDriver : public engine::Behaviour {
 public:
  FrameDriver() = default;
  FrameDriver(const FrameDriver&) = default;

 protected:
  void Update() override {
    const float dt = engine::Time::deltaTime();
    MsgManager::Instance().Update(dt);
    PanelManager::Instance().Update(dt);
  }
};

// A panel that records its life cycle.
class RecordingPanel : public PanelBase {
 public:
  RecordingPanel() { RegisterMethod("Initialize", &RecordingPanel::OnInitialize); }
  // A copy takes over the base state and backKeyAnswer; the counters and the bundle start from
  // their initial values. The handler is registered again for the new object.
  RecordingPanel(const RecordingPanel& o) : PanelBase(o), backKeyAnswer(o.backKeyAnswer) {
    RegisterMethod("Initialize", &RecordingPanel::OnInitialize);
  }
  void initialize(const BundlePtr& b) override {
    ++initializeCount;
    initializedBundle = b;
    // Keeps the frame number so that a test can tell when the panel was initialized, not just how
    // often.
    initializeFrame = engine::Time::frameCount();
  }
  bool onBackKey() override {
    ++backKeys;
    return backKeyAnswer;
  }
  // Counted apart from initialize(), so the registered "Initialize" method and the virtual call
  // can be checked separately.
  void OnInitialize() { ++initializeMessages; }
  std::string panelClassName() const override { return "RecordingPanel"; }

  int initializeCount = 0;
  int initializeMessages = 0;
  int initializeFrame = -1;
  int backKeys = 0;
  bool backKeyAnswer = true;
  BundlePtr initializedBundle;
};

struct PopupOptions {
  PopupStyle style = PopupStyle::Normal;
  bool blur = false;
  eEnterType enter = eEnterType::None;
  eExitType exit = eExitType::None;
  bool multiTouch = false;
  int rootDepth = 0;
};

inline void RegisterPanel(const std::string& path, PopupOptions o = {}) {
  // The builder runs later, when the prefab is needed, so path and options are captured by value.
  engine::Resources::RegisterPrefab(path, [path, o] {
    // Names the root after the last path part: "UI/Shop" gives "Shop". With no slash, npos + 1
    // wraps to 0 and the whole path is used.
    auto* root = engine::GameObject::Create(path.substr(path.rfind('/') + 1));
    auto* panel = root->AddComponent<RecordingPanel>();
    // The UIPanel is not added here, so it has to be present once RecordingPanel has been added.
    root->GetComponent<uikit::UIPanel>()->set_depth(o.rootDepth);
    panel->mStyle = o.style;
    panel->_enterType = o.enter;
    panel->_exitType = o.exit;
    panel->useMultiTouch = o.multiTouch;
    auto* button = engine::GameObject::Create("Button", root->transform());
    button->AddComponent<engine::BoxCollider>();
    if (o.blur) {
      auto* blur = engine::GameObject::Create("Blur", root->transform());
      panel->_blurImage = blur->AddComponent<uikit::UITexture>();
    }
    return root;
  });
}

class UIFramework : public ::testing::Test {
 public:
  // The screen and UICamera are not covered; a fixture that changes them resets them itself.
  static void ResetSingletons() {
    PanelManager::clearInstance();
    BackKeyManager::clearInstance();
    MsgManager::clearInstance();
    ToastManager::Reset();
    BroadcastManagers::Reset();
    TipManager::Reset();
    UIHooks::Reset();
  }

 protected:
  UIFramework() {
    ResetSingletons();
    // The resolution has to be set before the UI root is instantiated, as its Awake computes the
    // fitting from it. The prefabs must likewise be registered before they are loaded.
    engine::Screen::SetResolution(640, 960);
    uikit::UICamera::Reset();
    FrameworkPrefabs::Register();
    FrameworkServices::Install();
    driver = engine::GameObject::Create("Main")->AddComponent<FrameDriver>();
    uiRoot = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kUIRoot));
    config = uiRoot->GetComponent<UIConfig>();
    // The masks go under the alert layer, so config must already have been read from the root.
    masks = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kGameMasks),
                                config->alertCanvas.get())
                ->GetComponent<GameMasks>();
  }
  ~UIFramework() override {
    ResetSingletons();
    uikit::UICamera::Reset();
    engine::Screen::Reset();
  }
  PanelManager& pm() { return PanelManager::Instance(); }
  void Frame(float dt = 0.1f) { player.StepFrame(dt); }
  void Frames(int n, float dt = 0.1f) { player.RunFrames(n, dt); }
  // Gives the i-th entry in the manager's panelDatas order, or nullptr when i is past the end or
  // the panel is not a RecordingPanel.
  RecordingPanel* Popup(size_t i) {
    const auto& list = pm().panelDatas();
    return i < list.size() ? dynamic_cast<RecordingPanel*>(list[i]->panelBase()) : nullptr;
  }

  engine::Player player;
  FrameDriver* driver = nullptr;
  engine::GameObject* uiRoot = nullptr;
  UIConfig* config = nullptr;
  GameMasks* masks = nullptr;
};

}  // namespace uitest
