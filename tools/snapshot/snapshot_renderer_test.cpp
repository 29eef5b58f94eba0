#include "snapshot_renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/render_texture.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/fixture_screen_test_support.h"
#include "uikit/uikit_test_support.h"

namespace snapshot {
namespace {

struct Pixel {
  int r, g, b;
};

// A PNG read back, with pixels addressed as on the screen (from the bottom left).
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file)
      : surface_(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy) {}
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  Pixel At(int x, int screen_y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const auto* p = reinterpret_cast<const uint32_t*>(data + (height() - 1 - screen_y) * stride) + x;
    return {static_cast<int>(*p >> 16 & 255), static_cast<int>(*p >> 8 & 255), static_cast<int>(*p & 255)};
  }

 private:
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

bool Near(Pixel p, uikit::Color c) {
  auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return std::abs(p.r - ch(c.r)) <= 2 && std::abs(p.g - ch(c.g)) <= 2 && std::abs(p.b - ch(c.b)) <= 2;
}

std::string Show(Pixel p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); }

class SnapshotRendererTest : public uikit::UIScene {
 protected:
  // The fixture's picture is also left in the build folder for a look.
  void KeepForALook(const std::filesystem::path& png) {
    if (const char* build = std::getenv("GAME_BINARY_DIR")) {
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(build) / "snapshots", ec);
      std::filesystem::copy_file(png, std::filesystem::path(build) / "snapshots" / png.filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
  }
  engine::TempFolder folder_;
};

TEST_F(SnapshotRendererTest, TheFixtureScreenIsDrawnInItsColoursAndClipped) {
  uikit::fixture::BuildScreen(root, panelObject);
  RenderOptions options;
  options.cameras.push_back({"Town", engine::Rect(0, 0, 640, 960), 0});
  std::filesystem::path png = folder_.path() / "fixture-screen.png";
  ASSERT_TRUE(RenderPng({root}, png, options));
  KeepForALook(png);
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.width(), 640);
  EXPECT_EQ(pic.height(), 960);

  using namespace uikit::fixture;
  const uikit::Color shaded(CancelRed().r * 0.5f, CancelRed().g * 0.5f, CancelRed().b * 0.5f, 1);
  struct Probe {
    const char* what;
    int x, y;
    uikit::Color expected;
  } probes[] = {
      {"backdrop", 40, 40, Backdrop()},
      {"ok button", 170, 180, OkGreen()},
      {"cancel under the half-dark shade", 470, 180, shaded},
      {"second row inside the clip", 320, 470, RowYellow()},
      {"second row below the clip", 320, 420, Backdrop()},
      {"third row, clipped away", 320, 350, Backdrop()},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(pic.At(p.x, p.y), p.expected)) << p.what << ": " << Show(pic.At(p.x, p.y));

  // The title's CJK characters are drawn, yellow by their colour code, where the kit lays them out.
  int yellow = 0, elsewhere = 0;
  for (int y = 860; y < 900; ++y) {
    for (int x = 120; x < 520; ++x) {
      Pixel px = pic.At(x, y);
      bool is_yellow = px.r > 180 && px.g > 140 && px.b < 90;
      if (is_yellow && x >= 232 && x < 296) ++yellow;
      else if (is_yellow) ++elsewhere;
    }
  }
  EXPECT_GT(yellow, 100);
  EXPECT_EQ(elsewhere, 0);

  // The camera's viewport is outlined along the picture's edge.
  int cyan = 0;
  for (int x = 0; x < 640; ++x) {
    Pixel px = pic.At(x, 958);
    if (px.b > 200 && px.g > 150 && px.r < 120) ++cyan;
  }
  EXPECT_GT(cyan, 100);
}

// A picture of two pixels, red on the left and blue on the right.
engine::Texture2D* RedBlue() {
  engine::Texture2D* tex = engine::Texture2D::Create(2, 1);
  tex->SetPixel(0, 0, engine::Color(1, 0, 0, 1));
  tex->SetPixel(1, 0, engine::Color(0, 0, 1, 1));
  tex->Apply();
  return tex;
}

