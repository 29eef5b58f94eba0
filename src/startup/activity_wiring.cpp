/*
 * Puts the activity models and icons behind the hooks of the player state and the town. Install
 * registers the prefabs and fills the hooks; after that the town passes in its icon objects, and
 * the functions here add the matching component on the first call. The models are singletons made
 * at first access, so they can be dropped with the role while the hooks stay in place.
 */
#include "startup/activity_wiring.h"

#include <memory>

#include "activity/activity_prefabs.h"
#include "activity/tasks/online_gift.h"
#include "activity/tasks/seven_day_popup.h"
#include "activity/tasks/task_popup.h"
#include "engine/game_object.h"
#include "hud/base_ui_panel.h"
#include "player/activity/gift_info.h"
#include "player/activity/seven_day_info.h"
#include "player/player_services.h"
#include "town/town_services.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

namespace activity_wiring {
namespace {

// The gift models and the seven-day event go with the role and with the day;
// the event shares the task cache's objects.
class GiftModels final : public ActivityModels {
 public:
  // Dropping only clears the singleton; the next Instance() call starts an empty one.
  void DropGiftInfo() override { GiftInfo::clearInstance(); }
  void DropSignInInfo() override { SignInInfo::clearInstance(); }
  void DropSevenDayInfo() override { SevenDayInfo::clearInstance(); }
  void SevenDayInitDataList(const std::vector<std::shared_ptr<module_task::PBTaskInfo>>& tasks) override {
    SevenDayInfo::Instance().InitDataList(tasks);
  }
  void SevenDayRefreshData(const std::shared_ptr<module_task::PBTaskInfo>& task) override {
    SevenDayInfo::Instance().RefreshData(task);
  }
};

// The town's seven-day icon marks a waiting reward on its dot.
void RefreshSevenDayIcon(engine::GameObject* icon) {
  if (!icon) return;
  // The component also marks an icon that is already set up: the first call adds it and finds or
  // makes the dot, later calls go straight to the refresh.
  auto* seven = icon->GetComponent<SevenDayMainIcon>();
  if (!seven) {
    seven = icon->AddComponent<SevenDayMainIcon>();
    engine::Transform* dot = icon->transform()->Find("Dot");
    // An icon that brings its own Dot child keeps it; otherwise a 22 x 22 one is made at (32, 32)
    // from the icon's origin.
    if (!dot) {
      engine::GameObject* made = engine::GameObject::Create("Dot", icon->transform());
      made->transform()->set_localPosition({32, 32, 0});
      auto* sprite = made->AddComponent<uikit::UISprite>();
      sprite->set_spriteName("red_dot");
      sprite->SetDimensions(22, 22);
      sprite->set_depth(12);
      dot = made->transform();
    }
    seven->_notify = dot->gameObject();
  }
  // Comes after the set-up, because the refresh shows its result on _notify.
  seven->Refresh();
}

// The HUD's task button: its dot while a task reward waits.
void RefreshHudTaskIcon() {
  BaseUIPanel* hud = BaseUIPanel::Instance();
  // Both the HUD and its button reference can be empty, and then there is nothing to refresh.
  engine::GameObject* button = hud ? hud->bottomTaskIcon.get() : nullptr;
  if (!button) return;
  auto* icon = button->GetComponent<TaskIcon>();
  if (!icon) {
    icon = button->AddComponent<TaskIcon>();
    if (engine::Transform* dot = button->transform()->Find("Dot")) icon->_numBg = dot->gameObject();
  }
  icon->RefreshTaskIcon();
}

// The town's online-gift entry counts down to the next award under its picture.
void DecorateOnlineGift(engine::GameObject* icon) {
  // An entry that already has its countdown is left alone, so a repeated call adds no second
  // label.
  if (!icon || icon->GetComponent<OnLineGiftIcon>()) return;
  engine::GameObject* time = engine::GameObject::Create("Time", icon->transform());
  time->transform()->set_localPosition({0, -40, 0});
  auto* label = time->AddComponent<uikit::UILabel>();
  label->set_width(110);
  label->set_fontSize(16);
  label->set_depth(12);
  auto* gift = icon->AddComponent<OnLineGiftIcon>();
  gift->_labelTime = label;
  if (engine::Transform* dot = icon->transform()->Find("Dot")) gift->_notify = dot->gameObject();
}

}  // namespace

void Install() {
  ActivityPrefabs::Register();
  PlayerServices::SetActivityModels(std::make_shared<GiftModels>());
  TownServices::decorateOnlineGift = DecorateOnlineGift;
  // The question goes through Instance(), so asking it creates the event when there is none.
  TownServices::sevenDayOpen = [] { return SevenDayInfo::Instance().IsOpen(); };
  TownServices::sevenDayRefreshed = RefreshSevenDayIcon;
  TownServices::showTaskPanel = TaskPopup::ShowPanel;
  TownServices::refreshTaskIcon = RefreshHudTaskIcon;
}

void Clear() {
  // Only the models go here; the hooks set by Install stay set.
  GiftInfo::clearInstance();
  SignInInfo::clearInstance();
  SevenDayInfo::clearInstance();
}

}  // namespace activity_wiring
