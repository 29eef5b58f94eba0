/*
 * Drives the equipment popups through GoogleTest with a made-up player, team and bag, and checks
 * their texts, layout, drawing order and the requests they send. A test opens a popup by its path
 * with arguments, calls its tap handlers directly, reads outgoing messages with Bodies and plays
 * the server's part with Reply. Several tests replace the team or the bag; when the popup is
 * already open they follow that with Refresh or Show so it redraws. Frames has to run between many
 * actions and their checks, since popups open, close and animate over frames. Parts are numbered
 * from 1, while mEquips and the strip's items are indexed from 0.
 */
#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "engine/atomic_file.h"
#include "engine/instantiate.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/resources.h"
#include "equip/equip_change_popup.h"
#include "equip/equip_detail_popup.h"
#include "equip/equip_team_popup.h"
#include "equip/equip_test_support.h"
#include "equip/equip_upgrate.h"
#include "hero/module_hero.pb.h"
#include "hud/money_bar.h"
#include "prefab_kit/layout_test_support.h"
#include "widgets/colors/const_define.h"
#include "props/module_props.pb.h"
#include "uikit/draw_order.h"
#include "widgets/controls/ui_gesture.h"

namespace {

using playertest::Grid;
using playertest::TeamEntry;

// pos is the bag position by which a team entry points at its worn piece, so it must match the
// second number of the entry's pair: {1, 10} wears Piece(10, ...) on part 1.
module_props::PBPropsGrid2 Piece(int pos, int id, int level, int stars = 0) { return Grid(pos, id, 1, 3, level, stars); }

// Holds the shared starting data and the helpers that open a popup or deliver a server answer.
// Expected numbers throughout the tests, such as "30/35" or the order 13, 11, 12, are worked out
// from this data, so changing a piece or level here changes them.
class EquipScreensTest : public equiptest::Scene {
 protected:
  // The role's level 35 is the second number of the "30/35" labels, and 100000 silver covers the
  // sword's strengthening cost of 3000.
  EquipScreensTest() {
    player().level = 35;
    player().silver = 100000;
    player().roleName = "Lady Wen";
    AddHeroes({playertest::Hero(1, 10001, 30), playertest::Hero(2, 10002, 30)});
    // Position 0 wears the sword (part 1) and the robe (part 3); position 1 wears the crown.
    SetTeam({TeamEntry(0, 1, 0, {{1, 10}, {3, 14}}), TeamEntry(1, 2, 1, {{2, 12}})});
    // Worn pieces stay in the bag: 10 and 14 are worn by position 0 and 12 by position 1. That
    // leaves the hats 11 and 13 free, and no piece at all for part 4.
    FillBag({Piece(10, 30001, 30, 7), Piece(11, 31001, 3), Piece(12, 31002, 5), Piece(13, 31003, 3),
             Piece(14, 32001, 12), Grid(20, 2101, 5, 2)});
  }
  EquipTeamPopup* OpenTeam(int teamPos = 0) {
    return OpenPopup<EquipTeamPopup>(EquipTeamPopup::kPath, Args({{"teamPos", teamPos}}));
  }
  // part counts from 1 and is passed as "index". Type 1 lands on the strengthening tab, and the
  // tests that go on to use UpgradeTab pass 2.
  EquipDetailPopup* OpenDetail(int teamPos, int part, int type = 1) {
    return OpenPopup<EquipDetailPopup>(EquipDetailPopup::kPath,
                                       Args({{"teamPos", teamPos}, {"index", part}, {"type", type}}));
  }
  // Gives null when the tab now shown is not the strengthening one, so callers assert the result.
  // The popup itself must not be null, as it is dereferenced first.
  EquipUpgrate* UpgradeTab(EquipDetailPopup* popup) { return dynamic_cast<EquipUpgrate*>(popup->curBase()); }
  // The one-click strengthening answer of team position 0 with these old levels, and its popup.
  EquipsUpPopup* OneClickResult(const std::vector<int>& oldLevels) {
    // One old level per worn piece, in part order. The popup compares them with the levels now in
    // the bag: {28, 12} against a sword at 30 and a robe at 12 leaves one risen piece, so one row.
    module_hero::PBMsgUpgradeEquipAllRes res;
    res.set_team_pos(0);
    for (int level : oldLevels) res.add_equip_old_level(level);
    Reply(module_hero::ID_UPGRADE_EQUIP_ALL_RES, res, 4);
    return Open<EquipsUpPopup>(EquipsUpPopup::kPath);
  }
  // The server's strengthening answer with these crits.
  void Strengthened(std::vector<int> crits) {
    // Each number stands for one strengthening step, which raises the level by one plus that
    // number. With an empty list the loop never touches mutable_crit, so the answer carries no
    // crit message at all.
    module_hero::PBMsgUpgradeEquipRes res;
    res.set_type(module_hero::E_UPGRADE_EQUIP_COMMON);
    for (int c : crits) res.mutable_crit()->add_crit_num(c);
    Reply(module_hero::ID_UPGRADE_EQUIP_RES, res, 1);
  }
};

TEST_F(EquipScreensTest, SlotsShowLockEmptyAndWornParts) {
  EquipTeamPopup* team = OpenTeam();
  ASSERT_TRUE(team);
  EXPECT_EQ(Text(team, "Hero"), "Mei");
  // Index 0 is part 1 and node "Equips/Equip1", so the hat, part 2, is mEquips[1] and the shoes,
  // part 4, are mEquips[3].
  EquiPLevelShow* sword = team->mEquips[0].get();
  EquiPLevelShow* hat = team->mEquips[1].get();
  EquiPLevelShow* shoes = team->mEquips[3].get();
  ASSERT_TRUE(sword && hat && shoes);
  EXPECT_FALSE(sword->stateNull());
  EXPECT_EQ(Text(team, "Equips/Equip1/Level"), "30");
  ASSERT_TRUE(sword->mSpriteStar);
  // The sword's seven stars are packed into three sprites here, unlike the detail screen, whose
  // star strip is 7 * 63 wide for the same piece.
  EXPECT_EQ(sword->mSpriteStar->spriteNames(), (std::vector<std::string>{"icon_sun1", "icon_xin1", "icon_xin1"}));
  EXPECT_FALSE(Active(team, "Equips/Equip1/Evo")) << "a sword whose next piece has no advance row";
  // The hat part is empty and the bag holds free hats; the shoes part has none at all.
  EXPECT_TRUE(hat->stateNull());
  EXPECT_TRUE(Active(team, "Equips/Equip2/Have"));
  EXPECT_FALSE(Active(team, "Equips/Equip2/None"));
  EXPECT_TRUE(Active(team, "Equips/Equip4/None"));
  EXPECT_EQ(shoes->card()->ItemId(), -5);
  // With no shoes in the bag there is nothing to choose from, so the tap leads to the item sources
  // and not to the change list.
  shoes->OnClick();
  Frames(3);
  EXPECT_TRUE(IsOpen("panels/ItemCollectPopup"));
}

// A piece another position wears does not count as available to an empty slot, though it is still
// in the bag and the change list would offer it as "Take over".
TEST_F(EquipScreensTest, AnEmptyPartWhosePiecesOthersWearLeadsToTheItemSources) {
  // Position 1 wears the only robe-like piece? Its shoes and robe are empty; the crown is worn by it.
  FillBag({Piece(12, 31002, 5)});
  EquipTeamPopup* team = OpenTeam(0);
  ASSERT_TRUE(team);
  EquiPLevelShow* hat = team->mEquips[1].get();
  EXPECT_TRUE(Active(team, "Equips/Equip2/None")) << "the only hat is worn by position 1";
  hat->OnClick();
  Frames(3);
  auto* sources = Open<PanelBase>("panels/ItemCollectPopup");
  ASSERT_TRUE(sources);
  EXPECT_EQ(sources->bundle()->getValue<int>("item_id"), 12200);
}

TEST_F(EquipScreensTest, BelowTheUnlockLevelASlotIsLockedAndDead) {
  // Set before the popup opens, so the slots are drawn for level 5 from the start.
  player().level = 5;
  EquipTeamPopup* team = OpenTeam();
  ASSERT_TRUE(team);
  EXPECT_TRUE(Active(team, "Equips/Equip2/Lock"));
  EXPECT_FALSE(Active(team, "Equips/Equip2/Have"));
  EXPECT_FALSE(Active(team, "Equips/Equip2/None"));
  // Part 1 does wear the sword, yet its level is hidden: the lock goes before whatever the slot
  // holds.
  EXPECT_FALSE(Active(team, "Equips/Equip1/Level"));
  // Free hats are in the bag, so without the lock this tap would have something to offer. The
  // check that the change list stays closed therefore tests the lock itself.
  team->mEquips[1]->OnClick();
  Frames(3);
  EXPECT_FALSE(IsOpen(EquipChangePopup::kPath));
}

TEST_F(EquipScreensTest, AdvanceMarkGreyWhenShortAndColouredWhenReady) {
  // Piece 11 can be advanced, unlike the sword, so its slot has a mark to show.
  SetTeam({TeamEntry(0, 1, 0, {{2, 11}})});
  EquipTeamPopup* team = OpenTeam();
  ASSERT_TRUE(team);
  auto* evo = At(team, "Equips/Equip2/Evo");
  ASSERT_TRUE(evo);
  auto* mark = evo->GetComponent<uikit::UISprite>();
  EXPECT_TRUE(evo->activeSelf());
  EXPECT_FLOAT_EQ(mark->saturation, 0.0f) << "ore held, stones short: status 1";
  // FillBag replaces the whole bag, so piece 11 has to be listed again or the slot would lose what
  // it wears. The new entry, 2102 at position 21, is what was short before.
  FillBag({Piece(11, 31001, 3), Grid(20, 2101, 1, 2), Grid(21, 2102, 5, 2)});
  // An open popup is redrawn by hand here. The check after it reads the sprite fetched earlier, so
  // Refresh has to recolour that same sprite and not build another.
  team->Refresh();
  EXPECT_FLOAT_EQ(mark->saturation, 1.0f) << "everything held: status 2";
}

TEST_F(EquipScreensTest, TheChangeListOrdersCandidatesAndWearsThePickedOne) {
  auto* list = OpenPopup<EquipChangePopup>(EquipChangePopup::kPath, Args({{"teamPos", 0}, {"index", 2}}));
  ASSERT_TRUE(list);
  // Free pieces first (the two hats of colour 2, the higher id first), then the crown position 1 wears.
  std::vector<int> order;
  for (const auto& g : list->candidates()) order.push_back(g.pos());
  // 13 is id 31003 and 11 is id 31001, so the higher id leads. The crown at 12 has level 5 against
  // their 3 but still comes last, because it is worn.
  EXPECT_EQ(order, (std::vector<int>{13, 11, 12}));
  ASSERT_EQ(list->rows().size(), 3u);
  const float ys[] = {160, 0, -160};
  for (size_t i = 0; i < 3; ++i) {
    const auto* tween = list->rows()[i]->GetComponent<uikit::TweenPosition>();
    ASSERT_TRUE(tween);
    EXPECT_FLOAT_EQ(tween->from.x, 640);
    EXPECT_FLOAT_EQ(tween->to.x, 0);
    EXPECT_FLOAT_EQ(tween->to.y, ys[i]);
    // Rows start one after another: delays of 0, 0.02 and 0.04 for the three rows.
    EXPECT_FLOAT_EQ(tween->delay, 0.02f * static_cast<float>(i));
  }
  // The returned text is the helper's own wording for a missing label, so this pins that a row has
  // no label under that name.
  EXPECT_EQ(Text(list->rows()[0].get(), "Label"), "(no label Label)");
  EXPECT_EQ(list->rows()[0]->mLabelBtn->text(), "Wear");
  // The button's wording depends on whether someone wears the piece: the crown in the last row
  // would be taken from position 1, whose hero is named beside it.
  EXPECT_EQ(list->rows()[2]->mLabelBtn->text(), "Take over");
  EXPECT_EQ(list->rows()[2]->EquipUser->text(), "Zhao");
  EXPECT_EQ(list->rows()[0]->mLabelPropety1->text(), "Defence: 36");
  // Slid in, the three entries lie on the frame's ground under its title bar.
  Frames(10);
  const engine::Transform* frame = list->transform()->Find("Center/RectFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  for (const auto& row : list->rows())
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, row->transform()), "") << row->gameObject()->name();

