/*
 * Feeds the battle with waves held in two parallel queues, one of card lists and one of step
 * queues. `NewBattle`, `Test` and `playReport` each append to both and then let `AddMorals` work
 * on the newest steps. During play `getSquare` takes a wave's cards, and `getSection` takes its
 * steps one by one until the wave is dropped. The queues advance separately, so one `getSquare`
 * per wave keeps their fronts on the same wave. Playing uses the data up, and `resetData` refills
 * it once no step queue is left.
 */
#include "debug/tests/test_fight_provider.h"

#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include "battle/report/battle_type.h"
#include "debug/tests/f_attack_config.h"
#include "engine/debug.h"
#include "engine/random.h"
#include "player/model/player_data.h"
#include "report/module_report.pb.h"

namespace {

// One scripted step: damages (each hero with its amounts), cures, deaths.
struct Hit {
  // The hero's index in the battle (1-12), not its hero id.
  int hero;
  // Each amount becomes a damage or cure entry of its own, so {9, {1000, 200, 100}} strikes hero 9
  // three times.
  std::initializer_list<int> amounts;
};
// The lists only point at arrays that end with the call's full expression, so a Step must not be
// stored; `AddSteps` copies the values into sections.
struct Step {
  int attacker;
  int skill;
  std::initializer_list<Hit> damages;
  std::initializer_list<Hit> cures;
  std::initializer_list<int> deaths;
};


// Turns the script rows into sections at the end of `queue`. Ids start at 1 in each call, so they
// are unique within a wave and not across waves.
void AddSteps(std::deque<FSection>& queue, std::initializer_list<Step> steps) {
  int id = 0;
  for (const Step& s : steps) {
    FSection section;
    section.sectionId = ++id;
    section.attacker = s.attacker;
    section.skillId = s.skill;
    for (const Hit& h : s.damages)
      for (int amount : h.amounts) section.addDamage(h.hero, amount, false);
    for (const Hit& h : s.cures)
      for (int amount : h.amounts) section.addCure(h.hero, amount, false);
    for (int hero : s.deaths) section.addDeath(hero, false, false, 0);
    queue.push_back(std::move(section));
  }
}

using S = SkillID;

}  // namespace

// Makes a card at full army with no morale. `hero_square` tells the sides apart: the built-in
// waves and the attack table pass 1 for the own side and -1 for the enemy.
std::shared_ptr<FCard> DataTest::addCardHero(int hero_index, int hero_id, int hero_square) {
  auto card = std::make_shared<FCard>();
  card->hero_index = hero_index;
  // The formation's place on its own side: slots 1-6 and 7-12 both stand on
  // places 0-5 (a slot number as the place would put 7 and up off the screen).
  card->square_point = (hero_index - 1) % 6;
  card->hero_id = hero_id;
  card->hero_square = hero_square;
  card->square_hero_type = 1;
  // Starting figures for scripted waves; `playReport` overwrites army, maximum and morale with
  // those of its report.
  card->army_count = 1000;
  card->army_max = 1000;
  card->moral_max = 100;
  card->set_morale(0);
  card->isMoralPlaying = false;
  return card;
}

void DataTest::InitData() { NewBattle(); }

