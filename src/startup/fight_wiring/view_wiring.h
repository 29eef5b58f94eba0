#pragma once
// The battle presentation's outside services that the result screens, the
// effects and the walk reach: the level-up popup, scene effects, the
// fight-again requests, the emperor trip, the item bubble, the walk's image
// effects and the card meshes' atlas (the sounds and trails are battle_hooks').
#include "engine/math.h"

namespace engine {
class Camera;
class GameObject;
class Texture;
}  // namespace engine

namespace fight_wiring {

// Registers every service above (called by `Install`).
void InstallViewServices();
// Back to the defaults; services another owner set are left alone.
void ResetViewServices();

// The walk's image effects on a camera, as `FWalk::effects` plays them.
void PlayWalkArrival(engine::Camera* camera);
void PlayWalkLeave(engine::Camera* camera);
// Where a card part's texture lies in the run-time atlas; the whole texture
// (UVs unchanged) when the atlas refuses it.
engine::Rect AtlasPlaceOf(engine::Texture* texture);
// The item information bubble over `bubble`, built on first use; false when
// the item has nothing to show.
bool FillItemBubble(engine::GameObject* bubble, int itemId, bool isFrag);

}  // namespace fight_wiring
