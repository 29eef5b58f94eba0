/*
 * Fills and drives a popup that names an unlock level. ShowPopup puts the level in a bundle under
 * "UnlockLevel", and initialize formats it into the label text. The illustration is requested
 * separately in Awake, so the text does not depend on the picture.
 */
#include "hud/unlock_level_alert_popup.h"

#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "hud/screen_opener.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

void UnlockLeveAlertPopup::ShowPopup(int UnlockLevel) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("UnlockLevel", UnlockLevel);
  hud::OpenPopup(kPath, bundle);
}

void UnlockLeveAlertPopup::Awake() {
  // The callback holds its own Ref instead of this, so a texture that arrives after the widget is
  // gone is dropped without touching the popup.
  engine::Ref<uikit::UITexture> tex = _tex;
  TextureLoader::Load<int>(
      illustration,
      [tex](engine::Texture2D* texture, int) {
        if (!texture || !tex) return;
        tex->set_mainTexture(texture);
        tex->SetDimensions(texture->width(), texture->height());
      },
      0);
}

void UnlockLeveAlertPopup::Start() {
  PanelBase::Start();
  uikit::OnClick(_backBtn.get(), this, &UnlockLeveAlertPopup::back);
  uikit::OnClick(_goTaskBtn.get(), this, &UnlockLeveAlertPopup::goTask);
}

void UnlockLeveAlertPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) {
    // Opened without its level: a programming error of the caller; the popup stays as it is.
    engine::Debug::LogError("UnlockLeveAlertPopup needs its level");
    return;
  }
  if (_content) {
    _content->set_text(
        LanguageUtil::Get("Unlock_Level", std::vector<std::string>{std::to_string(bundle->getValue<int>("UnlockLevel"))}));
  }
}

void UnlockLeveAlertPopup::back(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

void UnlockLeveAlertPopup::goTask(engine::GameObject*) {
  // This popup is closed before the task list is opened, and the list gets no bundle.
  PanelManager::Instance().ClosePopup(gameObject());
  hud::OpenPopup("panels/TaskPopup", nullptr);
}
