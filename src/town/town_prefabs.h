#pragma once
// The town's prefabs (the town screen, its scene, the scene items and the 3D
// menu), registered once at start-up.
namespace town_prefabs {
inline constexpr const char* kMenu3D = "panels/Menu3D";
void Register();
}
