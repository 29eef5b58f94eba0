/*
 * Drives FightEntry with FIGHT_START and FIGHT_END messages and checks what it asks of its host,
 * and in which order. The host double writes its calls into a text log as short strings, which the
 * tests compare whole or search. By default it runs mask and scene callbacks inside the call, so
 * an entry or exit is over when SendMsg returns. With slow set it queues them instead, and the
 * test has to call Frame until Busy is false. Tests that also need the engine to move on run an
 * engine frame after each host frame.
 */
#include "battle_view/fight_entry.h"

#include <gtest/gtest.h>

#include <deque>

#include "battle_view/battle3d_root.h"
#include "battle_view/test_support/view_fixture.h"
#include "core/msg_id.h"
#include "engine/resources.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "uikit/ui_atlas.h"

namespace {

using battle_view_test::BattleViewFixture;

// Both modes write to the same log. The "scene" entry is written when a change is asked for and
// the "landed" entry only by Frame, so an order check can tell the request from the arrival.
class FightEntryHost : public IFightEntryHost {
 public:
  std::vector<std::string> log;
  std::string scene = "town";
  void ShowLoading(const std::string& k) override { log.push_back("loading " + k); }
  void EndLoading(const std::string& k) override { log.push_back("endLoading " + k); }
  void CloseScreen(const std::string& k, std::function<void()> covered) override {
    log.push_back("close " + k);
    if (!slow) return covered();
    // Only the entry's mask has a length the tests can set, the others take 2 frames; so it can
    // close sooner or later than the exit's.
    masks.push_back({k == "init_battle" ? entryMaskFrames : 2, std::move(covered)});
  }
  void OpenScreen(const std::string& k) override { log.push_back("open " + k); }
  void ChangeScene(const std::string& name, std::function<void()> loaded) override {
    log.push_back("scene " + name);
    hudAtlasAtScene.push_back(engine::GameObject::Find("BattleHudAtlas") != nullptr);
    if (!slow) {
      scene = name;
      return loaded();
    }
    scenes.push_back({name, std::move(loaded)});
  }
  // A slow host: masks take frames to close, and scenes load one after another over frames,
  // each load throwing away what the scene before held (the battle root with it).
  bool slow = false;
  // At each scene change, whether the battle screen's atlas was read.
  std::vector<bool> hudAtlasAtScene;
  int entryMaskFrames = 3;
  struct Mask {
    int frames;
    std::function<void()> covered;
  };
  std::vector<Mask> masks;
  std::deque<std::pair<std::string, std::function<void()>>> scenes;
  int sceneFrames = 0;
  // Moves a slow host on by one frame: masks first, then at most one scene. With entryMaskFrames
  // at 3 the count goes 2, 1, 0, and the covered callback runs in the third call.
  void Frame() {
    std::vector<std::function<void()>> due;
    for (auto it = masks.begin(); it != masks.end();) {
      if (--it->frames > 0) {
        ++it;
        continue;
      }
      // Due callbacks are collected before any of them runs: one may call CloseScreen and grow
      // masks, which would invalidate the iterator of this loop.
      due.push_back(std::move(it->covered));
      it = masks.erase(it);
    }
    for (auto& f : due) f();
    if (scenes.empty()) return;
    // A scene lands on the second call that finds it at the front. When a mask callback asked for
    // it just above, this call already counts as the first: asked in call 3, it lands in call 4.
    if (++sceneFrames < 2) return;
    sceneFrames = 0;
    auto [name, loaded] = std::move(scenes.front());
    // The scene leaves the queue before its callback runs, as the callback may ask for another
    // scene, which then waits two frames of its own.
    scenes.pop_front();
    // The old battle root goes at once and before loaded runs, so a root that the callback builds
    // for the new scene is not the one destroyed.
    if (Battle3DRoot* root = Battle3DRoot::Instance()) engine::Object::DestroyImmediate(root->gameObject());
    log.push_back("landed " + name);
    scene = name;
    loaded();
  }
  // True while a mask or a scene still has a callback to run. The loops on it also have an upper
  // count, so an exchange that never settles ends the loop instead of hanging it.
  bool Busy() const { return !masks.empty() || !scenes.empty(); }
  void SetMainUIVisible(bool v) override { log.push_back(std::string("mainUI ") + (v ? "on" : "off")); }
  void ShowAllHidenPopups() override { log.push_back("showHidden"); }
  void HideAllPopups() override { log.push_back("hideAll"); }
  void PanelVisible(bool v) override { log.push_back(std::string("panel ") + (v ? "on" : "off")); }
  // A key is written only when the bundle has it, so a popup opened without teamPos reads
  // differently from one opened with teamPos 0.
  void ShowPopup(const std::string& p, BundlePtr b) override {
    std::string extra;
    if (b && b->contains("type")) extra = " type " + std::to_string(b->getValue<int>("type"));
    if (b && b->contains("teamPos")) extra += " teamPos " + std::to_string(b->getValue<int>("teamPos"));
    log.push_back("show " + p + extra);
  }
  void ClosePopup(const std::string& p) override { log.push_back("closePopup " + p); }
  void ChangePanel(const std::string& p, BundlePtr b) override {
    // Marks that some bundle came along; its content is not looked at.
    log.push_back("panel " + p + (b ? " ani" : ""));
  }
  void SetBroadcastEnabled(const std::string&, bool e) override { log.push_back(e ? "broadcast on" : "broadcast off"); }
  void TryPlayMusic(const std::string& n) override { log.push_back("music " + n); }
  void ShopGetInfo(int a, int b) override { log.push_back("shop " + std::to_string(a) + " " + std::to_string(b)); }
  void StartStatistic(int step, const std::string& n) override { log.push_back("stat " + std::to_string(step) + " " + n); }
  void WhereGoRefreshMap(bool f) override { log.push_back(std::string("wherego ") + (f ? "finish" : "open")); }
  void ResetPalaceDelayFlags() override { log.push_back("palaceFlags"); }
  void ShowFirstSkip(bool s) override { log.push_back(std::string("firstSkip ") + (s ? "on" : "off")); }
  // Matches a whole entry: "open" alone does not find "open init_battle".
  bool Has(const std::string& e) const { return std::find(log.begin(), log.end(), e) != log.end(); }
};

class FightEntryFixture : public BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    // Built with listen left at true, so the tests reach it by sending messages rather than by
    // calling StartFight.
    entry = std::make_unique<FightEntry>(host);
  }
  void TearDown() override {
    entry.reset();
    BattleViewFixture::TearDown();
  }
  BundlePtr Start(int type, int battleId = 101) {
    auto b = std::make_shared<Bundle>();
    // The cast makes the stored value a pointer to the provider interface, not to the sample's own
    // class.
    b->setValue("report", std::static_pointer_cast<IFightReportProvider>(SampleProvider(1, 2, 3)));
    b->setValue("fightType", type);
    b->setValue("battle_id", battleId);
    return b;
  }
  FightEntryHost host;
  std::unique_ptr<FightEntry> entry;
};