  // The second row is the piece at bag position 11, which is the position the request must carry
  // along with part 2.
  list->rows()[1]->OnWearTap();
  Frames(2);
  const std::vector<std::string> wear = Bodies(module_hero::ID_WEAR_EQUIP_REQ);
  ASSERT_EQ(wear.size(), 1u);
  module_hero::PBMsgWearEquipReq req;
  ASSERT_TRUE(req.ParseFromString(wear[0]));
  EXPECT_EQ(req.team_pos(), 0);
  ASSERT_EQ(req.equip_list_size(), 1);
  EXPECT_EQ(req.equip_list(0).props_index(), 2);
  EXPECT_EQ(req.equip_list(0).props_pos(), 11);
  // No Reply is made in this test, so the list must close on the tap itself and not on the
  // server's answer.
  EXPECT_FALSE(IsOpen(EquipChangePopup::kPath)) << "closed before any reply";
}

// The change list builds the detail screen's template a few frames after it starts, so the slot's
// tap after a piece is worn copies it without building it; a template no detail was copied from
// can be dropped again, one a detail was copied from stays.
TEST_F(EquipScreensTest, TheChangeListBuildsTheDetailTemplateAheadAndOnlyAnUnusedOneIsDropped) {
  // The money bar's template, which the scene leaves out, is built with it.
  struct BarPrefab {
    BarPrefab() {
      engine::Resources::RegisterPrefab(NewMoneyBar::kPath, [] { return engine::GameObject::Create("NewMoneyBar"); });
    }
    ~BarPrefab() { engine::Resources::UnregisterPrefab(NewMoneyBar::kPath); }
  } bar;
  // The first pass never opens the detail screen, so the drop succeeds and both templates go. The
  // second opens and closes it once, so the drop is refused and both stay loaded.
  for (const bool detailOpened : {false, true}) {
    // Both templates are unloaded first, or one left from earlier would make the check that
    // nothing is loaded yet fail.
    engine::Resources::UnloadPrefab(EquipDetailPopup::kPath);
    engine::Resources::UnloadPrefab(NewMoneyBar::kPath);
    pm().ShowPopup(EquipChangePopup::kPath, Args({{"teamPos", 0}, {"index", 2}}));
    // Two frames are enough to open the list but must be too few to build the template. The
    // further kDetailAheadFrames frames then have to bring it in.
    Frames(2);
    ASSERT_TRUE(IsOpen(EquipChangePopup::kPath)) << detailOpened;
    EXPECT_FALSE(engine::Resources::IsPrefabLoaded(EquipDetailPopup::kPath)) << detailOpened;
    Frames(EquipChangePopup::kDetailAheadFrames);
    EXPECT_TRUE(engine::Resources::IsPrefabLoaded(EquipDetailPopup::kPath)) << detailOpened;
    EXPECT_TRUE(engine::Resources::IsPrefabLoaded(NewMoneyBar::kPath)) << detailOpened;
    pm().ClosePopup(EquipChangePopup::kPath);
    Frames(2);
    if (detailOpened) {
      // Opening the screen is what copies the template. Closing it again does not make the
      // template count as unused.
      ASSERT_TRUE(OpenDetail(0, 1)) << detailOpened;
      pm().ClosePopup(EquipDetailPopup::kPath);
      Frames(2);
    }
    EXPECT_EQ(EquipDetailPopup::DropUnusedTemplate(), !detailOpened) << detailOpened;
    EXPECT_EQ(engine::Resources::IsPrefabLoaded(EquipDetailPopup::kPath), detailOpened) << detailOpened;
    EXPECT_EQ(engine::Resources::IsPrefabLoaded(NewMoneyBar::kPath), detailOpened) << detailOpened;
    // Dropped or kept, a second call finds nothing of its own to drop.
    EXPECT_FALSE(EquipDetailPopup::DropUnusedTemplate()) << detailOpened;
  }
}

