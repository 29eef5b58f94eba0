/*
 * Tests the bond blocks and talent list on objects built by BondPrefabs, with config and player
 * data supplied by the shared bondtest scene. Most cases fill a block for a team position and then
 * read positions, texts, colours and saturation from the resulting bars and cards. The refresh
 * case also reports active bonds and checks that the same objects are recoloured, and the failure
 * case reads the error log.
 */
#include "team/bond_blocks.h"

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "prefab_kit/prefab_kit.h"
#include "team/bond_test_support.h"
#include "uikit/ui_label.h"

namespace {

using bondtest::Saturation;

// Mei and Zhao in the team, Gao in the support team.
class BondBlocksTest : public bondtest::Scene {
 protected:
  BondBlocksTest() {
    Collection({1, 2}, {5});
    root = engine::GameObject::Create("Root");
  }
  // JoinBlock returns a hidden block, so it is activated here. Each call makes a fresh one, which
  // matters because a block can be filled only once.
  HeroJoinInfos* Block() {
    HeroJoinInfos* block = BondPrefabs::JoinBlock(root, {});
    block->gameObject()->SetActive(true);
    return block;
  }
  void ReportMei(int bond, module_hero::E_JOIN_TYPE type) { ReportActive(0, bond, type); }
  engine::GameObject* root = nullptr;
};

// Each bar writes its bond's text in dark ink on its brown plate: the text is ringed light to read there.
TEST_F(BondBlocksTest, ABarsDarkInkIsRingedLight) {
  HeroJoinInfos* block = Block();
  block->SetContent(0);
  // Without this check an empty block would pass, as the loop below would test nothing.
  ASSERT_FALSE(block->bars().empty());
  for (const auto& bar : block->bars()) {
    ASSERT_NE(bar->mLabelDes, nullptr);
    EXPECT_EQ(bar->mLabelDes->effectStyle, uikit::UILabel::Effect::Outline) << bar->mLabelTitle->text();
    EXPECT_EQ(bar->mLabelDes->effectColor, prefab_kit::kLightRing) << bar->mLabelTitle->text();
  }
}

TEST_F(BondBlocksTest, AHeroBlockLaysItsBondsOutTopToBottom) {
  HeroJoinInfos* block = Block();
  // 3 * 110 + 60 = 390.
  EXPECT_FLOAT_EQ(block->SetContent(0), 390.0f);  // three bars
  ASSERT_EQ(block->bars().size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(block->bars()[i]->transform()->localPosition().y, -110.0f * static_cast<float>(i)) << i;
  EXPECT_EQ(block->mLabelTitle->text(), "Bonds of Wen");  // team position 0 is the role
  const TpDetailJoinBar* court = block->bars()[0].get();
  EXPECT_EQ(court->mLabelTitle->text(), "Court");
  EXPECT_EQ(court->mLabelDes->text(), "atk");
  ASSERT_EQ(court->HeroJoins.size(), 3u);  // Mei, Zhao and An
  // (i - 3) * 70 for i = 0, 1, 2.
  const float xs[] = {-210, -140, -70};
  for (size_t i = 0; i < 3; ++i) {
    const engine::Transform* t = court->HeroJoins[i]->transform();
    EXPECT_FLOAT_EQ(t->localPosition().x, xs[i]) << i;
    EXPECT_FLOAT_EQ(t->localScale().x, 0.6f) << i;
  }
  EXPECT_FALSE(block->mTpJoinBar->gameObject()->activeSelf());
  // Filled once: a second fill changes nothing.
  EXPECT_FLOAT_EQ(block->SetContent(1), 0.0f);
  // The refused fill returns before the title or the bars are touched, though position 1 does hold
  // a hero.
  EXPECT_EQ(block->bars().size(), 3u);
  // Zhao's block: one bar.
  EXPECT_FLOAT_EQ(Block()->SetContent(1), 170.0f);
}

TEST_F(BondBlocksTest, AnInactiveBondShowsTheMembersStandingInATeamInColour) {
  HeroJoinInfos* block = Block();
  block->SetContent(0);
  ASSERT_EQ(block->bars().size(), 3u);
  const TpDetailJoinBar* inner = block->bars()[1].get();  // names Mei and Gao (support team)
  // The bar itself is grey, which shows that the coloured cards below get their state from the
  // members and not from the bond.
  EXPECT_EQ(inner->mLabelTitle->color(), engine::Color::grey());
  EXPECT_FLOAT_EQ(Saturation(inner->mSpriteLeft.get()), 0.0f);
  ASSERT_EQ(inner->HeroJoins.size(), 2u);
  for (const auto& card : inner->HeroJoins) {
    // The saturation is read from the card's frame, so the inner card has to exist first.
    ASSERT_NE(card->card(), nullptr);
    EXPECT_FLOAT_EQ(Saturation(card->card()->frame.get()), 1.0f) << card->id();
  }
  const TpDetailJoinBar* court = block->bars()[0].get();  // An (series 7) stands in no team
  ASSERT_EQ(court->HeroJoins.size(), 3u);
  EXPECT_FLOAT_EQ(Saturation(court->HeroJoins[2]->card()->frame.get()), 0.0f);
  const TpDetailJoinBar* blades = block->bars()[2].get();  // an equipment bond greys while inactive
  ASSERT_EQ(blades->HeroJoins.size(), 1u);
  EXPECT_FALSE(blades->HeroJoins[0]->isHero());
  EXPECT_FLOAT_EQ(Saturation(blades->HeroJoins[0]->card()->frame.get()), 0.0f);
}

TEST_F(BondBlocksTest, ARefreshFollowsTheServersBondsWithoutRebuilding) {
  HeroJoinInfos* block = Block();
  block->SetContent(0);
  ASSERT_EQ(block->bars().size(), 3u);
  // Raw pointers to the bar and to one of its cards are kept, so that the checks after the refresh
  // can tell the same objects from equal-looking new ones.
  const TpDetailJoinBar* court = block->bars()[0].get();
  const HeroJoinCard* an = court->HeroJoins[2].get();
  // Hero and equipment bonds can share an id; the type decides which of the two bars turns active.
  ReportMei(1, module_hero::E_HERO_JOIN);
  block->RefresContent(0);
  ASSERT_EQ(block->bars().size(), 3u);
  EXPECT_EQ(block->bars()[0].get(), court);
  EXPECT_EQ(court->HeroJoins[2].get(), an);
  EXPECT_TRUE((*block->joinDatas())[0].IsActive);
  EXPECT_FALSE((*block->joinDatas())[2].IsActive);  // the equipment bond of the same id stays
  EXPECT_EQ(court->mLabelTitle->color(), BondBars::kGreen);
  EXPECT_EQ(court->mLabelDes->color(), BondBars::kBlack);
  EXPECT_FLOAT_EQ(Saturation(court->mSpriteRight.get()), 1.0f);
  EXPECT_FLOAT_EQ(Saturation(an->card()->frame.get()), 1.0f);  // every member of an active bond
  // The equipment bond reported: active too.
  ReportMei(1, module_hero::E_EQUIP_JOIN);
  block->RefresContent(0);
  // The hero bond is no longer active after the second report, so this also covers a refresh that
  // switches a bar off.
  EXPECT_FALSE((*block->joinDatas())[0].IsActive);
  EXPECT_TRUE((*block->joinDatas())[2].IsActive);
}

TEST_F(BondBlocksTest, BlocksThatCannotBeFilledAreZeroHigh) {
  struct Case {
    const char* what;
    int teamPos;
    const char* log;
  };
  // Hua is placed in the team with a hero id that has no row.
  AddHeroes({playertest::Hero(7, 424242, 5, 10)});
  // Position 1 now points at the hero without a row, and position 4 has no entry, which gives pack
  // position -1.
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 7, 1)});
  const Case cases[] = {{"an empty position", 4, "can not find hero packPos : -1"},
                        {"a hero without a row", 1, "can not find heroId : 424242"}};
  for (const Case& c : cases) {
    // A new capture for each case, so a message logged by the previous one cannot satisfy the
    // check.
    engine::LogCapture log;
    HeroJoinInfos* block = Block();
    EXPECT_FLOAT_EQ(block->SetContent(c.teamPos), 0.0f) << c.what;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, c.log)) << c.what;
    EXPECT_TRUE(block->bars().empty()) << c.what;
    // The two cases take different paths here. The empty position never marked its block as
    // filled, so the refresh tries a whole fill again; the hero without a row did mark it, so the
    // refresh stops inside Find.
    block->RefresContent(c.teamPos);
    EXPECT_TRUE(block->bars().empty()) << c.what;
  }
}

