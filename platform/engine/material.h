#pragma once
// Material records: which shader, which textures and property values, which
// keywords and which render queue the game asked for. Nothing is drawn, so
// tests assert on these values.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/math.h"
#include "engine/shader.h"
#include "engine/texture.h"

namespace engine {

class Material final : public Asset {
 public:
  static constexpr const char* kMainTexture = "_MainTex";
  static constexpr const char* kMainColor = "_Color";
  // A renderQueue of -1 follows the shader's queue.
  static constexpr int kShaderQueue = -1;

  // New run-time materials owned by the asset store.
  static Material* Create(Shader* shader);
  // A copy of `source` (its name, shader, properties, keywords and queue).
  static Material* Create(const Material& source);

  explicit Material(Shader* shader);
  Material(const Material& other) = default;

  Shader* shader() const { return shader_; }
  void set_shader(Shader* shader) { shader_ = shader; }

  Texture* mainTexture() const { return GetTexture(kMainTexture); }
  void set_mainTexture(Texture* texture) { SetTexture(kMainTexture, texture); }
  Color color() const { return GetColor(kMainColor); }
  void set_color(Color c) { SetColor(kMainColor, c); }

  // Unset properties read as 0, white, zero vectors and no texture.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  Vector4 GetVector(std::string_view name) const;
  // Unset matrices read as the identity.
  void SetMatrix(std::string_view name, const Matrix4x4& value);
  Matrix4x4 GetMatrix(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* texture);
  Texture* GetTexture(std::string_view name) const;
  // Placement of a texture property: scale (1, 1) and offset (0, 0) unless set.
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;
  // The same by the number of a property name (Shader::PropertyToID).
  void SetFloat(int nameID, float value) { SetFloat(Shader::PropertyName(nameID), value); }
  float GetFloat(int nameID) const { return GetFloat(Shader::PropertyName(nameID)); }
  void SetVector(int nameID, Vector4 value) { SetVector(Shader::PropertyName(nameID), value); }
  Vector4 GetVector(int nameID) const { return GetVector(Shader::PropertyName(nameID)); }
  // Whether a value was set under that name (the records know no shader source).
  bool HasProperty(std::string_view name) const;
  void CopyPropertiesFromMaterial(const Material& other);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
  void set_shaderKeywords(const std::vector<std::string>& keywords) { keywords_ = {keywords.begin(), keywords.end()}; }

  int renderQueue() const;
  void set_renderQueue(int queue) { render_queue_ = queue < 0 ? kShaderQueue : queue; }

 private:
  Shader* shader_ = nullptr;  // shaders are never destroyed
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, Matrix4x4, std::less<>> matrices_;
  std::map<std::string, Ref<Texture>, std::less<>> textures_;
  std::map<std::string, Vector2, std::less<>> texture_offsets_;
  std::map<std::string, Vector2, std::less<>> texture_scales_;
  std::set<std::string, std::less<>> keywords_;
  int render_queue_ = kShaderQueue;
};

}  // namespace engine
