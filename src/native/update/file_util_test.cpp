// The native file services, the error log and the loading screen's layout.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/atomic_file.h"
#include "native/launch/loading_screen.h"
#include "native/update/file_util.h"
#include "native/update/version_records.h"

namespace native {
namespace {

namespace fs = std::filesystem;

// Gives each test its own bundle and documents folders and points the process-wide roots at them.
// Tests that need no files use plain TEST instead.
class FileUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id keep tests that run at the same time in separate
    // processes out of each other's folders.
    root_ = fs::temp_directory_path() / ("native_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // Only the bundle side is made; the documents folder is left for the code under test to
    // create.
    fs::create_directories(root_ / "data" / "native");
    // Starts from the defaults, so a version set by an earlier test is back at "1.0.0" here.
    NativeRoots roots;
    roots.data = root_ / "data";
    roots.documents = root_ / "documents";
    SetRoots(roots);
  }
  void TearDown() override {
    engine::FlushFileWrites();  // the log's writes land before their folder goes
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(FileUtilTest, FilesFoldersAndTheStringTable) {
  EXPECT_TRUE(FileUtil::DirectoryDelete(root_ / "nothing"));
  // Covers two things at once: "[32]" turns into a blank in the file name, and the missing folders
  // down to "a" are made.
  EXPECT_TRUE(FileUtil::saveData("bytes", "Data/a/my[32]file.txt"));
  EXPECT_EQ(engine::ReadWholeFile(root_ / "documents" / "Data" / "a" / "my file.txt"), "bytes");
  EXPECT_TRUE(FileUtil::FileExist(root_ / "documents" / "Data" / "a" / "my file.txt"));
  EXPECT_FALSE(FileUtil::FileExist(root_ / "documents" / "Data" / "a"));
  EXPECT_TRUE(FileUtil::DirectoryExist(root_ / "documents" / "Data" / "a"));
  // Given a file, DirectoryDelete removes just that file; the next line checks that its folder
  // stays.
  EXPECT_TRUE(FileUtil::DirectoryDelete(root_ / "documents" / "Data" / "a" / "my file.txt"));
  EXPECT_TRUE(FileUtil::DirectoryExist(root_ / "documents" / "Data" / "a"));
  // A file two folders down, so that the deletion below has to recurse before it can remove
  // "Data".
  FileUtil::saveData("x", "Data/a/b/c.txt");
  EXPECT_TRUE(FileUtil::DirectoryDelete(root_ / "documents" / "Data"));
  EXPECT_FALSE(fs::exists(root_ / "documents" / "Data"));
  EXPECT_EQ(FileUtil::GetMainBundleFilePath("Data/Raw/x"), root_ / "data" / "Raw" / "x");
  EXPECT_EQ(FileUtil::GetMainBundleFilePath("string_CN.plist"), root_ / "data" / "native" / "string_CN.plist");

  EXPECT_EQ(FileUtil::getStringByKey("cm_yes"), std::string()) << "no table: an empty text";
  // The temporary stream closes at the end of this statement, so the table is complete before the
  // next lookup. "n" has an <integer> value, to show that a key without a string counts as none.
  std::ofstream(root_ / "data" / "native" / "string_CN.plist")
      << "<plist><dict><key>cm_yes</key><string>确定</string><key>n</key><integer>1</integer></dict></plist>";
  // The same key gave an empty text a moment ago; getStringByKey reads the table at each call, so
  // the new file is seen at once.
  EXPECT_EQ(FileUtil::getStringByKey("cm_yes"), std::string("确定"));
  EXPECT_EQ(FileUtil::getStringByKey("missing"), std::nullopt);
  EXPECT_EQ(FileUtil::getStringByKey("n"), std::nullopt);
}

TEST_F(FileUtilTest, TheErrorLogStartsAnewBeyondItsLimit) {
  CCLog::showError("first");
  CCLog::keepLog("second");
  // showError reaches the file through keepLog. Each entry puts its newline in front, so the log
  // begins with one.
  EXPECT_EQ(engine::ReadWholeFile(root_ / "documents" / "Log.txt"), "\nfirst\nsecond");
  // The two sides of the limit: 512000 characters are kept, 512001 are dropped. 'x' is one byte,
  // so bytes and characters agree here.
  for (size_t size : {CCLog::kMaxLogChars, CCLog::kMaxLogChars + 1}) {
    SCOPED_TRACE(size);
    engine::WriteFileAtomically(root_ / "documents" / "Log.txt", std::string(size, 'x'));
    CCLog::keepLog("new");
    const std::string log = engine::ReadWholeFile(root_ / "documents" / "Log.txt").value_or("");
    EXPECT_EQ(log, size > CCLog::kMaxLogChars ? "\nnew" : std::string(size, 'x') + "\nnew");
  }
}

// The log is written behind the caller; flushing (as quitting does) puts every line on the disk.
TEST_F(FileUtilTest, TheErrorLogIsOnTheDiskOnceWritesAreFlushed) {
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < 25; ++i) CCLog::keepLog("line " + std::to_string(t) + "." + std::to_string(i));
    });
  // Joining first matters: the flush can only cover lines that were already handed over.
  for (std::thread& w : writers) w.join();
  engine::FlushFileWrites();
  // A plain stream sees just what is on the disk; engine::ReadWholeFile would also answer with
  // bytes still waiting to be written.
  std::ifstream in(root_ / "documents" / "Log.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::set<std::string> lines;
  // The newline in front of the first entry yields an empty line, which is not counted.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.insert(line);
  EXPECT_EQ(lines.size(), 100u) << "a line written from one thread was lost to another's";
  EXPECT_TRUE(lines.count("line 3.24"));
}

TEST(LoadingScreenTest, TheLayoutFollowsTheScreensRatio) {
  // One row per screen: size, expected background, bar geometry and end cap. Width over height is
  // 0.75 for the first, about 0.56 for the second and 1.775 for the third. Each barY ends by
  // taking off half the bar's height, as in 568 - 40 - 10 = 518 for a bar of 20.
  struct Row {
    float w, h;
    const char* logo;
    float barY, barWidth, barHeight, cap;
  } rows[] = {
      {768, 1024.0f / 1.0001f * 1.0001f, "Data/loading/gamelogo_960.jpg", 1024 - 100 - 37.333332f / 2, 612, 37.333332f, 15},
      {320, 568, "Data/loading/gamelogo_1136.jpg", 568 - 40 - 10, 300, 20, 3},
      {1136, 640, "Data/loading/gamelogo_1136.jpg", 640 - 20 - 10, 300, 20, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.w);
    const LoadingLayout l = LoadingLayoutFor(r.w, r.h);
    EXPECT_EQ(l.background, r.logo);
    EXPECT_FLOAT_EQ(l.barY, r.barY);
    EXPECT_FLOAT_EQ(l.barWidth, r.barWidth);
    EXPECT_FLOAT_EQ(l.barHeight, r.barHeight);
    EXPECT_FLOAT_EQ(l.valueBar, r.cap);
    // The label sits 23 above the bar's y in each row, for instance 518 - 23 = 495.
    EXPECT_FLOAT_EQ(l.labelY, l.barY - 23);
  }
  EXPECT_EQ(LoadingLayoutFor(750.1f, 1000).background, "Data/loading/gamelogo_960.jpg");  // 0.7501
  // The fill stays between the cap and the width less the cap: 3 at no progress, 300 - 3 = 297
  // when full, and progress beyond 1 gives no more.
  EXPECT_FLOAT_EQ(ProgressFillWidth(0, 300, 3), 3);
  EXPECT_FLOAT_EQ(ProgressFillWidth(1, 300, 3), 297);
  EXPECT_FLOAT_EQ(ProgressFillWidth(1.5f, 300, 3), 297);
  // The screen is a singleton, so it is reset before the checks, for the count of showings to
  // start at zero, and again at the end for later tests.
  LoadingViewController& screen = LoadingViewController::getInstance();
  screen.Reset();
  LoadingViewController::showUpdateView();
  screen.UpdateLabel("half");
  screen.UpdateProgress(50);
  // Showing the view again must clear the label and the progress of 50 set just above.
  LoadingViewController::showUpdateView();
  EXPECT_EQ(screen.label(), "");
  EXPECT_EQ(screen.progress(), 0);
  EXPECT_EQ(screen.timesShown(), 2);
  screen.Reset();
}

TEST_F(FileUtilTest, TheGameConfigIsReadAgainWhenItsBytesItsPlaceOrTheVersionChange) {
  const fs::path bundle = root_ / "data" / "Raw" / "gameconfig" / "gameConfig.txt";
  const fs::path copy = root_ / "documents" / "Data" / "Raw" / "gameconfig" / "gameConfig.txt";
  // Makes a new GameDefine for each read, so whatever is remembered between calls cannot lie in
  // the object. "(none)" tells a failed read from an empty address.
  auto listUrl = [] {
    GameDefine config;
    return config.ReadGameConfig() ? config.serverlistUrl : std::string("(none)");
  };
  ASSERT_TRUE(engine::WriteFileAtomically(bundle, "ServerListURL=http://a/\nPlatformCode=ios:7\n"));
  EXPECT_EQ(listUrl(), "http://a/");
  // Nothing has changed since the line above, so the repeated read must give the same answer.
  EXPECT_EQ(listUrl(), "http://a/");
  // Same length, other bytes.
  ASSERT_TRUE(engine::WriteFileAtomically(bundle, "ServerListURL=http://b/\nPlatformCode=ios:7\n"));
  EXPECT_EQ(listUrl(), "http://b/");
  // Same bytes as the bundle's file, so only the place the config is read from changes.
  ASSERT_TRUE(engine::WriteFileAtomically(copy, "ServerListURL=http://b/\nPlatformCode=ios:7\n"));
  EXPECT_EQ(listUrl(), "http://b/");
  // With both files present and different, the documents copy wins over the bundle's.
  ASSERT_TRUE(engine::WriteFileAtomically(copy, "ServerListURL=http://own/\n"));
  EXPECT_EQ(listUrl(), "http://own/");
  fs::remove(copy);
  EXPECT_EQ(listUrl(), "http://b/");
  GameDefine config;
  ASSERT_TRUE(config.ReadGameConfig());
  // The name is the part of "ios:7" before the colon.
  EXPECT_EQ(config.platformName, "ios");

  // SetRoots replaces the whole set, so the current roots are copied and only the version is
  // changed; the folders must stay.
  NativeRoots roots = Roots();
  roots.appVersion = "2.5.0";
  SetRoots(roots);
  ASSERT_TRUE(GameDefine::getGameConfigDic());
  EXPECT_EQ(GameDefine::getGameConfigDic()->at("lanchversion"), "2.5.0");
  roots.appVersion = "2.6.0";
  SetRoots(roots);
  // The config file is untouched since the "2.5.0" answer, so only the new version can lead to
  // this result.
  EXPECT_EQ(GameDefine::getGameConfigDic()->at("lanchversion"), "2.6.0");

  // The documents copy is already gone, so an empty bundle file leaves no config to read.
  ASSERT_TRUE(engine::WriteFileAtomically(bundle, ""));
  EXPECT_EQ(listUrl(), "(none)");
  EXPECT_FALSE(GameDefine::getGameConfigDic());
}

TEST_F(FileUtilTest, TheUpdateDescriptionIsReadWhateverItsEncodingAndAnUnreadableOneIsNone) {
  const fs::path file = root_ / "documents" / "Data" / "Raw" / "gameconfig" / "update.xml";
  const std::string body =
      "<update><global updateinfourl=\"http://n/notice.xml\" version=\"1.0.3\" updateserver=\"http://n/res/\"/>"
      "<group value=\"ios\"><entry platform_code=\"default\" version=\"1.0.1\" ismini=\"0\"/>"
      "<entry platform_code=\"ios\" version=\"1.0.9\" client_addr=\"http://c/\"/></group></update>";
  std::string utf16 = "\xFF\xFE";
  // The body is plain ASCII, so a zero byte after each character makes it little-endian UTF-16,
  // matching the FF FE mark: "<" becomes 3C 00.
  for (char c : body) utf16 += std::string{c, '\0'};
  struct Row {
    const char* what;
    std::string bytes;
    bool read;
  } rows[] = {{"plain", body, true},
              {"with its declaration and a byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body, true},
              {"in UTF-16", utf16, true},
              {"empty", "", false},
              {"cut short", body.substr(0, body.size() / 2), false},
              {"not XML", "Version=1.0.0", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(engine::WriteFileAtomically(file, r.bytes));
    // A new object for each row, so values read from an earlier encoding cannot satisfy the
    // checks.
    UpdateData description;
    // Set before the read, as the entry is chosen by platform: "ios" has 1.0.9, against 1.0.1 in
    // the default entry and 1.0.3 in <global>.
    description.platform_code = "ios";
    ASSERT_EQ(description.ReadUpdateData(), r.read);
    if (!r.read) continue;
    EXPECT_EQ(description.updateinfourl, std::optional<std::string>("http://n/notice.xml"));
    EXPECT_EQ(description.updateUrl, std::optional<std::string>("http://n/res/"));
    EXPECT_EQ(description.version, std::optional<std::string>("1.0.9")) << "the platform's entry, the later version";
    EXPECT_EQ(description.client_addr, std::optional<std::string>("http://c/"));
    EXPECT_FALSE(description.is_Mini) << "the default entry is not the platform's";
  }
  // A missing file is a case of its own, apart from the empty and unreadable ones in the table.
  fs::remove(file);
  EXPECT_FALSE(UpdateData().ReadUpdateData());
}

}  // namespace
}  // namespace native
