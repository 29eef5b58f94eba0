/*
 * Checks the field's keyboard handling in a simulated scene: the delayed rise and return, the
 * camera variant, a field that is already high enough, an early deselection and the pivot
 * correction. The first frame of each test lets the field measure its resting place, so the setup
 * changes come before it.
 */
#include "widgets/controls/wq_ui_input.h"

#include <gtest/gtest.h>

#include "engine/touch_screen_keyboard.h"
#include "uikit/uikit_test_support.h"
#include "widgets/kit/ui_fitting_test_support.h"

namespace {

class KeyboardInputTest : public uikit::UIScene {
 protected:
  KeyboardInputTest() {
    fit = root->AddComponent<widgettest::FakeFitting>();
    fit->camera = camera;
    auto* go = Child("name_input");
    go->transform()->set_localPosition({0, -380, 0});  // 100 units above the bottom
    input = go->AddComponent<WQUIInput>();
    auto* bg = Child("bg", go)->AddComponent<uikit::UIWidget>();
    bg->set_rawPivot(uikit::Pivot::Bottom);
    bg->SetDimensions(300, 60);
    input->_background = bg;
  }
  // The keyboard area is static state, so it is reset for the tests that follow.
  ~KeyboardInputTest() override { engine::TouchScreenKeyboard::Reset(); }
  float y() const { return input->transform()->localPosition().y; }
  widgettest::FakeFitting* fit = nullptr;
  WQUIInput* input = nullptr;
};

TEST_F(KeyboardInputTest, TheFieldRisesAboveTheKeyboardAndComesBack) {
  player.StepFrame(0.1f);
  engine::TouchScreenKeyboard::Show(300);
  input->set_isSelected(true);
  // 0.6 s have passed, short of the 0.7 s delay; three more frames cover the rest of it and the
  // 0.01 s tween.
  player.RunFrames(6, 0.1f);
  EXPECT_TRUE(input->keyboardPending()) << "0.7 s after the selection";
  player.RunFrames(3, 0.1f);
  EXPECT_NEAR(y(), -180, 0.01f) << "up by the 200 units the keyboard covers";
  input->set_isSelected(false);
  player.RunFrames(2, 0.1f);
  EXPECT_NEAR(y(), -380, 0.01f);
}

TEST_F(KeyboardInputTest, TheCameraMayMoveInstead) {
  input->mIsCameraMove = true;
  player.StepFrame(0.1f);
  engine::TouchScreenKeyboard::Show(300);
  input->ShowKeyboard();
  player.RunFrames(2, 0.1f);
  // The field is 100 above the bottom and the keyboard 300 high, so the camera drops by 200 and
  // the field's own position stays.
  EXPECT_NEAR(camera->transform()->localPosition().y, -200, 0.01f);
  EXPECT_NEAR(y(), -380, 0.01f);
}

TEST_F(KeyboardInputTest, AFieldAboveTheKeyboardStays) {
  // At y 0 the field is 480 above the bottom, more than the keyboard's 300.
  input->transform()->set_localPosition({0, 0, 0});
  player.StepFrame(0.1f);
  engine::TouchScreenKeyboard::Show(300);
  input->ShowKeyboard();
  player.RunFrames(2, 0.1f);
  EXPECT_FLOAT_EQ(y(), 0);
  EXPECT_FLOAT_EQ(input->movePos(), input->basePos());
}

TEST_F(KeyboardInputTest, DeselectingEarlyCancelsTheKeyboardHandling) {
  player.StepFrame(0.1f);
  engine::TouchScreenKeyboard::Show(300);
  input->set_isSelected(true);
  player.RunFrames(3, 0.1f);
  input->set_isSelected(false);
  // Runs well past the 0.7 s at which the cleared callback would have fired.
  player.RunFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(y(), -380);
}

TEST_F(KeyboardInputTest, ABackgroundCentredOnTheFieldAddsHalfItsHeight) {
  input->_background->set_rawPivot(uikit::Pivot::Center);
  player.StepFrame(0.1f);
  input->reset(300, true);
  // Half of the 60 unit background adds 30 to the keyboard's 300; the field's own 100 above the
  // bottom is taken off.
  EXPECT_FLOAT_EQ(input->movePos(), -380 + (300 + 30) - 100);
  input->reset(0, true);
  EXPECT_FLOAT_EQ(input->movePos(), input->basePos()) << "no keyboard";
}

}  // namespace
