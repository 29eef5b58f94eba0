#include "native/photo/head_image.h"

#include <nlohmann/json.hpp>

#include "device/photo_services.h"
#include "device/system_alerts.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/screen.h"
#include "native/bridge/game_messages.h"
#include "native/share/images.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/http_loads.h"
#include "native/update/version_records.h"

namespace native {
namespace {

std::string Sign(const std::string& url) {
  const HttpReply reply = LoadURL(url, 20);
  if (!reply.ok()) {
    engine::Debug::LogWarning("QCloud: no signature from " + url);
    return {};
  }
  const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
  if (!body.is_object() || !body.contains("sign") || !body["sign"].is_string()) {
    engine::Debug::LogWarning("QCloud: the signature service's answer has no \"sign\"");
    return {};
  }
  return body["sign"].get<std::string>();
}

void Tell(const std::string& method, const std::string& text) {
  SendToGame(QCloudAuthenticationMgr::shareInstance().ObjName, method, text);
}

std::filesystem::path LocalCopy(const std::string& fileName) {
  return FileUtil::GetDocumentFilePath("Data/HeadImg/fileId_" + fileName + ".jpg");
}

// The picked photo as the screen shows it: scaled to fit, centred on black.
RgbImage ScreenWith(const RgbImage& photo, int w, int h) {
  RgbImage screen;
  screen.width = w;
  screen.height = h;
  screen.pixels.assign(static_cast<size_t>(w) * h * 3, 0);
  if (photo.width <= 0 || photo.height <= 0) return screen;
  const double scale = std::min(static_cast<double>(w) / photo.width, static_cast<double>(h) / photo.height);
  const int fw = std::max(1, static_cast<int>(photo.width * scale)), fh = std::max(1, static_cast<int>(photo.height * scale));
  const RgbImage fitted = Stretch(photo, fw, fh);
  const int x0 = (w - fw) / 2, y0 = (h - fh) / 2;
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x)
      for (int c = 0; c < 3; ++c)
        screen.pixels[(static_cast<size_t>(y + y0) * w + x + x0) * 3 + c] = fitted.pixels[(static_cast<size_t>(y) * fw + x) * 3 + c];
  return screen;
}

void Upload(const std::string& path, const std::string& fileId) {
  const std::string bucket = GetConfigWithKey("SpaceName").value_or("");
  if (!FileUtil::FileExist(path)) engine::Debug::LogWarning("QCloud: no photo at " + path + "; the upload goes anyway");
  const auto [code, url] = device::ImageCloud::Upload(path, bucket, fileId);
  if (url.empty()) {
    engine::Debug::LogWarning("QCloud: the upload failed (" + std::to_string(code) + ")");
    Tell("onSelectPhotoFinish", "");
    return;
  }
  Tell("onSelectPhotoFinish", url);
}

}  // namespace

