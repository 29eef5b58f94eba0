/*
 * Builds a hero team's equipment tab and keeps it up to date, showing four equip slots and two
 * tokens twice: as small cards and as rows of a scrolling list. BuildTemplate makes the parts and
 * one row template, onInitProto clones the rows from it, and InitInfos then gives cards and rows a
 * team position to display. A row reads the worn item from the player's team and pack data, keeps
 * its own copy, and picks the popup for a tap from what its last refresh found. Row order is
 * shared state: equips come first, tokens follow, and the red dots use the same numbering. Wear
 * and upgrade requests go to the server, and the upgrade result returns through HandleMessage,
 * which redraws the equip slots.
 */
#include "team/tp_equip.h"

#include <algorithm>
#include <memory>

#include "bundle/bundle.h"
#include "config/proto_manager.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/item.h"
#include "config/tables/module_unlock.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/token.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "equip/equip_change_popup.h"
#include "equip/equip_config_data_tool.h"
#include "equip/equip_detail_popup.h"
#include "equip/equip_jing_lian.h"
#include "equip/equip_upgrate.h"
#include "equip/equip_widgets.h"
#include "hero/hero_common.h"
#include "hero/xinji_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace team_tabs {

// A tab counts as hidden when its x scale is zero, whatever its active flag says. A null tab
// counts as hidden too. The const_cast is there only to call transform(), and nothing is changed
// through it.
bool IsShown(const engine::Component* tab) {
  return tab && const_cast<engine::Component*>(tab)->transform()->localScale().x != 0.0f;
}


using namespace prefab_kit;
using engine::GameObject;

// The list's origin is the middle of its top edge, so the clip region and the collider are both
// shifted down by half the height. With h = 270, half is 135 and the visible band runs from y = 0
// down to -270. The rows' parent must keep the name "Content", because BuildTemplate finds it by
// that name.
GameObject* ScrollList(const char* name, GameObject* parent, engine::Vector3 top, int w, int h) {
  GameObject* area = Child(name, parent, top);
  auto* panel = area->AddComponent<uikit::UIPanel>();
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  const float half = static_cast<float>(h) / 2;
  panel->set_baseClipRegion({0, -half, static_cast<float>(w), static_cast<float>(h)});
  area->AddComponent<uikit::UIScrollView>()->movement = uikit::UIScrollView::Movement::Vertical;
  area->AddComponent<uikit::UIDragScrollView>();
  Tappable(area, static_cast<float>(w), static_cast<float>(h))->GetComponent<engine::BoxCollider>()->center = {0, -half, 0};
  Child("Content", area);
  return area;
}

void SetPartDepth(GameObject* part, int depth) {
  if (!part) return;
  // A panel of its own draws above the screen's; a part without one keeps its widgets' depths
  // (the items made into its rows later are placed by them).
  if (auto* panel = part->GetComponent<uikit::UIPanel>()) panel->set_depth(depth);
}

// The row hangs from its top edge like the list: the collider is 100 high and centred at -50, so
// it covers 0 to -100. Its z of -1 sets it apart from the list's own collider at 0. The drag
// argument is the list object that OnPress and OnDrag pass touches on to.
TpEquipDragItem* RowTemplate(GameObject* content, GameObject* drag) {
  GameObject* go = Tappable(Child("RowTemplate", content), 330, 100);
  go->GetComponent<engine::BoxCollider>()->center = {0, -50, -1};
  auto* row = go->AddComponent<TpEquipDragItem>();
  Sprite("Bg", go, {0, -50, 0}, 330, 98, "list_bg", 1);
  row->mGoDrag = drag;
  // An empty holder: onRefresh puts the item card here the first time the row has an item to show.
  row->mTranItem = Child("Item", go, {-130, -50, 0})->transform();
  row->mLabelName = Label("Name", go, {-10, -22, 0}, OneLine(190, 4, 18));
  row->mLabelProty1 = Label("Prop1", go, {-45, -50, 0}, OneLine(120, 4, 16));
  row->mLabelValue1 = Label("Value1", go, {45, -50, 0}, OneLine(60, 4, 16));
  row->mLabelProty2 = Label("Prop2", go, {-45, -76, 0}, OneLine(120, 4, 16));
  row->mLabelValue2 = Label("Value2", go, {45, -76, 0}, OneLine(60, 4, 16));
  row->mLabelTip = Label("Tip", go, {-10, -55, 0}, OneLine(190, 4, 16));
  row->mLabelClick = Label("Click", go, {125, -50, 0}, OneLine(80, 4, 16));
  row->mGoLock = Sprite("Lock", go, {-130, -50, 0}, 36, 36, "icon_lock", 6)->gameObject();
  row->mGoCanEquip = Sprite("CanEquip", go, {-130, -50, 0}, 36, 36, "icon_add", 6)->gameObject();
  row->mGoUpTip = Sprite("UpTip", go, {150, -20, 0}, 20, 20, "icon_up", 6)->gameObject();
  row->mGoUpTip->SetActive(false);
  return row;
}

