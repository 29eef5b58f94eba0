#include "platform_sdk/account/crash_capture.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>

#include "device/device_identity.h"
#include "device/user_defaults.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/mapped_file.h"
#include "engine/spare_signal_stack.h"
#include "platform_sdk/account/device_identifier.h"
#include "platform_sdk/account/request_sender.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/user_api.h"

namespace platform_sdk {
namespace {

constexpr int kSignals[] = {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS};
std::atomic<int> g_count{0};
// Read by the handlers; set under g_file_mutex, also from the worker that opens the file.
std::atomic<int> g_fd{-1};
std::mutex g_file_mutex;
// Counts openings of the file: an opening that finishes after a later one, or after
// the handlers went, closes what it opened.
unsigned g_opening = 0;
// The file this process's handlers write to (main thread); it holds no earlier crash.
std::string g_file;
std::terminate_handler g_previous_terminate = nullptr;

// Async-signal-safe: write(2) of a text and of a number in decimal.
void WriteText(const char* text) {
  size_t n = 0;
  while (text[n]) ++n;
  if (const int fd = g_fd.load(); fd >= 0) (void)!write(fd, text, n);
}

void WriteNumber(long long value) {
  char digits[24];
  int at = 23;
  digits[at] = '\0';
  const bool negative = value < 0;
  unsigned long long v = negative ? static_cast<unsigned long long>(-value) : static_cast<unsigned long long>(value);
  do {
    digits[--at] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && at > 1);
  if (negative) digits[--at] = '-';
  WriteText(digits + at);
}

void WriteRecord(int signal, const char* reason) {
  WriteText("signal ");
  WriteNumber(signal);
  WriteText("\ntime ");
  WriteNumber(static_cast<long long>(time(nullptr)));
  WriteText("\nreason ");
  WriteText(reason);
  WriteText("\nstack\n");
  void* frames[32];
  const int n = backtrace(frames, 32);
  const int fd = g_fd.load();
  if (fd >= 0 && n > 0) backtrace_symbols_fd(frames, n, fd);
  if (fd >= 0) fsync(fd);
}

// A bus error goes to the mapped files' handler first (a file cut short under
// its mapping reads as zeros there, and its reader sees the cut): SIGBUS is
// armed behind it, and never put out of its force.
void RestoreDefaults() {
  for (int s : kSignals) {
    if (s == SIGBUS) engine::ArmBusHandlerBehindMappings(nullptr);
    else std::signal(s, SIG_DFL);
  }
}

void SignalHandler(int signal, siginfo_t*, void*) {
  if (g_count.fetch_add(1) + 1 > 10) return;
  WriteRecord(signal, "");
  RestoreDefaults();
  raise(signal);
}

void TerminateHandler() {
  if (g_count.fetch_add(1) + 1 <= 10) {
    std::string reason = "uncaught exception";
    if (std::exception_ptr e = std::current_exception()) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        reason = ex.what();
      } catch (...) {
      }
    }
    for (char& c : reason)
      if (c == '\n') c = ' ';
    WriteRecord(SIGABRT, reason.c_str());
  }
  RestoreDefaults();
  std::abort();
}

// The first backtrace loads what it needs; in a handler it must not allocate.
// Asked for no frame it loads the unwinder and walks nothing: a walk would read
// the program's frame tables, half a megabyte that a run without a crash leaves alone.
void WarmBacktrace() {
  void* warm[1];
  backtrace(warm, 0);
}

