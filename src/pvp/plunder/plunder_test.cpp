// Plunder on its real screens: the wheel's layout and slides, a missing
// fragment's targets, the raid replayed, the result and the card flip, five
// raids at once, the compound's end, and the shared picture cache.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/alert_data.h"
#include "core/eclipse.h"
#include "engine/assets.h"
#include "engine/atomic_file.h"
#include "engine/material.h"
#include "engine/media_fixtures_test_support.h"
#include "inventory/inventory_prefabs.h"
#include "plunder/module_plunder.pb.h"
#include "pvp/arena/arena_result_popup.h"
#include "pvp/plunder/plunder_fragment_texture_loader.h"
#include "pvp/plunder/plunder_info_popups.h"
#include "pvp/plunder/plunder_common.h"
#include "pvp/plunder/plunder_multi_result_popup.h"
#include "pvp/plunder/plunder_popup.h"
#include "pvp/plunder/plunder_result_popup.h"
#include "pvp/plunder/plunder_target_select_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "pvp/pvp_test_support.h"
#include "ui/panel_manager.h"
#include "uikit/draw_order.h"
#include "uikit/ui_text.h"
#include "widgets/colors/const_define.h"

namespace {

using module_plunder::PBPlunderFragListInfo;

// A keepsake of the enter reply: its fragments as (id, held).
std::string Keepsake(int id, const std::vector<std::pair<int, int>>& frags) {
  // The compounded item's id is set 1000 above the keepsake's own, so 13002 pairs with 14002. The
  // compound test relies on this gap to tell which of the two ids the request carries.
  std::string text = "props_list { props_id: " + std::to_string(id) + " compound_props_id: " + std::to_string(id + 1000);
  // Fragments keep the order given here, and tests rely on it: the second pair is later reached as
  // items()[1] on the wheel.
  for (auto [frag, num] : frags)
    text += " frag_list { plunder_frag_id: " + std::to_string(frag) + " plunder_frag_num: " + std::to_string(num) + " }";
  return text + " }";
}

// Fixture for tests that drive the real popups: server replies are fed in as text-format messages
// with Receive, time moves on with Frames, and requests are read back from the peer's recorded
// frames. The player, the bag and the texts set up here are what the expected strings and counts
// below come from.
class PlunderTest : public pvptest::PvpScene {
 protected:
  // The picture cache is static and outlives a test, so it is emptied before each test and again
  // in the destructor. Otherwise counts left by one test would show up in the next.
  PlunderTest() {
    PlunderFragmentTextureLoader::ResetForTests();
    InventoryPrefabs::Register();
    // Expected label texts come from these formats, not from the shipped ones. "open" is the
    // shield label without time left and "shield" the one with time left.
    Texts("Plunder_Avoid=open\nPlunder_Avoiding=shield\nPlunder_TokenNum={0}: {1}\nPlunder_EmptyLabel=none\n"
          "Common_Num=x{0}\nCommon_Multiply=x{0}\nPlunder_RoleLevel=Lv.{0}\nPlunder_Get=won {0}\nPlunder_Multi=Raid {0}\n"
          "Plunder_MultiResult=took {0}{1}[-]\nCommon_Num1OfNum2={0}/{1}\nPlunder_AvoidAlert=shield ends\n"
          "Plunder_Probability_High=great\nPlunder_Title_Select_Rival=rival\nHeroLevel=Lv.{0}\nCommon_Cancel=Cancel\n"
          "Common_OK=OK\n");
    // Only these two item pictures are written for every test. A path such as
    // textures/item/none.png therefore stands for a picture that cannot load.
    for (const char* name : {"jade", "mirror"}) Picture(std::string("textures/item/") + name + ".png");
    // Three of item 21706, the token a raid uses up. A test that needs the player to have run out
    // replaces the bag with an empty one.
    FillBag({playertest::Grid(1, 21706, 3)});
    player().roleName = "Lady Wen";
    player().level = 36;
  }
  ~PlunderTest() override { PlunderFragmentTextureLoader::ResetForTests(); }

  // ASSERT_TRUE returns from the function it stands in, so it needs a void function and cannot be
  // written directly in the constructor. A failed write is recorded but does not stop the caller.
  void Picture(const std::string& path) {
    ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / path, engine::media_fixtures::Png(90, 90)));
  }

  // The plunder screen opened by its enter reply, settled.
  PlunderPopup* Enter(const std::string& list, int propsId = 0, int shield = 0) {
    // The list goes inside an outer props_list, because Keepsake already writes the inner
    // props_list entries. An empty string gives a reply that holds no keepsakes.
    Receive(11010, "avoid_war_remain_time: " + std::to_string(shield) + " props_id: " + std::to_string(propsId) +
                       " props_list { " + list + " }");
    return WaitFor<PlunderPopup>("PopupCanvas/PlunderPopup(Clone)");
  }
  // Tolerates a missing popup or root, and gives null when no wheel is shown. A slide changes the
  // current wheel, so call this again after one instead of keeping the old pointer.
  PlunderFragmentContainer* Wheel(PlunderPopup* popup) {
    return popup && popup->FragmentRoot ? popup->FragmentRoot->current() : nullptr;
  }
  // The angle of a point on the wheel's ellipse, in degrees in [0, 360).
  static float AngleOf(const PlunderFragmentContainer& c, engine::Vector3 p) {
    // Dividing each axis by the ellipse's size turns it back into a circle before the angle is
    // taken. On a 200 by 100 ellipse the 30 degree point is (173.2, 50), which without the
    // division would read as about 16 degrees.
    float a = std::atan2(p.y / c.CircleSize.y, p.x / c.CircleSize.x) * 180.0f / 3.14159265f;
    // atan2 gives negative angles for the lower half, so -30 becomes 330 and compares directly
    // with the expected values.
    return a < 0 ? a + 360 : a;
  }
};

