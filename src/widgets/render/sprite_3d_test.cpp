/*
 * Builds sprite meshes from a small made-up atlas and compares vertices, texture coordinates,
 * triangles and colours with values worked out by hand. Tests change a sprite through setters,
 * whose effect is read back at once, or through plain field writes, which run no code and so show
 * in the mesh after the next rebuild. Two tests use such a waiting colour to tell whether a
 * rebuild took place. Scale changes and name animation need the player to step frames.
 */
#include "widgets/render/sprite_3d.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/material.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "engine/transform.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Holds an atlas whose texture is 256 by 128, so that the same pixel count gives different texture
// coordinates across and up.
class Sprite3DTest : public ::testing::Test {
 protected:
  Sprite3DTest() {
    atlas = engine::GameObject::Create("Atlas")->AddComponent<uikit::UIAtlas>();
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored Saturation"));
    mat->set_mainTexture(engine::Texture2D::Create(256, 128));
    atlas->set_spriteMaterial(mat);
    atlas->AddSprite(uikit::UISpriteData("plain", 10, 20, 30, 40));
    uikit::UISpriteData left("left", 0, 0, 40, 20);
    left.SetBorder(10, 0, 0, 0);
    atlas->AddSprite(left);
    uikit::UISpriteData corner("corner", 0, 0, 40, 20);
    corner.SetBorder(10, 0, 0, 5);
    atlas->AddSprite(corner);
    uikit::UISpriteData frame("frame", 0, 0, 40, 40);
    frame.SetBorder(4, 4, 4, 4);
    atlas->AddSprite(frame);
    atlas->AddSprite(uikit::UISpriteData("big", 0, 0, 64, 32));
  }
  // Returns a sprite whose mesh can be read at once, without a frame step. The scale is set before
  // the component is added and the name is written before set_atlas, so both are in place when
  // that last call runs.
  Sprite3D* NewSprite(const std::string& name, Vector3 scale) {
    auto* go = engine::GameObject::Create("Sprite");
    go->transform()->set_localScale(scale);
    auto* s = go->AddComponent<Sprite3D>();
    s->mSpriteName = name;
    s->set_atlas(atlas);
    return s;
  }
  static engine::Mesh* MeshOf(Sprite3D* s) { return s->SpriteMesh()->sharedMesh.get(); }
  // The distinct x positions of the vertex columns, in order.
  static std::vector<float> Columns(const engine::Mesh* m, int rows) {
    std::vector<float> xs;
    // Vertices are stored column by column, so a step of one column's height lands on the first
    // vertex of the next: nine vertices in three rows give 0, 3 and 6.
    for (int i = 0; i < m->vertexCount(); i += rows) xs.push_back(m->vertices()[static_cast<size_t>(i)].x);
    return xs;
  }

  engine::Player player;
  uikit::UIAtlas* atlas = nullptr;
};

TEST_F(Sprite3DTest, TheSpritesRectangleComesFromTheAtlasCountedFromTheTop) {
  Sprite3D* s = NewSprite("plain", {30, 40, 1});
  EXPECT_TRUE(s->AValid());
  EXPECT_FLOAT_EQ(s->mUV.x, 10.0f / 256);
  // The atlas counts y from the top, texture coordinates run from the bottom: 128 - 20 - 40 leaves
  // 68 pixels below the sprite, so it covers 68/128 to 108/128.
  EXPECT_FLOAT_EQ(s->mUV.y, (128.0f - 20 - 40) / 128);
  EXPECT_FLOAT_EQ(s->mUV.width, 30.0f / 256);
  EXPECT_FLOAT_EQ(s->mUV.height, 40.0f / 128);
  engine::Mesh* m = MeshOf(s);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->vertexCount(), 4);
  EXPECT_EQ(m->triangles().size(), 6u);
  EXPECT_EQ(m->vertices()[0], Vector3(-0.5f, -0.5f, 0));
  EXPECT_EQ(m->vertices()[3], Vector3(0.5f, 0.5f, 0));  // column by column: the last is top right
  EXPECT_EQ(m->uv()[3], Vector2(40.0f / 256, 1 - 20.0f / 128));
  // The atlas material on the renderer, off until the sprite is made valid.
  auto* r = s->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial(), atlas->spriteMaterial());
  EXPECT_FALSE(r->enabled()) << "never made valid: built but not drawn";
  s->set_isValid(true);
  EXPECT_TRUE(r->enabled());

  // A name the atlas lacks keeps the old mesh.
  s->set_spriteName("missing");
  EXPECT_FALSE(s->AValid());
  EXPECT_EQ(MeshOf(s)->vertexCount(), 4);
}

