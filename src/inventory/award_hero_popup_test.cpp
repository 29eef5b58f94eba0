/*
 * Checks the hero award popup against small config tables and hand-made drop lists. Each test
 * builds a nominal and a received list with Drops, opens the popup through OpenAward and reads
 * back its state and labels. The cases cover a hero turned into souls, a new hero, lists of
 * unequal length and missing config rows.
 */
#include "inventory/award_hero_popup.h"

#include <gtest/gtest.h>

#include "inventory/gain_prop_popup.h"
#include "inventory/inventory_test_support.h"

namespace {

// Each entry is {type, id, number}; the id is written to both props_id and props_info_id, and the
// popup compares the latter.
std::shared_ptr<module_drop::PBDropList> Drops(std::initializer_list<std::array<int, 3>> entries) {
  auto list = std::make_shared<module_drop::PBDropList>();
  for (const auto& [type, id, num] : entries) {
    auto* p = list->add_props_list();
    p->set_props_type(type);
    p->set_props_id(id);
    p->set_props_info_id(id);
    p->set_props_num(num);
  }
  return list;
}

class AwardHeroTest : public invtest::Scene {
 protected:
  AwardHeroTest() {
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 Aptitude: 14 }\n"
                                     "row { HeroId: 103 HeroName: \"Qin\" ResId: 999 Color: 2 }\n");
    // Only art row 501 exists. Hero 103 points to 999, which gives the missing-art case its data.
    AddRows(ConfigFile::hero_res_config, "row { ResId: 501 ImgName: \"a501.png\" }\n");
    AddRows(ConfigFile::item_config, "row { ItemId: 40101 ItemType: 5 ItemName: \"Li soul\" ItemColor: 4 ItemRes: \"s.png\" }\n");
    OpenWith({"HeroResConfig", "LevelUpUnlockConfig"});
    Texts("AwardHero_Name={0} ({1})\nAwardHero_ChangeSoulTip={0} is yours already: {1} souls\n"
          "Gain_Prop_Item={0} x{1}\nGainProps=Got\n");
  }
  AwardHeropopup* OpenAward(std::shared_ptr<module_drop::PBDropList> list, std::shared_ptr<module_drop::PBDropList> real) {
    auto b = std::make_shared<Bundle>();
    b->setValue("list", list);
    b->setValue("reallist", real);
    pm().ShowPopup(AwardHeropopup::kPath, b);
    Frames(2);
    return Open<AwardHeropopup>(AwardHeropopup::kPath);
  }
};

TEST_F(AwardHeroTest, AnOwnedHeroTurnsIntoSoulsAndClosingShowsThem) {
  // The two lists have one entry each but different ids, so the popup takes the hero from the
  // first and the 30 souls from the second.
  AwardHeropopup* p = OpenAward(Drops({{4, 101, 1}}), Drops({{5, 40101, 30}}));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->heroId(), 101);
  EXPECT_FALSE(p->same());
  EXPECT_EQ(p->soulCount(), 30);
  EXPECT_EQ(p->mLabelHeroName->text(), "Li (14)");
  EXPECT_TRUE(p->mLabelChangeTip->gameObject()->activeSelf());
  EXPECT_EQ(p->mLabelChangeTip->text(), "Li is yours already: 30 souls");
  // The back button does nothing during the opening animation.
  EXPECT_FALSE(p->canBack());
  p->onClickBack(nullptr);
  Frames(1);
  EXPECT_TRUE(IsOpen(AwardHeropopup::kPath));
  // Enough frames for the title tween to finish and unlock the button.
  Frames(5);
  ASSERT_TRUE(p->canBack());
  p->mBtnBack->SendMessage("OnClick");
  Frames(3);
  EXPECT_FALSE(IsOpen(AwardHeropopup::kPath));
  auto* gain = Open<GainPropPopup>(GainPropPopup::kPath);
  ASSERT_NE(gain, nullptr);
  ASSERT_EQ(gain->lines().size(), 1u);
  EXPECT_EQ(gain->lines()[0]->m_content->text(), "[c800ff]Li soul[-] x30");
}

TEST_F(AwardHeroTest, ANewHeroShowsNoChangeTip) {
  // The type 2 entry comes first to show that the search passes over it and still finds hero 101.
  AwardHeropopup* p = OpenAward(Drops({{2, 2001, 1}, {4, 101, 1}}), Drops({{2, 2001, 1}, {4, 101, 1}}));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->same());
  EXPECT_EQ(p->heroId(), 101);
  EXPECT_FALSE(p->mLabelChangeTip->gameObject()->activeSelf());
}

TEST_F(AwardHeroTest, ListsOfDifferentLengthsTakeTheHeroFromTheRealOnes) {
  // One entry against two: hero 103 in the nominal list is ignored and 101 comes from the received
  // list. No pairs are compared, so the soul count keeps its initial 0.
  AwardHeropopup* p = OpenAward(Drops({{4, 103, 1}}), Drops({{2, 2001, 1}, {4, 101, 1}}));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(errorsLogged(" mList.props_list.Count != mRealList.props_list.Count "), 1);
  EXPECT_EQ(p->heroId(), 101);
  EXPECT_FALSE(p->same());
  EXPECT_EQ(p->soulCount(), 0);
  EXPECT_EQ(p->mLabelChangeTip->text(), "Li is yours already: 0 souls");
}

TEST_F(AwardHeroTest, MissingRowsAreLoggedAndThePopupClosesAtOnce) {
  // Hero 103 has a row but no art, so the second lookup in onInitHero fails; hero 777 below has no
  // row at all and fails at the first.
  AwardHeropopup* p = OpenAward(Drops({{4, 103, 1}}), Drops({{4, 103, 1}}));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(errorsLogged(" the Hero resId is Error : 999"), 1);
  EXPECT_TRUE(p->canBack());
  // The pointer is dropped because the popup it refers to is closed next.
  p = nullptr;
  pm().ClosePopup(AwardHeropopup::kPath);
  Frames(3);
  AwardHeropopup* q = OpenAward(Drops({{4, 777, 1}}), Drops({{4, 777, 1}}));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(errorsLogged("the Hero Id is Error : 777"), 1);
  EXPECT_TRUE(q->canBack());
}

}  // namespace
