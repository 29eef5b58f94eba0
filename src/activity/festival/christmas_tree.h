#pragma once
// The festive tree: shaking the phone (or tapping the gift button) shakes the
// tree. A shake uses a free shake or, after a confirmation, gold; the server
// answers with a gift box that drops under the tree and, when tapped, opens
// and hands its items to the gain popup. A shake counts when an axis jumps by
// more than 1.5 g from one frame to the next, in its positive direction; a
// shake the server refuses makes the page ready again.
#include <functional>
#include <string>
#include <vector>

#include "activity/hall/award_template_base.h"
#include "christmas_tree/module_christmas_tree.pb.h"
#include "engine/animation.h"
#include "engine/transform.h"
#include "props/module_props.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_texture.h"

class UILabelCountDown;

using getGiftFinish = std::function<void()>;

class ChristmasGift : public engine::Behaviour {
 public:
  static constexpr const char* mTitleTop = "textures/active/icon_gift_gai";
  static constexpr const char* mTitleBot = "textures/active/icon_gift_di";
  static constexpr const char* mEnd = ".jpg";
  // The kinds of gift the tree's page counts (1 to this).
  static constexpr int kGiftKinds = 3;

  ChristmasGift() { RegisterMethod("OnClick", &ChristmasGift::OnClick); }
  ChristmasGift(const ChristmasGift& o)
      : engine::Behaviour(o), mGoEffectFocus(o.mGoEffectFocus), mTexTop(o.mTexTop), mTexBottom(o.mTexBottom),
        mAniControl(o.mAniControl), mShowName(o.mShowName), mOpenName(o.mOpenName) {}

  getGiftFinish onFinish;
  engine::Ref<engine::GameObject> mGoEffectFocus;
  engine::Ref<uikit::UITexture> mTexTop;
  engine::Ref<uikit::UITexture> mTexBottom;
  engine::Ref<engine::Animation> mAniControl;
  std::string mShowName;
  std::string mOpenName;

  int TypeGift() const { return mTypeGift; }
  void set_TypeGift(int type);
  void set_Props(std::vector<module_props::PBPropsInfo> props) { mProps = std::move(props); }
  void InitColor();
  void onShowFocus();
  void onPlayAnimation(bool show);
  void OnClick();
  void onShowGift();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  void load(const std::string& path, uikit::UITexture* target);

  int mTypeGift = -1;
  std::vector<module_props::PBPropsInfo> mProps;
  bool mDestroyed = false;
};

class FestivalActiveChrismasTree : public AwardTemplateBase {
 public:
  static constexpr float mAcce = 1.5f;

  FestivalActiveChrismasTree() = default;
  FestivalActiveChrismasTree(const FestivalActiveChrismasTree& o)
      : AwardTemplateBase(o), mBtnGetGift(o.mBtnGetGift), mBtnIntroduce(o.mBtnIntroduce),
        mGoCurGetFree(o.mGoCurGetFree), mGoCurGetGold(o.mGoCurGetGold), mGoTimeLeft(o.mGoTimeLeft),
        mGoMaskPart(o.mGoMaskPart), mTopPart(o.mTopPart), mBottomPart(o.mBottomPart), mCenterPart(o.mCenterPart),
        mLabelEndTime(o.mLabelEndTime), mLabelNextFreeTime(o.mLabelNextFreeTime),
        mLabelCurFreeTime(o.mLabelCurFreeTime), mLabelGold(o.mLabelGold), mLabelOpenLevel(o.mLabelOpenLevel),
        mLabelGifts(o.mLabelGifts), mGift(o.mGift), mAniTree(o.mAniTree), mNametree(o.mNametree),
        _contentPanel(o._contentPanel), _uiPanel(o._uiPanel), _MaskpartPanel(o._MaskpartPanel) {}

  engine::Ref<engine::GameObject> mBtnGetGift;
  engine::Ref<engine::GameObject> mBtnIntroduce;
  engine::Ref<engine::GameObject> mGoCurGetFree;
  engine::Ref<engine::GameObject> mGoCurGetGold;
  engine::Ref<engine::GameObject> mGoTimeLeft;
  engine::Ref<engine::GameObject> mGoMaskPart;
  engine::Ref<engine::Transform> mTopPart;
  engine::Ref<engine::Transform> mBottomPart;
  engine::Ref<engine::Transform> mCenterPart;
  engine::Ref<uikit::UILabel> mLabelEndTime;
  engine::Ref<uikit::UILabel> mLabelNextFreeTime;
  engine::Ref<uikit::UILabel> mLabelCurFreeTime;
  engine::Ref<uikit::UILabel> mLabelGold;
  engine::Ref<uikit::UILabel> mLabelOpenLevel;
  std::vector<engine::Ref<uikit::UILabel>> mLabelGifts;
  engine::Ref<ChristmasGift> mGift;
  engine::Ref<engine::Animation> mAniTree;
  std::string mNametree;
  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UIPanel> _uiPanel;
  engine::Ref<uikit::UIPanel> _MaskpartPanel;

  void setData(const AwardClass& /*info*/) override {}
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void onGetGift();
  void onIntroduce() {}
  void onRefreshButton() { isReady = true; }
  void InitInfo(const BundlePtr& bundle);
  void onShakeResult(const BundlePtr& bundle);
  void onSetShakeTime(const module_christmas_tree::PBChristmasTreeShakeTimesNotify& notify);

  bool ready() const { return isReady; }
  int treeId() const { return mTreeId; }
  int freeTimes() const { return mFreeTime; }
  int buyGold() const { return mBuyGold; }
  UILabelCountDown* countDown() const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void InitPanelFix();
  // A positive jump of more than mAcce from the last frame's reading.
  bool Jolted(float now, float& last);

  int mTreeId = -1;
  int mDropType = -1;
  bool isReady = true;
  bool mLocked = false;
  bool mAsked = false;  // a shake is on its way to the server
  engine::Ref<UILabelCountDown> mCountDown;
  int mFreeTime = -1;
  int mBuyGold = -1;
  float oldAcceX = 0, oldAcceY = 0, oldAcceZ = 0;
};
