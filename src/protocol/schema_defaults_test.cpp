// Declared defaults: every non-zero default of the core, define, drop, fight, emperor-trip,
// friend, government, guild, guqin and harem modules is listed here, and an absent field
// reads its default (in those modules and in some of the others that rely on one).
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "active/module_active.pb.h"
#include "active_battle/module_active_battle.pb.h"
#include "active_yy/module_active_yy.pb.h"
#include "auction/module_auction.pb.h"
#include "core/module_core.pb.h"
#include "define/module_define.pb.h"
#include "fight/module_fight.pb.h"
#include "hero/module_hero.pb.h"
#include "qing_liang_tai/module_qing_liang_tai.pb.h"
#include "protocol/message_factory.h"
#include "protocol/message_id_types.h"
#include "protocol/test_case_name.h"
#include "protocol/wire.h"

namespace {

namespace gp = google::protobuf;

// The value of a singular field as text: a number, "true"/"false", the string itself, or
// the member's name. On a type's default instance it is the field's declared default.
std::string ValueText(const gp::Message& message, const gp::FieldDescriptor& field) {
  // Reflection getters must match the field's cpp_type, and protobuf aborts on a mismatch or on a
  // repeated field, so the switch picks the getter and callers pass singular fields only. An
  // absent field yields its declared default, which lets one function serve both the default
  // instances and the decoded messages below.
  const gp::Reflection& r = *message.GetReflection();
  switch (field.cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32:
      return std::to_string(r.GetInt32(message, &field));
    case gp::FieldDescriptor::CPPTYPE_INT64:
      return std::to_string(r.GetInt64(message, &field));
    case gp::FieldDescriptor::CPPTYPE_UINT32:
      return std::to_string(r.GetUInt32(message, &field));
    case gp::FieldDescriptor::CPPTYPE_UINT64:
      return std::to_string(r.GetUInt64(message, &field));
    case gp::FieldDescriptor::CPPTYPE_BOOL:
      return r.GetBool(message, &field) ? "true" : "false";
    case gp::FieldDescriptor::CPPTYPE_STRING:
      return r.GetString(message, &field);
    case gp::FieldDescriptor::CPPTYPE_ENUM:
      return r.GetEnum(message, &field)->name();
    // Float, double and message fields end here. ZeroText answers "0" for a float, so such a field
    // in a scanned module makes the listing test fail instead of passing unseen.
    default:
      return "<other>";
  }
}

// Gives the text ValueText would produce for a field whose default is plain zero, so the two
// results can be compared as strings.
std::string ZeroText(const gp::FieldDescriptor& field) {
  switch (field.cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_BOOL:
      return "false";
    case gp::FieldDescriptor::CPPTYPE_STRING:
      return "";
    // In proto2 an enumeration field without a declared default takes the first listed member,
    // which need not be number 0. Comparing with the member numbered 0 exposes that case, and the
    // bracketed text can never equal a member's name.
    case gp::FieldDescriptor::CPPTYPE_ENUM: {
      const gp::EnumValueDescriptor* zero = field.enum_type()->FindValueByNumber(0);
      return zero != nullptr ? zero->name() : "<no zero member>";
    }
    default:
      return "0";
  }
}

// Maps a field's full name to the text of its default. The 5 entries written out, 20 role numbers
// and 14 energy, endurance and token fields make 39 entries with no key repeated.
std::map<std::string, std::string> NonZeroDefaults() {
  std::map<std::string, std::string> defaults = {
      {"module_core.PBRoleClientData.first_bat_state", "-1"},
      {"module_core.PBMsgPlayerSettingsReq.param", "1"},
      {"module_core.PBMsgPlayerSettingsRes.param", "1"},
      {"module_core.PBRoleGuildBase.guild_contribution", "-1"},
      {"module_define.PBRoleDisplay.role_lvl", "1"},
  };
  for (const char* number :
       {"level", "exp", "upgrade_exp", "silver", "gold", "friendship", "vip_lvl", "vip_exp", "vip_upgrade", "reiki",
        "gold_vol", "hero_soul_x", "honour", "power", "government_class_id", "attractive", "attractive_upgrade",
        "xinji_exp", "wei_wang", "max_power"}) {
    defaults[std::string("module_core.PBRoleNumericalValue.") + number] = "-1";
  }
  for (const char* field : {"PBEnergy.energy", "PBEnergy.energy_max", "PBEnergy.refresh_time", "PBEnergy.refresh_max",
                            "PBEndurance.endurance", "PBEndurance.endurance_max", "PBEndurance.refresh_time",
                            "PBEndurance.refresh_max", "PBActionEnergy.action_energy",
                            "PBActionEnergy.action_energy_max", "PBActionEnergy.refresh_time",
                            "PBActionEnergy.refresh_max", "PBArenaToken.arena_token", "PBArenaToken.arena_refresh"}) {
    defaults[std::string("module_core.") + field] = "-1";
  }
  return defaults;
}

// Checks the list in both directions: a non-zero default missing from it fails the value
// comparison, and an entry that matches no scanned field leaves the final count short.
TEST(SchemaDefaults, EveryNonZeroDefaultOfTheseModulesIsListed) {
  protocol::CoreAndSocialMsgIdTypes();  // keeps every one of these modules linked
  const std::map<std::string, std::string> non_zero = NonZeroDefaults();
  int found = 0;
  for (const char* file_name :
       {"core/module_core.proto", "define/module_define.proto", "drop/module_drop.proto", "fight/module_fight.proto",
        "find_emperor/module_find_emperor.proto", "friend/module_friend.proto", "government/module_government.proto",
        "guild/module_guild.proto", "guqin/module_guqin.proto", "harem/module_harem.proto"}) {
    const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName(file_name);
    ASSERT_NE(file, nullptr) << file_name;
    for (int t = 0; t < file->message_type_count(); ++t) {
      const gp::Descriptor& type = *file->message_type(t);
      // The prototype is the type's default instance. It belongs to the factory and lives as long
      // as the program, so holding a reference is enough.
      const gp::Message& defaults = *gp::MessageFactory::generated_factory()->GetPrototype(&type);
      for (int f = 0; f < type.field_count(); ++f) {
        const gp::FieldDescriptor& field = *type.field(f);
        EXPECT_FALSE(field.is_required()) << field.full_name();
        // Repeated and message fields have no scalar default, and ValueText cannot read them.
        if (field.is_repeated() || field.cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        auto listed = non_zero.find(field.full_name());
        if (listed != non_zero.end()) ++found;
        // A listed field must show its listed text, for example "-1" for
        // PBRoleNumericalValue.gold. An unlisted one such as cur_face_id must show "0".
        EXPECT_EQ(ValueText(defaults, field), listed != non_zero.end() ? listed->second : ZeroText(field))
            << field.full_name();
      }
    }
  }
  // Full names are unique within the pool, so an entry is counted at most once. One misspelled key
  // would give 38 against 39.
  EXPECT_EQ(found, static_cast<int>(non_zero.size()));
}

struct AbsentCase {
  const char* name;
  // Serves only to name the type: the test takes its descriptor and reads the value from a freshly
  // decoded message. Default instances outlive the tests, so the reference stays valid.
  const gp::Message& type;
  const char* field;
  // Written as ValueText prints it, so an enumeration default is given by member name and not by
  // number.
  const char* value;
};

const AbsentCase kAbsent[] = {
    {"settings param reads 1", module_core::PBMsgPlayerSettingsRes::default_instance(), "param", "1"},
    {"a role display's level reads 1", module_define::PBRoleDisplay::default_instance(), "role_lvl", "1"},
    {"a role number reads -1", module_core::PBRoleNumericalValue::default_instance(), "gold", "-1"},
    {"a 64-bit role number reads -1", module_core::PBRoleNumericalValue::default_instance(), "silver", "-1"},
    {"the current face reads 0", module_core::PBRoleNumericalValue::default_instance(), "cur_face_id", "0"},
    {"energy reads -1", module_core::PBEnergy::default_instance(), "refresh_max", "-1"},
    {"guild contribution reads -1", module_core::PBRoleGuildBase::default_instance(), "guild_contribution", "-1"},
    {"the client data's first fight state reads -1", module_core::PBRoleClientData::default_instance(),
     "first_bat_state", "-1"},
    {"a level-up value reads 0", module_core::PBRoleLevelUpValue::default_instance(), "level", "0"},
    {"a hero's square kind reads its zero member", module_fight::PBClientHeroInfo::default_instance(),
     "square_hero_type", "SQUARE_HERO_NONE"},
    {"a hero team's team position reads -1", module_hero::PBHeroTeam::default_instance(), "team_pos", "-1"},
    {"a hero team's pack position reads -1", module_hero::PBHeroTeam::default_instance(), "pack_pos", "-1"},
    {"a hero team's square position reads -1", module_hero::PBHeroTeam::default_instance(), "square_pos", "-1"},
    {"the active battle's survive round reads 1", module_active_battle::PBMsgQingLiangTaiFightRes::default_instance(),
     "survive_round", "1"},
    {"its namesake's survive round reads 0", module_qing_liang_tai::PBMsgQingLiangTaiFightRes::default_instance(),
     "survive_round", "0"},
    {"a spending goal's type reads 11", module_active_yy::PBXiaohaoGoalInfo::default_instance(), "goal_type",
     "XIAOHAO_GOAL_COUNT"},
    {"the login award page size reads 10", module_active::PBMsgLoginAwardSubListReq::default_instance(), "num", "10"},
    {"the auction search order reads by price", module_auction::PBMsgAHSearchReq::default_instance(), "search_type",
     "EM_AH_PRICE"},
};

class AbsentFieldTest : public ::testing::TestWithParam<AbsentCase> {};

TEST_P(AbsentFieldTest, ReadsTheDeclaredDefault) {
  const gp::FieldDescriptor* field = GetParam().type.GetDescriptor()->FindFieldByName(GetParam().field);
  ASSERT_NE(field, nullptr) << GetParam().field;
  // An empty body is a valid encoding of a message without required fields. Decoding it gives a
  // message in which no field is present, so the read has to fall back on the default.
  auto message = protocol::Decode(*GetParam().type.GetDescriptor(), "");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(ValueText(*message, *field), GetParam().value);
}

// gtest accepts only letters, digits and underscores in a generated test name and rejects
// duplicates, so the name generator has to yield a distinct valid name for each row.
INSTANTIATE_TEST_SUITE_P(SchemaDefaults, AbsentFieldTest, ::testing::ValuesIn(kAbsent),
                         [](const auto& info) { return protocol_test::CaseName(info); });

// Plain proto2 serialization writes a field that has been set even when it holds its default.
// Leaving out team_pos is therefore the work of protocol::Encode, while pack_pos 0 differs from
// its default of -1 and must be written.
TEST(SchemaDefaults, HeroTeamPositionsOfMinusOneAreNotWritten) {
  module_hero::PBHeroTeam team;
  team.set_team_pos(-1);
  team.set_pack_pos(0);
  // Byte 10 is field 2 as a varint and 00 is its value. The explicit length 2 matters, because
  // building the string from the literal alone would stop at the zero byte.
  EXPECT_EQ(protocol::Encode(team).value(), std::string("\x10\x00", 2));
}

}  // namespace
