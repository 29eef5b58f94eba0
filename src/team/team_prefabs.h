#pragma once
// Registers the team screen, its tab objects and the formation editor by their paths.
namespace TeamPrefabs {
void Register();
}
