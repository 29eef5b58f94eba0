#pragma once
// For the tutorial's and the story's tests: a recording stand-in for what
// they reach outside, and a fixture with the player state, a small config
// pack of the test's own, the network client on a scripted peer (saves are
// read back as the 1049 frames written) and the guide prefabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "engine/game_object.h"
#include "engine/texture.h"
#include "guide/guide_services.h"
#include "guide/story/story_manager.h"
#include "guide/story/story_prefabs.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "guide/tutorial/guide_view.h"
#include "player/player_test_support.h"
#include "ui/back_key_manager.h"
#include "ui/panel_data.h"

namespace guidetest {

class RecordingOutside final : public GuideOutside {
 public:
  void actionStatistic(int, int, const std::string& desc) override { statistics.push_back(desc); }
  void CloseChatMini(const std::string& key) override { chat.push_back("close:" + key); }
  void ShowChatMini(const std::string& key) override { chat.push_back("show:" + key); }
  void DrawCardInfoReq() override { ++drawInfoRequests; }
  int normalFreeTime() override { return freeTime; }
  int normalFreeTimes() override { return freeTimes; }
  bool CanUnlockPoem(int id) override { return std::find(poems.begin(), poems.end(), id) != poems.end(); }
  engine::Camera* battleCamera() override { return camera; }
  int LastStageId(int) override { return lastStage; }
  void EnterArena() override { requests.push_back("EnterArena"); }
  void enterKungfu() override { requests.push_back("enterKungfu"); }
  void shopGetInfo(int kind) override { requests.push_back("shopGetInfo:" + std::to_string(kind)); }
  void PlunderEnter(int param) override { requests.push_back("PlunderEnter:" + std::to_string(param)); }
  void PlayTalkSound(const std::string& name) override { sounds.push_back(name); }
  void PlayMusic(const std::string& music) override { this->music.push_back(music); }
  void BroadcastDisable(const std::string& key, int mask) override { broadcasts.push_back("off:" + key + ":" + std::to_string(mask)); }
  void BroadcastEnable(const std::string& key, int mask) override { broadcasts.push_back("on:" + key + ":" + std::to_string(mask)); }
  // Textures arrive when the test delivers them.
  void LoadTexture(const std::string& path, std::function<void(engine::Texture2D*)> onLoaded) override {
    textureLoads.emplace_back(path, std::move(onLoaded));
  }
  // Delivers the oldest texture load still waiting; its path.
  std::string Deliver() {
    if (textureLoads.empty()) return "";
    auto [path, fn] = std::move(textureLoads.front());
    textureLoads.erase(textureLoads.begin());
    if (fn) fn(engine::Texture2D::Create(64, 32));
    return path;
  }
  void ShowPopup(const std::string& path, const BundlePtr& bundle) override { popups.emplace_back(path, bundle); }
  void ClosePopup(const std::string& path) override { closed.push_back(path); }
  void ClosePopupObject(engine::GameObject* popup) override { closedObjects.push_back(popup); }
  void CloseAllPopups() override { closed.push_back("*"); }
  void ChangePanel(const std::string& path, const BundlePtr& bundle) override { panels.emplace_back(path, bundle); }

  std::vector<std::string> statistics, chat, requests, sounds, closed, music, broadcasts;
  std::vector<std::pair<std::string, std::function<void(engine::Texture2D*)>>> textureLoads;
  std::vector<std::pair<std::string, BundlePtr>> popups, panels;
  std::vector<engine::GameObject*> closedObjects;
  std::vector<int> poems;
  int drawInfoRequests = 0;
  int lastStage = -1;
  int freeTime = 0;
  int freeTimes = 0;
  engine::Camera* camera = nullptr;
};

// The wrappers the tutorial and the story read, besides the player state's.
inline const std::vector<std::string_view> kGuideTables = {"GuideConfig", "GuideActionConfig", "GuideLinkPanelConfig",
                                                          "GuideTalkNodeConfig", "StoryConfig", "ComicTriggerConfig"};

class GuideWorld : public playertest::PlayerTest {
 protected:
  GuideWorld() {
    Reset();
    guide_prefabs::Register();
    story_prefabs::Register();
    outside = std::make_shared<RecordingOutside>();
    GuideServices::Set(outside);
  }
  ~GuideWorld() override {
    if (managerObject) engine::Object::DestroyImmediate(managerObject.get());
    Reset();
    GuideServices::Set(nullptr);
  }
  static void Reset() {
    ButtonBase::ResetRegistryForTests();
    TabBase::ResetRegistryForTests();
    ButtonBase::mStage = 101;
    StoryManager::clearInstance();
    BackKeyManager::clearInstance();
  }

