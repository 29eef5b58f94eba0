/*
 * Builds the activity hall, its award pages and the online-gift popup as object trees in code, and
 * registers a factory for each under a resource path. The first helpers make the recurring parts:
 * captioned buttons, panels, scrolled lists, item slots, reward cards and page roots. Each Build
 * function starts from a root without a parent and, where the screen has a controlling component,
 * stores the widgets it makes in that component's fields. Widget depths decide what covers what,
 * so a new widget needs one that fits among its neighbours. Register is the entry point and also
 * calls the other activity modules' own registration.
 */
#include "activity/activity_prefabs.h"

#include <string>

#include "activity/charge/charge_prefabs.h"
#include "activity/exam/exam_prefabs.h"

#include "activity/festival/festival_prefabs.h"
#include "activity/battle/battle_prefabs.h"
#include "activity/hall/award_popup.h"
#include "activity/hall/award_template_exchange.h"
#include "activity/hall/award_template_grow.h"
#include "activity/hall/award_template_level.h"
#include "activity/hall/new_hand_gift_popup.h"
#include "activity/hall/sign_in_gift_popup.h"
#include "activity/tasks/online_gift.h"
#include "activity/tasks/task_prefabs.h"
#include "activity/widgets/fix_panel_clipping_size.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/data_textures/data_textures.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/render/ui_sprites.h"

namespace ActivityPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

constexpr LabelStyle kText{.width = 300, .fontSize = 20, .depth = 7};
constexpr LabelStyle kSmall{.width = 110, .fontSize = 14, .depth = 9};

GameObject* Btn(const char* name, GameObject* parent, Vector3 pos, int w, int h, const char* caption) {
  // The caption is 10 units narrower than the button, 120 for one 130 wide, and its depth of 8
  // puts it over the button's picture at 6.
  GameObject* go = Button(name, parent, pos, w, h, "btn_common", 6, caption, {.width = w - 10, .fontSize = 20, .depth = 8});
  go->AddComponent<ButtonCommon>();
  return go;
}

uikit::UIPanel* Panel(GameObject* go, int depth) {
  auto* panel = go->AddComponent<uikit::UIPanel>();
  // These depths order whole panels: the pages and the hall's back take 0, the lists and the tab
  // strip 1, and the grow page's top block 2.
  panel->set_depth(depth);
  return panel;
}

// A clipped list of w x h at `pos` that scrolls up and down; what is dragged
// on its rows is passed on to it.
uikit::UIPanel* ScrolledList(GameObject* list, int depth, int w, int h) {
  uikit::UIPanel* panel = Panel(list, depth);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The region is given as centre and size, so the list is clipped evenly about its own origin: a
  // height of 520 shows y from 260 down to -260.
  panel->set_baseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
  auto* scroll = list->AddComponent<uikit::UIScrollView>();
  scroll->movement = uikit::UIScrollView::Movement::Vertical;
  list->AddComponent<uikit::UIDragScrollView>()->scrollView = scroll;
  return panel;
}

// The parts of an item slot: the card goes where "Item" is.
template <class Ctrl>
Ctrl* Slot(GameObject* root) {
  // Ctrl needs the four fields filled in here; callers set whatever their own type adds after this
  // returns.
  Tappable(root, 100, 100);
  auto* ctrl = root->AddComponent<Ctrl>();
  ctrl->_objItem = Child("Item", root, {0, 10, 0});
  ctrl->_labelName = Label("Name", root, {0, -52, 0}, kSmall);
  // The count's badge lies over the card, whose widgets take the depths from ItemCtrlBase::kCardDepth up.
  GameObject* number = Sprite("Number", root, {32, -22, 0}, 50, 24, "num_bg", ItemCtrlBase::kCardDepth + 5)->gameObject();
  ctrl->_laberNumber = Label("Text", number, {}, {.width = 50, .fontSize = 16, .depth = ItemCtrlBase::kCardDepth + 6});
  number->SetActive(false);
  ctrl->_number = number;
  return ctrl;
}

// A reward card: the card under "Card", its count and name.
GameObject* RewardCard(GameObject* parent, GameObject* dragPanel) {
  GameObject* go = Tappable(Child("RewardCard", parent), 100, 100);
  auto* card = go->AddComponent<AwardTemplateListItemCard>();
  card->_cardRoot = Child("Card", go)->transform();
  card->_count = Label("Count", go, {30, -38, 0}, {.width = 60, .fontSize = 16, .depth = 12});
  card->_itemName = Label("Name", go, {0, -62, 0}, kSmall);
  // Both callers pass the list object, the one that carries the scroll view.
  card->_dragPanel = dragPanel;
  go->SetActive(false);
  return go;
}

