/*
 * Checks sprite rows through a panel: its refresh fills a row, and the tests then read the row's
 * size, vertices, texture coordinates and colours. The atlas sprites all differ in size, which
 * keeps sums along the row apart from maxima across it. The last test covers UITextureAnimation
 * instead, driven by stepping the player.
 */
#include "widgets/render/ui_sprites.h"

#include <gtest/gtest.h>

#include "engine/material.h"
#include "engine/shader.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_describe.h"
#include "uikit/uikit_test_support.h"
#include "widgets/render/ui_texture_animation.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Holds an atlas of three sprites on a 100 by 50 texture, so a texture coordinate is the pixel
// count divided by 100 across and by 50 up.
class UISpritesTest : public uikit::UIScene {
 protected:
  UISpritesTest() {
    atlas = engine::GameObject::Create("Digits")->AddComponent<uikit::UIAtlas>();
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
    mat->set_mainTexture(engine::Texture2D::Create(100, 50));
    atlas->set_spriteMaterial(mat);
    atlas->AddSprite(uikit::UISpriteData("a", 0, 0, 20, 30));
    atlas->AddSprite(uikit::UISpriteData("b", 20, 0, 10, 30));
    atlas->AddSprite(uikit::UISpriteData("c", 30, 10, 20, 24));
  }
  // The atlas goes in first because set_atlas does not mark the row for a rebuild. The type and
  // the names do, and Refresh then fills the row, so size and geometry can be read on return.
  UISprites* Row(std::vector<std::string> names, UISprites::DirectType type, uikit::Pivot pivot) {
    auto* w = Child("Row")->AddComponent<UISprites>();
    w->set_atlas(atlas);
    w->set_rawPivot(pivot);
    w->set_type(type);
    w->set_spriteNames(std::move(names));
    panel->Refresh();
    return w;
  }
  // The lower-left and upper-right corners of quad i, in the widget's space.
  static std::pair<Vector3, Vector3> Quad(const UISprites* w, int i) {
    const auto& v = w->geometry().verts;
    return {v[static_cast<size_t>(4 * i)], v[static_cast<size_t>(4 * i + 2)]};
  }
  uikit::UIAtlas* atlas = nullptr;
};

TEST_F(UISpritesTest, AHorizontalRowSizesTheWidgetAndSitsOnThePivotLine) {
  UISprites* w = Row({"a", "b", "c"}, UISprites::DirectType::Horizontal, uikit::Pivot::Center);
  // Widths add up, 20 + 10 + 20 = 50, and the tallest sprite gives the height. The centred pivot
  // puts the left edge at -25, so the second sprite starts at -25 + 20 = -5.
  EXPECT_EQ(w->width(), 50);
  EXPECT_EQ(w->height(), 30);
  ASSERT_EQ(w->geometry().verts.size(), 12u);
  EXPECT_EQ(Quad(w, 0).first, Vector3(-25, -15, 0));
  EXPECT_EQ(Quad(w, 1).first, Vector3(-5, -15, 0));
  EXPECT_EQ(Quad(w, 2).first, Vector3(5, -12, 0)) << "each sprite is centred by its own height";
  EXPECT_EQ(Quad(w, 2).second, Vector3(25, 12, 0));
  // Texture rectangles counted from the texture's top.
  EXPECT_EQ(w->geometry().uvs[8], Vector2(0.3f, (50.0f - 10 - 24) / 50));
  // Entry 10 is the upper right corner of the third quad: x is (30 + 20) / 100 and y is (50 - 10)
  // / 50.
  EXPECT_EQ(w->geometry().uvs[10], Vector2(0.5f, 40.0f / 50));
  // One batch with the atlas material.
  EXPECT_EQ(panel->FindDrawCall(w)->baseMaterial, atlas->spriteMaterial());
}

TEST_F(UISpritesTest, TheTextWalkNamesTheRowsAtlasAndSprites) {
  Row({"a", "b"}, UISprites::DirectType::Horizontal, uikit::Pivot::Center);
  const std::string walk = uikit::DescribeUI(root);
  EXPECT_NE(walk.find("atlas=Digits sprite=a b"), std::string::npos) << walk;
  EXPECT_EQ(walk.find("atlas=none"), std::string::npos) << walk;
}

