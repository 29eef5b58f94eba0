// Schema checks for the hero, shop, palace, plunder, task, rank, red packet,
// mail, props, kungfu trial, jewel and smaller modules: the expected bytes
// are worked out by hand from the field tables, so a departure of the .proto
// files from the tables shows up here (a round trip alone would not).

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hero/module_hero.pb.h"
#include "hyperlink/module_hyperlink.pb.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "invitecode/module_invitecode.pb.h"
#include "jewel/module_jewel.pb.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "mail/module_mail.pb.h"
#include "palace/module_palace.pb.h"
#include "pet/module_pet.pb.h"
#include "plunder/module_plunder.pb.h"
#include "props/module_props.pb.h"
#include "protocol/test_hex.h"
#include "protocol/wire.h"
#include "qing_liang_tai/module_qing_liang_tai.pb.h"
#include "rank/module_rank.pb.h"
#include "red_packet/module_red_packet.pb.h"
#include "shop/module_shop.pb.h"
#include "task/module_task.pb.h"
#include "xinji/module_xinji.pb.h"

namespace {

using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

using protocol_test::Hex;
using protocol_test::ToHex;

// ---------------------------------------------------------------------------
// Defaults read from a body that lacks the field.

struct DefaultCase {
  // Points at the generated default instance, which protobuf owns and which is read-only here. The
  // tests call New() on it to get a message they can fill.
  const Message* prototype;
  // The name as the .proto file spells it, since FindFieldByName matches case: "SendTime" is right
  // here although the generated accessor is sendtime().
  const char* field;
  // Enumeration defaults are held as their numbers, so one signed column serves integers, booleans
  // and enumerations alike.
  int64_t expected;
};

// Widens a scalar of any integer, boolean or enumeration type to int64_t so that the table can
// compare them in one column. A uint64 above INT64_MAX would come back negative, so an expected
// value for such a field has to be written in that form.
int64_t ReadScalar(const Message& m, const FieldDescriptor* f) {
  const auto* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return r->GetInt32(m, f);
    case FieldDescriptor::CPPTYPE_INT64:
      return r->GetInt64(m, f);
    case FieldDescriptor::CPPTYPE_UINT32:
      return r->GetUInt32(m, f);
    case FieldDescriptor::CPPTYPE_UINT64:
      return static_cast<int64_t>(r->GetUInt64(m, f));
    case FieldDescriptor::CPPTYPE_ENUM:
      return r->GetEnumValue(m, f);
    case FieldDescriptor::CPPTYPE_BOOL:
      return r->GetBool(m, f) ? 1 : 0;
    default:
      // ADD_FAILURE records the failure and carries on. The fatal ASSERT_ and FAIL macros expand
      // to a plain return, which does not compile in a function that returns a value. The 0
      // returned next can't hide the problem, even in a row that expects 0, because the failure is
      // already recorded.
      ADD_FAILURE() << f->full_name() << " is not a number";
      return 0;
  }
}

// Two tests use this table. One reads each default from an empty body; NoOtherNonZeroDefault also
// takes the rows with a non-zero value as the complete list. Giving an optional field of these
// modules a new non-zero default therefore needs a row here, while rows that expect 0 are extra
// checks that the second test skips.
const DefaultCase kDefaults[] = {
    {&module_hero::PBHeroTeam::default_instance(), "team_pos", -1},
    {&module_hero::PBHeroTeam::default_instance(), "pack_pos", -1},
    {&module_hero::PBHeroTeam::default_instance(), "square_pos", -1},
    {&module_hero::PBJoin::default_instance(), "join_type", module_hero::E_HERO_JOIN},
    {&module_hero::PBMsgUpgradeEquipReq::default_instance(), "type", module_hero::E_UPGRADE_EQUIP_COMMON},
    {&module_hero::PBMsgUpgradeEquipRes::default_instance(), "type", module_hero::E_UPGRADE_EQUIP_COMMON},
    {&module_hero::PBMsgSellPropsReq::default_instance(), "pack_type", module_define::E_STUFF_PACK},
    {&module_hero::PBMsgSellPropsRes::default_instance(), "pack_type", module_define::E_STUFF_PACK},
    {&module_hero::PBMsgPackSizeNotify::default_instance(), "pack_type", module_define::E_PACK_TYPE_NONE},
    {&module_hero::PBMsgHeroNotifyInfo::default_instance(), "type", module_define::E_NOTIFY_NONE},
    {&module_hero::PBMsgHeroUseExpPillReq::default_instance(), "use_type", module_hero::USE_1_EXP_PILL},
    {&module_plunder::PBPlunderRoleInfo::default_instance(), "probability", module_plunder::EM_LOW},
    {&module_plunder::PBPlunderRoleInfo::default_instance(), "target_type", module_plunder::EM_ROLE},
    {&module_plunder::PBPlunderChallengeResultReq::default_instance(), "target_type", module_plunder::EM_ROLE},
    {&module_plunder::PBPlunderChallengeResultRes::default_instance(), "target_type", module_plunder::EM_ROLE},
    {&module_plunder::PBPlunderChallengeInfoReq::default_instance(), "target_type", module_plunder::EM_ROLE},
    {&module_plunder::PBPlunderChallengeInfoRes::default_instance(), "target_type", module_plunder::EM_ROLE},
    {&module_plunder::PBPlunderConfirmChallengeAgainReq::default_instance(), "target_type", module_plunder::EM_ROLE},
    {&module_plunder::PBPlunderChallengeX5Req::default_instance(), "target_type", module_plunder::EM_ROLE},
    {&module_plunder::PBPlunderCardTurnOverRes::default_instance(), "consume_type", module_props::NUMERICAL_GOLD},
    {&module_rank::PBMsgRankListReq::default_instance(), "begin_index", 1},
    {&module_rank::PBRankList_RoleLevel::default_instance(), "self_cur_rank", -1},
    {&module_rank::PBRankList_RoleLevel::default_instance(), "self_pre_rank", -1},
    {&module_rank::PBRankList_Attractive::default_instance(), "self_cur_rank", -1},
    {&module_rank::PBRankList_Attractive::default_instance(), "self_pre_rank", -1},
    {&module_rank::PBRankList_Power::default_instance(), "self_cur_rank", -1},
    {&module_rank::PBRankList_Power::default_instance(), "self_pre_rank", -1},
    {&module_rank::PBRankList_Guild::default_instance(), "self_guild_cur_rank", -1},
    {&module_rank::PBRankList_Guild::default_instance(), "self_guild_pre_rank", -1},
    {&module_rank::PBRankList_Chuangguan::default_instance(), "self_cur_rank", -1},
    {&module_rank::PBRankList_Chuangguan::default_instance(), "self_pre_rank", -1},
    {&module_rank::PBRankList_Chuangguan::default_instance(), "self_max_chuangguan_battle_id", -1},
    {&module_rank::PBRankList_Chuangguan::default_instance(), "self_total_chuangguan_battle_star", -1},
    {&module_shop::PBMsgShopGoodsReq::default_instance(), "shop_type", module_shop::SHOP_TYPE_NONE},
    {&module_jewel::PBMsgJewelShopReq::default_instance(), "jewel_color", module_jewel::E_JEWEL_COLOR_NONE},
    {&module_mail::PBMailInfo::default_instance(), "SendTime", 0},
    {&module_qing_liang_tai::PBMsgQingLiangTaiFightRes::default_instance(), "survive_round", 0},
};

