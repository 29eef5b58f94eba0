/*
 * Declares the refine tab with its material cell, and the resonance popup with its piece and bonus
 * rows. A cell reports taps through two callbacks whose signature matches onClickExpItem and
 * onClickMunisExp of the tab, which keeps the chosen materials and the running experience and
 * silver. On the resonance side the popup collects one Data record per piece, which sortByIndex
 * can order and which ResonateItem takes together with the level needed. The scene references are
 * public because the prefab builders fill them in, while the running state stays private behind
 * read accessors.
 */
#pragma once
// Refining: the detail screen's tab that feeds refine materials to a piece.
// Each material is worth its refine experience, each point 150 silver; the
// player adds and takes back materials, sees experience and silver grow, and
// confirms. Also resonance: the bonus a team position earns when its lowest
// strengthening level reaches a resonance level.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "equip/equip_base.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/item_card.h"
#include "widgets/render/ui_sprites.h"

class EquipJLItem;
using onDelegateClickHero = std::function<void(EquipJLItem*)>;

class EquipJLItem : public engine::Behaviour {
 public:
  // Marks a slot that holds no material. It differs from the 0 that mItemId starts with, so a cell
  // that was never set and a cell cleared to this id can be told apart.
  static constexpr int kEmptyId = -21;

  EquipJLItem() = default;
  EquipJLItem(const EquipJLItem&) = default;

  // Both start as empty functions, and calling an empty std::function throws
  // std::bad_function_call, so they need a target, or a check, before a tap is passed on. They
  // receive the cell itself, from which the listener can read ItemId, Jexp and ItemNum.
  onDelegateClickHero onClickHero, onClickMunis;
  engine::Ref<engine::GameObject> mGoParent, mBtnMunis;
  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<uikit::UILabel> mLabelName, mLabelNum;
  engine::Ref<uikit::UISprite> mSpriteBg;

  void SetMaterial(int id, int num);
  void SetMaterial(int id);
  void ClearItemSlot();
  void SetMaterialNum();
  int ItemId() const { return mItemId; }
  int Jexp() const { return mJexp; }
  int ItemNum() const { return mNum; }
  void set_ItemNum(int value);
  bool selected() const { return isSelect; }
  void set_ItemSelect(bool value);
  void OnClickHandle();
  void OnMunis();

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void Bind();

  engine::Ref<ItemCard> _itemCard;
  int mItemId = 0;
  int mNum = 0;
  int mJexp = 0;
  bool isSelect = false;
  // The defaulted copy constructor copies this flag along with the callbacks and the references. A
  // copy taken from a cell that is already bound therefore starts out marked as bound too.
  bool mBound = false;
};

class EquipJingLian : public EquipBase, public IMsgHandler {
 public:
  // Twenty points of experience cost 20 * 150 = 3000 silver. The cost is kept in an int, so with
  // 32 bits the product stops fitting above 14,316,557 points.
  static constexpr int mCoinPerExp = 150;
  // The tab's prefab builds cells 84 units wide and high, so a step of 92 leaves a gap of 8
  // between neighbours. A new cell size there calls for a new value here and in mLine.
  static constexpr float mDistance = 92;
  static constexpr float mLine = 92;
  static constexpr int mPerLineNum = 4;

  EquipJingLian() = default;
  EquipJingLian(const EquipJingLian& o);
  ~EquipJingLian() override;

  engine::Ref<uikit::UIPanel> mPanelDrag;
  engine::Ref<engine::GameObject> mGoTip, mBtnJingl, mGoItems;
  engine::Ref<UISprites> mSpriteStar1, mSpriteStar2;
  engine::Ref<ExperienceBar> mExpBar;
  engine::Ref<uikit::UILabel> mLabelExp, mLabelCoin;
  engine::Ref<uikit::UILabel> mLabelFirst1, mLabelFirstValue1, mLabelSecond1, mLabelSecondValue1;
  engine::Ref<uikit::UILabel> mLabelFirst2, mLabelFirstValue2, mLabelSecond2, mLabelSecondValue2;
  engine::Ref<engine::Transform> mTransRoot;

