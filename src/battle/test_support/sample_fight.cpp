/*
 * Supplies a fixed fight and the template lines it refers to. SampleTemplates writes the skills,
 * buffs and passives; SampleFight builds one player square and one enemy square per wave, with
 * Fill deriving each ordinary hero's values from its slot and a seed. The two halves are tied by
 * id: a skill or passive named in Fill's tables or given to an adviser needs its line in
 * SampleTemplates. Nothing here is random, so equal options give an equal report.
 */
#include "battle/test_support/sample_fight.h"

#include "battle/test_support/report_builder.h"
#include "battle/test_support/template_lines.h"

namespace battle_test {

using namespace tpl;

std::vector<std::string> SampleTemplates() {
  auto buff = [](int id, int loop, int possible) {
    return Act("insert_buff", {{"buff_id", id}, {"loop", loop}, {"possible", possible}});
  };
  auto self = [](std::vector<Json> actions) { return Entry("skill_target_self", std::move(actions)); };
  // Ids also link the lines to each other: skill 20002 inserts buff 7, skill 10002 buff 8 and
  // passive 503 buff 9. Skill 20009 has no entries and serves as both common skills of the
  // advisers.
  return {
      Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})})}),
      Skill(20002, {Entry("skill_target_des_one",
                          {Act("skill_damage", {{"coeff", 8000}, {"crit", 500}}), buff(7, 1, 3000)})}),
      Skill(20003, {Entry("skill_target_src_one_life_less", {Act("skill_cure", {{"coeff", 6000}})})}),
      Skill(20004, {Entry("skill_target_des_col", {Act("atk_damage", {{"coeff", 9000}})})}),
      Skill(10001, {Entry("skill_target_des_all", {Act("skill_damage", {{"coeff", 12000}, {"crit", 1000}}, 2, 11, 12)}, 0)}),
      Skill(10002, {Entry("skill_target_des_row",
                          {Act("skill_damage2", {{"coeff", {15000, 10000, 8000}}, {"crit", 0}}), buff(8, 2, 5000)})}),
      Skill(10003, {Entry("skill_target_self_all", {Act("army_cure", {{"coeff", 1500}}), Act("add_anger", {{"anger", 20}})})}),
      Skill(20009, {}),
      Buff(7, 15, {1}, {}),
      Buff(8, 16, {}, {{"loop", Act("buff_damage", {{"is_self", 0}, {"coeff", 300}})}}),
      Buff(9, 17, {}, {{"add", Act("buff_attr", {{"key", 4}, {"value", 200}})}}),
      Passive(500, {{"cmd_actions", {PassiveEntry{{self({Act("add_anger", {{"anger", 30}})})}, 3, 1}}}}),
      Passive(501, {{"before_actions",
                     {PassiveEntry{{self({Act("effect_damage", {{"fight_action", 17}, {"effect_damage", -5000}}, 3)})},
                                   3, std::nullopt, 3000}}}}),
      Passive(502, {{"loop_actions",
                     {PassiveEntry{{self({Act("logic_damage_attr", {{"key", 17}, {"value", 300}, {"per", 20}}, 1, 21, 0)})}}}}}),
      Passive(2400, {{"cmd_actions", {PassiveEntry{{self({Act("relive", {{"coeff", 3000}})})}, 4, 1}}}}),
      Passive(503, {{"cmd_actions", {PassiveEntry{{self({buff(9, 2, 10000)})}, 20, std::nullopt, 2000}}}}),
      Passive(504, {{"init_actions", {PassiveEntry{{self({Act("logic_attr", {{"key", 17}, {"value", 500}})})}}}}}),
  };
}

namespace {

// Takes the builder by value, which copies only its pointer, so the writes land in the report's
// own hero.
void Fill(HeroBuilder hero, int slot, int army, int seed) {
  static const int kCommons[6][3] = {{20001, 7000, 20002}, {20002, 5000, 20004}, {20003, 6000, 20001},
                                     {20004, 8000, 20001}, {20001, 5000, 20003}, {20002, 9000, 20004}};
  static const int kSupers[6] = {10001, 10002, 10001, 10002, 10001, 10002};
  static const int kPassives[6] = {500, 501, 502, 2400, 503, 504};
  const int* common = kCommons[slot % 6];
  hero.Army(army).Anger(10 * (seed % 5), 100).Common(common[0], common[1], common[2]).Super(kSupers[slot % 6]);
  // The seed shifts the passive, so sides differ in the same slot: slot 0 gets index 1 (501) with
  // the player's seed 1, but index 2 (502) with seed 2 in the first enemy wave.
  hero.Passive(kPassives[(slot + seed) % 6]).Sex(1 + (slot + seed) % 2);
  // The product is taken before the remainder: seed 2 gives 40, seed 3 gives 60 % 60 = 0.
  hero.Attr(58, 1 + slot % 2).Attr(40, 420 + 30 * slot).Attr(41, 400 + 25 * slot).Attr(3, 20 * seed % 60);
  hero.Attr(42, 120 + 15 * slot).Attr(43, 110 + 20 * slot).Attr(4, 10);
  hero.Attr(6, 9200).Attr(7, 400 + 150 * (seed % 4)).Attr(8, 600).Attr(9, 200);
  hero.Attr(10, 900 + 100 * (slot % 3)).Attr(11, 300).Attr(12, 5000).Attr(53, 3000);
  hero.Attr(50, 10).Attr(51, army / 10).Attr(52, 20).Attr(22, 30);
}

}  // namespace

module_fight::PBFightReport SampleFight(const SampleFightOptions& options) {
  ReportBuilder report;
  // Name and Face return references to the temporary from Src. Plain auto copies the builder;
  // auto& would be left dangling after this statement.
  auto src = report.Src(12000, 1).Name("player").Face(390001);
  for (int slot = 0; slot < options.heroesPerSide; ++slot) Fill(src.Hero(slot, 1 + slot), slot, options.srcArmy, 1);
  // Slot 6 and index 7 belong to the adviser even when fewer heroes are present, which is why
  // heroesPerSide must stay at 6 or below.
  if (options.advisers) src.Hero(6, 7).Adviser().Id(301001).Common(20009, 10000, 20009).Super(10003).Army(options.srcArmy);
  for (int w = 0; w < options.waves; ++w) {
    auto dec = report.Dec(11000 + 500 * w, 1001 + w).Name("enemy").Face(0);
    // Steps of 20 keep hero indexes apart between waves: wave 0 uses 20 to 26 and wave 1 uses 40
    // to 46, adviser included.
    const int base = 20 * (w + 1);
    for (int slot = 0; slot < options.heroesPerSide; ++slot)
      Fill(dec.Hero(slot, base + slot).Id(1000000 + base + slot), slot, options.decArmy, 2 + w + slot);
    if (options.advisers)
      dec.Hero(6, base + 6).Adviser().Id(1000100 + w).Common(20009, 10000, 20009).Super(10003).Army(options.decArmy);
    // The player's square 0 meets enemy square w, which Dec has just added at that position. With
    // more than one wave, walk is set on all of them, the first included.
    report.Wave(0, w, options.waves > 1, false);
  }
  report.LoopMax(options.loopMax).BreakDef(1500).Verify(options.verifyType, 1700000000, 4242).MapId(3);
  return report.Build();
}

}  // namespace battle_test