TEST_F(EquipScreensTest, TheDetailScreenShowsItsBackgroundPictureOrHidesItsPlace) {
  EquipDetailPopup* bare = OpenDetail(0, 1);
  ASSERT_TRUE(bare);
  Frames(3);
  ASSERT_TRUE(bare->mTexBackGround);
  EXPECT_EQ(bare->mTexBackGround->mainTexture(), nullptr);
  // The place is hidden by a scale of 0 and shown by a scale of 1, so the scale is what to check,
  // not whether the object is active.
  EXPECT_EQ(bare->mTexBackGround->transform()->localScale().x, 0.0f) << "no picture: its place is hidden";
  // The first popup is closed before the picture is written, so the second one looks for the file
  // afresh when it opens.
  pm().CloseAllPopups();
  Frames(3);
  ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / "textures/backgrounds/xinji.png",
                                          engine::media_fixtures::Png(64, 96)));
  EquipDetailPopup* detail = OpenDetail(0, 1);
  ASSERT_TRUE(detail);
  Frames(3);
  ASSERT_NE(detail->mTexBackGround->mainTexture(), nullptr);
  // The written picture is 64 by 96, so a width of 64 shows that this very file was loaded.
  EXPECT_EQ(detail->mTexBackGround->mainTexture()->width(), 64);
  EXPECT_EQ(detail->mTexBackGround->transform()->localScale().x, 1.0f);
}

