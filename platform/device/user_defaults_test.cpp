#include "device/user_defaults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <vector>

#include "device/app_lifecycle.h"
#include "device/main_queue.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/test_support.h"

namespace device {
namespace {

TEST(UserDefaultsTest, TextsCutInTheMiddleOfACharacterAreWrittenAndTheRestIsKept) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  {
    UserDefaults d(file);
    d.Set("kept", "\xe7\x8e\xa9\xe5\xae\xb6");
    d.Set("cut", nlohmann::json::object({{"breakMessage", "signal 1\nstack\n\n\n\xe1"}}));
    d.Set("bad", "\xff");
    ASSERT_NO_THROW(d.Synchronize());
  }
  UserDefaults again(file);
  EXPECT_EQ(again.String("kept"), "\xe7\x8e\xa9\xe5\xae\xb6");
  ASSERT_TRUE(again.Get("cut") && again.Get("cut")->is_object());
  EXPECT_EQ(again.Get("cut")->value("breakMessage", ""), "signal 1\nstack\n\n\n\xef\xbf\xbd")
      << "the damaged byte reads as the replacement character";
  EXPECT_EQ(again.String("bad"), "\xef\xbf\xbd");
}

std::string OnDisk(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// What is synchronised is on the disk at the moments the phone may end the app.
TEST(UserDefaultsTest, WhatIsSynchronisedIsOnTheDiskWhenTheAppLeavesTheFrontOrIsEnded) {
  struct Row {
    const char* name;
    void (*moment)();
  };
  for (const Row& row : {Row{"background", &AppLifecycle::EnterBackground}, Row{"terminate", &AppLifecycle::Terminate}}) {
    SCOPED_TRACE(row.name);
    engine::TempFolder folder;
    const std::filesystem::path file = folder.path() / "defaults.json";
    AppLifecycle::Reset();
    UserDefaults d(file);
    d.Set("moment", row.name);
    d.Synchronize();
    row.moment();
    EXPECT_EQ(nlohmann::json::parse(OnDisk(file), nullptr, false).value("moment", ""), row.name);
    AppLifecycle::Reset();
  }
}

// A process ended just after a Synchronize (a crash after a login) keeps the
// value: it is on the disk when the call returns, even with the engine's worker busy.
TEST(UserDefaultsTest, ASynchronisedValueIsOnTheDiskWhenSynchronizeReturns) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  auto release = std::make_shared<std::promise<void>>();
  engine::BackgroundJobs::Run([held = release->get_future().share()]() -> engine::BackgroundJobs::Result {
    held.wait();
    return {};
  });
  UserDefaults d(file);
  d.Set("lastLoginUser", "player one");
  d.Synchronize();
  EXPECT_EQ(nlohmann::json::parse(OnDisk(file), nullptr, false).value("lastLoginUser", ""), "player one");
  release->set_value();
  engine::BackgroundJobs::Finish();
}

TEST(UserDefaultsTest, AWriteThatFailsIsLoggedAndTheFileKeepsItsEarlierContent) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  {
    UserDefaults d(file);
    d.Set("small", 1);
    d.Synchronize();
  }
  engine::FlushFileWrites();
  const std::string earlier = OnDisk(file);
  engine::BackgroundJobs::Finish();  // no worker crosses the fork
  // As on a full disk: the new file cannot grow past 64 bytes.
  const int kept = engine::RunWithFileSizeLimit(64, [&] {
    engine::QuietLog quiet;
    engine::LogCapture log;
    UserDefaults d(file);
    d.Set("large", std::string(4096, 'x'));
    d.Synchronize();
    engine::BackgroundJobs::Finish();
    return log.Contains(engine::LogType::Error, "the user defaults could not be written") && d.Get("large") &&
           d.Get("small");
  });
  EXPECT_EQ(kept, 1) << "logged, and the values still held";
  EXPECT_EQ(OnDisk(file), earlier);
  EXPECT_EQ(UserDefaults(file).Get("small"), nlohmann::json(1));
}

