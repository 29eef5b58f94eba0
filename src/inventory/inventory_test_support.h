#pragma once
// For the inventory screens' tests: the HUD's scene (player state, UI root,
// panel manager, scripted server) with tables of the test's choice, the
// screens' prefabs and helpers to find what is on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/wrapper_registry.h"
#include "core/msg_id.h"
#include "tween/tweener/f_timer.h"
#include "hud/hud_test_support.h"
#include "inventory/inventory_prefabs.h"
#include "inventory/inventory_services.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_prefabs.h"

namespace invtest {

class Scene : public hudtest::HudScene {
 protected:
  Scene() {
    InventoryPrefabs::Register();
    CardPrefabs::Register();
    Texts("");
  }
  ~Scene() override {
    InventoryServices::Reset();
    IconAtlas::clearInstance();
  }

  // Writes the pack with the rows added so far and opens the player's wrappers and `extra`.
  void OpenWith(std::vector<std::string_view> extra) {
    std::vector<std::string_view> names(playertest::kPlayerTables.begin(), playertest::kPlayerTables.end());
    names.insert(names.end(), extra.begin(), extra.end());
    std::vector<ConfigWrapperRegistration> chosen;
    for (const auto& r : ConfigWrapperRegistry::Sorted()) {
      if (std::find(names.begin(), names.end(), r.name) != names.end()) chosen.push_back(r);
    }
    Read(std::move(chosen), true);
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
    for (const auto& d : pm().panelDatas()) {
      if (d->path() == path) return true;
    }
    return false;
  }
  int BusSeen(int id) const {
    return static_cast<int>(std::count_if(screenBus.events.begin(), screenBus.events.end(),
                                          [id](const auto& e) { return e.first == id; }));
  }
  static engine::GameObject* At(engine::Component* c, const std::string& path) {
    engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }

  // The tutorial triggers posted so far, in order.
  std::vector<int> Triggers() const {
    std::vector<int> out;
    for (const auto& e : screenBus.events)
      if (e.first == MsgID::GUIDE_TRIGGER && e.second) out.push_back(e.second->getValue<int>("trigger"));
    return out;
  }

  net::BusRecorder screenBus{{MsgID::CLOSE_LEVEL_UP_PANEL, MsgID::GUIDE_NEXT, MsgID::EXIT_GAIN_POPUP,
                              MsgID::UPDATE_ROLE_BASE_INFO, MsgID::GUIDE_TRIGGER}};
};

}  // namespace invtest
