/*
 * Checks sprite geometry, batching, buffers, base widget behaviour and sprite animation on a small
 * atlas built for each test. The usual path is to make a widget under the scene's panel, change
 * it, call panel->Refresh() and read the resulting geometry or draw calls. Widgets are centred on
 * their pivot by default, so expected coordinates are half sizes around zero. Plain fields such as
 * fillCenter or saturation do not mark the widget themselves, so tests that change them after a
 * refresh call MarkAsChanged.
 */
#include "uikit/ui_sprite.h"
#include "uikit/ui_sprite_animation.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/material.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class UISpriteTest : public UIScene {
 protected:
  // The numbers below recur in the expectations: a 256 x 128 texture, a plain 64 x 32 icon, a 30 x
  // 30 frame with borders of 10, and a 40 x 40 sprite with 10 trimmed pixels on its left.
  UISpriteTest() {
    texture = engine::Texture2D::Create(256, 128);
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
    mat->set_mainTexture(texture);
    atlas = engine::GameObject::Create("Atlas")->AddComponent<UIAtlas>();
    atlas->set_spriteMaterial(mat);
    atlas->AddSprite(UISpriteData("icon", 0, 0, 64, 32));
    UISpriteData& frame = atlas->AddSprite(UISpriteData("frame", 64, 0, 30, 30));
    frame.SetBorder(10, 10, 10, 10);
    UISpriteData& trimmed = atlas->AddSprite(UISpriteData("trimmed", 128, 64, 40, 40));
    trimmed.SetPadding(10, 0, 0, 0);
  }
  // The name serves both the child object and the sprite. The size comes last because the sprite
  // and the type decide the smallest size allowed.
  UISprite* Make(const char* name, UISprite::Type type, int w, int h) {
    auto* s = Child(name)->AddComponent<UISprite>();
    s->set_atlas(atlas);
    s->set_spriteName(name);
    s->set_type(type);
    s->SetDimensions(w, h);
    return s;
  }
  engine::Texture2D* texture = nullptr;
  UIAtlas* atlas = nullptr;
};

TEST_F(UISpriteTest, AtlasFindsSpritesByName) {
  // Asserted, not expected, because the next line dereferences the result.
  ASSERT_NE(atlas->GetSprite("icon"), nullptr);
  EXPECT_EQ(atlas->GetSprite("icon")->width, 64);
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
  // The list keeps the order in which sprites were added, not name order.
  EXPECT_EQ(atlas->GetListOfSprites(), (std::vector<std::string>{"icon", "frame", "trimmed"}));
}

TEST_F(UISpriteTest, SimpleSpriteMapsItsPixelRectToUVs) {
  UISprite* s = Make("icon", UISprite::Type::Simple, 10, 10);
  // Replaces the 10 x 10 given above with the sprite's own size.
  s->MakePixelPerfect();
  EXPECT_EQ(s->width(), 64);
  EXPECT_EQ(s->height(), 32);
  panel->Refresh();
  const UIGeometry& g = s->geometry();
  ASSERT_EQ(g.quadCount(), 1);
  EXPECT_EQ(g.uvs[0], Vector2(0, 0.75f));  // the top-left 64 x 32 of a 256 x 128 texture
  EXPECT_EQ(g.uvs[2], Vector2(0.25f, 1));
  // 64 x 32 around a centred pivot puts the first vertex, the bottom left, at minus half of each.
  EXPECT_EQ(g.verts[0], Vector3(-32, -16, 0));
}

TEST_F(UISpriteTest, MissingSpriteKeepsItsNameAndDrawsNothing) {
  UISprite* s = Make("icon", UISprite::Type::Simple, 10, 10);
  s->set_spriteName("gone");
  EXPECT_EQ(s->spriteName(), "gone");
  EXPECT_FALSE(s->isValid());
  // The fill finds no atlas record and appends nothing.
  panel->Refresh();
  EXPECT_FALSE(s->geometry().hasVertices());
}

