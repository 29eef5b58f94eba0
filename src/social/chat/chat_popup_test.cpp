// The chat popup and its channel lists: tabs and hand-overs, the 20-cell
// list, sending text, the private target and contacts, recording, red packets.
#include "prefab_kit/layout_test_support.h"
#include "social/chat/chat_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "social/chat/channel_panel.h"
#include "social/chat/chat_test_support.h"

namespace {

// Fixture for the popup's tests, on a scene that opens the chat, runs frames by number and records
// what the client sends and posts. The tests fill the player's channel histories and caches
// directly or through SetChatData, then read the popup's panels back. SentLines hands out the
// lines sent since its last call, so a bare call to it discards the earlier ones.
class ChatPopupTest : public chattest::Scene {
 protected:
  static std::vector<module_chat::PBChatContent2> Numbered(int from, int to) {
    std::vector<module_chat::PBChatContent2> lines;
    for (int i = from; i <= to; ++i) lines.push_back(Words("line " + std::to_string(i)));
    return lines;
  }
  static std::vector<std::string> Names(const ChannelPanel* panel) {
    std::vector<std::string> names;
    for (const auto& cell : panel->cells())
      if (cell) names.push_back(cell->gameObject()->name());
    return names;
  }
};

// The history waits in the public cache before the popup opens, so opening alone must hand it
// over. The number in a cell's name counts the lines taken: of 30 lines, cells 1 to 10 are dropped
// and ChatItem_11 to ChatItem_30 stay.
TEST_F(ChatPopupTest, AThirtyLineHistoryLeavesTheNewestTwentyCells) {
  player().mPublicChannelCacheData = Numbered(1, 30);
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  Frames(2);
  // The open channel's tab, the world's, is drawn lit, the others plain.
  ASSERT_FALSE(popup->mTabs.empty());
  for (size_t i = 0; i < popup->mTabs.size(); ++i)
    EXPECT_EQ(prefab_kit::layout::LitTab(popup->mTabs[i].get()), i == 0) << popup->mTabs[i]->name();
  ChannelPanel* panel = popup->mPublicChannel.get();
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> expected;
  for (int i = 11; i <= 30; ++i) expected.push_back("ChatItem_" + std::to_string(i));
  EXPECT_EQ(Names(panel), expected);
  EXPECT_EQ(panel->mDragRoot->childCount(), 20) << "the oldest ten are gone at once";
  // Stacked downwards, each a cell's height and a gap below the one before.
  const ChatCell* a = panel->cells()[0].get();
  const ChatCell* b = panel->cells()[1].get();
  EXPECT_FLOAT_EQ(b->transform()->localPosition().y, a->transform()->localPosition().y - (a->Height + 30));
  EXPECT_GT(panel->mDragRoot->localPosition().y, 0) << "scrolled so that the newest shows";
}

// The world and private tabs show always; the guild tab only to a member of a guild.
TEST_F(ChatPopupTest, TheGuildTabShowsOnlyToAGuildMember) {
  struct Row {
    const char* name;
    int32_t guild;  // -1: no guild record at all
    bool guildTab;
  };
  const Row rows[] = {{"no record", -1, false}, {"guild 0", 0, false}, {"a member", 7, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    player().guildBase.reset();
    // An id of 0 passes this test too: it makes a record that holds 0, which is a different state
    // from no record.
    if (r.guild >= 0) {
      player().guildBase.emplace();
      player().guildBase->set_guild_id(r.guild);
    }
    ChatPopup* popup = OpenChat();
    ASSERT_NE(popup, nullptr);
    Frames(2);
    // Positions in mTabs aren't channel numbers: the private tab is at position 1 but its channel
    // is 3, while the guild has 2 for both.
    ASSERT_GE(popup->mTabs.size(), 3u);
    EXPECT_TRUE(popup->mTabs[0]->activeSelf());
    EXPECT_TRUE(popup->mTabs[1]->activeSelf());
    EXPECT_EQ(popup->mTabs[2]->activeSelf(), r.guildTab);
    // Each row needs a popup opened under its own guild record, so the old one is closed and given
    // frames to go before the next OpenChat.
    pm().CloseAllPopups();
    Frames(3);
  }
  player().guildBase.reset();
}

TEST_F(ChatPopupTest, AHandOverKeepsThirtyInTheHistoryAndEmptiesTheCache) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  player().mPrivateChannelData = Numbered(1, 28);
  player().mPrivateChannelCacheData = Numbered(29, 33);
  const int refreshes = BusCount(MsgID::CHAT_UNREAD_REFRESH);
  popup->SetTabIndex(3);
  EXPECT_EQ(player().mPrivateChannelData.size(), 30u);
  EXPECT_EQ(player().mPrivateChannelData.front().content().content(), "line 4") << "the three oldest removed";
  EXPECT_TRUE(player().mPrivateChannelCacheData.empty());
  // Read before a frame runs, as frames turn waiting lines into cells and would lower the number.
  EXPECT_EQ(popup->mPrivateChannel->waiting(), 30u) << "the panel had no history yet: it takes the whole";
  EXPECT_EQ(BusCount(MsgID::CHAT_UNREAD_REFRESH), refreshes + 1);
  popup->SetTabIndex(1);
  popup->SetTabIndex(3);
  EXPECT_EQ(BusCount(MsgID::CHAT_UNREAD_REFRESH), refreshes + 3) << "a second selection posts it again";
}

// Words makes a public line unless a channel is set; channel 2 is the guild's and 3 the private
// one. SetChatData plays the server's push, and a push for a tab that isn't shown must stay in
// that channel's cache.
TEST_F(ChatPopupTest, APushReachesOnlyTheShownChannel) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  Frames(2);
  module_chat::PBMsgChatSpeakRes guild;
  *guild.mutable_chat_content() = Words("guild news");
  guild.mutable_chat_content()->mutable_content()->set_channel_type(2);
  player().SetChatData(&guild);
  Frames(2);
  EXPECT_TRUE(popup->mPublicChannel->cells().empty());
  EXPECT_EQ(player().mGuildChannelCacheData.size(), 1u) << "kept for the guild tab";
  module_chat::PBMsgChatSpeakRes world;
  *world.mutable_chat_content() = Words("world news");
  player().SetChatData(&world);
  Frames(2);
  ASSERT_EQ(popup->mPublicChannel->cells().size(), 1u);
  EXPECT_EQ(popup->mPublicChannel->cells()[0]->mChatContentLabel->text(), "[f47900]world news[-]");
  EXPECT_FALSE(popup->mPrivateDot->activeSelf());
  module_chat::PBMsgChatSpeakRes whisper;
  *whisper.mutable_chat_content() = Words("psst");
  whisper.mutable_chat_content()->mutable_content()->set_channel_type(3);
  player().SetChatData(&whisper);
  EXPECT_TRUE(popup->mPrivateDot->activeSelf()) << "a private line lights the private tab";
}

