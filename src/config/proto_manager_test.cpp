/*
 * Checks the wrapper registry, the small helpers beside it, the catalogue of config tables and the
 * creation order of the wrappers. The registry tests use a local Wrapper type and an emptied
 * singleton. The catalogue and order tests instead read the program's real tables and
 * registrations, so their counts must change when a table or wrapper is added or removed.
 */
#include "config/proto_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "config/config_catalogue.h"
#include "config/error_config.h"
#include "config/wrapper_registry.h"

namespace {

// The value tells one instance from another after a replacement.
struct Wrapper : BaseProtoData {
  explicit Wrapper(int v) : value(v) {}
  int value;
};

class ProtoManagerTest : public ::testing::Test {
 protected:
  // The registry is a singleton shared by the whole process, so it is emptied on both sides of a
  // test to keep wrappers from leaking into others.
  void SetUp() override { ProtoManager::clearInstance(); }
  void TearDown() override { ProtoManager::clearInstance(); }
};

TEST_F(ProtoManagerTest, SetProtoKeepsTheFirstUnlessForced) {
  ProtoManager& registry = ProtoManager::Instance();
  EXPECT_EQ(registry.getProto<Wrapper>(), nullptr);
  EXPECT_TRUE(registry.setProto(std::make_unique<Wrapper>(1), false));
  // The refused wrapper was already moved into the call, so it is destroyed there and the caller
  // gets nothing back.
  EXPECT_FALSE(registry.setProto(std::make_unique<Wrapper>(2), false));
  const Wrapper* first = registry.getProto<Wrapper>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value, 1);
  // Forcing destroys the wrapper that `first` points to, so the pointer must not be used after
  // this and the wrapper is fetched again.
  EXPECT_TRUE(registry.setProto(std::make_unique<Wrapper>(3), true));
  const Wrapper* forced = registry.getProto<Wrapper>();
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->value, 3);
  // Lookup goes by exact class, so a registered Wrapper is not found as an ErrorConfig.
  EXPECT_EQ(registry.getProto<ErrorConfig>(), nullptr);
  EXPECT_EQ(registry.protoCount(), 1u);
}

TEST_F(ProtoManagerTest, FightConfigsAreAbsentUntilSet) {
  ProtoManager& registry = ProtoManager::Instance();
  EXPECT_EQ(registry.getFightConfigs(), nullptr);
  registry.setFightConfigs({"a", ""});
  // The second call replaces the lines as a whole; nothing is appended to the first set.
  registry.setFightConfigs({"b"});
  ASSERT_NE(registry.getFightConfigs(), nullptr);
  EXPECT_EQ(*registry.getFightConfigs(), std::vector<std::string>{"b"});
}

TEST(BaseProtoDataTest, ParseInt) {
  struct Case {
    const char* text;
    int expected;
  };
  // Spaces around the number are accepted. 99999999999 is above the int32 limit of 2147483647 and
  // gives 0, neither clamped nor wrapped.
  const Case cases[] = {{"12", 12}, {"x", 0}, {"-7", -7}, {"", 0}, {" 3 ", 3}, {"99999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(BaseProtoData::ParseInt(c.text), c.expected) << c.text;
}

// A map that enumerates in insertion order, as the wrappers' caches do.
struct InsertionOrdered {
  std::vector<std::pair<int, std::string>> entries;
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
};

TEST(DefaultConfigDataTest, FirstEntryInEnumerationOrderOrEmpty) {
  InsertionOrdered empty;
  EXPECT_EQ((DefaultConfigData<int, std::string>::Get(empty)), "");
  // "five" wins because it was inserted first, although 2 is the smallest key. The std::map below
  // sorts its keys, so there 2 comes first and gives 20.
  InsertionOrdered filled{{{5, "five"}, {2, "two"}, {9, "nine"}}};
  EXPECT_EQ((DefaultConfigData<int, std::string>::Get(filled)), "five");
  std::map<int, int> sorted{{5, 50}, {2, 20}};
  EXPECT_EQ((DefaultConfigData<int, int>::Get(sorted)), 20);
}

TEST(ConfigCatalogueTest, TablesRowTypesAndReadModes) {
  auto tables = AllConfigTables();
  EXPECT_EQ(tables.size(), 126u);
  int withRows = 0, wholeAtStart = 0;
  std::set<std::string> rowTypes;
  for (const ConfigTableInfo& t : tables) {
    // Comparing addresses demands the catalogue's own entry, so two tables sharing a number or a
    // name would fail here.
    EXPECT_EQ(FindConfigTable(t.number()), &t);
    EXPECT_EQ(FindConfigTableByName(t.name), &t);
    if (!t.hasRows()) {
      EXPECT_EQ(t.readMode, kNotRead) << t.name;
      continue;
    }
    ++withRows;
    // readMode is a set of flags, so a single one is tested with a mask.
    if (t.readMode & kWholeAtStart) ++wholeAtStart;
    EXPECT_EQ(t.prototype()->GetDescriptor()->name(), t.rowType);
    EXPECT_EQ(t.prototype()->GetDescriptor()->file()->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO2);
    rowTypes.insert(t.rowType);
  }
  EXPECT_EQ(withRows, 121);
  // As many distinct names as tables with rows means that no two tables share a row type.
  EXPECT_EQ(rowTypes.size(), 121u);
  EXPECT_EQ(wholeAtStart, 39);
  EXPECT_EQ(ConfigFileName(ConfigFile::comic_TPL), "comic_TPL");
  EXPECT_EQ(ConfigFileName(4), "4");
  const ConfigTableInfo* unlocks = FindConfigTable(ConfigFile::module_unlock_config);
  const ConfigTableInfo* nodes = FindConfigTable(ConfigFile::qinqu_node_config);
  const ConfigTableInfo* bosses = FindConfigTable(ConfigFile::guild_boss_config);
  ASSERT_TRUE(unlocks && nodes && bosses);
  EXPECT_EQ(unlocks->key, KeyForm::Name);
  EXPECT_EQ(nodes->key, KeyForm::IdId);
  EXPECT_EQ(bosses->readMode, kWholeOnFirstUse | kByKey);
}

TEST(ConfigCatalogueTest, RepeatedFieldsAreUnpacked) {
  for (const ConfigTableInfo& t : AllConfigTables()) {
    if (!t.hasRows()) continue;
    const google::protobuf::Descriptor* d = t.prototype()->GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i) {
      // Fields must be numbered from 1 without gaps in declaration order: index 0 has number 1,
      // index 1 has number 2.
      EXPECT_EQ(d->field(i)->number(), i + 1) << t.name;
      if (d->field(i)->is_repeated()) {
        EXPECT_FALSE(d->field(i)->is_packed()) << t.name << "." << d->field(i)->name();
      }
    }
  }
}

TEST(WrapperRegistryTest, CreationOrderAndTheErrorTableRegistration) {
  auto order = ConfigWrapperCreationOrder();
  // Fatal, because the indexing below reaches up to 115.
  ASSERT_EQ(order.size(), 116u);
  EXPECT_STREQ(order[0], "GameConfig");
  // Positions count from 1 and the array from 0, so position 9 is index 8.
  EXPECT_STREQ(order[8], "ErrorConfig");
  EXPECT_STREQ(order[115], "HeroFaceConfig");
  // A set drops repeats, so an equal size proves that the names are unique.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 116u);
  bool found = false;
  for (const ConfigWrapperRegistration& r : ConfigWrapperRegistry::Sorted()) {
    if (r.name == "ErrorConfig") found = r.position == 9;
  }
  EXPECT_TRUE(found);
}

}  // namespace
