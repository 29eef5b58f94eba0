/*
 * Draws one equipment slot and runs the list of pieces that can go into it. A tap on an empty slot
 * with a free piece opens the list for that team position and part; the list filters and sorts the
 * bag, builds a row per candidate, sends the wear request for the tapped row and closes. Slots
 * read PlayerData and PackData anew at each refresh, and nothing here changes the bag or team
 * locally after a request. A slot needs onInitEquip before onRefresh or OnClick, since that sets
 * its part and unlock level.
 */
#include "equip/equip_change_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/module_unlock.h"
#include "config/tables/token.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "equip/equip_base.h"
#include "equip/equip_config_data_tool.h"
#include "equip/equip_detail_popup.h"
#include "equip/equip_widgets.h"
#include "hero/module_hero.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"

namespace {

const EquipTeam* Team() { return PlayerData::Instance().equipTeam.get(); }

// Looks up which team position wears the item at packPos; callers read a negative result as
// unworn. Without team data every item counts as unworn.
int WearerOf(int packPos, HeroBagType type) {
  const EquipTeam* team = Team();
  if (!team) return -1;
  return type == HeroBagType::Equip ? team->getEquipTeamPosAtPackPos(packPos) : team->getTokenTeamPosAtPackPos(packPos);
}

// An item without a config row counts as colour 0, so Before puts it behind items of a higher
// colour.
int ColorOf(int itemId) {
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(itemId) : nullptr;
  return row ? row->ItemColor : 0;
}

}  // namespace

// ---- EquiPLevelShow

EquiPLevelShow::EquiPLevelShow() { RegisterMethod("OnClick", &EquiPLevelShow::OnClick); }

// Copies the base and the widget references only. The team position, part, empty state, unlock
// level and item card start from their defaults, so a copied slot builds its own card instead of
// sharing the source's. OnClick is registered again for the copy. A new widget field has to be
// added here as well as in VisitRefs, or copies will lack it.
EquiPLevelShow::EquiPLevelShow(const EquiPLevelShow& o)
    : engine::Behaviour(o),
      spriteBg(o.spriteBg),
      mSpriteStar(o.mSpriteStar),
      canEvo(o.canEvo),
      labelLevel(o.labelLevel),
      mLabelName(o.mLabelName),
      mLock(o.mLock),
      mGoHave(o.mGoHave),
      mGoNone(o.mGoNone) {
  RegisterMethod("OnClick", &EquiPLevelShow::OnClick);
}

void EquiPLevelShow::VisitRefs(engine::RefVisitor& v) {
  v.Visit(spriteBg);
  v.Visit(mSpriteStar);
  v.Visit(canEvo);
  v.Visit(labelLevel);
  v.Visit(mLabelName);
  v.Visit(mLock);
  v.Visit(mGoHave);
  v.Visit(mGoNone);
  v.Visit(mItemCard);
}

bool EquiPLevelShow::HasFreePiece(int part) {
  const EquipTeam* team = Team();
  // The part number is used directly as an EquipPos, so the two numberings must stay equal.
  // Without team data the first piece found counts as free.
  for (const ConstGridPtr& grid : PackData::Instance().getEquippkgInfoByPos(static_cast<EquipPos>(part))) {
    if (!team || team->getEquipTeamPosAtPackPos(grid->pos()) < 0) return true;
  }
  return false;
}

void EquiPLevelShow::onInitEquip(int teamPos, int index) {
  // The level is looked up while it still holds the -1 sentinel, then kept, the fallback included,
  // so binding the slot to another position does not ask again.
  if (limitLevel < 0) {
    auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
    limitLevel = unlocks ? unlocks->GetModuleUnlock(mKeyUnlock)->openlevel() : ModuleUnlockConfig::kFallbackOpenLevel;
  }
  mTeamPos = teamPos;
  mIndex = index;
  equip_ui::GuideKey(gameObject(), "heroteam_equiproot_" + std::to_string(index));
  onRefresh();
}

