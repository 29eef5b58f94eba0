/*
 * Renders what a water plane reflects and refracts into textures for each camera about to draw it,
 * and scrolls the surface offsets every frame. Start settles the mode and the shader keywords, so
 * the wanted mode has to be set before it runs. On a camera's message, OnWillRenderObject takes
 * textures and per-viewer cameras from CreateWaterObjects, gives them their matrices, renders them
 * and hands the textures to the shared material. A static flag common to all waters keeps those
 * renders from starting passes of their own. OnDisable frees what the passes made, and a later
 * draw makes it again.
 */
#include "world/shading/water.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/shader.h"
#include "engine/skybox.h"
#include "engine/system_info.h"
#include "engine/time.h"
#include "world/shading/game_light.h"
#include "world/shading/render_queue.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Treats v as a column vector and leaves w undivided, because CalculateObliqueMatrix needs all
// four components for its product with the plane.
Vector4 Mul(const Matrix4x4& m, Vector4 v) {
  Vector4 r;
  float in[4] = {v.x, v.y, v.z, v.w};
  float out[4] = {};
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) out[row] += m.get(row, c) * in[c];
  r = Vector4(out[0], out[1], out[2], out[3]);
  return r;
}

// Takes off at most one whole unit, so that an offset does not grow without end: 1.25 gives 0.25,
// -1.25 gives -0.25 and exactly 1 gives 0. The result lies between -1 and 1 as long as the input
// lies between -2 and 2, so one frame's step has to stay below a unit.
float Wrap(float v) {
  if (v >= 1.0f) return v - 1.0f;
  if (v <= -1.0f) return v + 1.0f;
  return v;
}

}  // namespace

// OnWillRenderObject overrides nothing, so it is reached by this string, which has to match the
// message the cameras send.
Water::Water() { RegisterMethod("OnWillRenderObject", &Water::OnWillRenderObject); }

void Water::Start() {
  _renderQueue = gameObject()->GetComponent<RenderQueue>();
  int layer = engine::LayerMask::NameToLayer("Water");
  // A negative number means that no layer has this name; the object then keeps the layer it has.
  if (layer >= 0) gameObject()->set_layer(layer);
  changeMode();
}

bool Water::HasMaterial() const {
  auto* r = gameObject()->GetComponent<engine::Renderer>();
  return r != nullptr && r->sharedMaterial() != nullptr;
}

Water::WaterMode Water::FindHardwareWaterSupport() const {
  if (!engine::SystemInfo::supportsRenderTextures() || !HasMaterial()) return WaterMode::Simple;
  return m_WaterMode;
}

// Stores the mode that can run over the one asked for, so after a fallback a later call starts
// from Simple. Each keyword is written either on or off, which clears what a former mode left:
// RefleAndRefra turns two on and WATER_SIMPLE off. The keywords are global, so the last water to
// call this decides for all of them.
void Water::changeMode() {
  m_WaterMode = FindHardwareWaterSupport();
  bool simple = m_WaterMode == WaterMode::Simple;
  bool reflect = m_WaterMode == WaterMode::Reflective || m_WaterMode == WaterMode::RefleAndRefra;
  bool refract = m_WaterMode == WaterMode::Refractive || m_WaterMode == WaterMode::RefleAndRefra;
  auto set = [](const char* keyword, bool on) {
    if (on)
      engine::Shader::EnableKeyword(keyword);
    else
      engine::Shader::DisableKeyword(keyword);
  };
  set("WATER_SIMPLE", simple);
  set("WATER_REFLECTIVE", reflect);
  set("WATER_REFRACTIVE", refract);
}

