#include "engine/input.h"

#include <gtest/gtest.h>

#include "engine/recorder_test_util.h"

namespace engine {
namespace {

class BackKeyWatcher : public Behaviour {
 public:
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Escape)) ++downs;
    if (Input::GetKeyUp(KeyCode::Escape)) ++ups;
  }
  int downs = 0, ups = 0;
};

class InputTest : public test_util::PlayerTest {};

TEST_F(InputTest, APressIsDownForOneFrameThenUp) {
  auto* w = GameObject::Create("w")->AddComponent<BackKeyWatcher>();
  Step();
  Input::PressKey(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // not before the frame
  Step();
  EXPECT_EQ(w->downs, 1);
  EXPECT_EQ(w->ups, 0);
  Step();
  EXPECT_EQ(w->ups, 1);
  Step(3);
  EXPECT_EQ(w->downs, 1);
  EXPECT_EQ(w->ups, 1);
}

}  // namespace
}  // namespace engine
