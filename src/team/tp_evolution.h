#pragma once
// The evolution tab of the team screen: for the hero of one team position,
// the stage now and next, the four combat values with the evolution's gains,
// the talent it brings, the soul fragments held and needed and the silver
// cost, and the evolve button. The server sends the numbers: the tab asks
// for them whenever it shows a position and after each evolution.
#include <string>

#include "core/msg_manager.h"
#include "team/hero_team_base.h"
#include "uikit/ui_label.h"
#include "widgets/cards/item_card.h"

class TpEvolution : public HeroTeamBase, public IMsgHandler {
 public:
  TpEvolution() { mType = tpType::tPheroEvolution; }
  TpEvolution(const TpEvolution& o);
  ~TpEvolution() override;

  engine::Ref<engine::GameObject> mPanelTp, mButtonEvo;
  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<uikit::UILabel> mLabelEvoCount1, mLabelEvoCount2, mLabelAtc1, mLabelAtc2, mLabelAtcCount1,
      mLabelAtcCount2, mLabelBloodCount1, mLabelBloodCount2, mLabelwDefCount1, mLabelwDefCount2, mLabelfDefCount1,
      mlabelfDefCount2, mLabelCurSoul, mLabelCost, mLabelName, mLabelTalent;

  void setDepth(int mainDepth) override;
  void InitInfos(int teamPos) override;
  void onRefreshInfos() override {}

  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "TpEvolution"; }

  // The redraw from the evolution information's bundle.
  void InitInfos(const BundlePtr& bundle);
  void onEvolution(const BundlePtr& bundle);
  void onClickEvolution(engine::GameObject* go = nullptr);
  void onSetEmpty();

  int packPos() const { return mPackPos; }
  bool levelEnough() const { return mLevelEnough; }
  bool materialEnough() const { return mMaterailEnough; }
  bool silverEnough() const { return mSilverEnough; }
  bool max() const { return isMax; }
  ItemCard* card() const { return mItemCard.get(); }

  // The hidden template the team screen's tab manager copies.
  static TpEvolution* BuildTemplate(engine::GameObject* parent);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetButtonEnabled(bool enabled);
  void Listen();

  int mPackPos = -1;
  engine::Ref<ItemCard> mItemCard;
  bool mLevelEnough = true;
  bool mMaterailEnough = true;
  bool mSilverEnough = true;
  bool isMax = false;
};
