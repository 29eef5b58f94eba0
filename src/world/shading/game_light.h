#pragma once
// The scene's own lights: `LightSource` marks a light of the game's shaders,
// `LightManager` on a scene's root registers the scene's sources in the shared
// list `GameLight`, which the water and the material light setup read.
#include <vector>

#include "core/singleton.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class LightSource : public engine::Behaviour {
 public:
  enum class Type { Point = 0, Directional = 1, Spot = 2 };
  Type lightType = Type::Point;
  engine::Color lightColor = engine::Color::white();
  float Intensity = 1.0f;  // 0..100
  float range = 100.0f;
};

class GameLight : public Singleton<GameLight> {
 public:
  void AddLight(LightSource* light);
  // Lights destroyed since they were added read as null.
  const std::vector<engine::Ref<LightSource>>& GetLightInfo() const { return _lightArray; }
  void ClearLight() { _lightArray.clear(); }

 private:
  std::vector<engine::Ref<LightSource>> _lightArray;
};

class LightManager : public engine::Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _init = false;
};
