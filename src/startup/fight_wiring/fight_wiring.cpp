/*
 * Gives the battle code its way to the masks, scenes, panels, HUD, story and server requests.
 * Fight messages enter at HandleFightEvent and go to a single FightEntry, which works the screens
 * through the host; the fight's results and its story scenes go through two further adapters set
 * in BattleServices. The adapters are static objects, so Reset destroys the entry and clears the
 * pointers, while the host and the HUD state it remembers stay.
 */
#include "startup/fight_wiring/fight_wiring.h"

#include <memory>
#include <string>

#include "battle/rules/fight_manager.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_hooks.h"
#include "battle_view/battle_lose_popup.h"
#include "battle_view/battle_services.h"
#include "battle_view/battle_settings_popup.h"
#include "battle_view/battle_sweep_result_popup.h"
#include "battle_view/battle_win_popup.h"
#include "battle_view/card_drop_item.h"
#include "battle_view/card_registry.h"
#include "battle_view/fight_data.h"
#include "battle_view/fight_entry.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/first_skip_manager.h"
#include "battle_view/move_enemy_show.h"
#include "battle_view/word_effect_popup.h"
#include "battle_view/effects/effect_level_up_popup.h"
#include "startup/fight_wiring/view_wiring.h"
#include "core/main_state.h"
#include "tween/audio/audio_manager.h"
#include "engine/debug.h"
#include "fight/module_fight.pb.h"
#include "guide/story/opera_popup.h"
#include "guide/story/story_manager.h"
#include "guide/tutorial/guide_manager.h"
#include "hud/base_ui_panel.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/platform_interface.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "palace/palace_fight.h"
#include "player/palace/palace_struggle.h"
#include "player/palace/where_go_info.h"
#include "player/pvp/military_info.h"
#include "shop/module_shop.pb.h"
#include "social/chat/chat_mini.h"
#include "ui/overlay/game_masks.h"
#include "ui/panel_base.h"
#include "ui/panel_manager.h"
#include "ui/ui_hooks.h"
#include "ui/ui_timing.h"
#include "world/scene_manager.h"