TEST_F(SnapshotRendererTest, TexturesShowTheirPixelsTintedAndMirrored) {
  engine::Texture2D* tex = RedBlue();
  auto* plain = Child("Plain")->AddComponent<uikit::UITexture>();
  plain->set_mainTexture(tex);
  plain->SetDimensions(200, 100);
  plain->transform()->set_localPosition({-150, 200, 0});
  auto* mirrored = Child("Mirrored")->AddComponent<uikit::UITexture>();
  mirrored->set_mainTexture(tex);
  mirrored->SetDimensions(200, 100);
  mirrored->transform()->set_localPosition({150, 200, 0});
  mirrored->transform()->set_localScale({-1, 1, 1});
  auto* grey = Child("Grey")->AddComponent<uikit::UITexture>();
  grey->set_mainTexture(tex);
  grey->SetDimensions(200, 100);
  grey->transform()->set_localPosition({-150, -200, 0});
  grey->set_color(uikit::Color(0.5f, 0.5f, 0.5f, 1));
  // The game's grey: a saturation of 0 shows the luminance.
  auto* greyed = Child("Greyed")->AddComponent<uikit::UITexture>();
  greyed->set_mainTexture(tex);
  greyed->SetDimensions(200, 100);
  greyed->transform()->set_localPosition({150, -200, 0});
  greyed->saturation = 0;
  greyed->MarkAsChanged();
  // A widget with nothing to fill is passed over.
  Child("Empty")->AddComponent<uikit::UITexture>()->set_mainTexture(tex);
  std::filesystem::path png = folder_.path() / "textures.png";
  ASSERT_TRUE(RenderPng({root}, png));
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  struct Probe {
    const char* what;
    float x, y;
    uikit::Color expected;
  } probes[] = {
      {"plain, left", -200, 200, uikit::Color(1, 0, 0, 1)},
      {"plain, right", -100, 200, uikit::Color(0, 0, 1, 1)},
      {"mirrored, left", 100, 200, uikit::Color(0, 0, 1, 1)},
      {"mirrored, right", 200, 200, uikit::Color(1, 0, 0, 1)},
      {"tinted grey, left", -200, -200, uikit::Color(0.5f, 0, 0, 1)},
      {"greyed, left", 100, -200, uikit::Color(0.299f, 0.299f, 0.299f, 1)},
      {"greyed, right", 200, -200, uikit::Color(0.114f, 0.114f, 0.114f, 1)},
  };
  for (const Probe& p : probes) {
    const uikit::Vector2 at = Screen(p.x, p.y);
    const Pixel px = pic.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_TRUE(Near(px, p.expected)) << p.what << ": " << Show(px);
  }
}

TEST_F(SnapshotRendererTest, ATextureWidgetWithoutItsPictureIsOutlinedWhereItWouldBe) {
  auto* portrait = Child("Portrait")->AddComponent<uikit::UITexture>();
  portrait->SetDimensions(200, 300);
  std::filesystem::path png = folder_.path() / "portrait.png";
  ASSERT_TRUE(RenderPng({root}, png));
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  // Its left edge, 100 pixels left of the middle, is a magenta dash; inside it is the bare background.
  int magenta = 0;
  for (int y = 340; y < 620; ++y)
    if (const Pixel p = pic.At(220, y); p.r > 200 && p.g < 120 && p.b > 150) ++magenta;
  EXPECT_GT(magenta, 50);
  EXPECT_FALSE(Near(pic.At(220, 480), uikit::Color(1, 1, 1, 1)));
}

// A widget filling a quad with no picture or material of its own (a free-pivot texture left unused).
class BareQuad : public uikit::UIWidget {
 public:
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override {
    const uikit::Vector4 d = drawingDimensions();
    for (const auto& [x, y] : {std::pair{d.x, d.y}, {d.x, d.w}, {d.z, d.w}, {d.z, d.y}}) {
      verts.emplace_back(x, y, 0);
      uvs.emplace_back(0, 0);
      cols.push_back(color());
    }
  }
};

// The kit draws nothing of a widget that has neither: the picture under it shows.
TEST_F(SnapshotRendererTest, AWidgetWithNeitherPictureNorMaterialDrawsNothing) {
  auto* picture = Child("Picture")->AddComponent<uikit::UITexture>();
  picture->set_mainTexture(RedBlue());
  picture->SetDimensions(200, 200);
  picture->set_depth(1);
  auto* bare = Child("Bare")->AddComponent<BareQuad>();
  bare->SetDimensions(200, 200);
  bare->set_depth(2);
  std::filesystem::path png = folder_.path() / "bare.png";
  ASSERT_TRUE(RenderPng({root}, png));
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  EXPECT_FALSE(Near(pic.At(320, 480), uikit::Color(1, 1, 1, 1))) << Show(pic.At(320, 480));
}