// ---- The hall

GameObject* BuildHall() {
  GameObject* root = Child("AwardPopup", nullptr);
  auto* hall = root->AddComponent<AwardPopup>();
  GameObject* back = Child("Back", root);
  hall->_backPanel = Panel(back, 0);
  Mask("Mask", back, 0);
  Sprite("Frame", back, {0, -20, 0}, 620, 900, "frame_common", 1);
  Label("Title", root, {0, 400, 0}, OneLine(300, 6, 28), "Activities");
  hall->_activeName = Label("ActiveName", root, {0, 230, 0}, OneLine(400, 7, 24));
  hall->_btnBack = Button("Close", root, {280, 410, 0}, 60, 60, "btn_close", 5);
  hall->_leftBtn = Button("Left", root, {-285, 310, 0}, 40, 80, "btn_arrow_left", 5);
  hall->_rightBtn = Button("Right", root, {285, 310, 0}, 40, 80, "btn_arrow_right", 5);
  // The strip: a clipped, drag-scrolled panel over the tabs.
  GameObject* strip = Child("Tabs", root, {0, 310, 0});
  auto* clip = Panel(strip, 1);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, 0, 550, 120});
  auto* drag = strip->AddComponent<UIDragableObject>();
  // A 110-wide tab at this origin spans x -275 to -165, flush with the left edge of the 550-wide
  // clip.
  GameObject* icons = Child("Icons", strip, {-220, 0, 0});
  drag->target = icons->transform();
  drag->set_dragMovement({1, 0, 0});
  hall->_iconRoot = icons->transform();
  GameObject* tab = Child("Tab", icons);
  tab->AddComponent<engine::BoxCollider>()->size = {110, 110, 0};
  auto* icon = tab->AddComponent<AwardIcon>();
  icon->_awardImg = Sprite("Icon", tab, {0, 10, 0}, 80, 80, "icon_activity", 3);
  // One line within the tab's frame: a long name shrinks.
  icon->_awardName = Label("Name", tab, {0, -42, 0}, OneLine(104, 5, 16));
  icon->_redDot = Sprite("RedDot", tab, {36, 38, 0}, 22, 22, "red_dot", 6)->gameObject();
  // The selection frame at 2 lies behind the picture at 3, while the bar at 4, the name at 5 and
  // the red dot at 6 each lie over what comes before.
  icon->_select = Sprite("Select", tab, {}, 108, 108, "tab_select", 2)->gameObject();
  icon->_select2 = Sprite("Select2", tab, {0, -56, 0}, 90, 8, "tab_select_bar", 4)->gameObject();
  icon->_awardPopup = strip;
  // The tab is handed to the hall inactive and stays unseen until something switches it on.
  tab->SetActive(false);
  hall->_awardIcon = tab;
  hall->_awardPanel = strip;
  // A 600-high page background centred here spans y 210 down to -390, which keeps it below the
  // activity's name at 230.
  hall->_itemRoot = Child("Pages", root, {0, -90, 0})->transform();
  return root;
}

// A page's root: its own panel, the background picture the hall names.
template <class Page>
Page* PageRoot(const char* name, GameObject*& root) {
  // The new object goes out through the reference, replacing what the caller held, because callers
  // need both the root and the component. Page must have a _background1 field.
  root = Child(name, nullptr);
  Panel(root, 0);
  auto* page = root->AddComponent<Page>();
  page->_background1 = Texture("Background", root, {0, 0, 0}, 600, 600, 0);
  return page;
}

