#include "startup/activity_wiring.h"

#include <memory>

#include "activity/activity_prefabs.h"
#include "activity/tasks/online_gift.h"
#include "engine/game_object.h"
#include "player/activity/gift_info.h"
#include "player/player_services.h"
#include "town/town_services.h"
#include "uikit/ui_label.h"

namespace activity_wiring {
namespace {

// The gift models go with the role and with the day; the seven-day event is
// not built yet and keeps the quiet answers.
class GiftModels final : public ActivityModels {
 public:
  void DropGiftInfo() override { GiftInfo::clearInstance(); }
  void DropSignInInfo() override { SignInInfo::clearInstance(); }
  void DropSevenDayInfo() override {}
  void SevenDayInitDataList(const std::vector<std::shared_ptr<module_task::PBTaskInfo>>&) override {}
  void SevenDayRefreshData(const std::shared_ptr<module_task::PBTaskInfo>&) override {}
};

// The town's online-gift entry counts down to the next award under its picture.
void DecorateOnlineGift(engine::GameObject* icon) {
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
}

void Clear() {
  GiftInfo::clearInstance();
  SignInInfo::clearInstance();
}

}  // namespace activity_wiring