// The key is a language key, and its text is looked up once, while the button is being built.
GameObject* TabButton(const char* name, GameObject* parent, engine::Vector3 pos, const char* key) {
  return Button(name, parent, pos, 118, 46, "btn_common", 5, LanguageUtil::Get(key), OneLine(110, 6, 17));
}

}  // namespace team_tabs

namespace {

// Depth 5 puts the card over the row's background (1) and labels (4) but under its lock and add
// icons (6). Keep it between them if any of these depths change.
constexpr int kRowCardDepth = 5;
// Also the scale onRefresh restores when it brings back a card that was hidden by scaling it to
// zero.
constexpr float kRowCardScale = 0.5f;
constexpr int kDetailInfoPage = 1;
constexpr int kBondPage = 4;

// When the unlock table is not available, the fallback level is used, so callers always get a
// number to compare with.
int UnlockLevel(const std::string& key) {
  auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  return unlocks ? unlocks->GetModuleUnlock(key)->openlevel() : ModuleUnlockConfig::kFallbackOpenLevel;
}

// Can be null, so callers test it first. PlayerData keeps ownership; fetch the pointer afresh for
// each use instead of storing it.
const EquipTeam* Team() { return PlayerData::Instance().equipTeam.get(); }

using uikit::optional_parts::Show;

using uikit::optional_parts::SetText;

// Packs the integer values into a bundle and shows the popup at the path. Keys must be spelled as
// each popup is sent them here: TokenPopup gets "TeamPos", while the equip popups get "teamPos".
void Open(const char* path, std::initializer_list<std::pair<const char*, int>> values) {
  auto bundle = std::make_shared<Bundle>();
  for (const auto& [k, v] : values) bundle->setValue(k, v);
  PanelManager::Instance().ShowPopup(path, bundle);
}

}  // namespace

namespace {

using namespace prefab_kit;
using engine::GameObject;
using engine::Vector3;

// The part number counts from 1 and goes into the object's name. The whole card is scaled by 0.7,
// children included, so the 104 wide frame takes about 73 units and fits the 80 unit spacing used
// in BuildTemplate.
EquiPLevelShow* EquipCard(GameObject* parent, int part, Vector3 pos) {
  GameObject* go = Tappable(Child("Equip" + std::to_string(part), parent, pos), 70, 70);
  go->transform()->set_localScale({0.7f, 0.7f, 1});
  auto* slot = go->AddComponent<EquiPLevelShow>();
  Sprite("Frame", go, {}, 104, 104, "slot_frame", 2);
  slot->spriteBg = Sprite("LevelBg", go, {30, -38, 0}, 40, 24, "level_bg", 9);
  slot->labelLevel = Label("Level", go, {30, -38, 0}, OneLine(40, 10, 16));
  slot->mLabelName = Label("Name", go, {0, -62, 0}, OneLine(120, 10, 16));
  slot->mLock = Sprite("Lock", go, {}, 40, 40, "icon_lock", 12)->gameObject();
  slot->mGoHave = Sprite("Have", go, {}, 40, 40, "icon_add", 12)->gameObject();
  slot->mGoNone = Sprite("None", go, {}, 40, 40, "icon_none", 12)->gameObject();
  return slot;
}

// Same layout as an equip card, plus an unlock label. That label and the name label sit at the
// same spot, so they would overlap if both held text.
TpTokenShow* TokenCard(GameObject* parent, int index, Vector3 pos) {
  GameObject* go = Tappable(Child("Token" + std::to_string(index), parent, pos), 70, 70);
  go->transform()->set_localScale({0.7f, 0.7f, 1});
  auto* slot = go->AddComponent<TpTokenShow>();
  Sprite("Frame", go, {}, 104, 104, "slot_frame", 2);
  slot->spriteBg = Sprite("LevelBg", go, {30, -38, 0}, 40, 24, "level_bg", 9);
  slot->labelLevel = Label("Level", go, {30, -38, 0}, OneLine(40, 10, 16));
  slot->mLabelName = Label("Name", go, {0, -62, 0}, OneLine(120, 10, 16));
  slot->mLabelUnlockLevel = Label("Unlock", go, {0, -62, 0}, OneLine(140, 10, 16));
  slot->mGoLock = Sprite("Lock", go, {}, 40, 40, "icon_lock", 12)->gameObject();
  slot->mGoHave = Sprite("Have", go, {}, 40, 40, "icon_add", 12)->gameObject();
  slot->mGoNone = Sprite("None", go, {}, 40, 40, "icon_none", 12)->gameObject();
  return slot;
}

}  // namespace

