/*
 * Opens the equipment popups on a prepared player, team and bag, plays server replies and taps
 * into them, and compares labels, flags and sent requests with worked numbers. The fixture sets
 * the common state, and a test that needs other items replaces the bag before it opens its popup.
 * Replies, timers and requests take effect as frames are stepped, so a Frames call usually stands
 * between an action and its check. The last test builds the small widgets directly, without a
 * popup.
 */
#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "drop/module_drop.pb.h"
#include "engine/random.h"
#include "equip/equip_detail_popup.h"
#include "equip/equip_evolution.h"
#include "equip/equip_jing_lian.h"
#include "equip/equip_small_widgets.h"
#include "equip/equip_test_support.h"
#include "hero/module_hero.pb.h"
#include "prefab_kit/layout_test_support.h"

namespace {

using playertest::Grid;
using playertest::TeamEntry;

// Builds a bag entry for one piece of equipment: count 1, type 3. A maxExp of 0 makes the piece
// count as fully refined, which the refine tests rely on.
module_props::PBPropsGrid2 RefinedPiece(int pos, int id, int level, int stars = 0, int exp = 0, int maxExp = 100) {
  module_props::PBPropsGrid2 g = Grid(pos, id, 1, 3, level, stars);
  g.mutable_props()->mutable_props_extend()->mutable_equip()->set_refine_degree(exp);
  g.mutable_props()->mutable_props_extend()->mutable_equip()->set_max_refine_degree(maxExp);
  return g;
}

class EquipTabsTest : public equiptest::Scene {
 protected:
  // Hero 1 wears the pieces from bag positions 10, 11 and 14 as parts 1, 2 and 3. The silver
  // equals the cost of advancing part 2 exactly, and the part 3 piece has a needed experience of
  // 0. Many expectations below depend on these numbers, so changing one here shifts several tests.
  EquipTabsTest() {
    player().level = 35;
    player().silver = 1000;
    AddHeroes({playertest::Hero(1, 10001, 30)});
    SetTeam({TeamEntry(0, 1, 0, {{1, 10}, {2, 11}, {3, 14}})});
    FillBag({RefinedPiece(10, 30001, 20, 4, 90), RefinedPiece(11, 31001, 3), RefinedPiece(14, 32001, 12, 5, 0, 0), Grid(20, 2101, 1, 2),
             Grid(21, 2102, 3, 2)});
  }
  EquipDetailPopup* OpenDetail(int part, EquipPartType type) {
    return OpenPopup<EquipDetailPopup>(EquipDetailPopup::kPath,
                                       Args({{"teamPos", 0}, {"index", part}, {"type", static_cast<int>(type)}}));
  }
  // Gives null both when the popup did not open and when another tab is showing, so the
  // ASSERT_TRUE after it catches either case.
  equip::EquipEvolution* Evolution(EquipDetailPopup* p) { return p ? dynamic_cast<equip::EquipEvolution*>(p->curBase()) : nullptr; }
  EquipJingLian* Refine(EquipDetailPopup* p) { return p ? dynamic_cast<EquipJingLian*>(p->curBase()) : nullptr; }
  // Plays the server's answer for one part; the tests call it without having sent a request first.
  void Advanced(int part) {
    module_hero::PBMsgEquipAdvancedRes res;
    res.set_equip_index(part);
    Reply(module_hero::ID_EQUIP_ADVANCED_RES, res, 1);
  }
};

TEST_F(EquipTabsTest, AdvancingShowsMaterialsCostAndTheNextPiece) {
  equip::EquipEvolution* tab = Evolution(OpenDetail(2, EquipPartType::Evolution));
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->nextExist());
  // There are four slots whatever the piece needs. Two materials fill the first two, and an unused
  // slot holds kEmptyId.
  ASSERT_EQ(tab->materials().size(), 4u);
  EXPECT_EQ(tab->materials()[0]->ItemId(), 2101);
  EXPECT_EQ(tab->materials()[1]->ItemId(), 2102);
  EXPECT_EQ(tab->materials()[2]->ItemId(), MaterialItem::kEmptyId);
  // Three stones of five needed: red, and no glow.
  EXPECT_EQ(tab->materials()[1]->_numLabel->text(), "3/5");
  EXPECT_EQ(tab->materials()[1]->_numLabel->color(), engine::Color::red());
  EXPECT_FALSE(tab->m_btnEffect->activeSelf());
  EXPECT_EQ(tab->mLabelEquipName2->text(), "Crown");
  EXPECT_EQ(tab->mLabelLevel2->text(), "1/35");
  EXPECT_EQ(tab->m_cost->text(), "1000");
}

