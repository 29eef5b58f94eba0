/*
 * RankListPopup takes the server messages and the tab and page taps, while a RanksBase per tab
 * keeps the rows and the page position. An arriving list picks the tab by its type, even when the
 * popup is already open, and later paging works on the list held. Tabs, ranks and page starts all
 * count from 1, so a mCurIndex of 0 means that no tab has been chosen yet.
 */
#pragma once
// The ranking lists in up to five tabs. The server sends a whole list; a tab's
// part shows it ten rows to a page and pages through it locally with a slide,
// marks the player's own rank, and asks for a ranked player's team on a tap.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "rank/module_rank.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

// Forward declared here, so code that reads a row's own members must also include rank_items.h.
class RanksItemBase;
class UIDragableObject;

struct RankDatas {
  int sortNum = 0;
  int typeNum = 0;
  int curRank = 0;
  int lastRank = 0;
};

struct RankBaseData {
  RankBaseData(int type, int index) : mTypeNum(type), mBegainIndex(index) {}
  int mTypeNum;
  int mBegainIndex;
  int mMaxCount = 0;
};

class RanksBase : public engine::Behaviour {
 public:
  // Vertical step between rows: the first row of a page sits at y 200, the second at 112, the
  // tenth at -592.
  static constexpr float mDistance = 88.0f;
  static constexpr int mPerCount = 10;
  static constexpr float kSlide = 640.0f;
  static constexpr float kSlideSeconds = 0.2f;

  // Declaring the copy constructor below suppresses the implicit default one, so it is asked for
  // here.
  RanksBase() = default;
  RanksBase(const RanksBase& o);

  int mSortNum = 0;
  int mTypeNum = 0;
  std::string mParmName;
  engine::Ref<RanksItemBase> mGoItem;
  engine::Ref<engine::Transform> mRankRoot;
  engine::Ref<uikit::UILabel> mLableParm, mLabelParmNum;
  engine::Ref<UIDragableObject> mDragObject;
  float rootStartH = -245.0f;

  int TypeNum() const { return mTypeNum; }
  int SortNum() const { return mSortNum; }
  int curStartIndex() const { return mCurStartIndex; }
  int maxCount() const { return mMaxCount; }
  int curRank() const { return mCurRank; }
  bool sliding() const { return mSliding; }
  // Null for a rank whose page has not been brought up yet or that lies past the end of the list.
  // Rows of a page left behind stay in place but inactive, so a non-null row may be hidden.
  RanksItemBase* row(int rank) const;

  std::optional<RankDatas> onInitInfo(int begain, bool init, const module_rank::PBS2CRankList* list);
  std::optional<RankBaseData> getRankBaseData(bool pre);
  void onGetRoleInfo(int roleId);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void onInitItemData(const module_rank::PBS2CRankList& list);
  void onChangeMore(int next);
  void PlacePage(int start);

  std::map<int, engine::Ref<RanksItemBase>> mDicRankItems;
  int mCurStartIndex = 0;
  int mNewStartIndex = 0;
  int mPreTarget = 1;
  int mMaxCount = 0;
  bool IsInit = false;
  int mCurRank = -1;
  int mLastRank = -1;
  bool mSliding = false;
};

class RankListPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/RankListPopup";
  static constexpr int kTabs = 5;

  RankListPopup() = default;
  RankListPopup(const RankListPopup& o);
  ~RankListPopup() override;
  static void RegisterPrefab();

  engine::Ref<RanksBase> mRanksParts[kTabs];
  engine::Ref<engine::Transform> mItemRoot;
  engine::Ref<engine::GameObject> mButtonBack, mBtnTabLevel, mBtnTabPower, mBtnTabStars, mBtnTabPlunder, mBtnTabGuild;
  engine::Ref<engine::GameObject> mBtnPreview, mBtnNext;
  engine::Ref<uikit::UILabel> mLabelRankNum;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "RankListPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  int curIndex() const { return mCurIndex; }
  RanksBase* currentPart() const { return mCurRanks.get(); }
  // Sends a list request only when the tab differs from the one shown; the tab changes over when
  // the reply comes.
  void OnTab(int tab);
  // True goes back a page, false goes forward.
  void OnPage(bool pre);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  RanksBase* FetchPart(int tab);
  void onChangeRank(int type, int begain);
  void RefreshRankLabel();
  void RefreshTabs();
  void checkBtnArrow(int cur);
  engine::GameObject* TabButton(int tab) const;

  engine::Ref<RanksBase> ranksBase[kTabs];
  int mCurIndex = 0;
  engine::Ref<RanksBase> mCurRanks;
  std::optional<RankDatas> mData;
  std::shared_ptr<module_rank::PBS2CRankList> mRankList;
  std::map<int, int> mDicTypeNum;
};
