/*
 * Builds the hall's column of banners and reacts to taps on them. Awake clones the banner template
 * into a hidden holder, then Start measures the template and CreateItems moves the clones under
 * the visible root, orders them and hands each its activity id through SetData. From then on a
 * banner looks after itself: bus messages rerun calcCount, which reads the live activity cell
 * again, and a tap branches on the open state that calcCount stored last. Once the column stands,
 * a coroutine waits a few frames and prepares heavy content for popups reachable from here.
 */
#include "activity/battle/active_battle_panel.h"

#include <algorithm>
#include <vector>

#include "activity/battle/active_battle_popup.h"
#include "activity/widgets/show_if.h"
#include "activity/widgets/touch_listen.h"
#include "campaign/stage_info_popup.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "engine/shader.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "palace/where_go_popups.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "protocol/wire.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/jigsaw/irregular_frag.h"
#include "world/scene_manager.h"
#include "ui/overlay/toasts.h"

using activity_ui::SetActive;
using engine::GameObject;

namespace {

constexpr int kLuckyCat = ActiveData::kLuckyCat;
constexpr int kFindEmperor = 24;
constexpr int kHallAudio = 5001;
constexpr int kAheadFrames = 3;
constexpr const char* kLuckyCatPanel = "panels/LuckyCatPanel";

}  // namespace

// ---- One banner

ActiveBattleItem::~ActiveBattleItem() {
  // OnDestroy removes the handler too; this covers a banner freed without it, so the bus is not
  // left with a dead receiver. The manager is touched only while it reports an instance.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ActiveBattleItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_background);
  v.Visit(_count);
  v.Visit(_tipLabel);
  v.Visit(_LockLabel);
  v.Visit(_DragObject);
  v.Visit(_openDeily);
  v.Visit(_nameLabel);
  v.Visit(mTex);
}

void ActiveBattleItem::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
  activity_ui::ListenTouches(this);
}

// The lock label and the count exclude each other: one shows exactly when the other is hidden.
// Either label may be absent from the prefab.
void ActiveBattleItem::set_IsOpen(bool open) {
  mIsOpen = open;
  SetActive(_LockLabel ? _LockLabel->gameObject() : nullptr, !open);
  SetActive(_count ? _count->gameObject() : nullptr, open);
}

// Id and config row are stored first because calcCount at the end reads both. Without a row the
// banner still works, with empty texts and a maximum of 0 (the lucky cat takes its maximum
// elsewhere).
void ActiveBattleItem::SetData(int ActiveId) {
  mActiveId = ActiveId;
  auto* table = ConfigTable<ActiveBattleConfig>();
  mConfig = table ? table->getActiveBattleData(ActiveId) : nullptr;
  // The unlock level is looked up on the first call and then kept. It must be known before the
  // lock label below is written, and OnClick shows the same number.
  if (!mUnlockRead) {
    mUnlockRead = true;
    mOpenLevel = PlayerData::Instance().OpenLevelOf(ActiveData::TimerNameOf(ActiveId));
  }
  const std::string awardDesc = mConfig ? mConfig->AwardDesc : std::string();
  // The load may finish after the banner is gone, so the callback receives a Ref it can test
  // instead of a bare pointer.
  if (mConfig && !mConfig->ActiveBattlePanelTex.empty())
    TextureLoader::Load<engine::Ref<ActiveBattleItem>>(mConfig->ActiveBattlePanelTex,
                                                       &ActiveBattleItem::onBackgroundLoaded,
                                                       engine::Ref<ActiveBattleItem>(this));
  if (_tipLabel) _tipLabel->set_text(LanguageUtil::Get("ActiveBattlePanel_Tip", {awardDesc}));
  if (_LockLabel) _LockLabel->set_text(LanguageUtil::Get("ActiveBattle_Lock_Tip", {mOpenLevel}));
  if (_openDeily) _openDeily->set_text(mConfig ? mConfig->OpenTimeDetail : std::string());
  if (_nameLabel) _nameLabel->set_text(mConfig ? mConfig->ActiveBattleName : std::string());
  calcCount();
  // The lucky cat's maximum comes from its own service rather than the table. Until that service
  // is filled, the count written above is provisional; the BUY_MONEY_INFO message makes calcCount
  // write it again.
  if (ActiveId == kLuckyCat && !PlayerServices::luckyCat().IsInit()) {
    NetManager::Instance().GameRequest().RequestBuyMoneyInfo(false);
    MsgManager::Instance().AddMsgHandler(MsgID::BUY_MONEY_INFO, this);
  }
}

