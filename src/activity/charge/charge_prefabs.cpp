/*
 * Builds the object trees of five activity pages in code (kitchen, recharge, spending, month card
 * with first-charge gift, ranking) and registers one builder for each award type. A builder gets
 * its root, panel and background from PageRoot, hangs widgets under the root, and stores them in
 * the page component's fields, so those fields are the link between layout and page logic. List
 * pages add a clipped scroll view holding an empty root for rows and, beside it, an inactive row
 * with an inactive reward icon inside. Parts that depend on the player's state mostly start
 * hidden, often several at one position, and wait for the page to show the right one.
 */
#include "activity/charge/charge_prefabs.h"

#include <string>
#include <utility>

#include "activity/charge/charge_active_page.h"
#include "activity/charge/consume_active_page.h"
#include "activity/charge/kitchen_page.h"
#include "activity/charge/month_card_page.h"
#include "activity/charge/rank_active_page.h"
#include "activity/hall/award_popup.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "inventory/pack_item_base.h"
#include "ui/data_textures/data_textures.h"
#include "ui/motion/experience_bar.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/button_common.h"
#include "widgets/render/ui_sprites.h"

namespace ChargePrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

// Centred at x 70, as the pages place it, a 380 wide text runs from -120 to 260. That clears the
// figure on the left, which ends at -135 where it is 150 wide and centred at -210.
constexpr LabelStyle kChargeText{.width = 380, .fontSize = 20, .depth = 7};
constexpr LabelStyle kRowText{.width = 260, .fontSize = 18, .depth = 7};
// Five units short of the 580 wide clip on either side, so a centred row is not cut at its edges.
constexpr int kRowWidth = 570;
// Where a recharge tier's or a spending goal's rewards stand on its row of 140: their cards
// clear of the titles above, their names on the ground below.
constexpr float kRewardsY = -16;

// The caption is kept 10 narrower than the button and at depth 8, over the button's sprite at 6.
// An empty caption is allowed: the caller then fetches the label with Caption and leaves the text
// to the page.
GameObject* Btn(const char* name, GameObject* parent, Vector3 pos, int w, const char* caption) {
  GameObject* go = Button(name, parent, pos, w, 52, "btn_common", 6, caption, {.width = w - 10, .fontSize = 20, .depth = 8});
  go->AddComponent<ButtonCommon>();
  return go;
}

// The button must have a child named "Label" holding a UILabel, as those made by Btn do, because
// the result of Find is used at once. Renaming that child breaks the pages that set their captions
// later.
uikit::UILabel* Caption(GameObject* button) { return button->transform()->Find("Label")->GetComponent<uikit::UILabel>(); }

uikit::UIPanel* Panel(GameObject* go, int depth) {
  auto* panel = go->AddComponent<uikit::UIPanel>();
  panel->set_depth(depth);
  return panel;
}

// A clipped list of w x h that scrolls up and down.
uikit::UIPanel* Clipped(GameObject* list, int w, int h) {
  // One above the page's own panel, which PageRoot puts at depth 0.
  uikit::UIPanel* panel = Panel(list, 1);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The region is centred on the list's own origin, so a height of 360 reaches 180 above and below
  // it. Positions of the rows' root are measured from that middle, not from the top edge.
  panel->set_baseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
  auto* scroll = list->AddComponent<uikit::UIScrollView>();
  scroll->movement = uikit::UIScrollView::Movement::Vertical;
  list->AddComponent<uikit::UIDragScrollView>()->scrollView = scroll;
  return panel;
}

