/*
 * Steps the recorder through simulated frames and checks the files, the picture list and the text
 * it leaves. Each namer reads the fixture's `screen_` when called, so assigning it between frames
 * is how a test changes the screen. File names carry the frame number, so an added or removed
 * frame shifts the expected names.
 */
#include "snapshot_recorder.h"

#include <algorithm>
#include <functional>

#include "engine/atomic_file.h"
#include "engine/test_support.h"
#include "uikit/ui_describe.h"
#include "uikit/fixture_screen_test_support.h"
#include "uikit/uikit_test_support.h"

namespace snapshot {
namespace {

class SnapshotRecorderTest : public uikit::UIScene {
 protected:
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    // The iterator throws when the folder does not exist, so call this only after a picture was
    // written.
    for (const auto& e : std::filesystem::directory_iterator(folder_.path() / "shots"))
      names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
  engine::TempFolder folder_;
  std::string screen_ = "LoginPanel";
};

TEST_F(SnapshotRecorderTest, APictureAndItsTextEachTimeTheScreenChanges) {
  uikit::fixture::BuildScreen(root, panelObject);
  StartSnapshots(folder_.path() / "shots", [this] { return screen_; });
  // The first picture comes at frame 1; frames 2 and 3 see the same name and add nothing.
  player.RunFrames(3, 0.1f);
  screen_ = "LoginPanel+NoticePopup";
  player.RunFrames(2, 0.1f);
  // The slash and the space become underscores, then the leading dot does too: "_._Town_Scene",
  // taken at frame 6.
  screen_ = "../Town Scene";
  player.StepFrame(0.1f);
  EXPECT_EQ(Files(), (std::vector<std::string>{"000001-LoginPanel.png", "000001-LoginPanel.txt",
                                               "000004-LoginPanel+NoticePopup.png", "000004-LoginPanel+NoticePopup.txt",
                                               "000006-_._Town_Scene.png", "000006-_._Town_Scene.txt"}));
  std::optional<std::string> text = engine::ReadWholeFile(folder_.path() / "shots" / "000001-LoginPanel.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, uikit::DescribeUI(root));
}

TEST_F(SnapshotRecorderTest, NoPictureUntilAUIRootIsUp) {
  // With no root to show, the recorder returns before it notes the name, so "LoginPanel" still
  // counts as new at frame 3.
  root->SetActive(false);
  auto* recorder = StartSnapshots(folder_.path() / "shots", [this] { return screen_; });
  player.RunFrames(2, 0.1f);
  EXPECT_TRUE(recorder->pictures().empty());
  root->SetActive(true);
  player.StepFrame(0.1f);
  ASSERT_EQ(recorder->pictures().size(), 1u);
  EXPECT_EQ(recorder->pictures()[0].filename(), "000003-LoginPanel.png");
}

// Each look runs inside what the program wraps around it, which answers for it.
TEST_F(SnapshotRecorderTest, EachLookRunsInsideTheWrapGiven) {
  uikit::fixture::BuildScreen(root, panelObject);
  int looks = 0, pictures = 0;
  SnapshotRecorder::SetAround([&](const std::function<bool()>& work) {
    ++looks;
    const bool taken = work();
    if (taken) ++pictures;
    return taken;
  });
  auto* recorder = StartSnapshots(folder_.path() / "shots", [this] { return screen_; });
  player.RunFrames(3, 0.1f);
  // The wrap is static and holds references to this test's locals, so it must be cleared before
  // they go out of scope.
  SnapshotRecorder::SetAround({});
  // The wrap runs on every look, also on the two that find the name unchanged.
  EXPECT_EQ(looks, 3);
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(recorder->pictures().size(), 1u);
}

// Taking pictures is looking, not touching: the event camera that took the
// last touch stays as it was, so a run with pictures is the run without.
TEST_F(SnapshotRecorderTest, AFrameWithAPictureLeavesTheCurrentEventCameraAsItWas) {
  uikit::fixture::BuildScreen(root, panelObject);
  uikit::fixture::BuildStage();
  // Two rounds: no current camera, then the fixture's. Each round's new recorder has no last name,
  // so it takes one picture although the screen name is the same.
  for (uikit::UICamera* before : {static_cast<uikit::UICamera*>(nullptr), camera}) {
    uikit::UICamera::current = before;
    uikit::UICamera::currentCamera = before ? before->cachedCamera() : nullptr;
    auto* recorder = StartSnapshots(folder_.path() / "shots", [this] { return screen_; });
    player.StepFrame(0.1f);
    ASSERT_EQ(recorder->pictures().size(), 1u);
    EXPECT_EQ(uikit::UICamera::current, before);
    EXPECT_EQ(uikit::UICamera::currentCamera.get(), before ? before->cachedCamera() : nullptr);
    // Removed at once so that the first round's recorder does not also run in the second.
    engine::Object::DestroyImmediate(recorder->gameObject());
  }
}

// The text beside a picture walks the scenes the screen's cameras draw too.
TEST_F(SnapshotRecorderTest, TheTextHoldsWhatTheSceneCamerasSee) {
  engine::GameObject* stage = uikit::fixture::BuildStage();
  auto* recorder = StartSnapshots(folder_.path() / "shots", [this] { return screen_; });
  player.StepFrame(0.1f);
  ASSERT_EQ(recorder->pictures().size(), 1u);
  std::optional<std::string> text = engine::ReadWholeFile(folder_.path() / "shots" / "000001-LoginPanel.txt");
  ASSERT_TRUE(text);
  // The UI root comes first in the text although the stage's camera draws first, because CheckNow
  // adds scene roots after UI roots.
  EXPECT_EQ(*text, uikit::DescribeUI(root) + uikit::DescribeUI(stage));
  EXPECT_EQ(SceneRootsWithCameras(), (std::vector<engine::GameObject*>{stage, root})) << "in the cameras' order";
}

TEST(SnapshotNameTest, NamesAreSafeForAFile) {
  EXPECT_EQ(SnapshotRecorder::SafeName("panels/Login Panel+Alert"), "panels_Login_Panel+Alert");
  // Only the first dot is replaced; that is enough to stop the name meaning the parent folder.
  EXPECT_EQ(SnapshotRecorder::SafeName(".."), "_.");
  EXPECT_EQ(SnapshotRecorder::SafeName(""), "screen");
  EXPECT_EQ(SnapshotRecorder::SafeName("宫"), "___");
  EXPECT_EQ(SnapshotRecorder::SafeName(std::string(200, 'a')).size(), 80u);
}

}  // namespace
}  // namespace snapshot
