/*
 * Checks key polling, acceleration, the on-screen keyboard's area and the device description. The
 * key tests attach a KeyWatcher to a game object, queue key events between steps and compare the
 * recorded string, one entry per Update, with the expected one. The last two tests build their own
 * Player instead of using the fixture.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/recorder_test_support.h"
#include "engine/screen.h"
#include "engine/system_info.h"
#include "engine/touch_screen_keyboard.h"

namespace engine {
namespace {

// What Update saw of one key in each frame: "d" down, "h" held, "u" up, "-" nothing.
class KeyWatcher : public Behaviour {
 public:
  explicit KeyWatcher(KeyCode key) : key_(key) {}
  void Update() override {
    // Letters are added in a fixed order, so a key that is down, held and up in one frame always
    // reads "dhu".
    std::string s;
    if (Input::GetKeyDown(key_)) s += "d";
    if (Input::GetKey(key_)) s += "h";
    if (Input::GetKeyUp(key_)) s += "u";
    frames.push_back(s.empty() ? "-" : s);
  }
  std::string Seen() const {
    std::string out;
    for (const auto& f : frames) out += (out.empty() ? "" : " ") + f;
    return out;
  }
  std::vector<std::string> frames;

 private:
  KeyCode key_;
};

class InputTest : public test_util::PlayerTest {};

TEST_F(InputTest, APressIsDownForOneFrameThenUp) {
  auto* w = GameObject::Create("w")->AddComponent<KeyWatcher>(KeyCode::Escape);
  Step();
  Input::PressKey(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // not before the frame
  // The first entry comes from the step before the press, so these four frames supply the rest:
  // "dh u - -".
  Step(4);
  EXPECT_EQ(w->Seen(), "- dh u - -");
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// Per frame: what happens before it ("p" press, "r" release, "t" tap, several
// letters in order), and what the key reads as inside it.
struct KeyScript {
  const char* name;
  std::vector<std::string> before;
  const char* seen;
};

class KeyScriptTest : public InputTest, public ::testing::WithParamInterface<KeyScript> {};

TEST_P(KeyScriptTest, HeldIsApartFromDownAndUp) {
  const KeyScript& row = GetParam();
  auto* w = GameObject::Create("w")->AddComponent<KeyWatcher>(KeyCode::Space);
  // Each entry is one frame: its letters are queued in order, then a single step consumes them. An
  // empty entry steps with nothing new, letting deferred events come through.
  for (const std::string& actions : row.before) {
    for (char a : actions) {
      if (a == 'p') Input::HoldKey(KeyCode::Space);
      if (a == 'r') Input::ReleaseKey(KeyCode::Space);
      if (a == 't') Input::PressKey(KeyCode::Space);
    }
    Step();
  }
  EXPECT_EQ(w->Seen(), row.seen);
}

// In TwoTapsBetweenFrames the queue is press, release, press, release. Frame one takes the first
// press and defers the other three. Frame two applies the release and the second press, giving
// "dhu", and defers the last release, which frame three reads as "u". In TapWhileHeldReleasesIt
// the tap's press adds no down, so its release is not deferred and the key goes up in that same
// frame.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyScriptTest,
    ::testing::Values(
        KeyScript{"HoldThenRelease", {"p", "", "", "r", ""}, "dh h h u -"},
        KeyScript{"ReleaseWithoutPress", {"r", ""}, "- -"},
        KeyScript{"PressWhileHeldIsNoNewDown", {"p", "p", "r", ""}, "dh h u -"},
        KeyScript{"PressAndReleaseTogetherLastsAFrame", {"pr", "", ""}, "dh u -"},
        KeyScript{"TapWhileHeldReleasesIt", {"p", "t", ""}, "dh u -"},
        KeyScript{"TwoTapsBetweenFrames", {"tt", "", "", ""}, "dh dhu u -"},
        KeyScript{"ReleaseThenPressTogether", {"p", "rp", ""}, "dh dhu h"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both taps sit in one queue, Escape's events first. Deferral is tracked per key, so Escape's
// waiting release does not push K's press into the second frame.
TEST_F(InputTest, AKeyHeldDoesNotDelayAnotherKeysTap) {
  auto* esc = GameObject::Create("esc")->AddComponent<KeyWatcher>(KeyCode::Escape);
  auto* k = GameObject::Create("k")->AddComponent<KeyWatcher>(KeyCode::K);
  Input::PressKey(KeyCode::Escape);
  Input::PressKey(KeyCode::K);
  Step(2);
  EXPECT_EQ(esc->Seen(), "dh u");
  EXPECT_EQ(k->Seen(), "dh u");
}

TEST_F(InputTest, AccelerationIsWhatTheDeviceLastReported) {
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
  Input::SetAcceleration({0.5f, -0.5f, -0.7f});
  Step();
  EXPECT_EQ(Input::acceleration(), Vector3(0.5f, -0.5f, -0.7f));
  // Reset restores the face-up reading; the step above shows that a new frame alone does not.
  Input::Reset();
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
}

TEST(KeyboardTest, AreaIsTheScreenWidthUpToTheKeyboardHeightWhileItIsUp) {
  Player player;
  Screen::SetResolution(640, 960);
  EXPECT_EQ(TouchScreenKeyboard::area(), Rect());
  TouchScreenKeyboard::Show(432);
  EXPECT_TRUE(TouchScreenKeyboard::visible());
  EXPECT_EQ(TouchScreenKeyboard::area(), Rect(0, 0, 640, 432));
  TouchScreenKeyboard::Show(5000);  // never more than the screen
  EXPECT_EQ(TouchScreenKeyboard::area().height, 960);
  TouchScreenKeyboard::Hide();
  EXPECT_EQ(TouchScreenKeyboard::area(), Rect());
}

// The inner block destroys the first player before the second is made, so its settings must not
// carry over. The small device totals 256 + 128 = 384, below the 512 the default has to exceed, so
// a leftover description would fail the check, as would a keyboard still showing.
TEST(SystemInfoTest, ANewPlayerStartsFromTheDefaultDevice) {
  {
    Player player;
    DeviceDescription small;
    small.systemMemorySize = 256;
    small.graphicsMemorySize = 128;
    small.deviceModel = "small";
    SystemInfo::Describe(small);
    TouchScreenKeyboard::Show(300);
    EXPECT_EQ(SystemInfo::systemMemorySize() + SystemInfo::graphicsMemorySize(), 384);
  }
  Player player;
  EXPECT_EQ(SystemInfo::deviceModel(), "headless");
  EXPECT_GT(SystemInfo::systemMemorySize() + SystemInfo::graphicsMemorySize(), 512);
  EXPECT_FALSE(TouchScreenKeyboard::visible());
}

}  // namespace
}  // namespace engine
