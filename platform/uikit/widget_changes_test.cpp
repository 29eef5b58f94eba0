/*
 * Checks that WidgetChangeCount rises when a sprite or label is given something new and stays put
 * when a setter repeats the value already there. One table drives a single sprite and a single
 * label through a chain of changes, and the count is compared across each. The fixture adds
 * nothing to UIScene, whose panel both widgets hang under.
 */
#include "uikit/widget_changes.h"

#include <functional>
#include <tuple>
#include <vector>

#include "engine/material.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class WidgetChangesTest : public UIScene {};

// What a widget shows changes only through a change notice; one that sets a value
// again as it was gives none.
TEST_F(WidgetChangesTest, MovesWithEachWidgetMarkedAsChanged) {
  auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  mat->set_mainTexture(engine::Texture2D::Create(64, 64));
  auto* atlas = engine::GameObject::Create("Atlas")->AddComponent<UIAtlas>();
  atlas->set_spriteMaterial(mat);
  atlas->AddSprite(UISpriteData("icon", 0, 0, 32, 32));
  auto* other = engine::GameObject::Create("Other")->AddComponent<UIAtlas>();
  auto* sprite = Child("Sprite")->AddComponent<UISprite>();
  auto* label = Child("Label")->AddComponent<UILabel>();
  // The entries run in order on the same two widgets, so each starts from the state the one before
  // left: "the same name again" expects no move only because "icon" was set just before it.
  const std::vector<std::tuple<const char*, std::function<void()>, bool>> changes{
      {"a sprite given an atlas", [&] { sprite->set_atlas(atlas); }, true},
      {"a sprite given a name", [&] { sprite->set_spriteName("icon"); }, true},
      {"the same name again", [&] { sprite->set_spriteName("icon"); }, false},
      {"a name the atlas lacks", [&] { sprite->set_spriteName("gone"); }, true},
      {"another atlas", [&] { sprite->set_atlas(other); }, true},
      {"the same atlas again", [&] { sprite->set_atlas(other); }, false},
      {"a label's text", [&] { label->set_text("palace"); }, true},
      {"a widget's colour", [&] { sprite->set_color(Color(1, 0, 0, 1)); }, true},
      {"a widget marked as changed", [&] { label->MarkAsChanged(); }, true},
  };
  for (const auto& [what, change, counted] : changes) {
    // Read afresh for each entry, so what counts is whether the number rose, not by how much.
    const uint64_t count = WidgetChangeCount();
    change();
    EXPECT_EQ(WidgetChangeCount() > count, counted) << what;
  }
}

}  // namespace
}  // namespace uikit
