/*
 * Chooses the card class and the id setter for each kind of entry. Every card passes through
 * Greyed before its id is set, because icon requests read the grey flag when they are made and
 * would not follow a later change. When a factory returns null, no setter is called and the caller
 * gets null.
 */
#include "widgets/cards/card_creater.h"

#include "config/proto_manager.h"
#include "config/tables/npc.h"
#include "props/module_props.pb.h"

namespace {

// A template, so the caller gets the concrete card type back and can go on to its id setter.
template <class Card>
Card* Greyed(Card* card, bool saturation) {
  if (card) card->frameSaturation = card->contentSaturation = saturation;
  return card;
}

HeroCard* SmallHero(bool saturation, engine::Transform* parent = nullptr) {
  return Greyed(HeroCard::createHeroCard(HeroCard::CardSize::Small, parent), saturation);
}

}  // namespace

CardBase* CardCreater::CreateCard(int id, int infoId, int type, bool saturation, engine::Transform* parent) {
  if (type == module_props::DROP_TYPE_HERO || type == module_props::DROP_TYPE_COMPOSED_FACE ||
      type == module_props::DROP_TYPE_PET) {
    HeroCard* card = SmallHero(saturation, parent);
    if (card) card->set_heroId(id);
    return card;
  }
  ItemCard* card = Greyed(ItemCard::createItemCard(ItemCard::CardSize::Small, parent), saturation);
  if (!card) return nullptr;
  card->set_ItemId(infoId);
  // Set for every item type, so anything but a soul gets an explicit false.
  card->set_IsSoul(type == module_props::DROP_TYPE_HERO_SOUL);
  return card;
}

HeroCard* CardCreater::CreateHeroCard(int id, bool npc, bool saturation) {
  HeroCard* card = SmallHero(saturation);
  if (!card) return nullptr;
  if (npc) {
    card->set_npcId(id);
  } else {
    card->set_heroId(id);
  }
  return card;
}

HeroCard* CardCreater::CreateHeroFace(int faceVersion, int ledraId, int roleId, int hId, int faceId, bool saturation) {
  HeroCard* card = SmallHero(saturation);
  if (card) card->SetHeroCardFace(faceVersion, ledraId, roleId, hId, faceId);
  return card;
}

HeroCard* CardCreater::CreateNpcCard(int npcId, bool saturation) {
  HeroCard* card = SmallHero(saturation);
  if (!card) return nullptr;
  NPCConfig* teams = ProtoManager::Instance().getProto<NPCConfig>();
  // A missing table counts like a missing row: the card is returned without an id. The leader is
  // itself an NPC id, hence set_npcId.
  if (const NPCConfigData* row = teams ? teams->getNPCConfigData(npcId) : nullptr) card->set_npcId(row->leader);
  return card;
}
