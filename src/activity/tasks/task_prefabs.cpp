/*
 * Builds the object trees of four popups in code and registers a builder for each under the
 * popup's path. A builder makes the root, adds the popup component and stores the nodes it creates
 * in that component's fields, which is how the screen code later reaches them. Repeated things
 * (task rows, point boxes, days, goals) are built once as a prototype that the screens copy. Nodes
 * that depend on live data mostly start inactive, so a screen has to switch on what it needs.
 * Depth numbers decide what covers what, so a changed depth has to be compared with its
 * neighbours.
 */
#include "activity/tasks/task_prefabs.h"

#include <string>

#include "activity/tasks/seven_day_notice_popup.h"
#include "activity/tasks/seven_day_popup.h"
#include "activity/tasks/task_active_award.h"
#include "activity/tasks/task_item.h"
#include "activity/tasks/task_popup.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "inventory/gain_prop_popup.h"
#include "ui/data_textures/data_textures.h"
#include "ui/items/item_prefabs.h"
#include "ui/motion/experience_bar.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_radio_button.h"

namespace TaskPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

// Depth 7 puts this text above the cell background at 2 and under the row's lock mask at 8, so a
// locked row's text is covered while its unlock label at 9 stays readable.
constexpr LabelStyle kTaskText{.width = 300, .fontSize = 18, .depth = 7};
// Used for the name and the count under an icon of the reward preview; depth 9 keeps both above
// the popup's frame at 1.
constexpr LabelStyle kTaskSmall{.width = 90, .fontSize = 14, .depth = 9};

// A standard button with its caption. The caption is 10 narrower than the button, 5 free on each
// side, and its depth 8 keeps it above the button's sprite at 6. The ButtonCommon added here is
// what callers later fetch to ask whether the button is enabled.
GameObject* Btn(const char* name, GameObject* parent, Vector3 pos, int w, int h, const char* caption) {
  GameObject* go = Button(name, parent, pos, w, h, "btn_common", 6, caption, {.width = w - 10, .fontSize = 20, .depth = 8});
  go->AddComponent<ButtonCommon>();
  return go;
}

// Starts hidden, so a screen that never touches its dot shows none. The caller passes a depth
// above the other parts of the tab it sits on, for example 9 on a page tab whose caption is at 7.
GameObject* Dot(GameObject* parent, Vector3 pos, int depth) {
  GameObject* dot = Sprite("RedDot", parent, pos, 22, 22, "red_dot", depth)->gameObject();
  dot->SetActive(false);
  return dot;
}

// A tab of the task list: one of a radio group, lit while chosen.
GameObject* Tab(const char* name, GameObject* parent, Vector3 pos, const char* caption) {
  // The unlit background is at depth 4, the lit one at 5 and the caption at 7, so switching the
  // lit sprite on hides the unlit one and leaves the caption readable.
  GameObject* go = Button(name, parent, pos, 160, 56, "tab_off", 4, caption, {.width = 150, .fontSize = 22, .depth = 7});
  auto* radio = go->AddComponent<UIRadioButton>();
  // Both tabs need the same group string: it is what ties them into one choice.
  radio->group = "TaskPopupTabs";
  // The id is the object's name, so two tabs of the group must not be given the same name.
  radio->id = name;
  GameObject* on = Sprite("On", go, {}, 160, 56, "tab_select", 5)->gameObject();
  // The radio button gets the lit sprite's object to switch; it is turned off below so that no tab
  // looks chosen before the popup picks one.
  radio->backgroundOn = on;
  on->SetActive(false);
  return go;
}

// A reward slot: a currency sprite or a card, and its amount.
TaskReward* RewardSlot(const char* name, GameObject* parent, Vector3 pos) {
  GameObject* go = Child(name, parent, pos);
  auto* slot = go->AddComponent<TaskReward>();
  uikit::UISprite* icon = Sprite("Icon", go, {0, 0, 0}, 40, 40, "icon_gold", 9);
  icon->gameObject()->SetActive(false);
  // The icon is hidden by itself as well as with its slot, so showing the slot is not enough to
  // show a currency sprite; the code that fills the slot has to turn it on.
  slot->_spriteIcon = icon;
  slot->_labelText = Label("Amount", go, {50, 0, 0}, {.width = 70, .fontSize = 16, .depth = 10, .ring = Ring::Light});
  // An unused slot stays invisible: a row with one reward fills the first slot and leaves the
  // second as it was built.
  go->SetActive(false);
  return slot;
}