TEST_F(EquipTabsTest, SilverEqualToTheCostGlowsAndABagChangeLeavesTheGlow) {
  // Three of 2101 and five of 2102 cover the materials, so silver is the one condition left to
  // decide the glow.
  FillBag({RefinedPiece(10, 30001, 20), RefinedPiece(11, 31001, 3), RefinedPiece(14, 32001, 12), Grid(20, 2101, 3, 2), Grid(21, 2102, 5, 2)});
  equip::EquipEvolution* tab = Evolution(OpenDetail(2, EquipPartType::Evolution));
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->m_btnEffect->activeSelf()) << "1000 silver for a cost of 1000";
  EXPECT_EQ(tab->m_cost->text(), "1000") << "not red";
  // One below the cost turns it red. The field is written directly, so the message is what tells
  // the open tab to refresh.
  player().silver = 999;
  MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  EXPECT_EQ(tab->m_cost->text(), "[ff0000]1000");
  // The stones drop to one and 2101 is gone. The counts must follow the bag message, although the
  // glow from the last refill stays.
  FillBag({RefinedPiece(10, 30001, 20), RefinedPiece(11, 31001, 3), RefinedPiece(14, 32001, 12), Grid(21, 2102, 1, 2)});
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  EXPECT_EQ(tab->materials()[1]->_numLabel->text(), "1/5");
  EXPECT_TRUE(tab->m_btnEffect->activeSelf()) << "only a refill sets the glow";
}

TEST_F(EquipTabsTest, TheAdvanceTimelineBurstsAfterTheLastDot) {
  FillBag({RefinedPiece(10, 30001, 20), RefinedPiece(11, 31001, 3), RefinedPiece(14, 32001, 12), Grid(20, 2101, 3, 2), Grid(21, 2102, 5, 2)});
  equip::EquipEvolution* tab = Evolution(OpenDetail(2, EquipPartType::Evolution));
  ASSERT_TRUE(tab);
  // Seeding comes right before the reply, and a second generator with the same seed predicts the
  // flight times. Its two draws must match the tab's in number, order and range; another random
  // draw in between would shift them.
  engine::Random::InitState(7);
  engine::RandomGenerator same(7);
  const float d1 = same.Range(0.2f, 0.5f);
  const float d2 = same.Range(0.2f, 0.5f);
  // The open tab shows part 2, so an answer for part 3 must start nothing.
  Advanced(3);
  EXPECT_TRUE(tab->dots().empty()) << "a reply for another part is ignored";
  Advanced(2);
  ASSERT_EQ(tab->dots().size(), 2u) << "one dot for each material shown";
  EXPECT_FALSE(tab->m_btnEvo->activeSelf());
  // The second slot's dot (the highest one) ends the flight: then the burst, and the new piece fades in for 1.5 s.
  const float flight = std::max(d1, d2) + 0.5f;
  EXPECT_GT(d2, d1) << "the seed makes the last slot's dot land last";
  // Looks the tween up afresh on each call, because it may not exist before the burst.
  auto fade = [&] { return tab->after()->GetComponent<uikit::TweenAlpha>(); };
  float t = 0;
  // Steps the scene up to an absolute time counted from the reply, since t carries over between
  // calls. It stops less than one step of 0.05 s short of the end, which is why the checks keep a
  // margin around each event.
  auto until = [&](float end) {
    while (t + 0.05f <= end) {
      Frame(0.05f);
      t += 0.05f;
    }
  };
  until(flight - 0.1f);
  EXPECT_FALSE(fade() && fade()->enabled()) << "no burst before the last dot lands";
  until(flight + 0.15f);
  ASSERT_TRUE(fade());
  EXPECT_TRUE(fade()->enabled());
  EXPECT_FALSE(tab->m_btnEvo->activeSelf());
  // The fade lasts 1.5 s from the landing, so the button is still away at 1.3 s and must be back
  // by 1.8 s.
  until(flight + 1.3f);
  EXPECT_FALSE(tab->m_btnEvo->activeSelf()) << "the new piece still fades in";
  until(flight + 1.8f);
  EXPECT_TRUE(tab->m_btnEvo->activeSelf());
  EXPECT_TRUE(tab->dots().empty());
}