// Appends without clearing, so a second call on a full provider queues the two battles again
// behind the first pair.
void DataTest::NewBattle() {
  // Each side repeats one hero id for all its cards, so steps can tell heroes apart only by their
  // index.
  constexpr int kOwn = 310401;
  constexpr int kEnemy = 10208412;
  // Battle 1.
  {
    std::vector<std::shared_ptr<FCard>> cards;
    for (int i = 1; i <= 6; ++i) cards.push_back(addCardHero(i, kOwn, 1));
    for (int i : {7, 9, 10, 11, 12}) cards.push_back(addCardHero(i, kEnemy, -1));
    std::deque<FSection> steps;
    // A named list keeps its array alive as long as the variable, so the rows below can share it
    // throughout the call.
    const std::initializer_list<int> a700{700};
    AddSteps(steps, {
        {1, S::ThunderSingle, {{7, {1000}}}, {}, {}},
        {7, S::HalationAttackSingle, {{1, {700}}}, {}, {}},
        {2, S::ArrowSingle, {{7, {1000}}}, {}, {}},
        {3, S::IceSingle, {{9, {1000}}}, {}, {}},
        {9, S::NearAttackSingle, {{3, {700}}}, {}, {}},
        {4, S::StarSingle, {{10, {800}}}, {}, {}},
        {10, S::HalationAttackSingle, {{1, {700}}}, {}, {}},
        {5, S::CureSingle, {}, {{1, {600}}}, {}},
        {11, S::AttackDoubleSingle, {{2, {1200, 500}}}, {}, {}},
        {6, S::FireSingle, {{9, {1000, 200, 100}}}, {}, {}},
        {12, S::HalationAttackSingle, {{3, {700}}}, {}, {}},
        {1, S::ThunderGroup, {{7, a700}, {8, a700}, {9, a700}, {10, a700}, {11, a700}, {12, a700}}, {}, {}},
        {7, S::NearAttackSingle, {{1, {700}}}, {}, {}},
        {2, S::LightGroup, {{7, a700}, {8, a700}, {9, a700}, {10, a700}, {11, a700}, {12, a700}}, {}, {}},
        {3, S::IceGroup, {{7, a700}, {9, a700}, {10, a700}, {11, a700}, {12, a700}}, {}, {}},
        {9, S::NearAttackSingle, {{3, {700}}}, {}, {}},
        {4, S::StarGroup, {{10, a700}, {11, a700}, {12, a700}}, {}, {10}},
        {5, S::CureGroup, {}, {{1, a700}, {2, a700}, {3, a700}, {4, a700}, {5, a700}, {6, a700}}, {}},
        {11, S::FireKillGroup, {{2, {2000}}, {5, {2000}}}, {}, {}},
        {6, S::FireKillSingle, {{9, {2500}}}, {}, {9}},
        {12, S::HalationAttackSingle, {{3, {700}}}, {}, {}},
        {1, S::ThunderSingle, {{7, {1000}}}, {}, {}},
        {7, S::NearAttackSingle, {{1, {700}}}, {}, {}},
        {2, S::ArrowSingle, {{7, {1000}}}, {}, {7}},
        {3, S::IceSingle, {{12, {1000}}}, {}, {12}},
        {4, S::StarSingle, {{11, {800}}}, {}, {}},
        {5, S::CureSingle, {}, {{3, {600}}}, {}},
        {11, S::AttackDoubleSingle, {{2, {1200}}}, {}, {}},
        {6, S::FireSingle, {{11, {1000}}}, {}, {}},
        {1, S::ThunderSingle, {{11, {1000}}}, {}, {}},
        {2, S::ArrowSingle, {{11, {1000}}}, {}, {}},
        {3, S::IceSingle, {{11, {1000}}}, {}, {}},
        {4, S::StarSingle, {{11, {800}}}, {}, {11}},
    });
    // Cards and steps go in together to keep both queues in the same wave order. `AddMorals` comes
    // last because it works on the back of the step queue.
    mBattleCards.push_back(std::move(cards));
    mBattleSections.push_back(std::move(steps));
    AddMorals();
  }
  // Battle 2.
  {
    std::vector<std::shared_ptr<FCard>> cards;
    for (int i = 1; i <= 6; ++i) cards.push_back(addCardHero(i, kOwn, 1));
    // Slots 8, 10 and 12 stand on places 1, 3 and 5, which leaves gaps in the enemy formation.
    for (int i : {8, 10, 12}) cards.push_back(addCardHero(i, kEnemy, -1));
    std::deque<FSection> steps;
    const std::initializer_list<int> a700{700};
    const std::initializer_list<int> a1100{1100};
    AddSteps(steps, {
        {1, S::ThunderSingle, {{8, {1000}}}, {}, {}},
        {2, S::ArrowSingle, {{6, {1000}}}, {}, {}},
        {8, S::StarGroup, {{4, {1200}}, {5, {1200}}, {6, {1200}}}, {}, {}},
        {3, S::IceSingle, {{8, {1000}}}, {}, {}},
        {4, S::StarSingle, {{10, {800}}}, {}, {}},
        {10, S::FireGroup, {{1, a1100}, {2, a1100}, {3, a1100}, {4, a1100}, {5, a1100}, {6, a1100}}, {}, {}},
        {5, S::CureSingle, {}, {{5, {600}}}, {}},
        {6, S::FireSingle, {{3, {1000}}}, {}, {}},
        {12, S::ConfusionGroup, {{1, a1100}, {2, a1100}, {3, a1100}, {4, a1100}, {5, a1100}, {6, a1100}}, {}, {}},
        {1, S::ThunderGroup, {{8, a700}, {10, a700}, {12, a700}}, {}, {}},
        {2, S::LightGroup, {{8, a700}, {10, a700}, {12, a700}}, {}, {}},
        {8, S::AssassinationSingle, {{5, {1200}}}, {}, {}},
        {3, S::IceGroup, {{8, a700}, {10, a700}, {12, a700}}, {}, {}},
        {4, S::StarGroup, {{10, a700}, {12, a700}}, {}, {}},
        {10, S::HalationAttackSingle, {{1, {1500}}}, {}, {}},
        {5, S::CureGroup, {}, {{1, a700}, {2, a700}, {3, a700}, {4, a700}, {5, a700}, {6, a700}}, {}},
        {6, S::FireSingle, {{8, {1000}}}, {}, {}},
        {12, S::ToxicantSingle, {{3, {1500}}}, {}, {}},
        {1, S::ThunderSingle, {{8, {1000}}}, {}, {}},
        {2, S::ArrowSingle, {{8, {1000}}}, {}, {}},
        {8, S::AssassinationSingle, {{5, {1200}}}, {}, {5}},
        {3, S::IceSingle, {{8, {1000}}}, {}, {}},
        {4, S::StarSingle, {{10, {800}}}, {}, {}},
        {10, S::FireSingle, {}, {{1, {1500}}}, {}},
        {6, S::FireSingle, {{8, {1000}}}, {}, {}},
        {12, S::ToxicantSingle, {{3, {1500}}}, {}, {}},
        {1, S::ThunderSingle, {{8, {1000}}}, {}, {}},
        {2, S::ArrowSingle, {{8, {1000}}}, {}, {}},
        {8, S::StarGroup, {{4, {1500}}, {6, {1500}}}, {}, {}},
        {3, S::IceSingle, {{8, {1000}}}, {}, {}},
        {4, S::StarSingle, {{10, {800}}}, {}, {}},
        {10, S::FireGroup, {{1, a1100}, {2, a1100}, {3, a1100}, {4, a1100}, {6, a1100}}, {}, {}},
        {6, S::FireSingle, {{8, {1000}}}, {}, {}},
        {12, S::StarGroup, {{1, a1100}, {2, a1100}, {3, a1100}, {4, a1100}, {6, a1100}}, {}, {4, 6}},
        {1, S::ThunderGroup, {{8, a700}, {10, a700}, {12, a700}}, {}, {}},
        {2, S::LightGroup, {{8, a700}, {10, a700}, {12, a700}}, {}, {}},
        {8, S::AssassinationSingle, {{2, {1200}}}, {}, {}},
        {3, S::IceGroup, {{8, a700}, {10, a700}, {12, a700}}, {}, {}},
        {10, S::FireSingle, {{1, {1500}}}, {}, {1}},
        {12, S::ToxicantSingle, {{3, {1500}}}, {}, {3}},
        {2, S::ArrowSingle, {{8, {1000}}}, {}, {}},
        {8, S::AssassinationSingle, {{2, {1200}}}, {}, {}},
        {10, S::FireSingle, {{2, {1500}}}, {}, {2}},
    });
    mBattleCards.push_back(std::move(cards));
    mBattleSections.push_back(std::move(steps));
    AddMorals();
  }
}

