/*
 * Builds the hub's prefab in code and fills it from the PvP table. PvpPanel::Start measures the
 * template entry, then CreateItems clones it per row and hands the row to the clone's SetData.
 * That loads the picture, decides open or closed, writes the count line and subscribes to the bus
 * event for the entry's type, if it has one. Later events lead back to calcCount, which rewrites
 * the line from the player's current data.
 */
#include "pvp/hub/pvp_panel.h"

#include <algorithm>

#include "config/tables/item.h"
#include "config_rows/pvp_config.pb.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/activity/active_data.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "prefab_kit/prefab_kit.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "world/scene_manager.h"

namespace {

using engine::GameObject;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

// Vertical step between entries: the frames are 180 high, so 190 leaves a gap of 10.
// PvpPanel::Start also falls back to it when the template has no box collider.
constexpr float kRowHeight = 190.0f;

GameObject* BuildPvpPanel() {
  GameObject* root = GameObject::Create("PvpPanel");
  auto* panel = root->AddComponent<PvpPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  prefab_kit::Sprite("Background", root, {0, 0, 0}, 640, 960, "bg_pvp", 0);
  Label("Title", root, {0, 440, 0}, OneLine(300, 6, 32), "Contests");
  panel->_btnClose = prefab_kit::Button("BtnClose", root, {-280, 440, 0}, 70, 70, "btn_back", 4);
  GameObject* list = Child("Items", root, {0, 300, 0});
  panel->_itemRoot = list->transform();
  // This one entry is a template: CreateItems clones it and then hides it, so it never receives a
  // table row itself.
  GameObject* item = Child("PvpItem", list);
  prefab_kit::Tappable(item, 600, kRowHeight);
  auto* pvp = item->AddComponent<PvpItem>();
  prefab_kit::Sprite("Frame", item, {0, 0, 0}, 600, 180, "frame_pvp_item", 1);
  pvp->_background = prefab_kit::Texture("Background", item, {0, 0, 0}, 580, 160, 2);
  pvp->_tipLabel = Label("Tip", item, {-60, 30, 0}, OneLine(360, 6, 24));
  pvp->_count = Label("Count", item, {-60, -30, 0}, OneLine(360, 6, 22));
  // Shares its position with the Tip label, which works because set_IsOpen shows just one of the
  // two.
  pvp->_LockLabel = Label("Lock", item, {-60, 30, 0}, OneLine(360, 6, 24));
  panel->_item = pvp;
  return root;
}

using net_access::Request;

}  // namespace

// ---- An entry

PvpItem::~PvpItem() {
  // Unsubscribes here as well as in OnDestroy, so the bus keeps no pointer to a freed item. The
  // check avoids asking for a manager that does not exist at that moment.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Reports each Ref member of the item; a Ref added to the class has to be added here too.
void PvpItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_background);
  v.Visit(_count);
  v.Visit(_tipLabel);
  v.Visit(_LockLabel);
}

void PvpItem::Start() {
  uikit::OnClick(gameObject(), this, [](PvpItem* self, GameObject*) { self->OnClick(); });
}

void PvpItem::set_IsOpen(bool open) {
  mIsOpen = open;
  if (_LockLabel) _LockLabel->gameObject()->SetActive(!open);
  if (_tipLabel) _tipLabel->gameObject()->SetActive(open);
}

// Fills the entry from its row; a null row leaves it untouched and unsubscribed. The type, count
// format and maximum are stored first because calcCount and setMsgHandle read them at the end.
void PvpItem::SetData(int pvpType, const config::pvp_config* config) {
  if (config == nullptr) return;
  mPvpType = static_cast<PvpType>(pvpType);
  mCountFormat = config->pvpcount();
  mMaxNum = config->pvpmaxnum();
  // The load can finish after the item is destroyed, so the callback holds a Ref it can test
  // instead of a bare pointer.
  engine::Ref<PvpItem> self(this);
  TextureLoader::Load<int>(
      kBackgroundFolder + config->pvpbackground(),
      [self](engine::Texture2D* tex, const int&) {
        if (tex == nullptr) return;
        // a texture that comes after the item is gone is released
        if (!self || self->mDestroy) {
          TextureLoader::Unload(tex);
          return;
        }
        if (self->_background) {
          self->_background->set_mainTexture(tex);
          self->_background->SetDimensions(tex->width(), tex->height());
        }
      },
      0);
  if (_tipLabel) _tipLabel->set_text(config->pvptip());
  if (_LockLabel) _LockLabel->set_text(LanguageUtil::Get("Pvp_Lock_Tip"));
  // Must come before calcCount, which branches on mIsOpen. A row value of 0 gives a closed entry,
  // 1 or more an open one.
  set_IsOpen(config->isopen() >= 1);
  if (!mIsOpen) {
    if (_background) {
      _background->saturation = 0;
      _background->MarkAsChanged();
    }
    // With its collider off a closed entry receives no taps, so OnClick sends no request for it.
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->enabled = false;
  }
  calcCount();
  setMsgHandle();
}

