#include "config/tables/token.h"

#include "config/config_test_support.h"

namespace {

class TokenTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::token_config, R"(
      row { TokenId: 1 Level: 1 Type1: 2 Value1: 0 Type2: 3 Value2: 40 UpgradeExp: 100 HeroSeriesIds: 4 }
      row { TokenId: 1 Level: 2 Type1: 2 Value1: 10 Type2: 3 Value2: 20 }
      row { TokenId: 1 Level: 3 Type1: 2 Value1: 0 Type2: 3 Value2: 0 }
      row { TokenId: 1 Level: 4 Type1: 2 Value1: -5 Type2: 0 Value2: 8 })");
    AddRows(ConfigFile::token_define_config, R"(row { TokenId: 1 MaxLevel: 10 ConsumeType: 2 Consume: 30 })");
    Read({WRAPPER_ENTRY(TokenConfig), WRAPPER_ENTRY(TokenDefineConfig)});
  }
};

TEST_F(TokenTest, AttributesOfALevel) {
  struct Case {
    int level;
    std::vector<AttrPair> expected;
  };
  const Case cases[] = {
      {1, {{3, 40}}}, {2, {{2, 10}, {3, 20}}}, {3, {}}, {4, {{0, 8}}}, {5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Proto<TokenConfig>().getPropety(1, c.level), c.expected) << c.level;
}

TEST_F(TokenTest, RowsAreReadOnceByTheirPair) {
  const config::token_config* row = Proto<TokenConfig>().getTokenConfig(1, 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->upgradeexp(), 100);
  EXPECT_EQ(Proto<TokenConfig>().getTokenConfig(1, 1), row);
  EXPECT_EQ(reads(ConfigFile::token_config), 1);
  EXPECT_EQ(Proto<TokenConfig>().getTokenConfig(2, 1), nullptr);
  EXPECT_EQ(Proto<TokenConfig>().getTokenConfig(2, 1), nullptr);
  EXPECT_EQ(lookups(ConfigFile::token_config), 3);
}

TEST_F(TokenTest, TokenDefinitions) {
  const config::token_define_config* define = Proto<TokenDefineConfig>().getTokenDefineConfig(1);
  ASSERT_TRUE(define);
  EXPECT_EQ(define->maxlevel(), 10);
  EXPECT_EQ(Proto<TokenDefineConfig>().getTokenDefineConfig(1), define);
  EXPECT_EQ(Proto<TokenDefineConfig>().getTokenDefineConfig(2), nullptr);
  EXPECT_EQ(lookups(ConfigFile::token_define_config), 2);
}

}  // namespace