// A Synchronize with nothing new gives the writer nothing; after a write that
// failed, the next one writes the values whole again, new or not.
TEST(UserDefaultsTest, ASynchronizeWithNothingNewWritesNothingUnlessTheLastWriteFailed) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  auto read = [&file] { return nlohmann::json::parse(OnDisk(file), nullptr, false); };
  UserDefaults d(file);
  d.Set("a", 1);
  d.Synchronize();
  engine::BackgroundJobs::Finish();
  ASSERT_EQ(read(), nlohmann::json({{"a", 1}}));
  // The file changed behind the defaults' back: with nothing new they leave it.
  ASSERT_TRUE(engine::WriteFileAtomically(file, R"({"outside":true})"));
  d.Synchronize();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(read(), nlohmann::json({{"outside", true}}));
  // A folder where the file goes: the write fails and is reported.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "blocker");
  {
    engine::QuietLog quiet;
    engine::LogCapture log;
    d.Set("b", 2);
    d.Synchronize();
    engine::BackgroundJobs::Finish();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the user defaults could not be written"));
  }
  std::filesystem::remove_all(file);
  d.Synchronize();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(read(), nlohmann::json({{"a", 1}, {"b", 2}})) << "written again after the failure";
  // A removal is new too.
  d.Remove("a");
  d.Synchronize();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(read(), nlohmann::json({{"b", 2}}));
  // A value set to what it is, a key not there removed, a new process on the file that
  // sets what it read: none is new, and the file changed behind their back stays.
  ASSERT_TRUE(engine::WriteFileAtomically(file, R"({"b":2,"outside":true})"));
  d.Set("b", 2);
  d.Remove("a");
  d.Synchronize();
  UserDefaults again(file);
  ASSERT_TRUE(engine::WriteFileAtomically(file, R"({"b":2,"outside":true,"later":1})"));
  again.Set("outside", true);
  again.Synchronize();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(read(), nlohmann::json({{"b", 2}, {"outside", true}, {"later", 1}}));
  ASSERT_TRUE(engine::WriteFileAtomically(file, R"({"c":3})"));
  d.Set("b", 3);
  d.Synchronize();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(read(), nlohmann::json({{"b", 3}})) << "a changed value is new";
}

// The standard defaults on a file of the test's, given back to memory at the end.
struct StandardOnFile {
  explicit StandardOnFile(const std::filesystem::path& file) { UserDefaults::UseFile(file); }
  ~StandardOnFile() { UserDefaults::UseFile({}); }
};

nlohmann::json OnDiskJson(const std::filesystem::path& file) {
  return nlohmann::json::parse(OnDisk(file), nullptr, false);
}

// The Synchronize calls of a batch (nested ones too) write the file once, when
// the outermost ends; another file taken in its course gets what was owed to the first.
TEST(UserDefaultsTest, ABatchWritesTheFileOnceWhenItEnds) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  StandardOnFile standard(file);
  UserDefaults& d = UserDefaults::Standard();
  {
    UserDefaults::Batch outer;
    d.Set("a", 1);
    d.Synchronize();
    {
      UserDefaults::Batch inner;
      d.Set("b", 2);
      d.Synchronize();
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "written before the outermost batch ended";
    // Defaults of their own file are written at once.
    UserDefaults own(folder.path() / "own.json");
    own.Set("c", 3);
    own.Synchronize();
    EXPECT_EQ(OnDiskJson(folder.path() / "own.json"), nlohmann::json({{"c", 3}}));
  }
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"a", 1}, {"b", 2}}));
  const std::filesystem::path other = folder.path() / "other.json";
  {
    UserDefaults::Batch batch;
    UserDefaults::Standard().Set("d", 4);
    UserDefaults::Standard().Synchronize();
    UserDefaults::UseFile(other);
    EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"a", 1}, {"b", 2}, {"d", 4}})) << "lost with the file left";
    UserDefaults::Standard().Set("e", 5);
    UserDefaults::Standard().Synchronize();
  }
  EXPECT_EQ(OnDiskJson(other), nlohmann::json({{"e", 5}}));
}

