// The message-id lookup: ids, names and types as the id tables give them.
#include "protocol/message_ids.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "protocol/message_factory.h"
#include "protocol/test_case_name.h"
#include "protocol/test_descriptors.h"

namespace {

using protocol::MsgTypeSource;

// One expected entry of the generated table. The name field labels the test case.
struct IdCase {
  const char* name;
  uint16_t id;
  const char* module;
  const char* id_name;
  const char* type;  // empty: no type travels under the id
};

// Several rows can hold only because of a table row. ID_S2C_REVIVE_BATTLE spells
// pbmsgs2crevivebattle, pbs2crevivebattle, pbmsgrevivebattle and pbrevivebattle, none of which is
// PBMsgS2CRevive. The two fight report ids belong to module_core but carry a module_fight type,
// and the convention searches just the id's own module.
const IdCase kIds[] = {
    {"the login request", 1025, "module_core", "ID_LOGIN_INFO_REQ", "module_core.PBMsgLoginInfoReq"},
    {"the core block's begin", 1024, "module_core", "ID_MODULE_CORE_BEGIN", ""},
    {"the core block's end", 1279, "module_core", "ID_MODULE_CORE_END", ""},
    {"the VIP reply, one below its request", 1047, "module_core", "ID_S2C_ROLE_VIP_RES", "module_core.PBMsgRoleVipRes"},
    {"a stored report under 1054", 1054, "module_core", "ID_S2C_LOAD_FIGHT_REPORT",
     "module_fight.PBMsgS2CLoadFightReport"},
    {"the same report type under 1061", 1061, "module_core", "ID_S2C_LOAD_FIGHT_REPORT2",
     "module_fight.PBMsgS2CLoadFightReport"},
    {"the fight verify id has no type", 1051, "module_core", "ID_C2S_FIGHT_VERIFY", ""},
    {"an id of the schema only", 1046, "module_core", "ID_S2C_ROLEBASE_SYNC_NOTIFY", "module_core.PBMsgRoleBaseSyncNotify"},
    {"a friend push", 3099, "module_friend", "ID_S2C_QINGAN_REFRESH_NOTIFY", "module_friend.PBMsgS2CQinganRefreshNotify"},
    {"the friend block's end", 4095, "module_friend", "ID_MODULE_FRIEND_END", ""},
    {"the salary reply", 13828, "module_government", "ID_MODULE_GOVERNMENT_CLASS_SALARY_GET_RES",
     "module_government.PBMsgGetGovermentClassSalaryRes"},
    {"the last guild id", 14134, "module_guild", "ID_BUY_GUILD_BOSS_FIGHT_NUM_RES", "module_guild.PBMsgBuyGuildBossFightNumRes"},
    {"the guild quit request nobody sends", 14107, "module_guild", "ID_QUIT_GUILD_REQ", "module_guild.PBMsgQuitGuildReq"},
    {"a harem request", 14369, "module_harem", "ID_C2S_HAREM_INFO_REQ", "module_harem.PBHaremInfoReq"},
    {"the harem push without a type", 14381, "module_harem", "ID_S2C_HAREM_INFO_NOTIFY", ""},
    {"the reset purchase never sent", 15261, "module_find_emperor", "ID_EMPEROR_BUY_RESET_NUM_REQ",
     "module_find_emperor.PBMsgEmperorBuyResetNumReq"},
    {"the revive reply, whose name matches its request's type", 5132, "module_battle", "ID_S2C_REVIVE_BATTLE",
     "module_battle.PBMsgS2CRevive"},
    {"the battle drop, whose name matches a record", 5133, "module_battle", "ID_S2C_BATTLE_DROP",
     "module_battle.PBMsgPassBattleDrop"},
    {"the guqin open-poem reply", 15671, "module_guqin", "ID_S2C_GUQIN_OPEN_POEM_RES", "module_guqin.PBMsgGuqinOpenPoemRes"},
};

class MsgIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(MsgIdTest, FindsModuleNameAndType) {
  const IdCase& c = GetParam();
  const protocol::MsgIdInfo* info = protocol::FindMsgId(c.id);
  // ASSERT rather than EXPECT, because the lines below dereference the pointer.
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->module, c.module);
  EXPECT_EQ(info->name, c.id_name);
  EXPECT_EQ(info->type_name, c.type);
  // A type found by convention fails here even if it is the right one: for these ids the type has
  // to come from a table row.
  EXPECT_EQ(info->type_source, std::string(c.type).empty() ? MsgTypeSource::kNone : MsgTypeSource::kTable);
  // Compares addresses. Both lookups go to the same static table, so they must reach the very same
  // entry.
  EXPECT_EQ(protocol::MsgIdTable::Generated().FindByName(c.id_name), info);
}