// Sets the open state before the early return, so an activity whose cell has vanished turns locked
// and does not keep an outdated open look.
void ActiveBattleItem::calcCount() {
  const ActiveCell* cell = ActiveData::Instance().getActive(mActiveId);
  set_IsOpen(cell && cell->getActiveOpen() == UnLockStatus::OPEN);
  if (!cell || !_count) return;
  const int max = mActiveId == kLuckyCat ? PlayerServices::luckyCat().maxLuckyTimes() : (mConfig ? mConfig->ActiveMaxNum : 0);
  // The cell's red point doubles as the number of tries: red_point 2 with ActiveMaxNum 5 passes
  // {2, 5} to the text. No open data counts as 0.
  const int left = cell->ActiveOpenData ? cell->ActiveOpenData->red_point() : 0;
  // This activity's text also takes two progress values, so both must be present before they are
  // indexed. With param {3, 10}, red point 1 and maximum 2 the arguments are {3, 10, 1, 2}; with
  // fewer than two params the plain text is used.
  if (mActiveId == kFindEmperor && cell->ActiveOpenData && cell->ActiveOpenData->param_size() >= 2) {
    const auto& param = cell->ActiveOpenData->param();
    _count->set_text(LanguageUtil::Get("ActiveBattlePanel_Count_Where", {param[0], param[1], left, max}));
  } else {
    _count->set_text(LanguageUtil::Get("ActiveBattlePanel_Count", {left, max}));
  }
}

// The bundle is ignored because calcCount fetches current values itself.
void ActiveBattleItem::HandleMessage(int msgID, const BundlePtr& /*bundle*/) {
  if (msgID == MsgID::ACTIVE_DATA_REFRESH || msgID == MsgID::BUY_MONEY_INFO) calcCount();
}

void ActiveBattleItem::OnClick() {
  if (!mIsOpen) {
    const std::string name = mConfig ? mConfig->ActiveBattleName : std::string();
    ToastText(LanguageUtil::Get("ActiveBattlePanel_LevelNotEnough", {name, mOpenLevel}), 1.0f);
    return;
  }
  if (mActiveId == kLuckyCat) {
    // With the cat's screen already current, a repeated tap sends no further request.
    if (PanelManager::Instance().GetCurrentScenePath() == kLuckyCatPanel) return;
    NetManager::Instance().GameRequest().RequestBuyMoneyInfo(true);
    return;
  }
  // The popup reads this id in its initialize to decide which activity to show first.
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("ActiveId", mActiveId);
  PanelManager::Instance().ShowPopup(ActiveBattlePopup::kPath, bundle);
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

// Touches that land on a banner are passed on to the drag object. Comparing with the banner's own
// object matters: sending "OnDrag" to itself would call this method again without end. OnPress
// follows the same rule.
void ActiveBattleItem::OnDrag(engine::Vector2 delta) {
  if (_DragObject && _DragObject.get() != gameObject()) _DragObject->SendMessage("OnDrag", delta);
}

void ActiveBattleItem::OnPress(bool pressed) {
  if (_DragObject && _DragObject.get() != gameObject()) _DragObject->SendMessage("OnPress", pressed);
}

// Takes over the loaded texture: it is either stored in mTex, which OnDestroy unloads, or unloaded
// here when the banner died during the load. A failed load leaves the current picture alone.
void ActiveBattleItem::onBackgroundLoaded(engine::Texture2D* tex, engine::Ref<ActiveBattleItem> item) {
  if (!tex) return;
  if (!item || item->mDestroy) {
    TextureLoader::Unload(tex);
    return;
  }
  if (item->mTex) TextureLoader::Unload(item->mTex.get());
  // Stored before the widget test, so the texture is still released later when the banner has no
  // background widget.
  item->mTex = tex;
  if (!item->_background) return;
  item->_background->set_shader(engine::Shader::Find("Unlit/Transparent Colored"));
  item->_background->set_mainTexture(tex);
  item->_background->SetDimensions(tex->width(), tex->height());
}

void ActiveBattleItem::OnDestroy() {
  // Set first, so that a load finishing after this point returns its texture instead of storing it
  // in a dying banner.
  mDestroy = true;
  if (mTex) TextureLoader::Unload(mTex.get());
  mTex = nullptr;
  MsgManager::Instance().RemoveMsgHandler(this);
}

// ---- The hall

void ActiveBattlePanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_item);
  v.Visit(_itemRoot);
  v.Visit(_btnClose);
  v.Visit(activeRefreshTip);
  v.Visit(_topTitle);
  v.Visit(mBannersAhead);
  for (auto& c : mBannerCopies) v.Visit(c);
}