void EquiPLevelShow::onRefresh() {
  const bool locked = PlayerData::Instance().level < limitLevel;
  equip_ui::Show(mLock.get(), locked);
  const EquipTeam* team = Team();
  const int packPos = team ? team->getEquipPackPosAtTeamPos(mTeamPos, mIndex) : -1;
  const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(packPos);
  // Set ahead of the locked return because OnClick later chooses between the change list and the
  // detail screen by this flag, not by a fresh lookup.
  mStateNull = grid == nullptr;
  if (mSpriteStar) {
    // An empty slot ends with an empty name list, so the stars of a piece taken off do not linger.
    std::optional<std::vector<std::string>> stars;
    if (grid) stars = EquipTeam::getEquipJlLevel(grid->props().props_info().props_param2());
    mSpriteStar->set_spriteNames(stars.value_or(std::vector<std::string>{}));
  }
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), 7);
  auto hideLevel = [this] {
    if (labelLevel) labelLevel->gameObject()->SetActive(false);
    if (spriteBg) spriteBg->gameObject()->SetActive(false);
  };
  if (locked) {
    // The + 1 keeps part 0 from becoming id 0: index 0 gives -1 and index 2 gives -3.
    if (mItemCard) mItemCard->set_ItemId(-(mIndex + 1));
    equip_ui::Show(mGoHave.get(), false);
    equip_ui::Show(mGoNone.get(), false);
    equip_ui::SetText(mLabelName.get(), "");
    hideLevel();
    return;
  }
  if (!grid) {
    hideLevel();
    if (mLabelName) mLabelName->gameObject()->SetActive(false);
    if (canEvo) canEvo->gameObject()->SetActive(false);
    if (mItemCard) mItemCard->set_ItemId(-(mIndex + 1));
    const bool free = HasFreePiece(mIndex);
    equip_ui::Show(mGoHave.get(), free);
    equip_ui::Show(mGoNone.get(), !free);
    return;
  }
  equip_ui::Show(mGoHave.get(), false);
  equip_ui::Show(mGoNone.get(), false);
  if (labelLevel) {
    labelLevel->gameObject()->SetActive(true);
    labelLevel->set_text(std::to_string(grid->props().props_info().props_param1()));
  }
  if (spriteBg) spriteBg->gameObject()->SetActive(true);
  const int itemId = grid->props().props_info().props_info_id();
  if (mItemCard) mItemCard->set_ItemId(itemId);
  const int status = EquipConfigDataTool::Instance().GetEquipEvoStatus(itemId);
  if (canEvo) {
    canEvo->gameObject()->SetActive(status > 0);
    if (status > 0) {
      // Status 1, with a material still short, gives saturation 0; status 2, with everything held,
      // gives 1. Status 0 and -1 hide the mark.
      canEvo->saturation = static_cast<float>(status - 1);
      canEvo->MarkAsChanged();
    }
  }
}

// A filled slot opens the detail screen, an empty one the change list, or the collection popup
// when no free piece exists. That last branch returns early, as does a tap below the unlock level,
// so neither advances the guide. The bag is asked again here, while the empty state dates from the
// last refresh.
void EquiPLevelShow::OnClick() {
  if (PlayerData::Instance().level < limitLevel) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mTeamPos);
  bundle->setValue("index", mIndex);
  if (mStateNull) {
    if (!HasFreePiece(mIndex)) {
      static constexpr int kSources[] = {11200, 12200, 13200, 14200};
      auto sources = std::make_shared<Bundle>();
      // The range check keeps the array access in bounds: part 3 sends 13200, and a part outside 1
      // to 4 sends 0.
      sources->setValue("item_id", mIndex >= 1 && mIndex <= 4 ? kSources[mIndex - 1] : 0);
      PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", sources);
      return;
    }
    PanelManager::Instance().ShowPopup(EquipChangePopup::kPath, bundle);
  } else {
    bundle->setValue("type", 1);
    PanelManager::Instance().ShowPopup("panels/EquipDetailPopup", bundle);
  }
  equip_ui::GuideNext();
}

