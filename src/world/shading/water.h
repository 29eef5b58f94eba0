#pragma once
// A water plane of the 3D scenes: planar reflection and refraction of the
// scene rendered into textures for the water's material (the viewing camera
// mirrored about the plane, each pass camera's near plane replaced by the
// water plane through an oblique projection), the shader variant chosen by
// global keywords, the normal-map offsets scrolled over time and the first
// scene light fed to the material. Headless, the passes are camera renders
// that record what they would draw.
#include <map>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/layer_mask.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"

class RenderQueue;

class Water : public engine::Behaviour {
 public:
  enum class WaterMode { Simple = 0, Reflective = 1, Refractive = 2, RefleAndRefra = 3 };

  WaterMode m_WaterMode = WaterMode::Reflective;
  int m_TextureSize = 256;
  float m_ClipPlaneOffset = 0.07f;
  float Speed = 1.0f;  // 0.05..5
  int m_ReflectLayers = -1;
  int m_RefractLayers = -1;

  Water();
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override {}
  // Sent by each camera about to draw the water.
  void OnWillRenderObject();

  void changeMode();
  WaterMode FindHardwareWaterSupport() const;
  WaterMode GetWaterMode() const { return m_WaterMode; }
  void CreateWaterObjects(engine::Camera* currentCamera, engine::Camera*& reflectionCamera,
                          engine::Camera*& refractionCamera);
  static void UpdateCameraModes(engine::Camera* src, engine::Camera* dest);
  static engine::Matrix4x4 CalculateReflectionMatrix(engine::Vector4 plane);
  engine::Vector4 CameraSpacePlane(engine::Camera* cam, engine::Vector3 pos, engine::Vector3 normal, float sideSign) const;
  static engine::Matrix4x4 CalculateObliqueMatrix(engine::Matrix4x4 projection, engine::Vector4 clipPlane);
  static float sgn(float a) { return a > 0 ? 1.0f : a < 0 ? -1.0f : 0.0f; }
  static void SetLayerRecursive(engine::Transform* t, int layer);
  static engine::Material* getMaterial(engine::Renderer* r) { return r ? r->sharedMaterial() : nullptr; }

  engine::Vector4 texOffsets() const { return _TexOffsets; }
  engine::RenderTexture* reflectionTexture() const { return m_ReflectionTexture.get(); }
  engine::RenderTexture* refractionTexture() const { return m_RefractionTexture.get(); }
  size_t passCameraCount() const { return m_ReflectionCameras.size() + m_RefractionCameras.size(); }
  static bool insideWater() { return s_InsideWater; }

 private:
  bool HasMaterial() const;
  void MakeTexture(engine::Ref<engine::RenderTexture>& texture, int& oldSize, const char* name);
  engine::Camera* PassCamera(std::map<int64_t, engine::Ref<engine::Camera>>& cameras, engine::Camera* viewer,
                             const char* name);

  std::map<int64_t, engine::Ref<engine::Camera>> m_ReflectionCameras;
  std::map<int64_t, engine::Ref<engine::Camera>> m_RefractionCameras;
  engine::Ref<RenderQueue> _renderQueue;
  engine::Ref<engine::RenderTexture> m_ReflectionTexture;
  engine::Ref<engine::RenderTexture> m_RefractionTexture;
  int m_OldReflectionTextureSize = 0;
  int m_OldRefractionTextureSize = 0;
  engine::Vector4 _NormapScroll{0.002f, 0.006f, -0.01f, 0.03f};
  engine::Vector4 _TexOffsets{0, 0, 0, 0};
  static inline bool s_InsideWater = false;
};
