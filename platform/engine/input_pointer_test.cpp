/*
 * Checks the pointer half of Input by sending reports between frames and reading the result after
 * each player.StepFrame. The cases cover two overlapping fingers, a touch that begins, moves and
 * ends before any frame, and hover with scroll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/player.h"

namespace engine {
namespace {

std::string PhaseNames() {
  std::string out;
  for (const Touch& t : Input::touches()) {
    // Indexed by the phase's numeric value, so the names must stay in the order TouchPhase
    // declares them.
    static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    if (!out.empty()) out += " ";
    out += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
  }
  return out;
}

TEST(InputPointerTest, FingersMoveThroughTheirPhasesFrameByFrame) {
  Player player;
  struct Step {
    const char* report;  // what the device reports before the frame
    const char* seen;    // the touches the frame reads
    bool held, down, up;
  };
  // The rows form one running story, each starting from the touches the row before left. Button 0
  // goes down only with the first finger and up only with the last: "0 up" leaves finger 1 holding
  // it. An empty report still steps a frame, which is how Began becomes Stationary and an ended
  // touch disappears.
  const Step steps[] = {
      {"0 down", "0:began", true, true, false},
      {"", "0:stationary", true, false, false},
      {"1 down", "0:stationary 1:began", true, false, false},
      {"0 moves", "0:moved 1:stationary", true, false, false},
      {"0 up", "0:ended 1:stationary", true, false, false},
      {"1 up", "1:ended", false, false, true},
      {"", "", false, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.report);
    std::string r = s.report;
    if (r == "0 down") Input::ReportTouchBegan(0, {10, 20});
    if (r == "1 down") Input::ReportTouchBegan(1, {300, 400});
    if (r == "0 moves") Input::ReportTouchMoved(0, {15, 28});
    if (r == "0 up") Input::ReportTouchEnded(0, {15, 28});
    if (r == "1 up") Input::ReportTouchEnded(1, {300, 400});
    player.StepFrame(0.1f);
    EXPECT_EQ(PhaseNames(), s.seen);
    EXPECT_EQ(Input::touchCount(), static_cast<int>(Input::touches().size()));
    EXPECT_EQ(Input::GetMouseButton(0), s.held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
  }
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0)) << "where the last finger was";
}

TEST(InputPointerTest, ATapBetweenFramesIsSeenDownAndUpAndMovesCarryTheirDelta) {
  Player player;
  Input::ReportTouchBegan(0, {100, 100});
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "readable at once, as the kit's handlers run";
  Input::ReportTouchMoved(0, {110, 95});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "no frame saw it begin yet";
  // From (100, 100) to (110, 95) is (10, -5); the delta is set even though the phase stays Began.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
  Input::ReportTouchEnded(0, {110, 95});
  EXPECT_EQ(Input::mousePosition(), Vector3(110, 95, 0));
  // The ended touch is still fresh here, so this frame keeps it and shows both button edges,
  // though the button is no longer held. The next frame drops it.
  player.StepFrame(0.1f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range: a default touch";
  player.StepFrame(0.1f);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputPointerTest, HoverAndScrollMoveThePointer) {
  Player player;
  Input::ReportPointer({50, 60});
  Input::ReportScroll({0, 1.5f});
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  player.StepFrame(0.1f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
  // No scroll came in since the last frame, so the delta falls to zero, while the pointer position
  // has no such expiry and stays.
  player.StepFrame(0.1f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
}

}  // namespace
}  // namespace engine
