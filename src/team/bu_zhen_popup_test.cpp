/*
 * Drives the formation editor with simulated touches and direct calls, on a scene that holds a
 * battle team. Each test opens the popup through OpenEditor, moves cards, then checks three
 * results: which item stands on which square, which set-square requests were sent, and which bus
 * messages were recorded. The close counter and the tutorial probe are static members of the popup
 * and outlive a test, so the fixture resets them.
 */
#include "team/bu_zhen_popup.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/transform.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "net/net_test_support.h"
#include "player/model/hero_team.h"
#include "prefab_kit/layout_test_support.h"
#include "team/team_test_support.h"
#include "uikit/ui_test_driver.h"
#include "widgets/cards/hero_card.h"
#include "widgets/colors/const_define.h"

namespace {

using module_hero::PBMsgSetHeroSquareReq;

class BuZhenTest : public teamtest::Scene {
 protected:
  // The counter is static: without this reset the numbers expected by the close-count test would
  // depend on the tests run before it.
  BuZhenTest() { BuZhenPopup::ResetClearCount(); }
  // A probe installed by a tutorial test would otherwise still be in place for the next test.
  ~BuZhenTest() override { BuZhenPopup::SetGuideProbe(nullptr); }

  BuZhenPopup* OpenEditor(BundlePtr b = nullptr) {
    pm().ShowPopup(BuZhenPopup::kPath, b);
    Frames(3);
    return Open<BuZhenPopup>(BuZhenPopup::kPath);
  }
  // Presses the card of square `from`, drags it onto the anchor of square `to` and lets go.
  static void DragOnto(BuZhenPopup* p, int from, int to, engine::Vector2 miss = {}) {
    // The start is the card itself, not its square, because presses are taken by the card.
    engine::GameObject* card = p->item(from)->_cardRoot->gameObject();
    const engine::Vector2 a = uikit::UITestDriver::ScreenPointOf(card);
    const engine::Vector2 b = uikit::UITestDriver::ScreenPointOf(p->points[static_cast<size_t>(to)].get());
    // The drag takes an offset from the card, so the anchor's screen point is made relative to it.
    // `miss` shifts the release point away from the anchor.
    uikit::UITestDriver::Drag(card, {b.x - a.x + miss.x, b.y - a.y + miss.y}, 6);
  }
  // The squares of the arrangement sent, by team position.
  std::vector<PBMsgSetHeroSquareReq> Sent() { return SentOf<PBMsgSetHeroSquareReq>(module_hero::ID_SET_HERO_SQUARE_REQ); }
  // Pairs of pack position and square, in the order of the message: {2, 0} is the hero of pack
  // position 2 standing on square 0.
  static std::vector<std::pair<int, int>> Arrangement(const PBMsgSetHeroSquareReq& req) {
    std::vector<std::pair<int, int>> out;
    for (const auto& e : req.hero_square().hero_team()) out.emplace_back(e.pack_pos(), e.square_pos());
    return out;
  }

