/*
 * Drives screen reads from a coroutine that waits for the end of the frame, then checks the
 * result, the logged error and the recorded reads. One test reads too early on purpose.
 */
#include "engine/screen_capture.h"

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/screen.h"
#include "engine/test_support.h"

namespace engine {
namespace {

class Grabber : public Behaviour {
 public:
  // Static, with the component passed in, so the outcome can be left in its ok field for the test
  // to read after the step.
  static Coroutine AtEnd(Grabber* self, Rect area) {
    co_await WaitForEndOfFrame();
    self->ok = ScreenCapture::ReadScreenPixels(*self->tex, area, 0, 0);
  }
  Texture2D* tex = nullptr;
  bool ok = false;
};

class ScreenCaptureTest : public ::testing::Test {
 protected:
  // The recorded reads are static and would otherwise carry over from one test to the next.
  void SetUp() override { ScreenCapture::ClearReads(); }
  void TearDown() override { ScreenCapture::ClearReads(); }
  QuietLog quiet_;
  Player player_;
};

TEST_F(ScreenCaptureTest, ReadsAtTheEndOfTheFrameAreRecorded) {
  Screen::SetResolution(1136, 640);
  auto* g = GameObject::Create("grab")->AddComponent<Grabber>();
  g->tex = Texture2D::Create(1136, 640, TextureFormat::ARGB32, false);
  g->StartCoroutine(Grabber::AtEnd(g, Rect(0, 0, 1136, 640)));
  player_.StepFrame(0.1f);
  EXPECT_TRUE(g->ok);
  ASSERT_EQ(ScreenCapture::reads().size(), 1u);
  const auto& read = ScreenCapture::reads()[0];
  // The fixture's player has stepped once, so the read belongs to frame 1.
  EXPECT_EQ(read.frame, 1);
  EXPECT_EQ(read.source, Rect(0, 0, 1136, 640));
  EXPECT_EQ(read.screenWidth, 1136);
  EXPECT_EQ(read.textureId, g->tex->GetInstanceID());
  ASSERT_EQ(g->tex->pixelReads().size(), 1u);
  EXPECT_EQ(g->tex->GetPixel(10, 10), Color::clear());
}

TEST_F(ScreenCaptureTest, ReadsThatCannotBeMadeAreRefused) {
  struct Row {
    const char* name;
    Rect area;
    int texSize;
    const char* error;
  };
  // The screen is at its default 640 by 960. In the first row 641 is one pixel too wide, while the
  // texture of 2000 has ample room, so only the screen check can refuse it. In the last row 200
  // fits the screen but not the texture of 100.
  const Row rows[] = {
      {"outside the screen", Rect(0, 0, 641, 960), 2000, "outside the screen"},
      {"negative origin", Rect(-1, 0, 10, 10), 100, "outside the screen"},
      {"larger than the texture", Rect(0, 0, 200, 200), 100, "does not fit"},
  };
  for (const Row& row : rows) {
    LogCapture log;
    auto* g = GameObject::Create("grab")->AddComponent<Grabber>();
    g->tex = Texture2D::Create(row.texSize, row.texSize, TextureFormat::ARGB32, false);
    // Starts as true, so a false afterwards proves that the coroutine ran and the read was
    // refused.
    g->ok = true;
    g->StartCoroutine(Grabber::AtEnd(g, row.area));
    player_.StepFrame(0.1f);
    EXPECT_FALSE(g->ok) << row.name;
    EXPECT_TRUE(log.Contains(LogType::Error, row.error)) << row.name;
  }
  EXPECT_TRUE(ScreenCapture::reads().empty());
}

TEST_F(ScreenCaptureTest, AReadBeforeTheFrameIsCompleteIsRefused) {
  LogCapture log;
  auto* tex = Texture2D::Create(640, 960, TextureFormat::ARGB32, false);
  // No frame has been stepped, so the phase is not EndOfFrame.
  EXPECT_FALSE(ScreenCapture::renderingComplete());
  EXPECT_FALSE(ScreenCapture::ReadScreenPixels(*tex, Rect(0, 0, 640, 960), 0, 0));
  EXPECT_TRUE(log.Contains(LogType::Error, "not complete"));
  EXPECT_TRUE(tex->pixelReads().empty());
}

}  // namespace
}  // namespace engine
