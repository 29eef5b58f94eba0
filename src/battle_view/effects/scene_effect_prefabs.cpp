#include "battle_view/effects/scene_effect_prefabs.h"

#include <array>
#include <functional>
#include <vector>

#include "battle_view/effects/effect_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "uikit/instance_list.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_widget.h"

namespace SceneEffectPrefabs {
namespace {

using UiEffectPrefabs::Effect;
using UiEffectPrefabs::Motion;

// One-offs last as long as the moment they mark; lasting ones' seconds are a round of their motion.
constexpr std::array<Effect, 20> kEffects{{
    {"effects/battle/slash", Motion::Twinkle, 0.8f},
    {"effects/battle/fire", Motion::Pulse, 0.6f},
    {"effects/battle/stun", Motion::Twinkle, 1.0f},
    {"effects/battle/morale_full", Motion::Pulse, 0.8f},
    {"effects/battle/morale_full_boss", Motion::Pulse, 0.8f},
    {"effects/battle/morale_charge", Motion::Ripple, 0.9f},
    {"effects/battle/morale_charge_big", Motion::Ripple, 0.9f},
    {"effects/battle/morale_release", Motion::Bloom, 0.6f},
    {"effects/battle/morale_release_big", Motion::Bloom, 0.6f},
    {"effects/battle/block", Motion::Bloom, 0.5f},
    {"effects/scene/fog", Motion::Pulse, 2.0f},
    {"effects/scene/award_ready", Motion::Pulse, 1.0f},
    {"effects/scene/box_opening", Motion::Bloom, 1.0f},
    {"effects/scene/new_gate", Motion::Ripple, 1.5f},
    {"effects/scene/button_highlight", Motion::Pulse, 0.9f},
    {"effects/scene/hero_shown", Motion::Twinkle, 1.2f},
    {"effects/scene/new_boss_gate", Motion::Ripple, 1.5f},
    {"effects/scene/box_can_open", Motion::Pulse, 1.0f},
    {"effects/scene/defeat_gloom", Motion::Pulse, 2.0f},
    {"effects/scene/defeat_ash", Motion::Pulse, 1.6f},
}};

constexpr std::array<std::string_view, kEffects.size()> kPaths = PathsOf(kEffects);

// The effect as its holder places it: seen by the camera that sees what it stands on, and
// in a panel of its own where no UI panel is above (a fight's card, the fight's camera).
class StandInEffect : public BaseEffect {
 public:
  void ResetStatus() override {
    BaseEffect::ResetStatus();
    if (engine::Transform* holder = transform()->parent()) FitTo(holder);  // none: in the pool
  }
  // Made ahead for a card: its panel comes now, not at its first show, with the room its
  // sprite's quads and batch take, kept while it waits hidden between shows.
  void PrepareFor(engine::Transform* holder) override {
    if (holder == nullptr) return;
    FitTo(holder);
    uikit::UIPanel* panel = GetComponent<uikit::UIPanel>();
    if (panel != nullptr) {
      // Every panel of its kind may show at once: the kit's list of them has the room.
      static size_t ownPanels = 0;
      std::vector<uikit::UIPanel*>& shown = uikit::InstanceList<uikit::UIPanel>::items();
      shown.reserve(shown.size() + ++ownPanels);
    } else {
      panel = uikit::UIPanel::Find(holder);
    }
    // What a show asks of the place it stands in (its panels, the UI root), asked now: the
    // engine's answers for those objects' kinds are sized at the first ask.
    static_cast<void>(uikit::UIPanel::Find(holder));
    static_cast<void>(holder->gameObject()->GetComponentInParent<uikit::UIRoot>(true));
    static_cast<void>(holder->gameObject()->GetComponentInParent<uikit::UIPanel>(true));
    static_cast<void>(transform()->worldToLocalMatrix());
    for (uikit::UIWidget* w : GetComponentsInChildren<uikit::UIWidget>(true)) {
      w->keepBuffersWhileHidden = true;
      w->ReserveBuffers(kQuads);
      static_cast<void>(w->transform()->worldToLocalMatrix());
      if (panel != nullptr) panel->ReserveRoom(w, 1, kQuads);
    }
  }

 private:
  // A sprite's quads at most (a sliced one's nine).
  static constexpr size_t kQuads = 9;

  void FitTo(engine::Transform* holder) {
    engine::Transform* place = holder->parent() ? holder->parent() : holder;
    gameObject()->SetLayerRecursively(place->gameObject()->layer());
    if (GetComponent<uikit::UIPanel>() == nullptr && uikit::UIPanel::Find(holder) == nullptr)
      gameObject()->AddComponent<uikit::UIPanel>();
  }
};

engine::GameObject* Build(const Effect& e) {
  engine::GameObject* root = UiEffectPrefabs::BuildEffect(e);
  auto* effect = root->AddComponent<StandInEffect>();
  const bool once = UiEffectPrefabs::OnceOnly(e.motion);
  effect->_autoRemove = once;
  effect->_effectTime = e.seconds;
  return root;
}

}  // namespace

std::span<const std::string_view> Paths() { return kPaths; }

void Register() {
  for (const Effect& e : kEffects) engine::Resources::RegisterPrefab(e.path, [&e] { return Build(e); });
}

}  // namespace SceneEffectPrefabs
