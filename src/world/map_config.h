#pragma once
// A scene's render settings document ("Scenes/MapConfig/<scene>"): lightmaps,
// ambient light, fog, flares, halo and skybox, as one JSON object.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"
#include "engine/render_settings.h"

class LightMapName {
 public:
  static constexpr const char* kFar = "lightmapFar";
  static constexpr const char* kNear = "lightmapNear";

  std::optional<std::string> lightmapFar;
  std::optional<std::string> lightmapNear;

  // The texture "Scenes/LightMap/<name>", or null.
  static engine::Texture2D* getLightMapTex(const std::optional<std::string>& name);
  engine::Texture2D* GetLightMapFar() const { return getLightMapTex(lightmapFar); }
  engine::Texture2D* GetLightMapNear() const { return getLightMapTex(lightmapNear); }
};

class LightMapData {
 public:
  bool hasLightMap = false;
  // Empty until a document with at least one lightmap is read.
  std::vector<LightMapName> lightmaps;
  int bakedColorSpace = 0;
  int lightmapsMode = 0;
  engine::LightProbes* lightProbes = nullptr;

  // Throw nlohmann::json::exception on a missing key or a value of the wrong kind or range.
  nlohmann::json& Read(nlohmann::json& json);
  nlohmann::json& Write(nlohmann::json& json) const;
};

class MapRenderSettings {
 public:
  bool hasMapSetting = false;
  engine::Color ambientLight;
  float flareFadeSpeed = 0;
  float flareStrength = 0;
  bool fog = false;
  engine::Color fogColor;
  float fogDensity = 0;
  float fogEndDistance = 0;
  int fogMode = 0;
  float fogStartDistance = 0;
  float haloStrength = 0;
  std::optional<std::string> skybox;

  engine::Material* GetSkyBox() const;
  nlohmann::json& Read(nlohmann::json& json);
  nlohmann::json& Write(nlohmann::json& json) const;
};

class MapConfig {
 public:
  std::string sceneName;
  LightMapData lightMap;
  MapRenderSettings mapRenderSet;

  // False (logged, the object left as before) when the text is not a whole document.
  bool ReadConfig(const std::string& content);
  std::string WriteConfig() const;
};

class MapConfigManager {
 public:
  static constexpr const char* SCENE_CONFIG_PATH = "Scenes/MapConfig/";
  static constexpr const char* SCENE_LIGHTMAP_PATH = "Scenes/LightMap/";

  // The document of `fileName`; none when there is no such text or it is malformed.
  static std::optional<MapConfig> ReadFile(const std::string& fileName);
};
