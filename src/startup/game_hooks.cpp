/*
 * Passes each request of the network client straight to the subsystem that owns it and keeps no
 * state of its own, so the target is looked up anew on every call.
 */
#include "startup/game_hooks.h"

#include "startup/main.h"
#include "player/model/player_data.h"
#include "player/model/player_energy_data.h"
#include "player/palace/where_go_info.h"
#include "player/player_services.h"

void StartupGameHooks::showAddEnergy(bool checkItem) { PlayerEnergyData::showAddEnergy(checkItem); }

void StartupGameHooks::ClearGuide() { PlayerServices::guide().ClearGuide(); }

// The guide service holds the story manager too, so clearing the story goes through it and not
// through a story class.
void StartupGameHooks::ClearStory() { PlayerServices::guide().DropStoryManager(); }

void StartupGameHooks::ClearDataByLogout() { Main::ClearDataByLogout(); }

void StartupGameHooks::ChangeLoginPanel(net::EMLoginFrom fromWhere) { Main::ChangeLoginPanel(fromWhere); }

void StartupGameHooks::SetChangeCatPanel(bool value) { Singleton<PlayerData>::Instance().ChangeCatPanel = value; }

void StartupGameHooks::SetWhereGoIsBoss(bool value) { WhereGoInfo::Instance().IsBoss = value; }