TEST_F(BondBlocksTest, ABarIsAsHighAsItsDescriptionAndTwoHundred) {
  TpDetailJoinBar* bar = BondPrefabs::DetailBar(root, {});
  bar->gameObject()->SetActive(true);
  // Default data has no members and empty texts, leaving just the label's own height and the fixed
  // 200.
  JoinDetailData none;
  const float h = bar->onSetJoinInfo(none);
  EXPECT_FLOAT_EQ(h, static_cast<float>(bar->mLabelDes->height() + 200));
  EXPECT_TRUE(bar->HeroJoins.empty());  // a bond without a row has no cards
  EXPECT_TRUE(bar->mLabelTitle->text().empty());
}

TEST_F(BondBlocksTest, TheTalentListMarksTheStagesReached) {
  TpDetailInfoTalent* list = BondPrefabs::TalentList(root, {});
  // A series without talents gives the fixed height and no bars, so the two bars counted below
  // come from the next call alone.
  EXPECT_FLOAT_EQ(list->SetTalentDetails(3, 0), 70.0f);  // Lin's series has no talents
  EXPECT_TRUE(list->bars().empty());
  EXPECT_FALSE(list->mTpTalentBar->gameObject()->activeSelf());
  // Evolution 1 lies between the two talent stages, 0 and 2, so one is reached and the other is
  // not.
  const float h = list->SetTalentDetails(9210010, 1);
  ASSERT_EQ(list->bars().size(), 2u);
  const TpDetailInfosBar* first = list->bars()[0].get();
  const TpDetailInfosBar* second = list->bars()[1].get();
  EXPECT_EQ(first->mLabelTitle->text(), "【Poise】");
  EXPECT_EQ(first->mLabelDes->text(), "[00800f]calm (evolution 0)");
  EXPECT_EQ(second->mLabelDes->text(), "[140500]swift (evolution 2)");  // still ahead
  EXPECT_FLOAT_EQ(first->transform()->localPosition().y, -10.0f);
  // The first bar's height plus the gap of 10 below its start at -10.
  const float y2 = -10.0f - (static_cast<float>(first->mLabelDes->height()) + 10.0f);
  EXPECT_FLOAT_EQ(second->transform()->localPosition().y, y2);
  // Cast to int as in SetContent, so that both sides drop fractions in the same way.
  const int bottom = static_cast<int>(y2 - (static_cast<float>(second->mLabelDes->height()) + 10.0f));
  EXPECT_EQ(list->mWidget->height(), 20 - bottom);
  EXPECT_EQ(list->mFramWidget->height(), 90 - bottom);
  // The returned height is the inner widget's plus 15; the frame's larger height is not part of
  // it.
  EXPECT_FLOAT_EQ(h, static_cast<float>(20 - bottom + 15));
}

}  // namespace
