// The role-number rule as a table: the held record, a record from the server, and the
// held record afterwards (records in protobuf text form).
#include "protocol/role_numbers.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>

#include "protocol/test_case_name.h"
#include "protocol/wire.h"

namespace {

using module_core::PBRoleNumericalValue;

// The three records are protobuf text, so a row lists just the fields it sets, and the others read
// as their defaults. An empty string is a valid record with nothing set.
struct RoleNumbersCase {
  const char* name;
  const char* held;
  const char* update;
  const char* expected;
};

// A row must list in `expected` the held fields that should survive as well as the changed ones,
// because whole records are compared. To cover a new plain number, extend all three strings of the
// row that sets every number from 9 to 0; to cover a new nested record, add rows for a partial
// update and, where it matters, for an absent record.
const RoleNumbersCase kCases[] = {
    {"gold 0 replaces the held gold", "gold: 100 level: 5", "gold: 0", "gold: 0 level: 5"},
    {"an absent number keeps the held one", "gold: 100", "", "gold: 100"},
    {"-1 keeps the held number", "gold: 100 silver: 7", "gold: -1 silver: -1", "gold: 100 silver: 7"},
    {"any other negative number keeps the held one", "silver: 7 exp: 9", "silver: -5 exp: -2", "silver: 7 exp: 9"},
    {"64-bit numbers are applied", "exp: 1", "exp: 5000000000 upgrade_exp: 6000000000 silver: 0",
     "exp: 5000000000 upgrade_exp: 6000000000 silver: 0"},
    {"power 0 is ignored", "power: 50", "power: 0", "power: 50"},
    {"power 1 is applied", "power: 50", "power: 1", "power: 1"},
    {"face 0 is ignored", "cur_face_id: 3", "cur_face_id: 0", "cur_face_id: 3"},
    {"a face other than 0 is applied", "cur_face_id: 3", "cur_face_id: 4000000000", "cur_face_id: 4000000000"},
    {"every plain number at 0 is applied",
     "level: 9 exp: 9 upgrade_exp: 9 silver: 9 gold: 9 friendship: 9 vip_lvl: 9 vip_exp: 9 vip_upgrade: 9 "
     "reiki: 9 gold_vol: 9 hero_soul_x: 9 honour: 9 government_class_id: 9 attractive: 9 xinji_exp: 9 "
     "wei_wang: 9 max_power: 9",
     "level: 0 exp: 0 upgrade_exp: 0 silver: 0 gold: 0 friendship: 0 vip_lvl: 0 vip_exp: 0 vip_upgrade: 0 "
     "reiki: 0 gold_vol: 0 hero_soul_x: 0 honour: 0 government_class_id: 0 attractive: 0 xinji_exp: 0 "
     "wei_wang: 0 max_power: 0",
     "level: 0 exp: 0 upgrade_exp: 0 silver: 0 gold: 0 friendship: 0 vip_lvl: 0 vip_exp: 0 vip_upgrade: 0 "
     "reiki: 0 gold_vol: 0 hero_soul_x: 0 honour: 0 government_class_id: 0 attractive: 0 xinji_exp: 0 "
     "wei_wang: 0 max_power: 0"},
    {"an energy record with only energy changes only the energy",
     "energy { energy: 1 energy_max: 100 refresh_time: 111 refresh_max: 222 }", "energy { energy: 5 }",
     "energy { energy: 5 energy_max: 100 refresh_time: 111 refresh_max: 222 }"},
    {"an absent energy record changes nothing", "energy { energy: 1 }", "gold: 3", "energy { energy: 1 } gold: 3"},
    {"energy refresh times follow the same rule", "energy { refresh_time: 111 refresh_max: 222 }",
     "energy { refresh_time: 0 refresh_max: -1 }", "energy { refresh_time: 0 refresh_max: 222 }"},
    {"an energy record arriving before any is held", "", "energy { energy_max: 80 }", "energy { energy_max: 80 }"},
    {"endurance is applied number by number", "endurance { endurance: 4 endurance_max: 10 }",
     "endurance { endurance: 0 endurance_max: -3 refresh_max: 77 }",
     "endurance { endurance: 0 endurance_max: 10 refresh_max: 77 }"},
    {"action energy is applied number by number", "action_energy { action_energy: 2 refresh_time: 5 }",
     "action_energy { action_energy_max: 30 }", "action_energy { action_energy: 2 action_energy_max: 30 refresh_time: 5 }"},
    {"a guild record replaces the held one whole",
     "guild { guild_id: 9 guild_contribution: 30 guild_name: \"A\" position: 1 guild_title: 3 }",
     "guild { guild_name: \"B\" }", "guild { guild_name: \"B\" }"},
    {"an absent guild record keeps the held one", "guild { guild_id: 9 guild_contribution: 30 }", "level: 2",
     "guild { guild_id: 9 guild_contribution: 30 } level: 2"},
    {"arena tokens and the next attractiveness step are never applied",
     "attractive_upgrade: 3 arena_token { arena_token: 1 }",
     "attractive_upgrade: 9 arena_token { arena_token: 5 arena_refresh: 8 }",
     "attractive_upgrade: 3 arena_token { arena_token: 1 }"},
};

// A misspelt field name or a malformed row makes the text parser return false, and the message
// then shows the offending text. The check is non-fatal because this function returns a value, so
// the test goes on with whatever was parsed.
PBRoleNumericalValue Parse(const char* text) {
  PBRoleNumericalValue record;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &record)) << text;
  return record;
}