namespace fight_wiring {
namespace {

// The key of the start's mask; CloseDelay tells the start from the end by it, giving 0.1 for this
// key and 0 for others.
constexpr const char* kEnter = "init_battle";
// Hiding and showing must use the same key, or the chat would keep this reason to stay hidden.
constexpr const char* kChatHiddenByFight = "fight";
// The start closes the screen a little later than the end does.
float CloseDelay(const std::string& key) { return key == kEnter ? 0.1f : 0.0f; }

// Carries the HUD's state from the call that hides it to the call that shows it again, so one host
// has to serve both ends of a fight.
class EntryHost final : public IFightEntryHost {
 public:
  void ShowLoading(const std::string& key) override { GameMasks::ShowLoading(key); }
  void EndLoading(const std::string& key) override {
    GameMasks::EndLoading(key, UITiming::Current().mask_close_fade, 0.3f);
  }
  void CloseScreen(const std::string& key, std::function<void()> covered) override {
    GameMasks::CloseScreen(key, engine::Color::black(), UITiming::Current().mask_close_fade, std::move(covered),
                           CloseDelay(key));
  }
  void OpenScreen(const std::string& key) override {
    GameMasks::OpenScreen(key, UITiming::Current().mask_open_fade, nullptr, 0.1f);
  }
  void ChangeScene(const std::string& name, std::function<void()> loaded) override {
    SceneManager::ChangeScene(name, std::move(loaded));
  }
  // The start hides the HUD and remembers what of it the screen under the fight showed (a screen
  // may show only its top bar, or none); the end gives that back.
  void SetMainUIVisible(bool visible) override {
    BaseUIPanel* hud = BaseUIPanel::Instance();
    if (!visible) {
      mHudSeen = hud != nullptr;
      // Read before the hook below switches the HUD off, or both bars would be noted as hidden.
      // Each hide overwrites the notes, so its show has to come before the next hide.
      mTopShown = hud && hud->top && hud->top->activeSelf();
      mBottomShown = hud && hud->bottom && hud->bottom->activeSelf();
      if (UIHooks::Get().setHudState) UIHooks::Get().setHudState(false);
      return;
    }
    // The HUD stays as it is when there was none at the start, when a full-screen popup is showing
    // now, or when neither bar was visible before the fight.
    if (!hud || !mHudSeen || FullScreenPopupShown() || (!mTopShown && !mBottomShown)) return;
    // This turns on the whole HUD, so a bar that was off before is switched off again afterwards.
    // With the top noted as shown and the bottom as hidden, only the top bar remains.
    hud->SetAllState(true);
    if (!mTopShown && hud->top) hud->top->SetActive(false);
    if (!mBottomShown && hud->bottom) hud->bottom->SetActive(false);
  }
  static bool FullScreenPopupShown() {
    if (!PanelManager::isInstance()) return false;
    const auto& panels = PanelManager::Instance().panelDatas();
    // The panel at index 0 is passed over, so with a single panel the answer is false. Entries
    // whose panel object is missing, and panels that are inactive in the scene, don't count
    // either.
    for (size_t i = 1; i < panels.size(); ++i) {
      PanelBase* p = panels[i]->panelBase();
      if (p && p->GetStyle() == PopupStyle::FullScreen && p->gameObject()->activeInHierarchy()) return true;
    }
    return false;
  }
  void ShowAllHidenPopups() override { PanelManager::Instance().ShowAllHidenPopups(); }
  void HideAllPopups() override { PanelManager::Instance().HideAllPopups(); }
  // The mini chat floats over the main screen as part of it: hidden with it while a fight is on.
  void PanelVisible(bool visible) override {
    PanelManager::Instance().PanelVisible(visible);
    if (ChatMiniManager* chat = ChatMiniManager::Instance()) {
      if (visible)
        chat->ShowChatMini(kChatHiddenByFight);
      else
        chat->CloseChatMini(kChatHiddenByFight);
    }
  }
  void ShowPopup(const std::string& path, BundlePtr bundle) override { PanelManager::Instance().ShowPopup(path, bundle); }
  void ClosePopup(const std::string& path) override { PanelManager::Instance().ClosePopup(path); }
  void ChangePanel(const std::string& path, BundlePtr bundle) override {
    PanelManager::Instance().ChangePanel(path, bundle);
  }
  void SetBroadcastEnabled(const std::string& key, bool enabled) override {
    if (enabled)
      PanelManager::Instance().setBroadcastEnable(key);
    else
      PanelManager::Instance().setBroadcastDisable(key);
  }
  void TryPlayMusic(const std::string& name) override {
    if (AudioManager* audio = AudioManager::Instance()) audio->TryPlayMusic(name, true);
  }
  void ShopGetInfo(int shopType, int drawType) override {
    // The casts check nothing, so both numbers must already be valid values of their enums.
    NetManager::Instance().GameRequest().shopGetInfo(static_cast<module_shop::eShopType>(shopType),
                                                     static_cast<ShopPopupTab::ShopType>(drawType));
  }
  void StartStatistic(int step, const std::string& name) override {
    if (PlatFormInterface* bridge = PlatFormInterface::Instance())
      bridge->actionStatistic(EventStatistic::EVENT_STARTUNITY, 0, step, name);
  }
  // The trip's page redraws its map, and offers the boss when the picture is complete.
  void WhereGoRefreshMap(bool finish) override { WhereGoInfo::Instance().refreshMap(finish); }
  // Leaving any fight lets go of what a palace fight held back.
  void ResetPalaceDelayFlags() override {
    // Asked through isInstance first, so leaving an ordinary fight doesn't create the palace
    // manager.
    if (CPalaceStruggleManager::isInstance()) CPalaceStruggleManager::Instance().ReleaseDelays();
  }
  void ShowFirstSkip(bool show) override {
    FirstSkipMnager* skip = FirstSkipMnager::Instance();
    // The reference kept from an earlier call is tried next, so no second control is made when
    // Instance() is null while the first one still exists.
    if (skip == nullptr && mSkip) skip = mSkip.get();
    // The control comes with the first battle, over the interface, and stays for later fights.
    if (skip == nullptr && show) {
      // Without a UI root the control is created with no parent.
      engine::Transform* parent = MainState::UIRoot ? MainState::UIRoot->transform() : nullptr;
      skip = engine::GameObject::Create("FirstSkipMnager", parent)->AddComponent<FirstSkipMnager>();
      mSkip = skip;
    }
    // Hiding never creates the control: when none exists yet, skip is still null here and the call
    // does nothing.
    if (skip) skip->SetSkipVisible(show);
  }

