/*
 * Shows a gem slot on worn equipment and lets the player put a gem in or take it out. onInitEquip
 * gives a JewelShow its team position and slot index, and onRefresh copies the gem held there from
 * the player data. A click passes these in a Bundle to the popup, which lists the held gem first
 * and the bag's gems after it. A row's button sends the matching request and closes the popup. The
 * slot reads player data only in onRefresh, so that must run again to show a change.
 */
#include "equip/jewel_inlay_popup.h"

#include "config/table_rows.h"
#include "config_rows/gem_config.pb.h"
#include "config/proto_manager.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/item.h"
#include "config/tables/module_unlock.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "equip/equip_base.h"
#include "equip/equip_widgets.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"

namespace {

using config_tables::GemRow;

// Climbs two levels, from the row to the item root to the scroll view. This matches the parent
// under which CreateItem instantiates rows; another layer between them would make it find the
// wrong object. Returns null if either level is absent.
engine::GameObject* ScrollViewOf(engine::Component* row) {
  engine::Transform* p = row->transform()->parent();
  p = p ? p->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

}  // namespace

// ---- JewelInlayItem

void JewelInlayItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mIconRoot);
  for (auto* r : {&mJewelLevel, &mJewelCount, &mName, &mAttLabel, &mAttText}) v.Visit(*r);
  v.Visit(mBtnInlay);
  v.Visit(mCard);
}

void JewelInlayItem::Start() {
  uikit::OnClick(mBtnInlay.get(), this, [](JewelInlayItem* self) { self->OnInaly(); });
  if (!mBtnInlay) return;
  auto* listener = uikit::UIEventListener::Get(mBtnInlay.get());
  // The button receives the touch before the list can, so press and drag are passed on to the
  // scroll view by hand; otherwise a drag begun on the button would not scroll. isCanDrag is
  // tested at each event, so it may be set after Start.
  listener->onPress = engine::Bind(this, [](JewelInlayItem* self, engine::GameObject*, bool pressed) {
    if (!self->isCanDrag) return;
    if (engine::GameObject* view = ScrollViewOf(self)) view->SendMessage("OnPress", pressed);
  });
  listener->onDrag = engine::Bind(this, [](JewelInlayItem* self, engine::GameObject*, engine::Vector2 delta) {
    if (!self->isCanDrag) return;
    if (engine::GameObject* view = ScrollViewOf(self)) view->SendMessage("OnDrag", delta);
  });
}

void JewelInlayItem::SetData(int teampos_, int index_, const module_props::PBPropsGrid2& grid_, bool boo) {
  engine::GameObject* view = ScrollViewOf(this);
  auto* box = view ? view->GetComponent<engine::BoxCollider>() : nullptr;
  // Dragging follows the scroll view's collider, which CreateItem switches before it makes any
  // row. The value is taken once here, so a later change to the collider needs another SetData.
  isCanDrag = box && box->enabled;
  teampos = teampos_;
  index = index_;
  grid = grid_;
  // True turns the button into Remove, false into Inlay; this same flag picks the request in
  // OnInaly.
  mIsRemove = boo;
  if (mBtnInlay) {
    if (engine::Transform* bg = mBtnInlay->transform()->Find("bg")) {
      if (auto* sprite = bg->GetComponent<uikit::UISprite>()) sprite->set_spriteName(boo ? "button_lanse" : "button_chuangguan");
    }
    if (auto* label = mBtnInlay->GetComponentInChildren<uikit::UILabel>(true))
      label->set_text(LanguageUtil::Get(boo ? "JewelRemove" : "JewelInlay"));
  }
  InitData();
}

