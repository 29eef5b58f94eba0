#include "activity/tasks/task_prefabs.h"

#include <string>

#include "activity/tasks/seven_day_popup.h"
#include "activity/tasks/task_active_award.h"
#include "activity/tasks/task_item.h"
#include "activity/tasks/task_popup.h"
#include "engine/resources.h"
#include "inventory/gain_prop_popup.h"
#include "ui/motion/experience_bar.h"
#include "ui/prefab_kit/prefab_kit.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_radio_button.h"

namespace TaskPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

constexpr LabelStyle kText{.width = 300, .fontSize = 18, .depth = 7};
constexpr LabelStyle kSmall{.width = 90, .fontSize = 14, .depth = 9};

GameObject* Btn(const char* name, GameObject* parent, Vector3 pos, int w, int h, const char* caption) {
  GameObject* go = Button(name, parent, pos, w, h, "btn_common", 6, caption, {.width = w - 10, .fontSize = 20, .depth = 8});
  go->AddComponent<ButtonCommon>();
  return go;
}

GameObject* Dot(GameObject* parent, Vector3 pos, int depth) {
  GameObject* dot = Sprite("RedDot", parent, pos, 22, 22, "red_dot", depth)->gameObject();
  dot->SetActive(false);
  return dot;
}

// A tab of the task list: one of a radio group, lit while chosen.
GameObject* Tab(const char* name, GameObject* parent, Vector3 pos, const char* caption) {
  GameObject* go = Button(name, parent, pos, 160, 56, "tab_off", 4, caption, {.width = 150, .fontSize = 22, .depth = 7});
  auto* radio = go->AddComponent<UIRadioButton>();
  radio->group = "TaskPopupTabs";
  radio->id = name;
  GameObject* on = Sprite("On", go, {}, 160, 56, "tab_select", 5)->gameObject();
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
  slot->_spriteIcon = icon;
  slot->_labelText = Label("Amount", go, {50, 0, 0}, {.width = 70, .fontSize = 16, .depth = 10});
  go->SetActive(false);
  return slot;
}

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
  item->_content = Label("Content", row, {-20, 10, 0}, kText);
  item->_progress = Label("Progress", row, {150, 45, 0}, {.width = 120, .fontSize = 18, .depth = 7});
  item->m_unlockText = Label("Unlock", row, {190, 0, 0}, {.width = 140, .fontSize = 18, .depth = 9});
  GameObject* lock = Sprite("Lock", row, {}, 580, 150, "mask_done", 8)->gameObject();
  lock->SetActive(false);
  item->m_lockMask = lock;
  GameObject* rewards = Child("Rewards", row, {-100, -40, 0});
  item->m_awardGo = rewards;
  item->_rewardsItem[0] = RewardSlot("Reward1", rewards, {0, 0, 0});
  item->_rewardsItem[1] = RewardSlot("Reward2", rewards, {130, 0, 0});
  item->_btnLink = Btn("Go", row, {210, -30, 0}, 120, 52, "Go");
  item->_btnComplete = Btn("Claim", row, {210, -30, 0}, 120, 52, "Claim");
  item->_btnLink->SetActive(false);
  item->_btnComplete->SetActive(false);
  row->SetActive(false);
  return item;
}

// The activity-point strip: the points, a bar of 100 and the boxes along it.
TaskActiveAward* ActiveStrip(GameObject* parent) {
  GameObject* go = Child("ActiveAward", parent, {0, 250, 0});
  auto* strip = go->AddComponent<TaskActiveAward>();
  Sprite("Background", go, {}, 580, 130, "cell_bg", 2);
  strip->m_labelProgress = Label("Progress", go, {-180, 40, 0}, OneLine(200, 7, 20));
  strip->m_labelReset = Label("Reset", go, {150, 40, 0}, OneLine(260, 7, 16));
  GameObject* barRoot = Child("Bar", go, {0, -20, 0});
  constexpr int kWidth = 538;
  Sprite("Background", barRoot, {}, kWidth, 14, "bar_exp_bg", 4);
  uikit::UISprite* fill = Sprite("Fill", barRoot, {-kWidth / 2.0f, 0, 0}, kWidth, 14, "bar_exp", 5);
  fill->set_pivot(uikit::Pivot::Left);
  fill->transform()->set_localPosition({-kWidth / 2.0f, 0, 0});
  auto* bar = barRoot->AddComponent<ExperienceBar>();
  bar->mode = ExperienceBar::Mode::Dimensions;
  bar->bar = fill;
  bar->valueMin = 0;
  bar->valueMax = kWidth;
  strip->m_progressBar = bar;
  // Thresholds count from the bar's left end.
  GameObject* boxes = Child("Boxes", go, {-kWidth / 2.0f, -20, 0});
  strip->m_boxesParent = boxes->transform();
  GameObject* box = Tappable(Child("BoxProto", boxes), 60, 60);
  auto* award = box->AddComponent<TaskBoxAward>();
  award->m_effect = Sprite("Glow", box, {}, 76, 76, "box_glow", 8)->gameObject();
  award->m_sptBox = Sprite("Box", box, {}, 56, 56, TaskBoxAward::BoxeSprites[0], 9);
  award->m_numLable = Label("Threshold", box, {0, -38, 0}, {.width = 50, .fontSize = 14, .depth = 10});
  award->m_effect->SetActive(false);
  box->SetActive(false);
  strip->m_boxProto = award;
  return strip;
}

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
  popup->RedPosActivePos = {70, 22, 0};
  popup->RedPosDeActivePos = {66, 18, 0};
  GameObject* main = Child("MainPage", root);
  popup->m_pageMainTask = main;
  GameObject* talk = Child("Talk", main, {0, 260, 0});
  Sprite("Bubble", talk, {}, 560, 70, "talk_bg", 3);
  Label("Text", talk, {}, OneLine(520, 6, 20), "Finish the tasks to grow stronger.");
  popup->m_mainTalkTex = talk;
  popup->m_mainItemsRoot = Child("Rows", main, {0, 150, 0})->transform();
  GameObject* daily = Child("DailyPage", root);
  popup->m_pageDailyTask = daily;
  popup->m_activeAward = ActiveStrip(daily);
  popup->m_dailyItemsRoot = Child("Rows", daily, {0, 100, 0})->transform();
  GameObject* empty = Child("Empty", daily, {0, 0, 0});
  auto* view = empty->AddComponent<TaskDailyEmptyView>();
  view->m_labelIntro = Label("Intro", empty, {}, {.width = 480, .fontSize = 22, .depth = 7});
  popup->m_emptyView = empty;
  daily->SetActive(false);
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
  item->_label = Label("Name", icon, {0, -62, 0}, kSmall);
  item->_labelNum = Label("Num", icon, {30, -38, 0}, kSmall);
  popup->m_iconProto = icon;
  popup->m_btnClose = Btn("Close", root, {0, -180, 0}, 160, 56, "OK");
  GameObject* gotten = Label("Gotten", root, {170, 180, 0}, OneLine(120, 8, 22), "Taken")->gameObject();
  gotten->SetActive(false);
  popup->m_Gotten = gotten;
  return root;
}

