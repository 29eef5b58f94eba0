// The test-fight words start the fight through the bus, and the battle view
// plays the test provider's steps to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle_view/battle3d_root.h"
#include "battle_view/fight.h"
#include "battle_view/fight_entry.h"
#include "battle_view/test_support/view_fixture.h"
#include "debug/console/debug_commands.h"
#include "debug/tests/f_attack_config.h"
#include "engine/game_object.h"

namespace {

// Stands in for the game's screens. It logs scene changes and pop-ups, and keeps the report
// provider passed to the pop-up so that a test can examine it after the fight.
class Host : public IFightEntryHost {
 public:
  std::vector<std::string> log;
  void ShowLoading(const std::string&) override {}
  void EndLoading(const std::string&) override {}
  // Callbacks run at once, here and in `ChangeScene`, so the start sequence never waits for a
  // screen or a scene.
  void CloseScreen(const std::string&, std::function<void()> covered) override { covered(); }
  void OpenScreen(const std::string&) override {}
  void ChangeScene(const std::string& name, std::function<void()> loaded) override {
    log.push_back("scene " + name);
    loaded();
  }
  void SetMainUIVisible(bool) override {}
  void ShowAllHidenPopups() override {}
  void HideAllPopups() override {}
  void PanelVisible(bool) override {}
  void ShowPopup(const std::string& p, BundlePtr b) override {
    log.push_back("show " + p);
    // Each pop-up replaces the stored provider, and one without a bundle clears it.
    report = b ? b->getValue<std::shared_ptr<IFightReportProvider>>("report") : nullptr;
  }
  void ClosePopup(const std::string&) override {}
  void ChangePanel(const std::string&, BundlePtr) override {}
  void SetBroadcastEnabled(const std::string&, bool) override {}
  void TryPlayMusic(const std::string&) override {}
  void ShopGetInfo(int, int) override {}
  void StartStatistic(int, const std::string&) override {}
  void WhereGoRefreshMap(bool) override {}
  void ResetPalaceDelayFlags() override {}
  void ShowFirstSkip(bool) override {}
  std::shared_ptr<IFightReportProvider> report;
};

class TestFightStart : public battle_view_test::BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    // The process id keeps test processes running at the same time out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("debug_fight_" + std::to_string(::getpid()));
    const auto file = dir / FAttackConfig::kAssetPath;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it. Hero 1 attacks with skill 50, heroes 7 and 8 are struck, and hero
    // 2 only stands in the formation.
    std::ofstream(file) << "Index;HeroName;HeroId;Attack;Attacked;AttackSkill\n"
                           "1;Mei;10001;1;0;50\n2;Zhao;10002;0;0;0\n7;Guard;10003;0;1;0\n8;Guard;10003;0;1;0\n";
    FAttackConfig::SetAssetRoot(dir.string());
    entry = std::make_unique<FightEntry>(host, true);
  }
  void TearDown() override {
    entry.reset();
    // The root is static and would outlast this test, so it is put back before the folder is
    // removed.
    FAttackConfig::SetAssetRoot("");
    std::filesystem::remove_all(dir);
    BattleViewFixture::TearDown();
  }
  // Runs the word, then plays its fight to the end; the hits shown on screen.
  void PlayWord(const char* word) {
    DebugCommands commands;
    // ASSERT macros return from the enclosing function, which is why this helper returns void.
    ASSERT_TRUE(commands.executeCommand(word, {}));
    // The provider arrives through the host's `ShowPopup`, so this also shows that the word got as
    // far as opening a pop-up with a report.
    ASSERT_TRUE(host.report);
    ASSERT_TRUE(Battle3DRoot::Instance());
    fight = Battle3DRoot::Instance()->gameObject()->GetComponent<Fight>();
    ASSERT_TRUE(fight);
    EXPECT_TRUE(RunToEnd(120));
    EXPECT_GE(rec.Count("effect"), 2) << ::testing::PrintToString(rec.log);
    // Every wave is used up.
    EXPECT_EQ(host.report->decs(), 0);
  }
  std::filesystem::path dir;
  Host host;
  std::unique_ptr<FightEntry> entry;
};

// Covers the whole path from the word to the played wave; the log entries show that the fight
// passed through the host and was not played directly.
TEST_F(TestFightStart, TheFightWordPlaysTheAttackTablesWaveThroughTheFightStart) {
  PlayWord("fight");
  EXPECT_TRUE(std::find(host.log.begin(), host.log.end(), "show panels/FightUIPopup") != host.log.end());
  // The test provider's map: the palace hall scene.
  EXPECT_TRUE(std::find(host.log.begin(), host.log.end(), "scene map_hg_01") != host.log.end());
  // 11 is the provider's initial map id, so this holds as long as nothing on the way calls
  // `setMapId`.
  EXPECT_EQ(host.report->mapId(), 11);
}

// Needs none of the host log checks: `PlayWord` itself requires a provider, a finished fight, at
// least two effects and no waves left.
TEST_F(TestFightStart, TheSampleReportWordPlaysTheConvertedReport) {
  PlayWord("samplereport");
}

}  // namespace