int OpenCrashFile(const std::string& file) {
  return open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

// A new opening (or none): the file in use now is closed. Returns the opening's number.
unsigned NextOpening() {
  std::lock_guard<std::mutex> lock(g_file_mutex);
  if (const int fd = g_fd.exchange(-1); fd >= 0) close(fd);
  return ++g_opening;
}

// Creating the file and its folder, and the first backtrace, wait for the disk
// and the loader: the worker does them, and the handlers write once it is open.
void OpenInBackground(const std::string& file) {
  const unsigned opening = NextOpening();
  g_file = file;
  engine::BackgroundJobs::Run([file, opening]() -> engine::BackgroundJobs::Result {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const int fd = OpenCrashFile(file);
    WarmBacktrace();
    if (fd >= 0) {
      std::lock_guard<std::mutex> lock(g_file_mutex);
      if (opening == g_opening) g_fd = fd;
      else close(fd);
      return {};
    }
    return [file, opening] {
      SdkWarn("the crash record file could not be opened: " + file);
      std::lock_guard<std::mutex> lock(g_file_mutex);
      if (opening == g_opening) g_file.clear();  // the next install tries again
    };
  });
}

void ArmSignal(int signal) {
  if (signal == SIGBUS) return engine::ArmBusHandlerBehindMappings(&SignalHandler);
  struct sigaction action {};
  action.sa_sigaction = &SignalHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

void ArmHandlers() {
  std::signal(SIGPIPE, SIG_IGN);
  // A stack overflow leaves the handler no stack: it runs on a spare one. The
  // threads the product starts take theirs as they start; this is the arming thread's.
  if (!engine::EnsureSpareSignalStack()) SdkWarn("no spare stack for the crash handlers");
  for (int s : kSignals) ArmSignal(s);
  std::terminate_handler previous = std::set_terminate(&TerminateHandler);
  if (previous != &TerminateHandler) g_previous_terminate = previous;
}

}  // namespace

bool InstallCrashHandlers(const std::string& crashFile) {
  NextOpening();
  g_file = crashFile;
  const int fd = crashFile.empty() ? -1 : OpenCrashFile(crashFile);
  if (!crashFile.empty() && fd < 0) SdkWarn("the crash record file could not be opened: " + crashFile);
  g_fd = fd;
  WarmBacktrace();
  ArmHandlers();
  return fd >= 0;
}

void UninstallCrashHandlers() {
  RestoreDefaults();
  if (g_previous_terminate) std::set_terminate(g_previous_terminate);
  NextOpening();
  g_file.clear();
  g_count = 0;
}

nlohmann::ordered_json QMUncaughtExceptionHandler::Record(const std::string& reason, const std::string& stack,
                                                          int64_t unixMs) {
  const device::DeviceIdentity& phone = device::DeviceIdentity::Current();
  const bool seven = std::atof(phone.systemVersion.c_str()) >= 7.0;
  const std::optional<std::string> values[] = {phone.Info("QVGameID"),
                                               QMDeviceMessage::clientBundleversion(),
                                               seven ? std::optional<std::string>(QMIADDDeviceIdentifier::idfa())
                                                     : QMIADDDeviceIdentifier::macaddress(),
                                               QMDeviceMessage::platformString(),
                                               QMDeviceMessage::systemVersion(),
                                               LocalTimeDashed(unixMs),
                                               reason.empty() ? std::nullopt : std::optional<std::string>(reason),
                                               stack,
                                               std::string(kSdkPlatform),
                                               std::string(kSdkVersion),
                                               QMDeviceMessage::clientBundleid()};
  const char* names[] = {"gameId",      "versionCode",  "deviceId", "deviceModel",     "deviceOS", "localTime",
                         "breakReason", "breakMessage", "platform", "platformversion", "bundleid"};
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  for (size_t i = 0; i < std::size(names); ++i) {
    if (!values[i]) break;
    record[names[i]] = *values[i];
  }
  return record;
}

std::string QMUncaughtExceptionHandler::ClientLogUrl() {
  return (SdkSwitches().isOnline ? Settings().userApiOnline : Settings().clientLogTest) + VXUploadCrashLogPath;
}

void QMUncaughtExceptionHandler::Post(const nlohmann::ordered_json& record) {
  SdkLog("CRASHURL===:" + ClientLogUrl());
  auto sender = std::make_shared<QMNetworkManager>();
  // With no stored record the body is empty.
  FormFields params;
  if (!record.empty()) params.emplace_back("data", Base64Encode(PrettyJson(record)));
  sender->sendMessage(ClientLogUrl(), params, QMNetworkManager::kPost,
                      [sender](const std::optional<std::string>& reply) {
                        device::UserDefaults& d = device::UserDefaults::Standard();
                        d.Set("QM_LOGISSEND_TAG", reply && *reply == "ok");
                        // Lost with a process ended at once, it costs one more report.
                        d.SynchronizeSoon();
                        SdkLog("crash_collect_returncode===" + reply.value_or("(null)"));
                      });
}

bool QMUncaughtExceptionHandler::ReadCrashFile(const std::string& text, std::string* reason, std::string* stack,
                                               int64_t* unixMs) {
  std::istringstream in(text);
  std::string line;
  int signal = 0;
  long long secs = 0;
  bool inStack = false;
  std::string why, frames;
  int frame = 0;
  while (std::getline(in, line)) {
    if (inStack) {
      // The handler's own frames come first; the failing code's follow.
      if (frame >= 2 && frame < 7) frames += (frames.empty() ? "" : "\n") + line;
      ++frame;
    } else if (line.rfind("signal ", 0) == 0) {
      signal = std::atoi(line.c_str() + 7);
    } else if (line.rfind("time ", 0) == 0) {
      secs = std::strtoll(line.c_str() + 5, nullptr, 10);  // clamps rather than overflows
    } else if (line.rfind("reason ", 0) == 0) {
      why = line.substr(7);
    } else if (line == "stack") {
      inStack = true;
    }
  }
  if (signal == 0) return false;
  // A record cut short may end inside a character: the texts are kept as UTF-8.
  *reason = why.empty() ? "Signal " + std::to_string(signal) + " was raised." : ValidUtf8(why);
  *stack = "(\n" + ValidUtf8(frames) + "\n)";
  // A time the clock cannot hold in milliseconds is damage; the moment of handling stands for it.
  constexpr long long kMaxSecs = INT64_MAX / 1000;
  if (secs < 0 || secs > kMaxSecs) {
    SdkWarn("the crash record's time " + std::to_string(secs) + " is out of range; the record takes the present time");
    *unixMs = NowMs();
  } else {
    *unixMs = secs * 1000;
  }
  return true;
}

void InstallUncaughtExceptionHandler() {
  device::UserDefaults& defaults = device::UserDefaults::Standard();
  const std::string file = Settings().crashFile.string();
  // A file this process's handlers already write to holds no earlier crash.
  const bool ours = !file.empty() && file == g_file;
  bool posted = false;
  if (!file.empty() && !ours) {
    if (std::optional<std::string> text = engine::ReadWholeFile(file)) {
      std::string reason, stack;
      int64_t when = 0;
      if (QMUncaughtExceptionHandler::ReadCrashFile(*text, &reason, &stack, &when)) {
        SdkLog("handleException  error:" + reason);
        const nlohmann::ordered_json record = QMUncaughtExceptionHandler::Record(reason, stack, when);
        defaults.Set("QM_LOG_CONTENT", record);
        // The record is sent again by a later start until it is acknowledged: it does not wait for the worker.
        device::UserDefaults::Batch::KeepOnDisk();
        defaults.Synchronize();
        QMUncaughtExceptionHandler::Post(record);
        posted = true;
      }
    }
  }
  if (!posted && !defaults.Bool("QM_LOGISSEND_TAG")) {
    std::optional<nlohmann::json> stored = defaults.Get("QM_LOG_CONTENT");
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    if (stored && stored->is_object()) record = nlohmann::ordered_json::parse(JsonText(*stored));
    QMUncaughtExceptionHandler::Post(record);
  }
  defaults.Synchronize();
  ArmHandlers();
  if (file.empty()) {
    NextOpening();
    g_file.clear();
  } else if (!ours) {
    OpenInBackground(file);
  }
}

}  // namespace platform_sdk