TEST_F(PlunderTest, TheWheelPlacesFourFragmentsOnTheCornersAndOthersEvenlyFromTheStart) {
  // The reply names 13003 first on purpose: finding 13002 at index 0 shows that the screen sorts
  // the list and does not keep the reply's order.
  PlunderPopup* popup = Enter(Keepsake(13003, {{41021, 1}, {41022, 1}, {41023, 0}, {41024, 2}}) +
                              Keepsake(13002, {{41011, 1}, {41012, 0}, {41013, 1}}));
  ASSERT_NE(popup, nullptr);
  // The better quality first: the jade, with three fragments.
  ASSERT_EQ(popup->infoList().size(), 2u);
  EXPECT_EQ(popup->infoList()[0].props_id(), 13002);
  // Empty angles mean that the expected values are worked out from the wheel's own startAngle. The
  // four-fragment case has fixed corners and lists them.
  struct Case {
    int index;
    std::vector<float> angles;
  };
  // The order of the cases matters: index 0 is what the screen opens on, and index 1 is reached
  // from it by one step forward.
  for (const Case& c : {Case{0, {}}, Case{1, {30, 150, 210, 330}}}) {
    if (c.index == 1) {
      // False steps to the next keepsake and true to the previous one. The frames after it let the
      // slide finish before the wheel is read.
      popup->onBtnChange(false);
      Frames(5);
    }
    PlunderFragmentContainer* wheel = Wheel(popup);
    ASSERT_NE(wheel, nullptr) << c.index;
    std::vector<float> expected = c.angles;
    // Three fragments stand 120 degrees apart. With a start of 150 the raw angles would be 150,
    // 270 and 390, and fmod folds the last to 30 to match the range of AngleOf.
    if (expected.empty())
      for (int i = 0; i < 3; ++i) expected.push_back(std::fmod(wheel->startAngle + i * 120.0f, 360.0f));
    ASSERT_EQ(wheel->items().size(), expected.size()) << c.index;
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(wheel->items()[i]) << c.index;
      EXPECT_NEAR(AngleOf(*wheel, wheel->items()[i]->transform()->localPosition()), expected[i], 0.1f) << c.index << "/" << i;
    }
  }
  // The raw angles are not folded into one turn: five fragments step by 72 degrees, so the last is
  // 90 + 4 * 72 = 378. Callers that compare them with a measured angle have to fold them first.
  EXPECT_EQ(PlunderFragmentContainer::FragmentAngles(5, 90), (std::vector<float>{90, 162, 234, 306, 378}));
  // A count of zero has to give an empty list, with no step worked out by dividing by it.
  EXPECT_TRUE(PlunderFragmentContainer::FragmentAngles(0, 90).empty());
}

// The treasure's name in its quality's colour reads on the plate under it.
TEST_F(PlunderTest, TheTreasuresNameReadsOnItsPlate) {
  PlunderPopup* popup = Enter(Keepsake(13002, {{41011, 1}, {41012, 0}, {41013, 1}}));
  ASSERT_NE(popup, nullptr);
  PlunderFragmentContainer* wheel = Wheel(popup);
  ASSERT_NE(wheel, nullptr);
  const engine::Transform* plateAt = wheel->transform()->Find("NamePlate");
  ASSERT_NE(plateAt, nullptr);
  const auto* plate = plateAt->GetComponent<uikit::UIWidget>();
  uikit::UILabel* name = wheel->MaterialName.get();
  EXPECT_EQ(name->text(), "Phoenix jade");
  // Overhang answers with a text, and an empty one means that the name lies wholly on the plate.
  EXPECT_EQ(prefab_kit::layout::Overhang(plateAt, name->transform()), "");
  // The plate needs the lower depth, or it would cover the name it is meant to carry.
  EXPECT_LT(plate->depth(), name->depth());
  EXPECT_GE(prefab_kit::layout::Contrast(name->color(), plate->color()), 3.0f);
}

// The shield's state and its time left stand on the background above the wheel's window.
TEST_F(PlunderTest, TheShieldsTimeStandsAboveTheWindow) {
  PlunderPopup* popup = Enter(Keepsake(13002, {{41011, 1}, {41012, 0}, {41013, 1}}));
  ASSERT_NE(popup, nullptr);
  // Gives the time label something to print. The check after it matters because an empty label
  // would have no printed area, and the overlap checks would then prove nothing.
  popup->setAvoidTime(5400);
  ASSERT_FALSE(popup->avoidTime->text().empty());
  using namespace prefab_kit::layout;
  const engine::Bounds window = Area(popup->_window->transform());
  for (const uikit::UILabel* label : {popup->avoidTime.get(), popup->_avoiding.get()}) {
    EXPECT_FALSE(Overlap(PrintedArea(label), window)) << label->gameObject()->name();
    // The token count shares the background with the two shield labels, so each of them is held
    // clear of it as well as of the window.
    EXPECT_FALSE(Overlap(PrintedArea(label), PrintedArea(popup->_plunderTokenNum.get()))) << label->gameObject()->name();
  }
  EXPECT_FALSE(Overlap(PrintedArea(popup->avoidTime.get()), PrintedArea(popup->_avoiding.get())));
}

TEST_F(PlunderTest, SwipesPastEitherEndChangeNothing) {
  PlunderPopup* popup = Enter(Keepsake(13002, {{41011, 1}}) + Keepsake(13003, {{41021, 1}}));
  ASSERT_NE(popup, nullptr);
  PlunderFragmentRootScript* root = popup->FragmentRoot;
  ASSERT_NE(root, nullptr);
  PlunderFragmentContainer* first = Wheel(popup);
  // A swipe to the right asks for the previous keepsake, which index 0 does not have. The sender
  // and the event data are left empty because the direction alone decides.
  root->onFragmentSlide(nullptr, Directions::Right, {});
  Frames(5);
  EXPECT_EQ(root->mIndex, 0);
  // The same pointer shows that the wheel was left standing, not rebuilt for the same keepsake.
  EXPECT_EQ(Wheel(popup), first);
  root->onFragmentSlide(nullptr, Directions::Left, {});
  Frames(5);
  ASSERT_EQ(root->mIndex, 1);
  // A swipe must move more than the wheel: the selected id and the marked card in the strip have
  // to follow it, since the compound works on the selection.
  EXPECT_EQ(popup->selectId(), 13003);
  ASSERT_EQ(popup->materials().size(), 2u);
  EXPECT_TRUE(popup->materials()[1]->selected());
  PlunderFragmentContainer* second = Wheel(popup);
  root->onFragmentSlide(nullptr, Directions::Left, {});
  Frames(5);
  EXPECT_EQ(root->mIndex, 1);
  EXPECT_EQ(Wheel(popup), second);
  // While a slide runs the screen's buttons do nothing.
  popup->onBtnChange(true);
  // No frame runs between the two calls, so this one arrives while the first slide from 1 to 0 is
  // still under way. The index settles at 0.
  popup->onBtnChange(true);
  Frames(5);
  EXPECT_EQ(root->mIndex, 0);
}

