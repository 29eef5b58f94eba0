// Red packets: the handlers of the four replies, the send popup, the
// loudspeaker popup, and the chat contents' shared rules.
#include "social/chat/chat_popups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/module_core.pb.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "ui/panel_base.h"
#include "hyperlink/module_hyperlink.pb.h"
#include "net/net_test_support.h"
#include "social/chat/chat_common.h"
#include "social/chat/chat_test_support.h"

namespace {

class RedPacketTest : public chattest::Scene {
 protected:
  // Registering in the constructor makes the path available before any reply in a test body asks
  // for the panel.
  RedPacketTest() {
    // The gains popup is the bag's; a bare panel stands for it here.
    engine::Resources::RegisterPrefab("panels/GainPropPopup", [] {
      engine::GameObject* root = engine::GameObject::Create("GainPropPopup");
      root->AddComponent<PanelBase>();
      return root;
    });
  }
};

// Walks through the replies in turn, pairing each success with near misses that lack either the
// right code or the drops. Frames run before the checks so that a popup or toast has time to
// appear.
TEST_F(RedPacketTest, TheRepliesOpenShowAndAnnounce) {
  Receive(13575, "");
  Frames(2);
  EXPECT_FALSE(IsOpen(RedPacketPopup::kPath)) << "nothing to send";
  // The reply carries a drop in spite of its code 3, so the code alone has to keep it quiet.
  Receive(13570, "result_code: 3 drop_list { props_list { props_type: 1 props_info_id: 1 props_num: 1 } }");
  Frames(2);
  EXPECT_EQ(Toasts(), 0u) << "a refused send shows nothing";
  Receive(13570, "result_code: 0");
  Frames(2);
  EXPECT_EQ(LastToast(), "Sent");
  // Empties the record of chat lines before the grab replies are checked.
  SentLines();
  Receive(13573, "return_code: 0");
  Frames(2);
  EXPECT_TRUE(SentLines().empty()) << "a grab without drops says nothing";
  Receive(13573, "return_code: 1");
  Frames(2);
  EXPECT_EQ(LastToast(), "All taken");
  // The reverse of the empty grab above: drops are present, but the code is not 0, so again no
  // line goes out.
  Receive(13573, "return_code: 3 drop_list { props_list { props_type: 1 props_info_id: 1 props_num: 1 } }");
  Frames(2);
  EXPECT_TRUE(SentLines().empty());
  // Code 0 together with a drop is the one combination here that opens the gains popup and posts a
  // line naming the packet's sender.
  Receive(13573, "return_code: 0 role_name: 'Consort Shu' drop_list { props_list { props_type: 1 props_info_id: 1 props_num: 5 } }");
  Frames(3);
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  auto lines = SentLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].content(), "I grabbed Consort Shu's packet");
  EXPECT_EQ(lines[0].channel_type(), 1);
  EXPECT_EQ(lines[0].content_type(), 3);
  // An entry is added first, so that an empty list afterwards proves the reply replaced the old
  // data.
  player().GrabRedPacketData.emplace_back();
  // The recorder has to exist before the reply arrives, or it would miss the event.
  net::BusRecorder dots({3003});
  Receive(13571, "");
  EXPECT_TRUE(player().GrabRedPacketData.empty());
  EXPECT_EQ(dots.ids(), std::vector<int>{3003}) << "an empty list still posts the dot";
}

// The packet's position decides the channel: 0 posts to channel 1, and 1 posts to channel 2 if the
// player has a guild. Without a guild the packet is still sent, but no chat line accompanies it.
TEST_F(RedPacketTest, SendingAPacketPostsItsBlessingWhereItMayGo) {
  struct Case {
    const char* name;
    int position;
    bool inGuild;
    int channel;  // 0: no chat line
  } cases[] = {{"world", 0, false, 1}, {"guild, in a guild", 1, true, 2}, {"guild, without one", 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The guild is set or removed in each round, because the player's data carries over from the
    // case before.
    if (c.inGuild) {
      player().guildBase.emplace();
      player().guildBase->set_guild_id(5);
    } else {
      player().guildBase.reset();
    }
    // Both records are emptied, so lines and ids of the previous case cannot satisfy the checks
    // below.
    SentLines();
    SentIds();
    Receive(13575, "red_packet_list { from: 0 vip_lvl: 3 position: " + std::to_string(c.position) +
                       " drop_list { props_list { props_type: 9 props_info_id: 1 props_num: 20 } } }");
    Frames(3);
    auto* popup = Open<RedPacketPopup>(RedPacketPopup::kPath);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mDropNameLabel->text(), "Favour");
    EXPECT_EQ(popup->mDropNumLabel->text(), "20 to share");
    // With its collider off, the channel list does not react to taps.
    EXPECT_FALSE(popup->mPopupList->GetComponent<engine::BoxCollider>()->enabled) << "the channel is fixed";
    popup->SendRedPacket(nullptr);
    Frames(3);
    EXPECT_FALSE(IsOpen(RedPacketPopup::kPath));
    const auto ids = SentIds();
    // Checked ahead of the split on the channel, since the request must go out in all three cases.
    EXPECT_NE(std::find(ids.begin(), ids.end(), 13569), ids.end());
    const auto lines = SentLines();
    if (c.channel == 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].channel_type(), c.channel);
    EXPECT_EQ(lines[0].content(), "Good fortune!") << "the default blessing";
    EXPECT_EQ(lines[0].content_type(), 3);
  }
}

