/*
 * Keeps one replaceable implementation for each feature the player state calls, so callers get a
 * usable object whether or not the feature has been installed. An accessor goes through the shared
 * Services object to a slot, which creates its default on first use if nothing is installed.
 * Setters swap the slot's pointer, and Reset replaces the whole set. References handed out stay
 * valid only while the slot, or another owner, keeps that object.
 */
#include "player/player_services.h"

#include <utility>

#include "engine/debug.h"

namespace {

// Until the UI framework installs itself, what the player state asks to show is logged.
class NoUi final : public PlayerUi {
 public:
  void ShowPopup(const std::string& path, const BundlePtr&) override {
    engine::Debug::LogWarning("PlayerServices: no UI installed; popup " + path + " not shown");
  }
  void ShowAlert(const AlertDataPtr&) override {
    engine::Debug::LogWarning("PlayerServices: no UI installed; alert not shown");
  }
  void ShowLoudSpeakerBroadcast(const std::string&) override {
    engine::Debug::LogWarning("PlayerServices: no UI installed; broadcast not shown");
  }
};

class NoHeroJoinAdvice final : public HeroJoinAdvice {
 public:
  std::vector<HeroJoinAdviceData> GetHeroJoinAdviceDatas() override { return {}; }
};

// By the interface's convention, -1 means the item has no evolution, so none looks ready to
// evolve.
class NoEquipEvolution final : public EquipEvolution {
 public:
  int32_t GetEquipEvoStatus(int32_t) override { return -1; }
};

class NoLuckyCat final : public LuckyCat {
 public:
  // Counted as loaded, so that nothing is asked for on its behalf.
  bool IsInit() override { return true; }
  int32_t maxLuckyTimes() override { return 0; }
};

class NoGuide final : public GuideHooks {
 public:
  void SendTrigger(int32_t, const BundlePtr&) override {}
  void ClearGuide() override {}
  void DropStoryManager() override {}
};

// Reports that no window exists and ignores the other calls, so callers need no check of their
// own.
class NoChatMini final : public ChatMiniWindow {
 public:
  bool Exists() override { return false; }
  void Clear() override {}
  void CloseChatMini(const std::string&) override {}
  void isShowMiniWindow(bool) override {}
};

// Tasks handed over here are not kept. A model installed later starts without them and needs its
// data sent again.
class NoActivityModels final : public ActivityModels {
 public:
  void DropGiftInfo() override {}
  void DropSignInInfo() override {}
  void DropSevenDayInfo() override {}
  void SevenDayInitDataList(const std::vector<std::shared_ptr<module_task::PBTaskInfo>>&) override {}
  void SevenDayRefreshData(const std::shared_ptr<module_task::PBTaskInfo>&) override {}
};

class NoPalace final : public PalaceHooks {
 public:
  void DropPalaceStruggleManager() override {}
};

class NoNotifications final : public LocalNotifications {
 public:
  void setRefreshNotification() override {}
  void setKitchenNotification() override {}
  void setPalaceNotification() override {}
};

class NoGmBroadcast final : public GmBroadcast {
 public:
  void setMaxCount(int32_t) override {}
};

// Unlike the other defaults this one has state: it returns the id last set, and an empty string
// before that. OnRoleBaseInfo sets it at login.
class HeldServerId final : public PlatformIdentity {
 public:
  std::string getServerId() override { return serverId_; }
  void setServerId(const std::string& serverId) override { serverId_ = serverId; }

