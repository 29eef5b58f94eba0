#pragma once
// Helpers for the engine's tests. TempFolder: a fresh folder per test, removed
// with everything in it when the test ends. ScopedAppFolders points the
// application's folders into one for the test's lifetime, so tests never share
// files. QuietLog keeps errors logged on purpose off standard error.
// RunWithFileSizeLimit runs a write where files cannot grow past a size.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/child_process.h"
#include "engine/debug.h"

namespace engine {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    // A background write still on its way would make the folder again.
    FlushFileWrites();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class ScopedAppFolders {
 public:
  ScopedAppFolders()
      : old_data_(Application::dataPath()),
        old_persistent_(Application::persistentDataPath()),
        old_cache_(Application::temporaryCachePath()) {
    Application::SetPaths(data().string(), documents().string(), (root_.path() / "cache").string());
  }
  ~ScopedAppFolders() { Application::SetPaths(old_data_, old_persistent_, old_cache_); }
  ScopedAppFolders(const ScopedAppFolders&) = delete;
  ScopedAppFolders& operator=(const ScopedAppFolders&) = delete;

  const std::filesystem::path& root() const { return root_.path(); }
  std::filesystem::path data() const { return root_.path() / "data"; }
  std::filesystem::path documents() const { return root_.path() / "documents"; }
  std::filesystem::path resources() const { return data() / "Resources"; }

 private:
  TempFolder root_;
  std::string old_data_, old_persistent_, old_cache_;
};

// Runs `write` (returning whether it succeeded) in a child process whose files
// cannot grow past `limit` bytes, as on a full disk: a write beyond it fails.
// Gives 1 when the child's write succeeded, 0 when it failed, -1 when the
// child could not run it.
template <class Write>
int RunWithFileSizeLimit(rlim_t limit, Write&& write) {
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG rather than ending the child
    struct rlimit rl {};
    if (::getrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(2);
    rl.rlim_cur = limit;
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(2);
    ::_exit(write() ? 1 : 0);
  }
  const std::optional<int> status = WaitForChild(pid, std::chrono::seconds(60), "the child with a file size limit");
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) > 1) return -1;
  return WEXITSTATUS(*status);
}

class QuietLog {
 public:
  QuietLog() { Debug::SetEchoToStderr(false); }
  ~QuietLog() { Debug::SetEchoToStderr(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace engine
