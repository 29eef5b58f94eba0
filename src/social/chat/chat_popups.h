#pragma once
// The small chat popups: the loudspeaker call (30 characters to the whole
// server) and the red packet one sends, with its blessing posted in the
// packet's channel. Also the role card shown from a chat speaker's name and
// the HTML-like markup of numbered face codes.
#include <map>
#include <string>
#include <vector>

#include "chat/module_chat.pb.h"
#include "engine/object.h"
#include "red_packet/module_red_packet.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_popup_list.h"
#include "uikit/ui_sprite.h"

class ChatPopup;

class LoudSpeakerPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/LoudSpeakerPopup";

  LoudSpeakerPopup() = default;
  LoudSpeakerPopup(const LoudSpeakerPopup&) = default;

  engine::Ref<uikit::UILabel> mTipLabel;
  engine::Ref<uikit::UIInput> mInputLabel;
  engine::Ref<engine::GameObject> mBtnClose;
  engine::Ref<engine::GameObject> mBtnSend;
  engine::Ref<uikit::UILabel> mCostLabel;
  engine::Ref<uikit::UILabel> mCostText;
  engine::Ref<uikit::UISprite> mCostSprite;

  void initialize(const BundlePtr&) override {}
  bool onBackKey() override;
  void SetData(const BundlePtr&) {}
  void Send();
  void Close();
  std::string panelClassName() const override { return "LoudSpeakerPopup"; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

class RedPacketPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/RedPacketPopup";

  RedPacketPopup() = default;
  RedPacketPopup(const RedPacketPopup&) = default;

  engine::Ref<uikit::UILabel> mDropNumLabel;
  engine::Ref<uikit::UILabel> mDropNameLabel;
  engine::Ref<uikit::UIPopupList> mPopupList;
  engine::Ref<uikit::UIInput> mRedPacketNoticeInput;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void ResolveData();
  void SendRedPacket(engine::GameObject* go);
  void OnCloseHandle(engine::GameObject* go);
  const module_red_packet::PBRedPacket* packet() const { return mHasData ? &data : nullptr; }
  // The name of what a packet holds, by the kind of its first drop.
  static std::string DropName(int32_t propsType, int32_t propsId);
  std::string panelClassName() const override { return "RedPacketPopup"; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  module_red_packet::PBRedPacket data;
  bool mHasData = false;
};

// The card of a chat speaker, with a private chat and hiding its messages.
class ChatRoleInfo : public engine::Behaviour {
 public:
  ChatRoleInfo() = default;
  ChatRoleInfo(const ChatRoleInfo&) = default;

  engine::Ref<engine::GameObject> mPrivateChat;
  engine::Ref<engine::GameObject> mChatShield;
  engine::Ref<engine::GameObject> mCloseBtn;
  engine::Ref<engine::GameObject> mMask;
  engine::Ref<engine::Transform> mCardRoot;
  engine::Ref<uikit::UILabel> mChatNameLabel;
  engine::Ref<uikit::UILabel> mChatLevelLabel;
  engine::Ref<uikit::UILabel> mGuildLabel;
  engine::Ref<ChatPopup> mChatPopup;
  module_chat::PBMsgChatRoleInfoRes data;
  bool hasData = false;

  void setData(const module_chat::PBMsgChatRoleInfoRes* record);
  void OnCloseHandle(engine::GameObject* go);
  void OnPrivateChat(engine::GameObject* go);
  void OnChatShield(engine::GameObject* go);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

class FaceSwitch {
 public:
  static constexpr int symbolsCount = 21;
  static const std::vector<int>& symbolsFps();
  static void AddSymbols();
  static bool CheckFace(const std::string& str);
  static std::string ToFace(const std::string& str);
  static std::string ToSize(const std::string& str, int size);
  static std::string ToColor(const std::string& str, const std::string& color);
  static std::string ToBlank(const std::string& str);
};
