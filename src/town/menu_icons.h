#pragma once
// The town's small components: the top icon row with its column of notices,
// the bottom chat icon, and the buttons that carry a red dot (the mail button).
#include <vector>

#include "core/mono_base.h"
#include "core/msg_handler_behaviour.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class RedDotButtonBase : public MonoBase {
 public:
  RedDotButtonBase() = default;
  RedDotButtonBase(const RedDotButtonBase&) = default;

  engine::Ref<engine::GameObject> m_RedDot;

  bool RedDotVisiable() const { return m_RedDotVisiable; }
  void set_RedDotVisiable(bool v);
  // Recomputes the dot; the count behind it.
  virtual int RefreshRedDotStatus() { return 0; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(m_RedDot); }

 private:
  bool m_RedDotVisiable = false;
};

class MailButton : public RedDotButtonBase {
 public:
  static constexpr int kMailSound = 3012;
  MailButton() = default;
  MailButton(const MailButton&) = default;

  // The mail dot is known to be shown (for the whole run): the sound plays
  // once each time the dot turns from hidden to shown.
  static inline bool isHasDot = false;
  int RefreshRedDotStatus() override;
};

class MenuTopIcons : public MsgHandlerBehaviour {
 public:
  static constexpr float kNoticeX = 573;
  static constexpr float kNoticeY = -75;
  static constexpr float kNoticeStep = 42;
  static constexpr const char* kUnGetAwardKey = "mainmenu_unGetStageAwardNotify";
  static constexpr int kShopEffect = 6000001;
  static constexpr int kFirstChargeEffect = 6000101;

  MenuTopIcons() = default;
  MenuTopIcons(const MenuTopIcons&) = default;
  ~MenuTopIcons() override;

  engine::Ref<engine::GameObject> _levelAward;
  engine::Ref<engine::GameObject> _task;
  engine::Ref<engine::GameObject> _sevenDay;
  engine::Ref<engine::GameObject> _onlineGift;
  engine::Ref<engine::GameObject> _firstCharge;
  engine::Ref<uikit::UILabel> fristChargeLb;
  engine::Ref<engine::GameObject> _whatIdo;
  engine::Ref<engine::GameObject> _ranks;
  engine::Ref<engine::GameObject> _btnShop;
  engine::Ref<engine::GameObject> _equipNotify;
  engine::Ref<engine::GameObject> _noticeItem;
  float ICON_POS_START_X = 570;
  float ICON_POS_OFFSET_X = -95;
  float ICON_POS_OFFSET_Y = 0;

  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  void updateIconsPos();
  void updateNoticeItemsPos();

  engine::GameObject* unGetStageAwardItem() const { return _unGetStageAwardItem.get(); }
  int jumpTeamPos() const { return mJumpTeamPos; }
  const std::vector<engine::Ref<engine::GameObject>>& icons() const { return mIcons; }
  engine::GameObject* firstChargeEffect() const { return mFirstChargeEffect.get(); }
  // The award entry (the level award icon, and the first-charge icon while its gift runs).
  void onClickLevelAward();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void initalizeData();
  void refreshSevenDay();
  void updateTaskIcon();
  void refreshOnlineGift();
  // The hall icon's dot, from the open activities' red points.
  void refreshLevelAward();
  void refreshFirstCharge();
  void refreshUnGetStageAward();
  void onEquipNotify();
  void onUnGetStageAward();

  engine::Ref<engine::GameObject> _unGetStageAwardItem;
  engine::Ref<engine::GameObject> mEffect;
  engine::Ref<engine::GameObject> mFirstChargeEffect;
  std::vector<engine::Ref<engine::GameObject>> mIcons;
  std::vector<engine::Ref<engine::GameObject>> noticeItems;
  int mJumpTeamPos = -1;
  bool mBuilt = false;
};

// The badge of the town's chat button: the unread count and the red-packet dot.
class ChatIcon : public MonoBase {
 public:
  static constexpr int kMaxShownNum = 50;
  ChatIcon() = default;
  ChatIcon(const ChatIcon&) = default;

  engine::Ref<uikit::UISprite> _numBg;
  engine::Ref<uikit::UILabel> _numLabel;
  engine::Ref<uikit::UISprite> _redPacketDot;

  void RefreshNoticeNum(int num);
  // Shows the dot while there are packets to grab and tells the menu (MAINMENU_CHAT_DOT).
  void RefreshRedPacketDot();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_numBg);
    v.Visit(_numLabel);
    v.Visit(_redPacketDot);
  }
};

// The town's bottom icons: the chat icon fed from the chat's unread events.
class MenuBottomIcons : public MsgHandlerBehaviour {
 public:
  static constexpr const char* kChatPopup = "panels/ChatPopup";
  MenuBottomIcons() = default;
  MenuBottomIcons(const MenuBottomIcons&) = default;
  ~MenuBottomIcons() override;

  engine::Ref<ChatIcon> _chatIcon;

  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  void onChat(engine::GameObject* go);

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_chatIcon); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void refreshNoticeNum();
};