  // Writes the pack and opens the player's and the guide's wrappers.
  void OpenGuideTables(const std::vector<std::string_view>& more = {}) {
    std::vector<ConfigWrapperRegistration> chosen;
    std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
    std::vector<std::string_view> names(playertest::kPlayerTables.begin(), playertest::kPlayerTables.end());
    names.insert(names.end(), kGuideTables.begin(), kGuideTables.end());
    names.insert(names.end(), more.begin(), more.end());
    for (const auto& r : all) {
      if (std::find(names.begin(), names.end(), r.name) != names.end()) chosen.push_back(r);
    }
    Read(std::move(chosen), true);
  }

  // The manager on its object, started, with the records of the client data.
  GuideManager* StartManager() {
    managerObject = engine::Ref<engine::GameObject>(engine::GameObject::Create("GuideRoot"));
    GuideManager* m = managerObject->AddComponent<GuideManager>();
    Frame();
    m->InitRecord();
    return m;
  }
  GuideManager* manager() { return GuideManager::Instance(); }

  // The player stands on this panel now.
  void OnPanel(const std::string& path, BundlePtr bundle = nullptr) {
    panel = std::make_shared<PanelData>();
    panel->SetData(path, nullptr);
    panel->bundle = std::move(bundle);
    manager()->CurrentPanelData(panel.get());
  }

  void Trigger(eGuideTrigger kind, BundlePtr b = nullptr) {
    TriggerSender::SendTrigger(kind, std::move(b));
  }

  void Frame(float dt = 0.1f) { world.Frame(dt); }
  void Seconds(float s, float dt = 0.1f) {
    const int n = static_cast<int>(s / dt + 0.5f);
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  // The client data of every 1049 written so far (the frames are read once each).
  std::vector<module_core::PBRoleClientData> Saves() {
    std::vector<module_core::PBRoleClientData> out;
    const auto frames = Sent();
    for (size_t i = seenFrames; i < frames.size(); ++i) {
      if (frames[i].id != module_core::ID_C2S_CHANGE_CLIENT_DATA_REQ) continue;
      module_core::PBMsgChangeRoleClientDataReq req;
      if (req.ParseFromString(frames[i].body)) out.push_back(req.client_data());
    }
    seenFrames = frames.size();
    return out;
  }

  std::vector<int> Done() const {
    const auto& l = PlayerData::Instance().clientData.guide_record().guide_list();
    return {l.begin(), l.end()};
  }
  std::vector<int> PendingIds() const {
    const auto& l = PlayerData::Instance().clientData.guide_trigger();
    return {l.begin(), l.end()};
  }
  std::vector<int> PendingUnits() {
    std::vector<int> ids;
    for (const auto& u : manager()->pendingUnits()) ids.push_back(u->GuideId());
    return ids;
  }

  // A copy of a registered popup prefab with its bundle given, as the panel manager makes it.
  template <class T>
  T* Popup(const std::string& path, BundlePtr bundle) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    if (!prefab) return nullptr;
    T* popup = engine::Instantiate(prefab)->GetComponent<T>();
    if (popup) popup->setBundle(std::move(bundle));
    return popup;
  }

  // A keyed button with a box collider at a world position.
  engine::GameObject* Button(const std::string& key, engine::Vector3 pos = {}) {
    auto* go = engine::GameObject::Create("btn_" + key);
    go->AddComponent<engine::BoxCollider>()->size = engine::Vector3{80, 40, 1};
    go->transform()->set_position(pos);
    ButtonBase::Creat(go, key);
    return go;
  }

  std::shared_ptr<RecordingOutside> outside;
  engine::Ref<engine::GameObject> managerObject;
  std::shared_ptr<PanelData> panel;
  size_t seenFrames = 0;
};

}  // namespace guidetest
