// Schema checks for the result codes and the activity, activity-battle, spending,
// campaign, arena, auction, charge, portrait, chat and tree modules. Expected bytes
// are worked out by hand from the field tables, so a .proto that departs from them
// fails here even though a round trip through the same library would pass.

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "active/module_active.pb.h"
#include "active_battle/module_active_battle.pb.h"
#include "active_yy/module_active_yy.pb.h"
#include "arena/module_arena.pb.h"
#include "auction/module_auction.pb.h"
#include "battle/module_battle.pb.h"
#include "change_info/module_change_info.pb.h"
#include "charge/module_charge.pb.h"
#include "chat/module_chat.pb.h"
#include "christmas_tree/module_christmas_tree.pb.h"
#include "consume_rank/module_consume_rank.pb.h"
#include "core/module_core.pb.h"
#include "err_code/err_code.pb.h"
#include "protocol/test_hex.h"
#include "protocol/wire.h"

namespace {

namespace gp = google::protobuf;

using protocol_test::Hex;
using protocol_test::ToHex;

// The wire form of `message` after the default rule, as hex text.
std::string Wire(const gp::Message& message) {
  std::optional<std::string> bytes = protocol::Encode(message);
  // A gtest ASSERT can only be used in a function returning void, so the failure is recorded with
  // EXPECT. The placeholder returned below is not hex and cannot match an expected byte string.
  EXPECT_TRUE(bytes.has_value()) << message.GetTypeName();
  return bytes ? ToHex(*bytes) : "<not encoded>";
}

// Turns a filling lambda into a function that builds and encodes a message when called. The tables
// are initialized before any test runs, so the delay puts a failed encoding inside the test that
// calls it. T has to be named by the caller, since it cannot be deduced from a generic lambda.
template <typename T>
std::function<std::string()> Built(std::function<void(T&)> fill) {
  // The filler is captured by copy because the parameter is gone by the time the table row is
  // called. A new message is made on each call, so no state carries over.
  return [fill] {
    T message;
    fill(message);
    return Wire(message);
  };
}

// Decodes hex text into a T. If decoding fails, the failure is recorded and an empty message
// returned, so the caller can continue without checking an optional.
template <typename T>
T Read(const std::string& hex) {
  std::optional<T> message = protocol::Decode<T>(Hex(hex));
  EXPECT_TRUE(message.has_value()) << hex;
  return message.value_or(T());
}

// ---------------------------------------------------------------------------
// Result codes.

const gp::EnumDescriptor& Codes() { return *err_code::eErrCode_descriptor(); }

// The count covers names, and an alias would add to it. ValuesDescendFromSuccess rules aliases
// out, so 645 names also means 645 different values.
TEST(Subsystem5ErrCode, HoldsEveryNameOfTheTable) {
  EXPECT_EQ(Codes().value_count(), 645);
  EXPECT_EQ(Codes().value(0)->name(), "ERR_NO_ERROR");
  EXPECT_EQ(Codes().value(Codes().value_count() - 1)->name(), "ERR_IDX_ERROR");
}

struct CodeCase {
  const char* name;
  int value;
};

// The sample includes pairs that are easy to confuse: the duplicate-name code is -2003 with the E_
// prefix and -10005 with ERR_, and the two not-in-pack codes are -10100 and -10108. Lookup is by
// exact spelling, so EER_ACTIVE_XIAOHAO_CLOSE must stay as it is.
const CodeCase kCodes[] = {
    {"ERR_NO_ERROR", 0},
    {"ERR_NOT_FOUND", -11},
    {"ERR_BUSY", -23},
    {"ERR_FIGHT_VERIFY_NO_HERO_INFO", -101},
    {"ERR_USER_ACCOUNT_PASSWORD_ERROR", -1401},
    {"E_USER_ACCOUNT_CREATE_DUPLICATE_NAME", -2003},
    {"E_SERVER_NOT_OPEN", -2013},
    {"E_USER_SESSION_FAIL", -9000},
    {"ERR_PLAYER_SESSION_FAIL", -10000},
    {"ERR_USER_ACCOUNT_CREATE_DUPLICATE_NAME", -10005},
    {"ERR_ACCOUNT_ROLE_INFO_NOT_FOUND", -10036},
    {"ERR_PACK_PROPS_NOT_IN_PACK", -10100},
    {"ERR_PROPS_NOT_IN_PACK", -10108},
    {"ERR_MAIN_HERO_NOT_IN_TEAM", -10324},
    {"ERR_WORLD_CHANNEL_TIME_CD", -10802},
    {"EER_ACTIVE_XIAOHAO_CLOSE", -10946},
    {"ERR_GLYPH_MAX_LEVEL", -11000},
    {"ERR_ROLE_HAS_GUILD", -11001},
    {"ERR_GUILD_BRIEF_LEN", -11039},
    {"ERR_TPL_VIP_PRIVILEGE_NOT_FOUND", -40039},
    {"ERR_PLUNDER_FRAG_TYPE_ERROR", -50000},
    {"ERR_CHRISTMAS_TREE_LOADING", -50400},
    {"ERR_CONSUME_RANK_OFFLINE", -50600},
    {"ERR_TPL_EQUIP_MASTER_INFO_NOT_FOUND", -50958},
    {"ERR_EMPEROR_HAS_PASSED", -51100},
    {"ERR_PET_LVL_MAX", -51406},
    {"ERR_IDX_ERROR", -60000},
};

TEST(Subsystem5ErrCode, NamesKeepTheirValues) {
  for (const CodeCase& c : kCodes) {
    const gp::EnumValueDescriptor* value = Codes().FindValueByName(c.name);
    ASSERT_NE(value, nullptr) << c.name;
    EXPECT_EQ(value->number(), c.value) << c.name;
  }
}

// -1811 is acted on by the client yet belongs to no block; the others are gaps.
const int kNotCodes[] = {-1811, -1, -10, -16, -10004, -10102, -10323, -11030, -11038, -50953, -51012, -51101};

TEST(Subsystem5ErrCode, UnassignedValuesHaveNoName) {
  // Several of these values touch a named neighbour: -10323 lies beside -10324, -11038 beside
  // -11039 and -51101 beside -51100. Giving one of them a name fails here as well as in the count
  // of 645.
  for (int value : kNotCodes) EXPECT_EQ(Codes().FindValueByNumber(value), nullptr) << value;
}

// Declaration order is checked, not just the set of values. The strict comparison forbids equal
// numbers, and because the first member is 0, every later code must be negative. A new code has to
// be inserted at its numeric place.
TEST(Subsystem5ErrCode, ValuesDescendFromSuccess) {
  for (int i = 1; i < Codes().value_count(); ++i) {
    EXPECT_LT(Codes().value(i)->number(), Codes().value(i - 1)->number()) << Codes().value(i)->name();
  }
}

// The codes travel in plain int32 fields, so a value outside the enumeration (-1811)
// reaches the handler unchanged instead of landing among the unknown fields.
TEST(Subsystem5ErrCode, CarriersArePlainInt32) {
  const gp::FieldDescriptor* notice =
      module_core::PBMsgCommonErrorCode::descriptor()->FindFieldByName("err_code");
  const gp::FieldDescriptor* chat = module_chat::PBMsgChatSpeakRes::descriptor()->FindFieldByName("err_code");
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(notice->type(), gp::FieldDescriptor::TYPE_INT32);
  EXPECT_EQ(chat->type(), gp::FieldDescriptor::TYPE_INT32);

  // A negative int32 is sign-extended to 64 bits and takes ten varint bytes. For -1811 = -15 * 128
  // + 109, the low group 109 becomes ED, the next group, 113, becomes F1, and the remaining groups
  // are all ones.
  EXPECT_EQ(Read<module_core::PBMsgCommonErrorCode>("08 ED F1 FF FF FF FF FF FF FF 01").err_code(), -1811);
  // The same number follows tag byte 10 here, because the chat reply keeps its code in field 2
  // while the notice uses field 1.
  auto relayed = Read<module_chat::PBMsgChatSpeakRes>("10 ED F1 FF FF FF FF FF FF FF 01");
  EXPECT_EQ(relayed.err_code(), -1811);
  EXPECT_EQ(relayed.unknown_fields().field_count(), 0);
}

// ---------------------------------------------------------------------------
// The modules' shape: type and enumeration counts of the module table, and no
// field typed with the result codes.

struct ActivityModuleCase {
  // Any type or enumeration of a module leads to its file descriptor. The two rows with 0 types go
  // through an enumeration, as those modules have no message to start from.
  const gp::FileDescriptor* file;
  const char* package;
  // Counts the messages declared at the top level of the file, as message_type_count does. A
  // nested type does not add to it.
  int types;
  int enums;  // the id enumeration included
};

const ActivityModuleCase kActivityModules[] = {
    {module_active::PBAwardDropInfo::descriptor()->file(), "module_active", 130, 3},
    {module_active_battle::PBActive::descriptor()->file(), "module_active_battle", 14, 1},
    {module_active_yy::PBXiaohaoGoalInfo::descriptor()->file(), "module_active_yy", 14, 3},
    {module_arena::PBArenaRole::descriptor()->file(), "module_arena", 34, 3},
    {module_auction::PBAHGoods::descriptor()->file(), "module_auction", 14, 2},
    {module_battle::PBStageInfo::descriptor()->file(), "module_battle", 42, 3},
    {module_change_info::PBFace::descriptor()->file(), "module_change_info", 8, 2},
    {module_charge::PBChargeInfo::descriptor()->file(), "module_charge", 21, 1},
    {module_chat::PBChatContent::descriptor()->file(), "module_chat", 10, 1},
    {module_christmas_tree::PBShakeTimesReq::descriptor()->file(), "module_christmas_tree", 8, 2},
    {module_consume_rank::MSGID_MODULE_WORLD_CONSUME_RANK_descriptor()->file(), "module_consume_rank", 0, 1},
    {err_code::eErrCode_descriptor()->file(), "err_code", 0, 1},
};

// Adding or removing a top-level type or enumeration in one of these modules means changing its
// row as well.
TEST(Subsystem5Modules, TypeAndEnumerationCounts) {
  for (const ActivityModuleCase& m : kActivityModules) {
    EXPECT_EQ(m.file->package(), m.package);
    EXPECT_EQ(m.file->message_type_count(), m.types) << m.package;
    EXPECT_EQ(m.file->enum_type_count(), m.enums) << m.package;
  }
}

// Several enumerations have no member 0, so no enumeration field may rely on an
// implicit default; and no field carries the result codes as an enumeration.
TEST(Subsystem5Modules, EnumerationFieldsNameTheirDefault) {
  for (const ActivityModuleCase& m : kActivityModules) {
    for (int t = 0; t < m.file->message_type_count(); ++t) {
      const gp::Descriptor& type = *m.file->message_type(t);
      for (int i = 0; i < type.field_count(); ++i) {
        const gp::FieldDescriptor& field = *type.field(i);
        // enum_type() is null for a field of any other kind, so this leaves only enumeration
        // fields.
        if (field.enum_type() == nullptr) continue;
        // The generated pool holds one descriptor per enumeration, so comparing addresses is
        // enough to tell whether a field is typed with the result codes.
        EXPECT_NE(field.enum_type(), &Codes()) << field.full_name();
        // A repeated field cannot declare a default. For a singular one, has_default_value is true
        // only if the .proto states it. Without that, proto2 would quietly use whichever member is
        // listed first, and reordering the enumeration would change what an absent field reads.
        if (!field.is_repeated()) {
          EXPECT_TRUE(field.has_default_value()) << field.full_name();
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Message ids.

struct ActivityIdTableCase {
  const gp::EnumDescriptor* ids;
  // Counts every member of the enumeration, including the _BEGIN marker and, where there is one,
  // the _END marker.
  int names;
  int begin;
  // Empty for the two tables that declare no _END member, battle and active battle. Their ids are
  // then checked against the lower bound only.
  std::optional<int> end;
};

// Both bounds belong to the block. Sizes differ: active runs from 11264 to 11519, which is 256
// ids, arena spans 768, and change info only 32.
const ActivityIdTableCase kActivityIdTables[] = {
    {module_active::MSGID_MODULE_ACTIVE_descriptor(), 98, 11264, 11519},
    {module_active_battle::MSGID_MODULE_ACTIVEBATTLE_descriptor(), 8, 13056, std::nullopt},
    {module_active_yy::MSGID_MODULE_ACTIVE_YY_descriptor(), 10, 16128, 16383},
    {module_battle::MSGID_MODULE_BATTLE_descriptor(), 31, 5120, std::nullopt},
    {module_arena::MSGID_MODULE_ARENA_descriptor(), 25, 10240, 11007},
    {module_auction::MSGID_MODULE_AUCTION_descriptor(), 14, 8448, 8703},
    {module_charge::MSGID_MODULE_CHARGE_descriptor(), 18, 12032, 12287},
    {module_change_info::MSGID_MODULE_CHANGE_INFO_descriptor(), 9, 13312, 13343},
    {module_chat::MSGID_MODULE_CHAT_descriptor(), 10, 11520, 11775},
    {module_christmas_tree::MSGID_MODULE_CHRISTMAS_TREE_descriptor(), 8, 14592, 14847},
    {module_consume_rank::MSGID_MODULE_WORLD_CONSUME_RANK_descriptor(), 6, 14848, 15103},
};

// "MSGID_MODULE_ACTIVE_YY" -> "ID_MODULE_ACTIVE_YY_BEGIN"
std::string Bound(const gp::EnumDescriptor& ids, const char* suffix) {
  // Cuts off the first three characters, so the enumeration's name has to begin with "MSG" for the
  // result to match a marker.
  return ids.name().substr(std::string("MSG").size()) + suffix;
}

// For each table, checks the size, the two markers, that no number is used twice and that all ids
// stay within the block.
TEST(Subsystem5Ids, TablesOpenAndCloseTheirBlocks) {
  for (const ActivityIdTableCase& c : kActivityIdTables) {
    const gp::EnumDescriptor& ids = *c.ids;
    EXPECT_EQ(ids.value_count(), c.names) << ids.name();
    const gp::EnumValueDescriptor* begin = ids.FindValueByName(Bound(ids, "_BEGIN"));
    ASSERT_NE(begin, nullptr) << ids.name();
    EXPECT_EQ(begin->number(), c.begin) << ids.name();
    const gp::EnumValueDescriptor* end = ids.FindValueByName(Bound(ids, "_END"));
    if (c.end) {
      ASSERT_NE(end, nullptr) << ids.name();
      EXPECT_EQ(end->number(), *c.end) << ids.name();
    } else {
      // The absence of the marker is itself checked, so adding an _END to one of these
      // enumerations requires giving its row an upper bound.
      EXPECT_EQ(end, nullptr) << ids.name();
    }
    std::set<int> values;
    for (int i = 0; i < ids.value_count(); ++i) {
      const int value = ids.value(i)->number();
      // insert reports false in .second when the number is already in the set. An enumeration that
      // allows aliases could otherwise give two messages the same id.
      EXPECT_TRUE(values.insert(value).second) << ids.value(i)->name() << " repeats " << value;
      EXPECT_GE(value, c.begin) << ids.value(i)->name();
      if (c.end) {
        EXPECT_LE(value, *c.end) << ids.value(i)->name();
      }
    }
  }
}

struct ActivityIdCase {
  // Unscoped enumeration constants convert to int, which lets one table hold ids of different
  // modules. A renamed constant stops the build, and a renumbered one fails the comparison.
  int id;
  int expected;
};

// Replies that are not their request's id plus one, and names whose direction word
// or spelling departs from the pattern.
const ActivityIdCase kActivityIds[] = {
    {module_battle::ID_C2S_PASS_BATTLE, 5129},
    {module_battle::ID_S2C_BATTLE_DROP, 5133},
    {module_arena::ID_ARENA_CLEAR_CD_REQ, 10521},
    {module_arena::ID_ARENA_CLEAR_CD_RES, 10528},
    {module_arena::ID_ARENA_REPLAYER_REQ, 10253},
    {module_arena::ID_ARENA_REPLAYER_RES, 10255},
    {module_arena::ID_ARENA_FIGHT_NOTIFY, 10518},
    {module_active::ID_S2C_EMPEROR_KITCHEN_REQ, 11304},
    {module_active::ID_C2S_QINGAN_TARGET_INFO_RES, 11328},
    {module_active::ID_C2S_LUCKY_WHEEL_START_PlAY_REQ, 11411},
    {module_active::ID_S2C_LUCKY_WHEEL_START_PLAY_RES, 11412},
    {module_charge::ID_CHARGE_STATUS_NOTIFY, 12035},
    {module_charge::ID_CHARGE_FIRST_CHARGE_NOTIFY, 12038},
    {module_chat::ID_CHAT_SEND_SUCCESSFULLY, 11523},
    {module_active_battle::ID_S2C_ACTIVEBATTLE_NOTIFY, 13063},
    {module_change_info::ID_S2C_CUR_FACE_UPDATE_NOTIFY, 13319},
    {module_consume_rank::ID_WORLD_CONSUME_RANK_GET_AWARD_RES, 14852},
};

TEST(Subsystem5Ids, IdsKeepTheirValues) {
  // A failure shows only the two numbers. The expected one identifies the row, since no number
  // occurs twice in the table.
  for (const ActivityIdCase& c : kActivityIds) EXPECT_EQ(c.id, c.expected);
}

// Complements the table above by checking that ids skipped between a request and its reply are
// really unused. Arena's 10254 lies between 10253 and 10255, while 10522 and 10527 lie at the
// edges of the jump from 10521 to 10528.
TEST(Subsystem5Ids, UnnamedValuesInsideBlocks) {
  for (int value : {5130, 5141, 5142}) EXPECT_FALSE(module_battle::MSGID_MODULE_BATTLE_IsValid(value)) << value;
  for (int value : {10249, 10250, 10254, 10522, 10527}) {
    EXPECT_FALSE(module_arena::MSGID_MODULE_ARENA_IsValid(value)) << value;
  }
  for (int value : {11271, 11272, 11277, 11295, 11413, 11518}) {
    EXPECT_FALSE(module_active::MSGID_MODULE_ACTIVE_IsValid(value)) << value;
  }
}

// ---------------------------------------------------------------------------
// Defaults read from a body that lacks the field.

struct ActivityAbsentCase {
  const char* what;
  // A function and not a value, so that decoding, and any failure Read reports, happens while the
  // test runs. int64_t holds the plain integers and the enumeration values alike.
  std::function<int64_t()> read;
  int64_t expected;
};

// The first two rows differ on purpose: the reply declares a default of 1 while the request reads
// 0. Enumeration rows expect a named member, so they check which member is the default and not
// merely that a number comes back.
const ActivityAbsentCase kActivityAbsent[] = {
    {"pass reply round count",
     [] { return Read<module_active_battle::PBMsgQingLiangTaiFightRes>("").survive_round(); }, 1},
    {"pass request round count",
     [] { return Read<module_active_battle::PBMsgQingLiangTaiFightReq>("").survive_round(); }, 0},
    {"goal type", [] { return int64_t{Read<module_active_yy::PBXiaohaoGoalInfo>("").goal_type()}; },
     module_active_yy::XIAOHAO_GOAL_COUNT},
    {"goal state", [] { return int64_t{Read<module_active_yy::PBXiaohaoGoalInfo>("").status()}; },
     module_active_yy::GOAL_ING},
    {"login days asked for", [] { return Read<module_active::PBMsgLoginAwardSubListReq>("").num(); }, 10},
    {"auction search order", [] { return int64_t{Read<module_auction::PBMsgAHSearchReq>("").search_type()}; },
     module_auction::EM_AH_PRICE},
    {"arena challenge kind", [] { return int64_t{Read<module_arena::PBMsgArenaFightReq>("").fight_type()}; },
     module_arena::E_ARENA_FIGHT_COMMON},
    {"arena role kind", [] { return int64_t{Read<module_arena::PBArenaRole>("").role_type()}; },
     module_define::E_ARENA_ROLE},
    {"tree shake result", [] { return Read<module_christmas_tree::PBChristmasTreeShakeRes>("").result(); },
     module_christmas_tree::EM_SHAKE_FAILED},
    {"chat reply code", [] { return Read<module_chat::PBMsgChatSpeakRes>("").err_code(); }, err_code::ERR_NO_ERROR},
};

TEST(Subsystem5Defaults, AbsentFieldsReadTheirDeclaredDefault) {
  for (const ActivityAbsentCase& c : kActivityAbsent) EXPECT_EQ(c.read(), c.expected) << c.what;
}

// The pass messages hold this module's round-count records, not their namesakes
// of the weekday-challenge module (whose reply declares no default).
TEST(Subsystem5Defaults, PassMessagesHoldTheirOwnModulesRecords) {
  const gp::Descriptor& req = *module_active_battle::PBMsgActiveBattlePassReq::descriptor();
  const gp::Descriptor& res = *module_active_battle::PBMsgActiveBattlePassRes::descriptor();
  // Full names are compared because the short type name is the same in both packages. With the
  // other module's reply, an absent survive_round would read 0 instead of 1, and a round count of
  // 1 would no longer be left off the wire.
  EXPECT_EQ(req.FindFieldByName("qing_liang_tai_fight_req")->message_type()->full_name(),
            "module_active_battle.PBMsgQingLiangTaiFightReq");
  EXPECT_EQ(res.FindFieldByName("qing_liang_tai_fight_res")->message_type()->full_name(),
            "module_active_battle.PBMsgQingLiangTaiFightRes");
}

// ---------------------------------------------------------------------------
// Encoding.

struct ActivityEncodeCase {
  const char* what;
  std::function<std::string()> wire;
  // Spaced uppercase hex as ToHex prints it. An empty string means that the message encodes to no
  // bytes at all.
  const char* expected;
};

// A tag byte is the field number times 8 plus the wire type, 0 for a varint and 2 for
// length-delimited data. So 08 is field 1 as a varint, and 12 is field 2 followed by a length.
const ActivityEncodeCase kActivityEncodes[] = {
    {"round count 1 is the default and not written",
     Built<module_active_battle::PBMsgQingLiangTaiFightRes>([](auto& m) { m.set_survive_round(1); }), ""},
    {"round count 0 differs from the default and is written",
     Built<module_active_battle::PBMsgQingLiangTaiFightRes>([](auto& m) { m.set_survive_round(0); }), "08 00"},
    {"round count 25", Built<module_active_battle::PBMsgQingLiangTaiFightRes>([](auto& m) { m.set_survive_round(25); }),
     "08 19"},
    {"a type-31 pass with round 0 carries an empty record",
     Built<module_active_battle::PBMsgActiveBattlePassReq>([](auto& m) {
       m.set_active_battle_id(7);
       // Calling mutable_ makes the record present. Its round count of 0 equals the request's
       // default and is dropped, which leaves length 0, but the record itself must remain as 12
       // 00. The default rule removes scalars inside a nested message, not the message.
       m.mutable_qing_liang_tai_fight_req()->set_survive_round(0);
     }),
     "08 07 12 00"},
    {"damage beyond 32 bits",
     Built<module_active_battle::PBMsgActiveBattlePassReq>([](auto& m) {
       m.set_active_battle_id(7);
       // 5000000000 needs five varint bytes, 80 E4 97 D0 12. With the tag byte 08 the record is 6
       // bytes long, hence 1A 06 in front.
       m.mutable_tiao_zhan_moge_fight_req()->set_damage(5000000000LL);
     }),
     "08 07 1A 06 08 80 E4 97 D0 12"},
    {"goal of type 0 writes its type",
     Built<module_active_yy::PBXiaohaoGoalInfo>([](auto& m) { m.set_goal_type(module_active_yy::XIAOHAO_DUOBAO); }),
     "18 00"},
    {"goal of type 11 in progress writes nothing",
     Built<module_active_yy::PBXiaohaoGoalInfo>([](auto& m) {
       // Both values equal their declared defaults, so an explicitly set goal can encode to the
       // same empty body as an untouched one. The receiver gets the values back from the defaults.
       m.set_goal_type(module_active_yy::XIAOHAO_GOAL_COUNT);
       m.set_status(module_active_yy::GOAL_ING);
     }),
     ""},
    {"a reached goal with its reward",
     Built<module_active_yy::PBXiaohaoGoalInfo>([](auto& m) {
       m.set_goal_id(5);
       m.set_status(module_active_yy::GOAL_COMPLETE);
       m.set_goal_type(module_active_yy::XIAOHAO_JINGJI);
       // 300 is 2 * 128 + 44, so the low group 44 is sent with the continuation bit as AC and
       // followed by 02.
       m.set_cur_value(300);
       m.set_need_value(300);
       // The new item is owned by the message, and the pointer is only used to fill it. Lengths
       // nest from the inside out: the item takes 6 bytes (0A 06), which makes the reward 8 bytes
       // (32 08).
       auto* item = m.mutable_reward()->add_props_list();
       item->set_props_type(1);
       item->set_props_id(2);
       item->set_props_num(50);
     }),
     "08 05 10 01 18 01 20 AC 02 28 AC 02 32 08 0A 06 08 01 10 02 18 32"},
    {"ten login days is the default count",
     Built<module_active::PBMsgLoginAwardSubListReq>([](auto& m) {
       m.set_begin_index(3);
       // Ten is the declared default of num, so only begin_index reaches the wire. The next case
       // sends 20 and gains 10 14.
       m.set_num(10);
     }),
     "08 03"},
    {"twenty login days",
     Built<module_active::PBMsgLoginAwardSubListReq>([](auto& m) {
       m.set_begin_index(3);
       m.set_num(20);
     }),
     "08 03 10 14"},
    {"the lists of a tujian reply keep a 0 element",
     Built<module_active::PBMsgTuJianInfoRes>([](auto& m) {
       // The default rule does not apply to list elements. Dropping the 0 would shorten the list
       // and move the 5 to the front.
       m.add_hero_id(0);
       m.add_hero_id(5);
     }),
     "08 00 08 05"},
    {"auction search: unpacked item list, order by price not written",
     Built<module_auction::PBMsgAHSearchReq>([](auto& m) {
       // Unpacked means that the tag is repeated for each element: 08 00, 08 05, 08 AC 02. A
       // packed list would have a single tag 0A and a length.
       m.add_props_list(0);
       m.add_props_list(5);
       m.add_props_list(300);
       // Set explicitly to its default, so tag 10 is missing between the list and the page, and
       // the bytes go straight on to 18 02.
       m.set_search_type(module_auction::EM_AH_PRICE);
       m.set_page_req(2);
       m.set_be_ascend(true);
     }),
     "08 00 08 05 08 AC 02 18 02 20 01"},
    {"auction search by quality",
     Built<module_auction::PBMsgAHSearchReq>([](auto& m) { m.set_search_type(module_auction::EM_AH_QUALITY); }),
     "10 01"},
    {"auction offer id above 2^63",
     Built<module_auction::PBMsgAHBuyReq>([](auto& m) { m.set_sequence_id((uint64_t{1} << 63) + 1); }),
     "08 81 80 80 80 80 80 80 80 80 01"},
    {"a lost campaign fight sends -1 in ten bytes",
     Built<module_battle::PBMsgPassBattle>([](auto& m) {
       // As a sign-extended int32, -1 is nine FF bytes followed by 01, and result_star comes after
       // it as 10 03.
       m.set_returncode(-1);
       m.set_result_star(3);
     }),
     "08 FF FF FF FF FF FF FF FF FF 01 10 03"},
    {"an arena challenge of the common kind against an NPC",
     Built<module_arena::PBMsgArenaFightReq>([](auto& m) {
       // The common kind is the default, so field 1 is absent and the bytes begin with the role,
       // 12 04. The NPC role type differs from its own default and is written as 08 01.
       m.set_fight_type(module_arena::E_ARENA_FIGHT_COMMON);
       m.mutable_arena_role()->set_role_type(module_define::E_ARENA_NPC);
       m.mutable_arena_role()->set_role_id(9);
       // 150 is 128 + 22, which gives 96 01 after tag byte 18.
       m.set_arena_rank(150);
     }),
     "12 04 08 01 10 09 18 96 01"},
    {"charge offers: tags 1, 4 and 5",
     Built<module_charge::PBChargeInfo>([](auto& m) {
       m.set_vip_level(3);
       // The returned pointer is not needed: the call alone makes the awards record present, which
       // adds 22 00.
       m.mutable_first_charge_awards();
       auto* offer = m.add_charge_items();
       offer->set_diamond_amount(60);
       // item_id is field 8, so its tag byte is 42, followed by length 1 and the letter 61. With
       // 08 3C for the 60 diamonds, the offer is 5 bytes long.
       offer->set_item_id("a");
       // An offer with nothing set still counts as an element and is written as 2A 00.
       m.add_charge_items();
     }),
     "08 03 22 00 2A 05 08 3C 42 01 61 2A 00"},
    {"portrait choice",
     Built<module_change_info::PBMsgFaceReplaceReq>([](auto& m) {
       m.mutable_face()->set_face_type(module_change_info::FACE_TYPE_VIP);
       // 200 is 128 + 72, which gives C8 01. With the type's 08 03 and the tag byte 10, the nested
       // face has 5 bytes.
       m.mutable_face()->set_face_id(200);
     }),
     "0A 05 08 03 10 C8 01"},
    {"a successful chat reply has no code on the wire",
     Built<module_chat::PBMsgChatSpeakRes>([](auto& m) { m.set_err_code(err_code::ERR_NO_ERROR); }), ""},
    {"a chat reply refused for the channel cool-down",
     Built<module_chat::PBMsgChatSpeakRes>([](auto& m) { m.set_err_code(err_code::ERR_WORLD_CHANNEL_TIME_CD); }),
     "10 CE AB FF FF FF FF FF FF FF 01"},
    {"a shake error is a negative int32",
     Built<module_christmas_tree::PBChristmasTreeShakeRes>(
         [](auto& m) { m.set_result(module_christmas_tree::EM_SHAKE_ERROR); }),
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"a failed shake is the default",
     Built<module_christmas_tree::PBChristmasTreeShakeRes>(
         [](auto& m) { m.set_result(module_christmas_tree::EM_SHAKE_FAILED); }),
     ""},
};

// Runs each filler and compares the text byte for byte, so field order, omitted defaults and
// lengths all count. The refused chat reply shows a code on the wire: -10802 = -85 * 128 + 78, so
// its first two groups are CE and AB, and the rest is sign extension.
TEST(Subsystem5Encoding, HandWorkedBytes) {
  for (const ActivityEncodeCase& c : kActivityEncodes) EXPECT_EQ(c.wire(), c.expected) << c.what;
}

// ---------------------------------------------------------------------------
// Retired tags and other unknown fields: kept on decoding and written back after
// the declared fields.

struct RetiredCase {
  const gp::Descriptor* type;
  int tag;
};

const RetiredCase kRetired[] = {
    {module_battle::PBStageInfo::descriptor(), 7},
    {module_battle::PBBattleInfo::descriptor(), 5},
    {module_charge::PBChargeInfo::descriptor(), 2},
    {module_charge::PBChargeInfo::descriptor(), 3},
    {module_chat::PBChatContent2::descriptor(), 11},
    {module_active::PBLantern::descriptor(), 2},
    {module_active::PBMsgGrowUpAwardNotify::descriptor(), 3},
    {module_active_battle::PBMsgActiveBattleNotify::descriptor(), 1},
};

TEST(Subsystem5Decoding, RetiredTagsAreNotDeclared) {
  for (const RetiredCase& c : kRetired) {
    EXPECT_EQ(c.type->FindFieldByNumber(c.tag), nullptr) << c.type->name() << " " << c.tag;
    EXPECT_TRUE(c.type->IsReservedNumber(c.tag)) << c.type->name() << " " << c.tag;
  }
}

struct WriteBackCase {
  const char* what;
  // Only its descriptor is used, to choose the type to decode. The shared default instance is
  // never written to.
  const gp::Message* prototype;
  const char* received;
  const char* written;
};

// The lantern arrives as fields 1, 2 and 4 and leaves as 1, 4 and then 2, because declared fields
// are written first. Inside the board reply the stray field stays within its own lantern, so the
// length 06 does not change. In the charge row, the stray tags 2 and 3 follow the declared fields
// in the order they arrived.
const WriteBackCase kWriteBacks[] = {
    {"lantern with a tag-2 field", &module_active::PBLantern::default_instance(), "08 01 10 07 20 03",
     "08 01 20 03 10 07"},
    {"the same lantern inside the board reply", &module_active::PBMsgLanternInfoRes::default_instance(),
     "0A 06 08 01 10 07 20 03", "0A 06 08 01 20 03 10 07"},
    {"stage with a tag-7 field", &module_battle::PBStageInfo::default_instance(), "08 01 38 02 50 05",
     "08 01 50 05 38 02"},
    {"battle with a tag-5 field", &module_battle::PBBattleInfo::default_instance(), "28 09 08 02", "08 02 28 09"},
    {"charge offers with tags 2 and 3", &module_charge::PBChargeInfo::default_instance(), "2A 00 12 01 78 18 04 08 03",
     "08 03 2A 00 12 01 78 18 04"},
    {"chat line with a tag-11 text", &module_chat::PBChatContent2::default_instance(), "5A 02 68 69 62 01 61",
     "62 01 61 5A 02 68 69"},
    {"grow-up push with a tag-3 field", &module_active::PBMsgGrowUpAwardNotify::default_instance(), "18 01 20 01",
     "20 01 18 01"},
    {"activity-battle push with a tag-1 field", &module_active_battle::PBMsgActiveBattleNotify::default_instance(),
     "08 05 12 02 08 1F", "12 02 08 1F 08 05"},
    {"a goal type outside the enumeration", &module_active_yy::PBXiaohaoGoalInfo::default_instance(), "08 02 18 0C",
     "08 02 18 0C"},
};

TEST(Subsystem5Decoding, UnknownFieldsTravelBack) {
  for (const WriteBackCase& c : kWriteBacks) {
    // This overload picks the type at run time from a descriptor and returns an owned message,
    // null on failure, so one loop can cover all the types in the table.
    std::unique_ptr<gp::Message> message = protocol::Decode(*c.prototype->GetDescriptor(), Hex(c.received));
    ASSERT_NE(message, nullptr) << c.what;
    EXPECT_EQ(Wire(*message), c.written) << c.what;
  }
}

// Checks that the stray field does not disturb its neighbours and that its content can still be
// reached through the unknown fields.
TEST(Subsystem5Decoding, DeclaredFieldsBesideARetiredTag) {
  auto lantern = Read<module_active::PBLantern>("08 01 10 07 20 03");
  EXPECT_TRUE(lantern.is_opened());
  EXPECT_EQ(lantern.word_id(), 3);
  // ASSERT is needed here, because the next lines index element 0 and must not run on an empty
  // set.
  ASSERT_EQ(lantern.unknown_fields().field_count(), 1);
  EXPECT_EQ(lantern.unknown_fields().field(0).number(), 2);
  EXPECT_EQ(lantern.unknown_fields().field(0).varint(), 7u);

  // Byte 38 is field 7, the retired one, and 50 is field 10, which has to arrive as open_level.
  auto stage = Read<module_battle::PBStageInfo>("08 01 38 02 50 05");
  EXPECT_EQ(stage.id(), 1);
  EXPECT_EQ(stage.open_level(), 5);

  // 5A 02 68 69 is a two-byte text in retired field 11, and 62 01 61 is field 12 holding "a". Only
  // the latter becomes the speaker name, and government_lvl reads 0 because nothing in the body
  // sets it.
  auto line = Read<module_chat::PBChatContent2>("5A 02 68 69 62 01 61");
  EXPECT_EQ(line.to_speaker_name(), "a");
  EXPECT_EQ(line.government_lvl(), 0);
}

TEST(Subsystem5Decoding, GoalTypeOutsideTheEnumerationKeepsTheDefault) {
  // 18 0C puts 12 into goal_type, a number the enumeration lacks. proto2 keeps such a value among
  // the unknown fields and leaves the field unset, so the getter returns the declared default.
  // Only the unknown field tells this apart from a goal that sent no type.
  auto goal = Read<module_active_yy::PBXiaohaoGoalInfo>("08 02 18 0C");
  EXPECT_EQ(goal.goal_id(), 2);
  EXPECT_EQ(goal.goal_type(), module_active_yy::XIAOHAO_GOAL_COUNT);
  EXPECT_EQ(goal.unknown_fields().field_count(), 1);
}

TEST(Subsystem5Decoding, RepeatedFieldsKeepTheirOrder) {
  // The 0 in the middle must survive decoding as well, otherwise 300 would move to index 1.
  auto expressions = Read<module_chat::PBMsgChatExpressionNotify>("08 03 08 00 08 AC 02");
  ASSERT_EQ(expressions.expression_list_size(), 3);
  EXPECT_EQ(expressions.expression_list(0), 3);
  EXPECT_EQ(expressions.expression_list(1), 0);
  EXPECT_EQ(expressions.expression_list(2), 300);

  auto none = Read<module_chat::PBMsgChatExpressionNotify>("");
  EXPECT_EQ(none.expression_list_size(), 0);

  // Three goals in field 5, the second with length 0. It still takes its place in the list and
  // reads its defaults, so the statuses arrive as end, in progress and complete, in the order sent
  // and not sorted.
  auto goals = Read<module_active_yy::PBXiaohaoActive>("2A 02 10 02 2A 00 2A 02 10 01");
  ASSERT_EQ(goals.goal_info_size(), 3);
  EXPECT_EQ(goals.goal_info(0).status(), module_active_yy::GOAL_END);
  EXPECT_EQ(goals.goal_info(1).status(), module_active_yy::GOAL_ING);
  EXPECT_EQ(goals.goal_info(1).goal_type(), module_active_yy::XIAOHAO_GOAL_COUNT);
  EXPECT_EQ(goals.goal_info(2).status(), module_active_yy::GOAL_COMPLETE);
}

TEST(Subsystem5Decoding, AuctionIdsAboveTwoToThe63ComeBack) {
  // These are the same ten bytes that stand for -1 in a signed field. Here they read as UINT64_MAX
  // because the id is unsigned: nine groups of seven bits, with the last bit in the final 01.
  auto cancel = Read<module_auction::PBMsgAHCancelRes>("08 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(cancel.sequence_id(), UINT64_MAX);
  // Encoding the decoded message again must reproduce the received bytes, so the id passes through
  // both directions without losing its top bit.
  EXPECT_EQ(Wire(cancel), "08 FF FF FF FF FF FF FF FF FF 01");
}

}  // namespace