TEST_F(UISpriteTest, SlicedSpriteKeepsItsBorders) {
  UISprite* s = Make("frame", UISprite::Type::Sliced, 100, 60);
  panel->Refresh();
  const UIGeometry& g = s->geometry();
  ASSERT_EQ(g.quadCount(), 9);
  EXPECT_EQ(g.verts[0], Vector3(-50, -30, 0));
  EXPECT_EQ(g.verts[2], Vector3(-40, -20, 0));  // the corner stays 10 x 10
  EXPECT_EQ(s->minWidth(), 20);
  // Below the two borders the width is raised to minWidth, 10 + 10.
  s->set_width(5);
  EXPECT_EQ(s->width(), 20);
  panel->Refresh();
  EXPECT_EQ(s->geometry().quadCount(), 6);  // no middle column left
  s->set_width(100);
  s->fillCenter = false;
  // fillCenter is a plain field, so without this the refresh would keep the nine quads' fill.
  s->MarkAsChanged();
  panel->Refresh();
  EXPECT_EQ(s->geometry().quadCount(), 8);
}

TEST_F(UISpriteTest, TiledSpriteRepeatsAtItsSize) {
  UISprite* s = Make("icon", UISprite::Type::Tiled, 160, 32);
  panel->Refresh();
  EXPECT_EQ(s->geometry().quadCount(), 3);  // 64 + 64 + 32
  // The third quad has vertices 8 to 11. Its bottom left is at x = 48 and its top right at 80, so
  // the partial tile is 32 wide.
  EXPECT_FLOAT_EQ(s->geometry().verts[8].x - s->geometry().verts[10].x, -32);
}

// One fill setting with the number of quads and the bounds it must give on a 100 x 100 widget,
// whose edges lie at -50 and 50.
struct FillCase {
  const char* name;
  UISprite::FillDirection direction;
  bool invert;
  float amount;
  int quads;
  Vector4 extent;  // left, bottom, right, top of the filled part
};

class SpriteFill : public UISpriteTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SpriteFill, FillAmountCutsTheSprite) {
  const FillCase& c = GetParam();
  UISprite* s = Make("icon", UISprite::Type::Filled, 100, 100);
  s->set_fillDirection(c.direction);
  s->invert = c.invert;
  s->set_fillAmount(c.amount);
  panel->Refresh();
  const UIGeometry& g = s->geometry();
  EXPECT_EQ(g.quadCount(), c.quads);
  // An empty fill has no vertices, so there are no bounds to compare.
  if (c.quads == 0) return;
  // Starts inside out, so the first vertex replaces each of the four bounds.
  Vector4 e(1e9f, 1e9f, -1e9f, -1e9f);
  for (Vector3 v : g.verts) {
    e.x = std::min(e.x, v.x);
    e.y = std::min(e.y, v.y);
    e.z = std::max(e.z, v.x);
    e.w = std::max(e.w, v.y);
  }
  // Radial cuts come from sines and cosines, so the bounds are compared with a tolerance.
  EXPECT_NEAR(e.x, c.extent.x, 1e-3);
  EXPECT_NEAR(e.y, c.extent.y, 1e-3);
  EXPECT_NEAR(e.z, c.extent.z, 1e-3);
  EXPECT_NEAR(e.w, c.extent.w, 1e-3);
}