// Touches only the newest wave, so call it once after each wave is queued; a second call would add
// another gain to the same steps.
void DataTest::AddMorals() {
  if (mBattleSections.empty()) return;
  for (FSection& section : mBattleSections.back())
    for (int hero : section.get_gethiters()) section.addMoral(hero, engine::Random::Range(50, 70), false);
}

void DataTest::playTest(int skillId) { Test(skillId); }

// Makes a wave with a single step from the table. With rows 1 (attacking, skill 50), 2 (neither
// role), 7 and 8 (both attacked), four cards are queued and hero 1 strikes 7 and 8 with skill 50.
void DataTest::Test(int skillId) {
  mBattleSections.emplace_back();
  mBattleCards.emplace_back();
  FAttackConfig table;
  // The reference holds because nothing is added to `mBattleCards` for the rest of the method.
  std::vector<std::shared_ptr<FCard>>& cards = mBattleCards.back();
  int attacker = -1;
  int skill = -1;
  std::vector<int> attacked;
  // Every row gives a card, whether or not it has a role in the step. If several rows have attack
  // 1, the last one visited decides both attacker and skill.
  for (const auto& [index, row] : table.getAttackConfig().getAllAttackConfig()) {
    // Indexes 1-6 belong to the own side and 7 and up to the enemy.
    cards.push_back(addCardHero(row.index, row.heroId, row.index < 7 ? 1 : -1));
    if (row.attack == 1) {
      attacker = row.index;
      skill = skillId > 0 ? skillId : row.attackSkill;
    }
    if (row.attacked == 1) attacked.push_back(row.index);
  }
  FSection section;
  section.sectionId = 1;
  section.attacker = attacker;
  section.skillId = skill;
  // Each target loses 1000 and regains 700 in the same step, so one play shows both the damage and
  // the cure.
  for (int hero : attacked) {
    section.addDamage(hero, 1000, false);
    section.addHiter(hero);
    section.addCure(hero, 700, false);
  }
  // The step is queued only when both roles were found. Otherwise the wave keeps its cards but has
  // no steps, and `getSection` drops it as finished when it reaches it.
  if (attacked.empty()) {
    engine::Debug::LogError("没有配置被击对象");
    return;
  }
  if (attacker == -1) {
    engine::Debug::LogError("没有配置攻击对象");
    return;
  }
  mBattleSections.back().push_back(std::move(section));
  AddMorals();
}