 private:
  std::string serverId_;
};

// Pairs an interface with the class that stands in for it. The default must derive from the
// interface and be constructible without arguments.
template <class I, class Default>
struct Slot {
  std::shared_ptr<I> installed;
  I& get() {
    // A null pointer means "use the default", which is why a setter given null restores it: the
    // next call builds a fresh one and keeps it for later calls.
    if (!installed) installed = std::make_shared<Default>();
    return *installed;
  }
};

// Held by value so that a newly constructed object is the complete initial state, with empty slots
// and an empty address. Reset depends on this, so new state added here is reset with the rest.
struct Services {
  Slot<PlayerUi, NoUi> ui;
  Slot<HeroJoinAdvice, NoHeroJoinAdvice> heroJoinAdvice;
  Slot<EquipEvolution, NoEquipEvolution> equipEvolution;
  Slot<LuckyCat, NoLuckyCat> luckyCat;
  Slot<GuideHooks, NoGuide> guide;
  Slot<ChatMiniWindow, NoChatMini> chatMini;
  Slot<ActivityModels, NoActivityModels> activityModels;
  Slot<PalaceHooks, NoPalace> palace;
  Slot<LocalNotifications, NoNotifications> notifications;
  Slot<GmBroadcast, NoGmBroadcast> gmBroadcast;
  Slot<PlatformIdentity, HeldServerId> platform;
  std::string photoBaseAddress;
};

// The object is built on the first call, so code running during static initialization elsewhere
// can use it without depending on the order of source files.
Services& services() {
  static Services s;
  return s;
}

}  // namespace

PlayerUi& PlayerServices::ui() { return services().ui.get(); }
HeroJoinAdvice& PlayerServices::heroJoinAdvice() { return services().heroJoinAdvice.get(); }
EquipEvolution& PlayerServices::equipEvolution() { return services().equipEvolution.get(); }
LuckyCat& PlayerServices::luckyCat() { return services().luckyCat.get(); }
GuideHooks& PlayerServices::guide() { return services().guide.get(); }
ChatMiniWindow& PlayerServices::chatMini() { return services().chatMini.get(); }
ActivityModels& PlayerServices::activityModels() { return services().activityModels.get(); }
PalaceHooks& PlayerServices::palace() { return services().palace.get(); }
LocalNotifications& PlayerServices::notifications() { return services().notifications.get(); }
GmBroadcast& PlayerServices::gmBroadcast() { return services().gmBroadcast.get(); }
PlatformIdentity& PlayerServices::platform() { return services().platform.get(); }

// The slot shares ownership of what it is given and releases its previous object, which is
// destroyed if nobody else holds it. The other setters work the same way.
void PlayerServices::SetUi(std::shared_ptr<PlayerUi> s) { services().ui.installed = std::move(s); }
void PlayerServices::SetHeroJoinAdvice(std::shared_ptr<HeroJoinAdvice> s) {
  services().heroJoinAdvice.installed = std::move(s);
}
void PlayerServices::SetEquipEvolution(std::shared_ptr<EquipEvolution> s) {
  services().equipEvolution.installed = std::move(s);
}
void PlayerServices::SetLuckyCat(std::shared_ptr<LuckyCat> s) { services().luckyCat.installed = std::move(s); }
void PlayerServices::SetGuide(std::shared_ptr<GuideHooks> s) { services().guide.installed = std::move(s); }
void PlayerServices::SetChatMini(std::shared_ptr<ChatMiniWindow> s) { services().chatMini.installed = std::move(s); }
void PlayerServices::SetActivityModels(std::shared_ptr<ActivityModels> s) {
  services().activityModels.installed = std::move(s);
}
void PlayerServices::SetPalace(std::shared_ptr<PalaceHooks> s) { services().palace.installed = std::move(s); }
void PlayerServices::SetNotifications(std::shared_ptr<LocalNotifications> s) {
  services().notifications.installed = std::move(s);
}
void PlayerServices::SetGmBroadcast(std::shared_ptr<GmBroadcast> s) { services().gmBroadcast.installed = std::move(s); }
// The server id is not carried over to the new object. Installed after login, it has to obtain the
// id itself or wait for the next setServerId.
void PlayerServices::SetPlatform(std::shared_ptr<PlatformIdentity> s) { services().platform.installed = std::move(s); }

// Also clears the photo address and, with the default platform, the stored server id. Features
// must be installed again afterwards, and references obtained earlier should be fetched anew.
void PlayerServices::Reset() { services() = Services{}; }

// Returns a reference to the stored string, so a later set or Reset changes what the caller sees;
// copy it to keep a value.
const std::string& PlayerServices::photoBaseAddress() { return services().photoBaseAddress; }
void PlayerServices::SetPhotoBaseAddress(std::string address) { services().photoBaseAddress = std::move(address); }
