#include "widgets/render/mesh_texture_anim_fx.h"

#include "engine/time.h"

void MeshTextureAnimFx::Awake() {
  ps = GetComponent<engine::ParticleSystem>();
  if (ps) {
    if (engine::ParticleSystemRenderer* r = ps->renderer()) texMat = r->material();
    const int frames = tilesX * tilesY * cycle;
    if (frames > 0) offsetTime = ps->startLifetime / static_cast<float>(frames);
  }
  lastUpdateTime = 0;
  offsetX = tilesX > 0 ? 1.0f / static_cast<float>(tilesX) : 0.0f;
  offsetY = tilesY > 0 ? 1.0f / static_cast<float>(tilesY) : 0.0f;
  tileOrder = tileDirection == UVTile::y ? tilesY : tilesX;
}

void MeshTextureAnimFx::Update() {
  // Without a material there is nothing to show; without tiles there is no frame.
  if (!texMat || tilesX < 1 || tilesY < 1 || tileOrder < 1) return;
  const float now = engine::Time::time();
  if (now - lastUpdateTime < offsetTime) return;
  lastUpdateTime = now;
  offset = {offsetX, offsetY};
  texMat->SetTextureScale(engine::Material::kMainTexture, offset);
  const int q = curOffsetCycle / tileOrder, r = curOffsetCycle % tileOrder;
  if (tileDirection == UVTile::x) {
    offset = {offsetX * static_cast<float>(r), 1 - offsetY - offsetY * static_cast<float>(q)};
  } else {
    offset = {offsetX * static_cast<float>(q), 1 - offsetY - offsetY * static_cast<float>(r)};
  }
  texMat->SetTextureOffset(engine::Material::kMainTexture, offset);
  if (++curOffsetCycle >= tilesX * tilesY) curOffsetCycle = 0;
}
