/*
 * Holds process-wide tables of shaders, global keywords and property names. Shaders and property
 * numbers are created on first request and then reused, so repeated lookups give the same pointer
 * or number.
 */
#include "engine/shader.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine {
namespace {

struct ShaderState {
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  std::set<std::string, std::less<>> keywords;
  std::map<std::string, int, std::less<>> property_ids;
  std::vector<std::string> property_names;
};

// Never destroyed: materials and widgets torn down at exit may still read shaders.
ShaderState& ShaderStore() {
  static auto* state = new ShaderState;
  return *state;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& shaders = ShaderStore().shaders;
  auto it = shaders.find(name);
  if (it != shaders.end()) return it->second.get();
  // The queue is chosen once, when the record is made: "UI/Transparent" gets 3000, "Diffuse" 2000.
  // The match is case-sensitive.
  int queue = name.find("Transparent") != std::string_view::npos ? kTransparentQueue : kGeometryQueue;
  auto shader = std::make_unique<Shader>(std::string(name), queue);
  Shader* raw = shader.get();
  // The map owns the shader through a unique_ptr, so the returned pointer stays valid as more are
  // added.
  shaders.emplace(std::string(name), std::move(shader));
  return raw;
}

int Shader::PropertyToID(std::string_view name) {
  auto& state = ShaderStore();
  auto it = state.property_ids.find(name);
  if (it != state.property_ids.end()) return it->second;
  // The number is the name's index in property_names: the first name gets 0, the next 1. Names are
  // only appended, which keeps earlier numbers valid.
  const int id = static_cast<int>(state.property_names.size());
  state.property_names.emplace_back(name);
  state.property_ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  const auto& names = ShaderStore().property_names;
  return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : none;
}

void Shader::EnableKeyword(std::string_view keyword) { ShaderStore().keywords.emplace(keyword); }

void Shader::DisableKeyword(std::string_view keyword) {
  auto& k = ShaderStore().keywords;
  if (auto it = k.find(keyword); it != k.end()) k.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
  auto& k = ShaderStore().keywords;
  return k.find(keyword) != k.end();
}

}  // namespace engine
