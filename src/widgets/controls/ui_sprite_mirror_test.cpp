/*
 * Checks the geometry, sizes, atlas choice and change marking of the mirrored sprite. Most tests
 * add a sprite to the scene's atlas, build a 200 x 100 widget with Mirror and call OnFill directly
 * through Fill, then read the three arrays. The expected v values divide by 256, the height of the
 * atlas texture.
 */
#include "widgets/controls/ui_sprite_mirror.h"

#include <gtest/gtest.h>

#include "uikit/ui_atlas_file.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_panel.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using Pos = UISpriteMirror::eSourcePosition;
using uikit::Vector2;

class MirrorTest : public widgettest::WidgetScene {
 protected:
  UISpriteMirror* Mirror(const char* sprite, Pos pos, bool sliced) {
    auto* m = Child("mirror")->AddComponent<UISpriteMirror>();
    m->set_atlas(atlas);
    m->set_spriteName(sprite);
    m->set_SourcePosition(pos);
    m->mSliced = sliced;
    // Centred on its object, this gives a drawing area from -100 to 100 across and -50 to 50 up,
    // with both mirror lines at 0.
    m->SetDimensions(200, 100);
    return m;
  }
  // OnFill appends to what it is given, so the arrays are emptied first to hold one widget's
  // quads.
  void Fill(UISpriteMirror* m) {
    verts.clear();
    uvs.clear();
    cols.clear();
    m->OnFill(verts, uvs, cols);
  }
  std::vector<uikit::Vector3> verts;
  std::vector<Vector2> uvs;
  std::vector<uikit::Color> cols;
};

// One named without an atlas of its own draws from the kit's fallback, as a plain sprite
// does (an alert's buttons); naming none it draws nothing.
TEST_F(MirrorTest, WithoutAnAtlasOfItsOwnItDrawsFromTheFallback) {
  atlas->AddSprite(uikit::UISpriteData("btn_common", 0, 0, 64, 64));
  uikit::SetFallbackAtlas([this] { return atlas; });
  auto* m = Child("button")->AddComponent<UISpriteMirror>();
  m->SetDimensions(180, 70);
  EXPECT_EQ(m->usedAtlas(), nullptr) << "no sprite named";
  m->set_spriteName("btn_common");
  EXPECT_EQ(m->usedAtlas(), atlas);
  EXPECT_EQ(m->material(), atlas->spriteMaterial());
  Fill(m);
  EXPECT_FALSE(verts.empty());
  // The fallback is shared state and its lambda captures this fixture, so it has to be removed
  // before the fixture goes away.
  uikit::SetFallbackAtlas(nullptr);
}

