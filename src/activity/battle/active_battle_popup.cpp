/*
 * Keeps a sorted snapshot of the battle activities, an icon for each, and the pages made so far.
 * checkActiveData rebuilds the snapshot, setAwardData brings the icon strip in line with it, and
 * onAwardClick is the single gate through which a page gets shown, whether by a tap, an arrow, the
 * first opening or a refresh. Behind that gate the page is either put in place at once or slid in,
 * and mPerActive then names it. While a slide runs, further selections are refused. The music
 * playing beforehand is noted in Awake and restored on leaving.
 */
#include "activity/battle/active_battle_popup.h"

#include <algorithm>
#include <cmath>

#include "activity/battle/active_trip_page.h"
#include "activity/widgets/show_if.h"
#include "activity/widgets/touch_listen.h"
#include "battle_view/fight_ui_popup.h"
#include "core/language_util.h"
#include "core/media/screen_shot.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "ui/overlay/toasts.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kBattleLockSprite = "icon_suo";
constexpr int kNeiWuFu = 3;
constexpr int kYuShanFang = 4;
constexpr int kFindEmperorBattle = 24;
constexpr int kBattleAudio = 5001;
// The fight's screen, built the first time a fight starts: its template is built while the
// list shows instead, once the frames that make the popup are past.
constexpr const char* kFightScreen = FightUIPopup::kPath;
constexpr int kFightAheadFrames = 10;

}  // namespace

// ---- One icon

void ActiveIcon::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_awardName);
  v.Visit(_redDot);
  v.Visit(_finish);
  v.Visit(_awardImg);
  v.Visit(_select);
  v.Visit(_awardPopup);
}

void ActiveIcon::Start() {
  activity_ui::ListenTouches(this);
}

void ActiveIcon::set_AwardName(const std::string& name) {
  mAwardName = name;
  if (_awardName) _awardName->set_text(name);
}

// Needs the icon's id and lock status set beforehand, as both decide which marks appear.
void ActiveIcon::set_RedDot(int value) {
  mRedDot = value;
  const int id = mAwardId;
  if (id == kFindEmperorBattle) {
    // The trip's marks follow its progress: param[0] of param[1] battles won.
    const ActiveCell* cell = ActiveData::Instance().getActive(id);
    if (!cell || !cell->ActiveOpenData || cell->ActiveOpenData->param_size() < 2) return;
    // With value 0 and param {10, 10} the finish mark is shown; with {4, 10} no mark is switched
    // on. A positive value shows the dot whatever the progress.
    if (value > 0) {
      SetActive(_redDot.get(), true);
    } else if (cell->ActiveOpenData->param(0) == cell->ActiveOpenData->param(1)) {
      SetActive(_finish.get(), true);
    }
    return;
  }
  // For these two activities a positive value is not enough: the red dot manager must agree as
  // well. Other ids pass without asking it.
  const bool reachable = (id != kNeiWuFu && id != kYuShanFang) || RedDotManager::checkAvtiveBattleListDotStatus(id);
  // An open activity with value 0 is marked finished, while a locked one with value 0 gets neither
  // mark. With value 3 the finish mark is off and the dot is on if reachable.
  SetActive(_finish.get(), value <= 0 && unLockStatus == UnLockStatus::OPEN);
  SetActive(_redDot.get(), value > 0 && reachable);
}

// Reads unLockStatus, so that must be set first. The three locked states replace the activity's
// picture with the lock; NONE keeps the picture. The widget takes the sprite's own size from the
// atlas, and keeps its old size if the atlas lacks the sprite.
void ActiveIcon::set_AwardIcon(const std::string& icon) {
  const bool locked = unLockStatus == UnLockStatus::LEVEL || unLockStatus == UnLockStatus::NotUntilTime ||
                      unLockStatus == UnLockStatus::OverTime;
  const std::string sprite = locked ? kBattleLockSprite : icon;
  if (!_awardImg) return;
  _awardImg->set_spriteName(sprite);
  if (uikit::UIAtlas* atlas = _awardImg->atlas())
    if (const uikit::UISpriteData* data = atlas->GetSprite(sprite)) _awardImg->SetDimensions(data->width, data->height);
}

void ActiveIcon::Select(bool enabel) {
  if (unLockStatus == UnLockStatus::OPEN) SetActive(_select.get(), enabel);
}

