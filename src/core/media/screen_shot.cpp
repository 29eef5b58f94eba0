/*
 * Hands a still of the screen, or a plain translucent texture, to a callback together with the
 * part of it to show. Shot picks the way: a capture needs a temporary game object whose coroutine
 * waits for the end of the frame, while the plain texture is filled and delivered before Shot
 * returns. Both ways end in Deliver, which keeps a throwing callback from disturbing the rest.
 */
#include "core/media/screen_shot.h"

#include <cstddef>
#include <exception>
#include <span>
#include <string>

#include "core/color_buffer.h"
#include "core/media/color_buffer_tools.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/screen.h"
#include "engine/screen_capture.h"

bool ScreenShot::is_screen_shot = false;

// Reads the store each time and refreshes is_screen_shot, which is only a copy of the last value
// read or set.
bool ScreenShot::Shotable() {
  is_screen_shot = engine::PlayerPrefs::GetInt(kPrefsKey, 0) != 0;
  return is_screen_shot;
}

void ScreenShot::SetShotable(bool value) {
  engine::PlayerPrefs::SetInt(kPrefsKey, value ? 1 : 0);
  is_screen_shot = value;
}

engine::Rect ScreenShot::ShownRect(int screenWidth, int screenHeight) {
  if (screenHeight <= 0) return {0, 0, 1, 1};
  // The screen's width once scaled to a height of 960. For 1136 x 640 that is 1704, so the shown
  // width is 640 / 1704 = 0.3756 and the left edge (1 - 0.3756) / 2 = 0.3122.
  float w = static_cast<float>(screenWidth) * 960.0f / static_cast<float>(screenHeight);
  if (w > 640.0f) {
    float width = 640.0f / w;
    return {(1.0f - width) * 0.5f, 0, width, 1};
  }
  return {0, 0, 1, 1};
}

void ScreenShot::Deliver(const ScreenShotDelegate& onShot, engine::Texture2D* tex, engine::Rect uv) {
  try {
    onShot(tex, uv);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void ScreenShot::Shot(ScreenShotDelegate onShot, bool readable, bool forceshot) {
  if (!onShot) {
    engine::Debug::LogError("ScreenShot.Shot needs a callback");
    return;
  }
  if (Shotable() || forceshot) {
    auto* go = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(go);
    auto* shot = go->AddComponent<ScreenShot>();
    if (shot->StartCoroutine(Capture(shot, std::move(onShot), readable)) == 0) engine::Object::Destroy(go);
    return;
  }
  auto* tex = engine::Texture2D::Create(kPlainSize, kPlainSize, engine::TextureFormat::ARGB32, false);
  ColorBuffer& buffer = ColorBuffer::Get();
  // Overwrites the shared buffer, so colours another user left in it are lost.
  color_buffer::setAll(buffer, kPlainColor);
  // The texture takes the first width x height colours of the shared array itself.
  tex->SetPixels(std::span<const engine::Color>(buffer.buffer(), static_cast<size_t>(buffer.capacity())));
  tex->Apply(false, !readable);
  Deliver(onShot, tex, {0, 0, 1, 1});
}

engine::Coroutine ScreenShot::Capture(ScreenShot* self, ScreenShotDelegate onShot, bool readable) {
  // The size is read after this wait, so that it belongs to the frame whose pixels are copied.
  co_await engine::WaitForEndOfFrame();
  int width = engine::Screen::width();
  int height = engine::Screen::height();
  auto* tex = engine::Texture2D::Create(width, height, engine::TextureFormat::ARGB32, false);
  engine::ScreenCapture::ReadScreenPixels(*tex, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                          0, 0);
  tex->set_name(kObjectName);
  tex->Apply(false, !readable);
  Deliver(onShot, tex, ShownRect(width, height));
  // Reached even when the callback throws a std::exception, because Deliver logs it; otherwise the
  // temporary object would stay in the scene.
  engine::Object::Destroy(self->gameObject());
}