// All 500 lines arrive between two frames, so the panel can't make cells in between and must drop
// the excess from its queue. Afterwards the late line and the 19 newest of the burst, 482 to 500,
// fill the 20 cells.
TEST_F(ChatPopupTest, ALineAfterABurstShowsInTheNextFrames) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  Frames(2);
  ChannelPanel* panel = popup->mPublicChannel.get();
  ASSERT_NE(panel, nullptr);
  for (int i = 1; i <= 500; ++i) {
    module_chat::PBMsgChatSpeakRes res;
    *res.mutable_chat_content() = Words("burst " + std::to_string(i));
    player().SetChatData(&res);
  }
  EXPECT_LE(panel->waiting(), static_cast<size_t>(ChannelPanel::maxChatItemNum)) << "only what the list can show waits";
  Frames(1);
  module_chat::PBMsgChatSpeakRes last;
  *last.mutable_chat_content() = Words("after the burst");
  player().SetChatData(&last);
  Frames(2);
  ASSERT_FALSE(panel->cells().empty());
  ASSERT_NE(panel->cells().back().get(), nullptr);
  EXPECT_EQ(panel->cells().back()->mChatContentLabel->text(), "[f47900]after the burst[-]");
  EXPECT_EQ(panel->cells().size(), static_cast<size_t>(ChannelPanel::maxChatItemNum));
  EXPECT_EQ(panel->cells().front()->mChatContentLabel->text(), "[f47900]burst 482[-]") << "the newest twenty, in order";
  EXPECT_EQ(panel->waiting(), 0u);
}

