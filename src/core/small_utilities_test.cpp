/*
 * Fixes the exact results of small helpers: string keys, ellipse points, byte counts as text, and
 * the feature switches. The expected numbers sit on the edges where the helpers change behaviour.
 * GameStatus has static state, so its tests set it up first and restore it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/eclipse.h"
#include "core/game_status.h"
#include "core/hash_string.h"

namespace {

// The expected keys fit a base-128 sum combined by xor with the length: "a" is 97 ^ 1 = 96 and
// "ab" is (97 * 128 + 98) ^ 2 = 12512. "abxc" is the sum of "abc", 1601891, ^ 4 = 1601895: its
// third character takes no part.
TEST(HashStringTest, BaseKeys) {
  struct Case {
    const char* text;
    int32_t key;
  } cases[] = {{"", 0}, {"a", 96}, {"ab", 12512}, {"abc", 1601888}, {"abxc", 1601895}};
  for (const auto& c : cases) EXPECT_EQ(HashStringGroup::getBaseHash(c.text), c.key) << c.text;
  // UTF-16 code units take part, not bytes: one unit for 中.
  EXPECT_EQ(HashStringGroup::getBaseHash("中"), 0x4E2D ^ 1);
}

// Both texts have the base key 1601895, so the second one takes the next free key. Asking again
// returns the key already given and adds no entry: three texts, size 3.
TEST(HashStringTest, CollidingTextsProbeToTheNextKey) {
  HashStringGroup group;
  EXPECT_EQ(group.GetHash("abxc"), 1601895);
  EXPECT_EQ(group.GetHash("abyc"), 1601896);
  EXPECT_EQ(group.GetHash("abxc"), 1601895);
  EXPECT_EQ(group.GetHash(""), 0);
  EXPECT_EQ(*group.GetString(1601896), "abyc");
  EXPECT_EQ(group.GetString(42), nullptr);
  EXPECT_EQ(group.size(), 3u);
}

TEST(HashStringTest, GroupsAreIndependent) {
  HashStringGroup one, two;
  // Takes the key 1601895 in `two` beforehand, so the same text gets different indices in the two
  // groups. An index has meaning only within its own group.
  two.GetHash("abyc");
  HashString a("abxc", one), b("abxc", two);
  EXPECT_EQ(a.index(), 1601895);
  EXPECT_EQ(b.index(), 1601896);
  EXPECT_EQ(a.value(), "abxc");
  EXPECT_EQ(b.ToString(), "abxc");
  HashString d("default group text");
  EXPECT_EQ(d.value(), "default group text");
  EXPECT_EQ(*HashStringGroup::defaultGroup().GetString(d.index()), "default group text");
}

// Angles passed in are in degrees: turning by 90 puts the half axis of 2 on y. getAngle answers in
// radians, pi / 4 for (1, 1).
TEST(EclipseTest, Points) {
  Eclipse e(2, 1, 90);
  engine::Vector2 p = e.getPoint(0);
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  Eclipse moved(2, 1, 0, engine::Vector2(10, 5));
  p = moved.getPoint(90);
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 6, 1e-5);
  EXPECT_NEAR(moved.getPointY(10), 6, 1e-5);
  // x = 13 is 3 away from the centre, beyond the half axis of 2, so the ellipse has no point
  // there.
  EXPECT_TRUE(std::isnan(moved.getPointY(13)));
  EXPECT_NEAR(Eclipse::getAngle(1, 1), 0.7853982f, 1e-6);
}

// The K form begins at 1000 but divides by 1024, so 1000 gives 0.98K. Below 10 units there are two
// decimals, from 10 on just one: 10239 is 9.999, rounded to 10.00K, and 10240 is 10.0K.
TEST(MemLogTest, ByteCounts) {
  struct Case {
    uint32_t num;
    const char* text;
  } cases[] = {{999, "999"},          {1000, "0.98K"},       {10239, "10.00K"},    {10240, "10.0K"},
               {1048575, "1024.0K"},  {1048576, "1.00M"},    {10485760, "10.0M"},  {0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(MemLog::compress(c.num), c.text) << c.num;
}

struct FakeRecord {
  int32_t t, s;
  int32_t module_type() const { return t; }
  int32_t status() const { return s; }
};
struct FakeNotify {
  std::vector<FakeRecord> records;
  const std::vector<FakeRecord>& module_status() const { return records; }
};

TEST(GameStatusTest, SwitchesFollowTheReviewFlag) {
  GameStatus::IsAppStoreShielding = false;
  GameStatus::SetShieldingSource(nullptr);
  auto all = [] {
    return std::vector<bool>{GameStatus::RankListOpen(), GameStatus::fashionOpen(), GameStatus::liberalExamOpen(),
                             GameStatus::ZhenbaoOpen(), GameStatus::JewelTranslateOpen()};
  };
  EXPECT_EQ(all(), std::vector<bool>(5, true));
  GameStatus::RefreshAppStoreShielding();  // no source yet: unchanged
  EXPECT_FALSE(GameStatus::IsAppStoreShielding);
  bool reviewing = true;
  // The source refers to a local variable, so it has to be taken out again before the test
  // returns. Setting it changes nothing by itself; the switches follow at the next refresh.
  GameStatus::SetShieldingSource([&] { return reviewing; });
  GameStatus::RefreshAppStoreShielding();
  EXPECT_EQ(all(), std::vector<bool>(5, false));
  reviewing = false;
  GameStatus::RefreshAppStoreShielding();
  EXPECT_EQ(all(), std::vector<bool>(5, true));
  GameStatus::SetShieldingSource(nullptr);
}

TEST(GameStatusTest, ModuleStatusNoticeKeepsTheLastRecordPerType) {
  GameStatus::clearInstance();
  auto& status = GameStatus::Instance();
  FakeNotify notice{{{3, 1}, {4, 0}, {3, 2}}};
  status.PBMsgModuleStatusNotify(&notice);
  ASSERT_NE(status.GetModuleStatus(3), nullptr);
  EXPECT_EQ(status.GetModuleStatus(3)->status, 2);
  EXPECT_EQ(status.GetModuleStatus(4)->status, 0);
  EXPECT_EQ(status.GetModuleStatus(5), nullptr);
  // The cast gives the null pointer a type from which the message type can be deduced. Neither a
  // null nor an empty notice removes the records already stored.
  status.PBMsgModuleStatusNotify(static_cast<const FakeNotify*>(nullptr));
  FakeNotify empty;
  status.PBMsgModuleStatusNotify(&empty);
  EXPECT_EQ(status.ModuleCount(), 2u);
  GameStatus::clearInstance();
}

}  // namespace