// Radial counts follow from the corners passed. A quarter of the full circle ends at 90 degrees,
// past the corner at 45, so it has one whole and one cut triangle; a half passes the corners at 45
// and 135 and has three. Half of 90 degrees ends exactly on the top right corner and needs one
// triangle, which still spans the whole widget.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFill,
    ::testing::Values(
        FillCase{"horizontal_30", UISprite::FillDirection::Horizontal, false, 0.3f, 1, {-50, -50, -20, 50}},
        FillCase{"horizontal_inverted", UISprite::FillDirection::Horizontal, true, 0.3f, 1, {20, -50, 50, 50}},
        FillCase{"vertical_half", UISprite::FillDirection::Vertical, false, 0.5f, 1, {-50, -50, 50, 0}},
        FillCase{"empty", UISprite::FillDirection::Horizontal, false, 0, 0, {}},
        FillCase{"radial360_quarter", UISprite::FillDirection::Radial360, false, 0.25f, 2, {0, 0, 50, 50}},
        FillCase{"radial360_half", UISprite::FillDirection::Radial360, false, 0.5f, 3, {0, -50, 50, 50}},
        FillCase{"radial360_full", UISprite::FillDirection::Radial360, false, 1, 5, {-50, -50, 50, 50}},
        FillCase{"radial90_half", UISprite::FillDirection::Radial90, false, 0.5f, 1, {-50, -50, 50, 50}},
        FillCase{"radial180_half", UISprite::FillDirection::Radial180, false, 0.5f, 2, {-50, -50, 0, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UISpriteTest, PaddingShrinksTheDrawnArea) {
  UISprite* s = Make("trimmed", UISprite::Type::Simple, 10, 10);
  s->MakePixelPerfect();
  // 40 visible pixels and 10 trimmed ones.
  EXPECT_EQ(s->width(), 50);
  // The full rectangle runs from -25 to 25; only the left edge moves in, by 10.
  Vector4 d = s->drawingDimensions();
  EXPECT_FLOAT_EQ(d.x, -15);  // ten transparent pixels on the left are not drawn
  EXPECT_FLOAT_EQ(d.z, 25);
}

TEST_F(UISpriteTest, SpritesShareTheAtlasMaterialInOneDrawCall) {
  // Differing types and sprites still batch, since both widgets use the atlas's material.
  Make("icon", UISprite::Type::Simple, 10, 10)->set_depth(0);
  Make("frame", UISprite::Type::Sliced, 30, 30)->set_depth(1);
  panel->Refresh();
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  EXPECT_EQ(panel->drawCalls()[0]->baseMaterial, atlas->spriteMaterial());
  EXPECT_EQ(panel->drawCalls()[0]->mainTexture, texture);
}

TEST_F(UISpriteTest, TextureShowsItsUvRectAndTakesItsSize) {
  auto* t = Child("Photo")->AddComponent<UITexture>();
  t->set_mainTexture(texture);
  t->set_uvRect({0.5f, 0, 0.5f, 1});
  t->MakePixelPerfect();
  // Half of the texture's 256 pixels, with its full height of 128.
  EXPECT_EQ(t->width(), 128);
  EXPECT_EQ(t->height(), 128);
  panel->Refresh();
  // Vertices 0 and 2 are the bottom left and top right, so they span the UV rectangle.
  EXPECT_EQ(t->geometry().uvs[0], Vector2(0.5f, 0));
  EXPECT_EQ(t->geometry().uvs[2], Vector2(1, 1));
  auto* other = Child("Other")->AddComponent<UITexture>();
  other->set_mainTexture(engine::Texture2D::Create(8, 8));
  other->set_depth(1);
  panel->Refresh();
  EXPECT_EQ(panel->drawCalls().size(), 2u);  // one call per texture
}

TEST_F(UISpriteTest, GreyAndBrightenArePlainWidgetState) {
  UISprite* s = Make("icon", UISprite::Type::Simple, 10, 10);
  EXPECT_FLOAT_EQ(s->saturation, 1);
  EXPECT_FLOAT_EQ(s->brighten, 0);
  panel->Refresh();
  // The second UV set carries the effect: its x is 0 at saturation 1 and 1 at saturation 0, its y
  // is the brighten value.
  EXPECT_EQ(s->geometry().uvs2[0], Vector2(0, 0));
  auto* other = Make("frame", UISprite::Type::Sliced, 30, 30);
  other->set_depth(1);
  other->saturation = 0;
  other->brighten = 0.3f;
  other->MarkAsChanged();
  panel->Refresh();
  // Grey widgets travel in the same batch, told apart per vertex.
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  const auto& uv2 = panel->drawCalls()[0]->uvs2;
  // One quad for the icon, then nine for the frame, which at 30 x 30 still has a 10 x 10 middle.
  ASSERT_EQ(uv2.size(), 4u + 9 * 4);
  EXPECT_EQ(uv2.front(), Vector2(0, 0));
  EXPECT_EQ(uv2.back(), Vector2(1, 0.3f));
}

// A widget hidden with its object lets go of its buffers (it fills again when shown); one only
// disabled on a shown object keeps them. Shown again, it draws what it drew before.
TEST_F(UISpriteTest, AWidgetHiddenWithItsObjectFreesItsBuffersAndDrawsTheSameWhenShown) {
  engine::GameObject* page = Child("Page");
  auto* s = page->AddComponent<UISprite>();
  s->set_atlas(atlas);
  s->set_spriteName("frame");
  s->set_type(UISprite::Type::Sliced);
  s->SetDimensions(30, 30);
  auto* kept = Make("icon", UISprite::Type::Simple, 10, 10);
  panel->Refresh();
  // Copied, because the geometry itself is about to be emptied.
  const std::vector<Vector3> drawn = s->geometry().panelVerts;
  const std::vector<Vector2> uvs = s->geometry().uvs;
  ASSERT_EQ(drawn.size(), 9u * 4);
  ASSERT_EQ(kept->geometry().verts.size(), 4u);

  // Two ways of hiding: one deactivates the object, the other disables just the widget on an
  // object that stays active.
  page->SetActive(false);
  kept->set_enabled(false);
  const UIGeometry& g = s->geometry();
  // Capacity is summed, not size, since a cleared vector would still hold its memory.
  EXPECT_EQ(g.verts.capacity() + g.uvs.capacity() + g.uvs2.capacity() + g.cols.capacity() + g.panelVerts.capacity(), 0u);
  EXPECT_EQ(kept->geometry().verts.size(), 4u) << "its object still shows";
  panel->Refresh();
  ASSERT_EQ(panel->drawCalls().size(), 0u);

  page->SetActive(true);
  kept->set_enabled(true);
  panel->Refresh();
  EXPECT_EQ(s->geometry().panelVerts, drawn);
  EXPECT_EQ(s->geometry().uvs, uvs);
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  // The icon's single quad and the frame's nine are together in one call again.
  EXPECT_EQ(panel->drawCalls()[0]->verts.size(), 4u + 9 * 4);
}

// A widget asked to keep its buffers (a pooled copy, hidden and shown again for every use) keeps
// their room while it shows nothing, hidden with its object, faded out or scaled flat, and draws
// as before when shown; with room reserved for its largest fill, no fill up to it moves them.
TEST_F(UISpriteTest, AWidgetAskedToKeepItsBuffersKeepsTheirRoomWhileItShowsNothing) {
  engine::GameObject* page = Child("Page");
  auto* s = page->AddComponent<UISprite>();
  s->set_atlas(atlas);
  s->set_spriteName("frame");
  s->set_type(UISprite::Type::Simple);
  s->SetDimensions(30, 30);
  s->keepBuffersWhileHidden = true;
  // Must come before the addresses are noted, as reserving may move the buffers. Nine quads is the
  // largest fill this sprite reaches here.
  s->ReserveBuffers(9);
  const UIGeometry& g = s->geometry();
  // A vector that reallocates gets a new data address, so equal addresses show that the buffers
  // stayed in place.
  const std::vector<const void*> room = {g.verts.data(), g.uvs.data(), g.uvs2.data(), g.cols.data(), g.panelVerts.data()};
  auto same = [&] {
    return std::vector<const void*>{g.verts.data(), g.uvs.data(), g.uvs2.data(), g.cols.data(), g.panelVerts.data()} == room;
  };
  panel->Refresh();
  ASSERT_EQ(g.quadCount(), 1);
  const std::vector<Vector3> drawn = g.panelVerts;
  s->set_type(UISprite::Type::Sliced);  // nine quads
  panel->Refresh();
  EXPECT_EQ(g.quadCount(), 9);
  EXPECT_TRUE(same()) << "room for nine quads was reserved";
  // Back to one quad, the state saved in `drawn` that each case below must restore.
  s->set_type(UISprite::Type::Simple);
  struct Case {
    const char* name;
    std::function<void()> hide, show;
  };
  const Case cases[] = {
      {"hidden with its object", [page] { page->SetActive(false); }, [page] { page->SetActive(true); }},
      {"faded out", [s] { s->set_alpha(0); }, [s] { s->set_alpha(1); }},
      {"scaled flat", [page] { page->transform()->set_localScale({0, 1, 1}); },
       [page] { page->transform()->set_localScale(Vector3::one()); }},
  };
  // Each case ends with the widget shown again, so the next one starts from the same state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide();
    panel->Refresh();
    EXPECT_FALSE(g.hasVertices());
    EXPECT_TRUE(same());
    c.show();
    panel->Refresh();
    EXPECT_EQ(g.panelVerts, drawn);
    EXPECT_TRUE(same());
  }
  // A copy keeps the wish, not the room.
  auto* copy = engine::Instantiate(page)->GetComponent<UISprite>();
  // The next checks read through the pointer, so a missing component has to stop the test.
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->keepBuffersWhileHidden);
  EXPECT_EQ(copy->geometry().verts.capacity(), 0u);
}

