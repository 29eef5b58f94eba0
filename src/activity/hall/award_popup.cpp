/*
 * Runs the hall of activities: a strip of tabs and the page of the chosen one. checkAwardData
 * joins the server's activities with their config rows into mAwardClass, and setAwardData brings
 * the tabs in mStrip into line with it and selects one. Taps, arrows and refreshes all end in
 * onAwardClick, which swaps or slides the page in, moves the strip and picks the music. Pages are
 * built on demand by pageObject and the least recently shown are destroyed by keepRecentPages.
 * mAhead lists the templates that this hall loaded early and must unload itself.
 */
#include "activity/hall/award_popup.h"

#include <algorithm>

#include "activity/widgets/show_if.h"
#include "activity/widgets/touch_listen.h"
#include "active_yy/module_active_yy.pb.h"
#include "charge/module_charge.pb.h"
#include "core/language_util.h"
#include "core/media/screen_shot.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "hud/hud_services.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "protocol/wire.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "widgets/render/render_queue_fixer.h"
#include "ui/overlay/toasts.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kLockSprite = "icon_suo";
constexpr int kKitchen = 11;
constexpr int kFirstCharge = 37;
constexpr int kKitchenAudio = 3005;
constexpr int kFirstChargeAudio = 3008;
constexpr int kHallAheadFrames = 3;
// Past the frames of the step, of the answer its page asked for, and of the taps a player
// makes on the page at once (a code typed and sent, its gain shown).
constexpr int kTemplateAheadFrames = 20;

// The recharge, spending and ranking pages send their module's first request in the frame of
// the tap that builds them: the prototypes of the modules the listed pages ask.
std::vector<const google::protobuf::Message*> ModulesOfPages(const std::vector<AwardClass>& pages) {
  const auto lists = [&pages](std::initializer_list<AwardType> types) {
    return std::any_of(pages.begin(), pages.end(), [types](const AwardClass& info) {
      return std::find(types.begin(), types.end(), info.awardType) != types.end();
    });
  };
  // Each module is added once, however many of its pages are listed. The pointers lead to
  // protobuf's default instances, which live as long as the program, so nobody has to free them.
  std::vector<const google::protobuf::Message*> modules;
  if (lists({AwardType::Month, AwardType::ChargeActive}))
    modules.push_back(&module_charge::PBMsgEnterChargeActiveReq::default_instance());
  if (lists({AwardType::PlunderAward, AwardType::RankActive}))
    modules.push_back(&module_active_yy::PBMsgYYActiveRankReq::default_instance());
  return modules;
}

}  // namespace

// ---- The tab

void AwardIcon::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_awardName);
  v.Visit(_redDot);
  v.Visit(_awardImg);
  v.Visit(_select);
  v.Visit(_select2);
  v.Visit(_awardPopup);
  v.Visit(mEffect);
}

void AwardIcon::Start() { activity_ui::ListenTouches(this); }

void AwardIcon::set_AwardName(const std::string& name) {
  awardName = name;
  if (_awardName) _awardName->set_text(name);
}

void AwardIcon::set_RedDot(int value) {
  const bool was = redDot > 0;
  redDot = value;
  // Switches the dot only when the count crosses zero or the widget disagrees with it. Going from
  // 3 to 5 changes nothing, 0 to 2 shows the dot, and a dot left on in the prefab is put out by a
  // count of 0.
  if (_redDot && (was != (value > 0) || _redDot->activeSelf() != (value > 0))) _redDot->SetActive(value > 0);
}

void AwardIcon::set_AwardIcon(const std::string& icon) {
  awardIcon = icon;
  // Reads the lock status as it is now, so the status has to be set before the icon. NONE keeps
  // the activity's own picture; any other status but OPEN shows the lock.
  const bool open = mUnLockStatus == UnLockStatus::OPEN || mUnLockStatus == UnLockStatus::NONE;
  const std::string sprite = open ? icon : kLockSprite;
  if (!_awardImg) return;
  uikit::UIAtlas* atlas = _awardImg->atlas();
  if (!atlas) {
    _awardImg->set_spriteName(sprite);
    return;
  }
  const uikit::UISpriteData* data = atlas->GetSprite(sprite);
  if (!data) return;  // the previous picture stays
  _awardImg->set_spriteName(sprite);
  // Takes the size of the new picture, since the icons in the atlas can differ in size. This step
  // needs the atlas data, so without an atlas only the name is set above.
  _awardImg->SetDimensions(data->width, data->height);
}

