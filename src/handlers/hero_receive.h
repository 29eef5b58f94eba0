#pragma once
// The hero messages: team, formation and support team replies, the protection
// lock, experience pills, soul combining, upgrade and evolution previews,
// evolution, rebirth, the pack sizes, and the pushes that keep the hero package
// and the team's bonds current (with the bond tips they show).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "google/protobuf/repeated_ptr_field.h"

class NetManager;
namespace module_hero {
class PBMsgSetHeroTeamRes;
class PBMsgSetSupportTeamRes;
class PBMsgSetHeroProtectRes;
class PBMsgPackSizeNotify;
class PBMsgHeroUseExpPillRes;
class PBMsgHeroComposeRes;
class PBMsgHeroNotify;
class PBMsgHeroEvoInfoRes;
class PBMsgHeroEvoRes;
class PBMsgHeroUpgradeInfoRes;
class PBMsgJoinNotify;
class PBJoinNotifyInfo;
class PBMsgHeroRebirthRes;
}  // namespace module_hero

class HeroReceive {
 public:
  // Seconds between two bond tips.
  static constexpr float kJoinTipInterval = 1.2f;

  static void Register(NetManager& manager);

  static void onSetHeroTeam(uint16_t, const std::shared_ptr<module_hero::PBMsgSetHeroTeamRes>& res);
  static void onSetHeroSupportTeam(uint16_t, const std::shared_ptr<module_hero::PBMsgSetSupportTeamRes>& res);
  static void onSetHeroProtect(uint16_t, const std::shared_ptr<module_hero::PBMsgSetHeroProtectRes>& res);
  static void onPackSizeChange(uint16_t, const std::shared_ptr<module_hero::PBMsgPackSizeNotify>& notify);
  static void onHeroUsePill(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroUseExpPillRes>& res);
  static void onSoulCombine(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroComposeRes>& res);
  static void onHeroNotify(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroNotify>& notify);
  static void onHeroEvoInfo(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroEvoInfoRes>& res);
  static void onHeroEvo(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroEvoRes>& res);
  static void onHeroUpgrateInfo(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroUpgradeInfoRes>& res);
  static void onHeroJoinNotify(uint16_t, const std::shared_ptr<module_hero::PBMsgJoinNotify>& notify);
  static void OnHeroRebirth(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroRebirthRes>& res);

  // The tips of the bonds that an entry shows; none at all when a hero has no table row.
  static void onJoinNotifyShow(const google::protobuf::RepeatedPtrField<module_hero::PBJoinNotifyInfo>& list);
  // One tip at once and each next one kJoinTipInterval later.
  static void onShowActiveJoins(const std::vector<std::string>& list);
};