void JewelInlayItem::InitData() {
  if (!grid) return;
  const auto& info = grid->props().props_info();
  // The card is created on the first call and reused afterwards, so setting new data does not
  // stack up cards.
  if (!mCard) mCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, mIconRoot.get(), 5);
  if (mCard) mCard->set_ItemId(info.props_info_id());
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* item = items ? items->getItemConfigData(info.props_info_id()) : nullptr;
  const config::DBGemItem* gem = GemRow(info.props_info_id());
  auto* props = ProtoManager::Instance().getProto<ProperityConfig>();
  // The property row is found through the gem row's attribute type, hence the gem test before the
  // lookup.
  const ProperityConfigData* property = gem && props ? props->getProperity(gem->attrtype()) : nullptr;
  // All three rows are needed for the texts. If one is absent, the card already has its new id but
  // the labels keep their former contents.
  if (!item || !gem || !property) {
    engine::Debug::LogError("jewel inlay: no rows for gem " + std::to_string(info.props_info_id()));
    return;
  }
  equip_ui::SetText(mJewelLevel.get(), "+" + std::to_string(gem->level()));
  equip_ui::SetText(mJewelCount.get(), "x" + std::to_string(info.props_num()));
  equip_ui::ShowItemName(mName.get(), info.props_info_id());
  equip_ui::SetText(mAttLabel.get(), property->properityName);
  equip_ui::SetText(mAttText.get(), "+" + std::to_string(gem->attrvalue()));
  // The label's parent is switched, so whatever surrounds the text goes with it. A level 0 gem
  // shows no level mark.
  if (mJewelLevel && mJewelLevel->transform()->parent())
    mJewelLevel->transform()->parent()->gameObject()->SetActive(gem->level() > 0);
  // A stack of three shows "x3"; a single gem has "x1" set but hidden.
  if (mJewelCount && mJewelCount->transform()->parent())
    mJewelCount->transform()->parent()->gameObject()->SetActive(info.props_num() > 1);
}

void JewelInlayItem::OnInaly() {
  if (!grid) return;
  NetGameRequest& request = NetManager::Instance().GameRequest();
  if (mIsRemove) {
    // Removal names just the slot and the team position. Inlaying also needs the gem's bag
    // position, taken from the row's copied grid.
    request.RemoveJewel(index, teampos);
  } else {
    request.InlayJewel(index, teampos, grid->pos());
  }
  // Closes as soon as the request is handed over, without waiting for a reply.
  PanelManager::Instance().ClosePopup(JewelInlayPopup::kPath);
}

// ---- JewelInlayPopup

void JewelInlayPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mBtnClose);
  v.Visit(mJewelInlayItem);
  v.Visit(mItemRoot);
  for (auto& r : mRows) v.Visit(r);
}

void JewelInlayPopup::Start() {
  uikit::OnClick(mBtnClose.get(), this, [](JewelInlayPopup* self) { self->onBackKey(); });
  PanelBase::Start();
}

void JewelInlayPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    teamPos = bundle->getValue<int>("teamPos");
    index = bundle->getValue<int>("index");
    // The key and the shared_ptr type must match what JewelShow::OnClick stores. The gem is
    // copied, so the popup does not depend on the bundle afterwards. A null pointer leaves no held
    // gem, and so no Remove row.
    if (auto held = bundle->getValue<std::shared_ptr<module_props::PBPropsGrid2>>("jewel_data")) grid = *held;
  }
  CreateItem();
}

// Adds rows without clearing earlier ones, so it expects an item root that has not been filled.
// With no held gem and an empty bag it makes none.
void JewelInlayPopup::CreateItem() {
  if (!mJewelInlayItem || !mItemRoot) return;
  // The prototype is hidden and stays so; each clone is switched on separately below.
  mJewelInlayItem->SetActive(false);
  std::vector<module_props::PBPropsGrid2> gems;
  for (const ConstGridPtr& g : PackData::Instance().GetPropsByType(ItemType::Gem, true)) gems.push_back(*g);
  // Counted before the held gem goes in front: a short list cannot be dragged.
  engine::Transform* view = mItemRoot->parent();
  // Four bag gems disable the collider, five enable it. This has to come before the loop, because
  // SetData copies the state into each row.
  if (auto* box = view ? view->GetComponent<engine::BoxCollider>() : nullptr) box->enabled = gems.size() > 4;
  if (grid) gems.insert(gems.begin(), *grid);
  for (size_t i = 0; i < gems.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(mJewelInlayItem.get(), mItemRoot.get());
    go->set_name("Row" + std::to_string(i + 1));
    go->SetActive(true);
    go->transform()->set_localRotation(engine::Quaternion::identity());
    go->transform()->set_localScale(engine::Vector3::one());
    // Rows go downwards in steps of 150: the first at 0, the second at -150, the third at -300.
    go->transform()->set_localPosition({0, -150.0f * static_cast<float>(i), 0});
    auto* row = go->GetComponent<JewelInlayItem>();
    if (!row) continue;
    // The first row is a Remove row only when a gem is held; without one, index 0 is an ordinary
    // bag gem.
    row->SetData(teamPos, index, gems[i], i == 0 && grid.has_value());
    // Keys count from 1 in list order, so with a held gem "jewelinlay_btninlay_1" is its Remove
    // button and the first bag gem gets 2.
    if (engine::Transform* btn = go->transform()->Find("BtnInlay"))
      equip_ui::GuideKey(btn->gameObject(), "jewelinlay_btninlay_" + std::to_string(i + 1));
    mRows.emplace_back(row);
  }
}

