#include "engine/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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

// Whether a process of that id runs (one of another user's counts as running).
bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

// The process id of a temporary's name ("<file>.tmp<pid>.<n>"), or 0 for any other name.
long TemporaryOwner(const std::string& name) {
  const size_t at = name.rfind(".tmp");
  if (at == std::string::npos || at == 0) return 0;
  const size_t dot = name.find('.', at + 4);
  if (dot == std::string::npos || dot == at + 4 || dot + 1 == name.size()) return 0;
  const auto digits = [&](size_t from, size_t to) {
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from), name.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dot - (at + 4) > 9 || !digits(at + 4, dot) || !digits(dot + 1, name.size())) return 0;
  return std::stol(name.substr(at + 4, dot - (at + 4)));
}

// A process killed during a write leaves its temporary beside the file. The
// first write into a folder in each process clears those of ended processes
// (unless the start's sweep has cleared it already).
void ClearLeftTemporaries(const std::filesystem::path& folder) {
  // Never destroyed, as every state here the worker uses: a write may still run on it while
  // the exit handlers destroy the statics made after the worker's queue.
  static std::mutex& mutex = *new std::mutex;
  static std::set<std::filesystem::path>& cleared = *new std::set<std::filesystem::path>;
  {
    std::lock_guard lock(mutex);
    if (!cleared.insert(folder.lexically_normal()).second) return;
  }
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? std::filesystem::path(".") : folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const long owner = TemporaryOwner(name);
    if (owner == 0 || owner == ::getpid() || ProcessRuns(owner)) continue;
    std::error_code removed;
    if (std::filesystem::remove(it->path(), removed))
      Debug::Log("removed " + it->path().string() + ", left by an ended process");
  }
}

// Whether the folder was made or found by an earlier write of this process: a
// durable write costs enough without a look at every part of its path.
bool FolderKnown(const std::filesystem::path& folder, bool add) {
  static std::mutex& mutex = *new std::mutex;
  static std::set<std::filesystem::path>& known = *new std::set<std::filesystem::path>;
  std::lock_guard lock(mutex);
  return add ? !known.insert(folder).second : known.count(folder) > 0;
}

bool MakeFolder(const std::filesystem::path& path) {
  if (!path.has_parent_path()) return true;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    LogFailure(path, "cannot create the folder", ec.value());
    return false;
  }
  FolderKnown(path.parent_path(), true);
  return true;
}

// The new temporary, created afresh (one left by a crash would keep its old permissions).
int CreateTemporary(const std::filesystem::path& tmp, unsigned mode) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), flags, static_cast<mode_t>(mode));
  if (fd < 0 && errno == EEXIST) {
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), flags, static_cast<mode_t>(mode));
  }
  return fd;
}

// A new temporary's name beside the file: the process id keeps two processes writing the same
// file from sharing one, the count two writes of this process (one in the background).
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
  static std::atomic<uint64_t> writes{0};
  std::filesystem::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid()) + "." + std::to_string(++writes);
  return tmp;
}

// The bytes in a flushed temporary beside the file, or nothing (logged, no temporary left). An
// empty temporary made ahead for it (`spare`) is written into rather than a new one created.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& path, std::string_view bytes,
                                                    unsigned mode, const std::optional<std::filesystem::path>& spare = {}) {
  std::error_code ec;
  if (!FolderKnown(path.parent_path(), false) && !MakeFolder(path)) return std::nullopt;
  ClearLeftTemporaries(path.parent_path());
  std::filesystem::path tmp;
  int fd = -1;
  if (spare) {
    // Gone since (its folder removed, or swept), it is replaced by a new one. Made empty, it is
    // cut only when something wrote into it: an open that truncates changes the inode, a journal
    // entry in the frame that waits for this write.
    fd = ::open(spare->c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || (info.st_size != 0 && ::ftruncate(fd, 0) != 0))) {
      ::close(fd);
      ::unlink(spare->c_str());
      fd = -1;
    }
    if (fd >= 0) tmp = *spare;
  }
  if (fd < 0) {
    tmp = TemporaryName(path);
    fd = CreateTemporary(tmp, mode);
  }
  // A folder removed since it was made is made again.
  if (fd < 0 && errno == ENOENT && path.has_parent_path() && MakeFolder(path)) fd = CreateTemporary(tmp, mode);
  if (fd < 0) {
    LogFailure(path, "cannot create the temporary file", errno);
    return std::nullopt;
  }
  // The data and what reading it back needs (its size), before the rename can
  // show it: the times and the rest of the inode's metadata need no flush of their own.
  bool ok = WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    LogFailure(path, "write failed", err);
    std::filesystem::remove(tmp, ec);
    return std::nullopt;
  }
  return tmp;
}

AtomicFileSteps& Steps() {
  static AtomicFileSteps steps{&::rename, &::fsync};
  return steps;
}

bool PutInPlace(const std::filesystem::path& tmp, const std::filesystem::path& path) {
  if (Steps().rename(tmp.c_str(), path.c_str()) == 0) return true;
  LogFailure(path, "write failed", errno);
  std::error_code ec;
  std::filesystem::remove(tmp, ec);
  return false;
}

