#pragma once
// What the battle rules take from the rest of the client, set up once at start-up:
// the fight template lines read with the config tables, and the engine log for the
// rules' errors and warnings.
void InstallBattleServices();
