#pragma once
// The lucky wheel: twelve reward cells in a ring. The server says how many
// spins are left, when the next one comes, what the cells hold and what a
// spin wins; the page runs a highlight round the ring that speeds up, runs
// and slows down onto the won cell, then shows the reward. The start button
// takes no tap while a spin is asked for or running, and every spin counts
// its steps from the start.
#include <map>
#include <vector>

#include "activity/hall/award_template_base.h"
#include "drop/module_drop.pb.h"
#include "engine/transform.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"

class CardBase;
class ItemCtrlBaseTips;
class UILabelCountDown;

class LuckyWheelAward : public engine::Behaviour {
 public:
  LuckyWheelAward() = default;
  LuckyWheelAward(const LuckyWheelAward&) = default;

  engine::Ref<engine::GameObject> mGoUnOpen;
  engine::Ref<engine::GameObject> mGoOpen;
  engine::Ref<ItemCtrlBaseTips> cTips;
  engine::Ref<uikit::UILabel> mLabelCount;

  void onInitAward(const module_drop::PBDropList* list);
  void onChangeSatution(bool isOpen);
  void onGiveAward();
  void OnPress(bool isPressed);
  bool hasList() const { return mHasList; }
  // The card shown now (null before any).
  CardBase* shownCard() const;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  CardBase* Place(CardBase* card);

  module_drop::PBDropList mList;
  bool mHasList = false;
  engine::Ref<CardBase> card1, card2, card3;
  engine::Vector3 mVectorScale{0.83f, 0.83f, 0.83f};
  engine::Vector3 mVectorPosition{0, 80, 0};
};

class ActiveLuckyWheel : public AwardTemplateBase {
 public:
  static constexpr const char* kSpin = "Sequence(Repeat(r,Sequence(Delay(t),CallFunc(change))),Delay(1),CallFunc(end))";

  ActiveLuckyWheel() = default;
  ActiveLuckyWheel(const ActiveLuckyWheel& o)
      : AwardTemplateBase(o), _contentPanel(o._contentPanel), _uiPanel(o._uiPanel), mGoAwardPrefab(o.mGoAwardPrefab),
        mButtonStar(o.mButtonStar), mGoWord(o.mGoWord), mTransTop(o.mTransTop), mLabelEndTip(o.mLabelEndTip),
        mLabelNextTime(o.mLabelNextTime), mLabelEndTime(o.mLabelEndTime), mLabelTimes(o.mLabelTimes),
        mTransRoots(o.mTransRoots) {}

  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UIPanel> _uiPanel;
  engine::Ref<engine::GameObject> mGoAwardPrefab;
  engine::Ref<engine::GameObject> mButtonStar;
  engine::Ref<engine::GameObject> mGoWord;
  engine::Ref<engine::Transform> mTransTop;
  engine::Ref<uikit::UILabel> mLabelEndTip;
  engine::Ref<uikit::UILabel> mLabelNextTime;
  engine::Ref<uikit::UILabel> mLabelEndTime;
  engine::Ref<uikit::UILabel> mLabelTimes;
  std::vector<engine::Ref<engine::Transform>> mTransRoots;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  void refreshData(const AwardClass& info);
  void onStarRotateWheel();
  void onCdFinish();
  void onChangeTime();
  void onEndRotate();

  // Steps of a spin that wins `awardId`.
  static int StepsFor(int awardId) { return awardId < 4 ? awardId + 47 : awardId + 35; }
  LuckyWheelAward* cell(int itemId) const;
  const std::map<int, engine::Ref<LuckyWheelAward>>& cells() const { return mDicTagAwards; }
  float stepTime() const { return disTime; }
  int stepCount() const { return mCount; }
  int totalSteps() const { return mTotalTimes; }
  bool spinning() const { return mSpinning; }
  bool countingDown() const { return isCding; }
  // The key of the highlighted cell, 0 when none is.
  int highlighted() const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void listen();
  void onCheckNextTime(int times, int nextTime);
  void fill(const BundlePtr& bundle);
  void spin(const BundlePtr& bundle);
  void resetWheel();

  std::map<int, engine::Ref<LuckyWheelAward>> mDicTagAwards;
  bool isCding = false;
  bool mSpinning = false;
  float disTime = 0.3f;
  int mAwardId = -1;
  int mCount = 0;
  int mTotalTimes = 0;
};
