#include "startup/game_wiring.h"

#include <cstdint>
#include <memory>

#include "battle/client/battle_services.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/fight_result.h"
#include "battle/rules/skill_mgr.h"
#include "engine/debug.h"
#include "guide/guide_services.h"
#include "handlers/message_handlers.h"
#include "hud/hud_services.h"
#include "login/bridge/bridge_hooks.h"
#include "login/bridge/bridge_net_services.h"
#include "login/screens/login_bridge_hooks.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "startup/bridge_adapters.h"
#include "startup/chat_wiring.h"
#include "startup/guide_outside.h"
#include "startup/handler_wiring/handler_wiring.h"
#include "startup/widget_wiring.h"
#include "startup/palace_wiring.h"
#include "town/town_services.h"

namespace game_wiring {

void InstallAtWake() {
  // The network client's side of the bridge, then the feature handlers' rows.
  InstallBridgeForNet();
  MessageHandlers::Install();
  bridge_adapters::Install();
  // Fight starts carry the battle's providers; the login reaches the tutorial and the story.
  handler_wiring::Install();
  // The tutorial's and the story's reach into the platform, the audio, the broadcasts and the scenes.
  GuideServices::Set(std::make_shared<StartupGuideOutside>());
  HudServices::SetFeatures(std::make_shared<TownHudFeatures>());
  // The palace's screens, the HUD's palace entry over the town's answers, and its model's hooks.
  palace_wiring::Install();
  BridgeServices::SetHooks(chat_wiring::WithVoice(std::make_shared<LoginScreenBridgeHooks>()));
  chat_wiring::Install();
  widget_wiring::Install();
  CFightVerify::SetRoleIdSource([] {
    return PlayerData::isInstance() ? static_cast<int64_t>(PlayerData::Instance().roleId) : int64_t{0};
  });
}

void GameConfigurationRead(std::optional<std::string> digestPrefix, std::string photoBase) {
  if (!digestPrefix)
    engine::Debug::LogWarning("the game configuration has no FightDigestPrefix; fight results go without a digest");
  CFightVerify::SetDigestPrefix(std::move(digestPrefix));
  if (photoBase.empty())
    engine::Debug::LogWarning("the game configuration has no PhotoBaseURL; the roles' uploaded photos are not shown");
  PlayerServices::SetPhotoBaseAddress(std::move(photoBase));
}

void ConfigTablesRead() {
  InstallBattleServices();
  // The fight manager reads the fight templates when it is first made.
  CFightManager::Instance();
  const CSkillMgr& fights = CSkillMgr::Instance();
  engine::Debug::Log("fight templates ready (" + std::to_string(fights.SkillCount()) + " skills, " +
                     std::to_string(fights.BuffCount()) + " buffs, " + std::to_string(fights.PassiveCount()) +
                     " passives)");
}

void Clear() {
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  CFightVerify::SetDigestPrefix(std::nullopt);
  CFightVerify::SetRoleIdSource(nullptr);
}

}  // namespace game_wiring