// A batch that ends soon leaves the write to the worker: the frame does not wait for the
// disk, the process reads what it set, and a write given later (one kept on the disk, a
// plain Synchronize) is never overtaken by it.
TEST(UserDefaultsTest, ABatchEndingSoonWritesOnTheWorkerUnlessAValueMustBeOnTheDisk) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  StandardOnFile standard(file);
  UserDefaults& d = UserDefaults::Standard();
  auto holdWorker = [] {
    auto release = std::make_shared<std::promise<void>>();
    engine::BackgroundJobs::Run([held = release->get_future().share()]() -> engine::BackgroundJobs::Result {
      held.wait();
      return {};
    });
    return release;
  };
  auto release = holdWorker();
  {
    UserDefaults::Batch batch(UserDefaults::Batch::End::Soon);
    d.Set("isShowUserCenter", "0");
    d.Synchronize();
  }
  EXPECT_FALSE(std::filesystem::exists(file)) << "the frame waited for the disk";
  EXPECT_EQ(UserDefaults(file).String("isShowUserCenter"), "0") << "a reader of the file sees what was set";
  release->set_value();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"isShowUserCenter", "0"}}));

  release = holdWorker();
  {
    UserDefaults::Batch batch(UserDefaults::Batch::End::Soon);
    d.Set("QM_JWSDK_APPID", "7");
    d.Synchronize();
    {
      UserDefaults::Batch inner;  // the outermost decides
      d.Set("QM_LOG_CONTENT", "crash");
      UserDefaults::Batch::KeepOnDisk();
      d.Synchronize();
    }
  }
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"isShowUserCenter", "0"}, {"QM_JWSDK_APPID", "7"}, {"QM_LOG_CONTENT", "crash"}}));
  {
    UserDefaults::Batch batch(UserDefaults::Batch::End::Soon);
    d.Set("QM_JWSDK_APPID", "8");
    d.Synchronize();
  }
  d.Set("QM_EVERACTIVED_KEY", true);
  d.Synchronize();
  const nlohmann::json last = {
      {"isShowUserCenter", "0"}, {"QM_JWSDK_APPID", "8"}, {"QM_LOG_CONTENT", "crash"}, {"QM_EVERACTIVED_KEY", true}};
  EXPECT_EQ(OnDiskJson(file), last) << "the later plain Synchronize is on the disk when it returns";
  release->set_value();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(OnDiskJson(file), last) << "the earlier write on the worker landed over the later one";
}

// A value synchronised soon goes to the worker even inside a batch that ends on the disk, and
// the batch's end does not wait for the disk for it; a batch that already holds a write it must
// leave on the disk takes the value with that write.
TEST(UserDefaultsTest, ASynchroniseSoonLeavesTheWriteToTheWorkerUnlessTheBatchMustWriteAnyway) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  StandardOnFile standard(file);
  UserDefaults& d = UserDefaults::Standard();
  auto release = std::make_shared<std::promise<void>>();
  engine::BackgroundJobs::Run([held = release->get_future().share()]() -> engine::BackgroundJobs::Result {
    held.wait();
    return {};
  });
  {
    UserDefaults::Batch batch;
    d.Set("QM_EVERACTIVED_KEY", true);
    d.SynchronizeSoon();
  }
  EXPECT_FALSE(std::filesystem::exists(file)) << "the batch's end waited for the disk";
  EXPECT_EQ(UserDefaults(file).Bool("QM_EVERACTIVED_KEY"), true) << "a reader of the file sees what was set";
  release->set_value();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"QM_EVERACTIVED_KEY", true}}));
  {
    UserDefaults::Batch batch;
    d.Set("userName", "mei");
    d.Synchronize();  // must be on the disk at the batch's end
    d.Set("QM_LOGISSEND_TAG", true);
    d.SynchronizeSoon();
  }
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"QM_EVERACTIVED_KEY", true}, {"userName", "mei"}, {"QM_LOGISSEND_TAG", true}}));
  d.SynchronizeSoon();  // nothing new: nothing written
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"QM_EVERACTIVED_KEY", true}, {"userName", "mei"}, {"QM_LOGISSEND_TAG", true}}));
}

