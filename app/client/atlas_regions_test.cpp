/*
 * Checks that AtlasRegions reports one image and one text placed in the render-texture atlas, and
 * nothing for a texture that is not the atlas's own. The fixture registers a label prefab and a
 * colour source before the test body fills the atlas, and takes both back afterwards.
 */
#include "atlas_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/screen.h"
#include "uikit/ui_label.h"
#include "widgets/picture_test_support.h"
#include "widgets/render/render_texture_atlas.h"

namespace {

class AtlasRegionsTest : public widgettest::PictureWorld {
 protected:
  AtlasRegionsTest() {
    engine::Screen::SetResolution(640, 960);
    engine::Resources::RegisterPrefab(RenderTextureAtlas::kLabelPrefab, [] {
      auto* go = engine::GameObject::Create("Name");
      go->AddComponent<uikit::UILabel>()->SetDimensions(200, 30);
      return go;
    });
    // Only code 5 gives orange; other codes give white, so the colour check below fails if the
    // label's code is lost on the way.
    RenderTextureAtlas::SetLabelColorSource([](int c) { return c == 5 ? engine::Color(1, 0.5f, 0, 1) : engine::Color::white(); });
  }
  // The prefab, colour source and resolution are global, so they are reset here to keep them from
  // leaking into later tests.
  ~AtlasRegionsTest() override {
    engine::Resources::UnregisterPrefab(RenderTextureAtlas::kLabelPrefab);
    RenderTextureAtlas::SetLabelColorSource(nullptr);
    engine::Screen::Reset();
  }
};

// The pictures show each image and text of the atlas at its place, and nothing for another texture.
TEST_F(AtlasRegionsTest, TheAtlasTellsItsImagesAndTextsByPlace) {
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  engine::Texture2D* frame = engine::Texture2D::Create(128, 176);
  frame->set_name("frame");
  const engine::Rect placed = atlas->addTexture(frame);
  atlas->getLabelTexture("Lady Mei", 5, nullptr);
  ASSERT_TRUE(atlas->inited());
  ASSERT_NE(atlas->renderTexture(), nullptr);

  const std::vector<snapshot::TextureRegion> regions = AtlasRegions(*atlas->renderTexture());
  // Matching by pointer shows that the live texture itself is handed on, not a copy read from a
  // file.
  auto image = std::find_if(regions.begin(), regions.end(), [&](const auto& r) { return r.picture == frame; });
  ASSERT_NE(image, regions.end());
  EXPECT_EQ(image->uv, placed);
  EXPECT_TRUE(image->text.empty());
  auto label = std::find_if(regions.begin(), regions.end(), [](const auto& r) { return r.text == "Lady Mei"; });
  ASSERT_NE(label, regions.end());
  EXPECT_EQ(label->textColor, engine::Color(1, 0.5f, 0, 1));
  EXPECT_GT(label->uv.width, 0);
  // The block the texts are drawn in is not a picture of its own: it would cover them.
  EXPECT_EQ(regions.size(), 2u);
  // rfind from position 0 returns 0 just when the name starts with the block key.
  for (const auto& r : regions) EXPECT_NE(r.name.rfind(RenderTextureAtlas::kLabelBlockKey, 0), 0u) << r.name;

  // The frame was drawn into the atlas but is not its render texture, so it has no regions.
  EXPECT_TRUE(AtlasRegions(*frame).empty());
}

}  // namespace