TEST_F(FightEntryFixture, MapIdsChooseTheBattleScene) {
  // The last two rows are ids without a scene of their own: 0 and 99 both fall back to map_hg_01,
  // the scene of id 11.
  const std::pair<int, const char*> rows[] = {{10, "map_zf_01"}, {11, "map_hg_01"}, {12, "map_cl_01"},
                                              {13, "map_ykg_01"}, {14, "map_zl_01"}, {15, "map_yhy_01"},
                                              {16, "map_hg_02"}, {17, "map_zhenfu_02"}, {0, "map_hg_01"},
                                              {99, "map_hg_01"}};
  for (auto [id, scene] : rows) EXPECT_EQ(FightEntry::getFightScene(id), scene) << id;
}

TEST_F(FightEntryFixture, AFightStartMasksLoadsTheSceneAndPlays) {
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
  ASSERT_NE(Battle3DRoot::Instance(), nullptr);
  // This fight was made by the entry and not by the fixture's PlayFight, so the fixture's pointer
  // is set by hand before RunToEnd.
  fight = Battle3DRoot::Instance()->gameObject()->GetComponent<Fight>();
  EXPECT_EQ(FightData::Instance().battleId, 101);
  EXPECT_EQ(FightData::Instance().fightType, FightData::BattleType::Normal);
  const std::vector<std::string> opening = {"broadcast off", "loading init_battle", "close init_battle", "mainUI off",
                                            "showHidden", "scene map_hg_01", "closePopup panels/GateInfoPopup",
                                            "hideAll", "panel off", "show panels/FightUIPopup", "firstSkip off",
                                            "endLoading init_battle", "open init_battle",
                                            // the driver opens the screen once more when the wave needs no walk
                                            "firstSkip off", "endLoading init_battle", "open init_battle"};
  // The whole log is compared, so an extra call or a changed order fails as much as a missing one.
  EXPECT_EQ(host.log, opening);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(rec.Count("PassBattle"), 1);
}

