#include "native/update/resource_download.h"

#include <cctype>
#include <cstdio>

#include "device/main_queue.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "native/launch/loading_screen.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/version_records.h"

namespace native {
namespace {

std::string Text(const char* key) { return FileUtil::getStringByKey(key).value_or(""); }

// Why the downloaded file is refused (its listed size or digest), or why it
// could not be stored; empty once it is on the disk.
std::string CheckAndStore(const DownloadQueue::Request& request, const std::string& body) {
  const ListedFile listed = ParseListValue(request.item.substr(request.item.find('=') + 1));
  if (listed.size && *listed.size != body.size())
    return request.name + ": " + std::to_string(body.size()) + " bytes, the list says " + std::to_string(*listed.size);
  std::string md5 = listed.md5;
  for (char& c : md5) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!md5.empty() && Md5Hex(body) != md5) return request.name + ": the digest is not the listed one";
  // A file that is not stored leaves the batch unfinished: the version stays,
  // so the next start fetches the file again.
  if (!FileUtil::saveData(body, request.name)) return request.name + ": it could not be stored";
  return {};
}

}  // namespace

std::shared_ptr<VersionUtil> VersionUtil::Create(Hooks hooks) {
  return std::shared_ptr<VersionUtil>(new VersionUtil(std::move(hooks)));
}

bool VersionUtil::ReadLocalFileList() {
  std::filesystem::path file = FileUtil::GetDocumentFilePath(kFileListPath);
  if (!FileUtil::FileExist(file)) file = FileUtil::GetMainBundleFilePath(kFileListPath);
  engine::Debug::Log("ReadLocalFileList " + file.string() + " \n");
  FileList list;
  if (!ReadFileList(file, &list)) return false;
  keysLocal = std::move(list);
  engine::Debug::Log("Number of lines in the file:" + std::to_string(keysLocal.size()));
  return true;
}

bool VersionUtil::ReadRemoteFileList(const std::string& base) {
  const std::string url = base + "/" + kFileListPath;
  engine::Debug::Log("ReadRemoteFileList:" + url);
  const HttpReply reply = LoadURL(url, loadTimeoutSeconds, bounds.fileList);
  if (!reply.transportOk) {
    CCLog::showError("ReadRemoteFileList Error:" + reply.error);
    return false;
  }
  if (reply.status >= 400 && reply.status <= 599) {
    CCLog::showError("URLRequestError:" + std::to_string(reply.status));
    return false;
  }
  keysRemote = ParseFileList(reply.body);
  return true;
}

void VersionUtil::CalcDiffrence() { diff = CalcDifference(keysLocal, keysRemote); }

void VersionUtil::KeepLocalFileList(const std::string& text) {
  BackgroundWork::RunInOrder([file = FileUtil::GetDocumentFilePath(kFileListPath), text] {
    if (!engine::WriteFileAtomically(file, text)) CCLog::showError("KeepLocalFileList Error:" + file.string());
  });
}

void VersionUtil::AppendLocalFileList(const std::string& line) {
  diff.equal += line;
  KeepLocalFileList(diff.equal);
}

void VersionUtil::StartDownloadUpdate(const std::string& base, const std::string& targetVersion) {
  engine::Debug::Log("StartDownloadUpdate");
  engine::Debug::Log("targetVersion == " + targetVersion);
  version = targetVersion;
  DownloadStart(base);
}

void VersionUtil::DownloadStart(const std::string& base) {
  engine::Debug::Log("DownloadStart:" + base);
  RemotePath = base;
  if (diff.differ.empty()) {
    engine::Debug::Log("keysDiffer count is zero");
    std::shared_ptr<VersionUtil> self = shared_from_this();
    device::MainQueue::Post([self] { self->DownloadComplete(); });
    return;
  }
  LoadingViewController::getInstance().UpdateLabel(Text("labelUpdate"));
  // From now on the list names only the files that are already right.
  KeepLocalFileList(diff.equal);
  engine::Debug::Log("DownloadUpdate");
  allFileCount_ = diff.differ.size();
  finishedCount_ = 0;
  receiveSize_ = 0;
  std::weak_ptr<VersionUtil> weak = weak_from_this();
  queue_ = DownloadQueue::Create(queueOptions, [weak](const DownloadQueue::Request& request, HttpReply reply) {
    if (auto self = weak.lock()) self->FileDone(request, std::move(reply));
  });
  int number = 0;
  for (const std::string& entry : diff.differ) {
    const std::string path = entry.substr(0, entry.find('='));
    // The listed size bounds the body: a longer one is refused anyway, so it is not held.
    // A line without its size has the bound of its kind.
    const std::optional<std::uint64_t> listed = ParseListValue(entry.substr(entry.find('=') + 1)).size;
    queue_->Add({RemotePath + "/" + EscapePath(path), path, ++number, entry, listed.value_or(bounds.unlistedFile),
                 listed ? "its listed size" : "the most a file of no listed size takes"});
  }
  engine::Debug::Log("fileCount == " + std::to_string(allFileCount_));
  queue_->Start();
}

