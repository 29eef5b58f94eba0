#pragma once
// The palace compound: the own palaces ("host" view: tiles, the log extract,
// the log, the xinji team, the search and the secret battle) or a visited
// player's palaces ("target" view: who it is, what was done to it, the next
// search, the way back, the plunder cooldown). The screen keeps no palace
// state: it reads the palace model and redraws on its bus events.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/render/ui_sprites.h"

class NewMoneyBar;
class C_PSHost;
class C_PSTarget;
namespace module_palace {
class PBPalaceOperaLog;
}

namespace palace_log_text {
// The lines of the newest `count` entries of a log, joined by line breaks:
// `prefix` "Palace_Mini" (the compound's extract) or "Palace_Server" (a
// palace's events). `emptyKey` answers an empty log.
std::string Content(std::vector<module_palace::PBPalaceOperaLog> log, const std::string& prefix, size_t count,
                    const std::string& emptyKey);
}  // namespace palace_log_text

class PanelPalacePlayerPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/palace/PalacePlayerPopup";
  static constexpr const char* kRefreshTimer = "PalaceRefreshTenPM";
  static constexpr int kGoldPalaceEffect = 7000000;
  // 22:00:05 in milliseconds after midnight.
  static constexpr int64_t kRefreshTimeOfDayMs = 79205000;
  std::string panelClassName() const override { return "PanelPalacePlayerPopup"; }

  // How every screen opens the palace: by link, by friend, or the own palaces.
  static void EnterPalace(int32_t type, const BundlePtr& bundle);

  engine::Ref<engine::GameObject> _btnClose;
  engine::Ref<engine::GameObject> _moneyBar;
  std::vector<engine::Ref<engine::GameObject>> mBtnPalaces;  // _btnPlace1.._btnPlace5
  engine::Ref<engine::GameObject> PanelChangeRoot;
  engine::Ref<engine::GameObject> HaremAnimRoot;
  engine::Ref<engine::GameObject> HostPalaceTopRoot, HostPalaceInfoRoot, HostPalaceBottomRoot;
  engine::Ref<engine::GameObject> buttonLog, buttonXinji;
  engine::Ref<engine::GameObject> HostMiniLogShow;
  engine::Ref<uikit::UILabel> HostMiniLogContent;
  engine::Ref<engine::GameObject> HostPalaceInfo;
  engine::Ref<engine::GameObject> _btnSearchTarget, _btnSecret;
  engine::Ref<engine::GameObject> TargetPalaceTopRoot, TargetPalaceInfoRoot, TargetPalaceBottomRoot;
  engine::Ref<engine::GameObject> _targetPlayerHeadImage;
  engine::Ref<uikit::UILabel> _labelAttackPlayerName;
  engine::Ref<engine::GameObject> _labelAttackPlayerYueka;
  engine::Ref<UISprites> _labelAttackPlayerVip;
  engine::Ref<uikit::UILabel> _labelAttackPlayerPower;
  engine::Ref<uikit::UILabel> _labelInterByMeLogBless, _labelInterByMeLogRob, _labelInterInfoTitle;
  engine::Ref<engine::GameObject> TargetPalaceInfo;
  engine::Ref<engine::GameObject> _btnSearchNextTarget, _btnReturnToOwnPalace;
  engine::Ref<uikit::UILabel> _labelSearchNextConsume;
  engine::Ref<uikit::UILabel> _labelRobTimer;
  engine::Ref<engine::GameObject> PanelChangeMask;

  int32_t bFlagFrom = 0;
  bool mIsShowPlunderPlayer = false;

  void Awake() override;
  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override;

  void EntryPanel();
  void FillPalaceMainShowData();
  void FillTargetShowData();
  void ActiveThePalaceButton(int32_t index, bool special);
  void DeactiveThePalaceButton();
  void onEntryHostPalace(int32_t slot);
  void onEntryTargetPalace(int32_t slot);
  void onSearchTargetPlayer();
  void onSearchNext();
  void onClickBack();
  void onClickSecret();
  void onEnterLog();
  void onEnterXinji();
  void onOver();
  void MiniLogShow();
  void setPlunderCdInfo();
  void RegisterRefreshTen();
  // "txt_vip_label", then one sprite per decimal digit.
  static std::vector<std::string> getVipLevel(int32_t level);

  UILabelCountDown* cd() const { return mCd.get(); }
  engine::GameObject* hostTile(int32_t id) const;
  engine::GameObject* targetTile(int32_t id) const;

 private:
  void RefreshMoneyBar();
  // Fades the transition mask in, then runs `then`.
  void CoverThen(std::function<void()> then);
  void LoadPanelChangeAnim();
  engine::GameObject* Tile(std::map<int32_t, engine::Ref<engine::GameObject>>& dic,
                           std::vector<engine::Ref<engine::GameObject>>& made, engine::GameObject* proto,
                           engine::GameObject* root, int32_t id);

  C_PSHost* HostPlayer = nullptr;
  C_PSTarget* TargetPlayer = nullptr;
  NewMoneyBar* mMoneyBar = nullptr;
  engine::Ref<UILabelCountDown> mCd;
  std::map<int32_t, engine::Ref<engine::GameObject>> TargetPalaceInfoDic, HostPalaceInfoDic;
  std::vector<engine::Ref<engine::GameObject>> InstGoList, InstMainPanelGoList, InstTargetPanelGoList;
  engine::Ref<engine::GameObject> mEffectGoldPalace;
};
