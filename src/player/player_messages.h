#pragma once
// What the server messages that carry player state do to it: the network
// handlers call these with the decoded message. Each applies the message to
// the player data, the bag, the teams and the task cache in the order the
// data's construction relies on, and recomputes the dots that its moment
// recomputes. Where the handler's own bus events must come between the data
// and the dots, it passes them as `handlerEvents`, run once at that point.
#include <functional>

namespace module_core {
class PBMsgRoleBaseInfoRes;
class PBMsgRoleNumericalValueNotify;
class PBMsgModuleStatusNotify;
class PBMsgActiveListNotify;
}  // namespace module_core
namespace module_battle {
class PBMsgWorldInfo;
}
namespace module_hero {
class PBMsgHeroNotify;
class PBMsgSetHeroTeamRes;
class PBMsgSetSupportTeamRes;
class PBMsgJoinNotify;
class PBMsgWearEquipRes;
class PBMsgWearKeepsakeRes;
}  // namespace module_hero
namespace module_props {
class PBMsgPropsNotify;
}
namespace module_jewel {
class PBJewelPackNotify;
}
namespace module_pet {
class PBMsgPetInfoNotify;
}
namespace module_chat {
class PBMsgChatExpressionNotify;
}
namespace module_change_info {
class PBMsgFaceInfoRes;
class PBMsgFaceNotify;
}
namespace module_task {
class PBMsgTaskInfoNotify;
}

class PlayerMessages {
 public:
  // 1032: fills the fresh player data of a login, then the bag dots, the team
  // dots and the starting resonance levels, and last the show-VIP setting.
  static void OnRoleBaseInfo(const module_core::PBMsgRoleBaseInfoRes& msg,
                             const std::function<void()>& handlerEvents = {});
  // 1041: the numbers (the push must carry them), then the dots.
  static void OnRoleNumericalNotify(const module_core::PBMsgRoleNumericalValueNotify& msg,
                                    const std::function<void()>& handlerEvents = {});
  // 1063
  static void OnModuleStatusNotify(const module_core::PBMsgModuleStatusNotify& msg);
  // 1064
  static void OnActiveListNotify(const module_core::PBMsgActiveListNotify& msg);
  // 5122
  static void OnWorldInfo(const module_battle::PBMsgWorldInfo& msg);
  // 2055
  // 2055: the package, the dots, and the power when a team hero changed.
  static void OnHeroNotify(const module_hero::PBMsgHeroNotify& msg, const std::function<void()>& handlerEvents = {});
  // 2050 and 2054: the teams and the power, then the dots.
  static void OnSetHeroTeam(const module_hero::PBMsgSetHeroTeamRes& msg,
                            const std::function<void()>& handlerEvents = {});
  // 2059
  static void OnSetSupportTeam(const module_hero::PBMsgSetSupportTeamRes& msg);
  // 2092
  static void OnJoinNotify(const module_hero::PBMsgJoinNotify& msg);
  // 6147: soul-pack entries go to the soul package, the others to the bag.
  static void OnPropsNotify(const module_props::PBMsgPropsNotify& msg);
  static void OnJewelPackNotify(const module_jewel::PBJewelPackNotify& msg);
  // 2085: the slots and the bag count, then the dots and the resonance.
  static void OnWearEquip(const module_hero::PBMsgWearEquipRes& msg, const std::function<void()>& handlerEvents = {});
  // 2121
  static void OnWearKeepsake(const module_hero::PBMsgWearKeepsakeRes& msg);
  // 15875
  static void OnPetInfoNotify(const module_pet::PBMsgPetInfoNotify& msg);
  // 11526
  static void OnChatExpressionNotify(const module_chat::PBMsgChatExpressionNotify& msg);
  // 13314
  static void OnFaceInfo(const module_change_info::PBMsgFaceInfoRes& msg);
  // 13317
  static void OnFaceNotify(const module_change_info::PBMsgFaceNotify& msg);
  // 4099: the task list (then the level-award refresh) and the government salary.
  static void OnTaskInfoNotify(const module_task::PBMsgTaskInfoNotify& msg);
};
