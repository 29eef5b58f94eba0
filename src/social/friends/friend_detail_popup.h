/*
 * Holds one role's id, name and online flag between initialize and the button handlers that use
 * them. FriendDetailPopup is a panel and a message handler at once, so its registration with
 * MsgManager must not outlive it. FriendFrightResultPopup stores no role data and writes the
 * report straight into its two blocks.
 */
#pragma once
// The card of one role: for a friend, its heroes, a private chat, deleting it
// and a friendly fight (fought on the server and replayed); for anyone else,
// a friend request. The result popup shows both sides of a won friend fight.
#include <cstdint>
#include <string>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "social/friends/friends_item_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/cards/result_role_info.h"

namespace module_fight {
// Forward declarations are enough here, because this header only takes these types by reference.
class PBFightEndReport;
class PBClientSquare;
}  // namespace module_fight

class FriendDetailPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/friends/FriendDetailPopup";
  static constexpr int kPrivateChannel = 3;
  static constexpr float kToastSeconds = 0.8f;

  FriendDetailPopup() = default;
  // Copies the widget references only. The role's id, name and online flag keep their defaults
  // until initialize runs on the copy.
  FriendDetailPopup(const FriendDetailPopup& o);
  ~FriendDetailPopup() override;

  engine::Ref<engine::GameObject> _serveyBtn;
  engine::Ref<engine::GameObject> _chatBtn;
  engine::Ref<engine::GameObject> _deleteBtn;
  // Starts a friendly fight and, like _deleteBtn, is shown only for a friend.
  engine::Ref<engine::GameObject> _blackBtn;
  engine::Ref<engine::GameObject> _close;
  engine::Ref<engine::GameObject> _add;
  engine::Ref<uikit::UILabel> nameAddID;
  engine::Ref<FriendsItemBase> _friendsItemBase;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "FriendDetailPopup"; }

  void serveyBtnGo();
  void chatBtnGo();
  void deleteBtnGo();
  // The flag is there to fit the alert's OK handler and has no effect.
  void SendDeleteMsg(bool flag);
  void blackBtnGo();
  void add();
  void close();

  int32_t roleId() const { return mroleId; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int32_t mroleId = 0;
  std::string mroleName;
  // 1 allows a private chat and 0 leads to the offline toast, which is also what the default gives
  // before initialize.
  int32_t onlineflag = 0;
};

class FriendFrightResultPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/friends/FriendFrightResultPopup";
  static constexpr const char* kWinSound = "audio/sound/zd_shengli";

  FriendFrightResultPopup() = default;
  FriendFrightResultPopup(const FriendFrightResultPopup&) = default;

  engine::Ref<PlunderResultRoleInfo> RoleInfo1;
  engine::Ref<PlunderResultRoleInfo> RoleInfo2;
  engine::Ref<engine::GameObject> _mask;
  engine::Ref<engine::GameObject> WinTitle;

  void initialize(const BundlePtr& bundle) override;
  // Needs the hero table loaded: without a row for the source side it returns with both blocks
  // unchanged.
  void setRoleinfo(const module_fight::PBFightEndReport& fight_report);
  void SetTitle();
  void onClose();
  std::string panelClassName() const override { return "FriendFrightResultPopup"; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};
