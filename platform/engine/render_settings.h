#pragma once
// The scene-wide look (ambient light, fog, flares, halo, skybox) and the
// baked lightmaps, as records that code sets and reads back. A full scene
// load starts the new scene from the engine's defaults, as a scene that sets
// nothing would have; additive loads keep them.
#include <optional>
#include <vector>

#include "engine/material.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// The engine's numbering.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class ColorSpace { Uninitialized = -1, Gamma = 0, Linear = 1 };
enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1, SeparateDirectional = 2 };

class RenderSettings {
 public:
  static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  static inline float flareFadeSpeed = 3;
  static inline float flareStrength = 1;
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline float fogDensity = 0.01f;
  static inline float fogEndDistance = 300;
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline float fogStartDistance = 0;
  static inline float haloStrength = 0.5f;
  static inline Ref<Material> skybox;

  static void Reset();
};

// One baked lightmap pair.
struct LightmapData {
  Ref<Texture2D> lightmapFar;
  Ref<Texture2D> lightmapNear;
};

// Light probes are not baked here; the type only names what code assigns.
class LightProbes;

class LightmapSettings {
 public:
  // Empty slots hold nothing.
  static inline std::vector<std::optional<LightmapData>> lightmaps;
  static inline ColorSpace bakedColorSpace = ColorSpace::Gamma;
  static inline LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
  static inline LightProbes* lightProbes = nullptr;

  static void Reset();
};

}  // namespace engine
