#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/background_jobs.h"
#include "engine/child_process.h"
#include "engine/debug.h"
#include "engine/fresh_process_test_support.h"
#include "engine/test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path target() const { return folder_.path() / "store" / "data.json"; }
  std::set<std::string> FilesBesideTarget() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(target().parent_path())) names.insert(e.path().filename().string());
    return names;
  }

  TempFolder folder_;
};

TEST_F(AtomicFileTest, WritesCreateTheFolderAndReplaceTheWholeFile) {
  ASSERT_TRUE(WriteFileAtomically(target(), "a longer first version"));
  EXPECT_EQ(ReadWholeFile(target()), std::string("a longer first version"));
  ASSERT_TRUE(WriteFileAtomically(target(), "second"));
  EXPECT_EQ(ReadWholeFile(target()), std::string("second"));
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
  EXPECT_EQ(ReadWholeFile(folder_.path() / "missing"), std::nullopt);
}

// A read gives every byte of a file as it is on the disk, and nothing for what is no file.
TEST_F(AtomicFileTest, AReadGivesTheWholeFileAndNothingForWhatIsNoFile) {
  std::string large;
  for (int i = 0; i < 300000; ++i) large.push_back(static_cast<char>(i * 7 % 256));
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {{"empty", ""}, {"text", "key = value\n"}, {"bytes with a zero", std::string("a\0b\n", 4)}, {"large", large}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const fs::path file = folder_.path() / f.name;
    {
      std::ofstream out(file, std::ios::binary);
      out << f.bytes;
    }
    EXPECT_EQ(ReadWholeFile(file), f.bytes);
  }
  EXPECT_EQ(ReadWholeFile(folder_.path()), std::nullopt) << "a folder";
  const fs::path pipe = folder_.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(pipe), std::nullopt) << "a pipe is refused, not waited on";
}

// The disk fills up while the new bytes are written: the earlier file stays as
// it was, whole and readable, and the half-written copy is gone.
TEST_F(AtomicFileTest, AWriteThatFailsHalfwayLeavesTheEarlierFileWhole) {
  const std::string earlier = "{\"format\": 1, \"values\": {\"volume\": 0.5}}\n";
  ASSERT_TRUE(WriteFileAtomically(target(), earlier));
  const std::string larger(64 * 1024, 'x');
  int written = RunWithFileSizeLimit(4096, [&] {
    QuietLog quiet;
    return WriteFileAtomically(target(), larger);
  });
  ASSERT_EQ(written, 0) << "the write was expected to fail past the size limit";
  EXPECT_EQ(ReadWholeFile(target()), earlier);
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
  // Without the limit the same write goes through.
  ASSERT_TRUE(WriteFileAtomically(target(), larger));
  EXPECT_EQ(ReadWholeFile(target()), larger);
}

TEST_F(AtomicFileTest, AFailureBeforeAnyByteIsWrittenKeepsTheFileToo) {
  ASSERT_TRUE(WriteFileAtomically(target(), "kept"));
  int written = RunWithFileSizeLimit(0, [&] {
    QuietLog quiet;
    return WriteFileAtomically(target(), "new");
  });
  ASSERT_EQ(written, 0);
  EXPECT_EQ(ReadWholeFile(target()), std::string("kept"));
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
}