// Builds the row that the popup copies for each task. The prototype stays inactive, so a copy has
// to be activated before it shows, and whatever is wired here is the state a copy starts from when
// its task has no config row.
TaskItem* TaskRow(GameObject* parent) {
  GameObject* row = Child("TaskRow", parent);
  auto* item = row->AddComponent<TaskItem>();
  Sprite("Background", row, {}, 580, 150, "cell_bg", 2);
  GameObject* iconRoot = Child("Icon", row, {-220, 10, 0});
  auto* icon = iconRoot->AddComponent<TaskItemIcon>();
  icon->_taskIcon = Texture("Picture", iconRoot, {}, 92, 92, 4);
  icon->frame = Texture("Frame", iconRoot, {}, 100, 100, 5);
  item->_taskItemIcon = icon;
  item->_typeTxt = Label("Title", row, {-20, 45, 0}, OneLine(260, 7, 22));
  item->_content = Label("Content", row, {-20, 10, 0}, kTaskText);
  item->_progress = Label("Progress", row, {150, 45, 0}, {.width = 120, .fontSize = 18, .depth = 7, .ring = Ring::Light});
  item->m_unlockText = Label("Unlock", row, {190, 0, 0}, {.width = 140, .fontSize = 18, .depth = 9});
  // The mask covers the whole cell at depth 8. The unlock label and the reward slots, at 9 and 10,
  // lie above it.
  GameObject* lock = Sprite("Lock", row, {}, 580, 150, "mask_done", 8)->gameObject();
  lock->SetActive(false);
  item->m_lockMask = lock;
  GameObject* rewards = Child("Rewards", row, {-100, -40, 0});
  item->m_awardGo = rewards;
  // Two slots, 130 apart, are all a row can show, so rewards beyond them need a change here and in
  // TaskItem.
  item->_rewardsItem[0] = RewardSlot("Reward1", rewards, {0, 0, 0});
  item->_rewardsItem[1] = RewardSlot("Reward2", rewards, {130, 0, 0});
  // Go and Claim stand in the same place, so at most one of them may be active at a time. Both
  // start off, and the task's status decides which is shown.
  item->_btnLink = Btn("Go", row, {210, -30, 0}, 120, 52, "Go");
  item->_btnComplete = Btn("Claim", row, {210, -30, 0}, 120, 52, "Claim");
  item->_btnLink->SetActive(false);
  item->_btnComplete->SetActive(false);
  // Drags on the row and its buttons scroll the list it is put in.
  for (GameObject* go : {Tappable(row, 580, 150), item->_btnLink.get(), item->_btnComplete.get()})
    go->AddComponent<uikit::UIDragScrollView>();
  row->SetActive(false);
  return item;
}

// A page's rows in a clipped window from `top` down to the frame's bottom that
// scrolls up and down; the first row stands at `firstRow`. Returns the rows' parent.
engine::Transform* ScrolledRows(GameObject* page, float top, float firstRow) {
  // The frame is 900 high and centred at -20, so its bottom edge is at -470; the window stops 10
  // above it.
  constexpr float kBottom = -460;
  const float height = top - kBottom;
  const float centre = (top + kBottom) / 2;
  // The list stands at the window's centre, which lets the clip region below be centred on 0. For
  // the main page, top 225 gives a height of 685 and a centre of -117.5.
  GameObject* list = Child("List", page, {0, centre, 0});
  auto* panel = list->AddComponent<uikit::UIPanel>();
  panel->set_depth(1);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, 590, height});
  auto* scroll = list->AddComponent<uikit::UIScrollView>();
  scroll->movement = uikit::UIScrollView::Movement::Vertical;
  // A list shorter than its window stays put under a finger instead of sliding away.
  scroll->disableDragIfFits = true;
  // Callers give firstRow in page coordinates, and subtracting the centre turns it into the list's
  // own. On the main page 150 becomes 267.5, which puts the top of a row 150 high exactly at the
  // window's top.
  return Child("Rows", list, {0, firstRow - centre, 0})->transform();
}