GameObject* BuildLevel() {
  GameObject* root = nullptr;
  auto* page = PageRoot<AwardTemplateLevel>("AwardTemplateLevel", root);
  // PageRoot has already put a panel on the root, so it is fetched here and not added again.
  page->_Panel = root->GetComponent<uikit::UIPanel>();
  page->_heroImg = Texture("Hero", root, {-200, 200, 0}, 160, 200, 1);
  // The page sets nothing on its hero: the prefab names the picture.
  page->_heroImg->gameObject()->AddComponent<UITextureSpecify>()->image =
      "textures/heros/battle/battle_level_gift.png";
  page->_embellish = Texture("Embellish", root, {0, 280, 0}, 560, 60, 1);
  GameObject* list = Child("List", root, {0, -30, 0});
  page->_contentPanel = ScrolledList(list, 1, 580, 520);
  // The first row's place: a 190-high row centred at 160 reaches 255, just inside the clip's top
  // edge at 260.
  GameObject* rows = Child("Rows", list, {0, 160, 0});
  page->_itemRoot = rows->transform();
  GameObject* row = Child("AwardRow", root);
  auto* item = row->AddComponent<AwardTemplateListItem>();
  Sprite("Background", row, {}, 575, 190, "cell_bg", 2);
  item->_requirement = Label("Requirement", row, {-140, 60, 0}, kText);
  // The places fall at x -200, -85 and 30. Cards 100 wide then have gaps of 15 and end at 80,
  // before the Claim button begins at 135.
  for (int i = 0; i < 3; ++i)
    item->_itemRoots.emplace_back(Child("Reward" + std::to_string(i), row, {-200.0f + 115.0f * i, -15, 0})->transform());
  item->_item = RewardCard(row, list);
  GameObject* claim = Btn("Claim", row, {200, -10, 0}, 130, 56, "Claim");
  item->_btnOk = claim;
  item->_btnBackground = claim->GetComponent<uikit::UISprite>();
  // The label takes the very place of the Claim button, so the two are meant to show in turn; the
  // label starts hidden.
  item->_isFinish = Label("Claimed", row, {200, -10, 0}, {.width = 130, .depth = 8}, "Claimed")->gameObject();
  item->_isFinish->SetActive(false);
  row->SetActive(false);
  page->_awardItem = item;
  return root;
}

GameObject* BuildGrow() {
  GameObject* root = nullptr;
  auto* page = PageRoot<AwardTemplateGrow>("AwardTemplateGrow", root);
  page->_uiPanel = root->GetComponent<uikit::UIPanel>();
  page->texPad = Texture("Pad", root, {0, 240, 0}, 580, 140, 1);
  page->_heroImg = Texture("Hero", root, {-200, 240, 0}, 140, 140, 2);
  GameObject* top = Child("Top", root, {0, 240, 0});
  // A panel of its own at depth 2 keeps the texts and the Buy button over the list's panel at 1,
  // as well as over the pad and hero pictures.
  page->_embellishPanel = Panel(top, 2);
  page->_leftTimeDetail = Label("LeftTime", top, {60, 40, 0}, kText);
  page->_canBuyLabel = Label("CanBuy", top, {60, 0, 0}, kText);
  auto* vip = Child("VipNeed", top, {-40, -40, 0})->AddComponent<UISprites>();
  vip->set_depth(7);
  page->vipNeedLvl = vip;
  page->_btnBuy = Btn("Buy", top, {180, -40, 0}, 130, 56, "Buy");
  // The caption is found by its child name, "Label", and the result is used unchecked, so the name
  // must match what the button helper gives it.
  page->_buyBtnLabel = page->_btnBuy->transform()->Find("Label")->GetComponent<uikit::UILabel>();
  GameObject* list = Child("List", root, {0, -80, 0});
  page->_contentPanel = ScrolledList(list, 1, 580, 440);
  GameObject* rows = Child("Rows", list);
  page->_contentRoot = rows->transform();
  auto* fixer = root->AddComponent<AwardTemplateFixPanelClippingSize>();
  fixer->_panel = page->_contentPanel;
  fixer->_itemRoot = rows->transform();
  // The first figures repeat the layout built above: centre 0 and height 440 as given to
  // ScrolledList, and the rows at y 0. Change them together.
  fixer->_clipping960 = {0, 440};
  fixer->_clipping1136 = {-40, 600};
  fixer->_itemRootPosY = {0, 60};
  GameObject* row = Child("GrowRow", rows);
  auto* item = row->AddComponent<AwardTemplateGrowItem>();
  Sprite("Background", row, {}, 575, 135, "cell_bg", 2);
  item->_requirement = Label("Requirement", row, {-20, 30, 0}, kText);
  item->_requirementDetail = Label("Detail", row, {-20, -10, 0}, kText);
  item->_cardRoot = Child("CardRoot", row, {-220, 0, 0})->transform();
  item->_itemCard = RewardCard(row, list);
  item->_btnOk = Btn("Claim", row, {210, 0, 0}, 120, 56, "");
  item->_getBtnLabel = item->_btnOk->transform()->Find("Label")->GetComponent<uikit::UILabel>();
  item->_finish = Label("Claimed", row, {210, 0, 0}, {.width = 120, .depth = 8}, "Claimed")->gameObject();
  item->_finish->SetActive(false);
  page->_awardItem = row;
  return root;
}

