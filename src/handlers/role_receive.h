#pragma once
// The role's own messages: role creation and the role-base reply that ends a
// login, the number and level pushes, the role reserved before its server
// opened, broadcasts and notices, the module switches, the open activities,
// another role's team and the VIP-display setting.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_core {
class PBMsgCreateRoleRes;
class PBMsgRoleBaseInfoRes;
class PBMsgRoleNumericalValueNotify;
class PBMsgRoleLevelUpNotify;
class PBMsgNumericalRefreshNotify;
class PBMsgRoleListNotify;
class PBMsgBroadCast;
class PBMsgServerNotice;
class PBMsgModuleStatusNotify;
class PBMsgActiveListNotify;
class PBMsgActiveListNotifyOnLogin;
class PBMsgHeroDetailInfoRes;
class PBMsgPlayerSettingsRes;
}  // namespace module_core

class RoleReceive {
 public:
  static void Register(NetManager& manager);

  static void ReceiveCreateRoleInfo(uint16_t, const std::shared_ptr<module_core::PBMsgCreateRoleRes>& res);
  static void OnReceiveRoleBase(uint16_t, const std::shared_ptr<module_core::PBMsgRoleBaseInfoRes>& res);
  static void OnReceiveRoleNumericalNotify(uint16_t,
                                           const std::shared_ptr<module_core::PBMsgRoleNumericalValueNotify>& notify);
  static void OnLevelUpMotify(uint16_t, const std::shared_ptr<module_core::PBMsgRoleLevelUpNotify>& notify);
  static void OnNumericalRefreshNotify(uint16_t, const std::shared_ptr<module_core::PBMsgNumericalRefreshNotify>&);
  static void VieRoleName(uint16_t, const std::shared_ptr<module_core::PBMsgRoleListNotify>& notify);

  static void OnBroadcast(uint16_t, const std::shared_ptr<module_core::PBMsgBroadCast>& msg);
  static void OnGMNotice(uint16_t, const std::shared_ptr<module_core::PBMsgServerNotice>& msg);
  static void onActiveSwitch(uint16_t, const std::shared_ptr<module_core::PBMsgModuleStatusNotify>& msg);
  static void onActiveNotify(uint16_t, const std::shared_ptr<module_core::PBMsgActiveListNotify>& msg);
  static void onActiveLogin(uint16_t, const std::shared_ptr<module_core::PBMsgActiveListNotifyOnLogin>& msg);
  static void onRankRoleInfo(uint16_t, const std::shared_ptr<module_core::PBMsgHeroDetailInfoRes>& res);
  static void OnIsShwoVIP(uint16_t, const std::shared_ptr<module_core::PBMsgPlayerSettingsRes>& res);

 private:
  static void OnReceiveRoleBaseImp(const module_core::PBMsgRoleBaseInfoRes& msg);
};
