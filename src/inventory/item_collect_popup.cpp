/*
 * Builds the popup's widgets in code, turns an item's drop entries into list rows and sends a tap
 * on a row to its source. Start makes the list, the card and the frame and signs up for messages;
 * initialize then needs the list and the card, since it fills both. When a row is filled it calls
 * back to onItemStart, which records it and sets its first lock state. Server messages find battle
 * rows again by id and change that state, and a tap passes through the row's lock check before
 * onItemClick picks the request or panel.
 */
#include "inventory/item_collect_popup.h"

#include "config/proto_manager.h"
#include "config/tables/item.h"
#include "config/tables/npc.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "handlers/campaign_receive.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/activity/active_data.h"
#include "player/model/pack_data.h"
#include "inventory/item_collect_list.h"
#include "engine/resources.h"
#include "player/model/player_data.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/colors/const_define.h"
#include "hud/hud_services.h"
#include "core/alert_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

using Strings = std::vector<std::string>;
using net_access::Request;
// Channels are bytes over 255, so 174 becomes about 0.68. The float divisor matters: 174 / 255 in
// integers would be 0. set_locked puts these two colours back when a row opens.
const engine::Color kPurple(174 / 255.0f, 0, 206 / 255.0f, 1);
const engine::Color kRed(119 / 255.0f, 68 / 255.0f, 54 / 255.0f, 1);

}  // namespace

namespace {
using namespace prefab_kit;

// Wires the popup's and the row's references while it makes the nodes, so a widget left out here
// stays null and the code that uses it passes over it. Start looks up "Center" by name, so that
// name has to stay the same in both places.
engine::GameObject* BuildItemCollect() {
  engine::GameObject* root = Child("ItemCollectPopup", nullptr);
  auto* popup = root->AddComponent<ItemCollectPopup>();
  Child("Center", root);
  // Under the frame's title (its plate reaches down to 303): the card, its name and count.
  popup->cardParent = Child("Card", root, {-170, 230, 0})->transform();
  popup->textItemName = Label("Name", root, {40, 250, 0}, OneLine(260, 6, 22));
  popup->textItemAmount = Label("Amount", root, {40, 210, 0}, OneLine(260, 6, 18));
  popup->textTips = Label("Tips", root, {0, -90, 0}, {.width = 400, .fontSize = 18});
  // The sources' list fills the rest of the frame above its bottom edge; its first row
  // stands at the list's origin, under the clip's top edge.
  engine::GameObject* listObject = Child("List", root, {0, 100, 0});
  auto* list = listObject->AddComponent<uikit::UIPanel>();
  list->set_depth(2);
  list->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // Taken as centre and size, the clip runs from -440 to 60 in the list's own y. A row 110 high at
  // the origin reaches up to 55, which leaves 5 under the top edge.
  list->set_baseClipRegion({0, -190, 460, 500});
  popup->canvas = list;
  engine::GameObject* rowObject = Tappable(Child("Row", listObject), 440, 110);
  rowObject->AddComponent<uikit::UIWidget>()->SetDimensions(440, 110);
  auto* row = rowObject->AddComponent<ItemCollectItem>();
  Sprite("Background", rowObject, {}, 440, 106, "cell_bg", 1);
  // The row's texts are written in dark ink (the stage in purple, the battle and experience in
  // a deep red): they lie on a light sheet beside the icon.
  Sheet(rowObject, {50, 0, 0}, 320, 96, 2);
  engine::GameObject* iconRoot = Child("StageIcon", rowObject, {-160, 0, 0});
  row->stageIconRoot = iconRoot;
  auto* icon = iconRoot->AddComponent<ItemCollectIcon>();
  // The picture lies at depth 18 and its frame at 19, so the frame is drawn over it. Show and
  // setFrameAndBg set the same depths and sizes again, so a change here has to be made there too.
  icon->_taskIcon = Texture("Icon", iconRoot, {}, 92, 92, 18);
  icon->frame = Texture("Frame", iconRoot, {}, 106, 106, 19);
  row->mItemIcon = icon;
  row->textAreaStage = Label("Area", rowObject, {20, 25, 0}, {.width = 240});
  row->textBattle = Label("Battle", rowObject, {20, -5, 0}, {.width = 240, .fontSize = 18});
  row->mSpriteExpIcon = Sprite("ExpIcon", rowObject, {-40, -35, 0}, 24, 24, "icon_exp", 3);
  row->textExp = Label("Exp", rowObject, {40, -35, 0}, {.width = 120, .fontSize = 16});
  row->lockTag = Sprite("Lock", rowObject, {180, 0, 0}, 40, 40, "icon_lock", 6)->gameObject();
  popup->battleItemPrefab = row;
  return root;
}

}  // namespace

void ItemCollectPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildItemCollect); }

// ---- ItemCollectIcon

void ItemCollectIcon::Release() {
  // OnDestroy comes through here as well, when the atlas may already be gone. Otherwise only what
  // the three fields record is given back, and they are then cleared, so a second call releases
  // nothing twice.
  if (!IconAtlas::isInstance()) return;
  IconAtlas& atlas = IconAtlas::Instance();
  if (mResId >= 0) atlas.releaseHeroAvatar(mResId);
  if (!mIconPath.empty()) atlas.releaseItem(mIconPath);
  if (!mFramePath.empty()) atlas.releaseItem(mFramePath);
  mResId = -1;
  mIconPath.clear();
  mFramePath.clear();
}

// Puts a looked-up picture on the texture and tells the caller whether to record it for Release.
// On a miss the texture is left as it was.
bool ItemCollectIcon::Show(bool found, engine::Material* mat, engine::Rect uv) {
  if (!found || !_taskIcon) return false;
  _taskIcon->set_material(mat);
  _taskIcon->set_uvRect(uv);
  _taskIcon->set_depth(18);
  return true;
}

// What was held before is released first, since mResId can remember only one avatar. The id is
// recorded only when Show has used the picture, so heldAvatar stays -1 after a miss.
void ItemCollectIcon::onShowIcon(int resId) {
  Release();
  engine::Material* mat = nullptr;
  engine::Rect uv;
  // The lookup fills mat and uv: it runs before they are passed on (an argument beside it may be read first).
  const bool found = IconAtlas::Instance().getHeroAvatar(resId, mat, uv);
  if (Show(found, mat, uv)) mResId = resId;
  setFrameAndBg();
}

void ItemCollectIcon::onShowIcon(const std::string& path) {
  Release();
  // An empty path stops here, after the old picture's release: nothing is looked up and no frame
  // is taken.
  if (path.empty()) return;
  engine::Material* mat = nullptr;
  engine::Rect uv;
  const bool found = IconAtlas::Instance().getItem(path, mat, uv);
  if (Show(found, mat, uv)) mIconPath = path;
  setFrameAndBg();
}

void ItemCollectIcon::setFrameAndBg() {
  // Release has already emptied mFramePath when onShowIcon calls this. The check keeps a frame
  // from being taken twice over should the method be called by itself.
  if (!mFramePath.empty() && IconAtlas::isInstance()) IconAtlas::Instance().releaseItem(mFramePath);
  mFramePath.clear();
  if (_taskIcon) _taskIcon->SetDimensions(92, 92);
  // The frame is held as a plain UIWidget, while material and uvRect are set on a UITexture. A
  // null frame or another kind of widget gives null here and ends the method.
  auto* tex = dynamic_cast<uikit::UITexture*>(frame.get());
  if (!tex) return;
  engine::Material* mat = nullptr;
  engine::Rect uv;
  if (!IconAtlas::Instance().getItemSaturation(kFrame, mat, uv)) return;
  // Recorded only after the lookup has succeeded, so that Release never gives back a frame that
  // was not obtained.
  mFramePath = kFrame;
  tex->set_material(mat);
  tex->set_uvRect(uv);
  tex->set_depth(19);
  tex->SetDimensions(106, 106);
}

// ---- ItemCollectItem

ItemCollectItem::ItemCollectItem() { RegisterMethod("OnClick", &ItemCollectItem::OnClick); }