// ---- EquipListGrids

void EquipListGrids::VisitRefs(engine::RefVisitor& v) {
  v.Visit(ItemRoot);
  v.Visit(EquipName);
  v.Visit(EquipUser);
  v.Visit(eLevel);
  v.Visit(mLabelPropety1);
  v.Visit(mLabelPropety2);
  v.Visit(mLabelBtn);
  v.Visit(buttonEquip);
  v.Visit(mCard);
}

// The handlers read the delegates when the tap happens, so the list may assign them after
// InitInfo, whether or not Start has run.
void EquipListGrids::Start() {
  uikit::OnClick(buttonEquip.get(), this, [](EquipListGrids* self) { self->OnWearTap(); });
  if (ItemRoot)
    uikit::OnClick(ItemRoot->gameObject(), this, [](EquipListGrids* self) {
      if (self->EquipCompare) self->EquipCompare(self);
    });
}

// In the change list the delegate sends the request and closes the popup before the guide moves
// on; the guide moves on even with no delegate set.
void EquipListGrids::OnWearTap() {
  if (EquipChangeClick) EquipChangeClick(this);
  equip_ui::GuideNext();
}

void EquipListGrids::InitInfo(int index, int teamPos, const module_props::PBPropsGrid2& prop, HeroBagType type) {
  (void)teamPos;
  equip_ui::GuideKey(buttonEquip.get(), "equipchange_btnequip_" + std::to_string(index));
  mPackPos = prop.pos();
  // The card is created on the first fill and reused if the row is filled again.
  if (!mCard) mCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, ItemRoot.get(), 10);
  mEquipTeamPos = WearerOf(prop.pos(), type);
  const auto& info = prop.props().props_info();
  if (mCard) mCard->set_ItemId(info.props_info_id());
  equip_ui::SetText(eLevel.get(), std::to_string(info.props_param1()));
  // When the name cannot be shown the row stops here: mPackPos, the card and the level are already
  // set, but the button text, wearer and attributes are not touched.
  if (!equip_ui::ShowItemName(EquipName.get(), info.props_info_id())) return;
  if (mEquipTeamPos < 0) {
    equip_ui::SetText(mLabelBtn.get(), LanguageUtil::Get("Equip_WearNew"));
    if (EquipUser) EquipUser->gameObject()->SetActive(false);
  } else {
    const PlayerData& player = PlayerData::Instance();
    mEquipHeroPos = player.heroTeam ? player.heroTeam->getHeroPosAtTeamIndex(mEquipTeamPos) : -1;
    if (EquipUser) EquipUser->gameObject()->SetActive(true);
    equip_ui::SetText(mLabelBtn.get(), LanguageUtil::Get("Equip_WearOther"));
    const module_hero::PBHero* hero = player.getHeroPkgInfoAt(mEquipHeroPos);
    auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
    const HeroConfigData* row = hero && heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
    if (row && EquipUser) {
      // Team position 0 shows the player's own role name instead of the configured hero name,
      // while the colour still comes from the hero's row.
      EquipUser->set_text(mEquipTeamPos == 0 ? player.roleName : row->heroName);
      EquipUser->set_color(ConstDefine::GetColor(row->color));
    }
  }
  std::vector<AttrPair> attrs;
  if (type == HeroBagType::Equip) {
    // For equipment props_param1 is the strengthening level and props_param2 the refine level; the
    // token branch below uses only props_param1.
    attrs = EquipConfigDataTool::Instance().GetAllAttrList(info.props_info_id(), info.props_param1(), info.props_param2());
  } else if (auto* tokens = ProtoManager::Instance().getProto<TokenConfig>()) {
    attrs = tokens->getPropety(info.props_info_id(), info.props_param1());
  }
  onSetPropety(attrs);
}