GameObject* BuildSignIn() {
  GameObject* root = nullptr;
  auto* page = PageRoot<SignInGiftPopup>("AwardSignInGift", root);
  page->_uiPanel = root->GetComponent<uikit::UIPanel>();
  page->_embellish = Texture("Embellish", root, {0, 280, 0}, 560, 60, 1);
  page->_labelTitle = Label("Times", root, {0, 240, 0}, OneLine(400, 6, 22));
  GameObject* list = Child("List", root, {0, -30, 0});
  page->_contentPanel = ScrolledList(list, 1, 600, 480);
  page->_listOject = list;
  // A 140-high cell centred at 160 reaches 230, 10 short of the clip's top edge at 240.
  page->_itemParent = Child("Cells", list, {0, 160, 0})->transform();
  GameObject* cell = Child("DayCell", root);
  // Slot adds the controller and the shared item parts, and the lines below add what a day needs.
  // It has to come first, since the name label restyled next is made by it.
  auto* day = Slot<SignInGiftItem>(cell);
  // A day still to take writes its reward's name in deep red ink.
  Ringed(day->_labelName, Ring::Light);
  day->_spriteBackground = Sprite("Background", cell, {}, 140, 140, "cell_bg", 2);
  // At 13 the mask covers the name at 9 as well as the background, while the taken mark and the
  // VIP badge at 14 stay above it.
  day->_spriteMask = Sprite("Mask", cell, {}, 140, 140, "mask_done", 13);
  day->_take = Sprite("Taken", cell, {30, 30, 0}, 50, 50, "icon_taken", 14)->gameObject();
  GameObject* vip = Sprite("Vip", cell, {-36, 50, 0}, 70, 26, "vip_badge", 14)->gameObject();
  day->_labelVip = Label("Text", vip, {}, {.width = 70, .fontSize = 12, .depth = 15});
  day->_wndVip = vip;
  cell->SetActive(false);
  page->_perfabItem = cell;
  return root;
}

GameObject* BuildExchange() {
  GameObject* root = nullptr;
  auto* page = PageRoot<AwardTemolateExchange>("AwardTemplateExchange", root);
  Label("Hint", root, {0, 120, 0}, {.width = 480, .fontSize = 22, .depth = 6}, "Enter your gift code");
  uikit::UIInput* input = Input("CodeInput", root, {0, 20, 0}, 420, 5, {.width = 400, .fontSize = 22, .depth = 7});
  page->_inputExchangeCode = input;
  // The page keeps the input's own label and not a second one, so both fields lead to the same
  // text.
  page->_labelExchangeCode = input->label;
  page->_buttonExchange = Btn("Exchange", root, {0, -90, 0}, 180, 64, "Exchange");
  return root;
}

GameObject* BuildNewHand() {
  GameObject* root = nullptr;
  auto* page = PageRoot<NewHandGiftPopup>("ActiveNewHandGift", root);
  page->_panel = root->GetComponent<uikit::UIPanel>();
  // The pattern over the days, between the hall's page name and the first day.
  page->Title = Texture("Title", root, {0, 265, 0}, 400, 50, 1);
  page->_btClose = Child("Close", root);
  GameObject* list = Child("List", root, {0, -20, 0});
  // The clip's top edge lies at -20 + 260 = 240 in the page, just where the title picture, 50 high
  // about 265, ends.
  page->_contentPanel = ScrolledList(list, 1, 580, 520);
  GameObject* row = Child("DayRow", list, {0, 160, 0});
  auto* item = row->AddComponent<NewHandGiftListItem>();
  Sprite("Background", row, {}, 575, 190, "cell_bg", 2);
  item->_labelDay = Label("Day", row, {-200, 60, 0}, {.width = 160, .fontSize = 22, .depth = 7});
  GameObject* icon = Child("Gift", row, {-200, -20, 0});
  auto* gift = Slot<NewHandGiftItem>(icon);
  // Both fields point at one label, so a text set through either is the one shown.
  gift->itemName = gift->_labelName;
  icon->SetActive(false);
  item->_prefabItem = icon;
  item->_btGet = Btn("Claim", row, {200, -10, 0}, 130, 56, "Claim");
  item->_spriteHaveGet = Label("Claimed", row, {200, -10, 0}, {.width = 130, .depth = 8}, "Claimed")->gameObject();
  item->_spriteHaveGet->SetActive(false);
  row->SetActive(false);
  page->_perfabItem = row;
  return root;
}

