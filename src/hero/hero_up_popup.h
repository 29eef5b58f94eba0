/*
 * Declares a popup that is panel and message handler in one object, so server replies reach the
 * same instance that draws them. The widget references are public, while the run state is private
 * and read through const getters. That state ties the replies to the bar: the use reply sets the
 * goal, the wraps move the shown level, and the finish clears the round.
 */
#pragma once
// The hero level-up popup: one team hero's values now and after one more
// level, its experience against the next level, and four experience books.
// A book flies into the hero and asks the server to use it; the reply runs
// the bar through every level gained and, once a level was passed, opens
// the attribute change popup with the summed change.
#include <array>
#include <memory>
#include <vector>

#include "core/msg_manager.h"
#include "engine/texture.h"
#include "hero/hero_widgets.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

namespace module_hero {
// A declaration is enough, since the header holds the change only through a shared_ptr and a plain
// pointer.
class PBHeroAttrChange;
class PBHeroFightInfo;
}  // namespace module_hero

class HeroUpPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr int kFrameHeight = 800;
  static constexpr const char* kPath = "panels/HeroUpPopup";
  static constexpr int kLevelUpEffect = 7000201;
  static constexpr float kEffectSeconds = 1.8f;
  static constexpr std::array<int, 4> kBookIds = {21401, 21402, 21403, 21404};
  // Pairs by index with kBookIds: the third book, 21403, asks for player level 20.
  static constexpr std::array<int, 4> kUseLevels = {1, 10, 20, 40};

  HeroUpPopup() = default;
  HeroUpPopup(const HeroUpPopup& o);
  ~HeroUpPopup() override;

  engine::Ref<uikit::UITexture> mTexBg;
  engine::Ref<uikit::UITexture> mTexRoleCard;
  engine::Ref<HeroOrientation> mHeroType;
  engine::Ref<uikit::UILabel> mLabelName;
  engine::Ref<uikit::UILabel> mLabelPower1, mLabelPower2;
  engine::Ref<uikit::UILabel> mLabelAtc1, mLabelAtc2;
  engine::Ref<uikit::UILabel> mLabelAtcCount1, mLabelAtcCount2;
  engine::Ref<uikit::UILabel> mLabelwDefCount1, mLabelwDefCount2;
  engine::Ref<uikit::UILabel> mLabelfDefCount1, mLabelfDefCount2;
  engine::Ref<uikit::UILabel> mLabelBloodCount1, mLabelBloodCount2;
  engine::Ref<uikit::UILabel> mLabelLvCount1, mLabelLvCount2;
  engine::Ref<uikit::UILabel> mLabelEvoTip;
  engine::Ref<uikit::UILabel> mLabelExp;
  engine::Ref<ExperienceBar> mExpBar;
  engine::Ref<engine::GameObject> mBtnRoleUp;
  engine::Ref<engine::GameObject> mGoTip;
  engine::Ref<engine::GameObject> mGoBookRoot;
  // A book's Index() is its place in this vector; setUserEffect looks it up that way.
  std::vector<engine::Ref<ItemExpBook>> stuffGridItem;
  engine::Ref<TpTeamTopHeros> tpHeros;
  engine::Ref<engine::Transform> mTransEffectRoot;
  engine::Ref<engine::Transform> mTransHeroUp;
  // These two are switched active for the length of a bar run, whereas UpEffect is shown and
  // hidden by its scale.
  engine::Ref<engine::GameObject> mEffectUp1, mEffectUp2;
  engine::Ref<engine::GameObject> UpEffect;

  void initialize(const BundlePtr& bundle) override;
  void onRefreshData(int index);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "HeroUpPopup"; }
  void InitInfos(const BundlePtr& bundle);
  void onReFreshHeroCard(int heroId, int level);
  void checkLevel(bool setBar);
  void onClickExpPill(ItemExpBook* book);
  void onLongPress(ItemExpBook* book);
  void setUserEffect(int index, int itemId);
  void onUserPill(const BundlePtr& bundle);
  void onRefreshStuff();
  void setBarValue(bool isCirt);
  void onUpgrade(ExperienceBar* bar);
  void onFinish(ExperienceBar* bar);
  void onInitEffectUp();
  void ResetUpEffect();
  void onClickRoleUp(engine::GameObject* go);
  void onClickBack(engine::GameObject* go);
  bool onBackKey() override;

  int packPos() const { return mPackPos; }
  int currentLevel() const { return mCurrentLevel; }
  bool isMaxLevel() const { return isMax; }
  // Null while no change is waiting. The popup keeps ownership, and the pointer ends with the
  // waiting sum.
  const module_hero::PBHeroAttrChange* heroAttrChange() const { return m_heroAttrChange.get(); }
  engine::GameObject* levelUpEffect() const { return mEffectHeroUp.get(); }
  std::string panelClassName() const override { return "HeroUpPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void UseBook(ItemExpBook* book);

  // Stays -1 until the first info reply; checkLevel does nothing before that.
  int mPackPos = -1;
  // The level on show, which trails the stored hero's level while the bar still has wraps to run.
  int mCurrentLevel = 0;
  int mResId = -1;
  bool isMax = false;
  // Set by each wrap and cleared once onFinish has shown the change.
  bool isUpFinished = false;
  // Decided anew by each use reply: true if the stored level is above the shown one.
  bool reqLevel = false;
  std::shared_ptr<module_hero::PBHeroAttrChange> m_heroAttrChange;
  // Holds the running level-up effect and so blocks a second one.
  engine::Ref<engine::GameObject> mEffectHeroUp;
};