// Creates the whole tab under the parent and returns it inactive, so the caller has to activate it
// or a clone of it. The rows are not made here, only their template; onInitProto clones them
// later.
TpEquip* TpEquip::BuildTemplate(GameObject* parent) {
  GameObject* go = Child("TpEquip", parent);
  auto* tab = go->AddComponent<TpEquip>();
  GameObject* panel = Child("Panel", go);
  tab->mTpPanel = panel;
  GameObject* cards = Child("Cards", panel, {-175, 0, 0});
  const Vector3 places[] = {{-40, 95, 0}, {40, 95, 0}, {-40, 15, 0}, {40, 15, 0}};
  // The order matters: onInitEquip treats the card at place i as equip slot i + 1, so the cards
  // must be added as parts 1 to 4.
  for (int i = 0; i < 4; ++i) tab->mEquips.emplace_back(EquipCard(cards, i + 1, places[i]));
  tab->mToken1 = TokenCard(cards, 1, {-40, -65, 0});
  tab->mToken2 = TokenCard(cards, 2, {40, -65, 0});
  GameObject* list = team_tabs::ScrollList("List", go, {85, 135, 0}, 350, 270);
  tab->mTpDragPanel = list;
  GameObject* content = list->transform()->Find("Content")->gameObject();
  tab->mTransRoot = content->transform();
  tab->mEquipProto = team_tabs::RowTemplate(content, list)->gameObject();
  // Each row's dot, at its card's corner: in the list, over the rows, moving with them.
  for (int i = 0; i < kRows; ++i) {
    // Dot i uses the same step, mDisHeight times i, that onInitProto uses to place row i. Changing
    // one without the other would put the dots beside the wrong rows.
    GameObject* dot = Sprite("RedDot" + std::to_string(i), content, {-105, -20.0f + mDisHeight * static_cast<float>(i), 0},
                             18, 18, "red_dot", 8)->gameObject();
    dot->SetActive(false);
    tab->mGoRedDots.emplace_back(dot);
  }
  tab->mBtnEquipAll = team_tabs::TabButton("BtnEquipAll", panel, {-195, -170, 0}, "HeroTeamPopup_Equip_EquipAll");
  tab->mBtnUpAll = team_tabs::TabButton("BtnUpAll", panel, {-65, -170, 0}, "HeroTeamPopup_Equip_UpAll");
  tab->mBtnResonate = team_tabs::TabButton("BtnResonate", panel, {65, -170, 0}, "HeroTeamPopup_Equip_Resonate");
  tab->mBtnFashion = team_tabs::TabButton("BtnFashion", panel, {195, -170, 0}, "HeroTeamPopup_Equip_Fashion");
  go->SetActive(false);
  return tab;
}

// ---- One slot row

TpEquipDragItem::TpEquipDragItem() {
  RegisterMethod("OnClick", &TpEquipDragItem::OnClick);
  RegisterMethod("OnPress", &TpEquipDragItem::OnPress);
  RegisterMethod("OnDrag", &TpEquipDragItem::OnDrag);
}

// Copies the type and the references to the row's parts, but not the slot numbers, the held item
// or the item card. A cloned row therefore starts without a card, makes its own in onRefresh, and
// needs onInitEquip before it shows anything.
TpEquipDragItem::TpEquipDragItem(const TpEquipDragItem& o)
    : engine::Behaviour(o),
      mType(o.mType),
      mGoLock(o.mGoLock),
      mGoDrag(o.mGoDrag),
      mGoUpTip(o.mGoUpTip),
      mGoCanEquip(o.mGoCanEquip),
      mTranItem(o.mTranItem),
      mLabelName(o.mLabelName),
      mLabelProty1(o.mLabelProty1),
      mLabelValue1(o.mLabelValue1),
      mLabelProty2(o.mLabelProty2),
      mLabelValue2(o.mLabelValue2),
      mLabelTip(o.mLabelTip),
      mLabelClick(o.mLabelClick) {
  // The copy registers its handlers itself, just as the default constructor does, so that cloned
  // rows also answer OnClick, OnPress and OnDrag by name.
  RegisterMethod("OnClick", &TpEquipDragItem::OnClick);
  RegisterMethod("OnPress", &TpEquipDragItem::OnPress);
  RegisterMethod("OnDrag", &TpEquipDragItem::OnDrag);
}

// Presents the row's object references to the engine, including mItemCard, which the copy
// constructor leaves out. A new Ref field has to be added here as well.
void TpEquipDragItem::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mGoLock, &mGoDrag, &mGoUpTip, &mGoCanEquip}) v.Visit(*r);
  v.Visit(mTranItem);
  for (auto* r : {&mLabelName, &mLabelProty1, &mLabelValue1, &mLabelProty2, &mLabelValue2, &mLabelTip, &mLabelClick})
    v.Visit(*r);
  v.Visit(mItemCard);
}

// Binds the row to one slot and redraws it. The index counts from 1 within its type, so the first
// token is index 1 even though its row comes after the equips. Calling it again with the same
// values is how the tab refreshes a row.
void TpEquipDragItem::onInitEquip(EquipType type, int teamPos, int index) {
  mType = type;
  mTeamPos = teamPos;
  mIndex = index;
  onRefresh();
}

