#pragma once
// The friends popup: the friend page (energy to collect or give, palace
// visits) and the application page (agree, refuse), both mirrored from the
// server's friend replies; the recommendation and add-by-id popups open from
// it. The blacklist tab only says it is not open yet.
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "friend/module_friend.pb.h"
#include "hud/money_bar.h"
#include "props/module_props.pb.h"
#include "social/friends/friends_item.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

enum class FTabIndex { Friend = 0, FriendApplication = 1, Black = 2, None = 3 };

class FriendsPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/friends/FriendsPopup";
  static constexpr float ITEM_SPACE = -174.0f;
  static constexpr float ITEM_OFFSET_X = -149.0f;
  static constexpr float kToastSeconds = 0.8f;

  FriendsPopup() = default;
  FriendsPopup(const FriendsPopup& o);
  ~FriendsPopup() override;

  engine::Ref<engine::GameObject> _tabFriends;
  engine::Ref<engine::GameObject> _tabApplication;
  engine::Ref<engine::GameObject> _tabBlack;
  engine::Ref<uikit::UILabel> _FriendsNum;
  engine::Ref<uikit::UILabel> _GetEneryNum;
  engine::Ref<engine::Transform> _FriendTrasroot;
  engine::Ref<engine::Transform> _ApplicationTrasroot;
  engine::Ref<engine::GameObject> _FriendBottom;
  engine::Ref<engine::GameObject> _ApplicationBottom;
  // The row templates: a friend's and an application's.
  engine::Ref<FriendsItem> _itemProto;
  engine::Ref<FriendsItem> _applicationProto;
  engine::Ref<engine::GameObject> _allGetBtn;
  engine::Ref<engine::GameObject> _recommendBtn;
  engine::Ref<engine::GameObject> _addBtn;
  engine::Ref<engine::GameObject> _closeBtn;
  engine::Ref<engine::GameObject> notice;
  engine::Ref<engine::GameObject> BgGirl;
  engine::Ref<uikit::UILabel> noticeLabel;
  std::vector<engine::Ref<MoneyCell>> m_moneyCells;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "FriendsPopup"; }

  void SetContent(const module_friend::PBMsgS2CQueryListRes& res);
  void SetTabIndex(FTabIndex index);
  void setList(const google::protobuf::RepeatedPtrField<module_friend::PBFriend>& list, int type);
  // Row i takes entry i; rows are neither added nor removed.
  void replaceFriendList(const google::protobuf::RepeatedPtrField<module_friend::PBFriend>& friendlist);
  FriendsItem* add(const module_friend::PBFriend& pbfriend, int type);
  static void del(std::vector<engine::Ref<FriendsItem>>& list, int id);
  FriendsItem* find(int id);
  void RefreshFriendList(int id, int status);
  // Energy state ascending, then online first, higher level, higher power, larger id.
  static bool SortFriend(const FriendsItem& a, const FriendsItem& b);
  static void SetPos(std::vector<engine::Ref<FriendsItem>>& list);
  void Refresh();
  void ShowNoTip();
  void MoneyRefresh();
  void allGet() {}
  void recommend();
  void addFriend();
  void close();
  void BlackNoOpen();

  FTabIndex tabIndex() const { return mTabIndex; }
  std::vector<engine::Ref<FriendsItem>>& friendItems() { return mFriendItems; }
  std::vector<engine::Ref<FriendsItem>>& applicationItems() { return mApplicationItems; }
  int friendNum() const { return mFriendNum; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<FriendsItem>> mFriendItems;
  std::vector<engine::Ref<FriendsItem>> mApplicationItems;
  int mFriendNum = 0;
  FTabIndex mTabIndex = FTabIndex::Friend;
};