// A reward icon: its card, name and count.
// `inRow`: shown in a list's row, at kRewardScale.
GameObject* RewardIcon(GameObject* parent, float colliderWidth = 100, bool inRow = false) {
  // Only the width of the touch area varies: 100 in rows, 110 in the first-charge gift, where the
  // icons have more room.
  GameObject* go = Tappable(Child("Reward", parent), colliderWidth, 100);
  auto* cell = go->AddComponent<PackItemBase>();
  // An empty holder for the picture, kept apart from the name and count so that they are not among
  // its children.
  cell->_iconRoot = Child("IconRoot", go)->transform();
  // The name is written in its quality's colour: on a plate of its own, not on the row's brown.
  if (inRow) {
    // From just over the card's foot: a long name ("Experience scroll") wraps to a second line
    // rather than shrink past reading, the row showing its rewards at three quarters.
    // (over the card's frame, whose foot its plate then hides)
    NamePlate(go, {0, -57, 0}, 116, 34, 9);
    cell->_itemName = Label("Name", go, {0, -41, 0},
                            {.width = 110, .height = 16, .fontSize = 16, .depth = 10, .overflow = Overflow::ResizeHeight});
    // Hung from the top so that a second line grows downwards. Lines of 16 starting at -41 end at
    // -57 and -73, and the plate, 34 high around -57, covers -40 to -74: room for two lines, not
    // three.
    cell->_itemName->set_pivot(uikit::Pivot::Top);
    // Set again after the pivot change, so that -41 is where the top edge stands, whatever the
    // change did to the position.
    cell->_itemName->transform()->set_localPosition({0, -41, 0});
  } else {
    // One line on its plate: a long name ("Experience pill") shrinks to fit rather than wrap.
    NamePlate(go, {0, -58, 0}, 116, 22, 7);
    cell->_itemName = Label("Name", go, {0, -58, 0},
                            {.width = 110, .height = 20, .fontSize = 16, .depth = 8, .overflow = Overflow::ShrinkContent});
  }
  // The count sits on a badge of its own, hidden for a single item, over the card (which the
  // first-charge gift rebases to 15 and up).
  cell->_itemNum = Label("Num", Child("Badge", go, {30, -30, 0}), {}, {.width = 60, .fontSize = 16, .depth = 20});
  go->SetActive(false);
  return go;
}

// A line whose parent is shown only while it has text.
uikit::UILabel* Line(const char* name, GameObject* parent, Vector3 pos, const LabelStyle& style) {
  // The position goes to the named parent and the label sits at its origin. Callers get the label,
  // so the object to show or hide is its parent, not the label itself.
  return Label("Text", Child(name, parent, pos), {}, style);
}

// The component is added to the texture's own object and returned in place of the texture. Depth 2
// puts the figure over the background and under the texts.
UITextureSpecify* Figure(GameObject* parent, Vector3 pos, int w = 150, int h = 190) {
  return Texture("Role", parent, pos, w, h, 2)->gameObject()->AddComponent<UITextureSpecify>();
}

// Returns the page component and hands the root back through the reference, as builders need both.
// Page must have a _background1 field. The panel added here is the one that builders later fetch
// from the root with GetComponent, so it has to stay on the root itself.
template <class Page>
Page* PageRoot(const char* name, GameObject*& root) {
  root = Child(name, nullptr);
  Panel(root, 0);
  auto* page = root->AddComponent<Page>();
  // At 600 by 600 around the origin, this sets the page's bounds: -300 to 300 on both axes.
  page->_background1 = Texture("Background", root, {0, 0, 0}, 600, 600, 0);
  return page;
}

// A tab starts hidden, and the page decides whether it is offered.
GameObject* Tab(const char* name, GameObject* parent, Vector3 pos, const char* caption) {
  GameObject* go = Btn(name, parent, pos, 130, caption);
  go->SetActive(false);
  return go;
}

// ---- The kitchen