// The writes of one file not yet done, synchronous and background ones. Each
// write takes a number when it is given; a temporary is renamed into place only
// when no write given after it is in place already, so the file always ends with
// the bytes given last, whichever thread gives them. A background write given
// while an earlier one of the same file still waits for the worker joins it: the
// worker writes the newest bytes once, and both are reported with that result.
struct PendingFile {
  std::shared_ptr<const std::string> bytes;  // the newest background bytes: what reads give until they are in place
  uint64_t bytes_number = 0;
  unsigned mode = 0644;
  uint64_t given = 0;   // the number of the last write given
  uint64_t placed = 0;  // the number of the newest write in place
  bool queued = false;  // a job waits that will take `bytes`
  int jobs = 0;         // given to the worker and not yet finished
  int writers = 0;      // synchronous writes under way
  std::vector<std::function<void(bool)>> done;  // the reports of the writes the queued job takes
};

// An empty temporary made ahead for a file's next synchronous write; `tmp` is empty while the
// worker still makes it.
struct SpareTemporary {
  std::filesystem::path tmp;
  unsigned mode = 0644;
};

struct PendingWrites {
  std::mutex mutex;
  std::condition_variable finished;
  std::map<std::filesystem::path, PendingFile> files;
  std::map<std::filesystem::path, SpareTemporary> spares;
  size_t syncing = 0;  // background writes in place whose folder is not synced yet
};

PendingWrites& Pending() {
  static PendingWrites& pending = *new PendingWrites;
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

// One key per file however its path is spelt: absolute, lexically normal.
std::filesystem::path Key(const std::filesystem::path& path) {
  if (path.is_absolute() && IsNormal(path.native())) return path;
  std::error_code ec;
  std::filesystem::path whole = path.is_absolute() ? path : std::filesystem::absolute(path, ec);
  if (ec) whole = path;
  return whole.lexically_normal();
}

// Under the lock: forgets a file none of whose writes is under way.
void ForgetIfDone(PendingWrites& p, std::map<std::filesystem::path, PendingFile>::iterator it) {
  if (it->second.jobs == 0 && it->second.writers == 0) p.files.erase(it);
  p.finished.notify_all();
}

std::shared_ptr<const std::string> PendingBytes(const std::filesystem::path& path) {
  PendingWrites& p = Pending();
  std::lock_guard lock(p.mutex);
  if (p.files.empty()) return nullptr;
  // Most paths are their own key: looked up without a copy.
  auto it = path.is_absolute() && IsNormal(path.native()) ? p.files.find(path) : p.files.find(Key(path));
  if (it == p.files.end() || !it->second.bytes || it->second.bytes_number <= it->second.placed) return nullptr;
  return it->second.bytes;
}

// Flushes the folder after a rename, so that the new name itself survives a power loss; false
// (logged) when it cannot: the file may then be found under its old name after a crash.
bool SyncFolder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    LogFailure(path, "cannot open its folder to sync it", errno);
    return false;
  }
  bool ok = Steps().syncFolder(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) LogFailure(path, "cannot sync its folder", err);
  return ok;
}

// Under the lock: renames the temporary of write `number` into place unless a
// later write is there already (then it is dropped: the later bytes win).
bool PlaceUnlessOvertaken(PendingFile& f, uint64_t number, const std::filesystem::path& tmp,
                          const std::filesystem::path& path) {
  if (number < f.placed) {
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return true;
  }
  if (!PutInPlace(tmp, path)) return false;
  f.placed = number;
  return true;
}

BackgroundJobs::Result WritePending(const std::filesystem::path& key) {
  PendingWrites& p = Pending();
  std::shared_ptr<const std::string> bytes;
  uint64_t number = 0;
  unsigned mode = 0644;
  std::vector<std::function<void(bool)>> done;
  bool overtaken = false;
  {
    std::lock_guard lock(p.mutex);
    PendingFile& f = p.files[key];
    bytes = f.bytes;
    number = f.bytes_number;
    mode = f.mode;
    done.swap(f.done);
    f.queued = false;
    overtaken = number < f.placed;
  }
  // A later synchronous write is in place: these bytes are not written at all.
  const std::optional<std::filesystem::path> tmp =
      overtaken ? std::nullopt : WriteTemporary(key, *bytes, mode);
  bool ok = overtaken;
  {
    std::lock_guard lock(p.mutex);
    auto it = p.files.find(key);
    if (tmp) ok = PlaceUnlessOvertaken(it->second, number, *tmp, key);
    // A flush waits for the sync too: the new name is not on the disk before it.
    if (tmp && ok) ++p.syncing;
    --it->second.jobs;
    // No later write waits: reads go to the disk again (after a failure too, where the caller keeps its state).
    if (!it->second.queued) it->second.bytes.reset();
    ForgetIfDone(p, it);
  }
  if (tmp && ok) {
    ok = SyncFolder(key);
    std::lock_guard lock(p.mutex);
    --p.syncing;
    p.finished.notify_all();
  }
  if (done.empty()) return {};
  return [done = std::move(done), ok] {
    for (const auto& d : done) d(ok);
  };
}

}  // namespace