TEST_F(PlunderTest, AMissingFragmentAsksForItsHoldersAndAHeldOneOpensItsDetail) {
  // The counts decide what a tap does: 41012 is held zero times and leads to a request for its
  // holders, while 41011 is held twice and opens its detail popup.
  PlunderPopup* popup = Enter(Keepsake(13002, {{41011, 2}, {41012, 0}, {41013, 1}}));
  PlunderFragmentContainer* wheel = Wheel(popup);
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->items().size(), 3u);
  wheel->items()[1]->OnClick();
  auto req = LastSent<module_plunder::PBPlunderGetChallengeListReq>(11013);
  EXPECT_EQ(req.plunder_frag_id(), 41012);
  wheel->items()[0]->OnClick();
  EXPECT_NE(WaitFor<PlunderFragmentDetailPopup>("PopupCanvas/PlunderFragmentDetailPopup(Clone)"), nullptr);
}

// Follows one raid from the target list to the fight: 11014 opens the list, the choice sends
// 11015, and 11026 brings the outcome that starts the fight.
TEST_F(PlunderTest, ARaidWaitsForItsResultWhichReplaysTheFightAsAPlunderFight) {
  Receive(11014,
          "plunder_frag_id: 41013 continuous: 1 "
          "roles_info { target_type: EM_ROLE role_display { role_id: 10002 role_name: \" Lady Rong \" role_lvl: 40 } "
          "heros_info { hero_id: 10001 } } "
          "roles_info { probability: EM_HIGH target_type: EM_NPC role_display { role_id: 1 role_lvl: 30 } }");
  auto* select = WaitFor<PlunderTargetSelectPopup>("PopupCanvas/PlunderTargetSelectPopup(Clone)");
  ASSERT_NE(select, nullptr);
  ASSERT_EQ(select->targets().size(), 2u);
  // The reply's name has a blank at both ends, and the list shows it trimmed.
  EXPECT_EQ(select->targets()[0]->TargetName->text(), "Lady Rong");
  // The guards' entry carries no name in the reply, so the client supplies this one.
  EXPECT_EQ(select->targets()[1]->TargetName->text(), "Gate guards");
  select->OnTargetSelect(1, module_plunder::EM_NPC, false);
  select->OnTargetSelect(1, module_plunder::EM_NPC, false);  // a second tap waits for the first
  auto req = LastSent<module_plunder::PBPlunderChallengeResultReq>(11015);
  EXPECT_EQ(req.role_id(), 1);
  EXPECT_EQ(req.target_type(), module_plunder::EM_NPC);
  EXPECT_EQ(req.plunder_frag_id(), 41013);
  int raids = 0;
  // Adds one for each matching frame. LastSent alone could not show that the second tap sent
  // nothing, because both requests would look the same.
  for (const auto& frame : world.peer->frames()) raids += frame.id == 11015;
  EXPECT_EQ(raids, 1);
  ASSERT_TRUE(world.manager().waitTranslator());
  // The pending request is released by 11026, the message that carries the fight, so that is the
  // reply fed in next.
  EXPECT_EQ(world.manager().waitTranslator()->ReceiveId, 11026);
  Receive(11026, "plunder_frag_id: 41013 plunder_result: EM_SUCCESS role_id: 1 target_type: EM_NPC "
                 "end_report { dec_id: 1 fight_result: 1 }");
  ASSERT_EQ(fights.bundles.size(), 1u);
  const BundlePtr& b = fights.bundles[0];
  ASSERT_NE(b, nullptr);
  // The bundle is typed: the reply has to be stored and read as a shared_ptr to this very message.
  // The result popup later takes it under the same key.
  EXPECT_NE(b->getValue<std::shared_ptr<module_plunder::PBPlunderChallengeResultRes>>("FightData"), nullptr);
  // The server has already settled the raid when this fight runs, yet it must not be marked as a
  // replay.
  EXPECT_FALSE(b->getValue<bool>("isReplay"));
  EXPECT_EQ(b->getValue<int32_t>("fightType"), 2);
  EXPECT_TRUE(b->contains("report"));
}

TEST_F(PlunderTest, TheShieldAsksBeforeAPlayerIsRaidedAndNoTokensAskForTheOffer) {
  // Both conditions for the warning are present: shield time is left, and the target is a player.
  Receive(11014, "plunder_frag_id: 41013 avoid_war_remain_time: 600 "
                 "roles_info { target_type: EM_ROLE role_display { role_id: 10002 } }");
  auto* select = WaitFor<PlunderTargetSelectPopup>("PopupCanvas/PlunderTargetSelectPopup(Clone)");
  ASSERT_NE(select, nullptr);
  select->OnTargetSelect(10002, module_plunder::EM_ROLE, false);
  // With no such request sent, LastSent gives an empty message whose role_id is 0. A raid that had
  // gone out would carry 10002.
  EXPECT_EQ(LastSent<module_plunder::PBPlunderChallengeResultReq>(11015).role_id(), 0);  // nothing sent yet
  // Asking first must not count as a raid under way, or the list would stay locked if the player
  // declines.
  EXPECT_TRUE(select->ready());
  FillBag({});
  // The popup holds its own token count, so it is refreshed after the bag changes.
  select->setPlunderConsumeItemNum();
  // The guards are chosen here so that the shield's question does not come first and hide the
  // token check.
  select->OnTargetSelect(1, module_plunder::EM_NPC, true);
  bool offer = false;
  // 11036 is the request for the token offer. It goes out in place of the raid when the bag holds
  // no token.
  for (const auto& frame : world.peer->frames()) offer = offer || frame.id == 11036;
  EXPECT_TRUE(offer);
}

