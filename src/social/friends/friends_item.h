#pragma once
// A row of the friends popup: a friend with the button its energy state
// offers (collect, give, visit the palace), or an application with agree and
// refuse. A tap on the detail button opens the role's card.
#include "social/friends/friends_item_base.h"
#include "social/social_touch.h"

class FriendsItem : public FriendsItemBase {
 public:
  static constexpr int kFriendRow = 1;
  static constexpr int kApplicationRow = 2;
  static constexpr int kTapSound = 8086;

  FriendsItem();
  FriendsItem(const FriendsItem&) = default;

  engine::Ref<engine::GameObject> _getBtn;
  engine::Ref<engine::GameObject> _giveBtn;
  engine::Ref<engine::GameObject> _goPalace;
  engine::Ref<engine::GameObject> friendBtnRoot;
  engine::Ref<engine::GameObject> _agreeBtn;
  engine::Ref<engine::GameObject> _refuseBtn;
  engine::Ref<engine::GameObject> _detilBtn;
  engine::Ref<engine::GameObject> applicationBtnRoot;
  engine::Ref<engine::GameObject> _friendroot;
  engine::Ref<engine::GameObject> _applicationroot;
  // Hidden originals of the energy buttons, kept outside the row: a row makes the one its
  // state shows when it first shows it, rather than every row copying all three.
  engine::Ref<engine::GameObject> _getProto;
  engine::Ref<engine::GameObject> _giveProto;
  engine::Ref<engine::GameObject> _palaceProto;

  using FriendsItemBase::setItem;
  void setItem(const module_friend::PBFriend* friendItem, int type);
  using FriendsItemBase::refreshItem;
  // Shows the button of the current energy state; an unknown state changes nothing.
  void refreshItem();
  void getEnery();
  void gaveEnery();
  void goPalace();
  void agreeFriend();
  void refuseFriend();
  void FriendDetil();
  void showDetil() { FriendDetil(); }
  engine::GameObject* dragRoot() override { return _dragObject ? _dragObject.get() : gameObject(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Shows or hides the button in `button`, made from `proto` under the friend buttons when first shown.
  void ShowButton(engine::Ref<engine::GameObject>& button, const engine::Ref<engine::GameObject>& proto, bool shown,
                  social_touch::Tap::Handler tap);

  engine::Ref<engine::GameObject> _dragObject;
};