SevenDayTab* DayTab(const char* name, GameObject* parent, int w, int h) {
  GameObject* go = Tappable(Sprite(name, parent, {}, w, h, "tab_off", 4)->gameObject(), static_cast<float>(w),
                            static_cast<float>(h));
  auto* tab = go->AddComponent<SevenDayTab>();
  tab->_select = Sprite("Select", go, {}, w, h, "tab_select", 5)->gameObject();
  tab->_name = Label("Name", go, {}, OneLine(w - 6, 7, 18));
  tab->_dot = Dot(go, {w / 2.0f - 8, h / 2.0f - 8, 0}, 9);
  tab->_disable = Sprite("Disabled", go, {}, w, h, "mask_done", 8)->gameObject();
  tab->_finished = Sprite("Finished", go, {0, -h / 2.0f + 8, 0}, 24, 24, "icon_taken", 9)->gameObject();
  tab->_select->SetActive(false);
  tab->_disable->SetActive(false);
  tab->_finished->SetActive(false);
  go->SetActive(false);
  return tab;
}

GameObject* BuildSevenDay() {
  GameObject* root = Child("SevenDayPopup", nullptr);
  auto* popup = root->AddComponent<SevenDayPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {0, -20, 0}, 620, 900, "frame_common", 1);
  Label("Title", root, {0, 400, 0}, OneLine(360, 6, 28), "Seven-day event");
  popup->_buttonBack = Button("Back", root, {280, 410, 0}, 60, 60, "btn_close", 5);
  GameObject* content = Child("Content", root);
  popup->_contentRoot = content;
  GameObject* talk = Child("Talk", content, {0, 300, 0});
  Sprite("Bubble", talk, {}, 580, 110, "talk_bg", 3);
  popup->_speakText = Label("Speak", talk, {-30, 18, 0}, {.width = 480, .fontSize = 18, .depth = 6});
  popup->_timeText = Label("Time", talk, {-30, -30, 0}, OneLine(480, 6, 16));
  popup->_buttonExplain = Button("Explain", talk, {255, 0, 0}, 50, 50, "btn_help", 5);
  GameObject* days = Child("Days", content, {-SevenDayPopup::kDayPitch * 3, 190, 0});
  popup->_dayRoot = days->transform();
  popup->_dayProto = DayTab("DayProto", days, 80, 80);
  GameObject* kinds = Child("Kinds", content, {-SevenDayPopup::kTabPitch * 1.5f, 100, 0});
  popup->_tabRoot = kinds->transform();
  popup->_tabProto = DayTab("KindProto", kinds, 124, 50);
  GameObject* goals = Child("Goals", content, {0, 10, 0});
  popup->_rowRoot = goals->transform();
  GameObject* row = Child("GoalProto", goals);
  auto* goal = row->AddComponent<SevenDayGoalRow>();
  Sprite("Background", row, {}, 580, 112, "cell_bg", 2);
  goal->_title = Label("Title", row, {-90, 30, 0}, OneLine(360, 7, 20));
  goal->_progress = Label("Progress", row, {140, 30, 0}, OneLine(100, 7, 18));
  for (int i = 0; i < SevenDayGoalRow::kRewards; ++i)
    goal->_rewards[i] = RewardSlot(("Reward" + std::to_string(i + 1)).c_str(), row, {-250.0f + 125.0f * i, -22, 0});
  goal->_btnTake = Btn("Claim", row, {220, -20, 0}, 110, 50, "Claim");
  goal->_btnGo = Btn("Go", row, {220, -20, 0}, 110, 50, "Go");
  goal->_taken = Label("Taken", row, {220, -20, 0}, OneLine(110, 8, 20), "Claimed")->gameObject();
  goal->_btnTake->SetActive(false);
  goal->_btnGo->SetActive(false);
  goal->_taken->SetActive(false);
  row->SetActive(false);
  popup->_rowProto = goal;
  return root;
}

}  // namespace

void Register() {
  engine::Resources::RegisterPrefab(TaskPopup::kPath, BuildTaskPopup);
  engine::Resources::RegisterPrefab(TaskActiveAwardPopup::kPath, BuildAwardPreview);
  engine::Resources::RegisterPrefab(SevenDayPopup::kPath, BuildSevenDay);
}

}  // namespace TaskPrefabs
