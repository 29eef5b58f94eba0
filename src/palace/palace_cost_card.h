#pragma once
// The card of a cost's item, placed under a root of the palace screens.
#include "props/module_props.pb.h"

class CardBase;
namespace engine {
class GameObject;
}

namespace palace_cards {

// A card of `first` under `root` at its origin, scaled, its widgets rebased to `depth`.
CardBase* CostCard(const module_props::PBPropsInfo& first, engine::GameObject* root, float scale, int depth);

}  // namespace palace_cards
