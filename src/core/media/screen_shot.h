#pragma once
// A still of the rendered screen for the panel manager to show behind a
// popup, with the part of it to show. With capturing switched off (the
// effects switch of the settings) a translucent black texture is handed over
// at once instead. The caller owns the texture it receives.
#include <functional>

#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/math.h"
#include "engine/texture.h"

using ScreenShotDelegate = std::function<void(engine::Texture2D* tex, engine::Rect uv)>;

class ScreenShot : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "screen shot";
  static constexpr const char* kPrefsKey = "screenshot";
  static constexpr int kPlainSize = 128;
  static constexpr engine::Color kPlainColor{0, 0, 0, 0.7f};

  // Kept in the key-value store under "screenshot" (1 on, 0 off, 0 when absent); read on every query.
  static bool Shotable();
  static void SetShotable(bool value);
  static bool is_screen_shot;

  static void Shot(ScreenShotDelegate onShot) { Shot(std::move(onShot), false, false); }
  // A capture at the end of this frame when capturing is on or forced;
  // otherwise the plain texture, before this returns.
  static void Shot(ScreenShotDelegate onShot, bool readable, bool forceshot);

  // The part of a capture to show: the full height and a centred 640 x 960
  // shape, or the whole width on screens narrower than that shape.
  static engine::Rect ShownRect(int screenWidth, int screenHeight);

 private:
  static engine::Coroutine Capture(ScreenShot* self, ScreenShotDelegate onShot, bool readable);
  static void Deliver(const ScreenShotDelegate& onShot, engine::Texture2D* tex, engine::Rect uv);
};
