// The mailbox and a mail's content popup, driven by the server's mail replies.
#include "social/mail/mail_popup.h"

#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "player/model/player_data.h"
#include "social/mail/mail_content_popup.h"
#include "social/social_test_support.h"

namespace {

// In milliseconds. Send times are written as offsets from it, so a mail sent at kNow - 3 * kHour
// is under 24 hours old and reads "Today".
constexpr int64_t kNow = 1798300000000;
constexpr int64_t kHour = 3600LL * 1000;

class MailPopupTest : public socialtest::Scene {
 protected:
  MailPopupTest() {
    TimeUtil::init(kNow);
    // Type 4 mails take their texts from the MailArena keys, and sub-type 0 or 1 both end in "1".
    // A key left out here is shown as itself.
    Texts("MailNotice=No mail\nMailArena_Tittle1=Arena award\nMailArena_Content1=Rank {0} for {1}.\n"
          "Arena_Time_Ago=Today\nArena_Day_Ago={0} days ago\nArena_Month_Ago={0} months ago\n");
  }
  MailPopup* OpenBox() { return Show<MailPopup>(MailPopup::kPath); }
  // Keeps the order of the rows and passes over empty references, so one comparison checks both
  // which mails are shown and how they are sorted.
  std::vector<uint32_t> RowIds(MailPopup* box) {
    std::vector<uint32_t> ids;
    for (const auto& r : box->rows())
      if (r) ids.push_back(r->mailInfo().mailid());
    return ids;
  }
  static std::string SentAt(int64_t ms) { return std::to_string(ms); }
};

TEST_F(MailPopupTest, AnEmptyMailboxShowsOnlyItsNotice) {
  MailPopup* box = OpenBox();
  ASSERT_NE(box, nullptr);
  // Opening the box sends the list request 7169 and nothing else; 7170 is its reply.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{7169});
  Receive(7170, "MailList { }");
  Frames(1);
  EXPECT_TRUE(box->rows().empty());
  ASSERT_NE(box->notice, nullptr);
  EXPECT_TRUE(box->notice->activeSelf());
  EXPECT_EQ(box->noticeLabel->text(), "No mail");
}

// The read mail 3 is the newest: sorting by time alone would give 3, 2, 1 and the server's order
// is 1, 2, 3. Only status first and time second gives 2, 1, 3.
TEST_F(MailPopupTest, UnreadMailsComeFirstAndTheNewestOnTop) {
  MailPopup* box = OpenBox();
  ASSERT_NE(box, nullptr);
  // Unread at 10:00 and 11:00, read at 12:00.
  Receive(7170, "MailList { MailInfo { MailID: 1 MailType: 4 MailStatus: 1 SendTime: " + SentAt(kNow - 3 * kHour) +
                    " } MailInfo { MailID: 2 MailType: 4 MailStatus: 1 SendTime: " + SentAt(kNow - 2 * kHour) +
                    " be_attached: true } MailInfo { MailID: 3 MailType: 4 MailStatus: 2 SendTime: " +
                    SentAt(kNow - kHour) + " } }");
  Frames(1);
  EXPECT_EQ(RowIds(box), (std::vector<uint32_t>{2, 1, 3}));
  EXPECT_FALSE(box->notice->activeSelf());
  MailListItem* top = box->rows()[0].get();
  ASSERT_NE(top, nullptr);
  // An unread row carries colour codes in its labels, while the read row below shows the bare
  // title.
  EXPECT_EQ(top->mTittleLabel->text(), "[fde700]Arena award");
  EXPECT_EQ(top->mTimeLabel->text(), "[c18b6b]Today");
  EXPECT_EQ(top->mMailIcon->spriteName(), MailListItem::kUnreadSprite);
  // Only mail 2 has be_attached set, so the icon must be switched per row and not left as the
  // template has it.
  EXPECT_TRUE(top->mEnclosureIcon->gameObject()->activeSelf());
  MailListItem* read = box->rows()[2].get();
  EXPECT_EQ(read->mTittleLabel->text(), "Arena award");
  EXPECT_EQ(read->mMailIcon->spriteName(), MailListItem::kReadSprite);
  EXPECT_FALSE(read->mEnclosureIcon->gameObject()->activeSelf());
  // Rows stand under one another, a row's height and a gap apart.
  EXPECT_FLOAT_EQ(box->rows()[1]->transform()->localPosition().y,
                  box->rows()[0]->transform()->localPosition().y - 110.0f);
}

TEST_F(MailPopupTest, ATapReadsTheMailAtOnceAndAsksForItsContent) {
  MailPopup* box = OpenBox();
  ASSERT_NE(box, nullptr);
  // Drops the ids sent while opening, so that the check after the tap sees 7171 alone.
  SentIds();
  Receive(7170, "MailList { MailInfo { MailID: 7 MailType: 4 sub_type: 2 MailStatus: 1 } }");
  Frames(1);
  ASSERT_EQ(box->rows().size(), 1u);
  box->MailItemClick(box->rows()[0]->gameObject());
  EXPECT_EQ(box->rows()[0]->mMailIcon->spriteName(), MailListItem::kReadSprite);
  // The player's own list has to change with the row: the rows are rebuilt from it at the next
  // refresh, and a mail still at status 1 there would turn unread again.
  EXPECT_EQ(PlayerData::Instance().MailList()[0].mailstatus(), 2u);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{7171});
  Receive(7172, "MailDetail { MailID: 7 MailType: 4 sub_type: 2 Content: \"5;abc\" }");
  Frames(3);
  EXPECT_NE(Open<MailContentPopup>(MailContentPopup::kPath), nullptr);
}