TEST(Subsystem6Defaults, AbsentFieldReadsTheDeclaredDefault) {
  for (const auto& c : kDefaults) {
    std::unique_ptr<Message> m(c.prototype->New());
    // An empty body is valid for a message without required fields. If one of these types gained a
    // required field, the parse would return false and stop the test here.
    ASSERT_TRUE(m->ParseFromString(""));
    const auto* f = m->GetDescriptor()->FindFieldByName(c.field);
    // Has to be fatal, because ReadScalar dereferences the descriptor. A misspelt or renamed field
    // ends the test at this row, and the rows after it are not checked.
    ASSERT_NE(f, nullptr) << m->GetTypeName() << "." << c.field;
    EXPECT_EQ(ReadScalar(*m, f), c.expected) << f->full_name();
  }
}

// Position 0 is a real value and -1 is what an absent field reads as, so the accessors alone tell
// the two apart. The has_ checks show that an empty body leaves the nested lists absent too.
TEST(Subsystem6Defaults, HeroTeamPositionsDistinguishZeroFromAbsent) {
  module_hero::PBHeroTeam absent;
  ASSERT_TRUE(absent.ParseFromString(""));
  EXPECT_EQ(absent.team_pos(), -1);
  EXPECT_EQ(absent.pack_pos(), -1);
  EXPECT_EQ(absent.square_pos(), -1);
  EXPECT_FALSE(absent.has_join_list());
  EXPECT_FALSE(absent.has_equip_list());
  EXPECT_FALSE(absent.has_keepsake_list());
  EXPECT_FALSE(absent.has_jewel_list());

  module_hero::PBHeroTeam zero;
  // Each key byte is the tag times 8 plus the wire type, so 08, 10 and 18 are tags 1, 2 and 3 as
  // varints, each followed by an explicit 0.
  ASSERT_TRUE(zero.ParseFromString(Hex("08 00 10 00 18 00")));
  EXPECT_EQ(zero.team_pos(), 0);
  EXPECT_EQ(zero.pack_pos(), 0);
  EXPECT_EQ(zero.square_pos(), 0);

  module_hero::PBHeroTeam minus_one;
  // A negative int32 is sign-extended to 64 bits before encoding. Nine bytes carry 7 bits each, 63
  // in total, and the last byte 01 carries bit 63. The value equals the default, but here it was
  // really sent.
  ASSERT_TRUE(minus_one.ParseFromString(Hex("18 FF FF FF FF FF FF FF FF FF 01")));
  EXPECT_EQ(minus_one.square_pos(), -1);
}

// The optional scalar and enumeration fields of every type of these modules.
std::vector<const FieldDescriptor*> OptionalScalarFields() {
  // Each entry serves only as a handle to the .proto file that declares it. A module left out here
  // is not scanned, and a non-zero row for it in kDefaults would then make NoOtherNonZeroDefault
  // fail, as the name would be listed but not found.
  const Message* one_type_per_module[] = {
      &module_hero::PBHero::default_instance(),
      &module_hyperlink::PBHyperLink::default_instance(),
      &module_imperial_exam::PBImperialQuestion::default_instance(),
      &module_invitecode::PBMsgGetAcceptAward::default_instance(),
      &module_jewel::PBJewelInfo::default_instance(),
      &module_kungfuexam::PBKungfuHp::default_instance(),
      &module_mail::PBMailInfo::default_instance(),
      &module_palace::PBPalace::default_instance(),
      &module_pet::PBPet::default_instance(),
      &module_plunder::PBPlunderRoleInfo::default_instance(),
      &module_props::PBPropsInfo::default_instance(),
      &module_qing_liang_tai::PBMsgQingLiangTaiFightReq::default_instance(),
      &module_rank::PBMsgRankListReq::default_instance(),
      &module_red_packet::PBRedPacket::default_instance(),
      &module_shop::PBShopGoodsInfo::default_instance(),
      &module_task::PBRoleTaskList::default_instance(),
      &module_xinji::PBClientXinji::default_instance(),
  };
  std::vector<const FieldDescriptor*> fields;
  for (const Message* m : one_type_per_module) {
    const auto* file = m->GetDescriptor()->file();
    // Walks the top-level messages of the file; a message declared inside another message is not
    // reached by this loop.
    for (int t = 0; t < file->message_type_count(); ++t) {
      const auto* type = file->message_type(t);
      for (int i = 0; i < type->field_count(); ++i) {
        const auto* f = type->field(i);
        // is_optional leaves out repeated and required fields. Strings and bytes pass the second
        // condition, so the callers have to expect them as well as numbers.
        if (f->is_optional() && f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) fields.push_back(f);
      }
    }
  }
  return fields;
}

