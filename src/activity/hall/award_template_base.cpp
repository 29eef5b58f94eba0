/*
 * Gives hall pages a background texture counted per path and a guarded way to show their own
 * pictures; OnDestroy sets mDestroy before it gives up the background and the bus messages, so a
 * picture that arrives later is unloaded by loaded.
 */
#include "activity/hall/award_template_base.h"

#include "core/media/texture_loader.h"
#include "engine/game_object.h"
#include "uikit/ui_panel.h"

void AwardTemplateBase::setData(const AwardClass& /*info*/) {}

void AwardTemplateBase::setPanelDepth(int mainDepth) {
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_depth(mainDepth - 1);
}

void AwardTemplateBase::setBackgroundPath(const std::string& path) {
  mPath = path;
  // A page that already holds a background does not count itself a second time.
  if (!_background1 || !_background1->gameObject()->activeSelf() || path.empty() || holdsBackground) return;
  Backgrounds::Hold(this, path);
}

void AwardTemplateBase::showBackground(engine::Texture2D* tex) {
  if (_background1) _background1->set_mainTexture(tex);
}

void AwardTemplateBase::loaded(engine::Texture2D* tex, uikit::UITexture* target) {
  if (!tex) return;
  if (mDestroy || !target) {
    TextureLoader::Unload(tex);
    return;
  }
  target->set_mainTexture(tex);
}

void AwardTemplateBase::OnDestroy() {
  mDestroy = true;
  Backgrounds::Release(this, mPath);
  MsgManager::Instance().RemoveMsgHandler(this);
}
