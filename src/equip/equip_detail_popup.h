#pragma once
// The detail screen of one worn piece: its large card, name, level and
// refine stars over four tabs (information, strengthening, advancing,
// refining), with a strip of the team position's four parts to move between
// the worn pieces. It redraws when a tab's reply or a wear changes the piece.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "equip/equip_base.h"
#include "player/model/team_pos_status.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/item_card.h"

class NewMoneyBar;
class FrameTPL;

using onSelectItem = std::function<void(int)>;
using OnClickItemState = std::function<void(int)>;
using EquipPartMap = std::map<int32_t, EquipPartData>;

enum class EquipPartType : int { None = 0, Infos = 1, Upgrade = 2, Evolution = 3, JingLian = 4 };

class TpEquipItem : public engine::Behaviour {
 public:
  TpEquipItem();
  TpEquipItem(const TpEquipItem& o);

  engine::Ref<engine::GameObject> mGoEmptyPos, mGoSelectIcon, mGoRedDot;
  engine::Ref<uikit::UILabel> mLabelLevel;
  OnClickItemState OnClickState;

  void onRefreshData(int teamPos, int index, const EquipPartData* data);
  void StateSelect(bool value);
  void OnClick();
  bool posEmpty() const { return mPosEmpty; }
  bool selected() const { return mStateSelect; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<ItemCard> mItemCard;
  bool mStateSelect = false;
  bool mPosEmpty = false;
  int mTeamPos = -1;
  int mIndex = -1;
};

class EquipTopList : public engine::Behaviour {
 public:
  static constexpr float mDistance = 130;

  EquipTopList() = default;
  EquipTopList(const EquipTopList&) = default;

  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<engine::GameObject> mGoEquipItem;
  engine::Ref<engine::GameObject> mGoRedDotUp, mGoRedDotEvo, mGoRedDotJl;
  onSelectItem SelectItem;

  void onRefreshData(int teamPos, int index, const EquipPartMap* datas);
  void onSelectIndex(int index);
  const std::vector<engine::Ref<TpEquipItem>>& items() const { return mEquipItems; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void CreateItems();
  void ApplyTabDots(int index);
  const EquipPartData* DataOf(int index) const;

  bool init = false;
  int mCurIndex = 1;
  int mTeamPos = -1;
  std::vector<engine::Ref<TpEquipItem>> mEquipItems;
  EquipPartMap mDicDatas;
  bool mHasDatas = false;
};

// The information tab.
class EquipDetails : public EquipBase {
 public:
  EquipDetails() = default;
  EquipDetails(const EquipDetails&) = default;

  engine::Ref<engine::GameObject> buttonChange, buttonWear;
  engine::Ref<uikit::UILabel> mLabelPropety1, mLabelValue1, mLabelPropety2, mLabelValue2, mLabelLevel, mLabelDes;

  void RefreshInfos(int teamPos, int index, const module_props::PBPropsGrid2* props) override;
  void onChangeTab(const mEquipSelectCallBack& callBack) override;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mIndex = -1;
};

class EquipDetailPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/EquipDetailPopup";
  // The frame's size and the centre the prefab gives it: its top under the tab buttons.
  static constexpr int kFrameHeight = 600;
  static constexpr float kFrameCentreY = -90.0f;
  static constexpr int mStarWidth = 63;
  static constexpr int mMaxIndex = 4;
  static constexpr int mBgTexId = 101;

  EquipDetailPopup() = default;
  EquipDetailPopup(const EquipDetailPopup& o);
  ~EquipDetailPopup() override;

  // Builds the screen's template ahead, unless it is loaded, and the money bar's if no screen
  // built it yet: the first copy then finds them made.
  static void PrepareTemplate();
  // Drops a template PrepareTemplate built (and the bar's it built) if no screen was copied from
  // it since; true if dropped.
  static bool DropUnusedTemplate();

  engine::Ref<engine::GameObject> mBtnPreview, mBtnNext, mBtnInfos, mBtnUpgrade, mBtnEvolution, mBtnJL, mGoSlideRoot;
  engine::Ref<engine::Transform> mTranCenterRoot, mTransItem, mBarTrans;
  engine::Ref<uikit::UITexture> mTexBackGround;
  engine::Ref<EquipTopList> mEquipTop;
  engine::Ref<uikit::UISprite> mSpriteStars;
  engine::Ref<uikit::UILabel> mLabelName, mLabelLevel;
  std::array<engine::Ref<EquipBase>, 4> mBaseEqips;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "EquipDetailPopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "EquipDetailPopup"; }

  // A step through the worn parts: +1 next, -1 previous.
  void Step(int step);
  void OnSlide(int direction);
  void OnStripSelect(int index);
  void OnTab(EquipPartType type);
  // Shows the worn piece of `index` on the card and the current tab.
  void Show(int index);
  void Close();

  int curIndex() const { return mCurIndex; }
  EquipPartType partType() const { return mPartType; }
  EquipBase* curBase() const { return mCurBase.get(); }
  const module_props::PBPropsGrid2* props() const { return mProps ? &*mProps : nullptr; }
  const std::string& titleKey() const { return mTitleKey; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitInfos();
  void InitCardInfo(bool containchild);
  void onInitPart();
  void ChangeTo(int k);
  void RefreshDots();
  void SetTitle(const std::string& key);
  void OnBackgroundLoaded(engine::Texture2D* tex);

  // Screens copied so far, and their count when PrepareTemplate built the template (-1: it did not).
  static inline int s_copies = 0;
  static inline int s_copiesWhenPrepared = -1;
  static inline bool s_barPrepared = false;
  engine::Ref<EquipBase> mCurBase;
  engine::Ref<ItemCard> mItemCard;
  engine::Ref<NewMoneyBar> mMoneyBar;
  engine::Ref<FrameTPL> frame;
  // A copy: the bag's grid may go while the screen is open.
  std::optional<module_props::PBPropsGrid2> mProps;
  int mCurIndex = 1;
  int mTeamPos = -1;
  std::vector<int> mListIndexes;
  EquipPartType mPartType = EquipPartType::None;
  EquipPartMap mEquipPartData;
  std::string mTitleKey;
  bool mDestroy = false;
};
