#pragma once
// What the player state asks of the screens and of the features built on top
// of it. Each later feature implements its interface and installs it at
// start-up with PlayerServices::Set...; until then a quiet default answers
// (nothing shown, nothing advised, nothing held). The screens default to the
// UI framework's panel manager, and the server id to one kept in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/alert_data.h"

namespace module_task {
class PBTaskInfo;
}

// Popups, alerts and the loudspeaker banner.
class PlayerUi {
 public:
  virtual ~PlayerUi() = default;
  virtual void ShowPopup(const std::string& path, const BundlePtr& bundle) = 0;
  virtual void ShowAlert(const AlertDataPtr& alert) = 0;
  virtual void ShowLoudSpeakerBroadcast(const std::string& content) = 0;
};

// Where an owned hero stands, as the bond advice reports it.
enum class HeroStatus : int32_t { NotGain = -1, Idle = 0, Team = 1, SupportTeam = 2 };

struct HeroJoinAdviceData {
  int32_t heroId = 0;
  HeroStatus status = HeroStatus::NotGain;
  std::vector<int32_t> heroIds;
};

// The bonds of the battle team (team and formation).
class HeroJoinAdvice {
 public:
  virtual ~HeroJoinAdvice() = default;
  virtual std::vector<HeroJoinAdviceData> GetHeroJoinAdviceDatas() = 0;
};

// Equipment evolution (equipment and smithy): 2 when every material of the
// evolution is held, -1 without an evolution, 0 or 1 when materials are short.
class EquipEvolution {
 public:
  virtual ~EquipEvolution() = default;
  virtual int32_t GetEquipEvoStatus(int32_t equipId) = 0;
};

// The lucky cat (shops): whether its money-goods information has arrived, and
// the tries it allows.
class LuckyCat {
 public:
  virtual ~LuckyCat() = default;
  virtual bool IsInit() = 0;
  virtual int32_t maxLuckyTimes() = 0;
};

// The tutorial: situation triggers, and its state at logout.
class GuideHooks {
 public:
  virtual ~GuideHooks() = default;
  // A trigger value with its bundle, arriving no earlier than the next frame.
  virtual void SendTrigger(int32_t trigger, const BundlePtr& bundle) = 0;
  virtual void ClearGuide() = 0;
  virtual void DropStoryManager() = 0;
};

// The chat mini window (chat and friends).
class ChatMiniWindow {
 public:
  virtual ~ChatMiniWindow() = default;
  virtual bool Exists() = 0;
  virtual void Clear() = 0;
  virtual void CloseChatMini(const std::string& key) = 0;
  virtual void isShowMiniWindow(bool isShow) = 0;
};

// The activity models not kept here: new-hand gifts, sign-in and the seven-day event.
class ActivityModels {
 public:
  virtual ~ActivityModels() = default;
  virtual void DropGiftInfo() = 0;
  virtual void DropSignInInfo() = 0;
  virtual void DropSevenDayInfo() = 0;
  // The seven-day event rebuilds its own map from these tasks (shared objects).
  virtual void SevenDayInitDataList(const std::vector<std::shared_ptr<module_task::PBTaskInfo>>& tasks) = 0;
  virtual void SevenDayRefreshData(const std::shared_ptr<module_task::PBTaskInfo>& task) = 0;
};

// The palace struggle's per-login manager.
class PalaceHooks {
 public:
  virtual ~PalaceHooks() = default;
  virtual void DropPalaceStruggleManager() = 0;
};

// The device's local notifications, planned again from the settings and the activities.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void setRefreshNotification() = 0;
  virtual void setKitchenNotification() = 0;
  virtual void setPalaceNotification() = 0;
};

// The GM broadcast banners: how many show at once.
class GmBroadcast {
 public:
  virtual ~GmBroadcast() = default;
  virtual void setMaxCount(int32_t num) = 0;
};

// The platform server id of the current server (set at login from the role's `ledra_id`).
class PlatformIdentity {
 public:
  virtual ~PlatformIdentity() = default;
  virtual std::string getServerId() = 0;
  virtual void setServerId(const std::string& serverId) = 0;
};

class PlayerServices {
 public:
  static PlayerUi& ui();
  static HeroJoinAdvice& heroJoinAdvice();
  static EquipEvolution& equipEvolution();
  static LuckyCat& luckyCat();
  static GuideHooks& guide();
  static ChatMiniWindow& chatMini();
  static ActivityModels& activityModels();
  static PalaceHooks& palace();
  static LocalNotifications& notifications();
  static GmBroadcast& gmBroadcast();
  static PlatformIdentity& platform();

  // Null puts the default back.
  static void SetUi(std::shared_ptr<PlayerUi> s);
  static void SetHeroJoinAdvice(std::shared_ptr<HeroJoinAdvice> s);
  static void SetEquipEvolution(std::shared_ptr<EquipEvolution> s);
  static void SetLuckyCat(std::shared_ptr<LuckyCat> s);
  static void SetGuide(std::shared_ptr<GuideHooks> s);
  static void SetChatMini(std::shared_ptr<ChatMiniWindow> s);
  static void SetActivityModels(std::shared_ptr<ActivityModels> s);
  static void SetPalace(std::shared_ptr<PalaceHooks> s);
  static void SetNotifications(std::shared_ptr<LocalNotifications> s);
  static void SetGmBroadcast(std::shared_ptr<GmBroadcast> s);
  static void SetPlatform(std::shared_ptr<PlatformIdentity> s);
  // Every default back.
  static void Reset();

  // The image store's base address, before "fileId_..." in role photo addresses.
  static const std::string& photoBaseAddress();
  static void SetPhotoBaseAddress(std::string address);
};
