#include "ui/prefabs/ui_effect_prefabs.h"

#include <array>
#include <string>

#include "engine/game_object.h"
#include "engine/resources.h"

namespace UiEffectPrefabs {
namespace {

// The pets' ready glow and segment flash are the fight HUD's own (PetItem::RegisterEffects).
constexpr std::array<std::string_view, 17> kPaths{
    "effects/UI/button_glow",       "effects/UI/level_up",         "effects/UI/kitchen_meal",
    "effects/UI/plunder_compound",  "effects/UI/plunder_container", "effects/UI/plunder_fragment",
    "effects/UI/plunder_card",      "effects/UI/campaign_button",  "effects/UI/shop_icon",
    "effects/UI/first_charge",      "effects/UI/equip_burst",      "effects/UI/month_card",
    "effects/UI/gold_palace",       "effects/UI/hero_success",     "effects/UI/xinji_level_up",
    "effects/UI/qinpu_unlock",      "effects/UI/qinpu_upgrade",
};

}  // namespace

std::span<const std::string_view> Paths() { return kPaths; }

void Register() {
  for (std::string_view path : kPaths) {
    const std::string name(path.substr(path.rfind('/') + 1));
    engine::Resources::RegisterPrefab(path, [name] { return engine::GameObject::Create(name); });
  }
}

}  // namespace UiEffectPrefabs