// Converts a report into one wave. The cards are made first, because the hits below are counted
// against the army sizes collected with them.
void DataTest::playReport(const module_report::PBFight& fight) {
  mBattleSections.emplace_back();
  mBattleCards.emplace_back();
  std::vector<std::shared_ptr<FCard>>& cards = mBattleCards.back();
  std::map<int, int> army;  // hero index to what is left of its army
  for (const module_report::PBSquare& side : fight.square()) {
    for (const module_report::PBHero& hero : side.hero()) {
      std::shared_ptr<FCard> card = addCardHero(hero.hero_index(), hero.hero_id(), side.type());
      // The report numbers the enemy's places on from the own side's (the sample's enemies
      // stand at 7 and 8); the formation's places are 0-5 on each side.
      card->square_point = hero.square_point() % 6;
      card->hero_level = hero.hero_level();
      card->army_count = hero.army_count();
      card->army_max = hero.army_max();
      card->set_morale(hero.morale());
      // This running count decides deaths; the card keeps its starting army for the display.
      army[hero.hero_index()] = hero.army_count();
      cards.push_back(std::move(card));
    }
  }
  // A command with no earlier one opens a step; the commands that follow it act within it.
  std::map<int, FSection*> steps;
  // A deque keeps references to its elements valid when more are added at the end, which the
  // pointers in `steps` depend on; a vector could move the sections.
  std::deque<FSection>& queue = mBattleSections.back();
  for (const module_report::PBCmdUnit& unit : fight.command().cmdunit()) {
    // A command without parameters counts as 0: a hit then does no damage and a cure is left out.
    const int param = unit.params_size() > 0 ? unit.params(0) : 0;
    if (unit.precmdid() == 0) {
      // Among the commands with no earlier one, only those with action None open a step; the
      // others are skipped.
      if (unit.actionid() != module_report::None) continue;
      FSection& section = queue.emplace_back();
      section.sectionId = static_cast<int>(queue.size());
      section.attacker = unit.heroindex();
      // The skill is not taken from the report: every converted step is played as ArrowSingle.
      section.skillId = SkillID::ArrowSingle;
      // Later commands find their step by this command's id, so the opening command must come
      // before them in the list.
      steps[unit.cmdid()] = &section;
      continue;
    }
    // Only opening commands are keys here. If command 1 opens a step and command 2 follows 1,
    // command 2 acts in it, while a command that follows 2 finds no step and is skipped.
    auto step = steps.find(unit.precmdid());
    if (step == steps.end()) continue;
    FSection& section = *step->second;
    const int hero = unit.heroindex();
    switch (unit.actionid()) {
      case module_report::Gethit:
        section.addDamage(hero, param, false);
        section.addHiter(hero);
        // The death is added by the hit that brings the count from above zero to zero or less.
        // With an army of 1000 and hits of 600, the first leaves 400 and the second leaves -200
        // and adds the death; a third adds none. A hero without a card has no count and gets only
        // the damage.
        if (auto left = army.find(hero); left != army.end() && left->second > 0) {
          left->second -= param;
          if (left->second <= 0) section.addDeath(hero, false, false, 0);
        }
        break;
      case module_report::Cure:
        if (param > 0) section.addCure(hero, param, false);
        break;
      case module_report::Death: section.addDeath(hero, false, false, 0); break;
      default: break;
    }
  }
  AddMorals();
}

