#pragma once
// Fit particle sizes of an effect to the screen: `EffectSizeFixer` blends its
// system's start size between the sizes set for 960- and 1136-unit-high
// screens; `ParticleEffectScaler` scales every system below it by the UI
// scale, or by an absolute scale set before it starts.
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/renderer.h"

class UIConfig;

// Every particle system on `go` and below, hidden ones too, walked without making a list.
template <class Fn>
void ForEachParticleSystem(engine::GameObject* go, Fn&& fn) {
  for (const auto& c : go->components())
    if (c->alive())
      if (auto* ps = c->template As<engine::ParticleSystem>()) fn(ps);
  for (const auto& child : go->children()) ForEachParticleSystem(child.get(), fn);
}

class EffectSizeFixer : public engine::Behaviour {
 public:
  float size640 = 1;
  float size1136 = 1;
  void Start() override;
};

class ParticleEffectScaler : public engine::Behaviour {
 public:
  float m_BaseScale = 1.0f;
  bool ignoreUiconfig = false;

  void Start() override;
  // Instead of the UI scale; called before the scaler starts, it does not resize by itself.
  void SetAbsoluteScale(float scale) {
    ignoreUiconfig = true;
    m_BaseScale = scale;
  }
  // The systems below now (another effect in a reused holder) take the scale; before the
  // scaler starts, its start does it.
  void Refit();
  // The systems scaled get their own sizes back (their effect goes back to its pool).
  void Restore();

 private:
  void Resize();
  std::vector<engine::Ref<engine::ParticleSystem>> m_Effects;
  std::vector<float> m_SrcSize;
  engine::Ref<UIConfig> m_UIConfig;
};
