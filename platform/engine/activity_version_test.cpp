/*
 * Runs a small hierarchy through a series of activity changes and checks after each whether
 * ActivityVersion moved. The fixture builds the objects and the test's table pairs a change with
 * the expected answer. The rows share those objects, so each starts from the state the rows before
 * it left.
 */
#include "engine/activity_version.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/recorder_test_support.h"

namespace engine {
namespace {

class Idle : public Behaviour {};

class ActivityVersionTest : public test_util::PlayerTest {
 protected:
  // Runs after the member initializers below, so `asleep` already exists here.
  ActivityVersionTest() { asleep->SetActive(false); }

  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform());
  GameObject* asleep = GameObject::Create("Asleep", parent->transform());
  Idle* idle = child->AddComponent<Idle>();
};

// A look that read the count before a change must see it moved after; a call
// that leaves every object's state as it was leaves it alone.
TEST_F(ActivityVersionTest, MovesWithEachChangeOfWhatIsLive) {
  Step();
  // Order matters: the fourth row switches the child off while its parent is off, so nothing live
  // changes, and the sixth relies on it still being off. The Destroy rows come last because
  // earlier ones use `asleep` and `idle`.
  struct Row {
    const char* what;
    std::function<void()> change;
    bool moves;
  } rows[] = {
      {"a child switched off", [&] { child->SetActive(false); }, true},
      {"a child switched on", [&] { child->SetActive(true); }, true},
      {"its parent switched off", [&] { parent->SetActive(false); }, true},
      {"a child below an inactive parent switched off", [&] { child->SetActive(false); }, false},
      {"the parent on again, the child still off", [&] { parent->SetActive(true); }, true},
      {"the child on again", [&] { child->SetActive(true); }, true},
      {"an active object set active", [&] { child->SetActive(true); }, false},
      {"an inactive object set inactive", [&] { asleep->SetActive(false); }, false},
      {"a behaviour disabled", [&] { idle->set_enabled(false); }, true},
      {"a disabled behaviour disabled", [&] { idle->set_enabled(false); }, false},
      {"a behaviour enabled", [&] { idle->set_enabled(true); }, true},
      {"an object handed to Destroy", [&] { Object::Destroy(asleep); }, true},
      {"a component handed to Destroy", [&] { Object::Destroy(idle); }, true},
  };
  for (const Row& row : rows) {
    const uint64_t before = ActivityVersion();
    row.change();
    // Tests only for a difference, so one change may move the count by several.
    EXPECT_EQ(ActivityVersion() != before, row.moves) << row.what;
  }
}

}  // namespace
}  // namespace engine