TEST_F(UISpritesTest, ARowWithoutAnAtlasDrawsFromTheFallbackAndOneWithItsOwnKeepsIt) {
  // Clears the fallback even when the test ends early; the function set below captures the fixture
  // and must not outlive it.
  struct Forget {
    ~Forget() { uikit::SetFallbackAtlas(nullptr); }
  } forget;
  auto* plain = Child("Plain")->AddComponent<UISprites>();
  plain->set_spriteNames({"a", "c"});
  uikit::SetFallbackAtlas([this] { return atlas; });
  panel->Refresh();
  EXPECT_EQ(plain->atlas(), nullptr);
  EXPECT_EQ(plain->width(), 40);
  EXPECT_EQ(plain->material(), atlas->spriteMaterial());
  EXPECT_NE(uikit::DescribeUI(root).find("Plain UISprites depth=0 rect="), std::string::npos);
  EXPECT_NE(uikit::DescribeUI(root).find("atlas=Digits sprite=a c"), std::string::npos);
  auto* own = engine::GameObject::Create("Own")->AddComponent<uikit::UIAtlas>();
  UISprites* kept = Row({"a"}, UISprites::DirectType::Horizontal, uikit::Pivot::Center);
  kept->set_atlas(own);
  // An atlas of its own wins even without a material; the fallback does not step in.
  EXPECT_EQ(kept->material(), nullptr);
  uikit::SetFallbackAtlas(nullptr);
  // The row looks the fallback up on each call and does not keep it, so removing it takes effect
  // at once.
  EXPECT_EQ(plain->material(), nullptr);
}

TEST_F(UISpritesTest, AVerticalRowRunsDownFromTheTop) {
  UISprites* w = Row({"a", "c"}, UISprites::DirectType::Vertical, uikit::Pivot::TopLeft);
  EXPECT_EQ(w->width(), 20);
  EXPECT_EQ(w->height(), 54);
  EXPECT_EQ(Quad(w, 0).second, Vector3(20, 0, 0)) << "the first sprite's top is the widget's top";
  EXPECT_EQ(Quad(w, 0).first, Vector3(0, -30, 0));
  EXPECT_EQ(Quad(w, 1).first, Vector3(0, -54, 0));
}

TEST_F(UISpritesTest, MissingNamesAndEmptyListsGiveEmptyQuads) {
  UISprites* w = Row({"a", "nope", "b"}, UISprites::DirectType::Horizontal, uikit::Pivot::BottomLeft);
  ASSERT_EQ(w->geometry().verts.size(), 12u) << "the missing name keeps its quad";
  EXPECT_EQ(Quad(w, 1).first, Quad(w, 1).second);
  EXPECT_EQ(w->width(), 30);

  w->set_spriteNames({});
  panel->Refresh();
  EXPECT_TRUE(w->geometry().verts.empty());
  EXPECT_EQ(w->width(), 0);
  EXPECT_EQ(w->height(), 0);
  // From nothing the row grows again.
  w->set_spriteNames({"c"});
  panel->Refresh();
  EXPECT_EQ(w->width(), 20);
  EXPECT_EQ(w->geometry().verts.size(), 4u);
}

TEST_F(UISpritesTest, TheColourCarriesTheFinalAlphaPremultiplied) {
  UISprites* w = Row({"a"}, UISprites::DirectType::Horizontal, uikit::Pivot::Center);
  w->set_color(engine::Color(1, 0.5f, 0, 0.5f));
  panel->Refresh();
  const engine::Color c = w->geometry().cols[0];
  // Red is 1 * 0.5 * 255 = 127.5, rounded to 128; green is 0.5 * 0.5 * 255 = 63.75, rounded to 64.
  EXPECT_NEAR(c.r, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(c.g, 64 / 255.0f, 1e-6f);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
}

TEST_F(UISpritesTest, TextureAnimationMovesTheRectangleOneFramePerUpdate) {
  auto* go = Child("Sheet");
  auto* anim = go->AddComponent<UITextureAnimation>();
  anim->mX = 4;
  anim->mY = 2;
  anim->mTotal = 8;
  anim->mFreq = 8;
  uikit::UITexture* tex = anim->texture();
  ASSERT_NE(tex, nullptr);
  std::vector<int> shown;
  for (int i = 0; i < 9; ++i) {
    player.StepFrame(0.125f);
    shown.push_back(anim->mCurNum);
    if (anim->mCurNum == 5) {
      // Frame 5 of a sheet four wide is column 5 % 4 = 1 and row 5 / 4 = 1, with cells of 0.25 by
      // 0.5.
      EXPECT_EQ(tex->uvRect(), engine::Rect(0.25f, 0.5f, 0.25f, 0.5f));
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
  // A second is eight frame lengths at mFreq 8, yet the count goes from 1 to 2.
  player.StepFrame(1.0f);
  EXPECT_EQ(anim->mCurNum, 2) << "one frame only, whatever the frame time";
}

}  // namespace