TEST_F(EquipScreensTest, TheWearReplyRedrawsTheTeamAndTheDetailScreen) {
  EquipTeamPopup* team = OpenTeam();
  EquipDetailPopup* detail = OpenDetail(0, 1);
  ASSERT_TRUE(team && detail);
  EXPECT_TRUE(team->mEquips[1]->stateNull());
  module_hero::PBMsgWearEquipRes res;
  auto* entry = res.add_team_props_list();
  entry->set_team_pos(0);
  entry->set_props_type(1);
  // The first entry puts piece 13 on part 1 and the second puts piece 11 on part 2. Piece 13 is a
  // cap at level 3, hence the level "3" and the name "Cap" checked below, although part 1 held a
  // sword.
  entry->mutable_hero_props()->set_props_index(1);
  entry->mutable_hero_props()->set_props_pos(13);
  auto* hat = res.add_team_props_list();
  hat->set_team_pos(0);
  hat->set_props_type(1);
  hat->mutable_hero_props()->set_props_index(2);
  hat->mutable_hero_props()->set_props_pos(11);
  Reply(module_hero::ID_WEAR_EQUIP_RES, res);
  // The recorder does not list this event, so a count of 0 says nothing about whether it was sent.
  // The redrawn popups are the proof.
  EXPECT_EQ(BusSeen(MsgID::EQUIP_CHANGE_REFRESH), 0) << "not in the screen recorder";
  EXPECT_FALSE(team->mEquips[1]->stateNull()) << "the team redrew on the change event";
  EXPECT_EQ(Text(team, "Equips/Equip1/Level"), "3");
  ASSERT_TRUE(detail->props());
  EXPECT_EQ(detail->props()->pos(), 13) << "the detail screen shows the new weapon";
  EXPECT_EQ(Text(detail, "Name"), "Cap");
}

