/*
 * Turns a keyboard height in pixels into a local y for the field, its move root or the UI camera,
 * and tweens that target there. Start measures the resting position and the pixel scale; selecting
 * the field waits kKeyboardDelay, then ShowKeyboard has reset compute mMovePos and move go to it.
 * Deselecting clears the waiting callback and moves back to mBasePos.
 */
#include "widgets/controls/wq_ui_input.h"

#include "engine/bound_call.h"
#include "engine/screen.h"
#include "engine/touch_screen_keyboard.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/ui_camera.h"
#include "widgets/kit/ui_fitting.h"

void WQUIInput::Start() { Initialization(); }

void WQUIInput::Initialization() {
  IUIFitting* fit = gameObject()->GetComponentInParent<IUIFitting>(true);
  // Without a fitting or its camera mCamera stays null; reset then leaves mMovePos at mBasePos,
  // and move does nothing.
  if (!fit || !fit->uiCam()) return;
  mCamera = fit->uiCam()->gameObject();
  mFixedScreenHeight = fit->FixedScreenHeight();
  const engine::Vector3 p = transform()->InverseTransformPoint(mCamera->transform()->position());
  // The field's height above the bottom of the view, in design units: at height 960 with the
  // camera 380 above the field, 480 - 380 = 100.
  mBasePosRelativeToCameraBottom = mFixedScreenHeight * 0.5f - p.y;
  mRadio = mFixedScreenHeight / static_cast<float>(engine::Screen::height());
  if (!mIsCameraMove)
    mBasePos = _moveRoot ? _moveRoot->transform()->localPosition().y : transform()->localPosition().y;
  else
    mBasePos = 0;
}

bool WQUIInput::keyboardPending() const {
  auto* d = dynamic_cast<TweenerDelay*>(mDelayCall.get());
  return d && d->enabled() && !d->onFinish().empty();
}

void WQUIInput::OnSelectionChanged(bool selected) {
  if (selected) {
    TweenerDelay* d = TweenerDelay::Delay(gameObject(), kKeyboardDelay);
    mDelayCall = d;
    if (!d) return;
    d->onFinish().push_back(engine::Bind(this, &WQUIInput::ShowKeyboard));
    return;
  }
  if (auto* d = dynamic_cast<TweenerDelay*>(mDelayCall.get())) d->onFinish().clear();
  move(mBasePos);
}

void WQUIInput::ShowKeyboard() {
  reset(engine::TouchScreenKeyboard::area().height, false);
  move(mMovePos);
}

void WQUIInput::HideKeyboard() { move(mBasePos); }

void WQUIInput::reset(float keyboardheight, bool changeType) {
  // The height in pixels is compared with the stored one in design units, as
  // the field always has: an unchanged keyboard on a scaled screen moves again.
  if (!mCamera || (!changeType && keyboardheight == mKeyboardHeight) || keyboardheight == 0) {
    mMovePos = mBasePos;
    return;
  }
  float k = keyboardheight * mRadio;
  mKeyboardHeight = k;
  if (uikit::UIWidget* bg = _background.get()) {
    const float py = bg->pivotOffset().y;
    // Adds the part of the background below its pivot; a bottom pivot adds nothing.
    if (py == 0.5f) k += bg->height() * 0.5f;
    if (py == 1.0f) k += static_cast<float>(bg->height());
  }
  const float c = mBasePosRelativeToCameraBottom;
  if (mIsCameraMove) {
    // The camera goes down, which lifts the picture: 100 - 300 = -200.
    mMovePos = c - k < 0 ? c - k : 0;
  } else {
    // With c = 100, k = 300 and a base of -380 the field goes to -180.
    mMovePos = c >= k ? mBasePos : k + mBasePos - c;
  }
}

void WQUIInput::move(float pos) {
  if (mBasePos == mMovePos) return;
  engine::GameObject* target = mIsCameraMove ? mCamera.get() : (_moveRoot ? _moveRoot.get() : gameObject());
  if (!target) return;
  TweenerPositionY::To(target, 0.01f, pos);
}
