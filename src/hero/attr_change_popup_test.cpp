/*
 * Opens the popup through the panel manager with a hand-made change and steps frames to check
 * which rows exist, what they say and when the popup is gone. A last test asks a bare row for its
 * digit sprites, without any scene objects.
 */
#include "hero/attr_change_popup.h"

#include <gtest/gtest.h>

#include "hero/hero_test_support.h"

namespace {

class AttrChangeTest : public herotest::Scene {
 protected:
  // Passes the two values the popup reads, the change and the delay, then runs one very short
  // frame so that the popup exists while almost none of the delay is used up. The result may be
  // null if the popup has already closed.
  AttrChangePopup* OpenWith(int hp, int atk, int def, int power, float delay) {
    auto change = std::make_shared<module_hero::PBHeroAttrChange>();
    change->set_hp(hp);
    change->set_atk(atk);
    change->set_def(def);
    change->set_power(power);
    auto b = std::make_shared<Bundle>();
    b->setValue("heroAttrChange", change);
    b->setValue("delay", delay);
    pm().ShowPopup(AttrChangePopup::kPath, b);
    Frames(1, 0.01f);
    return Open<AttrChangePopup>(AttrChangePopup::kPath);
  }
};

TEST_F(AttrChangeTest, RowsInOrderOfHpAttackDefenceThenPower) {
  // Attack is 0 and gets no row, so four values give three rows and Defence moves up to index 1.
  AttrChangePopup* p = OpenWith(150, 0, -4, 30, 0.6f);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->rows().size(), 3u);
  EXPECT_EQ(p->rows()[0].mTitle, "HP");
  EXPECT_EQ(p->rows()[1].mTitle, "Defence");
  EXPECT_FALSE(p->rows()[1].mStrong);
  EXPECT_EQ(p->rows()[2].mType, 1);
  // Nothing before the delay.
  Frames(5, 0.1f);
  EXPECT_EQ(p->row(0), nullptr);
  // Five steps of 0.1 s stay below the 0.6 s delay; two more pass it, and the first row is there.
  Frames(2, 0.1f);
  ASSERT_NE(p->row(0), nullptr);
  EXPECT_EQ(p->row(0)->text(), "HP+150");
  Frames(3, 0.1f);
  ASSERT_NE(p->row(1), nullptr);
  EXPECT_EQ(p->row(1)->text(), "Defence-4");
  EXPECT_EQ(p->row(1)->mLabe->text(), "[ff0000]Defence-4");
  Frames(3, 0.1f);
  ASSERT_NE(p->row(2), nullptr);
  // The last row shows its change as digits, counted up to the whole change.
  Frames(4, 0.1f);
  EXPECT_EQ(p->row(2)->power(), 30);
  EXPECT_EQ(p->row(2)->mBattle->spriteNames(), (std::vector<std::string>{"zhanli_green", "+", "green_3", "green_0"}));
  Frames(6, 0.1f);
  EXPECT_FALSE(IsOpen(AttrChangePopup::kPath));
}

TEST_F(AttrChangeTest, AnEmptyChangeClosesAtOnce) {
  OpenWith(0, 0, 0, 0, 0);
  Frames(3);
  EXPECT_FALSE(IsOpen(AttrChangePopup::kPath));
}

TEST_F(AttrChangeTest, PowerDigitsOfALoss) {
  PopChangeprefab row;
  row._strong = false;
  EXPECT_EQ(row.getSpritesNamebyPower(-15), (std::vector<std::string>{"zhanli_red", "-", "red_1", "red_5"}));
  row._strong = true;
  // Zero yields the caption and the sign with no digit at all.
  EXPECT_EQ(row.getSpritesNamebyPower(0), (std::vector<std::string>{"zhanli_green", "+"}));
}

}  // namespace
