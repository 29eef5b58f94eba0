#pragma once
// The battle picture of a palace's resident hero, loaded into a screen's texture.
#include <cstdint>
#include <functional>

#include "engine/object.h"
#include "uikit/ui_texture.h"

namespace palace_pictures {

// Loads the picture of hero `heroId` (its art row's battle image) into `target`;
// a picture arriving when `gone` answers true, or with no target left, is unloaded.
// False when the hero or its art has no row: nothing is loaded.
bool LoadResident(int32_t heroId, engine::Ref<uikit::UITexture> target, std::function<bool()> gone);

}  // namespace palace_pictures
