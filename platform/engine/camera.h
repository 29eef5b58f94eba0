#pragma once
// Cameras: what they look at (projection, viewport, layers, target) is real
// maths on the object's transform; rendering is recorded, not drawn.
//
// Camera space looks down -z, as the engine's: a point `d` units in front of
// the camera has camera-space z = -d. Screen points are pixels from the
// bottom left of the screen (or of the target texture); viewport points run
// 0..1 over the camera's own rectangle; the z of both is the distance in
// front of the camera.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ray.h"
#include "engine/render_texture.h"

namespace engine {

// The engine's numbering.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };

// A behaviour on a camera's object that receives the camera's finished image
// and writes the image shown (`destination` null: the screen). Enabled ones
// run in component order after each Render, each reading the one before.
class ImageEffectReceiver {
 public:
  virtual ~ImageEffectReceiver() = default;
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

class Camera : public Behaviour {
 public:
  struct RenderRecord {
    int frame = 0;
    std::string target;  // the target texture's name; empty for the screen
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Objects drawn: active, with an enabled renderer, on a layer in the mask.
    std::vector<std::string> objects;
  };

  Camera() = default;
  // A copy looks the same way but has rendered nothing yet.
  Camera(const Camera& other);
  ~Camera() override;

  // The first enabled camera tagged "MainCamera" (in the order they were enabled), or null.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order: by depth, then in the order they were enabled.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();
  // The camera inside Render(), else null.
  static Camera* current();

  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height, in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};  // normalised viewport on the screen or target
  float depth = 0;        // drawing order: higher draws later, on top
  int cullingMask = -1;   // layers drawn
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color::FromBytes(49, 77, 121, 5);
  DepthTextureMode depthTextureMode = DepthTextureMode::None;
  bool useOcclusionCulling = true;
  bool hdr = false;
  Ref<RenderTexture> targetTexture;

  // The viewport in pixels of the screen (or of the target texture), clamped to it.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the viewport unless set.
  float aspect() const;
  void set_aspect(float a);
  void ResetAspect() { aspect_set_ = false; }

  Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& m);
  void ResetWorldToCameraMatrix() { view_set_ = false; }
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;
  void set_projectionMatrix(const Matrix4x4& m);
  void ResetProjectionMatrix() { projection_set_ = false; }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point (parallel to the view axis when orthographic).
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Draws once now (enabled or not) into the target texture or the screen: recorded,
  // then passed through the image effects on the camera's object.
  void Render();
  const std::vector<RenderRecord>& renders() const { return renders_; }
  int renderCount() const { return render_count_; }

  // What draws a camera's picture into its target texture. Nothing does by
  // default (renders are only recorded); a harness that can draw installs one
  // so that screenshots and render-to-texture results hold pixels. Null removes it.
  using TargetPainter = std::function<void(const Camera& camera, RenderTexture& target)>;
  static void SetTargetPainter(TargetPainter painter);

  void VisitRefs(RefVisitor& v) override { v.Visit(targetTexture); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static TargetPainter& Painter();
  // Camera-space points on the near and far planes under a viewport point.
  void NearFar(Vector2 viewport, Vector3& near_point, Vector3& far_point) const;

  bool aspect_set_ = false;
  float aspect_ = 1;
  bool view_set_ = false;
  Matrix4x4 view_;
  bool projection_set_ = false;
  Matrix4x4 projection_;
  void RunImageEffects();

  std::vector<RenderRecord> renders_;
  int render_count_ = 0;
  Ref<RenderTexture> image_;  // the camera's own image, before its effects
};

}  // namespace engine
