/*
 * Reads and writes a scene's render settings and light maps as one flat JSON object. ReadFile
 * loads the text asset and hands it to ReadConfig, which lets the two sections pick their keys
 * from the same object; WriteConfig collects them again in a fixed order. The helpers at the top
 * check type and range and throw json exceptions, which ReadConfig turns into a log line and
 * false. The section readers fill their fields as they go, so they depend on ReadConfig working on
 * a fresh copy.
 */
#include "world/map_config.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/debug.h"
#include "engine/material.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "engine/texture.h"

using nlohmann::json;

namespace {

// A missing key throws from at(), so a field read this way is required.
float Number(const json& j, const char* key) {
  const json& v = j.at(key);
  if (!v.is_number()) throw json::type_error::create(302, std::string("\"") + key + "\" is not a number", &v);
  // Beyond a float it would read as infinity, which a written document cannot hold.
  const double d = v.get<double>();
  // Written as a negated <= so that a NaN, which fails every comparison, is refused too. 1e39 fits
  // a double but not a float and ends here.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
    throw json::out_of_range::create(406, std::string("\"") + key + "\" is out of the range of a float", &v);
  }
  return static_cast<float>(d);
}

int Integer(const json& j, const char* key) {
  const json& v = j.at(key);
  // Refuses 3.0 as well as 3.5: a number written with a fraction is stored as floating point.
  if (!v.is_number_integer()) throw json::type_error::create(302, std::string("\"") + key + "\" is not an integer", &v);
  // Read wide first, so that 2147483648 can be seen to exceed an int instead of being narrowed.
  const int64_t n = v.get<int64_t>();
  if (n < INT32_MIN || n > INT32_MAX) throw json::out_of_range::create(406, std::string("\"") + key + "\" is out of range", &v);
  return static_cast<int>(n);
}

bool BoolField(const json& j, const char* key) { return j.at(key).get<bool>(); }

// The channel letter is appended to the prefix, so \"fogColor\" reads \"fogColorr\", \"fogColorg\"
// and so on.
engine::Color Colour(const json& j, const std::string& prefix) {
  return {Number(j, (prefix + "r").c_str()), Number(j, (prefix + "g").c_str()), Number(j, (prefix + "b").c_str()),
          Number(j, (prefix + "a").c_str())};
}

void PutColour(json& j, const std::string& prefix, const engine::Color& c) {
  // Widening a float to double is exact, so reading the value back gives the same float.
  j[prefix + "r"] = static_cast<double>(c.r);
  j[prefix + "g"] = static_cast<double>(c.g);
  j[prefix + "b"] = static_cast<double>(c.b);
  j[prefix + "a"] = static_cast<double>(c.a);
}

}  // namespace

engine::Texture2D* LightMapName::getLightMapTex(const std::optional<std::string>& name) {
  // No name means no texture and no load; a name is appended to the path as it stands, with no
  // separator added.
  if (!name) return nullptr;
  return engine::Resources::Load<engine::Texture2D>(std::string(MapConfigManager::SCENE_LIGHTMAP_PATH) + *name);
}

json& LightMapData::Read(json& j) {
  hasLightMap = BoolField(j, "hasLightMap");
  const int n = Integer(j, "lightMapNum");
  if (n >= 1) {
    // Grown entry by entry: the count alone is no reason to allocate.
    std::vector<LightMapName> read;
    for (int i = 0; i < n; ++i) {
      // Entries must be numbered from 0 without gaps: with a count of 3 and no \"lightMapChild2\",
      // at() throws and lightmaps stays as it was.
      const json& child = j.at("lightMapChild" + std::to_string(i));
      LightMapName& name = read.emplace_back();
      // Either name may be absent and then stays unset, which differs from an empty string.
      if (child.contains(LightMapName::kFar)) name.lightmapFar = child.at(LightMapName::kFar).get<std::string>();
      if (child.contains(LightMapName::kNear)) name.lightmapNear = child.at(LightMapName::kNear).get<std::string>();
    }
    // Reached with a count of 1 or more; for 0 or less the existing list is left alone.
    lightmaps = std::move(read);
  }
  bakedColorSpace = Integer(j, "bakedColorSpace");
  lightmapsMode = Integer(j, "lightmapsMode");
  return j;
}

json& LightMapData::Write(json& j) const {
  j["hasLightMap"] = hasLightMap;
  // Written even when 0: the reader requires it.
  j["lightMapNum"] = static_cast<int>(lightmaps.size());
  for (size_t i = 0; i < lightmaps.size(); ++i) {
    json child = json::object();
    // An unset name writes no key, so it is unset again after reading.
    if (lightmaps[i].lightmapFar) child[LightMapName::kFar] = *lightmaps[i].lightmapFar;
    if (lightmaps[i].lightmapNear) child[LightMapName::kNear] = *lightmaps[i].lightmapNear;
    j["lightMapChild" + std::to_string(i)] = std::move(child);
  }
  j["bakedColorSpace"] = bakedColorSpace;
  j["lightmapsMode"] = lightmapsMode;
  return j;
}