  void RefreshInfos(int teamPos, int index, const module_props::PBPropsGrid2* props) override;
  void onChangeTab(const mEquipSelectCallBack& callBack) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "EquipJingLian"; }

  void onClickExpItem(EquipJLItem* item);
  void onClickMunisExp(EquipJLItem* item);
  void OnJingLian();
  static engine::Vector3 getPositionByNum(int num);

  int curExp() const { return mCurExp; }
  int curCoin() const { return mCurCoin; }
  bool full() const { return isMax; }
  const std::vector<engine::Ref<EquipJLItem>>& cells() const { return mStuffs; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitInfo();
  void onChangeExpValue(int cur, int max, int circles);
  void InitStuffs();
  void onCheckLevel(bool full);
  void InitEquipPropety(int S, int maxStars);

  bool isMax = false;
  std::vector<engine::Ref<EquipJLItem>> mStuffs;
  // Held by value, so the tab's own copy does not depend on how long the object behind the pointer
  // given to RefreshInfos lives. It starts empty, and reading it before a value is stored is
  // invalid.
  std::optional<module_props::PBPropsGrid2> mGrids;
  int mCurExp = 0;
  int mMaxExp = 0;
  int mCurCoin = 0;
  int mIndex = 0;
  // The selection by item id, in the order the materials were first chosen.
  std::vector<module_props::PBPropsInfo> mDicIdProps;
};

class ResonateItem : public engine::Behaviour {
 public:
  ResonateItem();
  ResonateItem(const ResonateItem& o);

  engine::Ref<engine::Transform> mTransCardRoot;
  engine::Ref<ExperienceBar> mLevelBar;
  engine::Ref<uikit::UILabel> mLabelName, mLabelLevel, mLabelBarLevel;

  // Plain values with no references, so the popup can gather and sort the records before any of
  // them reaches a ResonateItem.
  struct Data {
    int heroPos = 0;
    int mIndex = 0;
    int equipId = 0;
    int level = 0;
  };
  void onInitEquip(const Data& data, int needLevel);
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<ItemCard> mItemCard;
  // The -1 means that no place has been given yet; 0 cannot serve for that, since Data uses it as
  // an ordinary starting value.
  int mHeroPos = -1;
  int mIndex = 1;
};
using ResoItemData = ResonateItem::Data;

class ResonateValues : public engine::Behaviour {
 public:
  ResonateValues() = default;
  ResonateValues(const ResonateValues&) = default;

  engine::Ref<uikit::UILabel> mLabelPropety1, mLabelPropety2, mLabelValue1, mLabelValue2;
  void onInitValue(int type, int value1, int value2);

  void VisitRefs(engine::RefVisitor& v) override;
};

class EquipResonatePopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/EquipResonatePopup";
  // Tall enough for both levels, the four pieces and four bonus lines under its title.
  static constexpr int kFrameHeight = 620;

  EquipResonatePopup() = default;
  EquipResonatePopup(const EquipResonatePopup&) = default;

  // What its openers hand it: the team's place whose four pieces resonate.
  static BundlePtr TeamBundle(int teamPos);

  engine::Ref<engine::GameObject> mGoValues;
  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<uikit::UILabel> mLabelTitle1, mLabelTitleValue1, mLabelTitle2, mLabelTitleValue2;
  std::vector<engine::Ref<ResonateItem>> mResonateItems;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "EquipResonatePopup"; }
  // A strict comparison, as std::sort requires: two records with the same mIndex compare false
  // both ways and count as equal. With <= the ordering contract would be broken.
  static bool sortByIndex(const ResoItemData& a, const ResoItemData& b) { return a.mIndex < b.mIndex; }

  int centerLevel() const { return mCenterLevel; }
  int resoLevel() const { return mResoLevel; }
  const std::vector<engine::Ref<ResonateValues>>& values() const { return mValues; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void InitDatas();
  void onClose();

  int mHeroPos = -1;
  int mTeamPos = -1;
  int mCenterLevel = 0;
  int mResoLevel = 0;
  int mNextResoLevel = -1;
  std::vector<ResoItemData> mListDatas;
  std::vector<engine::Ref<ResonateValues>> mValues;
};