void AwardIcon::set_AwardEffect(const std::string& effect) {
  awardEffect = effect;
  // The old effect goes first and at once, so two never overlap on a tab. An empty name or a
  // missing prefab then simply leaves the tab with no effect.
  if (mEffect) {
    engine::Object::DestroyImmediate(mEffect.get());
    mEffect = nullptr;
  }
  if (effect.empty()) return;
  auto* prefab = engine::Resources::Load<GameObject>(effect);
  if (!prefab) return;
  GameObject* go = engine::Instantiate(prefab, transform());
  go->transform()->set_localPosition(Vector3::zero());
  go->transform()->set_localScale(Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  if (auto* fixer = go->GetComponent<RenderQueueFixerInUIForParticle>()) fixer->set_depth(2);
  go->SetActive(true);
  mEffect = go;
}

void AwardIcon::Select(bool enable) {
  SetActive(_select.get(), enable);
  SetActive(_select2.get(), enable);
}

void AwardIcon::OnClick() {
  // The true marks a player's tap; setAwardData calls the same handler with false.
  if (callback) callback(this, true);
}

void AwardIcon::OnDrag(engine::Vector2 delta) {
  // The tab takes the touch itself, so drags and presses are handed on to the object behind it.
  if (_awardPopup) _awardPopup->SendMessage("OnDrag", delta);
}

void AwardIcon::OnPress(bool isPressed) {
  if (_awardPopup) _awardPopup->SendMessage("OnPress", isPressed);
}

// ---- The hall

AwardPopup::~AwardPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void AwardPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_awardPanel);
  v.Visit(_awardIcon);
  v.Visit(_btnBack);
  v.Visit(_leftBtn);
  v.Visit(_rightBtn);
  v.Visit(_iconRoot);
  v.Visit(_itemRoot);
  v.Visit(_activeName);
  v.Visit(_backPanel);
  v.Visit(mPerAward);
}

void AwardPopup::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
  if (_btnBack) uikit::UIEventListener::Get(_btnBack.get())->onClick = engine::Bind(this, &AwardPopup::onBack);
  if (_leftBtn)
    uikit::UIEventListener::Get(_leftBtn.get())->onClick =
        engine::Bind(this, [](AwardPopup* self) { self->selectItem(false); });
  if (_rightBtn)
    uikit::UIEventListener::Get(_rightBtn.get())->onClick =
        engine::Bind(this, [](AwardPopup* self) { self->selectItem(true); });
  if (_awardIcon)
    if (auto* box = _awardIcon->GetComponent<engine::BoxCollider>()) mIconSize = box->size;
  // The strip's resting place. iconMove measures scrolling from here and never moves the strip to
  // the right of it.
  if (_iconRoot) mIconStartPositionX = _iconRoot->localPosition().x;
  // Remembered so that playMusic and restartMusic can bring it back after a page has played its
  // own.
  if (AudioManager* audio = AudioManager::Instance()) lastMusic = audio->CurrentMusic();
  PanelBase::Start();
  StartCoroutine(PrepareAhead());
}

engine::Coroutine AwardPopup::PrepareAhead() {
  // Not in the frames that build the hall: the worker's allocations would contend with theirs.
  for (int i = 0; i < kHallAheadFrames; ++i) co_await engine::NextFrame();
  // The list is read after the wait, so a refresh during those frames is taken into account.
  protocol::BuildDescriptorsAhead(ModulesOfPages(mAwardClass));
}

void AwardPopup::initialize(const BundlePtr& bundle) {
  // Without an AwardId the current id is left alone, and setAwardData falls back to an open
  // activity if that one cannot be shown.
  if (bundle && bundle->contains("AwardId")) mCurAwardId = bundle->getValue<int>("AwardId");
  checkAwardData();
  setAwardData();
}

