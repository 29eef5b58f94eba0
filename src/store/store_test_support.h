#pragma once
// For the store's tests: the inventory screens' scene (player state, UI
// root, panel manager, scripted peer) with the store's prefabs and the
// handlers installed, a fresh draw state and lucky cat, and helpers to hand
// the client a server message and read what it sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/math.h"
#include "handlers/handler_services.h"
#include "handlers/message_handlers.h"
#include "net/net_test_support.h"
#include "shop/module_shop.pb.h"
#include "inventory/inventory_test_support.h"
#include "store/draw/draw_card_info.h"
#include "store/draw/draw_card_scene.h"
#include "store/hud_aside.h"
#include "store/shop/lucky_cat.h"
#include "store/store_prefabs.h"
#include "ui/items/item_prefabs.h"
#include "world/scene_manager.h"
#include "world/shading/scene_item_3d.h"

namespace storetest {

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// What start-up installs for the store into the handlers' features.
class StoreFeatures final : public QuietHandlerFeatures {
 public:
  void DrawCardInfoReflash(const module_shop::PBMsgShopCardsInfoRes& info) override {
    DrawCardInfo::Instance().ReflashData(&info);
  }
  void LuckyCatRefresh(const module_shop::PBMsgMoneyGoodsInfoNotify& notify) override {
    LuckyCatInfo::Instance().Refresh(&notify);
  }
};

class Scene : public invtest::Scene {
 protected:
  Scene() {
    DrawCardInfo::clearInstance();
    LuckyCatInfo::clearInstance();
    hud_aside::Screens() = 0;
    StorePrefabs::Register();
    ItemPrefabs::Register();
    SceneItem3D::RegisterPrefab();
    MessageHandlers::Install();
    HandlerServices::SetFeatures(std::make_shared<StoreFeatures>());
    // The screens change scenes; the UI and the test's own objects outlive them.
    SceneManager::ResetForTests();
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
  }
  ~Scene() override {
    SceneManager::ResetForTests();
    HandlerServices::SetFeatures(nullptr);
    DrawCardInfo::clearInstance();
    LuckyCatInfo::clearInstance();
    hud_aside::Screens() = 0;
  }

  // A message from the server in text form, handled in the next frame.
  template <class Message>
  void Receive(uint16_t id, const std::string& text) {
    if (net::DeliverText<Message>(*world.peer, id, text)) Frame();
  }
  // The frames sent since the last call, with their bodies.
  std::vector<net::ClientFrame> SentFrames() { return net::SentSince(*world.peer, seenFrames_); }
  template <class Message>
  static Message Body(const net::ClientFrame& f) {
    Message m;
    m.ParseFromString(f.body);
    return m;
  }
  // The current screen's component, or null.
  template <class T>
  T* Screen() {
    engine::GameObject* go = pm().curScene();
    return go ? go->GetComponent<T>() : nullptr;
  }
  static bool Enabled(engine::GameObject* button) {
    auto* box = button ? button->GetComponent<engine::BoxCollider>() : nullptr;
    return box && box->enabled;
  }

 private:
  size_t seenFrames_ = 0;
};

}  // namespace storetest