// One that fails on the worker is logged, and the next Synchronize, with nothing new,
// writes the values whole again.
TEST(UserDefaultsTest, ABatchEndingSoonThatFailsIsWrittenAgainByTheNextSynchronize) {
  engine::TempFolder folder;
  const std::filesystem::path blocker = folder.path() / "Library";
  const std::filesystem::path file = blocker / "defaults.json";
  { std::ofstream(blocker) << "a file where the folder goes"; }
  StandardOnFile standard(file);
  UserDefaults& d = UserDefaults::Standard();
  {
    engine::QuietLog quiet;
    engine::LogCapture log;
    {
      UserDefaults::Batch batch(UserDefaults::Batch::End::Soon);
      d.Set("QM_JWSDK_APPID", "7");
      d.Synchronize();
    }
    engine::BackgroundJobs::Finish();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the user defaults could not be written"));
  }
  std::filesystem::remove(blocker);
  d.Synchronize();
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"QM_JWSDK_APPID", "7"}}));
}

// Replies delivered in one turn of the main queue synchronise the defaults once:
// on the disk when the turn ends.
TEST(UserDefaultsTest, ATurnOfTheMainQueueWritesTheDefaultsOnceAtItsEnd) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  StandardOnFile standard(file);
  MainQueue::Reset();
  bool firstOnDisk = true;
  MainQueue::Post([] {
    UserDefaults::Standard().Set("QM_LOGISSEND_TAG", true);
    UserDefaults::Standard().Synchronize();
  });
  MainQueue::Post([&] {
    firstOnDisk = std::filesystem::exists(file);
    UserDefaults::Standard().Set("QM_EVERACTIVED_KEY", true);
    UserDefaults::Standard().Synchronize();
  });
  MainQueue::Run(0);
  EXPECT_FALSE(firstOnDisk) << "each reply wrote the file whole";
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"QM_EVERACTIVED_KEY", true}, {"QM_LOGISSEND_TAG", true}}));
  MainQueue::Reset();
}

// The app's defaults are synchronised from the frames, which wait for the disk: each such write
// goes into a temporary the worker made for it beforehand, and the next one is made after it.
TEST(UserDefaultsTest, TheAppsDurableWritesGoIntoTemporariesMadeAhead) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  StandardOnFile standard(file);
  for (const char* value : {"player one", "player two"}) {
    engine::BackgroundJobs::Finish();
    std::vector<std::filesystem::path> ahead;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
      if (e.path() != file) ahead.push_back(e.path());
    ASSERT_EQ(ahead.size(), 1u) << value;
    struct stat made {};
    ASSERT_EQ(::stat(ahead[0].c_str(), &made), 0);
    UserDefaults::Standard().Set("lastLoginUser", value);
    UserDefaults::Standard().Synchronize();
    EXPECT_EQ(OnDiskJson(file).value("lastLoginUser", ""), value);
    struct stat written {};
    ASSERT_EQ(::stat(file.c_str(), &written), 0);
    EXPECT_EQ(written.st_ino, made.st_ino) << value;
    EXPECT_FALSE(std::filesystem::exists(ahead[0])) << "renamed into place";
  }
}

// No file and nothing set: the file would hold nothing the defaults do not, so
// none is written until a value is.
TEST(UserDefaultsTest, AFreshPhonesSynchronizeWithNothingSetWritesNoFile) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  UserDefaults d(file);
  d.Synchronize();
  EXPECT_FALSE(std::filesystem::exists(file));
  d.Set("QM_LOGISSEND_TAG", false);
  d.Synchronize();
  EXPECT_EQ(OnDiskJson(file), nlohmann::json({{"QM_LOGISSEND_TAG", false}}));
}

}  // namespace
}  // namespace device
