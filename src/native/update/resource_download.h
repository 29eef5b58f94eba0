#pragma once
// A resource patch: the local and remote file lists, their difference, and
// the batch download into the documents folder (several files at once, each
// checked against its listed size and digest, stored and listed as soon as it
// arrives, so an interrupted batch resumes), with progress on the loading
// screen and the new resource version recorded at the end. The checks and
// writes run off the main thread, one after another, so a file is on the
// disk before the list names it and the version is recorded after the last.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "native/update/file_list.h"
#include "native/update/http_loads.h"

namespace native {

// The longest bodies the update flow takes where no list gives their size; a
// longer one stops its transfer and ends as a logged failure.
struct UpdateBounds {
  std::uint64_t description = 1u << 20;    // update.xml
  std::uint64_t serverList = 4u << 20;     // serverlist.xml
  std::uint64_t fileList = 16u << 20;      // Data/fileList.txt, some 200 000 lines
  std::uint64_t unlistedFile = 64u << 20;  // a patch file whose list line gives no size
};

class VersionUtil : public std::enable_shared_from_this<VersionUtil> {
 public:
  struct Hooks {
    std::function<void()> complete;    // the batch is in and recorded (the flow's Entergame)
    std::function<void()> fileFailed;  // a file could not be fetched (the flow's notice)
  };

  static std::shared_ptr<VersionUtil> Create(Hooks hooks);

  std::string version;  // the target resource version
  FileList keysLocal;
  FileList keysRemote;
  FileListDiff diff;
  std::string RemotePath;
  double downLoadSize = 0;
  DownloadQueue::Options queueOptions;
  double loadTimeoutSeconds = 60;
  UpdateBounds bounds;

  // The documents list, else the bundle's.
  bool ReadLocalFileList();
  // base + "/Data/fileList.txt"; false on a transport error or a status 400-599.
  bool ReadRemoteFileList(const std::string& base);
  void CalcDiffrence();
  bool NeedUpdate() const { return diff.NeedUpdate(); }
  // Stores the list after the writes given before (off the main thread).
  void KeepLocalFileList(const std::string& text);
  void AppendLocalFileList(const std::string& line);
  void StartDownloadUpdate(const std::string& base, const std::string& targetVersion);
  void DownloadComplete();
  void setUpdateLabelAndProgress(double received);
  const std::shared_ptr<DownloadQueue>& queue() const { return queue_; }
  size_t filesStored() const { return stored_; }

 private:
  explicit VersionUtil(Hooks hooks) : hooks_(std::move(hooks)) {}
  void DownloadStart(const std::string& base);
  void FileDone(const DownloadQueue::Request& request, HttpReply reply);
  // On the main run loop once the file is checked and stored, or refused (`why`).
  void FileStored(const DownloadQueue::Request& request, const std::string& why, size_t bytes);
  void FileFailed(const std::string& why);

  Hooks hooks_;
  std::shared_ptr<DownloadQueue> queue_;
  size_t allFileCount_ = 0;
  size_t finishedCount_ = 0;
  size_t stored_ = 0;
  double receiveSize_ = 0;
};

}  // namespace native

namespace native {
// A small document loaded at once (the update description, the server list,
// a notice): the body of a 2xx answer of at most `maxBytes`; otherwise nothing,
// logged through the error log.
std::optional<std::string> LoadDocument(const std::string& url, double timeoutSeconds, std::uint64_t maxBytes);
}  // namespace native
