#include "config/tables/vip.h"

#include "config/config_test_support.h"

namespace {

class VipTest : public WrapperTest {};

TEST_F(VipTest, PictureNumberOfAVipLevel) {
  AddRows(ConfigFile::vip_config, R"(
    row { ID: 1 PIC: "vip1" NAME: "Bronze" TEXNUMBER: [11, 12, 13, 14, 15, 16] }
    row { ID: 2 PIC: "vip2" NAME: "Silver" TEXNUMBER: [21, 22, 23, 24, 25, 26] }
    row { ID: 3 PIC: "vip3" NAME: "Gold" TEXNUMBER: [31, 32, 33, 34] }
  )");
  Open({"VIPRoleConfig"});
  auto& vip = Proto<VIPRoleConfig>();
  struct Case {
    int level;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {0, "11"}, {1, "11"}, {6, "16"}, {7, "21"}, {12, "26"}, {13, "31"}, {16, "34"},
      {17, std::nullopt},  // the group has only four numbers
      {18, std::nullopt},
      {19, std::nullopt},  // no fourth group
      {-3, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(vip.getGGID(c.level), c.expected) << "level " << c.level;
}

TEST_F(VipTest, GroupsAreConvertedAndCachedButMissingOnesAreNot) {
  AddRows(ConfigFile::vip_config, R"(row { ID: 1 PIC: "vip1" NAME: "Bronze" TEXNUMBER: [1, 2] })");
  Open({"VIPRoleConfig"});
  auto& vip = Proto<VIPRoleConfig>();
  const VIPRoleConfigData* group = vip.getVIPRoleConfigData(1);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->teamNum, 1);
  EXPECT_EQ(group->resName, "vip1");
  EXPECT_EQ(group->vName, "Bronze");
  EXPECT_EQ(group->txNum, (std::vector<int>{1, 2}));
  EXPECT_EQ(vip.getVIPRoleConfigData(1), group);
  EXPECT_EQ(reads(ConfigFile::vip_config), 1);
  EXPECT_FALSE(vip.getVIPRoleConfigData(2));
  EXPECT_FALSE(vip.getVIPRoleConfigData(2));
  EXPECT_EQ(lookups(ConfigFile::vip_config), 3);
}

TEST_F(VipTest, PrivilegesAreFoundInTableOrder) {
  config::vip_privilege_config a, b, c;
  a.set_id(7);
  a.set_openlevel(3);
  a.set_priority(1);
  b.set_id(9);
  b.set_openlevel(5);
  b.set_priority(2);
  c.set_id(7);  // a repeat: the first row answers
  c.set_openlevel(8);
  c.set_priority(4);
  AddRowAt(ConfigFile::vip_privilege_config, "1", a);
  AddRowAt(ConfigFile::vip_privilege_config, "2", b);
  AddRowAt(ConfigFile::vip_privilege_config, "3", c);
  Open({"VipPrivilegeConfig"});
  auto& privileges = Proto<VipPrivilegeConfig>();
  EXPECT_EQ(privileges.GetPrivilegeOpenLevel(7), 3);
  EXPECT_EQ(privileges.GetPrivilegePriority(7), 1);
  EXPECT_EQ(privileges.GetPrivilegeOpenLevel(9), 5);
  EXPECT_EQ(privileges.GetPrivilegeOpenLevel(4), -1);
  EXPECT_EQ(privileges.GetPrivilegePriority(4), -1);
  EXPECT_TRUE(privileges.ContainsId(9));
  EXPECT_FALSE(privileges.ContainsId(4));
  ASSERT_EQ(privileges.getAllAwardData().size(), 3u);
  EXPECT_EQ(privileges.getAllAwardData()[2].privilegeOpenLevel, 8);
}

TEST_F(VipTest, NoPrivilegeTableMeansNoPrivileges) {
  Open({"VipPrivilegeConfig"});
  EXPECT_EQ(Proto<VipPrivilegeConfig>().GetPrivilegeOpenLevel(1), -1);
  EXPECT_TRUE(Proto<VipPrivilegeConfig>().getAllAwardData().empty());
}

TEST_F(VipTest, AMissingPurchaseModuleIsAskedForOnce) {
  AddRows(ConfigFile::vip_buy_config, R"(
    row { ModuleType: 3 HasContent: "Buy more?" NoneContent: "None left" UnLockContent: "Locked" OperationTitle: "Buy" }
  )");
  Open({"VipBuyConfig"});
  auto& buy = Proto<VipBuyConfig>();
  const config::vip_buy_config* row = buy.getVipBuyConfigByModule(3);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->hascontent(), "Buy more?");
  EXPECT_EQ(row->operationtitle(), "Buy");
  EXPECT_EQ(buy.getVipBuyConfigByModule(3), row);
  EXPECT_FALSE(buy.getVipBuyConfigByModule(4));
  EXPECT_FALSE(buy.getVipBuyConfigByModule(4));
  EXPECT_EQ(lookups(ConfigFile::vip_buy_config), 2);
}

TEST_F(VipTest, ChargeLogosAreSearchedInTableOrder) {
  struct Case {
    const char* name;
    const char* rows;
    int amount;
    int expected;  // the amount of the row returned, -100 for none
  };
  const Case cases[] = {
      {"below the second", R"(row { ChargeAmount: 0 } row { ChargeAmount: 100 } row { ChargeAmount: 500 })", 50, 100},
      {"equal", R"(row { ChargeAmount: 0 } row { ChargeAmount: 100 } row { ChargeAmount: 500 })", 500, 500},
      {"above all", R"(row { ChargeAmount: 0 } row { ChargeAmount: 100 } row { ChargeAmount: 500 })", 501, -100},
      {"default logo", R"(row { ChargeAmount: 0 } row { ChargeAmount: 100 } row { ChargeAmount: 500 })", -1, 0},
      {"unsorted", R"(row { ChargeAmount: 500 } row { ChargeAmount: 100 })", 50, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigTestFolders::ResetConfigState();
    pack_ = {};
    AddRows(ConfigFile::charge_logo_config, c.rows);
    Open({"ChargeLogoConfig"});
    const config::charge_logo_config* row = Proto<ChargeLogoConfig>().getAllChargeLogoByChargeByAmount(c.amount);
    EXPECT_EQ(row ? row->chargeamount() : -100, c.expected);
  }
}

TEST_F(VipTest, LogoPathsGetTheirPrefixOnce) {
  AddRows(ConfigFile::charge_logo_config, R"(
    row { ChargeAmount: 0 LogoPath: "logo_a" IgnoreDaily: 1 }
    row { ChargeAmount: 100 LogoPath: "logo_b" }
  )");
  Open({"ChargeLogoConfig"});
  auto& logos = Proto<ChargeLogoConfig>();
  for (int i = 0; i < 3; ++i) {
    const config::charge_logo_config* first = logos.getAllChargeLogoByChargeByAmount(-1);
    const config::charge_logo_config* hundred = logos.getAllChargeLogoByChargeByAmount(100);
    ASSERT_TRUE(first);
    ASSERT_TRUE(hundred);
    EXPECT_EQ(first->logopath(), "textures/chargebg/logo_a");
    EXPECT_EQ(hundred->logopath(), "textures/chargebg/logo_b");
    EXPECT_EQ(first->ignoredaily(), 1);
  }
  EXPECT_EQ(wholeReads(ConfigFile::charge_logo_config), 1);
}

TEST_F(VipTest, WithoutTheLogoTableEveryCallIsNullAndReadsOnce) {
  Open({"ChargeLogoConfig"});
  auto& logos = Proto<ChargeLogoConfig>();
  EXPECT_FALSE(logos.getAllChargeLogoByChargeByAmount(-1));
  EXPECT_FALSE(logos.getAllChargeLogoByChargeByAmount(0));
  EXPECT_EQ(warningsLogged("DBProtoManager can not find the ConfigFile : charge_logo_config"), 1);
}

}  // namespace
