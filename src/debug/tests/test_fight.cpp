/*
 * Builds a fixed fight report in which one own side of six heroes meets three enemy sides of six,
 * one after the other. `MakePB` writes one control entry per fight and then the sides, and
 * `AddHero` fills in each hero with preset figures for its side.
 */
#include <string>

#include "debug/tests/test_fight_provider.h"
#include "fight/module_fight.pb.h"

namespace {

void AddHero(module_fight::PBSquareReport& team, int p, bool own) {
  module_fight::PBHeroReport* hero = team.add_herolist();
  module_fight::PBClientHeroInfo* info = hero->mutable_heroclient();
  const int army = own ? 1000 : 800;
  info->set_armycount(army);
  info->set_armycountmax(army);
  info->set_heroid(own ? 10111 : 10151);
  // Indexes run 1-6 for the own side and 7-12 for an enemy side, while the square point is 0-5 on
  // both: the enemy at p = 2 has index 9.
  info->set_heroindex(own ? p + 1 : p + 7);
  info->set_squarepoint(p);
  info->set_herolevel(10);
  info->set_angermax(100);
  info->set_anger(0);
  module_fight::PBHeroSkill skill;
  skill.set_skillid(own ? 50 : 51);
  skill.set_param(own ? 5000 : 8000);
  *hero->mutable_commonskill1() = skill;
  *hero->mutable_commonskill2() = skill;
  *hero->mutable_angerskill() = skill;
  // Position n carries fight attribute n: life, life max, attack, defence, anger.
  module_fight::PBHeroAttr* attr = hero->mutable_heroformula();
  // Values are read by position, so the order matters; six are given here and 94 zeros bring the
  // list to 100.
  const int head[] = {0, army, army, own ? 200 : 150, 50, 80};
  for (int v : head) attr->add_attr(v);
  for (int i = 6; i < 100; ++i) attr->add_attr(0);
}

}  // namespace

module_fight::PBFightReport TestFight::MakePB() {
  module_fight::PBFightReport report;
  module_fight::PBSquareReportAll* square = report.mutable_square();
  module_fight::PBFightControlList* controls = report.mutable_control_list();
  for (int i = 0; i < 3; ++i) {
    module_fight::PBFightControl* control = controls->add_control();
    control->set_srcindex(0);
    // Names the enemy side by its place in the `dec` list below, so the two loops must run to the
    // same count.
    control->set_desindex(i);
    control->set_isplot(false);
    control->set_walk(true);
  }
  module_fight::PBSquareReport* own = square->add_src();
  own->set_isplayer(true);
  own->set_level(100);
  own->set_name("");
  for (int p = 0; p < 6; ++p) AddHero(*own, p, true);
  for (int g = 0; g < 3; ++g) {
    module_fight::PBSquareReport* enemy = square->add_dec();
    enemy->set_isplayer(false);
    enemy->set_level(80);
    enemy->set_name("大神" + std::to_string(g));
    for (int p = 0; p < 6; ++p) AddHero(*enemy, p, false);
  }
  return report;
}
