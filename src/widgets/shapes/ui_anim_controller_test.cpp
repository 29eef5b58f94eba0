/*
 * Steps a scene frame by frame and checks what the controllers write into their widgets. Rebuild
 * requests are counted through the widget's onChange hook, so the tests can tell a needed write
 * from a needless one.
 */
#include "widgets/shapes/ui_anim_controller.h"

#include <gtest/gtest.h>

#include "widgets/widget_scene_test_support.h"

namespace {

class AnimControllerTest : public widgettest::WidgetScene {
 protected:
  // Counts the widget's rebuild requests.
  int Watch(uikit::UIWidget* w) {
    changes = 0;
    w->onChange = [this] { ++changes; };
    return 0;
  }
  int changes = 0;
};

TEST_F(AnimControllerTest, CopiesItsFieldsIntoTheWidgetOnlyWhenTheyDiffer) {
  uikit::UISprite* s = Sprite("sprite", 1);
  auto* c = s->gameObject()->AddComponent<UIAnimWidgetController>();
  // The first step applies the controller's defaults, so those changes fall before counting
  // starts.
  player.StepFrame(0.1f);
  Watch(s);
  struct Row {
    float w, h;
    int expectW, expectH;
  };
  // 98.5 rounds to 99 and 100.5 to 101; -2.5 rounds to -3, which the widget raises to its minimum
  // of 2.
  const Row rows[] = {{99.4f, 100, 99, 100}, {98.5f, 100.5f, 99, 101}, {-2.5f, 100.5f, 2, 101}};
  for (const Row& r : rows) {
    c->_width = r.w;
    c->_height = r.h;
    player.StepFrame(0.1f);
    EXPECT_EQ(s->width(), r.expectW) << r.w << ": halves away from zero, then the kit's minimum";
    EXPECT_EQ(s->height(), r.expectH);
  }
  changes = 0;
  player.StepFrame(0.1f);
  EXPECT_EQ(changes, 0) << "nothing differs, nothing is rebuilt";

  s->set_color(engine::Color::red());
  // The red is set before the step, and LateUpdate puts the controller's white back within it.
  player.StepFrame(0.1f);
  EXPECT_EQ(s->color(), engine::Color::white()) << "the controller's colour wins in the same frame";
  c->_saturation = 0;
  c->_brighten = 0.5f;
  player.StepFrame(0.1f);
  EXPECT_EQ(s->saturation, 0);
  EXPECT_EQ(s->brighten, 0.5f);
}

TEST_F(AnimControllerTest, TheCutTextureControllerRoundsAndMarksOncePerChange) {
  auto* go = Child("cut");
  auto* c = go->AddComponent<UIAnimTextureCutController>();
  // Only the controller was added; its RequiredComponents bring the texture along.
  auto* t = go->GetComponent<UITextureCut>();
  ASSERT_NE(t, nullptr);
  player.StepFrame(0.1f);
  Watch(t);
  // 12.4 rounds to 12, and one changed corner means one mark.
  c->_cutTopLeft = 12.4f;
  player.StepFrame(0.1f);
  EXPECT_EQ(t->cutTopLeft(), 12);
  EXPECT_EQ(changes, 1);
  changes = 0;
  player.StepFrame(0.1f);
  EXPECT_EQ(changes, 0);
}

TEST_F(AnimControllerTest, WithoutAWidgetItDoesNothing) {
  auto* c = Child("empty")->AddComponent<UIAnimWidgetController>();
  player.StepFrame(0.1f);
  EXPECT_EQ(c->w(), nullptr);
}

}  // namespace
