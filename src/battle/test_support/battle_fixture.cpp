/*
 * Gives each test its own fight state on top of process-wide singletons: `SetUp` routes the rules'
 * log into the fixture and rebuilds the managers, and `TearDown` drops them again. A test loads
 * templates, starts a fight and then steps it, reading outcomes through the manager or the
 * captured log lines.
 */
#include "battle/test_support/battle_fixture.h"

#include "battle/rules/battle_log.h"
#include "battle/rules/skill_mgr.h"
#include "battle/test_support/unit_dump.h"

namespace battle_test {

void BattleFixture::SetUp() {
  battle_log::SetSink([this](battle_log::Level level, const std::string& text) {
    (level == battle_log::Level::Error ? errors : level == battle_log::Level::Warning ? warnings : notes)
        .push_back(text);
  });
  CSkillMgr::SetLineSource({});
  Reset();
}

void BattleFixture::Reset() {
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  CFightManager::Instance();
  // Cleared last, so lines logged while the managers are dropped and rebuilt don't count.
  errors.clear();
  warnings.clear();
  notes.clear();
}

void BattleFixture::TearDown() {
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  // The sink captured `this`, so it must be gone before the fixture is destroyed.
  battle_log::SetSink({});
}

void BattleFixture::LoadTemplates(const std::vector<std::string>& lines) {
  TemplateLoadResult result = CSkillMgr::Instance().OnJsonLoadSkill(lines);
  ASSERT_TRUE(result.ok) << result.error;
}

void BattleFixture::StartFight(const module_fight::PBFightReport& report, std::shared_ptr<ScriptedDice> d) {
  dice = std::move(d);
  manager().SetDice(dice);
  manager().InitFightMsg(report);
  module_fight::PBClientSquareAll squares;
  int src_id = 0;
  int dec_id = 0;
  ASSERT_EQ(manager().InitFight(squares, src_id, dec_id), 0);
}

CSquareHero& BattleFixture::Hero(int heroIndex) {
  CSquareHero* hero = fight().GetHeroByIndex(heroIndex);
  if (!hero) {
    // `ADD_FAILURE` doesn't leave the function, so a reference is still needed; the placeholder is
    // shared by all such calls.
    ADD_FAILURE() << "no hero " << heroIndex;
    static CSquareHero none;
    return none;
  }
  return *hero;
}

Ret BattleFixture::Step(std::string* units) {
  const module_fight::PBCmdAct* act = nullptr;
  Ret ret = manager().RequestCommand(act);
  if (units) *units = act ? DumpUnits(*act, "") : "";
  return ret;
}

bool BattleFixture::Logged(const std::string& part) const {
  for (const auto* list : {&errors, &warnings, &notes})
    for (const std::string& line : *list)
      if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace battle_test