// Rebuilds mAwardClass from nothing, so pointers got from findPage do not outlive a call. An
// activity without a config row is logged and left out, which means it gets neither tab nor page;
// with no table at all the list ends up empty.
void AwardPopup::checkAwardData() {
  mAwardClass.clear();
  auto* table = ConfigTable<AwardConfig>();
  for (ActiveCell* cell : ActiveData::Instance().getAllAward()) {
    const AwardData* data = table ? table->getAwardData(cell->ActiveId) : nullptr;
    if (!data) {
      engine::Debug::LogError("NOT FOUND AWARDCONFIG ID : " + std::to_string(cell->ActiveId));
      continue;
    }
    AwardClass info;
    info.awardId = cell->ActiveId;
    info.sort = data->AwardSort;
    info.redDot = cell->getRedPoint();
    info.awardType = data->AwardType;
    info.awardName = data->AwardName;
    info.awardDetail = data->AwardDetail;
    info.background = data->AwardBackground;
    info.awardIcon = data->AwardIcon;
    info.awardRequirement = data->AwardRequirement;
    info.awardMainTexture = data->AwardMainTexture;
    info.awardIconEffect = data->AwardIconEffect;
    mAwardClass.push_back(std::move(info));
  }
  // A stable sort keeps activities with equal sort values in the order they came in. realSort is
  // then the place in the strip: sort values 30, 10, 10 give realSort 2, 0, 1.
  std::stable_sort(mAwardClass.begin(), mAwardClass.end(),
                   [](const AwardClass& a, const AwardClass& b) { return a.sort < b.sort; });
  for (size_t i = 0; i < mAwardClass.size(); ++i) mAwardClass[i].realSort = static_cast<int>(i);
}

// The pointer leads into mAwardClass and holds only until the list is next rebuilt.
const AwardClass* AwardPopup::findPage(int awardId) const {
  for (const AwardClass& info : mAwardClass)
    if (info.awardId == awardId) return &info;
  return nullptr;
}

void AwardPopup::setAwardData() {
  const AwardClass* current = findPage(mCurAwardId);
  const ActiveCell* cell = current ? current->activeData() : nullptr;
  // An activity that has left the list or is not open cannot stay selected. The -1 tells
  // createAwardIcon to take the first open activity that it makes a tab for.
  if (!cell || cell->getActiveOpen() != UnLockStatus::OPEN) mCurAwardId = -1;
  mStrip.sync(mAwardClass, _awardIcon.get(), mCurAwardId, mPerAward,
              [this](const AwardClass& info) { createAwardIcon(info); });
  mStrip.place(mIconSize.x);
  // Passed as no click, so the page is shown without a slide and even if its tab was already the
  // current one. The tab is looked up after sync because createAwardIcon may have changed
  // mCurAwardId.
  if (AwardIcon* selected = tab(mCurAwardId)) onAwardClick(selected, false);
  // A short strip has nothing to scroll, so it is put at a fixed place. This comes after the
  // selection, whose iconMove may have asked for another position.
  if (_iconRoot && mAwardClass.size() <= static_cast<size_t>(kMaxPlacedTabs))
    _iconRoot->set_localPosition({kFewTabsX, 0, 0});
}

void AwardPopup::createAwardIcon(const AwardClass& info) {
  if (!_awardIcon || !_iconRoot) return;
  GameObject* go = engine::Instantiate(_awardIcon.get(), _iconRoot.get());
  go->set_name("Tab_" + std::to_string(info.awardId));  // found by its activity
  go->transform()->set_localScale(Vector3::one());
  auto* icon = go->GetComponent<AwardIcon>();
  if (!icon) return;
  icon->set_AwardId(info.awardId);
  const ActiveCell* cell = info.activeData();
  const UnLockStatus status = cell ? cell->getActiveOpen() : UnLockStatus::NONE;
  // Only the first open activity gets in here: once the id is set, later tabs fail the test.
  if (mCurAwardId == -1 && status == UnLockStatus::OPEN) mCurAwardId = info.awardId;
  icon->Select(false);
  // Must come before set_AwardIcon below, which picks between the lock and the activity's picture
  // by this status.
  icon->set_UnLockStatus(status);
  icon->set_AwardName(info.awardName);
  icon->set_RedDot(info.redDot);
  icon->RealSort = info.realSort;
  icon->set_AwardIcon(info.awardIcon);
  icon->set_AwardEffect(info.awardIconEffect);
  icon->callback = engine::Bind(this, &AwardPopup::onAwardClick);
  mStrip.icons.Set(info.awardId, engine::Ref<AwardIcon>(icon));
}

AwardIcon* AwardPopup::tab(int awardId) { return mStrip.icon(awardId); }

std::vector<AwardIcon*> AwardPopup::tabs() { return mStrip.all(); }

engine::GameObject* AwardPopup::page(int awardId) { return mStrip.page(awardId); }

