#pragma once
// Registers the plunder screens' prefabs ("panels/Plunder...").
namespace plunder {
void RegisterPrefabs();
}