TEST_F(EquipTabsTest, AnAdvanceWithoutMaterialsStillGivesTheButtonBack) {
  // The sword's chain names no material: no dot flies, the burst comes at once.
  AddRows(ConfigFile::equip_evo_config, "row { EquipId: 30009 Evolution: 2 NextEquipId: 0 }\n");
  // NextEquipId 0 in the row above ends the chain at 30009; this row and the next give that piece
  // its equipment and item data. All three go in before the popup opens.
  AddRows(ConfigFile::equip_config, "row { EquipId: 30009 Pos: 1 GrowId1: 1 GrowFactor1: 10000 QualityLevel: 60 }\n");
  AddRows(ConfigFile::item_config, "row { ItemId: 30009 ItemType: 3 ItemName: \"Blade\" ItemColor: 3 ItemRes: \"blade\" }\n");
  OpenWith({"EquipEvoConfig", "EquipGrowConfig", "GlyhpUnlockConfig"});
  equip::EquipEvolution* tab = Evolution(OpenDetail(1, EquipPartType::Evolution));
  ASSERT_TRUE(tab);
  Advanced(1);
  EXPECT_TRUE(tab->dots().empty());
  EXPECT_FALSE(tab->m_btnEvo->activeSelf());
  // 40 steps of 0.05 s make 2 s, longer than the 1.5 s fade that starts at once here.
  Frames(40, 0.05f);
  EXPECT_TRUE(tab->m_btnEvo->activeSelf());
}

TEST_F(EquipTabsTest, TheEndOfAChainHidesTheNextPieceButKeepsTheButton) {
  // Replaces the fixture's team, so that part 2 now holds the piece at bag position 12, the last
  // of its chain.
  SetTeam({TeamEntry(0, 1, 0, {{2, 12}})});
  FillBag({RefinedPiece(12, 31002, 4)});
  equip::EquipEvolution* tab = Evolution(OpenDetail(2, EquipPartType::Evolution));
  ASSERT_TRUE(tab);
  EXPECT_FALSE(tab->nextExist());
  EXPECT_FALSE(tab->after()->gameObject()->activeSelf());
  EXPECT_EQ(tab->mLabelEquipName2->text(), "");
  EXPECT_FALSE(tab->m_btnEffect->activeSelf());
  // The button still works at the end of the chain: a click sends exactly one request and leaves
  // the answer to the server.
  tab->OnClickBtnEvo();
  Frames(1);
  EXPECT_EQ(Bodies(module_hero::ID_EQUIP_ADVANCED_REQ).size(), 1u);
}

TEST_F(EquipTabsTest, MaterialCountsAndTheirBackground) {
  equip::EquipEvolution* tab = Evolution(OpenDetail(2, EquipPartType::Evolution));
  ASSERT_TRUE(tab);
  MaterialItem* slot = tab->materials()[0].get();
  // With 100 needed, 12 reports false and 100 reports true, so having exactly enough counts. The
  // background is 70 wide for the six characters of "12/100".
  slot->SetMaterial(2101, 100);
  EXPECT_FALSE(slot->SetMaterialNumInPack(12));
  EXPECT_EQ(slot->_numLabel->text(), "12/100");
  EXPECT_EQ(slot->_numBg->width(), 70);
  EXPECT_TRUE(slot->SetMaterialNumInPack(100));
}

