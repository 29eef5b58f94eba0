// The palace's smaller popups: the tricks on offer, the resident's choice, the
// shop's offer and the serve screen's actions.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/msg_id.h"
#include "engine/atomic_file.h"
#include "engine/instantiate.h"
#include "engine/media_fixtures_test_support.h"
#include "inventory/harem_popup.h"
#include "palace/palace_confirm_popup.h"
#include "palace/palace_fight.h"
#include "palace/palace_harem_popup.h"
#include "palace/palace_buy_popup.h"
#include "palace/palace_naughty_popup.h"
#include "palace/palace_serve_popup.h"
#include "palace/palace_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/ui_test_driver.h"
#include "widgets/controls/button_common.h"

namespace {

using palacetest::Scene;

// Shares one table of texts and one way to open the tricks popup. Each test drives the real popup
// built by the palace prefabs and then checks its fields, the toasts or the message ids sent.
class PalacePopups : public Scene {
 protected:
  // Some of the strings expected below come from this table: "Played", "Nothing yet", and
  // "500/50", which is the {0}/{1} pattern filled with the held and the asked amount.
  PalacePopups() {
    Texts("Palace_Naughty_BtnOk=Play\nPalace_Naughty_BtnOk_already=Played\nCommon_Num1OfNum2={0}/{1}\n"
          "Palace_AssignHaremShowString=Choose one\nPalace_NouEnoughSeedTimes=No runs left\n"
          "Palace_TimeNotReachOnePeriod=Too early\nPalace_NoServerPalaceLog=Nothing yet\n");
  }
  // Opens the tricks popup from a hand-made answer with one trick (id 1, price 50) and a random
  // trick at 100. The gold is set first because the rows compare it with their price as they are
  // filled. A palaceId of -1 aims the tricks at the whole player instead of one palace.
  PalaceNaughtyPopup* OpenTricks(int palaceId, int heldGold) {
    player().gold = heldGold;
    auto res = std::make_shared<module_palace::PBMsgCurseMethodRes>();
    res->set_client_param1(palaceId);
    res->set_client_param2(1);
    auto* m = res->add_curse_methods();
    m->set_buff_id(1);
    auto* cost = m->mutable_consume()->add_props_list();
    cost->set_props_type(1);
    cost->set_props_num(50);
    // This adds the random trick's only price entry; the next line sets the amount on that same
    // entry 0.
    res->mutable_random_curse_consume()->add_props_list()->set_props_type(1);
    res->mutable_random_curse_consume()->mutable_props_list(0)->set_props_num(100);
    auto b = std::make_shared<Bundle>();
    b->setValue("Res", res);
    pm().ShowPopup(PalaceNaughtyPopup::kPath, b);
    Frames(3);
    return Open<PalaceNaughtyPopup>(PalaceNaughtyPopup::kPath);
  }
};

TEST_F(PalacePopups, TricksAreListedWithTheRandomOneLastAndTheOneInPlaceGreyed) {
  module_palace::PBPalace cursed = Palace(1, 10001, 7300);
  // The same id as the one trick on offer, so that trick counts as already in place and its button
  // turns grey.
  cursed.set_curse_debuff_id(1);
  Visit({cursed}, 1);
  PalaceNaughtyPopup* popup = OpenTricks(1, 500);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->items().size(), 2u);
  EXPECT_EQ(popup->items()[0]->NaughtyId, 1);
  EXPECT_EQ(popup->items()[1]->NaughtyId, 0) << "the random trick comes last";
  // OpenTricks gives the random price a type and an amount but no item id, so the id expected here
  // has to be filled in on the popup's side.
  EXPECT_EQ(popup->items()[1]->NaughtyConsume().props_list(0).props_info_id(), PalaceNaughtyItem::kRandomTrickItem);
  EXPECT_FALSE(popup->items()[0]->_btnOk->GetComponent<ButtonCommon>()->isEnabled());
  EXPECT_EQ(popup->items()[0]->_btnLabel->text(), "Played");
  EXPECT_TRUE(popup->items()[1]->_btnOk->GetComponent<ButtonCommon>()->isEnabled());
  EXPECT_EQ(popup->items()[0]->_num->text(), "500/50");
  // The row built in the prefab is only the pattern for the copies and has to stay hidden beside
  // them.
  EXPECT_FALSE(popup->_naughtyItem->activeSelf());
}

// Every trick's row lies on the frame's ground, the last one too, none under its title or rollers.
TEST_F(PalacePopups, EveryTrickRowLiesInsideTheFrame) {
  Visit({Palace(1, 10001, 7300)}, 1);
  PalaceNaughtyPopup* popup = OpenTricks(1, 500);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->items().size(), 2u);
  engine::Transform* frame = popup->_frameRoot->transform()->Find("ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  // OffFrame answers with an empty string when the row fits, so a failure prints what it reports.
  for (const auto& item : popup->items()) EXPECT_EQ(prefab_kit::layout::OffFrame(frame, item->transform()), "");
  // A third row, where a palace offers two tricks beside the random one.
  engine::GameObject* third = engine::Instantiate(popup->items()[0]->gameObject(), popup->_itemRoot->transform());
  // Two steps of 120, the height of the row's collider, below the first position.
  third->transform()->set_localPosition({0, -240, 0});
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, third->transform()), "");
}

