// Every skill the shipped heroes carry, played in a computed fight from the shipped template
// file, does what the hero screens say of it (its shipped description): it strikes and hurts
// the enemies the text names, or heals the team, and touches no one else on either side. A
// skill whose template strikes nothing (an empty action list) or that has no template casts
// nothing, and the battle screen then has no one to show hit.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/report_builder.h"
#include "battle/test_support/scripted_dice.h"
#include "uikit/golden_test_support.h"

namespace {

std::string ShippedFile(const std::string& relative) {
  std::ifstream in(golden::SourcePath(relative));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ShippedTemplateLines() {
  std::vector<std::string> lines;
  std::istringstream in(ShippedFile("data/config/fight_config.jsonl"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The skills of the shipped hero rows, each once.
std::set<int> ShippedHeroSkills() {
  const std::string rows = ShippedFile("data/config/hero_config.txtpb");
  std::set<int> skills;
  const std::regex skill(R"(SkillIds: (\d+))");
  for (auto it = std::sregex_iterator(rows.begin(), rows.end(), skill); it != std::sregex_iterator(); ++it)
    skills.insert(std::stoi((*it)[1]));
  return skills;
}

// The skills' descriptions of the shipped hero screens, by skill id.
std::map<int, std::string> ShippedDescriptions() {
  const std::string rows = ShippedFile("data/config/skill_desc_config.txtpb");
  std::map<int, std::string> texts;
  const std::regex row(R"re(SeriesId: (\d+) .*Desc: "([^"]*)")re");
  for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it)
    texts[std::stoi((*it)[1])] = (*it)[2];
  return texts;
}

// The striker in the front row's first slot, two wounded team mates (one in the back row), and a
// full enemy square of six, each too strong to fall.
constexpr int kStriker = 1;
constexpr int kMates[] = {2, 3};
constexpr int kFirstEnemy = 20;  // slot s holds kFirstEnemy + s
constexpr int kEnemies = 6;

// Whom a skill's use acts on, by hero index: its targets (each gets a hit unit, the battle screen's
// mark of whom the skill reached), those of them hurt and those healed.
struct Touched {
  std::set<int> targets, hurt, healed;
};

// What each shipped text promises: the enemies struck and hurt, or the team healed.
// The striker's matched enemy is the one in its own column's front slot (slot 0); that column's
// back slot is 3.
const std::map<std::string, Touched>& Promises() {
  static const std::map<std::string, Touched> promises = {
      {"Strikes one enemy.", {{20}, {20}, {}}},
      {"Strikes every enemy.", {{20, 21, 22, 23, 24, 25}, {20, 21, 22, 23, 24, 25}, {}}},
      {"Strikes a column of enemies.", {{20, 23}, {20, 23}, {}}},
      {"Heals the team.", {{kStriker, kMates[0], kMates[1]}, {}, {kStriker, kMates[0], kMates[1]}}},
  };
  return promises;
}

std::string Names(const std::set<int>& heroes) {
  std::string out;
  for (int h : heroes) out += (out.empty() ? "" : ", ") + std::to_string(h);
  return "{" + out + "}";
}

// The striker always using `skill`; attack and defence (attributes 40 to 43) as the shipped
// campaign's heroes and guards have them.
module_fight::PBFightReport FightWith(int skill) {
  battle_test::ReportBuilder report;
  auto team = report.Src(5000, 1);
  team.Hero(0, kStriker).Army(3000, 5000).Attr(40, 600).Attr(41, 600).Attr(42, 100).Attr(43, 100).Common(skill, 10000, skill);
  team.Hero(2, kMates[0]).Army(3000, 5000).Attr(40, 100).Attr(41, 100).Attr(42, 100).Attr(43, 100).Common(11001, 10000, 11001);
  team.Hero(4, kMates[1]).Army(3000, 5000).Attr(40, 100).Attr(41, 100).Attr(42, 100).Attr(43, 100).Common(11001, 10000, 11001);
  auto enemies = report.Dec(5000, 1001);
  for (int slot = 0; slot < kEnemies; ++slot)
    enemies.Hero(slot, kFirstEnemy + slot).Id(500001).Army(1000000).Attr(40, 200).Attr(41, 200).Attr(42, 50).Attr(43, 50).Common(
        11001, 10000, 11001);
  report.Wave(0, 0);
  return report.Build();
}

class ShippedSkills : public battle_test::BattleFixture {};

TEST_F(ShippedSkills, EachDoesWhatItsDescriptionSays) {
  const std::set<int> skills = ShippedHeroSkills();
  ASSERT_GE(skills.size(), 5u) << "the shipped hero table was not read";
  const std::vector<std::string> lines = ShippedTemplateLines();
  ASSERT_FALSE(lines.empty()) << "the shipped template file was not read";
  const std::map<int, std::string> texts = ShippedDescriptions();
  for (int skill : skills) {
    SCOPED_TRACE("skill " + std::to_string(skill));
    const auto text = texts.find(skill);
    ASSERT_NE(text, texts.end()) << "the hero screens have no description of it";
    const auto promise = Promises().find(text->second);
    ASSERT_NE(promise, Promises().end()) << "no case for the text \"" << text->second << "\"";
    Reset();
    LoadTemplates(lines);
    StartFight(FightWith(skill), std::make_shared<battle_test::ScriptedDice>(std::vector<int>{}, 7));
    // The striker's first use of the skill, and whom it acted on.
    bool used = false;
    Touched touched;
    for (int step = 0; step < 6 && !used; ++step) {
      const module_fight::PBCmdAct* act = nullptr;
      manager().RequestCommand(act);
      ASSERT_NE(act, nullptr);
      bool striking = false;
      for (const module_fight::PBCmdUnit& unit : act->cmd_list()) {
        // An action's code, less its source type (the thousands).
        const int code = unit.actionid() % 1000;
        if (code == module_fight::Attack) {
          striking = unit.heroindex() == kStriker && unit.param() == skill;
          used = used || striking;
          continue;
        }
        if (!striking) continue;
        if (code == module_fight::HIT) touched.targets.insert(unit.heroindex());
        if (code == module_fight::Hurt) touched.hurt.insert(unit.heroindex());
        if (code == module_fight::Cure && unit.param() > 0) touched.healed.insert(unit.heroindex());
      }
    }
    EXPECT_TRUE(used) << "the striker never used it";
    EXPECT_EQ(Names(touched.targets), Names(promise->second.targets)) << "reached, for \"" << text->second << "\"";
    EXPECT_EQ(Names(touched.hurt), Names(promise->second.hurt)) << "hurt, for \"" << text->second << "\"";
    EXPECT_EQ(Names(touched.healed), Names(promise->second.healed)) << "healed, for \"" << text->second << "\"";
    EXPECT_FALSE(Logged("does not exsit")) << "it has no template";
  }
}

}  // namespace