INSTANTIATE_TEST_SUITE_P(MsgIds, MsgIdTest, ::testing::ValuesIn(kIds),
                         [](const auto& info) { return protocol_test::CaseName(info); });

TEST(MsgIds, UnnamedIdsAreNotFound) {
  // For an id in a gap the binary search lands on the next higher entry, and for 0 on the first
  // one. The equality check in FindById then has to turn that into null.
  for (uint16_t id : {1026, 1040, 1084, 3075, 14480 + 1, 0}) {
    EXPECT_EQ(protocol::FindMsgId(id), nullptr) << id;
  }
  EXPECT_EQ(protocol::MsgIdTable::Generated().FindByName("ID_NO_SUCH_ID"), nullptr);
}

// The lookup reads the generated files' descriptions: the pool builds none of them for it,
// so a process that only looks ids up (the in-process game server) holds no descriptors of its own.
TEST(MsgIds, TheLookupBuildsNoModuleFile) {
  std::vector<std::string> names;
  google::protobuf::DescriptorPool::internal_generated_database()->FindAllFileNames(&names);
  // InternalIsFileLoaded reports whether the pool has already built a file and does not build it,
  // so taking the snapshot leaves the pool unchanged.
  auto loaded = [&] {
    std::set<std::string> out;
    for (const std::string& name : names)
      if (google::protobuf::DescriptorPool::generated_pool()->InternalIsFileLoaded(name)) out.insert(name);
    return out;
  };
  // Must be taken before the first lookup of this test. It need not be empty, since other tests in
  // the same process may have built files already; what counts is that the set does not grow.
  const std::set<std::string> before = loaded();
  ASSERT_NE(protocol::FindMsgId(15666), nullptr);
  EXPECT_EQ(protocol::FindMsgId(15666)->type_name, "module_guqin.PBMsgGuqinInfoRes");
  // Guards against passing on an empty table, which would build no files either.
  EXPECT_GT(protocol::MsgIdTable::Generated().entries().size(), 700u);
  EXPECT_EQ(loaded(), before);
}

TEST(MsgIds, TheIdEnumerationsOfTheseModulesAreAllRead) {
  int count = 0;
  for (const auto& info : protocol::MsgIdTable::Generated().entries()) {
    if (info.module == "module_core") ++count;
  }
  // Counts distinct ids, not names: an alias would extend an existing entry instead of adding one.
  EXPECT_EQ(count, 53);
  EXPECT_EQ(protocol::FindMsgId(1025)->enum_name, "MSGID_MODULE_CORE");
}