// While no line waits the list readies hidden cells beside its template, one a
// frame; a burst takes them and shows the same cells a fresh copy would.
TEST_F(ChatPopupTest, AnIdleListReadiesHiddenCellsThatABurstTakes) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  ChannelPanel* panel = popup->mPublicChannel.get();
  ASSERT_NE(panel, nullptr);
  engine::Transform* body = panel->mChatCell->transform()->parent();
  ASSERT_NE(body, nullptr);
  // Some spares may be ready by now, so they are taken out to get the number of the body's fixed
  // children.
  const int before = body->childCount() - static_cast<int>(panel->spares());  // the template and the list
  // One spare comes each frame; the four frames beyond kSpareCells show that the count stops
  // there.
  Frames(ChannelPanel::kSpareCells + 4);
  ASSERT_EQ(panel->spares(), static_cast<size_t>(ChannelPanel::kSpareCells)) << "no more than the spares' number";
  EXPECT_EQ(body->childCount(), before + ChannelPanel::kSpareCells);
  EXPECT_EQ(panel->mDragRoot->childCount(), 0) << "the spares are not in the list";
  for (int i = 0; i < body->childCount(); ++i) {
    engine::GameObject* child = body->GetChild(i)->gameObject();
    if (child->GetComponent<ChatCell>()) {
      EXPECT_FALSE(child->activeSelf()) << "a spare is hidden";
    }
  }
  const int lines = ChannelPanel::kSpareCells + 2;  // more than are ready: the rest are copied at once
  const int palace = 3;  // the palace's words have no speaker card
  for (int i = 1; i <= lines; ++i) {
    module_chat::PBMsgChatSpeakRes res;
    *res.mutable_chat_content() = i == palace ? Line("speaker_type: 2 content_template_id: 1 content { channel_type: 1 content_type: 1 }")
                                              : Words("line " + std::to_string(i));
    player().SetChatData(&res);
  }
  Frames(1);
  ASSERT_EQ(panel->cells().size(), static_cast<size_t>(lines));
  EXPECT_EQ(panel->spares(), 0u) << "no spare is made in a frame that made cells";
  // The body is back to its fixed children, so no taken spare was left behind in it; the loop
  // below finds the cells under the list.
  EXPECT_EQ(body->childCount(), before);
  for (int i = 0; i < lines; ++i) {
    SCOPED_TRACE(i);
    const ChatCell* cell = panel->cells()[i].get();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    EXPECT_EQ(cell->transform()->parent(), panel->mDragRoot.get());
    EXPECT_EQ(cell->gameObject()->name(), "ChatItem_" + std::to_string(i + 1));
    ASSERT_NE(cell->mCardRoot, nullptr);
    if (i + 1 == palace) {
      EXPECT_EQ(cell->mCardRoot->childCount(), 0) << "a card made ahead is dropped";
      EXPECT_TRUE(cell->mSystemIcon->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(cell->mChatContentLabel->text(), "[f47900]line " + std::to_string(i + 1) + "[-]");
      ASSERT_EQ(cell->mCardRoot->childCount(), 1) << "the speaker's card";
      EXPECT_TRUE(cell->mCardRoot->GetChild(0)->gameObject()->activeInHierarchy());
    }
    if (i > 0) {
      const ChatCell* above = panel->cells()[i - 1].get();
      EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, above->transform()->localPosition().y - (above->Height + 30));
    }
  }
  Frames(1);
  EXPECT_EQ(panel->spares(), 1u) << "readied again once nothing waits";
}

TEST_F(ChatPopupTest, TheChannelCachesKeepTheirNewestThirty) {
  for (int i = 1; i <= 45; ++i) {
    module_chat::PBMsgChatSpeakRes res;
    *res.mutable_chat_content() = Words("line " + std::to_string(i));
    player().SetChatData(&res);
  }
  ASSERT_EQ(player().mPublicChannelCacheData.size(), 30u);
  EXPECT_EQ(player().mPublicChannelCacheData.front().content().content(), "line 16");
  EXPECT_EQ(player().mPublicChannelCacheData.back().content().content(), "line 45");
}

