#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/background_jobs.h"
#include "engine/debug.h"

namespace engine {
namespace {

void LogFailure(const std::filesystem::path& path, std::string_view what, int err) {
  Debug::LogError("cannot write " + path.string() + ": " + std::string(what) + " (" + std::strerror(err) + ")");
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Write, flush, rename: the synchronous write itself.
bool WriteNow(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      LogFailure(path, "cannot create the folder", ec.value());
      return false;
    }
  }
  // The process id keeps two processes writing the same file from sharing a
  // temporary, the count two writes of this process (one in the background).
  static std::atomic<uint64_t> writes{0};
  std::filesystem::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid()) + "." + std::to_string(++writes);
  // A temporary left by a crash would keep its old permissions: start afresh.
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    LogFailure(path, "cannot create the temporary file", errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    LogFailure(path, "write failed", err);
    std::filesystem::remove(tmp, ec);
  }
  return ok;
}

// Background writes not yet done, per file. A write given while an earlier
// one of the same file still waits for the worker joins it: the worker writes
// the newest bytes once, and both are reported with that result.
struct PendingFile {
  std::shared_ptr<const std::string> bytes;  // the newest: what reads of the file give meanwhile
  unsigned mode = 0644;
  bool queued = false;  // a job waits that will take `bytes`
  int jobs = 0;         // given to the worker and not yet finished
  std::vector<std::function<void(bool)>> done;  // the reports of the writes the queued job takes
};

struct PendingWrites {
  std::mutex mutex;
  std::condition_variable finished;
  std::map<std::filesystem::path, PendingFile> files;
};

PendingWrites& Pending() {
  static PendingWrites pending;
  return pending;
}

// Whether the path is spelt as its lexically normal form: no empty, "." or ".."
// part. Most are (folders joined with names), and the rewrite costs a frame of
// start-up reads more than the look-up does.
bool IsNormal(const std::string& text) {
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(text.find('/', start), text.size());
    const std::string_view part(text.data() + start, end - start);
    // An empty part is the root's (at the start) or a trailing slash's (at the end), else "//".
    if (part == "." || part == ".." || (part.empty() && start != 0 && end != text.size())) return false;
    if (end == text.size()) return true;
    start = end + 1;
  }
}

std::filesystem::path Key(const std::filesystem::path& path) {
  return IsNormal(path.native()) ? path : path.lexically_normal();
}

std::shared_ptr<const std::string> PendingBytes(const std::filesystem::path& path) {
  PendingWrites& p = Pending();
  std::lock_guard lock(p.mutex);
  if (p.files.empty()) return nullptr;
  auto it = IsNormal(path.native()) ? p.files.find(path) : p.files.find(path.lexically_normal());
  return it == p.files.end() ? nullptr : it->second.bytes;
}

// Also flushes the folder, so that the rename itself survives a power loss.
void SyncFolder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

BackgroundJobs::Result WritePending(const std::filesystem::path& key) {
  PendingWrites& p = Pending();
  std::shared_ptr<const std::string> bytes;
  unsigned mode = 0644;
  std::vector<std::function<void(bool)>> done;
  {
    std::lock_guard lock(p.mutex);
    PendingFile& f = p.files[key];
    bytes = f.bytes;
    mode = f.mode;
    done.swap(f.done);
    f.queued = false;
  }
  const bool ok = WriteNow(key, *bytes, mode);
  if (ok) SyncFolder(key);
  {
    std::lock_guard lock(p.mutex);
    auto it = p.files.find(key);
    // No later write waits: reads go to the disk again (after a failure too, where the caller keeps its state).
    if (it != p.files.end() && --it->second.jobs == 0 && !it->second.queued) p.files.erase(it);
    p.finished.notify_all();
  }
  if (done.empty()) return {};
  return [done = std::move(done), ok] {
    for (const auto& d : done) d(ok);
  };
}

// Until the background writes of `key` given so far are done (a write of the
// worker itself cannot wait for the worker).
void WaitForPending(const std::filesystem::path& key) {
  if (BackgroundJobs::onWorker()) return;
  PendingWrites& p = Pending();
  std::unique_lock lock(p.mutex);
  p.finished.wait(lock, [&] { return p.files.find(key) == p.files.end(); });
}

}  // namespace

void WriteFileAtomicallyInBackground(const std::filesystem::path& path, std::string bytes, unsigned mode,
                                     std::function<void(bool)> done) {
  const std::filesystem::path key = Key(path);
  PendingWrites& p = Pending();
  std::lock_guard lock(p.mutex);
  PendingFile& f = p.files[key];
  f.bytes = std::make_shared<const std::string>(std::move(bytes));
  f.mode = mode;
  if (done) f.done.push_back(std::move(done));
  if (f.queued) return;
  f.queued = true;
  ++f.jobs;
  BackgroundJobs::Run([key] { return WritePending(key); });
}

void FlushFileWrites() {
  if (BackgroundJobs::onWorker()) return;
  PendingWrites& p = Pending();
  std::unique_lock lock(p.mutex);
  p.finished.wait(lock, [&] { return p.files.empty(); });
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  // An earlier background write of the file must not land over this one.
  WaitForPending(Key(path));
  return WriteNow(path, bytes, mode);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  if (std::shared_ptr<const std::string> pending = PendingBytes(path)) return *pending;
  // One open, one size and one read for most files: start-up reads dozens of them in its frames.
  // Non-blocking, so that a pipe at the path is refused rather than waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    std::string text;
    // A file that grows while it is read is read to its new end.
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    for (;;) {
      if (got == text.size()) text.resize(text.size() * 2);
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) {
          text.resize(got);
          bytes = std::move(text);
        }
        break;
      }
      got += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return bytes;
}

bool FileExists(const std::filesystem::path& path) {
  if (PendingBytes(path)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& path) {
  std::error_code ec;
  for (int i = 0; i < 1000; ++i) {
    std::filesystem::path aside = path;
    aside += i == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(i);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      Debug::LogError("cannot set aside " + path.string() + ": " + ec.message());
      return std::nullopt;
    }
    return aside;
  }
  Debug::LogError("cannot set aside " + path.string() + ": too many earlier copies");
  return std::nullopt;
}

}  // namespace engine