TEST(MsgIds, TheGeneratedLookupHoldsEveryNameOnceWithOneAlias) {
  const protocol::MsgIdTable& table = protocol::MsgIdTable::Generated();
  std::set<std::string> names;
  std::set<std::string> enumerations;
  std::vector<uint16_t> aliased;
  for (const protocol::MsgIdInfo& info : table.entries()) {
    // The module is part of the key, so equal enumeration names in two modules would still count
    // as two.
    enumerations.insert(info.module + "." + info.enum_name);
    names.insert(info.name);
    names.insert(info.aliases.begin(), info.aliases.end());
    if (!info.aliases.empty()) aliased.push_back(info.id);
    // Fails if two entries share a name, because by_name_ keeps the first id and the second entry
    // would be looked up as the first.
    EXPECT_EQ(table.FindByName(info.name), &info) << info.name;
    for (const std::string& alias : info.aliases) EXPECT_EQ(table.FindByName(alias), &info) << alias;
  }
  EXPECT_EQ(table.entries().size(), 755u);
  // 755 first names plus one alias make 756. The set would be smaller if any name occurred twice.
  EXPECT_EQ(names.size(), 756u);
  EXPECT_EQ(enumerations.size(), 35u);
  ASSERT_EQ(aliased, std::vector<uint16_t>{13396});

  // The reply is received under 13396 and the cure-info request sent under it.
  const protocol::MsgIdInfo* shared = table.Find(13396);
  EXPECT_EQ(shared->module, "module_kungfuexam");
  EXPECT_EQ(shared->name, "ID_KUNGFU_SQUARE_RES");
  EXPECT_EQ(shared->aliases, std::vector<std::string>{"ID_KUNGFU_CURE_HERO_INFO_REQ"});
  // An entry has room for one type, so the shared id reports the reply's type and none for the
  // request.
  EXPECT_EQ(shared->type_name, "module_kungfuexam.PBMsgKungfuSquareRes");
}

// Checks the tables themselves, because the MsgIdTable constructor says nothing about the mistakes
// tested here: it skips a row with an unknown id and lets a later duplicate overwrite an earlier
// one.
TEST(MsgIds, EveryTableRowNamesANamedIdAndAGeneratedType) {
  // Shared by all the tables, so an id repeated across two of them is caught as well as one
  // repeated within a table.
  std::set<uint16_t> rows;
  for (const auto& table : protocol::KnownMsgIdTypeTables()) {
    for (const protocol::MsgIdType& row : table) {
      EXPECT_TRUE(rows.insert(row.id).second) << "two rows for " << row.id;
      EXPECT_NE(protocol::FindMsgId(row.id), nullptr) << row.id;
      // An empty type is a valid row, stating that the id has none, so there is nothing to build.
      if (row.type.empty()) continue;
      auto message = protocol::NewMessage(row.type);
      ASSERT_NE(message, nullptr) << row.type;
      EXPECT_EQ(message->GetTypeName(), row.type);
    }
  }
}

// A module of its own, built at run time: aliases, and types found by the naming convention.
constexpr const char* kModule = R"pb(
  name: "sample/module_sample.proto"
  package: "module_sample"
  syntax: "proto2"
  enum_type {
    name: "MSGID_MODULE_SAMPLE"
    options { allow_alias: true }
    value { name: "ID_MODULE_SAMPLE_BEGIN" number: 40000 }
    value { name: "ID_C2S_SAMPLE_INFO_REQ" number: 40001 }
    value { name: "ID_SAMPLE_INFO_REQ_AGAIN" number: 40001 }
    value { name: "ID_S2C_SAMPLE_INFO_RES" number: 40002 }
    value { name: "ID_SAMPLE_PUSH_NOTIFY" number: 40003 }
    value { name: "ID_SAMPLE_TABLED" number: 40004 }
  }
  enum_type {
    name: "E_SAMPLE_KIND"
    value { name: "E_SAMPLE_NONE" number: 0 }
  }
  message_type { name: "PBMsgSampleInfoReq" }
  message_type { name: "PBMsgS2CSampleInfoRes" }
  message_type { name: "PBSamplePushNotify" }
  message_type { name: "PBSampleRecord" }
)pb";

// Each test gets a fresh pool, so a file built by one test cannot clash with the next. file_
// points to a descriptor and must not be used once pool_ is gone.
class RunTimeModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = protocol_test::BuildFile(pool_, kModule);
    ASSERT_NE(file_, nullptr);
  }

  google::protobuf::DescriptorPool pool_;
  const google::protobuf::FileDescriptor* file_ = nullptr;
};