// Every optional enumeration field names its default member: several
// enumerations have no member 0, so none may rely on "the first member".
TEST(Subsystem6Defaults, EveryOptionalEnumFieldDeclaresItsDefault) {
  // Counts the fields examined, so that the test can't pass merely because the scan found no
  // enumeration field.
  int enum_fields = 0;
  for (const auto* f : OptionalScalarFields()) {
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_ENUM) continue;
    ++enum_fields;
    // has_default_value is true only for a default written in the .proto file. default_value_enum
    // would return a member either way, so comparing values could not show that the declaration is
    // missing.
    EXPECT_TRUE(f->has_default_value()) << f->full_name();
  }
  EXPECT_GT(enum_fields, 0);
}

// The non-zero defaults listed above are all there are.
TEST(Subsystem6Defaults, NoOtherNonZeroDefault) {
  std::set<std::string> listed;
  for (const auto& c : kDefaults) {
    // Builds the same "package.Type.field" text that FieldDescriptor::full_name gives for a
    // top-level type, so the two sets compare directly.
    if (c.expected != 0) listed.insert(c.prototype->GetDescriptor()->full_name() + "." + c.field);
  }
  std::set<std::string> declared;
  for (const auto* f : OptionalScalarFields()) {
    bool zero = true;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        zero = f->default_value_int32() == 0;
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        zero = f->default_value_int64() == 0;
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        zero = f->default_value_uint32() == 0;
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        zero = f->default_value_uint64() == 0;
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        zero = !f->default_value_bool();
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        zero = f->default_value_string().empty();
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        // Compares the member's number, not its place in the enumeration, since the first member
        // need not be 0.
        zero = f->default_value_enum()->number() == 0;
        break;
      default:
        break;
    }
    if (!zero) declared.insert(f->full_name());
  }
  // Equality checks both directions. A name only in declared is a non-zero default with no row in
  // the table; a name only in listed is a row whose field now defaults to zero, is no longer
  // optional or lies in a module that was not scanned.
  EXPECT_EQ(declared, listed);
}

// ---------------------------------------------------------------------------
// Encoding: fields that were set, in tag order, by the value forms of the
// wire format.

struct HeroEncodeCase {
  const char* what;
  // Runs inside the test, not when the table is built. It returns raw bytes, produced either by
  // protobuf's own serializer or by protocol::Encode, depending on the table the row is in.
  std::function<std::string()> build;
  const Message* prototype;
  // Serves as input to Hex and as the text compared with the result of ToHex, so spacing and
  // letter case must match what ToHex prints.
  const char* bytes;
};

// T can't be deduced from a lambda, so callers name the message type and their auto& parameter
// becomes T&. This uses protobuf's own serializer, which writes any field that was set, even one
// set to its default; the rows that go through protocol::Encode follow a different rule.
template <typename T>
std::string Serialized(const std::function<void(T&)>& fill) {
  T m;
  fill(m);
  return m.SerializeAsString();
}

