// Decoding: absent fields read their declared defaults, the library's handling of odd
// input holds, bad input fails cleanly, and unknown tags travel back as read.
#include <gtest/gtest.h>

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
using protocol_test::Hex;
using protocol_test::ToHex;

// One body to decode. `bytes` is hex text for Hex, and `check` runs on the decoded message. `name`
// becomes part of the test name through CaseName, so two names in a table must still differ once
// their punctuation and spaces are '_'.
struct DecodeCase {
  const char* name;
  const char* bytes;
  std::function<void(const module_define::PBRoleDisplay&)> check;
};

// The varint 85 80 80 80 10 is 5 + (0x10 << 28) = 0x100000005, whose low 32 bits are 5. In 58 02
// the key 0x58 is 11 << 3, tag 11 as a varint, and any non-zero value makes the bool true.
const DecodeCase kDecodeCases[] = {
    {"an empty body reads every default", "",
     [](const auto& m) {
       // The declared default is 1, so an absent level must not read as 0.
       EXPECT_EQ(m.role_lvl(), 1);
       EXPECT_EQ(m.role_name(), "");
       EXPECT_FALSE(m.is_npc());
     }},
    {"a later occurrence of a scalar replaces the earlier", "08 01 08 02",
     [](const auto& m) { EXPECT_EQ(m.role_id(), 2); }},
    {"a bool other than 0 or 1 reads true", "58 02", [](const auto& m) { EXPECT_TRUE(m.is_npc()); }},
    {"an int32 varint beyond 32 bits keeps its low 32 bits", "08 85 80 80 80 10",
     [](const auto& m) { EXPECT_EQ(m.role_id(), 5); }},
    {"a declared tag in another wire type is kept as unknown", "0D 01 00 00 00 10 09",
     [](const auto& m) {
       // Key 0D is 1 << 3 | 5: tag 1 as a fixed 32-bit value, where role_id is a varint. The
       // parser sets the field aside, role_id keeps its default, and reading goes on with 10 09.
       EXPECT_EQ(m.role_id(), 0);
       EXPECT_EQ(m.ledra_id(), 9);
       // The mismatched field was read first but is written last, since unknown fields follow the
       // declared ones.
       EXPECT_EQ(ToHex(protocol::Encode(m).value()), "10 09 0D 01 00 00 00");
     }},
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, ReadsTheFields) {
  auto decoded = protocol::Decode<module_define::PBRoleDisplay>(Hex(GetParam().bytes));
  // An assertion, not an expectation, because the next line dereferences the result.
  ASSERT_TRUE(decoded.has_value());
  GetParam().check(*decoded);
}

// CaseName turns "a bool other than 0 or 1 reads true" into "a_bool_other_than_0_or_1_reads_true".
INSTANTIATE_TEST_SUITE_P(Wire, DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return CaseName(info); });

TEST(Decode, NonZeroDefaultsOfAbsentFields) {
  // Only tag 1 is in the body. The absent param reads 1, which is why the encoder can leave out a
  // param of 1.
  auto settings = protocol::Decode<module_core::PBMsgPlayerSettingsRes>(Hex("08 01"));
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->param(), 1);

  auto client_data = protocol::Decode<module_core::PBRoleClientData>("");
  ASSERT_TRUE(client_data.has_value());
  EXPECT_EQ(client_data->first_bat_state(), -1);
  // An absent nested message can still be read, as an empty one; only the has_ accessor tells the
  // two apart.
  EXPECT_FALSE(client_data->has_guide_record());
  EXPECT_TRUE(client_data->guide_trigger().empty());
}

TEST(Decode, UnsignedIdsAboveTheSignedRangeReadAsPositive) {
  // The five groups add up to 0xB2D05E00, which is 3000000000; read as a signed 32-bit number it
  // would be negative.
  auto guild = protocol::Decode<module_guild::PBGuildBriefInfo>(Hex("08 80 BC C1 96 0B"));
  ASSERT_TRUE(guild.has_value());
  EXPECT_EQ(guild->guild_id(), 3000000000u);
  // Ten varint bytes: the first gives 1 and the last gives bit 63.
  auto bought = protocol::Decode<module_auction::PBMsgAHBuyRes>(Hex("08 81 80 80 80 80 80 80 80 80 01"));
  ASSERT_TRUE(bought.has_value());
  EXPECT_EQ(bought->sequence_id(), (1ull << 63) + 1);
}

