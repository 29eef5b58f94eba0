#pragma once
// For the chat's tests: the social screens' scene with the chat's texts, a
// role, the voice tool on the native stand-in, and chat lines in text form.
#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

#include "chat/module_chat.pb.h"
#include "device/native/native_stand_in.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "player/model/player_data.h"
#include "social/chat/channel_panel.h"
#include "social/chat/chat_popup.h"
#include "social/chat/voice_tool.h"
#include "social/social_test_support.h"

namespace chattest {

class Scene : public socialtest::Scene {
 protected:
  Scene() {
    device::NativeStandIn::Shared().Reset();
    Texts(
        "Chat_Default_Tpl=Say something\nChat_Private_Tpl1=Pick someone to talk to\nChat_Private_Tpl2=To {0}\n"
        "Chat_SendNotice=Write something first\nChat_Channel1=World\nChat_Channel2=Guild\nChat_Channel3=Private\n"
        "Chat_Channel4=System\nChat_Channel5=Crier\nSpecialSymbol=[{0}]\nChat_Format={0}: \nSpeakerTypeName2=Palace\n"
        "Chat_System_Content_Tpl1=The palace speaks\nChat_System_Content_Tpl7=Gates open at dawn\n"
        "Chat_Private_Content=To {0}: \nChat_Biaoqing=(face) \nFace_Desc_hh_5=Grin\nChat_Sound=(voice)\n"
        "Chat_SendRecordNotice1=Upload failed\nChat_SendRecordNotice2=Too short\nGuild_Title_3=Steward \n"
        "RedPacket_Notice=Good fortune!\nRedPacket_PopupList=World|Guild\nRedPacket_Limit={0} to share\n"
        "Common_HaoGan=Favour\nCommon_Other=Gift\nNoGuild=No guild\nRedPacket_Send_Ok=Sent\n"
        "GrabPacket_Over=All taken\nGrabPacket_Astrict=No more today\nGrab_Notice=From {0}\nGrabPacket_Ok=I grabbed {0}'s packet\n"
        "LoudSpeakerPopup_Tip=Shout\nLoudSpeakerPopup_Input_Default=Your words\n");
    player().roleName = "Lady Wen";
    player().roleId = 7;
  }
  ~Scene() override {
    // These flags are static and outlive the popup, so a value left true would leak into the next
    // test.
    ChatPopup::isAutoPlay = false;
    ChatPopup::isRecordPlaying = false;
    device::NativeStandIn::Shared().Reset();
  }

  static module_chat::PBChatContent2 Line(const std::string& text) {
    module_chat::PBChatContent2 line;
    // A failed parse marks the test as failed and prints the text, but does not stop it; the line
    // is still returned, perhaps partly filled.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &line)) << text;
    return line;
  }
  // A line of the world channel from another player.
  static module_chat::PBChatContent2 Words(const std::string& words, int32_t speaker = 9) {
    module_chat::PBChatContent2 line;
    // The default speaker 9 differs from the scene's own role id 7; pass 7 for a line by the
    // player.
    line.set_speaker_id(speaker);
    line.set_speaker_name("Consort Shu");
    line.mutable_content()->set_channel_type(1);
    line.mutable_content()->set_content_type(1);
    line.mutable_content()->set_content(words);
    return line;
  }
  // The chat lines the client sent since the last call.
  std::vector<module_chat::PBChatContent> SentLines() {
    std::vector<module_chat::PBChatContent> lines;
    const auto frames = Sent();
    // The counter covers frames of every kind, not just chat lines. If 5 frames hold 2 chat lines,
    // the first call returns 2 and stores 5, and the next starts at index 5.
    for (size_t i = linesSeen_; i < frames.size(); ++i) {
      if (frames[i].id != module_chat::ID_CHAT_SPEAK_REQ) continue;
      module_chat::PBMsgChatSpeakReq req;
      EXPECT_TRUE(req.ParseFromString(frames[i].body));
      lines.push_back(req.chat_content());
    }
    linesSeen_ = frames.size();
    return lines;
  }
  ChatPopup* OpenChat(const BundlePtr& bundle = nullptr) { return Show<ChatPopup>(ChatPopup::kPath, bundle); }

 private:
  size_t linesSeen_ = 0;
};

}  // namespace chattest
