#pragma once
// The stage information popup: one battle before it is fought (picture,
// story line, power, energy cost, enemies, drops, stars, attempts) with the
// buttons that start it, sweep it or reset its elite attempts. Other screens
// open it in its activity form with their own start action.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/module_battle.pb.h"
#include "config/tables/stage_battle.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/data_textures/data_textures.h"
#include "widgets/jigsaw/irregular_frag.h"
#include "widgets/richtext/ui_rich_label.h"

// One enemy or drop slot: the boss mark.
class GateInfoItem : public engine::Behaviour {
 public:
  GateInfoItem() = default;
  GateInfoItem(const GateInfoItem&) = default;

  engine::Ref<engine::GameObject> _boss;
  void setData(bool boss);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_boss); }
};

class GateInfoPopup : public PanelBase, public IMsgHandler {
 public:
  // The frame's height: from the fight button up to the formation entry.
  static constexpr int kFrameHeight = 760;
  // The start action of an activity battle, called with the battle id.
  using FightCall = std::function<void(int)>;

  static constexpr const char* kPath = "panels/GateInfoPopup";
  static constexpr const char* kFormationPath = "panels/BuZhenPopup";
  static constexpr const char* kDefaultBackground = "textures/backgrounds/equip_background.jpg";
  static constexpr const char* kCountPrefix = "[170000]\xC3\x97";
  static constexpr int kSweepTicket = 20805;
  static constexpr int kSweepOpenLevel = 22;
  static constexpr int kSweepMany = 10;
  static constexpr int kEliteResetBuyType = 25;
  static constexpr int kHighlightEffect = 3000004;
  static constexpr int kSlots = 4;
  static constexpr float kSlotScale = 0.85f;
  static constexpr float kWhereGoTalkX = -100;
  static constexpr float kWhereGoTalkY = 45;
  static constexpr int kWhereGoTalkWidth = 160;
  static constexpr int kWhereGoTalkHeight = 45;
  // The stage's own talk bubble and the margin its text keeps inside it.
  static constexpr int kTalkWidth = 200;
  static constexpr int kTalkHeight = 80;
  static constexpr int kTalkMargin = 6;

  GateInfoPopup() = default;
  GateInfoPopup(const GateInfoPopup& o);
  ~GateInfoPopup() override;

  static void RegisterPrefab();

  engine::Ref<engine::Transform> buzhenRoot;
  engine::Ref<UITextureSpecify> stageImage;
  engine::Ref<UITextureSpecify> stageBg;
  engine::Ref<uikit::UILabel> mBattleContentLabel;
  engine::Ref<uikit::UILabel> mSweepCardNum;
  std::vector<engine::Ref<uikit::UISprite>> mStars;
  engine::Ref<engine::Transform> mDropItemRootTrans;
  engine::Ref<engine::Transform> mEnemyItemRootTrans;
  engine::Ref<engine::GameObject> mDropItem;
  engine::Ref<engine::GameObject> mBtnSweep;
  engine::Ref<engine::GameObject> mBtnSweep10;
  engine::Ref<engine::GameObject> mBtnActive;
  engine::Ref<engine::GameObject> mBtnStartFight;
  engine::Ref<engine::GameObject> mBtnEliteResetTimes;
  engine::Ref<engine::GameObject> mSweepViewGo;
  engine::Ref<uikit::UILabel> mEliteTimeLabel;
  engine::Ref<uikit::UILabel> mSweepEliteLabel;
  engine::Ref<engine::GameObject> mStarsGo;
  engine::Ref<engine::GameObject> mTiLiCost;
  engine::Ref<engine::GameObject> mBuzhenBtn;
  engine::Ref<uikit::UILabel> mRightPowerLabel;
  engine::Ref<UIRichLabel> _consume;
  engine::Ref<engine::GameObject> mTalkPop;
  // The emperor trip's jigsaw, shown for the boss battle.
  engine::Ref<IrregularFrag> mFrag;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void SetPanelVisiableByScale(bool value) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "GateInfoPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  int UpdateSweepCard();
  void SetStar(int n);
  void InitData();
  void SetButtons(BattleType type);

  void OnBattle();
  void OnActive();
  void OnSweep();
  void OnSweep10();
  void OnBuZhen();
  void SweepBattleCallback(int battleId, int times);
  void SweepTicketAlert(int battleId, int BuyTicketnum, int sweepNum);
  static void SendSweep(int battleId, int times);
  // The sweeps that the energy pays for, at most `times`: a battle that costs
  // no energy is held back by nothing but `times`.
  static int AffordableSweeps(int energy, int cost, int times);

  int battleId() const { return mBattleId; }
  BattleType battleType() const { return mBattleType; }
  int leftTimes() const { return mLeftTimes; }
  int baseTimes() const { return mBaseTimes; }
  int tiliCost() const { return tiliCostNum; }
  const std::optional<module_battle::PBBattleInfo>& battleInfo() const { return mBattleInfoData; }
  ScrollFrame* scrollFrame() const { return mScrollFrame.get(); }
  const std::vector<engine::Ref<engine::GameObject>>& enemySlots() const { return mEnemySlots; }
  const std::vector<engine::Ref<engine::GameObject>>& dropSlots() const { return mDropSlots; }
  const std::string& lastStageImage() const { return _lastStageImage; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitLabel(BattleType type, const BattleConfigData& cfg);
  void CreateEnemy(const std::vector<int32_t>& enemys, int boss);
  void CreateDrop(const std::vector<BattleConfigData::DropData>& drops);
  engine::GameObject* CreateItem(int itemId, int type, engine::Transform* parent, int bossId, engine::Vector3 pos);
  void ClearSlots();
  void PlayFightEffect();
  void showBattleConsume();
  void LoadStageImage();
  void InitWhereGoInfo(const BundlePtr& bundle);

  std::optional<module_battle::PBBattleInfo> mBattleInfoData;
  BattleType mBattleType = BattleType::Normal;
  int mBattleId = 0;
  // An enter request went and its answer has not come.
  bool mEnterPending = false;
  bool initFrag = false;
  int mLeftTimes = -1;
  int mBaseTimes = -1;
  std::optional<module_props::PBPropsInfo> mBattleConsume;
  engine::Vector3 mItemSize;
  FightCall mFightCall;
  engine::Ref<ScrollFrame> mScrollFrame;
  int tiliCostNum = 0;
  std::string _lastStageImage;
  std::vector<engine::Ref<engine::GameObject>> mEnemySlots;
  std::vector<engine::Ref<engine::GameObject>> mDropSlots;
  engine::Ref<engine::GameObject> mFightEffect;
  engine::Ref<engine::GameObject> mActiveEffect;
};