// The battle screen's atlas is read once the mask is closed, before the battle scene loads: the
// frame the scene comes in builds the screen from it.
TEST_F(FightEntryFixture, TheBattleScreensAtlasIsReadBeforeTheBattleSceneLoads) {
  host.slow = true;
  ASSERT_EQ(engine::GameObject::Find("BattleHudAtlas"), nullptr);
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
  EXPECT_EQ(engine::GameObject::Find("BattleHudAtlas"), nullptr) << "not while the mask closes";
  for (int i = 0; i < 20 && host.Busy(); ++i) host.Frame();
  ASSERT_FALSE(host.Busy());
  // One element also says that the start asked for exactly one scene change.
  EXPECT_EQ(host.hudAtlasAtScene, std::vector<bool>{true});
}

// The art a fight draws with, the UI effects' atlas among it, is read on the worker while the
// entry's mask closes, for the battle screen to take when it comes.
TEST_F(FightEntryFixture, TheUiEffectsArtIsReadAheadWhileTheMaskCloses) {
  host.slow = true;
  // None made and none on its way: one an earlier test left goes.
  if (uikit::UIAtlas* made = UiEffectPrefabs::Atlas()) engine::Object::DestroyImmediate(made->gameObject());
  // With no reading under way here, the one seen after the message must come from the start
  // itself.
  ASSERT_FALSE(UiEffectPrefabs::ReadingAhead());
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
  EXPECT_TRUE(UiEffectPrefabs::ReadingAhead()) << "asked for in the frame of the start";
  // Lets the entry finish, so that none of its callbacks is left queued when the test ends.
  for (int i = 0; i < 20 && host.Busy(); ++i) host.Frame();
  ASSERT_FALSE(host.Busy());
}

// The battle screen's template is built while the entry's mask closes, once, and not in the
// frame of the start; a start that finds it built builds nothing.
TEST_F(FightEntryFixture, TheBattleScreensTemplateIsBuiltWhileTheMaskCloses) {
  static int built = 0;
  // The count is static so the builder below needs no capture; it therefore has to be reset by
  // hand if the test runs again in the same process.
  built = 0;
  engine::Resources::RegisterPrefab("panels/FightUIPopup", [] {
    ++built;
    return engine::GameObject::Create("FightUIPopup");
  });
  host.slow = true;
  // A longer mask than the default 3 leaves frames between the start and the scene change for the
  // template to be built in.
  host.entryMaskFrames = 8;
  auto frame = [this] {
    host.Frame();
    Run(kFrame);
  };
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
  EXPECT_EQ(built, 0) << "not in the start's frame";
  // The build count at the end of the frame in which the scene change first shows in the log; -1
  // until then.
  int sceneAsked = -1;
  for (int i = 0; i < 40 && host.Busy(); ++i) {
    frame();
    if (sceneAsked < 0 && host.Has("scene map_hg_01")) sceneAsked = built;
  }
  ASSERT_FALSE(host.Busy());
  EXPECT_EQ(sceneAsked, 1) << "built before the battle scene is asked for";
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(engine::Resources::IsPrefabLoaded("panels/FightUIPopup"));
  EXPECT_EQ(engine::GameObject::Find("FightScreenAhead"), nullptr);
  // The next fight finds it built.
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
  // The exit has to be over first, or the next start would wait for it.
  for (int i = 0; i < 40 && host.Busy(); ++i) frame();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1, 102));
  for (int i = 0; i < 40 && host.Busy(); ++i) frame();
  EXPECT_EQ(built, 1);
  // Takes the counting builder out again, so it does not serve later tests.
  engine::Resources::UnregisterPrefab("panels/FightUIPopup");
}

TEST_F(FightEntryFixture, AStartWithoutProviderDoesNothing) {
  // One bundle without a report and one null bundle: neither may get as far as the loading mask.
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, std::make_shared<Bundle>());
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, nullptr);
  EXPECT_EQ(Battle3DRoot::Instance(), nullptr);
  EXPECT_FALSE(host.Has("loading init_battle"));
}