const HeroEncodeCase kHeroEncodes[] = {
    {"team position 0 and an empty equipment list are written",
     [] {
       // Setting a field to 0 still marks it present, hence 08 00. Calling mutable_equip_list() is
       // enough to make the record present, although nothing is put in it: 2A is 5 * 8 + 2, tag 5
       // with a length, and the length is 00.
       return Serialized<module_hero::PBHeroTeam>([](auto& m) {
         m.set_team_pos(0);
         m.set_square_pos(5);
         m.mutable_equip_list();
       });
     },
     &module_hero::PBHeroTeam::default_instance(), "08 00 18 05 2A 00"},
    {"a negative int32 takes ten bytes",
     [] { return Serialized<module_hero::PBHeroTeam>([](auto& m) { m.set_pack_pos(-2); }); },
     &module_hero::PBHeroTeam::default_instance(), "10 FE FF FF FF FF FF FF FF FF 01"},
    {"repeated int32 zeros are written one key each",
     [] {
       // The key 10 is repeated for each element because the field is not packed; a packed field
       // would give 12 02 00 00 instead. Zeros in a repeated field are elements and must be kept,
       // or the receiver would count fewer of them.
       return Serialized<module_hero::PBJoin>([](auto& m) {
         m.set_join_series_id(7);
         m.add_join_id(0);
         m.add_join_id(0);
         m.set_join_type(module_hero::E_KEEPSAKE_JOIN);
       });
     },
     &module_hero::PBJoin::default_instance(), "08 07 10 00 10 00 18 03"},
    {"automatic strengthen of slot 4",
     [] {
       return Serialized<module_hero::PBMsgUpgradeEquipReq>([](auto& m) {
         m.set_type(module_hero::E_UPGRADE_EQUIP_AUTO);
         m.set_team_pos(1);
         m.set_equip_index(4);
       });
     },
     &module_hero::PBMsgUpgradeEquipReq::default_instance(), "08 02 10 01 18 04"},
    {"sell from the item bag at a two-byte position",
     [] {
       // 300 does not fit in 7 bits. The low seven bits are 2C, sent as AC with the continuation
       // bit set, and 300 >> 7 leaves 02. Tag 2 is not set, so the next key is 18 for tag 3.
       return Serialized<module_hero::PBMsgSellPropsReq>([](auto& m) {
         m.set_props_pos(300);
         m.set_pack_type(module_define::E_PLAYER_PACK);
       });
     },
     &module_hero::PBMsgSellPropsReq::default_instance(), "08 AC 02 18 08"},
    {"red packet id above 2^32",
     [] {
       // 4294967297 is 2^32 + 1. Its lowest 7-bit group is 1, sent as 81, then come three empty
       // groups, and 2^32 >> 28 is 16, sent as 10. An id cut to 32 bits would give 08 01.
       return Serialized<module_red_packet::PBRedPacketGrabReq>([](auto& m) { m.set_red_packet_id(4294967297LL); });
     },
     &module_red_packet::PBRedPacketGrabReq::default_instance(), "08 81 80 80 80 10"},
    {"red packet id at the int64 maximum",
     [] { return Serialized<module_red_packet::PBRedPacketGrabReq>([](auto& m) { m.set_red_packet_id(INT64_MAX); }); },
     &module_red_packet::PBRedPacketGrabReq::default_instance(), "08 FF FF FF FF FF FF FF FF 7F"},
    {"negative red packet id keeps all 64 bits",
     [] { return Serialized<module_red_packet::PBRedPacketGrabReq>([](auto& m) { m.set_red_packet_id(-2); }); },
     &module_red_packet::PBRedPacketGrabReq::default_instance(), "08 FE FF FF FF FF FF FF FF FF 01"},
    {"list of packets to grab",
     [] {
       // Each list element is a record with its own length. The first body is 08 01, 2 bytes; the
       // second is a key and a five-byte varint, 6 bytes, hence 0A 06.
       return Serialized<module_red_packet::PBRedPacketToGrabNotify>([](auto& m) {
         m.add_red_packet_list()->set_red_packet_id(1);
         m.add_red_packet_list()->set_red_packet_id(4294967297LL);
       });
     },
     &module_red_packet::PBRedPacketToGrabNotify::default_instance(), "0A 02 08 01 0A 06 08 81 80 80 80 10"},
    {"grab reply with a role name",
     [] {
       return Serialized<module_red_packet::PBRedPacketGrabRes>([](auto& m) {
         m.set_return_code(1);
         m.set_role_name("ab");
       });
     },
     &module_red_packet::PBRedPacketGrabRes::default_instance(), "18 01 2A 02 61 62"},
    {"mail send time above 2^63 milliseconds",
     [] { return Serialized<module_mail::PBMailInfo>([](auto& m) { m.set_sendtime((1ULL << 63) + 5); }); },
     &module_mail::PBMailInfo::default_instance(), "30 85 80 80 80 80 80 80 80 80 01"},
    {"mail subject and attachment flag",
     [] {
       // The byte 48 appears twice with different meanings: first as the letter H inside the
       // two-byte text, then as the key of tag 9, since 9 * 8 is 72, or 48 in hex.
       return Serialized<module_mail::PBMailInfo>([](auto& m) {
         m.set_subject("Hi");
         m.set_be_attached(true);
       });
     },
     &module_mail::PBMailInfo::default_instance(), "22 02 48 69 48 01"},
    {"award reply: sequence_id is tag 2 and MailType tag 3",
     [] {
       // The uint32 maximum takes five bytes because it is not sign-extended: four times FF for 28
       // bits, then 0F for the remaining four. The uint64 maximum takes ten bytes.
       return Serialized<module_mail::PBMsgS2CMailGetAwardRes>([](auto& m) {
         m.set_mailid(0xFFFFFFFFu);
         m.set_sequence_id(UINT64_MAX);
         m.set_mailtype(3);
       });
     },
     &module_mail::PBMsgS2CMailGetAwardRes::default_instance(),
     "08 FF FF FF FF 0F 10 FF FF FF FF FF FF FF FF FF 01 18 03"},
    {"content request: sequence_id is tag 3 here",
     [] {
       // The setters are called in a different order from the previous row, but the output follows
       // tag order. Both fields are varints, so if tags 2 and 3 were exchanged in the .proto file
       // the body would still parse, with the two values swapped; only fixed bytes reveal that.
       return Serialized<module_mail::PBMsgC2SQueryMailContentReq>([](auto& m) {
         m.set_mailid(2);
         m.set_mailtype(1);
         m.set_sequence_id(1ULL << 63);
         m.set_sub_type(4);
       });
     },
     &module_mail::PBMsgC2SQueryMailContentReq::default_instance(),
     "08 02 10 01 18 80 80 80 80 80 80 80 80 80 01 20 04"},
    {"shop goods with a price from another module",
     [] {
       return Serialized<module_shop::PBShopGoodsInfo>([](auto& m) {
         m.set_goods_id(12);
         // The returned pointer belongs to the message, so it is filled in place and must not be
         // deleted. Its three fields take 6 bytes, and the key and length around them make the
         // enclosing record 8, which gives 12 08 0A 06.
         auto* price = m.mutable_goods_consume()->add_props_list();
         price->set_props_type(1);
         price->set_props_id(3);
         price->set_props_num(50);
         m.set_goods_num_limit(5);
       });
     },
     &module_shop::PBShopGoodsInfo::default_instance(), "08 0C 12 08 0A 06 08 01 10 03 18 32 20 05"},
    {"plunder target with a role display",
     [] {
       return Serialized<module_plunder::PBPlunderRoleInfo>([](auto& m) {
         m.set_probability(module_plunder::EM_HIGH);
         m.set_target_type(module_plunder::EM_NPC);
         m.mutable_role_display()->set_role_id(9);
       });
     },
     &module_plunder::PBPlunderRoleInfo::default_instance(), "08 04 18 02 22 02 08 09"},
    {"palace log link id above 2^32",
     [] { return Serialized<module_palace::PBPalaceOperaLog>([](auto& m) { m.set_link_id(1LL << 40); }); },
     &module_palace::PBPalaceOperaLog::default_instance(), "40 80 80 80 80 80 20"},
    {"hyperlink jump parameters keep an empty text element",
     [] {
       // The empty string is sent as 22 00. Since the field is repeated, dropping the empty
       // element would leave one parameter instead of two.
       return Serialized<module_hyperlink::PBHyperLink>([](auto& m) {
         m.set_tpl_id(100);
         m.add_jump_param("a");
         m.add_jump_param("");
       });
     },
     &module_hyperlink::PBHyperLink::default_instance(), "10 64 22 01 61 22 00"},
    {"an easter-egg code travels as its UTF-8 bytes",
     [] { return Serialized<module_invitecode::PBMsgEasterEggReq>([](auto& m) { m.set_str_key("\u5F69a"); }); },
     &module_invitecode::PBMsgEasterEggReq::default_instance(), "0A 04 E5 BD A9 61"},
    {"kungfu result: tag 4 is retired, owner is tag 5",
     [] {
       // The hit point record is nested twice: 10 03 20 04 is 4 bytes, wrapped as 0A 04 and then
       // as 12 06. The owner's key is 28, tag 5; reusing tag 4 would give 20 instead.
       return Serialized<module_kungfuexam::PBMsgKungfuFightResultReq>([](auto& m) {
         m.set_fight_result(2);
         auto* hp = m.mutable_role_hp()->add_cur_hp();
         hp->set_square_pos(3);
         hp->set_cur_anger(4);
         m.set_owner_id(7);
       });
     },
     &module_kungfuexam::PBMsgKungfuFightResultReq::default_instance(), "08 02 12 06 0A 04 10 03 20 04 28 07"},
};

