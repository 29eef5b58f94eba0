#include "config/tables/vip.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"

REGISTER_CONFIG_WRAPPER(VIPRoleConfig, 47);
REGISTER_CONFIG_WRAPPER(VipBuyConfig, 105);
REGISTER_CONFIG_WRAPPER_APART(VipPrivilegeConfig, 106);
REGISTER_CONFIG_WRAPPER(ChargeLogoConfig, 110);

const VIPRoleConfigData* VIPRoleConfig::getVIPRoleConfigData(int teamNum) {
  auto convert = [](const config::vip_config& row) {
    return VIPRoleConfigData{row.id(), row.pic(), row.name(), wrapper_support::ToVector(row.texnumber())};
  };
  return wrapper_support::ReadCached<config::vip_config>(mConfigs, ConfigFile::vip_config, teamNum, convert,
                                                         [](const config::vip_config& row) { return row.id(); });
}

std::optional<std::string> VIPRoleConfig::getGGID(int level) {
  if (level == 0) level = 1;
  int group = (level - 1) / 6 + 1;
  int position = level % 6;
  if (position == 0) position = 6;
  const VIPRoleConfigData* data = getVIPRoleConfigData(group);
  // Negative levels give a position below 1: no picture either.
  if (!data || position < 1 || position > static_cast<int>(data->txNum.size())) return std::nullopt;
  return std::to_string(data->txNum[position - 1]);
}

VipPrivilegeConfig::VipPrivilegeConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::vip_privilege_config>(ConfigFile::vip_privilege_config);
  if (!rows) return;
  for (const auto& row : *rows) mConfigs.push_back({row.id(), row.openlevel(), row.priority()});
}

const VipPrivilegeConfigData* VipPrivilegeConfig::Find(int privilegeId) const {
  for (const auto& data : mConfigs)
    if (data.privilegeId == privilegeId) return &data;
  return nullptr;
}

int VipPrivilegeConfig::GetPrivilegeOpenLevel(int privilegeId) const {
  const VipPrivilegeConfigData* data = Find(privilegeId);
  return data ? data->privilegeOpenLevel : -1;
}

int VipPrivilegeConfig::GetPrivilegePriority(int privilegeId) const {
  const VipPrivilegeConfigData* data = Find(privilegeId);
  return data ? data->privilegePriority : -1;
}

bool VipPrivilegeConfig::ContainsId(int privilegeId) const { return Find(privilegeId) != nullptr; }

const config::vip_buy_config* VipBuyConfig::getVipBuyConfigByModule(int moduleId) {
  return wrapper_support::ReadRemembered(mConfigs, ConfigFile::vip_buy_config, moduleId);
}

const config::charge_logo_config* ChargeLogoConfig::getAllChargeLogoByChargeByAmount(int amount) {
  if (!mConfigs) {
    mConfigs.emplace();
    auto rows = wrapper_support::TryReadWholeTable<config::charge_logo_config>(ConfigFile::charge_logo_config);
    if (!rows) return nullptr;
    // Of two rows with the same amount the first is kept.
    for (auto& row : *rows) {
      row.set_logopath(kLogoPrefix + row.logopath());
      int chargeAmount = row.chargeamount();
      mConfigs->emplace(chargeAmount, std::move(row));
    }
  }
  for (const auto& [chargeAmount, row] : *mConfigs)
    if (chargeAmount >= amount) return &row;
  return nullptr;
}
