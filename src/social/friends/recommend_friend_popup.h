#pragma once
// Sending friend requests: the server's recommended roles (request, refresh,
// inspect) and the add-by-id popup. A requested role's row hides and the rest
// close up; the tutorial finds the top row's add button by its key.
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "friend/module_friend.pb.h"
#include "social/friends/friends_item_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class FriendRecommeItem : public FriendsItemBase {
 public:
  FriendRecommeItem() = default;
  FriendRecommeItem(const FriendRecommeItem&) = default;

  engine::Ref<engine::GameObject> _addFriend;
  engine::Ref<engine::GameObject> _detail;
  // 1 while the row shows a recommendation; 0 once requested or surplus (hidden).
  int32_t del = 0;

  void setItem(const module_friend::PBFriend* friendItem) override;
  void addFriend();
  void showDetial();
  void refresh();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

// Another recommendation row: one request button; presses and drags go to the list behind it.
class RecommeFriendItem : public FriendsItemBase {
 public:
  RecommeFriendItem() = default;
  RecommeFriendItem(const RecommeFriendItem&) = default;

  engine::Ref<engine::GameObject> _addFriendBtn;
  engine::Ref<engine::GameObject> _dragObject;

  void addFriendApplication();
  engine::GameObject* dragRoot() override { return _dragObject ? _dragObject.get() : gameObject(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

// A row with one request button; a tap on the row opens the role's card.
class FriendsAddItem : public FriendsItemBase {
 public:
  FriendsAddItem() = default;
  FriendsAddItem(const FriendsAddItem&) = default;

  engine::Ref<engine::GameObject> _addFriend;

  void addFriend();
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

class RecommendFriendPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/friends/RecommendFriendPopup";
  static constexpr float ITEM_SPACE = -150.0f;
  static constexpr float ITEM_OFFSET_X = -149.0f;
  // The shared frame's size: its title bar's plate reaches down to 353, the list lies under it;
  // its close button, on the top right corner, stays on the screen.
  static constexpr int kFrameWidth = 580;
  static constexpr int kFrameHeight = 820;

  RecommendFriendPopup() = default;
  RecommendFriendPopup(const RecommendFriendPopup& o);
  ~RecommendFriendPopup() override;

  engine::Ref<engine::GameObject> _refresh;
  engine::Ref<FriendRecommeItem> _itemProto;
  engine::Ref<engine::Transform> _itemroot;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "RecommendFriendPopup"; }

  void SetContent(const module_friend::PBMsgS2CRefreshListRes& res);
  FriendRecommeItem* creat();
  void del(int id);
  void setList(const google::protobuf::RepeatedPtrField<module_friend::PBFriend>& list);
  void Refresh();
  // Shown rows first, then online, higher level, higher power, larger id.
  static bool sortFriend(const FriendRecommeItem& a, const FriendRecommeItem& b);
  static void SetPos(std::vector<engine::Ref<FriendRecommeItem>>& list);
  void refresh();
  void close();

  const std::vector<engine::Ref<FriendRecommeItem>>& rows() const { return mRecommeFriends; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<FriendRecommeItem>> mRecommeFriends;
};

class AddFriendPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/friends/AddFriend";

  AddFriendPopup() = default;
  AddFriendPopup(const AddFriendPopup&) = default;

  engine::Ref<engine::GameObject> _addBtn;
  engine::Ref<engine::GameObject> _close;
  engine::Ref<engine::GameObject> _cancel;
  engine::Ref<engine::GameObject> _mask;
  engine::Ref<uikit::UILabel> content;
  engine::Ref<uikit::UIInput> _friendId;
  engine::Ref<uikit::UITexture> _tex;

  // Sends the request for the typed id and closes; an empty field, or text
  // that is not a whole number, sends nothing and keeps the popup open.
  void addFriend();
  void onloaded(engine::Texture2D* tex, int param);
  void close();
  bool onBackKey() override;
  std::string panelClassName() const override { return "AddFriendPopup"; }
  int32_t lastId() const { return id; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int32_t id = 0;
};
