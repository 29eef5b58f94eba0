#pragma once
// Entering and leaving a fight: the fight start (bus 1211) masks the screen,
// loads the battle scene of the fight's map, swaps the town's interface for
// the battle screen and hands the provider to the fight flow; the fight end
// (bus 1212) masks again, goes back to the empty scene, restores the
// interface and opens the module the end asked for. The start-up object
// registers it first, so later handlers of the same ids run before it.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "battle_view/fight_data.h"
#include "bundle/bundle.h"
#include "core/msg_manager.h"

// The screens, masks, scenes and requests the entry and exit use (the start-up object provides them).
class IFightEntryHost {
 public:
  virtual ~IFightEntryHost() = default;
  virtual void ShowLoading(const std::string& key) = 0;
  virtual void EndLoading(const std::string& key) = 0;
  // `covered` runs once the black mask covers the screen.
  virtual void CloseScreen(const std::string& key, std::function<void()> covered) = 0;
  virtual void OpenScreen(const std::string& key) = 0;
  // `loaded` runs once the scene is loaded (at once when it is already the current one).
  virtual void ChangeScene(const std::string& name, std::function<void()> loaded) = 0;
  // The town's interface (its HUD); shown again only where no full-screen popup covers it.
  virtual void SetMainUIVisible(bool visible) = 0;
  virtual void ShowAllHidenPopups() = 0;
  virtual void HideAllPopups() = 0;
  virtual void PanelVisible(bool visible) = 0;
  virtual void ShowPopup(const std::string& path, BundlePtr bundle) = 0;
  virtual void ClosePopup(const std::string& path) = 0;
  virtual void ChangePanel(const std::string& path, BundlePtr bundle) = 0;
  virtual void SetBroadcastEnabled(const std::string& key, bool enabled) = 0;
  virtual void TryPlayMusic(const std::string& name) = 0;
  virtual void ShopGetInfo(int shopType, int drawType) = 0;
  virtual void StartStatistic(int step, const std::string& name) = 0;
  virtual void WhereGoRefreshMap(bool finish) = 0;
  virtual void ResetPalaceDelayFlags() = 0;
  // The first battle's skip button, when its control exists.
  virtual void ShowFirstSkip(bool show) = 0;
};

class FightEntry : public IMsgHandler {
 public:
  // `listen` false: the owner forwards the two events itself (start-up's fight hook).
  explicit FightEntry(IFightEntryHost& host, bool listen = true);
  ~FightEntry() override;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "FightEntry"; }

  static std::string getFightScene(int mapId);
  // The art a way into a fight shows and the fight's first frames build (the effects' atlas, the
  // cards' art description), read on the worker: every way into a fight asks it frames before
  // it shows any (its screen's build, the fight's start). Nothing once read.
  static void ReadArtAhead();
  void StartFight(const BundlePtr& bundle);
  void EndFight(const BundlePtr& bundle);
  void ClearFight();

  static constexpr int MILITARY_REENTER = 6007;

 private:
  void StartFightRun(const BundlePtr& bundle);
  // A scene swap of the entry or exit is under way while its token lives (its callbacks hold it);
  // a start asked meanwhile waits for its end. Callbacks dropped without running (the masks or
  // scenes reset) let the token go, so nothing waits for them.
  struct SwitchToken {};
  std::shared_ptr<SwitchToken> BeginSwitch();
  bool Switching() const { return !switch_.expired(); }
  void EndSwitch();
  static void BeforeFightDo(IFightEntryHost& host, FightData::BattleType type);
  void EndFightJumpTo(BattleFinishJumpTo jump, const BundlePtr& bundle);
  void ShowTeamFromMap(int type, bool firstPosition);
  IFightEntryHost& host_;
  bool listening_ = true;
  std::weak_ptr<SwitchToken> switch_;
  std::deque<BundlePtr> waitingStarts_;
};