  // Counts the messages the tests take as the sign that the squares were filled, so a redraw shows
  // as a difference between two calls.
  int Filled() const {
    int n = 0;
    for (const auto& e : bus.events) n += e.first == MsgID::UPDATE_BUZHEN_BUTTON;
    return n;
  }
  int Seen(int id) const {
    int n = 0;
    for (const auto& e : bus.events) n += e.first == id;
    return n;
  }
  net::BusRecorder bus{{MsgID::UPDATE_BUZHEN_BUTTON, MsgID::GUIDE_COMPLETE_BUZHEN, MsgID::GUIDE_NEXT}};
};

// A name in its quality's colour reads on the plate beneath it; an empty square shows neither.
TEST_F(BuZhenTest, EachNameReadsOnItsOwnPlate) {
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 6; ++i) {
    BuZhenItem* it = p->item(i);
    ASSERT_NE(it, nullptr);
    SCOPED_TRACE(i);
    engine::Transform* plateAt = it->transform()->Find("NamePlate");
    ASSERT_NE(plateAt, nullptr);
    auto* plate = plateAt->gameObject()->GetComponent<uikit::UIWidget>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->gameObject()->activeInHierarchy(), it->valid()) << "the plate goes with its name";
    // An empty square has no name to measure.
    if (!it->valid()) continue;
    EXPECT_EQ(prefab_kit::layout::Overhang(plateAt, it->_textName->transform()), "");
    EXPECT_LT(plate->depth(), it->_textName->depth());
    EXPECT_GE(prefab_kit::layout::Contrast(it->_textName->color(), plate->color()), 3.0f);
  }
  engine::Transform* plateAt = p->item(0)->transform()->Find("NamePlate");
  ASSERT_NE(plateAt, nullptr);
  const engine::Color plate = plateAt->gameObject()->GetComponent<uikit::UIWidget>()->color();
  // The squares above show only the qualities of the heroes in the scene's team; this covers each
  // quality colour from 0 to 6 against the same plate.
  for (int quality = 0; quality <= 6; ++quality)
    EXPECT_GE(prefab_kit::layout::Contrast(ConstDefine::GetColor(quality), plate), 3.0f) << quality;
}

TEST_F(BuZhenTest, FillsTheSquaresFromTheBattleTeam) {
  // Taken before the popup opens, so that the comparison counts only what opening it sends.
  const int filled = Filled();
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  EXPECT_GT(Filled(), filled);
  for (int i = 0; i < 3; ++i) {
    BuZhenItem* it = p->item(i);
    ASSERT_NE(it, nullptr);
    EXPECT_TRUE(it->valid()) << i;
    EXPECT_TRUE(it->dragEnabled()) << i;
    // heroPos is the pack position, which starts at 1 here: square 0 holds hero 1, square 1 hero
    // 2, square 2 hero 3. An empty square has -1.
    EXPECT_EQ(it->heroPos, i + 1);
    EXPECT_EQ(it->_textOrder->text(), std::to_string(i + 1));
  }
  EXPECT_EQ(p->item(0)->_textName->text(), "Consort Wu") << "the leader shows the role name";
  EXPECT_EQ(p->item(1)->_textName->text(), "Wu");
  EXPECT_EQ(p->item(1)->_spritesLevel->text(), "18");
  for (int i = 3; i < 6; ++i) {
    BuZhenItem* it = p->item(i);
    ASSERT_NE(it, nullptr);
    EXPECT_FALSE(it->valid()) << i;
    EXPECT_FALSE(it->dragEnabled()) << i;
    EXPECT_FALSE(it->_levelRoot->activeSelf()) << i;
    EXPECT_FALSE(it->_orientationRoot->activeSelf()) << i;
    for (const auto& go : it->_emptyHideObjects) EXPECT_FALSE(go->activeSelf()) << i;
    // An empty square keeps its item and even its card object, merely inactive, and so can still
    // take part in a swap.
    ASSERT_NE(it->card(), nullptr);
    EXPECT_FALSE(it->card()->gameObject()->activeSelf()) << i;
  }
}

TEST_F(BuZhenTest, DroppingOnAnotherCardSwapsAndCommitsAtOnce) {
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  // Drops what was sent up to here, so that Sent() holds the requests of the drag alone.
  ForgetSent();
  // Items are fetched before the drag because item(square) answers with whoever stands there now.
  // Comparing pointers afterwards shows that the items themselves trade squares.
  BuZhenItem* leader = p->item(0);
  BuZhenItem* wu = p->item(1);
  DragOnto(p, 0, 1);
  EXPECT_EQ(p->item(1), leader);
  EXPECT_EQ(p->item(0), wu);
  EXPECT_EQ(leader->transform()->parent(), p->points[1]->transform());
  EXPECT_EQ(p->currentItem(), nullptr);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Heroes 1, 2 and 3 stood on squares 0, 1 and 2. After the swap hero 1 is on 1 and hero 2 on 0;
  // hero 3 did not move but is sent too, since a commit carries the whole arrangement.
  EXPECT_EQ(Arrangement(sent[0]), (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {3, 2}}));
  // The card glides home.
  Frames(30, 0.05f);
  // Zero is the card's resting place inside its item, whichever square the item is on. The 30
  // frames of 0.05 give the glide 1.5 seconds to end.
  EXPECT_LT(engine::Vector3::Distance(leader->cardLocalPosition(), engine::Vector3::zero()), 0.01f);
}

