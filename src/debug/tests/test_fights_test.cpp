/*
 * Checks the data behind the developer's test fights: an attack table read from text, a JSON
 * sample report turned into protobuf, and the provider that hands a fight out as a square of cards
 * and then sections. The provider tests load a source into DataTest and call getSection while it
 * returns Success; Win closes a wave that has another after it, Complete closes the last. The
 * final fixture loads the shipped configuration and checks that the heroes and skills named by
 * these fights have their rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/report/battle_type.h"
#include "debug/tests/data_report.h"
#include "debug/tests/test_fight_provider.h"
#include "debug/tests/f_attack_config.h"
#include "battle_view/card_position.h"
#include "battle_view/card_registry.h"
#include "config/config_test_support.h"
#include "config/tables/audio_effect.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "config/tables/skill.h"
#include "report/module_report.pb.h"
#include "tools/config-pack/pack_builder.h"
#include "engine/screen.h"
#include "engine/test_support.h"
#include "fight/module_fight.pb.h"

namespace {

// An attack table under a folder of the test's own.
class AttackTable {
 public:
  // Writes the text where FAttackConfig looks under its root, then points the root there. The
  // stream is a temporary, so the file is closed and complete before the root changes. The folder
  // is named by process id alone, so two tables must not be alive at once in one process; the
  // loops below end one before making the next.
  explicit AttackTable(const std::string& text) {
    dir_ = std::filesystem::temp_directory_path() / ("attack_table_" + std::to_string(::getpid()));
    const auto file = dir_ / FAttackConfig::kAssetPath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    FAttackConfig::SetAssetRoot(dir_.string());
  }
  ~AttackTable() {
    FAttackConfig::SetAssetRoot("");
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};

// Header names carry blanks and a row of types follows; the reader must cope with both. Rows 3 and
// 2 attack, rows 8 and 9 are hit. Rows may share a HeroId, since Index tells them apart. The empty
// line ends the table, so row 11 must not be found.
constexpr const char* kTable =
    " Index ; HeroName ;HeroId;Attack;Attacked;AttackSkill\n"
    "int;string;int;int;int;int\n"
    " 3;Lady Mei ;310401;1;0;55\n"
    "8;Guard;10208412;0;1;0\n"
    "9;Guard;10208412;0;1;0\n"
    "2;Zhao;310401;1;0;60\n"
    "\n"
    "11;after the end;1;1;1;1\n";

TEST(FAttackConfigTest, ReadsRowsInOrderUntilTheFirstEmptyLine) {
  AttackTable table(kTable);
  FAttackConfig config;
  const auto& rows = config.getAttackConfig().getAllAttackConfig();
  ASSERT_EQ(rows.size(), 4u);
  const AttackConfigData* mei = config.getAttackConfig().getAttackConfig(3);
  ASSERT_TRUE(mei);
  EXPECT_EQ(mei->heroName, "Lady Mei ");
  EXPECT_EQ(mei->attackSkill, 55);
  EXPECT_EQ(config.getAttackConfig().getAttackConfig(11), nullptr);
}

TEST(FAttackConfigTest, AnUnreadableTableFailsWhole) {
  // In turn: no text, no AttackSkill column, a line of blanks after the header, a HeroId that is
  // no number, and Index 1 used twice. Each must throw from the constructor, so no half-read table
  // comes into use.
  const char* bad[] = {"", "Index;HeroName;HeroId;Attack;Attacked\n1;a;1;1;0\n", "Index;HeroName;HeroId;Attack;Attacked;AttackSkill\n   \n",
                       "Index;HeroName;HeroId;Attack;Attacked;AttackSkill\n1;a;x;1;0;0\n",
                       "Index;HeroName;HeroId;Attack;Attacked;AttackSkill\n1;a;1;1;0;0\n1;b;1;0;1;0\n"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    AttackTable table(text);
    EXPECT_ANY_THROW(FAttackConfig{});
  }
  FAttackConfig::SetAssetRoot("/nonexistent-developer-folder");
  EXPECT_ANY_THROW(FAttackConfig{});
  FAttackConfig::SetAssetRoot("");
}

TEST(DataTestTest, AFreshProviderHasNothingToPlay) {
  DataTest test;
  EXPECT_EQ(test.decs(), 0);
  EXPECT_FALSE(test.isWalk());
  EXPECT_TRUE(test.heroIds().empty());
  std::shared_ptr<FSquare> square;
  // With no wave loaded the two calls differ: the square is an Error, while the sections are
  // Complete and the list still comes back with one entry.
  EXPECT_EQ(test.getSquare(square), Ret::Error);
  std::optional<FSectionList> sections;
  EXPECT_EQ(test.getSection(sections), Ret::Complete);
  ASSERT_TRUE(sections);
  EXPECT_EQ(sections->size(), 1u);
  EXPECT_EQ(test.mapId(), 11);
}

// Two waves of 33 and 43 sections. The call after a wave's last section closes it: the 34th gives
// Win and takes decs from 2 to 1, the next 43 succeed without a new getSquare, and the one after
// them gives Complete and leaves 0.
TEST(DataTestTest, TheBuiltInBattlesPlayWaveByWave) {
  DataTest test;
  test.InitData();
  EXPECT_EQ(test.decs(), 2);
  EXPECT_TRUE(test.isWalk());
  EXPECT_EQ(test.heroIds().size(), 20u);
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(test.getSquare(square), Ret::Success);
  ASSERT_TRUE(square);
  EXPECT_EQ(square->cards.size(), 11u);
  EXPECT_FALSE(square->bCardMovie);
  std::optional<FSection> section;
  for (int i = 1; i <= 33; ++i) {
    ASSERT_EQ(test.getSection(section), Ret::Success) << i;
    ASSERT_TRUE(section);
    EXPECT_EQ(section->sectionId, i);
    if (i == 9) {
      // One hit can carry several numbers: hero 2 takes 1200 and 500 in section 9, kept apart and
      // in order.
      const FDamage* hit = section->getDamageByHeroIndex(2, false);
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->get_values(), (std::vector<int>{1200, 500}));
    }
    if (i == 33) {
      EXPECT_EQ(section->attacker, 4);
      EXPECT_EQ(section->skillId, SkillID::StarSingle);
      EXPECT_TRUE(section->isHeroDied(11));
    }
  }
  EXPECT_EQ(test.getSection(section), Ret::Win);
  EXPECT_EQ(test.decs(), 1);
  for (int i = 1; i <= 43; ++i) ASSERT_EQ(test.getSection(section), Ret::Success) << i;
  EXPECT_EQ(test.getSection(section), Ret::Complete);
  EXPECT_EQ(test.decs(), 0);
  // Brings both waves back once they are played out; a second call in a row must not add to them,
  // so decs is 2 again and not 4.
  test.resetData();
  EXPECT_EQ(test.decs(), 2);
  test.resetData();
  EXPECT_EQ(test.decs(), 2);
}

// Each card's place on a 640 x 960 screen: wholly on it, on its side's half, none shared.
std::set<std::pair<float, float>> PlacesOnScreen(const FSquare& square) {
  std::set<std::pair<float, float>> places;
  for (const auto& card : square.cards) {
    const bool enemy = card->hero_square < 0;
    const engine::Vector3 p = CardPosition::getHeroPosition(enemy, card->square_point, card->square_hero_type, false);
    // The centre must lie strictly between 77 and 883 in y, and enemy cards above the middle line
    // at 480. A centre exactly on 480 counts as the own half.
    EXPECT_GT(p.y - 77, 0) << card->hero_index;
    EXPECT_LT(p.y + 77, 960) << card->hero_index;
    EXPECT_EQ(enemy, p.y > 480) << card->hero_index;
    EXPECT_TRUE(places.insert({p.x, p.y}).second) << card->hero_index;
  }
  return places;
}

// Both sides of the built-in fights stand on the formation's places, on the
// screen and each card on a place of its own.
TEST(DataTestTest, TheBuiltInFightsCardsStandOnTheScreen) {
  engine::Screen::SetResolution(640, 960);
  DataTest test;
  test.InitData();
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(test.getSquare(square), Ret::Success);
  ASSERT_TRUE(square);
  const std::set<std::pair<float, float>> places = PlacesOnScreen(*square);
  EXPECT_EQ(places.size(), 11u);
}

// The sample report's cards too, though the report numbers the enemy's places 7 and 8.
TEST(DataTestTest, TheSampleReportsCardsStandOnTheScreen) {
  engine::Screen::SetResolution(640, 960);
  DataTest test;
  test.playReport(DataReport().GetPBFightByReportId(0));
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(test.getSquare(square), Ret::Success);
  ASSERT_TRUE(square);
  ASSERT_EQ(square->cards.size(), 4u);
  PlacesOnScreen(*square);
  // The own side keeps the report's places.
  EXPECT_EQ(square->cards[0]->square_point, 3);
  EXPECT_EQ(square->cards[1]->square_point, 2);
}

TEST(DataTestTest, TheTestWaveComesFromTheAttackTable) {
  AttackTable table(kTable);
  // A given skill of 0 or below leaves the choice to the attacker's row, here 60 from row 2; a
  // positive one replaces it, so 77 plays as 77.
  for (auto [given, used] : {std::pair{0, 60}, std::pair{-4, 60}, std::pair{77, 77}}) {
    DataTest test;
    test.playTest(given);
    std::shared_ptr<FSquare> square;
    ASSERT_EQ(test.getSquare(square), Ret::Success);
    ASSERT_EQ(square->cards.size(), 4u);
    // Sorted by Index the cards would begin with 2 and 3, both on the own side. The file's order
    // puts row 8 second, so the second card is an enemy.
    EXPECT_EQ(square->cards[0]->hero_square, 1);
    EXPECT_EQ(square->cards[1]->hero_square, -1);
    std::optional<FSection> section;
    ASSERT_EQ(test.getSection(section), Ret::Success);
    EXPECT_EQ(section->attacker, 2);  // the later attacking row
    EXPECT_EQ(section->skillId, used) << given;
    for (int hero : {8, 9}) {
      ASSERT_TRUE(section->getDamageByHeroIndex(hero, false));
      EXPECT_EQ(section->getDamageByHeroIndex(hero, false)->get_value(), 1000);
      ASSERT_TRUE(section->getCureByHeroIndex(hero, false));
      const FMoral* moral = section->getMoralByHeroIndex(hero, false);
      ASSERT_TRUE(moral);
      EXPECT_GE(moral->get_values()[0], 50);
      EXPECT_LE(moral->get_values()[0], 69);
    }
  }
}

TEST(DataTestTest, ATableWithoutTargetsOrAttackerLogsAndLeavesAnEmptyWave) {
  // The first table has an attacker and nobody to hit, the second a target and nobody to attack;
  // the Chinese texts are the matching log lines. The wave still counts, so decs is 1, but it has
  // no section to play.
  const std::pair<const char*, const char*> rows[] = {
      {"Index;HeroName;HeroId;Attack;Attacked;AttackSkill\n1;a;1;1;0;5\n", "没有配置被击对象"},
      {"Index;HeroName;HeroId;Attack;Attacked;AttackSkill\n8;a;1;0;1;5\n", "没有配置攻击对象"},
  };
  for (auto [text, error] : rows) {
    AttackTable table(text);
    engine::LogCapture log;
    DataTest test;
    test.playTest(0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, error));
    EXPECT_EQ(test.decs(), 1);
    std::optional<FSection> section;
    EXPECT_EQ(test.getSection(section), Ret::Complete);
  }
}

TEST(TestFightTest, MakePBFillsOneOwnTeamAndThreeEnemyWaves) {
  const module_fight::PBFightReport report = TestFight::MakePB();
  ASSERT_EQ(report.control_list().control_size(), 3);
  EXPECT_EQ(report.control_list().control(2).desindex(), 2);
  EXPECT_TRUE(report.control_list().control(0).walk());
  ASSERT_EQ(report.square().src_size(), 1);
  ASSERT_EQ(report.square().dec_size(), 3);
  EXPECT_EQ(report.square().dec(1).name(), "大神1");
  EXPECT_EQ(report.square().dec(1).level(), 80);
  for (int p = 0; p < 6; ++p) {
    const auto& own = report.square().src(0).herolist(p);
    EXPECT_EQ(own.heroclient().heroindex(), p + 1);
    EXPECT_EQ(own.heroformula().attr_size(), 100);
    EXPECT_EQ(own.heroformula().attr(3), 200);
    const auto& enemy = report.square().dec(2).herolist(p);
    EXPECT_EQ(enemy.heroclient().heroindex(), p + 7);
    EXPECT_EQ(enemy.angerskill().skillid(), 51);
    EXPECT_EQ(enemy.heroformula().attr(1), 800);
  }
}

// Builds by hand the message that the JSON sample must yield. The two are compared as serialised
// bytes, so a different value or another order of commands, squares or heroes shows up.
module_report::PBFight HandBuiltSample() {
  module_report::PBFight fight;
  fight.set_mapid(6);
  // Columns are cmdid, roundid, precmdid, heroindex, actionid and one param. Commands 2 to 4 name
  // 1 as their precmdid and 7 to 9 name 6, which ties them to one attack each. 7795 and 209 are
  // the hits on heroes 3 and 4.
  const int units[10][6] = {{1, 1, 0, 2, 0, 1},  {2, 1, 1, 3, 1, 0}, {3, 1, 1, 3, 3, 0},  {4, 1, 1, 3, 2, 7795},
                            {5, 1, 0, 2, 4, 100}, {6, 1, 0, 1, 0, 1}, {7, 1, 6, 4, 1, 0},  {8, 1, 6, 4, 3, 0},
                            {9, 1, 6, 4, 2, 209}, {10, 1, 0, 1, 4, 100}};
  for (const auto& u : units) {
    module_report::PBCmdUnit* unit = fight.mutable_command()->add_cmdunit();
    unit->set_cmdid(u[0]);
    unit->set_roundid(u[1]);
    unit->set_precmdid(u[2]);
    unit->set_heroindex(u[3]);
    unit->set_actionid(static_cast<module_report::ActionID>(u[4]));
    // A zero is added too: a list holding one 0 does not serialise like an empty list.
    unit->add_params(u[5]);
  }
  struct Hero {
    int index, point, level, army;
  };
  auto side = [&](int type, int player, int other, std::initializer_list<Hero> heroes) {
    module_report::PBSquare* s = fight.add_square();
    s->set_type(type);
    s->set_adviser(0);
    s->set_isplayer(player);
    s->set_level(5);
    s->set_other(other);
    s->set_skin(0);
    for (const Hero& h : heroes) {
      module_report::PBHero* hero = s->add_hero();
      hero->set_hero_square(type);
      hero->set_hero_index(h.index);
      hero->set_hero_id(10111);
      hero->set_square_point(h.point);
      hero->set_hero_level(h.level);
      hero->set_morale(60);
      hero->set_army_count(h.army);
      hero->set_army_max(h.army);
    }
  };
  side(1, 1, 4, {{1, 3, 5, 145}, {2, 2, 50, 31770}});
  side(-1, 0, 120101, {{3, 7, 4, 280}, {4, 8, 3, 180}});
  fight.set_result(1);
  return fight;
}

TEST(DataReportTest, TheSampleConvertsToTheHandBuiltFight) {
  const module_report::PBFight fight = DataReport().GetPBFightByReportId(0);
  EXPECT_EQ(fight.SerializeAsString(), HandBuiltSample().SerializeAsString()) << fight.DebugString();
  EXPECT_EQ(DataReport().GetPBFightByReportId(42).SerializeAsString(), fight.SerializeAsString());
  EXPECT_FALSE(DataReport::JsonToPB(nullptr));
  EXPECT_FALSE(DataReport::PBToJson(fight));
}

TEST(DataReportTest, CommandsKeepTheirKnownPositionsAndActionsOutsideTheListAreNone) {
  nlohmann::json doc = nlohmann::json::parse(DataReport().report_1);
  // Four commands of uneven length. The first stops after precmdid, so heroindex stays 0. The
  // second has action 10 and the third -1, both of which become None, while 9 is still a known
  // action. What follows the parameter list is ignored, be it a number, a list or a text.
  doc["command"] = nlohmann::json::parse(R"([[1,2,3],[4,5,6,7,10,[1,2],9,[3]],[1,1,0,1,-1],[1,1,0,1,9,[],"x"]])");
  doc["result"] = 0;
  const auto fight = DataReport::JsonToPB(&doc);
  ASSERT_TRUE(fight);
  ASSERT_EQ(fight->command().cmdunit_size(), 4);
  EXPECT_EQ(fight->command().cmdunit(0).precmdid(), 3);
  EXPECT_EQ(fight->command().cmdunit(0).heroindex(), 0);
  EXPECT_EQ(fight->command().cmdunit(1).actionid(), module_report::None);
  EXPECT_EQ(fight->command().cmdunit(1).params_size(), 2);
  EXPECT_EQ(fight->command().cmdunit(2).actionid(), module_report::None);
  EXPECT_EQ(fight->command().cmdunit(3).actionid(), module_report::BuffRemoved);
  EXPECT_EQ(fight->result(), 1);
  doc["command"] = nlohmann::json::array();
  const auto empty = DataReport::JsonToPB(&doc);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->command().cmdunit_size(), 0);
  EXPECT_EQ(empty->square_size(), 2);
}

// A hit takes from what is left of the army; the hit that leaves none is the hero's death,
// and a hero with no army left dies no second time.
TEST(DataTestTest, AHeroDiesOnceWhenItsArmyRunsOut) {
  struct Row {
    std::vector<int> hits;
    int army;
    size_t deaths;
  };
  // In {60, 60} of 100 the first hit leaves 40 and the second takes those, which is one death. In
  // {100, 10} the second hit finds nothing left, so the count stays 1. A hero that starts with 0
  // has no army to lose and does not die.
  const Row rows[] = {
      {{99}, 100, 0}, {{100}, 100, 1}, {{60, 60}, 100, 1}, {{100, 10}, 100, 1}, {{10}, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.hits) + " of " + std::to_string(r.army));
    module_report::PBFight fight;
    fight.set_mapid(1);
    fight.set_result(1);
    for (int side : {1, 2}) {
      module_report::PBSquare* square = fight.add_square();
      square->set_type(side == 1 ? 1 : -1);
      module_report::PBHero* hero = square->add_hero();
      hero->set_hero_index(side);
      hero->set_hero_id(100 + side);
      hero->set_army_count(side == 2 ? r.army : 100);
      hero->set_army_max(100);
    }
    auto unit = [&fight](int id, int pre, int hero, module_report::ActionID action, int param) {
      module_report::PBCmdUnit* u = fight.mutable_command()->add_cmdunit();
      u->set_cmdid(id);
      u->set_precmdid(pre);
      u->set_heroindex(hero);
      u->set_actionid(action);
      if (param) u->add_params(param);
    };
    // Command 1 has no predecessor and opens the attack. The hits all name it, so they fall into
    // one section, whose list would show a second death.
    unit(1, 0, 1, module_report::None, 0);
    int id = 2;
    for (int hit : r.hits) unit(id++, 1, 2, module_report::Gethit, hit);
    DataTest test;
    test.playReport(fight);
    std::optional<FSection> section;
    ASSERT_EQ(test.getSection(section), Ret::Success);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->get_deathes().size(), r.deaths);
  }
}

TEST(DataReportTest, AWrongOrMissingKeyFailsTheWholeConversion) {
  // merge_patch removes a key whose patch value is null, so that is how MapID and dec go missing;
  // a null inside an array stays a value. 4294967296 is 2 to the 32nd and fits no 32-bit integer.
  const char* edits[] = {R"({"MapID": "6"})", R"({"MapID": 4294967296})", R"({"MapID": null})",
                         R"({"command": [5]})", R"({"command": [[1, null]]})", R"({"command": [[1,1,1,1,1,[1.5]]]})",
                         R"({"square": {"src": {"is_player": 1}}})", R"({"square": {"dec": null}})"};
  for (const char* edit : edits) {
    SCOPED_TRACE(edit);
    nlohmann::json doc = nlohmann::json::parse(DataReport().report_1);
    doc.merge_patch(nlohmann::json::parse(edit));
    // The JSON library's own exceptions do not derive from std::runtime_error, so one that escaped
    // the conversion would fail this check.
    EXPECT_THROW(DataReport::JsonToPB(&doc), std::runtime_error);
  }
}

TEST(DataReportTest, TheSamplePlaysAsAWaveOfTheTestProvider) {
  DataTest test;
  test.playReport(DataReport().GetPBFightByReportId(0));
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(test.getSquare(square), Ret::Success);
  ASSERT_EQ(square->cards.size(), 4u);
  EXPECT_EQ(square->cards[2]->hero_square, -1);
  EXPECT_EQ(square->cards[2]->army_count, 280);
  std::optional<FSection> section;
  ASSERT_EQ(test.getSection(section), Ret::Success);
  EXPECT_EQ(section->attacker, 2);
  ASSERT_TRUE(section->getDamageByHeroIndex(3, false));
  // Hero 3 has an army of 280, so 7795 kills it; in the next section hero 4 falls to 209 against
  // 180. The ten commands make just these two sections: 5 and 10 have precmdid 0 like 1 and 6, yet
  // open none.
  EXPECT_EQ(section->getDamageByHeroIndex(3, false)->get_value(), 7795);
  EXPECT_TRUE(section->isHeroDied(3));
  ASSERT_EQ(test.getSection(section), Ret::Success);
  EXPECT_EQ(section->attacker, 1);
  EXPECT_TRUE(section->isHeroDied(4));
  EXPECT_EQ(test.getSection(section), Ret::Complete);
}

}  // namespace

namespace {

// Every hero and skill a developer fight names, wave by wave.
struct Named {
  std::set<int> heroes;
  std::set<int> skills;
};

// Plays a provider to its end and gathers the ids. Win sends the loop back for the next wave's
// square, Complete or a failed getSquare ends it, and ten rounds are the limit should Complete
// never come.
void Collect(DataTest& test, Named& named) {
  for (int wave = 0; wave < 10; ++wave) {
    std::shared_ptr<FSquare> square;
    if (test.getSquare(square) != Ret::Success || !square) return;
    for (const auto& card : square->cards) named.heroes.insert(card->hero_id);
    std::optional<FSection> section;
    Ret ret;
    while ((ret = test.getSection(section)) == Ret::Success)
      if (section) named.skills.insert(section->skillId);
    if (ret == Ret::Complete) return;
  }
}

class DeveloperFightRows : public WrapperTest {
 protected:
  void SetUp() override {
    std::string error;
    // The pack must be in place before ReadAllSteps loads the tables. A fatal failure in SetUp
    // skips the test body, but TearDown still runs.
    ASSERT_TRUE(config_pack::BuildConfigPack(ShippedConfigSources(), engine::Application::streamingAssetsPath(), &error))
        << error;
    ConfigTestFolders::ReadAllSteps(ConfigWrapperRegistry::Sorted(), true);
    ASSERT_TRUE(MainState::g_isProtoInited);
    // The developer's attack table as the checkout ships it.
    FAttackConfig::SetAssetRoot((ShippedConfigSources().parent_path()).string());
  }
  void TearDown() override { FAttackConfig::SetAssetRoot(""); }

  // A named hero shows as a card of its own: a hero or NPC row with its picture.
  void ExpectShown(int heroId) {
    // The hero table is asked first and the NPC table only when it has no row. resId stays 0 when
    // neither knows the id, which is reported apart from a missing picture.
    int resId = 0;
    if (const HeroConfigData* hero = FCardRegistry::HeroRowOf(heroId)) {
      resId = hero->resId;
    } else if (const NPCHeroConfigData* npc = FCardRegistry::NpcRowOf(heroId)) {
      resId = npc->resId;
    }
    EXPECT_NE(resId, 0) << "hero " << heroId << " has no row";
    EXPECT_TRUE(Proto<HeroResConfig>().getHeroResConfigData(resId)) << "hero " << heroId;
  }
  // A named skill plays: its row, and the scripts of card, bullet (when it has one) and hit.
  void ExpectPlayable(int skillId) {
    const SkillConfigData* skill = Proto<SkillConfig>().getSkill(skillId);
    ASSERT_TRUE(skill) << "skill " << skillId << " has no row";
    EXPECT_TRUE(Proto<ActionConfig>().getActionScript(skill->cardActionId).has_value()) << skillId;
    // -1 marks a skill without a bullet, so no script is looked up; any other id must have one.
    if (skill->bulletActionId != -1) {
      EXPECT_TRUE(Proto<ActionConfig>().getActionScript(skill->bulletActionId).has_value()) << skillId;
    }
    EXPECT_TRUE(Proto<ActionConfig>().getActionScript(skill->attackedActionId).has_value()) << skillId;
  }
};

TEST_F(DeveloperFightRows, EveryHeroAndSkillOfTheTestFightsIsShipped) {
  struct Fight {
    const char* name;
    std::function<void(DataTest&)> prepare;
  };
  const Fight fights[] = {
      {"the attack table's wave", [](DataTest& t) { t.playTest(0); }},
      {"the sample report", [](DataTest& t) { t.playReport(DataReport().GetPBFightByReportId(0)); }},
      {"the built-in battles", [](DataTest& t) { t.InitData(); }},
  };
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.name);
    DataTest test;
    fight.prepare(test);
    Named named;
    Collect(test, named);
    // A provider that handed out nothing would otherwise pass, as the loops below would have
    // nothing to check.
    EXPECT_FALSE(named.heroes.empty());
    EXPECT_FALSE(named.skills.empty());
    for (int hero : named.heroes) ExpectShown(hero);
    for (int skill : named.skills) ExpectPlayable(skill);
  }
  // The test report's teams, and every skill the test waves can name.
  const module_fight::PBFightReport report = TestFight::MakePB();
  for (const auto* teams : {&report.square().src(), &report.square().dec()})
    for (const module_fight::PBSquareReport& team : *teams)
      for (const module_fight::PBHeroReport& hero : team.herolist()) {
        ExpectShown(hero.heroclient().heroid());
        ExpectPlayable(hero.commonskill1().skillid());
      }
  // The ids are walked as plain numbers, so each value between the two constants needs a playable
  // row, whether or not it has a name.
  for (int skill = SkillID::ArrowSingle; skill <= SkillID::HitAttackSingle; ++skill) ExpectPlayable(skill);
}

}  // namespace