void ActiveBattlePanel::Awake() {
  // The banners are copied hidden as the hall is made, a frame before its start fills them:
  // the copies and their fill in one frame were the trip road's heaviest.
  if (!_item || !_itemRoot || mBannersAhead) return;
  ActiveData& data = ActiveData::Instance();
  // Must count the same activities that CreateItems lists: five battles plus a present lucky cat
  // give six copies. If the list changes in between, TakeBannerCopy makes up a shortage and the
  // holder takes any surplus with it.
  const size_t count = data.getAllActiveBattle().size() + (data.getActive(kLuckyCat) ? 1 : 0);
  GameObject* holder = GameObject::Create("BannersAhead", transform());
  // Switched off before the copying, so no copy is active in the scene while it waits here.
  holder->SetActive(false);
  mBannersAhead = holder;
  mBannerCopies.reserve(count);
  for (size_t i = 0; i < count; ++i) mBannerCopies.emplace_back(engine::Instantiate(_item->gameObject(), holder->transform()));
}

// Hands out the prepared copy for this position, or makes a new one when there is none or it has
// been destroyed. The caller must have checked _item and _itemRoot, as neither is tested here.
GameObject* ActiveBattlePanel::TakeBannerCopy(size_t index) {
  GameObject* go = index < mBannerCopies.size() ? mBannerCopies[index].get() : nullptr;
  if (!go) return engine::Instantiate(_item->gameObject(), _itemRoot.get());
  go->transform()->SetParent(_itemRoot.get(), false);
  return go;
}

void ActiveBattlePanel::OnEnable() {
  // Paired with the decrease in the scene callback below; each enable must raise and lower the
  // count once, or it drifts.
  increaseInitCount();
  // The scene's callback plays the hall's music a frame or more later: its file is read meanwhile.
  if (AudioManager* audio = AudioManager::Instance()) audio->ReadAhead(kHallAudio);
  SceneManager::ChangeScene(SceneManager::SCENE_MAIN, engine::Bind(this, [](ActiveBattlePanel* self) {
                              self->decreaseInitCount();
                              if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kHallAudio);
                            }));
}

void ActiveBattlePanel::Start() {
  if (_btnClose)
    uikit::UIEventListener::Get(_btnClose.get())->onClick = engine::Bind(this, &ActiveBattlePanel::onBackKey);
  PanelBase::Start();
  // Has to precede CreateItems, which spaces the banners by this height.
  if (_item)
    if (auto* box = _item->GetComponent<engine::BoxCollider>()) mItemSize = box->size;
  if (activeRefreshTip) activeRefreshTip->set_text(LanguageUtil::Get("Active_Refresh_Label"));
  if (_topTitle) _topTitle->set_text(LanguageUtil::Get("Active_Title"));
  CreateItems();
  StartCoroutine(PrepareAhead());
}