TEST_F(BuZhenTest, ADropFartherThanTheSnapDistanceRestoresTheCardAndSendsNothing) {
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  ForgetSent();
  BuZhenItem* leader = p->item(0);
  // The release point lies 130 off the anchor of square 1, well past the snap distance of 70, so
  // no square is the target.
  DragOnto(p, 0, 1, {0, 130});
  EXPECT_EQ(p->item(0), leader);
  EXPECT_TRUE(Sent().empty());
  Frames(30, 0.05f);
  EXPECT_LT(engine::Vector3::Distance(leader->cardLocalPosition(), engine::Vector3::zero()), 0.01f);
}

TEST_F(BuZhenTest, OntoAnEmptySquareTheHeroMovesAndOnlyHeroesAreCommitted) {
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  ForgetSent();
  BuZhenItem* qin = p->item(2);
  DragOnto(p, 2, 4);
  EXPECT_EQ(p->item(4), qin);
  // The empty item went the other way, to square 2, and still has no hero.
  EXPECT_EQ(p->item(2)->heroPos, -1);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Three records for six squares: hero 3 goes from square 2 to 4, and the empty squares add
  // nothing.
  EXPECT_EQ(Arrangement(sent[0]), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 4}}));
}

TEST_F(BuZhenTest, AGappedTeamCommitsOnlyItsOccupiedPositions) {
  // Team position 1 is empty: the heroes stand at positions 0 and 2.
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(2, 3, 2)});
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  ForgetSent();
  DragOnto(p, 2, 0);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::tuple<int, int, int>> records;
  for (const auto& e : sent[0].hero_square().hero_team()) records.emplace_back(e.team_pos(), e.pack_pos(), e.square_pos());
  // Each record is team position, pack position, square. The second hero keeps team position 2 and
  // is not moved up to the free position 1, while the squares 0 and 2 are exchanged.
  EXPECT_EQ(records, (std::vector<std::tuple<int, int, int>>{{0, 1, 2}, {2, 3, 0}}));
}

TEST_F(BuZhenTest, DraggingOverOneCardThenAnotherPreviewsAndRestores) {
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  BuZhenItem* leader = p->item(0);
  BuZhenItem* wu = p->item(1);
  BuZhenItem* qin = p->item(2);
  // The drag is made step by step here, because DragOnto releases at the end and the preview
  // exists only while the card is held.
  engine::GameObject* card = leader->_cardRoot->gameObject();
  const engine::Vector2 start = uikit::UITestDriver::ScreenPointOf(card);
  const engine::Vector2 over1 = uikit::UITestDriver::ScreenPointOf(p->points[1].get());
  const engine::Vector2 over2 = uikit::UITestDriver::ScreenPointOf(p->points[2].get());
  uikit::UITestDriver::PressAt(start);
  for (int k = 1; k <= 4; ++k)
    uikit::UITestDriver::MoveTo({start.x + (over1.x - start.x) * k / 4.0f, start.y + (over1.y - start.y) * k / 4.0f});
  EXPECT_EQ(p->currentTarget(), wu);
  Frames(20, 0.05f);
  // Wu glides towards the leader's home square.
  const engine::Vector3 home = wu->transform()->InverseTransformPoint(leader->transform()->position());
  EXPECT_LT(engine::Vector3::Distance(wu->cardLocalPosition(), home), 1.0f);
  // The second leg starts where the first one ended, without a release in between, so the target
  // changes from Wu to Qin within a single drag.
  for (int k = 1; k <= 4; ++k)
    uikit::UITestDriver::MoveTo({over1.x + (over2.x - over1.x) * k / 4.0f, over1.y + (over2.y - over1.y) * k / 4.0f});
  EXPECT_EQ(p->currentTarget(), qin);
  Frames(20, 0.05f);
  EXPECT_LT(engine::Vector3::Distance(wu->cardLocalPosition(), engine::Vector3::zero()), 0.01f) << "Wu went back home";
  uikit::UITestDriver::Release();
  // Only the last target is swapped: the leader and Qin trade squares 0 and 2, and Wu, passed on
  // the way, keeps square 1.
  EXPECT_EQ(p->item(2), leader);
  EXPECT_EQ(p->item(0), qin);
}

