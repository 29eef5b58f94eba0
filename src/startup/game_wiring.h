#pragma once
// What start-up installs so that the subsystems reach each other on a phone:
// the network client's side of the bridge, every message handler and what the
// handlers need of the features, the bridge adapters, the tutorial's reach
// outside its folder, the HUD's features and the bridge's hooks (at wake);
// the fight digest's prefix once the game configuration is read; the battle
// services and the fight templates once the config tables are read. `Main`
// calls each at its step.
#include <optional>
#include <string>

namespace game_wiring {

// At wake, before any frame: everything that needs no data yet.
void InstallAtWake();
// The game configuration has been read: the fight digest's prefix is its
// "FightDigestPrefix" (none: results go without a digest).
void GameConfigurationRead(std::optional<std::string> digestPrefix, std::string photoBase = {});
// The config tables are read: the battle's services and its templates.
void ConfigTablesRead();
// At quit: what the steps above made.
void Clear();

}  // namespace game_wiring