TEST_F(PalacePopups, ATrickTapConfirmsBuysOrGoesToTheRechargePage) {
  Visit({Palace(1, 10001, 7300)}, 1);
  // 60 gold lies between the two prices: enough for the trick at 50, too little for the random one
  // at 100.
  PalaceNaughtyPopup* popup = OpenTricks(-1, 60);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->items().size(), 2u);
  EXPECT_TRUE(popup->items()[0]->_btnOk->GetComponent<ButtonCommon>()->isEnabled()) << "a curse on the player greys nothing";
  // The random trick costs more than is held: the recharge page.
  SentIds();
  popup->items()[1]->OnBuy();
  Frames(2);
  EXPECT_EQ(SentIds().size(), 1u);
  EXPECT_FALSE(IsOpen(PalaceConfirmPopup::kPath));
  // The trick is affordable: its confirmation, for the whole player.
  popup->items()[0]->OnBuy();
  Frames(3);
  PalaceConfirmPopup* confirm = Open<PalaceConfirmPopup>(PalaceConfirmPopup::kPath);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->mPalaceId, -1);
  EXPECT_EQ(confirm->mNaughtyId, 1);
  // Less gold than the trick: after the role's numbers change, its tap asks for the item's price instead.
  pm().ClosePopup(PalaceConfirmPopup::kPath);
  Frames(3);
  player().gold = 10;
  // Writing the gold straight into the player tells the popup nothing; the rows work out CanSelect
  // again on this event.
  MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO, nullptr);
  EXPECT_FALSE(popup->items()[0]->CanSelect);
  // Reading the sent ids also empties the record, so the check after the tap sees only what the
  // tap sent.
  SentIds();
  popup->items()[0]->OnBuy();
  Frames(2);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{2628}));
}

TEST_F(PalacePopups, TheResidentsCardsSitByTheirCountAndAChoiceIsNeeded) {
  // The offset is worked out from the card's index and the count, so a bare object without its
  // prefab is enough. Two cards stand at 60 and 300, evenly around the 180 of a single card; the
  // fourth of four starts again at 0.
  PanelAssignHaremPopup probe;
  EXPECT_EQ(probe.getXOffset(0, 1), 180);
  EXPECT_EQ(probe.getXOffset(0, 2), 60);
  EXPECT_EQ(probe.getXOffset(1, 2), 300);
  EXPECT_EQ(probe.getXOffset(2, 3), 360);
  EXPECT_EQ(probe.getXOffset(3, 4), 0);
  auto b = std::make_shared<Bundle>();
  b->setValue("PalaceId", 3);
  b->setValue("HeroList", std::vector<int32_t>{10001, 10002});
  // Without the cards' background there is nothing to choose.
  pm().ShowPopup(PanelAssignHaremPopup::kPath, b);
  Frames(4);
  PanelAssignHaremPopup* bare = Open<PanelAssignHaremPopup>(PanelAssignHaremPopup::kPath);
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->cards().empty());
  // Two residents are passed, yet the missing picture is reported once, not once per card.
  EXPECT_EQ(errorsLogged(std::string("harem cards: no background picture ") + PanelAssignHaremPopup::kBackground), 1);
  // The popup has to be closed and opened again, since the cards are made while it opens and the
  // picture is not there yet.
  pm().CloseAllPopups();
  Frames(3);
  ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / PanelAssignHaremPopup::kBackground,
                                          engine::media_fixtures::Png(160, 220)));
  pm().ShowPopup(PanelAssignHaremPopup::kPath, b);
  Frames(4);
  PanelAssignHaremPopup* popup = Open<PanelAssignHaremPopup>(PanelAssignHaremPopup::kPath);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->cards().size(), 2u);
  SentIds();
  // Nothing is chosen yet, so confirming must send no request and leave the popup open.
  popup->onConfirmOk();
  Frames(2);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_TRUE(IsOpen(PanelAssignHaremPopup::kPath));
  popup->onChooseHarem(popup->cards()[1]->GetComponent<HaremPopup>());
  EXPECT_EQ(popup->iSelectedHaremID, 10002);
  EXPECT_TRUE(popup->cards()[1]->GetComponent<HaremPopup>()->_SelectedShow->activeSelf());
  EXPECT_FALSE(popup->cards()[0]->GetComponent<HaremPopup>()->_SelectedShow->activeSelf());
  // With a card chosen, the same call sends the assignment and closes the popup.
  popup->onConfirmOk();
  Frames(3);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{module_palace::ID_C2S_ASSIGN_PALACE_HERO_REQ}));
  EXPECT_FALSE(IsOpen(PanelAssignHaremPopup::kPath));
}