// Equips share one unlock key and tokens another, while each jewel slot has its own: index 3 looks
// up "JEWEL_UNLOCK_POS3". Type None gives 0, so it has no level requirement.
int TpEquipDragItem::getLimitLevel() const {
  switch (mType) {
    case EquipType::Equip: return UnlockLevel(EquiPLevelShow::mKeyUnlock);
    case EquipType::Token: return UnlockLevel(TpTokenShow::kUnlockKey);
    case EquipType::Jewel: return UnlockLevel("JEWEL_UNLOCK_POS" + std::to_string(mIndex));
    default: return 0;
  }
}

std::string TpEquipDragItem::calcValue(bool isPercent, int value) {
  return XinjiUpgradePanel::calcValue(isPercent, value);
}

// Gives the item id sent to the collect popup when an equip slot is empty and nothing in the pack
// can fill it. An index outside 1 to 4 gives 0.
int TpEquipDragItem::onGetItemIdByIndex(int index) {
  switch (index) {
    case 1: return 11200;
    case 2: return 12200;
    case 3: return 13200;
    case 4: return 14200;
    default: return 0;
  }
}

// Uses the equip card's own test, so a row and its card agree on whether a piece is available.
bool TpEquipDragItem::onCheckPos(int index) { return EquiPLevelShow::HasFreePiece(index); }

bool TpEquipDragItem::onCheckTokenPos(int index) { return TpTokenShow::onCheckPos(index); }

// Redraws the row in stages: level lock first, then the worn item, then its attributes and card.
// Each early return has to leave the labels and card fitting that state, since rows are reused for
// other team positions. It also sets limitLevel, currentLevel and props, which OnClick relies on
// later.
void TpEquipDragItem::onRefresh() {
  limitLevel = getLimitLevel();
  const PlayerData& p = PlayerData::Instance();
  const module_hero::PBHero* hero = p.getHeroPkgInfoAt(PackPosAt(mTeamPos));
  // Without a hero at this position the row logs an error and stays as it was last drawn.
  if (!hero) {
    engine::Debug::LogError(" the teamPos is Errow : " + std::to_string(mTeamPos));
    return;
  }
  // Type None is measured against the hero's level; equips, tokens and jewels are measured against
  // the player's level.
  currentLevel = mType == EquipType::None ? hero->base_info().hero_level() : p.level;
  // Reaching the required level is enough: with a limit of 20, level 19 is locked and level 20 is
  // open.
  if (limitLevel > currentLevel) {
    Show(mGoLock, true);
    Show(mGoUpTip, false);
    if (mItemCard) mItemCard->transform()->set_localScale(engine::Vector3::zero());
    onSetNullInfo(false, false);
    return;
  }
  Show(mGoLock, false);
  if (mItemCard) mItemCard->transform()->set_localScale({kRowCardScale, kRowCardScale, kRowCardScale});
  // Clears the item of the previous slot first, so an empty slot cannot show or open what the row
  // held before.
  props.reset();
  const EquipTeam* team = Team();
  std::vector<AttrPair> attrs;
  // Copies the pack entry into the row instead of keeping a pointer to it, so later pack changes
  // do not touch props until the next refresh. The add icon is shown exactly when no entry was
  // found.
  auto hold = [this](const module_props::PBPropsGrid2* grid) {
    if (grid) props = *grid;
    Show(mGoCanEquip, grid == nullptr);
  };
  switch (mType) {
    case EquipType::Jewel: {
      const int pos = team ? team->getJewelPackPosAtTeamPos(mTeamPos, mIndex) : -1;
      hold(p.getJewelPkgInfoAt(pos));
      if (!props) {
        onSetNullInfo(true, !PackData::Instance().GetPropsByType(ItemType::Gem, true).empty());
        return;
      }
      SetText(mLabelTip, "");
      SetText(mLabelClick, LanguageUtil::Get("HeroTeamPopup_Jewel_JewelWear"));
      if (auto* gems = ProtoManager::Instance().getProto<GemConfig>())
        attrs = gems->getAttrPairs(props->props().props_info().props_info_id());
      break;
    }
    case EquipType::Token: {
      // A position of -1 stands for nothing worn or no team data. It is turned into a null entry
      // without asking the pack, which leads to the empty slot display.
      const int pos = team ? team->getTokenPackPosAtTeamPos(mTeamPos, mIndex) : -1;
      hold(pos >= 0 ? PackData::Instance().GetPropByPos(pos) : nullptr);
      if (!props) {
        onSetNullInfo(true, onCheckTokenPos(mIndex));
        return;
      }
      SetText(mLabelTip, "");
      SetText(mLabelClick, LanguageUtil::Get("HeroTeamPopup_Equip_ClickUp"));
      const auto& info = props->props().props_info();
      if (auto* tokens = ProtoManager::Instance().getProto<TokenConfig>())
        attrs = tokens->getPropety(info.props_info_id(), info.props_param1());
      break;
    }
    case EquipType::Equip: {
      const int pos = team ? team->getEquipPackPosAtTeamPos(mTeamPos, mIndex) : -1;
      hold(pos >= 0 ? PackData::Instance().GetPropByPos(pos) : nullptr);
      if (!props) {
        onSetNullInfo(true, onCheckPos(mIndex));
        return;
      }
      SetText(mLabelTip, "");
      SetText(mLabelClick, LanguageUtil::Get("HeroTeamPopup_Equip_ClickUp"));
      const auto& info = props->props().props_info();
      attrs = EquipConfigDataTool::Instance().GetAllAttrList(info.props_info_id(), info.props_param1(),
                                                             info.props_param2());
      break;
    }
    default: break;
  }
  ShowAttrs(attrs);
  // The card is made only once, on the first refresh that gets this far, and then reused. Later
  // refreshes just change its item id.
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, mTranItem.get(), kRowCardDepth, kRowCardScale);
  if (props && mItemCard) {
    // The id has to be set before the name and colour are read, because both are taken from the
    // card.
    mItemCard->set_ItemId(props->props().props_info().props_info_id());
    SetText(mLabelName, mItemCard->CardName());
    if (mLabelName) mLabelName->set_color(ConstDefine::GetColor(mItemCard->CardColor()));
  }
}

