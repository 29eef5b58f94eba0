// The layout of one chat message: bubbles by content, faces by set, sides, badges.
#include "social/chat/chat_cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/instantiate.h"
#include "social/chat/chat_test_support.h"
#include "widgets/render/ui_sprites.h"

namespace {

// Keeps one open popup for all the cells of a test, so a test only states a message and checks how
// it was laid out.
class ChatCellTest : public chattest::Scene {
 protected:
  // Opens the popup on the first call and clones the public channel's cell for every message, so
  // nothing from an earlier layout carries over. ASSERT macros need a function returning void, so
  // a failed popup is recorded with EXPECT_NE and returned as null; callers check for that before
  // touching the cell.
  ChatCell* Laid(const module_chat::PBChatContent2& line) {
    if (!popup) popup = OpenChat();
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    engine::GameObject* go = engine::Instantiate(popup->mPublicChannel->mChatCell->gameObject());
    go->SetActive(true);
    auto* cell = go->GetComponent<ChatCell>();
    cell->SetData(line);
    return cell;
  }
  ChatPopup* popup = nullptr;
};

// Ten half-width characters at the cell's 20 points are 100 units wide.
std::string Wide(int units) { return std::string(static_cast<size_t>(units / 10), 'a'); }

TEST_F(ChatCellTest, EachContentKindLaysOutItsBubble) {
  struct Case {
    const char* name;
    module_chat::PBChatContent2 line;
    int bubbleWidth;   // 0: no bubble drawn
    int bubbleHeight;
    float height;  // the bubble's bottom (29 below the cell's top), at least the card's 89.64
    float faceY;
  };
  // The expected voice bubble grows by 30 for every further five seconds begun: 5 s stays at 92, 6
  // s and 10 s give 122, and 21 s gives 92 + 4 x 30 = 212. Lengths past 30 s keep the 242 of 30 s
  // and negative ones the 92 of 1 s, out to both ends of the 32-bit range.
  auto voice = [](int seconds) {
    return Line("speaker_name: 'Consort Shu' content { channel_type: 1 content_type: 2 content: '#:Record:#id' "
                "voice_duration: " + std::to_string(seconds) + " }");
  };
  auto face = [](const char* code) {
    return Line(std::string("speaker_name: 'Consort Shu' content { channel_type: 1 content_type: 1 content: '") + code + "' }");
  };
  // A face sits below the top by half the cell's height plus 10: 187 gives -(93.5 + 10) = -103.5.
  // A text bubble is 60 wider than its text, so 200 gives 260 and wrapped text 336 + 60 = 396. One
  // line ends at 29 + 60 = 89, where the card's 89.64 wins; two lines end at 29 + 80 = 109.
  const Case cases[] = {
      {"voice 1 s", voice(1), 92, 84, 113, 0},
      {"voice 5 s", voice(5), 92, 84, 113, 0},
      {"voice 6 s", voice(6), 122, 84, 113, 0},
      {"voice 10 s", voice(10), 122, 84, 113, 0},
      {"voice 21 s", voice(21), 212, 84, 113, 0},
      {"voice 30 s", voice(30), 242, 84, 113, 0},
      {"voice past the recording limit", voice(31), 242, 84, 113, 0},
      {"voice of a damaged length", voice(357913942), 242, 84, 113, 0},
      {"voice of the largest length", voice(2147483647), 242, 84, 113, 0},
      {"voice of a negative length", voice(-10), 92, 84, 113, 0},
      {"voice of the least length", voice(-2147483647 - 1), 92, 84, 113, 0},
      {"face of hh", face("#hh_3#"), 0, 0, 187, -103.5f},
      {"face of wq", face("#wq_3#"), 0, 0, 150, -85},
      {"face of hf", face("#hf_3#"), 0, 0, 185, -102.5f},
      {"text 200 wide", Words(Wide(200)), 260, 60, 89.64f, 0},
      {"text 500 wide wraps at 336", Words(Wide(500)), 396, 80, 109, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatCell* cell = Laid(c.line);
    ASSERT_NE(cell, nullptr);
    if (c.bubbleWidth == 0) {
      EXPECT_FALSE(cell->mChatContentBG->gameObject()->activeSelf()) << "a face has no bubble";
      EXPECT_FLOAT_EQ(cell->mChatFaceGo->localPosition().y, c.faceY);
      EXPECT_EQ(cell->mChatFaceGo->childCount(), 1) << "the face's prefab";
    } else {
      EXPECT_EQ(cell->mChatContentBG->width(), c.bubbleWidth);
      EXPECT_EQ(cell->mChatContentBG->height(), c.bubbleHeight);
    }
    EXPECT_FLOAT_EQ(cell->Height, c.height);
  }
}

TEST_F(ChatCellTest, TheOwnSideRightAlignsVipMonthCardAndName) {
  module_chat::PBChatContent2 own = Words("hello");
  own.set_speaker_name("Lady Wen");
  own.set_speaker_vip(12);
  own.set_month_card_active(true);
  ChatCell* cell = Laid(own);
  ASSERT_NE(cell, nullptr);
  // One gap in from the card, and the point the rest is measured from, leftwards: the VIP icon at
  // r, the month card's centre half its width beyond the icon's 72, and the name at the month
  // card's left edge.
  const float r = std::fabs(cell->mCardRoot->localPosition().x) - ChatCell::name2cardSpace;
  EXPECT_GT(cell->mCardRoot->localPosition().x, 0) << "the card on the right";
  EXPECT_FLOAT_EQ(cell->mVipIcon->transform()->localPosition().x, r);
  const float month = r - 72 - cell->mMonthCardIcon->width() / 2;
  EXPECT_FLOAT_EQ(cell->mMonthCardIcon->transform()->localPosition().x, month) << "(2 x 18 + 54) x 0.8 = 72";
  EXPECT_FLOAT_EQ(cell->mChatNameLabel->transform()->localPosition().x, month - cell->mMonthCardIcon->width() / 2.0f);
  EXPECT_EQ(cell->mChatContentBG->spriteName(), ChatCell::mRightChatFrame);
  EXPECT_EQ(cell->mChatContentLabel->text(), "[000000]hello[-]") << "own words are black";
}

TEST_F(ChatCellTest, SidesChannelsAndTheSystemSpeaker) {
  // The message has neither a speaker name nor content, so the texts checked below can only come
  // from the speaker type and the template id.
  ChatCell* system = Laid(Line("speaker_type: 2 content_template_id: 99 content { channel_type: 1 content_type: 1 }"));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->mChatNameLabel->text(), "[e10000]Palace") << "no channel tag, red";
  EXPECT_EQ(system->mChatContentLabel->text(), "[e10000]The palace speaks[-]") << "no template 99: the general one";
  EXPECT_TRUE(system->mSystemIcon->gameObject()->activeSelf());
  EXPECT_EQ(system->mChatContentBG->spriteName(), ChatCell::mLoudSpeakerFrame);
  // Searching backwards from position 0 can match only at the front, so this is a prefix test that
  // leaves the time itself unchecked.
  EXPECT_TRUE(system->mChatTimeLabel->text().rfind("[e10000]", 0) == 0);

  ChatCell* guild = Laid(Line("speaker_name: 'Consort Shu' guild_title: 3 guild_postion: 1 "
                              "content { channel_type: 2 content_type: 1 content: 'tea' }"));
  ASSERT_NE(guild, nullptr);
  EXPECT_EQ(guild->mChatNameLabel->text(), "[ffffff]StewardConsort Shu") << "no tag, the title before the name";
  EXPECT_EQ(guild->mChatTimeLabel->text(), "");
  EXPECT_TRUE(guild->mMengzhuIcon->gameObject()->activeSelf());
  EXPECT_GE(guild->Height, 150) << "a leader's message";

  // The same private message from both sides: the other's words take the channel's colour, while
  // one's own are black and name the receiver.
  ChatCell* other = Laid(Line("speaker_name: 'Consort Shu' content { channel_type: 3 content_type: 1 content: 'psst' }"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->mChatContentLabel->text(), "[c800ff]psst[-]");
  EXPECT_EQ(other->mChatNameLabel->text(), "[c800ff][Private][-][ffffff]Consort Shu");
  ChatCell* mine = Laid(Line("speaker_name: 'Lady Wen' to_speaker_name: 'Consort Shu' "
                             "content { channel_type: 3 content_type: 1 content: 'psst' }"));
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->mChatContentLabel->text(), "[000000]To Consort Shu:psst[-]");
}

TEST_F(ChatCellTest, TapsPlayTheVoiceAndAskForOthersCardsOnly) {
  VoiceTool::Init();
  ChatCell* voice = Laid(Line("speaker_id: 9 speaker_name: 'Consort Shu' "
                              "content { channel_type: 1 content_type: 2 content: '#:Record:#g_u_15' voice_duration: 3 }"));
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->IsCanPlayRecord());
  EXPECT_TRUE(voice->mChatVoicePoint->gameObject()->activeSelf());
  EXPECT_EQ(voice->mChatVoiceTimeLabel->text(), "3\"");
  // Playing counts as hearing: one tap both ends IsCanPlayRecord and hides the dot.
  voice->PlayRecord(nullptr);
  EXPECT_FALSE(voice->IsCanPlayRecord());
  EXPECT_FALSE(voice->mChatVoicePoint->gameObject()->activeSelf());
  const auto plays = device::NativeStandIn::Shared().calls("startPlay");
  // Stops the test when nothing was played, because the next check reads plays[0]. The player gets
  // the content without its leading sign: "#:Record:#g_u_15" becomes "g_u_15".
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], (std::vector<std::string>{"g_u_15", "0"}));
  ChatCell* own = Laid(Line("speaker_id: 7 speaker_name: 'Lady Wen' "
                            "content { channel_type: 1 content_type: 2 content: '#:Record:#g_u_16' voice_duration: 3 }"));
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->IsCanPlayRecord()) << "one's own voice counts as heard";

  // The bare call discards the ids collected so far, so the checks below see only what the taps
  // send.
  SentIds();
  own->OnRoleNameClick(nullptr);
  EXPECT_TRUE(SentIds().empty()) << "no card request for oneself";
  voice->OnRoleNameClick(nullptr);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{module_chat::ID_CHAT_ROLE_INFO_REQ});
}

}  // namespace