void VersionUtil::FileDone(const DownloadQueue::Request& request, HttpReply reply) {
  if (!reply.transportOk) {
    FileFailed(reply.error);
    return;
  }
  if (!reply.ok()) {
    FileFailed("URLRequestError:" + std::to_string(reply.status) + "[" + request.url + "]");
    return;
  }
  // The listed size and digest are checked before the file is stored or listed.
  std::weak_ptr<VersionUtil> weak = weak_from_this();
  BackgroundWork::RunInOrder([weak, request, body = std::move(reply.body)] {
    const std::string why = CheckAndStore(request, body);
    device::MainQueue::Post([weak, request, why, bytes = body.size()] {
      if (auto self = weak.lock()) self->FileStored(request, why, bytes);
    });
  });
}

void VersionUtil::FileStored(const DownloadQueue::Request& request, const std::string& why, size_t bytes) {
  if (!why.empty()) {
    FileFailed(why);
    return;
  }
  ++stored_;
  AppendLocalFileList(request.item + "\n");
  receiveSize_ += static_cast<double>(bytes);
  engine::Debug::Log("data.length == " + std::to_string(bytes));
  setUpdateLabelAndProgress(receiveSize_);
  if (++finishedCount_ == allFileCount_) DownloadComplete();
}

void VersionUtil::FileFailed(const std::string& why) {
  engine::Debug::LogWarning("dofail's result == " + why);
  if (hooks_.fileFailed) hooks_.fileFailed();
}

void VersionUtil::DownloadComplete() {
  engine::Debug::Log("DownloadComplete");
  // After the batch's last list, and before the game that reads them starts.
  std::weak_ptr<VersionUtil> weak = weak_from_this();
  BackgroundWork::RunInOrder([weak, version = version, refused = diff.refused.size()] {
    // A list with refused entries is not the version it names: what it holds
    // beside them is in, but the version stays unrecorded.
    if (refused) {
      CCLog::showError("the resource version " + version + " is not recorded: its list names " +
                       std::to_string(refused) + " refused path(s)");
    } else {
      ClientVersion::KeepClientVersion(version);
      engine::Debug::Log("self KeepClientVersion:version == " + version);
      if (MiniPackageHelper::checkIsMiniPackage()) MiniPackageHelper::RecordMiniPackage();
    }
    device::MainQueue::Post([weak] {
      if (auto self = weak.lock())
        if (self->hooks_.complete) self->hooks_.complete();
    });
  });
}

void VersionUtil::setUpdateLabelAndProgress(double received) {
  downLoadSize = received;
  const double total = diff.totalSize;
  // A batch of listed size 0 is whole once its files are in.
  const double percent = total > 0 ? received / total * 100 : 100;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.1f", percent);
  const std::string label =
      Text("labelUpdate1") + SizeText(std::max(0.0, total - received)) + Text("labelUpdate2") + shown + "%";
  engine::Debug::Log("label == " + label);
  LoadingViewController& screen = LoadingViewController::getInstance();
  screen.UpdateLabel(label);
  screen.UpdateProgress(percent);
}

}  // namespace native

namespace native {

std::optional<std::string> LoadDocument(const std::string& url, double timeoutSeconds, std::uint64_t maxBytes) {
  engine::Debug::Log("loadURL=" + url);
  const HttpReply reply = LoadURL(url, timeoutSeconds, maxBytes);
  if (!reply.transportOk) {
    CCLog::showError("loadURL [" + reply.error + "]");
    return std::nullopt;
  }
  if (!reply.ok()) {
    CCLog::showError("URLRequestError:" + std::to_string(reply.status) + "[" + url + "]");
    return std::nullopt;
  }
  return reply.body;
}

}  // namespace native