// Only the wired references and itemSize are taken over. The click handler, battle id, drop type
// and lock state keep their defaults, so a copy made from the prefab ignores taps until initialize
// and onItemStart have run.
ItemCollectItem::ItemCollectItem(const ItemCollectItem& o)
    : GridListItem<ItemDataPtr>(o),
      textAreaStage(o.textAreaStage),
      textBattle(o.textBattle),
      textExp(o.textExp),
      mSpriteExpIcon(o.mSpriteExpIcon),
      stageIconRoot(o.stageIconRoot),
      lockTag(o.lockTag),
      itemSize(o.itemSize),
      mItemIcon(o.mItemIcon) {}

// Passes on the base's references and then each Ref the row declares. A new Ref member needs a
// line here, and one in the copy constructor if the prefab wires it.
void ItemCollectItem::VisitRefs(engine::RefVisitor& v) {
  GridListItem<ItemDataPtr>::VisitRefs(v);
  v.Visit(textAreaStage);
  v.Visit(textBattle);
  v.Visit(textExp);
  v.Visit(mSpriteExpIcon);
  v.Visit(stageIconRoot);
  v.Visit(lockTag);
  v.Visit(mItemIcon);
}

void ItemCollectItem::Start() {
  // A locked row is shown by its grey colours; set_locked does not touch this sprite.
  if (lockTag) lockTag->SetActive(false);
  GridListItem<ItemDataPtr>::Start();
}

// Copies out of the record what later calls need: the id and type for the popup's callbacks,
// expParm for onRefreshExp and the click handler for OnClick. A null record leaves the row as it
// was.
void ItemCollectItem::initialize(const ItemDataPtr& data) {
  if (!data) return;
  mBattleId = data->battleId;
  mDropType = data->dropType;
  expParm = data->ExpParm;
  if (textAreaStage) textAreaStage->set_text(data->areastage);
  if (textBattle) textBattle->set_text(data->battleName);
  if (mSpriteExpIcon) mSpriteExpIcon->gameObject()->SetActive(data->ExpParm > 0);
  // The number shown is the record's parameter times the player's level: a parameter of 2 at level
  // 8 gives 16.
  if (textExp)
    textExp->set_text(
        LanguageUtil::Get("Common_Multiply", Strings{std::to_string(data->ExpParm * PlayerData::Instance().level)}));
  if (mItemIcon) {
    // resId starts at -1 and is set only for a battle whose boss is in the NPC table. The other
    // records go by resPath.
    if (data->resId >= 1) {
      mItemIcon->onShowIcon(data->resId);
    } else {
      mItemIcon->onShowIcon(data->resPath);
    }
  }
  mOnClick = data->onClick;
  // Has to come last: onItemStart reads battleId and DropType back from this row, and they would
  // still be the old values before the lines above.
  if (data->onStart) data->onStart(this);
}

void ItemCollectItem::onRefreshExp() {
  // expParm was kept by initialize, so the text can follow a new level without the record. A row
  // with no experience is left alone.
  if (expParm > 0 && textExp)
    textExp->set_text(LanguageUtil::Get("Common_Multiply", Strings{std::to_string(expParm * PlayerData::Instance().level)}));
}

// Stores the state that OnClick tests and recolours the row to match. It can be called again at
// any time, since both branches set each colour outright and do not build on the last one.
void ItemCollectItem::set_locked(bool value) {
  mLocked = value;
  const engine::Color grey = engine::Color::grey();
  if (textAreaStage) textAreaStage->set_color(value ? grey : kPurple);
  if (textBattle) textBattle->set_color(value ? grey : kRed);
  if (textExp) textExp->set_color(value ? grey : kRed);
  if (mSpriteExpIcon) {
    // saturation is assigned as a plain field, so the widget has to be told of the change by hand.
    mSpriteExpIcon->saturation = value ? 0.0f : 1.0f;
    mSpriteExpIcon->MarkAsChanged();
  }
  // Going through the children dims the icon's frame together with its picture. White is the
  // neutral tint and brings back their own colours.
  if (stageIconRoot)
    for (auto* w : stageIconRoot->GetComponentsInChildren<uikit::UIWidget>(false))
      w->set_color(value ? grey : engine::Color::white());
}