// A border's width in the mesh is its pixels divided by the scale. Ten pixels at scale 100 take
// 0.1, which puts the inner column at -0.4. At scale 5 they would take 2, so the column stops at
// the right edge, 0.5, and the cell beyond it has no width but keeps its vertices.
TEST_F(Sprite3DTest, SlicedBordersKeepTheirPixelsWhileTheScaleAllows) {
  struct Row {
    const char* name;
    const char* sprite;
    float scale;
    int vertices, triangles;
    std::vector<float> columns;
  } rows[] = {
      {"left border at scale 100", "left", 100, 6, 4, {-0.5f, -0.4f, 0.5f}},
      {"left border wider than the scale", "left", 5, 6, 4, {-0.5f, 0.5f, 0.5f}},
      {"left and bottom borders", "corner", 100, 9, 8, {-0.5f, -0.4f, 0.5f}},
      {"all four borders", "frame", 40, 16, 18, {-0.5f, -0.4f, 0.4f, 0.5f}},
  };
  for (const Row& row : rows) {
    Sprite3D* s = NewSprite(row.sprite, {row.scale, row.scale, 1});
    engine::Mesh* m = MeshOf(s);
    ASSERT_NE(m, nullptr) << row.name;
    EXPECT_EQ(m->vertexCount(), row.vertices) << row.name;
    // The index list holds three entries a triangle, and a cell has two triangles: four columns by
    // four rows make 9 cells, 18 triangles and 54 indices.
    EXPECT_EQ(static_cast<int>(m->triangles().size()), row.triangles * 3) << row.name;
    const int rows_per_column = row.vertices / static_cast<int>(row.columns.size());
    std::vector<float> cols = Columns(m, rows_per_column);
    ASSERT_EQ(cols.size(), row.columns.size()) << row.name;
    for (size_t i = 0; i < cols.size(); ++i) EXPECT_NEAR(cols[i], row.columns[i], 1e-6f) << row.name << " " << i;
  }
  // The first cell's triangles, as laid out column by column.
  Sprite3D* s = NewSprite("left", {100, 100, 1});
  std::vector<int> t = MeshOf(s)->triangles();
  EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), (std::vector<int>{0, 1, 3, 3, 2, 0}));
  // The border texture line sits at its pixel position in the atlas.
  EXPECT_FLOAT_EQ(MeshOf(s)->uv()[2].x, 10.0f / 256);
}

// The first step runs a frame at the original scale, so the second shows a change met by a sprite
// already running. At width 50 the 10 pixel border takes 0.2, which moves its line from -0.4 to
// -0.3.
TEST_F(Sprite3DTest, ANewScaleRebuildsInTheNextUpdate) {
  Sprite3D* s = NewSprite("left", {100, 100, 1});
  player.StepFrame(0.1f);
  s->transform()->set_localScale({50, 100, 1});
  player.StepFrame(0.1f);
  EXPECT_NEAR(MeshOf(s)->vertices()[2].x, 10.0f / 50 - 0.5f, 1e-6f);
  EXPECT_EQ(s->buffSize, Vector3(50, 100, 1));
}