// The activity-point strip: the points, a bar of 100 and the boxes along it.
TaskActiveAward* ActiveStrip(GameObject* parent) {
  // Wires the strip's labels, bar and box prototype. The bar and the boxes share one width, so a
  // box stands where the fill ends when its threshold is reached.
  GameObject* go = Child("ActiveAward", parent, {0, 250, 0});
  auto* strip = go->AddComponent<TaskActiveAward>();
  Sprite("Background", go, {}, 580, 130, "cell_bg", 2);
  strip->m_labelProgress = Label("Progress", go, {-180, 40, 0}, OneLine(200, 7, 20));
  strip->m_labelReset = Label("Reset", go, {150, 40, 0}, OneLine(260, 7, 16));
  GameObject* barRoot = Child("Bar", go, {0, -20, 0});
  constexpr int kWidth = 538;
  Sprite("Background", barRoot, {}, kWidth, 14, "bar_exp_bg", 4);
  uikit::UISprite* fill = Sprite("Fill", barRoot, {-kWidth / 2.0f, 0, 0}, kWidth, 14, "bar_exp", 5);
  // The fill has to grow from the left, so its pivot moves to the left edge. The position is
  // written again afterwards so that this edge ends at the bar's left end, -269, whatever the
  // pivot change did to it.
  fill->set_pivot(uikit::Pivot::Left);
  fill->transform()->set_localPosition({-kWidth / 2.0f, 0, 0});
  auto* bar = barRoot->AddComponent<ExperienceBar>();
  // The bar changes the fill's size between valueMin and valueMax, so the maximum has to equal the
  // bar's width; half full is 269 wide.
  bar->mode = ExperienceBar::Mode::Dimensions;
  bar->bar = fill;
  bar->valueMin = 0;
  bar->valueMax = kWidth;
  strip->m_progressBar = bar;
  // Thresholds count from the bar's left end.
  GameObject* boxes = Child("Boxes", go, {-kWidth / 2.0f, -20, 0});
  // With the parent at the bar's left end, a box's x is its share of 538: a threshold of 20 out of
  // 100 stands at 107.6.
  strip->m_boxesParent = boxes->transform();
  GameObject* box = Tappable(Child("BoxProto", boxes), 60, 60);
  auto* award = box->AddComponent<TaskBoxAward>();
  award->m_effect = Sprite("Glow", box, {}, 76, 76, "box_glow", 8)->gameObject();
  // A box beyond the four that have sprites of their own keeps this first sprite.
  award->m_sptBox = Sprite("Box", box, {}, 56, 56, TaskBoxAward::BoxeSprites[0], 9);
  award->m_numLable = Label("Threshold", box, {0, -38, 0}, {.width = 50, .fontSize = 14, .depth = 10});
  award->m_effect->SetActive(false);
  box->SetActive(false);
  strip->m_boxProto = award;
  return strip;
}

// Builds the task list with its two pages, which share the frame and the row prototype. The pages
// overlap, so one is shown at a time.
GameObject* BuildTaskPopup() {
  GameObject* root = Child("TaskPopup", nullptr);
  auto* popup = root->AddComponent<TaskPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {0, -20, 0}, 620, 900, "frame_common", 1);
  Label("Title", root, {0, 400, 0}, OneLine(300, 6, 28), "Tasks");
  popup->_closeBtn = Button("Close", root, {280, 410, 0}, 60, 60, "btn_close", 5);
  popup->m_tabMain = Tab("TabMain", root, {-90, 340, 0}, "Main");
  popup->m_tabDaily = Tab("TabDaily", root, {90, 340, 0}, "Daily");
  popup->m_mainTabRedDot = Dot(popup->m_tabMain.get(), {70, 22, 0}, 9);
  popup->m_dailyTabRedDot = Dot(popup->m_tabDaily.get(), {70, 22, 0}, 9);
  // The first position equals the place where the dots are built; the second lies 4 lower and 4
  // further left. A change to the dots' place above has to be repeated here.
  popup->RedPosActivePos = {70, 22, 0};
  popup->RedPosDeActivePos = {66, 18, 0};
  GameObject* main = Child("MainPage", root);
  popup->m_pageMainTask = main;
  GameObject* talk = Child("Talk", main, {0, 260, 0});
  Sprite("Bubble", talk, {}, 560, 70, "talk_bg", 3);
  Label("Text", talk, {}, OneLine(520, 6, 20), "Finish the tasks to grow stronger.");
  popup->m_mainTalkTex = talk;
  // The talk bubble is 70 high and centred at 260, so it ends at 225, where the window begins.
  popup->m_mainItemsRoot = ScrolledRows(main, 225, 150);
  GameObject* daily = Child("DailyPage", root);
  popup->m_pageDailyTask = daily;
  popup->m_activeAward = ActiveStrip(daily);
  // The point strip ends at 185, so this window starts 10 below it. Its first row at 100 again
  // touches the window's top, 100 plus half of 150 being 175.
  popup->m_dailyItemsRoot = ScrolledRows(daily, 175, 100);
  GameObject* empty = Child("Empty", daily, {0, 0, 0});
  auto* view = empty->AddComponent<TaskDailyEmptyView>();
  view->m_labelIntro = Label("Intro", empty, {}, {.width = 480, .fontSize = 22, .depth = 7});
  popup->m_emptyView = empty;
  // The popup starts with the main page showing, and the daily page waits for its tab to be
  // chosen.
  daily->SetActive(false);
  // The prototype hangs from the root and not from a page, so it does not count among a page's
  // rows and serves both pages.
  popup->m_taskProto = TaskRow(root);
  return root;
}