std::optional<std::string> GetConfigWithKey(const std::string& key) {
  const std::optional<std::string> text = engine::ReadWholeFile(FileUtil::GetMainBundleFilePath("upload.cfg"));
  if (!text) return std::nullopt;
  const auto values = ParseKeyValues(*text, KeyValueBlanks::Kept);
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

QCloudAuthenticationMgr& QCloudAuthenticationMgr::shareInstance() {
  static QCloudAuthenticationMgr mgr;
  return mgr;
}

void QCloudAuthenticationMgr::registerAuthentication() {
  appId = GetConfigWithKey("appid").value_or("");
  signature = Sign(GetConfigWithKey("getSignUrl").value_or(""));
  device::ImageCloud::Authorize(appId, userId, signature);
}

std::string QCloudAuthenticationMgr::getOneTimeSignature(const std::string& fileId) {
  return Sign(GetConfigWithKey("getSignUrl").value_or("") + "?type=copy&fileid=" + EscapeQueryValue(fileId));
}

void QCloudAuthenticationMgr::Reset() {
  appId.clear();
  signature.clear();
  ObjName.clear();
}

ShowImageController& ShowImageController::getInstance() {
  static ShowImageController controller;
  return controller;
}

void ShowImageController::SourceChosen(int index) {
  if (index == 0) Present(1);
  if (index == 1) Present(4);
}

void ShowImageController::Present(int type) {
  shown_ = true;
  sendType = type;
  ViewAppears();
}

void ShowImageController::ViewAppears() {
  if (sendType == 1 || sendType == 4) {
    const bool camera = sendType == 1;
    sendType = 2;
    if (camera && !device::PhotoPicker::cameraAvailable()) return;  // the screen stays empty until the back button
    const std::optional<std::string> photo =
        device::PhotoPicker::Pick(camera ? device::PhotoSource::Camera : device::PhotoSource::Album);
    if (photo) {
      device::PhotoPicker::SaveToAlbum(*photo);
      picked_ = *photo;
      sendType = 3;
    }
    ViewAppears();  // the picker is dismissed: the screen shows again
    return;
  }
  if (sendType == 2) shown_ = false;  // the picker closed without a choice
}

void ShowImageController::OKAction() {
  if (!cropping()) return;
  const int w = std::max(1, engine::Screen::width()), h = std::max(1, engine::Screen::height());
  const std::optional<RgbImage> photo = DecodeJpeg(picked_);
  const RgbImage screen = ScreenWith(photo.value_or(RgbImage{}), w, h);
  const int side = static_cast<int>(0.6 * w);
  const RgbImage cut = Crop(screen, static_cast<int>(0.2 * w), (h - side) / 2, side);
  const std::optional<std::string> jpeg = EncodeJpeg(cut, 100);
  shown_ = false;
  if (!jpeg) return;
  device::PhotoPicker::SaveToAlbum(*jpeg);
  const std::filesystem::path path = LocalCopy(fileName);
  FileUtil::FileDelete(path);
  if (!FileUtil::CheckPath(path) || !engine::WriteFileAtomically(path, *jpeg)) return;
  UploadHelper::checkSelectedPhoto(path.string(), ImageUrl);
}

void ShowImageController::BackAction() { shown_ = false; }

void ShowImageController::Reset() {
  sendType = 0;
  fileName.clear();
  ImageUrl.clear();
  picked_.clear();
  shown_ = false;
}

std::string HeadImageRelativePath(const std::string& fileName) {
  return FileUtil::FileExist(LocalCopy(fileName)) ? "/Data/HeadImg/fileId_" + fileName + ".jpg" : std::string();
}

namespace PhotoHelper {

void StartSelectPhotoActivity(const std::string& fileName, const std::string& imageUrl) {
  ShowImageController& screen = ShowImageController::getInstance();
  screen.fileName = fileName;
  screen.ImageUrl = imageUrl;
  device::SystemAlert sheet;
  sheet.title = "头像上传";
  sheet.buttons = {"拍照", "使用本地相册", "取消"};
  sheet.clicked = [](int index) { ShowImageController::getInstance().SourceChosen(index); };
  device::SystemAlerts::Show(std::move(sheet));
}

}  // namespace PhotoHelper

namespace UploadHelper {

void checkSelectedPhoto(const std::string& path, const std::string&) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string fileId = name.substr(0, name.find('.'));
  BackgroundWork::Run([path, fileId] {
    const std::string bucket = GetConfigWithKey("SpaceName").value_or("");
    if (device::ImageCloud::Stat(fileId, bucket) < 0) {
      Upload(path, fileId);
      return;
    }
    const std::string sign = QCloudAuthenticationMgr::shareInstance().getOneTimeSignature(fileId);
    if (device::ImageCloud::Delete(fileId, bucket, sign) < 0) {
      Tell("onSelectPhotoFinish", "");
      return;
    }
    Upload(path, fileId);
  });
}

void deleteImage(const std::string& fileId) {
  BackgroundWork::Run([fileId] {
    const std::string sign = QCloudAuthenticationMgr::shareInstance().getOneTimeSignature(fileId);
    const int code = device::ImageCloud::Delete(fileId, GetConfigWithKey("SpaceName").value_or(""), sign);
    Tell("onDeletePhotoFinish", code < 0 ? "fail" : "success");
  });
}

}  // namespace UploadHelper
}  // namespace native