GameObject* BuildKitchen() {
  GameObject* root = nullptr;
  auto* page = PageRoot<AwardTemplateKitchen>("AwardTemplateKitchen", root);
  page->_talkText = Label("Talk", root, {0, 240, 0}, {.width = 520, .fontSize = 22, .depth = 7});
  GameObject* dishes = Child("Dishes", root, {0, 90, 0});
  // Centres fall at -180, 0 and 180, so pictures 150 wide stand 30 apart.
  for (int i = 0; i < 3; ++i)
    page->_kitchenTexs.emplace_back(Texture("Dish" + std::to_string(i), dishes, {-180.0f + 180.0f * i, 0, 0}, 150, 150, 3));
  // One touch area spans all three pictures: they run from -255 to 255, the area from -270 to 270.
  // A tap on any dish therefore reaches the same button.
  GameObject* dish = Tappable(Child("Dish", dishes), 540, 170);
  dish->AddComponent<ButtonCommon>();
  page->_btnChicken = dish;
  page->_effectRoot = Child("Effect", dishes)->transform();
  GameObject* energy = Child("Energy", root, {0, -20, 0});
  Sprite("Frame", energy, {}, 300, 40, "label_bg", 5);
  page->_energy = Label("Text", energy, {}, OneLine(280, 7, 22));
  const char* meals[3] = {"Lunch", "Supper", "Night"};
  // Rows stand at -80, -122 and -164. They enter _timeDetails in the order of the names, so an
  // index there means the same meal as in this array.
  for (int i = 0; i < 3; ++i) {
    GameObject* row = Child(meals[i], root, {0, -80.0f - 42.0f * i, 0});
    auto* detail = row->AddComponent<AwardTemplateKitchenDetail>();
    detail->_detail = Label("Detail", row, {20, 0, 0}, OneLine(380, 7, 22));
    detail->_toggle = Sprite("Now", row, {-200, 0, 0}, 30, 30, "icon_now", 8)->gameObject();
    row->SetActive(false);
    page->_timeDetails.emplace_back(detail);
  }
  page->_btnOk = Btn("Eat", root, {0, -250, 0}, 180, "Eat");
  return root;
}

// ---- The recharge activity

GameObject* ChargeRow(GameObject* parent) {
  GameObject* row = Child("TierRow", parent);
  // Gives the row itself a touch area, not just its buttons.
  row->AddComponent<engine::BoxCollider>()->size = {kRowWidth, 150, 0};
  auto* item = row->AddComponent<AwardTemplateChargeActiveItem>();
  Sprite("Background", row, {}, kRowWidth, 146, "cell_bg", 2);
  item->_title1 = Label("Title1", row, {-130, 54, 0}, kRowText);
  item->_title2 = Label("Title2", row, {-130, 30, 0}, kRowText);
  item->_icon = Sprite("Icon", row, {120, 54, 0}, 28, 28, "", 7);
  item->_amount = Label("Amount", row, {200, 54, 0}, OneLine(120, 7, 18));
  // Under the titles and high enough that the rewards' names stay on the row's ground.
  item->_itemRoot = Child("Rewards", row, {-240, kRewardsY, 0})->transform();
  // Hung on the row and not under Rewards, so that root starts out with no children of its own.
  item->_item = RewardIcon(row, 100, true);
  // Claim, Recharge and the "Claimed" text share one place, so no more than one of them should be
  // active at a time.
  item->_btnGet = Btn("Claim", row, {200, -25, 0}, 130, "Claim");
  item->_btnCharge = Btn("Recharge", row, {200, -25, 0}, 130, "Recharge");
  item->_already = Label("Claimed", row, {200, -25, 0}, OneLine(130, 8, 22), "Claimed")->gameObject();
  // All three start hidden, so a row shows no state until one is chosen for it. The get() calls
  // turn the fields into plain pointers, since the elements of the braced list must have one type.
  for (GameObject* go : {item->_btnGet.get(), item->_btnCharge.get(), item->_already.get()}) go->SetActive(false);
  row->SetActive(false);
  return row;
}

// The scroll panel is handed back through the reference because it is stored on the main page, not
// on the list's page returned here.
AwardTemplateChargeActivePage* ChargeList(const char* name, GameObject* root, uikit::UIPanel*& panel) {
  // Centred at -120 and 360 high, the list covers 60 down to -300: just under the tabs, whose
  // lower edge is at 69, and down to the page's bottom. Move and resize it together to keep both
  // edges.
  GameObject* list = Child(name, root, {0, -120, 0});
  panel = Clipped(list, 580, 360);
  auto* page = list->AddComponent<AwardTemplateChargeActivePage>();
  page->_itemRoot = Child("Rows", list, {0, 110, 0})->transform();
  page->_item = ChargeRow(list);
  // A child of the root, not of the list, so the list's clipping does not cut it and hiding the
  // list does not hide it. It is made at the origin, and the caller moves it to its tab.
  page->_redDot = Sprite("RedDot", root, {}, 22, 22, "red_dot", 9)->gameObject();
  page->_redDot->SetActive(false);
  return page;
}