TEST_F(EquipScreensTest, TheDetailScreenOpensOnStrengtheningAndStepsThroughWornParts) {
  EquipDetailPopup* detail = OpenDetail(0, 3, 1);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->partType(), EquipPartType::Upgrade);
  EXPECT_EQ(detail->titleKey(), "EquipPart_Title_Up");
  EXPECT_EQ(Text(detail, "Name"), "Robe");
  // The strip: the four parts, 130 apart, the shown one selected, empty parts marked.
  ASSERT_TRUE(detail->mEquipTop);
  ASSERT_EQ(detail->mEquipTop->items().size(), 4u);
  // The fourth item sits three gaps from the first: 3 * 130 = 390.
  EXPECT_FLOAT_EQ(detail->mEquipTop->items()[3]->transform()->localPosition().x, 390.0f);
  EXPECT_TRUE(detail->mEquipTop->items()[2]->selected());
  EXPECT_TRUE(detail->mEquipTop->items()[1]->posEmpty());
  EXPECT_FALSE(detail->mEquipTop->items()[0]->posEmpty());
  EXPECT_FALSE(detail->mEquipTop->mGoEquipItem->activeSelf());
  // Stepping visits worn parts only. Position 0 wears 1 and 3, so the empty 4 and 2 are passed
  // over and 3 leads to 1.
  detail->Step(1);
  EXPECT_EQ(detail->curIndex(), 1) << "next from part 3 wraps to part 1";
  EXPECT_TRUE(detail->mEquipTop->items()[0]->selected());
  EXPECT_FALSE(detail->mEquipTop->items()[2]->selected());
  EXPECT_EQ(detail->mSpriteStars->width(), 7 * 63);
  detail->Step(-1);
  EXPECT_EQ(detail->curIndex(), 3) << "previous from part 1 wraps to part 3";
  // A slide to the left acts as next, so part 3 wraps to 1 again. A vertical slide changes
  // nothing.
  detail->OnSlide(static_cast<int>(UIGesture::Directions::Left));
  EXPECT_EQ(detail->curIndex(), 1);
  detail->OnSlide(static_cast<int>(UIGesture::Directions::Up));
  EXPECT_EQ(detail->curIndex(), 1);
  // The information tab: level against the role's, and the attributes.
  detail->OnTab(EquipPartType::Infos);
  Frames(1);
  EXPECT_EQ(Text(detail, "Tabs/Infos/Level"), "Lv.30/35");
  EXPECT_EQ(Text(detail, "Tabs/Infos/Prop1"), "Attack");
  EXPECT_EQ(Text(detail, "Tabs/Infos/Value1"), "335");
  EXPECT_EQ(Text(detail, "Tabs/Infos/Prop2"), "");
  // Closing tells the team screen.
  detail->Close();
  Frames(4);
  EXPECT_FALSE(IsOpen(EquipDetailPopup::kPath));

  SetTeam({TeamEntry(0, 1, 0, {{2, 11}})});
  EquipDetailPopup* single = OpenDetail(0, 2);
  ASSERT_TRUE(single);
  single->Step(1);
  // Part 3 is empty for this team, so picking it on the strip is refused just as the step is.
  single->OnStripSelect(3);
  EXPECT_EQ(single->curIndex(), 2) << "one worn piece: nowhere to go";
}

