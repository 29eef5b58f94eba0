#pragma once
// The usual small cards: for a drop entry, a hero or NPC hero, a player's
// face, an NPC team's leader. Each sets both grey flags to `saturation`
// before it sets the id.
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"

class CardCreater {
 public:
  // Heroes, composed faces and pets (drop types 4, 8, 17) give a hero card of
  // `id`; every other type an item card of `infoId`, a soul (5) with its mark.
  // Made under `parent` when given, where it wakes with the parent.
  static CardBase* CreateCard(int id, int infoId, int type, bool saturation = false,
                              engine::Transform* parent = nullptr);
  static HeroCard* CreateHeroCard(int id, bool npc, bool saturation = false);
  static HeroCard* CreateHeroFace(int faceVersion, int ledraId, int roleId, int hId, int faceId, bool saturation = false);
  // The leader of the NPC team; an empty card when the team has no row.
  static HeroCard* CreateNpcCard(int npcId, bool saturation = false);
};
