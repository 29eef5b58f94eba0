#pragma once
// Plays a tiled texture sheet on a particle effect's material: the sheet's
// frames run from the top-left tile, along rows or along columns, `cycle`
// times per particle lifetime.
#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/renderer.h"

class MeshTextureAnimFx : public engine::Behaviour {
 public:
  enum class UVTile { x = 0, y = 1 };

  MeshTextureAnimFx() = default;
  MeshTextureAnimFx(const MeshTextureAnimFx&) = default;

  int tilesX = 0;
  int tilesY = 0;
  int cycle = 0;
  UVTile tileDirection = UVTile::x;

  int currentFrame() const { return curOffsetCycle; }
  float secondsPerFrame() const { return offsetTime; }
  engine::Material* material() const { return texMat.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(ps);
    v.Visit(texMat);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::ParticleSystem> ps;
  engine::Ref<engine::Material> texMat;
  float lastUpdateTime = 0;
  int curOffsetCycle = 0;
  engine::Vector2 offset;
  float offsetTime = 0;
  float offsetX = 0;
  float offsetY = 0;
  int tileOrder = 0;
};