// The fixture holds no state; it exists to hand one table row to each run of the test through
// GetParam().
class RoleNumbersTest : public ::testing::TestWithParam<RoleNumbersCase> {};

// Records compare by their encoding, which ignores whether a default was set explicitly.
TEST_P(RoleNumbersTest, AppliesTheRule) {
  const RoleNumbersCase& c = GetParam();
  PBRoleNumericalValue result = protocol::ApplyRoleNumbers(Parse(c.held), Parse(c.update));
  PBRoleNumericalValue expected = Parse(c.expected);
  // The debug strings are only for the failure message. They may differ in explicitly set defaults
  // even when the encodings are equal.
  EXPECT_EQ(protocol::Encode(result), protocol::Encode(expected))
      << "got: " << result.ShortDebugString() << "\nwant: " << expected.ShortDebugString();
}

// Without this instantiation the parameterised test would have no rows to run. gtest requires the
// generated names to be unique and to contain only letters, digits and underscores, whereas the
// row names are sentences with spaces, hence the custom name function.
INSTANTIATE_TEST_SUITE_P(RoleNumbers, RoleNumbersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return protocol_test::CaseName(info); });

// The explicit length 5 is needed because the body contains zero bytes; building the string from
// the literal alone would stop after the first byte. Tag 17 takes two bytes, since 17 times 8 is
// 136, which as a varint is 88 01.
TEST(RoleNumbers, APushDecodedFromTheWireKeepsWhatItDoesNotCarry) {
  // A push with gold 0 and power 0: tag 5 = 0, tag 17 = 0.
  auto push = protocol::Decode<PBRoleNumericalValue>(std::string("\x28\x00\x88\x01\x00", 5));
  // A fatal check, because `*push` is dereferenced below.
  ASSERT_TRUE(push.has_value());
  PBRoleNumericalValue held = Parse("gold: 10 power: 20 level: 3");
  // Gold drops to 0, power 0 is ignored, and level stays since the push lacks it. Comparing the
  // text instead of the encoding also shows that absent numbers were not set: a copied default
  // would appear as an extra entry such as silver: -1. Fields print in field-number order, not in
  // the order the held text lists them.
  EXPECT_EQ(protocol::ApplyRoleNumbers(held, *push).ShortDebugString(), "level: 3 gold: 0 power: 20");
}

}  // namespace