TEST_F(EquipTabsTest, RefiningCountsExperienceAndSilver) {
  EquipJingLian* tab = Refine(OpenDetail(1, EquipPartType::JingLian));
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->cells().size(), 2u);
  // The grid runs by refine experience: the stone (10) before the ore (30).
  EquipJLItem* stone = tab->cells()[0].get();
  EquipJLItem* ore = tab->cells()[1].get();
  ASSERT_EQ(stone->ItemId(), 2102);
  ASSERT_EQ(ore->ItemId(), 2101);
  EXPECT_EQ(tab->mLabelExp->text(), "90/100");
  // The piece starts at 90 of 100 and the ore adds 30. The label stops at 100/100 while curExp
  // keeps the real 120, and the price covers all 30 points, not just the 10 that were missing.
  tab->onClickExpItem(ore);
  EXPECT_EQ(tab->mLabelExp->text(), "100/100");
  EXPECT_EQ(tab->mLabelCoin->text(), "4500") << "30 experience at 150 silver each";
  EXPECT_EQ(ore->ItemNum(), 0);
  EXPECT_TRUE(ore->selected());
  // The piece is already full, so this tap must leave both the experience and the three stones
  // alone.
  tab->onClickExpItem(stone);
  EXPECT_EQ(tab->curExp(), 120) << "full: further taps are ignored";
  EXPECT_EQ(stone->ItemNum(), 3);
  // Taking the ore back undoes the whole tap: 120 falls to 90, the price to 0, and the ore's count
  // returns to 1.
  tab->onClickMunisExp(ore);
  EXPECT_EQ(tab->mLabelExp->text(), "90/100");
  EXPECT_EQ(tab->mLabelCoin->text(), "0");
  EXPECT_EQ(ore->ItemNum(), 1);
  EXPECT_FALSE(ore->selected());
  // The entry taken back to 0 goes with the request.
  tab->OnJingLian();
  Frames(1);
  const std::vector<std::string> sent = Bodies(module_hero::ID_EQUIP_REFINE_REQ);
  ASSERT_EQ(sent.size(), 1u);
  module_hero::PBMsgEquipRefineReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0]));
  // Just the ore is listed, with the number 0. The stone is absent because its tap was ignored.
  ASSERT_EQ(req.drop_list().props_list_size(), 1);
  EXPECT_EQ(req.drop_list().props_list(0).props_info_id(), 2101);
  EXPECT_EQ(req.drop_list().props_list(0).props_num(), 0);
  EXPECT_EQ(req.drop_list().props_list(0).props_type(), 2);
  // Stars now and next.
  EXPECT_EQ(tab->mSpriteStar1->spriteNames(), (std::vector<std::string>(4, "icon_xin1")));
  EXPECT_EQ(tab->mSpriteStar2->spriteNames(), (std::vector<std::string>{"icon_sun1"}));
}

TEST_F(EquipTabsTest, AFullyRefinedPieceShowsTheTipAndTakesNoMaterial) {
  EquipJingLian* tab = Refine(OpenDetail(3, EquipPartType::JingLian));
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->full());
  EXPECT_TRUE(tab->mGoTip->activeSelf());
  EXPECT_EQ(tab->mGoTip->GetComponent<uikit::UILabel>()->text(), "Equip_JingL_Tip") << "needed experience 0";
  EXPECT_FALSE(tab->mBtnJingl->activeSelf());
  EXPECT_EQ(tab->mLabelFirst2->text(), "");
  // A tap on a full piece must add no cost, so the price stays 0 even though the grid still has
  // cells.
  tab->onClickExpItem(tab->cells()[0].get());
  EXPECT_EQ(tab->curCoin(), 0);
}

TEST_F(EquipTabsTest, RefineCellsLieInRowsOfFour) {
  // Cells are 92 apart, four to a row, with y going down. Index 5 is column 1 of row 1, hence (92,
  // -92), and index 3 ends the first row at 3 * 92 = 276.
  EXPECT_EQ(EquipJingLian::getPositionByNum(0), engine::Vector3(0, 0, 0));
  EXPECT_EQ(EquipJingLian::getPositionByNum(3), engine::Vector3(276, 0, 0));
  EXPECT_EQ(EquipJingLian::getPositionByNum(5), engine::Vector3(92, -92, 0));
}

TEST_F(EquipTabsTest, ResonanceShowsTheLowestLevelsRowsAndTheNext) {
  // The worn levels are 32, 28 and 40. The lowest, 28, sets the resonance, so the next step at 30
  // is still 2 levels away.
  FillBag({RefinedPiece(10, 30001, 32), RefinedPiece(11, 31001, 28), RefinedPiece(14, 32001, 40)});
  auto* popup = OpenPopup<EquipResonatePopup>(EquipResonatePopup::kPath, Args({{"teamPos", 0}}));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->centerLevel(), 28);
  EXPECT_EQ(popup->resoLevel(), 2);
  ASSERT_EQ(popup->values().size(), 3u);
  // Value1 is the bonus in force now and Value2 the one at the next level. A bonus that first
  // appears at the next level shows "0" as its current value.
  EXPECT_EQ(Text(popup->values()[1].get(), "Value1"), "2.5%");
  EXPECT_EQ(Text(popup->values()[1].get(), "Value2"), "3%");
  EXPECT_EQ(Text(popup->values()[2].get(), "Value1"), "0") << "the current level has only two bonuses";
  EXPECT_EQ(popup->mResonateItems[1]->mLabelBarLevel->text(), "28/30");
  // The list counts from 0 and the parts from 1, so item 2 opens the detail popup on part 3.
  popup->mResonateItems[2]->OnClick();
  Frames(1);
  EXPECT_TRUE(IsOpen(EquipDetailPopup::kPath));
  auto* detail = Open<EquipDetailPopup>(EquipDetailPopup::kPath);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->curIndex(), 3);
  EXPECT_EQ(detail->partType(), EquipPartType::Upgrade);
  EXPECT_TRUE(IsOpen(EquipResonatePopup::kPath)) << "closed 0.2 s later";
  Frames(3);
  EXPECT_FALSE(IsOpen(EquipResonatePopup::kPath));
}

