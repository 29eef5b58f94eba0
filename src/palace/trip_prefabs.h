#pragma once
// The guqin score's and the emperor trip's screens, registered with the
// palace's at start-up.
namespace trip_prefabs {
void Register();
}