TEST(Subsystem6Encoding, HandWorkedBytes) {
  for (const auto& c : kHeroEncodes) {
    const std::string bytes = c.build();
    EXPECT_EQ(ToHex(bytes), c.bytes) << c.what;
    std::unique_ptr<Message> back(c.prototype->New());
    // Parses the hand-written bytes, not the built ones, so reading and writing back are checked
    // against the table even if the comparison above has failed.
    ASSERT_TRUE(back->ParseFromString(Hex(c.bytes))) << c.what;
    EXPECT_EQ(ToHex(back->SerializeAsString()), c.bytes) << c.what;
  }
}

// Follows an id from a pushed packet into the grab request. If either side declared it as 32 bits,
// 4294967297 would become 1 and the request would name another packet.
TEST(Subsystem6Encoding, SixtyFourBitIdsComeBackUnchanged) {
  module_red_packet::PBRedPacketToGrab pushed;
  ASSERT_TRUE(pushed.ParseFromString(Hex("08 81 80 80 80 10")));
  EXPECT_EQ(pushed.red_packet_id(), 4294967297LL);
  module_red_packet::PBRedPacketGrabReq grab;
  grab.set_red_packet_id(pushed.red_packet_id());
  EXPECT_EQ(ToHex(grab.SerializeAsString()), "08 81 80 80 80 10");

  module_mail::PBMailInfo mail;
  ASSERT_TRUE(mail.ParseFromString(Hex("30 85 80 80 80 80 80 80 80 80 01")));
  // The value lies above INT64_MAX, so the comparison needs the unsigned literal; read as a signed
  // number, the same bits would be negative.
  EXPECT_EQ(mail.sendtime(), (1ULL << 63) + 5);
}

// ---------------------------------------------------------------------------
// Decoding: what arrives and what is written back.

struct HeroDecodeCase {
  const char* what;
  const Message* prototype;
  const char* input;
  // Differs from the input wherever protobuf normalizes it: packed elements become separate keys,
  // undeclared tags move behind the declared ones, and repeated occurrences are collapsed or
  // merged.
  const char* written_back;
};

// In the merge row, each 2A 04 record holds one list element. Merging appends repeated fields, so
// a single record with both elements and length 8 comes out, unlike a scalar, where 08 01 08 03
// leaves just 08 03. In the packed row, 0A is tag 1 with a length and its two zero bytes become
// two elements.
const HeroDecodeCase kDecodes[] = {
    {"packed repeated input is accepted and written unpacked", &module_hero::PBMsgHeroFireReq::default_instance(),
     "0A 02 00 00", "08 00 08 00"},
    {"an undeclared tag is written after the declared fields", &module_hero::PBHeroTeam::default_instance(),
     "48 07 08 02", "08 02 48 07"},
    {"a retired tag is kept like an undeclared one", &module_mail::PBMsgS2CDeleteMailRes::default_instance(),
     "08 01 18 05", "08 01 18 05"},
    {"the last occurrence of a scalar wins", &module_hero::PBHeroTeam::default_instance(), "08 01 08 03", "08 03"},
    {"a nested record that occurs twice is merged", &module_hero::PBHeroTeam::default_instance(),
     "2A 04 0A 02 08 01 2A 04 0A 02 08 02", "2A 08 0A 02 08 01 0A 02 08 02"},
    {"a present empty nested record stays present", &module_jewel::PBMsgDemountJewelRes::default_instance(), "0A 00",
     "0A 00"},
    {"an enum value outside its enumeration is kept as unknown", &module_hero::PBJoin::default_instance(), "18 07",
     "18 07"},
    {"the cool terrace fight request declares no fields",
     &module_qing_liang_tai::PBMsgQingLiangTaiFightReq::default_instance(), "08 05", "08 05"},
    {"a field-less reply decodes from an empty body", &module_hero::PBMsgSetHeroProtectRes::default_instance(), "", ""},
};