// The kept sprite is built white and its colour field then set to red, so white vertices mean that
// no rebuild took place. The copy is made after that write and takes the red with it, so its red
// mesh must have been built after the copying.
TEST_F(Sprite3DTest, TheFirstFrameRebuildsASpriteOnlyWhenItsScaleMovedOrItIsACopy) {
  Sprite3D* kept = NewSprite("left", {100, 100, 1});
  Sprite3D* moved = NewSprite("left", {100, 100, 1});
  moved->transform()->set_localScale({50, 100, 1});
  // Seen only by a rebuild.
  kept->mColor = engine::Color::red();
  engine::Mesh* keptMesh = MeshOf(kept);
  auto* copy = engine::Instantiate(kept->gameObject())->GetComponent<Sprite3D>();
  ASSERT_NE(copy, nullptr);
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);

  EXPECT_EQ(MeshOf(kept), keptMesh);
  EXPECT_EQ(MeshOf(kept)->colors()[0], engine::Color::white()) << "built at this scale already";
  EXPECT_NEAR(MeshOf(kept)->vertices()[2].x, 10.0f / 100 - 0.5f, 1e-6f);
  EXPECT_NEAR(MeshOf(moved)->vertices()[2].x, 10.0f / 50 - 0.5f, 1e-6f) << "rebuilt at its new scale";
  EXPECT_EQ(moved->buffSize, Vector3(50, 100, 1));
  ASSERT_NE(MeshOf(copy), nullptr);
  EXPECT_NE(MeshOf(copy), keptMesh) << "a copy builds a mesh of its own";
  EXPECT_EQ(MeshOf(copy)->colors()[0], engine::Color::red());

  // Switching it on or off leaves the mesh as built.
  auto* r = kept->GetComponent<engine::MeshRenderer>();
  for (bool valid : {true, false, true}) {
    kept->set_isValid(valid);
    EXPECT_EQ(r->enabled(), valid);
    EXPECT_EQ(r->sharedMaterial(), atlas->spriteMaterial());
    EXPECT_EQ(MeshOf(kept), keptMesh);
    EXPECT_EQ(MeshOf(kept)->colors()[0], engine::Color::white());
  }
}

