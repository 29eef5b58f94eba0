/*
 * Tests the screen captures with a player stepped by hand. Recorder stores what each callback
 * receives, ShotObjects counts the temporary objects still in the scene, and the ScreenCapture log
 * shows which pixels were read and in which frame. Together they show when a shot arrives, what it
 * contains and that nothing is left behind. The last test uses several players in turn, to check
 * that the switch survives a restart.
 */
#include "core/media/screen_shot.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/media/stored_color_test_support.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/player_prefs.h"
#include "engine/screen.h"
#include "engine/screen_capture.h"
#include "engine/color32.h"
#include "engine/test_support.h"
#include "engine/time.h"

namespace {

using media_test::StoredColor;

using engine::Rect;
using engine::Texture2D;

struct Shot {
  engine::Ref<Texture2D> tex;
  Rect uv;
  int frame = 0;
};

class ScreenShotTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ScreenCapture::ClearReads(); }
  void TearDown() override { engine::ScreenCapture::ClearReads(); }
  // The callback keeps a pointer to the fixture, so it must not run after the test has ended.
  ScreenShotDelegate Recorder() {
    return [this](Texture2D* tex, Rect uv) { shots_.push_back({tex, uv, engine::Time::frameCount()}); };
  }
  static int ShotObjects() {
    int n = 0;
    for (const auto& root : engine::GameObject::SceneRoots())
      if (root->name() == ScreenShot::kObjectName && root->alive()) ++n;
    return n;
  }

  engine::QuietLog quiet_;
  std::vector<Shot> shots_;
  engine::Player player_;
};

TEST_F(ScreenShotTest, TheShownPartOfTheCapture) {
  struct Row {
    const char* name;
    int width, height;
    Rect expected;
  };
  // For the tablet, 768 x 960 / 1024 = 720, so 640 / 720 = 0.8889 is shown. The narrow screen
  // scales to about 541, below 640, and is shown whole.
  const Row rows[] = {
      {"wide 1136 x 640", 1136, 640, Rect(0.3122066f, 0, 0.3755868f, 1)},
      {"design 640 x 960", 640, 960, Rect(0, 0, 1, 1)},
      {"narrow 640 x 1136", 640, 1136, Rect(0, 0, 1, 1)},
      {"tablet 768 x 1024", 768, 1024, Rect(0.0555556f, 0, 0.8888889f, 1)},
  };
  for (const Row& row : rows) {
    Rect r = ScreenShot::ShownRect(row.width, row.height);
    EXPECT_NEAR(r.x, row.expected.x, 1e-6) << row.name;
    EXPECT_EQ(r.y, 0.0f) << row.name;
    EXPECT_NEAR(r.width, row.expected.width, 1e-6) << row.name;
    EXPECT_EQ(r.height, 1.0f) << row.name;
  }
}

TEST_F(ScreenShotTest, ACaptureComesAtTheEndOfTheFrameWithTheShownRectangleOfTheScreen) {
  ScreenShot::SetShotable(true);
  struct Row {
    int width, height;
    float u, uWidth;
  };
  const Row rows[] = {{1136, 640, 0.3122066f, 0.3755868f}, {640, 960, 0, 1}};
  for (const Row& row : rows) {
    shots_.clear();
    engine::Screen::SetResolution(row.width, row.height);
    ScreenShot::Shot(Recorder());
    // Nothing may arrive yet: the object exists, but its coroutine waits for the end of the frame.
    EXPECT_TRUE(shots_.empty());
    EXPECT_EQ(ShotObjects(), 1);
    player_.StepFrame(0.1f);
    ASSERT_EQ(shots_.size(), 1u);
    const Shot& s = shots_[0];
    ASSERT_TRUE(s.tex);
    EXPECT_EQ(s.tex->width(), row.width);
    EXPECT_EQ(s.tex->height(), row.height);
    EXPECT_EQ(s.tex->name(), "screen shot");
    EXPECT_EQ(s.tex->format(), engine::TextureFormat::ARGB32);
    EXPECT_FALSE(s.tex->mipmap());
    EXPECT_FALSE(s.tex->isReadable());
    EXPECT_NEAR(s.uv.x, row.u, 1e-6);
    EXPECT_NEAR(s.uv.width, row.uWidth, 1e-6);
    EXPECT_EQ(s.uv.height, 1.0f);
    EXPECT_EQ(ShotObjects(), 0);
  }
  // The log is cleared in SetUp and not in the loop, so it holds one read for each row.
  ASSERT_EQ(engine::ScreenCapture::reads().size(), 2u);
  EXPECT_EQ(engine::ScreenCapture::reads()[0].source, Rect(0, 0, 1136, 640));
}