bool JewelInlayPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}

// ---- JewelShow

JewelShow::JewelShow() { RegisterMethod("OnClick", &JewelShow::OnClick); }

// Copies the scene references but not the item card, held gem, slot numbers or unlock level. A
// copy therefore makes its own card and needs onInitEquip before it stands for a slot. OnClick is
// registered again for the new object.
JewelShow::JewelShow(const JewelShow& o)
    : engine::Behaviour(o),
      mLock(o.mLock),
      mGoHave(o.mGoHave),
      mJewelLevelBg(o.mJewelLevelBg),
      mJewelLevel(o.mJewelLevel),
      mLabelName(o.mLabelName) {
  RegisterMethod("OnClick", &JewelShow::OnClick);
}

void JewelShow::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mLock);
  v.Visit(mGoHave);
  v.Visit(mJewelLevelBg);
  v.Visit(mJewelLevel);
  v.Visit(mLabelName);
  v.Visit(mItemCard);
}

void JewelShow::onInitEquip(int teamPos, int index) {
  auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  // Index 2 reads "JEWEL_UNLOCK_POS2". The level must be known before onRefresh, which compares
  // the player's level with it.
  if (unlocks) limitLevel = unlocks->GetModuleUnlock("JEWEL_UNLOCK_POS" + std::to_string(index))->openlevel();
  mTeamPos = teamPos;
  mIndex = index;
  onRefresh();
}

void JewelShow::onRefresh() {
  const PlayerData& player = PlayerData::Instance();
  const int level = player.level;
  // The slot opens at exactly the limit: with a limit of 30, level 29 is locked and level 30 is
  // not.
  equip_ui::Show(mLock.get(), level < limitLevel);
  if (mLabelName) {
    if (level < limitLevel) {
      mLabelName->set_text(LanguageUtil::Get("Common_Unlock", std::vector<std::string>{std::to_string(limitLevel)}));
      mLabelName->set_color(engine::Color::grey());
    } else {
      mLabelName->set_text("");
      // Undoes the grey left by an earlier refresh while the slot was locked.
      mLabelName->set_color(engine::Color::white());
    }
  }
  const int pos = player.equipTeam ? player.equipTeam->getJewelPackPosAtTeamPos(mTeamPos, mIndex) : -1;
  const module_props::PBPropsGrid2* held = player.getJewelPkgInfoAt(pos);
  // A copy, so a later click can still send the gem after the player data has changed. An empty
  // slot clears it, which stops a removed gem from being passed on.
  grid = held ? std::optional<module_props::PBPropsGrid2>(*held) : std::nullopt;
  mStateNull = !held;
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), 7);
  engine::GameObject* levelObject = mJewelLevel ? mJewelLevel->gameObject() : nullptr;
  if (!held) {
    equip_ui::Show(levelObject, false);
    // The card is hidden, not destroyed, and shown again when a gem is held.
    if (mItemCard) mItemCard->gameObject()->SetActive(false);
    // The hint needs three things: an empty slot, a sufficient level and at least one gem in the
    // bag.
    equip_ui::Show(mGoHave.get(), level >= limitLevel && !PackData::Instance().GetPropsByType(ItemType::Gem, false).empty());
    return;
  }
  const auto& info = held->props().props_info();
  if (mItemCard) {
    mItemCard->gameObject()->SetActive(true);
    mItemCard->set_ItemId(info.props_info_id());
  }
  equip_ui::Show(mGoHave.get(), false);
  equip_ui::Show(levelObject, true);
  // The level comes from the gem's own props_param1, not from the gem table as in the popup's
  // rows, and 0 is shown as "+0" here.
  equip_ui::SetText(mJewelLevel.get(), "+" + std::to_string(info.props_param1()));
  equip_ui::ShowItemName(mLabelName.get(), info.props_info_id());
}

void JewelShow::OnClick() {
  if (PlayerData::Instance().level < limitLevel) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mTeamPos);
  bundle->setValue("index", mIndex);
  // The key is left out for an empty slot, which the popup takes as nothing to remove.
  if (grid) bundle->setValue("jewel_data", std::make_shared<module_props::PBPropsGrid2>(*grid));
  PanelManager::Instance().ShowPopup(JewelInlayPopup::kPath, bundle);
}
