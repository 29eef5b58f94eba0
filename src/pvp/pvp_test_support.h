#pragma once
// For the contests' screen tests: the HUD's scene with the card, contest and
// handler prefabs and rows, the arena's and the trial's entries behind the
// request class, frames delivered by decoded text, and the fight starts seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "handlers/message_handlers.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_test_support.h"
#include "player/pvp/military_info.h"
#include "pvp/arena/arena_panel.h"
#include "pvp/pvp_prefabs.h"
#include "pvp/trial/military_panel.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/ui_test_driver.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_prefabs.h"
#include "world/scene_manager.h"

namespace pvptest {

class PvpScene : public hudtest::HudScene {
 protected:
  PvpScene() {
    AddRows(ConfigFile::npc_config,
            "row { NPCId: 1 Name: \"Gate guards\" Leader: 500001 NPCHero1: 500002 BigBoss: 500001 }\n"
            "row { NPCId: 2 Name: \"Court schemers\" Leader: 500003 NPCHero1: 500001 }\n");
    AddRows(ConfigFile::npc_hero_config,
            "row { NPCHeroID: 500001 Name: \"Gate guard\" Color: 2 ResId: 10002 }\n"
            "row { NPCHeroID: 500003 Name: \"Schemer\" Color: 3 ResId: 10003 }\n");
    // The gate guards' picture, for the portrait of the trial's walk.
    AddRows(ConfigFile::hero_res_config, "row { ResId: 10002 ImgName: \"hero_10002\" }\n");
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 10001 HeroName: \"Lady Mei\" Color: 4 ResId: 10001 }\n"
            "row { HeroId: 10002 HeroName: \"General Zhao\" Color: 3 ResId: 10002 }\n");
    AddRows(ConfigFile::pvp_config,
            "row { PvpType: 1 PvpTip: \"Climb\" PvpCount: \"Tries {0}/{1}\" PvpMaxNum: 5 PvpBackground: \"a\" IsOpen: 1 }\n"
            "row { PvpType: 2 PvpTip: \"Take\" PvpCount: \"{0}: {1}\" PvpMaxNum: 10 PvpBackground: \"p\" IsOpen: 1 }\n"
            "row { PvpType: 3 PvpTip: \"Trial\" PvpCount: \"Resets {0}/{1}\" PvpMaxNum: 2 PvpBackground: \"m\" IsOpen: 0 }\n"
            "row { PvpType: 4 PvpTip: \"Exam\" PvpCount: \"Q {0}\" PvpMaxNum: 20 PvpBackground: \"e\" IsOpen: 1 }\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 21706 ItemType: 2 ItemName: \"Plunder token\" ItemColor: 2 }\n"
            "row { ItemId: 3001 ItemType: 2 ItemName: \"Scroll\" ItemColor: 2 }\n"
            "row { ItemId: 3002 ItemType: 2 ItemName: \"Pill\" ItemColor: 4 }\n"
            // Plunder's keepsakes and two of their fragments.
            "row { ItemId: 13002 ItemType: 13 ItemName: \"Phoenix jade\" ItemColor: 4 ItemResBig: \"jade\" }\n"
            "row { ItemId: 13003 ItemType: 13 ItemName: \"Moon mirror\" ItemColor: 3 ItemResBig: \"mirror\" }\n"
            "row { ItemId: 41011 ItemType: 6 ItemName: \"Jade crest\" ItemColor: 4 }\n"
            "row { ItemId: 41013 ItemType: 6 ItemName: \"Jade tail\" ItemColor: 4 }\n");
    AddRows(ConfigFile::arena_award_config,
            "row { ArenaRank: 1 AwardDescription: \"500 gold\" }\nrow { ArenaRank: 2 AwardDescription: \"400 gold\" }\n"
            "row { ArenaRank: 3 AwardDescription: \"300 gold\" }\n");
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"Plunder\" OpenLevel: 20 }\nrow { ModuleKey: \"ACTIVE_ARENA\" OpenLevel: 1 }\n"
            "row { ModuleKey: \"ACTIVE_KUNGFU\" OpenLevel: 1 }\n");
    Open({"ItemConfig", "HeroConfig", "NPCConfig", "NPCHeroConfig", "PvpConfig", "ModuleUnlockConfig",
          "ArenaAwardConfig", "HeroResConfig", "ActiveBattleConfig", "StageConfig", "BattleConfig"});
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    CardPrefabs::Register();
    pvp_prefabs::Register();
    MessageHandlers::Install();
    NetGameRequest::EnterArenaHook() = [] { ArenaPanel::EnterPanel(false); };
    NetGameRequest::EnterKungfuHook() = [] { MilitaryPanel::EnterPanel(); };
    ArenaPanel::ResetHandle();
    MilitaryPanel::ResetHandle();
    MilitaryInfo::clearInstance();
    MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_START, &fights);
    // The screens change scenes; the UI and the test's own objects outlive them.
    SceneManager::ResetForTests();
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
  }
  ~PvpScene() override {
    // The cards' icon atlas holds textures of this test's world: it goes with it.
    IconAtlas::clearInstance();
    SceneManager::ResetForTests();
    NetGameRequest::EnterArenaHook() = nullptr;
    NetGameRequest::EnterKungfuHook() = nullptr;
    ArenaPanel::ResetHandle();
    MilitaryPanel::ResetHandle();
    MilitaryInfo::clearInstance();
  }

  NetGameRequest& Request() { return NetManager::Instance().GameRequest(); }

  // Decodes `text` as the type the receive table holds for `id` and dispatches it.
  void Receive(uint16_t id, const std::string& text) { net::DispatchText(id, text); }

  // The body of the last frame of `id` the client sent, parsed as T.
  template <class T>
  T LastSent(uint16_t id) {
    NetManager::Instance().Update(0);
    T message;
    for (const auto& frame : world.peer->frames())
      if (frame.id == id) message.ParseFromString(frame.body);
    return message;
  }

  // The live screen or popup of that type, if any.
  template <class T>
  T* Find() {
    return engine::FindObjectOfType<T>();
  }
  // Runs frames until a live T is there (a screen's first scene load takes a while).
  template <class T>
  T* WaitFor(const std::string& path, int frames = 100) {
    for (int i = 0; i < frames; ++i) {
      if (engine::GameObject* go = UI(path)) {
        Frames(4);
        return go->GetComponent<T>();
      }
      Frame();
    }
    return nullptr;
  }
  // An object under the UI root by its path below it.
  engine::GameObject* UI(const std::string& path) {
    engine::Transform* t = uiRoot->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }

  // The fight starts posted on the bus, with their bundles.
  struct FightStarts : IMsgHandler {
    void HandleMessage(int, const BundlePtr& bundle) override { bundles.push_back(bundle); }
    std::vector<BundlePtr> bundles;
  } fights;
};

// The title's glow turns a full circle in 10 s, over and over.
inline void ExpectGlowSpins(engine::GameObject* title) {
  ASSERT_NE(title, nullptr);
  engine::Transform* glow = title->transform()->Find("Glow");
  ASSERT_NE(glow, nullptr);
  auto* spin = glow->gameObject()->GetComponent<TweenerRotationZ>();
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->to, 360.0f);
  EXPECT_EQ(spin->loop, TweenerBase::LoopStyle::Loop);
}

}  // namespace pvptest