TEST(Subsystem6Decoding, WrittenBackAfterDecoding) {
  for (const auto& c : kDecodes) {
    std::unique_ptr<Message> m(c.prototype->New());
    ASSERT_TRUE(m->ParseFromString(Hex(c.input))) << c.what;
    EXPECT_EQ(ToHex(m->SerializeAsString()), c.written_back) << c.what;
  }
}

// The number 7 has no member in the enumeration, so proto2 puts it among the unknown fields and
// the parse still succeeds. Code that reads join_type() without has_join_type() therefore sees a
// hero bond, the same as when nothing was sent. The neighbouring field keeps its value 4.
TEST(Subsystem6Decoding, OutOfRangeEnumLeavesTheDefault) {
  module_hero::PBJoin join;
  ASSERT_TRUE(join.ParseFromString(Hex("08 04 18 07")));
  EXPECT_EQ(join.join_series_id(), 4);
  EXPECT_FALSE(join.has_join_type());
  EXPECT_EQ(join.join_type(), module_hero::E_HERO_JOIN);

  module_hero::PBJoin equip;
  ASSERT_TRUE(equip.ParseFromString(Hex("18 02")));
  EXPECT_EQ(equip.join_type(), module_hero::E_EQUIP_JOIN);
}

// A length of 0 still marks the record present. The sender can thus tell an equipment list that is
// empty apart from one that was not sent, and reading the list of the empty record is valid and
// gives size 0.
TEST(Subsystem6Decoding, PresentEmptyNestedRecordIsPresent) {
  module_hero::PBHeroTeam team;
  ASSERT_TRUE(team.ParseFromString(Hex("2A 00")));
  EXPECT_TRUE(team.has_equip_list());
  EXPECT_EQ(team.equip_list().props_list_size(), 0);
  EXPECT_FALSE(team.has_keepsake_list());
}

// ---------------------------------------------------------------------------
// Message-id enumerations: bounds as declared, in declaration order.

struct HeroIdTableCase {
  const EnumDescriptor* table;
  // First and last refer to the order of declaration, not to the smallest and largest number. The
  // shop table ends with 2631 although 2632 is declared further up.
  const char* first;
  int first_value;
  const char* last;
  int last_value;
  // Counts names, not distinct numbers: two aliases of one id count as two. Adding an id to a
  // table means raising this count, even if the bounds stay as they are.
  int names;
};

// The names are compared as text and must repeat the declared spelling letter for letter, as in
// ID_MOUDLE_KONGFUEXAM_END. The count is usually far below the span of the ids: the hero table has
// 61 names between 2048 and 3071.
const HeroIdTableCase kHeroIdTables[] = {
    {module_hero::MSGID_MODULE_HERO_descriptor(), "ID_MODULE_HERO_BEGIN", 2048, "ID_MODULE_HERO_END", 3071, 61},
    {module_hyperlink::MSGID_MODULE_HYPERLINK_descriptor(), "ID_MODULE_HYPERLINK_BEGIN", 15728, "ID_HYPERLINK_RES",
     15730, 3},
    {module_imperial_exam::MSGID_MODULE_IMPERIALEXAM_descriptor(), "ID_MODULE_IMPERIALEXAM_BEGIN", 14336,
     "ID_MODULE_IMPERIALEXAM_END", 14591, 16},
    {module_invitecode::MSGID_MODULE_INVITE_CODE_descriptor(), "ID_C2S_SEND_INVITE_NUM", 12560, "ID_S2C_EASTER_EGG_RES",
     12564, 5},
    {module_jewel::MSGID_MODULE_JEWEL_descriptor(), "ID_MODULE_JEWEL_BEGIN", 15360, "ID_MODULE_JEWEL_END", 15615, 12},
    {module_kungfuexam::MSGID_MODULE_KUNGFUEXAM_descriptor(), "ID_MODULE_KONGFUEXAM_BEGIN", 13392,
     "ID_MOUDLE_KONGFUEXAM_END", 13567, 28},
    {module_mail::MSGID_MODULE_MAIL_descriptor(), "ID_MODULE_MAIL_BEGIN", 7168, "ID_S2C_MAIL_UNREAD_MAIL_NOTIFY", 7179,
     12},
    {module_palace::MSGID_MODULE_PALACE_descriptor(), "ID_MODULE_PALACE_BEGIN", 15169, "ID_MODULE_PALACE_END", 15247,
     53},
    {module_pet::MSGID_MODULE_PET_descriptor(), "ID_MODULE_PET_BEGIN", 15872, "ID_MODULE_PET_END", 16127, 6},
    {module_plunder::MSGID_MODULE_PLUNDER_descriptor(), "ID_MODULE_PLUNDER_BEGIN", 11008, "ID_MODULE_PLUNDER_END",
     11263, 31},
    {module_props::MSGID_MODULE_PROPS_descriptor(), "ID_MODULE_PACKAGE_BEGIN", 6144, "ID_MODULE_PACKAGE_END", 7167, 3},
    {module_qing_liang_tai::MSGID_MODULE_QING_LIANG_TAI_descriptor(), "ID_QING_LIANG_TAI_BEGIN", 15616,
     "ID_QING_LIANG_TAI_END", 15631, 6},
    {module_rank::MSGID_MODULE_RANK_descriptor(), "ID_MODULE_RANK_BEGIN", 1280, "ID_MODULE_RANK_END", 1296, 8},
    {module_red_packet::MSGID_MODULE_RED_PACKET_descriptor(), "ID_MODULE_RED_PACKET_BEGIN", 13568,
     "ID_MODULE_RED_PACKET_END", 13823, 9},
    {module_shop::MSGID_MODULE_SHOP_descriptor(), "ID_MODULE_SHOP_BEGIN", 2560, "ID_PALACE_GOODS_BUY_RES", 2631, 66},
    {module_task::MSGID_MODULE_TASK_descriptor(), "ID_MODULE_TASK_BEGIN", 4096, "ID_MODULE_TASK_END", 4351, 11},
    {module_xinji::MSGID_MODULE_XINJI_descriptor(), "ID_MODULE_XINJI_BEGIN", 15136, "ID_MODULE_XINJI_END", 15168, 8},
};