// An empty list leaves both labels as they were. The first pair is shown even at 0, a second pair
// worth 0 blanks its label, and later pairs are dropped.
void EquipListGrids::onSetPropety(const std::vector<AttrPair>& attrs) {
  if (attrs.empty()) return;
  auto line = [](const AttrPair& p) { return EquipBase::PropertyName(p.type) + ": " + EquipBase::ValueText(p.type, p.value); };
  equip_ui::SetText(mLabelPropety1.get(), line(attrs[0]));
  equip_ui::SetText(mLabelPropety2.get(), attrs.size() > 1 && attrs[1].value != 0 ? line(attrs[1]) : "");
}

// ---- EquipChangePopup

void EquipChangePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mGoEquipGrids);
  v.Visit(mTransRoot);
  for (auto& r : mRows) v.Visit(r);
}

void EquipChangePopup::Start() {
  if (engine::Transform* center = transform()->Find("Center")) {
    if (RectFrame* frame = RectFrame::Create(center)) {
      frame->SetTitleText("");
      // Room for three entries (560 wide) under the title bar.
      frame->ResizeWidth(kFrameWidth);
      frame->ResizeHeight(kFrameHeight);
      frame->OnButtonCloseClick(engine::Bind(this, [](EquipChangePopup* self) { self->Close(); }));
    }
  }
  PanelBase::Start();
  StartCoroutine(PrepareDetailAhead());
}

engine::Coroutine EquipChangePopup::PrepareDetailAhead() {
  // A piece worn from the list closes it, and its slot's tap opens the piece's detail, often the
  // very next frame: that frame built the detail's template besides its copy, the equipment
  // road's heaviest. The team screen drops it again if no detail came of it.
  for (int i = 0; i < kDetailAheadFrames; ++i) co_await engine::NextFrame();
  EquipDetailPopup::PrepareTemplate();
}

// The bag type changes only for a positive "type" value. A value other than 1 or 2 leaves the list
// empty, because SelectEquip fetches nothing for it. The fields must be stored before SelectEquip
// runs, since it filters by them.
void EquipChangePopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mUserTeamPos = bundle->getValue<int>("teamPos");
    mEquipIndex = bundle->getValue<int>("index");
    if (bundle->contains("type") && bundle->getValue<int>("type") > 0)
      mItemType = static_cast<HeroBagType>(bundle->getValue<int>("type"));
  }
  SelectEquip();
}

// Moves to the next key only on a tie, and ends in a strict comparison, so two equal items give
// false both ways as std::sort requires. A free piece of colour 4 and level 10 comes before a free
// one of colour 3 and level 50, and both come before a worn piece of colour 5.
bool EquipChangePopup::Before(const module_props::PBPropsGrid2& a, const module_props::PBPropsGrid2& b,
                              HeroBagType type) {
  const bool wornA = WearerOf(a.pos(), type) >= 0, wornB = WearerOf(b.pos(), type) >= 0;
  if (wornA != wornB) return !wornA;
  const auto& ia = a.props().props_info();
  const auto& ib = b.props().props_info();
  const int ca = ColorOf(ia.props_info_id()), cb = ColorOf(ib.props_info_id());
  if (ca != cb) return ca > cb;
  if (ia.props_param1() != ib.props_param1()) return ia.props_param1() > ib.props_param1();
  return ia.props_info_id() > ib.props_info_id();
}