TEST_F(ScreenShotTest, SeveralCapturesInOneFrameReadTheSameFrame) {
  ScreenShot::SetShotable(true);
  ScreenShot::Shot(Recorder(), true, false);
  ScreenShot::Shot(Recorder(), false, false);
  EXPECT_EQ(ShotObjects(), 2);
  player_.StepFrame(0.1f);
  ASSERT_EQ(shots_.size(), 2u);
  // Each call gets its own texture, which lets one stay readable while the other does not.
  EXPECT_NE(shots_[0].tex, shots_[1].tex);
  EXPECT_TRUE(shots_[0].tex->isReadable());
  EXPECT_FALSE(shots_[1].tex->isReadable());
  ASSERT_EQ(engine::ScreenCapture::reads().size(), 2u);
  EXPECT_EQ(engine::ScreenCapture::reads()[0].frame, engine::ScreenCapture::reads()[1].frame);
}

TEST_F(ScreenShotTest, SwitchedOffGivesTheTranslucentTextureAtOnceUnlessForced) {
  ScreenShot::SetShotable(false);
  ScreenShot::Shot(Recorder(), true, false);
  ASSERT_EQ(shots_.size(), 1u);
  // A reference into the vector, good only until the next shot is added, as that may move the
  // elements.
  const Shot& plain = shots_[0];
  ASSERT_TRUE(plain.tex);
  EXPECT_EQ(plain.tex->width(), 128);
  EXPECT_EQ(plain.tex->height(), 128);
  EXPECT_EQ(plain.uv, Rect(0, 0, 1, 1));
  // Compared with the colour as stored in bytes: 0.7 x 255 = 178.5 is not a whole number, so 0.7
  // does not come back exactly. The two opposite corners show that the fill reaches the whole
  // texture.
  EXPECT_EQ(plain.tex->GetPixel(0, 0), StoredColor(engine::Color(0, 0, 0, 0.7f)));
  EXPECT_EQ(plain.tex->GetPixel(127, 127), StoredColor(engine::Color(0, 0, 0, 0.7f)));
  EXPECT_EQ(ShotObjects(), 0);

  ScreenShot::Shot(Recorder());
  ASSERT_EQ(shots_.size(), 2u);
  EXPECT_FALSE(shots_[1].tex->isReadable());

  // Forcing takes the capture path although the switch is off, so this shot too has to wait for
  // the frame to end.
  ScreenShot::Shot(Recorder(), false, true);
  EXPECT_EQ(shots_.size(), 2u);
  player_.StepFrame(0.1f);
  ASSERT_EQ(shots_.size(), 3u);
  EXPECT_EQ(shots_[2].tex->width(), engine::Screen::width());
}

TEST_F(ScreenShotTest, TheSwitchIsStoredAndReadBackEachTime) {
  EXPECT_FALSE(ScreenShot::Shotable());  // absent: off
  ScreenShot::SetShotable(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("screenshot", -1), 1);
  EXPECT_TRUE(ScreenShot::is_screen_shot);
  ScreenShot::SetShotable(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("screenshot", -1), 0);
  EXPECT_FALSE(ScreenShot::Shotable());
  engine::PlayerPrefs::SetInt("screenshot", 3);  // any other value counts as on
  EXPECT_TRUE(ScreenShot::Shotable());
  EXPECT_TRUE(ScreenShot::is_screen_shot);
}

TEST_F(ScreenShotTest, AMissingCallbackIsRefused) {
  engine::LogCapture log;
  // A null becomes an empty std::function, which Shot refuses before it creates an object.
  ScreenShot::Shot(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "needs a callback"));
  EXPECT_EQ(ShotObjects(), 0);
}

TEST_F(ScreenShotTest, ACallbackThatThrowsStillEndsTheCapture) {
  ScreenShot::SetShotable(true);
  engine::LogCapture log;
  ScreenShot::Shot([](Texture2D*, Rect) { throw std::runtime_error("popup gone"); });
  player_.StepFrame(0.1f);
  EXPECT_TRUE(log.Contains("popup gone"));
  EXPECT_EQ(ShotObjects(), 0);
}

// Each player uses the same documents folder, and the inner blocks destroy one before the next
// starts, as a restart would.
TEST(ScreenShotSwitchTest, TheStoredSwitchHoldsAfterARestart) {
  engine::TempFolder docs;
  engine::PlayerSettings settings;
  settings.documents_path = docs.path().string();
  {
    engine::Player first(settings);
    ScreenShot::SetShotable(true);
    first.Quit();  // the store is saved at quit
  }
  // Clears the copy in memory, so that a true found below has to come from the stored file.
  ScreenShot::is_screen_shot = false;
  {
    engine::Player second(settings);
    EXPECT_TRUE(ScreenShot::Shotable());
    ScreenShot::SetShotable(false);
    second.Quit();
  }
  // The second player read true and then stored false, so false here means that the older value
  // was overwritten.
  engine::Player third(settings);
  EXPECT_FALSE(ScreenShot::Shotable());
}

}  // namespace
