// The HUD's avatar, photo and countdown, answered by the shared widgets.
#include <memory>
#include <string>

#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "login/bridge/address_config.h"
#include "login/bridge/platform_interface.h"
#include "player/model/player_data.h"
#include "town/town_services.h"
#include "uikit/ui_label.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/controls/ui_label_count_down.h"

// The countdown component sits on the label's own object, where UILabelCountDown::Get finds it
// again.
void TownHudFeatures::CountDown(uikit::UILabel* label, int seconds, const std::string& format) {
  if (!label) return;
  UILabelCountDown::Set(label->gameObject(), seconds, format);
}

bool TownHudFeatures::GetHeroAvatar(int resId, engine::Material*& material, engine::Rect& uv) {
  return IconAtlas::Instance().getHeroAvatar(resId, material, uv);
}

void TownHudFeatures::ReleaseHeroAvatar(int resId) { IconAtlas::Instance().releaseHeroAvatar(resId); }

// The callback hears of the outcome either way: a failed load logs the path and still calls it
// with null, so a caller has to expect null.
void TownHudFeatures::LoadRolePhoto(std::function<void(engine::Texture*)> loaded) {
  // The photo taken on this phone when there is one, else the one uploaded to the store.
  const PlayerData& player = PlayerData::Instance();
  // Used as text, not as a flag: empty means no photo on the phone, anything else is appended to
  // the card data folder.
  const std::string local = PlatFormInterface::Instance()->isExitFile(player.getPhotoCombineName());
  auto done = [loaded = std::move(loaded)](engine::Texture2D* tex, std::string path) {
    if (!tex) engine::Debug::LogWarning("the role's photo could not be loaded from " + path);
    if (loaded) loaded(tex);
  };
  if (!local.empty()) {
    const std::string path = AddressConfig::getSDKCardDatapath() + local;
    TextureLoader::LoadLocalPhoto<std::string>(path, done, path, false, true);
    // The choice is made before loading: a local photo that then fails to load ends in a null
    // callback, not in a second try at the store.
    return;
  }
  const std::string url = player.getPathById();
  TextureLoader::LoadOnlinePhoto<std::string>(url, done, url, false, true);
}

void TownHudFeatures::ShowTaskPanel(const BundlePtr& bundle) {
  if (!TownServices::showTaskPanel) {
    HudFeatures::ShowTaskPanel(bundle);
    return;
  }
  TownServices::showTaskPanel(bundle);
}

// Without an installed hook nothing happens here, while ShowTaskPanel falls back to the HUD's own
// default.
void TownHudFeatures::RefreshTaskIcon() {
  if (TownServices::refreshTaskIcon) TownServices::refreshTaskIcon();
}