// The shield warns only before a player is raided: a raid of the guards goes at once.
TEST_F(PlunderTest, UnderTheShieldTheGuardsAreRaidedWithoutAWarning) {
  Receive(11014, "plunder_frag_id: 41013 avoid_war_remain_time: 600 "
                 "roles_info { target_type: EM_NPC role_display { role_id: 1 } }");
  auto* select = WaitFor<PlunderTargetSelectPopup>("PopupCanvas/PlunderTargetSelectPopup(Clone)");
  ASSERT_NE(select, nullptr);
  select->OnTargetSelect(1, module_plunder::EM_NPC, false);
  // Gives an alert the time to open, so that finding none afterwards means that none was asked
  // for.
  Frames(3);
  EXPECT_EQ(pm().curAlert(), nullptr);
  const auto req = LastSent<module_plunder::PBPlunderChallengeResultReq>(11015);
  EXPECT_EQ(req.role_id(), 1);
  EXPECT_EQ(req.target_type(), module_plunder::EM_NPC);
}

TEST_F(PlunderTest, AWonRaidShowsItsResultThenTheCardsAndClosingEndsTheFight) {
  // The card popup loads its back picture by path, so the file has to exist before the popup
  // opens.
  Picture(PlunderTurnCardPopup::kCardBack);
  // The reply is built by hand and given straight to the result popup, which skips the fight that
  // would normally come between them.
  auto res = std::make_shared<module_plunder::PBPlunderChallengeResultRes>();
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
      "plunder_frag_id: 41013 plunder_result: EM_SUCCESS role_id: 1 target_type: EM_NPC "
      "challenge_award { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 300 } "
      "props_list { props_type: 1 props_id: 1 props_info_id: 1 props_num: 50 } } "
      "end_report { dec_id: 1 fight_result: 1 src_client { Power: 14700 face_id: 10001 } "
      "dec_client { Name: \"ignored\" IsPlayer: false Level: 30 Power: 9000 face_id: 1 } }",
      res.get()));
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("FightData", res);
  PanelManager::Instance().ShowPopup(PlunderResultPopup::kPath, bundle);
  auto* result = WaitFor<PlunderResultPopup>("PopupCanvas/PlunderResultPopup(Clone)");
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->RoleInfo2, nullptr);
  // For the guards the name in the report, "ignored", is not used. The player's side shows the
  // name set in the fixture.
  EXPECT_EQ(result->RoleInfo2->_roleNameLabel->text(), "Gate guards");
  EXPECT_EQ(result->RoleInfo1->_roleNameLabel->text(), "Lady Wen");
  EXPECT_EQ(result->_getFragmentLabel->text(), "Jade tail");
  // Silver and the fragment; the experience entry is not shown.
  ASSERT_EQ(result->drops().size(), 2u);
  // The fragment is not among the challenge awards: the popup adds it after them because the raid
  // succeeded, with its id taken from plunder_frag_id.
  EXPECT_EQ(result->drops()[1]->ItemId(), 41013);
  result->onClose();
  auto* cards = WaitFor<PlunderTurnCardPopup>("PopupCanvas/PlunderTurnCardPopup(Clone)");
  ASSERT_NE(cards, nullptr);
  Frames(5);
  ASSERT_EQ(cards->cards().size(), 3u);
  EXPECT_FALSE(cards->closeEnabled());
  // The back key reports itself as handled although closing is not allowed yet, so the key press
  // goes no further and the cards stay up.
  EXPECT_FALSE(cards->onBackKey() == false);
  // One entry: only the chosen card turns, the others can still be chosen.
  cards->onCardClick(0);
  cards->onCardClick(1);  // ignored while the request is out
  int turns = 0;
  for (const auto& frame : world.peer->frames()) turns += frame.id == 11019;
  // Two clicks, one request: the click on card 1 came before the answer to card 0 and is dropped.
  EXPECT_EQ(turns, 1);
  // An answer with a single entry belongs to the card that was clicked, here card 0.
  Receive(11020, "cards_turn_over { props_type: 1 props_id: 2 props_info_id: 2 props_num: 500 }");
  Frames(10);
  EXPECT_TRUE(cards->cards()[0]->isOver());
  EXPECT_FALSE(cards->cards()[1]->isOver());
  EXPECT_FALSE(cards->closeEnabled());
  // Three entries: the others show what they held, and closing is allowed.
  cards->onCardClick(2);
  Receive(11020, "cards_turn_over { props_type: 2 props_id: 21706 props_info_id: 21706 props_num: 2 } "
                 "cards_turn_over { props_type: 1 props_id: 2 props_info_id: 2 props_num: 9 } "
                 "cards_turn_over { props_type: 1 props_id: 2 props_info_id: 2 props_num: 7 }");
  Frames(10);
  for (const auto& card : cards->cards()) EXPECT_TRUE(card->isOver());
  // Card 1 was not the chosen card, so it shows the second entry's 9. Card 0 was already face up
  // from the earlier answer.
  EXPECT_EQ(cards->cards()[1]->ItemCount(), 9);
  EXPECT_TRUE(cards->closeEnabled());
  // Records the bundles of the end message. It is registered by address and lives on the stack, so
  // it has to be removed again before the test returns.
  struct Ends : IMsgHandler {
    void HandleMessage(int, const BundlePtr& b) override { bundles.push_back(b); }
    std::vector<BundlePtr> bundles;
  } ends;
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, &ends);
  cards->onClose();
  // Closing twice must still end the fight only once; the single bundle below proves it.
  cards->onClose();
  EXPECT_TRUE(ends.bundles.empty());  // delivered in a later frame
  Frames(2);
  ASSERT_EQ(ends.bundles.size(), 1u);
  ASSERT_NE(ends.bundles[0], nullptr);
  EXPECT_EQ(ends.bundles[0]->getValue<int>("jump"), 4);
  // The raid's outcome travels on with the end message, so whoever handles the fight's end need
  // not look at the reply again.
  EXPECT_TRUE(ends.bundles[0]->getValue<bool>("win"));
  MsgManager::Instance().RemoveMsgHandler(&ends);
}

