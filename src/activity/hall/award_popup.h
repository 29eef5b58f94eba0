#pragma once
// The activity hall: a strip of tabs, one per opened activity that has an
// award row, over the page of the selected one. Tabs are sorted by the row's
// order; pages are made the first time their tab is chosen and kept until the
// hall closes or their activity leaves, or until more than kKeptPages pages were
// shown since: the page shown longest ago goes then, and is made again if chosen. With blurred screenshots the new page
// slides in; otherwise it replaces the old one at once. A page's template is
// dropped once the page is made from it (unless someone else had loaded it).
// The templates of the chosen page's neighbours not yet made are built a few
// frames after it is shown, so that the step to one of them only copies it.
#include <functional>
#include <string>
#include <vector>

#include "activity/hall/award_template_base.h"
#include "activity/widgets/icon_strip.h"
#include "core/msg_manager.h"
#include "engine/coroutine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

class AwardIcon;
using OnClickCallback = std::function<bool(AwardIcon*, bool)>;

// One tab of the strip.
class AwardIcon : public engine::Behaviour {
 public:
  AwardIcon() = default;
  AwardIcon(const AwardIcon& o)
      : engine::Behaviour(o), _awardName(o._awardName), _redDot(o._redDot), _awardImg(o._awardImg), _select(o._select),
        _select2(o._select2), _awardPopup(o._awardPopup), RealSort(o.RealSort) {}

  engine::Ref<uikit::UILabel> _awardName;
  engine::Ref<engine::GameObject> _redDot;
  engine::Ref<uikit::UISprite> _awardImg;
  engine::Ref<engine::GameObject> _select;
  engine::Ref<engine::GameObject> _select2;
  engine::Ref<engine::GameObject> _awardPopup;
  int RealSort = 0;
  OnClickCallback callback;

  const std::string& AwardName() const { return awardName; }
  void set_AwardName(const std::string& name);
  int RedDot() const { return redDot; }
  void set_RedDot(int value);
  int AwardId() const { return awardId; }
  void set_AwardId(int id) { awardId = id; }
  // The tab's picture: its own icon, or the lock while it cannot be opened.
  void set_AwardIcon(const std::string& icon);
  const std::string& AwardIconName() const { return awardIcon; }
  void set_AwardEffect(const std::string& effect);
  UnLockStatus unLockStatus() const { return mUnLockStatus; }
  void set_UnLockStatus(UnLockStatus s) { mUnLockStatus = s; }
  void Select(bool enable);
  bool selected() const { return _select && _select->activeSelf(); }

  void OnClick();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool isPressed);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> mEffect;
  std::string awardName;
  int redDot = 0;
  int awardId = -1;
  std::string awardIcon;
  std::string awardEffect;
  UnLockStatus mUnLockStatus = UnLockStatus::NONE;
};

class AwardPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/AwardPopup";
  static constexpr const char* kTemplatePrefix = "panels/award/";
  static constexpr float kFewTabsX = -205;
  static constexpr int kMaxPlacedTabs = 5;
  // The pages kept made: the one shown and those shown just before it.
  static constexpr size_t kKeptPages = 3;

  AwardPopup() = default;
  AwardPopup(const AwardPopup& o)
      : PanelBase(o), IMsgHandler(o), _awardPanel(o._awardPanel), _awardIcon(o._awardIcon), _btnBack(o._btnBack),
        _leftBtn(o._leftBtn), _rightBtn(o._rightBtn), _iconRoot(o._iconRoot), _itemRoot(o._itemRoot),
        _activeName(o._activeName), _backPanel(o._backPanel) {}
  ~AwardPopup() override;

  engine::Ref<engine::GameObject> _awardPanel;
  engine::Ref<engine::GameObject> _awardIcon;
  engine::Ref<engine::GameObject> _btnBack;
  engine::Ref<engine::GameObject> _leftBtn;
  engine::Ref<engine::GameObject> _rightBtn;
  engine::Ref<engine::Transform> _iconRoot;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<uikit::UILabel> _activeName;
  // The frame and the touch catcher, drawn under the pages (may be absent).
  engine::Ref<uikit::UIPanel> _backPanel;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void SetDepth(int depth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onAwardClick(AwardIcon* award, bool click);
  void selectItem(bool next);
  void onBack();
  static engine::GameObject* getTemplateByAwardType(AwardType type);
  static std::string templatePath(AwardType type);

  // For tests and the scripted player.
  int curAwardId() const { return mCurAwardId; }
  int curIndex() const { return mCurIndex; }
  // A page dropped by a refresh while it slides in ends the slide: its tween never finishes.
  bool sliding() const { return mSetDataing && mSlidingPage; }
  AwardIcon* tab(int awardId);
  std::vector<AwardIcon*> tabs();
  engine::GameObject* page(int awardId);
  const std::vector<AwardClass>& pages() const { return mAwardClass; }
  std::string panelClassName() const override { return "AwardPopup"; }
  // The templates built ahead and not yet made into a page.
  const std::vector<std::string>& templatesAhead() const { return mAhead; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void checkAwardData();
  void setAwardData();
  void createAwardIcon(const AwardClass& info);
  void refreshData();
  const AwardClass* findPage(int awardId) const;
  engine::GameObject* pageObject(const AwardClass& info, bool& created);
  void setBattleData(const AwardClass& info, bool click);
  void setBattleDataAnim(const AwardClass& info, bool fromRight);
  void fillNewPage(engine::GameObject* go, const AwardClass& info);
  void iconMove(int sort);
  void playMusic(int awardId);
  void restartMusic();
  engine::Coroutine PrepareAhead();
  engine::Coroutine TemplatesAhead();
  std::string neighbourTemplate(bool next);
  void dropTemplatesAhead(const std::vector<std::string>& keep);
  void keepRecentPages(int shownId);

  int mCurAwardId = -1;
  int mCurIndex = -1;
  // Tabs and pages by activity id, in creation order.
  activity_ui::IconStrip<AwardIcon, AwardClass, &AwardClass::awardId> mStrip;
  std::vector<AwardClass> mAwardClass;
  engine::Ref<engine::GameObject> mPerAward;
  bool mSetDataing = false;
  engine::Ref<engine::GameObject> mSlidingPage;
  int mDepth = 0;
  engine::Vector3 mIconSize;
  float mIconStartPositionX = 0;
  float mPanelWidth = 0;
  std::string lastMusic;
  float mPageChangeDuration = 0.25f;
  std::vector<std::string> mAhead;
  engine::CoroutineId mAheadRun{};
  // The activities whose pages are made, the one shown last at the back.
  std::vector<int> mShownPages;
};

