/*
 * Starts the client through Main and checks that a FIGHT_START message leads to a running battle
 * screen. The fixture clears shared state, writes a config pack, lets Main start and then
 * completes the initialisation that it held back through the platformInit hook. The tests send a
 * bundle with a report provider and step frames until the expected object appears or the time is
 * up. The last test calls the battle services directly, before and after the wiring is reset.
 */
#include "core/fight_wiring/fight_wiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/test_support/stub_provider.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_lose_popup.h"
#include "battle_view/battle_services.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "battle_view/first_skip_manager.h"
#include "battle_view/fight_ui_popup.h"
#include "config/config_test_support.h"
#include "config/db_proto_manager.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/startup/main.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/text_asset.h"
#include "fight/module_fight.pb.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "tools/config-pack/pack_builder.h"
#include "ui/back_key_manager.h"
#include "ui/panel_manager.h"
#include "world/scene_manager.h"

namespace {

// A fight of one empty wave that is lost at its first step.
class LostAtOnce : public battle_test::StubProvider {
 public:
  // The map number decides which scene is opened; the first test expects "map_cl_01" for 12.
  LostAtOnce() {
    map = 12;
    srcDie = 3;
  }
  int squares = 0;
  // Answering Lose for the first section ends the fight without any combat data.
  Ret getSection(std::optional<FSectionList>&) override { return Ret::Lose; }
  Ret getSquare(std::shared_ptr<FSquare>& square) override {
    ++squares;
    square = std::make_shared<FSquare>();
    square->decId = 101;
    return Ret::Success;
  }
};

class FightWiring : public ::testing::Test {
 protected:
  // The order matters: singletons and hooks are cleared first, then the pack is written and the
  // hook set, and only then is Main created, because it picks these up while starting.
  void SetUp() override {
    ConfigTestFolders::ResetConfigState();
    MsgManager::clearInstance();
    PanelManager::clearInstance();
    BackKeyManager::clearInstance();
    NetManager::clearInstance();
    PlayerData::clearInstance();
    LanguageUtil::clearInstance();
    FightData::ResetInstance();
    SceneManager::ResetForTests();
    MainState::g_isLogin = EM_LOGOUT;
    Main::ResetHooks();
    fight_wiring::Reset();
    config_pack::PackBuilder pack;
    folders_.WritePack(pack);
    DBProtoManager::Instance().SetWrapperRegistrations({}, false);
    // Keeps the continuation instead of running it, so initialisation happens at a point the
    // fixture chooses. The assertion after the first frames confirms that Main has reached the
    // hook.
    Main::hooks().platformInit = [this](Main&, std::function<void()> initGame) { initGame_ = std::move(initGame); };
    texts_ = engine::TextAsset::Create("language", "Common_OK=OK\n");
    engine::GameObject::Create("Main")->AddComponent<Main>(texts_);
    player_.RunFrames(2, 0.1f);
    ASSERT_TRUE(initGame_);
    initGame_();
    player_.RunFrames(2, 0.1f);
  }
  void TearDown() override {
    fight_wiring::Reset();
    // The hook captured this fixture, so it must not stay installed after the fixture is gone.
    Main::ResetHooks();
    MainState::g_isLogin = EM_LOGOUT;
    MainState::UIRoot = nullptr;
  }
  // Frames of the client until `done` or `seconds` passed.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    // A negative result means that the frames ran out before `done` held. 5 seconds allow about
    // 100 frames of 0.05 seconds.
    return player_.RunUntil(done, 0.05f, static_cast<int>(seconds / 0.05f)) >= 0;
  }
  BundlePtr Start(std::shared_ptr<IFightReportProvider> report, FightData::BattleType type) {
    auto b = std::make_shared<Bundle>();
    b->setValue("report", report);
    // The battle type travels as a plain int32_t, not as the enum.
    b->setValue("fightType", static_cast<int32_t>(type));
    b->setValue("battle_id", 1001);
    return b;
  }

