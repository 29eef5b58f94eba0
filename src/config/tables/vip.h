#pragma once
// The static side of VIP levels and recharge: level groups and their
// first-recharge pictures, privilege opening levels, purchase popup texts and
// the logo shown for a recharge total.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/charge_logo_config.pb.h"
#include "config_rows/vip_buy_config.pb.h"
#include "config_rows/vip_config.pb.h"
#include "config_rows/vip_privilege_config.pb.h"

// One group of six VIP levels: row k covers levels 6k-5 to 6k.
class VIPRoleConfigData {
 public:
  int teamNum = 0;
  std::string resName;
  std::string vName;
  std::vector<int> txNum;
};

class VipPrivilegeConfigData {
 public:
  int privilegeId = 0;
  int privilegeOpenLevel = 0;
  int privilegePriority = 0;
};

class VIPRoleConfig : public BaseProtoData {
 public:
  // The group, or null (not cached, so a later call reads again).
  const VIPRoleConfigData* getVIPRoleConfigData(int teamNum);
  // The picture number of a VIP level as decimal text, or nothing.
  std::optional<std::string> getGGID(int level);

 private:
  std::unordered_map<int, VIPRoleConfigData> mConfigs;
};

class VipPrivilegeConfig : public BaseProtoData {
 public:
  // Reads the whole table.
  VipPrivilegeConfig();

  // Of the first row with that id; -1 when no row has it.
  int GetPrivilegeOpenLevel(int privilegeId) const;
  int GetPrivilegePriority(int privilegeId) const;
  bool ContainsId(int privilegeId) const;
  const std::vector<VipPrivilegeConfigData>& getAllAwardData() const { return mConfigs; }

 private:
  const VipPrivilegeConfigData* Find(int privilegeId) const;
  std::vector<VipPrivilegeConfigData> mConfigs;  // by position in the table
};

class VipBuyConfig : public BaseProtoData {
 public:
  // The row of a module, or null; a missing row is remembered as missing.
  const config::vip_buy_config* getVipBuyConfigByModule(int moduleId);

 private:
  std::unordered_map<int, std::unique_ptr<config::vip_buy_config>> mConfigs;
};

class ChargeLogoConfig : public BaseProtoData {
 public:
  static constexpr const char* kLogoPrefix = "textures/chargebg/";

  // The first row in table order whose amount is at least `amount`, or null.
  // The table is read on the first call; its logo paths then get their prefix.
  const config::charge_logo_config* getAllChargeLogoByChargeByAmount(int amount);

 private:
  std::optional<ConfigCache<int, config::charge_logo_config>> mConfigs;
};
