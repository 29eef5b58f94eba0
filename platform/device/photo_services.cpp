#include "device/photo_services.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace device {
namespace {

struct PhotoState {
  std::mutex mutex;
  bool camera = true;
  std::optional<std::string> next;
  std::optional<std::string> albumPhoto;
  std::vector<PhotoSource> shown;
  std::vector<std::string> album;
  bool albumAccess = true;
  std::map<std::string, std::string> files;
  std::map<std::string, int> failures;
  std::vector<CloudCommand> commands;
  std::function<void(const std::string&, const std::string&)> uploaded;
};

PhotoState& PhotoLibrary() {
  static PhotoState s;
  return s;
}

// A scripted failure for this kind of command, once.
std::optional<int> Failure(const std::string& kind) {
  auto it = PhotoLibrary().failures.find(kind);
  if (it == PhotoLibrary().failures.end()) return std::nullopt;
  const int code = it->second;
  PhotoLibrary().failures.erase(it);
  return code;
}

}  // namespace

bool PhotoPicker::cameraAvailable() {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  return PhotoLibrary().camera;
}

void PhotoPicker::SetCameraAvailable(bool available) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().camera = available;
}

void PhotoPicker::SetNextPick(std::optional<std::string> image) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().next = std::move(image);
}

std::optional<std::string> PhotoPicker::Pick(PhotoSource source) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().shown.push_back(source);
  std::optional<std::string> picked = std::move(PhotoLibrary().next);
  PhotoLibrary().next.reset();
  if (!picked && source == PhotoSource::Album) picked = PhotoLibrary().albumPhoto;
  return picked;
}

void PhotoPicker::SetAlbumPhoto(std::optional<std::string> image) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().albumPhoto = std::move(image);
}

std::vector<PhotoSource> PhotoPicker::shown() {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  return PhotoLibrary().shown;
}

bool PhotoPicker::SaveToAlbum(const std::string& image) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  if (!PhotoLibrary().albumAccess) return false;
  PhotoLibrary().album.push_back(image);
  return true;
}

void PhotoPicker::SetAlbumAccess(bool granted) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().albumAccess = granted;
}

std::vector<std::string> PhotoPicker::album() {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  return PhotoLibrary().album;
}

void PhotoPicker::Reset() {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().camera = true;
  PhotoLibrary().next.reset();
  PhotoLibrary().albumPhoto.reset();
  PhotoLibrary().shown.clear();
  PhotoLibrary().album.clear();
  PhotoLibrary().albumAccess = true;
}

void ImageCloud::Authorize(const std::string& appId, const std::string& userId, const std::string& signature) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().commands.push_back({"authorize", appId + ":" + userId, "", signature, ""});
}

int ImageCloud::Stat(const std::string& fileId, const std::string& bucket) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().commands.push_back({"stat", fileId, bucket, "", ""});
  if (std::optional<int> code = Failure("stat")) return *code;
  return PhotoLibrary().files.count(fileId) ? 0 : -197;
}

int ImageCloud::Delete(const std::string& fileId, const std::string& bucket, const std::string& signature) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().commands.push_back({"delete", fileId, bucket, signature, ""});
  if (std::optional<int> code = Failure("delete")) return *code;
  return PhotoLibrary().files.erase(fileId) ? 0 : -197;
}

std::pair<int, std::string> ImageCloud::Upload(const std::string& path, const std::string& bucket,
                                               const std::string& fileId) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::function<void(const std::string&, const std::string&)> observer;
  {
    std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
    PhotoLibrary().commands.push_back({"upload", fileId, bucket, "", path});
    if (std::optional<int> code = Failure("upload")) return {*code, ""};
    if (!in) return {-1, ""};
    PhotoLibrary().files[fileId] = bytes.str();
    observer = PhotoLibrary().uploaded;
  }
  if (observer) observer(fileId, bytes.str());
  return {0, "http://" + bucket + ".image.example/" + fileId};
}

void ImageCloud::SetUploadObserver(std::function<void(const std::string&, const std::string&)> observer) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().uploaded = std::move(observer);
}

void ImageCloud::FailNext(const std::string& kind, int code) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().failures[kind] = code;
}

bool ImageCloud::Has(const std::string& fileId) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  return PhotoLibrary().files.count(fileId) != 0;
}

void ImageCloud::Put(const std::string& fileId, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().files[fileId] = bytes;
}

std::vector<CloudCommand> ImageCloud::commands() {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  return PhotoLibrary().commands;
}

void ImageCloud::Reset() {
  std::lock_guard<std::mutex> lock(PhotoLibrary().mutex);
  PhotoLibrary().files.clear();
  PhotoLibrary().failures.clear();
  PhotoLibrary().commands.clear();
  PhotoLibrary().uploaded = nullptr;
}

}  // namespace device
