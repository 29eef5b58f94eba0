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

namespace module_fight {
class PBFightEndReport;
class PBClientSquare;
}  // namespace module_fight

class FriendDetailPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/friends/FriendDetailPopup";
  static constexpr int kPrivateChannel = 3;
  static constexpr float kToastSeconds = 0.8f;

  FriendDetailPopup() = default;
  FriendDetailPopup(const FriendDetailPopup& o);
  ~FriendDetailPopup() override;

  engine::Ref<engine::GameObject> _serveyBtn;
  engine::Ref<engine::GameObject> _chatBtn;
  engine::Ref<engine::GameObject> _deleteBtn;
  engine::Ref<engine::GameObject> _blackBtn;
  engine::Ref<engine::GameObject> _close;
  engine::Ref<engine::GameObject> _add;
  engine::Ref<uikit::UILabel> nameAddID;
  engine::Ref<FriendsItemBase> _friendsItemBase;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool IsHandlerAlive() const override { return alive() && gameObject() && gameObject()->alive(); }
  bool onBackKey() override;
  std::string panelClassName() const override { return "FriendDetailPopup"; }

  void serveyBtnGo();
  void chatBtnGo();
  void deleteBtnGo();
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
  int32_t onlineflag = 0;
};

// One side of a finished fight: face card, name in a colour, level, power, dead or alive.
class FriendResultRoleInfo : public engine::Behaviour {
 public:
  FriendResultRoleInfo() = default;
  FriendResultRoleInfo(const FriendResultRoleInfo&) = default;

  engine::Ref<engine::Transform> _faceRoot;
  engine::Ref<uikit::UILabel> _name;
  engine::Ref<uikit::UILabel> _level;
  engine::Ref<uikit::UILabel> _power;
  engine::Ref<engine::GameObject> _deadMark;

  bool isNpc = false;
  bool isDead = false;
  bool hasColor = false;
  engine::Color nameColor;

  void SetNameColor(engine::Color color);
  void SetName(const std::string& name);
  void SetLevel(int level);
  void SetPower(int power);
  void SetDead(bool dead);
  void SetFace(int faceId);
  HeroCard* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<HeroCard> mCard;
};

class FriendFrightResultPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/friends/FriendFrightResultPopup";
  static constexpr const char* kWinSound = "audio/sound/zd_shengli";

  FriendFrightResultPopup() = default;
  FriendFrightResultPopup(const FriendFrightResultPopup&) = default;

  engine::Ref<FriendResultRoleInfo> RoleInfo1;
  engine::Ref<FriendResultRoleInfo> RoleInfo2;
  engine::Ref<engine::GameObject> _mask;
  engine::Ref<engine::GameObject> WinTitle;

  void initialize(const BundlePtr& bundle) override;
  void setRoleinfo(const module_fight::PBFightEndReport& fight_report);
  void SetTitle();
  void onClose();
  std::string panelClassName() const override { return "FriendFrightResultPopup"; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};