// The limit counts UTF-16 units, not bytes or characters. The emoji takes two: after 69 letters it
// would end at 71, so it is left out whole and 69 are sent; after 68 it ends at exactly 70 and is
// kept, and only the "!" is cut.
TEST_F(ChatPopupTest, SendingCutsAtSeventyAndNeverSplitsACharacter) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  SentLines();
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  struct Case {
    const char* name;
    std::string typed;
    std::string sent;  // empty: nothing sent
  } cases[] = {
      {"75 characters", std::string(75, 'x'), std::string(70, 'x')},
      {"exactly 70", std::string(70, 'y'), std::string(70, 'y')},
      {"an emoji across the cut", std::string(69, 'z') + emoji, std::string(69, 'z')},
      {"an emoji inside", std::string(68, 'w') + emoji + "!", std::string(68, 'w') + emoji},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popup->mChatInput->set_value(c.typed);
    popup->SendText();
    const auto lines = SentLines();
    if (c.sent.empty()) {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(LastToast(), "Write something first");
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].content(), c.sent);
    EXPECT_EQ(lines[0].channel_type(), 1);
    EXPECT_EQ(lines[0].content_type(), 1);
  }
  EXPECT_EQ(popup->mChatInput->value(), "") << "kept until the echo; the last case typed nothing";
  // SendText leaves the input alone; the clear message is what empties it. That message is posted
  // by hand here, with no bundle.
  popup->mChatInput->set_value("hello");
  MsgManager::Instance().SendMsg(MsgID::CHAT_INPUTLABEL_CLEAR, nullptr);
  Frames(1);
  EXPECT_EQ(popup->mChatInput->value(), "");
}

// The popup can open straight on the private tab: "Channel" holds the channel number and
// "PrivateData" a shared pointer to the role record. The second half takes the target away and
// shows that the send is then refused.
TEST_F(ChatPopupTest, ThePrivateTabNeedsATarget) {
  auto target = std::make_shared<module_chat::PBMsgChatRoleInfoRes>();
  target->mutable_role_display()->set_role_id(42);
  target->mutable_role_display()->set_role_name("Consort Shu");
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("Channel", 3);
  bundle->setValue("PrivateData", target);
  ChatPopup* popup = OpenChat(bundle);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->tabIndex(), ChannelType::PrivateChannel);
  EXPECT_EQ(popup->mChatInput->defaultText(), "To Consort Shu");
  EXPECT_TRUE(popup->mBtnLinkMan->activeSelf()) << "the contacts button in its close form";
  SentLines();
  popup->mChatInput->set_value("hi");
  popup->SendText();
  auto lines = SentLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].to_speaker_id(), 42);
  EXPECT_EQ(lines[0].channel_type(), 3);

  // An empty record stands for no target. The input still holds "hi", since no echo has cleared
  // it, so the refusal comes from the missing target and not from empty text.
  popup->SetPrivateTarget(module_chat::PBMsgChatRoleInfoRes());
  popup->SendText();
  EXPECT_TRUE(SentLines().empty());
  EXPECT_EQ(LastToast(), "Pick someone to talk to");
}

// The rows rise from the bottom at 66, 132 and 198, and the background's 212 is those 198 plus 14
// more. Choosing a row must set the target, rewrite the input's placeholder and close the list in
// one call.
TEST_F(ChatPopupTest, ContactsRowsStandSixtySixApart) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  popup->SetTabIndex(3);
  popup->GetLinkManData();
  EXPECT_EQ(SentIds().back(), module_chat::ID_CHAT_LINKMAN_REQ);
  Receive(module_chat::ID_CHAT_LINKMAN_RES,
          "role_info { role_display { role_id: 1 role_name: 'A' } } role_info { role_display { role_id: 2 role_name: "
          "'B' } } role_info { role_display { role_id: 3 role_name: 'C' } }");
  Frames(1);
  engine::Transform* root = popup->mLinkManTrans->Find("root");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->childCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(root->GetChild(i)->localPosition().y, 66.0f * (i + 1));
  EXPECT_EQ(popup->mLinkManTrans->Find("bg")->GetComponent<uikit::UISprite>()->height(), 212);
  popup->OnLinkManClick(root->GetChild(1)->GetComponent<LinkManItem>());
  EXPECT_EQ(popup->privateTarget().role_display().role_id(), 2);
  EXPECT_EQ(popup->mChatInput->defaultText(), "To B");
  EXPECT_EQ(popup->mLinkManTrans->Find("root"), nullptr) << "the list closed";
}