engine::Coroutine ActiveBattlePanel::PrepareAhead() {
  // Not in the frames that build the hall: the worker's allocations would contend with theirs.
  for (int i = 0; i < kAheadFrames; ++i) co_await engine::NextFrame();
  // Looked up after the wait, so an activity that opened or closed meanwhile is judged by its
  // present state.
  const ActiveCell* trip = ActiveData::Instance().getActive(kFindEmperor);
  // Decides both steps below. With the trip closed, only an unloaded stage popup is reason to
  // prepare the portrait, and no descriptors are built.
  const bool tripOpen = trip && trip->getActiveOpen() == UnLockStatus::OPEN;
  // A page's battles open the stage popup and the trip's map holds the jigsaw: its portrait is
  // painted on the worker while the hall shows, so the frame that first builds one does not.
  if (!engine::Resources::IsPrefabLoaded(GateInfoPopup::kPath) ||
      (tripOpen && !engine::Resources::IsPrefabLoaded(WhereGoMapPopup::kPath)))
    jigsaw_prefab::PreparePortrait();
  // The trip's map asks to enter the trip as it starts, in the frame that builds the popup.
  if (tripOpen) protocol::BuildDescriptorsAhead({&module_find_emperor::PBEnterEmperorReq::default_instance()});
}

void ActiveBattlePanel::OnDestroy() {
  // Releases a portrait that was prepared but not used while the hall existed.
  jigsaw_prefab::DropPreparedPortrait();
  PanelBase::OnDestroy();
}

void ActiveBattlePanel::CreateItems() {
  ActiveData& data = ActiveData::Instance();
  std::vector<ActiveCell*> cells = data.getAllActiveBattle();
  // The cat is fetched on its own and appended; the sort below then gives it its place.
  if (ActiveCell* cat = data.getActive(kLuckyCat)) cells.push_back(cat);
  auto* table = ConfigTable<ActiveBattleConfig>();
  auto sortOf = [table](const ActiveCell* c) -> const ActiveBattleData* {
    return table ? table->getActiveBattleData(c->ActiveId) : nullptr;
  };
  std::sort(cells.begin(), cells.end(), [&](const ActiveCell* a, const ActiveCell* b) {
    const ActiveBattleData* ra = sortOf(a);
    const ActiveBattleData* rb = sortOf(b);
    return ra && rb && ra->ActiveSort < rb->ActiveSort;
  });
  if (_item && _itemRoot) {
    for (size_t i = 0; i < cells.size(); ++i) {
      GameObject* go = TakeBannerCopy(i);
      go->set_name("Banner_" + std::to_string(cells[i]->ActiveId));  // found by its activity
      go->SetActive(true);
      // Banners stack downwards from the root: with a height of 200 they sit at y 0, -200 and
      // -400.
      go->transform()->set_localPosition({0, -mItemSize.y * static_cast<float>(i), 0});
      go->transform()->set_localScale(engine::Vector3::one());
      if (auto* item = go->GetComponent<ActiveBattleItem>()) item->SetData(cells[i]->ActiveId);
    }
  }
  // Banners in use now hang under _itemRoot, so destroying the holder removes only the copies left
  // over. This runs even when the template or root is missing, so the holder never outlives the
  // fill.
  mBannerCopies.clear();
  if (mBannersAhead) engine::Object::Destroy(mBannersAhead.get());
  mBannersAhead = nullptr;
  // Hidden last, since TakeBannerCopy may still clone the template during the loop.
  SetActive(_item ? _item->gameObject() : nullptr, false);
}

// Serves the close button as well, which Start binds to it.
bool ActiveBattlePanel::onBackKey() {
  PanelManager::Instance().ChangePanel("panels/MainMenuPanel", nullptr);
  return true;
}