TEST(Decode, APresentEmptyNestedMessageIsPresent) {
  // 0A is tag 1 with a length, and 00 is that length: nothing inside, yet the field was sent.
  auto request = protocol::Decode<module_core::PBMsgChangeRoleClientDataReq>(Hex("0A 00"));
  ASSERT_TRUE(request.has_value());
  EXPECT_TRUE(request->has_client_data());
  // The counterpart: with no key in the body the field is absent.
  EXPECT_FALSE(protocol::Decode<module_core::PBMsgChangeRoleClientDataReq>("")->has_client_data());
}

TEST(Decode, ARepeatedNestedMessageIsMergedAndPackedInputAccepted) {
  // guide_record twice (merged), then guide_trigger 3 and 4 in the packed form.
  auto data = protocol::Decode<module_core::PBRoleClientData>(Hex("0A 02 08 01 0A 02 08 02 1A 02 03 04"));
  ASSERT_TRUE(data.has_value());
  // Each occurrence carries one guide_list element. Merging appends the second to the first,
  // giving 1 and 2; replacing would leave only the 2.
  ASSERT_EQ(data->guide_record().guide_list_size(), 2);
  EXPECT_EQ(data->guide_record().guide_list(1), 2);
  // 1A is 3 << 3 | 2, so one length-delimited field holds both elements. The unpacked form would
  // be 18 03 18 04.
  ASSERT_EQ(data->guide_trigger_size(), 2);
  EXPECT_EQ(data->guide_trigger(1), 4);
}

TEST(Decode, AnEnumValueOutsideItsEnumerationIsKeptAsUnknown) {
  // HeroID 5, square_hero_type 7 (no such member).
  auto hero = protocol::Decode<module_fight::PBClientHeroInfo>(Hex("08 05 48 07"));
  ASSERT_TRUE(hero.has_value());
  EXPECT_EQ(hero->heroid(), 5);
  // The typed field was never set, so it reads its default member.
  EXPECT_EQ(hero->square_hero_type(), module_fight::SQUARE_HERO_NONE);
  // Encode does not refuse this message: its enumeration check sees the default member in the
  // field, while the 7 travels among the unknown fields.
  EXPECT_EQ(ToHex(protocol::Encode(*hero).value()), "08 05 48 07");
}

// A body that must not decode; `name` says where it breaks off.
struct FailureCase {
  const char* name;
  const char* bytes;
};

// In 0A 05 08 01 the length promises five bytes and two follow. FF has its continuation bit set,
// so a varint or key ending in it is unfinished. 0B is 1 << 3 | 3, the start of a group whose end
// never comes.
const FailureCase kFailures[] = {
    {"a key without its value", "0A"},
    {"a length past the end", "0A 05 08 01"},
    {"a varint cut inside a nested message", "0A 02 08 FF"},
    {"a key cut short", "0A 00 FF"},
    {"a group that never ends", "0A 00 0B"},
};

class DecodeFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DecodeFailureTest, FailsCleanlyAndLogs) {
  // The errors are expected, so they are kept off stderr. Echo is a shared setting and is turned
  // back on before the expectations, so later tests print as usual.
  engine::Debug::SetEchoToStderr(false);
  // Has to exist before the decode, whose log lines the expectations below look for.
  engine::LogCapture log;
  auto decoded = protocol::Decode<module_core::PBMsgChangeRoleClientDataReq>(Hex(GetParam().bytes));
  engine::Debug::SetEchoToStderr(true);
  EXPECT_FALSE(decoded.has_value());
  // The log names the message type, which tells a maintainer which body was bad.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "module_core.PBMsgChangeRoleClientDataReq"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "truncated or malformed"));
}

INSTANTIATE_TEST_SUITE_P(Wire, DecodeFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return CaseName(info); });