GameObject* BuildAwardPreview() {
  GameObject* root = Child("TaskActiveAwardPopup", nullptr);
  auto* popup = root->AddComponent<TaskActiveAwardPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 520, 460, "frame_common", 1);
  popup->m_bodyTex = Texture("Body", root, {-170, 120, 0}, 140, 180, 2);
  popup->m_labelIntro = Label("Intro", root, {60, 130, 0}, {.width = 300, .fontSize = 20, .depth = 6});
  GameObject* icons = Child("Icons", root, {0, -40, 0});
  GameObject* icon = Child("IconProto", icons);
  auto* item = icon->AddComponent<ItemIcon>();
  item->_label = Label("Name", icon, {0, -62, 0}, kTaskSmall);
  item->_labelNum = Label("Num", icon, {30, -38, 0}, kTaskSmall);
  popup->m_iconProto = icon;
  popup->m_btnClose = Btn("Close", root, {0, -180, 0}, 160, 56, "OK");
  // The popup keeps the label's object and not the label, since it just switches the mark on for a
  // reward already taken.
  GameObject* gotten = Label("Gotten", root, {170, 180, 0}, OneLine(120, 8, 22), "Taken")->gameObject();
  gotten->SetActive(false);
  popup->m_Gotten = gotten;
  return root;
}

// ---- The seven-day event

constexpr float kDayPitch = 78;
constexpr float kDayWindow = 546;  // seven days fit; more scroll
constexpr int kKinds = 4;
// The tabs are 132 wide, which leaves a gap of 8 between neighbours.
constexpr float kKindPitch = 140;
constexpr int kGoalHeight = 170;
constexpr float kGoalWindow = 520;

// The guide's bubble: her picture, the words and dates, the rules button.
ExplainTalk* Talk(GameObject* parent) {
  GameObject* go = Child("Talk", parent, {0, 300, 0});
  auto* talk = go->AddComponent<ExplainTalk>();
  Sprite("Bubble", go, {}, 580, 120, "talk_bg", 2);
  // No picture behind the words: the bubble's sprite carries them.
  talk->_texBack = Texture("Back", go, {40, 0, 0}, 480, 110, 3)->gameObject()->AddComponent<UITextureSpecify>();
  talk->_texNpc = Texture("Npc", go, {-230, 10, 0}, 110, 140, 4)->gameObject()->AddComponent<UITextureSpecify>();
  // The guide's picture is fixed here, while the back texture beside it gets no image.
  talk->_texNpc->image = "textures/heros/hero_10002.png";
  talk->_labelTalk = Label("Speak", go, {20, 18, 0}, {.width = 400, .fontSize = 18, .depth = 6});
  talk->_labelTime = Label("Time", go, {20, -34, 0}, OneLine(400, 6, 16));
  talk->_buttonExplain = Button("Explain", go, {255, 0, 0}, 50, 50, "btn_help", 5);
  return talk;
}

