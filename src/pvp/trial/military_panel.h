/*
 * Declares the trial screen, a panel that is also a message handler, together with the watcher
 * that stands between the enter request and the screen. The watcher lives in a static pointer of
 * the panel class, so it exists without any panel being open. Once open, the panel keeps its mode
 * in mflood and the trial record in mInfo, and its button handlers act according to both. Arriving
 * at the opponent and the entry of the two rows are separate private steps, so the mode and what
 * is on screen change over several frames.
 */
#pragma once
// The kungfu trial screen: the 3D walk to the next opponent (map mode), the
// two teams facing each other (line-up mode), the start of a trial fight and
// the return of its result, cures, resets, boxes, the formation and the exits.
// Entering goes through a one-shot watcher of the enter reply.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "pvp/pvp_entry_watcher.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class BoxStatus;
class MilitaryControlMove;
class MilitaryListHero;
class UISprites;

class MilitaryPanelHandle : public pvp::EntryWatcher {
 public:
  explicit MilitaryPanelHandle(FCallBack callback);
  std::string HandlerName() const override { return "MilitaryPanelHandle"; }

 protected:
  void OnEnter(const BundlePtr& bundle) override;
};

class MilitaryPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/MilitaryPanel";
  static constexpr const char* kAlertPrefab = "panels/MilitaryAlert";
  static constexpr int kEffectSlots = 6;

  MilitaryPanel() = default;
  MilitaryPanel(const MilitaryPanel& o);
  ~MilitaryPanel() override;
  static void RegisterPrefab();

  static void EnterPanel();
  // True exactly while the static watcher exists, so ResetHandle is what ends the waiting.
  static bool Waiting() { return static_cast<bool>(handle); }
  static void ResetHandle() { handle.reset(); }

  engine::Ref<engine::GameObject> buttonEnter, buttonFight, buttonReset, buttonShop, buttonBuzhen, buttonBack,
      buttonMain, buttonCureAll;
  engine::Ref<engine::GameObject> cureInfo, mResetAmount, mVsPart, mPassWnd, mEnemyBoss, mShopWnd, mProgress,
      mBoxCollider;
  engine::Ref<MilitaryListHero> armList, enemyList;
  engine::Ref<uikit::UILabel> labelTitle, labelResetAmount, labelWeiwang, labelCure, labelBossLevel, labelBossName,
      labelFightValue;
  engine::Ref<engine::GameObject> spriteYueka;
  engine::Ref<UISprites> spritesVip;
  engine::Ref<uikit::UISprite> mLevelProgress;
  // Index i stands for the box of battle 5 * (i + 1): index 1 is the box of battle 10.
  std::array<engine::Ref<BoxStatus>, 3> mBoxArray;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "MilitaryPanel"; }
  void VisitRefs(engine::RefVisitor& v) override;

  int Flood() const { return mflood; }
  void set_Flood(int mode);
  bool finished() const { return mIsFinished; }
  int getHeroIdByIndex(int index) const;
  int getBoxState(int battleNum) const;
  // Counts fallen heroes as well as hurt ones: with one at 0/500 and one at 200/400 it gives 2,
  // and at full health 0.
  int getNeedCureNum() const;
  void cureHero(int index);
  void refreshCureHero(const std::vector<int>& indexes);
  void refreshCureAllHero();
  void refreshCureTimes(int times, int nextCost);
  void ChangeProgress();
  void InitTitleInfo();
  void InitHeroList();
  void startWalk();
  // One button handler for both modes: in map mode it leads to the line-up, and called again there
  // it requests the fight.
  void onEnter();
  void onCureAll();
  void onResetAmount();
  void onOpenGiftBox(int index);
  void onEnterback();
  // Null until a record is set; the raw pointer is good only while mInfo still holds that same
  // record, so don't keep it across messages.
  const module_kungfuexam::PBKungfuInfo* info() const { return mInfo.get(); }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void setKaungfuInfo(const std::shared_ptr<module_kungfuexam::PBKungfuInfo>& info);
  void resetFlood();
  void onHideUI();
  void onFinishUILayout();
  void onSceneLoaded();
  // The walk the loaded scene's battle root holds, if any.
  static MilitaryControlMove* SceneControl();
  void controlMove();
  void onArrived();
  void showEnemyBoss();
  void enterMilitary();
  void BackHandle();
  void changeScene();
  void onBuZhen();
  void submit(const std::vector<int>& heroposes, const std::vector<int>& squareposes);
  void resetMilitary();
  void playCureEffect(int index, engine::Transform* parent);
  void loadEffect();
  void MoveRow(MilitaryListHero* row, engine::Vector3 from, engine::Vector3 to, std::function<void()> done);
  int BattleNum() const;
  bool IsNpc() const { return isNpc; }

  // 1 is the map mode, which a fresh panel starts in, and 2 the line-up.
  int mflood = 1;
  bool mIsFinished = false;
  bool isNpc = false;
  std::shared_ptr<module_kungfuexam::PBKungfuInfo> mInfo;
  std::shared_ptr<module_kungfuexam::PBKungfuSquareList> mSquareList;
  engine::Ref<MilitaryControlMove> mControl;
  // Outer and centre points of the rows: the player's lies at y -120 between x -640 and 0, the
  // enemy's at y 190 between x 640 and 0, so the rows keep 310 apart in height.
  engine::Vector3 ArmPoint1{-640, -120, 0}, ArmPoint2{0, -120, 0}, EnemyPoint1{640, 190, 0}, EnemyPoint2{0, 190, 0};
  // Full width of the progress bar; at battle 5 of 15 it is 520 * 5 / 15 = 173 wide in integer
  // arithmetic.
  int mProgressLength = 520;
  std::array<engine::Ref<engine::GameObject>, kEffectSlots> _effectArray;
  engine::Ref<engine::GameObject> mParticle;
  bool start = false;
  bool mWaitDropPopup = false;
  int boxIndex = 0;
  // Shared by all panels. Resetting it destroys the watcher, so code running inside the watcher
  // must not touch its own members afterwards.
  static inline std::unique_ptr<MilitaryPanelHandle> handle;
};