// Filling trims the quad and its texture rectangle by the same share, so the picture is cut and
// not squeezed. Inverting keeps the far end: a horizontal fill of 0.25 then covers x from 0.25 to
// 0.5 and the last quarter of the texture width.
TEST_F(Sprite3DTest, FilledSpritesCutAlongAnAxisFromEitherEnd) {
  struct Row {
    const char* name;
    Sprite3D::FillDirection direction;
    bool invert;
    float fill;
    Vector2 lowCorner, highCorner;  // vertex 0 and vertex 2
    float uLow, uHigh, vLow, vHigh;
  };
  const float ux = 10.0f / 256, uw = 30.0f / 256, vy = 68.0f / 128, vh = 40.0f / 128;
  const Row rows[] = {
      {"horizontal", Sprite3D::FillDirection::Horizontal, false, 0.25f, {-0.5f, -0.5f}, {-0.25f, 0.5f}, ux,
       ux + uw * 0.25f, vy, vy + vh},
      {"horizontal inverted", Sprite3D::FillDirection::Horizontal, true, 0.25f, {0.25f, -0.5f}, {0.5f, 0.5f},
       ux + uw * 0.75f, ux + uw, vy, vy + vh},
      {"vertical", Sprite3D::FillDirection::Vertical, false, 0.5f, {-0.5f, -0.5f}, {0.5f, 0}, ux, ux + uw, vy,
       vy + vh * 0.5f},
      {"vertical inverted", Sprite3D::FillDirection::Vertical, true, 0.5f, {-0.5f, 0}, {0.5f, 0.5f}, ux, ux + uw,
       vy + vh * 0.5f, vy + vh},
  };
  for (const Row& row : rows) {
    Sprite3D* s = NewSprite("plain", {30, 40, 1});
    s->mFillDirection = row.direction;
    s->mInvert = row.invert;
    s->mFillAmount = row.fill;
    // The three fields come first because set_type is the call that rebuilds the mesh from them.
    s->set_type(Sprite3D::Type::Filled);
    engine::Mesh* m = MeshOf(s);
    ASSERT_EQ(m->vertexCount(), 4) << row.name;
    EXPECT_NEAR(m->vertices()[0].x, row.lowCorner.x, 1e-6f) << row.name;
    EXPECT_NEAR(m->vertices()[0].y, row.lowCorner.y, 1e-6f) << row.name;
    EXPECT_NEAR(m->vertices()[2].x, row.highCorner.x, 1e-6f) << row.name;
    EXPECT_NEAR(m->vertices()[2].y, row.highCorner.y, 1e-6f) << row.name;
    EXPECT_NEAR(m->uv()[0].x, row.uLow, 1e-6f) << row.name;
    EXPECT_NEAR(m->uv()[2].x, row.uHigh, 1e-6f) << row.name;
    EXPECT_NEAR(m->uv()[0].y, row.vLow, 1e-6f) << row.name;
    EXPECT_NEAR(m->uv()[2].y, row.vHigh, 1e-6f) << row.name;
    // A filled quad runs round its edge, so vertex 2 is the corner opposite vertex 0, unlike a
    // plain quad in column order, where that corner is vertex 3.
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0})) << row.name;
  }

  // The amount is clamped; the same amount again does not rebuild.
  Sprite3D* s = NewSprite("plain", {30, 40, 1});
  s->set_type(Sprite3D::Type::Filled);
  s->set_fillAmount(1.7f);
  EXPECT_EQ(s->fillAmount(), 1);
  s->mColor = engine::Color::red();  // seen only by a rebuild
  s->set_fillAmount(1);
  EXPECT_EQ(MeshOf(s)->colors()[0], engine::Color::white());
  s->set_fillAmount(0.5f);
  EXPECT_EQ(MeshOf(s)->colors()[0], engine::Color::red());

  // Colour, alpha and the grey pair reach every vertex.
  s->mBrighten = 0.25f;
  s->set_saturation(0.4f);
  s->set_alpha(0.5f);
  for (int i = 0; i < 4; ++i) {
    // The first component is one minus the saturation, 1 - 0.4 = 0.6, and the second is mBrighten
    // as written.
    EXPECT_EQ(MeshOf(s)->uv2()[static_cast<size_t>(i)], Vector2(0.6f, 0.25f));
    EXPECT_EQ(MeshOf(s)->colors()[static_cast<size_t>(i)], engine::Color(1, 0, 0, 0.5f));
  }
}

TEST_F(Sprite3DTest, WithoutAnAtlasNothingIsBuilt) {
  auto* s = engine::GameObject::Create("Bare")->AddComponent<Sprite3D>();
  s->set_spriteName("plain");
  EXPECT_EQ(MeshOf(s), nullptr);
  EXPECT_EQ(s->SpriteTexture(), nullptr);
}

TEST_F(Sprite3DTest, AnimationFlipsFramesAndTakesTheirPixelSize) {
  // The odd z of 7 shows that a change of frame replaces x and y and leaves z alone.
  Sprite3D* s = NewSprite("plain", {1, 1, 7});
  auto* anim = s->gameObject()->AddComponent<Sprite3DAnimation>();
  anim->frameRate = 12;
  anim->sprites = {"plain", "big"};
  const float frame = 1.0f / 12;
  player.StepFrame(0.01f);  // a fresh start shows frame 0 at once
  EXPECT_EQ(s->spriteName(), "plain");
  EXPECT_EQ(s->transform()->localScale(), Vector3(30, 40, 7));
  player.StepFrame(frame);
  EXPECT_EQ(s->spriteName(), "big");
  EXPECT_EQ(s->transform()->localScale(), Vector3(64, 32, 7));
  player.StepFrame(frame);
  EXPECT_EQ(s->spriteName(), "plain") << "the list loops";

  // The new list shows after 0.01 seconds, far less than a frame's length, so play() does not wait
  // out the current frame.
  anim->play({"big"});
  player.StepFrame(0.01f);
  EXPECT_EQ(s->spriteName(), "big");
  anim->sprites.clear();
  player.StepFrame(1);
  EXPECT_EQ(s->spriteName(), "big");
}

}  // namespace