TEST(Subsystem6Ids, BoundsAndNames) {
  for (const auto& c : kHeroIdTables) {
    ASSERT_NE(c.table, nullptr);
    // A protobuf enumeration has at least one value, so index 0 and index n - 1 both exist.
    const int n = c.table->value_count();
    EXPECT_EQ(n, c.names) << c.table->full_name();
    EXPECT_EQ(c.table->value(0)->name(), c.first) << c.table->full_name();
    EXPECT_EQ(c.table->value(0)->number(), c.first_value) << c.table->full_name();
    EXPECT_EQ(c.table->value(n - 1)->name(), c.last) << c.table->full_name();
    EXPECT_EQ(c.table->value(n - 1)->number(), c.last_value) << c.table->full_name();
  }
}

// One number carries two names, which protobuf accepts only with allow_alias set. A reply and a
// request share 13396, so the number alone does not say which of them is meant.
TEST(Subsystem6Ids, KungfuAliasResolvesBothNames) {
  EXPECT_EQ(module_kungfuexam::ID_KUNGFU_SQUARE_RES, 13396);
  EXPECT_EQ(module_kungfuexam::ID_KUNGFU_CURE_HERO_INFO_REQ, 13396);
  const auto* table = module_kungfuexam::MSGID_MODULE_KUNGFUEXAM_descriptor();
  EXPECT_EQ(table->FindValueByName("ID_KUNGFU_SQUARE_RES")->number(), 13396);
  EXPECT_EQ(table->FindValueByName("ID_KUNGFU_CURE_HERO_INFO_REQ")->number(), 13396);
  // A lookup by value gives the name declared first.
  EXPECT_EQ(table->FindValueByNumber(13396)->name(), "ID_KUNGFU_SQUARE_RES");
  EXPECT_EQ(module_kungfuexam::ID_KUNGFU_CURE_HERO_INFO_RES, 13397);
}

TEST(Subsystem6Ids, ShopIdsKeepTheirDeclaredOrder) {
  const auto* table = module_shop::MSGID_MODULE_SHOP_descriptor();
  const int notify = table->FindValueByName("ID_ENERGY_GOODS_NOTIFY")->index();
  // Checks the neighbour by position: 2632 directly follows the energy notification, ahead of
  // members with lower numbers. Sorting the enumeration by number would break this check and the
  // last member expected in kHeroIdTables. The index plus one is valid because the notification is
  // not the last member.
  EXPECT_EQ(table->value(notify + 1)->number(), 2632);
  // 2582 is a gap in the numbering, and a lookup of an undeclared number gives a null pointer, so
  // a caller has to check before using the result.
  EXPECT_EQ(table->FindValueByNumber(2582), nullptr);
}

// The distance between request and reply has to be taken from the names, not computed: it is 2 for
// the pet feeding pair but 1 for the red packet grab, 13572 and 13573.
TEST(Subsystem6Ids, RepliesThatAreNotRequestPlusOne) {
  EXPECT_EQ(module_hero::ID_SET_HERO_SQUARE_RES, 2054);
  EXPECT_EQ(module_pet::ID_C2S_PET_EAT_REQ + 2, module_pet::ID_S2C_PET_EAT_RES);
  EXPECT_EQ(module_red_packet::ID_RED_PACKET_GRAB_REQ, 13572);
  EXPECT_EQ(module_red_packet::ID_RED_PACKET_GRAB_RES, 13573);
}

TEST(Subsystem6Enums, RedPacketSourceHasANegativeMember) {
  EXPECT_EQ(module_red_packet::E_RED_PACKET_SRC_ERR, -1);
  // The first declared member is also what proto2 uses for a field without its own default, so
  // such a field of this enumeration would read as -1, not 0.
  EXPECT_EQ(module_red_packet::eRedPacketSrc_descriptor()->value(0)->number(), -1);
}

// ---------------------------------------------------------------------------
// The wire layer over these modules: a field equal to its declared default is
// not written, whatever that default is.

