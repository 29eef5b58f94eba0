#include "platform_sdk/account/crash_capture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/child_process.h"
#include "engine/http_worker.h"
#include "engine/mapped_file.h"
#include "platform_sdk/account/account_db.h"
#include "platform_sdk/account/device_identifier.h"
#include "platform_sdk/account/sdk_test_support.h"

namespace platform_sdk {
namespace {

class CrashCaptureTest : public SdkTest {
 protected:
  void TearDown() override {
    UninstallCrashHandlers();
    SdkTest::TearDown();
  }
  // The parent's workers quiet first: a forked child has only the forking thread, and a
  // lock another thread held at the fork (the allocator's, the store's) is never let go there.
  static void QuietWorkers() {
    DBHelperController::getInstance().WaitForAhead();
    DBHelperController::getInstance().WaitForFolds();
    engine::BackgroundJobs::Finish();
  }
  // Runs `body` in a child with the handlers on; its wait status.
  int InChild(void (*body)()) {
    const std::string file = Settings().crashFile.string();
    QuietWorkers();
    const pid_t pid = fork();
    if (pid == 0) {
      InstallCrashHandlers(file);
      body();
      _exit(0);
    }
    return engine::WaitForChild(pid, std::chrono::seconds(60), "the crashing child").value_or(-1);
  }
};

TEST_F(CrashCaptureTest, AChildsSegmentationFaultIsRecordedEndsTheChildAndIsPostedAtTheNextStart) {
  const int status = InChild([] { raise(SIGSEGV); });
  ASSERT_TRUE(WIFSIGNALED(status)) << "the default handling ends the process";
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  const std::string file = Bytes(Settings().crashFile);
  EXPECT_EQ(file.rfind("signal 11\ntime ", 0), 0u) << file;

  // The next start turns the file into the crash record and posts it; a reply that is not "ok" keeps it pending.
  peer_->Reply("postClientLog", {200, "busy", 0});
  InstallUncaughtExceptionHandler();
  ASSERT_TRUE(Pump([] { return device::UserDefaults::Standard().Get("QM_LOGISSEND_TAG").has_value(); }));
  EXPECT_FALSE(device::UserDefaults::Standard().Bool("QM_LOGISSEND_TAG"));
  std::vector<userapi::PeerRequest> posts = peer_->requests("postClientLog");
  ASSERT_EQ(posts.size(), 1u);
  ASSERT_EQ(posts[0].fields.size(), 1u);
  const std::optional<std::string> json = Base64Decode(posts[0].Field("data"));
  ASSERT_TRUE(json);
  const nlohmann::json record = nlohmann::json::parse(*json);
  EXPECT_EQ(record["breakReason"], "Signal 11 was raised.");
  EXPECT_EQ(record["gameId"], "1");
  EXPECT_EQ(record["deviceId"], QMIADDDeviceIdentifier::idfa());
  EXPECT_EQ(record["platform"], "QM");
  EXPECT_EQ(record["platformversion"], "VUVEV-V1.3");
  EXPECT_EQ(record["localTime"].get<std::string>().size(), 19u);
  EXPECT_EQ(device::UserDefaults::Standard().Get("QM_LOG_CONTENT")->value("breakReason", ""), "Signal 11 was raised.");

  // Posted again, in the same form, until the service answers "ok"; then never again.
  Restart();
  InstallUncaughtExceptionHandler();
  ASSERT_TRUE(Pump([] { return device::UserDefaults::Standard().Bool("QM_LOGISSEND_TAG"); }));
  posts = peer_->requests("postClientLog");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1].Field("data"), posts[0].Field("data"));
  Restart();
  InstallUncaughtExceptionHandler();
  Advance(0.5);
  EXPECT_EQ(peer_->requests("postClientLog").size(), 2u);
}

// Runs until the stack is gone; the handler then has no stack of its own but the spare one.
volatile int g_deepest = 1 << 30;
__attribute__((noinline)) int Deeper(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth >= g_deepest) return frame[0];
  return Deeper(depth + 1) + frame[0];
}

