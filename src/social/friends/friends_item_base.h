#pragma once
// One role in a friend list: name in its card's quality colour, level, power,
// guild, online state, face card, and the month-card and VIP marks after the
// name. The friend rows, the recommendation rows and the detail card share it.
#include <cstdint>
#include <string>

#include "define/module_define.pb.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "handlers/chat_receive.h"
#include "uikit/ui_label.h"
#include "widgets/cards/hero_card.h"
#include "widgets/render/ui_sprites.h"

namespace module_friend {
class PBFriend;
}

class FriendsItemBase : public engine::Behaviour {
 public:
  static constexpr int kCardDepth = 10;

  FriendsItemBase() = default;
  FriendsItemBase(const FriendsItemBase&) = default;

  engine::Ref<uikit::UILabel> _name;
  engine::Ref<uikit::UILabel> _power;
  engine::Ref<uikit::UILabel> _guild;
  engine::Ref<uikit::UILabel> _online;
  engine::Ref<uikit::UILabel> _level;
  engine::Ref<engine::Transform> _iconRoot;
  engine::Ref<engine::GameObject> MonthCard;
  engine::Ref<engine::GameObject> VipRoot;
  engine::Ref<UISprites> m_SpritesVipLevel;

  bool mIsFriend = true;
  module_define::PBRoleDisplay display;
  int32_t mroleId = 0;
  std::string mfriendName;
  std::string mguildName;
  int32_t mfriendlevel = 0;
  int32_t mpower = 0;
  int32_t mfaceId = 0;
  int32_t mstatus = 0;
  int32_t monlineFlag = 0;
  engine::Ref<HeroCard> mHeroCard;
  // Hidden originals of the month-card and VIP marks, kept outside a list's rows: a row makes
  // a mark when it first shows it, since most roles show neither. Null where the marks are built in.
  engine::Ref<engine::GameObject> _monthCardProto;
  engine::Ref<engine::GameObject> _vipProto;
  int32_t VIPLevel = 0;
  bool isHasMonthCard = false;

  int32_t RoleId() const { return mroleId; }
  bool IsFriend() const { return mIsFriend; }
  void set_IsFriend(bool value) { mIsFriend = value; }

  virtual void setItem(const module_friend::PBFriend* friendItem);
  void setItemData(const module_define::PBRoleDisplay* roleDisplay, const std::string& guildname, int online);
  void ShowVIP();
  virtual void refreshItem(const module_friend::PBFriend*) {}
  // The object that receives the entry's presses and drags; the entry itself by default.
  virtual engine::GameObject* dragRoot() { return gameObject(); }
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  // The card handed to the detail popup.
  FriendsDetilData trnasData() const;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  // The object in `slot`; when it is missing and `make` holds, a copy of `proto` under `parent`,
  // named as `proto`, put in `slot`.
  static engine::GameObject* MadeOnce(engine::Ref<engine::GameObject>& slot, const engine::Ref<engine::GameObject>& proto,
                                      bool make, engine::Transform* parent);
};
