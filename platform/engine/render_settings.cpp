/*
 * Puts every scene-wide look and lightmap field back to the value the header starts it with, so a
 * changed default has to be changed in both places.
 */
#include "engine/render_settings.h"

namespace engine {

void RenderSettings::Reset() {
  ambientLight = {0.2f, 0.2f, 0.2f, 1};
  flareFadeSpeed = 3;
  flareStrength = 1;
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogDensity = 0.01f;
  fogEndDistance = 300;
  fogMode = FogMode::ExponentialSquared;
  fogStartDistance = 0;
  haloStrength = 0.5f;
  skybox = nullptr;
}

void LightmapSettings::Reset() {
  lightmaps.clear();
  bakedColorSpace = ColorSpace::Gamma;
  lightmapsMode = LightmapsMode::NonDirectional;
  lightProbes = nullptr;
}

}  // namespace engine
