// What a mail shows by its type: sender, title and text from the text table,
// award templates filled with the mail's parameters, and the age in the list.
#include "social/mail/mail_texts.h"

#include <gtest/gtest.h>
#include <google/protobuf/text_format.h>

#include "config/config_test_support.h"
#include "core/language_util.h"
#include "mail/module_mail.pb.h"
#include "player/player_test_support.h"

namespace {

// A text that does not parse fails the test but still returns a mail, because the fatal ASSERT
// macros cannot be used in a function that returns a value.
module_mail::PBMailInfo Mail(const std::string& text) {
  module_mail::PBMailInfo mail;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &mail)) << text;
  return mail;
}

class MailTextsTest : public playertest::PlayerTest {
 protected:
  MailTextsTest() {
    // The item behind the plunder row of the table below: colour 4 is what turns into [c800ff].
    AddRows(ConfigFile::item_config, "row { ItemId: 3001 ItemType: 2 ItemName: \"Jade\" ItemColor: 4 }\n");
    OpenTables();
    // MailGuild_Name, MailGuild_Tittle1 and the MailYuanxiao keys are absent, and
    // EachTypeShowsItsOwnTexts counts on that: an absent key comes back as itself. Adding them
    // here would break its rows.
    Texts("MailArena_Name=Arena\nMailArena_Tittle1=Arena award\nMailArena_Content1=Rank {0} for {1}.\n"
          "MailArena_Tittle2=Arena award 2\nMailArena_Content2=Season {0}\n"
          "MailSystem_Name=Steward\nMailSystem_Tittle1=Notice\nMailDefault_Tittle1=Letter\n"
          "MailSystem_Content1=From the steward\nMailDefault_Name=The palace\nMailDefault_Content1=Nothing\n"
          "MailPlunder_Name=Plunder\nMailPlunder_Tittle1=Plundered\nMailPlunder_Content1=Lost {1}{0}[-]\n"
          "MailGuild_Content1={0} {1} {2}!\n"
          "Arena_Time_Ago=Today\nArena_Day_Ago={0} days ago\nArena_Month_Ago={0} months ago\n");
  }
};

TEST_F(MailTextsTest, AgesAreDaysUnderAMonthAndWholeMonthsAfter) {
  constexpr int64_t kHour = 3600LL * 1000;
  constexpr int64_t now = 1798300000000;
  // The rows sit on the borders: one millisecond short of 24 hours is still "Today", 29 days are
  // still counted in days and 30 turn into the first month. 45 and 61 days show that months are
  // rounded down. The negative entry is a mail sent five hours ahead of now.
  struct Row {
    int64_t ago;
    const char* text;
  } rows[] = {
      {3 * kHour, "Today"},           {24 * kHour - 1, "Today"},     {24 * kHour, "1 days ago"},
      {29 * 24 * kHour, "29 days ago"}, {30 * 24 * kHour, "1 months ago"}, {45 * 24 * kHour, "1 months ago"},
      {61 * 24 * kHour, "2 months ago"}, {-5 * kHour, "Today"},
  };
  for (const Row& r : rows) EXPECT_EQ(mail_texts::Age(now, static_cast<uint64_t>(now - r.ago)), r.text) << r.ago;
}

TEST_F(MailTextsTest, EachTypeShowsItsOwnTexts) {
  // Only the system mail without a subject has different titles, "Letter" in the list and "Notice"
  // in the popup. For the guild mail "a" fills {0} while {1} and {2} turn empty, so both spaces of
  // the template remain in "a  !". Type 9 has no key stem and shows the fallback: the mail's own
  // fields where they are filled, the MailDefault texts where not.
  struct Row {
    const char* name;
    const char* mail;
    const char* sender;
    const char* listTitle;
    const char* popupTitle;
    const char* content;
  } rows[] = {
      {"arena, sub-type 0 read as 1", R"(MailType: 4 sub_type: 0 Content: "5;abc" RoleNameFrom: "x")", "Arena",
       "Arena award", "Arena award", "Rank 5 for abc."},
      {"arena, sub-type 2", R"(MailType: 4 sub_type: 2 Content: "7")", "Arena", "Arena award 2", "Arena award 2",
       "Season 7"},
      {"more placeholders than parameters stay empty", R"(MailType: 10 Content: "a")", "MailGuild_Name",
       "MailGuild_Tittle1", "MailGuild_Tittle1", "a  !"},
      {"a key the table lacks shows itself", R"(MailType: 11 Content: "a")", "MailYuanxiao_Name",
       "MailYuanxiao_Tittle1", "MailYuanxiao_Tittle1", "MailYuanxiao_Content1"},
      {"system without subject", R"(MailType: 1)", "Steward", "Letter", "Notice", "From the steward"},
      {"system with subject", R"(MailType: 1 Subject: "News" Content: "Hello")", "Steward", "News", "News", "Hello"},
      {"player", R"(MailType: 2 RoleNameFrom: "Shu" Subject: "Tea" Content: "Come")", "[00800f]Shu", "Tea", "Tea",
       "Come"},
      {"GM mail without sender", R"(MailType: 9)", "The palace", "Letter", "Letter", "Nothing"},
      {"GM mail with sender", R"(MailType: 9 RoleNameFrom: "GM" Subject: "S" Content: "C")", "[00800f]GM", "S", "S",
       "C"},
      {"plunder of a known item", R"(MailType: 7 Content: "3001")", "Plunder", "Plundered", "Plundered",
       "Lost [c800ff]Jade[-]"},
      {"plunder of an unknown item", R"(MailType: 7 Content: "x")", "Plunder", "Plundered", "Plundered",
       "Lost [646464]x[-]"},
  };
  for (const Row& r : rows) {
    // Names the row in a failure, as the four checks below are the same lines for each mail.
    SCOPED_TRACE(r.name);
    const module_mail::PBMailInfo mail = Mail(r.mail);
    EXPECT_EQ(mail_texts::SenderName(mail), r.sender);
    // The flag is false for the list and true for the content popup.
    EXPECT_EQ(mail_texts::Title(mail, false), r.listTitle);
    EXPECT_EQ(mail_texts::Title(mail, true), r.popupTitle);
    EXPECT_EQ(mail_texts::Content(mail), r.content);
  }
}

TEST_F(MailTextsTest, ParametersAndQualityColours) {
  EXPECT_EQ(mail_texts::Params("5;abc"), (std::vector<std::string>{"5", "abc"}));
  EXPECT_EQ(mail_texts::SubType(Mail("sub_type: 0")), "1");
  EXPECT_EQ(mail_texts::SubType(Mail("sub_type: 3")), "3");
  // The index is the quality. 2 to 6 have colours of their own, while 0, 1 and 7 check the default
  // on both sides of that range.
  const char* colours[] = {"[646464]", "[646464]", "[00ff00]", "[00b4ff]", "[c800ff]", "[ff5000]", "[ff0000]", "[646464]"};
  for (int q = 0; q < 8; ++q) EXPECT_EQ(mail_texts::QualityColor(q), colours[q]) << q;
}

}  // namespace