void ActiveIcon::OnClick() {
  // The true marks a user's tap; setAwardData passes false for selections made by code, which
  // skips the slide and the check for a repeated choice.
  if (callback) callback(this, true);
}

// A drag that begins on an icon goes to _awardPopup, so icons do not block scrolling of the strip.
// OnPress is forwarded likewise.
void ActiveIcon::OnDrag(engine::Vector2 delta) {
  if (_awardPopup) _awardPopup->SendMessage("OnDrag", delta);
}

void ActiveIcon::OnPress(bool pressed) {
  if (_awardPopup) _awardPopup->SendMessage("OnPress", pressed);
}

// ---- The popup

ActiveBattlePopup::~ActiveBattlePopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ActiveBattlePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(awardIcon);
  v.Visit(btnBack);
  v.Visit(_leftBtn);
  v.Visit(_rightBtn);
  v.Visit(_awardPanel);
  v.Visit(iconRoot);
  v.Visit(itemRoot);
  v.Visit(_topActiveName);
  v.Visit(_backPanel);
  v.Visit(mPerActive);
}

void ActiveBattlePopup::Awake() {
  // Must happen before Start plays the popup's own audio, or onBack would bring back that instead
  // of the earlier music.
  if (AudioManager* audio = AudioManager::Instance()) lastAudio = audio->CurrentMusic();
}

void ActiveBattlePopup::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
  uikit::OnClick(btnBack.get(), this, &ActiveBattlePopup::onBack);
  uikit::OnClick(_leftBtn.get(), this, [](ActiveBattlePopup* self) { self->selectItem(false); });
  uikit::OnClick(_rightBtn.get(), this, [](ActiveBattlePopup* self) { self->selectItem(true); });
  // The collider's width is the step between icons, used both to place them and to scroll to one.
  if (awardIcon)
    if (auto* box = awardIcon->GetComponent<engine::BoxCollider>()) mIconSize = box->size;
  // The resting position of the strip; iconMove measures scrolling from it and never moves the
  // strip to the right of it.
  if (iconRoot) mIconStartPositionX = iconRoot->localPosition().x;
  PanelBase::Start();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kBattleAudio);
  StartCoroutine(PrepareFightAhead());
}

engine::Coroutine ActiveBattlePopup::PrepareFightAhead() {
  for (int i = 0; i < kFightAheadFrames; ++i) co_await engine::NextFrame();
  // Skips a prefab that does not exist or is loaded already. The result is dropped because only
  // the loading itself is wanted.
  if (engine::Resources::HasPrefab(kFightScreen) && !engine::Resources::IsPrefabLoaded(kFightScreen))
    engine::Resources::Load<GameObject>(kFightScreen);
}

// Stacks the popup's layers around mDepth. For depth 10, mDepth is 18: back panel 16, pages 17,
// popup 18, icon strip 19. A repeated call with the same depth ends at once.
void ActiveBattlePopup::SetDepth(int depth) {
  if (mDepth == depth + 8) return;
  mDepth = depth + 8;
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_depth(mDepth);
  // Below the pages' panels (one under the popup), so that taps reach them.
  if (_backPanel) _backPanel->set_depth(mDepth - 2);
  if (_awardPanel)
    if (auto* panel = _awardPanel->GetComponent<uikit::UIPanel>()) {
      if (panel->depth() != mDepth + 1) panel->set_depth(mDepth + 1);
      // The visible width of the strip, which iconMove needs to tell whether an icon is cut off at
      // the right.
      mPanelWidth = panel->width();
    }
  mStrip.setPageDepths<ActiveTemplateBase>(mDepth);
}

// Without an "ActiveId" in the bundle mCurAwardId keeps its value, initially -1, which lets the
// first open activity be chosen. The list must exist before setAwardData, which searches it.
void ActiveBattlePopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("ActiveId")) mCurAwardId = bundle->getValue<int>("ActiveId");
  checkActiveData();
  setAwardData();
  TabBase::Creat(gameObject(), kPath, mCurAwardId);
}

