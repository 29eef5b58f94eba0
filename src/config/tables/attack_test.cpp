/*
 * Feeds text through ReadProtoFile into AttackConfig and checks the rows kept or the kind of
 * exception thrown. Build is the common path, so errors from the constructor reach the tests
 * unchanged.
 */
#include "config/tables/attack.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/text_table.h"

namespace {

constexpr const char* kHeader = "Index;HeroName;HeroId;Attack;Attacked;AttackSkill\n";

// A text without a header line throws runtime_error, which neither exception check below accepts,
// so a broken fixture cannot pass for a bad table.
std::unique_ptr<AttackConfig> Build(const std::string& text) {
  std::optional<ProtoFile> file = ReadProtoFile(text);
  if (!file) throw std::runtime_error("no header line");
  return std::make_unique<AttackConfig>(*file);
}

TEST(AttackConfigTest, RowsByIndexInTheOrderRead) {
  // Mixes the tolerated forms: padded header names, an extra Note column, a line of type words, "
  // 3" and "+21001" as numbers. The type line gives no row, as "int" would fail to parse as an
  // Index.
  std::unique_ptr<AttackConfig> table = Build(std::string(" Index ; HeroName;HeroId ;Attack;Attacked;AttackSkill;Note\n") +
                                              "int;string;int;int;int;int\n"
                                              "7; Boss ;20001;0;1;0;x\n"
                                              " 3;Consort;10001;1;0;+21001;\n"
                                              "\n"
                                              "9;After;1;0;0;0\n");
  ASSERT_TRUE(table);
  std::vector<int> order;
  for (const auto& [index, row] : table->getAllAttackConfig()) order.push_back(index);
  EXPECT_EQ(order, (std::vector<int>{7, 3}));  // read order; nothing after the empty line
  const AttackConfigData* boss = table->getAttackConfig(7);
  ASSERT_TRUE(boss);
  // Text cells keep their spaces; only the number cells tolerate padding.
  EXPECT_EQ(boss->heroName, " Boss ");
  EXPECT_EQ(boss->heroId, 20001);
  EXPECT_EQ(boss->attack, 0);
  EXPECT_EQ(boss->attacked, 1);
  const AttackConfigData* consort = table->getAttackConfig(3);
  ASSERT_TRUE(consort);
  EXPECT_EQ(consort->index, 3);
  EXPECT_EQ(consort->attack, 1);
  EXPECT_EQ(consort->attackSkill, 21001);
  EXPECT_FALSE(table->getAttackConfig(9));
  EXPECT_FALSE(table->getAttackConfig(1));
}

TEST(AttackConfigTest, AHeaderWithoutRowsIsAnEmptyTable) {
  std::unique_ptr<AttackConfig> table = Build(kHeader);
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->getAllAttackConfig().empty());
  // Missing columns matter only once there is a row.
  EXPECT_TRUE(Build("Index\n")->getAllAttackConfig().empty());
}

TEST(AttackConfigTest, ABadTableIsAnErrorAndNoTable) {
  struct Case {
    const char* name;
    std::string text;
    bool outOfRange;  // else a bad value
  };
  // The line of spaces is not the empty line that ends a table: its blank Index is parsed first
  // and fails before the absent cells are reached. 2147483648 is one more than the largest
  // int32_t.
  const Case cases[] = {
      {"a column missing", "Index;HeroName;HeroId;Attack;Attacked\n1;a;2;0;0\n", true},
      {"a short row", std::string(kHeader) + "1;a;2;0\n", true},
      {"a line of spaces: a blank index", std::string(kHeader) + "   \n", false},
      {"a cell that is no number", std::string(kHeader) + "1;a;2x;0;0;0\n", false},
      {"an empty number cell", std::string(kHeader) + "1;a;;0;0;0\n", false},
      {"a number beyond 32 bits", std::string(kHeader) + "1;a;2147483648;0;0;0\n", false},
      {"a repeated index", std::string(kHeader) + "1;a;2;0;0;0\n1;b;3;0;0;0\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two exception types are siblings, so neither check would accept the other's error.
    if (c.outOfRange) {
      EXPECT_THROW(Build(c.text), std::out_of_range);
    } else {
      EXPECT_THROW(Build(c.text), std::invalid_argument);
    }
  }
}

}  // namespace