// Each tab, the card and the name lines lie on the frame's ground, none under its title bar or rollers.
TEST_F(EquipScreensTest, TheDetailScreensContentLiesInsideItsFrame) {
  EquipDetailPopup* detail = OpenDetail(0, 1, 2);
  ASSERT_TRUE(detail);
  engine::Transform* frame = detail->mTranCenterRoot->Find("ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  // Each tab has its own content, so the layout is measured anew for each, after two frames for
  // the switch to settle.
  for (EquipPartType tab : {EquipPartType::Infos, EquipPartType::Upgrade, EquipPartType::Evolution, EquipPartType::JingLian}) {
    detail->OnTab(tab);
    Frames(2);
    SCOPED_TRACE(static_cast<int>(tab));
    engine::Transform* tabs = detail->transform()->Find("Tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, tabs), "");
    for (const char* part : {"Name", "Level", "Stars", "CardArea"}) {
      engine::Transform* t = detail->transform()->Find(part);
      ASSERT_NE(t, nullptr) << part;
      EXPECT_EQ(prefab_kit::layout::OffFrame(frame, t), "") << part;
    }
  }
  // The tab buttons stand above the frame, clear of its title bar.
  for (const char* button : {"TabInfo", "TabUp", "TabEvo", "TabJL"})
    EXPECT_FALSE(prefab_kit::layout::Overlap(detail->transform()->Find(button), frame->Find("top"))) << button;
}

// Four strengthened pieces: their rows lie on the frame, the first under its title bar.
TEST_F(EquipScreensTest, TheOneClickResultsRowsLieInsideItsFrame) {
  ASSERT_TRUE(OpenTeam());
  EquipsUpPopup* up = OneClickResult({28, 12});
  ASSERT_TRUE(up);
  ASSERT_EQ(up->rows().size(), 1u);
  engine::Transform* frame = up->transform()->Find("Center/RectFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  for (int i = 0; i < 4; ++i) {
    // Only the sword rose, so only one real row exists. Rows two to four are copies of it under
    // the same root, each mDis lower, to check a full list of four.
    engine::GameObject* row = i == 0 ? up->rows()[0]->gameObject() : engine::Instantiate(up->rows()[0]->gameObject(), up->mTransRoot.get());
    row->transform()->set_localPosition({0, -EquipsUpPopup::mDis * static_cast<float>(i), 0});
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, row->transform()), "") << "row " << i + 1;
  }
}

// A strengthened piece's name, in any quality's colour, reads on the plate under it.
TEST_F(EquipScreensTest, TheOneClickResultsNamesReadOnTheirPlates) {
  ASSERT_TRUE(OpenTeam());
  EquipsUpPopup* up = OneClickResult({28, 12});
  ASSERT_TRUE(up);
  ASSERT_EQ(up->rows().size(), 1u);
  Frames(2);
  engine::Transform* row = up->rows()[0]->transform();
  const engine::Transform* plateAt = row->Find("NamePlate");
  ASSERT_NE(plateAt, nullptr);
  const auto* plate = plateAt->GetComponent<uikit::UIWidget>();
  const auto* name = row->Find("Name")->GetComponent<uikit::UILabel>();
  EXPECT_FALSE(name->text().empty());
  EXPECT_EQ(prefab_kit::layout::Overhang(plateAt, name->transform()), "");
  // The plate must lie between the row's background and the name: above the background to be seen,
  // below the name so as not to cover it.
  EXPECT_LT(plate->depth(), name->depth());
  EXPECT_GT(plate->depth(), row->Find("Background")->GetComponent<uikit::UIWidget>()->depth());
  EXPECT_GE(prefab_kit::layout::Contrast(name->color(), plate->color()), 3.0f);
  // The row shows the sword's quality alone, so the other colours are taken straight from the
  // table and measured against the same plate.
  for (int quality = 0; quality <= 6; ++quality)
    EXPECT_GE(prefab_kit::layout::Contrast(ConstDefine::GetColor(quality), plate->color()), 3.0f) << quality;
}

// The frame's border lies over its ground; a row, its card and its texts lie over both.
TEST_F(EquipScreensTest, TheOneClickResultsRowsAreDrawnOverItsFrame) {
  ASSERT_TRUE(OpenTeam());
  EquipsUpPopup* up = OneClickResult({28, 12});
  ASSERT_TRUE(up);
  ASSERT_EQ(up->rows().size(), 1u);
  Frames(2);
  engine::Transform* frame = up->transform()->Find("Center/RectFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  const auto* border = frame->Find("frame")->GetComponent<uikit::UIWidget>();
  const auto* ground = frame->Find("bg")->GetComponent<uikit::UIWidget>();
  EXPECT_TRUE(uikit::DrawnOver(border, ground));
  const auto widgets = up->rows()[0]->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false);
  // Guards the loop below, which would pass without checking anything if the row had no widgets.
  ASSERT_GT(widgets.size(), 5u);
  // The border is already known to lie over the ground, so a widget drawn over the border is over
  // both.
  for (const uikit::UIWidget* w : widgets) EXPECT_TRUE(uikit::DrawnOver(w, border)) << w->name();
}

