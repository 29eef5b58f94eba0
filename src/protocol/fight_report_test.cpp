// Fight records through the wire: a two-wave end-report list against bytes worked out
// by hand, and a fight report of two waves back and forth.
#include <gtest/gtest.h>

#include <string>

#include "define/module_define.pb.h"
#include "fight/module_fight.pb.h"
#include "props/module_props.pb.h"
#include "protocol/test_hex.h"
#include "protocol/wire.h"

namespace {

using protocol_test::Hex;
using protocol_test::ToHex;

// Appends one command to a step. The meaning of param follows the action: in kTwoWaves it is the
// skill for Attack, the killer for Dead and the troops for Hurt. action_id may be a bare action or
// carry a source in its thousands.
void AddUnit(module_fight::PBCmdAct& step, int loop, int action_id, int hero, int param) {
  module_fight::PBCmdUnit* unit = step.add_cmd_list();
  unit->set_loop(loop);
  unit->set_actionid(action_id);
  unit->set_heroindex(hero);
  unit->set_param(param);
}

// Builds the message that kTwoWaves spells out, so a change to a value here needs the same change
// in the bytes, and in each enclosing length if a varint grows. The second wave never touches its
// src_client: calling mutable_src_client() would create an empty submessage, which is written to
// the wire and makes has_src_client() true.
module_fight::PBFightEndReportList TwoWaves() {
  module_fight::PBFightEndReportList list;
  module_fight::PBFightEndReport* first = list.add_end_report();
  module_fight::PBClientHeroInfo* own = first->mutable_src_client()->add_herolist();
  own->set_heroid(1);
  own->set_squarepoint(0);  // the default: not written
  own->set_heroindex(1);
  own->set_armycount(10);
  first->mutable_src_client()->set_name("A");
  module_fight::PBClientHeroInfo* enemy = first->mutable_dec_client()->add_herolist();
  enemy->set_heroid(2);
  enemy->set_heroindex(7);
  module_fight::PBCmdAct* step = first->mutable_command()->mutable_all_cmd_list()->add_all_cmd_list();
  AddUnit(*step, 1, module_fight::Attack, 1, 5);
  // The source hero is packed above the action: 3 * 1000 + 4 gives 3004, and the decode test takes
  // it apart again with / 1000 and % 1000.
  AddUnit(*step, 1, 3 * 1000 + module_fight::Dead, 7, 1);
  first->set_src_id(101);
  first->set_dec_id(201);
  first->set_fight_result(module_define::E_FIGHT_WIN);

  module_fight::PBFightEndReport* second = list.add_end_report();
  module_fight::PBClientHeroInfo* next = second->mutable_dec_client()->add_herolist();
  next->set_heroid(3);
  next->set_heroindex(8);
  AddUnit(*second->mutable_command()->mutable_all_cmd_list()->add_all_cmd_list(), 2, module_fight::Hurt, 8, 40);
  second->set_dec_id(202);
  second->set_fight_result(module_define::E_FIGHT_LOSE);
  second->set_map_id(3);
  return list;
}

// Each tag byte is the field number shifted left by three, plus the wire type: 0A is field 1 with
// a length, 30 is field 6 as a varint. Varints put their low seven bits first, so BC 17 is 60 + 23
// * 128 = 3004 and C9 01 is 73 + 128 = 201. A length counts all that is nested in it: 0x37 is 55,
// the sum of 13 + 8 + 27 + 2 + 3 + 2 for the six fields of the first wave.
constexpr const char* kTwoWaves =
    "0A 37 "
    "1A 0B 0A 06 08 01 20 01 28 0A 12 01 41 "  // src_client: hero 1, index 1, troops 10; name "A"
    "22 06 0A 04 08 02 20 07 "                 // dec_client: hero 2, index 7
    "2A 19 12 17 12 15 "                       // command.all_cmd_list.all_cmd_list[0]
    "0A 08 08 01 10 01 18 01 20 05 "           // Attack by 1 with skill 5
    "0A 09 08 01 10 BC 17 18 07 20 01 "        // 3004: Dead of 7 (source 3), killer 1
    "30 65 38 C9 01 40 01 "                    // src_id 101, dec_id 201, won
    "0A 1F "
    "22 06 0A 04 08 03 20 08 "                 // dec_client: hero 3, index 8
    "2A 0E 12 0C 12 0A 0A 08 08 02 10 03 18 08 20 28 "  // round 2: Hurt of 8, 40 troops
    "38 CA 01 40 02 48 03";                    // dec_id 202, lost, map 3

TEST(FightReport, TwoWavesOfEndReportsEncodeAsWorkedOut) {
  // The comparison is between texts, so kTwoWaves has to keep the letter case and spacing that
  // ToHex writes.
  EXPECT_EQ(ToHex(protocol::Encode(TwoWaves()).value()) + " ", std::string(kTwoWaves) + " ");
}

TEST(FightReport, TwoWavesOfEndReportsDecodeAndComeBackUnchanged) {
  const std::string bytes = Hex(kTwoWaves);
  auto list = protocol::Decode<module_fight::PBFightEndReportList>(bytes);
  ASSERT_TRUE(list.has_value());
  // ASSERT stops the test here on a wrong count, before the indexed reads below go past the end of
  // a list.
  ASSERT_EQ(list->end_report_size(), 2);
  const module_fight::PBCmdAct& step = list->end_report(0).command().all_cmd_list().all_cmd_list(0);
  ASSERT_EQ(step.cmd_list_size(), 2);
  EXPECT_EQ(step.cmd_list(1).actionid() % 1000, module_fight::Dead);
  EXPECT_EQ(step.cmd_list(1).actionid() / 1000, 3);
  // This field has no bytes in kTwoWaves, so the getter answers with the default.
  EXPECT_EQ(list->end_report(0).src_client().herolist(0).squarepoint(), 0);
  EXPECT_EQ(list->end_report(1).fight_result(), module_define::E_FIGHT_LOSE);
  EXPECT_FALSE(list->end_report(1).has_src_client());
  EXPECT_EQ(protocol::Encode(*list).value(), bytes);
}

// The index also decides side and owner: 1 gives a player with owner 100, while 11 and 12 give
// non-players with owners 1100 and 1200.
module_fight::PBSquareReport Square(const char* name, int hero_id, int hero_index) {
  module_fight::PBSquareReport square;
  square.set_name(name);
  square.set_level(30);
  square.set_isplayer(hero_index < 10);
  square.set_owner_id(hero_index * 100);
  module_fight::PBHeroReport* hero = square.add_herolist();
  hero->mutable_heroclient()->set_heroid(hero_id);
  hero->mutable_heroclient()->set_heroindex(hero_index);
  hero->mutable_heroclient()->set_squarepoint(6);
  hero->mutable_heroclient()->set_square_hero_type(module_fight::SQUARE_HERO_ADVISER);
  hero->mutable_commonskill1()->set_skillid(11);
  hero->mutable_commonskill2()->set_skillid(12);
  hero->mutable_angerskill()->set_skillid(13);
  // A negative number, so that the sign has to survive the round trip too.
  hero->mutable_angerskill()->set_param(-1);
  hero->add_passivelist()->set_skillid(14);
  // Each of the 60 attributes equals its position except number 5, which holds 50. An entry lost
  // or shifted before it would show up as a 4 or a 6 at index 5.
  for (int attr = 0; attr < 60; ++attr) hero->mutable_heroformula()->add_attr(attr == 5 ? 50 : attr);
  hero->set_hero_sex(module_define::E_SEX_FEMALE);
  return square;
}

TEST(FightReport, AFightReportOfTwoWavesComesBackUnchanged) {
  module_fight::PBFightReport report;
  *report.mutable_square()->add_src() = Square("own", 1001, 1);
  *report.mutable_square()->add_dec() = Square("first", 2001, 11);
  *report.mutable_square()->add_dec() = Square("second", 2002, 12);
  // The two waves differ in every value that depends on the index: wave 0 has no walk, target 0
  // and one of prop 500, wave 1 walks, has target 1 and two of prop 501.
  for (int wave = 0; wave < 2; ++wave) {
    module_fight::PBFightControl* control = report.mutable_control_list()->add_control();
    control->set_walk(wave > 0);
    control->set_srcindex(0);
    control->set_desindex(wave);
    module_props::PBPropsInfo* drop = report.add_fight_drop_list()->add_props_list();
    drop->set_props_id(500 + wave);
    drop->set_props_num(wave + 1);
  }
  report.set_map_id(7);
  report.set_fight_loop_max(31);
  report.set_break_def_coeff(120);
  report.mutable_fight_verify()->set_verify_type(1);
  report.mutable_fight_verify()->set_rand_value(-77);

  const std::string bytes = protocol::Encode(report).value();
  auto decoded = protocol::Decode<module_fight::PBFightReport>(bytes);
  ASSERT_TRUE(decoded.has_value());
  // Equal bytes cover all fields at once, but would also match if the first encoding had dropped a
  // value. The reads below check chosen values against what was set.
  EXPECT_EQ(protocol::Encode(*decoded).value(), bytes);
  EXPECT_EQ(decoded->control_list().control_size(), 2);
  EXPECT_EQ(decoded->fight_drop_list(1).props_list(0).props_id(), 501);
  EXPECT_EQ(decoded->square().dec(1).name(), "second");
  EXPECT_EQ(decoded->square().src(0).herolist(0).heroformula().attr(5), 50);
  EXPECT_EQ(decoded->square().src(0).herolist(0).heroclient().square_hero_type(), module_fight::SQUARE_HERO_ADVISER);
  EXPECT_EQ(decoded->fight_verify().rand_value(), -77);
  EXPECT_FALSE(decoded->control_list().control(0).walk());
}

}  // namespace
