#pragma once
// A hero card being dragged from a grid onto a team slot: the drag base gives
// it the collider and body the slots' triggers need; it carries the hero's
// pack position and shows the hero on a small card of its own.
#include "engine/object.h"
#include "widgets/cards/hero_card.h"
#include "ui/motion/drag_component.h"

class HeroDragComponent : public DragComponent {
 public:
  HeroDragComponent() = default;
  HeroDragComponent(const HeroDragComponent& o) : DragComponent(o), heroPos(o.heroPos), mCard(o.mCard) {}

  // The pack position of the dragged hero; -1 for none.
  int heroPos = -1;

  // -1 without a card.
  int heroId() const { return mCard ? mCard->heroId() : -1; }
  // Makes the card on first use and shows the hero on it.
  void set_heroId(int value);
  HeroCard* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    DragComponent::VisitRefs(v);
    v.Visit(mCard);
  }

 private:
  engine::Ref<HeroCard> mCard;
};
