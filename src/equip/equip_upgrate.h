/*
 * Divides the work between the tab, which owns the replay queue, and small helpers that only
 * display: the burst is told each step's crit, and the popup hands each of its records to one row.
 * References set from outside are public, while those created at run time are private. A new
 * reference field belongs in the class's VisitRefs and, where the copy constructor is written out,
 * in that as well.
 */
#pragma once
// Strengthening: the detail screen's tab that shows a piece's level against
// its cap, its attributes now and at the next level with the silver that
// costs, sends a single or automatic strengthening and replays the server's
// answer one step (one level plus its crit) every 0.8 seconds; and the result
// popup of a team position's one-click strengthening.
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "equip/equip_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/cards/item_card.h"
#include "widgets/render/ui_sprites.h"

class EquipUpEffectBo : public engine::Behaviour {
 public:
  EquipUpEffectBo();
  EquipUpEffectBo(const EquipUpEffectBo& o);

  engine::Ref<engine::GameObject> mBao, mUp;
  engine::Ref<UISprites> mCount;

  // count is the step's crit and not its total gain; 0 means a plain step of one level.
  void setEffectBao(int count);
  void reSet();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mBao);
    v.Visit(mUp);
    v.Visit(mCount);
  }
};

class EquipUpgrate : public EquipBase, public IMsgHandler {
 public:
  // Serves both as the wait before a step's level is added and as the time its burst stays
  // visible, so changing it keeps the two in step.
  static constexpr float kStepSeconds = 0.8f;

  EquipUpgrate();
  EquipUpgrate(const EquipUpgrate& o);
  ~EquipUpgrate() override;

  engine::Ref<engine::GameObject> mBtnUpgrade, mBtnAuto, mBtnChange;
  engine::Ref<UISprites> mSpriteStar;
  engine::Ref<EquipUpEffectBo> mEffectUpBoo;
  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<uikit::UILabel> mLabelLevel1, mLabelLevel2;
  engine::Ref<uikit::UILabel> mLabelFirst1, mLabelFirstValue1, mLabelSecond1, mLabelSecondValue1;
  engine::Ref<uikit::UILabel> mLabelFirst2, mLabelFirstValue2, mLabelSecond2, mLabelSecondValue2;
  engine::Ref<uikit::UILabel> mLabelCostCoin, mLabelDescrip;
  engine::Ref<engine::GameObject> mEffectBtn1, mEffectBtn2, mEffectUpItem;

  void RefreshInfos(int teamPos, int index, const module_props::PBPropsGrid2* props) override;
  void onChangeTab(const mEquipSelectCallBack& callBack) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "EquipUpgrate"; }

  void onClickUpgrade();
  void onClickAuto();
  void onChange();
  void onUpgrateFinished();

  // True from an answer with steps until the last one is played. It stays false while a request is
  // still waiting for its answer.
  bool uping() const { return Uping; }
  // The level on display, which trails the server's result while steps remain to be played.
  int currentLevel() const { return mCurrentLevel; }
  int upCount() const { return mUpCount; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FillTab();
  void FillLevel();
  void FillCurrent();
  void FillNext();
  void StartStep();
  void DestroyEffect();

  // The running instance made from mEffectUpItem, null between effects.
  engine::Ref<engine::GameObject> mUpgrateEffect1;
  int mEquipId = -1;
  int mCurrentLevel = -1;
  int mEquipIndex = -1;
  int mJlLevel = 0;
  // Extra levels by step. The last mUpCount entries are the ones still to play; anything before
  // them is done or dropped.
  std::vector<int> mCrits;
  int mUpCount = 0;
  // The piece's own cap from its config row. The player's level is a separate limit, applied where
  // levels are shown.
  int maxLevel = 1;
  std::optional<module_props::PBPropsGrid2> mProps;
  bool Uping = false;
};

// EquipsUpPopup fills this by position, so the order of the fields matters: id, old level, new
// level, then props_param2 of the bag entry.
struct EchangeInfoData {
  int mEquipId = 0;
  int mBeforeLv = 0;
  int mAfterLv = 0;
  int mJingLv = 0;
};

class EquipUpInfoItem : public engine::Behaviour {
 public:
  EquipUpInfoItem() = default;
  EquipUpInfoItem(const EquipUpInfoItem&) = default;

  engine::Ref<engine::Transform> mTransCardRoot;
  engine::Ref<uikit::UILabel> mLabelName, mLabelLevel, mLabelLvBefore, mLabelLvAfter;
  engine::Ref<uikit::UILabel> mLabelProty1, mLabelProty2, mLabelProty1Count, mLabelProty2Count;

  void onSetEquipInfos(const EchangeInfoData& eData);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<ItemCard> mItemCard;
};

class EquipsUpPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/EquipsUpPopup";
  // The frame holds four rows, one a piece, as wide as a row.
  static constexpr int kFrameWidth = 560;
  static constexpr int kFrameHeight = 680;
  // Distance from one row to the next: four rows take 4 * 140 = 560 of the frame's height of 680.
  static constexpr float mDis = 140.0f;

  EquipsUpPopup() = default;
  EquipsUpPopup(const EquipsUpPopup&) = default;

  engine::Ref<engine::GameObject> mGoEquipItem, mEffectUp;
  engine::Ref<engine::Transform> mTransRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "EquipsUpPopup"; }
  void onClickClose();

  const std::vector<EchangeInfoData>& infoDatas() const { return mInfoDatas; }
  const std::vector<engine::Ref<EquipUpInfoItem>>& rows() const { return mRows; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mTeamPos = -1;
  // In the order of the team position's slots, since each entry is compared with the slot of the
  // same index.
  std::vector<int> mOldLevels;
  std::vector<EchangeInfoData> mInfoDatas;
  std::vector<engine::Ref<EquipUpInfoItem>> mRows;
};
