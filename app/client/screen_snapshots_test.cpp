#include "screen_snapshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/test_support.h"
#include "ui/ui_test_fixture.h"

namespace client {
namespace {

class ScreenSnapshotsTest : public uitest::UIFramework {
 protected:
  std::vector<std::string> Pictures() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path() / "shots"))
      if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  engine::TempFolder folder_;
};

TEST_F(ScreenSnapshotsTest, OnePicturePerScreenAndPopupTheFrameworkShows) {
  EXPECT_EQ(CurrentScreenName(), "");
  uitest::RegisterPanel("panels/Login");
  uitest::RegisterPanel("panels/Notice");
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  pm().ChangePanel("panels/Login", nullptr);
  Frames(3);
  EXPECT_EQ(CurrentScreenName(), "RecordingPanel");
  pm().ShowPopup("panels/Notice", nullptr);
  Frames(2);
  EXPECT_EQ(CurrentScreenName(), "RecordingPanel+RecordingPanel");
  pm().ClosePopup("panels/Notice");
  Frames(2);
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"000001-RecordingPanel.png", "000004-RecordingPanel+RecordingPanel.png",
                                                 "000006-RecordingPanel.png"}));
}

TEST_F(ScreenSnapshotsTest, AFolderThatCannotBeMadeIsReported) {
  engine::QuietLog quiet;
  std::ofstream(folder_.path() / "file") << "x";
  EXPECT_FALSE(StartScreenSnapshots(folder_.path() / "file" / "shots"));
}

}  // namespace
}  // namespace client