// What a player would see as a blank where a picture belongs, as the pictures mark it.
TEST_F(SnapshotRendererTest, TheWidgetsShownWithoutAPictureAreListedByPath) {
  struct Row {
    const char* name;
    engine::Vector3 pos;
    int width, height;
    bool picture, active;
    float alpha;
    bool listed;
  } rows[] = {
      {"Portrait", {0, 0, 0}, 200, 300, false, true, 1, true},
      {"Shown", {0, 0, 0}, 200, 300, true, true, 1, false},
      {"Hidden", {0, 0, 0}, 200, 300, false, false, 1, false},
      {"Clear", {0, 0, 0}, 200, 300, false, true, 0, false},
      {"OffScreen", {2000, 0, 0}, 200, 300, false, true, 1, false},
      {"Point", {0, 0, 0}, 2, 2, false, true, 1, false},
      {"HalfIn", {400, 0, 0}, 200, 300, false, true, 1, true},
  };
  for (const Row& r : rows) {
    auto* tex = Child(r.name)->AddComponent<uikit::UITexture>();
    tex->transform()->set_localPosition(r.pos);
    tex->SetDimensions(r.width, r.height);
    tex->set_alpha(r.alpha);
    if (r.picture) tex->set_mainTexture(RedBlue());
    tex->gameObject()->SetActive(r.active);
  }
  std::vector<std::string> expected;
  for (const Row& r : rows)
    if (r.listed) expected.push_back("UI Root/Panel/" + std::string(r.name));
  std::vector<std::string> found = ObjectsWithoutPicture({root});
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

// They come in the order they are drawn (a panel of a higher depth after the others, in a
// panel by the widgets' depths), however the tree holds them, and what shows its picture
// among them takes no place.
TEST_F(SnapshotRendererTest, TheWidgetsShownWithoutAPictureAreListedInTheOrderTheyAreDrawn) {
  engine::GameObject* upper = Child("Upper", root);
  upper->AddComponent<uikit::UIPanel>()->set_depth(5);
  struct Row {
    const char* name;
    bool upper;
    int depth;
    bool picture;
  } rows[] = {
      {"OverAll", true, 0, false}, {"Top", false, 9, false},  {"Shown", false, 4, true},
      {"Bottom", false, 1, false}, {"Middle", false, 5, false}, {"UpperShown", true, 3, true},
  };
  for (const Row& r : rows) {
    auto* tex = Child(r.name, r.upper ? upper : nullptr)->AddComponent<uikit::UITexture>();
    tex->SetDimensions(100, 100);
    tex->set_depth(r.depth);
    if (r.picture) tex->set_mainTexture(RedBlue());
  }
  uikit::UIPanel::UpdateAll();
  EXPECT_EQ(ObjectsWithoutPicture({root}),
            (std::vector<std::string>{"UI Root/Panel/Bottom", "UI Root/Panel/Middle", "UI Root/Panel/Top",
                                      "UI Root/Upper/OverAll"}));
}

TEST_F(SnapshotRendererTest, ACameraRenderIntoATargetHoldsWhatTheCameraSees) {
  engine::Camera* eye = camera->cachedCamera();
  ASSERT_NE(eye, nullptr);
  auto* picture = Child("Picture")->AddComponent<uikit::UITexture>();
  picture->set_mainTexture(RedBlue());
  picture->SetDimensions(640, 960);
  auto* label = Child("Words")->AddComponent<uikit::UILabel>();
  label->set_text("HELLO");
  label->set_fontSize(40);
  label->SetDimensions(300, 60);
  label->set_depth(1);
  engine::RenderTexture* target = engine::RenderTexture::Create(320, 480);

  // Nothing is painted until a painter is installed: renders are only recorded.
  eye->targetTexture = target;
  eye->Render();
  EXPECT_FALSE(target->surfaceStored());

  PaintCameraTargets(true);
  eye->clearFlags = engine::CameraClearFlags::SolidColor;
  eye->Render();
  PaintCameraTargets(false);
  eye->targetTexture = nullptr;
  ASSERT_TRUE(target->surfaceStored());
  // Half the screen's size: the picture's two halves fill the target's, the label's white letters in the middle.
  EXPECT_EQ(target->SurfacePixel(40, 400), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(target->SurfacePixel(280, 60), engine::Color(0, 0, 1, 1));
  int white = 0;
  for (int y = 225; y < 255; ++y)
    for (int x = 100; x < 220; ++x)
      if (const engine::Color c = target->SurfacePixel(x, y); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
  EXPECT_GT(white, 50);
}

// A 3D scene under the UI: its camera clears its viewport, then draws its
// meshes through its perspective from the farthest to the nearest, in their
// materials' colours and pictures, and the label over the near one.
TEST_F(SnapshotRendererTest, AStageIsDrawnThroughItsCameraFarthestFirst) {
  engine::GameObject* stage = uikit::fixture::BuildStage();
  std::filesystem::path png = folder_.path() / "stage.png";
  ASSERT_TRUE(RenderPng({root, stage}, png));
  KeepForALook(png);
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  using namespace uikit::fixture;
  struct Probe {
    const char* what;
    int x, y;
    uikit::Color expected;
  } probes[] = {
      {"the camera's clear colour", 20, 20, StageSky()},
      {"the far wall, its white picture tinted", 250, 480, WallBlue()},
      {"the near lantern over the wall", 400, 480, LanternRed()},
      {"the lantern beside the wall", 470, 420, LanternRed()},
      {"sky above the wall", 320, 700, StageSky()},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(pic.At(p.x, p.y), p.expected)) << p.what << ": " << Show(pic.At(p.x, p.y));
  // The label's white letters float above the lantern, as small as its distance makes them.
  int white = 0;
  for (int y = 588; y < 622; ++y)
    for (int x = 340; x < 470; ++x)
      if (const Pixel px = pic.At(x, y); px.r > 200 && px.g > 200 && px.b > 200) ++white;
  EXPECT_GT(white, 30);

  // Art the client lacks (no picture, no colour) is outlined, not filled over what lies behind.
  auto* lanternRenderer = stage->transform()->Find("Lantern")->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(lanternRenderer, nullptr);
  engine::Material* paper = lanternRenderer->sharedMaterial();
  lanternRenderer->set_sharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored")));
  ASSERT_TRUE(RenderPng({root, stage}, png));
  Picture lacking(png);
  ASSERT_TRUE(lacking.ok());
  EXPECT_TRUE(Near(lacking.At(400, 480), WallBlue())) << Show(lacking.At(400, 480));
  EXPECT_TRUE(Near(lacking.At(470, 420), StageSky())) << Show(lacking.At(470, 420));
  lanternRenderer->set_sharedMaterial(paper);

  // A tappable scene object with nothing to draw is shown where its collider is, named.
  auto* post = engine::GameObject::Create("Post", stage->transform());
  post->transform()->set_localPosition({-1.5f, -1.5f, 0});
  post->AddComponent<engine::BoxCollider>()->size = {1, 1, 0};
  ASSERT_TRUE(RenderPng({root, stage}, png));
  Picture placed(png);
  ASSERT_TRUE(placed.ok());
  // 83 pixels a unit at the lantern's distance: the post's box is about 152..236 by 314..397.
  const Pixel tinted = placed.At(194, 356);
  EXPECT_GT(tinted.r, 25 + 20) << "faint magenta over the sky: " << Show(tinted);
  EXPECT_GT(tinted.b, 51 + 10) << Show(tinted);
  EXPECT_TRUE(Near(placed.At(120, 356), StageSky())) << Show(placed.At(120, 356));
  // One over the whole view (a drag catcher) is not named: the scene stays clear behind it.
  post->transform()->set_localPosition({0, 0, 0});
  post->GetComponent<engine::BoxCollider>()->size = {100, 100, 0};
  ASSERT_TRUE(RenderPng({root, stage}, png));
  Picture caught(png);
  ASSERT_TRUE(caught.ok());
  EXPECT_TRUE(Near(caught.At(20, 20), StageSky())) << Show(caught.At(20, 20));
  engine::Object::DestroyImmediate(post);

  // Brought in front of the lantern, the wall covers it: the order is by distance, not by the tree.
  stage->transform()->Find("Wall")->set_localPosition({0, 0, -5});
  ASSERT_TRUE(RenderPng({root, stage}, png));
  Picture nearer(png);
  ASSERT_TRUE(nearer.ok());
  EXPECT_TRUE(Near(nearer.At(400, 480), WallBlue())) << Show(nearer.At(400, 480));
}

// A widget scaled away to a point (a screen hidden under a full-screen popup)
// shows nothing: not its name and outline piled up at the point.
TEST_F(SnapshotRendererTest, AWidgetScaledToAPointIsNotDrawn) {
  engine::GameObject* hidden = Child("Hidden");
  auto* sprite = Child("Missing", hidden)->AddComponent<uikit::UISprite>();
  sprite->SetDimensions(200, 60);
  sprite->set_spriteName("no_such_sprite");
  auto* label = Child("Text", hidden)->AddComponent<uikit::UILabel>();
  label->SetDimensions(200, 30);
  label->set_text("hidden words");
  std::filesystem::path png = folder_.path() / "scaled.png";
  // Pixels around the centre unlike the picture's corner.
  auto marked = [&] {
    Picture pic(png);
    int n = 0;
    const Pixel corner = pic.At(2, 2);
    for (int y = 440; y < 520; ++y)
      for (int x = 200; x < 440; ++x)
        if (const Pixel p = pic.At(x, y); p.r != corner.r || p.g != corner.g || p.b != corner.b) ++n;
    return n;
  };
  for (float scale : {1.0f, 0.0f}) {
    hidden->transform()->set_localScale({scale, scale, scale});
    ASSERT_TRUE(RenderPng({root}, png));
    if (scale > 0)
      EXPECT_GT(marked(), 50) << "shown at its size";
    else
      EXPECT_EQ(marked(), 0) << "scaled away";
  }
}

// A label's outline and shadow are drawn under its text in their colour, off by their distance.
TEST_F(SnapshotRendererTest, ALabelsOutlineAndShadowAreDrawnRoundItsText) {
  auto* label = Child("Text")->AddComponent<uikit::UILabel>();
  label->SetDimensions(200, 40);
  label->set_fontSize(32);
  label->set_text("元元");
  label->set_color(engine::Color(1, 1, 0, 1));
  label->effectColor = engine::Color(0, 0, 1, 1);
  label->effectDistance = {2, 2};
  const struct {
    uikit::UILabel::Effect effect;
    bool blueLeft, blueRight;  // ink of the effect's colour left of the text's ink, right of it
  } rows[] = {{uikit::UILabel::Effect::None, false, false},
              {uikit::UILabel::Effect::Shadow, false, true},
              {uikit::UILabel::Effect::Outline, true, true},
              {uikit::UILabel::Effect::Outline8, true, true}};
  for (const auto& r : rows) {
    label->effectStyle = r.effect;
    const std::filesystem::path png = folder_.path() / "effect.png";
    ASSERT_TRUE(RenderPng({root}, png));
    Picture pic(png);
    ASSERT_TRUE(pic.ok());
    int firstYellow = 1 << 20, lastYellow = -1, firstBlue = 1 << 20, lastBlue = -1;
    for (int y = 440; y < 520; ++y)
      for (int x = 200; x < 440; ++x) {
        const Pixel p = pic.At(x, y);
        if (p.r > 200 && p.g > 200 && p.b < 60) firstYellow = std::min(firstYellow, x), lastYellow = std::max(lastYellow, x);
        if (p.b > 200 && p.r < 60 && p.g < 60) firstBlue = std::min(firstBlue, x), lastBlue = std::max(lastBlue, x);
      }
    const int effect = static_cast<int>(r.effect);
    ASSERT_GE(lastYellow, 0) << effect << ": the text is drawn";
    EXPECT_EQ(firstBlue < firstYellow, r.blueLeft) << effect;
    EXPECT_EQ(lastBlue > lastYellow, r.blueRight) << effect;
  }
}

// The tappable scene objects that nothing draws are named as the pictures mark
// them; a model on them or below them, a catcher over the whole view, or a
// place off the screen takes them off the list.
TEST_F(SnapshotRendererTest, TappableSceneObjectsNothingDrawsAreListed) {
  engine::GameObject* stage = uikit::fixture::BuildStage();
  EXPECT_TRUE(ObjectsWithoutModel({root, stage}).empty());
  auto* post = engine::GameObject::Create("Post", stage->transform());
  post->transform()->set_localPosition({-1.5f, -1.5f, 0});
  auto* box = post->AddComponent<engine::BoxCollider>();
  box->size = {1, 1, 0};
  EXPECT_EQ(ObjectsWithoutModel({root, stage}), std::vector<std::string>{"Stage/Post"});

  struct Row {
    const char* what;
    engine::Vector3 pos;
    engine::Vector3 size;
    bool listed;
  } rows[] = {
      {"a catcher over the whole view", {0, 0, 0}, {100, 100, 0}, false},
      {"one above the view", {0, 30, 0}, {1, 1, 0}, false},
      {"one off to the side", {40, 0, 0}, {1, 1, 0}, false},
      {"a small one in view", {1.5f, 1.5f, 0}, {0.5f, 0.5f, 0}, true},
  };
  for (const Row& r : rows) {
    post->transform()->set_localPosition(r.pos);
    box->size = r.size;
    EXPECT_EQ(ObjectsWithoutModel({root, stage}).size(), r.listed ? 1u : 0u) << r.what;
  }

  // A renderer with nothing to draw (a name sprite whose atlas is missing) shows nothing.
  auto* empty = engine::GameObject::Create("Name", post->transform());
  empty->AddComponent<engine::MeshFilter>();
  empty->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(ObjectsWithoutModel({root, stage}).size(), 1u);
  engine::Object::DestroyImmediate(empty);

  // A model below it: the lantern's mesh and paper on a child.
  const engine::GameObject* lantern = stage->transform()->Find("Lantern")->gameObject();
  auto* model = engine::GameObject::Create("Model", post->transform());
  model->AddComponent<engine::MeshFilter>()->set_mesh(lantern->GetComponent<engine::MeshFilter>()->sharedMesh.get());
  auto* renderer = model->AddComponent<engine::MeshRenderer>();
  renderer->set_sharedMaterial(lantern->GetComponent<engine::MeshRenderer>()->sharedMaterial());
  EXPECT_TRUE(ObjectsWithoutModel({root, stage}).empty());
  // Switched off, it draws nothing.
  renderer->set_enabled(false);
  EXPECT_EQ(ObjectsWithoutModel({root, stage}).size(), 1u);
  // On the object itself.
  engine::Object::DestroyImmediate(model);
  post->AddComponent<engine::MeshFilter>()->set_mesh(lantern->GetComponent<engine::MeshFilter>()->sharedMesh.get());
  post->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(
      lantern->GetComponent<engine::MeshRenderer>()->sharedMaterial());
  EXPECT_TRUE(ObjectsWithoutModel({root, stage}).empty());
}

// A widget showing a cell of a runtime atlas (an item icon) shows the cell's
// picture spread over it; without the regions it is its colour alone.
TEST_F(SnapshotRendererTest, AWidgetIntoARuntimeTextureShowsItsCellsPicture) {
  engine::RenderTexture* cells = engine::RenderTexture::Create(256, 256);
  const engine::Texture* picture = RedBlue();
  SetTextureRegions([&](const engine::Texture& t) {
    std::vector<TextureRegion> regions;
    if (&t != cells) return regions;
    TextureRegion r;
    r.uv = engine::Rect(0.5f, 0.5f, 0.25f, 0.25f);
    r.name = "icons/potion";
    r.picture = picture;
    regions.push_back(r);
    return regions;
  });
  auto* icon = Child("Icon")->AddComponent<uikit::UITexture>();
  icon->set_mainTexture(cells);
  icon->set_uvRect(engine::Rect(0.5f, 0.5f, 0.25f, 0.25f));
  icon->SetDimensions(200, 100);
  std::filesystem::path png = folder_.path() / "cell.png";
  ASSERT_TRUE(RenderPng({root}, png));
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  const uikit::Vector2 left = Screen(-50, 0), right = Screen(50, 0);
  EXPECT_TRUE(Near(pic.At(static_cast<int>(left.x), static_cast<int>(left.y)), uikit::Color(1, 0, 0, 1)))
      << Show(pic.At(static_cast<int>(left.x), static_cast<int>(left.y)));
  EXPECT_TRUE(Near(pic.At(static_cast<int>(right.x), static_cast<int>(right.y)), uikit::Color(0, 0, 1, 1)))
      << Show(pic.At(static_cast<int>(right.x), static_cast<int>(right.y)));
  SetTextureRegions(nullptr);
  ASSERT_TRUE(RenderPng({root}, png));
  Picture plain(png);
  ASSERT_TRUE(plain.ok());
  EXPECT_FALSE(Near(plain.At(static_cast<int>(left.x), static_cast<int>(left.y)), uikit::Color(1, 0, 0, 1)));
}

// A mesh drawing from a runtime texture (a card from the atlas) shows what each
// of its places holds: a picture's pixels, a text, a kit sprite's part in the
// mesh's colours (a badge round), and its colour where the picture is missing.
TEST_F(SnapshotRendererTest, AMeshIntoARuntimeTextureShowsWhatEachRegionHolds) {
  engine::GameObject* stage = uikit::fixture::BuildStage();
  stage->transform()->Find("Wall")->gameObject()->SetActive(false);
  stage->transform()->Find("Lantern")->gameObject()->SetActive(false);
  const uikit::Color red(0.9f, 0.1f, 0.1f, 1), green(0.1f, 0.8f, 0.2f, 1), yellow(0.95f, 0.75f, 0.1f, 1),
      blue(0.1f, 0.2f, 0.9f, 1), grey(0.5f, 0.5f, 0.5f, 1), white(1, 1, 1, 1);
  // The picture: its bottom row red, its top row green.
  engine::Texture2D* portrait = engine::Texture2D::Create(2, 2);
  portrait->SetPixels(std::vector<engine::Color>{red, red, green, green});
  // A kit atlas whose picture has no pixels: its sprites are parts of the mesh.
  engine::Texture2D* parts = engine::Texture2D::Create(64, 64);
  auto* partsMaterial = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  partsMaterial->set_mainTexture(parts);
  auto* kit = engine::GameObject::Create("Parts")->AddComponent<uikit::UIAtlas>();
  kit->set_spriteMaterial(partsMaterial);
  kit->AddSprite(uikit::UISpriteData("bar_fill", 0, 0, 64, 16));
  kit->AddSprite(uikit::UISpriteData("type_circle", 0, 32, 32, 32));
  engine::Texture2D* cells = engine::Texture2D::Create(256, 256);
  cells->set_name("runtime atlas");
  SetTextureRegions([&](const engine::Texture& t) {
    std::vector<TextureRegion> regions;
    if (&t != cells) return regions;
    auto region = [&](engine::Rect uv, const char* name, const engine::Texture* picture, const char* text) {
      TextureRegion r;
      r.uv = uv;
      r.name = name;
      r.picture = picture;
      r.text = text;
      regions.push_back(r);
    };
    region(engine::Rect(0, 0.5f, 0.5f, 0.5f), "portrait", portrait, "");
    region(engine::Rect(0.5f, 0.5f, 0.5f, 0.5f), "name_1", nullptr, "WW");
    region(engine::Rect(0, 0, 0.5f, 0.5f), "parts", parts, "");
    region(engine::Rect(0.5f, 0, 0.5f, 0.5f), "heroes/lost", nullptr, "");
    return regions;
  });
  // Quads at the camera's focus (83 pixels a unit, the middle at 320, 480), uvs into the regions.
  std::vector<uikit::Vector3> verts;
  std::vector<uikit::Vector2> uvs;
  std::vector<uikit::Color> colors;
  std::vector<int> tris;
  auto quad = [&](float x0, float y0, float x1, float y1, engine::Rect uv, uikit::Color c) {
    const int n = static_cast<int>(verts.size());
    verts.insert(verts.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    uvs.insert(uvs.end(), {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}});
    colors.insert(colors.end(), 4, c);
    tris.insert(tris.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
  };
  quad(-2, 0, 0, 2, engine::Rect(0, 0.5f, 0.5f, 0.5f), white);
  quad(0.5f, 0, 2.5f, 1, engine::Rect(0.5f, 0.5f, 0.5f, 0.5f), white);
  quad(-2, -2, 0, -1.5f, engine::Rect(0, 0.375f, 0.5f, 0.125f), yellow);  // the bar's sprite
  quad(0.5f, -2, 1.5f, -1, engine::Rect(0, 0, 0.25f, 0.25f), blue);      // the circle's sprite
  quad(-2, -1, -1, 0, engine::Rect(0.5f, 0, 0.5f, 0.5f), grey);
  quad(1.6f, -2, 2.6f, -1, engine::Rect(0, 0, 0, 0), white);  // a picture that never came: its uvs at one point
  engine::Mesh* mesh = engine::Mesh::Create("card_merged");
  mesh->set_vertices(verts);
  mesh->set_uv(uvs);
  mesh->set_colors(colors);
  mesh->set_triangles(tris);
  // Tapped by a box on its holder: the holder is drawn by the card, not marked as a missing model.
  auto* holder = engine::GameObject::Create("Holder", stage->transform());
  holder->AddComponent<engine::BoxCollider>()->size = {6, 6, 0};
  auto* card = engine::GameObject::Create("Card", holder->transform());
  card->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* material = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
  material->set_mainTexture(cells);
  card->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);

  std::filesystem::path png = folder_.path() / "runtime-texture.png";
  ASSERT_TRUE(RenderPng({root, stage}, png));
  KeepForALook(png);
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  struct Probe {
    const char* what;
    int x, y;
    uikit::Color expected;
  } probes[] = {
      {"the picture's bottom row", 237, 500, red},
      {"the picture's top row", 237, 625, green},
      {"the bar in the mesh's colour", 237, 335, yellow},
      {"the badge's middle", 403, 356, blue},
      {"outside the round badge, in its box's corner", 364, 317, uikit::fixture::StageSky()},
      {"a missing picture in the mesh's colour", 200, 430, grey},
      {"around the text: nothing drawn", 365, 484, uikit::fixture::StageSky()},
      {"an empty place, darker than its colour", 470, 356, uikit::Color(0.3f, 0.3f, 0.3f, 1)},
      {"between the text and the badge: nothing drawn", 470, 450, uikit::fixture::StageSky()},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(pic.At(p.x, p.y), p.expected)) << p.what << ": " << Show(pic.At(p.x, p.y));
  int ink = 0;
  for (int y = 482; y < 562; ++y)
    for (int x = 362; x < 527; ++x)
      if (const Pixel px = pic.At(x, y); px.r > 200 && px.g > 200 && px.b > 200) ++ink;
  EXPECT_GT(ink, 300) << "the label's letters";
  // The mesh shows what its cells hold: no caption with the texture's name over the picture's corner.
  int captioned = 0;
  for (int y = 632; y <= 644; ++y)
    for (int x = 158; x < 250; ++x)
      if (!Near(pic.At(x, y), green)) ++captioned;
  EXPECT_EQ(captioned, 0) << "the top left corner of the picture is its own";

  // Without the regions the mesh is its colours alone: the picture is not there.
  SetTextureRegions(nullptr);
  ASSERT_TRUE(RenderPng({root, stage}, png));
  Picture plain(png);
  ASSERT_TRUE(plain.ok());
  EXPECT_TRUE(Near(plain.At(237, 500), white)) << Show(plain.At(237, 500));
}

// A scene at the UI camera's depth, enabled after it, still draws under the UI.
TEST_F(SnapshotRendererTest, TheUIIsOnTopOfAStageAtItsDepth) {
  uikit::fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = uikit::fixture::BuildStage();
  stage->transform()->Find("StageCamera")->gameObject()->GetComponent<engine::Camera>()->depth = 0;
  std::filesystem::path png = folder_.path() / "stage-under-ui.png";
  ASSERT_TRUE(RenderPng({root, stage}, png));
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(Near(pic.At(40, 40), uikit::fixture::Backdrop())) << Show(pic.At(40, 40));
  EXPECT_TRUE(Near(pic.At(600, 700), uikit::fixture::Backdrop())) << Show(pic.At(600, 700));
}

// A scene camera drawing into a texture (a hero stage shown in the UI) paints its meshes there.
TEST_F(SnapshotRendererTest, AStageCameraIntoATargetPaintsItsMeshes) {
  engine::GameObject* stage = uikit::fixture::BuildStage();
  auto* eye = stage->transform()->Find("StageCamera")->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(eye, nullptr);
  engine::RenderTexture* target = engine::RenderTexture::Create(320, 480);
  eye->targetTexture = target;
  PaintCameraTargets(true);
  eye->Render();
  PaintCameraTargets(false);
  eye->targetTexture = nullptr;
  ASSERT_TRUE(target->surfaceStored());
  auto near = [](engine::Color a, uikit::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
  };
  EXPECT_TRUE(near(target->SurfacePixel(10, 10), uikit::fixture::StageSky()));
  EXPECT_TRUE(near(target->SurfacePixel(200, 240), uikit::fixture::LanternRed()));
  EXPECT_TRUE(near(target->SurfacePixel(125, 240), uikit::fixture::WallBlue()));
}

TEST_F(SnapshotRendererTest, APictureThatCannotBeWrittenIsReportedAndLeavesNothing) {
  engine::QuietLog quiet;
  uikit::fixture::BuildScreen(root, panelObject);
  std::ofstream(folder_.path() / "file") << "x";
  EXPECT_FALSE(RenderPng({root}, folder_.path() / "file" / "a.png"));
  RenderOptions empty;
  empty.width = 20000;
  EXPECT_FALSE(RenderPng({root}, folder_.path() / "b.png", empty));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "b.png"));
}

// A phone view's text sits where its alignment puts it: from the left, in the
// middle or against the right of its box.
TEST_F(SnapshotRendererTest, AnOverlaysTextSitsWhereItsAlignmentPutsIt) {
  struct Row {
    OverlayBox::Align align;
    int inkFrom, inkTo;  // where the ink may be, across the 400-pixel box
  } rows[] = {{OverlayBox::Align::Left, 0, 140}, {OverlayBox::Align::Center, 130, 270}, {OverlayBox::Align::Right, 260, 400}};
  for (const Row& r : rows) {
    RenderOptions options;
    options.width = 400;
    options.height = 40;
    OverlayBox white;
    white.rect = {0, 0, 400, 40};
    white.a = 1;
    white.outline = false;
    OverlayBox text;
    text.rect = {0, 0, 400, 40};
    text.a = 0;
    text.outline = false;
    text.text = "元元元";
    text.align = r.align;
    options.overlays = {white, text};
    const std::filesystem::path png = folder_.path() / "aligned.png";
    ASSERT_TRUE(RenderPng({}, png, options));
    Picture picture(png);
    ASSERT_TRUE(picture.ok());
    int first = -1, last = -1;
    for (int x = 0; x < 400; ++x)
      for (int y = 0; y < 40; ++y)
        if (picture.At(x, y).r < 128) {
          if (first < 0) first = x;
          last = x;
        }
    EXPECT_GE(first, r.inkFrom);
    EXPECT_LE(last, r.inkTo);
    EXPECT_GE(first, 0) << "ink drawn";
  }
}

}  // namespace
}  // namespace snapshot
