/*
 * Checks the camera's conversions against screen positions worked out by hand, then the order of
 * the camera lists and what a render records. The tests share a fixture with a 640x960 screen, so
 * a full viewport has an aspect of 2/3 and its centre at (320, 480). Conversions are read straight
 * after a camera is set up, while the two render tests first step one frame and then call Render()
 * themselves.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/layer_mask.h"
#include "engine/player.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/screen.h"

namespace engine {
namespace {

// Compares each axis on its own, with an absolute tolerance; `what` tells which of a row's checks
// failed.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

class CameraTest : public ::testing::Test {
 protected:
  // player_ is a member, so it is already built when this body sets the resolution.
  CameraTest() { Screen::SetResolution(640, 960); }

  // The camera counts as enabled at once: tests read main() and allCameras() without stepping a
  // frame.
  Camera* Make(const char* name, Vector3 position = {}, Vector3 euler = {}) {
    auto* go = GameObject::Create(name);
    go->transform()->set_position(position);
    go->transform()->set_eulerAngles(euler);
    return go->AddComponent<Camera>();
  }

  Player player_;
};

// tan(30 degrees) times 10: the half height of a 60-degree view at depth 10.
constexpr float kHalf10 = 5.7735027f;

TEST_F(CameraTest, ProjectionTable) {
  struct Row {
    const char* name;
    bool ortho;
    // Half the view's height in world units when `ortho` is set, else the vertical field of view
    // in degrees.
    float size_or_fov;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
    Vector3 world;
    // Pixels from the bottom left, with the distance in front of the camera as z.
    Vector3 screen;
  };
  const float aspect = 640.0f / 960.0f;
  // Moved back to z -10, a point at z 10 is 20 deep, so the top edge doubles to 2 * kHalf10.
  // Turned by -90 about y, the camera faces -x and its right is +z. The right half viewport is
  // 320x960: its aspect is 1/3 and its half width 5/3, so x -5/3 falls on pixel 320. The viewport
  // that sticks out is cut to the same half, which keeps its centre at 480.
  const Row rows[] = {
      {"perspective centre", false, 60, {}, {}, {0, 0, 1, 1}, {0, 0, 10}, {320, 480, 10}},
      {"perspective top edge", false, 60, {}, {}, {0, 0, 1, 1}, {0, kHalf10, 10}, {320, 960, 10}},
      {"perspective right edge", false, 60, {}, {}, {0, 0, 1, 1}, {kHalf10 * aspect, 0, 10}, {640, 480, 10}},
      {"perspective bottom left", false, 60, {}, {}, {0, 0, 1, 1}, {-kHalf10 * aspect, -kHalf10, 10}, {0, 0, 10}},
      {"perspective moved back", false, 60, {0, 0, -10}, {}, {0, 0, 1, 1}, {0, kHalf10 * 2, 10}, {320, 960, 20}},
      {"perspective turned left", false, 60, {}, {0, -90, 0}, {0, 0, 1, 1}, {-10, 0, kHalf10 * aspect},
       {640, 480, 10}},
      {"perspective wider", false, 90, {}, {}, {0, 0, 1, 1}, {0, 10, 10}, {320, 960, 10}},
      {"orthographic centre", true, 5, {0, 0, -10}, {}, {0, 0, 1, 1}, {0, 0, 0}, {320, 480, 10}},
      {"orthographic top right", true, 5, {0, 0, -10}, {}, {0, 0, 1, 1}, {5 * aspect, 5, 3}, {640, 960, 13}},
      {"orthographic depth does not shrink", true, 5, {0, 0, -10}, {}, {0, 0, 1, 1}, {0, -5, 500}, {320, 0, 510}},
      {"orthographic moved", true, 1, {2, 3, 0}, {}, {0, 0, 1, 1}, {2, 4, 1}, {320, 960, 1}},
      {"right half viewport centre", true, 5, {0, 0, -10}, {}, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {480, 480, 10}},
      {"right half viewport left edge", true, 5, {0, 0, -10}, {}, {0.5f, 0, 0.5f, 1}, {-5.0f / 3, 0, 0},
       {320, 480, 10}},
      {"bottom quarter viewport top", false, 60, {}, {}, {0, 0, 1, 0.25f}, {0, kHalf10, 10}, {320, 240, 10}},
      {"viewport beyond the screen is clamped", true, 5, {0, 0, -10}, {}, {0.5f, 0, 1, 1}, {0, 0, 0},
       {480, 480, 10}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Camera* cam = Make("Camera", r.position, r.euler);
    cam->orthographic = r.ortho;
    if (r.ortho) {
      cam->orthographicSize = r.size_or_fov;
    } else {
      cam->fieldOfView = r.size_or_fov;
    }
    cam->rect = r.viewport;
    // Each row is checked in both directions, first in one go and then by way of the viewport, so
    // an error in one step cannot hide behind its inverse.
    ExpectNear(cam->WorldToScreenPoint(r.world), r.screen, 2e-3f, "to screen");
    ExpectNear(cam->ScreenToWorldPoint(r.screen), r.world, 2e-3f, "back to world");
    Vector3 vp = cam->WorldToViewportPoint(r.world);
    ExpectNear(cam->ViewportToScreenPoint(vp), r.screen, 2e-3f, "viewport to screen");
    ExpectNear(cam->ViewportToWorldPoint(vp), r.world, 2e-3f, "viewport back to world");
    Ray ray = cam->ScreenPointToRay(r.screen);
    // The ray from the near plane passes through the point.
    Vector3 along = r.world - ray.origin;
    // A cross product near zero shows that the two are parallel but would also accept a ray
    // pointing backwards; the positive dot product below rules that out.
    EXPECT_NEAR(Vector3::Cross(along.normalized(), ray.direction).magnitude(), 0, 1e-3f);
    EXPECT_GT(Vector3::Dot(along, ray.direction), 0);
    // Measured along the view axis, the origin is one near distance (0.3) from the camera under
    // both lenses, even for rays towards a corner.
    EXPECT_NEAR(Vector3::Dot(ray.origin - r.position, cam->transform()->forward()), cam->nearClipPlane, 1e-3f);
    // Destroyed at once, so that cameras do not pile up from row to row.
    Object::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, ViewportCornersAreTheFrustumCorners) {
  Camera* cam = Make("Camera", {0, 0, -10});
  // Depth 10 from a camera at z -10 is the plane z 0.
  ExpectNear(cam->ViewportToWorldPoint({0, 0, 10}), {-kHalf10 * 640 / 960, -kHalf10, 0}, 1e-3f, "bottom left");
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {kHalf10 * 640 / 960, kHalf10, 0}, 1e-3f, "top right");
  // Size 2 makes the view 4 high and 4 * 2/3 = 2.67 wide. The depth of 7 has no influence, as an
  // orthographic view does not widen.
  cam->orthographic = true;
  cam->orthographicSize = 2;
  // The pan width the town reads: the view's width at any depth.
  Vector3 span = cam->ViewportToWorldPoint({1, 1, 7}) - cam->ViewportToWorldPoint({0, 0, 7});
  EXPECT_NEAR(span.x, 4.0f * 640 / 960, 1e-4f);
  EXPECT_NEAR(span.y, 4.0f, 1e-4f);
}

// With the default size 5 the view is 10 high and 6.67 wide. Rays from opposite corners start that
// far apart and share one direction, where perspective rays would fan out.
TEST_F(CameraTest, OrthographicRaysRunParallel) {
  Camera* cam = Make("Camera", {0, 0, -10});
  cam->orthographic = true;
  Ray a = cam->ScreenPointToRay({0, 0, 0});
  Ray b = cam->ScreenPointToRay({640, 960, 0});
  ExpectNear(a.direction, Vector3::forward(), 1e-5f, "a");
  ExpectNear(b.direction, Vector3::forward(), 1e-5f, "b");
  ExpectNear(b.origin - a.origin, {10.0f * 640 / 960, 10, 0}, 1e-3f, "spread");
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
  Camera* cam = Make("Camera");
  RenderTexture* rt = RenderTexture::Create(256, 128, 16);
  // From here on the texture's 256x128 pixels count instead of the screen's 640x960.
  cam->targetTexture = rt;
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_EQ(cam->pixelHeight(), 128);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // A set aspect wins over the viewport's 256 / 128 until it is reset.
  cam->set_aspect(1);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // The middle of the 256-wide texture, not of the screen.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 128, 1e-3f);
}

TEST_F(CameraTest, SetMatricesOverrideTheTransformAndTheLens) {
  Camera* cam = Make("Camera", {5, 0, 0});
  // The view of an unrotated camera at the origin; the -1 is the flip to camera space, where
  // forward is -z.
  Matrix4x4 view = Matrix4x4::TRS({}, Quaternion::identity(), {1, 1, -1});
  cam->set_worldToCameraMatrix(view);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 320, 1e-3f) << "the camera's own position no longer counts";
  cam->ResetWorldToCameraMatrix();
  // Seen from x 5 again, the point lies 5 to the left at depth 10, which is about pixel -96, off
  // the screen.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, 10}).x, 320);
  Matrix4x4 p = cam->projectionMatrix();
  cam->fieldOfView = 90;
  cam->set_projectionMatrix(p);
  // The stored matrix comes back unchanged, so exact equality holds although the field of view is
  // now 90.
  EXPECT_EQ(cam->projectionMatrix().get(1, 1), p.get(1, 1));
  cam->ResetProjectionMatrix();
  // Worked out from the lens again: 1 / tan(45 degrees) = 1.
  EXPECT_NEAR(cam->projectionMatrix().get(1, 1), 1.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreByDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabled first but untagged, so main() has to pass over it.
  Camera* ui = Make("UI");
  ui->depth = 5;
  Camera* scene = Make("Scene");
  scene->depth = -1;
  scene->gameObject()->set_tag("MainCamera");
  // Shares depth 5 with "UI", so that the order of enabling has to decide between them.
  Camera* extra = Make("Extra");
  extra->depth = 5;
  EXPECT_EQ(Camera::main(), scene);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{scene, ui, extra}));
  EXPECT_EQ(Camera::allCamerasCount(), 3);
  scene->set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, extra}));
  // Enabling again puts the camera at the end of the list; depth -1 still sorts it first.
  scene->set_enabled(true);
  // The camera itself stays enabled here; its inactive object is enough to take it off the list.
  ui->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{scene, extra}));
  Object::DestroyImmediate(scene->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{extra}));
}

// Notes which camera is current each time the message arrives. The method is registered by name
// because Render() sends it by name.
class WillRender : public Behaviour {
 public:
  WillRender() { RegisterMethod("OnWillRenderObject", &WillRender::Heard); }
  void Heard() { cameras.push_back(Camera::current() ? Camera::current()->name() : std::string("none")); }
  std::vector<std::string> cameras;
};

TEST_F(CameraTest, ObjectsAboutToBeDrawnHearOfItWithTheCameraCurrent) {
  auto* drawn = GameObject::Create("drawn");
  drawn->AddComponent<MeshRenderer>();
  auto* seen = drawn->AddComponent<WillRender>();
  // Has an enabled renderer like "drawn", so the layer alone keeps it from being drawn.
  auto* offMask = GameObject::Create("offMask");
  offMask->set_layer(9);
  offMask->AddComponent<MeshRenderer>();
  auto* unseen = offMask->AddComponent<WillRender>();
  Camera* cam = Make("Main");
  // All bits but the ninth layer's.
  cam->cullingMask = ~(1 << 9);
  player_.StepFrame(0.1f);
  cam->Render();
  // A single entry shows that the message came once and that current() was already set.
  EXPECT_EQ(seen->cameras, std::vector<std::string>{"Main"});
  EXPECT_TRUE(unseen->cameras.empty());
  EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(CameraTest, RenderRecordsWhatItsLayersShowAndWhere) {
  LayerMask::SetLayerName(8, "Hero");
  auto* hero = GameObject::Create("hero");
  hero->set_layer(8);
  hero->AddComponent<MeshRenderer>();
  auto* ground = GameObject::Create("ground");
  ground->AddComponent<MeshRenderer>();
  // A child of the drawn hero on the same layer: only its disabled renderer keeps it out, while
  // "empty" below has none at all.
  auto* hidden = GameObject::Create("hidden", hero->transform());
  hidden->set_layer(8);
  hidden->AddComponent<MeshRenderer>()->set_enabled(false);
  GameObject::Create("empty")->set_layer(8);

  Camera* cam = Make("HeroCamera");
  cam->set_enabled(false);  // rendered on demand only
  cam->cullingMask = LayerMask::GetMask({"Hero"});
  cam->clearFlags = CameraClearFlags::SolidColor;
  RenderTexture* rt = RenderTexture::Create(128, 128, 16, RenderTextureFormat::ARGB4444);
  rt->set_name("HeroRT");
  cam->targetTexture = rt;
  // Creating the texture object does not yet make its surface; the render below does.
  EXPECT_FALSE(rt->IsCreated());
  player_.StepFrame(0.1f);
  cam->Render();
  ASSERT_EQ(cam->renders().size(), 1u);
  const Camera::RenderRecord& r = cam->renders().front();
  EXPECT_EQ(r.objects, std::vector<std::string>{"hero"});
  EXPECT_EQ(r.target, "HeroRT");
  EXPECT_EQ(r.clearFlags, CameraClearFlags::SolidColor);
  // One frame was stepped before the render.
  EXPECT_EQ(r.frame, 1);
  EXPECT_TRUE(rt->IsCreated()) << "a draw makes the surface";
  ASSERT_EQ(rt->draws().size(), 1u);
  EXPECT_EQ(rt->draws()[0].what, "camera HeroCamera");
  EXPECT_EQ(Camera::current(), nullptr);

  // With every layer in the mask "ground" joins in, while "hidden" and "empty" still stay out for
  // want of an enabled renderer.
  cam->cullingMask = -1;
  cam->targetTexture = nullptr;
  cam->Render();
  EXPECT_EQ(cam->renders().back().objects, (std::vector<std::string>{"hero", "ground"}));
  // Without a target texture the name stays empty, which stands for the screen.
  EXPECT_EQ(cam->renders().back().target, "");
  EXPECT_EQ(cam->renderCount(), 2);
  // Layer names are shared state that would otherwise carry over into later tests.
  LayerMask::ResetNames();
}

}  // namespace
}  // namespace engine