TEST_F(CrashCaptureTest, AStackOverflowStillLeavesACrashRecord) {
  const int status = InChild([] {
    rlimit limit{8u << 20, 8u << 20};
    setrlimit(RLIMIT_STACK, &limit);
    std::printf("%d\n", Deeper(0));
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  const std::string file = Bytes(Settings().crashFile);
  EXPECT_EQ(file.rfind("signal 11\ntime ", 0), 0u) << file.substr(0, 200);
}

// A signal stack belongs to one thread: an HTTP worker's thread, started after the
// handlers were armed, has its own, so its stack overflow is recorded too. In a process
// started afresh, told the parent's file: a thread started in a forked child can wait
// forever on the allocator's lock that another of the parent's threads held at the fork.
struct OverflowingTransfer final : engine::HttpWorker::Transfer {
  engine::HttpRequest request;
  const engine::HttpRequest& httpRequest() const override { return request; }
  bool Body(const char*, std::size_t) override { return true; }
  void Ended(const engine::HttpEnd&) override { std::printf("%d\n", Deeper(0)); }
};

TEST_F(CrashCaptureTest, AStackOverflowOnAWorkerThreadStillLeavesACrashRecord) {
  constexpr const char* kFile = "CRASH_CAPTURE_TEST_FILE";
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv(kFile, Settings().crashFile.c_str(), 0);  // the fresh process keeps the parent's
  EXPECT_EXIT(
      {
        InstallCrashHandlers(getenv(kFile));
        auto worker = std::make_shared<engine::HttpWorker>(1);
        auto transfer = std::make_shared<OverflowingTransfer>();
        transfer->request.url = "nowhere";
        worker->Add(transfer);
        sleep(30);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  unsetenv(kFile);
  GTEST_FLAG_SET(death_test_style, style);
  const std::string file = Bytes(Settings().crashFile);
  EXPECT_EQ(file.rfind("signal 11\ntime ", 0), 0u) << file.substr(0, 200);
}

// The crash handlers, armed over a mapped file's own, pass a cut mapped file's
// fault back to it: the page reads as zeros and there is no crash.
TEST_F(CrashCaptureTest, AMappedFileCutShortUnderTheCrashHandlersIsNoCrash) {
  static std::string mapped;
  mapped = (std::filesystem::path(Settings().crashFile).parent_path() / "mapped.bin").string();
  const int status = InChild([] {
    const long page = sysconf(_SC_PAGESIZE);
    if (!engine::WriteFileAtomically(mapped, std::string(static_cast<size_t>(page) * 2, 'x'))) _exit(3);
    const int fd = open(mapped.c_str(), O_RDONLY | O_CLOEXEC);
    engine::MappedFile file;
    if (fd < 0 || !file.Map(fd, static_cast<size_t>(page) * 2)) _exit(4);
    InstallCrashHandlers(Settings().crashFile.string());  // over the mapping's handler
    truncate(mapped.c_str(), page);
    const volatile char* bytes = file.data();
    if (bytes[page + 1] != 0 || file.cuts() != 1 || bytes[1] != 'x') _exit(5);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Bytes(Settings().crashFile), "");
}

// Threads reading a cut mapped file at once, under the crash handlers: each
// fault is mended by the mapping's handler, which the crash handlers leave in
// force (one reset on entry left the default there for the next thread's fault).
// In a process started afresh, as threads may not start in a forked child.
TEST_F(CrashCaptureTest, ThreadsReadingAMappedFileCutUnderTheCrashHandlersAtOnceAreNoCrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string mapped = (std::filesystem::path(Settings().crashFile).parent_path() / "mapped.bin").string();
        const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        constexpr size_t kPages = 64;
        constexpr int kThreads = 8;
        for (int round = 0; round < 4; ++round) {
          if (!engine::WriteFileAtomically(mapped, std::string(page * kPages, 'x'))) _exit(3);
          const int fd = open(mapped.c_str(), O_RDONLY | O_CLOEXEC);
          engine::MappedFile file;
          if (fd < 0 || !file.Map(fd, page * kPages)) _exit(4);
          InstallCrashHandlers(Settings().crashFile.string());  // over the mapping's handler
          if (truncate(mapped.c_str(), static_cast<off_t>(page)) != 0) _exit(5);
          std::atomic<int> ready{0};
          std::atomic<int> wrong{0};
          std::vector<std::thread> readers;
          for (int t = 0; t < kThreads; ++t) {
            readers.emplace_back([&] {
              ready.fetch_add(1);
              while (ready.load() < kThreads) {
              }
              const volatile char* bytes = file.data();
              for (size_t p = 1; p < kPages; ++p)
                if (bytes[p * page + 7] != 0) wrong.fetch_add(1);
              if (bytes[7] != 'x') wrong.fetch_add(1);
            });
          }
          for (std::thread& reader : readers) reader.join();
          if (wrong.load() != 0 || file.cuts() < kPages - 1) _exit(6);
          file.Unmap();
          close(fd);
        }
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(CrashCaptureTest, ABrokenPipeIsNoCrash) {
  const int status = InChild([] { raise(SIGPIPE); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Bytes(Settings().crashFile), "");
}

TEST_F(CrashCaptureTest, AnUncaughtExceptionIsRecordedWithItsReason) {
  // Terminated while the exception is in flight, as an uncaught one is; no second thread
  // in the forked child, which could wait forever on a lock another thread held at the fork.
  const int status = InChild([] {
    try {
      throw std::runtime_error("bad state");
    } catch (...) {
      std::terminate();
    }
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  std::string reason, stack;
  int64_t when = 0;
  ASSERT_TRUE(QMUncaughtExceptionHandler::ReadCrashFile(Bytes(Settings().crashFile), &reason, &stack, &when));
  EXPECT_EQ(reason, "bad state");
  EXPECT_GT(when, 0);
}

TEST_F(CrashCaptureTest, TheStartsHandlersWriteToTheFileTheWorkerOpens) {
  // A folder of its own: the phone's folder holds what the workers write meanwhile.
  Settings().crashFile = folder_.path() / "crashes" / "crash.txt";
  InstallUncaughtExceptionHandler();
  InstallUncaughtExceptionHandler();  // the SDK's init installs them again
  QuietWorkers();
  ASSERT_TRUE(std::filesystem::is_regular_file(Settings().crashFile)) << "made with its folder";
  EXPECT_EQ(Bytes(Settings().crashFile), "");
  const pid_t pid = fork();
  if (pid == 0) {
    raise(SIGSEGV);
    _exit(0);
  }
  const int status = engine::WaitForChild(pid, std::chrono::seconds(60), "the crashing child").value_or(-1);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_EQ(Bytes(Settings().crashFile).rfind("signal 11\ntime ", 0), 0u);
}

TEST_F(CrashCaptureTest, AFreshInstallationPostsAnEmptyLogAndARecordEndsAtItsFirstMissingValue) {
  InstallUncaughtExceptionHandler();
  ASSERT_TRUE(Pump([] { return device::UserDefaults::Standard().Bool("QM_LOGISSEND_TAG"); }));
  const auto posts = peer_->requests("postClientLog");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_TRUE(posts[0].fields.empty()) << "with no stored record the body is empty";
  EXPECT_EQ(posts[0].body, "");
  const nlohmann::ordered_json record = QMUncaughtExceptionHandler::Record("", "()", 0);
  EXPECT_EQ(record.size(), 6u) << "without a reason the record ends after localTime";
  device::DeviceIdentity::Current().info.erase("QVGameID");
  EXPECT_TRUE(QMUncaughtExceptionHandler::Record("x", "()", 0).empty());
}

TEST_F(CrashCaptureTest, ARecordCutInTheMiddleOfACharacterIsPostedAndClearedAndTheStartGoesOn) {
  std::filesystem::create_directories(Settings().crashFile.parent_path());
  ASSERT_TRUE(engine::WriteFileAtomically(Settings().crashFile, "signal 1\nreason bad \xe1\nstack\n\n\n\xe1"));
  ASSERT_NO_THROW(InstallUncaughtExceptionHandler());
  ASSERT_TRUE(Pump([] { return device::UserDefaults::Standard().Bool("QM_LOGISSEND_TAG"); }));
  const auto posts = peer_->requests("postClientLog");
  ASSERT_EQ(posts.size(), 1u);
  const std::optional<std::string> json = Base64Decode(posts[0].Field("data"));
  ASSERT_TRUE(json);
  const nlohmann::json record = nlohmann::json::parse(*json);
  EXPECT_EQ(record["breakReason"], "bad \xef\xbf\xbd");
  engine::BackgroundJobs::Finish();  // the file is opened anew on the worker
  EXPECT_EQ(Bytes(Settings().crashFile), "") << "the handlers are installed anew, so the damaged record is gone";
  // A second start reads the stored record back.
  Restart();
  EXPECT_EQ(device::UserDefaults::Standard().Get("QM_LOG_CONTENT")->value("breakReason", ""), "bad \xef\xbf\xbd");
}

TEST_F(CrashCaptureTest, ATimeOutsideTheClockIsTheMomentOfHandling) {
  for (const char* time : {"99999999999999999", "-99999999999999999", "9223372036854775807"}) {
    std::string reason, stack;
    int64_t when = -1;
    const int64_t before = NowMs();
    ASSERT_TRUE(QMUncaughtExceptionHandler::ReadCrashFile(std::string("signal 6\ntime ") + time + "\nstack\n", &reason,
                                                          &stack, &when));
    EXPECT_GE(when, before) << time;
    EXPECT_LE(when, NowMs()) << time;
  }
  std::string reason, stack;
  int64_t when = 0;
  ASSERT_TRUE(QMUncaughtExceptionHandler::ReadCrashFile("signal 6\ntime 1400000000\nstack\n", &reason, &stack, &when));
  EXPECT_EQ(when, 1400000000000);
}

}  // namespace
}  // namespace platform_sdk