 private:
  engine::Ref<FirstSkipMnager> mSkip;
  bool mHudSeen = false;
  bool mTopShown = false;
  bool mBottomShown = false;
};

// Keeps no state of its own; what a request needs beyond its arguments is read from the models at
// the moment of the call.
class EndRequests final : public IFightEndActions {
 public:
  void PassBattle(int ret, int star, bool isWin) override {
    module_fight::PBFightVerify verify;
    // The digest of the fight the rules computed; a fight without one sends an empty record.
    if (CFightManager::isInstance()) CFightManager::Instance().GetFightVerifyPB(verify);
    NetManager::Instance().GameRequest().PassBattle(ret, star, isWin, verify);
  }
  void ActiveBattlePass(int battleId, int activeType, BundlePtr extra) override {
    NetManager::Instance().GameRequest().ActiveBattlePass(battleId, activeType, extra);
  }
  void MilitaryFightEnd(bool isWin, const module_fight::PBFightEndReportList& report) override {
    const auto req = MilitaryInfo::Instance().FightEnd(isWin, report);
    // The model decides whether there is a result to report; an empty answer ends here without a
    // request.
    if (!req) return;
    NetManager::Instance().GameRequest().militaryFightResultReq(req->fight_result(), req->role_hp(), req->enemy_hp(),
                                                                req->owner_id());
  }
  void WhereGoFightEnd(int battleId, bool isWin) override {
    // A win is sent as 1 and a loss as 2. IsBoss is read only now, so the trip's model must still
    // describe the fight that has just ended.
    NetManager::Instance().GameRequest().WhereGoFightResult(battleId, isWin ? 1 : 2, WhereGoInfo::Instance().IsBoss);
  }
  void PalaceFightEnd(const BundlePtr& start, bool isWin) override { PalaceFight::FightEnd(start, isWin); }
  void OpenPanel(const std::string& path, BundlePtr bundle, float queuedDelay) override {
    // A negative delay stands for none: -1 takes the two-argument ShowPopup, while 0 is passed on
    // as an explicit delay.
    if (queuedDelay < 0)
      PanelManager::Instance().ShowPopup(path, bundle);
    else
      PanelManager::Instance().ShowPopup(path, bundle, queuedDelay);
  }
  void DisableCamera() override {
    if (Battle3DRoot* root = Battle3DRoot::Instance()) root->DisableCamera();
  }
};

class Story final : public IBattleStory {
 public:
  bool TryToTrigger(int type, int value, std::function<void()> done) override {
    StoryTrigger trigger;
    // The battle code passes the trigger type as a plain number, which must be a valid
    // eStoryTrigger value because the cast doesn't check it.
    trigger.triggerType = static_cast<eStoryTrigger>(type);
    trigger.triggerValue = value;
    trigger.callBack = std::move(done);
    // The callback travels inside the trigger, so it belongs to the manager from here on; the
    // caller gets only the manager's answer.
    return StoryManager::Instance().TryToTrigger(std::move(trigger));
  }
  void ShowOpera(int operaId, bool autoQuit, std::function<void()> done) override {
    OperaPopup::ShowOpera(operaId, autoQuit, std::move(done));
  }
};

// Built at the first call and shared by every entry made later, including one made after a Reset.
EntryHost& Host() {
  static EntryHost host;
  return host;
}

// The entry sits in its own slot, apart from the host, so that Reset can destroy it and Entry can
// fill the slot again.
std::unique_ptr<FightEntry>& EntrySlot() {
  static std::unique_ptr<FightEntry> entry;
  return entry;
}

}  // namespace

void Install() {
  // Both are static because BattleServices receives bare pointers, which must stay valid after
  // Install returns.
  static EndRequests end;
  static Story story;
  // Popups are opened by path, so their prefabs are registered before the entry that may ask for
  // them is made.
  FightUIPopup::RegisterPrefab();
  BattleLosePopup::RegisterPrefab();
  FirstSkipMnager::RegisterPrefab();
  MoveEnemyShow::RegisterPrefab();
  CardDropItem::RegisterPrefab();
  BattleBoxDrop::RegisterPrefab();
  WordEffectPopup::RegisterPrefab();
  BattleWinPopup::RegisterPrefab();
  BattleSweepResultPopup::RegisterPrefab();
  BattleSettingsPopup::RegisterPrefab();
  Effect_LevelUp_Popup::RegisterPrefab();
  InstallViewServices();
  battle_hooks::Install();
  BattleServices::Set(static_cast<IFightEndActions*>(&end));
  BattleServices::Set(static_cast<IBattleStory*>(&story));
  // Called for its effect: the entry is made now and not at the first fight message.
  Entry();
}

FightEntry& Entry() {
  auto& slot = EntrySlot();
  // An existing entry is reused, so the state of a running fight isn't lost between messages;
  // after a Reset the slot is empty and a new entry is made.
  if (!slot) slot = std::make_unique<FightEntry>(Host(), false);
  return *slot;
}

// Creates the entry if there is none, but not the services, so Install has to run before fight
// messages arrive.
void HandleFightEvent(int msgID, const BundlePtr& bundle) { Entry().HandleMessage(msgID, bundle); }

void Reset() {
  // The entry goes first, so that nothing it does while being destroyed meets services already
  // cleared.
  EntrySlot().reset();
  ResetViewServices();
  battle_hooks::Reset();
  // Set is chosen by pointer type, and a bare nullptr would fit both forms, so the cast says which
  // service is cleared.
  BattleServices::Set(static_cast<IFightEndActions*>(nullptr));
  BattleServices::Set(static_cast<IBattleStory*>(nullptr));
}

}  // namespace fight_wiring
