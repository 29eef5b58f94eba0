/*
 * Tests dragging a card onto a slot, from the card's own setup to the slot's reactions. Some tests
 * send the trigger messages by hand, which checks the handlers alone; one moves a card and leaves
 * the messages to the physics step. CardDrag is the component that slots look for on whatever
 * enters them, and RecordingSlot turns each hook call into a string so that a test can compare the
 * whole sequence. SlotTest adds a slot that can be pressed, for the long press and swipe that
 * remove a card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug.h"
#include "ui/ui_test_support.h"
#include "engine/box_collider.h"
#include "engine/rigidbody.h"
#include "uikit/tweens.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_widget.h"
#include "ui/motion/collision_detection.h"
#include "ui/motion/drag_component.h"
#include "ui/motion/hero_droped_component.h"

namespace {

// The dragged card of a selection screen.
class CardDrag : public DragComponent {};

// A slot that records what the base reports.
class RecordingSlot : public HeroDropedComponent<CardDrag> {
 public:
  std::vector<std::string> events;

 protected:
  // A null card is written as "none", so an unexpected null shows up in the comparison and does
  // not crash the test.
  void onDragEnter(CardDrag* c) override { events.push_back(c ? "enter " + c->name() : "enter none"); }
  void onDragExit(CardDrag* c) override { events.push_back(c ? "exit " + c->name() : "exit none"); }
  void enableRemoveTip(bool on) override { events.push_back(on ? "tip on" : "tip off"); }
  void removeCard() override { events.push_back("remove"); }
};

class DragAndDropTest : public uitest::UIFramework {
 protected:
  engine::GameObject* Under(const char* name) {
    return engine::GameObject::Create(name, config->contentCanvas.get());
  }
  // Tells a slot of an overlap the way the physics step does: by message, with the other collider.
  static void Trigger(engine::GameObject* slot, const char* message, engine::GameObject* other) {
    // The cast gives the message the Component pointer that OnTriggerEnter and OnTriggerExit take
    // as their parameter. The card needs no collider from the test, because its drag component
    // adds one.
    slot->SendMessage(message, static_cast<engine::Component*>(other->GetComponent<engine::BoxCollider>()));
  }
};

TEST_F(DragAndDropTest, ADraggedObjectGetsItsColliderAndBodyGrowsInAndPulses) {
  auto* card = Under("card");
  // Kept inactive until the highlight is assigned, so the component finds it when it comes to
  // life.
  card->SetActive(false);
  auto* drag = card->AddComponent<CardDrag>();
  auto* glow = engine::GameObject::Create("glow", card->transform())->AddComponent<uikit::UIWidget>();
  drag->highlight = glow;
  card->SetActive(true);
  auto* box = card->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // No collider was added by the test, so this size is the one the component gives to a collider
  // it makes itself.
  EXPECT_EQ(box->size, engine::Vector3(1, 1, 8));
  auto* body = card->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  Frame(0.02f);
  EXPECT_LT(card->transform()->localScale().x, 0.5f) << "growing in";
  EXPECT_EQ(glow->alpha(), 0);
  // Together with the frame before, 0.26 s have passed: the growth is complete, while the pulse is
  // still within its delay of 0.6 s. That is why the tween's settings are checked here and not the
  // alpha.
  Frames(12, 0.02f);
  EXPECT_EQ(card->transform()->localScale(), engine::Vector3::one());
  auto* pulse = glow->GetComponent<uikit::TweenAlpha>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->style, uikit::UITweener::Style::PingPong);
  EXPECT_FLOAT_EQ(pulse->to, 0.4f);
  EXPECT_FLOAT_EQ(pulse->delay, 0.6f);

  auto* own = Under("own");
  own->SetActive(false);
  auto* ownBox = own->AddComponent<engine::BoxCollider>();
  ownBox->size = {50, 50, 0};
  own->AddComponent<CardDrag>();
  own->SetActive(true);
  // A count of one shows that no second collider was added beside the one already there.
  EXPECT_EQ(own->GetComponents<engine::BoxCollider>().size(), 1u);
  EXPECT_EQ(ownBox->size, engine::Vector3(50, 50, 0)) << "an existing collider is kept";
}

// Walks through the outcomes of a trigger: a card enters and leaves, an object without the
// component enters, and a card enters when no enter handler is set.
TEST_F(DragAndDropTest, ADropTargetReportsWhatEntersAndLeaves) {
  auto* slot = Under("slot")->AddComponent<CollisionDetection<CardDrag>>();
  std::vector<std::string> seen;
  // Needs no null check, because OnTriggerEnter returns before the handler when it finds no
  // component. The exit handler has no such guard and can be given null.
  slot->onCollicionEnter = [&](CardDrag* c) { seen.push_back("enter " + c->name()); };
  slot->onCollicionExit = [&](CardDrag* c) { seen.push_back(c ? "exit " + c->name() : "exit none"); };
  auto* card = Under("card");
  card->AddComponent<CardDrag>();
  auto* stone = Under("stone");
  stone->AddComponent<engine::BoxCollider>();

  Trigger(slot->gameObject(), DropPhysics::kTriggerEnter, card);
  EXPECT_EQ(slot->Comp(), card->GetComponent<CardDrag>());
  Trigger(slot->gameObject(), DropPhysics::kTriggerExit, card);
  EXPECT_EQ(slot->Comp(), nullptr);
  // "exit card" also shows the order inside OnTriggerExit: the handler gets the card first, and
  // only then is it forgotten.
  EXPECT_EQ(seen, (std::vector<std::string>{"enter card", "exit card"}));

  engine::LogCapture log;
  Trigger(slot->gameObject(), DropPhysics::kTriggerEnter, stone);
  EXPECT_TRUE(log.Contains("OnTriggerEnter: mComp is null."));
  EXPECT_EQ(seen.size(), 2u) << "nothing called for an object without the component";
  slot->onCollicionEnter = nullptr;
  Trigger(slot->gameObject(), DropPhysics::kTriggerEnter, card);
  // The log distinguishes a missing handler from a missing component, which gave the other message
  // above.
  EXPECT_TRUE(log.Contains("OnTriggerEnter: onCollicionEnter is null."));
}

TEST_F(DragAndDropTest, ThePhysicsStepTellsTheSlotWhenADraggedCardMovesOverItAndAway) {
  auto* slotObject = Under("slot");
  auto* trigger = slotObject->AddComponent<engine::BoxCollider>();
  // Centred on the slot, the trigger reaches 50 units each way: a card at 400 is well outside and
  // one at (10, 10) is inside.
  trigger->size = {100, 100, 10};
  trigger->isTrigger = true;
  auto* slot = slotObject->AddComponent<CollisionDetection<CardDrag>>();
  std::vector<std::string> seen;
  slot->onCollicionEnter = [&](CardDrag* c) { seen.push_back("enter " + c->name()); };
  slot->onCollicionExit = [&](CardDrag* c) { seen.push_back(c ? "exit " + c->name() : "exit none"); };
  auto* card = Under("card");
  card->transform()->set_localPosition({400, 0, 0});
  card->AddComponent<CardDrag>();
  // Messages come from the physics step and not from setting the position, so each move is
  // followed by 0.15 s of frames before anything is checked.
  Frames(3, 0.05f);
  EXPECT_TRUE(seen.empty()) << "far from the slot";

  card->transform()->set_localPosition({10, 10, 0});
  Frames(3, 0.05f);
  EXPECT_EQ(slot->Comp(), card->GetComponent<CardDrag>());
  card->transform()->set_localPosition({400, 0, 0});
  Frames(3, 0.05f);
  EXPECT_EQ(slot->Comp(), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter card", "exit card"}));
}

class SlotTest : public DragAndDropTest {
 protected:
  SlotTest() {
    auto* go = Under("slot");
    go->AddComponent<uikit::UIWidget>()->SetDimensions(100, 100);
    go->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
    slot = go->AddComponent<RecordingSlot>();
    // Gives the slot a frame to start before the first press.
    Frame(0.1f);
  }
  // A press on the slot held `seconds`, released `down` UI units lower.
  void PressAndRelease(float seconds, float down) {
    const uikit::Vector2 at = uikit::UITestDriver::ScreenPointOf(slot->gameObject());
    uikit::UITestDriver::PressAt(at);
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just below 8 for 0.4 s still
    // gives 8 frames and not 7.
    Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f);
    // Screen y grows upwards, so subtracting moves the release down; a negative `down`, as in the
    // -40 row, moves it up.
    uikit::UITestDriver::ReleaseAt({at.x, at.y - down});
  }
  RecordingSlot* slot = nullptr;
};

TEST_F(SlotTest, EnterAndExitNameTheDraggedCard) {
  auto* card = Under("hero");
  card->AddComponent<CardDrag>();
  Trigger(slot->gameObject(), DropPhysics::kTriggerEnter, card);
  EXPECT_EQ(slot->currentDragComponent(), card->GetComponent<CardDrag>());
  Trigger(slot->gameObject(), DropPhysics::kTriggerExit, card);
  EXPECT_EQ(slot->currentDragComponent(), nullptr);
  EXPECT_EQ(slot->events, (std::vector<std::string>{"enter hero", "exit hero"}));
}

// The rows bracket both conditions: a hold of 0.2 s is too short and 0.4 s is enough; a release 15
// lower is too near and 25 is enough. The first row shows that distance alone does nothing. After
// a long press the tip goes off at release whatever the swipe, and before any removal.
TEST_F(SlotTest, ALongPressThenASwipeDownRemovesTheCard) {
  struct Row {
    const char* name;
    float held, down;
    std::vector<std::string> events;
  };
  const Row rows[] = {
      {"short press, far swipe", 0.2f, 200, {}},
      {"long press, 25 lower", 0.4f, 25, {"tip on", "tip off", "remove"}},
      {"long press, 15 lower", 0.4f, 15, {"tip on", "tip off"}},
      {"long press, upwards", 0.4f, -40, {"tip on", "tip off"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // One slot serves all rows, so the previous row's events must go first.
    slot->events.clear();
    PressAndRelease(r.held, r.down);
    Frame(0.05f);
    EXPECT_EQ(slot->events, r.events);
    // Checked after each row, since a tip left on would carry over into the next.
    EXPECT_FALSE(slot->removeTipEnabled());
  }
}

}  // namespace