TEST_F(PlunderTest, FiveRaidsShowOneCellAfterAnotherAndTwoBackgroundTapsClose) {
  struct Finish : IMsgHandler {
    // A message without a bundle counts as not got, and does not fail on a null pointer.
    void HandleMessage(int, const BundlePtr& b) override { got.push_back(b && b->getValue<bool>("got")); }
    std::vector<bool> got;
  } finish;
  MsgManager::Instance().AddMsgHandler(MsgID::PLUNDER_MULTI_FINISH, &finish);
  // Fight 3 takes the fragment; fight 2 has nothing to show; fight 4's fragment has no row in the table
  // of fight 4... all share one fragment, so that one is fight 5's empty awards.
  Receive(11035,
          "plunder_frag_id: 41013 "
          "results { challenge_award { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 100 } } } "
          "results { challenge_award { props_list { props_type: 1 props_id: 1 props_info_id: 1 props_num: 5 } } } "
          "results { plunder_result: EM_SUCCESS cards_turn_over { props_type: 1 props_id: 2 props_info_id: 2 props_num: 9 } } "
          "results { challenge_award { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 100 } } } "
          "results { }");
  // Fights 2 and 5 must come out without awards for different reasons: fight 2 holds only
  // experience, which is not shown, and fight 5 holds nothing at all.
  auto* popup = WaitFor<PlunderMultiResultPopup>("PopupCanvas/PlunderMultiResultPopup(Clone)", 3);
  ASSERT_NE(popup, nullptr);
  // The overall outcome is known from the reply at once, before the cell of the third fight has
  // appeared.
  EXPECT_TRUE(popup->got());
  // One cell first; the next follows when its awards are laid out.
  EXPECT_LT(popup->cells().size(), 5u);
  // The limit of 60 frames ends the loop if the chain of cells stops, and the assertion after it
  // then reports how far it came.
  for (int i = 0; i < 60 && popup->cells().size() < 5; ++i) Frame();
  ASSERT_EQ(popup->cells().size(), 5u);
  // The cells slide up in a window that the frame holds below its title: what scrolls past is cut.
  {
    namespace layout = prefab_kit::layout;
    const engine::Transform* window = popup->transform()->Find("Offset/Window");
    ASSERT_NE(window, nullptr);
    const auto* clip = window->gameObject()->GetComponent<uikit::UIPanel>();
    ASSERT_NE(clip, nullptr);
    // The clipped area has to lie inside the frame's background, otherwise cells would be drawn
    // beyond the frame before being cut.
    EXPECT_EQ(layout::Overhang(layout::Area(popup->transform()->Find("Offset/Bg")), layout::ClipArea(clip)), "");
    EXPECT_FALSE(layout::Overlap(layout::ClipArea(clip), layout::Area(popup->transform()->Find("Offset/Title"))));
    // One node stands between a cell and the window. The cells have to hang under the window to be
    // clipped by its panel.
    EXPECT_EQ(popup->cells()[0]->transform()->parent()->parent(), window);
  }
  // Cells without awards do not hold the rest up.
  EXPECT_TRUE(popup->cells()[1]->awards().empty());
  EXPECT_TRUE(popup->cells()[4]->awards().empty());
  // Fight 3 has no challenge awards. Its two entries are the turned card's silver and, after it,
  // the fragment that was taken.
  ASSERT_EQ(popup->cells()[2]->awards().size(), 2u);
  EXPECT_EQ(popup->cells()[2]->awards()[1]->ItemId(), 41013);
  EXPECT_TRUE(popup->cells()[2]->_gotLabel->gameObject()->activeSelf());
  EXPECT_FALSE(popup->cells()[0]->_gotLabel->gameObject()->activeSelf());
  Frames(5);
  // Dragging is checked only after the last cell is in place and a few frames have passed.
  EXPECT_TRUE(popup->dragEnabled());
  popup->OnClickBg();
  // The first tap does not finish the popup. Only the second sends the message, and a third adds
  // nothing, so listeners hear of the end once.
  EXPECT_TRUE(finish.got.empty());
  popup->OnClickBg();
  ASSERT_EQ(finish.got.size(), 1u);
  EXPECT_TRUE(finish.got[0]);
  popup->OnClickBg();
  EXPECT_EQ(finish.got.size(), 1u);
  MsgManager::Instance().RemoveMsgHandler(&finish);
}

// The shipped text puts the quality's own colour code before the name: the code brings its brackets.
TEST_F(PlunderTest, ARaidThatTookTheFragmentNamesItInItsQualityColour) {
  // Replaces the fixture's short formats, because the colour code and its brackets are a matter
  // between the shipped text and the code that fills it.
  ShippedTexts();
  Receive(11035, "plunder_frag_id: 41013 results { plunder_result: EM_SUCCESS }");
  auto* popup = WaitFor<PlunderMultiResultPopup>("PopupCanvas/PlunderMultiResultPopup(Clone)", 3);
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i < 10 && popup->cells().empty(); ++i) Frame(0.05f);
  ASSERT_EQ(popup->cells().size(), 1u);
  const ItemConfigData* row = plunder::ItemRow(41013);
  ASSERT_NE(row, nullptr);
  const std::string text = popup->cells()[0]->_gotLabel->text();
  // With the codes stripped, only what the player reads is left. Stray brackets around the colour
  // would show up here.
  EXPECT_EQ(uikit::UIText::StripSymbols(text), "Took " + row->ItemName);
  // The name must follow the colour code directly and be closed by [-]. If the text added brackets
  // of its own, one would stand between code and name and the search would fail.
  EXPECT_NE(text.find(ConstDefine::GetColorString(row->ItemColor) + row->ItemName + "[-]"), std::string::npos) << text;
}

TEST_F(PlunderTest, AFirstBackgroundTapShowsTheRemainingRaidsAtOnce) {
  // Three awards in the first fight keep its cell busy long enough for the tap to arrive while the
  // other four are still to come. No fight here succeeds, so got() is false.
  Receive(11035,
          "plunder_frag_id: 41013 "
          "results { challenge_award { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 1 } "
          "props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: 2 } "
          "props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 3 } } } "
          "results { } results { } results { } results { }");
  auto* popup = WaitFor<PlunderMultiResultPopup>("PopupCanvas/PlunderMultiResultPopup(Clone)", 3);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->got());
  for (int i = 0; i < 10 && popup->cells().empty(); ++i) Frame(0.05f);
  ASSERT_EQ(popup->cells().size(), 1u);
  // Tapped with one cell shown: the other four must then appear within ten short frames, half a
  // second in all.
  popup->OnClickBg();
  Frames(10, 0.05f);
  EXPECT_EQ(popup->cells().size(), 5u);
}

