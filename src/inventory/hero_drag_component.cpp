/*
 * Makes the small card on the first id and only changes its id afterwards; if no card can be made,
 * heroId() stays -1.
 */
#include "inventory/hero_drag_component.h"

void HeroDragComponent::set_heroId(int value) {
  if (!mCard) {
    HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
    if (!card) return;
    card->transform()->SetParent(transform(), false);
    card->transform()->set_localPosition(engine::Vector3::zero());
    card->transform()->set_localScale(engine::Vector3::one());
    mCard = card;
  }
  mCard->set_heroId(value);
}