TEST_F(RedPacketTest, DropNamesByKind) {
  // Kind 9 is also what the packets in the test above carry, hence the same name on their label.
  EXPECT_EQ(RedPacketPopup::DropName(9, 1), "Favour");
  EXPECT_EQ(RedPacketPopup::DropName(12, 1), "Gift");
}

TEST_F(RedPacketTest, TheLoudspeakerCutsAtThirty) {
  // One character of four bytes in UTF-8, or two units in UTF-16. After 29 letters it would be the
  // thirtieth character, yet the expected text leaves it out: it counts as more than one and is
  // dropped whole, not cut in half.
  const std::string emoji = "\xF0\x9F\x98\x80";
  struct Case {
    std::string typed, sent;
  } cases[] = {{std::string(31, 'a'), std::string(30, 'a')},
               {std::string(30, 'b'), std::string(30, 'b')},
               {std::string(29, 'c') + emoji, std::string(29, 'c')},
               {"", ""}};
  for (const Case& c : cases) {
    // Shown anew for each case, because Send closes the popup even when nothing was typed.
    auto* popup = Show<LoudSpeakerPopup>(LoudSpeakerPopup::kPath);
    ASSERT_NE(popup, nullptr);
    SentLines();
    popup->mInputLabel->set_value(c.typed);
    popup->Send();
    Frames(3);
    EXPECT_FALSE(IsOpen(LoudSpeakerPopup::kPath)) << "closed either way";
    const auto lines = SentLines();
    // Empty text gives a toast and no chat line.
    if (c.sent.empty()) {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(LastToast(), "Write something first");
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].content(), c.sent);
    EXPECT_EQ(lines[0].channel_type(), 5);
    EXPECT_EQ(lines[0].content_type(), 5);
  }
}

// A face code must be the entire text. The rejected cases have a number past the end of the set,
// no hash signs, a space after the code, a letter before it, or no text.
TEST(ChatCommonTest, FaceCodesAreWholeTableKeys) {
  struct Case {
    const char* text;
    bool face;
  } cases[] = {{"#wq_21#", true}, {"#hf_20#", true}, {"#hh_20#", true}, {"#wq_22#", false}, {"#hf_21#", false},
               {"wq_1", false},   {"#wq_1# ", false}, {"a#wq_1#", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(ChatCommon::CheckFace(c.text), c.face) << c.text;
  EXPECT_EQ(ChatCommon::mSymbols().size(), 61u);
  EXPECT_EQ(ChatCommon::GetFace("#hh_7#"), "face_Ani/face_hh_7");
  // The code begins like the valid "#hh_7#" but is no key itself, so the path is empty.
  EXPECT_EQ(ChatCommon::GetFace("#hh_70#"), "");
  // The colour is opened by its hex value in brackets and closed by "[-]".
  EXPECT_EQ(ChatCommon::getColorStr("x", 3), "[c800ff]x[-]");
  EXPECT_EQ(ChatCommon::getMiniChatColorStr("x", 1), "[ffffff]x[-]");
  EXPECT_EQ(ChatCommon::getChannelColor(1), "f47900");
}

// The first parameter starts out as text, which must be logged and must not lead to a jump.
// Replacing just that one leaves two numbers, and the same link then works.
TEST_F(RedPacketTest, APalaceLinkNeedsTwoNumbers) {
  module_hyperlink::PBHyperLink link;
  link.set_tpl_id(1011);
  link.set_link_guid(9);
  link.add_jump_param("abc");
  link.add_jump_param("45");
  HyperLinkCommon::JumpLinkClick(link);
  EXPECT_TRUE(hudFeatures->calls.empty());
  EXPECT_TRUE(log.Contains("LinkId Error : abc"));
  link.set_jump_param(0, "123");
  HyperLinkCommon::JumpLinkClick(link);
  // Exactly one call is expected, which also confirms that the failed attempt left none behind.
  EXPECT_EQ(hudFeatures->calls, (std::vector<std::string>{"EnterPalace:3:bundle"}));
  module_hyperlink::PBHyperLinkParam param;
  param.set_key(100);
  param.set_value("plain");
  // Key 100 returns its value unchanged, while key 110 below wraps it in a colour.
  EXPECT_EQ(HyperLinkCommon::ResolveLinkContentData(param), "plain");
  param.set_key(110);
  param.set_value("Lady Mei");
  EXPECT_EQ(HyperLinkCommon::ResolveLinkContentData(param), "[646464]Lady Mei[-]") << "no hero: colour 0";
}

}  // namespace