void Water::OnWillRenderObject() {
  auto* r = gameObject()->GetComponent<engine::Renderer>();
  engine::Camera* cam = engine::Camera::current();
  // While one water renders its passes, another water seen in them returns here, which ends the
  // recursion. These exits come before the flag is set, so they leave it as it was.
  if (!enabled() || r == nullptr || !r->enabled() || r->sharedMaterial() == nullptr || cam == nullptr || s_InsideWater)
    return;
  if (m_WaterMode == WaterMode::Simple) return;
  s_InsideWater = true;
  engine::Camera* reflectionCamera = nullptr;
  engine::Camera* refractionCamera = nullptr;
  CreateWaterObjects(cam, reflectionCamera, refractionCamera);
  Vector3 pos = transform()->position();
  Vector3 normal = transform()->up();
  engine::Material* material = r->sharedMaterial();
  const int waterLayer = 4;
  if (reflectionCamera) UpdateCameraModes(cam, reflectionCamera);
  if (refractionCamera) UpdateCameraModes(cam, refractionCamera);

  if (reflectionCamera) {
    // The plane holds the points where dot(normal, p) + d is 0, raised along the normal by the
    // offset: level water at height 0 with an offset of 0.07 gives d = -0.07.
    float d = -Vector3::Dot(normal, pos) - m_ClipPlaneOffset;
    Vector4 plane(normal.x, normal.y, normal.z, d);
    Matrix4x4 reflection = CalculateReflectionMatrix(plane);
    Vector3 oldPos = cam->transform()->position();
    Vector3 newPos = reflection.MultiplyPoint(oldPos);
    // World points are mirrored first and then seen through the viewer's own matrix. This has to
    // be set before CameraSpacePlane, which reads the matrix back from the pass camera.
    reflectionCamera->set_worldToCameraMatrix(cam->worldToCameraMatrix() * reflection);
    Vector4 clip = CameraSpacePlane(reflectionCamera, pos, normal, 1.0f);
    // Starts from the viewer's projection rather than the pass camera's last one, so the clipping
    // does not build up from frame to frame.
    reflectionCamera->set_projectionMatrix(CalculateObliqueMatrix(cam->projectionMatrix(), clip));
    reflectionCamera->cullingMask = ~(1 << waterLayer) & m_ReflectLayers;
    if (RenderQueue* queue = _renderQueue.get()) {
      int layer = engine::LayerMask::NameToLayer("Reflection");
      if (layer >= 0) {
        queue->setLayer(layer);
        // Replaces the mask made from m_ReflectLayers, which has no say once a queue and its layer
        // are there.
        reflectionCamera->cullingMask = 1 << layer;
      }
    }
    reflectionCamera->targetTexture = m_ReflectionTexture.get();
    // Winding is a drawing switch; nothing is drawn here.
    reflectionCamera->transform()->set_position(newPos);
    Vector3 euler = cam->transform()->eulerAngles();
    // For level water the mirrored view tilts the other way: a pitch of 30 becomes -30.
    reflectionCamera->transform()->set_eulerAngles(Vector3(-euler.x, euler.y, euler.z));
    reflectionCamera->Render();
    if (RenderQueue* queue = _renderQueue.get()) queue->resetLayer();
    reflectionCamera->transform()->set_position(oldPos);
    // One texture serves all viewers although the cameras are kept per viewer; each viewer refills
    // it just before it draws the water.
    material->SetTexture("_ReflectionMap", m_ReflectionTexture.get());
  }
  if (refractionCamera) {
    refractionCamera->set_worldToCameraMatrix(cam->worldToCameraMatrix());
    // The sign -1 turns the plane round, so this pass keeps what lies below the water where the
    // reflection keeps what lies above.
    Vector4 clip = CameraSpacePlane(refractionCamera, pos, normal, -1.0f);
    refractionCamera->set_projectionMatrix(CalculateObliqueMatrix(cam->projectionMatrix(), clip));
    refractionCamera->cullingMask = ~(1 << waterLayer) & m_RefractLayers;
    refractionCamera->targetTexture = m_RefractionTexture.get();
    refractionCamera->transform()->set_position(cam->transform()->position());
    refractionCamera->transform()->set_rotation(cam->transform()->rotation());
    refractionCamera->Render();
    material->SetTexture("_RefractionMap", m_RefractionTexture.get());
  }
  s_InsideWater = false;
}

