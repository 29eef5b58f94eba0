/*
 * Ties pictures to the widgets showing them: a loaded texture goes to its widget or is unloaded
 * when screen or widget is gone, and releasing takes it off again. The other helpers do nothing on
 * a missing object or bridge.
 */
#include "login/screens/screen_parts.h"

#include <utility>

#include "core/media/texture_loader.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/platform_interface.h"
#include "uikit/ui_event_listener.h"

namespace login_screens {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void ShowLoadedTexture(engine::Texture2D* tex, uikit::UITexture* uitex, bool destroyed) {
  if (!tex) return;
  if (destroyed || !uitex) {
    TextureLoader::Unload(tex);
    return;
  }
  uitex->set_mainTexture(tex);
  uitex->SetDimensions(tex->width(), tex->height());
}

void LoadTexture(const std::string& path, engine::Ref<engine::Behaviour> owner, engine::Ref<uikit::UITexture> target) {
  if (path.empty()) return;
  // The callback holds references, not raw pointers, so it can tell on arrival whether the screen
  // and widget still exist.
  TextureLoader::Load<int>(
      path, [owner, target](engine::Texture2D* tex, int) { ShowLoadedTexture(tex, target.get(), !owner); }, 0);
}

void ReleaseShown(const engine::Ref<uikit::UITexture>& uitex) {
  if (!uitex) return;
  if (auto* tex = dynamic_cast<engine::Texture2D*>(uitex->mainTexture())) {
    // Taken off the widget before unloading, so the widget never points at a released texture.
    uitex->set_mainTexture(nullptr);
    TextureLoader::Unload(tex);
  }
}

void Statistic(int step, const char* desc) {
  if (PlatFormInterface* bridge = PlatFormInterface::Existing())
    bridge->actionStatistic(EventStatistic::EVENT_STARTUNITY, 0, step, desc);
}

}  // namespace login_screens
