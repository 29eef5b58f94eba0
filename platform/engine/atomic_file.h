#pragma once
// Whole-file reads and crash-safe whole-file writes: the bytes go to a
// temporary file beside the target, are flushed to disk, then renamed over
// it, so a reader sees either the old file or the new one, never a part.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Creates missing parent folders. On failure logs an error, removes the
// temporary file, leaves the target as it was and returns false. `mode` is the
// new file's permission bits (less the process's umask): 0600 for secrets.
// Returns once the file's new name is on the disk too (its folder synced after
// the rename); a folder that cannot be synced is a failure, logged, though the
// new bytes are in place by then.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0644);

// The same write on the engine's background worker, so the main thread does
// not wait for the disk. `done` (when given) runs on the main thread once the
// file is renamed into place and flushed, with whether it was written; a
// write is never reported before that. Writes of one file, synchronous or
// not, from any thread and however its path is spelt, land in the order given:
// a write never lands over one given after it (that one's bytes win, and the
// earlier is dropped). One given while an earlier one still waits for the
// worker takes its place (the file is written whole, so only the newest bytes
// matter), and both are reported with that write's result. Until its write is
// done, ReadWholeFile of the path gives these bytes, so the process reads what
// it wrote. The first write into a folder in a process removes the temporaries
// that ended processes left there.
void WriteFileAtomicallyInBackground(const std::filesystem::path& path, std::string bytes, unsigned mode = 0644,
                                     std::function<void(bool written)> done = {});

// Makes, on the engine's background worker, the empty temporary that the next WriteFileAtomically
// of `path` with the same mode writes into, so that a write the frame waits for does not create
// a file as well (most of a tenth of a millisecond). Until then it lies beside the file as any
// temporary does (one an ended process left is swept by the next); asked again before that
// write, it is not made twice.
void PrepareAtomicWrite(const std::filesystem::path& path, unsigned mode = 0644);

// Removes the temporaries made ahead and not yet written into (one still being made is removed
// by its maker), so that an ending process leaves none beside its files; a later write makes
// its own again.
void DropPreparedWrites();

// Removes, on the engine's background worker, the temporaries that ended
// processes left in `root` and every folder below it, so that one beside a file
// never written again does not stay: the start's sweep of the folders the
// product writes. A folder swept so is not swept again at its first write.
void ClearLeftTemporariesInBackground(const std::filesystem::path& root);

// Waits until every background write given so far is on the disk (or has
// failed); their reports still come at the next delivery. For the moments the
// process may end: the app leaving the front, the system ending it.
void FlushFileWrites();

// The last two steps of every write, the rename of its temporary over the file and the sync of
// the folder that holds the new name (given the folder's open descriptor), for a test to watch
// their order or to fail one: each returns 0, or -1 with errno set. Replaced only while no
// write is under way; SetAtomicFileStepsForTests({}) puts the system's back.
struct AtomicFileSteps {
  int (*rename)(const char* from, const char* to) = nullptr;
  int (*syncFolder)(int folder) = nullptr;
};
void SetAtomicFileStepsForTests(const AtomicFileSteps& steps);

// The file's bytes (or those of a background write to it not yet done), or
// nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Whether ReadWholeFile finds a file there: a regular file, or a background write to it not yet done.
bool FileExists(const std::filesystem::path& path);

// Moves a damaged file out of the way as "<name>.corrupt" (or ".corrupt.1", ...
// when that exists) so that its content is kept for inspection; returns the new path.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& path);

}  // namespace engine
