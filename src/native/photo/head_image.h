#pragma once
// The player's head image: the choice of camera or album, the square cut of
// the picked photo, its copy in "Data/HeadImg/" and its upload to the image
// cloud (the old one deleted first), with the signatures the cloud wants from
// the configured signature service. Results go to the object QCloudInit named.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/native_views.h"

namespace native {

// The bundle's "upload.cfg": lines split at line feeds and at "=", nothing trimmed.
std::optional<std::string> GetConfigWithKey(const std::string& key);
// Another file read in its place (empty: the bundle's again), for a launcher
// whose signature service has an address of its own.
void UseUploadConfig(std::filesystem::path file);

class QCloudAuthenticationMgr {
 public:
  static QCloudAuthenticationMgr& shareInstance();
  // Fetches the general signature from "getSignUrl" on a worker, so the login
  // screen never waits for the service; the main thread authorises the cloud with it.
  void registerAuthentication();
  // Main thread: runs `then` once the cloud is authorised (true), or once the
  // signature could not be had (false). A call before any signature, or after
  // a failed one, fetches it again.
  void WhenAuthorized(std::function<void(bool authorized)> then);
  // The signature for one command on a file ("getSignUrl?type=copy&fileid=<id>").
  std::string getOneTimeSignature(const std::string& fileId);
  std::string appId, userId = "0", signature, ObjName;
  void Reset();

 private:
  enum class Signing { None, Fetching, Authorized, Failed };
  void SignatureArrived(int fetch, const std::string& id, const std::optional<std::string>& sign);
  Signing signing_ = Signing::None;
  // Counts fetches: the answer of one made before a reset is dropped.
  int fetches_ = 0;
  std::vector<std::function<void(bool)>> waiting_;
};

class ShowImageController {
 public:
  static ShowImageController& getInstance();
  // 1 camera asked for, 4 album asked for, 2 picker up, 3 a photo chosen (crop).
  int sendType = 0;
  std::string fileName, ImageUrl;

  // The action sheet's choice: 0 the camera, 1 the album, anything else nothing.
  void SourceChosen(int index);
  bool shown() const { return shown_; }
  bool cropping() const { return shown_ && sendType == 3; }
  // The crop screen's buttons.
  void OKAction();
  void BackAction();
  // The recognisers on the screen: the photo is zoomed by the pinch's scale
  // and moved by the pan's translation (points).
  void PinchAction(float scale);
  void PanAction(float dx, float dy);
  float zoom() const { return zoom_; }
  void Reset();

 private:
  void Present(int type);
  void Dismiss();
  void ViewAppears();
  void frontView();
  void PlacePhoto();
  // The picked photo decoded on the worker: one the decoder refuses loses its size.
  void CheckPicked();
  std::string picked_;
  bool shown_ = false;
  float zoom_ = 1, panX_ = 0, panY_ = 0;
  int photoWidth_ = 0, photoHeight_ = 0;
  // Counts resets: a cut still being made when the screen was reset is dropped.
  int resets_ = 0;
  // Counts picks: a check of an earlier photo is dropped.
  int picks_ = 0;
  std::shared_ptr<device::ViewController> controller_;
  std::shared_ptr<device::ImageView> showImageView_;
  std::shared_ptr<device::View> navigation_, overlay_;
};

// "/Data/HeadImg/fileId_<name>.jpg" when that copy exists, else "".
std::string HeadImageRelativePath(const std::string& fileName);

namespace PhotoHelper {
void StartSelectPhotoActivity(const std::string& fileName, const std::string& imageUrl);
}

namespace UploadHelper {
// Main thread. Once the cloud is authorised: stat, then delete (signed) when
// there is one, then upload, off the main thread. Without a signature the
// game hears of a failure.
void checkSelectedPhoto(const std::string& path, const std::string& imageUrl);
void deleteImage(const std::string& fileId);
}  // namespace UploadHelper

}  // namespace native