TEST_F(FightEntryFixture, AStartDuringAFightClearsItThroughTheEmptyScene) {
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
  // Only the second start's calls are wanted, so that the front of the log is the first thing it
  // did to the running fight.
  host.log.clear();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1, 102));
  EXPECT_EQ(host.log.front(), "closePopup panels/FightUIPopup");
  EXPECT_TRUE(host.Has("scene empty_scene"));
  EXPECT_EQ(FightData::Instance().battleId, 102);
}

// The player leaves a fight and starts the next while the exit still masks the screen and swaps
// the scenes: the start waits for the exit and then plays, whichever frame of the exit it came in.
TEST_F(FightEntryFixture, AStartDuringTheLastFightsExitWaitsForItAndPlays) {
  host.slow = true;
  auto frame = [this] {
    host.Frame();
    Run(kFrame);
  };
  // The entry's mask closing later than the exit's (as on the phone) or sooner.
  for (int startFrame = 0; startFrame < 12; ++startFrame) {
    // Rounds 0 to 5 use a mask of 3 frames and rounds 6 to 11 a mask of 1. Round 8, for example,
    // starts 2 frames into the exit with a mask of 1.
    host.entryMaskFrames = startFrame < 6 ? 3 : 1;
    SCOPED_TRACE(std::to_string(startFrame % 6) + " frames into the exit, entry mask of " +
                 std::to_string(host.entryMaskFrames));
    MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
    for (int i = 0; i < 40 && host.Busy(); ++i) frame();
    ASSERT_NE(Battle3DRoot::Instance(), nullptr);
    host.log.clear();
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
    // The exit's mask runs its callback in the second frame, and a scene asked for there lands in
    // the third. The counts 0 to 5 thus put the start before, between and after these points.
    for (int i = 0; i < startFrame % 6; ++i) frame();
    MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1, 102));
    for (int i = 0; i < 60 && host.Busy(); ++i) frame();
    EXPECT_FALSE(host.Busy());
    // The exit's empty scene came first, then the new fight's scene with its screen.
    auto at = [&](const std::string& e) {
      // An entry missing from the log gives the log's size, so the earlier event of a compared
      // pair must be present for the check to pass.
      return std::find(host.log.begin(), host.log.end(), e) - host.log.begin();
    };
    EXPECT_LT(at("landed empty_scene"), at("landed map_hg_01"));
    EXPECT_LT(at("open end_battle"), at("close init_battle")) << "the exit ends before the start masks again";
    EXPECT_EQ(host.scene, "map_hg_01");
    ASSERT_NE(Battle3DRoot::Instance(), nullptr) << "the fight's scene is there";
    EXPECT_TRUE(Battle3DRoot::Instance()->gameObject()->activeSelf());
    EXPECT_NE(Battle3DRoot::Instance()->gameObject()->GetComponent<Fight>(), nullptr);
    EXPECT_EQ(host.log.back(), "open init_battle") << "the screen opens on the new fight";
    EXPECT_EQ(FightData::Instance().battleId, 102);
    // Ends the new fight too, so the next round begins with no battle root.
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
    for (int i = 0; i < 40 && host.Busy(); ++i) frame();
    EXPECT_EQ(Battle3DRoot::Instance(), nullptr);
  }
}

// The masks and scenes were reset under a running exit (its callbacks dropped, never run): the
// next fight does not wait for it.
TEST_F(FightEntryFixture, AStartAfterAnExitWhoseCallbacksWereDroppedPlays) {
  host.slow = true;
  auto frame = [this] {
    host.Frame();
    Run(kFrame);
  };
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
  for (int i = 0; i < 40 && host.Busy(); ++i) frame();
  ASSERT_NE(Battle3DRoot::Instance(), nullptr);
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
  // Comes while the exit's mask is still closing, so it is put in the waiting line.
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1, 102));
  // Destroying the queued callbacks releases the switch token they hold. The entry's weak pointer
  // then expires and the exit no longer counts as under way.
  host.masks.clear();
  host.scenes.clear();
  frame();
  host.log.clear();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1, 103));
  for (int i = 0; i < 40 && host.Busy(); ++i) frame();
  EXPECT_TRUE(host.Has("landed map_hg_01"));
  ASSERT_NE(Battle3DRoot::Instance(), nullptr);
  EXPECT_EQ(FightData::Instance().battleId, 103) << "the start left waiting by the dropped exit is not played";
  EXPECT_EQ(host.log.back(), "open init_battle");
}