// Picks the count line by the first case that holds: closed in the table, player's level too low,
// then the live count. It can run again at any time after SetData, since it works from stored
// fields and current player data.
void PvpItem::calcCount() {
  if (!_count) return;
  if (!mIsOpen) {
    _count->set_text(LanguageUtil::Get("Pvp_Lock"));
    _count->set_color(ConstDefine::_COLOR_RED);
    return;
  }
  // This type has no count line of its own; the label keeps the text it already has.
  if (mPvpType == PvpType::ImperialExamination) return;
  int32_t openLevel = 0;
  // openLevel is filled by the call and goes into the text that names the required level.
  if (!PlayerData::Instance().getPvpOpenStatus(mPvpType, openLevel)) {
    _count->set_text(LanguageUtil::Get("Pvp_Lock_Level", {openLevel}));
    _count->set_color(ConstDefine::_COLOR_RED);
    return;
  }
  if (_tipLabel) _tipLabel->gameObject()->SetActive(true);
  const int n = RedDotManager::Instance().pvpDotStatus(mPvpType);
  if (mPvpType == PvpType::Plunder) {
    auto* items = ConfigTable<ItemConfig>();
    // Plunder's format takes the token's name and the number held, while the others take the count
    // and the maximum, so 3 of 5 passes {3, 5}. Without an item row the name is empty and the
    // number still shows.
    const ItemConfigData* token = items ? items->getItemConfigData(kPlunderToken) : nullptr;
    _count->set_text(textutil::Format(mCountFormat, {token ? token->ItemName : std::string(), n}));
  } else {
    _count->set_text(textutil::Format(mCountFormat, {n, mMaxNum}));
  }
}

// Maps the type to the event that can change its count; 0 means none, and setMsgHandle then
// subscribes to nothing.
int PvpItem::WatchedEvent() const {
  switch (mPvpType) {
    case PvpType::Arena: return MsgID::ACTIVE_DATA_REFRESH;
    case PvpType::Plunder: return MsgID::PACK_UPDATE;
    case PvpType::Military: return MsgID::MILITARY_RESET;
    default: return 0;
  }
}

void PvpItem::setMsgHandle() {
  if (int id = WatchedEvent()) MsgManager::Instance().AddMsgHandler(id, this);
}

void PvpItem::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::PACK_UPDATE || msgID == MsgID::MILITARY_RESET) {
    calcCount();
  } else if (msgID == MsgID::ACTIVE_DATA_REFRESH && bundle) {
    // This refresh event carries a list of activity ids, so the count is redone just when the
    // arena's id is among them.
    const auto ids = bundle->getValue<std::vector<int32_t>>("RefreshIds");
    if (std::find(ids.begin(), ids.end(), module_define::ACTIVE_ARENA) != ids.end()) calcCount();
  }
}

void PvpItem::OnClick() {
  switch (mPvpType) {
    case PvpType::Arena: Request().EnterArena(); break;
    case PvpType::Plunder: Request().PlunderEnter(0); break;
    case PvpType::Military: Request().enterKungfu(); break;
    case PvpType::ImperialExamination: Request().EnterImperialExam(); break;
    default: break;
  }
  // Sent after the switch for any type, so a running tutorial step can move on with the tap.
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

void PvpItem::OnDestroy() {
  // The item gives back the picture it shows; one still loading is released by the load callback,
  // which sees mDestroy.
  if (_background)
    if (auto* tex = dynamic_cast<engine::Texture2D*>(_background->mainTexture())) TextureLoader::Unload(tex);
  MsgManager::Instance().RemoveMsgHandler(this);
  mDestroy = true;
}

// ---- The hub

void PvpPanel::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildPvpPanel); }

void PvpPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_item);
  v.Visit(_itemRoot);
  v.Visit(_btnClose);
}

void PvpPanel::OnEnable() {
  // Raised before the scene change is requested, so that the callback that lowers it finds it
  // raised even if it runs at once.
  increaseInitCount();
  SceneManager::ChangeScene(SceneManager::SCENE_MAIN, engine::Bind(this, &PvpPanel::decreaseInitCount));
}

void PvpPanel::Start() {
  if (_btnClose)
    uikit::UIEventListener::Get(_btnClose.get())->onClick =
        engine::Bind(this, [](PvpPanel* self, GameObject*) { self->onBackKey(); });
  PanelBase::Start();
  auto* box = _item ? _item->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
  // Has to be set before CreateItems, which uses the height as its row step.
  mItemSize = box ? box->size : engine::Vector3{0, kRowHeight, 0};
  CreateItems();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(8008);
}

// Clones the template for each table row, in table order. Earlier clones are not removed, so it is
// meant to run once per panel.
void PvpPanel::CreateItems() {
  if (!_item) return;
  auto* table = ConfigTable<PvpConfig>();
  std::vector<const config::pvp_config*> rows = table ? table->getAllPvpConfig() : std::vector<const config::pvp_config*>{};
  if (!GameStatus::liberalExamOpen()) {
    // Drops the first row of type 4 while that mode is not open; the rows after it move up and
    // leave no hole.
    auto it = std::find_if(rows.begin(), rows.end(), [](const config::pvp_config* r) { return r->pvptype() == 4; });
    if (it != rows.end()) rows.erase(it);
  }
  const float step = mItemSize.y;
  for (size_t i = 0; i < rows.size(); ++i) {
    GameObject* go = engine::Instantiate(_item->gameObject());
    go->set_name("PvpItem" + std::to_string(rows[i]->pvptype()));
    go->transform()->SetParent(_itemRoot.get());
    // Rows run downwards from the list's origin: with a step of 190 they sit at y 0, -190 and
    // -380.
    go->transform()->set_localPosition({0, -static_cast<float>(i) * step, 0});
    go->transform()->set_localScale(engine::Vector3::one());
    go->SetActive(true);
    go->GetComponent<PvpItem>()->SetData(rows[i]->pvptype(), rows[i]);
  }
  _item->gameObject()->SetActive(false);
}

// The close button's handler calls this too, so both ways out lead to the main menu.
bool PvpPanel::onBackKey() {
  PanelManager::Instance().ChangePanel("panels/MainMenuPanel", nullptr);
  return true;
}
