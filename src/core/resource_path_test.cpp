/*
 * Checks how resource names become paths, using temporary application and documents folders and
 * real files in them. The first test moves from the shipped path to the downloaded one by creating
 * the file between cases; the others cover refused names and removal of the scheme.
 */
#include "core/resource_path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/test_support.h"

namespace {

void Touch(const std::filesystem::path& p) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

// The cases share one pair of folders and Touch leaves its file behind, so the case without a
// download has to come first.
TEST(ResourcePathTest, DownloadedCopyFirstThenShipped) {
  engine::ScopedAppFolders folders;
  engine::QuietLog quiet;
  const std::string name = "textures/award/icon_kflb.png";
  const std::string shipped = folders.data().string() + "/Raw/" + name;
  const std::string downloaded = folders.documents().string() + "/Data/Raw/" + name;

  struct Case {
    const char* name;
    bool has_download;
    std::string expected;
  } cases[] = {
      {"only shipped", false, shipped},
      {"downloaded copy wins", true, downloaded},
  };
  for (const auto& c : cases) {
    if (c.has_download) Touch(downloaded);
    EXPECT_EQ(GetResourcePath(name), c.expected) << c.name;
    EXPECT_EQ(GetResourceUrl(name), "file://" + c.expected) << c.name;
  }
  // A folder of that name in the documents is not a downloaded file.
  std::filesystem::create_directories(folders.documents() / "Data/Raw/dir.png");
  EXPECT_EQ(GetResourcePath("dir.png"), folders.data().string() + "/Raw/dir.png");
}

TEST(ResourcePathTest, NamesThatLeaveTheFoldersAreRefused) {
  engine::ScopedAppFolders folders;
  engine::QuietLog quiet;
  engine::LogCapture capture;
  // "a\\..\\b" is refused because a backslash separates segments too, and "a/../../b" at its first
  // ".." segment, whatever the depth reached.
  for (const char* bad : {"../secret", "a/../../b", "/etc/passwd", "", "a\\..\\b", ".."}) {
    EXPECT_EQ(GetResourcePath(bad), "") << bad;
    EXPECT_EQ(GetResourceUrl(bad), "") << bad;
  }
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "resource name refused : ../secret"));
  // Only a segment that is exactly ".." is refused, so dots inside a name and a leading "." pass.
  EXPECT_TRUE(IsSafeResourceName("a..b/c.png"));
  EXPECT_TRUE(IsSafeResourceName("./a.png"));
}

TEST(ResourcePathTest, StripFileScheme) {
  EXPECT_EQ(StripFileScheme("file:///data/Raw/a.png"), "/data/Raw/a.png");
  EXPECT_EQ(StripFileScheme("/data/a.png"), "/data/a.png");
  EXPECT_EQ(StripFileScheme("http://host/a.png"), "http://host/a.png");
}

}  // namespace