void EquipChangePopup::SelectEquip() {
  mSelEquips.clear();
  GridRecords grids;
  if (mItemType == HeroBagType::Equip) {
    grids = PackData::Instance().getEquippkgInfoByPos(static_cast<EquipPos>(mEquipIndex));
  } else if (mItemType == HeroBagType::Token) {
    grids = PackData::Instance().getTokenpkgInfoByPos(mEquipIndex);
  }
  if (mItemType == HeroBagType::Equip || mItemType == HeroBagType::Token) {
    if (engine::Transform* center = transform()->Find("Center")) {
      if (auto* frame = center->GetComponentInChildren<RectFrame>(true))
        frame->SetTitleKey(mItemType == HeroBagType::Equip ? "EquipChange_PartPos" : "XinWuChange_PartPos");
    }
  }
  for (const ConstGridPtr& g : grids) {
    // Leaves out the piece already worn at the position being changed; pieces worn at other
    // positions stay and sort last. The grid is copied, so the list does not point into the bag.
    if (WearerOf(g->pos(), mItemType) != mUserTeamPos) mSelEquips.push_back(*g);
  }
  const HeroBagType type = mItemType;
  std::sort(mSelEquips.begin(), mSelEquips.end(),
            [type](const auto& a, const auto& b) { return Before(a, b, type); });
  CreateGrids(mCurrentPage, 1, 0);
}

void EquipChangePopup::CreateGrids(int page, int isRight, float havedelay) {
  if (!mGoEquipGrids || !mTransRoot) return;
  // Pages count from 1. With 30 candidates page 1 runs h from 0 to 29; an empty list or a page
  // past the end makes the loop run zero times.
  const int from = (page - 1) * NumPerColumn;
  const int to = std::min(page * NumPerColumn, static_cast<int>(mSelEquips.size()));
  for (int h = from; h < to; ++h) {
    const int r = h - from;
    engine::GameObject* go = engine::Instantiate(mGoEquipGrids.get(), mTransRoot.get());
    go->SetActive(true);
    // Rows step downwards: r of 0, 1 and 2 gives y of 160, 0 and -160. With isRight 1 they start
    // at x 640 and the tween below brings them to x 0; with 0 they would not slide.
    const engine::Vector3 start(static_cast<float>(isRight * 640), kFirstRowY - kRowStep * static_cast<float>(r), 0);
    go->transform()->set_localPosition(start);
    go->transform()->set_localScale(engine::Vector3::one());
    auto* row = go->GetComponent<EquipListGrids>();
    if (!row) continue;
    row->InitInfo(mEquipIndex, mUserTeamPos, mSelEquips[static_cast<size_t>(h)], mItemType);
    row->EquipChangeClick = engine::Bind(this, &EquipChangePopup::onEquipClick);
    // An empty handler, so a tap on the item picture does nothing in this list.
    row->EquipCompare = [](EquipListGrids*) {};
    auto* tween = uikit::TweenPosition::Begin(go, 0.3f, {start.x - static_cast<float>(isRight * 640), start.y, start.z});
    tween->from = start;
    // Rows start one after another: with no extra delay, h of 5 waits 0.1 seconds.
    tween->delay = havedelay + 0.02f * static_cast<float>(h);
    tween->method = uikit::UITweener::Method::EaseInOut;
    if (engine::Transform* btn = go->transform()->Find("btnEquip"))
      equip_ui::GuideKey(btn->gameObject(), "equipchange_btnequip_" + std::to_string(h + 1));
    mRows.emplace_back(row);
  }
}

// A token request takes the bag position directly, while equipment goes as a list of part and bag
// position pairs, here with a single one. The popup closes at once without waiting for a reply.
void EquipChangePopup::onEquipClick(EquipListGrids* entry) {
  if (!entry) return;
  NetGameRequest& request = NetManager::Instance().GameRequest();
  if (mItemType == HeroBagType::Token) {
    request.TokenWear(mUserTeamPos, mEquipIndex, entry->mPackPos);
  } else {
    module_hero::PBHeroPropsPos pos;
    pos.set_props_index(mEquipIndex);
    pos.set_props_pos(entry->mPackPos);
    request.onWearEquip(mUserTeamPos, {pos});
  }
  Close();
}

void EquipChangePopup::Close() { PanelManager::Instance().ClosePopup(kPath); }

bool EquipChangePopup::onBackKey() {
  Close();
  return true;
}