// The day strip: a clipped window dragged sideways over the day icons, an arrow each side.
ActiveTabWnd* DayStrip(GameObject* parent) {
  GameObject* go = Child("DayStrip", parent, {0, 180, 0});
  auto* wnd = go->AddComponent<ActiveTabWnd>();
  wnd->_leftBtn = Button("Left", go, {-291, 0, 0}, 28, 70, "btn_arrow_left", 5);
  wnd->_rightBtn = Button("Right", go, {291, 0, 0}, 28, 70, "btn_arrow_right", 5);
  // The window spans 0..kDayWindow from its left edge, where the strip starts.
  GameObject* days = Child("Days", go, {-kDayWindow / 2, 0, 0});
  auto* clip = days->AddComponent<uikit::UIPanel>();
  clip->set_depth(1);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The region is centred half a window to the right, so it runs from 0 to 546 in the coordinates
  // of the strip it clips.
  clip->set_baseClipRegion({kDayWindow / 2, 0, kDayWindow, 100});
  wnd->_panel = clip;
  // The handler sits on the fixed window but moves the strip inside it. Moving the window instead
  // would carry the clip region along with the icons.
  auto* drag = days->AddComponent<UIDragableObject>();
  drag->set_dragMovement({1, 0, 0});
  GameObject* strip = Child("Strip", days);
  drag->target = strip->transform();
  wnd->_dragRoot = strip->transform();
  GameObject* tab = Child("DayProto", strip, {kDayPitch / 2, 0, 0});
  // The collider is as wide as the pitch, so neighbouring days leave no dead gap between them.
  tab->AddComponent<engine::BoxCollider>()->size = {kDayPitch, 90, 0};
  auto* item = tab->AddComponent<ActiveTabItem>();
  item->_select = Sprite("Select", tab, {}, 76, 88, "tab_select", 2)->gameObject();
  item->_icon = Sprite("Icon", tab, {0, 8, 0}, 60, 60, "icon_activity", 3);
  item->_labelName = Label("Name", tab, {0, -32, 0}, OneLine(74, 5, 16));
  item->_redDot = Dot(tab, {28, 34, 0}, 6);
  item->_finish = Sprite("Finished", tab, {22, -8, 0}, 26, 26, "icon_taken", 6)->gameObject();
  item->_lock = Sprite("Lock", tab, {0, 8, 0}, 30, 30, "icon_lock", 6)->gameObject();
  // A day gets the object that carries the drag handler, not the strip that moves.
  item->_dragRoot = days;
  item->_select->SetActive(false);
  item->_finish->SetActive(false);
  item->_lock->SetActive(false);
  wnd->_prefabActiveItem = tab;
  return wnd;
}

// The goal kinds: four text tabs; the chosen one takes the lit background.
TabWnd* KindTabs(GameObject* parent) {
  GameObject* go = Child("Kinds", parent, {0, 95, 0});
  auto* wnd = go->AddComponent<TabWnd>();
  wnd->_imgSelect = Sprite("Selected", go, {}, 132, 52, "tab_select", 4);
  for (int i = 0; i < kKinds; ++i) {
    // Centres the row of tabs on 0: with four tabs the places are -210, -70, 70 and 210.
    const float x = kKindPitch * (static_cast<float>(i) - (kKinds - 1) / 2.0f);
    GameObject* tab = Tappable(Child("Kind" + std::to_string(i + 1), go, {x, 0, 0}), 132, 52);
    auto* ctrl = tab->AddComponent<TabItemCtrl>();
    // The index counts from 0 although the object names count from 1, and it matches the tab's
    // place in _ctrlTabItemArray because both follow this loop.
    ctrl->_index = i;
    ctrl->_imgBackGround = Sprite("Back", tab, {}, 132, 52, "tab_off", 4);
    ctrl->_labelText = Label("Text", tab, {}, OneLine(124, 7, 20));
    ctrl->_dot = Dot(tab, {58, 20, 0}, 8);
    wnd->_ctrlTabItemArray.emplace_back(ctrl);
  }
  return wnd;
}