TEST_F(MirrorTest, PixelPerfectSizesCountTheMirroredHalf) {
  auto& data = atlas->AddSprite(uikit::UISpriteData("half", 0, 0, 50, 80));
  data.borderRight = 10;
  data.borderBottom = 5;
  struct Case {
    const char* name;
    Pos pos;
    bool sliced;
    int w, h;
  };
  // Left doubles only the width, 2 * (50 - 10) = 80, and keeps the height of 80. TopLeft also
  // doubles the height without the bottom border, 2 * (80 - 5) = 150. A sliced widget keeps the
  // 200 x 100 given by Mirror.
  const Case cases[] = {
      {"Left", Pos::Left, false, 80, 80},
      {"TopLeft", Pos::TopLeft, false, 80, 150},
      {"sliced keeps its size", Pos::Left, true, 200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UISpriteMirror* m = Mirror("half", c.pos, c.sliced);
    m->MakePixelPerfect();
    EXPECT_EQ(m->width(), c.w);
    EXPECT_EQ(m->height(), c.h);
  }
}

TEST_F(MirrorTest, ASlicedTopMirrorWithoutBordersFlipsTheBottomHalf) {
  atlas->AddSprite(uikit::UISpriteData("plain", 0, 0, 64, 64));
  UISpriteMirror* m = Mirror("plain", Pos::Top, true);
  Fill(m);
  // Without borders each half is one column by one row, so there are two quads of four vertices.
  ASSERT_EQ(verts.size(), 8u);
  const float vB = 1 - 64.0f / 256, vT = 1;
  // Top half: v from vB (at the mirror line) to vT (top edge).
  EXPECT_EQ(verts[0], uikit::Vector3(-100, 0, 0));
  EXPECT_FLOAT_EQ(uvs[0].y, vB);
  EXPECT_FLOAT_EQ(uvs[1].y, vT);
  // Bottom half: the same texture upside down.
  EXPECT_EQ(verts[4], uikit::Vector3(-100, -50, 0));
  // Entries 4 and 5 are the lower and upper left corners of the second quad. Their v values are
  // those of entries 0 and 1 swapped.
  EXPECT_FLOAT_EQ(uvs[4].y, vT);
  EXPECT_FLOAT_EQ(uvs[5].y, vB);
}

TEST_F(MirrorTest, QuadCountsBySourceAndBorders) {
  auto& all = atlas->AddSprite(uikit::UISpriteData("framed", 0, 0, 60, 60));
  all.borderLeft = all.borderRight = all.borderTop = all.borderBottom = 8;
  auto& top6 = atlas->AddSprite(uikit::UISpriteData("top6", 0, 0, 60, 60));
  top6.borderTop = 6;
  struct Case {
    const char* name;
    const char* sprite;
    Pos pos;
    bool sliced;
    size_t quads;
  };
  // The quarter has 2 columns x 2 rows in 4 parts, 16 quads, or one per part when stretched. The
  // bottom half's only border lies on the mirror line and is left out, so each half is a single
  // quad. The left half has 2 columns x 3 rows in 2 parts, 12 quads.
  const Case cases[] = {
      {"sliced quarter with all borders", "framed", Pos::TopLeft, true, 16},
      {"stretched quarter", "framed", Pos::TopLeft, false, 4},
      {"sliced bottom half, top border only", "top6", Pos::Bottom, true, 2},
      {"sliced left half with all borders", "framed", Pos::Left, true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(Mirror(c.sprite, c.pos, c.sliced));
    EXPECT_EQ(verts.size(), c.quads * 4);
    EXPECT_EQ(uvs.size(), verts.size());
    EXPECT_EQ(cols.size(), verts.size());
  }
  // The bottom mirror's v stops at the inner top line on the mirror line.
  Fill(Mirror("top6", Pos::Bottom, true));
  const float vIT = 1 - 6.0f / 256;
  // Entry 1 is the upper left corner of the source quad, which lies on the mirror line. Reaching
  // the sprite's top edge would give 1 instead.
  EXPECT_FLOAT_EQ(uvs[1].y, vIT);
}

TEST_F(MirrorTest, HalfAlphaHalvesTheColourAndNoSpriteDrawsNothing) {
  atlas->AddSprite(uikit::UISpriteData("plain", 0, 0, 64, 64));
  UISpriteMirror* m = Mirror("plain", Pos::Left, false);
  m->set_alpha(0.5f);
  Fill(m);
  ASSERT_FALSE(cols.empty());
  // The colour is multiplied by the alpha, so a full red of 1 becomes 0.5, while the alpha itself
  // is multiplied only once.
  EXPECT_FLOAT_EQ(cols[0].r, 0.5f);
  EXPECT_FLOAT_EQ(cols[0].a, 0.5f);
  // The sprite name stays set, so the lookup goes on to the fallback, which this test has not
  // provided.
  m->set_atlas(nullptr);
  Fill(m);
  EXPECT_TRUE(verts.empty());
  UISpriteMirror* missing = Mirror("nope", Pos::Left, true);
  Fill(missing);
  EXPECT_TRUE(verts.empty());
}

// The screen's text walk names what a mirrored sprite draws, and marks one that draws nothing
// (its atlas lacks the name, or there is no atlas at all) missing, as it marks a plain sprite.
TEST_F(MirrorTest, TheTextWalkNamesItsSpriteAndMarksOneThatDrawsNothing) {
  atlas->set_name("Common");
  atlas->AddSprite(uikit::UISpriteData("plain", 0, 0, 64, 64));
  Mirror("plain", Pos::Left, false)->gameObject()->set_name("Shown");
  Mirror("nope", Pos::Left, false)->gameObject()->set_name("Lost");
  UISpriteMirror* loose = Mirror("plain", Pos::Left, false);
  loose->gameObject()->set_name("Loose");
  loose->set_atlas(nullptr);  // and no fallback atlas: nothing to draw from
  uikit::UIPanel::UpdateAll();
  const std::string text = uikit::DescribeUI(root);
  struct Row {
    const char* name;
    const char* shows;
  };
  for (const Row& r : {Row{"Shown", "atlas=Common sprite=plain\n"}, Row{"Lost", "atlas=Common sprite=nope (missing)"},
                       Row{"Loose", "atlas=none sprite=plain (missing)"}}) {
    const size_t at = text.find(std::string("/") + r.name + " UISpriteMirror ");
    ASSERT_NE(at, std::string::npos) << r.name << " in\n" << text;
    // The line is cut out with its newline, so text from another row cannot match. For the shown
    // sprite the newline right after the name also proves that no missing mark follows.
    const std::string line = text.substr(at, text.find('\n', at) + 1 - at);
    EXPECT_NE(line.find(r.shows), std::string::npos) << line;
  }
}

TEST_F(MirrorTest, SettingTheSourceAloneDoesNotAskForARebuild) {
  atlas->AddSprite(uikit::UISpriteData("plain", 0, 0, 64, 64));
  UISpriteMirror* m = Mirror("plain", Pos::Left, true);
  // The setters in Mirror leave the widget marked as changed; a frame has to pass to clear that.
  player.StepFrame(0.1f);
  EXPECT_FALSE(m->hasChanged());
  m->set_SourcePosition(Pos::Right);
  EXPECT_FALSE(m->hasChanged());
  // The same name again is enough, since the setter does not compare.
  m->set_spriteName("plain");
  EXPECT_TRUE(m->hasChanged());
}

}  // namespace