GameObject* BuildCharge() {
  GameObject* root = nullptr;
  auto* page = PageRoot<AwardTemplateChargeAvtive>("AwardTemplateChargeActive", root);
  // The panel that PageRoot has already added; no second one is made.
  page->_panel = root->GetComponent<uikit::UIPanel>();
  // In the corner above the VIP row: the way to the next level is printed beside its feet.
  page->_role = Figure(root, {-225, 227, 0}, 120, 146);
  page->_talk = Label("Talk", root, {70, 255, 0}, kChargeText);
  page->_activeTime = Line("Time", root, {70, 215, 0}, kChargeText);
  GameObject* vip = Child("Vip", root, {0, 165, 0});
  auto* level = Child("Level", vip, {-250, 0, 0})->AddComponent<UISprites>();
  level->set_depth(7);
  page->currentV = level;
  GameObject* barGo = Child("Bar", vip, {-80, 0, 0});
  Sprite("Frame", barGo, {}, 200, 20, "bar_bg", 5);
  auto* bar = barGo->AddComponent<ExperienceBar>();
  auto* fill = Sprite("Fill", barGo, {-100, 0, 0}, 200, 16, "bar_exp", 6);
  fill->set_pivot(uikit::Pivot::Left);
  bar->bar = fill;
  bar->mode = ExperienceBar::Mode::Dimensions;
  // The same 200 as the width of the frame and of the fill. Change the three together.
  bar->valueMax = 200;
  page->expBar = bar;
  page->expLabel = Label("Exp", barGo, {}, OneLine(200, 8, 16));
  GameObject* tip = Child("VipTip", vip, {-80, -28, 0});
  // Only the parent goes into a page field, so this label can be reached just through the
  // hierarchy. Keep its name.
  Label("VipTip1", tip, {}, OneLine(260, 7, 16));
  page->mVipTip = tip;
  page->ServeyPrivilege = Btn("Privileges", vip, {110, 0, 0}, 120, "Privileges");
  page->ChargeBtn = Btn("Recharge", vip, {235, 0, 0}, 110, "Recharge");
  page->_tabDaily = Tab("TabDaily", root, {-200, 95, 0}, "Today");
  page->_tabAmount = Tab("TabAmount", root, {-60, 95, 0}, "In all");
  // Reused for both lists: each ChargeList call overwrites it, so it must be copied into the
  // page's field before the next call.
  uikit::UIPanel* panel = nullptr;
  page->_pageDaily = ChargeList("DailyList", root, panel);
  page->_contentPanel = panel;
  // Near the upper right corner of the "Today" tab: centred at -200 and 130 wide, the tab ends at
  // -135, with its top at 121. The other dot follows the same rule, as its tab ends at 5.
  page->_pageDaily->_redDot->transform()->set_localPosition({-145, 120, 0});
  page->_pageAmount = ChargeList("AmountList", root, panel);
  page->_contentPanel2 = panel;
  page->_pageAmount->_redDot->transform()->set_localPosition({-5, 120, 0});
  return root;
}

// ---- The spending activity