// The one way to a page. Returns true only when the page was switched; a missing tab, a slide
// still running or a locked activity leaves everything as it was.
bool AwardPopup::onAwardClick(AwardIcon* award, bool click) {
  if (!award || award->AwardId() == -1 || sliding() || award->unLockStatus() == UnLockStatus::NONE) return false;
  // A tab locked by level stays visible and answers with the level needed instead of opening.
  if (award->unLockStatus() == UnLockStatus::LEVEL) {
    const int level = PlayerData::Instance().OpenLevelOf(ActiveData::TimerNameOf(award->AwardId()));
    ToastText(LanguageUtil::Get("Active_Level_UnLock", {level, award->AwardName()}));
    return false;
  }
  // Only a tap on the current tab is ignored. A call without a click goes on, which is how a
  // refresh shows the page again.
  if (click && award->AwardId() == mCurAwardId) return false;
  const bool fromRight = mStrip.select(award->AwardId(), mCurIndex);
  const AwardClass* info = findPage(award->AwardId());
  if (!info) {
    PanelManager::Instance().ClosePopup(kPath);
    return false;
  }
  // A copy, because info points into mAwardClass: a refresh while the page is being built would
  // clear that list under it.
  const AwardClass page = *info;
  mCurAwardId = page.awardId;
  if (_activeName) _activeName->set_text(page.awardName);
  // Only a tap slides, and only when ScreenShot allows it; otherwise the page is swapped in place.
  if (click && ScreenShot::Shotable()) {
    setBattleDataAnim(page, fromRight);
  } else {
    setBattleData(page, click);
  }
  iconMove(award->RealSort);
  playMusic(page.awardId);
  // Stops the run begun for the previous tab, so quick tapping starts the wait again and does not
  // load the neighbours of each tab passed.
  StopCoroutine(mAheadRun);
  mAheadRun = StartCoroutine(TemplatesAhead());
  return true;
}

// Gives the template path only if loading it ahead would help. It is empty when there is no tab on
// that side, its page is already built, it is locked, or its type has no prefab.
std::string AwardPopup::neighbourTemplate(bool next) {
  AwardIcon* icon = mStrip.neighbour(mCurIndex, next);
  if (!icon || mStrip.page(icon->AwardId())) return {};
  const UnLockStatus status = icon->unLockStatus();
  if (status == UnLockStatus::NONE || status == UnLockStatus::LEVEL) return {};
  const AwardClass* info = findPage(icon->AwardId());
  const std::string path = info ? templatePath(info->awardType) : std::string();
  return !path.empty() && engine::Resources::HasPrefab(path) ? path : std::string();
}

// Unloads the templates that this hall loaded ahead, except those in keep; an empty list drops
// them all. A path leaves mAhead together with its template, so none is unloaded twice.
void AwardPopup::dropTemplatesAhead(const std::vector<std::string>& keep) {
  std::erase_if(mAhead, [&keep](const std::string& path) {
    if (std::find(keep.begin(), keep.end(), path) != keep.end()) return false;
    engine::Resources::UnloadPrefab(path);
    return true;
  });
}

engine::Coroutine AwardPopup::TemplatesAhead() {
  for (int i = 0; i < kTemplateAheadFrames; ++i) co_await engine::NextFrame();
  // Worked out after the wait, from the tab selected by then. Dropping the others before loading
  // keeps at most two templates in mAhead.
  const std::vector<std::string> wanted{neighbourTemplate(true), neighbourTemplate(false)};
  dropTemplatesAhead(wanted);
  // One a frame; a template someone else loaded stays theirs.
  for (const std::string& path : wanted) {
    // Also skips a template kept from the last run, and the second of two neighbours that share
    // one template, so no path is listed twice.
    if (path.empty() || engine::Resources::IsPrefabLoaded(path)) continue;
    if (engine::Resources::Load<GameObject>(path)) mAhead.push_back(path);
    co_await engine::NextFrame();
  }
}

std::string AwardPopup::templatePath(AwardType type) {
  const std::string name = AwardConfig::getAwardTemplateName(type);
  return name.empty() ? std::string() : kTemplatePrefix + name;
}

engine::GameObject* AwardPopup::getTemplateByAwardType(AwardType type) {
  const std::string path = templatePath(type);
  return path.empty() ? nullptr : engine::Resources::Load<GameObject>(path);
}