// A wave's end is reported by the call after its last step. Battle 1 has 33 steps, so calls 1-33
// return Success, call 34 drops the wave and returns Win, and the next call gives battle 2's first
// step. With nothing left, each further call returns Complete and leaves `section` empty.
Ret DataTest::getSection(std::optional<FSection>& section) {
  if (mBattleSections.empty() || mBattleSections.front().empty()) {
    section.reset();
    if (!mBattleSections.empty()) mBattleSections.pop_front();
    if (mBattleSections.empty()) return Ret::Complete;
    // Win carries a blank section, so the caller has a value even though no step was taken.
    section.emplace();
    return Ret::Win;
  }
  // The step is moved out and then removed, so it cannot be read a second time.
  section = std::move(mBattleSections.front().front());
  mBattleSections.front().pop_front();
  return Ret::Success;
}

// Wraps the single-step form. The list holds exactly one section whatever the result, a blank one
// on Complete, so the return value and not the list's size tells whether a step came.
Ret DataTest::getSection(std::optional<FSectionList>& sections) {
  std::optional<FSection> one;
  const Ret ret = getSection(one);
  // The list handed in keeps its room.
  if (!sections) sections.emplace();
  sections->clear();
  sections->push_back(one ? std::move(*one) : FSection{});
  return ret;
}

// Hands over the next wave's cards and removes them from the queue. The square is created before
// the check, so on Error the caller still gets one, without cards, and the queue is left as it
// was.
Ret DataTest::getSquare(std::shared_ptr<FSquare>& square) {
  square = std::make_shared<FSquare>();
  square->bCardMovie = false;
  square->selfLeaderFaceId = 0;
  square->enemyLeaderFaceId = 0;
  // Asks whether player data exists first, so a fight can start without it and the name is then
  // empty.
  square->selfLeaderName = PlayerData::isInstance() ? PlayerData::Instance().roleName : std::string();
  square->enemyLeaderName.clear();
  if (mBattleCards.empty() || mBattleCards.front().empty()) return Ret::Error;
  square->cards = std::move(mBattleCards.front());
  mBattleCards.pop_front();
  return Ret::Success;
}

// No result is computed here: both death counts are set to zero, the report list is left untouched
// and -1 is returned.
int DataTest::RequestFightReport(module_fight::PBFightEndReportList&, int& src_hero_die, int& dec_hero_die) {
  src_hero_die = 0;
  dec_hero_die = 0;
  return -1;
}

// Looks at the step queue alone, so while any wave remains, even a partly played one, nothing is
// refilled.
void DataTest::resetData() {
  if (mBattleSections.empty()) NewBattle();
}

// Rebuilt on each call from the steps still queued, so ask before play starts to get the whole
// fight. The returned reference is to a member that the next call overwrites.
const std::vector<int>& DataTest::skillIds() const {
  mSkillIds.clear();
  // The key is the pair, so a skill used by several heroes is listed once for each. In battle 1
  // heroes 7, 10 and 12 all use HalationAttackSingle, which therefore appears three times,
  // although hero 12 uses it twice.
  std::set<std::pair<int, int>> uses;  // hero, skill
  for (const auto& wave : mBattleSections)
    for (const FSection& step : wave)
      if (step.skillId > 0 && uses.emplace(step.attacker, step.skillId).second) mSkillIds.push_back(step.skillId);
  return mSkillIds;
}

// Covers only waves whose cards `getSquare` has not yet taken. Ids are not made unique: battle 1
// alone gives the own id six times and the enemy id five times.
const std::vector<int>& DataTest::heroIds() const {
  mHeroIds.clear();
  for (const auto& wave : mBattleCards)
    for (const auto& card : wave) mHeroIds.push_back(card->hero_id);
  return mHeroIds;
}
