#pragma once
// The guild's prefabs, registered by their resource paths.
namespace GuildPrefabs {
void Register();
}
