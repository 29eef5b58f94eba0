/*
 * Changes particle start sizes in place. One component sets a single system's size from the UI
 * height; the other records the size of each system below it, multiplies them by one scale, and
 * keeps the originals so that the change can be undone.
 */
#include "battle_view/effects/effect_scalers.h"

#include <algorithm>

#include "engine/game_object.h"
#include "ui/ui_config.h"

void EffectSizeFixer::Start() {
  auto* ps = gameObject()->GetComponent<engine::ParticleSystem>();
  auto* config = gameObject()->GetComponentInParent<UIConfig>();
  if (ps == nullptr || config == nullptr) return;
  // Heights outside 960 to 1136 are clamped. At 1048, t is 88 / 176 = 0.5, halfway between the two
  // sizes.
  float t = std::clamp((config->FixedScreenHeight() - 960.0f) / 176.0f, 0.0f, 1.0f);
  ps->startSize = size640 + (size1136 - size640) * t;
}

void ParticleEffectScaler::Start() {
  m_Effects.clear();
  m_SrcSize.clear();
  ForEachParticleSystem(gameObject(), [this](engine::ParticleSystem* ps) {
    m_Effects.emplace_back(ps);
    m_SrcSize.push_back(ps->startSize);
  });
  if (!ignoreUiconfig) {
    if (!m_UIConfig) m_UIConfig = gameObject()->GetComponentInParent<UIConfig>();
    m_BaseScale = m_UIConfig ? m_UIConfig->Scale() : 1.0f;
  }
  Resize();
}

void ParticleEffectScaler::Resize() {
  for (size_t i = 0; i < m_Effects.size(); ++i)
    if (engine::ParticleSystem* ps = m_Effects[i].get()) ps->startSize = m_BaseScale * m_SrcSize[i];
}

void ParticleEffectScaler::Refit() {
  if (!started()) return;
  // Must come first: Start records current sizes as the originals, so without it a second fit at
  // scale 2 would turn 6 into 12.
  Restore();
  Start();
}

void ParticleEffectScaler::Restore() {
  for (size_t i = 0; i < m_Effects.size(); ++i)
    if (engine::ParticleSystem* ps = m_Effects[i].get()) ps->startSize = m_SrcSize[i];
  // With the lists empty, a second Restore changes nothing.
  m_Effects.clear();
  m_SrcSize.clear();
}
