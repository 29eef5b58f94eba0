#include "engine/shader.h"

#include <map>
#include <memory>
#include <set>

namespace engine {
namespace {

struct ShaderState {
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  std::set<std::string, std::less<>> keywords;
};

// Never destroyed: materials and widgets torn down at exit may still read shaders.
ShaderState& State() {
  static auto* state = new ShaderState;
  return *state;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& shaders = State().shaders;
  auto it = shaders.find(name);
  if (it != shaders.end()) return it->second.get();
  int queue = name.find("Transparent") != std::string_view::npos ? kTransparentQueue : kGeometryQueue;
  auto shader = std::make_unique<Shader>(std::string(name), queue);
  Shader* raw = shader.get();
  shaders.emplace(std::string(name), std::move(shader));
  return raw;
}

void Shader::EnableKeyword(std::string_view keyword) { State().keywords.emplace(keyword); }

void Shader::DisableKeyword(std::string_view keyword) {
  auto& k = State().keywords;
  if (auto it = k.find(keyword); it != k.end()) k.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
  auto& k = State().keywords;
  return k.find(keyword) != k.end();
}

}  // namespace engine
