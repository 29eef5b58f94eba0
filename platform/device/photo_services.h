#pragma once
// The phone's photo services for the head image: the picker (camera or
// album; the user's choice is scripted by a test), the photo album, and the
// image cloud's SDK (a stand-in that keeps its files by id, answers each
// command with a result code, negative for a failure, and records them).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace device {

enum class PhotoSource { Camera, Album };

class PhotoPicker {
 public:
  static bool cameraAvailable();
  static void SetCameraAvailable(bool available);
  // What the user picks next (image bytes), or none: the picker is closed.
  static void SetNextPick(std::optional<std::string> image);
  // The photo the phone's album holds, which the user picks when no next
  // pick is scripted (none: an empty album, the picker is closed).
  static void SetAlbumPhoto(std::optional<std::string> image);
  static std::optional<std::string> Pick(PhotoSource source);
  static std::vector<PhotoSource> shown();
  // The photo album: images saved to it, in order. False when the user has
  // refused the app access to the album (nothing is saved).
  static bool SaveToAlbum(const std::string& image);
  static void SetAlbumAccess(bool granted);
  static std::vector<std::string> album();
  static void Reset();
};

struct CloudCommand {
  std::string kind;  // "authorize", "stat", "delete", "upload"
  std::string fileId, bucket, signature, path;
};

class ImageCloud {
 public:
  static void Authorize(const std::string& appId, const std::string& userId, const std::string& signature);
  // Result codes: stat < 0 when the file is not there; delete < 0 on failure.
  static int Stat(const std::string& fileId, const std::string& bucket);
  static int Delete(const std::string& fileId, const std::string& bucket, const std::string& signature);
  // The photo's address on success (empty on failure), with its code.
  static std::pair<int, std::string> Upload(const std::string& path, const std::string& bucket, const std::string& fileId);

  // Told of each file a successful upload stores (its id and bytes), on the
  // uploading thread, as the cloud then serves it.
  static void SetUploadObserver(std::function<void(const std::string& fileId, const std::string& bytes)> observer);

  // Scripted failures, and what is stored now.
  static void FailNext(const std::string& kind, int code);
  static bool Has(const std::string& fileId);
  static void Put(const std::string& fileId, const std::string& bytes);
  static std::vector<CloudCommand> commands();
  static void Reset();
};

}  // namespace device