// Fills at most two attribute lines. The first pair is shown even when its value is 0, but a
// second pair of 0 is left blank, and pairs beyond the second are ignored. Pairs with values 120
// and 0 therefore give one line, and an empty list clears both.
void TpEquipDragItem::ShowAttrs(const std::vector<AttrPair>& attrs) {
  auto* properties = ProtoManager::Instance().getProto<ProperityConfig>();
  auto line = [properties](const AttrPair& pair, const engine::Ref<uikit::UILabel>& name,
                           const engine::Ref<uikit::UILabel>& value) {
    // If the attribute is not in the table, the name is left blank and the value is formatted as a
    // plain number, not a percentage.
    const ProperityConfigData* row = properties ? properties->getProperity(pair.type) : nullptr;
    SetText(name, row ? row->properityName : std::string());
    SetText(value, "+" + calcValue(row && row->properityPercentage != 0, pair.value));
  };
  if (attrs.empty()) {
    for (auto* l : {&mLabelProty1, &mLabelValue1}) SetText(*l, "");
  } else {
    line(attrs[0], mLabelProty1, mLabelValue1);
  }
  if (attrs.size() >= 2 && attrs[1].value != 0) {
    line(attrs[1], mLabelProty2, mLabelValue2);
  } else {
    SetText(mLabelProty2, "");
    SetText(mLabelValue2, "");
  }
}

// Display for a slot without an item to show. When locked, only the required level is given and
// canWear has no effect. Otherwise canWear chooses between a prompt to wear something from the
// pack and a prompt to go and get an item.
void TpEquipDragItem::onSetNullInfo(bool unLock, bool canWear) {
  if (mItemCard) mItemCard->transform()->set_localScale(engine::Vector3::zero());
  for (auto* l : {&mLabelProty1, &mLabelValue1, &mLabelProty2, &mLabelValue2, &mLabelName}) SetText(*l, "");
  if (!unLock) {
    SetText(mLabelTip, LanguageUtil::Get("HeroTeamPopup_Common_Unlock", std::vector<std::string>{std::to_string(limitLevel)}));
    return;
  }
  const char* tip = "";
  const char* click = "";
  switch (mType) {
    case EquipType::Equip:
      tip = canWear ? "HeroTeamPopup_Equip_EquipHave" : "HeroTeamPopup_Equip_EquipNone";
      click = canWear ? "HeroTeamPopup_Equip_ToEquip" : "HeroTeamPopup_Common_ToGet";
      break;
    case EquipType::Token:
      tip = canWear ? "HeroTeamPopup_Token_TokenCan" : "HeroTeamPopup_Token_TokenNone";
      click = canWear ? "HeroTeamPopup_Equip_ToToken" : "HeroTeamPopup_Common_ToGet";
      break;
    case EquipType::Jewel:
      tip = canWear ? "HeroTeamPopup_Jewel_JewelCan" : "HeroTeamPopup_Jewel_JewelNone";
      click = canWear ? "HeroTeamPopup_Jewel_ToJewel" : "HeroTeamPopup_Common_ToGet";
      break;
    default: return;
  }
  SetText(mLabelTip, LanguageUtil::Get(tip));
  SetText(mLabelClick, LanguageUtil::Get(click));
}

