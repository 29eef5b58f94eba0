#pragma once
// The activity battles' screens: the hall, the popup with its icon strip, the
// list and cool-platform pages, and the reward tiers.
namespace battle_prefabs {
void Register();
}
