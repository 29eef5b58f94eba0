#pragma once
// The result screen of a won fight: a title scroll with one to three stars,
// the role's and the heroes' experience bars, the dropped items in a strip and,
// for some fights, a line of rounds or damage. The first tap finishes every
// animation at once; once settled a tap leaves: the battle's story, the
// tutorial triggers, the fight-end event with where to go next, and the close.
#include <memory>
#include <vector>

#include "battle_view/battle_win_items.h"
#include "core/msg_manager.h"
#include "drop/module_drop.pb.h"
#include "engine/math.h"
#include "ui/panel_base.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_tweener.h"

enum class BattleFinishJumpTo : int;
class GridListPipe;
class TweenerBase;

// The drop strip's entries from a drop list: numerical drops summed by kind
// (hero soul, silver, guild contribution and gold put first), experience
// counted but not listed, every other entry as it came.
struct WinDrops {
  std::vector<module_props::PBPropsInfo> list;
  int64_t roleExp = 0;
  int64_t heroExp = 0;
};
WinDrops AggregateWinDrops(const module_drop::PBDropList& drops);

// Ends a kit tween now as its own end would: end value, off, finish callbacks.
void FinishUITweener(uikit::UITweener* tween);

class BattleWinPopup : public PanelBase, public IMsgHandler {
 public:
  std::string panelClassName() const override { return "BattleWinPopup"; }
  static constexpr const char* kPath = "panels/BattleWinPopup";
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> _juanzhou_di;
  engine::Ref<uikit::UIPanel> _juanzhou_cliping;
  engine::Ref<engine::GameObject> faceAni;
  engine::Ref<ExperienceBar> expBar;
  engine::Ref<engine::GameObject> buttonOK, buttonEnterAgain;
  engine::Ref<uikit::UIPanel> subPanel;
  engine::Ref<BattleWinHeroItem> heroPrefab;
  engine::Ref<engine::GameObject> panelExp;
  engine::Ref<engine::GameObject> starPrefab;
  std::vector<float> starsRotationZ;
  std::vector<engine::Vector3> starsPositions;
  engine::Ref<uikit::UIPanel> dropCanvas;
  engine::Ref<engine::GameObject> buttonDropNext, buttonDropPrevious;
  engine::Ref<BattleWinDropItem> dropPrefab;
  engine::Ref<engine::GameObject> m_BattleNoDrops;
  engine::Ref<engine::GameObject> m_HitOrRoundRoot;
  engine::Ref<uikit::UILabel> m_HitOrRoundLabel, m_HOR_Front, m_HOR_Back;
  engine::Ref<uikit::UILabel> m_TeamDeadTip;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "BattleWinPopup"; }
  bool onBackKey() override;
  void OnDestroy() override;

  void onBack(BattleFinishJumpTo jumpto, const BundlePtr& jump_data);
  void onBack(engine::GameObject* go);
  void onEndAni(engine::GameObject* go);
  void onEnterAgain(engine::GameObject* go);
  void onHeroClick(BattleWinHeroItem* item);
  void onDropMovePrevious(engine::GameObject* go);
  void onDropMoveNext(engine::GameObject* go);
  void onDropMoveableChange(bool movePrevious, bool moveNext);

  void startAnim(float delay, int stars);
  void MoveTitleGo(float delay);
  void RotateGlow(float duration);
  void SmashStar(int stars, float duration);

  int endAni = 0;
  int hasWaitLevelUp = 0;
  bool islevelup = false;
  bool isShowFlower = true;
  bool mEnteringAgain = false;
  int battleId = 0;
  float _moveTittleTime = 0.4f;
  engine::Ref<GridListPipe> mGridList;
  engine::Ref<uikit::UILabel> mTeamDeadTipLabel;
  engine::Ref<engine::GameObject> maskGo;
  std::vector<engine::Ref<TweenerBase>> just4TweenBase;
  std::vector<engine::Ref<uikit::UITweener>> just4UITweener;

  // What the screen was filled with.
  const std::vector<module_props::PBPropsInfo>& dropList() const { return mDropList; }
  const std::vector<engine::Ref<BattleWinHeroItem>>& heroItems() const { return mHeroItems; }
  const std::vector<engine::Ref<engine::GameObject>>& stars() const { return mStars; }
  const std::string& verdictKey() const { return mVerdictKey; }
  bool leaving() const { return mLeft; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Transform* Find(const char* path) const;
  // A wait of the animation that one tap finishes.
  void Wait(float seconds, std::function<void()> then, bool finishable = true);
  void SetMaskTap(bool set);
  void ShowCountLine(const std::string& number, const std::string& before, const std::string& after);
  void FillHeroes(const module_drop::PBDropDetail& detail, int64_t roleExp, int64_t heroExp);
  void LeaveAfterStory(BattleFinishJumpTo jumpto, const BundlePtr& jump_data);

  std::vector<module_props::PBPropsInfo> mDropList;
  std::vector<engine::Ref<BattleWinHeroItem>> mHeroItems;
  std::vector<engine::Ref<engine::GameObject>> mStars;
  std::string mVerdictKey;
  bool mMaskTapSet = false;
  bool mLeft = false;
};