TEST_F(BuZhenTest, ASecondCardCannotBeLiftedWhileOneIsHeld) {
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  // onHeroPress answers whether the press is accepted. It is called directly, as a single
  // simulated pointer could not hold one card and press another.
  EXPECT_TRUE(p->onHeroPress(p->item(0), true));
  EXPECT_FALSE(p->onHeroPress(p->item(1), true));
  EXPECT_EQ(p->currentItem(), p->item(0));
  // Letting go of the held card ends the drag and clears the current item.
  EXPECT_TRUE(p->onHeroPress(p->item(0), false));
  EXPECT_EQ(p->currentItem(), nullptr);
}

TEST_F(BuZhenTest, AnotherFeaturesTeamIsShownAndGoesToItsOwnCallback) {
  // A trial line-up: Qin leads from square 5, Wu on square 3; not the battle team.
  module_kungfuexam::PBKungfuSquareList list;
  auto add = [&](int index, int pos, int square) {
    auto* s = list.add_square_list();
    s->set_hero_index(index);
    s->set_pack_pos(pos);
    s->set_square_index(square);
  };
  add(0, 3, 5);
  add(1, 2, 3);
  std::vector<std::vector<int32_t>> got;
  // The bundle's "data" entry brings both the team to show and the callback that receives its
  // swaps in place of the battle team's request.
  auto data = std::make_shared<BuZhenData>(std::make_shared<HeroTeam>(&list),
                                           [&](const std::vector<int32_t>& heroes, const std::vector<int32_t>& squares) {
                                             got = {heroes, squares};
                                           });
  auto b = std::make_shared<Bundle>();
  b->setValue("data", data);
  BuZhenPopup* p = OpenEditor(b);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->item(5)->_textName->text(), "Consort Wu") << "the leader of the shown team wears the player's face";
  EXPECT_EQ(p->item(3)->_textName->text(), "Wu");
  EXPECT_FALSE(p->item(0)->valid());
  ForgetSent();
  DragOnto(p, 3, 0);
  // The swap must not reach the battle team on the server.
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (std::vector<int32_t>{3, 2}));
  // Both arrays run by team position: Qin (pack position 3) stays on square 5, and Wu (2) went
  // from square 3 to 0. The hero array is unchanged by a swap.
  EXPECT_EQ(got[1], (std::vector<int32_t>{5, 0}));
}

TEST_F(BuZhenTest, TheTeamOfTheReplyRedrawsTheSquares) {
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  const int filled = Filled();
  // What the reply's handler does: the new team, then bus 33.
  SetTeam({playertest::TeamEntry(0, 1, 3), playertest::TeamEntry(1, 2, 1), playertest::TeamEntry(2, 3, 2)});
  MsgManager::Instance().SendMsg(MsgID::UPDATE_HERO_TEAM);
  Frames(3);
  EXPECT_EQ(p->item(3)->heroPos, 1);
  EXPECT_EQ(p->item(0)->heroPos, -1);
  // Squares 1, 2 and 3 are occupied now, so square 1 carries order 1 although its hero has team
  // position 1, the second one.
  EXPECT_EQ(p->item(1)->_textOrder->text(), "1") << "orders count the occupied squares";
  // One team message fills the squares exactly once.
  EXPECT_EQ(Filled(), filled + 1);
  // A bus 42 without a team keeps the team shown.
  MsgManager::Instance().SendMsg(MsgID::UPDATE_BUZHEN_POPUP, std::make_shared<Bundle>());
  EXPECT_EQ(p->item(3)->heroPos, 1);
}