void Water::MakeTexture(engine::Ref<engine::RenderTexture>& texture, int& oldSize, const char* name) {
  // Testing the texture as well as the size matters after OnDisable, when the old size may still
  // match but the texture is gone.
  if (texture && oldSize == m_TextureSize) return;
  if (texture) engine::Object::DestroyImmediate(texture.get());
  engine::RenderTexture* t = engine::RenderTexture::Create(m_TextureSize, m_TextureSize, 16);
  t->set_name(std::string(name) + std::to_string(GetInstanceID()));
  texture = t;
  oldSize = m_TextureSize;
}

engine::Camera* Water::PassCamera(std::map<int64_t, engine::Ref<engine::Camera>>& cameras, engine::Camera* viewer,
                                  const char* name) {
  // Indexing adds an empty slot for a new viewer. The reference stays valid if the map grows, so
  // the camera made below can be stored through it.
  auto& slot = cameras[viewer->GetInstanceID()];
  if (slot) return slot.get();
  auto* go = engine::GameObject::Create(std::string(name) + std::to_string(GetInstanceID()) + " for " +
                                        std::to_string(viewer->GetInstanceID()));
  auto* cam = go->AddComponent<engine::Camera>();
  go->AddComponent<engine::Skybox>();
  // A disabled camera draws when OnWillRenderObject calls Render, not by itself every frame.
  cam->set_enabled(false);
  go->transform()->set_position(transform()->position());
  go->transform()->set_rotation(transform()->rotation());
  slot = cam;
  return cam;
}

void Water::CreateWaterObjects(engine::Camera* currentCamera, engine::Camera*& reflectionCamera,
                               engine::Camera*& refractionCamera) {
  // Null tells the caller to skip that pass.
  reflectionCamera = nullptr;
  refractionCamera = nullptr;
  bool reflect = m_WaterMode == WaterMode::Reflective || m_WaterMode == WaterMode::RefleAndRefra;
  bool refract = m_WaterMode == WaterMode::Refractive || m_WaterMode == WaterMode::RefleAndRefra;
  if (reflect) {
    MakeTexture(m_ReflectionTexture, m_OldReflectionTextureSize, "__WaterReflection");
    reflectionCamera = PassCamera(m_ReflectionCameras, currentCamera, "Water Refl Camera id");
  }
  if (refract) {
    MakeTexture(m_RefractionTexture, m_OldRefractionTextureSize, "__WaterRefraction");
    refractionCamera = PassCamera(m_RefractionCameras, currentCamera, "Water Refr Camera id");
  }
}

void Water::UpdateCameraModes(engine::Camera* src, engine::Camera* dest) {
  if (dest == nullptr) return;
  dest->clearFlags = src->clearFlags;
  dest->backgroundColor = src->backgroundColor;
  if (src->clearFlags == engine::CameraClearFlags::Skybox) {
    auto* sky = src->gameObject()->GetComponent<engine::Skybox>();
    auto* mysky = dest->gameObject()->GetComponent<engine::Skybox>();
    if (mysky != nullptr) {
      // Without this, a viewer that lost its skybox would still get the material copied for an
      // earlier frame.
      if (sky == nullptr || !sky->material) {
        mysky->set_enabled(false);
      } else {
        mysky->set_enabled(true);
        mysky->material = sky->material;
      }
    }
  }
  dest->farClipPlane = src->farClipPlane;
  dest->nearClipPlane = src->nearClipPlane;
  dest->orthographic = src->orthographic;
  dest->fieldOfView = src->fieldOfView;
  dest->set_aspect(src->aspect());
  dest->orthographicSize = src->orthographicSize;
}

// Needs a normal of unit length; a longer one would scale as well as mirror. For the plane (0, 1,
// 0, -0.07) the second row becomes 0, -1, 0, 0.14, so a height of 5 turns into -4.86.
Matrix4x4 Water::CalculateReflectionMatrix(Vector4 p) {
  Matrix4x4 m = Matrix4x4::identity();
  float a[4] = {p.x, p.y, p.z, p.w};
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 4; ++c) m.set(row, c, (row == c ? 1.0f : 0.0f) - 2.0f * a[row] * a[c]);
  m.set(3, 0, 0);
  m.set(3, 1, 0);
  m.set(3, 2, 0);
  m.set(3, 3, 1);
  return m;
}