// Returns the kept page or builds one. created tells the caller that the page is new and still has
// to be filled by fillNewPage; the result is null if the template or the root is missing.
engine::GameObject* AwardPopup::pageObject(const AwardClass& info, bool& created) {
  created = false;
  if (GameObject* go = mStrip.page(info.awardId)) return go;
  const std::string path = templatePath(info.awardType);
  // A template someone else loaded stays theirs.
  const auto ahead = std::find(mAhead.begin(), mAhead.end(), path);
  const bool ours = ahead != mAhead.end();
  // From here on the template counts as this call's own: it is off the list and is unloaded below,
  // once the page has been made from it.
  if (ours) mAhead.erase(ahead);
  // Has to be asked before the load on the next line, after which the answer would be yes for any
  // template. It is true only for a template loaded by someone else, and that one is not unloaded.
  const bool loaded = !path.empty() && !ours && engine::Resources::IsPrefabLoaded(path);
  GameObject* prefab = getTemplateByAwardType(info.awardType);
  GameObject* go = prefab && _itemRoot ? engine::Instantiate(prefab, _itemRoot.get()) : nullptr;
  // The page is kept until the hall closes or its activity leaves, so the template built for
  // it goes at once: the open hall holds its pages only, and building one again is cheap.
  if (prefab && !loaded) engine::Resources::UnloadPrefab(path);
  if (!go) return nullptr;
  engine::Resources::UnloadUnusedAssets();
  created = true;
  return go;
}

void AwardPopup::fillNewPage(engine::GameObject* go, const AwardClass& info) {
  mStrip.addPage<AwardTemplateBase>(go, info, info.background, mDepth);
}

void AwardPopup::setBattleData(const AwardClass& info, bool click) {
  if (click && mPerAward) mPerAward->transform()->set_localScale(Vector3::zero());
  bool created = false;
  GameObject* go = pageObject(info, created);
  if (!go) return;
  go->transform()->set_localPosition(Vector3::zero());
  go->transform()->set_localScale(Vector3::one());
  // Pages left behind are hidden by a zero scale and stay active, which is why showing a page sets
  // its scale back to one.
  if (mPerAward && mPerAward.get() != go) mPerAward->transform()->set_localScale(Vector3::zero());
  mPerAward = go;
  if (created) fillNewPage(go, info);
  keepRecentPages(info.awardId);
}

// Keeps the ids in the order last shown, newest at the end. Were kKeptPages 2, showing 5, 6, 5, 7
// would leave 5 and 7 and destroy 6, because the second visit to 5 moved it behind 6.
void AwardPopup::keepRecentPages(int shownId) {
  std::erase(mShownPages, shownId);
  mShownPages.push_back(shownId);
  // A page holds its cards, lists and pictures: one a player left pages ago is made again
  // when chosen rather than kept for the whole hall.
  while (mShownPages.size() > kKeptPages) {
    const int id = mShownPages.front();
    mShownPages.erase(mShownPages.begin());
    engine::Ref<GameObject>* kept = mStrip.pages.Find(id);
    // The page may already be gone with its activity; then only the id is dropped.
    if (!kept) continue;
    GameObject* go = kept->get();
    // The page on show or last slid in is not destroyed. Its id has left the list all the same, so
    // it comes up for removal again only after it is next shown.
    if (go && (go == mPerAward.get() || go == mSlidingPage.get())) continue;
    if (go) engine::Object::Destroy(go);
    // Without this the strip would go on listing a destroyed page, and pageObject looks there
    // first.
    mStrip.pages.Remove(id);
  }
}

void AwardPopup::setBattleDataAnim(const AwardClass& info, bool fromRight) {
  bool created = false;
  GameObject* go = pageObject(info, created);
  if (!go) return;
  if (!go->activeSelf()) go->SetActive(true);
  if (go->transform()->localScale() == Vector3::zero()) go->transform()->set_localScale(Vector3::one());
  // The new page starts 640 units to the side, right or left as the strip says, and ends in the
  // middle.
  const Vector3 start{fromRight ? 640.0f : -640.0f, 0, 0};
  go->transform()->set_localPosition(start);
  go->transform()->set_localScale(Vector3::one());
  if (mPerAward) mPerAward->transform()->set_localPosition(Vector3::zero());
  // Filled while still off to the side, before the slide begins.
  if (created) fillNewPage(go, info);
  mSetDataing = true;
  mSlidingPage = go;
  // Needs mPerAward to be still the outgoing page, so it is changed only after this call.
  activity_ui::SlidePages(mPerAward.get(), go, start, mPageChangeDuration,
                          engine::Bind(this, [](AwardPopup* self) { self->mSetDataing = false; }));
  mPerAward = go;
  keepRecentPages(info.awardId);
}