// Rebuilds the list from nothing, so pointers obtained from find before this call are no longer
// valid. An activity without a table row is logged and left out, and therefore gets neither icon
// nor page.
void ActiveBattlePopup::checkActiveData() {
  mActiveClass.clear();
  auto* table = ConfigTable<ActiveBattleConfig>();
  for (ActiveCell* cell : ActiveData::Instance().getAllActiveBattle()) {
    const ActiveBattleData* row = table ? table->getActiveBattleData(cell->ActiveId) : nullptr;
    if (!row) {
      engine::Debug::LogError("NOT FOUND AWARDCONFIG ID : " + std::to_string(cell->ActiveId));
      continue;
    }
    ActiveClass item;
    item.ActiveBattleId = cell->ActiveId;
    item.redDot = cell->getRedPoint();
    item.sort = row->ActiveSort;
    item.activeType = row->ActiveType;
    item.ActiveBattleName = row->ActiveBattleName;
    item.ActiveBattleDetail = row->ActiveBattleDetail;
    item.ActiveBattleNameIcon = row->ActiveBattleNameIcon;
    item.ActiveBattleBg = row->ActiveBattleBg;
    item._openTimeDetail = row->OpenTimeDetail;
    mActiveClass.push_back(std::move(item));
  }
  std::sort(mActiveClass.begin(), mActiveClass.end(),
            [](const ActiveClass& a, const ActiveClass& b) { return a.sort < b.sort; });
  // Table sort values may have gaps, but iconMove multiplies by position: sorts 10, 20 and 50
  // become 0, 1 and 2.
  for (size_t i = 0; i < mActiveClass.size(); ++i) mActiveClass[i].realSort = static_cast<int>(i);
}

const ActiveClass* ActiveBattlePopup::find(int activeId) const {
  for (const ActiveClass& item : mActiveClass)
    if (item.ActiveBattleId == activeId) return &item;
  return nullptr;
}

void ActiveBattlePopup::setAwardData() {
  const ActiveClass* current = find(mCurAwardId);
  const ActiveCell* cell = current ? current->activeCell() : nullptr;
  // -1 is the signal for createActiveIcon to adopt the first OPEN activity it makes an icon for. A
  // requested activity that is unlisted or locked is given up here.
  if (!cell || cell->getActiveOpen() != UnLockStatus::OPEN) mCurAwardId = -1;
  mStrip.sync(mActiveClass, awardIcon.get(), mCurAwardId, mPerActive,
              [this](const ActiveClass& item) { createActiveIcon(item); });
  mStrip.place(mIconSize.x);
  // Looked up after the sync, which may have changed mCurAwardId. Passing false lets the current
  // activity through, so a refresh applies its page again, without a slide.
  if (ActiveIcon* selected = icon(mCurAwardId)) onAwardClick(selected, false);
  // Up to four icons need no scrolling, so any leftover offset of the strip's panel is reset.
  if (_awardPanel && mActiveClass.size() <= static_cast<size_t>(kFewIcons))
    _awardPanel->transform()->set_localPosition(Vector3::zero());
}

void ActiveBattlePopup::createActiveIcon(const ActiveClass& item) {
  if (!awardIcon || !iconRoot) return;
  GameObject* go = engine::Instantiate(awardIcon.get(), iconRoot.get());
  go->set_name("Icon_" + std::to_string(item.ActiveBattleId));  // found by its activity
  go->transform()->set_localScale(Vector3::one());
  auto* icon = go->GetComponent<ActiveIcon>();
  if (!icon) return;
  const ActiveCell* cell = item.activeCell();
  const UnLockStatus status = cell ? cell->getActiveOpen() : UnLockStatus::NONE;
  if (mCurAwardId == -1 && status == UnLockStatus::OPEN) mCurAwardId = item.ActiveBattleId;
  icon->Select(false);
  // Id and status come before set_RedDot and set_AwardIcon, which depend on them; in another order
  // they would work from the defaults -1 and NONE.
  icon->set_AwardId(item.ActiveBattleId);
  icon->unLockStatus = status;
  icon->set_AwardName(item.ActiveBattleName);
  icon->set_RedDot(item.redDot);
  icon->RealSort = item.realSort;
  icon->set_AwardIcon(item.ActiveBattleNameIcon);
  icon->_openTimeDetail = item._openTimeDetail;
  icon->callback = engine::Bind(this, &ActiveBattlePopup::onAwardClick);
  mStrip.icons.Set(item.ActiveBattleId, engine::Ref<ActiveIcon>(icon));
}