TEST_F(PlunderTest, TheCompoundsEndIsReportedOnceAboutTwoSecondsAfterItsStart) {
  PlunderPopup* popup = Enter(Keepsake(13002, {{41011, 1}, {41012, 1}, {41013, 1}}));
  ASSERT_NE(Wheel(popup), nullptr);
  ASSERT_EQ(Wheel(popup)->items().size(), 3u);
  popup->onCombine();
  // The first press locks the button until the server answers, so this one must not send a second
  // compound.
  popup->onCombine();
  int combines = 0;
  for (const auto& frame : world.peer->frames()) combines += frame.id == 11017;
  EXPECT_EQ(combines, 1);
  // The request names the item to be made, 14002, not the keepsake 13002 it is made from.
  EXPECT_EQ(LastSent<module_plunder::PBPlunderCompoundReq>(11017).props_id(), 14002);
  EXPECT_TRUE(popup->setDataing);
  int ends = 0;
  float endedAt = -1;
  float t = 0;
  PlunderInfoList list(popup->infoList());
  // The animation is started directly with a callback of the test's own, so that its end can be
  // timed. The callback writes to local variables by reference and has to run within this test.
  Wheel(popup)->compoundAnim([&] {
    ++ends;
    endedAt = t;
  });
  // Runs for four seconds, well past the expected end, so that a second call of the callback would
  // also be counted.
  for (int i = 0; i < 40; ++i) {
    Frame(0.1f);
    // The clock moves on after the frame, so the callback reads the time at which its frame began.
    // An end in the 23rd frame is noted as 2.2.
    t += 0.1f;
  }
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(endedAt, 2.2f, 0.25f);
  // The fragments have been used up, so the wheel must be empty when the animation is over.
  EXPECT_TRUE(Wheel(popup)->items().empty());
  // The server's answer: the gain popup, the mask lifted and the strip rebuilt.
  Receive(11018, "result: EM_SUCCESS props_list { " + Keepsake(13002, {{41011, 0}, {41012, 0}, {41013, 0}}) +
                     " } compound_drop { props_list { props_type: 13 props_id: 13002 props_info_id: 13002 props_num: 1 } }");
  // The button is free as soon as the answer is in, while setDataing is checked only after the
  // frames that follow.
  EXPECT_TRUE(popup->btnState());
  Frames(30);
  EXPECT_FALSE(popup->setDataing);
  EXPECT_NE(UI("PopupCanvas/GainPropPopup(Clone)"), nullptr);
  ASSERT_EQ(popup->infoList().size(), 1u);
  // The list is replaced by the one in the answer, where the counts have dropped to 0.
  EXPECT_EQ(popup->infoList()[0].frag_list(0).plunder_frag_num(), 0);
}

TEST_F(PlunderTest, ARefusedCompoundAndAServerErrorUnlockTheButton) {
  PlunderPopup* popup = Enter(Keepsake(13002, {{41011, 1}}), 0, 90);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_avoiding->text(), "shield");
  popup->onCombine();
  EXPECT_FALSE(popup->btnState());
  // A refusal brings no gain popup to wait for, so both locks have to open in the same call, with
  // no frames in between.
  Receive(11018, "result: EM_FAILED");
  EXPECT_TRUE(popup->btnState());
  EXPECT_FALSE(popup->setDataing);
  popup->onCombine();
  // After a server error no compound answer is fed in, so the error itself must open the locks or
  // the button would stay dead.
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR);
  EXPECT_TRUE(popup->btnState());
  EXPECT_FALSE(popup->setDataing);
  // A shield update reaches a screen that is already open: the label changes from "shield" to
  // "open" without entering again.
  Receive(11012, "avoid_war_remain_time: 0");
  EXPECT_EQ(popup->_avoiding->text(), "open");
}

TEST_F(PlunderTest, ARaidTakingAFragmentWithoutARowStillLetsTheNextFightFollow) {
  // Item 49999 has no row, so the first fight's cell cannot lay out its fragment. The second fight
  // is ordinary and shows whether the chain goes on.
  Receive(11035, "plunder_frag_id: 49999 results { plunder_result: EM_SUCCESS "
                 "challenge_award { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 1 } } } "
                 "results { challenge_award { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 1 } } }");
  auto* popup = WaitFor<PlunderMultiResultPopup>("PopupCanvas/PlunderMultiResultPopup(Clone)", 3);
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i < 20 && popup->cells().size() < 2; ++i) Frame();
  ASSERT_EQ(popup->cells().size(), 2u);
  // The cell stays wholly without awards, even though its fight also brought silver.
  EXPECT_TRUE(popup->cells()[0]->awards().empty());
}

TEST_F(PlunderTest, AnEmptyListShowsNothingAndSendsNoCompound) {
  // The reply selects 13002 although its list is empty, so the screen must not look up an entry
  // for that id.
  PlunderPopup* popup = Enter("", 13002);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->materials().empty());
  // An index of -1 stands for no selection. It has to be checked before it is used to reach into
  // the list.
  EXPECT_EQ(popup->selectIndex(), -1);
  EXPECT_EQ(Wheel(popup), nullptr);
  // With nothing selected the press must return before it locks the button, since no answer would
  // come to unlock it.
  popup->onCombine();
  for (const auto& frame : world.peer->frames()) EXPECT_NE(frame.id, 11017);
  EXPECT_TRUE(popup->btnState());
}

TEST_F(PlunderTest, AStripOfMoreThanFiveScrollsByACardWithinItsEnds) {
  std::string list;
  // Seven cards with the same id, so the steps can only be followed by index, not by keepsake id.
  for (int i = 0; i < 7; ++i) list += Keepsake(13002, {{41011, 1}});
  PlunderPopup* popup = Enter(list);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->materials().size(), 7u);
  // The width of one card in the strip. Five cards fit, so seven can scroll by two at most, to
  // -220.
  const float w = 110;
  struct Step {
    bool next;
    float x;
  };
  // To the last keepsake (landing on 5 and 6 scrolls left by a card each), then back to the first
  // (landing below n - 5 = 2 scrolls right), never past 0 or -(w * (n - 5)).
  const std::vector<Step> steps = {{true, 0},       {true, 0},       {true, 0},       {true, 0},
                                   {true, -w},      {true, -2 * w},  {true, -2 * w},  {false, -2 * w},
                                   {false, -2 * w}, {false, -2 * w}, {false, -2 * w}, {false, -w},
                                   {false, 0},      {false, 0}};
  // The selection runs 1, 2, 3, 4, 5, 6 and then stays at 6; on the way back it runs 5, 4, 3, 2,
  // 1, 0 and then stays at 0. Scrolling starts at 5 going forward and at 1 going back.
  for (size_t i = 0; i < steps.size(); ++i) {
    // The argument means backwards, hence the negation.
    popup->onBtnChange(!steps[i].next);
    Frames(8);
    EXPECT_NEAR(popup->materialRoot->localPosition().x, steps[i].x, 0.5f) << i;
  }
  EXPECT_EQ(popup->FragmentRoot->mIndex, 0);
}

