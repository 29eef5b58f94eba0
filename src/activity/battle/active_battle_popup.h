#pragma once
// The activity battle popup: a drag-scrolled strip of activity icons, one per
// activity battle in the table's order, over the page of the selected one (a
// template chosen by the activity's kind). Opened with "ActiveId" naming the
// activity to show first; a locked one gives way to the first open one. Pages
// are made on first selection and kept until the popup closes or their
// activity leaves the list; with blurred screenshots a tapped page slides in.
#include <functional>
#include <string>
#include <vector>

#include "activity/battle/active_template_base.h"
#include "activity/widgets/icon_strip.h"
#include "core/msg_manager.h"
#include "engine/coroutine.h"
#include "engine/math.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

class ActiveIcon;
using ActiveIconCallback = std::function<bool(ActiveIcon*, bool)>;

// One icon of the strip.
class ActiveIcon : public engine::Behaviour {
 public:
  ActiveIcon() = default;
  ActiveIcon(const ActiveIcon& o)
      : engine::Behaviour(o), _awardName(o._awardName), _redDot(o._redDot), _finish(o._finish), _awardImg(o._awardImg),
        _select(o._select), _awardPopup(o._awardPopup) {}

  engine::Ref<uikit::UILabel> _awardName;
  engine::Ref<engine::GameObject> _redDot;
  engine::Ref<engine::GameObject> _finish;
  engine::Ref<uikit::UISprite> _awardImg;
  engine::Ref<engine::GameObject> _select;
  engine::Ref<engine::GameObject> _awardPopup;
  ActiveIconCallback callback;
  int RealSort = 0;
  std::string _openTimeDetail;
  UnLockStatus unLockStatus = UnLockStatus::NONE;

  const std::string& AwardName() const { return mAwardName; }
  void set_AwardName(const std::string& name);
  int RedDot() const { return mRedDot; }
  void set_RedDot(int value);
  int AwardId() const { return mAwardId; }
  void set_AwardId(int id) { mAwardId = id; }
  void set_AwardIcon(const std::string& icon);
  void Select(bool enabel);
  bool selected() const { return _select && _select->activeSelf(); }

  void OnClick();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::string mAwardName;
  int mRedDot = 0;
  int mAwardId = -1;
};

class ActiveBattlePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ActiveBattlePopup";
  static constexpr const char* kTemplatePrefix = "panels/activeBattle/";
  static constexpr int kFewIcons = 4;

  ActiveBattlePopup() = default;
  ActiveBattlePopup(const ActiveBattlePopup& o)
      : PanelBase(o), IMsgHandler(o), awardIcon(o.awardIcon), btnBack(o.btnBack), _leftBtn(o._leftBtn),
        _rightBtn(o._rightBtn), _awardPanel(o._awardPanel), iconRoot(o.iconRoot), itemRoot(o.itemRoot),
        _topActiveName(o._topActiveName), _backPanel(o._backPanel) {}
  ~ActiveBattlePopup() override;

  engine::Ref<engine::GameObject> awardIcon;
  engine::Ref<engine::GameObject> btnBack;
  engine::Ref<engine::GameObject> _leftBtn;
  engine::Ref<engine::GameObject> _rightBtn;
  engine::Ref<engine::GameObject> _awardPanel;
  engine::Ref<engine::Transform> iconRoot;
  engine::Ref<engine::Transform> itemRoot;
  engine::Ref<uikit::UILabel> _topActiveName;
  // The frame and the touch catcher, drawn under the pages (optional).
  engine::Ref<uikit::UIPanel> _backPanel;

  void Awake() override;
  void initialize(const BundlePtr& bundle) override;
  void SetDepth(int depth) override;
  bool onBackKey() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onAwardClick(ActiveIcon* award, bool click);
  void selectItem(bool next);
  void onBack();
  // The template of an activity kind, or null (no page).
  static engine::GameObject* getTemplateByActiveType(ActiveType type);

  // For tests and the scripted player.
  int curAwardId() const { return mCurAwardId; }
  int curIndex() const { return mCurIndex; }
  // A page dropped by a refresh while it slides in ends the slide: its tween never finishes.
  bool sliding() const { return mSetDataing && mSlidingPage; }
  ActiveIcon* icon(int activeId);
  std::vector<ActiveIcon*> icons();
  engine::GameObject* page(int activeId);
  engine::GameObject* shownPage() const { return mPerActive.get(); }
  const std::vector<ActiveClass>& activities() const { return mActiveClass; }
  std::string panelClassName() const override { return "ActiveBattlePopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void checkActiveData();
  void setAwardData();
  void createActiveIcon(const ActiveClass& item);
  void refreshData();
  const ActiveClass* find(int activeId) const;
  engine::GameObject* pageObject(const ActiveClass& item, bool& created);
  void fillNewPage(engine::GameObject* go, const ActiveClass& item);
  void setBattleData(const ActiveClass& item, bool click);
  void setBattleDataAnim(const ActiveClass& item, bool fromRight);
  void iconMove(int sort);
  void registerTab();
  engine::Coroutine PrepareFightAhead();

  std::vector<ActiveClass> mActiveClass;
  activity_ui::IconStrip<ActiveIcon, ActiveClass, &ActiveClass::ActiveBattleId> mStrip;
  bool mSetDataing = false;
  engine::Ref<engine::GameObject> mSlidingPage;
  int mCurIndex = -1;
  engine::Ref<engine::GameObject> mPerActive;
  int mDepth = 0;
  engine::Vector3 mIconSize;
  float mIconStartPositionX = 0;
  float mPanelWidth = 0;
  float mPageChangeDuration = 0.25f;
  std::string lastAudio;
  int mCurAwardId = -1;
};