void ItemCollectItem::OnClick() {
  if (mOnClick && !mLocked) mOnClick(this);
}

// ---- ItemCollectPopup

ItemCollectPopup::ItemCollectPopup(const ItemCollectPopup& o)
    : PanelBase(o), IMsgHandler(o),
      textItemName(o.textItemName),
      textItemAmount(o.textItemAmount),
      textTips(o.textTips),
      cardParent(o.cardParent),
      canvas(o.canvas),
      battleItemPrefab(o.battleItemPrefab) {}

// The message manager holds a plain pointer to this popup, so it must be taken off before the
// object goes. OnDestroy does the same, and the isInstance check allows for a manager that is
// already gone.
ItemCollectPopup::~ItemCollectPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ItemCollectPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(textItemName);
  v.Visit(textItemAmount);
  v.Visit(textTips);
  v.Visit(cardParent);
  v.Visit(canvas);
  v.Visit(battleItemPrefab);
  v.Visit(mIcon);
  v.Visit(mGridList);
}

void ItemCollectPopup::Start() {
  // The row built with the popup is only the pattern for the list's rows and must not show as a
  // source itself.
  if (battleItemPrefab) battleItemPrefab->gameObject()->SetActive(false);
  if (canvas) mGridList = item_collect_list::Create(canvas.get());
  if (cardParent) {
    if (ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
      card->transform()->SetParent(cardParent.get(), false);
      card->transform()->set_localPosition(engine::Vector3::zero());
      card->transform()->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
      mIcon = card;
    }
  }
  // Each id here has its case in HandleMessage. A new message needs both, or it is either not
  // delivered or dropped by the default case.
  for (int id : {MsgID::BATTLES_INFO_GOT, MsgID::UPDATE_STAGE_INFO, MsgID::PLUNDER_CHECK, MsgID::PACK_UPDATE,
                 MsgID::WHEREGO_BATLLE_STATUS})
    MsgManager::Instance().AddMsgHandler(id, this);
  if (engine::Transform* center = transform()->Find("Center")) {
    if (RectFrame* frame = RectFrame::Create(center)) {
      frame->ResizeHeight(ItemCollectPopup::kFrameHeight);
      frame->SetTitleKey("ItemCollect_GetWay");
      frame->OnButtonCloseClick(engine::Bind(this, &ItemCollectPopup::onBack));
    }
  }
  PanelBase::Start();
}

void ItemCollectPopup::OnEnable() {
  // Row texts are worked out from the level at the time they are filled, so a popup enabled again
  // at another level has to rewrite them. roleLevel starts at -1, so the first call gets past the
  // comparison and notes the level.
  const int level = PlayerData::Instance().level;
  if (roleLevel == level) return;
  for (auto& row : mItemCollects)
    if (row) row->onRefreshExp();
  roleLevel = level;
}

void ItemCollectPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ItemCollectPopup::showAmount(bool opening) {
  if (!textItemAmount) return;
  const int held = PackData::Instance().GetPropNumById(mItemId);
  // On opening, a count of 0 is shown as long as a maximum was given, as in 0/5. After a pack
  // change at least one must be held, otherwise the line is emptied.
  const bool show = opening ? held >= 0 && mMax > 0 : held >= 1 && mMax >= 1;
  textItemAmount->set_text(show ? LanguageUtil::Get("Item_Count") + (opening ? " " : "") +
                                      LanguageUtil::Get("Common_Num1OfNum2", Strings{std::to_string(held), std::to_string(mMax)})
                                : std::string());
}