// Decides from the state of the last onRefresh, using the same lock test. A filled slot opens its
// item, an empty slot with something to wear opens the choice, and an empty slot with nothing to
// wear opens the collect popup.
void TpEquipDragItem::OnClick() {
  if (limitLevel > currentLevel) return;
  switch (mType) {
    case EquipType::Equip:
      if (props)
        Open(EquipDetailPopup::kPath, {{"teamPos", mTeamPos}, {"type", kDetailInfoPage}, {"index", mIndex}});
      else if (onCheckPos(mIndex))
        Open(EquipChangePopup::kPath, {{"teamPos", mTeamPos}, {"index", mIndex}});
      else
        Open("panels/ItemCollectPopup", {{"item_id", onGetItemIdByIndex(mIndex)}});
      return;
    case EquipType::Token:
      if (props)
        Open("panels/TokenPopup", {{"TeamPos", mTeamPos}, {"TokenIndex", mIndex}});
      else if (onCheckTokenPos(mIndex))
        Open(EquipChangePopup::kPath, {{"teamPos", mTeamPos}, {"index", mIndex}, {"type", static_cast<int>(HeroBagType::Token)}});
      else
        Open("panels/ItemCollectPopup", {{"item_id", mIndex == 1 ? 401 : 402}});
      return;
    case EquipType::Jewel: {
      // Jewels use one popup for filled and empty slots, so the only case sent elsewhere is an
      // empty slot with no gems in the pack.
      if (!props && PackData::Instance().GetPropsByType(ItemType::Gem, true).empty()) {
        Open("panels/ItemCollectPopup", {{"item_id", 404}});
        return;
      }
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("teamPos", mTeamPos);
      bundle->setValue("index", mIndex);
      // The popup gets its own copy of the jewel, so it does not depend on this row, whose props
      // may be reset by a refresh. For an empty slot the key is left out.
      if (props) bundle->setValue("jewel_data", std::make_shared<module_props::PBPropsGrid2>(*props));
      PanelManager::Instance().ShowPopup("panels/JewelInlayPopup", bundle);
      return;
    }
    default: return;
  }
}

// The row's collider lies over the list's and takes the touch, so presses and drags are passed on
// to the list. Without this, a drag that starts on a row would not scroll it.
void TpEquipDragItem::OnPress(bool isPress) {
  if (mGoDrag) mGoDrag->SendMessage("OnPress", isPress);
}

void TpEquipDragItem::OnDrag(engine::Vector2 delta) {
  if (mGoDrag) mGoDrag->SendMessage("OnDrag", delta);
}

// ---- The tab

TpEquip::TpEquip(const TpEquip& o)
    : HeroTeamBase(o), IMsgHandler(o),
      mTpPanel(o.mTpPanel),
      mTpDragPanel(o.mTpDragPanel),
      mBtnUpAll(o.mBtnUpAll),
      mBtnResonate(o.mBtnResonate),
      mBtnFashion(o.mBtnFashion),
      mBtnEquipAll(o.mBtnEquipAll),
      mEquipProto(o.mEquipProto),
      mTransRoot(o.mTransRoot),
      mToken1(o.mToken1),
      mToken2(o.mToken2),
      mEquips(o.mEquips),
      mGoRedDots(o.mGoRedDots) {}

// The message manager was given a plain pointer to this tab, so it must be taken back before the
// memory goes, even if OnDestroy did not run. The isInstance test comes first because the manager
// may already be gone at shutdown.
TpEquip::~TpEquip() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// The base class visits its own references first. The cloned rows are visited too, although the
// copy constructor does not carry them over.
void TpEquip::VisitRefs(engine::RefVisitor& v) {
  HeroTeamBase::VisitRefs(v);
  for (auto* r : {&mTpPanel, &mTpDragPanel, &mBtnUpAll, &mBtnResonate, &mBtnFashion, &mBtnEquipAll, &mEquipProto}) v.Visit(*r);
  v.Visit(mTransRoot);
  v.Visit(mToken1);
  v.Visit(mToken2);
  v.VisitAll(mEquips);
  v.VisitAll(mGoRedDots);
  v.VisitAll(mDragItems);
}

void TpEquip::Start() {
  // InitInfos may already have built the rows by now; the isFirst flag makes a second call do
  // nothing.
  onInitProto();
  uikit::OnClick(mBtnUpAll.get(), this, &TpEquip::onClickUp);
  uikit::OnClick(mBtnResonate.get(), this, &TpEquip::onClickResonate);
  uikit::OnClick(mBtnEquipAll.get(), this, &TpEquip::onClickEquipAll);
  uikit::OnClick(mBtnFashion.get(), this, &TpEquip::onClickFashion);
  MsgManager::Instance().AddMsgHandler(MsgID::EQUIP_UPGRATE_All, this);
  if (!GameStatus::fashionOpen()) {
    Show(mBtnFashion, false);
    if (mBtnResonate) mBtnResonate->transform()->set_localPosition(engine::Vector3::zero());
  }
}

void TpEquip::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  // A detail template a change list built ahead would otherwise stay for the rest of the run.
  EquipDetailPopup::DropUnusedTemplate();
}

// Puts the list one step above the panel with the cards and buttons: a main depth of 10 gives 11
// and 12.
void TpEquip::setDepth(int mainDepth) {
  team_tabs::SetPartDepth(mTpPanel.get(), mainDepth + 1);
  team_tabs::SetPartDepth(mTpDragPanel.get(), mainDepth + 2);
}