ActiveIcon* ActiveBattlePopup::icon(int activeId) { return mStrip.icon(activeId); }

std::vector<ActiveIcon*> ActiveBattlePopup::icons() { return mStrip.all(); }

engine::GameObject* ActiveBattlePopup::page(int activeId) { return mStrip.page(activeId); }

// Returns true only when the selection went through. Locked activities answer with a toast and
// change nothing: LEVEL names the required level, the two time states show the opening time.
bool ActiveBattlePopup::onAwardClick(ActiveIcon* award, bool click) {
  if (!award || award->AwardId() == -1 || sliding()) return false;
  switch (award->unLockStatus) {
    case UnLockStatus::LEVEL: {
      const int level = PlayerData::Instance().OpenLevelOf(ActiveData::TimerNameOf(award->AwardId()));
      ToastText(LanguageUtil::Get("Active_Level_UnLock", {level, award->AwardName()}));
      return false;
    }
    case UnLockStatus::NotUntilTime:
    case UnLockStatus::OverTime: ToastText(award->_openTimeDetail); return false;
    case UnLockStatus::NONE: return false;
    case UnLockStatus::OPEN: break;
  }
  // Tapping the activity already selected does nothing; only calls from code may select it again.
  if (click && award->AwardId() == mCurAwardId) return false;
  const ActiveClass* found = find(award->AwardId());
  if (!found) return false;
  // Copied by value, because found points into mActiveClass and would dangle if the list were
  // rebuilt.
  const ActiveClass item = *found;
  const bool fromRight = mStrip.select(item.ActiveBattleId, mCurIndex);
  iconMove(award->RealSort);
  mCurAwardId = item.ActiveBattleId;
  // Plays the activity's voice line. A key of 0 means it has none, and a popup that is not active
  // in the scene stays silent.
  if (auto* table = ConfigTable<ActiveBattleConfig>())
    if (const ActiveBattleData* row = table->getActiveBattleData(mCurAwardId))
      if (row->AudioKey != 0 && gameObject()->activeInHierarchy())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(row->AudioKey);
  registerTab();
  // The slide needs both a tap and available screenshots; otherwise the page appears in place.
  if (click && ScreenShot::Shotable())
    setBattleDataAnim(item, fromRight);
  else
    setBattleData(item, click);
  if (_topActiveName) _topActiveName->set_text(award->AwardName());
  return true;
}

// Updates the existing tab component if there is one, so switching pages does not pile up new
// ones.
void ActiveBattlePopup::registerTab() {
  if (auto* tab = gameObject()->GetComponent<TabBase>())
    tab->SetTabKey(kPath, mCurAwardId);
  else
    TabBase::Creat(gameObject(), kPath, mCurAwardId);
}

// An arrow counts as a tap, so it obeys the same lock checks and may slide. Without a neighbour on
// that side nothing happens.
void ActiveBattlePopup::selectItem(bool next) {
  if (sliding()) return;
  if (ActiveIcon* icon = mStrip.neighbour(mCurIndex, next)) onAwardClick(icon, true);
}

engine::GameObject* ActiveBattlePopup::getTemplateByActiveType(ActiveType type) {
  const std::string name = ActiveBattleConfig::getActiveTemplateName(type);
  if (name.empty()) return nullptr;
  return engine::Resources::Load<GameObject>(std::string(kTemplatePrefix) + name);
}

// Returns the activity's page, making it on first use. When created comes back true the caller
// must still call fillNewPage. Null means the kind has no template or itemRoot is missing; the
// callers then leave mPerActive as it was.
engine::GameObject* ActiveBattlePopup::pageObject(const ActiveClass& item, bool& created) {
  created = false;
  if (GameObject* go = mStrip.page(item.ActiveBattleId)) return go;
  GameObject* prefab = getTemplateByActiveType(item.activeType);
  if (!prefab || !itemRoot) return nullptr;
  GameObject* go = engine::Instantiate(prefab, itemRoot.get());
  // The trip's map is a screen of its own elsewhere; here it becomes a page.
  if (!go->GetComponent<ActiveTemplateBase>()) ActiveWhereGoPage::Host(go);
  // Runs only when a page was just made; returning to a kept page does not pay for it.
  engine::Resources::UnloadUnusedAssets();
  created = true;
  return go;
}