TEST_F(UISpriteTest, NewWidgetDefaults) {
  auto* w = Child("w")->AddComponent<UITexture>();
  EXPECT_EQ(w->color(), Color::white());
  EXPECT_EQ(w->pivot(), Pivot::Center);
  EXPECT_EQ(w->width(), 100);
  EXPECT_EQ(w->height(), 100);
  EXPECT_EQ(w->localSize(), Vector2(100, 100));
}

TEST_F(UISpriteTest, PivotChangeKeepsTheRectangleInPlace) {
  auto* w = Child("w")->AddComponent<UITexture>();
  w->SetDimensions(100, 40);
  w->set_pivot(Pivot::TopLeft);
  // The top left corner of a centred 100 x 40 rectangle is at (-50, 20), so the object moves there
  // and the drawn area stays.
  EXPECT_EQ(w->transform()->localPosition(), Vector3(-50, 20, 0));
  // Corners are relative to the pivot: from the top left, the bottom left is 40 below.
  EXPECT_EQ(w->localCorners()[0], Vector3(0, -40, 0));
  // Unlike set_pivot, this leaves the object's position alone, so the rectangle moves around it
  // instead.
  w->set_rawPivot(Pivot::Center);
  EXPECT_EQ(w->transform()->localPosition(), Vector3(-50, 20, 0));
}