TEST_F(ChatPopupTest, RecordingStopsAtThirtySeconds) {
  VoiceTool::Init();
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  auto& native = device::NativeStandIn::Shared();
  native.ClearCalls();
  popup->OnRecordPress(true);
  EXPECT_EQ(native.count("startRecord"), 1u);
  ASSERT_NE(VoiceTool::Instance(), nullptr);
  EXPECT_EQ(VoiceTool::Instance()->content.content(), "#:Record:#");
  EXPECT_EQ(VoiceTool::Instance()->content.to_speaker_id(), -1);
  // 400 frames of 0.1 second pass the 30-second limit after about 300 of them; the remaining
  // frames must not stop the recorder a second time.
  Frames(400, 0.1f);  // 40 seconds held
  EXPECT_FALSE(popup->isRecording());
  EXPECT_EQ(native.count("stopRecord"), 1u) << "stopped at 30 seconds";
  popup->OnRecordPress(false);
  EXPECT_EQ(native.count("stopRecord"), 2u) << "the release only stops again";
}

// What counts is the list a packet came from, not its id: the second message repeats ids 5, 6 and
// 7, yet the shown packet must be replaced. Within one list the first entry, id 5, stays up as the
// same object.
TEST_F(ChatPopupTest, TheFirstGrabbablePacketShowsUntilANewListComes) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  Receive(13571, "red_packet_list { red_packet_id: 5 } red_packet_list { red_packet_id: 6 } red_packet_list { red_packet_id: 7 }");
  Frames(1);
  engine::GameObject* shown = popup->shownRedPacket();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetComponent<RedPacketData>()->redpacket.red_packet_id(), 5);
  // A Ref turns false once its object is destroyed, so this one can later tell a replaced packet
  // from a kept one.
  engine::Ref<engine::GameObject> first(shown);
  Frames(2);
  EXPECT_EQ(popup->shownRedPacket(), first.get()) << "kept while its list stands";
  Receive(13571, "red_packet_list { red_packet_id: 5 } red_packet_list { red_packet_id: 6 } red_packet_list { red_packet_id: 7 }");
  Frames(1);
  EXPECT_FALSE(first) << "a new list holds new entries";
  ASSERT_NE(popup->shownRedPacket(), nullptr);
  SentIds();
  popup->shownRedPacket()->GetComponent<RedPacketData>()->Grab();
  EXPECT_TRUE(SentIds().empty() == false);
  Receive(13571, "");
  Frames(1);
  EXPECT_EQ(popup->shownRedPacket(), nullptr) << "an empty list shows none";
}

// The popup skips its look at the packets only while the shown one stands. Destroying the packet
// must therefore make the next frame look again and show id 3 anew, though no new list has come.
TEST_F(ChatPopupTest, APacketTakenAwayUnderTheSameListIsShownAgain) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  Receive(13571, "red_packet_list { red_packet_id: 3 }");
  Frames(1);
  ASSERT_NE(popup->shownRedPacket(), nullptr);
  engine::Object::DestroyImmediate(popup->shownRedPacket());
  EXPECT_EQ(popup->shownRedPacket(), nullptr);
  Frames(1);
  engine::GameObject* again = popup->shownRedPacket();
  ASSERT_NE(again, nullptr) << "the list still stands";
  EXPECT_EQ(again->GetComponent<RedPacketData>()->redpacket.red_packet_id(), 3);
  engine::Ref<engine::GameObject> kept(again);
  Frames(3);
  EXPECT_EQ(popup->shownRedPacket(), kept.get()) << "and then kept";
}

// The collider comes after RedPacketData::kColliderDelay, 0.5 second. Two frames fall short of
// that and six more pass it, so a packet that has just appeared can't yet take a tap.
TEST_F(ChatPopupTest, APacketTakesTapsHalfASecondAfterItShows) {
  ChatPopup* popup = OpenChat();
  ASSERT_NE(popup, nullptr);
  Receive(13571, "red_packet_list { red_packet_id: 8 }");
  Frames(2);
  engine::GameObject* packet = popup->shownRedPacket();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->GetComponent<engine::BoxCollider>(), nullptr);
  Frames(6);
  auto* box = packet->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->enabled);
  EXPECT_FLOAT_EQ(box->center.z, -8);
}

}  // namespace
