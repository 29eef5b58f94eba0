/*
 * Small components that feed shader properties from the running game: texture offsets from time, a
 * sine wave, and the scene's registered lights. The first two write every frame, while the light
 * setup writes only when it is called.
 */
#include "world/shading/material_effects.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/time.h"
#include "world/shading/game_light.h"

void ScrollUV::Update() {
  engine::Material* m = getMaterial(gameObject()->GetComponent<engine::Renderer>());
  mRender = m != nullptr;
  if (!mRender) return;
  // Offsets come from the total time, not from added steps: at 20 seconds a speed of 0.1 gives 2.
  float t = engine::Time::time();
  m->SetTextureOffset("_MainTex", {t * MainTex_ScrollSpeed_X, t * MainTex_ScrollSpeed_Y});
  m->SetTextureOffset("_Tex2", {t * Tex2_ScrollSpeed_X, t * Tex2_ScrollSpeed_Y});
  m->SetTextureOffset("_Cutout", {t * Mask_ScrollSpeed_X, t * Mask_ScrollSpeed_Y});
}

void ShaderTimer::Start() {
  // The shared material is used, so the timer shows on every renderer that has it.
  if (auto* r = gameObject()->GetComponent<engine::Renderer>()) _material = r->sharedMaterial();
}

void ShaderTimer::Update() {
  if (engine::Material* m = _material.get())
    m->SetFloat("gTimer", std::sin(engine::Time::realtimeSinceStartup() * Speed));
}

void SteupLight::setMaterialLightInfo() {
  auto* r = gameObject()->GetComponent<engine::Renderer>();
  if (r == nullptr || !GameLight::isInstance()) return;
  const auto& lights = GameLight::Instance().GetLightInfo();
  std::vector<engine::Material*> materials = r->sharedMaterials();
  for (size_t i = 0; i < lights.size(); ++i) {
    LightSource* light = lights[i].get();
    if (light == nullptr) continue;
    // The suffix is the light's place in the list, destroyed ones included: if light 1 is gone,
    // lights 0 and 2 keep their own suffixes.
    std::string n = std::to_string(i);
    engine::Vector3 p = light->transform()->position();
    for (engine::Material* m : materials) {
      if (m == nullptr) continue;
      m->SetFloat("_PointLightIntensity" + n, light->Intensity);
      m->SetFloat("_PointLightRange" + n, light->range);
      m->SetColor("_PointLightColor" + n, light->lightColor);
      m->SetVector("_PointLightPos" + n, engine::Vector4(p.x, p.y, p.z, 0));
    }
  }
}
