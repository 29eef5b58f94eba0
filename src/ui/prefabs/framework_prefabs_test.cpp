/*
 * Instantiates each overlay prefab from its registered path and measures its texts against the
 * plate they should lie on. Rows of prefab, plate and text paths drive a single loop, which checks
 * that the plate has a picture, that no text sticks out of it and that the texts draw above it.
 */
#include "ui/prefabs/framework_prefabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/instantiate.h"
#include "engine/resources.h"
#include "prefab_kit/layout_test_support.h"
#include "ui/overlay/toast.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace {

using FrameworkPrefabsTest = uitest::UIFramework;

// One plate and the texts expected on it, with both kinds of path relative to the prefab's root. A
// prefab with two plates takes two rows, as the toast does.
struct GroundRow {
  const char* prefab;
  const char* ground;
  std::vector<const char*> texts;
};

// Each overlay's texts lie on a plate of its own, drawn under them, so they read over any screen.
TEST_F(FrameworkPrefabsTest, EachOverlaysTextLiesOnItsOwnGround) {
  const std::vector<GroundRow> rows = {
      {FrameworkPrefabs::kAlertCommon, "offset/Frame", {"offset/TextTitle", "offset/TextContent", "offset/ButtonOK", "offset/ButtonCancel", "offset/ButtonClose"}},
      {FrameworkPrefabs::kToastCommon, "offset/Background0", {"offset/TextContent"}},
      {FrameworkPrefabs::kToastCommon, "offset/Background1", {"offset/TextContent"}},
      {FrameworkPrefabs::kAttrChangeCommon, "Background", {"AddPart/Number", "DesPart/Number"}},
      {FrameworkPrefabs::kJoinAndResonateCommon, "Background", {"Content"}},
  };
  for (const GroundRow& row : rows) {
    SCOPED_TRACE(std::string(row.prefab) + " " + row.ground);
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(row.prefab));
    ASSERT_NE(go, nullptr);
    // The toast gets its message before anything is looked up, so the plate and text are measured
    // filled. Prefabs without a ToastTemplate skip this.
    if (auto* toast = go->GetComponent<ToastTemplate>()) toast->InitData(ToastData("That is for friends' palaces only.", 1.5f));
    engine::Transform* groundAt = go->transform()->Find(row.ground);
    ASSERT_NE(groundAt, nullptr);
    auto* ground = groundAt->gameObject()->GetComponent<uikit::UISprite>();
    ASSERT_NE(ground, nullptr);
    EXPECT_FALSE(ground->spriteName().empty()) << "a ground with no picture leaves its text bare";
    for (const char* path : row.texts) {
      engine::Transform* t = go->transform()->Find(path);
      ASSERT_NE(t, nullptr) << path;
      // Switches on only the text's own object; its parents stay as the prefab has them.
      t->gameObject()->SetActive(true);
      // An empty string means that nothing sticks out; anything else is printed with the path.
      EXPECT_EQ(prefab_kit::layout::Overhang(groundAt, t), "") << path;
      for (const uikit::UIWidget* w : t->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true))
        EXPECT_GT(w->depth(), ground->depth()) << path << " is drawn under its ground";
    }
    engine::Object::Destroy(go);
  }
}

}  // namespace
