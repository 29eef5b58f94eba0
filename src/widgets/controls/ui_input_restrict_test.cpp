/*
 * Checks which characters a restriction lets through, first by asking it directly, then through
 * the validator function it hands out, and last through a kit input that is typed into. An
 * accepted character comes back as itself and a refused one as 0, so the tables hold a bool and
 * turn it into the expected return value. Nothing is shared between the tests; each builds its own
 * restriction.
 */
#include "widgets/controls/ui_input_restrict.h"

#include <gtest/gtest.h>

#include "uikit/ui_input.h"
#include "uikit/ui_test_driver.h"
#include "uikit/uikit_test_support.h"

namespace {

// The d row is the telling one: AddContains("ab") alone would refuse d, but the later
// AddExcepts("c") turns the rule into "anything but c". Two AddExcepts calls in a row add up
// instead of replacing each other.
TEST(InputRestrictTest, WhitelistOrBlacklistWhicheverCameLast) {
  struct Row {
    const char* name;
    UIInputRestrict restriction;
    char32_t ch;
    bool accepted;
  };
  const Row rows[] = {
      {"digits refuse a", UIInputRestrict::NumberRestrict(), U'a', false},
      {"digits accept 7", UIInputRestrict::NumberRestrict(), U'7', true},
      {"blacklist after whitelist: a", UIInputRestrict().AddContains("ab").AddExcepts("c"), U'a', true},
      {"blacklist after whitelist: d", UIInputRestrict().AddContains("ab").AddExcepts("c"), U'd', true},
      {"blacklist after whitelist: c", UIInputRestrict().AddContains("ab").AddExcepts("c"), U'c', false},
      {"name characters", UIInputRestrict().AddExcepts("%/\\*.+-").AddExcepts({U' '}), U' ', false},
      {"name characters keep the first set", UIInputRestrict().AddExcepts("%/\\*.+-").AddExcepts({U' '}), U'*',
       false},
      {"wide characters in a whitelist", UIInputRestrict().AddContains("\xE4\xBD\xA0\xE5\xA5\xBD"), U'\u597D', true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.restriction.restrict("", 0, row.ch), row.accepted ? row.ch : 0);
  }
}

TEST(InputRestrictTest, TheLimitCountsWideCharactersTwice) {
  const std::string six = "\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80";  // 6 x U+4E00
  struct Row {
    std::string text;
    char32_t ch;
    bool accepted;
  };
  // The limit is compared with the text already there, not with the text plus the new character:
  // eleven letters weigh 11, below 12, so a wide character still enters and brings the weight to
  // 13.
  const Row rows[] = {
      {"abcdefghijkl", U'm', false},
      {six, U'a', false},
      {"abcdefghijk", U'\u4E00', true},
      {"abcdefghijk\xE4\xB8\x80", U'a', false},
      {"abcdefghij", U'k', true},
  };
  UIInputRestrict r = UIInputRestrict().SetMaxUnicodeBytes(12);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(r.restrict(row.text, 0, row.ch), row.accepted ? row.ch : 0);
  }
  EXPECT_EQ(UIInputRestrict::UnicodeBytes(six), 12);
}

TEST(InputRestrictTest, TheCallbackRunsForEveryAcceptedCharacter) {
  int updates = 0;
  UIInputRestrict r = UIInputRestrict::NumberRestrict();
  r.SetUpdateCallback([&] { ++updates; });
  auto validate = r.validator();
  validate("", 0, U'1');
  validate("1", 1, U'x');
  EXPECT_EQ(updates, 1);
  // This call also switches the digits-only whitelist to a blacklist, so x passes through the
  // validator taken before it.
  r.AddExcepts("1");
  EXPECT_EQ(validate("", 0, U'x'), U'x') << "a validator follows later changes";
}

class InputRestrictFieldTest : public uikit::UIScene {};

TEST_F(InputRestrictFieldTest, TypingThroughTheKitInput) {
  auto* go = Child("name");
  auto* input = go->AddComponent<uikit::UIInput>();
  input->label = go->AddComponent<uikit::UILabel>();
  input->onValidate = UIInputRestrict().AddExcepts("%/\\*.+-").SetMaxUnicodeBytes(6).validator();
  // The * and . are dropped, abcd weighs 4, the first wide character makes 6, and the second finds
  // the limit reached.
  uikit::UITestDriver::Type(input, "ab*c.d\xE4\xB8\x80\xE4\xB8\x80");
  EXPECT_EQ(input->value(), "abcd\xE4\xB8\x80") << "weight 6 after the wide character, then full";
}

}  // namespace