  engine::Player player_;
  ConfigTestFolders folders_;
  engine::QuietLog quiet_;
  std::function<void()> initGame_;
  engine::Ref<engine::TextAsset> texts_;
};

TEST_F(FightWiring, TheFightStartReachesTheEntryThroughStartUpAndOpensTheBattleScreen) {
  auto report = std::make_shared<LostAtOnce>();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(report, FightData::BattleType::Normal));
  // The message only sets the start in motion; the battle root appears some frames later, so the
  // checks below wait for it.
  ASSERT_TRUE(RunUntil([] { return Battle3DRoot::Instance() != nullptr; }, 5));
  EXPECT_EQ(FightData::Instance().battleId, 1001);
  EXPECT_EQ(FightData::Instance().fightType, FightData::BattleType::Normal);
  EXPECT_EQ(SceneManager::currentScene(), "map_cl_01");  // the scene of the provider's map
  ASSERT_NE(FightUIPopup::Instance(), nullptr);  // the battle screen is up
  EXPECT_TRUE(FightUIPopup::Instance()->gameObject()->activeInHierarchy());
  Fight* fight = Battle3DRoot::Instance()->gameObject()->GetComponent<Fight>();
  ASSERT_NE(fight, nullptr);
  EXPECT_TRUE(fight->animation());
  // The lost wave ends the fight through the result requests: the lose popup opens.
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<BattleLosePopup>() != nullptr; }, 10));
  // The ending must run once, even though frames go on after the loss until the popup is found.
  EXPECT_EQ(fight->logOutCount(), 1);
  EXPECT_GE(report->squares, 1);
  EXPECT_TRUE(Battle3DRoot::Instance()->blurred);  // the scene blanks behind the result screen
  // The first battle's skip button is only for the first battle.
  EXPECT_EQ(FirstSkipMnager::Instance(), nullptr);
}

TEST_F(FightWiring, TheFirstBattleShowsItsSkipButtonUntilTheFightEnds) {
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(std::make_shared<LostAtOnce>(),
                                                           FightData::BattleType::FirstBattle));
  ASSERT_TRUE(RunUntil([] { return FirstSkipMnager::Instance() != nullptr; }, 10));
  FirstSkipMnager* skip = FirstSkipMnager::Instance();
  ASSERT_TRUE(skip->skipGo);
  EXPECT_TRUE(skip->skipGo->activeSelf());
  // A tap on it ends the fight towards the default-hero choice.
  skip->ClearFirstBattle(skip->skipGo.get());
  // The button is hidden within the call, before another frame runs; the fight itself takes
  // further frames to go away.
  EXPECT_FALSE(skip->skipGo->activeSelf());
  ASSERT_TRUE(RunUntil([] { return Battle3DRoot::Instance() == nullptr; }, 10));
  // The skip manager is still read after the battle root has gone, and the end of the fight must
  // not show the button again.
  EXPECT_FALSE(skip->skipGo->activeSelf());
}

TEST_F(FightWiring, TheBattleServicesReachTheStoryAndTheTutorial) {
  // No story is configured: the continuation runs inside the call.
  bool done = false;
  // False means that no story was started, but the continuation has already run. A caller must not
  // run it a second time on false.
  EXPECT_FALSE(BattleServices::story().TryToTrigger(3, 1001, [&done] { done = true; }));
  EXPECT_TRUE(done);
  EXPECT_FALSE(BattleServices::guide().IsGuiding());  // no tutorial running
  EXPECT_FALSE(BattleServices::guide().OfferMoralReleaseGuide(1));
  // Resetting puts the default services back. They keep the same contract, so a battle goes on
  // even without the wiring.
  fight_wiring::Reset();
  done = false;
  EXPECT_FALSE(BattleServices::story().TryToTrigger(3, 1001, [&done] { done = true; }));
  EXPECT_TRUE(done);  // the silent default
}

}  // namespace