// Scrolls just enough to bring a whole tab into view. W is a tab's width, S how far the strip is
// scrolled and R the tab's right edge. With W 100, a panel of 500, a start at 0 and the strip at
// -200, tab 1 begins at 100, left of S, so the strip moves to -100. Tab 8 ends at 900, beyond 700,
// so it moves to -400. Tab 4 is in view and nothing moves.
void AwardPopup::iconMove(int sort) {
  if (!_iconRoot) return;
  const float W = mIconSize.x;
  const float x = _iconRoot->localPosition().x;
  const float S = std::abs(x) - std::abs(mIconStartPositionX);
  float shift = 0;
  if (static_cast<float>(sort) * W < S) {
    shift = S - static_cast<float>(sort) * W;
  } else {
    const float R = static_cast<float>(sort + 1) * W;
    if (R <= S + mPanelWidth) return;
    shift = S + mPanelWidth - R;
  }
  // The limit keeps the first tab from being pulled away from its starting place.
  activity_ui::SlideStrip(_iconRoot.get(), _awardPanel.get(), std::min(x + shift, mIconStartPositionX),
                          mPageChangeDuration);
}

// Two activities have audio of their own. On the others the hall's earlier music returns only if
// something else is playing, so going between ordinary pages does not start it over.
void AwardPopup::playMusic(int awardId) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (awardId == kFirstCharge) {
    audio->PlayAudio(kFirstChargeAudio);
  } else if (awardId == kKitchen) {
    audio->PlayAudio(kKitchenAudio);
  } else if (audio->CurrentMusic() != lastMusic && !lastMusic.empty()) {
    engine::Debug::LogError("lastMusic:" + lastMusic);
    audio->PlayMusic(lastMusic);
  }
}

void AwardPopup::restartMusic() {
  if (AudioManager* audio = AudioManager::Instance())
    if (!lastMusic.empty()) audio->PlayMusic(lastMusic);
}

void AwardPopup::selectItem(bool next) {
  if (sliding()) return;
  // Goes through the same path as a tap, so an arrow slides the page too, and a neighbour locked
  // by level shows its toast.
  if (AwardIcon* icon = mStrip.neighbour(mCurIndex, next)) onAwardClick(icon, true);
}

void AwardPopup::refreshData() {
  checkAwardData();
  // If the current activity has left the list, the first one takes its place, since no entry can
  // still match the old id. Should that one not be open, setAwardData looks for one that is. With
  // an empty list the id stays as it was.
  if (!findPage(mCurAwardId))
    for (const AwardClass& info : mAwardClass)
      if (info.awardId != mCurAwardId) {
        mCurAwardId = info.awardId;
        break;
      }
  setAwardData();
}

void AwardPopup::HandleMessage(int msgID, const BundlePtr& /*bundle*/) {
  if (msgID == MsgID::ACTIVE_DATA_REFRESH) refreshData();
}

// The hall sits 8 above the depth it is given: for 10 its panel gets 18, the back panel 14 and the
// tab strip 19. The same depth again changes nothing.
void AwardPopup::SetDepth(int depth) {
  if (mDepth == depth + 8) return;
  mDepth = depth + 8;
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_depth(mDepth);
  // Below the pages' panels (the lowest is three under the hall), so taps reach them.
  if (_backPanel) _backPanel->set_depth(mDepth - 4);
  if (_awardPanel)
    if (auto* panel = _awardPanel->GetComponent<uikit::UIPanel>()) {
      if (panel->depth() != mDepth + 1) panel->set_depth(mDepth + 1);
      // iconMove needs this width to tell whether a tab lies beyond the right edge.
      mPanelWidth = panel->width();
    }
  mStrip.setPageDepths<AwardTemplateBase>(mDepth);
}

void AwardPopup::onBack() {
  // A running guide is moved on before the hall closes.
  if (HudServices::features().IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  restartMusic();
  PanelManager::Instance().ClosePopup(gameObject());
}

bool AwardPopup::onBackKey() {
  onBack();
  return true;
}

void AwardPopup::OnDestroy() {
  MsgManager::Instance().RemoveMsgHandler(this);
  // Nothing else keeps track of the templates loaded ahead, so they would stay in memory after the
  // hall is gone.
  dropTemplatesAhead({});
  engine::Resources::UnloadUnusedAssets();
}