void WriteFileAtomicallyInBackground(const std::filesystem::path& path, std::string bytes, unsigned mode,
                                     std::function<void(bool)> done) {
  std::filesystem::path key = Key(path);
  PendingWrites& p = Pending();
  std::lock_guard lock(p.mutex);
  PendingFile& f = p.files[key];
  f.bytes = std::make_shared<const std::string>(std::move(bytes));
  f.bytes_number = ++f.given;
  f.mode = mode;
  if (done) f.done.push_back(std::move(done));
  if (f.queued) return;
  f.queued = true;
  ++f.jobs;
  BackgroundJobs::Run([key = std::move(key)] { return WritePending(key); });
}

void PrepareAtomicWrite(const std::filesystem::path& path, unsigned mode) {
  std::filesystem::path key = Key(path);
  {
    PendingWrites& p = Pending();
    std::lock_guard lock(p.mutex);
    if (!p.spares.emplace(key, SpareTemporary{{}, mode}).second) return;
  }
  BackgroundJobs::Run([key = std::move(key), mode]() -> BackgroundJobs::Result {
    std::filesystem::path tmp = TemporaryName(key);
    // No folder is made for it: the write that comes makes its own when it is missing.
    const int fd = CreateTemporary(tmp, mode);
    if (fd >= 0) ::close(fd);
    PendingWrites& p = Pending();
    std::lock_guard lock(p.mutex);
    auto it = p.spares.find(key);
    if (fd >= 0 && it != p.spares.end() && it->second.tmp.empty()) {
      it->second.tmp = std::move(tmp);
      // The folder is there: the write need not look at every part of its path.
      FolderKnown(it->second.tmp.parent_path(), true);
      return {};
    }
    if (it != p.spares.end() && it->second.tmp.empty()) p.spares.erase(it);
    if (fd >= 0) ::unlink(tmp.c_str());
    return {};
  });
}

void DropPreparedWrites() {
  std::vector<std::filesystem::path> made;
  {
    PendingWrites& p = Pending();
    std::lock_guard lock(p.mutex);
    for (const auto& [key, spare] : p.spares)
      if (!spare.tmp.empty()) made.push_back(spare.tmp);
    p.spares.clear();
  }
  for (const std::filesystem::path& tmp : made) ::unlink(tmp.c_str());
}

void ClearLeftTemporariesInBackground(const std::filesystem::path& root) {
  static std::mutex& mutex = *new std::mutex;
  static std::set<std::filesystem::path>& swept = *new std::set<std::filesystem::path>;
  {
    std::lock_guard lock(mutex);
    if (!swept.insert(root.lexically_normal()).second) return;
  }
  BackgroundJobs::Run([root]() -> BackgroundJobs::Result {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return {};
    ClearLeftTemporaries(root);
    std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::none, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code kind;
      // A link to a folder is not followed: what it leads to is not the product's.
      if (it->is_directory(kind) && !it->is_symlink(kind)) ClearLeftTemporaries(it->path());
    }
    return {};
  });
}

void FlushFileWrites() {
  if (BackgroundJobs::onWorker()) return;
  PendingWrites& p = Pending();
  std::unique_lock lock(p.mutex);
  p.finished.wait(lock, [&] {
    return p.syncing == 0 &&
           std::all_of(p.files.begin(), p.files.end(), [](const auto& f) { return f.second.jobs == 0; });
  });
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  const std::filesystem::path key = Key(path);
  PendingWrites& p = Pending();
  uint64_t number = 0;
  std::optional<std::filesystem::path> spare, unfit;
  {
    std::lock_guard lock(p.mutex);
    PendingFile& f = p.files[key];
    number = ++f.given;
    ++f.writers;
    if (auto s = p.spares.find(key); s != p.spares.end() && !s->second.tmp.empty()) {
      (s->second.mode == mode ? spare : unfit) = s->second.tmp;
      p.spares.erase(s);
    }
  }
  if (unfit) ::unlink(unfit->c_str());
  // Nothing waits for the worker (this may be the worker): an earlier background
  // write still to come finds this one in place and is not written.
  const std::optional<std::filesystem::path> tmp = WriteTemporary(path, bytes, mode, spare);
  bool ok = false;
  {
    std::lock_guard lock(p.mutex);
    auto it = p.files.find(key);
    ok = tmp && PlaceUnlessOvertaken(it->second, number, *tmp, path);
    --it->second.writers;
    ForgetIfDone(p, it);
  }
  // Outside the lock, as the background writes sync theirs: reads of pending bytes do not wait on the disk.
  return ok && SyncFolder(path);
}

void SetAtomicFileStepsForTests(const AtomicFileSteps& steps) {
  Steps() = {steps.rename ? steps.rename : &::rename, steps.syncFolder ? steps.syncFolder : &::fsync};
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
