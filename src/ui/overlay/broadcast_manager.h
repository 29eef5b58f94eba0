#pragma once
// The three banner managers (normal, system and horn broadcasts), each with
// its queue, its banner prefab, its limit of banners on screen and its set of
// disable keys, and the switch that turns them off around story scenes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "ui/overlay/broadcast_base.h"

class BroadcastManagerBase {
 public:
  virtual ~BroadcastManagerBase() = default;

  void Init(engine::Transform* tran) { mToastRoot = tran; }
  bool EnableBroadcast() const { return mDisableKeys.empty(); }
  void SetBroadcastDisableKey(const std::string& key);
  void SetBroadcastEnableKey(const std::string& key);
  void ShowBroadcast(const std::string& content);
  void ShowBroadcast();
  void AdjustBroadcastPosition();
  engine::GameObject* getBroadcastPrefab();
  static void setSceneDepth(engine::GameObject* scene, int depth);
  void LifeTimeEndCallback(BroadcastBase* broadcast);
  void DieToast(PanelBase* toast);
  void OnOffCurrentAll(bool isShow);

  int MaxCount = 2;
  float mToastDistance = -50;
  float mFadeInDuration = 0.2f;
  float mMinLifeTime = 5;
  int BroadcastDepth = 1010;

  const std::vector<engine::Ref<BroadcastBase>>& currents() const { return mCurrents; }
  size_t queued() const { return mQueue->size(); }
  const std::vector<std::string>& disableKeys() const { return mDisableKeys; }

 protected:
  virtual std::string prefabPath() const = 0;
  virtual std::string Wrap(const std::string& content) const { return content; }
  virtual void FillBundle(Bundle&) const {}
  virtual float SlotY(size_t index) const { return mToastDistance * static_cast<float>(index + 1); }
  virtual void BeforeShow() {}

  engine::Ref<engine::Transform> mToastRoot;
  std::vector<engine::Ref<BroadcastBase>> mCurrents;
  // The horn bars read it to know whether more texts wait: it stays the same object.
  std::shared_ptr<BroadcastQueue> mQueue = std::make_shared<BroadcastQueue>();
  std::vector<std::string> mDisableKeys;

 private:
  void Remove(BroadcastBase* bar);
};

class BroadcastManager : public BroadcastManagerBase {
 public:
  static BroadcastManager& Instance();
  static void Reset();

 protected:
  std::string prefabPath() const override { return "panels/BroadcastTransparent"; }
};

class GMBroadcastManager : public BroadcastManagerBase {
 public:
  static GMBroadcastManager& Instance();
  static void Reset();
  void setMaxCount(int num) { MaxCount = num; }

 protected:
  std::string prefabPath() const override { return "panels/GMBroadcastTransparent"; }
};

class LoudSpeakerBroadcastManager : public BroadcastManagerBase {
 public:
  LoudSpeakerBroadcastManager() {
    MaxCount = 1;
    mMinLifeTime = 60;
  }
  static LoudSpeakerBroadcastManager& Instance();
  static void Reset();

 protected:
  std::string prefabPath() const override { return "panels/LoudSpeakerBroadcastTransparent"; }
  std::string Wrap(const std::string& content) const override { return "[ffff00]" + content + "[-]"; }
  void FillBundle(Bundle& bundle) const override;
  float SlotY(size_t index) const override { return mToastDistance * static_cast<float>(index) + 8; }
  void BeforeShow() override;
};

// Which of the banners (and the mini chat) a story scene switches, as bits.
struct ModifyType {
  static constexpr int None = 0;
  static constexpr int ModifyBroadcast = 1;
  static constexpr int ModifyLoudSpeaker = 2;
  static constexpr int ModifyGMBroadcast = 4;
  static constexpr int ModifyChat = 8;
  static constexpr int ModifyAll = 15;
};

class BroadcastOnOff {
 public:
  static constexpr const char* StoryComic = "StoryComic";
  static constexpr const char* QinPu = "QinPu";
  static constexpr const char* Sleeping = "Sleeping";
  static constexpr const char* NpcTalk = "NpcTalk";

  static void Disable(const std::string& disableKey, int type);
  static void Enable(const std::string& enableKey, int type);
  // The mini chat's hiding reasons (the chat installs it): `show` false adds the key.
  static void SetChatMiniHook(std::function<void(const std::string& key, bool show)> hook);
};

namespace BroadcastManagers {
// Points the panel manager's broadcast hooks at the three managers.
void Install();
// Fresh managers (logout, tests).
void Reset();
}  // namespace BroadcastManagers