// Clones the rows once per tab, on whichever comes first, Start or InitInfos. The flag is cleared
// before the null checks, so a tab lacking its template or root does not try again.
void TpEquip::onInitProto() {
  if (!isFirst) return;
  isFirst = false;
  if (!mEquipProto || !mTransRoot) return;
  // The template is switched on while it is being cloned so that the rows come out active, then
  // hidden again so that it does not show in the list itself.
  mEquipProto->SetActive(true);
  for (int i = 0; i < kRows; ++i) {
    auto* row = engine::Instantiate(mEquipProto->GetComponent<TpEquipDragItem>(), mTransRoot.get());
    if (!row) continue;
    row->transform()->set_localScale(engine::Vector3::one());
    row->transform()->set_localPosition({0, static_cast<float>(i) * mDisHeight, 0});
    row->gameObject()->set_name("Row" + std::to_string(i + 1));
    mDragItems.emplace_back(row);
  }
  mEquipProto->SetActive(false);
}

// Entry point for showing a team position, also when the tab changes to another one. The rows must
// exist first, because the two fill steps skip rows that are missing. The stored positions are
// used later by the button handlers and HandleMessage.
void TpEquip::InitInfos(int teamPos) {
  onInitProto();
  mTeamPos = teamPos;
  mPackPos = PackPosAt(teamPos);
  onInitTokens();
  onInitEquip();
}

void TpEquip::onInitTokens() {
  if (mToken1) mToken1->onInitToken(mTeamPos, 1);
  if (mToken2) mToken2->onInitToken(mTeamPos, 2);
  // Token rows start right after the equip rows. With four equip cards, tokens 1 and 2 land in
  // rows 4 and 5, counted from 0.
  const size_t n = mEquips.size();
  for (size_t k = 0; k < 2; ++k)
    if (n + k < mDragItems.size() && mDragItems[n + k])
      mDragItems[n + k]->onInitEquip(TpEquipDragItem::EquipType::Token, mTeamPos, static_cast<int>(k) + 1);
}

// Card i and row i both show equip slot i + 1, so the two views stay in step.
void TpEquip::onInitEquip() {
  for (size_t i = 0; i < mEquips.size(); ++i) {
    if (mEquips[i]) mEquips[i]->onInitEquip(mTeamPos, static_cast<int>(i) + 1);
    if (i < mDragItems.size() && mDragItems[i])
      mDragItems[i]->onInitEquip(TpEquipDragItem::EquipType::Equip, mTeamPos, static_cast<int>(i) + 1);
  }
}

// The status keys follow the row order from 0, so 0 to 3 are the equips and 4 and 5 the tokens. A
// dot whose key is missing is hidden, which also clears one left from an earlier status.
void TpEquip::onRefreshStatus(const TeamPosStatus& status) {
  for (size_t i = 0; i < mGoRedDots.size(); ++i) {
    const auto it = status.mDicEquipAndTokens.find(static_cast<int32_t>(i));
    Show(mGoRedDots[i], it != status.mDicEquipAndTokens.end() && it->second);
  }
}

bool TpEquip::EquipSortbyLevel(const module_props::PBPropsGrid2& p1, const module_props::PBPropsGrid2& p2) {
  return p1.props().props_info().props_param1() > p2.props().props_info().props_param1();
}

// Higher colour comes first and level only breaks ties: colour 4 at level 10 goes ahead of colour
// 3 at level 50. An item missing from the table counts as colour 0 and sorts behind those with a
// positive colour.
bool TpEquip::EquipSortbyColor(const module_props::PBPropsGrid2& p1, const module_props::PBPropsGrid2& p2) {
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  auto color = [items](const module_props::PBPropsGrid2& g) {
    const ItemConfigData* row = items ? items->getItemConfigData(g.props().props_info().props_info_id()) : nullptr;
    return row ? row->ItemColor : 0;
  };
  const int c1 = color(p1);
  const int c2 = color(p2);
  if (c1 != c2) return c1 > c2;
  return EquipSortbyLevel(p1, p2);
}

// Finds the best free piece for one equip slot, or nothing if there is none. A piece is free when
// no team position wears it, so nothing is taken from another hero.
std::optional<module_hero::PBHeroPropsPos> TpEquip::getPropsPos(int index) const {
  const EquipTeam* team = Team();
  std::vector<module_props::PBPropsGrid2> free;
  for (const ConstGridPtr& grid : PackData::Instance().getEquippkgInfoByPos(static_cast<EquipPos>(index)))
    if (grid && (!team || team->getEquipTeamPosAtPackPos(grid->pos()) < 0)) free.push_back(*grid);
  if (free.empty()) return std::nullopt;
  std::sort(free.begin(), free.end(), &TpEquip::EquipSortbyColor);
  module_hero::PBHeroPropsPos out;
  out.set_props_index(index);
  out.set_props_pos(free.front().pos());
  return out;
}