GameObject* ConsumeRow(GameObject* parent) {
  GameObject* row = Child("GoalRow", parent);
  auto* item = row->AddComponent<AwardTemplateConsumeActiveItem>();
  Sprite("Background", row, {}, kRowWidth, 146, "cell_bg", 2);
  item->_title1 = Label("Goal", row, {-130, 42, 0}, kRowText);
  item->_amount = Label("Progress", row, {200, 42, 0}, OneLine(120, 7, 18));
  // The gold spent, beside the progress: the row never names another.
  item->_icon = Sprite("Icon", row, {120, 42, 0}, 28, 28, "icon_gold", 7);
  item->_itemRoot = Child("Rewards", row, {-240, kRewardsY, 0})->transform();
  item->_item = RewardIcon(row, 100, true);
  // Both buttons start with no caption and their labels go into fields, so the item can word them
  // itself.
  item->_btnGet = Btn("Claim", row, {200, -25, 0}, 130, "");
  item->_labelGet = Caption(item->_btnGet.get());
  item->_btnGoto = Btn("Go", row, {200, -25, 0}, 130, "");
  item->_labelGoto = Caption(item->_btnGoto.get());
  item->_already = Label("Claimed", row, {200, -25, 0}, OneLine(130, 8, 22), "Claimed")->gameObject();
  for (GameObject* go : {item->_btnGet.get(), item->_btnGoto.get(), item->_already.get()}) go->SetActive(false);
  row->SetActive(false);
  return row;
}

GameObject* BuildConsume() {
  GameObject* root = nullptr;
  auto* page = PageRoot<AwardTemplateConsumeActive>("AwardTemplateConsumeActive", root);
  page->_panel = root->GetComponent<uikit::UIPanel>();
  page->_role = Figure(root, {-210, 200, 0});
  page->_talk = Label("Talk", root, {70, 255, 0}, kChargeText);
  page->_activeTime = Label("Start", root, {70, 215, 0}, kChargeText);
  page->_endTime = Label("End", root, {70, 185, 0}, kChargeText);
  page->explainBtn = Btn("Explain", root, {230, 135, 0}, 110, "");
  page->explainBtnLabel = Caption(page->explainBtn.get());
  // Plain objects with no button or caption: this page has a single list, yet both tab fields
  // still get an object.
  page->_tabDaily = Child("TabDaily", root);
  page->_tabAmount = Child("TabAmount", root);
  page->_tabDaily->SetActive(false);
  page->_tabAmount->SetActive(false);
  // From 80 down to -300, taller than the recharge lists, as no row of tabs stands above it.
  GameObject* list = Child("List", root, {0, -110, 0});
  page->_contentPanel2 = Clipped(list, 580, 380);
  page->_contentRoot = Child("Rows", list, {0, 120, 0});
  page->consumeActiveItem = ConsumeRow(list);
  return root;
}

// ---- The month card and the first-charge gift

