/*
 * Checks the two sides of dropping a hero on a slot: the dragged component, which makes its card
 * on demand, and the target, which reports such components through its enter and exit callbacks.
 * The trigger messages are sent by hand, so the order of events is fixed by the test.
 */
#include "inventory/hero_collision.h"

#include <gtest/gtest.h>

#include "inventory/inventory_test_support.h"

namespace {

class HeroCollisionTest : public invtest::Scene {
 protected:
  HeroCollisionTest() {
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 }\n");
    OpenWith({"HeroResConfig"});
  }
  engine::GameObject* Under(const char* name) { return engine::GameObject::Create(name, config->contentCanvas.get()); }
  // Takes the place of the physics: the message carries the other object's box collider as a
  // Component pointer, so that object needs a BoxCollider of its own.
  static void Trigger(engine::GameObject* target, const char* message, engine::GameObject* other) {
    target->SendMessage(message, static_cast<engine::Component*>(other->GetComponent<engine::BoxCollider>()));
  }
};

TEST_F(HeroCollisionTest, ADraggedHeroCarriesItsCardAndPosition) {
  auto* drag = Under("dragged")->AddComponent<HeroDragComponent>();
  // The id is read from the card, and none exists before the first set_heroId.
  EXPECT_EQ(drag->heroId(), -1);
  EXPECT_NE(drag->GetComponent<engine::BoxCollider>(), nullptr) << "the drag base gives it a collider";
  drag->heroPos = 3;
  drag->set_heroId(101);
  ASSERT_NE(drag->card(), nullptr);
  HeroCard* first = drag->card();
  EXPECT_EQ(drag->heroId(), 101);
  EXPECT_EQ(first->transform()->parent(), drag->transform());
  EXPECT_EQ(first->transform()->localPosition(), engine::Vector3::zero());
  // The row added in the fixture is for 101, yet 202 is taken over too: the second call changes
  // the id on the existing card.
  drag->set_heroId(202);
  EXPECT_EQ(drag->card(), first) << "one card, made on first use";
  EXPECT_EQ(drag->heroId(), 202);
}

TEST_F(HeroCollisionTest, TheTargetStartsSwitchedOffAndReportsDraggedHeroes) {
  engine::GameObject* slotGo = Under("slot");
  auto* box = slotGo->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  auto* slot = slotGo->AddComponent<HeroCollision>();
  std::vector<int> entered, left;
  slot->onCollicionEnter = [&](HeroDragComponent* c) { entered.push_back(c ? c->heroPos : -1); };
  slot->onCollicionExit = [&](HeroDragComponent* c) { left.push_back(c ? c->heroPos : -1); };
  // Start has not run before the first frame, so the box is still on.
  EXPECT_TRUE(box->enabled);
  Frame();
  EXPECT_EQ(slot->collider(), box);
  EXPECT_FALSE(box->enabled) << "switched off on start";
  slot->set_Enable(true);
  EXPECT_TRUE(box->enabled);

  auto* drag = Under("dragged")->AddComponent<HeroDragComponent>();
  drag->heroPos = 4;
  engine::GameObject* stranger = Under("stranger");
  stranger->AddComponent<engine::BoxCollider>();
  // The stranger goes first: a target that reported any collider would leave an extra entry in the
  // list.
  Trigger(slotGo, DropPhysics::kTriggerEnter, stranger);
  Trigger(slotGo, DropPhysics::kTriggerEnter, drag->gameObject());
  Trigger(slotGo, DropPhysics::kTriggerExit, drag->gameObject());
  EXPECT_EQ(entered, std::vector<int>{4}) << "only hero drags are reported";
  EXPECT_EQ(left, std::vector<int>{4});

  // Without a collider of its own the switch does nothing.
  auto* bare = Under("bare")->AddComponent<HeroCollision>();
  Frame();
  bare->set_Enable(true);
  EXPECT_EQ(bare->collider(), nullptr);
}

}  // namespace
