/*
 * Handles what the pages share: the background taken through the shared holder, the panel depth,
 * the screen factor, and the release of background and message handlers on destruction.
 */
#include "activity/battle/active_template_base.h"

#include <algorithm>

#include "engine/game_object.h"
#include "ui/ui_config.h"
#include "uikit/ui_panel.h"

void ActiveTemplateBase::setData(const ActiveClass& /*info*/) {}

void ActiveTemplateBase::setPanelDepth(int mainDepth) {
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_depth(mainDepth - 1);
}

void ActiveTemplateBase::setBackgroundPath(const std::string& path) {
  mPath = path;
  if (!_background1 || !_background1->gameObject()->activeSelf() || path.empty() || holdsBackground) return;
  Backgrounds::Hold(this, path);
}

void ActiveTemplateBase::showBackground(engine::Texture2D* tex) {
  if (_background1) _background1->set_mainTexture(tex);
}

float ActiveTemplateBase::screenFactor() {
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  const float height = config ? config->FixedScreenHeight() : 960.0f;
  // 176 is 1136 - 960: a height of 1048 gives 0.5, anything above 1136 stays at 1, and a missing
  // UIConfig gives 0.
  return std::clamp((height - 960.0f) / 176.0f, 0.0f, 1.0f);
}

void ActiveTemplateBase::OnDestroy() {
  mDestroy = true;
  Backgrounds::Release(this, mPath);
  MsgManager::Instance().RemoveMsgHandler(this);
}
