// Every shaped widget, filled by its panel as a screen would: whole quads,
// buffers of one length, batched with the atlas's other sprites.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/debug.h"
#include "widgets/controls/focus_sprite.h"
#include "widgets/render/ui_particle.h"
#include "widgets/shapes/ui_sprite_circle_ring.h"
#include "widgets/shapes/ui_texture_cut.h"
#include "widgets/shapes/ui_texture_free_pivot.h"
#include "widgets/shapes/ui_texture_sliced.h"
#include "widgets/shapes/ui_wave.h"
#include "widgets/shapes/ui_widget_corner_cut.h"
#include "widgets/shapes/ui_widget_polygon_clip.h"
#include "widgets/widget_scene_test_support.h"

namespace {

// WidgetScene supplies the atlas, panel, player and Child helper that the rows rely on.
class ShapedBatchTest : public widgettest::WidgetScene {};

// Builds one widget per row, gives each its own depth, lets the panel fill them all, then compares
// every geometry with the row's quad count. The widgets share one panel, so one malformed fill can
// show up beside the others.
TEST_F(ShapedBatchTest, EveryFillIsWholeQuadsThatThePanelAccepts) {
  // The capture starts before any widget exists, so errors logged during set-up count as well as
  // those from the frames.
  engine::LogCapture log;
  auto* picture = engine::Texture2D::Create(64, 64);
  struct Row {
    const char* name;
    std::function<uikit::UIWidget*(engine::GameObject*)> make;
    // Quads expected from the fill; the check multiplies by 4, so the circle's 5 stands for 20
    // vertices.
    size_t quads;
  };
  // The lambdas capture by reference and are called while the fixture and picture are still in
  // scope. Each returns its own widget type, which std::function converts to the common base
  // pointer.
  const Row rows[] = {
      {"corner cut sprite", [&](engine::GameObject* go) {
         auto* w = go->AddComponent<UISpriteCornerCut>();
         w->set_atlas(atlas);
         w->set_spriteName("card");
         w->setCuts(10, 10);
         return w;
       }, 3},
      {"corner cut texture", [&](engine::GameObject* go) {
         auto* w = go->AddComponent<UITextureCornerCut>();
         w->set_mainTexture(picture);
         w->setCuts(10, 0, 0, 0, 0, 0, 0, 0);
         return w;
       }, 1},
      {"polygon sprite", [&](engine::GameObject* go) {
         // The polygon counts equal half the drawn sides, rounded up: 5 gives 3 here and 8 gives 4
         // in the next row.
         auto* w = go->AddComponent<UISpritePolygonClip>();
         w->set_atlas(atlas);
         w->set_sidesToDraw(5);
         return w;
       }, 3},
      {"polygon texture", [&](engine::GameObject* go) {
         auto* w = go->AddComponent<UITexturePolygonClip>();
         w->set_mainTexture(picture);
         w->set_sides(8);
         w->set_sidesToDraw(8);
         return w;
       }, 4},
      {"circle", [&](engine::GameObject* go) {
         // set_Count keeps 12 as it is even and above 6, and the strip then takes (12 - 2) / 2 = 5
         // quads.
         auto* w = go->AddComponent<UISpriteCircle>();
         w->set_atlas(atlas);
         w->set_Count(12);
         return w;
       }, 5},
      {"ring", [&](engine::GameObject* go) {
         // The count stays at its default of 16, and a ring has one quad per segment.
         auto* w = go->AddComponent<UISpriteRing>();
         w->set_atlas(atlas);
         return w;
       }, 16},
      {"cut texture", [&](engine::GameObject* go) {
         // A cut moves a corner of the one quad and adds no geometry.
         auto* w = go->AddComponent<UITextureCut>();
         w->set_mainTexture(picture);
         w->set_cutTopLeft(10);
         return w;
       }, 1},
      {"free pivot", [&](engine::GameObject* go) {
         auto* w = go->AddComponent<UITextureFreePivot>();
         w->set_mainTexture(picture);
         return w;
       }, 1},
      {"sliced texture", [&](engine::GameObject* go) {
         // With top and bottom left at zero there is a single row: left edge, centre and right
         // edge.
         auto* w = go->AddComponent<UITextureSliced>();
         w->set_mainTexture(picture);
         w->set_left(8);
         w->set_right(8);
         return w;
       }, 3},
      {"wave", [&](engine::GameObject* go) {
         // The fields are assigned directly, not through setters, so the object stays inactive
         // until both are in place.
         go->SetActive(false);
         auto* w = go->AddComponent<UIWave>();
         w->mAtlas = atlas;
         w->mSpriteName = "card";
         go->SetActive(true);
         return w;
       }, 20},
      {"focus", [&](engine::GameObject* go) {
         auto* w = go->AddComponent<FocusSprite>();
         w->mAtlas = atlas;
         w->mSpriteName = "card";
         return w;
       }, 17},
      {"particles", [&](engine::GameObject* go) {
         // The three particles handed over give one quad each.
         auto* w = go->AddComponent<UIParticle>();
         w->set_atlas(atlas);
         w->set_spriteName("card");
         engine::Particle p[3];
         w->particleSystem()->SetParticles(p, 3);
         return w;
       }, 3},
  };
  std::vector<uikit::UIWidget*> widgets;
  int depth = 0;
  // Order matters: widgets[i] must belong to rows[i], because the checks below pair them by index.
  for (const Row& r : rows) widgets.push_back(r.make(Child(r.name)));
  // Depths run from 1 to 12, so no two widgets tie in the drawing order.
  for (auto* w : widgets) w->set_depth(++depth);
  // Nothing here calls OnFill; the geometry read below comes from the panel's work in these
  // frames.
  player.RunFrames(2, 0.1f);
  for (size_t i = 0; i < widgets.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const uikit::UIGeometry& g = widgets[i]->geometry();
    EXPECT_EQ(g.verts.size(), rows[i].quads * 4);
    EXPECT_EQ(g.uvs.size(), g.verts.size());
    EXPECT_EQ(g.cols.size(), g.verts.size());
    EXPECT_EQ(g.uvs2.size(), g.verts.size()) << "the grey and brighten pair on every vertex";
    // A widget left out of every batch has no draw call, which ends the test at that row.
    ASSERT_NE(panel->FindDrawCall(widgets[i]), nullptr);
  }
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "")) << "no batch was refused";
}

}  // namespace
