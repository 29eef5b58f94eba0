#pragma once
// The arena screen: the player's rank, power, challenges left and clocks, the
// ranked list around the player, and the roads to the shop, rankings, reports,
// rewards, refresh, line-up and token purchase. Entering goes through a
// one-shot watcher of the enter reply; a challenge asks the cooldown price
// first, may clear it or buy tokens, and its reply starts the replay of the
// server's fight report.
#include <memory>
#include <string>
#include <vector>

#include "arena/module_arena.pb.h"
#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "pvp/pvp_entry_watcher.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

namespace module_fight {
class PBFightEndReport;
}
class ArenaPageArena;
class NewMoneyBar;

// Waits for one enter reply (or a server error) and then removes itself.
class ArenaPanelHandle : public pvp::EntryWatcher {
 public:
  explicit ArenaPanelHandle(FCallBack callback);
  std::string HandlerName() const override { return "ArenaPanelHandle"; }

 protected:
  void OnEnter(const BundlePtr& bundle) override;
};

class ArenaFight {
 public:
  // A replay of the report (fight type 3) with the bundle's other keys travelling to the result.
  static void StartFight(const module_fight::PBFightEndReport& fightEndReport, const BundlePtr& bundle);
};

class ArenaPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ArenaPanel";
  static constexpr const char* kHubPath = "panels/PvpPanel";
  static constexpr int kActiveArena = 23;

  ArenaPanel() = default;
  ArenaPanel(const ArenaPanel& o);
  ~ArenaPanel() override;

  static void RegisterPrefab();
  static void EnterPanel(bool isShop);
  // The watcher waiting for the enter reply, if any (tests).
  static bool Waiting() { return static_cast<bool>(handle); }
  static void ResetHandle() { handle.reset(); }
  // The card id of an arena face (-1 when a row is missing).
  static int GetIdByFaceId(module_define::E_ARENA_ROLE_TYPE type, int faceId);

  engine::Ref<engine::GameObject> _btnShop, _btnRank, _btnReport, _btnReward, _btnRefresh, m_buttonBuzhen, _btnClose;
  engine::Ref<uikit::UILabel> m_textRank, m_textPower, m_textTimes, m_textRefresh, m_textNextTime;
  engine::Ref<engine::GameObject> m_btnBuyToken;
  engine::Ref<ArenaPageArena> _pageArena;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void SetPanelVisiableByScale(bool value) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "ArenaPanel"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void OnClickFight(engine::GameObject* go, const module_arena::PBArenaRankInfo& arenaRankInfo);
  void SetContent(const module_arena::PBMsgEnterArenaRes* res);
  // The cooldown seconds left, from the arena activity's param[1].
  static int getCDTime();

  bool delayRefresh() const { return mDelayRefresh; }
  bool clearedCD() const { return isClearCD; }
  const std::vector<engine::Ref<engine::GameObject>>& icons() const { return mIcons; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void RefreshSelfInfo();
  void MoneyRefresh();
  void checkRefreshTime(bool isRed);
  void updateIconsPos();
  void OnClickAlert(int yuanbaoNum, int fightFlag);
  void CDclear(int consume);
  void ArenaFightHandler();
  void OnFightRes(const BundlePtr& bundle);
  void ShowTokenOffer(const module_arena::PBMsgBuyArenaTokenInfoRes& info);
  void ShowBestAwardAlert();
  std::shared_ptr<module_arena::PBArenaRankInfo> SelfArenaRankInfo() const;

  std::shared_ptr<module_arena::PBRoleArenaInfo> mRoleInfo;
  bool mDelayRefresh = false;
  std::shared_ptr<module_arena::PBMsgArenaRefreshRes> mRefreshRes;
  std::shared_ptr<module_arena::PBMsgArenaFightRes> mFightRes;
  std::shared_ptr<module_arena::PBArenaRankInfo> mArenaRankInfo;
  bool isClearCD = false;
  std::vector<engine::Ref<engine::GameObject>> mIcons;
  engine::Ref<NewMoneyBar> mMoneyBar;
  static inline std::unique_ptr<ArenaPanelHandle> handle;
};
