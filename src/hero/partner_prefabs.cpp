// The prefabs of the partner collection, the hero change popup, the keepsake
// screen and its material selection.
#include <string>

#include "core/language_util.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "hero/hero_prefab_parts.h"
#include "hero/partner_change_popup.h"
#include "hero/partner_fragment_page.h"
#include "hero/partner_hero_join.h"
#include "hero/partner_popup.h"
#include "hero/token_popup.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_radio_button.h"

namespace HeroPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

}  // namespace

// Builds a clipped, scrollable window whose origin is the middle of its top edge, so lists can
// place their cells downwards from 0. The clip region and the tap box are given by their centres,
// hence the half height: with h = 700 both are centred at -350 and reach from 0 to -700. Cells go
// under "Content".
GameObject* ScrollArea(const char* name, GameObject* parent, Vector3 top, int w, int h, int depth) {
  GameObject* area = Child(name, parent, top);
  auto* panel = area->AddComponent<uikit::UIPanel>();
  panel->set_depth(depth);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  const float half = static_cast<float>(h) / 2;
  panel->set_baseClipRegion({0, -half, static_cast<float>(w), static_cast<float>(h)});
  area->AddComponent<uikit::UIScrollView>();
  // The box lets the window be dragged between cells too. It has to match the clip region, or
  // drags would be taken outside the visible part.
  Tappable(area, static_cast<float>(w), static_cast<float>(h))->GetComponent<engine::BoxCollider>()->center = {0, -half, 0};
  Child("Content", area);
  return area;
}

// Makes an area scroll vertically only and lets drags on its own box move it. The area must come
// from ScrollArea, since the scroll view is used without a check for null.
void ScrollsUpAndDown(GameObject* area) {
  area->GetComponent<uikit::UIScrollView>()->movement = uikit::UIScrollView::Movement::Vertical;
  area->AddComponent<uikit::UIDragScrollView>();
}