GameObject* BuildMonthCard() {
  GameObject* root = nullptr;
  auto* page = PageRoot<AwardTemplateMonthCard>("AwardTemplateMonthCard", root);
  // The page keeps its name, which the hall's header above it already prints: not a second time.
  page->_lebelTitle = Label("Title", root, {0, 275, 0}, OneLine(400, 7, 26));
  // Hidden, but still created and assigned, so the field the page writes its name to is filled.
  page->_lebelTitle->gameObject()->SetActive(false);
  page->_uitRole = Texture("Role", root, {-190, 60, 0}, 220, 300, 2);
  GameObject* month = Child("MonthCard", root);
  auto* card = month->AddComponent<AwardTemplateMonthCardRoot>();
  card->_uitInfo = Texture("Pattern", month, {70, 40, 0}, 400, 330, 1);
  card->_uitTitle = Texture("Banner", month, {70, 225, 0}, 380, 60, 3);
  // Lines run from 170 down to -10 in steps of 45. Text and holder are added together, so the same
  // index in _labelInfo and _infos means the same line, and a line can be hidden by its holder.
  for (int i = 0; i < 5; ++i) {
    GameObject* info = Child("Info" + std::to_string(i + 1), month, {70, 170.0f - 45.0f * i, 0});
    card->_labelInfo.emplace_back(Label("Text", info, {}, {.width = 380, .fontSize = 19, .depth = 6}));
    card->_infos.emplace_back(info);
  }
  card->_labelDeadTime = Label("DeadTime", month, {70, -80, 0}, OneLine(380, 7, 20));
  card->_btnBuy = Btn("Buy", month, {70, -200, 0}, 160, "Buy");
  // Claim and "Taken today" share this place, with Extend beside them: 150 wide at -10 and 160,
  // the two buttons leave a gap of 20. Buy stands alone nearer the middle and overlaps both, so it
  // is not meant to be active along with them.
  card->_btnGet = Btn("Claim", month, {-10, -200, 0}, 150, "Claim");
  card->_btnAlready = Label("Claimed", month, {-10, -200, 0}, OneLine(150, 8, 20), "Taken today")->gameObject();
  card->_btnContinue = Btn("Extend", month, {160, -200, 0}, 150, "Extend");
  // The month card and the first-charge gift occupy the same area under one root. Both start
  // hidden, and the page has to activate the one it wants.
  month->SetActive(false);
  page->_monthRoot = card;
  GameObject* first = Child("FirstCharge", root);
  auto* gift = first->AddComponent<AwardTemplateFirstChargeRoot>();
  gift->_uitTitle = Texture("Banner", first, {70, 230, 0}, 380, 60, 3);
  gift->_uitInfo1 = Texture("Info1", first, {70, 180, 0}, 380, 34, 3);
  gift->_uitInfo2 = Texture("Info2", first, {70, 142, 0}, 380, 34, 3);
  gift->_uitInfo3 = Texture("Info3", first, {70, 104, 0}, 380, 34, 3);
  GameObject* big = Child("BigAward", first, {-170, -150, 0});
  gift->_uitAward = Texture("Picture", big, {}, 140, 140, 4);
  // The picture's own object is made tappable, so m_BigWeapon and _uitAward refer to the same
  // object: hiding one hides the other.
  gift->m_BigWeapon = Tappable(gift->_uitAward->gameObject(), 140, 140);
  gift->_labelAward = Label("AwardCaption", first, {70, 40, 0}, OneLine(380, 7, 22));
  gift->_itemRoot = Child("Rewards", first, {70, -40, 0})->transform();
  // Not in a row, so the name keeps to a single line that shrinks to fit.
  gift->_item = RewardIcon(first, 110);
  gift->_btnBuy = Btn("Recharge", first, {110, -200, 0}, 170, "Recharge");
  gift->_btnGet = Btn("Claim", first, {110, -200, 0}, 170, "Claim");
  gift->_btnBuy->SetActive(false);
  gift->_btnGet->SetActive(false);
  first->SetActive(false);
  page->_firstChargeRoot = gift;
  return root;
}

// ---- The ranking activity

GameObject* RankPlayerRow(GameObject* parent) {
  // The whole row takes taps, unlike the row for a range of places below.
  GameObject* row = Tappable(Child("PlayerRow", parent), kRowWidth, 140);
  auto* item = row->AddComponent<AwardTemplateRankActiveItem>();
  Sprite("Background", row, {}, kRowWidth, 140, "cell_bg", 2);
  item->_title1 = Label("Place", row, {-215, 50, 0}, OneLine(120, 7, 20));
  item->headIconRoot = Child("Head", row, {-215, -15, 0});
  // Three wider than the name on either side, and one depth beneath it.
  NamePlate(row, {-60, 45, 0}, 166, 28, 6);
  item->playerName = Label("Name", row, {-60, 45, 0}, OneLine(160, 7, 20));
  item->playerLevel = Label("Level", row, {-60, 15, 0}, OneLine(160, 7, 18));
  item->playerPower = Label("Power", row, {-60, -15, 0}, OneLine(160, 7, 18));
  auto* vip = Child("Vip", row, {50, 45, 0})->AddComponent<UISprites>();
  vip->set_depth(8);
  item->vipSpr = vip;
  item->yueKaIcon = Sprite("MonthCard", row, {110, 45, 0}, 40, 24, "icon_month", 8)->gameObject();
  item->awardTex = Label("Rewards", row, {190, 45, 0}, OneLine(120, 7, 18));
  // High enough that the rewards' names stay on the row's ground.
  item->_itemRoot = Child("Icons", row, {60, -14, 0})->transform();
  item->_item = RewardIcon(row, 100, true);
  row->SetActive(false);
  return row;
}