void ActiveBattlePopup::fillNewPage(engine::GameObject* go, const ActiveClass& item) {
  mStrip.addPage<ActiveTemplateBase>(go, item, item.ActiveBattleBg, mDepth);
}

void ActiveBattlePopup::setBattleData(const ActiveClass& item, bool click) {
  // The old page is hidden by zero scale and stays active. That is why the scale is set back to
  // one below when a kept page returns.
  if (click && mPerActive) mPerActive->transform()->set_localScale(Vector3::zero());
  bool created = false;
  GameObject* go = pageObject(item, created);
  if (!go) return;
  go->SetActive(true);
  go->transform()->set_localPosition(Vector3::zero());
  go->transform()->set_localScale(Vector3::one());
  mPerActive = go;
  if (created) fillNewPage(go, item);
}

void ActiveBattlePopup::setBattleDataAnim(const ActiveClass& item, bool fromRight) {
  bool created = false;
  GameObject* go = pageObject(item, created);
  if (!go) return;
  go->SetActive(true);
  // The new page starts 640 units to one side and travels to the centre: x = 640 when it comes
  // from the right, -640 from the left.
  const Vector3 start{fromRight ? 640.0f : -640.0f, 0, 0};
  go->transform()->set_localPosition(start);
  go->transform()->set_localScale(Vector3::one());
  if (mPerActive) mPerActive->transform()->set_localPosition(Vector3::zero());
  if (created) fillNewPage(go, item);
  // Both are set before the slide starts, because sliding() needs the flag and a living page. The
  // end callback clears only the flag.
  mSetDataing = true;
  mSlidingPage = go;
  activity_ui::SlidePages(mPerActive.get(), go, start, mPageChangeDuration,
                          engine::Bind(this, [](ActiveBattlePopup* self) { self->mSetDataing = false; }));
  // Changed only now, since SlidePages above needs the outgoing page.
  mPerActive = go;
}

// Scrolls just far enough to bring the icon at this position fully into view, and leaves the strip
// alone if it already is.
void ActiveBattlePopup::iconMove(int sort) {
  if (!iconRoot) return;
  const float w = mIconSize.x;
  const float x = iconRoot->localPosition().x;
  // How far the strip is scrolled. Start at -200 and x at -300 give 100, so with a width of 400
  // the visible span is 100 to 500.
  const float offset = std::abs(x) - std::abs(mIconStartPositionX);
  const float left = static_cast<float>(sort) * w;
  const float right = left + w;
  // Continuing with icons 100 wide: position 0 lies left of the span, target -300 + 100 - 0 =
  // -200, the start. Position 5 ends at 600, target -300 + 100 + 400 - 600 = -400, which shows 200
  // to 600. Position 2 covers 200 to 300 and needs no move.
  float target = 0;
  if (left < offset)
    target = x + offset - left;
  else if (right > offset + mPanelWidth)
    target = x + offset + mPanelWidth - right;
  else
    return;
  // A target of 0 is a real place too: the strip goes there (back to a start at 0).
  activity_ui::SlideStrip(iconRoot.get(), _awardPanel.get(), std::min(target, mIconStartPositionX), mPageChangeDuration);
}

void ActiveBattlePopup::refreshData() {
  checkActiveData();
  // If the shown activity has left the list, the first in order takes over; setAwardData still
  // swaps it for an open one if it is locked.
  if (!find(mCurAwardId) && !mActiveClass.empty()) mCurAwardId = mActiveClass.front().ActiveBattleId;
  setAwardData();
}

void ActiveBattlePopup::HandleMessage(int msgID, const BundlePtr& /*bundle*/) {
  if (msgID == MsgID::ACTIVE_DATA_REFRESH) refreshData();
}

void ActiveBattlePopup::onBack() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayTalkSound(std::string("stop"));
    // Nothing is restored if no music was playing when the popup awoke.
    if (!lastAudio.empty()) audio->PlayMusic(lastAudio);
  }
  PanelManager::Instance().ClosePopup(gameObject());
}

bool ActiveBattlePopup::onBackKey() {
  onBack();
  return true;
}

void ActiveBattlePopup::OnDestroy() {
  // Leaves the bus before the base class tears down, so no refresh reaches a popup half destroyed.
  MsgManager::Instance().RemoveMsgHandler(this);
  PanelBase::OnDestroy();
}