// Fills only the empty equip slots and leaves worn pieces alone, even if the pack holds better
// ones. With slots 1 and 3 worn, it looks for pieces for 2 and 4; if only 4 has a free one, the
// request carries just that entry.
void TpEquip::onClickEquipAll(engine::GameObject*) {
  const int open = UnlockLevel(EquiPLevelShow::mKeyUnlock);
  if (open > PlayerData::Instance().level) {
    ToastText(LanguageUtil::Get("TeamPos_UnlockLevel", std::vector<std::string>{std::to_string(open)}), 0.8f);
    return;
  }
  const EquipTeam* team = Team();
  const EquipTeam::Slots* worn = team ? team->getEquipPosAtTeamIndex(mTeamPos) : nullptr;
  // More than three entries means all four slots are taken, so there is nothing to fill.
  if (worn && worn->props_list_size() > 3) {
    ToastKey("HeroTeamPopup_Equip_EquipAllFaild1", 0.8f);
    return;
  }
  std::vector<module_hero::PBHeroPropsPos> list;
  for (int k = 1; k <= 4; ++k) {
    const bool named = worn && std::any_of(worn->props_list().begin(), worn->props_list().end(),
                                           [k](const module_hero::PBHeroPropsPos& e) { return e.props_index() == k; });
    if (named) continue;
    if (auto pick = getPropsPos(k)) list.push_back(*pick);
  }
  if (list.empty()) {
    ToastKey("HeroTeamPopup_Equip_EquipAllFaild2", 0.8f);
    return;
  }
  NetManager::Instance().GameRequest().onWearEquip(mTeamPos, list);
}

namespace team_tabs {

// Returns 1 if a worn piece is below the player's level, 0 if all have reached it, and -1 if
// nothing is worn or a piece cannot be found in the pack. At player level 30, pieces at 30, 30 and
// 28 give 1. Empty slots do not matter as long as one piece is worn. The scan stops at the first
// deciding piece, so a missing piece after a low one is not noticed.
int CanUpAll(int teamPos) {
  const EquipTeam* team = Team();
  const EquipTeam::Slots* worn = team ? team->getEquipPosAtTeamIndex(teamPos) : nullptr;
  if (!worn || worn->props_list_size() == 0) return -1;
  const int role = PlayerData::Instance().level;
  for (const auto& entry : worn->props_list()) {
    const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(entry.props_pos());
    if (!grid || !grid->has_props()) return -1;
    if (grid->props().props_info().props_param1() < role) return 1;
  }
  return 0;
}

// The request is sent only when at least one piece can rise; the other two results just show a
// message.
void UpAll(int teamPos) {
  switch (CanUpAll(teamPos)) {
    case 1: NetManager::Instance().GameRequest().EquipUpAll(teamPos); break;
    case -1: ToastKey("Equip_Have_Null", 0.6f); break;
    default: ToastKey("Equip_Up_Top", 0.6f); break;
  }
}

// Needs all four equip slots filled. Unlike UpAll, a partly equipped team gets only a message.
void Resonate(int teamPos) {
  const EquipTeam* team = Team();
  const EquipTeam::Slots* worn = team ? team->getEquipPosAtTeamIndex(teamPos) : nullptr;
  if (worn && worn->props_list_size() > 3) {
    PanelManager::Instance().ShowPopup(EquipResonatePopup::kPath, EquipResonatePopup::TeamBundle(teamPos));
    return;
  }
  ToastKey("Equip_Unhave_All", 0.6f);
}

}  // namespace team_tabs

int TpEquip::onCheckCanUp() const { return team_tabs::CanUpAll(mTeamPos); }

void TpEquip::onClickUp(engine::GameObject*) { team_tabs::UpAll(mTeamPos); }

void TpEquip::onClickResonate(engine::GameObject*) { team_tabs::Resonate(mTeamPos); }

void TpEquip::onClickFashion(engine::GameObject*) { ToastKey("Common_Open_Soon", 0.8f); }

// Opens the hero's details on the bond page. The button type is 1 for pack position 1 and 2 for
// the others, and mPackPos is the value InitInfos stored last.
void TpEquip::onClickJoin(engine::GameObject*) {
  Open("panels/HeroDetailInfoPopup", {{"packpos", mPackPos}, {"tabtype", kBondPage}, {"btntype", mPackPos == 1 ? 1 : 2}});
}

void TpEquip::HandleMessage(int msgId, const BundlePtr& bundle) {
  if (msgId != MsgID::EQUIP_UPGRATE_All) return;
  // Every tab of the screen hears the result; the one shown presents it.
  if (team_tabs::IsShown(this)) PanelManager::Instance().ShowPopup(EquipsUpPopup::kPath, bundle);
  // Hidden tabs redraw as well, so they are current when shown again. Only the equip cards and
  // rows are redone; the tokens keep what InitInfos last drew.
  onInitEquip();
}