// The strip's cards lie over the screen's ground and over the strip's frame.
TEST_F(PlunderTest, TheStripsCardsAreDrawnOverItsFrameAndTheScreensGround) {
  PlunderPopup* popup = Enter(Keepsake(13002, {{41011, 1}}) + Keepsake(13002, {{41011, 0}}));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->materials().size(), 2u);
  Frames(2);
  const uikit::UIWidget* ground = popup->_background.get();
  engine::Transform* frame = popup->transform()->Find("Strip/Frame");
  ASSERT_TRUE(ground && frame);
  for (const auto& material : popup->materials()) {
    engine::Transform* card = material->transform()->Find("ItemCardS(Clone)");
    ASSERT_NE(card, nullptr);
    const auto widgets = card->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false);
    // Without this check a card with no widgets would pass, because the loop below would have
    // nothing to test.
    ASSERT_FALSE(widgets.empty());
    for (const uikit::UIWidget* w : widgets) {
      EXPECT_TRUE(uikit::DrawnOver(w, ground)) << w->name();
      // Every widget of the card is tested, since a single one with a low depth could slip behind
      // the frame while the rest stay in front.
      EXPECT_TRUE(uikit::DrawnOver(w, frame->GetComponent<uikit::UIWidget>())) << w->name();
    }
  }
}

TEST_F(PlunderTest, TheShieldPopupKeepsTheLayoutOfItsOpening) {
  auto goods = std::make_shared<module_shop::PBShopGoodsInfo>();
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
      "goods_id: 9 goods_consume { props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: 50 } }", goods.get()));
  // The buying and the using layout have formats that differ in their last word, so the label's
  // text tells which one is in use.
  Texts("Plunder_AvoidItemNum=have {0}, buy\nPlunder_AvoidItemDetail=have {0}, use\nPlunder_AvoidConsume={0}/{1}\n");
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("GoodsInfo", goods);
  PanelManager::Instance().ShowPopup(PlunderAvoidPopup::kPath, bundle);
  auto* popup = WaitFor<PlunderAvoidPopup>("PopupCanvas/PlunderAvoidPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  // The bag holds no 20804, so the popup opens in its buying layout, and the price of 50 comes
  // from the goods in the bundle.
  EXPECT_EQ(popup->_detail->text(), "have 0, buy");
  EXPECT_EQ(popup->_buyConsume->text(), "50");
  EXPECT_TRUE(popup->_btnBuyRoot->activeSelf());
  EXPECT_FALSE(popup->_btnUse2->activeSelf());
  popup->onBuy();
  popup->onBuy();
  int buys = 0;
  for (const auto& frame : world.peer->frames()) buys += frame.id == 2626;
  // The second press comes before the shop has answered and must not buy again.
  EXPECT_EQ(buys, 1);
  // Bought: the count follows, the layout and the format stay.
  FillBag({playertest::Grid(1, 21706, 3), playertest::Grid(2, 20804, 1)});
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  EXPECT_EQ(popup->_detail->text(), "have 1, buy");
  EXPECT_TRUE(popup->_btnBuyRoot->activeSelf());
  // No purchase answer has come, so the error has to release the buy button.
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR);
  EXPECT_TRUE(popup->buyReady());
  // A purchase's answer brings the updated offer.
  popup->onBuy();
  Receive(2627, "shop_goods { goods_id: 9 goods_buy_num: 1 goods_num_limit: 5 }");
  EXPECT_TRUE(popup->buyReady());
  EXPECT_EQ(popup->goods().goods_buy_num(), 1);
  // The shield started: the popup closes.
  Receive(11012, "avoid_war_remain_time: 3600");
  Frames(5);
  EXPECT_EQ(UI("PopupCanvas/PlunderAvoidPopup(Clone)"), nullptr);
}

TEST(PlunderDetailTest, AttributeValuesShowAsTheirKindWants) {
  struct Case {
    bool percent;
    int value;
    const char* text;
  };
  // Percent values are stored in hundredths of a percent: 2050 / 100 gives 20.5. Zeros at the end
  // are dropped, but the inner one in 20.05 has to stay. Other values are printed as they are.
  for (const Case& c : {Case{true, 2000, "20%"}, Case{true, 2050, "20.5%"}, Case{true, 2005, "20.05%"},
                        Case{true, 500, "5%"}, Case{true, 1234, "12.34%"}, Case{false, 350, "350"}})
    EXPECT_EQ(PlunderDetailPopup::calcValue(c.percent, c.value), c.text) << c.value;
  // One picture name for the label, then one per decimal digit from left to right. Level 0 still
  // needs its single digit.
  EXPECT_EQ(PlunderTargetItem::getVipLevel(12), (std::vector<std::string>{"txt_vip_label", "txt_vip_1", "txt_vip_2"}));
  EXPECT_EQ(PlunderTargetItem::getVipLevel(0), (std::vector<std::string>{"txt_vip_label", "txt_vip_0"}));
}

TEST_F(PlunderTest, TheAlertRunsItsCallbackOnlyOnConfirm) {
  int called = 0;
  // Cancel comes first while the counter is at 0, so a callback wrongly run by it would be seen.
  // The confirm pass then raises it to 1.
  for (bool confirm : {false, true}) {
    auto bundle = std::make_shared<Bundle>();
    // The lambda is wrapped in FCallBack because the bundle returns a value only under the type it
    // was stored with.
    bundle->setValue("Callback", FCallBack([&called] { ++called; }));
    bundle->setValue("Content", std::string("Go?"));
    PanelManager::Instance().ShowPopup(PlunderAlertPopup::kPath, bundle);
    auto* alert = WaitFor<PlunderAlertPopup>("PopupCanvas/PlunderAlertPopup(Clone)");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->_content->text(), "Go?");
    EXPECT_EQ(alert->_leftBtnlabel->text(), "Cancel");
    EXPECT_EQ(alert->_rightBtnlabel->text(), "OK");
    if (confirm)
      alert->clickOk();
    else
      alert->clickCancel();
    // Lets the closed alert go before the next pass opens and looks up another one under the same
    // path.
    Frames(5);
    EXPECT_EQ(called, confirm ? 1 : 0);
  }
}

