// Encoding, against bytes worked out by hand from the schema: the key is tag << 3 | wire
// type, integers are varints (a negative int32 sign-extended to ten bytes), and a field
// equal to its declared default is not written.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "auction/module_auction.pb.h"
#include "core/module_core.pb.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "fight/module_fight.pb.h"
#include "guild/module_guild.pb.h"
#include "protocol/test_case_name.h"
#include "protocol/test_hex.h"
#include "protocol/wire.h"

namespace {

using protocol_test::CaseName;
using protocol_test::ToHex;

// `encode` hides the message type behind a plain function, so one table can hold cases for many
// types. `bytes` is written as ToHex prints it: upper case, single spaces, and empty for an empty
// body.
struct EncodeCase {
  const char* name;
  std::function<std::string()> encode;
  const char* bytes;
};

// Wraps a function that fills a T into one that builds, fills and encodes it. T is named at each
// use because the generic lambdas passed in do not fix it. The work happens when the test calls
// the result, not while the table is being initialised.
template <typename T>
std::function<std::string()> EncodedBy(std::function<void(T&)> fill) {
  return [fill] {
    T message;
    fill(message);
    // A refusal becomes text of its own, so it cannot pass for an empty body in the cases that
    // expect "".
    return protocol::Encode(message).value_or("<refused>");
  };
}

// A negative int32 is widened to 64 bits, and at seven bits a byte that takes ten bytes after the
// key. For -9999 the lowest seven bits are 0x71 and the next 0x31; with the continuation bit they
// become F1 B1.
const EncodeCase kEncodeCases[] = {
    {"int32 -1 with default 0 takes ten bytes",
     EncodedBy<module_core::PBMsgGetRoleVipReq>([](auto& m) { m.set_vip_selected(-1); }),
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"the VIP request's -9999 takes ten bytes",
     EncodedBy<module_core::PBMsgGetRoleVipReq>([](auto& m) { m.set_vip_selected(-9999); }),
     "08 F1 B1 FF FF FF FF FF FF FF 01"},
    {"settings request showing the VIP level: param 1 is its default",
     EncodedBy<module_core::PBMsgPlayerSettingsReq>([](auto& m) {
       m.set_settings_type(module_core::E_PLAYER_SETTINGS_IS_SHOW_VIP_LVL);
       // Set explicitly, yet dropped as equal to its default: only the type's 08 01 remains.
       m.set_param(1);
     }),
     "08 01"},
    {"settings request hiding the VIP level writes param 0",
     EncodedBy<module_core::PBMsgPlayerSettingsReq>([](auto& m) {
       m.set_settings_type(1);
       // 0 differs from the default of 1, so it must be sent, or the receiver would read 1.
       m.set_param(0);
     }),
     "08 01 10 00"},
    {"role level 1 equals its default",
     EncodedBy<module_define::PBRoleDisplay>([](auto& m) { m.set_role_lvl(1); }), ""},
    {"role level 0 differs from its default",
     EncodedBy<module_define::PBRoleDisplay>([](auto& m) { m.set_role_lvl(0); }), "18 00"},
    {"a role number of -1 is not written",
     EncodedBy<module_core::PBRoleNumericalValue>([](auto& m) { m.set_gold(-1); }), ""},
    {"a role number of 0 is written",
     EncodedBy<module_core::PBRoleNumericalValue>([](auto& m) { m.set_gold(0); }), "28 00"},
    {"false, empty string and 0 set explicitly write nothing",
     EncodedBy<module_define::PBRoleDisplay>([](auto& m) {
       // All three are present in the message after these calls; normalising the copy clears them.
       m.set_is_npc(false);
       m.set_role_name("");
       m.set_vip_lvl(0);
     }),
     ""},
    {"an enumeration field set to its default member writes nothing",
     EncodedBy<module_fight::PBClientHeroInfo>([](auto& m) { m.set_square_hero_type(module_fight::SQUARE_HERO_NONE); }),
     ""},
    {"an enumeration field writes its member's number",
     EncodedBy<module_fight::PBClientHeroInfo>([](auto& m) { m.set_square_hero_type(module_fight::SQUARE_HERO_ADVISER); }),
     "48 02"},
    {"a present empty nested message is written with length 0",
     EncodedBy<module_core::PBMsgChangeRoleClientDataReq>([](auto& m) { m.mutable_client_data(); }), "0A 00"},
    {"defaults inside a nested message are cleared too",
     EncodedBy<module_core::PBMsgChangeRoleClientDataReq>([](auto& m) {
       // -1 is the default here and goes. The empty guide_record on the next line is present and
       // stays: 0A 02 is the client data with two bytes, 0A 00 the record inside it.
       m.mutable_client_data()->set_first_bat_state(-1);
       m.mutable_client_data()->mutable_guide_record();
     }),
     "0A 02 0A 00"},
    {"defaults inside repeated message elements are cleared",
     EncodedBy<module_core::PBMsgActiveListNotify>([](auto& m) {
       // The first element loses its only field but still counts as an element, so it is written
       // as 0A 00. The second holds one key and ten varint bytes, which makes its length 0B.
       m.add_active_list()->set_open(0);
       m.add_active_list()->set_open(-1);
     }),
     "0A 00 0A 0B 20 FF FF FF FF FF FF FF FF FF 01"},
    {"repeated int32 elements are each written, 0 included, unpacked",
     EncodedBy<module_core::PBGuideRecord>([](auto& m) {
       // The default rule passes over repeated fields; dropping the 0 would shift the elements
       // after it.
       m.add_guide_list(0);
       m.add_guide_list(5);
     }),
     "08 00 08 05"},
    {"fields go out in ascending tag order whatever the order of the setters",
     EncodedBy<module_core::PBMsgBroadCast>([](auto& m) {
       // Set in the order of tags 7, 5, 2 and written as 10, 28, 3A, the keys of tags 2, 5 and 7.
       m.set_info1("ab");
       m.set_value3(3);
       m.set_key(103);
     }),
     "10 67 28 03 3A 02 61 62"},
    {"a message type without fields encodes to an empty body",
     EncodedBy<module_fight::PBMsgFirstFightReq>([](auto&) {}), ""},
    {"a uint32 guild number above 2^31 stays unsigned",
     EncodedBy<module_guild::PBMsgSearchGuildReq>([](auto& m) { m.set_guild_id(3000000000u); }), "08 80 BC C1 96 0B"},
    {"a uint64 session id above 2^63 stays unsigned",
     EncodedBy<module_core::PBMsgPlayerSessionIDNotify>([](auto& m) { m.set_session_id((1ull << 63) + 1); }),
     "08 81 80 80 80 80 80 80 80 80 01"},
    {"a uint64 auction sequence id above 2^63 stays unsigned",
     EncodedBy<module_auction::PBMsgAHBuyReq>([](auto& m) { m.set_sequence_id(0xFFFFFFFFFFFFFFFEull); }),
     "08 FE FF FF FF FF FF FF FF FF 01"},
    {"an int64 report id",
     EncodedBy<module_fight::PBMsgC2SLoadFightReport>([](auto& m) { m.set_report_id(5000000000); }), "08 80 E4 97 D0 12"},
    {"a fight command: ActionID 3004 is Dead from source 3",
     EncodedBy<module_fight::PBCmdUnit>([](auto& m) {
       m.set_loop(1);
       // 3 * 1000 + 4 = 3004. Its low seven bits are 0x3C, written BC with the continuation bit,
       // and the remaining 23 is 17.
       m.set_actionid(3 * 1000 + module_fight::Dead);
       m.set_heroindex(2);
       m.set_param(7);
     }),
     "08 01 10 BC 17 18 02 20 07"},
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

// Compares hex text and not raw bytes, so a failure prints both sides in readable form.
TEST_P(EncodeTest, WritesTheExpectedBytes) { EXPECT_EQ(ToHex(GetParam().encode()), GetParam().bytes); }

// CaseName replaces the space and the minus sign alike, so "int32 -1 with" becomes
// "int32__1_with".
INSTANTIATE_TEST_SUITE_P(Wire, EncodeTest, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return CaseName(info); });

TEST(Encode, LeavesTheMessageItselfUnchanged) {
  module_core::PBMsgPlayerSettingsReq request;
  // 1 is the default, which forces Encode to normalise. Done on the request itself and not on a
  // copy, that would clear the presence checked at the end.
  request.set_param(1);
  ASSERT_TRUE(protocol::Encode(request).has_value());
  EXPECT_TRUE(request.has_param());
}

TEST(Encode, AFieldEqualToItsDefaultReadsAsNeverSet) {
  module_core::PBRoleNumericalValue numbers;
  // -1 is the default of level, so the encoded body is empty.
  numbers.set_level(-1);
  auto decoded = protocol::Decode<module_core::PBRoleNumericalValue>(protocol::Encode(numbers).value());
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->level(), -1);
  // The value alone cannot show the difference, since -1 is read either way. A size of 0 shows
  // that the decoded message holds no field at all.
  EXPECT_EQ(decoded->ByteSizeLong(), 0u);
}