TEST_F(EquipScreensTest, StrengtheningShowsCapsCostAndGlow) {
  EquipDetailPopup* detail = OpenDetail(0, 1, 2);
  ASSERT_TRUE(detail);
  EquipUpgrate* tab = UpgradeTab(detail);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->mLabelLevel1->text(), "30/35");
  EXPECT_EQ(tab->mLabelLevel2->text(), "31/35");
  EXPECT_EQ(tab->mLabelCostCoin->text(), "3000");
  EXPECT_TRUE(tab->mEffectBtn1->activeSelf());
  // Silver exactly the cost still glows.
  player().silver = 3000;
  // Changing the silver does not redraw the tab by itself; Show works out the cost and the glow
  // again. The limit is inclusive: 3000 glows and 2999 does not.
  detail->Show(1);
  EXPECT_TRUE(tab->mEffectBtn1->activeSelf());
  player().silver = 2999;
  detail->Show(1);
  EXPECT_FALSE(tab->mEffectBtn1->activeSelf());
  // At the role's level the next column is filled but nothing glows.
  player().silver = 100000;
  // The sword now equals the role's level of 35. The next column still reads 36, one above what
  // the role allows, while the glow goes out.
  FillBag({Piece(10, 30001, 35), Piece(14, 32001, 12)});
  detail->Show(1);
  EXPECT_EQ(tab->mLabelLevel2->text(), "36/35");
  EXPECT_FALSE(tab->mEffectBtn2->activeSelf());
  // A piece at its quality level: no next column.
  detail->Show(3);
  EXPECT_EQ(tab->mLabelLevel2->text(), "-");
  EXPECT_EQ(tab->mLabelFirst2->text(), "");
  EXPECT_FALSE(tab->mEffectBtn1->activeSelf());
  // A step the cost table cannot price (level 0 has no row): the table's answer, its unknown cost
  // scaled by the piece's factor, is what the tab shows and weighs against the silver.
  FillBag({Piece(10, 30001, 0), Piece(14, 32001, 12)});
  detail->Show(1);
  EXPECT_EQ(tab->mLabelCostCoin->text(), "-1");
  EXPECT_TRUE(tab->mEffectBtn1->activeSelf());
}

TEST_F(EquipScreensTest, AReplyIsPlayedStepByStepWithItsCrits) {
  // Starting at 10 leaves room under the role's level 35 for the five levels this answer gives.
  FillBag({Piece(10, 30001, 10), Piece(14, 32001, 12)});
  EquipDetailPopup* detail = OpenDetail(0, 1, 2);
  ASSERT_TRUE(detail);
  EquipUpgrate* tab = UpgradeTab(detail);
  ASSERT_TRUE(tab);
  tab->onClickUpgrade();
  Frames(1);
  EXPECT_EQ(Bodies(module_hero::ID_UPGRADE_EQUIP_REQ).size(), 1u);
  Strengthened({0, 2, 0});
  EXPECT_TRUE(tab->uping());
  // Taps while the answer plays send nothing.
  tab->onClickUpgrade();
  tab->onClickAuto();
  Frames(1);
  EXPECT_EQ(Bodies(module_hero::ID_UPGRADE_EQUIP_REQ).size(), 1u);
  std::vector<int> levels;
  std::vector<std::string> badges;
  // Runs at most 40 frames of 0.1 and stops at the third change, so a stuck playback fails the
  // checks below and does not hang.
  for (int i = 0; i < 40 && levels.size() < 3; ++i) {
    // A step is noticed by comparing the level before and after one frame, so two steps falling in
    // the same frame would be recorded as one.
    const int before = tab->currentLevel();
    Frame(0.1f);
    if (tab->currentLevel() != before) {
      levels.push_back(tab->currentLevel());
      badges.push_back(tab->mEffectUpBoo->mCount->spriteNames().front());
    }
  }
  // From 10, the numbers 0, 2 and 0 add 1, 3 and 1 levels, giving 11, 14 and 15. The badge's
  // sprite follows the same sum: bao_1, bao_3, bao_1.
  EXPECT_EQ(levels, (std::vector<int>{11, 14, 15}));
  EXPECT_EQ(badges, (std::vector<std::string>{"bao_1", "bao_3", "bao_1"}));
  EXPECT_FALSE(tab->uping());
  // The bag still holds the sword at level 10, so the 15 shown comes from the steps just played.
  EXPECT_EQ(tab->mLabelLevel1->text(), "15/35");
  // Popped up in full, the badge's words stand clear of the texts and stars around it.
  tab->mEffectUpBoo->setEffectBao(2);
  Frames(3);
  using namespace prefab_kit::layout;
  for (const engine::GameObject* word : {tab->mEffectUpBoo->mUp.get(), tab->mEffectUpBoo->mBao.get()}) {
    ASSERT_TRUE(word->activeInHierarchy());
    const engine::Bounds printed = PrintedArea(word->GetComponent<uikit::UILabel>());
    for (const uikit::UILabel* other : {detail->mLabelName.get(), detail->mLabelLevel.get(), tab->mLabelLevel1.get(),
                                        tab->mLabelLevel2.get()})
      EXPECT_FALSE(Overlap(printed, PrintedArea(other))) << word->name() << " on " << other->text();
    EXPECT_FALSE(Overlap(printed, Area(tab->mSpriteStar->transform()))) << word->name() << " on the stars";
  }
}

