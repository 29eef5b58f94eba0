#pragma once
// The team screen: the battle team's hero at one position (picture over a
// background, name line, power, aptitude, class), the strip of the team's
// heroes, the tab buttons and the tab manager's area below. Slides, the
// arrows and the strip move through the positions that hold a hero; a tap on
// the picture opens the hero's details. It sends nothing itself: the tabs
// do, and the screen redraws on the replies' bus events.
#include <array>
#include <string>

#include "core/msg_manager.h"
#include "hero/hero_widgets.h"
#include "player/reddot/red_dot_manager.h"
#include "team/hero_team_base.h"
#include "team/tp_hero_item.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/ui_gesture.h"

class HeroTeamPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/HeroTeamPopup";
  static constexpr int kFrameHeight = 860;

  HeroTeamPopup() = default;
  HeroTeamPopup(const HeroTeamPopup& o);
  ~HeroTeamPopup() override;

  engine::Ref<uikit::UITexture> mTexBg;
  engine::Ref<uikit::UITexture> mTexRoleCard;
  engine::Ref<engine::GameObject> mGoBtnBack;
  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<TpManager> mTpmanager;
  engine::Ref<engine::GameObject> mBtnHeroInfos, mBtnHeroUpgrade, mBtnHeroEvolution, mBtnHeroXinJi, mBtnAdvance;
  engine::Ref<engine::GameObject> mBtnPreview, mBtnNext;
  engine::Ref<uikit::UILabel> mLabelName, mLabelPower, mLabelZiZhi;
  engine::Ref<HeroOrientation> mHeroType;
  engine::Ref<TpTeamTopHeros> mTopHeros;
  std::array<engine::Ref<engine::GameObject>, 4> mRedDots;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "HeroTeamPopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "HeroTeamPopup"; }

  void onRefershHero(bool force = false);
  void onReFreshHeroCard(int heroId, int level);
  void onClickInfo(engine::GameObject* go = nullptr);
  void onClickUpgrade(engine::GameObject* go = nullptr);
  void onClickEvolution(engine::GameObject* go = nullptr);
  void onClickXinJi(engine::GameObject* go = nullptr);
  void onClickAdvance(engine::GameObject* go = nullptr);
  void onCardsRootSlide(engine::GameObject* go, UIGesture::Directions direction, engine::Vector2 speed);
  void onPreview(engine::GameObject* go = nullptr);
  void onNext(engine::GameObject* go = nullptr);
  void onSelect(int teamPos);
  void onClickCardInfo(engine::GameObject* go = nullptr);
  void onBackPop(engine::GameObject* go = nullptr);
  void onRefreshRedDot();
  void onSetTabDot();
  void onSetTabDot(const TeamPosStatus& status);

  // A slot of the strip: the six positions, then the support team (6).
  TpHeroItem* slot(int index) const;
  int curTeamPos() const { return mCurTeamPos; }
  int teamCount() const { return mTeamCount; }
  int packPos() const { return mPackPos; }
  HeroTeamType teamType() const { return mTeamType; }
  const std::string& backgroundPath() const { return mTexName; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void InitHeroInfo();
  void WriteNameLine(int heroId, int level);
  void Move(int step);
  void ChooseTab(HeroTeamType type, tpType tab);
  void ShowPendingTab();
  void Check(const engine::Ref<engine::GameObject>& button);

  bool isInit = false;
  bool isRoleUp = false;
  bool mTabPending = false;
  int mOpenFrame = 0;
  std::string mTexName;
  int mCurTeamPos = 0;
  int mTeamCount = 6;
  int mPackPos = 1;
  int mResId = -1;
  HeroTeamType mTeamType = HeroTeamType::Infos;
};