Vector4 Water::CameraSpacePlane(engine::Camera* cam, Vector3 pos, Vector3 normal, float sideSign) const {
  Vector3 offsetPos = pos + normal * m_ClipPlaneOffset;
  Matrix4x4 m = cam->worldToCameraMatrix();
  Vector3 cpos = m.MultiplyPoint(offsetPos);
  // A direction takes no translation, hence MultiplyVector. The sign also flips the distance
  // computed from this normal, so both signs describe the same plane with opposite sides kept.
  Vector3 cnormal = m.MultiplyVector(normal).normalized() * sideSign;
  return Vector4(cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal));
}

// Rewrites just the third row, so x, y and w, and with them the place on screen, stay as they
// were. q is the corner of the far plane on the side c faces. With the scale s, dot(cs, q) is 2
// and q keeps a depth of 2 - 1 = 1, while a point on the plane gets 0 - w, the near limit.
Matrix4x4 Water::CalculateObliqueMatrix(Matrix4x4 projection, Vector4 c) {
  Vector4 q = Mul(projection.inverse(), Vector4(sgn(c.x), sgn(c.y), 1.0f, 1.0f));
  float dot = Dot(c, q);
  // The scale below would divide by zero, so the plain projection is used.
  if (dot == 0) return projection;
  float s = 2.0f / dot;
  Vector4 cs(c.x * s, c.y * s, c.z * s, c.w * s);
  projection.set(2, 0, cs.x - projection.get(3, 0));
  projection.set(2, 1, cs.y - projection.get(3, 1));
  projection.set(2, 2, cs.z - projection.get(3, 2));
  projection.set(2, 3, cs.w - projection.get(3, 3));
  return projection;
}

void Water::SetLayerRecursive(engine::Transform* t, int layer) {
  if (t == nullptr) return;
  t->gameObject()->SetLayerRecursively(layer);
}

void Water::Update() {
  engine::Material* m = getMaterial(gameObject()->GetComponent<engine::Renderer>());
  if (m == nullptr) return;
  float k = engine::Time::deltaTime() * Speed;
  // Comes before the light checks, so the offsets move on even while there is no light to write to
  // the material.
  _TexOffsets = Vector4(Wrap(_TexOffsets.x + _NormapScroll.x * k), Wrap(_TexOffsets.y + _NormapScroll.y * k),
                        Wrap(_TexOffsets.z + _NormapScroll.z * k), Wrap(_TexOffsets.w + _NormapScroll.w * k));
  if (!GameLight::isInstance()) return;
  const auto& lights = GameLight::Instance().GetLightInfo();
  if (lights.empty() || !lights.front()) return;
  LightSource* light = lights.front().get();
  m->SetFloat("gTexSize", static_cast<float>(m_TextureSize));
  m->SetVector("gTexOffsets", _TexOffsets);
  Vector3 p = light->transform()->position();
  m->SetVector("_LightPosW", Vector4(p.x, p.y, p.z, 0));
  m->SetVector("_LightMtrl", Vector4(light->lightColor.r, light->lightColor.g, light->lightColor.b, light->lightColor.a));
  m->SetFloat("_SpecPower", light->Intensity);
  m->SetFloat("_Range", light->range);
}

void Water::OnDisable() {
  if (m_ReflectionTexture) engine::Object::DestroyImmediate(m_ReflectionTexture.get());
  if (m_RefractionTexture) engine::Object::DestroyImmediate(m_RefractionTexture.get());
  m_ReflectionTexture = nullptr;
  m_RefractionTexture = nullptr;
  for (auto* cams : {&m_ReflectionCameras, &m_RefractionCameras}) {
    // Destroying the whole game object takes the skybox along with the camera. The map is emptied
    // after the loop, so nothing is erased while it is being walked.
    for (auto& [id, cam] : *cams)
      if (cam) engine::Object::DestroyImmediate(cam->gameObject());
    cams->clear();
  }
}