TEST_F(UISpriteTest, AnchorsTieEdgesToATarget) {
  auto* bg = Child("bg")->AddComponent<UITexture>();
  bg->SetDimensions(200, 100);
  auto* w = Child("w")->AddComponent<UITexture>();
  w->SetAnchor(bg->transform(), 10, 10, -10, -10);
  w->UpdateAnchors();
  // The target is 200 x 100; 10 taken off each side leaves 180 x 80.
  EXPECT_EQ(w->width(), 180);
  EXPECT_EQ(w->height(), 80);
  EXPECT_EQ(w->transform()->localPosition(), Vector3(0, 0, 0));
  bg->transform()->set_localPosition({50, 0, 0});
  // No explicit UpdateAnchors this time: stepping a frame has to bring the widget along.
  player.StepFrame(0.1f);
  EXPECT_EQ(w->transform()->localPosition(), Vector3(50, 0, 0));
}

TEST_F(UISpriteTest, ColliderFollowsTheWidgetSize) {
  engine::GameObject* go = Child("b");
  auto* box = go->AddComponent<engine::BoxCollider>();
  auto* w = go->AddComponent<UITexture>();
  w->autoResizeBoxCollider = true;
  w->set_rawPivot(Pivot::Left);
  w->SetDimensions(80, 30);
  EXPECT_EQ(box->size, Vector3(80, 30, 0));
  // With the pivot on the left edge the widget runs from 0 to 80, so its middle is at 40.
  EXPECT_EQ(box->center, Vector3(40, 0, 0));
}