// The goals: a clipped window dragged up and down over the rows.
MatrixItemTemplate* Goals(GameObject* parent) {
  GameObject* go = Child("Goals", parent, {0, -190, 0});
  auto* list = go->AddComponent<MatrixItemTemplate>();
  auto* clip = go->AddComponent<uikit::UIPanel>();
  clip->set_depth(1);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, 0, 590, kGoalWindow});
  // The window itself takes touches, so a drag that starts in the gap between two rows or below
  // the last one still has something to land on.
  Tappable(go, 590, kGoalWindow);
  auto* drag = go->AddComponent<UIDragableObject>();
  drag->set_dragMovement({0, 1, 0});
  GameObject* rows = Child("Rows", go);
  drag->target = rows->transform();
  list->_drag = drag;
  // The pitch is 170 and a row's background is 162 high, so rows stand 8 apart.
  list->set_ItemHight(kGoalHeight);
  // The first cell's top edge meets the window's top: 260 less half of 170 puts the row's centre
  // at 175.
  GameObject* row = Tappable(Child("GoalProto", rows, {0, kGoalWindow / 2 - kGoalHeight / 2.0f, 0}), 580, kGoalHeight - 8);
  auto* goal = row->AddComponent<MatrixItemListItem>();
  Sprite("Background", row, {}, 580, kGoalHeight - 8, "cell_bg", 2);
  goal->_labelTitle = Label("Title", row, {-70, 52, 0}, OneLine(400, 7, 20));
  goal->_labelNotify = Label("Progress", row, {220, 52, 0}, OneLine(110, 7, 18));
  GameObject* icons = Child("Icons", row, {-225, -18, 0});
  // Create can return null; the goal then has no item prototype, and the rest of the row is still
  // built.
  if (GameObject* icon = ItemPrefabs::Create(ItemPrefabs::kItemSlot, icons->transform())) {
    icon->set_name("ItemProto");
    icon->transform()->set_localScale({0.8f, 0.8f, 1});
    goal->_prefabItem = icon;
  }
  // Claim, Go and the taken mark share one place. They all start off, and the goal's state picks
  // the one to show.
  goal->_buttonTake = Btn("Claim", row, {215, -25, 0}, 120, 52, "Claim");
  goal->_buttonGoto = Btn("Go", row, {215, -25, 0}, 120, 52, "Go");
  // The caption is found by the child name "Label", so the two goal buttons depend on Button
  // giving its caption that name.
  goal->_labelTake = goal->_buttonTake->transform()->Find("Label")->GetComponent<uikit::UILabel>();
  goal->_labelGo = goal->_buttonGoto->transform()->Find("Label")->GetComponent<uikit::UILabel>();
  goal->_spriteFinished = Sprite("Taken", row, {215, -25, 0}, 90, 60, "icon_taken", 8)->gameObject();
  goal->_dragRoot = go;
  goal->_buttonTake->SetActive(false);
  goal->_buttonGoto->SetActive(false);
  goal->_spriteFinished->SetActive(false);
  list->_prefabItem = row;
  return list;
}

// The five nodes under the root split in two: the mask, frame, title and back button belong to the
// popup, and what changes with the event goes under Content, the one root the popup keeps.
GameObject* BuildSevenDay() {
  GameObject* root = Child("SevenDayPopup", nullptr);
  auto* popup = root->AddComponent<SevenDayPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {0, -20, 0}, 620, 900, "frame_common", 1);
  Label("Title", root, {0, 400, 0}, OneLine(360, 6, 28), "Seven-day event");
  popup->_buttonBack = Button("Back", root, {280, 410, 0}, 60, 60, "btn_close", 5);
  GameObject* content = Child("Content", root);
  popup->_contentRoot = content;
  popup->_talk = Talk(content);
  popup->_activeTab = DayStrip(content);
  popup->_tab = KindTabs(content);
  popup->_maxtrixItem = Goals(content);
  return root;
}

// The rules of an event: the notice board's text and title in its scroll frame.
GameObject* BuildNotice() {
  // Wires just the rules text and the OK button; the title is reached through the popup's
  // scrollFrame().
  GameObject* root = Child("SevenDayNoticePopup", nullptr);
  auto* popup = root->AddComponent<SevenDayNoticePopup>();
  GameObject* center = Child("Center", root);
  popup->_labelNoticeText = Label("NoticeText", center, {0, 40, 0}, {.width = 440, .fontSize = 20, .depth = 6});
  popup->_buttonOk = Btn("OkButton", center, {0, -160, 0}, 160, 60, "OK");
  return root;
}

}  // namespace

// Hands over builder functions, not finished objects. It has to run before a popup is shown by one
// of these paths.
void Register() {
  engine::Resources::RegisterPrefab(TaskPopup::kPath, BuildTaskPopup);
  engine::Resources::RegisterPrefab(TaskActiveAwardPopup::kPath, BuildAwardPreview);
  engine::Resources::RegisterPrefab(SevenDayPopup::kPath, BuildSevenDay);
  engine::Resources::RegisterPrefab(SevenDayNoticePopup::kPath, BuildNotice);
}

}  // namespace TaskPrefabs
