#pragma once
// The full chat screen: one channel at a time behind tabs (public, guild,
// private), each channel's history and new messages handed to its list,
// typed text (70 characters), faces and emoji from the face pages, voice
// messages recorded while a button is held, the private target and its
// contacts list, the customer-service entry and the grabbable red packet.
// ChatPopup::SendMessage is the one way the client's screens send chat lines.
#include <cstdint>
#include <string>
#include <vector>

#include "chat/module_chat.pb.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "red_packet/module_red_packet.pb.h"
#include "social/chat/chat_common.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class ChannelPanel;
class FacePageManager;

// One row of the contacts list.
class LinkManItem : public engine::Behaviour {
 public:
  LinkManItem() = default;
  LinkManItem(const LinkManItem& o) : engine::Behaviour(o), mIcon(o.mIcon), mLabel(o.mLabel) {}
  ~LinkManItem() override;

  engine::Ref<uikit::UITexture> mIcon;
  engine::Ref<uikit::UILabel> mLabel;
  module_chat::PBMsgChatRoleInfoRes mPrivateChatData;
  int mResId = -1;

  void SetData(const module_chat::PBMsgChatRoleInfoRes& data);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mIcon);
    v.Visit(mLabel);
  }

 protected:
  void OnDestroy() override;

 private:
  void ReleaseAvatar();
};

// A shown red packet that a tap grabs.
class RedPacketData : public engine::Behaviour {
 public:
  static constexpr float kColliderDelay = 0.5f;

  RedPacketData();
  RedPacketData(const RedPacketData& o);

  module_red_packet::PBRedPacketToGrab redpacket;
  // Which notify's list the packet came from: a new list holds new entries.
  uint64_t listGeneration = 0;
  bool hasEntry = false;

  void AddBoxCollider();
  void Grab();

 protected:
  void Start() override;
};

class ChatPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ChatPopup";
  static constexpr float kVoiceMaxTime = 30.0f;
  static constexpr int kLinkManRowHeight = 66;
  static constexpr const char* kRedPacketScript =
      "Sequence(ScaleTo(8,8,8,0,easeOutSine),Spawn(MoveTo(x,y,z,0.3,easeInQuart), ScaleTo(1,1,1,0.3, "
      "easeInCirc)),ScaleTo(0.8, 0.8, 0.8, 0.1), ScaleTo(1.1,1.1,1.1,0.1), "
      "ScaleTo(1,1,1,0.1),Repeat(10000,Sequence(Delay(rand*1+1),ScaleTo(0.8,0.8,0.8,0.1),ScaleTo(1.1,1.1,1.1,0.12),"
      "ScaleTo(1,1,1,0.5,easeOutElastic))))";

  ChatPopup();
  ChatPopup(const ChatPopup& o);
  ~ChatPopup() override;

  // Class-wide: voice messages play one after another; one is playing now.
  static inline bool isAutoPlay = false;
  static inline bool isRecordPlaying = false;
  static bool IsAutoPlay() { return isAutoPlay; }
  static void SetIsAutoPlay(bool value);
  // Sends a chat line as it is (chat speak request).
  static void SendMessage(const module_chat::PBChatContent& content);
  // The open chat popup, or null.
  static ChatPopup* Current();

  engine::Ref<engine::GameObject> mBtnBack;
  std::vector<engine::Ref<engine::GameObject>> mTabs;
  engine::Ref<engine::GameObject> mPrivateDot;
  engine::Ref<engine::GameObject> mChatFrameBg;
  engine::Ref<engine::GameObject> mBtnKefu;
  engine::Ref<engine::GameObject> mBtnOpenFace;
  engine::Ref<engine::GameObject> mBtnRecord;
  engine::Ref<uikit::UISprite> mBtnRecordKeyboardSwitch;
  engine::Ref<engine::GameObject> mBtnSend;
  engine::Ref<uikit::UIInput> mChatInput;
  engine::Ref<engine::GameObject> mBtnLinkMan;
  engine::Ref<engine::Transform> mLinkManTrans;
  engine::Ref<LinkManItem> mLinkManItem;
  engine::Ref<FacePageManager> mFacePage;
  engine::Ref<ChannelPanel> mPublicChannel;
  engine::Ref<ChannelPanel> mPrivateChannel;
  engine::Ref<ChannelPanel> mGuildChannel;
  engine::Ref<ChannelPanel> mSystemChannel;
  // The layout's own controls: the contacts request, voice auto-play and the red packets one may send.
  engine::Ref<engine::GameObject> mBtnContacts;
  engine::Ref<engine::GameObject> mBtnAutoPlay;
  engine::Ref<engine::GameObject> mBtnRedPacket;

  bool isFaceOpen = false;
  bool isRecordStatus = false;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "ChatPopup"; }

  void SetTabIndex(int index);
  ChannelType tabIndex() const { return mTabIndex; }
  void OnChatNameClick(module_chat::PBMsgChatRoleInfoRes* data);
  void SetPrivateTarget(const module_chat::PBMsgChatRoleInfoRes& data);
  const module_chat::PBMsgChatRoleInfoRes& privateTarget() const { return mPrivateChatData; }
  bool HasPrivateTarget() const;
  void GetLinkManData();
  void RecordAutoPlay(engine::GameObject* go);
  void SetInputFocus(bool focus);
  void SendText();
  void OnRecordPress(bool pressed);
  void SwitchInput();
  void ToggleFace();
  void SetLinkMan(bool show, bool closeForm);
  void ClearLinkItem();
  void OnLinkManClick(LinkManItem* item);
  void CreateRedPacket();
  void Close();

  float voiceTime() const { return mVoiceTime; }
  bool isRecording() const { return mIsRecordStart; }
  ChannelPanel* PanelOf(ChannelType channel) const;
  engine::GameObject* shownRedPacket() const;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StopRecord();
  void RefreshPlaceholder();
  void BuildLinkMan(const module_chat::PBMsgChatLinkmanRes& res);
  void HandOver(ChannelType channel, bool wholeHistory);
  std::string PrivateName() const;

  ChannelType mTabIndex = ChannelType::Default;
  module_chat::PBMsgChatRoleInfoRes mPrivateChatData;
  float mVoiceTime = 0;
  bool mIsRecordStart = false;
  float mVoiceMaxTime = kVoiceMaxTime;
  bool mDestroyed = false;
  // What the last look at the red packets saw; while the list and its shown
  // packet stand, the next frame's look would find the same and is skipped.
  struct PacketLook {
    bool done = false;
    uint64_t generation = 0;
    size_t size = 0;
    bool hadShown = false;
    engine::Ref<RedPacketData> shown;
  };
  PacketLook mPacketLook;
};