// Opened by path without a bundle, both buttons still carry their captions.
TEST_F(PlunderTest, TheAlertWithoutABundleCaptionsBothButtons) {
  PanelManager::Instance().ShowPopup(PlunderAlertPopup::kPath, nullptr);
  auto* alert = WaitFor<PlunderAlertPopup>("PopupCanvas/PlunderAlertPopup(Clone)");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->_leftBtnlabel->text(), "Cancel");
  EXPECT_EQ(alert->_rightBtnlabel->text(), "OK");
}

// ---- The picture cache

class PlunderCacheTest : public PlunderTest {
 protected:
  // Stands for one user of the cache and notes each answer, a null one included. The callback
  // captures this, so a holder must stay in place until its requests have been answered.
  struct Holder {
    std::vector<engine::Material*> got;
    int calls = 0;
    PlunderFragmentTextureLoader::LoadedCallback callback() {
      return [this](engine::Material* mat) {
        ++calls;
        got.push_back(mat);
      };
    }
  };
  const std::string jade = "textures/item/jade.png";
  const std::string missing = "textures/item/none.png";
};

TEST_F(PlunderCacheTest, SharedPicturesLoadOnceAndGoWithTheirLastHolder) {
  // Taken before any request, so the test can show at its end that neither a texture nor a
  // material was left behind.
  const int texturesBefore = engine::Assets::LiveCount<engine::Texture2D>();
  const int materialsBefore = engine::Assets::LiveCount<engine::Material>();
  // One action and the state expected after it. The steps build on each other, and the call counts
  // are running totals, so the order cannot be changed.
  struct Step {
    const char* name;
    std::function<void()> run;
    int cached;
    int refs;
    int callsA;
    int callsB;
  };
  Holder a, b;
  const std::vector<Step> steps = {
      {"two requests before the picture arrives",
       [&] {
         PlunderFragmentTextureLoader::loadMaterial(jade, a.callback());
         PlunderFragmentTextureLoader::loadMaterial(jade, b.callback());
         PlunderFragmentTextureLoader::unloadMaterial(jade);  // still loading: nothing to release
       },
       0, 0, 0, 0},
      {"the picture arrives for both", [&] { Frames(3); }, 1, 2, 1, 1},
      {"a cached request is answered at once",
       [&] { PlunderFragmentTextureLoader::loadMaterial(jade, a.callback()); },
       1, 3, 2, 1},
      {"two releases leave one holder",
       [&] {
         PlunderFragmentTextureLoader::unloadMaterial(jade);
         PlunderFragmentTextureLoader::unloadMaterial(jade);
       },
       1, 1, 2, 1},
      {"the last release destroys both",
       [&] {
         PlunderFragmentTextureLoader::unloadMaterial(jade);
         PlunderFragmentTextureLoader::unloadMaterial(jade);  // once more: nothing left
       },
       0, 0, 2, 1},
      {"a picture that cannot load answers with nothing and can be asked again",
       [&] {
         PlunderFragmentTextureLoader::loadMaterial(missing, a.callback());
         // A failed load still answers, with null, and must not stay marked as pending, or the
         // second request would wait for a load that has already ended.
         Frames(3);
         EXPECT_FALSE(PlunderFragmentTextureLoader::isPending(missing));
         PlunderFragmentTextureLoader::loadMaterial(missing, a.callback());
         Frames(3);
       },
       0, 0, 4, 1},
  };
  for (const Step& s : steps) {
    s.run();
    EXPECT_EQ(PlunderFragmentTextureLoader::getDicNum(), s.cached) << s.name;
    // The count follows the holders: two requests give 2, the cached one makes 3, two releases
    // leave 1 and the last gives 0. One release too many must not push it below 0.
    EXPECT_EQ(PlunderFragmentTextureLoader::refCount(jade), s.refs) << s.name;
    EXPECT_EQ(a.calls, s.callsA) << s.name;
    EXPECT_EQ(b.calls, s.callsB) << s.name;
  }
  ASSERT_GE(a.got.size(), 2u);
  ASSERT_EQ(b.got.size(), 1u);
  EXPECT_NE(b.got[0], nullptr);
  // Both holders were given the same material. It has been destroyed by now, so the pointers may
  // only be compared, not followed.
  EXPECT_EQ(a.got[0], b.got[0]);
  EXPECT_EQ(a.got[2], nullptr);
  EXPECT_EQ(a.got[3], nullptr);
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), texturesBefore);
  EXPECT_EQ(engine::Assets::LiveCount<engine::Material>(), materialsBefore);
}

TEST_F(PlunderCacheTest, AWheelGoneBeforeItsPictureArrivesGivesItBack) {
  PlunderPopup* popup = Enter(Keepsake(13002, {{41011, 1}}) + Keepsake(13003, {{41021, 1}}));
  ASSERT_NE(popup, nullptr);
  // The next keepsake's wheel, destroyed with the screen before its picture arrives.
  popup->onBtnChange(false);
  // Only the first wheel's picture is cached; the new wheel's is still on its way.
  EXPECT_EQ(PlunderFragmentTextureLoader::getDicNum(), 1);
  // The wheel asks for its picture by a path without an extension, and pending state and counts
  // are kept under the path as it was asked for.
  EXPECT_TRUE(PlunderFragmentTextureLoader::isPending("textures/item/mirror"));
  popup->onBackKey();
  // Leaves time for the picture to arrive after its wheel is gone. Unless it is given back then,
  // nobody would be left to release it.
  Frames(10);
  EXPECT_EQ(UI("PopupCanvas/PlunderPopup(Clone)"), nullptr);
  // Both pictures are gone: the first released by its wheel, the second given back on arrival.
  EXPECT_EQ(PlunderFragmentTextureLoader::getDicNum(), 0);
  EXPECT_FALSE(PlunderFragmentTextureLoader::isPending("textures/item/mirror"));
  EXPECT_EQ(PlunderFragmentTextureLoader::refCount("textures/item/mirror"), 0);
}

}  // namespace
