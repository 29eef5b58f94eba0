#pragma once
// Plain models for the 3D objects whose art the client does not ship (the
// town's buildings, the pond's lanterns): a solid block, shaded per face so
// that it reads as one, with an optional pitched roof, and a name label that
// stands in the scene in a panel of its own.
#include <string_view>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "uikit/ui_label.h"

namespace prefab_kit {

struct ModelStyle {
  engine::Vector3 size{1, 1, 1};
  engine::Color walls = engine::Color::white();
  // A roof of this height on top of the walls (0: none), in `roof`'s colour.
  float roofHeight = 0;
  engine::Color roof = engine::Color::white();
};

// The mesh of a block of `style.size` standing on y = -(size.y + roofHeight) / 2,
// so that the whole model is centred on its object; its vertex colours carry
// the faces' shades.
engine::Mesh* BlockMesh(std::string_view name, const ModelStyle& style);

// A child `name` at `pos` drawing BlockMesh through an unlit coloured material
// named "model_<name>".
engine::GameObject* Model(std::string_view name, engine::GameObject* parent, engine::Vector3 pos,
                          const ModelStyle& style);

// A label in the scene: `width` x one line of `fontSize` units, scaled to
// `unitsPerPoint` world units each, centred on its place, in a panel of its own
// (a widget outside any panel is not drawn).
uikit::UILabel* SceneLabel(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, float unitsPerPoint,
                           int width, int fontSize, std::string_view text = {});

}  // namespace prefab_kit