engine::Material* MapRenderSettings::GetSkyBox() const {
  return skybox ? engine::Resources::Load<engine::Material>(*skybox) : nullptr;
}

json& MapRenderSettings::Read(json& j) {
  hasMapSetting = BoolField(j, "hasMapSetting");
  ambientLight = Colour(j, "ambientLight");
  flareFadeSpeed = Number(j, "flareFadeSpeed");
  flareStrength = Number(j, "flareStrength");
  fog = BoolField(j, "fog");
  fogColor = Colour(j, "fogColor");
  fogDensity = Number(j, "fogDensity");
  fogEndDistance = Number(j, "fogEndDistance");
  fogMode = Integer(j, "fogMode");
  fogStartDistance = Number(j, "fogStartDistance");
  haloStrength = Number(j, "haloStrength");
  // The one optional setting here; without the key the member keeps its value, which is unset in a
  // fresh object.
  if (j.contains("skybox")) skybox = j.at("skybox").get<std::string>();
  return j;
}

json& MapRenderSettings::Write(json& j) const {
  j["hasMapSetting"] = hasMapSetting;
  PutColour(j, "ambientLight", ambientLight);
  j["flareFadeSpeed"] = static_cast<double>(flareFadeSpeed);
  j["flareStrength"] = static_cast<double>(flareStrength);
  j["fog"] = fog;
  PutColour(j, "fogColor", fogColor);
  j["fogDensity"] = static_cast<double>(fogDensity);
  j["fogEndDistance"] = static_cast<double>(fogEndDistance);
  j["fogMode"] = fogMode;
  j["fogStartDistance"] = static_cast<double>(fogStartDistance);
  j["haloStrength"] = static_cast<double>(haloStrength);
  if (skybox) j["skybox"] = *skybox;
  return j;
}

bool MapConfig::ReadConfig(const std::string& content) {
  // Read into a copy, so that a broken document changes nothing.
  MapConfig read;
  try {
    json j = json::parse(content);
    // Valid JSON such as [] or 5 parses without error, so the kind of document is checked
    // separately.
    if (!j.is_object()) throw json::type_error::create(302, "the document is not an object", &j);
    read.sceneName = j.at("sceneName").get<std::string>();
    read.mapRenderSet.Read(j);
    read.lightMap.Read(j);
    // Claiming light maps while listing none makes the whole document invalid.
    if (read.lightMap.hasLightMap && read.lightMap.lightmaps.empty()) {
      throw json::out_of_range::create(406, "\"hasLightMap\" without lightmaps", &j);
    }
  } catch (const json::exception& e) {
    engine::Debug::LogError(std::string("scene settings unreadable: ") + e.what());
    return false;
  }
  *this = std::move(read);
  return true;
}

std::string MapConfig::WriteConfig() const {
  // Keys in the order the tools expect.
  nlohmann::ordered_json out;
  out["sceneName"] = sceneName;
  // A plain json object sorts its keys, so the sections are written to temporaries and then copied
  // in the wanted order.
  json render = json::object();
  mapRenderSet.Write(render);
  json light = json::object();
  lightMap.Write(light);
  // A render setting missing from this list never reaches the output, so a key added to
  // MapRenderSettings::Write must be added here too.
  for (const char* key : {"hasMapSetting", "ambientLightr", "ambientLightg", "ambientLightb", "ambientLighta",
                          "flareFadeSpeed", "flareStrength", "fog", "fogColorr", "fogColorg", "fogColorb", "fogColora",
                          "fogDensity", "fogEndDistance", "fogMode", "fogStartDistance", "haloStrength", "skybox"}) {
    // The check is for skybox, which is left out when unset.
    if (render.contains(key)) out[key] = render[key];
  }
  out["hasLightMap"] = light["hasLightMap"];
  out["lightMapNum"] = light["lightMapNum"];
  // Going by number keeps entry 2 before entry 10; sorted as text, \"lightMapChild10\" would come
  // first.
  for (size_t i = 0; i < lightMap.lightmaps.size(); ++i) {
    const std::string key = "lightMapChild" + std::to_string(i);
    out[key] = light[key];
  }
  out["bakedColorSpace"] = light["bakedColorSpace"];
  out["lightmapsMode"] = light["lightmapsMode"];
  return out.dump();
}

// Gives nothing both for a missing asset and for unreadable content; ReadConfig logs the second
// case.
std::optional<MapConfig> MapConfigManager::ReadFile(const std::string& fileName) {
  const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>(SCENE_CONFIG_PATH + fileName);
  if (!text) return std::nullopt;
  MapConfig config;
  if (!config.ReadConfig(std::string(text->text()))) return std::nullopt;
  return config;
}
