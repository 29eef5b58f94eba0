#pragma once
// The palace screens' prefabs, by their resource paths ("panels/palace/...").
namespace palace_prefabs {

// Registers every palace prefab (start-up, and tests).
void Register();

}  // namespace palace_prefabs
