#pragma once
// What the plunder screens share: the two items plunder consumes, item rows,
// placing a child, the screens' effects by their effect row, the bag's count
// and whether a tutorial runs.
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"

class ItemConfigData;

namespace plunder {

// The plunder token (pays for a challenge) and the shield item.
constexpr int Plunder_Token_Item = 21706;
constexpr int Plunder_Avoid_Item = 20804;

const ItemConfigData* ItemRow(int itemId);
// Puts `t` under `parent` at `pos` with scale `scale` and no rotation.
void Place(engine::Transform* t, engine::Transform* parent, engine::Vector3 pos = {}, float scale = 1);
// The prefab of a UI effect row made under `parent`, inactive; null without the row or its prefab.
engine::GameObject* UiEffect(int effectId, engine::Transform* parent);
// Unloads a texture that a widget shows (a texture of the loader).
void UnloadShown(engine::Object* texture);
// True while a tutorial runs.
bool Guiding();

}  // namespace plunder