TEST_F(UISpriteTest, SpriteAnimationPlaysThePrefixedSpritesInNameOrder) {
  // The sleep names are added in reverse, so the first frame shows that the list is sorted.
  for (const char* n : {"sleep_2", "sleep_1", "active_1", "active_2", "active_3"}) atlas->AddSprite(UISpriteData(n, 0, 0, 8, 8));
  // The atlas has no "pet" sprite; the name is only a placeholder until the animation sets one.
  UISprite* s = Make("pet", UISprite::Type::Simple, 8, 8);
  auto* anim = s->gameObject()->AddComponent<UISpriteAnimation>();
  anim->framesPerSecond = 10;
  // The list is built at once, so the first frame's name is there before any step.
  anim->set_namePrefix("sleep_");
  EXPECT_EQ(s->spriteName(), "sleep_1");
  EXPECT_EQ(anim->frameCount(), 2);
  // At 10 frames per second this step is exactly one frame.
  player.StepFrame(0.1f);
  EXPECT_EQ(s->spriteName(), "sleep_2");
  player.StepFrame(0.1f);
  EXPECT_EQ(s->spriteName(), "sleep_1") << "loops";
  anim->set_namePrefix("active_");
  EXPECT_EQ(s->spriteName(), "active_1");
  EXPECT_EQ(anim->frameCount(), 3);
}

// A recoloured or faded sprite of any type keeps its fill: its colours are those a new
// fill would write, bit for bit.
TEST_F(UISpriteTest, ARecolouredSpriteKeepsItsFill) {
  struct Case {
    const char* name;
    const char* sprite;
    UISprite::Type type;
    UISprite::FillDirection direction = UISprite::FillDirection::Radial360;
  };
  const Case cases[] = {
      {"simple", "icon", UISprite::Type::Simple},
      {"sliced", "frame", UISprite::Type::Sliced},
      {"tiled", "icon", UISprite::Type::Tiled},
      {"filled horizontally", "icon", UISprite::Type::Filled, UISprite::FillDirection::Horizontal},
      {"filled radially", "trimmed", UISprite::Type::Filled, UISprite::FillDirection::Radial360},
  };
  // Compared as bit patterns, since float equality would let 0 and -0 pass as the same.
  auto bits = [](const std::vector<Color>& cols) {
    std::vector<uint32_t> b;
    for (const Color& c : cols)
      for (float f : {c.r, c.g, c.b, c.a}) b.push_back(std::bit_cast<uint32_t>(f));
    return b;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 150 x 70 is no multiple of the 64 x 32 icon, so the tiled case includes partial tiles.
    UISprite* s = Make(c.sprite, c.type, 150, 70);
    s->set_fillDirection(c.direction);
    s->set_fillAmount(0.6f);
    panel->Refresh();
    ASSERT_GT(s->geometry().quadCount(), 0);
    // Must stay the same through the tints below, showing that the colours were replaced without
    // another fill.
    const uint32_t fills = s->fillCount();
    for (const Color& tint : {Color(0.2f, 0.4f, 0.6f, 0.9f), Color(1, 1, 1, 0.125f), Color(0.9f, 0.3f, 0.1f, 1)}) {
      s->set_color(tint);
      EXPECT_TRUE(s->hasChanged());
      panel->Refresh();
      EXPECT_FALSE(s->hasChanged());
      EXPECT_EQ(s->fillCount(), fills);
      std::vector<Vector3> verts;
      std::vector<Vector2> uvs;
      std::vector<Color> cols;
      // Filling fresh lists directly gives the reference and leaves the widget's own geometry
      // alone.
      s->OnFill(verts, uvs, cols);
      EXPECT_EQ(verts, s->geometry().verts);
      EXPECT_EQ(bits(cols), bits(s->geometry().cols));
      // The draw call's colours equal this one sprite's, so no other widget may share its batch.
      EXPECT_EQ(bits(cols), bits(panel->FindDrawCall(s)->cols));
    }
    // Removed at once for that reason: the next case's sprite would otherwise be batched with this
    // one.
    engine::Object::DestroyImmediate(s->gameObject());
  }
}

}  // namespace
}  // namespace uikit