// The frame that marks the day that can be tapped.
GameObject* BuildDayHighlight() {
  GameObject* root = Child("UI_xuankuang_fang", nullptr);
  // At 146 the frame stands 3 units out on each side of a 140-wide day cell, and depth 16 puts it
  // above the cell's mask and badges at 13 to 15.
  Sprite("Frame", root, {}, 146, 146, "select_frame", 16);
  return root;
}

// ---- The online gift

GameObject* BuildOnlineGift() {
  GameObject* root = Child("OnLineGiftPanel", nullptr);
  auto* popup = root->AddComponent<OnLineGiftPopup>();
  Mask("Mask", root, 0);
  Child("Center", root);
  // Under the frame's title: the wait for the next gift, then the gifts, three in sight and
  // the rest a drag away, between the frame's rollers.
  popup->_labelTime = Label("Time", root, {0, 215, 0}, OneLine(420, 8, 22));
  GameObject* list = Child("List", root, {0, 130, 0});
  uikit::UIPanel* clip = ScrolledList(list, 1, 480, 3 * static_cast<int>(OnLineGiftPopup::kRowPitch));
  // Replaces the centred region that ScrolledList set. Rows at 0, one and two pitches down have
  // their middle one pitch below the origin, so the window's centre moves there, less 5 units. Its
  // top edge is then half a pitch plus 5 above the first row's centre.
  clip->set_baseClipRegion({0, -OnLineGiftPopup::kRowPitch + 5, 480, 3 * OnLineGiftPopup::kRowPitch});
  popup->mTransform = list->transform();
  GameObject* row = Child("GiftRow", list);
  auto* item = row->AddComponent<OnLineGiftItem>();
  // As wide as the frame's ground.
  Sprite("Background", row, {}, 480, 130, "cell_bg", 4);
  item->_labelTime = Label("Minutes", row, {-120, 40, 0}, {.width = 220, .fontSize = 20, .depth = 7});
  GameObject* icons = Child("Icons", row, {-175, -15, 0});
  item->_ItemRoot = icons->transform();
  GameObject* icon = Child("Gift", icons);
  Slot<ItemCtrlBase>(icon);
  icon->SetActive(false);
  item->_prefabItem = icon;
  item->_btGet = Btn("Claim", row, {165, 0, 0}, 120, 56, "Claim");
  item->_spriteHaveGet = Label("Claimed", row, {165, 0, 0}, {.width = 120, .depth = 8}, "Claimed")->gameObject();
  item->_spriteHaveGet->SetActive(false);
  popup->mOnlineItem = row;
  return root;
}

}  // namespace

void Register() {
  engine::Resources::RegisterPrefab(AwardPopup::kPath, BuildHall);
  // The key is the shared prefix plus the name AwardConfig gives the type, so that name, and not
  // the object name used in the Build function, ties a page to its type.
  const auto page = [](AwardType type, engine::Resources::PrefabFactory factory) {
    engine::Resources::RegisterPrefab(std::string(AwardPopup::kTemplatePrefix) + AwardConfig::getAwardTemplateName(type),
                                      std::move(factory));
  };
  page(AwardType::LevelUp, BuildLevel);
  page(AwardType::GrowUp, BuildGrow);
  page(AwardType::SignIn, BuildSignIn);
  page(AwardType::Exchange, BuildExchange);
  page(AwardType::NewHand, BuildNewHand);
  engine::Resources::RegisterPrefab(SignInGiftPopup::kEffect, BuildDayHighlight);
  engine::Resources::RegisterPrefab(OnLineGiftPopup::kPath, BuildOnlineGift);
  TaskPrefabs::Register();
  ChargePrefabs::Register();
  ExamPrefabs::Register();
  FestivalPrefabs::Register();
  battle_prefabs::Register();
}

}  // namespace ActivityPrefabs
