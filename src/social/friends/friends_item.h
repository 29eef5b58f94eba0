#pragma once
// A row of the friends popup: a friend with the button its energy state
// offers (collect, give, visit the palace), or an application with agree and
// refuse. A tap on the detail button opens the role's card.
#include "social/friends/friends_item_base.h"

class FriendsItem : public FriendsItemBase {
 public:
  static constexpr int kFriendRow = 1;
  static constexpr int kApplicationRow = 2;
  static constexpr int kTapSound = 8086;

  FriendsItem() = default;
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
  engine::Ref<engine::GameObject> _dragObject;
};
