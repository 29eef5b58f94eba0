#pragma once
// Grounds drawn with no art of their own, so that what lies below a popup
// never shows through its frame and text.
#include <string_view>

#include "engine/game_object.h"
#include "engine/math.h"
#include "uikit/ui_texture.h"

namespace prefab_kit {

// A plain ground of w x h in `color` at `depth`.
uikit::UITexture* Backdrop(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                           int depth, engine::Color color);

// The dark paper under a popup's frame and text ("Backdrop"), at depth 0 unless given.
uikit::UITexture* Paper(engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth = 0);

// The light sheet under texts written in ink or in the dark colours of a table's markup
// ("Sheet"), as a page of paper inside a frame.
uikit::UITexture* Sheet(engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth);

// The near-black strip under a name written in its quality's colour ("NamePlate"): those
// colours and white both read on it, where a brown card or row lets neither read.
uikit::UITexture* NamePlate(engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth);
inline constexpr float kNamePlateShade = 0.06f;

}  // namespace prefab_kit