// The rob-player popup with the shipped portrait come in at its own size: the portrait stands
// inside the frame and on the screen, clear of the texts and the buttons.
TEST_F(PalacePopups, TheRobPlayerPopupsPortraitStandsInsideItsFrame) {
  // The popup looks for its picture in the test's own data folder, so the shipped file is copied
  // there before the popup opens.
  const std::string picture = std::string("Raw/") + PalaceConfirmPopup::kPortrait;
  std::filesystem::create_directories((folders.data() / picture).parent_path());
  std::filesystem::copy_file(ShippedConfigSources().parent_path() / picture, folders.data() / picture);
  pm().ShowPopup(PalaceCfmPlunderPlayer::kPath, nullptr);
  Frames(3);
  auto* popup = Open<PalaceCfmPlunderPlayer>(PalaceCfmPlunderPlayer::kPath);
  ASSERT_NE(popup, nullptr);
  // The picture arrives some frames after the popup. The wait ends after 30 frames, so a picture
  // that never comes fails the next check instead of hanging the test.
  for (int i = 0; i < 30 && popup->_tex->mainTexture() == nullptr; ++i) Frame();
  ASSERT_NE(popup->_tex->mainTexture(), nullptr) << "the shipped portrait never came";
  // This is the width before scaling: the portrait's parent is drawn at 0.4, which leaves 160 on
  // the screen.
  EXPECT_EQ(popup->_tex->width(), 400) << "the portrait takes its picture's size";
  const engine::Transform* frame = popup->transform()->Find("Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(prefab_kit::layout::Overhang(frame, popup->_tex->transform()), "");
  for (const char* part : {"Tip", "RobTimer", "Curse", "Plunder", "Close"}) {
    const engine::Transform* t = popup->transform()->Find(part);
    ASSERT_NE(t, nullptr) << part;
    EXPECT_FALSE(prefab_kit::layout::Overlap(popup->_tex->transform(), t)) << part;
    // The close button stands on the frame's corner, as every frame's does.
    if (std::string(part) != "Close") {
      EXPECT_EQ(prefab_kit::layout::Overhang(frame, t), "") << part;
    }
  }
}

TEST_F(PalacePopups, TheServeScreenStartsHarvestsOrSaysWhyNot) {
  module_palace::PBMsgEnterPalaceRes res;
  module_palace::PBPalace idle = Palace(1, 10001);
  // None of its 3 runs is left, so the start view shows but a tap on Start may only raise a toast.
  idle.set_left_produce_num(0);
  idle.set_max_produce_num(3);
  *res.mutable_palace_info()->add_palace_list() = idle;
  // This palace is in a run, so its screen opens on the other view, with the harvest and speed-up
  // buttons.
  module_palace::PBPalace early = Palace(2, 10001, 600);
  early.set_left_produce_num(2);
  *res.mutable_palace_info()->add_palace_list() = early;
  host().CB_ReceivedPlayerInfo(res);
  // Opens the serve screen for one of the own palaces; the id is all it gets, the rest comes from
  // the host data received above.
  auto open = [&](int id) {
    auto b = std::make_shared<Bundle>();
    b->setValue("SelfPalaceID", id);
    pm().ShowPopup(PalaceServePopup::kPath, b);
    Frames(3);
    return Open<PalaceServePopup>(PalaceServePopup::kPath);
  };
  PalaceServePopup* serve = open(1);
  ASSERT_NE(serve, nullptr);
  EXPECT_TRUE(serve->_StartProduceRoot->activeSelf());
  EXPECT_EQ(serve->noticePrefab->text(), "Nothing yet");
  SentIds();
  const size_t toasts = Toasts();
  ASSERT_TRUE(uikit::UITestDriver::Tap(serve->_btnStartProduce.get()));
  Frames(2);
  EXPECT_TRUE(SentIds().empty()) << "no runs left";
  EXPECT_GT(Toasts(), toasts);
  // The first screen is left before the next one opens on the same path, so the lookup by path
  // finds the new one.
  serve->onClickBack();
  Frames(3);
  serve = open(2);
  ASSERT_NE(serve, nullptr);
  EXPECT_TRUE(serve->_InProduceRoot->activeSelf());
  // The exact x from the prefab: the harvest button has not been moved while the speed-up button
  // stands beside it.
  EXPECT_FLOAT_EQ(serve->_btnHarvest->transform()->localPosition().x, 191.9659f);
  serve->onHarvest();
  Frames(2);
  EXPECT_FALSE(IsOpen(PalaceConfirmPopup::kPath)) << "no period has finished";
  SentIds();
  ASSERT_TRUE(uikit::UITestDriver::Tap(serve->_btnSpeedupCmp.get()));
  Frames(2);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{module_palace::ID_C2S_FINISH_NOW_INFO_REQ}));
}

}  // namespace