TEST(Decode, ByTypeNameUsesTheGeneratedPool) {
  auto message = protocol::Decode("module_core.PBMsgPlayerSettingsRes", Hex("08 01 10 00"));
  ASSERT_NE(message, nullptr);
  // The overload by name returns the base class. The cast succeeds only when the object is the
  // generated class, not a dynamic message with the same descriptor.
  auto* settings = dynamic_cast<module_core::PBMsgPlayerSettingsRes*>(message.get());
  ASSERT_NE(settings, nullptr);
  // 10 00 sends param as 0, which must win over its default of 1.
  EXPECT_EQ(settings->param(), 0);

  engine::Debug::SetEchoToStderr(false);
  engine::LogCapture log;
  // An unknown name gives null before any bytes are parsed.
  EXPECT_EQ(protocol::Decode("module_core.NoSuchMessage", ""), nullptr);
  engine::Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "module_core.NoSuchMessage"));
}

// Unknown and retired tags travel back as read, after the declared fields, at every depth.
struct RoundTripCase {
  const char* name;
  // Only the type is taken from it. A default instance lives as long as the program, so the
  // reference stays valid.
  const google::protobuf::Message& prototype;
  const char* bytes;
  const char* written;  // null: the same bytes
};

// Order changes only when an unknown tag came before a declared one: 30 2A 20 05 (tag 6, then tag
// 4) returns as 20 05 30 2A. The same holds inside a nested message: 08 01 moves behind 12 02 0A
// 00, and the enclosing length stays 6.
const RoundTripCase kRoundTrips[] = {
    {"client data with unknown tags, nested and outer", module_core::PBRoleClientData::default_instance(),
     // guide_record {guide_list 7, unknown 9 = 1}, guide_trigger 3, first_bat_state 5,
     // opera_list 9, unknown 6 = 42, unknown 7 = "hi"
     "0A 04 08 07 48 01 18 03 20 05 28 09 30 2A 3A 02 68 69", nullptr},
    {"the change request carries the client data back unchanged",
     module_core::PBMsgChangeRoleClientDataReq::default_instance(),
     "0A 0C 12 04 08 04 50 02 20 02 28 07 60 01", nullptr},
    {"unknown fields read first are written after the declared ones",
     module_core::PBRoleClientData::default_instance(), "30 2A 20 05", "20 05 30 2A"},
    {"the role base reply's retired tag 13", module_core::PBMsgRoleBaseInfoRes::default_instance(),
     "10 07 68 01 70 03", "10 07 70 03 68 01"},
    {"tag 1 of the command record inside a wave's commands", module_fight::PBCommandInfo::default_instance(),
     "08 02 12 06 08 01 12 02 0A 00", "08 02 12 06 12 02 0A 00 08 01"},
    {"tag 2 of the login activity push", module_core::PBMsgActiveListNotifyOnLogin::default_instance(),
     "0A 00 12 01 41", nullptr},
    {"tag 4 of the guild boss state", module_guild::PBMsgEnterGuildBossRes::default_instance(),
     "08 0A 10 14 20 05", nullptr},
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, WritesUnknownFieldsBack) {
  const RoundTripCase& c = GetParam();
  // Takes the overload by descriptor, since the table mixes message types and the static type is
  // not known here.
  auto decoded = protocol::Decode(*c.prototype.GetDescriptor(), Hex(c.bytes));
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(ToHex(protocol::Encode(*decoded).value()), c.written ? c.written : c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Wire, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return CaseName(info); });

TEST(RoundTrip, TheClientDataKeepsWhatTheClientDoesNotUse) {
  auto data = protocol::Decode<module_core::PBRoleClientData>(Hex("20 05 28 07 30 2A"));
  ASSERT_TRUE(data.has_value());
  data->mutable_guide_record()->add_guide_list(11);  // a tutorial step finished
  // guide_record has tag 1, so the added 0A 02 08 0B goes in front (0B is 11). The bytes read
  // earlier follow, with the unknown 30 2A still last.
  EXPECT_EQ(ToHex(protocol::Encode(*data).value()), "0A 02 08 0B 20 05 28 07 30 2A");
}

}  // namespace
