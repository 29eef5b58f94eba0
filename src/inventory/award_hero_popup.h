#pragma once
// A newly gained hero shown full size with its name, aptitude, orientation,
// a voice line and an effect; it tells when the hero was already owned and
// turned into souls, and on closing hands the drops actually received to the
// gain popup.
#include <memory>
#include <string>

#include "drop/module_drop.pb.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class AwardHeropopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/partner/AwardHeroPopup";
  static constexpr int kEffectId = 3000005;

  AwardHeropopup() = default;
  AwardHeropopup(const AwardHeropopup& o)
      : PanelBase(o), mTexHero(o.mTexHero), mPanelTitle(o.mPanelTitle), mWidgetBg(o.mWidgetBg), mBtnBack(o.mBtnBack),
        mHeroOrient(o.mHeroOrient), mLabelHeroName(o.mLabelHeroName), mLabelChangeTip(o.mLabelChangeTip) {}

  engine::Ref<uikit::UITexture> mTexHero;
  engine::Ref<engine::GameObject> mPanelTitle;
  engine::Ref<uikit::UIWidget> mWidgetBg;
  engine::Ref<engine::GameObject> mBtnBack;
  engine::Ref<engine::GameObject> mHeroOrient;
  engine::Ref<uikit::UILabel> mLabelHeroName;
  engine::Ref<uikit::UILabel> mLabelChangeTip;

  void initialize(const BundlePtr& bundle) override;
  void onCompareDrop();
  void onInitHero();
  void onPlayTweens();
  void onPlayerInfoTweens() { mCanBack = true; }
  void onClickBack(engine::GameObject* go);
  bool onBackKey() override;

  bool canBack() const { return mCanBack; }
  bool same() const { return mSame; }
  int heroId() const { return mHeroId; }
  int soulCount() const { return mSoulCount; }
  std::string panelClassName() const override { return "AwardHeropopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  bool mCanBack = false;
  bool mSame = true;
  int mHeroId = -1;
  int mSoulCount = 0;
  std::shared_ptr<module_drop::PBDropList> mList;
  std::shared_ptr<module_drop::PBDropList> mRealList;
};
