/*
 * Hands the frame rectangle to the looked-up texture widget, but only in updates where Advance()
 * returns true.
 */
#include "widgets/render/ui_texture_animation.h"

#include "engine/time.h"

uikit::UITexture* UITextureAnimation::texture() {
  if (!mTexture) mTexture = GetComponent<uikit::UITexture>();
  return mTexture.get();
}

void UITextureAnimation::Update() {
  if (!Advance(engine::Time::deltaTime())) return;
  if (uikit::UITexture* t = texture()) t->set_uvRect(frameRect());
}