TEST_F(BuZhenTest, EveryFourthCloseDropsTheRenderTextureAtlas) {
  // The counter after each close, starting from the reset value -1: the first close leaves 2, the
  // fourth is back at -1, and the fifth begins the round again with 2.
  const int expected[] = {2, 1, 0, -1, 2};
  for (int after : expected) {
    BuZhenPopup* p = OpenEditor();
    ASSERT_NE(p, nullptr);
    p->onSubmit();
    Frames(2);
    EXPECT_FALSE(IsOpen(BuZhenPopup::kPath));
    EXPECT_EQ(BuZhenPopup::clearCount(), after);
  }
}

TEST_F(BuZhenTest, TheFormationTutorialAllowsOnlyItsOneMove) {
  // Puts Wu on square 2 and Qin on square 4, the two squares of the tutorial's move (kGuideFrom
  // and kGuideTo).
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 2), playertest::TeamEntry(2, 3, 4)});
  // Set before the popup opens, so that the editor finds the tutorial running from the start.
  BuZhenPopup::SetGuideProbe([] { return static_cast<int>(eGuideTrigger::hero_buzhen_avaliable); });
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  ForgetSent();
  BuZhenItem* wu = p->item(2);
  BuZhenItem* qin = p->item(4);
  // Another card is not lifted: its drag is off while held, so it does not move.
  DragOnto(p, 0, 4);
  EXPECT_LT(engine::Vector3::Distance(p->item(0)->cardLocalPosition(), engine::Vector3::zero()), 0.01f);
  EXPECT_FALSE(p->item(0)->magnified());
  EXPECT_EQ(p->item(4), qin);
  EXPECT_TRUE(Sent().empty());
  // Square 2 onto another square than 4 goes home and sends nothing.
  DragOnto(p, 2, 5);
  EXPECT_EQ(p->item(2), wu);
  EXPECT_TRUE(Sent().empty());
  // A wrong drop must not count as the tutorial's step.
  EXPECT_EQ(Seen(MsgID::GUIDE_COMPLETE_BUZHEN), 0);
  DragOnto(p, 2, 4);
  EXPECT_EQ(p->item(4), wu);
  EXPECT_EQ(p->item(2), qin);
  // The two refused drags before sent nothing, so the one request is that of the allowed move.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Seen(MsgID::GUIDE_COMPLETE_BUZHEN), 1);
  // The move is made: no card can be lifted any more.
  EXPECT_FALSE(p->onHeroPress(p->item(0), true));
  // The confirm button closes and lets the tutorial go on.
  p->onSubmit();
  Frames(2);
  EXPECT_FALSE(IsOpen(BuZhenPopup::kPath));
  EXPECT_EQ(Seen(MsgID::GUIDE_NEXT), 1);
}

TEST_F(BuZhenTest, DuringATutorialNoSwapIsPreviewed) {
  // Anything but -1 means that a tutorial is running. Under this one the card of square 0 can be
  // lifted, which the formation tutorial refuses.
  BuZhenPopup::SetGuideProbe([] { return 7; });
  BuZhenPopup* p = OpenEditor();
  ASSERT_NE(p, nullptr);
  BuZhenItem* wu = p->item(1);
  ASSERT_TRUE(p->onHeroPress(p->item(0), true));
  // The card is set on the anchor by hand and the drag handler called directly, so no pointer
  // movement is involved.
  p->item(0)->_cardRoot->set_position(p->points[1]->transform()->position());
  p->onHeroDrag(p->item(0));
  // The target is still found, so a release could swap; only the glide of the other card is left
  // out.
  EXPECT_EQ(p->currentTarget(), wu);
  Frames(10, 0.05f);
  EXPECT_LT(engine::Vector3::Distance(wu->cardLocalPosition(), engine::Vector3::zero()), 0.01f);
}

}  // namespace