// What is on the disk itself, past any background write still pending.
std::string OnDisk(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST_F(AtomicFileTest, ABackgroundWriteIsReportedOnTheMainThreadOnlyOnceTheFileIsInPlace) {
  ASSERT_TRUE(WriteFileAtomically(target(), "old"));
  std::vector<std::string> seen;  // what the disk held at each report
  std::thread::id reported_on;
  WriteFileAtomicallyInBackground(target(), "new", 0644, [&](bool written) {
    EXPECT_TRUE(written);
    reported_on = std::this_thread::get_id();
    seen.push_back(OnDisk(target()));
  });
  EXPECT_EQ(ReadWholeFile(target()), std::string("new")) << "the process reads its own write at once";
  EXPECT_TRUE(seen.empty()) << "nothing is reported before the main thread asks";
  BackgroundJobs::Finish();
  ASSERT_EQ(seen, std::vector<std::string>{"new"});
  EXPECT_EQ(reported_on, std::this_thread::get_id());
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
  EXPECT_EQ(BackgroundJobs::pendingCount(), 0u);
  EXPECT_FALSE(BackgroundJobs::workerAlive()) << "an idle process keeps no worker";
}

TEST_F(AtomicFileTest, ABackgroundWriteNotYetOnTheDiskCountsAsAFile) {
  // A job ahead of the write holds the worker, so the write waits.
  std::mutex mutex;
  std::condition_variable released;
  bool go = false;
  BackgroundJobs::Run([&]() -> BackgroundJobs::Result {
    std::unique_lock<std::mutex> lock(mutex);
    released.wait(lock, [&] { return go; });
    return {};
  });
  EXPECT_FALSE(FileExists(target()));
  WriteFileAtomicallyInBackground(target(), "new");
  EXPECT_TRUE(FileExists(target()));
  EXPECT_FALSE(fs::exists(target())) << "still held";
  {
    std::lock_guard<std::mutex> lock(mutex);
    go = true;
  }
  released.notify_all();
  BackgroundJobs::Finish();
  EXPECT_TRUE(FileExists(target())) << "on the disk now";
  EXPECT_FALSE(FileExists(target().parent_path())) << "a folder is no file";
}

TEST_F(AtomicFileTest, BackgroundWritesOfOneFileLandInTheOrderGiven) {
  std::vector<int> reports;
  for (int i = 0; i < 20; ++i)
    WriteFileAtomicallyInBackground(target(), "version " + std::to_string(i), 0644, [&reports, i](bool written) {
      if (written) reports.push_back(i);
    });
  EXPECT_EQ(ReadWholeFile(target()), std::string("version 19"));
  BackgroundJobs::Finish();
  ASSERT_EQ(reports.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(reports[static_cast<size_t>(i)], i);
  EXPECT_EQ(OnDisk(target()), "version 19");
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
}

// A write's last steps as they happen, recorded by the steps a test puts in: the rename (by the
// file's name) and the folder's sync (by the folder's), and a sync that fails with `g_sync_error`.
std::mutex g_steps_mutex;
std::vector<std::string> g_steps;
int g_sync_error = 0;

void Note(std::string step) {
  std::lock_guard lock(g_steps_mutex);
  g_steps.push_back(std::move(step));
}
int RecordedRename(const char* from, const char* to) {
  Note("rename " + fs::path(to).filename().string());
  return ::rename(from, to);
}
int RecordedSync(int folder) {
  std::error_code ec;
  Note("sync " + fs::read_symlink("/proc/self/fd/" + std::to_string(folder), ec).filename().string());
  if (g_sync_error == 0) return ::fsync(folder);
  errno = g_sync_error;
  return -1;
}

class RecordedSteps {
 public:
  explicit RecordedSteps(int syncError = 0) {
    g_steps.clear();
    g_sync_error = syncError;
    SetAtomicFileStepsForTests({&RecordedRename, &RecordedSync});
  }
  ~RecordedSteps() { SetAtomicFileStepsForTests({}); }
  std::vector<std::string> steps() const {
    std::lock_guard lock(g_steps_mutex);
    return g_steps;
  }
};

// A write, synchronous or on the worker, is given back only once the file's new name is on the
// disk: the rename, then the sync of the folder that holds it, then the return or the report.
TEST_F(AtomicFileTest, AWriteReturnsOnlyOnceItsFolderIsSyncedAfterTheRename) {
  ASSERT_TRUE(WriteFileAtomically(target(), "old"));
  const std::vector<std::string> expected = {"rename data.json", "sync store", "given back"};
  {
    RecordedSteps recorded;
    EXPECT_TRUE(WriteFileAtomically(target(), "new"));
    Note("given back");
    EXPECT_EQ(recorded.steps(), expected) << "a synchronous write";
  }
  {
    RecordedSteps recorded;
    bool result = false;
    WriteFileAtomicallyInBackground(target(), "newer", 0644, [&](bool written) {
      result = written;
      Note("given back");
    });
    BackgroundJobs::Finish();
    EXPECT_TRUE(result);
    EXPECT_EQ(recorded.steps(), expected) << "a background write";
  }
  EXPECT_EQ(OnDisk(target()), "newer");
}

// A flush returns only once every background write's folder is synced, not once its rename
// is done: the sync waits here for the flush to return, or a while when the flush waits on it.
std::atomic<bool> g_flush_returned{false};
int SyncAfterTheFlushIfItReturns(int folder) {
  for (int i = 0; i < 50 && !g_flush_returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return RecordedSync(folder);
}

TEST_F(AtomicFileTest, AFlushReturnsOnlyOnceTheFoldersAreSynced) {
  ASSERT_TRUE(WriteFileAtomically(target(), "old"));
  RecordedSteps recorded;
  SetAtomicFileStepsForTests({&RecordedRename, &SyncAfterTheFlushIfItReturns});
  g_flush_returned = false;
  WriteFileAtomicallyInBackground(target(), "new");
  FlushFileWrites();
  Note("flushed");
  g_flush_returned = true;
  BackgroundJobs::Finish();
  EXPECT_EQ(recorded.steps(), (std::vector<std::string>{"rename data.json", "sync store", "flushed"}));
}

// A folder that cannot be synced leaves the new name perhaps not on the disk: the write says it
// failed, with a logged error, though the new bytes are in place and read back.
TEST_F(AtomicFileTest, AFolderThatCannotBeSyncedFailsTheWrite) {
  ASSERT_TRUE(WriteFileAtomically(target(), "old"));
  RecordedSteps recorded(EIO);
  LogCapture log;
  QuietLog quiet;
  EXPECT_FALSE(WriteFileAtomically(target(), "new"));
  EXPECT_TRUE(log.Contains(LogType::Error, "cannot sync its folder"));
  EXPECT_EQ(OnDisk(target()), "new");
  std::optional<bool> result;
  WriteFileAtomicallyInBackground(target(), "newer", 0644, [&](bool written) { result = written; });
  BackgroundJobs::Finish();
  EXPECT_EQ(result, std::optional<bool>(false));
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_EQ(recorded.steps(), (std::vector<std::string>{"rename data.json", "sync store", "rename data.json", "sync store"}));
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
}

TEST_F(AtomicFileTest, AFailedBackgroundWriteIsReportedAsFailedAndLeavesNoTemporary) {
  fs::create_directories(target() / "blocker");  // a folder where the file would go: the rename fails
  LogCapture log;
  QuietLog quiet;
  bool reported = false, result = true;
  WriteFileAtomicallyInBackground(target(), "lost", 0644, [&](bool written) {
    reported = true;
    result = written;
  });
  BackgroundJobs::Finish();
  EXPECT_TRUE(reported);
  EXPECT_FALSE(result);
  EXPECT_TRUE(log.Contains(LogType::Error, "cannot write"));
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
  EXPECT_TRUE(fs::is_directory(target()));
  EXPECT_EQ(ReadWholeFile(target()), std::nullopt) << "after the failure reads see the disk again";
}

// Holds the worker on a job until released, so that writes given meanwhile wait for it.
// The job shares the state it waits on: it may still be leaving its wait when the
// holder is gone.
class HeldWorker {
 public:
  HeldWorker() : state_(std::make_shared<State>()) {
    BackgroundJobs::Run([state = state_]() -> BackgroundJobs::Result {
      std::unique_lock lock(state->mutex);
      state->changed.wait(lock, [&] { return state->released; });
      return {};
    });
  }
  ~HeldWorker() { Release(); }
  void Release() {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
  };
  std::shared_ptr<State> state_;
};

TEST_F(AtomicFileTest, WritesGivenWhileAnEarlierOneWaitsJoinItAndAllAreReportedWithItsResult) {
  ASSERT_TRUE(WriteFileAtomically(target(), "old"));
  std::vector<std::string> reports;
  {
    HeldWorker held;
    for (const char* v : {"one", "two", "three"})
      WriteFileAtomicallyInBackground(target(), v, 0644, [this, &reports, v](bool written) {
        reports.push_back(std::string(v) + (written ? " written" : " failed") + " with " + OnDisk(target()));
      });
    EXPECT_EQ(ReadWholeFile(target()), std::string("three")) << "reads give the newest write";
    EXPECT_EQ(OnDisk(target()), "old") << "nothing lands while the worker is held";
  }
  BackgroundJobs::Finish();
  EXPECT_EQ(reports, (std::vector<std::string>{"one written with three", "two written with three",
                                               "three written with three"}));
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
}

// A file is one file however its path is spelt: a write given under one spelling
// is what reads under the others give, and a later write under another takes its place.
TEST_F(AtomicFileTest, ABackgroundWriteIsReadUnderEverySpellingOfItsPath) {
  const std::string store = (folder_.path() / "store").string();
  const std::string spellings[] = {
      store + "/data.json",    store + "/./data.json",     store + "//data.json",
      store + "/x/../data.json", store + "/.//x/..//data.json",
  };
  for (const std::string& written : spellings) {
    {
      HeldWorker held;
      WriteFileAtomicallyInBackground(written, "from " + written);
      for (const std::string& read : spellings) {
        EXPECT_EQ(ReadWholeFile(read), "from " + written) << "written as " << written << ", read as " << read;
        EXPECT_TRUE(FileExists(read)) << read;
      }
      WriteFileAtomicallyInBackground(spellings[0], "newer");
      EXPECT_EQ(ReadWholeFile(written), std::string("newer")) << written;
    }
    BackgroundJobs::Finish();
    EXPECT_EQ(OnDisk(target()), "newer");
    EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
  }
}

// A background write of a file given before a synchronous one never lands over
// it, and the synchronous write does not wait for it; other files are not held.
TEST_F(AtomicFileTest, ASynchronousWriteLandsAfterTheBackgroundWritesOfTheFileGivenBefore) {
  const fs::path other = folder_.path() / "other";
  HeldWorker held;
  WriteFileAtomicallyInBackground(target(), "earlier, in the background");
  WriteFileAtomicallyInBackground(other, "held");
  ASSERT_TRUE(WriteFileAtomically(folder_.path() / "unrelated", "not held")) << "a file with no pending write";
  std::thread releaser([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    held.Release();
  });
  ASSERT_TRUE(WriteFileAtomically(target(), "later, at once"));
  releaser.join();
  BackgroundJobs::Finish();
  EXPECT_EQ(OnDisk(target()), "later, at once");
  EXPECT_EQ(OnDisk(other), "held");
}

// A job on the worker writes the file at once while a background write of it,
// given before, waits behind that job: the earlier bytes are not written after.
TEST_F(AtomicFileTest, AnEarlierBackgroundWriteNeverLandsOverAJobsSynchronousWrite) {
  auto given = std::make_shared<std::promise<void>>();
  auto wrote = std::make_shared<bool>(false);
  BackgroundJobs::Run([this, ready = given->get_future().share(), wrote]() -> BackgroundJobs::Result {
    ready.wait();
    *wrote = WriteFileAtomically(target(), "later, from a job");
    return {};
  });
  bool reported = false;
  WriteFileAtomicallyInBackground(target(), "earlier, in the background", 0644, [&](bool written) {
    reported = written;
  });
  given->set_value();
  BackgroundJobs::Finish();
  EXPECT_TRUE(*wrote);
  EXPECT_TRUE(reported) << "the earlier write is reported as done: newer bytes are in place";
  EXPECT_EQ(OnDisk(target()), "later, from a job");
  EXPECT_EQ(ReadWholeFile(target()), std::string("later, from a job"));
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
}

// A synchronous write given while a background write of the file is queued, and
// a background write given after it that joins the queued one: the last given lands last.
TEST_F(AtomicFileTest, ABackgroundWriteGivenAfterASynchronousOneLandsLast) {
  HeldWorker held;
  WriteFileAtomicallyInBackground(target(), "first, in the background");
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> done = finished->get_future();
  std::thread writer([this, finished] {
    WriteFileAtomically(target(), "second, at once");
    finished->set_value();
  });
  // A write that waited for the held worker would never finish here.
  const bool landed = done.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
  EXPECT_TRUE(landed) << "a synchronous write does not wait for the worker";
  WriteFileAtomicallyInBackground(target(), "third, in the background");
  EXPECT_EQ(ReadWholeFile(target()), std::string("third, in the background"));
  held.Release();
  writer.join();
  BackgroundJobs::Finish();
  EXPECT_EQ(OnDisk(target()), "third, in the background");
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
}

// An absolute and a relative path of one file are one file: the older background
// bytes given under one never land over a newer synchronous write under the other.
TEST_F(AtomicFileTest, AnAbsoluteAndARelativeSpellingOfAFileKeepTheOrderOfItsWrites) {
  const fs::path relative = fs::relative(target(), fs::current_path());
  ASSERT_TRUE(relative.is_relative());
  {
    HeldWorker held;
    WriteFileAtomicallyInBackground(target(), "older, absolute");
    EXPECT_EQ(ReadWholeFile(relative), std::string("older, absolute"));
    EXPECT_TRUE(FileExists(relative));
    ASSERT_TRUE(WriteFileAtomically(relative, "newer, relative"));
    EXPECT_EQ(ReadWholeFile(target()), std::string("newer, relative"));
  }
  BackgroundJobs::Finish();
  EXPECT_EQ(OnDisk(target()), "newer, relative");
  {
    HeldWorker held;
    WriteFileAtomicallyInBackground(relative, "older, relative");
    ASSERT_TRUE(WriteFileAtomically(target(), "newer, absolute"));
  }
  BackgroundJobs::Finish();
  EXPECT_EQ(OnDisk(target()), "newer, absolute");
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
}

// The id of a process that has ended (a child that left at once), or -1.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  return child > 0 && ExitedWith(WaitForChild(child, std::chrono::seconds(60), "the ended child"), 0) ? child : -1;
}

// A process killed during a write leaves its temporary: the next process's
// first write there removes it, and keeps those of running processes and other files.
TEST_F(AtomicFileTest, TemporariesOfEndedProcessesAreRemovedByTheFirstWriteThere) {
  const pid_t child = EndedProcess();
  ASSERT_GT(child, 0);
  const std::string ended = std::to_string(child), own = std::to_string(getpid());
  fs::create_directories(target().parent_path());
  // This process's own temporary under a number no write of a test reaches: the writes count their
  // temporaries for the whole process, and a low number is one of them in a long run.
  const std::string kept[] = {"data.json.tmp" + own + ".987654321", "data.json.tmp1.2", "notes.tmp", "other.tmp12a.3",
                              "other.tmp" + ended + ".", ".tmp" + ended + ".1"};
  const std::string removed[] = {"data.json.tmp" + ended + ".3", "other.json.tmp" + ended + ".12"};
  for (const auto& names : {std::vector<std::string>(std::begin(kept), std::end(kept)),
                            std::vector<std::string>(std::begin(removed), std::end(removed))})
    for (const std::string& name : names) std::ofstream(target().parent_path() / name) << "half";
  ASSERT_TRUE(WriteFileAtomically(target(), "whole"));
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert("data.json");
  EXPECT_EQ(FilesBesideTarget(), expected);
}

// The start's sweep removes the ended processes' temporaries in a folder and in
// every folder below it, beside files never written again, on the worker; it
// keeps the files and a running process's temporaries.
TEST_F(AtomicFileTest, TheSweepOfAFolderRemovesTheTemporariesOfEndedProcessesBelowIt) {
  const pid_t child = EndedProcess();
  ASSERT_GT(child, 0);
  const std::string ended = std::to_string(child), own = std::to_string(getpid());
  const fs::path root = folder_.path() / "documents";
  const fs::path kept[] = {root / "top.json", root / "a" / "b" / "deep.json",
                           root / "a" / ("deep.json.tmp" + own + ".987654321")};
  const fs::path removed[] = {root / ("top.json.tmp" + ended + ".1"), root / "a" / "b" / ("deep.json.tmp" + ended + ".4")};
  for (const auto& paths : {std::vector<fs::path>(std::begin(kept), std::end(kept)),
                            std::vector<fs::path>(std::begin(removed), std::end(removed))}) {
    for (const fs::path& path : paths) {
      fs::create_directories(path.parent_path());
      std::ofstream(path) << "bytes";
    }
  }
  ClearLeftTemporariesInBackground(root);
  BackgroundJobs::Finish();
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  for (const fs::path& path : removed) EXPECT_FALSE(fs::exists(path)) << path;
}

TEST_F(AtomicFileTest, FlushPutsEveryPendingWriteOnTheDiskAndLeavesTheReportsToTheNextDelivery) {
  int reports = 0;
  for (int i = 0; i < 3; ++i)
    WriteFileAtomicallyInBackground(folder_.path() / ("file" + std::to_string(i)), "bytes " + std::to_string(i),
                                    0644, [&reports](bool written) { reports += written ? 1 : 0; });
  FlushFileWrites();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(OnDisk(folder_.path() / ("file" + std::to_string(i))), "bytes " + std::to_string(i));
  EXPECT_EQ(reports, 0) << "reports run on the main thread's delivery only";
  BackgroundJobs::Finish();
  EXPECT_EQ(reports, 3);
}

// Processes killed at any moment of their writes (between a temporary's bytes
// and its rename too) leave the file whole: the old bytes or the new.
TEST_F(AtomicFileTest, AKillDuringAWriteLeavesTheFileWhole) {
  const std::string versions[] = {std::string(20000, 'a'), std::string(30000, 'b')};
  ASSERT_TRUE(WriteFileAtomically(target(), versions[0]));
  BackgroundJobs::Finish();  // no worker crosses the fork
  for (int round = 0; round < 5; ++round) {
    const fs::path started = folder_.path() / ("started" + std::to_string(round));
    const pid_t child = fork();
    if (child == 0) {
      for (int i = 0;; ++i) {
        WriteFileAtomically(target(), versions[i % 2]);
        if (i == 3) std::ofstream(started) << "writing";
      }
    }
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(started) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ::kill(child, SIGKILL);
    ASSERT_TRUE(WaitForChild(child, std::chrono::seconds(60), "the killed writer"));
    ASSERT_TRUE(fs::exists(started)) << "the writer did not start within its minute";
    const std::optional<std::string> left = ReadWholeFile(target());
    ASSERT_TRUE(left == versions[0] || left == versions[1]) << "round " << round;
  }
}

// The folder is made again when it was removed after an earlier write made it.
TEST_F(AtomicFileTest, AFolderRemovedAfterAWriteIsMadeAgainByTheNext) {
  ASSERT_TRUE(WriteFileAtomically(target(), "first"));
  fs::remove_all(target().parent_path());
  ASSERT_TRUE(WriteFileAtomically(target(), "second"));
  EXPECT_EQ(ReadWholeFile(target()), std::string("second"));
}

// A write prepared ahead goes into the empty temporary the worker made for it, with its
// mode; one of another mode, or a temporary gone meanwhile, is written the usual way.
TEST_F(AtomicFileTest, AWritePreparedAheadTakesTheTemporaryMadeForIt) {
  struct Row {
    const char* name;
    unsigned preparedMode, writtenMode;
    bool removedMeanwhile, takesIt;
    const char* writtenMeanwhile = nullptr;
  };
  for (const Row& row : {Row{"the same mode", 0600, 0600, false, true}, Row{"another mode", 0644, 0600, false, false},
                         Row{"removed meanwhile", 0600, 0600, true, false},
                         Row{"written into meanwhile", 0600, 0600, false, true, "bytes longer than the write's"}}) {
    SCOPED_TRACE(row.name);
    fs::remove_all(target().parent_path());
    ASSERT_TRUE(WriteFileAtomically(target(), "before", row.writtenMode));
    PrepareAtomicWrite(target(), row.preparedMode);
    PrepareAtomicWrite(target(), row.preparedMode);  // asked again before the write: made once
    BackgroundJobs::Finish();
    std::set<std::string> names = FilesBesideTarget();
    ASSERT_EQ(names.size(), 2u);
    names.erase("data.json");
    const fs::path spare = target().parent_path() / *names.begin();
    EXPECT_EQ(fs::file_size(spare), 0u);
    struct stat made {};
    ASSERT_EQ(::stat(spare.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, row.preparedMode & ~CurrentUmask());
    if (row.removedMeanwhile) fs::remove(spare);
    if (row.writtenMeanwhile) std::ofstream(spare, std::ios::binary) << row.writtenMeanwhile;
    ASSERT_TRUE(WriteFileAtomically(target(), "after", row.writtenMode));
    EXPECT_EQ(ReadWholeFile(target()), std::string("after"));
    EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"}) << "no temporary is left";
    struct stat written {};
    ASSERT_EQ(::stat(target().c_str(), &written), 0);
    // (A file made after the temporary went may reuse its number.)
    if (row.takesIt) {
      EXPECT_EQ(written.st_ino, made.st_ino);
    }
    EXPECT_EQ(written.st_mode & 0777, row.writtenMode & ~CurrentUmask());
  }
}

// An ending process leaves no temporary made ahead beside its file, made or still being made.
TEST_F(AtomicFileTest, ATemporaryMadeAheadIsRemovedWhenThePreparedWritesAreDropped) {
  for (const bool made : {true, false}) {
    SCOPED_TRACE(made ? "made" : "still being made");
    fs::remove_all(target().parent_path());
    ASSERT_TRUE(WriteFileAtomically(target(), "before", 0600));
    PrepareAtomicWrite(target(), 0600);
    if (made) {
      BackgroundJobs::Finish();
      ASSERT_EQ(FilesBesideTarget().size(), 2u);
    }
    DropPreparedWrites();
    BackgroundJobs::Finish();
    EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
    // A later write still writes, through a temporary of its own.
    ASSERT_TRUE(WriteFileAtomically(target(), "after", 0600));
    EXPECT_EQ(ReadWholeFile(target()), std::string("after"));
    EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
  }
}

TEST(BackgroundJobsTest, ResultsComeBackInTheOrderOfTheJobsAndAThrowingJobIsLogged) {
  LogCapture log;
  QuietLog quiet;
  std::vector<std::string> order;
  std::thread::id worker;
  BackgroundJobs::Run([&worker]() -> BackgroundJobs::Result {
    worker = std::this_thread::get_id();
    return {};
  });
  BackgroundJobs::Run([&order]() -> BackgroundJobs::Result { return [&order] { order.push_back("first"); }; });
  BackgroundJobs::Run([]() -> BackgroundJobs::Result { throw std::runtime_error("disk on fire"); });
  BackgroundJobs::Run([&order]() -> BackgroundJobs::Result {
    // A result may give more work; it runs at a later delivery.
    return [&order] {
      order.push_back("second");
      BackgroundJobs::Run([&order]() -> BackgroundJobs::Result { return [&order] { order.push_back("third"); }; });
    };
  });
  BackgroundJobs::Finish();
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(log.Contains(LogType::Error, "disk on fire"));
  BackgroundJobs::Finish();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(BackgroundJobs::pendingCount(), 0u);
}

// Jobs given a while apart (a screen's pictures, then its save) find the worker
// still there: each new thread would cost the frame that gives the job.
TEST(BackgroundJobsTest, AJobGivenAWhileAfterTheLastIsTakenByTheSameWorker) {
  BackgroundJobs::Finish();
  std::vector<std::thread::id> workers;
  auto note = [&workers]() -> BackgroundJobs::Result {
    const std::thread::id id = std::this_thread::get_id();
    return [&workers, id] { workers.push_back(id); };
  };
  BackgroundJobs::Run(note);
  while (BackgroundJobs::pendingCount() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    BackgroundJobs::DeliverFinished();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(BackgroundJobs::workerAlive()) << "an idle worker waits for more";
  BackgroundJobs::Run(note);
  BackgroundJobs::Finish();
  ASSERT_EQ(workers.size(), 2u);
  EXPECT_EQ(workers[0], workers[1]);
  EXPECT_NE(workers[0], std::this_thread::get_id());
  EXPECT_FALSE(BackgroundJobs::workerAlive()) << "the end of the work lets it go at once";
}

// A program that ends while background writes are still to run (a crash record written as it
// ends) finishes them as it ends and exits cleanly: nothing they use is destroyed under them,
// and each file is whole, never half-written. The first write made the worker's
// state; the last comes after a job that holds the worker, into a folder never written before.
TEST(AtomicFileEndTest, AProgramEndingWithWritesUnderWayExitsCleanlyWithEachFileWhole) {
  // The fresh process runs this test again from its start: it takes the caller's folder.
  static constexpr const char* kFolder = "ATOMIC_FILE_END_TEST_FOLDER";
  const char* given = std::getenv(kFolder);
  std::optional<TempFolder> own;
  if (!given) own.emplace();
  const fs::path root = given ? fs::path(given) : own->path();
  const std::string record(300000, 'r');
  if (!given) ::setenv(kFolder, root.c_str(), 1);
  InAFreshProcess([&] {
    WriteFileAtomicallyInBackground(root / "prefs" / "first.json", "first");
    FlushFileWrites();
    BackgroundJobs::Run([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      return BackgroundJobs::Result{};
    });
    WriteFileAtomicallyInBackground(root / "crash" / "record.txt", record);
    std::exit(0);
  });
  ::unsetenv(kFolder);
  EXPECT_EQ(OnDisk(root / "prefs" / "first.json"), "first");
  const fs::path written = root / "crash" / "record.txt";
  EXPECT_EQ(OnDisk(written), record) << "finished as the program ended, whole";
  for (const auto& e : fs::directory_iterator(root / "crash"))
    EXPECT_EQ(e.path().filename(), "record.txt") << "no temporary left";
}

// A copy of the process made by a fork while the worker lingers (the copy has no worker) ends
// at its exit rather than waiting there for the worker it does not have.
TEST(BackgroundJobsTest, AForkedCopyEndsAtItsExitWithoutTheWorker) {
  // Forked only once the job's result is delivered: the worker, back at its wait, allocates
  // nothing then, and a copy made while a thread holds the allocator's lock would hang on it.
  bool delivered = false;
  BackgroundJobs::Run([&delivered] { return BackgroundJobs::Result([&delivered] { delivered = true; }); });
  const auto alive = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!delivered && std::chrono::steady_clock::now() < alive) {
    BackgroundJobs::DeliverFinished();
    std::this_thread::yield();
  }
  ASSERT_TRUE(delivered);
  ASSERT_TRUE(BackgroundJobs::workerAlive()) << "it lingers after its work";
  const pid_t child = fork();
  if (child == 0) std::exit(0);
  ASSERT_GT(child, 0);
  QuietLog quiet;
  EXPECT_TRUE(ExitedWith(WaitForChild(child, std::chrono::seconds(20), "the forked copy"), 0));
  BackgroundJobs::Finish();
}

}  // namespace
}  // namespace engine