TEST_F(RunTimeModuleTest, ReadsEveryIdEnumerationOfAModuleFile) {
  // ID_SAMPLE_TABLED spells pbmsgsampletabled and pbsampletabled, which match no message here, so
  // the type of 40004 can come from this row alone.
  static constexpr protocol::MsgIdType kTable[] = {{40004, "module_sample.PBSampleRecord"}};
  const google::protobuf::FileDescriptor* files[] = {file_};
  protocol::MsgIdTable table(files, {kTable});

  // The enumeration has six names for five numbers, as 40001 is used twice.
  ASSERT_EQ(table.entries().size(), 5u);  // E_SAMPLE_KIND is not an id enumeration
  const protocol::MsgIdInfo* request = table.Find(40001);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->name, "ID_C2S_SAMPLE_INFO_REQ");
  EXPECT_EQ(request->aliases, std::vector<std::string>{"ID_SAMPLE_INFO_REQ_AGAIN"});
  EXPECT_EQ(table.FindByName("ID_SAMPLE_INFO_REQ_AGAIN"), request);

  struct Expected {
    uint16_t id;
    const char* type;
    MsgTypeSource source;
  };
  // Each convention row takes a different candidate: 40001 matches once c2s is dropped, 40002 with
  // s2c kept, and 40003 through the shorter pb prefix. 40000 spells a type the module does not
  // have.
  const Expected expected[] = {
      {40000, "", MsgTypeSource::kNone},
      {40001, "module_sample.PBMsgSampleInfoReq", MsgTypeSource::kConvention},
      {40002, "module_sample.PBMsgS2CSampleInfoRes", MsgTypeSource::kConvention},
      {40003, "module_sample.PBSamplePushNotify", MsgTypeSource::kConvention},
      {40004, "module_sample.PBSampleRecord", MsgTypeSource::kTable},
  };
  for (const Expected& e : expected) {
    const protocol::MsgIdInfo* info = table.Find(e.id);
    ASSERT_NE(info, nullptr) << e.id;
    EXPECT_EQ(info->module, "module_sample");
    EXPECT_EQ(info->type_name, e.type) << e.id;
    EXPECT_EQ(info->type_source, e.source) << e.id;
  }
}

TEST_F(RunTimeModuleTest, AnUntypedRowKeepsTheConventionFromTypingItsId) {
  // Without this row the convention would give 40001 the type PBMsgSampleInfoReq, as the test
  // above shows.
  static constexpr protocol::MsgIdType kTable[] = {{40001, ""}};
  const google::protobuf::FileDescriptor* files[] = {file_};
  protocol::MsgIdTable table(files, {kTable});

  const protocol::MsgIdInfo* untyped = table.Find(40001);
  ASSERT_NE(untyped, nullptr);
  EXPECT_EQ(untyped->type_name, "");
  EXPECT_EQ(untyped->type_source, MsgTypeSource::kNone);
  // The row affects its own id only; its neighbour is still typed by name.
  EXPECT_EQ(table.Find(40002)->type_source, MsgTypeSource::kConvention);
}

TEST_F(RunTimeModuleTest, FilesOutsideTheModulePackagesAreIgnored) {
  // The enumeration's name has the required prefix, so the package is the one reason to leave it
  // out.
  const google::protobuf::FileDescriptor* files[] = {protocol_test::BuildFile(pool_, R"pb(
    name: "other.proto"
    package: "not_a_module"
    enum_type {
      name: "MSGID_MODULE_OTHER"
      value { name: "ID_OTHER" number: 1 }
    }
  )pb")};
  ASSERT_NE(files[0], nullptr);
  protocol::MsgIdTable table(files, {});
  EXPECT_TRUE(table.entries().empty());
}

TEST(MessageFactory, BuildsTheGeneratedClassByName) {
  auto message = protocol::NewMessage("module_core.PBMsgRoleBaseInfoRes");
  ASSERT_NE(message, nullptr);
  // Descriptors are compared by address. A message of the same name from another pool would have a
  // different descriptor and fail.
  EXPECT_EQ(message->GetDescriptor(), google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
                                          "module_core.PBMsgRoleBaseInfoRes"));
}

}  // namespace