GameObject* RankRangeRow(GameObject* parent) {
  GameObject* row = Child("RangeRow", parent);
  auto* item = row->AddComponent<AwardTemplateRankActiveOtherItem>();
  Sprite("Background", row, {}, kRowWidth, 140, "cell_bg", 2);
  item->_title1 = Label("Places", row, {-180, 45, 0}, OneLine(200, 7, 20));
  // The icons start near the left edge, as this row has no head or name column; a player's row
  // starts them at 60.
  item->_itemRoot = Child("Icons", row, {-220, -10, 0})->transform();
  item->_item = RewardIcon(row, 100, true);
  row->SetActive(false);
  return row;
}

AwardTemplateRankActivePage* RankList(const char* name, GameObject* root, uikit::UIPanel*& panel) {
  // From 40 down to -300, leaving the tabs above clear.
  GameObject* list = Child(name, root, {0, -130, 0});
  panel = Clipped(list, 580, 340);
  auto* page = list->AddComponent<AwardTemplateRankActivePage>();
  // A row 140 high placed at this root's origin reaches 170, exactly the top edge of the 340 high
  // clip.
  page->_itemRoot = Child("Rows", list, {0, 100, 0})->transform();
  // Two kinds of row share the list: this one for a single player, the next for a range of places
  // with its rewards.
  page->_item = RankPlayerRow(list);
  page->_itemOther = RankRangeRow(list);
  // Inside the list, so it is shown, hidden and clipped with it. Unlike the dot of the recharge
  // lists, it is not switched off here.
  page->_redDot = Sprite("RedDot", list, {270, 160, 0}, 22, 22, "red_dot", 9)->gameObject();
  return page;
}

GameObject* BuildRank() {
  GameObject* root = nullptr;
  auto* page = PageRoot<AwardTemplateRankAvtive>("AwardTemplateRankActive", root);
  page->_panel = root->GetComponent<uikit::UIPanel>();
  page->_role = Figure(root, {-210, 200, 0});
  page->_talk = Label("Talk", root, {70, 265, 0}, kChargeText);
  page->_activeTime = Line("Start", root, {70, 230, 0}, kChargeText);
  page->_endTimeLabel = Line("End", root, {70, 202, 0}, kChargeText);
  page->_zhanliTex = Label("Power", root, {70, 170, 0}, OneLine(380, 7, 20));
  page->_rankTex = Label("Place", root, {70, 140, 0}, OneLine(380, 7, 20));
  page->_ExplainBtn = Btn("Explain", root, {230, 95, 0}, 110, "");
  page->_explainBtnLabel = Caption(page->_ExplainBtn.get());
  page->_tabFight = Tab("TabPower", root, {-200, 95, 0}, "Power");
  page->_tabArena = Tab("TabArena", root, {-60, 95, 0}, "Arena");
  // As on the recharge page, each list's panel must be stored before the next RankList call
  // replaces it.
  uikit::UIPanel* panel = nullptr;
  page->_pageFight = RankList("PowerList", root, panel);
  page->_contentPanel = panel;
  page->_pageArena = RankList("ArenaList", root, panel);
  page->_contentPanel2 = panel;
  return root;
}

}  // namespace

// Passes on the builder functions without calling them. The key is the popup's prefix plus the
// configured template name, so a page is found only if both parts match what the popup asks for.
// Note that the spending page goes under PlunderAward. A new page needs its builder above and a
// pair in this table.
void Register() {
  const std::pair<AwardType, engine::Resources::PrefabFactory> pages[] = {
      {AwardType::Kitchen, BuildKitchen},  {AwardType::ChargeActive, BuildCharge},
      {AwardType::PlunderAward, BuildConsume}, {AwardType::Month, BuildMonthCard},
      {AwardType::RankActive, BuildRank}};
  for (const auto& [type, build] : pages)
    engine::Resources::RegisterPrefab(std::string(AwardPopup::kTemplatePrefix) + AwardConfig::getAwardTemplateName(type),
                                      build);
}

}  // namespace ChargePrefabs