namespace {

// A list cell whose look hangs below its origin, `h` tall.
GameObject* Cell(GameObject* go, float w, float h) {
  // Box and body are both centred half a cell down, so the cell's top edge is at its origin and
  // everything placed in the body counts from the cell's middle.
  Tappable(go, w, h)->GetComponent<engine::BoxCollider>()->center = {0, -h / 2, 0};
  return Child("Body", go, {0, -h / 2, 0});
}

// Finds the child by name, so the name has to stay the one ScrollArea gives it.
engine::Transform* ContentOf(GameObject* area) { return area->transform()->Find("Content"); }

// A hero's card spot with its name and class icon (the cells of the lists).
struct CardCell {
  engine::Transform* card;
  uikit::UILabel* name;
};

// Makes an empty spot for the card, which is filled at run time, and the name 40 above the card's
// middle line. The caller assigns both to its own fields; the objects themselves belong to go.
CardCell HeroCell(GameObject* go, float cardX, float nameX, float y) {
  return {Child("Card", go, {cardX, y, 0})->transform(), Label("Name", go, {nameX, y + 40, 0}, OneLine(170, 8, 20))};
}

// One template carries both looks of a cell, a hero or an open position, so a cell can be refilled
// in place. The drag object is the list's scroll area, which lets a drag that starts on a cell
// move the list.
PartnerItem* BuildPartnerItem(GameObject* tpl, GameObject* dragGo) {
  auto* item = tpl->AddComponent<PartnerItem>();
  item->m_dragGo = dragGo;
  GameObject* body = Cell(tpl, 285, 150);
  // The team group stands 30 above the list's top: its cells hang a little lower.
  body->transform()->set_localPosition({0, -95, 0});
  // The tap box has to move with the body. With the team group at 30, the items 10 below it and
  // the cell's top now at -20, the first row starts at 30 - 10 - 20 = 0, the very top of the list.
  tpl->GetComponent<engine::BoxCollider>()->center = {0, -95, 0};
  GameObject* filled = Child("Filled", body);
  Backdrop(filled, 280, 146);
  const CardCell cell = HeroCell(filled, -80, 50, 0);
  item->m_cardParent = cell.card;
  item->m_nameLabel = cell.name;
  item->m_heroOrt = Orientation(filled, {-120, 44, 0});
  // Within the card's foot, at its right: not across its edge.
  item->m_levelLabel = Label("Level", filled, {-55, -34, 0}, OneLine(50, 9, 16));
  item->m_aptitudeLabel = Label("Aptitude", filled, {50, 4, 0}, OneLine(170, 8, 16));
  item->m_powerLabel = Label("Power", filled, {50, -34, 0}, OneLine(170, 8, 16));
  item->m_filledGo = filled;
  GameObject* empty = Child("Empty", body);
  // Hangs on the body and not on "Empty", so switching m_emptyGo does not touch it. The item has
  // m_emptybg to reach it separately.
  item->m_emptybg = Sprite("EmptyBg", body, {}, 280, 146, "partner_empty_bg", 2)->gameObject();
  item->m_emptyIcon = Sprite("Icon", empty, {-80, 0, 0}, 62, 62, "icon_huang_jiahao", 6);
  item->m_descLabel = Label("Desc", empty, {50, 0, 0}, OneLine(170, 7, 18));
  // Shares its spot with the description above, so the two texts would print over each other if
  // both had something to show at once.
  item->m_onTeamGo = Label("OnTeam", empty, {50, 0, 0}, OneLine(170, 7, 18))->gameObject();
  item->m_emptyGo = empty;
  // The template starts as a filled cell. Whoever turns it into an open position has to switch
  // both halves.
  empty->SetActive(false);
  return item;
}

PartnerGroup* BuildGroup(GameObject* tpl) {
  auto* group = tpl->AddComponent<PartnerGroup>();
  // The group's ground, under its items' own (depth 1).
  auto* frame = Sprite("Frame", tpl, {0, 5, 0}, 590, 15, "partner_group_bg", 0);
  // Held at its top edge, so the ground grows downwards when its height is set for more rows and
  // its upper edge stays put.
  frame->set_pivot(uikit::Pivot::Top);
  group->m_frame = frame;
  group->m_numLabel = Label("Title", tpl, {PartnerGroup::kTitleLeft, 0, 0}, OneLine(200, 5, 20));
  group->m_numLabel->set_pivot(uikit::Pivot::Left);
  // Only a starting place, as if the title had no width. The count is moved behind the title once
  // the texts are known, which works because both labels are anchored at their left edge.
  group->m_num = Label("Count", tpl, {PartnerGroup::kTitleLeft + PartnerGroup::kCountGap, 0, 0}, OneLine(120, 5, 20));
  group->m_num->set_pivot(uikit::Pivot::Left);
  group->m_itemRoot = Child("Items", tpl, {0, -10, 0})->transform();
  return group;
}

// Builds the page switched off, with its cell and group as prototypes outside the list. The scroll
// area has to be made before the cell, which keeps a reference to it for dragging.
PagePartner* BuildHeroPage(GameObject* pages) {
  GameObject* go = Child("PagePartner", pages);
  auto* page = go->AddComponent<PagePartner>();
  page->m_heroPackSize = Label("PackSize", go, {-170, 330, 0}, OneLine(220, 6, 20));
  page->m_TeamLabel = Label("TeamLabel", go, {-220, 290, 0}, OneLine(150, 6, 20));
  page->m_TeamNumLabel = Label("TeamNum", go, {-90, 290, 0}, OneLine(100, 6, 20));
  page->m_btnMelt = Button("BtnMelt", go, {200, 310, 0}, 150, 50, "btn_common", 6, LanguageUtil::Get("Partner_Melt"),
                           OneLine(140, 7, 18));
  // The window runs from 260 down to 260 - 700 = -440, just inside the popup's 900 tall backdrop,
  // which ends at -450.
  GameObject* area = ScrollArea("List", go, {0, 260, 0}, 590, 700, 3);
  ScrollsUpAndDown(area);
  page->m_groupParent = ContentOf(area);
  GameObject* protos = Child("Prototypes", go);
  page->m_partnerItem = BuildPartnerItem(Child("PartnerItem", protos), area);
  page->m_parnterGroup = BuildGroup(Child("PartnerGroup", protos));
  // Only the holder is switched off. The prototypes stay active themselves, so a copy shows as
  // soon as it is placed under an active parent.
  protos->SetActive(false);
  go->SetActive(false);
  return page;
}

// Like the hero page, but with one kind of cell and no groups, so the template hangs directly on
// the page and is switched off itself. A copy of it therefore has to be switched on.
PartnerFragmentPage* BuildFragmentPage(GameObject* pages) {
  GameObject* go = Child("PageFragment", pages);
  auto* page = go->AddComponent<PartnerFragmentPage>();
  GameObject* area = ScrollArea("List", go, {0, 330, 0}, 590, 760, 3);
  ScrollsUpAndDown(area);
  page->m_itemRoot = ContentOf(area);
  GameObject* tpl = Child("FragItem", go);
  auto* item = tpl->AddComponent<PFragItem>();
  GameObject* body = Cell(tpl, 282, 150);
  Backdrop(body, 278, 146);
  const CardCell cell = HeroCell(body, -80, 50, 0);
  item->m_itemParent = cell.card;
  item->m_nameLabel = cell.name;
  item->m_heroOrt = Orientation(body, {-120, 44, 0});
  Caption("AptitudeCaption", body, {20, 4, 0}, "HeroDetail_Aptitude", 80);
  item->m_aptituteLabel = Label("Aptitude", body, {90, 4, 0}, OneLine(60, 8, 18));
  item->m_bar = Bar(body, {50, -34, 0}, 160);
  // Placed on the bar's own object, so the text moves and hides with the bar. The bar must be
  // built first.
  item->m_progressLabel = Label("Progress", item->m_bar->gameObject(), {}, OneLine(160, 9, 16));
  item->m_redDot = Sprite("RedDot", body, {125, 60, 0}, 20, 20, "red_dot", 11)->gameObject();
  item->m_redDot->SetActive(false);
  item->m_dragGo = area;
  tpl->SetActive(false);
  page->m_item = item;
  go->SetActive(false);
  return page;
}

// A row that can unfold. Folded, it is 142 tall with its top at the origin. The bond lines hang
// below that, hidden, and the background is stretched over them when they are shown.
HeroJoinSimple* BuildJoinSimple(GameObject* tpl, GameObject* dragGo) {
  // Centred at -142 / 2 = -71, so the box covers the folded row from 0 to -142 and leaves the bond
  // lines out.
  Tappable(tpl, 580, 142)->GetComponent<engine::BoxCollider>()->center = {0, -71, 0};
  auto* item = tpl->AddComponent<HeroJoinSimple>();
  auto* bkg = Sprite("Bkg", tpl, {}, 580, HeroJoinSimple::BKG_MIN_HEIGHT, "partner_join_bg", 1);
  // Its top at the item's top, where the tap area and the list's spacing start: it grows down over the lines.
  bkg->set_rawPivot(uikit::Pivot::Top);
  item->m_bkg = bkg;
  const CardCell cell = HeroCell(tpl, -220, -60, -70);
  item->m_cardParent = cell.card;
  item->m_nameLabel = cell.name;
  item->m_progressLabel = Label("Progress", tpl, {150, -30, 0}, OneLine(120, 6, 20));
  GameObject* values = Child("Values", tpl, {-80, -70, 0});
  item->m_level = Label("Level", tpl, {-180, -125, 0}, OneLine(50, 9, 16));
  item->m_AtcType = Value("AtcType", values, {0, 0, 0}, 90);
  item->m_atkLabel = Value("Atk", values, {90, 0, 0}, 80);
  Caption("HpCaption", values, {0, -30, 0}, "EM_LIFE_MAX", 90);
  item->m_hpLabel = Value("Hp", values, {90, -30, 0}, 80);
  Caption("wDefCaption", values, {180, 0, 0}, "EM_WULI_DEF", 90);
  item->m_wDefLabel = Value("wDef", values, {270, 0, 0}, 80);
  Caption("fDefCaption", values, {180, -30, 0}, "EM_FASHU_DEF", 90);
  item->m_fDefLabel = Value("fDef", values, {270, -30, 0}, 80);
  item->m_arrow = Sprite("Arrow", tpl, {260, -120, 0}, 24, 16, "arrow_down", 6);
  // Starts at -170, under the folded part that ends at -142, so opening the lines covers none of
  // the hero's values.
  GameObject* joins = Child("Joins", tpl, {0, -170, 0});
  item->m_joinsGo = joins;
  item->m_joinParent = Child("Lines", joins)->transform();
  // Given a width but not limited to one line, as a bond's text may need several.
  item->m_joinLabel = Label("Line", joins, {}, {.width = 540, .fontSize = 18});
  // Starts folded, in keeping with the background's minimum height and the arrow pointing down.
  joins->SetActive(false);
  item->m_dragGo = dragGo;
  return item;
}

// A row of fixed height, so it uses the common cell, unlike the row that unfolds. The drag object
// is the advice list, not the bonds list beside it.
partner::HeroJoinAdvice* BuildAdviceRow(GameObject* tpl, GameObject* dragGo) {
  auto* row = tpl->AddComponent<partner::HeroJoinAdvice>();
  GameObject* body = Cell(tpl, 580, 150);
  Backdrop(body, 580, 150);
  const CardCell cell = HeroCell(body, -220, -60, 0);
  row->m_cardParent = cell.card;
  row->m_nameLabel = cell.name;
  row->m_joinLabel = Label("Joins", body, {-20, -10, 0}, {.width = 260, .fontSize = 16});
  row->m_heroSatutationSpt = Sprite("Support", body, {210, 0, 0}, 80, 40, "txt_yihouyuan", 7);
  // The sign reaches from 20 to -20 and the button from 5 to -45 at the same x. They overlap, so
  // the sign starts hidden.
  row->m_heroSatutationSpt->gameObject()->SetActive(false);
  row->m_progressLabel = Label("Progress", body, {210, 40, 0}, OneLine(120, 7, 16));
  row->m_btnGet = Button("BtnGet", body, {210, -20, 0}, 130, 50, "btn_common", 6);
  // Built without a text, because the wording is set at run time. As a child of the button it
  // hides together with it.
  row->m_btnLabel = Label("Label", row->m_btnGet.get(), {}, OneLine(120, 7, 18));
  row->m_DragObj = dragGo;
  return row;
}

// Holds two lists on the same spot, one for each sub tab. Both are built active, so the page has
// to show one root and hide the other.
PartnerHeroJoin* BuildBondPage(GameObject* pages) {
  GameObject* go = Child("PageLot", pages);
  auto* page = go->AddComponent<PartnerHeroJoin>();
  GameObject* tabs = Child("SubTabs", go, {0, 330, 0});
  page->m_tabJoin = Tab("TabJoin", tabs, -70, "Partner_TabJoin");
  page->m_tabAdvice = Tab("TabAdvice", tabs, 70, "Partner_TabAdvice");
  GameObject* heroRoot = ScrollArea("Joins", go, {0, 300, 0}, 590, 720, 3);
  page->m_heroRoot = heroRoot;
  page->m_heroParent = ContentOf(heroRoot);
  // This list is moved by its content, not by the scroll view: the drag shifts Content while the
  // clipped area stays in place. The restriction keeps the rows from being pulled out of the
  // window for good.
  auto* drag = heroRoot->AddComponent<UIDragableObject>();
  drag->target = page->m_heroParent;
  drag->restrictWithinPanel = true;
  GameObject* adviceRoot = ScrollArea("Advice", go, {0, 300, 0}, 610, 720, 3);
  page->m_adviceRoot = adviceRoot;
  page->m_adviceParent = ContentOf(adviceRoot);
  GameObject* protos = Child("Prototypes", go);
  page->m_heroProto = Child("JoinItem", protos);
  // The returned component is not needed: it sits on the prototype object itself, which the page
  // already holds.
  BuildJoinSimple(page->m_heroProto.get(), heroRoot);
  page->m_adviceProto = Child("AdviceItem", protos);
  BuildAdviceRow(page->m_adviceProto.get(), adviceRoot);
  protos->SetActive(false);
  go->SetActive(false);
  return page;
}

// Puts the popup together: mask, backdrop, four tabs and one page for each. All pages start
// switched off, so nothing shows until the popup chooses one.
GameObject* BuildPartnerPopup() {
  GameObject* root = Child("PartnerPopup", nullptr);
  auto* popup = root->AddComponent<PartnerPopup>();
  // Over the screen under it: a tap beside it reaches nothing there.
  Mask("Mask", root, 0);
  Backdrop(root, 610, 900);
  Label("Title", root, {0, 425, 0}, OneLine(300, 6, 26), LanguageUtil::Get("Partner_Title"));
  popup->m_closeBtn = Button("BtnClose", root, {275, 420, 0}, 56, 56, "btn_close", 6);
  GameObject* tabs = Child("Tabs", root, {0, 375, 0});
  // The four tabs stand 140 apart, centred on the popup: -210, -70, 70 and 210.
  popup->m_tabPartner = Tab("TabPartner", tabs, -210, "Partner_TabPartner");
  popup->m_tabFragment = Tab("TabFragment", tabs, -70, "Partner_TabFragment");
  // No field is set to this dot, so a lookup has only its name and its place under the souls tab
  // to go by. Renaming or moving it would break that.
  Sprite("RedDot", popup->m_tabFragment->gameObject(), {52, 18, 0}, 20, 20, "red_dot", 8)->gameObject()->SetActive(false);
  popup->m_tabLot = Tab("TabLot", tabs, 70, "Partner_TabLot");
  popup->m_tabSet = Tab("TabSet", tabs, 210, "Partner_TabSet");
  GameObject* pages = Child("Pages", root);
  popup->m_partnerPartner = BuildHeroPage(pages);
  popup->m_partnerFragment = BuildFragmentPage(pages);
  popup->m_partnerLot = BuildBondPage(pages);
  GameObject* set = Child("PageSet", pages);
  popup->m_partnerSet = set->AddComponent<PartnerPageSet>();
  set->SetActive(false);
  return root;
}

GameObject* BuildPartnerChange() {
  GameObject* root = Child("PartnerChangePopup", nullptr);
  auto* popup = root->AddComponent<PartnerChangePopup>();
  // The size comes from the popup's own constants, so the backdrop and the code that works with
  // the frame can't drift apart.
  Backdrop(root, PartnerChangePopup::kFrameWidth, PartnerChangePopup::kFrameHeight);
  popup->m_rectRoot = Child("Frame", root)->transform();
  GameObject* area = ScrollArea("List", root, {0, 330, 0}, 560, 700, 3);
  popup->m_itemParent = ContentOf(area);
  // Kept outside the list and switched off, so the template never counts as a row. A copy has to
  // be filled and switched on.
  GameObject* tpl = Child("Row", root);
  auto* row = tpl->AddComponent<PartnerChangeItem>();
  GameObject* body = Cell(tpl, 540, 140);
  Backdrop(body, 540, 140);
  const CardCell cell = HeroCell(body, -200, -40, 0);
  row->m_itemParent = cell.card;
  row->m_nameLabel = cell.name;
  row->mHeroOrientation = Orientation(body, {-240, 44, 0});
  // Within the card's foot, at its right: not across its edge.
  row->m_levelLabel = Label("Level", body, {-175, -34, 0}, OneLine(50, 14, 16));
  row->m_atkTypeLabel = Label("AtkType", body, {100, 40, 0}, OneLine(100, 8, 16));
  GameObject* values = Child("Values", body, {-110, 0, 0});
  Caption("PowerCaption", values, {0, 0, 0}, "EM_POWER", 70);
  row->m_powerLabel = Value("Power", values, {70, 0, 0}, 70);
  Caption("AptitudeCaption", values, {150, 0, 0}, "HeroDetail_Aptitude", 70);
  row->m_aptituteLabel = Value("Aptitude", values, {220, 0, 0}, 50);
  Caption("HpCaption", values, {0, -26, 0}, "EM_LIFE_MAX", 70);
  row->m_hpLabel = Value("Hp", values, {70, -26, 0}, 70);
  Caption("AtkCaption", values, {150, -26, 0}, "EM_ATK", 70);
  row->m_atkLabel = Value("Atk", values, {220, -26, 0}, 70);
  Caption("wDefCaption", values, {0, -52, 0}, "EM_WULI_DEF", 70);
  row->m_wDefLabel = Value("wDef", values, {70, -52, 0}, 70);
  Caption("fDefCaption", values, {150, -52, 0}, "EM_FASHU_DEF", 70);
  row->m_fDefLabel = Value("fDef", values, {220, -52, 0}, 70);
  row->m_tagSprite = Sprite("Tag", body, {230, 40, 0}, 70, 30, "", 9);
  row->m_tagSprite->gameObject()->SetActive(false);
  tpl->SetActive(false);
  popup->m_itemProto = tpl;
  return root;
}

// Builds one of the raise page's material slots, with i counting from 0 and the names from 1. An
// empty slot shows the plus; a filled one shows "Thing" with the card and the cancel button.
TokenUpgradeItem* BuildMaterialSlot(GameObject* parent, int i, float x, GameObject* list) {
  GameObject* go = Child("Slot" + std::to_string(i + 1), parent, {x, 0, 0});
  auto* slot = go->AddComponent<TokenUpgradeItem>();
  Sprite("Frame", go, {}, 84, 84, "token_slot", 4);
  slot->_btnPlus = Button("Plus", go, {}, 80, 80, "icon_plus", 5);
  // Button and picture are one object, so hiding the plus also takes away its tap.
  slot->_plus = slot->_btnPlus;
  GameObject* thing = Child("Thing", go);
  slot->_thing = thing;
  slot->_cardRoot = Child("Card", thing)->transform();
  // A child of "Thing", so a slot can be cleared only while it holds something. Its depth of 9
  // keeps it over the slot's frame and plus.
  slot->_btnCancel = Button("Cancel", thing, {32, 32, 0}, 28, 28, "btn_cancel", 9);
  thing->SetActive(false);
  slot->_listPanel = list;
  return slot;
}

// Builds the keepsake screen with two panels on the same spot, info and raise. Info is visible at
// first, and the raise panel is hidden by its scale.
GameObject* BuildTokenPopup() {
  GameObject* root = Child("TokenPopup", nullptr);
  auto* popup = root->AddComponent<TokenPopup>();
  popup->_frameRoot = Child("Frame", root)->transform();
  GameObject* body = Child("Body", root);
  Backdrop(body, 520, 820);
  // Its foot above the raise page's levels.
  popup->_backgroundTex = Texture("Background", body, {0, 210, 0}, 480, 280, 2);
  GameObject* tabs = Child("Tabs", body, {0, 370, 0});
  popup->_tabInfo = Tab("TabInfo", tabs, -70, "Token_TabInfo");
  popup->_tabUpgrade = Tab("TabUpgrade", tabs, 70, "Token_TabUpgrade");
  Sprite("Dot", popup->_tabUpgrade->gameObject(), {52, 18, 0}, 20, 20, "red_dot", 8)->gameObject()->SetActive(false);
  popup->_tokenTex = Texture("Picture", body, {-140, 240, 0}, 140, 140, 4);
  popup->_tokenName = Label("Name", body, {90, 280, 0}, OneLine(260, 6, 22));
  popup->_tokenMaster = Label("Master", body, {90, 240, 0}, OneLine(260, 6, 20));
  popup->_leftArrow = Button("Left", body, {-240, 240, 0}, 40, 60, "btn_arrow_left", 6);
  popup->_rightArrow = Button("Right", body, {240, 240, 0}, 40, 60, "btn_arrow_right", 6);
  GameObject* nav = Child("Slots", body, {0, 120, 0});
  for (int i = 0; i < 2; ++i) {
    // The two slots stand at 120 * 0 - 60 = -60 and 120 * 1 - 60 = 60, each with a tap box as
    // large as its frame.
    GameObject* go = Tappable(Child("Slot" + std::to_string(i + 1), nav, {120.0f * i - 60, 0, 0}), 90, 90);
    auto* item = go->AddComponent<TokenNavigationItem>();
    Sprite("Frame", go, {}, 90, 90, "token_slot", 4);
    item->_cardRoot = Child("Card", go)->transform();
    item->_add = Sprite("Add", go, {}, 40, 40, "icon_plus", 7)->gameObject();
    item->_select = Sprite("Select", go, {}, 98, 98, "token_select", 8)->gameObject();
    item->_select->SetActive(false);
    // Added in order, so an index in the list is also the slot's number from the left, counted
    // from 0.
    popup->_items.emplace_back(item);
  }
  GameObject* info = Child("Info", body, {0, -40, 0});
  popup->_infoPanel._panel = info;
  popup->_infoPanel._baseInfo = Ringed(Label("BaseInfo", info, {0, 60, 0}, OneLine(400, 6, 20)), Ring::Light);
  popup->_infoPanel._tokenLevel = Label("Level", info, {0, 20, 0}, OneLine(400, 6, 20));
  popup->_infoPanel._description = Label("Description", info, {0, -40, 0}, {.width = 440, .fontSize = 18});
  popup->_infoPanel._btnChange = Button("BtnChange", info, {0, -300, 0}, 170, 56, "btn_common", 5,
                                        LanguageUtil::Get("Token_Change"), OneLine(150, 6, 22));
  GameObject* up = Child("Upgrade", body, {0, -40, 0});
  // A reference to the popup's own panel, not a copy: the fields set through it below are the ones
  // the popup uses.
  TokenUpgradePanel& u = popup->_UpgradePanel;
  u._panel = up;
  GameObject* cur = Child("Current", up, {-120, 60, 0});
  u._currentLevel = Label("Level", cur, {0, 30, 0}, OneLine(200, 6, 20));
  u._currentProperty = Label("Property", cur, {-30, 0, 0}, OneLine(120, 6, 18));
  u._currentPropertyValue = Label("Value", cur, {60, 0, 0}, OneLine(80, 6, 18));
  Sprite("Arrow", up, {0, 60, 0}, 40, 30, "arrow_right", 5);
  GameObject* next = Child("Next", up, {120, 60, 0});
  u._nextLevel = Label("Level", next, {0, 30, 0}, OneLine(200, 6, 20));
  u._nextProperty = Label("Property", next, {-30, 0, 0}, OneLine(120, 6, 18));
  u._nextPropertyValue = Label("Value", next, {60, 0, 0}, OneLine(80, 6, 18));
  u._expBar = Bar(up, {0, 0, 0}, 440);
  // The gain's preview pulses after the fill, over it where a later fill reaches past it, and the value reads over both.
  auto* preview = Sprite("Preview", u._expBar->gameObject(), {-220, 0, 0}, 0, 20, "exp_preview", 7);
  preview->set_pivot(uikit::Pivot::Left);
  // Written again after the pivot change, so the preview's left end surely lies at -220, the left
  // end of the 440 wide bar. From there it grows to the right out of a width of 0.
  preview->transform()->set_localPosition({-220, 0, 0});
  u._expBar->prospectiveBar = preview;
  u._expLabel = Label("Exp", u._expBar->gameObject(), {}, OneLine(200, 8, 16));
  GameObject* materials = Child("Materials", up, {0, -90, 0});
  // Five slots 95 apart, from -190 to 190, so the middle one is at 0. Frames of 84 leave 11
  // between them. The whole raise panel is passed on as the list they belong to.
  for (int i = 0; i < 5; ++i) u._items.emplace_back(BuildMaterialSlot(materials, i, 95.0f * i - 190, up));
  GameObject* cost = Child("Cost", up, {-120, -170, 0});
  Caption("CostCaption", cost, {-50, 0, 0}, "Token_Cost", 80);
  u._consumeIcon = Sprite("Icon", cost, {10, 0, 0}, 30, 30, "", 7);
  u._consume = Label("Value", cost, {70, 0, 0}, OneLine(90, 7, 18));
  // Hidden until there is a cost to show, since the icon and the value have no content of their
  // own yet.
  cost->SetActive(false);
  u._btnAutoAdd = Button("BtnAutoAdd", up, {-120, -300, 0}, 170, 56, "btn_common", 5,
                         LanguageUtil::Get("Token_AutoAdd"), OneLine(150, 6, 22));
  u._btnUpgrade = Button("BtnUpgrade", up, {120, -300, 0}, 170, 56, "btn_common", 5,
                         LanguageUtil::Get("Token_Upgrade"), OneLine(150, 6, 22));
  // Hidden by scale, so its objects stay active. Showing the panel means setting the scale back,
  // as switching it on would change nothing.
  up->transform()->set_localScale(Vector3::zero());
  return root;
}

GameObject* BuildTokenSelect() {
  GameObject* root = Child("TokenSelectPopup", nullptr);
  auto* popup = root->AddComponent<TokenSelectPopup>();
  // Over the keepsake screen: a tap beside the list reaches nothing there.
  Mask("Mask", root, 0);
  Backdrop(root, 520, 760);
  Label("Title", root, {0, 350, 0}, OneLine(300, 6, 24), LanguageUtil::Get("TokenSelect_Title"));
  popup->_btnClose = Button("BtnClose", root, {230, 350, 0}, 50, 50, "btn_close", 6);
  GameObject* list = Child("List", root, {0, 0, 0});
  // Set up by hand and not with ScrollArea, because this window is not measured from its top edge
  // and is moved by a drag object instead of a scroll view.
  auto* panel = list->AddComponent<uikit::UIPanel>();
  panel->set_depth(3);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // Centred at 40 and 580 tall, so it shows the part from 330 down to -250 and leaves the foot of
  // the popup to the totals and the OK button.
  panel->set_baseClipRegion({0, 40, 480, 580});
  // The drag area is the clipped window itself, not a box 40 lower.
  Tappable(list, 480, 580)->GetComponent<engine::BoxCollider>()->center = {0, 40, 0};
  // Rows are centred on their origin, unlike the hanging cells of the other lists. A 110 tall row
  // at 270 has its top at 325, 5 below the window's upper edge.
  GameObject* rows = Child("Rows", list, {0, 270, 0});
  popup->_itemRoot = rows->transform();
  auto* drag = list->AddComponent<UIDragableObject>();
  // A drag moves the holder of the rows, not the list object, which carries the clip region and
  // has to stay still.
  drag->target = popup->_itemRoot;
  GameObject* tpl = Child("Row", root);
  // The box is a little taller than the 104 of the backdrop, so rows placed 110 apart can be
  // tapped without dead strips between them.
  tpl->AddComponent<engine::BoxCollider>()->size = {460, 110, 0};
  auto* row = tpl->AddComponent<TokenSelectItem>();
  Backdrop(tpl, 460, 104);
  row->_iconRoot = Child("Icon", tpl, {-170, 0, 0})->transform();
  row->_itemName = Label("Name", tpl, {0, 20, 0}, OneLine(200, 6, 20));
  // The count sits on a badge of its own: a row of one keepsake hides the badge, not the row.
  row->_itemNum = Label("Num", Child("NumBadge", tpl, {-130, -36, 0}), {}, OneLine(50, 9, 16));
  row->_expLabel = Label("Exp", tpl, {0, -20, 0}, OneLine(200, 6, 18));
  row->_selectItem = Sprite("Check", tpl, {190, 0, 0}, 40, 40, "icon_check", 7)->gameObject();
  row->_selectItem->SetActive(false);
  popup->_item = tpl;
  popup->_selectedNum = Label("Selected", root, {-130, -320, 0}, OneLine(200, 6, 20));
  popup->_ExpPerview = Label("ExpPreview", root, {-130, -350, 0}, OneLine(200, 6, 20));
  popup->_btnOk = Button("BtnOk", root, {140, -335, 0}, 160, 56, "btn_common", 5, LanguageUtil::Get("Common_OK"),
                         OneLine(140, 6, 22));
  return root;
}

}  // namespace

// Ties each popup's path to the function that builds it, and has to run before one of them is
// opened. The paths are the popups' own constants, the same ones used for showing them. Functions
// are handed over and not finished objects, so language texts are looked up when a builder runs.
void RegisterPartners() {
  engine::Resources::RegisterPrefab(PartnerPopup::kPath, BuildPartnerPopup);
  engine::Resources::RegisterPrefab(PartnerChangePopup::kPath, BuildPartnerChange);
  engine::Resources::RegisterPrefab(TokenPopup::kPath, BuildTokenPopup);
  engine::Resources::RegisterPrefab(TokenSelectPopup::kPath, BuildTokenSelect);
}

}  // namespace HeroPrefabs
