// The report module is the only one with required fields. The library writes
// a required field once it has been set, even to 0, and its Partial calls
// neither refuse an unset one on encoding nor a missing one on decoding.

#include <gtest/gtest.h>

#include <string>

#include "fight/module_fight.pb.h"
#include "hero/module_hero.pb.h"
#include "protocol/test_hex.h"
#include "protocol/wire.h"
#include "report/module_report.pb.h"

namespace {

using protocol_test::Hex;
using protocol_test::ToHex;

// Two table rows use this record, alone and nested in a side, so changing a value here changes
// both expected strings. The army counts need two-byte varints, 1000 as E8 07 and 1200 as B0 09;
// the other six values fit in one byte, which makes 18 bytes in total.
module_report::PBHero SampleHero() {
  module_report::PBHero h;
  h.set_hero_square(1);
  h.set_hero_index(3);
  h.set_hero_id(101);
  h.set_square_point(4);
  h.set_hero_level(30);
  h.set_morale(50);
  h.set_army_count(1000);
  h.set_army_max(1200);
  return h;
}

// `build` is a plain function pointer, so the lambdas in the table must not capture anything. The
// record is built when the test calls it, not when the table is initialised.
struct ReportCase {
  const char* what;
  std::string (*build)();
  const char* bytes;
};

// EXPECT_TRUE is used because gtest's fatal assertions only compile in functions returning void.
// After a failure `out` is still returned and compared.
std::string Partial(const google::protobuf::Message& m) {
  std::string out;
  EXPECT_TRUE(m.SerializePartialToString(&out));
  return out;
}

const ReportCase kReports[] = {
    {"required zeros are written, ActionId None included",
     [] {
       // A tag byte is the field number times 8 plus the wire type, 0 for a varint, so fields 1 to
       // 5 give 08, 10, 18, 20 and 28, each followed by its zero.
       module_report::PBCmdUnit u;
       u.set_cmdid(0);
       u.set_roundid(0);
       u.set_precmdid(0);
       u.set_heroindex(0);
       u.set_actionid(module_report::None);
       return Partial(u);
     },
     "08 00 10 00 18 00 20 00 28 00"},
    {"command unit with params, -1 in ten bytes",
     [] {
       // `params` is field 6 and not packed, so each element repeats the tag 30. A negative number
       // is widened to 64 bits first, which turns -1 into nine FF bytes and a closing 01.
       module_report::PBCmdUnit u;
       u.set_cmdid(1);
       u.set_roundid(2);
       u.set_precmdid(0);
       u.set_heroindex(5);
       u.set_actionid(module_report::Attack);
       u.add_params(3);
       u.add_params(-1);
       return Partial(u);
     },
     "08 01 10 02 18 00 20 05 28 01 30 03 30 FF FF FF FF FF FF FF FF FF 01"},
    {"fight without its required command writes no field 3",
     [] {
       module_report::PBFight f;
       f.set_mapid(7);
       f.set_result(1);
       return Partial(f);
     },
     "08 07 20 01"},
    {"fight with an empty command writes it with length 0",
     [] {
       module_report::PBFight f;
       f.set_mapid(7);
       // Calling the mutable accessor is enough to mark the record present, even with nothing set
       // inside it.
       f.mutable_command();
       f.set_result(1);
       return Partial(f);
     },
     "08 07 1A 00 20 01"},
    {"report with result 0 and no fight",
     [] {
       module_report::PBMsgReport r;
       r.set_returncode(0);
       return Partial(r);
     },
     "08 00"},
    {"hero of the attacking side", [] { return Partial(SampleHero()); },
     "08 01 10 03 18 65 20 04 28 1E 30 32 38 E8 07 40 B0 09"},
    {"side with one hero, zeros of required fields written",
     [] {
       // The nested hero follows tag 42, field 8 with a length-delimited body, and its length 12
       // is hex for 18 bytes.
       module_report::PBSquare s;
       s.set_type(1);
       s.set_adviser(0);
       s.set_isplayer(1);
       s.set_level(30);
       s.set_other(0);
       s.set_skin(2);
       *s.add_hero() = SampleHero();
       return Partial(s);
     },
     "08 01 10 00 18 01 20 1E 28 00 30 02 42 12 08 01 10 03 18 65 20 04 28 1E 30 32 38 E8 07 40 B0 09"},
    {"sections of command units",
     [] {
       module_report::PBCommandInfo info;
       // Lengths add up from the inside: five two-byte fields make the unit 0A (10) bytes, and its
       // own tag and length bring the section to 0C (12). The returned pointer belongs to `info`
       // and must not be deleted.
       auto* unit = info.add_cmdsection()->add_cmdunit();
       unit->set_cmdid(9);
       unit->set_roundid(1);
       unit->set_precmdid(0);
       unit->set_heroindex(2);
       unit->set_actionid(module_report::BuffRemoved);
       return Partial(info);
     },
     "0A 0C 0A 0A 08 09 10 01 18 00 20 02 28 09"},
};

TEST(ReportRecords, HandWorkedBytes) {
  for (const auto& c : kReports) EXPECT_EQ(ToHex(c.build()), c.bytes) << c.what;
}

TEST(ReportRecords, UnsetRequiredFieldsAreNotWrittenByTheLibrary) {
  module_report::PBCmdUnit u;
  EXPECT_FALSE(u.IsInitialized());
  EXPECT_EQ(Partial(u), "");
  u.set_roundid(4);
  EXPECT_EQ(ToHex(Partial(u)), "10 04");
}

TEST(ReportRecords, MissingRequiredFieldsStillParseWithPartial) {
  module_report::PBCmdUnit u;
  // Only field 2 is in the body, so the other getters below return defaults, and reading them does
  // not mark the fields as set.
  ASSERT_TRUE(u.ParsePartialFromString(Hex("10 05")));
  EXPECT_EQ(u.roundid(), 5);
  EXPECT_EQ(u.cmdid(), 0);
  EXPECT_EQ(u.actionid(), module_report::None);
  EXPECT_FALSE(u.IsInitialized());
  // The checking call refuses the same body: why decoding uses Partial.
  module_report::PBCmdUnit strict;
  EXPECT_FALSE(strict.ParseFromString(Hex("10 05")));

  module_report::PBFight f;
  ASSERT_TRUE(f.ParsePartialFromString(Hex("20 01")));
  EXPECT_EQ(f.mapid(), 0);
  EXPECT_EQ(f.result(), 1);
  EXPECT_FALSE(f.has_command());
  EXPECT_EQ(ToHex(Partial(f)), "20 01");
}

TEST(ReportRecords, ActionCodeOutsideTheEnumerationIsKeptAsUnknown) {
  module_report::PBCmdUnit u;
  // Tag 28 carries code 12. The parse still succeeds, the getter falls back to the default, and
  // the raw value survives re-encoding through the unknown fields.
  ASSERT_TRUE(u.ParsePartialFromString(Hex("08 01 28 0C")));
  EXPECT_EQ(u.actionid(), module_report::None);
  EXPECT_FALSE(u.has_actionid());
  EXPECT_EQ(ToHex(Partial(u)), "08 01 28 0C");
}

TEST(ReportRecords, NamesakesOfOtherModulesAreUnrelatedTypes) {
  const std::string body = Hex("08 01 10 02");
  module_report::PBHero report_hero;
  ASSERT_TRUE(report_hero.ParsePartialFromString(body));
  EXPECT_EQ(report_hero.hero_square(), 1);
  EXPECT_EQ(report_hero.hero_index(), 2);

  // Tag 2 is a nested record there: a varint under it is kept as unknown.
  module_hero::PBHero pack_hero;
  ASSERT_TRUE(pack_hero.ParseFromString(body));
  EXPECT_EQ(pack_hero.pack_pos(), 1);
  EXPECT_FALSE(pack_hero.has_base_info());
  EXPECT_EQ(ToHex(pack_hero.SerializeAsString()), "08 01 10 02");

  EXPECT_NE(module_report::PBCmdUnit::descriptor(), module_fight::PBCmdUnit::descriptor());
  EXPECT_EQ(module_report::PBCmdUnit::descriptor()->full_name(), "module_report.PBCmdUnit");
  EXPECT_EQ(module_fight::PBCommandInfo::descriptor()->full_name(), "module_fight.PBCommandInfo");
  // `field(0)` counts by position in the message definition, not by field number.
  EXPECT_EQ(module_report::PBCommandInfo::descriptor()->field(0)->name(), "CmdSection");
}

// The wire layer writes every required scalar, set or not, and leaves an
// absent required nested record out.
TEST(ReportRecords, WireLayerWritesRequiredScalarsAlways) {
  // A refused encoding becomes the text "<refused>", whose hex cannot match, so it shows up as a
  // mismatch instead of an access to an empty result.
  EXPECT_EQ(ToHex(protocol::Encode(module_report::PBCmdUnit()).value_or("<refused>")), "08 00 10 00 18 00 20 00 28 00");
  EXPECT_EQ(ToHex(protocol::Encode(module_report::PBFight()).value_or("<refused>")), "08 00 20 00");
  EXPECT_EQ(ToHex(protocol::Encode(module_report::PBMsgReport()).value_or("<refused>")), "08 00");
  module_report::PBHero hero;
  EXPECT_EQ(ToHex(protocol::Encode(hero).value_or("<refused>")), "08 00 10 00 18 00 20 00 28 00 30 00 38 00 40 00");
}

TEST(ReportRecords, WireLayerDecodesABodyMissingRequiredFields) {
  auto fight = protocol::Decode<module_report::PBFight>(Hex("12 02 08 01"));
  ASSERT_TRUE(fight.has_value());
  EXPECT_EQ(fight->mapid(), 0);
  // This has to be a fatal check, since `square(0)` below needs an element to exist.
  ASSERT_EQ(fight->square_size(), 1);
  EXPECT_EQ(fight->square(0).type(), 1);
  EXPECT_EQ(fight->square(0).adviser(), 0);
  EXPECT_FALSE(fight->has_command());
  // Decoding and encoding again does not give back the same body: 4 bytes become 18. The side
  // grows from 2 bytes to 0C (12), six scalars of two bytes each, and the fight gains its own zero
  // `mapid` and `result`.
  EXPECT_EQ(ToHex(protocol::Encode(*fight).value_or("<refused>")),
            "08 00 12 0C 08 01 10 00 18 00 20 00 28 00 30 00 20 00");
}

}  // namespace