// Enumerations: a value that is not a member never goes out.
TEST(Enum, TheCheckedSetterRefusesANonMember) {
  module_fight::PBClientHeroInfo hero;
  engine::Debug::SetEchoToStderr(false);
  engine::LogCapture log;
  EXPECT_FALSE(protocol::SetEnumChecked(hero, "square_hero_type", 7));
  // Refused for another reason: HeroID exists but is not an enumeration, so the value is not
  // looked at.
  EXPECT_FALSE(protocol::SetEnumChecked(hero, "HeroID", 1));
  engine::Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "7 is not a member of module_fight.E_SQUARE_HERO_TYPE"));
  // The refused 7 left no trace of presence; the call below then succeeds on the same message.
  EXPECT_FALSE(hero.has_square_hero_type());
  EXPECT_TRUE(protocol::SetEnumChecked(hero, "square_hero_type", 1));
  EXPECT_EQ(hero.square_hero_type(), module_fight::SQUARE_HERO_COMMON);
}

TEST(Enum, CheckedEnumNamesTheMemberOrNothing) {
  engine::Debug::SetEchoToStderr(false);
  engine::LogCapture log;
  // The number 3 has no member in this enumeration, so the result is empty and one error is
  // logged.
  EXPECT_FALSE(protocol::CheckedEnum<module_fight::E_SQUARE_HERO_TYPE>(3).has_value());
  engine::Debug::SetEchoToStderr(true);
  EXPECT_EQ(protocol::CheckedEnum<module_fight::E_SQUARE_HERO_TYPE>(2), module_fight::SQUARE_HERO_ADVISER);
  // The capture is still open during the successful lookup above, so a count of 1 also shows that
  // finding a member logs no error.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