TEST_F(FightEntryFixture, EachJumpAfterAFight) {
  struct Row {
    int jump;
    std::vector<std::string> expected;  // what the jump itself did
    bool hiddenPopupsShown;
  };
  const Row rows[] = {
      {0, {}, true},
      {1, {"shop 1 7"}, true},
      {2, {"closePopup panels/GateMapPopup", "show panels/HeroTeamPopup type 1 teamPos 0"}, true},
      {3, {"closePopup panels/GateMapPopup", "show panels/HeroTeamPopup type 2"}, true},
      {4, {}, true},
      {5, {"panel panels/HeDengPanel"}, false},
      {6, {}, false},
      {7, {"stat 20 FIRSTBATTLE_FINISH", "panel panels/ChooseDefaultHeroPanel ani"}, false},
      {8, {"wherego finish"}, true},
      {9, {"closePopup panels/GateInfoPopup", "show panels/HeroTeamPopup"}, true},
      {10, {"closePopup panels/GateMapPopup", "show panels/HeroTeamPopup type 3 teamPos 0"}, true},
  };
  int reenter = 0;
  // The host's log cannot show a message sent through MsgManager, so this handler counts them.
  FuncMsgHandler military([&reenter](int, const BundlePtr&) { ++reenter; });
  MsgManager::Instance().AddMsgHandler(FightEntry::MILITARY_REENTER, &military);
  for (const Row& r : rows) {
    MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
    // The start writes "showHidden" as well, which would satisfy the check on the exit below if it
    // stayed in the log.
    host.log.clear();
    auto end = std::make_shared<Bundle>();
    end->setValue("jump", r.jump);
    end->setValue("finish", true);
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, end);
    auto from = std::find(host.log.begin(), host.log.end(), "panel on");
    auto to = std::find(host.log.begin(), host.log.end(), "broadcast on");
    ASSERT_TRUE(from != host.log.end() && to != host.log.end()) << r.jump;
    // Takes the entries strictly between the two markers: "panel on", "shop 1 7", "broadcast on"
    // gives just "shop 1 7", and adjacent markers give an empty list.
    EXPECT_EQ(std::vector<std::string>(from + 1, to), r.expected) << r.jump;
    EXPECT_EQ(host.Has("showHidden"), r.hiddenPopupsShown) << r.jump;
    // The screen the fight came from has its interface back, unless the jump opens another.
    EXPECT_EQ(host.Has("mainUI on"), r.hiddenPopupsShown) << r.jump;
    EXPECT_TRUE(host.Has("loading end_battle"));
    Run(kFrame);  // the battle scene's root goes with the scene
    EXPECT_EQ(Battle3DRoot::Instance(), nullptr);
  }
  // The total over all rows: exactly one of the jumps sends the message.
  EXPECT_EQ(reenter, 1);
}

TEST_F(FightEntryFixture, TheFirstBattleShowsItsSkipAndNoLoadingMaskAtItsEnd) {
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(0, 9999));
  EXPECT_TRUE(host.Has("firstSkip on"));
  // Cleared so that the missing loading entries below speak of the exit alone.
  host.log.clear();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
  EXPECT_FALSE(host.Has("loading end_battle"));
  EXPECT_FALSE(host.Has("endLoading end_battle"));
  EXPECT_TRUE(host.Has("open end_battle"));
}

TEST_F(FightEntryFixture, APalaceFightEndingWithoutJumpPlaysThePalaceMusic) {
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(8));
  // A null bundle is an end that names no jump, which is the case where the palace music is
  // chosen.
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
  EXPECT_TRUE(host.Has("music audio/music/hougong"));
  EXPECT_TRUE(host.Has("palaceFlags"));
}

TEST_F(FightEntryFixture, ASecondEndIsHarmless) {
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(1));
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
  // Gives the first exit a frame to let the battle root go, so the second end finds no fight.
  Run(kFrame);
  host.log.clear();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
  // Nothing else may be logged: no mask, no scene change and no interface call.
  EXPECT_EQ(host.log, std::vector<std::string>{"firstSkip off"});
}

}  // namespace
