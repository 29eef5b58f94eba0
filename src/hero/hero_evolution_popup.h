/*
 * Declares the two popups and the record passed between them. HeroEvolutionPopup is driven by
 * messages: initialize and onRefreshData only send requests, and InitInfos and onEvolution do the
 * work when the answers come in. What it learns is kept in private flags and in two HeroDatas,
 * which the click and the success handler read later. HeroEvoFinishPopup needs no server answer,
 * as its bundle carries copies of both records under "data1" and "data2". Widget references are
 * public and may be empty, so the code checks them before use.
 */
#pragma once
// The hero evolution popup: a team hero now and after its next evolution
// step, the three requirements (level, soul fragments, silver) and the
// request; after a success a short effect and the result popup that compares
// both states.
#include <memory>
#include <string>

#include "core/msg_manager.h"
#include "hero/hero_widgets.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/item_card.h"

// One side of the comparison, handed to the result popup.
struct HeroDatas {
  // True for the hero at package position 1, who is shown under the player's name. InitInfos fills
  // this struct by position, so new fields go at the end and reordering would mix up the values.
  bool mRole = false;
  int mHeroId = 0;
  // Number of evolution steps done; the result popup shows it as "+1".
  int mHeroEvo = 0;
  int mHeroAtc = 0;
  // The caption text ready for display, not the type number from the hero's row.
  std::string mHeroAtcType;
  int mHeroHp = 0;
  int mHerowDef = 0;
  int mHerofDef = 0;
  int mHeroPower = 0;
};

// Registered with the message manager from Start to OnDestroy. The evolve button, the team row and
// the glow follow the last server answer, so the popup is of use only once the first has come.
class HeroEvolutionPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr int kFrameHeight = 800;
  static constexpr const char* kPath = "panels/HeroEvolutionPopup";
  static constexpr int kButtonGlow = 7000101;
  static constexpr int kSuccessEffect = 7000102;
  // Both the length of the effect and the wait before the result popup opens, so the result does
  // not cover the effect.
  static constexpr float kSuccessSeconds = 1.6f;
  // Longer than kSuccessSeconds, so a quick success usually unlocks the button first;
  // mClickGeneration settles which timer may.
  static constexpr float kClickLock = 2.0f;

  HeroEvolutionPopup() = default;
  HeroEvolutionPopup(const HeroEvolutionPopup& o);
  ~HeroEvolutionPopup() override;

  // References listed from here to tpHeros are carried over by the copy constructor, which names
  // them one by one.
  engine::Ref<engine::GameObject> mButtonEvo, mBtnGetSoul, mGoTip;
  engine::Ref<uikit::UISprite> mSpriteBg;
  engine::Ref<engine::Transform> mTransRoot, mTransEffectRoot;
  engine::Ref<uikit::UITexture> mTexBg, mTexRoleCard;
  engine::Ref<HeroOrientation> mHeroType;
  engine::Ref<uikit::UILabel> mLabelHeroName, mLabelPower1, mLabelPower2, mLabelAtc1, mLabelAtc2, mLabelAtcCount1,
      mLabelAtcCount2, mLabelBloodCount1, mLabelBloodCount2, mLabelwDefCount1, mLabelwDefCount2, mLabelfDefCount1,
      mlabelfDefCount2, mLabelCurSoul, mLabelCost, mLabelLevelName, mLabelName, mLabelTalent, mlabelTalentTitle,
      mLabelEvoLevel, mLabelCur, mLabelCurEvo, mLabelNextEvo;
  engine::Ref<TpTeamTopHeros> tpHeros;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "HeroEvolutionPopup"; }
  void InitInfos(const BundlePtr& bundle);
  void onRefreshData(int index);
  void onReFreshHeroCard(int heroId, int level);
  void onSetEmpty();
  void onClickEvolution(engine::GameObject* go);
  void onGetSoul(engine::GameObject* go);
  void onClickBack(engine::GameObject* go);
  bool onBackKey() override;
  void onResetBtnEvo();
  void onEvolution(const BundlePtr& bundle);

  int packPos() const { return mPackPos; }
  bool levelEnough() const { return mLevelEnough; }
  bool materialEnough() const { return mMaterailEnough; }
  bool silverEnough() const { return mSilverEnough; }
  bool clickLocked() const { return isClick; }
  engine::GameObject* buttonGlow() const { return mEffectBtn.get(); }
  ItemCard* soulCard() const { return mItemCard.get(); }
  // Both return the live record, which the next InitInfos overwrites in place; copy it to keep it.
  // after() is not rewritten for a hero without a next form.
  const HeroDatas& before() const { return *mInfoData1; }
  const HeroDatas& after() const { return *mInfoData2; }
  std::string panelClassName() const override { return "HeroEvolutionPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetButtonEnabled(bool enabled);
  void ShowFullyEvolved();

  // Position in the hero package, not the index in the team; -1 until initialize finds a team.
  int mPackPos = -1;
  int mResId = -1;
  engine::Ref<ItemCard> mItemCard;
  // Results of the last InitInfos, read by onClickEvolution without being worked out again.
  bool mLevelEnough = true;
  bool mMaterailEnough = true;
  bool mSilverEnough = true;
  bool isMax = false;
  bool isClick = false;
  // Raised by each accepted click and by the end of the success effect. An unlock timer acts only
  // if the number is still the one it was started with.
  int mClickGeneration = 0;
  engine::Ref<engine::GameObject> mEffectBtn, mEffectHeroEvo;
  // Never null: made with the popup and written through, not replaced, so before() and after() may
  // dereference them unchecked.
  std::shared_ptr<HeroDatas> mInfoData1 = std::make_shared<HeroDatas>();
  std::shared_ptr<HeroDatas> mInfoData2 = std::make_shared<HeroDatas>();
};

// Shows both states side by side. It closes itself on a tap or the back key, but not before
// mCanBack is set.
class HeroEvoFinishPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/HeroEvoFinishPopup";
  static constexpr int kSceneEffect = 3000005;
  // The frame opens to hold the rows' captions and both sides (the values' 270 ran its names over it).
  static constexpr int kFrameWidth = 580;

  HeroEvoFinishPopup() = default;
  // The default copy will do here, as there is no shared record to separate.
  HeroEvoFinishPopup(const HeroEvoFinishPopup&) = default;

  engine::Ref<uikit::UILabel> mLabelName1, mLabelName2, mLabelEvo1, mLabelEvo2, mLabelPower1, mLabelPower2,
      mLabelAtcType1, mLabelAtcType2, mLabelAtc1, mLabelAtc2, mLabelHp1, mLabelHp2, mLabelwDef1, mLabelwDef2,
      mLabelfDef1, mLabelfDef2, mLabelTalent;
  engine::Ref<uikit::UITexture> mTexHero;
  engine::Ref<uikit::UIPanel> mPanelTitle, mPanelInfos;
  engine::Ref<uikit::UIWidget> mWidgetBg;
  engine::Ref<engine::GameObject> mBtnBack;

  void initialize(const BundlePtr& bundle) override;
  void onPlayTweens();
  void onPlayerInfoTweens();
  void onClickBack(engine::GameObject* go);
  bool onBackKey() override;
  bool canBack() const { return mCanBack; }
  std::string panelClassName() const override { return "HeroEvoFinishPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Set when the title has opened, or at once if initialize gives up or there is no title.
  bool mCanBack = false;
};
