#include "world/shading/game_light.h"

#include "engine/game_object.h"

void GameLight::AddLight(LightSource* light) {
  if (light != nullptr) _lightArray.emplace_back(light);
}

void LightManager::Start() {
  if (_init) return;
  _init = true;
  for (LightSource* light : gameObject()->GetComponentsInChildren<LightSource>(true)) GameLight::Instance().AddLight(light);
}

// Any manager going empties the whole list: the scene that registered the lights is leaving.
void LightManager::OnDestroy() {
  if (GameLight::isInstance()) GameLight::Instance().ClearLight();
}