const HeroEncodeCase kWireEncodes[] = {
    {"positions at -1 are not written, pack position 0 is",
     [] {
       module_hero::PBHeroTeam m;
       m.set_team_pos(-1);
       m.set_pack_pos(0);
       m.set_square_pos(-1);
       // The replacement text turns a refusal by Encode into bytes that match no row. Without it,
       // a refusal could pass for a correct empty body in the rows that expect no bytes at all.
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_hero::PBHeroTeam::default_instance(), "10 00"},
    {"slot -1 where the default is 0 takes ten bytes",
     [] {
       module_hero::PBHeroPropsPos m;
       m.set_props_index(-1);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_hero::PBHeroPropsPos::default_instance(), "08 FF FF FF FF FF FF FF FF FF 01"},
    {"a hero bond is the default kind",
     [] {
       // Both fields were set, yet the body is empty, because each holds its declared default. The
       // receiver reads the same values, but can't see that they were set explicitly.
       module_hero::PBJoin m;
       m.set_join_type(module_hero::E_HERO_JOIN);
       m.set_join_series_id(0);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_hero::PBJoin::default_instance(), ""},
    {"a common strengthen carries no field 1",
     [] {
       module_hero::PBMsgUpgradeEquipReq m;
       m.set_type(module_hero::E_UPGRADE_EQUIP_COMMON);
       m.set_team_pos(2);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_hero::PBMsgUpgradeEquipReq::default_instance(), "10 02"},
    {"the stuff pack is the default of a sale",
     [] {
       module_hero::PBMsgSellPropsReq m;
       m.set_pack_type(module_define::E_STUFF_PACK);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_hero::PBMsgSellPropsReq::default_instance(), ""},
    {"pack kind 0 differs from the default of a sale",
     [] {
       // The default here is not 0, so 0 has to be written as 18 00. An encoder that skipped zeros
       // would send an empty body, and the receiver would take the sale to be from the stuff pack.
       module_hero::PBMsgSellPropsReq m;
       m.set_pack_type(module_define::E_PACK_TYPE_NONE);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_hero::PBMsgSellPropsReq::default_instance(), "18 00"},
    {"gold is the default price kind of a card turn",
     [] {
       module_plunder::PBPlunderCardTurnOverRes m;
       m.set_consume_type(module_props::NUMERICAL_GOLD);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_plunder::PBPlunderCardTurnOverRes::default_instance(), ""},
    {"silver differs from it",
     [] {
       module_plunder::PBPlunderCardTurnOverRes m;
       m.set_consume_type(module_props::NUMERICAL_SILVER);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_plunder::PBPlunderCardTurnOverRes::default_instance(), "10 02"},
    {"rank pages begin at 1 by default",
     [] {
       module_rank::PBMsgRankListReq m;
       m.set_begin_index(1);
       m.set_num(20);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_rank::PBMsgRankListReq::default_instance(), "18 14"},
    {"rank page index 0 is written",
     [] {
       // The default page start is 1, so an explicit 0 must travel; left out, it would be read as
       // 1.
       module_rank::PBMsgRankListReq m;
       m.set_begin_index(0);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_rank::PBMsgRankListReq::default_instance(), "10 00"},
    {"a red packet sent with role 0 carries no tag 5",
     [] {
       module_red_packet::PBRedPacketSendReq m;
       m.set_from(0);
       m.set_position(1);
       m.set_vip_lvl(3);
       m.set_role_id(0);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_red_packet::PBRedPacketSendReq::default_instance(), "10 01 18 03"},
    {"the shield request of palace 0 is an empty body",
     [] {
       module_palace::PBMsgPalaceAvoidWarReq m;
       m.set_palace_id(0);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_palace::PBMsgPalaceAvoidWarReq::default_instance(), ""},
    {"a present record of defaults is written with length 0",
     [] {
       // Presence of a record and defaults inside it are treated differently. The bond's join_type
       // is dropped as a default, but its list element stays as 0A 00, so the receiver still
       // counts one bond. That makes the join list 2 bytes long, 22 02, and the untouched
       // equipment list follows as 2A 00.
       module_hero::PBHeroTeam m;
       m.mutable_equip_list();
       m.mutable_join_list()->add_join_list()->set_join_type(module_hero::E_HERO_JOIN);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_hero::PBHeroTeam::default_instance(), "22 02 0A 00 2A 00"},
    {"a mail time above 2^63 goes out whole",
     [] {
       module_mail::PBMailInfo m;
       m.set_sendtime(UINT64_MAX);
       return protocol::Encode(m).value_or("<refused>");
     },
     &module_mail::PBMailInfo::default_instance(), "30 FF FF FF FF FF FF FF FF FF 01"},
};

TEST(Subsystem6Wire, DefaultsAreNotWritten) {
  for (const auto& c : kWireEncodes) {
    EXPECT_EQ(ToHex(c.build()), c.bytes) << c.what;
    // The message type is picked at run time from the descriptor, so one loop can serve all rows.
    // This form signals failure with a null pointer, whereas the typed form gives an optional.
    auto back = protocol::Decode(*c.prototype->GetDescriptor(), Hex(c.bytes));
    ASSERT_NE(back, nullptr) << c.what;
    // Encoding the decoded message must give the same bytes again: filling in defaults while
    // decoding must not turn them into fields that are then written.
    EXPECT_EQ(ToHex(protocol::Encode(*back).value_or("<refused>")), c.bytes) << c.what;
  }
}

// Counterpart of leaving defaults out: since the encoder drops a position of -1, the decoder has
// to restore it from the declaration. Reading 0 here would turn "no position" or "not ranked" into
// a real value.
TEST(Subsystem6Wire, EmptyBodyGivesTheDeclaredDefaults) {
  auto team = protocol::Decode<module_hero::PBHeroTeam>("");
  ASSERT_TRUE(team.has_value());
  EXPECT_EQ(team->team_pos(), -1);
  EXPECT_EQ(team->pack_pos(), -1);
  EXPECT_EQ(team->square_pos(), -1);
  auto rank = protocol::Decode<module_rank::PBRankList_Guild>("");
  ASSERT_TRUE(rank.has_value());
  EXPECT_EQ(rank->self_guild_cur_rank(), -1);
  EXPECT_EQ(rank->self_guild_pre_rank(), -1);
}

}  // namespace