// The levels, all four pieces and the bonus lines lie on the scroll frame's ground, clear of
// its title and rollers.
TEST_F(EquipTabsTest, ResonanceShowsItsLevelsPiecesAndBonusesInsideItsFrame) {
  ShippedTexts();
  FillBag({RefinedPiece(10, 30001, 32), RefinedPiece(11, 31001, 28), RefinedPiece(14, 32001, 40)});
  auto* popup = OpenPopup<EquipResonatePopup>(EquipResonatePopup::kPath, Args({{"teamPos", 0}}));
  ASSERT_TRUE(popup);
  Frames(5);
  // The frame is looked up under the name of an instantiated copy, so it has to be in place by the
  // time the frames above have run.
  const engine::Transform* frame = popup->transform()->Find("Center/ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(popup->mLabelTitle2->text().empty());
  ASSERT_EQ(popup->values().size(), 3u);
  std::vector<const engine::Transform*> parts = {popup->mLabelTitle1->transform(), popup->mLabelTitleValue1->transform(),
                                                 popup->mLabelTitle2->transform(), popup->mLabelTitleValue2->transform(),
                                                 popup->mTransRoot.get()};
  for (const auto& piece : popup->mResonateItems) parts.push_back(piece->transform());
  // OffFrame yields an empty text for a part that lies inside the frame. Comparing with "" makes a
  // failure print what it found, and the name tells which part it was.
  for (const engine::Transform* t : parts) EXPECT_EQ(prefab_kit::layout::OffFrame(frame, t), "") << t->name();
  EXPECT_FALSE(prefab_kit::layout::Overlap(popup->transform()->Find("Pieces"), popup->mTransRoot.get()));
}

TEST_F(EquipTabsTest, SmallWidgets) {
  // Checks both borders of the hero id range from inside and outside, where an off-by-one would
  // show.
  EXPECT_FALSE(CheckRole::checkRoleByHeroId(300000));
  EXPECT_TRUE(CheckRole::checkRoleByHeroId(300001));
  EXPECT_TRUE(CheckRole::checkRoleByHeroId(300999));
  EXPECT_FALSE(CheckRole::checkRoleByHeroId(301000));
  EXPECT_TRUE(CheckRole::checkRoleBySeriesId(3001));
  EXPECT_FALSE(CheckRole::checkRoleBySeriesId(3003));

  engine::GameObject* go = engine::GameObject::Create("Bar");
  // No arrow is assigned, so the calls below also cover a bar with a missing widget. The join type
  // stays at its default, the plus.
  auto* bar = go->AddComponent<EquipProBar>();
  bar->mTitle = engine::GameObject::Create("T", go->transform())->AddComponent<uikit::UILabel>();
  bar->mStart = engine::GameObject::Create("S", go->transform())->AddComponent<uikit::UILabel>();
  bar->mEnd = engine::GameObject::Create("E", go->transform())->AddComponent<uikit::UILabel>();
  bar->mPlus = engine::GameObject::Create("P", go->transform())->AddComponent<uikit::UILabel>();
  // No colour was set, so _color is still -1 and the expected texts carry the inline tags.
  bar->setStart("Attack", "10");
  bar->set_eNumber("30");
  EXPECT_EQ(bar->mTitle->text(), "[fffc00]Attack:");
  EXPECT_EQ(bar->mPlus->text(), "[00ff0c]+");
  EXPECT_EQ(bar->mEnd->text(), "[00ff0c]30");
  bar->set_eNumber("");
  EXPECT_FALSE(bar->mEnd->gameObject()->activeSelf());

  engine::GameObject* area = engine::GameObject::Create("Area");
  // The collider has to be on the object before Start runs, because ItemCollision fetches it there
  // once.
  area->AddComponent<engine::BoxCollider>();
  auto* collision = area->AddComponent<ItemCollision>();
  // One frame lets Start run; before it collider() is null.
  Frames(1);
  ASSERT_TRUE(collision->collider());
  EXPECT_FALSE(collision->collider()->enabled) << "starts switched off";
  collision->set_Enable(true);
  EXPECT_TRUE(collision->collider()->enabled);
}

}  // namespace