void ItemCollectPopup::initialize(const BundlePtr& bundle) {
  // Without a bundle both values are 0: the tables are asked for item 0, and a maximum of 0 keeps
  // the amount line empty.
  mItemId = bundle ? bundle->getValue<int>("item_id") : 0;
  mMax = bundle ? bundle->getValue<int>("max") : 0;
  if (mIcon) mIcon->set_ItemId(mItemId);
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(mItemId) : nullptr;
  auto* drops = ProtoManager::Instance().getProto<ItemDropConfig>();
  const ItemDropConfigData* dropRow = drops ? drops->getItemDropConfigData(mItemId) : nullptr;
  if (row && textItemName) {
    textItemName->set_text(row->ItemName);
    textItemName->set_color(ConstDefine::GetColor(row->ItemColor));
  }
  showAmount(true);
  // The name and amount are already set by now, so an item that has no drop row still shows them,
  // along with the tips and an empty list.
  if (!row || !dropRow) return;
  for (const auto& entry : dropRow->mListDropDatas) {
    if (textTips) textTips->gameObject()->SetActive(false);
    addRows(entry);
  }
  // Waits until all entries have been added, so the list is filled once, with the rows in the
  // order of the drop table.
  if (mGridList && battleItemPrefab) item_collect_list::SetRows(mGridList.get(), battleItemPrefab.get(), mRows);
}

// Appends a record to mRows for each id of one drop entry. Battles are described from the battle
// and stage tables, Vip ids share the one description stored under id 0, and other types look
// theirs up by type and id.
void ItemCollectPopup::addRows(const ItemDropConfigData::DropData& entry) {
  auto start = engine::Bind(this, &ItemCollectPopup::onItemStart);
  auto click = engine::Bind(this, &ItemCollectPopup::onItemClick);
  // Sets what the records have in common. resId stays at -1 and the texts stay empty for the
  // branches below to fill.
  auto make = [&](int id) {
    auto d = std::make_shared<ItemData>();
    d->ItemSize = battleItemPrefab ? battleItemPrefab->itemSize : engine::Vector2(440, 110);
    d->battleId = id;
    d->dropType = entry.mType;
    d->onStart = start;
    d->onClick = click;
    return d;
  };
  // The pointer is passed by value but the record behind it is shared, so this fills the very
  // record that make returned.
  auto described = [](ItemDataPtr d, const DropInfoData& info) {
    d->ExpParm = info.expParm;
    d->areastage = info.mBattleName;
    d->battleName = info.mDes;
    d->resPath = info.mPath;
    return d;
  };
  auto* infos = ProtoManager::Instance().getProto<DropInfoConfig>();
  const int kind = static_cast<int>(entry.mType);
  if (entry.mType == DropItemType::CommonFB) {
    auto* battles = ProtoManager::Instance().getProto<BattleConfig>();
    auto* stages = ProtoManager::Instance().getProto<StageConfig>();
    // Gathers the ids that got a row, so that one request asks for the status of them all.
    std::vector<int32_t> ask;
    for (int id : entry.mDrops) {
      const BattleConfigData* battle = battles ? battles->getBattleConfigData(id) : nullptr;
      const StageConfigData* stage = battle && stages ? stages->getStageConfigData(battle->stageId) : nullptr;
      // A bad id costs only its own row: it is logged, left out of the status request, and the
      // loop goes on with the next.
      if (!battle || !stage) {
        engine::Debug::LogError("no battle config found of " + std::to_string(id) + " in item " +
                                std::to_string(mItemId) + " drops");
        continue;
      }
      ItemDataPtr d = make(id);
      // A battle without a boss gets the common picture by path; one with a boss gets his avatar
      // through resId.
      if (battle->BossId < 1) {
        d->resPath = mComPath;
      } else if (auto* npcs = ProtoManager::Instance().getProto<NPCHeroConfig>()) {
        if (const NPCHeroConfigData* boss = npcs->getNPCHeroConfigData(battle->BossId)) d->resId = boss->resId;
      }
      // Elite battles count 20 for each player level and the others 10, so at level 8 a row shows
      // 160 or 80.
      d->ExpParm = PlayerFbData::getBattleTypeByBattleId(id) == BattleType::Elite ? 20 : 10;
      d->battleName = battle->battleName;
      d->areastage = stage->name;
      // A level of 0 is still written after the stage's name; only a negative one adds nothing.
      if (stage->unlockLevel >= 0)
        d->areastage += LanguageUtil::Get("ItemCollect_UnlockLevel", Strings{std::to_string(stage->unlockLevel)});
      mRows.push_back(d);
      ask.push_back(id);
    }
    if (!ask.empty()) Request().onReqBattleStatus(ask);
    return;
  }
  if (entry.mType == DropItemType::Vip) {
    // The description is looked up under id 0, whatever ids the entry lists, while each row keeps
    // its own id. A miss therefore ends the whole entry, where the loop further down drops just
    // one id.
    const DropInfoData* info = infos ? infos->getDropInfoData(kind, 0) : nullptr;
    if (!info) {
      engine::Debug::LogError("the type and Id can not find Data , type : " + std::to_string(kind) + "  id : 0");
      return;
    }
    for (int id : entry.mDrops) mRows.push_back(described(make(id), *info));
    return;
  }
  for (int id : entry.mDrops) {
    const DropInfoData* info = infos ? infos->getDropInfoData(kind, id) : nullptr;
    if (!info) {
      engine::Debug::LogError("the type and Id can not find Data , type : " + std::to_string(kind) + "  id : " +
                              std::to_string(id));
      continue;
    }
    mRows.push_back(described(make(id), *info));
  }
}