// Two mails share id 5 and differ in type. Deleting 5 of type 1 must leave 5 of type 4, which a
// match on the id alone would remove too.
TEST_F(MailPopupTest, AMailIsNamedByItsIdAndItsType) {
  MailPopup* box = OpenBox();
  ASSERT_NE(box, nullptr);
  Receive(7170, "MailList { MailInfo { MailID: 5 MailType: 4 } MailInfo { MailID: 5 MailType: 1 } }");
  Frames(1);
  ASSERT_EQ(box->rows().size(), 2u);
  Receive(7176, "MailID: 5 MailType: 1");
  Frames(1);
  ASSERT_EQ(box->rows().size(), 1u);
  EXPECT_EQ(box->rows()[0]->mailInfo().mailtype(), 4u);
  EXPECT_TRUE(PlayerData::Instance().delMail.empty()) << "the markers are used up";
}

class MailContentTest : public MailPopupTest {
 protected:
  // Delivers the content reply directly, so no mailbox needs to be open. Attachment i carries the
  // number 100 + i, which tells the slots apart: the fifth shows 104. The result can be null, so
  // each test asserts it before use.
  MailContentPopup* OpenMail(int attachments) {
    std::string text = "MailDetail { MailID: 9 MailType: 4 sub_type: 0 Content: \"5;abc\" props_list { ";
    for (int i = 0; i < attachments; ++i)
      text += "props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: " + std::to_string(100 + i) + " } ";
    text += "} }";
    Receive(7172, text);
    Frames(3);
    return Open<MailContentPopup>(MailContentPopup::kPath);
  }
};

// Sub-type 0 selects MailArena_Content1, and "5;abc" splits into "5" for {0} and "abc" for {1}.
TEST_F(MailContentTest, TheTextIsTheTemplateFilledWithTheParameters) {
  MailContentPopup* mail = OpenMail(0);
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->mTittleLabel->text(), "Arena award");
  EXPECT_EQ(mail->mContentLabel->text(), "Rank 5 for abc.");
  EXPECT_FALSE(mail->mGetBtn->activeSelf()) << "nothing to take";
  EXPECT_FALSE(mail->background->activeSelf());
}

TEST_F(MailContentTest, FiveAttachmentsScrollBetweenTheirEnds) {
  MailContentPopup* mail = OpenMail(5);
  ASSERT_NE(mail, nullptr);
  ASSERT_EQ(mail->items().size(), 5u);
  EXPECT_TRUE(mail->mLeft->activeSelf());
  EXPECT_TRUE(mail->mRight->activeSelf());
  EXPECT_TRUE(mail->mGetBtn->activeSelf());
  EXPECT_EQ(mail->items()[4]->itemNum(), 104);
  EXPECT_FLOAT_EQ(mail->items()[1]->transform()->localPosition().x, -50.0f);
  // Each direction is repeated to probe its end: true takes the strip to -100 and a second true
  // leaves it there, false brings it back to 0 and a second false changes nothing. The last step
  // shows that it still moves after resting at an end.
  struct Step {
    bool left;
    float x;
  } steps[] = {{true, -100}, {true, -100}, {false, 0}, {false, 0}, {true, -100}};
  for (const Step& s : steps) {
    mail->OnLeft(s.left);
    Frames(3);
    EXPECT_FLOAT_EQ(mail->ItemRoot->localPosition().x, s.x);
  }
}

TEST_F(MailContentTest, ThreeAttachmentsNeitherShowArrowsNorScroll) {
  MailContentPopup* mail = OpenMail(3);
  ASSERT_NE(mail, nullptr);
  EXPECT_FALSE(mail->mLeft->activeSelf());
  EXPECT_FALSE(mail->mRight->activeSelf());
  // Called directly, as the arrows are hidden and offer nothing to tap; the strip must stay at 0
  // all the same.
  mail->OnLeft(false);
  Frames(3);
  EXPECT_FLOAT_EQ(mail->ItemRoot->localPosition().x, 0.0f);
}

TEST_F(MailContentTest, TakingTheAttachmentsRedrawsTheListAtOnceAndAgainWithoutTheMail) {
  MailPopup* box = OpenBox();
  ASSERT_NE(box, nullptr);
  Receive(7170, "MailList { MailInfo { MailID: 9 MailType: 4 be_attached: true } MailInfo { MailID: 8 MailType: 4 } }");
  Frames(1);
  MailContentPopup* mail = OpenMail(2);
  ASSERT_NE(mail, nullptr);
  SentIds();
  // Made after the list and the letter have been opened, so their own refreshes are not counted.
  net::BusRecorder bus{{MsgID::MAIL_REFRESH}};
  mail->OnGetHandle(nullptr);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{7177});
  // This refresh comes from the take itself, before any reply. It redraws the list but removes no
  // mail; the row of mail 9 goes only with reply 7178.
  EXPECT_EQ(bus.events.size(), 1u);
  Frames(3);
  EXPECT_FALSE(IsOpen(MailContentPopup::kPath));
  EXPECT_EQ(RowIds(box), (std::vector<uint32_t>{9, 8})) << "still there until the server answers";
  Receive(7178, "MailID: 9 MailType: 4 drop_list { props_list { props_type: 1 props_info_id: 2 props_num: 100 } }");
  Frames(3);
  EXPECT_EQ(RowIds(box), (std::vector<uint32_t>{8}));
}

}  // namespace
