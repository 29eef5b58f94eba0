/*
 * Checks the stretched sizes against worked numbers for tall, designed and short screens, and for
 * a component with some objects unset. The fixture wires up all five objects with designed values,
 * and the fake fitting supplies the screen height.
 */
#include "widgets/controls/fix_panel_clip_rect.h"

#include <gtest/gtest.h>

#include "uikit/uikit_test_support.h"
#include "widgets/kit/ui_fitting_test_support.h"

namespace {

class FixPanelClipRectTest : public uikit::UIScene {
 protected:
  FixPanelClipRectTest() {
    fit = root->AddComponent<widgettest::FakeFitting>();
    panel->set_baseClipRegion({0, -100, 600, 700});
    fix = Child("fix")->AddComponent<FixPanelClipRect>();
    fix->_panel = panel;
    anchor = Child("anchor")->transform();
    anchor->set_localPosition({5, 10, 0});
    fix->_fixYPos = anchor;
    bg = Child("bg")->AddComponent<uikit::UIWidget>();
    bg->SetDimensions(600, 700);
    fix->_widget = bg;
    box = Child("area")->AddComponent<engine::BoxCollider>();
    box->size = {600, 700, 1};
    box->center = {0, -100, 0};
    fix->_collider = box;
    effect = Child("fx")->AddComponent<engine::ParticleSystem>();
    fix->_particleSys = effect;
  }
  widgettest::FakeFitting* fit = nullptr;
  FixPanelClipRect* fix = nullptr;
  engine::Transform* anchor = nullptr;
  uikit::UIWidget* bg = nullptr;
  engine::BoxCollider* box = nullptr;
  engine::ParticleSystem* effect = nullptr;
};

TEST_F(FixPanelClipRectTest, TallScreensStretchTowardsTheChosenSide) {
  struct Row {
    FixPanelClipRect::Type type;
    float fixedHeight;
    engine::Vector4 clip;
    float anchorY;
  };
  // The anchor moves by half of the extra 176: 10 + 88 = 98 for Top and 10 - 88 = -78 for Bottom.
  // Heights of 960 and 900 give no extra height, so the designed values stay.
  const Row rows[] = {
      {FixPanelClipRect::Type::Top, 1136, {0, -188, 600, 876}, 98},
      {FixPanelClipRect::Type::Bottom, 1136, {0, -12, 600, 876}, -78},
      {FixPanelClipRect::Type::Top, 960, {0, -100, 600, 700}, 10},
      {FixPanelClipRect::Type::Top, 900, {0, -100, 600, 700}, 10},
  };
  // At exactly 960 Start stores the sizes without stretching anything.
  fit->fixedHeight = 960;
  player.StepFrame(0.1f);  // caches the designed sizes
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fixedHeight);
    fit->fixedHeight = row.fixedHeight;
    fix->_type = row.type;
    // Puts the designed values back before each row, because a call at 960 or below returns early
    // and would leave the previous row's stretch in place.
    panel->set_baseClipRegion({0, -100, 600, 700});
    anchor->set_localPosition({5, 10, 0});
    bg->SetDimensions(600, 700);
    box->size = {600, 700, 1};
    box->center = {0, -100, 0};
    effect->startSize = 1;
    fix->fixPanelClippingSize();
    EXPECT_EQ(panel->baseClipRegion(), row.clip);
    EXPECT_EQ(anchor->localPosition(), engine::Vector3(5, row.anchorY, 0));
    const float d = row.fixedHeight > 960 ? row.fixedHeight - 960 : 0;
    EXPECT_EQ(bg->height(), static_cast<int>(700 + d));
    EXPECT_FLOAT_EQ(box->size.y, 700 + d);
    EXPECT_FLOAT_EQ(box->center.y, row.clip.y);
    EXPECT_FLOAT_EQ(effect->startSize, d > 0 ? 1 - 176.0f / 1136.0f : 1);
  }
}

TEST_F(FixPanelClipRectTest, UnsetObjectsAreSkippedAtStart) {
  fit->fixedHeight = 1136;
  // Cleared before the first frame, so Start meets the unset references. The background still
  // exists in the scene but keeps its height of 700, while the panel is stretched.
  fix->_widget = nullptr;
  fix->_collider = nullptr;
  fix->_particleSys = nullptr;
  player.StepFrame(0.1f);
  EXPECT_EQ(panel->baseClipRegion(), engine::Vector4(0, -188, 600, 876));
  EXPECT_EQ(bg->height(), 700);
}

}  // namespace