void ItemCollectPopup::onItemStart(ItemCollectItem* row) {
  if (!row) return;
  // Rows become known to the popup here, called from the end of their initialize. This list is
  // what OnEnable goes through when the level has changed.
  mItemCollects.emplace_back(row);
  const int id = row->battleId();
  switch (row->DropType()) {
    case DropItemType::CommonFB: {
      // Entered before anything is asked of the server, so that an answer can find the row.
      mItemCom[id] = row;
      if (const auto* known = PlayerData::Instance().playerFbData.getBattleInfoByBattleId(id)) {
        // Bit 0 of the status means open: a status of 3 unlocks the row, while 2 leaves it locked.
        row->set_locked((known->status() & 1) == 0);
        break;
      }
      auto* battles = ProtoManager::Instance().getProto<BattleConfig>();
      const BattleConfigData* battle = battles ? battles->getBattleConfigData(id) : nullptr;
      if (!battle) {
        engine::Debug::LogError("the battlId is Error : " + std::to_string(id));
        break;
      }
      // Nothing is known of this battle yet, so the row stays grey and deaf to taps until a
      // message opens it. The request names the battle's stage, not the battle.
      row->set_locked(true);
      CampaignReceive::GetStagesInfo({battle->stageId}, false);
      break;
    }
    case DropItemType::ActiveFB:
      mItemAct[id] = row;
      row->set_locked(ActiveData::Instance().CheckActiveOpen(id) != UnLockStatus::OPEN);
      break;
    // Other kinds of source have no condition to check. The call is still needed, because a row
    // starts out locked.
    default: row->set_locked(false); break;
  }
}

void ItemCollectPopup::applyBattles(const std::vector<module_battle::PBBattleInfo>& list) {
  for (const auto& info : list) {
    mBattleInfos[info.id()] = info;
    auto it = mItemCom.find(info.id());
    // The server may name battles that are no source of this item; they have no row here and are
    // passed over.
    if (it == mItemCom.end() || !it->second) continue;
    it->second->set_locked((info.status() & 1) == 0);
    it->second->battleInfo = info;
  }
}

void ItemCollectPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::BATTLES_INFO_GOT:
      mBattleInfos.clear();
      if (bundle) applyBattles(bundle->getValue<std::vector<module_battle::PBBattleInfo>>("battle_list"));
      break;
    case MsgID::UPDATE_STAGE_INFO:
      // Carries the same list of battles as the case above, but under another key.
      if (bundle) applyBattles(bundle->getValue<std::vector<module_battle::PBBattleInfo>>("battleInfo"));
      break;
    case MsgID::WHEREGO_BATLLE_STATUS:
      if (!bundle) break;
      // Being listed is what opens a battle here. Rows whose ids are not listed keep the state
      // they had.
      for (int id : bundle->getValue<std::vector<int32_t>>("Ids")) {
        auto it = mItemCom.find(id);
        if (it != mItemCom.end() && it->second) it->second->set_locked(false);
      }
      break;
    case MsgID::PLUNDER_CHECK:
      // No bundle or a result below 1 raises the alert and leaves the popup open. A result of 1 or
      // more enters with this item's id and closes the popup.
      if (!bundle || bundle->getValue<int>("Result") < 1) {
        auto alert = std::make_shared<AlertData>(
            LanguageUtil::Get("Plunder_WithoutFragment_Title"),
            LanguageUtil::Get("Plunder_WithoutFragment", Strings{mIcon ? mIcon->CardName() : std::string()}), false);
        PanelManager::Instance().ShowAlert(alert);
      } else {
        Request().PlunderEnter(mItemId);
        PanelManager::Instance().ClosePopup(gameObject());
      }
      break;
    case MsgID::PACK_UPDATE: showAmount(false); break;
    default: break;
  }
}

// Reached through the row's OnClick, which has already turned away taps on locked rows. What the
// id means depends on the drop type, so it is read only inside each case.
void ItemCollectPopup::onItemClick(ItemCollectItem* row) {
  if (!row) return;
  const int id = row->battleId();
  switch (row->DropType()) {
    case DropItemType::CommonFB: Request().GetBattlesInfo({id}, true); break;
    case DropItemType::ActiveFB:
      // This activity has a request of its own in place of the popup, and it is not sent while its
      // panel is already the current scene.
      if (id == 29) {
        if (PanelManager::Instance().GetCurrentScenePath() != "panels/LuckyCatPanel") Request().RequestBuyMoneyInfo(true);
      } else {
        auto b = std::make_shared<Bundle>();
        b->setValue("ActiveId", id);
        PanelManager::Instance().ShowPopup("panels/ActiveBattlePopup", b);
      }
      break;
    case DropItemType::Shop:
      // An id without a case, such as 5, sends nothing and leaves the popup as it is.
      switch (id) {
        case 1: Request().shopGetInfo(module_shop::SHOP_TYPE_COMMON, 1); break;
        case 2: Request().shopGetInfo(module_shop::SHOP_TYPE_MYSTICAL, 2); break;
        case 3: Request().ArenaShopGoodsReq(); break;
        case 4: Request().GuildShopReq(); break;
        case 8: Request().KungfuShopGoodsReq(); break;
        default: break;
      }
      break;
    case DropItemType::FBSelect: {
      auto b = std::make_shared<Bundle>();
      // Only odd or even counts: id 3 gives 1 and id 4 gives 0.
      b->setValue("battleType", id % 2);
      PanelManager::Instance().ChangePanel("panels/HeDengPanel", b);
      break;
    }
    case DropItemType::Task: {
      auto b = std::make_shared<Bundle>();
      // Id 1 opens tab 1; any other id opens tab 2.
      b->setValue("tabIndex", id == 1 ? 1 : 2);
      HudServices::features().ShowTaskPanel(b);
      break;
    }
    case DropItemType::SelectHero: Request().shopGetInfo(module_shop::SHOP_TYPE_COMMON, id); break;
    case DropItemType::Palace: HudServices::features().EnterPalace(0, nullptr); break;
    case DropItemType::Charge: Request().EnterChargePage(); break;
    case DropItemType::Plunder: Request().PlunderEnter(0); break;
    case DropItemType::Vip: Request().EnterVIPPage(-9999); break;
    case DropItemType::OnLine:
      // The gift info is asked for only while the activity exists; otherwise a toast tells the
      // player.
      if (ActiveData::Instance().getActive(module_define::ACTIVE_ONLINE_AWARD)) {
        Request().ReqOnlineGiftInfo(0);
      } else {
        ToastKey("ItemCollect_OnLineEnd", 0.8f);
      }
      break;
    case DropItemType::KundFu: Request().enterKungfu(); break;
    case DropItemType::Arena: Request().EnterArena(); break;
    default: break;
  }
}

void ItemCollectPopup::onBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool ItemCollectPopup::onBackKey() {
  // Closes just as the frame's button does. onBack does not use its argument, so null will do.
  onBack(nullptr);
  return true;
}
