#pragma once
// The upgrade tab of the team screen: the level, experience and values of the
// hero at one team position beside the next level's, and four experience
// books. A book flies into the bar and asks the server to use it; the reply
// turns the bar once per level gained and, when a level was passed, the
// attribute change popup shows the summed gains. The books' counts follow the
// bag.
#include <array>
#include <memory>

#include "core/msg_manager.h"
#include "hero/hero_widgets.h"
#include "team/hero_team_base.h"
#include "ui/motion/experience_bar.h"
#include "uikit/ui_label.h"

namespace module_hero {
class PBHeroAttrChange;
}

class TpUpgrade : public HeroTeamBase, public IMsgHandler {
 public:
  static constexpr std::array<int, 4> expBooKIds = {21401, 21402, 21403, 21404};
  static constexpr std::array<int, 4> useLevels = {1, 10, 20, 40};

  TpUpgrade() { mType = tpType::tPheroUpgrade; }
  TpUpgrade(const TpUpgrade& o);
  ~TpUpgrade() override;

  engine::Ref<engine::Transform> mTransEffectRoot;
  engine::Ref<uikit::UILabel> mLabelAtc1, mLabelAtc2, mLabelLvCount1, mLabelLvCount2;
  engine::Ref<uikit::UILabel> mLabelAtcCount1, mLabelAtcCount2, mLabelBloodCount1, mLabelBloodCount2;
  engine::Ref<uikit::UILabel> mLabelwDefCount1, mLabelwDefCount2, mLabelfDefCount1, mLabelfDefCount2;
  engine::Ref<uikit::UILabel> mLabelExp;
  engine::Ref<ExperienceBar> mExpBar;
  engine::Ref<engine::GameObject> mEffectUp1, mEffectUp2, UpEffect;
  engine::Ref<engine::GameObject> mGoBookRoot, mGoTip, mBtnBack;
  std::array<engine::Ref<ItemExpBook>, 4> stuffGridItem;

  void setDepth(int mainDepth) override;
  void InitInfos(int teamPos) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "TpUpgrade"; }

  // The reply of the next-level preview.
  void InitInfos(const BundlePtr& bundle);
  void onClickExpPill(ItemExpBook* book);
  void onLongPress(ItemExpBook* book);
  void setUserEffect(int index, int itemId);
  void onUserPill(const BundlePtr& bundle);
  // The books' counts follow the bag, so that a use the server refused shows again.
  void onRefreshStuff();
  void setBarValue(bool isCirt);
  void onUpgrade(ExperienceBar* bar);
  void onFinish(ExperienceBar* bar);
  void checkLevel(bool setBar);
  // Back to the information tab of the same position.
  void onClickBack(engine::GameObject* go = nullptr);

  int packPos() const { return mPackPos; }
  int currentLevel() const { return mCurrentLevel; }
  bool isMaxLevel() const { return isMax; }
  const module_hero::PBHeroAttrChange* heroAttrChange() const { return m_heroAttrChange.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Listen();
  void OnDestroy() override;

 private:
  void UseBook(ItemExpBook* book);
  void refreshBooks();
  bool Turning() const;

  int mTeamPos = -1;
  int mPackPos = -1;
  int mCurrentLevel = 0;
  bool isMax = false;
  bool isUpFinished = false;
  std::shared_ptr<module_hero::PBHeroAttrChange> m_heroAttrChange;
};
