/*
 * Keeps the shared list of enabled cameras, converts points between world, viewport and screen
 * space, and performs recorded renders. The conversions chain the view matrix, the projection
 * matrix and the pixel rectangle, each worked out on demand from the current fields unless a
 * matrix or an aspect was set by hand. A render walks the scene for visible objects, notifies
 * them, draws into the target texture if there is one, stores the record and then runs the image
 * effects. The list and the current-camera pointer are process-wide raw pointers, so enabling,
 * disabling and destruction have to keep them up to date.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {
namespace {

// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& Enabled() {
  // Never destroyed: a camera kept by a static object may go after it at exit.
  static auto* cameras = new std::vector<Camera*>;
  return *cameras;
}

Camera*& Current() {
  static Camera* current = nullptr;
  return current;
}

// After 70 renders, renders() holds the last 64 while renderCount() says 70.
constexpr size_t kKeptRenders = 64;

// Goes depth first, parents before children. An inactive object cuts off its whole subtree, but
// one on a masked-out layer does not: its children are still tested by their own layers.
void CollectDrawn(GameObject* go, int mask, std::vector<std::string>& out, std::vector<Ref<GameObject>>& drawn) {
  if (!go->activeInHierarchy()) return;
  if ((mask & (1 << go->layer())) != 0) {
    for (Renderer* r : go->GetComponents<Renderer>()) {
      if (r->enabled()) {
        out.push_back(go->name());
        drawn.emplace_back(go);
        // One enabled renderer is enough; going on would list the object once per renderer.
        break;
      }
    }
  }
  for (const auto& child : go->children()) CollectDrawn(child.get(), mask, out, drawn);
}

}  // namespace

// renders_, render_count_ and image_ keep their defaults, so the copy does not share the other's
// own image. A new field that shapes the view has to be added here by hand.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      fieldOfView(other.fieldOfView),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      rect(other.rect),
      depth(other.depth),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      depthTextureMode(other.depthTextureMode),
      useOcclusionCulling(other.useOcclusionCulling),
      hdr(other.hdr),
      targetTexture(other.targetTexture),
      aspect_set_(other.aspect_set_),
      aspect_(other.aspect_),
      view_set_(other.view_set_),
      view_(other.view_),
      projection_set_(other.projection_set_),
      projection_(other.projection_) {}

// Both shared places hold raw pointers and would dangle if the camera stayed in them.
Camera::~Camera() {
  std::erase(Enabled(), this);
  if (Current() == this) Current() = nullptr;
}

void Camera::OnEnable() {
  auto& list = Enabled();
  // A second entry would make the camera count twice in allCameras() and allCamerasCount().
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject() && c->gameObject()->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so that equal depths keep the order of enabling.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

int Camera::allCamerasCount() {
  int n = 0;
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled()) ++n;
  return n;
}

Camera* Camera::current() { return Current(); }

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  if (RenderTexture* t = targetTexture.get()) {
    w = static_cast<float>(t->width());
    h = static_cast<float>(t->height());
  }
  // Clamping the edges rather than the size cuts off what sticks out: rect {0.5, 0, 1, 1} on a
  // 640x960 screen gives x 320 and width 320, not 640.
  float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
  float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  if (aspect_set_) return aspect_;
  Rect r = pixelRect();
  // A viewport of zero height answers 1 instead of dividing by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

void Camera::set_aspect(float a) {
  aspect_ = a;
  aspect_set_ = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (view_set_) return view_;
  Transform* t = transform();
  if (!t) return Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), Vector3(1, 1, -1));
  // The inverse of the camera's rigid pose (scale does not count), taken
  // directly so that conversions do not lose precision to a general inverse.
  Quaternion inverse = Quaternion::Inverse(t->rotation());
  // Rotating the negated position gives the translation of the inverse. An unrotated camera at (0,
  // 0, -10) puts the world origin at z 10, which the flip below turns into -10.
  Matrix4x4 m = Matrix4x4::TRS(inverse * -t->position(), inverse, Vector3::one());
  // The engine's camera space is right-handed: forward is -z.
  for (int c = 0; c < 4; ++c) m.set(2, c, -m.get(2, c));
  return m;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  if (view_set_) return view_.inverse();
  Transform* t = transform();
  if (!t) return Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), Vector3(1, 1, -1));
  // The -1 scale applies first, undoing the flip of z before rotation and translation.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3(1, 1, -1));
}

void Camera::set_worldToCameraMatrix(const Matrix4x4& m) {
  view_ = m;
  view_set_ = true;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (projection_set_) return projection_;
  Matrix4x4 p;
  float n = nearClipPlane, f = farClipPlane;
  // Equal planes, like a zero orthographic size below, would divide by zero; a tiny value is used
  // instead.
  float depth_range = (f - n) != 0 ? f - n : 1e-6f;
  float a = aspect();
  if (orthographic) {
    float size = orthographicSize != 0 ? orthographicSize : 1e-6f;
    // Size 5 and aspect 2/3 give a half width of 3.33, which this scales to 1, the right edge of
    // clip space.
    p.set(0, 0, 1.0f / (size * a));
    p.set(1, 1, 1.0f / size);
    p.set(2, 2, -2.0f / depth_range);
    p.set(2, 3, -(f + n) / depth_range);
    p.set(3, 3, 1);
  } else {
    // At 60 degrees this is 1.732: a point 5.77 up at depth 10 lands at 5.77 * 1.732 / 10 = 1, the
    // top edge.
    float cot = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    p.set(0, 0, cot / a);
    p.set(1, 1, cot);
    p.set(2, 2, -(f + n) / depth_range);
    p.set(2, 3, -2.0f * f * n / depth_range);
    // Puts -z, the distance in front, into w, so that the perspective divide shrinks what is
    // farther away.
    p.set(3, 2, -1);
  }
  return p;
}

void Camera::set_projectionMatrix(const Matrix4x4& m) {
  projection_ = m;
  projection_set_ = true;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 cam = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector3 ndc = projectionMatrix().MultiplyPoint(cam);
  // Clip space runs -1..1, the viewport 0..1. The z is taken from camera space, not from the
  // projected depth, so it stays in world units and is negative behind the camera.
  return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, -cam.z};
}

void Camera::NearFar(Vector2 viewport, Vector3& near_point, Vector3& far_point) const {
  Matrix4x4 inverse = projectionMatrix().inverse();
  float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1;
  // In clip space the near plane is z -1 and the far plane z 1.
  near_point = inverse.MultiplyPoint({x, y, -1});
  far_point = inverse.MultiplyPoint({x, y, 1});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector3 n, f;
  NearFar(viewport, n, f);
  // The point on the line through both planes that lies `viewport.z` in front.
  float span = f.z - n.z;
  // With planes at 0.3 and 1000 and a wanted depth of 10, t is (-10 + 0.3) / -999.7, about 0.0097.
  // It is not clamped, so depths outside the planes extrapolate along the same line.
  float t = span != 0 ? (-viewport.z - n.z) / span : 0;
  Vector3 cam = n + (f - n) * t;
  return cameraToWorldMatrix().MultiplyPoint3x4(cam);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect r = pixelRect();
  // A viewport without width or height maps to 0 on that axis.
  return {r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Running from the near point to the far point, not from the camera's position, lets one formula
// serve both lenses; viewport.z is ignored.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  Vector3 n, f;
  NearFar(viewport, n, f);
  Matrix4x4 to_world = cameraToWorldMatrix();
  Vector3 wn = to_world.MultiplyPoint3x4(n);
  return Ray(wn, to_world.MultiplyPoint3x4(f) - wn);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera::TargetPainter& Camera::Painter() {
  static TargetPainter painter;
  return painter;
}

void Camera::SetTargetPainter(TargetPainter painter) { Painter() = std::move(painter); }

void Camera::Render() {
  // Kept so that a Render() started inside this one, say by an OnWillRenderObject handler, gives
  // current() back to the outer camera.
  Camera* previous = Current();
  Current() = this;
  RenderRecord record;
  record.frame = Time::frameCount();
  record.cullingMask = cullingMask;
  record.clearFlags = clearFlags;
  std::vector<Ref<GameObject>> drawn;
  // The walk is finished before a message goes out, so handlers that change the hierarchy do not
  // disturb it. An object destroyed by an earlier handler is not messaged, yet its name stays in
  // the record.
  for (const auto& root : GameObject::SceneRoots()) CollectDrawn(root.get(), cullingMask, record.objects, drawn);
  // Objects about to be drawn hear of it first (a water renders its passes from here).
  for (const auto& go : drawn)
    if (go) go->SendMessage("OnWillRenderObject");
  if (RenderTexture* t = targetTexture.get()) {
    record.target = t->name();
    t->RecordDraw("camera " + name());
    if (const TargetPainter& paint = Painter()) paint(*this, *t);
  }
  // The oldest record goes first. References into renders() do not outlive the next Render().
  if (renders_.size() >= kKeptRenders) renders_.erase(renders_.begin());
  renders_.push_back(std::move(record));
  ++render_count_;
  RunImageEffects();
  Current() = previous;
}

void Camera::RunImageEffects() {
  std::vector<ImageEffectReceiver*> effects;
  // ImageEffectReceiver is no Component, so a cross cast finds it; the Behaviour side tells
  // whether it is enabled.
  for (Component* c : gameObject()->GetComponents<Component>()) {
    auto* b = dynamic_cast<Behaviour*>(c);
    auto* e = dynamic_cast<ImageEffectReceiver*>(c);
    if (b != nullptr && e != nullptr && b->isActiveAndEnabled()) effects.push_back(e);
  }
  if (effects.empty()) return;
  // An empty viewport still gets an image of one pixel per side.
  int w = std::max(1, pixelWidth());
  int h = std::max(1, pixelHeight());
  // The image is reused between renders and replaced when the pixel size changes.
  if (!image_ || image_->width() != w || image_->height() != h) {
    if (image_) Object::DestroyImmediate(image_.get());
    image_ = RenderTexture::Create(w, h, 24);
    image_->set_name(name() + " image");
  }
  image_->RecordDraw("camera " + name());
  RenderTexture* source = image_.get();
  for (size_t i = 0; i < effects.size(); ++i) {
    bool last = i + 1 == effects.size();
    // Three effects run from image_ to temporary A, to temporary B, to the target; a null target
    // means the screen.
    RenderTexture* dest = last ? targetTexture.get() : RenderTexture::GetTemporary(w, h);
    effects[i]->OnRenderImage(source, dest);
    // A temporary goes back once the next effect has read it; image_ is kept for the next render.
    if (source != image_.get()) RenderTexture::ReleaseTemporary(source);
    source = dest;
  }
}

}  // namespace engine
