/*
 * Supplies the fixture for card tests. The constructor registers the prefabs and clears the
 * singletons, ReadCardTables then fills the config tables, and the destructor clears the shared
 * state again. A derived test calls ReadCardTables itself, before it makes a card.
 */
#pragma once
// The world of the card tests: card prefabs, a small config pack of heroes,
// art, items and keepsakes, frame and icon pictures, and fresh atlases and
// player data.
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/item.h"
#include "config/tables/npc.h"
#include "config/tables/token.h"
#include "core/msg_manager.h"
#include "engine/resources.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_prefabs.h"
#include "widgets/game_data_test_support.h"
#include "widgets/render/render_texture_atlas.h"

namespace cardtest {

// The singletons are cleared both before and after a test, so it neither inherits state from an
// earlier one nor leaves its own behind.
class CardWorld : public widgettest::GameDataWorld {
 protected:
  CardWorld() {
    CardPrefabs::Register();
    IconAtlas::clearInstance();
    PlayerData::clearInstance();
    MsgManager::clearInstance();
  }
  ~CardWorld() override {
    IconAtlas::clearInstance();
    PlayerData::clearInstance();
    MsgManager::clearInstance();
    // The photo address is static state too; a test that points it at its own folder must not
    // leave it set for the next.
    PlayerServices::SetPhotoBaseAddress("");
  }
  // Heroes 1 (art 1), 101 (man, art 501, quality 7, class 2) and 102
  // (woman, art 502, quality 3); NPC hero 7001 and team 70 led by it; items
  // 2001 (plain, quality 4), 3001 (equipment), 5001 (a hero art id as
  // picture), 40010 (the role's soul), 13001 (a keepsake) and 9001 (quality -4).
  void ReadCardTables() {
    // Quality 7 and quality 3 give the two heroes different frames, and Sex 1 and 2 choose the
    // picture of the role's soul.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 1 HeroName: \"Default\" ResId: 1 Color: 1 OrientationId: 1 }\n"
            "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 7 OrientationId: 2 Sex: 1 }\n"
            "row { HeroId: 102 HeroName: \"Wu\" ResId: 502 Color: 3 OrientationId: 1 Sex: 2 }\n");
    AddRows(ConfigFile::hero_orientation_config,
            "row { OrientationId: 1 OrientationDetail: \"attack\" }\n"
            "row { OrientationId: 2 OrientationDetail: \"defence\" }\n");
    // Art 1 must exist because it is what showMissing falls back to. Only 501 has a RectBig, the
    // part cut out on large cards, and 30010 and 30020 are the two role souls.
    AddRows(ConfigFile::hero_res_config,
            "row { ResId: 1 ImgName: \"a1.png\" BattleImg: \"b1.png\" }\n"
            "row { ResId: 10001 ImgName: \"a1.png\" BattleImg: \"b1.png\" }\n"
            "row { ResId: 501 ImgName: \"a501.png\" BattleImg: \"b501.png\" "
            "RectBig { x: 10 y: 20 z: 100 w: 50 } }\n"
            "row { ResId: 502 ImgName: \"a502.png\" BattleImg: \"b502.png\" }\n"
            "row { ResId: 30010 ImgName: \"man.png\" }\n"
            "row { ResId: 30020 ImgName: \"woman.png\" }\n");
    // The NPC shares art 502 with hero 102 but has its own name and quality, so a mix-up of the
    // two shows.
    AddRows(ConfigFile::npc_hero_config, "row { NPCHeroID: 7001 Name: \"Bandit\" Color: 2 ResId: 502 OrientationId: 2 }\n");
    AddRows(ConfigFile::npc_config, "row { NPCId: 70 Leader: 7001 }\n");
    // The ItemRes of 5001 is a number and not a file name, and the -4 of 9001 tests negative
    // qualities.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Tea\" ItemColor: 4 ItemRes: \"tea.png\" "
            "ItemDescription: \"a cup\" }\n"
            "row { ItemId: 3001 ItemType: 3 ItemName: \"Sword\" ItemColor: 5 ItemRes: \"sword.png\" "
            "ItemResBig: \"sword.png\" }\n"
            "row { ItemId: 5001 ItemType: 2 ItemName: \"Portrait\" ItemColor: 2 ItemRes: \"502\" }\n"
            "row { ItemId: 40010 ItemType: 5 ItemName: \"Soul\" ItemColor: 6 ItemRes: \"soul.png\" }\n"
            "row { ItemId: 13001 ItemType: 13 ItemName: \"Fan\" ItemColor: 3 ItemRes: \"fan.png\" }\n"
            "row { ItemId: 9001 ItemType: 2 ItemName: \"Odd\" ItemColor: -4 ItemRes: \"tea.png\" }\n");
    // The TokenId equals the id of keepsake item 13001, which is how the item finds its class
    // mark.
    AddRows(ConfigFile::token_config, "row { TokenId: 13001 Level: 1 TokenIndex: 2 TokenPropertyType: 2 }\n");
    // Runs after the rows are added and names the table of each group above; a new group needs its
    // entry here as well.
    ReadTables({WRAPPER_ENTRY(NPCHeroConfig), WRAPPER_ENTRY(NPCConfig), WRAPPER_ENTRY(HeroConfig),
                WRAPPER_ENTRY(HeroResConfig), WRAPPER_ENTRY(HeroOrientationConfig), WRAPPER_ENTRY(ItemConfig),
                WRAPPER_ENTRY(TokenConfig)});
  }
};

}  // namespace cardtest