TEST_F(EquipScreensTest, AReplyWithoutCritsLeavesTheButtonsLive) {
  EquipDetailPopup* detail = OpenDetail(0, 1, 2);
  // UpgradeTab dereferences the popup, so a failed opening is turned into a null tab here and the
  // one assertion below covers both cases.
  EquipUpgrate* tab = detail ? UpgradeTab(detail) : nullptr;
  ASSERT_TRUE(tab);
  Strengthened({});
  // With no steps to play the tab must not stay in its playing state, since that state swallows
  // taps and the buttons would be dead.
  EXPECT_FALSE(tab->uping());
  tab->onClickAuto();
  Frames(1);
  const std::vector<std::string> sent = Bodies(module_hero::ID_UPGRADE_EQUIP_REQ);
  // The answer was delivered without a tap before it, so the automatic strengthening is the only
  // request expected.
  ASSERT_EQ(sent.size(), 1u);
  module_hero::PBMsgUpgradeEquipReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0]));
  EXPECT_EQ(req.type(), module_hero::E_UPGRADE_EQUIP_AUTO);
  EXPECT_EQ(req.equip_index(), 1);
}

TEST_F(EquipScreensTest, OneClickStrengtheningListsThePiecesThatRose) {
  EquipTeamPopup* team = OpenTeam();
  ASSERT_TRUE(team);
  team->OnOneKey();
  Frames(1);
  EXPECT_EQ(Bodies(module_hero::ID_UPGRADE_EQUIP_ALL_REQ).size(), 1u);
  // The sword rose from 28 to 30; the robe stayed at 12.
  module_hero::PBMsgUpgradeEquipAllRes res;
  // The message is built here and not through OneClickResult because it is extended and sent a
  // second time below.
  res.set_team_pos(0);
  res.add_equip_old_level(28);
  res.add_equip_old_level(12);
  Reply(module_hero::ID_UPGRADE_EQUIP_ALL_RES, res, 4);
  auto* up = Open<EquipsUpPopup>(EquipsUpPopup::kPath);
  ASSERT_TRUE(up);
  ASSERT_EQ(up->infoDatas().size(), 1u);
  EXPECT_EQ(up->infoDatas()[0].mEquipId, 30001);
  EXPECT_EQ(up->infoDatas()[0].mBeforeLv, 28);
  EXPECT_EQ(up->infoDatas()[0].mAfterLv, 30);
  ASSERT_EQ(up->rows().size(), 1u);
  EXPECT_EQ(up->rows()[0]->mLabelLvBefore->text(), "Before 28");
  EXPECT_EQ(up->rows()[0]->mLabelProty1Count->text(), "+280");
  EXPECT_EQ(up->rows()[0]->mLabelProty2Count->text(), "+300");
  EXPECT_FALSE(up->mGoEquipItem->activeSelf());
  // The first popup must be gone before the second answer, or the later lookup could return it
  // with its old row.
  up->onClickClose();
  Frames(3);
  // Levels of another length than the worn list: no row, only the effect.
  res.add_equip_old_level(1);
  Reply(module_hero::ID_UPGRADE_EQUIP_ALL_RES, res, 4);
  up = Open<EquipsUpPopup>(EquipsUpPopup::kPath);
  ASSERT_TRUE(up);
  EXPECT_TRUE(up->rows().empty());
}

}  // namespace
