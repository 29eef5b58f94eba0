/*
 * Keeps a material's values in one map for each kind, so a float and a colour may share a name
 * without touching each other. Setters write through Put, and most getters read through Find,
 * which answers an unset name with a default and adds no entry. Setting a colour or a texture also
 * calls NoteDrawnChange, even when the value is the same as before.
 */
#include "engine/material.h"

#include <memory>

#include "engine/drawn_changes.h"

namespace engine {
namespace {

// Returns a copy, so the fallback may be a temporary. The maps' std::less<> lets a string_view be
// looked up without building a string.
template <class Map, class T>
T Find(const Map& map, std::string_view name, T fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : T(it->second);
}

// Builds a string key only for a new name; a known one has its value replaced in place.
template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
  auto it = map.find(name);
  if (it == map.end()) map.emplace(std::string(name), std::move(value));
  else it->second = std::move(value);
}

}  // namespace

Material* Material::Create(Shader* shader) { return Assets::Create<Material>(shader); }

Material* Material::Create(const Material& source) { return Assets::Adopt(std::make_unique<Material>(source)); }

// A null shader is allowed: the name is then empty and renderQueue falls back to the geometry
// queue.
Material::Material(Shader* shader) : Asset(shader ? shader->name() : std::string()), shader_(shader) {}

void Material::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
float Material::GetFloat(std::string_view name) const { return Find(floats_, name, 0.0f); }
void Material::SetColor(std::string_view name, Color value) {
  Put(colors_, name, value);
  NoteDrawnChange();
}
Color Material::GetColor(std::string_view name) const { return Find(colors_, name, Color::white()); }
void Material::SetVector(std::string_view name, Vector4 value) { Put(vectors_, name, value); }
Vector4 Material::GetVector(std::string_view name) const { return Find(vectors_, name, Vector4()); }
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) { Put(matrices_, name, value); }
Matrix4x4 Material::GetMatrix(std::string_view name) const { return Find(matrices_, name, Matrix4x4::identity()); }
void Material::SetTexture(std::string_view name, Texture* texture) {
  // Null is stored as well: GetTexture then answers as for an unset name, but HasProperty says
  // true.
  Put(textures_, name, Ref<Texture>(texture));
  NoteDrawnChange();
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) { Put(texture_offsets_, name, offset); }
Vector2 Material::GetTextureOffset(std::string_view name) const { return Find(texture_offsets_, name, Vector2()); }
void Material::SetTextureScale(std::string_view name, Vector2 scale) { Put(texture_scales_, name, scale); }
Vector2 Material::GetTextureScale(std::string_view name) const { return Find(texture_scales_, name, Vector2::one()); }

Texture* Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

// Texture offsets and scales do not count: a name with only a scale set is reported as absent.
bool Material::HasProperty(std::string_view name) const {
  return floats_.count(name) || colors_.count(name) || vectors_.count(name) || matrices_.count(name) ||
         textures_.count(name);
}

// Replaces each map whole, so a value set only here is lost. The shader, the name and the render
// queue stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  floats_ = other.floats_;
  colors_ = other.colors_;
  vectors_ = other.vectors_;
  matrices_ = other.matrices_;
  textures_ = other.textures_;
  texture_offsets_ = other.texture_offsets_;
  texture_scales_ = other.texture_scales_;
  keywords_ = other.keywords_;
}

void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }

void Material::DisableKeyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

// A queue set on the material wins, 0 included. Otherwise the shader is asked at each call, so a
// later set_shader changes the answer.
int Material::renderQueue() const {
  if (render_queue_ != kShaderQueue) return render_queue_;
  return shader_ ? shader_->renderQueue() : Shader::kGeometryQueue;
}

}  // namespace engine
