/*
 * Opens the stage popup in a test scene filled with small hand-made config rows, then checks its
 * labels, buttons and slots, and the requests that reach a recording peer. StageInfoTest holds the
 * shared setup: it writes the rows, opens the tables, registers the prefabs and stores the
 * player's stages before a test body runs. A test first sets level, energy or tickets, then opens
 * the popup through OpenBattle (the campaign form, by record) or OpenWith (a bundle of its own
 * keys). Taps and bus messages drive the popup, and SentFrames hands back what has gone out since
 * it was last called. Tests that open the popup more than once let the earlier one close first,
 * because it is looked up by type.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "active_battle/module_active_battle.pb.h"
#include "battle/module_battle.pb.h"
#include "campaign/campaign_prefabs.h"
#include "campaign/stage_info_popup.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "engine/background_jobs.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "props/module_props.pb.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "ui/overlay/alert.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_test_driver.h"
#include "player/palace/where_go_info.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/draw_order.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/controls/button_common.h"
#include "widgets/cards/card_prefabs.h"
#include "widgets/richtext/ui_rich_label.h"
#include "uikit/golden_test_support.h"

namespace {

using module_battle::PBBattleInfo;

// Builds the server's record of one battle. left and basic are the attempts left and the attempts
// in full: an elite record of 2 and 3 is shown as "Left 2/3". Campaign battles of the normal kind
// leave both at 0, and their attempts text stays hidden.
PBBattleInfo BattleRow(int id, int star, int left = 0, int basic = 0) {
  PBBattleInfo b;
  b.set_id(id);
  b.set_status(1);
  b.set_star(star);
  b.set_left_num(left);
  b.set_basic_num(basic);
  return b;
}

// Fixture with one normal stage (101), one elite stage (201) and one battle under stage 0 (30001),
// which the activity tests open by id. Numbers expected in the tests come from the rows written
// here, so a changed row has to be followed into the expectations.
class StageInfoTest : public hudtest::HudScene {
 protected:
  StageInfoTest() {
    // The texts are cut down to their placeholders, so an expected string shows which value went
    // into which place. GateInfo_Consume puts marks between its five values, and two swapped
    // arguments would then show in the result.
    Texts("RightPower=Power {0}\nTiLiCost=Energy\nEliteTime=Left {0}\nSweepElite=Sweep {0}\n"
          "GateInfo_Consume={0}:{1}:{2}/{3}:{4}\nBattle_SweepOpenLevel=Sweep at {0}\nSweepCost=Pay {0}?\n"
          "Common_Color=[{0}]{1}[-]\n");
    AddRows(ConfigFile::stage_info_config, R"(
row { StageId: 101 StageName: "Palace Gate" HeDengColor: 1 UnLockLevel: 1 }
row { StageId: 201 StageName: "Elite Gate" StageType: 2 HeDengColor: 1 UnLockLevel: 1 }
)");
    // The costs are picked for the sweep arithmetic: 6 energy for 10101, none for 10102, 12 for
    // 20101. Battle 10101 names two enemies with the second as BossId, so one slot must carry the
    // boss mark and the other must not. Its drops, talk, offset and ground are filled in for the
    // label checks, while 30001 has neither enemies nor talk.
    AddRows(ConfigFile::battle_info_config, R"(
row { StageId: 101 BattleId: 10101 BattleName: "Gate guard" BattleEnergy: 6 ImageResId: 501 ResOffset: 40
      Npc1: 7001 Npc2: 7002 BossId: 7002 Item1: "2001,1" Item2: "2002,1" Talk: "Halt!" RightPower: 1200
      GateBg: "textures/backgrounds/gate.jpg" }
row { StageId: 101 BattleId: 10102 BattleName: "Free walk" BattleEnergy: 0 ImageResId: 501 }
row { StageId: 201 BattleId: 20101 BattleName: "Elite boss" BattleEnergy: 12 ImageResId: 501 Npc1: 7001 BossId: 7001 }
row { StageId: 0 BattleId: 30001 BattleName: "Festival" BattleEnergy: 5 ImageResId: 501 }
)");
    // ImgName and BattleImg differ on purpose: the popup's picture is expected from BattleImg, as
    // textures/heros/b501.png, and a mix-up of the two columns would fail the test.
    AddRows(ConfigFile::hero_res_config,
            "row { ResId: 501 ImgName: \"a501.png\" BattleImg: \"b501.png\" }\n"
            "row { ResId: 10001 ImgName: \"a1.png\" BattleImg: \"b1.png\" }\n");
    AddRows(ConfigFile::npc_hero_config,
            "row { NPCHeroID: 7001 Name: \"Bandit\" Color: 2 ResId: 501 OrientationId: 1 }\n"
            "row { NPCHeroID: 7002 Name: \"Chief\" Color: 4 ResId: 501 OrientationId: 1 }\n");
    // Item 20805 is GateInfoPopup::kSweepTicket, the one Tickets() puts in the bag. The Lantern,
    // 20901, is the price of the activity battle; its ItemResSmall turns up in the consume text.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Tea\" ItemColor: 4 ItemRes: \"tea.png\" ItemResSmall: \"tea_s\" }\n"
            "row { ItemId: 2002 ItemType: 2 ItemName: \"Silk\" ItemColor: 3 ItemRes: \"silk.png\" }\n"
            "row { ItemId: 20805 ItemType: 2 ItemName: \"Sweep ticket\" ItemColor: 2 ItemRes: \"ticket.png\" }\n"
            "row { ItemId: 20901 ItemType: 2 ItemName: \"Lantern\" ItemColor: 2 ItemRes: \"lantern.png\" "
            "ItemResSmall: \"lantern_s\" }\n");
    // Ten sweeps open at 30, above the single sweep's kSweepOpenLevel of 22. Tests use 25 for a
    // player who has the first but not the second, and 30 for one who has both.
    AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"SWEEP10\" OpenLevel: 30 }\n");
    Open({"ItemConfig", "ActiveBattleConfig", "SoulConfig", "StageConfig", "BattleConfig", "ChatFaceConfig",
          "EquipConfig", "HeroExpConfig", "MaterialConfig", "OtherConfig", "AwardConfig", "VIPRoleConfig",
          "HeroConfig", "EquipUpgradeCostConfig", "ProperityConfig", "EquipResonateConfig", "TokenConfig",
          "XinjiLevelConfig", "XinjiUnlockConfig", "GemConfig", "ActiveBattleListConfig", "ModuleUnlockConfig",
          "StageBoxConfig", "GovernmentClassConfig", "BattleBezierConfig", "HeroResConfig", "NPCHeroConfig",
          "NPCConfig", "HeroOrientationConfig"});
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    CardPrefabs::Register();
    campaign_prefabs::Register();
    // The formation editor is registered by path alone. That is enough for the test that taps the
    // formation button and then asks whether a panel of this path is open.
    uitest::RegisterPanel(GateInfoPopup::kFormationPath);
    // With 60 energy and a cost of 6, exactly ten sweeps of battle 10101 are paid for, so energy
    // does not cut a ten-sweep short unless a test lowers it.
    player().level = 25;
    player().energy = 60;
    player().playerFbData.setStages(std::vector<module_battle::PBStageInfo>{});
    StoreBattles();
  }
  // Both singletons would outlive the test. The trip tests fill WhereGoInfo's piece lists, and a
  // leftover list would change which pieces and button state the next trip test sees.
  ~StageInfoTest() override {
    IconAtlas::clearInstance();
    WhereGoInfo::clearInstance();
  }

  // Files the battles under their stages. The popup learns that 20101 is elite from battle type 2
  // of stage 201, not from the record passed to it, so a battle stored under the wrong stage would
  // open in the wrong form.
  void StoreBattles() {
    module_battle::PBStageInfo normal;
    normal.set_id(101);
    normal.set_status(1);
    normal.set_battle_type(1);
    module_battle::PBStageInfo elite;
    elite.set_id(201);
    elite.set_status(1);
    elite.set_battle_type(2);
    player().playerFbData.setStages(std::vector<module_battle::PBStageInfo>{normal, elite});
    // The stored records have three stars, yet tests open 10101 with two and expect the two-star
    // form: the record in the bundle decides what is shown.
    player().playerFbData.setBattles({BattleRow(10101, 3), BattleRow(10102, 3)}, 101);
    player().playerFbData.setBattles({BattleRow(20101, 3, 2, 3)}, 201);
  }
  // Replaces the bag with a single stack of n sweep tickets, or with nothing for 0, so no stack
  // with a count of zero is ever made. A test that calls this with the popup open sends
  // PACK_UPDATE afterwards to have the count redrawn.
  void Tickets(int n) {
    std::vector<module_props::PBPropsGrid2> grids;
    if (n > 0) {
      module_props::PBPropsGrid2 g;
      g.set_pos(1);
      g.mutable_props()->mutable_props_info()->set_props_info_id(GateInfoPopup::kSweepTicket);
      g.mutable_props()->mutable_props_info()->set_props_num(n);
      grids.push_back(g);
    }
    FillBag(grids);
  }

  // Shows the popup and runs three frames before looking it up in the scene by type. The result is
  // null when no popup exists, hence the ASSERT_NE after the calls. With two popups alive the
  // lookup could return the older one, so close the first and run some frames before opening
  // again.
  GateInfoPopup* OpenWith(const BundlePtr& bundle) {
    pm().ShowPopup(GateInfoPopup::kPath, bundle);
    Frames(3);
    return engine::FindObjectOfType<GateInfoPopup>();
  }
  // Opens the campaign form, where the battle comes as a whole record and no kind is given. The
  // record is copied into a shared pointer, so callers may pass a temporary.
  GateInfoPopup* OpenBattle(const PBBattleInfo& battle) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("gateType", 0);
    bundle->setValue("battle", std::make_shared<PBBattleInfo>(battle));
    return OpenWith(bundle);
  }
  // Asks the panel manager's list, not the scene, so a panel counts as open for as long as the
  // manager keeps its entry. Tests run a few frames after a close before they ask.
  bool IsOpen(const char* path) {
    for (const auto& d : pm().panelDatas())
      if (d->path() == path) return true;
    return false;
  }
  // Looks at the object's own flag, so a hidden parent goes unnoticed. A null reference counts as
  // off: EXPECT_FALSE(On(x)) alone does not prove that x exists.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  // Null when no alert is up, which the sweep tests use to show that no price was asked.
  AlertCommon* Alert() { return pm().curAlert() ? pm().curAlert()->GetComponent<AlertCommon>() : nullptr; }
  // The bodies of the frames sent since the last call, with their ids.
  std::vector<net::ClientFrame> SentFrames() {
    // The net manager gets its update first, so that requests it still holds reach the peer before
    // the peer's list is read.
    NetManager::Instance().Update(0);
    const auto frames = world.peer->frames();
    // The peer's list only grows from call to call, so the new frames are those past the mark.
    // With 3 frames already handed out and 4 in the list, the copy starts at index 3 and holds one
    // frame.
    std::vector<net::ClientFrame> fresh(frames.begin() + static_cast<long>(seenFrames), frames.end());
    seenFrames = frames.size();
    return fresh;
  }
  // Frames already handed out. It starts at 0, so a test's first call also returns whatever was
  // sent while the popup opened; most tests make one call and drop its result just before the tap
  // they want to measure.
  size_t seenFrames = 0;
};

// The popup is built ahead of its first showing (the map builds it while the player looks): the
// effects' atlas its fight button glows from is read on the worker meanwhile, not in its frame.
TEST_F(StageInfoTest, ItsBuildReadsTheEffectsAtlasAhead) {
  // The atlas and the popup's prefab are both thrown away first. Otherwise Load could return the
  // prefab built earlier, and the read-ahead would not run.
  if (engine::GameObject* made = UiEffectPrefabs::Atlas()->gameObject()) engine::Object::DestroyImmediate(made);
  engine::Resources::UnloadPrefab(GateInfoPopup::kPath);
  // Nothing may be reading yet, or the EXPECT_TRUE below would pass without the popup's build
  // having started anything.
  ASSERT_FALSE(UiEffectPrefabs::ReadingAhead());
  ASSERT_NE(engine::Resources::Load<engine::GameObject>(GateInfoPopup::kPath), nullptr);
  EXPECT_TRUE(UiEffectPrefabs::ReadingAhead());
  // Waits for the worker, so that the result no longer depends on its speed. The Atlas() call that
  // follows takes what was read, and only after it does ReadingAhead() go back to false.
  engine::BackgroundJobs::Finish();
  EXPECT_NE(UiEffectPrefabs::Atlas(), nullptr);
  EXPECT_FALSE(UiEffectPrefabs::ReadingAhead()) << "the atlas took what was read";
}

// Pins which buttons show. A sweep needs three stars, and on an elite battle an attempt left as
// well. An elite battle with none left trades its sweep buttons for the reset button but keeps the
// fight button, and the server's refusal is handled later. Stars show for normal battles, the
// attempts text for elite ones.
TEST_F(StageInfoTest, ButtonsFollowKindStarsAttemptsAndLevel) {
  struct Row {
    const char* name;
    PBBattleInfo battle;
    int level;
    bool sweep, sweep10, reset, start, stars, cost, elite;
  };
  const Row rows[] = {
      {"normal, two stars", BattleRow(10101, 2), 25, false, false, false, true, true, true, false},
      {"normal, three stars, below the ten-sweep level", BattleRow(10101, 3), 25, true, false, false, true, true, true,
       false},
      {"normal, three stars, at the ten-sweep level", BattleRow(10101, 3), 30, true, true, false, true, true, true, false},
      {"elite with attempts", BattleRow(20101, 3, 2, 3), 30, true, true, false, true, false, true, true},
      {"elite out of attempts", BattleRow(20101, 3, 0, 3), 30, false, false, true, true, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Set before the popup opens, since the ten-sweep button depends on it: the same three-star
    // record gives no such button at 25 and shows it at 30.
    player().level = row.level;
    GateInfoPopup* popup = OpenBattle(row.battle);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(On(popup->mBtnSweep), row.sweep);
    EXPECT_EQ(On(popup->mSweepViewGo), row.sweep);
    EXPECT_EQ(On(popup->mBtnSweep10), row.sweep10);
    EXPECT_EQ(On(popup->mBtnEliteResetTimes), row.reset);
    EXPECT_EQ(On(popup->mBtnStartFight), row.start);
    EXPECT_FALSE(On(popup->mBtnActive));
    EXPECT_EQ(On(popup->mStarsGo), row.stars);
    EXPECT_EQ(On(popup->mTiLiCost), row.cost);
    EXPECT_EQ(popup->mEliteTimeLabel->gameObject()->activeSelf(), row.elite);
    // The start button stands at the sweep button's |x| when the sweep or reset button shows, else in the middle.
    const float sweepX = popup->mBtnSweep->transform()->localPosition().x;
    EXPECT_EQ(popup->mBtnStartFight->transform()->localPosition().x, row.sweep || row.reset ? std::abs(sweepX) : 0.0f);
    // The energy cost follows the fight button, 25 to its right. Were the sweep button at -120,
    // the fight button would stand at 120 and the cost at 145; with the fight button in the middle
    // the cost is at 25.
    EXPECT_EQ(popup->mTiLiCost->transform()->localPosition().x,
              (row.sweep || row.reset ? std::abs(sweepX) : 0.0f) + 25);
    // Closed and given five frames to go, so that the next row's lookup by type finds its own
    // popup.
    pm().ClosePopup(popup->gameObject());
    Frames(5);
  }
}

TEST_F(StageInfoTest, FillsLabelsSlotsAndTheEliteAttempts) {
  Tickets(7);
  GateInfoPopup* popup = OpenBattle(BattleRow(10101, 2));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->battleType(), BattleType::Normal);
  EXPECT_EQ(popup->mRightPowerLabel->text(), "Power 1200");
  EXPECT_EQ(popup->mBattleContentLabel->text(), "Halt!");
  ASSERT_NE(popup->scrollFrame(), nullptr);
  EXPECT_EQ(popup->scrollFrame()->m_textTitle->text(), "Gate guard");
  EXPECT_EQ(popup->tiliCost(), 6);
  // The literal is split before the digit because a hex escape in C++ takes every hex digit that
  // follows: written in one piece, \x97 and 6 would be read as a single escape too large for a
  // char.
  EXPECT_EQ(popup->mTiLiCost->transform()->Find("TiLiCost1")->GetComponent<uikit::UILabel>()->text(),
            "[170000]\xC3\x97" "6");
  EXPECT_EQ(popup->mSweepCardNum->text(), "[170000]\xC3\x97" "7");
  // The picture's shift is the ResOffset of the battle's config row, and the ground on the next
  // line is its GateBg.
  EXPECT_EQ(popup->stageImage->transform()->localPosition().x, 40);
  EXPECT_EQ(popup->stageBg->image, "textures/backgrounds/gate.jpg");
  EXPECT_EQ(popup->lastStageImage(), "textures/heros/b501.png");
  // Two stars of three.
  EXPECT_TRUE(popup->mStars[1]->gameObject()->activeSelf());
  EXPECT_FALSE(popup->mStars[2]->gameObject()->activeSelf());
  // Enemies and drops, spaced by 0.85 of the slot; the boss mark on the boss only.
  ASSERT_EQ(popup->enemySlots().size(), 2u);
  ASSERT_EQ(popup->dropSlots().size(), 2u);
  // The step shrinks with the card: a slot of 100 at scale 0.85 puts the second one at 85.
  // Changing kSlotScale alone therefore moves the slots too.
  EXPECT_NEAR(popup->enemySlots()[1]->transform()->localPosition().x, 100 * 0.85f, 0.01);
  EXPECT_NEAR(popup->enemySlots()[1]->transform()->localScale().x, 0.85f, 0.001);
  EXPECT_FALSE(popup->enemySlots()[0]->GetComponent<GateInfoItem>()->_boss->activeSelf());
  EXPECT_TRUE(popup->enemySlots()[1]->GetComponent<GateInfoItem>()->_boss->activeSelf());
  EXPECT_FALSE(popup->dropSlots()[0]->GetComponent<GateInfoItem>()->_boss->activeSelf());
  // The campaign form was given no BattleConsume, so the line for an item price stays hidden.
  EXPECT_FALSE(popup->_consume->gameObject()->activeSelf());
  // The pack changes: the ticket count follows.
  Tickets(2);
  // The count is redrawn on this message; the popup is not reopened between the two readings, 7
  // and 2.
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  EXPECT_EQ(popup->mSweepCardNum->text(), "[170000]\xC3\x97" "2");
  pm().ClosePopup(popup->gameObject());
  Frames(5);

  popup = OpenBattle(BattleRow(20101, 3, 2, 3));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->battleType(), BattleType::Elite);  // from the elite stage the battle belongs to
  // Left and basic come from the record, 2 and 3. The sweep label on the next line takes the
  // attempts left only.
  EXPECT_EQ(popup->mEliteTimeLabel->text(), "Left 2/3");
  EXPECT_EQ(popup->mSweepEliteLabel->text(), "Sweep 2");
}

// Covers the activity form: id, kind, attempts and price come as separate keys, and the start
// action is the caller's. The second half opens the same battle without a start action and follows
// the request sent in its place.
TEST_F(StageInfoTest, OtherScreensOpenItByIdKindAndTheirOwnStart) {
  Tickets(1);
  int called = -1;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("BattleId", 30001);
  bundle->setValue("BattleType", static_cast<int>(BattleType::Activity));
  // Four attempts with a base of 0. Without a base there is no total to show, so the text is "Left
  // 4" and not "Left 4/0".
  bundle->setValue("BattleNum", 4);
  bundle->setValue("BattleBaseNum", 0);
  auto consume = std::make_shared<module_props::PBPropsInfo>();
  consume->set_props_info_id(20901);
  consume->set_props_num(2);
  bundle->setValue("BattleConsume", consume);
  bundle->setValue("fightCall", GateInfoPopup::FightCall([&called](int id) { called = id; }));
  GateInfoPopup* popup = OpenWith(bundle);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->battleId(), 30001);
  EXPECT_EQ(popup->battleType(), BattleType::Activity);
  // Only the activity button and the attempts text.
  EXPECT_TRUE(On(popup->mBtnActive));
  EXPECT_FALSE(On(popup->mBtnStartFight));
  EXPECT_FALSE(On(popup->mBtnSweep));
  EXPECT_FALSE(On(popup->mBtnSweep10));
  EXPECT_FALSE(On(popup->mStarsGo));
  EXPECT_FALSE(On(popup->mTiLiCost));
  EXPECT_TRUE(popup->mEliteTimeLabel->gameObject()->activeSelf());
  EXPECT_EQ(popup->mEliteTimeLabel->text(), "Left 4");
  ASSERT_TRUE(popup->_consume->gameObject()->activeSelf());
  // In order: the item's name, its small picture, the number held, the number needed, and the name
  // again. The bag holds just a sweep ticket, so 0 of the 2 lanterns are there.
  EXPECT_EQ(popup->_consume->text(), "Lantern:lantern_s:0/2:Lantern");

  // Drops the frames sent during opening; the check after the tap would otherwise find them.
  SentFrames();
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnActive.get()));
  EXPECT_EQ(called, 30001);
  EXPECT_TRUE(SentFrames().empty());  // the caller starts its own fight

  // A normal fight starting elsewhere leaves a campaign popup open; any fight closes the activity one.
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  Frames(5);
  EXPECT_FALSE(IsOpen(GateInfoPopup::kPath));

  // Without a start action of its own the activity battle is entered on the server.
  auto plain = std::make_shared<Bundle>();
  plain->setValue("BattleId", 30001);
  plain->setValue("BattleType", static_cast<int>(BattleType::Activity));
  popup = OpenWith(plain);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->mEliteTimeLabel->gameObject()->activeSelf());  // no attempts given
  SentFrames();
  popup->OnActive();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  // An activity battle has an enter message of its own, 13059, while the campaign's fight button
  // sends 5127.
  EXPECT_EQ(sent[0].id, 13059);
  module_active_battle::PBMsgActiveBattleEnterReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0].body));
  EXPECT_EQ(req.active_battle_id(), 30001);
}

// The trip form is the activity form plus whereGo. Opening it announces WHEREGO_PINTU_RESET once,
// empties the list of new pieces and moves the talk bubble. No pieces are given here, so the start
// button is there but cannot be pressed.
TEST_F(StageInfoTest, TheEmperorTripFormWaitsForTheWholePicture) {
  // Made before the popup opens, because the message goes out during the opening and a later
  // recorder would miss it.
  net::BusRecorder reset{{MsgID::WHEREGO_PINTU_RESET}};
  // One blank entry is enough: it lets the check below tell a list that was cleared from one that
  // was empty from the start.
  WhereGoInfo::Instance().NewFragList.emplace_back();
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("BattleId", 30001);
  bundle->setValue("BattleType", static_cast<int>(BattleType::Activity));
  bundle->setValue("whereGo", true);
  bundle->setValue("fightCall", GateInfoPopup::FightCall([](int) {}));
  GateInfoPopup* popup = OpenWith(bundle);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(reset.events.size(), 1u);
  EXPECT_TRUE(WhereGoInfo::Instance().NewFragList.empty());
  EXPECT_EQ(popup->mTalkPop->transform()->localPosition(), engine::Vector3(-100, 45, 0));
  auto* button = popup->mBtnActive->GetComponent<ButtonCommon>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());  // not every piece is held
  // The highlight would be a child named after kHighlightEffect. A start button that cannot be
  // pressed must not glow.
  EXPECT_EQ(popup->mBtnActive->transform()->Find("effect_3000004"), nullptr);
}

// Gives the trip its nine pieces and follows them into the jigsaw. Pieces are numbered from 1 in
// the ids and from 0 in the jigsaw, so 25005 is item(4) and 25009 is item(8).
TEST_F(StageInfoTest, TheEmperorTripBossFormShowsThePiecesAndFightsWithTheWholePicture) {
  WhereGoInfo& trip = WhereGoInfo::Instance();
  trip.FragList = std::make_shared<module_drop::PBDropList>();
  for (int piece = 1; piece <= 9; ++piece) {
    // Nine entries go in, and piece 5 is among them with a count of 0. That tells a piece that is
    // listed from one that is held: its place in the jigsaw stays grey.
    auto* frag = trip.FragList->add_props_list();
    frag->set_props_info_id(25000 + piece);
    frag->set_props_num(piece == 5 ? 0 : 1);
  }
  // The flag says whether the kind is newly gained. Piece 25009 has it and is marked at index 8;
  // 25003 is in the list without it, and index 2 must stay unmarked.
  trip.NewFragList = {{25009, true}, {25003, false}};
  int fought = -1;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("BattleId", 30001);
  bundle->setValue("BattleType", static_cast<int>(BattleType::Activity));
  bundle->setValue("whereGo", true);
  bundle->setValue("fightCall", GateInfoPopup::FightCall([&fought](int id) { fought = id; }));
  GateInfoPopup* popup = OpenWith(bundle);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->mFrag, nullptr);
  EXPECT_TRUE(popup->mFrag->gameObject()->activeSelf());
  ASSERT_EQ(popup->mFrag->count(), 9);
  EXPECT_TRUE(popup->mFrag->item(0)->Visible());
  EXPECT_FALSE(popup->mFrag->item(4)->Visible()) << "a count of 0 stays grey";
  // Only the newly gained kind is marked, and the marks are then cleared.
  EXPECT_TRUE(popup->mFrag->isNew(8));
  EXPECT_FALSE(popup->mFrag->isNew(2));
  EXPECT_TRUE(trip.NewFragList.empty());
  auto* button = popup->mBtnActive->GetComponent<ButtonCommon>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnActive.get()));
  EXPECT_EQ(fought, 30001);
}

// The same activity battle without whereGo. The jigsaw belongs to the popup in this form as well,
// so the reference is set and only its object is switched off.
TEST_F(StageInfoTest, AStagePopupWithoutTheTripFormKeepsItsJigsawHidden) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("BattleId", 30001);
  bundle->setValue("BattleType", static_cast<int>(BattleType::Activity));
  GateInfoPopup* popup = OpenWith(bundle);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->mFrag, nullptr);
  EXPECT_FALSE(popup->mFrag->gameObject()->activeSelf());
}

// After a tap the popup holds back further enter requests until an answer comes. Each message that
// can end the wait gets its own round, since one that failed to release the button would leave it
// dead for as long as the popup stays open.
TEST_F(StageInfoTest, ADoubleTapOnTheFightButtonSendsOneRequestUntilItsAnswer) {
  for (int answer : {MsgID::FIGHT_START, MsgID::BATTLE_RESULT_RETURNED, MsgID::ON_SERVER_ERROR,
                     MsgID::BATTLE_NO_ELITE_TIMES}) {
    SCOPED_TRACE(answer);
    GateInfoPopup* popup = OpenBattle(BattleRow(10101, 3));
    ASSERT_NE(popup, nullptr);
    SentFrames();
    EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnStartFight.get()));
    Frames(1);
    EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnStartFight.get()));
    auto sent = SentFrames();
    // Counts the enter requests by id instead of taking the number of frames, so an unrelated
    // request does not upset the result.
    ASSERT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& f) { return f.id == 5127; }), 1);
    // The answer, whichever it is, lets the player try again.
    MsgManager::Instance().SendMsg(answer, std::make_shared<Bundle>());
    // An answer may cause requests of its own: BATTLE_NO_ELITE_TIMES makes the popup ask for the
    // reset price. These are dropped before the second attempt is measured.
    SentFrames();
    EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnStartFight.get()));
    sent = SentFrames();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& f) { return f.id == 5127; }), 1);
    pm().ClosePopup(GateInfoPopup::kPath);
    Frames(5);
  }
}

// Walks one elite battle with no attempts left through refusal, reset and refresh in a single
// popup. The steps build on each other: the reset button is only there until the refreshed record
// arrives, so its tap has to come before UPDATE_GATE_INFO.
TEST_F(StageInfoTest, TheFightStartSendsTheEnterRequestAndReactsToTheReplies) {
  GateInfoPopup* popup = OpenBattle(BattleRow(20101, 3, 0, 3));
  ASSERT_NE(popup, nullptr);
  SentFrames();
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnStartFight.get()));
  auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 5127);
  module_battle::PBMsgEnterBattle enter;
  ASSERT_TRUE(enter.ParseFromString(sent[0].body));
  EXPECT_EQ(enter.battle_id(), 20101);

  // The campaign fight's start leaves closing to the fight flow.
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  Frames(2);
  EXPECT_TRUE(IsOpen(GateInfoPopup::kPath));

  // Refused for lack of attempts: the reset price is asked.
  MsgManager::Instance().SendMsg(MsgID::BATTLE_NO_ELITE_TIMES);
  sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 5145);
  module_battle::PBMsgJYBattleResetInfoReq price;
  ASSERT_TRUE(price.ParseFromString(sent[0].body));
  EXPECT_EQ(price.battle_id(), 20101);

  // The reset button asks the purchase of buy type 25 for this battle.
  ASSERT_TRUE(On(popup->mBtnEliteResetTimes));
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnEliteResetTimes.get()));
  sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 1075);
  module_core::PBMsgVipBuyInfoReq buy;
  ASSERT_TRUE(buy.ParseFromString(sent[0].body));
  // The purchase message is shared with other things to buy; kEliteResetBuyType says which one,
  // and param carries the battle.
  EXPECT_EQ(buy.buy_type(), 25);
  EXPECT_EQ(buy.param(), 20101);

  // The reset reply's record refreshes the popup in place; another battle's record changes nothing.
  auto other = std::make_shared<Bundle>();
  // Nine attempts for battle 10101, while the popup shows 20101: taking the record without
  // comparing ids would turn leftTimes from 0 into 9.
  other->setValue("battle", std::make_shared<PBBattleInfo>(BattleRow(10101, 1, 9, 9)));
  MsgManager::Instance().SendMsg(MsgID::UPDATE_GATE_INFO, other);
  EXPECT_EQ(popup->leftTimes(), 0);
  auto reset = std::make_shared<Bundle>();
  reset->setValue("battle", std::make_shared<PBBattleInfo>(BattleRow(20101, 3, 3, 3)));
  MsgManager::Instance().SendMsg(MsgID::UPDATE_GATE_INFO, reset);
  EXPECT_EQ(popup->leftTimes(), 3);
  EXPECT_EQ(popup->mEliteTimeLabel->text(), "Left 3/3");
  // With three attempts back, the reset button gives way to the sweep button without the popup
  // being reopened.
  EXPECT_TRUE(On(popup->mBtnSweep));
  EXPECT_FALSE(On(popup->mBtnEliteResetTimes));

  // Asked to refresh itself: the battle's information is requested without a popup.
  MsgManager::Instance().SendMsg(MsgID::REFRESH_GATEINFO_SELF);
  sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 5135);
  module_battle::PBMsgBattleInfoReq info;
  ASSERT_TRUE(info.ParseFromString(sent[0].body));
  ASSERT_EQ(info.battle_id_size(), 1);
  EXPECT_EQ(info.battle_id(0), 20101);

  // The formation button opens the formation editor.
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBuzhenBtn.get()));
  Frames(3);
  EXPECT_TRUE(IsOpen(GateInfoPopup::kFormationPath));
}

// The number sent is the smallest of the sweeps asked for, the tickets held, the sweeps the energy
// pays for and, on elite battles, the attempts left. Without tickets nothing is sent at first: a
// price for the sweeps otherwise possible is shown, and the request waits for the OK.
TEST_F(StageInfoTest, SweepsAreBoundByTicketsEnergyAndAttempts) {
  struct Row {
    const char* name;
    int battle;
    int tickets, energy, level;
    bool ten;
    int sent;         // sweeps requested at once, 0 for none
    int alertPrice;   // the price alert's price, 0 for none
    bool energyOffer;
  };
  // Worked through: 24 energy at a cost of 6 pays 4 sweeps, so 20 tickets still send 4, and no
  // tickets ask for 4 times 15. The elite row has 600 / 12 = 50 sweeps' worth of energy and 10
  // tickets, but 2 attempts. With 5 energy not even one sweep is paid, and the energy offer comes
  // up instead.
  const Row rows[] = {
      {"one sweep", 10101, 5, 60, 25, false, 1, 0, false},
      {"ten with 3 tickets and energy for 10", 10101, 3, 60, 30, true, 3, 0, false},
      {"ten with 20 tickets and energy for 4", 10101, 20, 24, 30, true, 4, 0, false},
      {"ten without tickets, energy for 4", 10101, 0, 24, 30, true, 0, 4 * 15, false},
      {"no energy", 10101, 5, 5, 25, false, 0, 0, true},
      {"elite ten: the attempts bound it", 20101, 10, 600, 30, true, 2, 0, false},
      {"no energy cost: tickets bound it", 10102, 4, 0, 30, true, 4, 0, false},
      {"no energy cost, no tickets: price for ten", 10102, 0, 0, 30, true, 0, 10 * 15, false},
  };
  // A ticket costs 15 here, and this is the only price in the list. The expected alert sums are
  // multiples of it.
  module_props::PBPropsInfo price;
  price.set_props_num(15);
  *player().sweepCost.add_props_list() = price;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Tickets(row.tickets);
    player().energy = row.energy;
    player().level = row.level;
    // The elite row needs its attempts in the record, or the sweep buttons would be hidden. The
    // others open with three stars for the same reason.
    GateInfoPopup* popup =
        OpenBattle(row.battle == 20101 ? BattleRow(20101, 3, 2, 3) : BattleRow(row.battle, 3));
    ASSERT_NE(popup, nullptr);
    SentFrames();
    if (row.ten) {
      ASSERT_TRUE(On(popup->mBtnSweep10));
      EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnSweep10.get()));
    } else {
      EXPECT_TRUE(uikit::UITestDriver::Tap(popup->mBtnSweep.get()));
    }
    // One frame between the tap and the checks, so that an alert has the chance to appear before
    // it is looked for.
    Frame();
    auto sent = SentFrames();
    if (row.sent > 0) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].id, 5139);
      module_battle::PBMsgBattleSDReq req;
      ASSERT_TRUE(req.ParseFromString(sent[0].body));
      EXPECT_EQ(req.battle_id(), row.battle);
      EXPECT_EQ(req.sd_num(), row.sent);
    } else if (row.energyOffer) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].id, 1075);  // no energy item held: the energy purchase is asked
    } else {
      EXPECT_TRUE(sent.empty());
    }
    AlertCommon* alert = Alert();
    if (row.alertPrice > 0) {
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->data()->content, "Pay " + std::to_string(row.alertPrice) + "?");
      // Pressing OK is what sends the sweep; the check before it has already shown that the alert
      // alone sends nothing.
      uikit::UIEventListener::Get(alert->buttonOK()->gameObject())->OnClick();
      sent = SentFrames();
      ASSERT_EQ(sent.size(), 1u);
      module_battle::PBMsgBattleSDReq req;
      ASSERT_TRUE(req.ParseFromString(sent[0].body));
      // Dividing the sum by the price of one gives the sweeps back: 60 / 15 is 4 and 150 / 15 is
      // 10. The number asked for must be the number paid for.
      EXPECT_EQ(req.sd_num(), row.alertPrice / 15);
      // Lets the alert go away before the next row, which may expect none.
      Frames(8);
    } else {
      EXPECT_EQ(alert, nullptr);
    }
    pm().ClosePopup(popup->gameObject());
    Frames(5);
  }
}

TEST_F(StageInfoTest, SweepingBelowItsLevelOrWithoutAPriceDoesNothing) {
  Tickets(5);
  // One below kSweepOpenLevel, the last level that must be refused.
  player().level = 21;
  GateInfoPopup* popup = OpenBattle(BattleRow(10101, 3));
  ASSERT_NE(popup, nullptr);
  SentFrames();
  // Called directly, so the level check inside the sweep is tested whatever buttons are showing.
  popup->OnSweep();
  EXPECT_EQ(LastToast(), "Sweep at 22");
  EXPECT_TRUE(SentFrames().empty());
  // No tickets and no known price: no alert, no request.
  Tickets(0);
  player().level = 30;
  popup->OnSweep();
  Frame();
  EXPECT_EQ(Alert(), nullptr);
  EXPECT_TRUE(SentFrames().empty());
}

// The quotient is rounded down and capped at the number asked for: 23 energy at 6 gives 3, and 5
// gives none. A cost of zero or less skips the division and returns times, so a free battle can be
// swept with 0 energy.
TEST_F(StageInfoTest, AffordableSweepsNeverDivideByANullCost) {
  EXPECT_EQ(GateInfoPopup::AffordableSweeps(60, 6, 10), 10);
  EXPECT_EQ(GateInfoPopup::AffordableSweeps(23, 6, 10), 3);
  EXPECT_EQ(GateInfoPopup::AffordableSweeps(5, 6, 10), 0);
  EXPECT_EQ(GateInfoPopup::AffordableSweeps(0, 0, 10), 10);
  EXPECT_EQ(GateInfoPopup::AffordableSweeps(0, 0, 1), 1);
  EXPECT_EQ(GateInfoPopup::AffordableSweeps(50, -3, 2), 2);
}

// An id without a config row must still open a popup, with empty slots, no talk and a cost of 0.
// The missing row is logged exactly once per opening.
TEST_F(StageInfoTest, WithoutABattleRowOnlyThePowerIsHidden) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("BattleId", 99999);
  GateInfoPopup* popup = OpenWith(bundle);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->mRightPowerLabel->gameObject()->activeSelf());
  EXPECT_TRUE(popup->enemySlots().empty());
  EXPECT_EQ(popup->mBattleContentLabel->text(), "");
  EXPECT_EQ(popup->tiliCost(), 0);
  EXPECT_EQ(errorsLogged("no battle config row"), 1);
}

TEST_F(StageInfoTest, TheFrameClosesItAndShowingItAgainReloadsThePicture) {
  GateInfoPopup* popup = OpenBattle(BattleRow(10101, 3));
  ASSERT_NE(popup, nullptr);
  // Emptied by hand to make the reload visible: hiding leaves it empty, and showing puts the
  // remembered picture back. Without this the old value would pass the check by itself.
  popup->stageImage->image.clear();
  popup->SetPanelVisiableByScale(false);
  EXPECT_EQ(popup->stageImage->image, "");
  popup->SetPanelVisiableByScale(true);
  EXPECT_EQ(popup->stageImage->image, "textures/heros/b501.png");
  ASSERT_NE(popup->scrollFrame(), nullptr);
  ASSERT_NE(popup->scrollFrame()->m_btnClose.get(), nullptr);
  uikit::UIEventListener::Get(popup->scrollFrame()->m_btnClose.get())->OnClick();
  Frames(5);
  EXPECT_FALSE(IsOpen(GateInfoPopup::kPath));
  // A pack change after closing reaches nobody.
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
}

TEST_F(StageInfoTest, OverTheGateMapItsOwnPartsTakeTheTaps) {
  // The gate map's full-screen drag area lies in a panel below the stage popup:
  // the popup's drops, enemies and close button are on top of it.
  auto info = player().playerFbData.getStageBattleInfo(101);
  ASSERT_TRUE(info.has_value());
  auto map = std::make_shared<Bundle>();
  map->setValue("data", std::make_shared<module_battle::PBStageBattleInfo>(*info));
  pm().ShowPopup("panels/GateMapPopup", map);
  Frames(5);
  GateInfoPopup* popup = OpenBattle(BattleRow(10101, 3));
  ASSERT_NE(popup, nullptr);
  Frames(10);
  ASSERT_GT(popup->mDropItemRootTrans->childCount(), 0);
  ASSERT_GT(popup->mEnemyItemRootTrans->childCount(), 0);
  ASSERT_NE(popup->scrollFrame(), nullptr);
  for (engine::GameObject* part : {popup->mDropItemRootTrans->GetChild(0)->gameObject(),
                                   popup->mEnemyItemRootTrans->GetChild(0)->gameObject(),
                                   popup->scrollFrame()->m_btnClose.get(), popup->mBtnStartFight.get()}) {
    ASSERT_NE(part, nullptr);
    // Casts a touch at the part's place on the screen and expects that very object back. If the
    // map's drag area won the cast, the failure message would name it.
    engine::GameObject* taker = uikit::UICamera::Raycast(uikit::UITestDriver::ScreenPointOf(part));
    EXPECT_EQ(taker, part) << part->name() << " taken by " << (taker ? taker->name() : "nothing");
  }
  // And the close button closes the popup by touch, leaving the gate map.
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->scrollFrame()->m_btnClose.get()));
  Frames(5);
  EXPECT_FALSE(IsOpen(GateInfoPopup::kPath));
  EXPECT_TRUE(IsOpen("panels/GateMapPopup"));
}

// The stage's ground lies on the frame's ground, inside its edges, with the stage's picture and
// the talk over it; the boss's mark lies on its card.
TEST_F(StageInfoTest, TheStageIsDrawnOnTheFramesGroundAndTheBossMarkOnItsCard) {
  Tickets(3);
  GateInfoPopup* popup = OpenBattle(BattleRow(10101, 3));
  ASSERT_NE(popup, nullptr);
  Frames(2);
  ASSERT_NE(popup->scrollFrame(), nullptr);
  engine::Transform* frame = popup->scrollFrame()->transform();
  const auto* ground = frame->Find("bg")->GetComponent<uikit::UIWidget>();
  const auto* stageBg = popup->stageBg->GetComponent<uikit::UIWidget>();
  const auto* stageImage = popup->stageImage->GetComponent<uikit::UIWidget>();
  EXPECT_TRUE(uikit::DrawnOver(stageBg, ground));
  EXPECT_TRUE(uikit::DrawnOver(stageImage, stageBg));
  const auto* bubble = popup->mTalkPop->transform()->Find("Bubble")->GetComponent<uikit::UIWidget>();
  EXPECT_TRUE(uikit::DrawnOver(bubble, stageImage));
  EXPECT_EQ(prefab_kit::layout::Overhang(frame->Find("bg"), popup->stageBg->transform()), "");
  // The power asked for is printed on the stage's picture, a long figure too, crossing no edge.
  popup->mRightPowerLabel->set_text("Recommended power 1234567");
  // One frame for the new text to be laid out before its printed area is measured.
  Frames(1);
  for (const engine::Transform* picture : {popup->stageBg->transform(), popup->stageImage->transform()})
    EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(picture),
                                           prefab_kit::layout::PrintedArea(popup->mRightPowerLabel.get())),
              "")
        << picture->gameObject()->name();
  // The formation button and its area lie inside the frame too.
  EXPECT_EQ(prefab_kit::layout::Overhang(frame->Find("bg"), popup->mBuzhenBtn->transform()), "");
  EXPECT_EQ(prefab_kit::layout::Overhang(frame->Find("bg"), popup->buzhenRoot.get()), "");
  ASSERT_EQ(popup->enemySlots().size(), 2u);
  engine::GameObject* boss = popup->enemySlots()[1]->GetComponent<GateInfoItem>()->_boss.get();
  // The mark has to be really visible, parents included, for its drawing order to mean anything.
  ASSERT_TRUE(boss->activeInHierarchy());
  const auto* mark = boss->GetComponent<uikit::UIWidget>();
  // The card inside a slot is an instance of a prefab, so its name carries the engine's "(Clone)"
  // suffix.
  engine::Transform* card = popup->enemySlots()[1]->transform()->Find("HeroCardS(Clone)");
  ASSERT_NE(card, nullptr);
  // Hidden widgets are left out by the false. The mark has to lie over each visible part of the
  // card, because a single part above it would cover it.
  for (const uikit::UIWidget* w : card->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false))
    EXPECT_TRUE(uikit::DrawnOver(mark, w)) << w->gameObject()->name();
}

// A talk of three lines stays inside its bubble, the stage's own and the trip's smaller one.
TEST_F(StageInfoTest, TheTalkLiesInsideItsBubble) {
  const std::string talk = "Halt! Nobody passes the palace gate tonight without the seal of the empress herself.";
  // Shared by both forms. ASSERT_NE inside leaves only the lambda, so a popup that failed to open
  // does not stop the other form from being checked.
  auto check = [&](GateInfoPopup* popup) {
    ASSERT_NE(popup, nullptr);
    // Written over whatever the config gave, so both bubbles are measured with the same words;
    // battle 30001 has no talk of its own.
    popup->mBattleContentLabel->set_text(talk);
    Frames(1);
    const engine::Transform* bubble = popup->mTalkPop->transform()->Find("Bubble");
    ASSERT_NE(bubble, nullptr);
    uikit::UILabel* label = popup->mBattleContentLabel.get();
    // Two checks belong together: the label's box lies inside the bubble, and the printed text
    // lies inside the box. The first alone would pass with text spilling out below. The half unit
    // allows for fractions in the printed size.
    EXPECT_EQ(prefab_kit::layout::Overhang(bubble, label->transform()), "");
    EXPECT_LE(label->printedSize().y, static_cast<float>(label->height()) + 0.5f) << "the text runs out of its box";
    EXPECT_LE(label->printedSize().x, static_cast<float>(label->width()) + 0.5f) << "the text runs out of its box";
  };
  {
    SCOPED_TRACE("the stage's bubble");
    check(OpenBattle(BattleRow(10101, 3)));
  }
  // The first popup must be gone before the trip's form opens, or the lookup by type might measure
  // the first bubble twice.
  pm().ClosePopup(GateInfoPopup::kPath);
  Frames(3);
  {
    SCOPED_TRACE("the trip's bubble");
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("BattleId", 30001);
    bundle->setValue("BattleType", static_cast<int>(BattleType::Activity));
    bundle->setValue("whereGo", true);
    bundle->setValue("fightCall", GateInfoPopup::FightCall([](int) {}));
    check(OpenWith(bundle));
  }
}

// Each button says what it does in a word a player reads.
TEST_F(StageInfoTest, EachButtonSaysWhatItDoes) {
  GateInfoPopup* popup = OpenBattle(BattleRow(10101, 3));
  ASSERT_NE(popup, nullptr);
  const std::pair<engine::GameObject*, const char*> rows[] = {
      {popup->mBtnSweep.get(), "Sweep"},       {popup->mBtnSweep10.get(), "Sweep x10"},
      {popup->mBtnStartFight.get(), "Fight"},  {popup->mBtnActive.get(), "Start"},
      {popup->mBtnEliteResetTimes.get(), "Reset"}, {popup->mBuzhenBtn.get(), "Formation"},
  };
  for (const auto& [button, caption] : rows) {
    ASSERT_NE(button, nullptr) << caption;
    EXPECT_EQ(button->transform()->Find("Label")->GetComponent<uikit::UILabel>()->text(), caption);
  }
}

// Compares a text description of the whole popup with a stored one. It also depends on the
// fixture's rows and on the three tickets set here, so a change to either can alter the
// description without the popup's code having changed.
TEST_F(StageInfoTest, DescribesTheStagePopup) {
  Tickets(3);
  GateInfoPopup* popup = OpenBattle(BattleRow(10101, 3));
  ASSERT_NE(popup, nullptr);
  const std::string described = uikit::DescribeUI(popup->gameObject());
  EXPECT_EQ(described, golden::Text("src/hud/testdata/gate_info_popup.txt", described));
}

}  // namespace
