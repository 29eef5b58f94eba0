#pragma once
// For the HUD's tests: the player state's fixture (fresh singletons, a config
// pack of the test's own, the network client on a scripted peer) with the UI
// root and its masks, recording features and the popups the HUD opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/alert_data.h"
#include "engine/debug.h"
#include "engine/texture.h"
#include "net/net_manager.h"
#include "player/player_test_support.h"
#include "hud/hud_services.h"
#include "ui/framework_services.h"
#include "ui/overlay/alert.h"
#include "ui/overlay/toast.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_label.h"
#include "uikit/ui_test_driver.h"

namespace hudtest {

class RecordingFeatures final : public HudFeatures {
 public:
  void HideTownMenu() override { calls.push_back("HideTownMenu"); }
  void EnterPalace(int targetType, const BundlePtr& bundle) override {
    calls.push_back("EnterPalace:" + std::to_string(targetType) + (bundle ? ":bundle" : ""));
  }
  void ShowTaskPanel(const BundlePtr& bundle) override { calls.push_back(std::string("ShowTaskPanel") + (bundle ? ":bundle" : "")); }
  void RefreshTaskIcon() override { calls.push_back("RefreshTaskIcon"); }
  bool IsGuiding() override { return guiding; }
  // The role's own photo, delivered at once (null: a failed load).
  void LoadRolePhoto(std::function<void(engine::Texture*)> loaded) override {
    calls.push_back("LoadRolePhoto");
    if (loaded) loaded(photo);
  }
  void CountDown(uikit::UILabel* label, int seconds, const std::string& format) override {
    calls.push_back("CountDown:" + std::to_string(seconds) + ":" + format);
    HudFeatures::CountDown(label, seconds, format);
  }
  std::vector<std::string> calls;
  bool guiding = false;
  engine::Texture* photo = nullptr;
};

// Updates the panel manager each frame; the network world updates the bus
// and the client after the frame's behaviours.
class PanelDriver : public engine::Behaviour {
 public:
  PanelDriver() = default;
  PanelDriver(const PanelDriver&) = default;

 protected:
  void Update() override { PanelManager::Instance().Update(engine::Time::deltaTime()); }
};

class HudScene : public playertest::PlayerTest {
 protected:
  HudScene() {
    PanelManager::clearInstance();
    BackKeyManager::clearInstance();
    ToastManager::Reset();
    BroadcastManagers::Reset();
    TipManager::Reset();
    UIHooks::Reset();
    engine::Screen::SetResolution(640, 960);
    uikit::UICamera::Reset();
    FrameworkPrefabs::Register();
    FrameworkServices::Install();
    Texts("Module_Lock={0} opens later\nGuild_Module=Guild\nCommon_Unopened=Not open yet\n");
    engine::GameObject::Create("Main")->AddComponent<PanelDriver>();
    uiRoot = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kUIRoot));
    config = uiRoot->GetComponent<UIConfig>();
    engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kGameMasks),
                        config->alertCanvas.get());
    hudFeatures = std::make_shared<RecordingFeatures>();
    HudServices::SetFeatures(hudFeatures);
  }
  ~HudScene() override {
    HudServices::SetFeatures(nullptr);
    PanelManager::clearInstance();
    BackKeyManager::clearInstance();
    ToastManager::Reset();
    BroadcastManagers::Reset();
    TipManager::Reset();
    UIHooks::Reset();
    uikit::UICamera::Reset();
    engine::Screen::Reset();
  }

  PanelManager& pm() { return PanelManager::Instance(); }
  void Frame(float dt = 0.1f) { world.Frame(dt); }
  void Frames(int n, float dt = 0.1f) { world.Frames(n, dt); }
  uitest::RecordingPanel* Popup(size_t i) {
    const auto& list = pm().panelDatas();
    return i < list.size() ? dynamic_cast<uitest::RecordingPanel*>(list[i]->panelBase()) : nullptr;
  }

  // The ids of the frames the client sent since the last call.
  std::vector<uint16_t> SentIds() {
    NetManager::Instance().Update(0);
    std::vector<uint16_t> ids;
    const auto frames = world.peer->frames();
    for (size_t i = seen_; i < frames.size(); ++i) ids.push_back(frames[i].id);
    seen_ = frames.size();
    return ids;
  }
  // The text of the newest toast, empty when there is none.
  std::string LastToast() const {
    std::string text;
    for (auto* t : uiRoot->GetComponentsInChildren<ToastTemplate>(true)) {
      if (t->textContent()) text = t->textContent()->text();
    }
    return text;
  }
  size_t Toasts() const { return uiRoot->GetComponentsInChildren<ToastTemplate>(true).size(); }
  // The alert on screen, after the frames that bring it up.
  AlertData* LastAlert() {
    Frames(3);
    engine::GameObject* alert = pm().curAlert();
    AlertBase* base = alert ? alert->GetComponent<AlertBase>() : nullptr;
    return base ? base->data().get() : nullptr;
  }
  // Answers the alert on screen by its button.
  void Answer(bool ok) {
    engine::GameObject* alert = pm().curAlert();
    ASSERT_NE(alert, nullptr);
    engine::Transform* button = alert->transform()->Find(ok ? "offset/ButtonOK" : "offset/ButtonCancel");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(uikit::UITestDriver::Tap(button->gameObject()));
    Frames(3);
  }
  int errorsLogged(const std::string& part) const {
    int n = 0;
    for (const auto& e : log.entries()) {
      if (e.type == engine::LogType::Error && e.message.find(part) != std::string::npos) ++n;
    }
    return n;
  }

  engine::GameObject* uiRoot = nullptr;
  UIConfig* config = nullptr;
  std::shared_ptr<RecordingFeatures> hudFeatures;
  engine::LogCapture log;

 private:
  size_t seen_ = 0;
};

}  // namespace hudtest
