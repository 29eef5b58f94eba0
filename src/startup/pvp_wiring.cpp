/*
 * Registers the PvP prefabs, then fills the request class's two hooks with panel openers; Reset
 * empties both hooks and drops the panels' handles.
 */
#include "startup/pvp_wiring.h"

#include "net/net_game_request.h"
#include "pvp/arena/arena_panel.h"
#include "pvp/pvp_prefabs.h"
#include "pvp/trial/military_panel.h"

namespace pvp_wiring {

void Install() {
  pvp_prefabs::Register();
  // The hook is a plain call, so the panel's argument is fixed here.
  NetGameRequest::EnterArenaHook() = [] { ArenaPanel::EnterPanel(false); };
  NetGameRequest::EnterKungfuHook() = [] { MilitaryPanel::EnterPanel(); };
}

void Reset() {
  NetGameRequest::EnterArenaHook() = nullptr;
  NetGameRequest::EnterKungfuHook() = nullptr;
  ArenaPanel::ResetHandle();
  MilitaryPanel::ResetHandle();
}

}  // namespace pvp_wiring
