#pragma once
// For the social screens' tests: the HUD's scene (player state, UI root,
// panel manager, scripted server) with the screens' prefabs, the feature
// handlers in the receive table and server frames given in text form.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/time_util.h"
#include "handlers/message_handlers.h"
#include "hud/hud_test_support.h"
#include "net/net_test_support.h"
#include "social/social_prefabs.h"
#include "ui/items/item_prefabs.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_prefabs.h"

namespace socialtest {

class Scene : public hudtest::HudScene {
 protected:
  Scene() {
    SocialPrefabs::Register();
    CardPrefabs::Register();
    ItemPrefabs::Register();
    MessageHandlers::Install();
  }
  ~Scene() override {
    TimeUtil::Reset();
    // The cards' atlas must not outlive the engine it was made in.
    IconAtlas::clearInstance();
  }

  // The open popup of that path, or null.
  template <class T>
  T* Open(const std::string& path) {
    for (const auto& d : pm().panelDatas()) {
      if (d->path() == path && d->panelBase()) return dynamic_cast<T*>(d->panelBase());
    }
    return nullptr;
  }
  bool IsOpen(const std::string& path) {
    return std::any_of(pm().panelDatas().begin(), pm().panelDatas().end(),
                       [&](const auto& d) { return d->path() == path; });
  }
  template <class T>
  T* Show(const std::string& path, const BundlePtr& bundle = nullptr) {
    pm().ShowPopup(path, bundle);
    Frames(3);
    return Open<T>(path);
  }
  static engine::GameObject* At(engine::Component* c, const std::string& path) {
    engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }

  // Decodes `text` as the type the receive table holds for `id` and dispatches it as one frame.
  void Receive(uint16_t id, const std::string& text) { net::DispatchText(id, text); }
};

}  // namespace socialtest
