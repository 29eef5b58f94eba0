/*
 * Takes a player's photo from the camera or album through a crop screen to the image cloud, and
 * sends the outcome to the game as a text message. The main thread owns the screen and the signing
 * state, while decoding, cutting, signature requests and cloud calls run on workers. A confirmed
 * cut passes from the crop screen to the upload helper, which waits for the authentication manager
 * before it touches the cloud. Counters copied into the queued work let a late answer be
 * recognised and dropped after a reset, a newer photo or a newer signature request.
 */
#include "native/photo/head_image.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "codec/png.h"
#include "device/main_queue.h"
#include "device/photo_services.h"
#include "device/system_alerts.h"
#include "engine/asset_headers.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/screen.h"
#include "platform_sdk/usercenter/uc_kit.h"
#include "native/bridge/game_messages.h"
#include "native/launch/loading_screen.h"
#include "native/share/images.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/http_loads.h"
#include "native/update/version_records.h"

namespace native {
namespace {

// Blocks until the service answers, so its callers run it on a worker. A failed request and an
// answer without a string "sign" both give nullopt, and the log tells them apart.
std::optional<std::string> Sign(const std::string& url) {
  const HttpReply reply = LoadURL(url, 20, kSmallAnswerBytes);
  if (!reply.ok()) {
    engine::Debug::LogWarning("QCloud: no signature from " + url);
    return std::nullopt;
  }
  // With exceptions turned off, malformed JSON gives a discarded value. That is not an object, so
  // a broken answer takes the warning branch below instead of throwing on the worker.
  const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
  if (!body.is_object() || !body.contains("sign") || !body["sign"].is_string()) {
    engine::Debug::LogWarning("QCloud: the signature service's answer has no \"sign\"");
    return std::nullopt;
  }
  return body["sign"].get<std::string>();
}

// ObjName is read when the message is sent, not when the work was asked for, so a name changed in
// between receives the result. For "onSelectPhotoFinish" an empty text means failure.
void Tell(const std::string& method, const std::string& text) {
  SendToGame(QCloudAuthenticationMgr::shareInstance().ObjName, method, text);
}

// The file name also carries the cloud's id: checkSelectedPhoto takes the part before the dot, so
// "1_99" is stored as "fileId_1_99.jpg" and uploaded as "fileId_1_99".
std::filesystem::path LocalCopy(const std::string& fileName) {
  return FileUtil::GetDocumentFilePath("Data/HeadImg/fileId_" + fileName + ".jpg");
}

// The picked photo as the screen shows it: fitted to the screen, zoomed about
// its centre and moved by (dx, dy) pixels, on black.
RgbImage ScreenWith(const RgbImage& photo, int w, int h, float zoom, float dx, float dy) {
  RgbImage screen;
  screen.width = w;
  screen.height = h;
  // Three zero bytes a pixel make the whole picture black, so the loops below can simply skip what
  // the photo does not cover. The cast comes first so that the product is not computed in int.
  screen.pixels.assign(static_cast<size_t>(w) * h * 3, 0);
  if (photo.width <= 0 || photo.height <= 0 || zoom <= 0) return screen;
  // Screen pixels for one photo pixel. A 400 x 300 photo on 640 x 960 at zoom 1 gives min(1.6,
  // 3.2) = 1.6 and covers 640 x 480.
  const double fit = std::min(static_cast<double>(w) / photo.width, static_cast<double>(h) / photo.height) * zoom;
  const double cx = w / 2.0 + dx, cy = h / 2.0 + dy;
  for (int y = 0; y < h; ++y) {
    // Works backwards from the centre of a screen pixel to the photo row under it, so that
    // enlarging leaves no gaps. In the 400 x 300 example row 239 gives -0.31 and stays black, and
    // row 240 gives 0.31, the photo's row 0.
    const double py = (y + 0.5 - cy) / fit + photo.height / 2.0;
    if (py < 0 || py >= photo.height) continue;
    for (int x = 0; x < w; ++x) {
      const double px = (x + 0.5 - cx) / fit + photo.width / 2.0;
      if (px < 0 || px >= photo.width) continue;
      // The range checks above keep px and py at zero or more and below the photo's size, so
      // cutting off the fraction picks the nearest pixel inside the buffer.
      const size_t from = (static_cast<size_t>(py) * photo.width + static_cast<size_t>(px)) * 3;
      std::copy_n(&photo.pixels[from], 3, &screen.pixels[(static_cast<size_t>(y) * w + x) * 3]);
    }
  }
  return screen;
}

// The picked photo read at `scale` of its size (what the screen draws of it):
// a photo of any size is read in bounded memory. None when it cannot be read,
// with libpng's reason for a PNG one.
std::optional<RgbImage> ReadPhoto(const std::string& bytes, double scale, std::string* why = nullptr) {
  // The header decides the decoder: PNG goes to one and any other recognised kind to the JPEG one.
  // `why` is handed to the PNG decoder alone, so for other failures it stays as the caller left
  // it.
  const std::optional<engine::ImageSize> size = engine::ReadImageSize(bytes);
  if (!size) return std::nullopt;
  if (size->kind == engine::ImageKind::Png) return codec::DecodePngScaled(bytes, scale, why);
  return codec::DecodeJpegScaled(bytes, scale);
}

// The screen pixels a photo pixel takes when the photo is fitted to a w x h screen and zoomed.
double DrawnScale(int photoWidth, int photoHeight, int w, int h, float zoom) {
  // Must stay the same formula as `fit` in ScreenWith, since OKAction reads the photo at this
  // scale and ScreenWith then fits the smaller copy. 4100 x 3000 on 640 x 960 gives about 0.156,
  // so the copy is about 640 wide and is then drawn at about 1. An unknown size gives 1, the
  // photo's own size.
  if (photoWidth <= 0 || photoHeight <= 0) return 1;
  return std::min(static_cast<double>(w) / photoWidth, static_cast<double>(h) / photoHeight) * zoom;
}

// Interaction is off because the pinch and pan handlers sit on the root view beneath the mask.
std::shared_ptr<platform_sdk::FilledView> Grey(device::NativeRect frame) {
  auto view = std::make_shared<platform_sdk::FilledView>(frame, platform_sdk::RGBA{0.6f, 0.6f, 0.6f, 0.6f}, "CropMask");
  view->userInteractionEnabled = false;
  return view;
}

// Runs on a worker. Success is judged by the returned URL, not by the code, which goes to the log;
// a missing "SpaceName" becomes an empty bucket name.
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

// Stat, then delete (signed) when there is one, then upload; on a worker.
void Check(const std::string& path, const std::string& fileId) {
  BackgroundWork::Run([path, fileId] {
    const std::string bucket = GetConfigWithKey("SpaceName").value_or("");
    // Any negative code is taken as "no old image", so the deletion and its signature request are
    // skipped.
    if (device::ImageCloud::Stat(fileId, bucket) < 0) {
      Upload(path, fileId);
      return;
    }
    const std::string sign = QCloudAuthenticationMgr::shareInstance().getOneTimeSignature(fileId);
    // A failed deletion ends the attempt: the game gets the empty text and no upload is tried over
    // the old image.
    if (device::ImageCloud::Delete(fileId, bucket, sign) < 0) {
      Tell("onSelectPhotoFinish", "");
      return;
    }
    Upload(path, fileId);
  });
}

}  // namespace

namespace {
// An empty path stands for the bundle's own file. Being a function's static, it is built on first
// use.
std::filesystem::path& UploadConfigFile() {
  static std::filesystem::path file;
  return file;
}
}  // namespace

// Reads and parses the file anew on each call, so a changed file or path counts from the next
// lookup. An unreadable file and an absent key both give nullopt.
std::optional<std::string> GetConfigWithKey(const std::string& key) {
  const std::filesystem::path& chosen = UploadConfigFile();
  const std::optional<std::string> text =
      engine::ReadWholeFile(chosen.empty() ? FileUtil::GetMainBundleFilePath("upload.cfg") : chosen);
  if (!text) return std::nullopt;
  const auto values = ParseKeyValues(*text, KeyValueBlanks::Kept);
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

// A signature already obtained is kept; the new file matters for lookups made after this.
void UseUploadConfig(std::filesystem::path file) { UploadConfigFile() = std::move(file); }

QCloudAuthenticationMgr& QCloudAuthenticationMgr::shareInstance() {
  static QCloudAuthenticationMgr mgr;
  return mgr;
}

void QCloudAuthenticationMgr::registerAuthentication() {
  // Set before the worker starts, so that a WhenAuthorized call made meanwhile joins this fetch
  // instead of starting another.
  signing_ = Signing::Fetching;
  // The number is raised on the calling thread and travels with the request. A second call
  // therefore makes the first one's answer stale.
  BackgroundWork::Run([fetch = ++fetches_] {
    const std::string id = GetConfigWithKey("appid").value_or("");
    const std::optional<std::string> sign = Sign(GetConfigWithKey("getSignUrl").value_or(""));
    // The answer goes back through the main queue because signing_, waiting_ and the public fields
    // are used there without a lock.
    device::MainQueue::Post([fetch, id, sign] { shareInstance().SignatureArrived(fetch, id, sign); });
  });
}

void QCloudAuthenticationMgr::SignatureArrived(int fetch, const std::string& id, const std::optional<std::string>& sign) {
  // With two fetches under way fetches_ is 2, and the answer numbered 1 stops here. The waiting
  // callbacks are left in place for the newer fetch to serve.
  if (fetch != fetches_) return;
  appId = id;
  if (sign) {
    signature = *sign;
    device::ImageCloud::Authorize(appId, userId, signature);
    signing_ = Signing::Authorized;
  } else {
    // An earlier signature keeps its text after a failure; signing_ is what tells whether the
    // cloud is authorised.
    engine::Debug::LogWarning("QCloud: the cloud is not authorised; what waits for it fails");
    signing_ = Signing::Failed;
  }
  // The list is emptied before anything is called, so a callback that calls WhenAuthorized again
  // adds to a fresh list and not to the one being walked.
  std::vector<std::function<void(bool)>> waiting;
  waiting.swap(waiting_);
  for (const std::function<void(bool)>& then : waiting) then(signing_ == Signing::Authorized);
}

// May call `then` before returning, when already authorised; otherwise `then` is kept, so what it
// captures must outlive the caller.
void QCloudAuthenticationMgr::WhenAuthorized(std::function<void(bool)> then) {
  if (signing_ == Signing::Authorized) {
    then(true);
    return;
  }
  waiting_.push_back(std::move(then));
  // None and Failed start a fetch, Fetching just waits. After a failure, two calls in a row thus
  // share one new request: the first starts it and the second finds it running.
  if (signing_ != Signing::Fetching) registerAuthentication();
}

// Waits for the service, so it belongs on a worker, as in Check and deleteImage. The "?" is added
// here, so "getSignUrl" has to be an address without a query. No signature comes back as an empty
// string.
std::string QCloudAuthenticationMgr::getOneTimeSignature(const std::string& fileId) {
  return Sign(GetConfigWithKey("getSignUrl").value_or("") + "?type=copy&fileid=" + EscapeQueryValue(fileId))
      .value_or("");
}

void QCloudAuthenticationMgr::Reset() {
  appId.clear();
  signature.clear();
  ObjName.clear();
  signing_ = Signing::None;
  // Raised, not set back to zero: from zero the next fetch could get the number of one still on
  // its way and accept its answer. The waiting callbacks are dropped without being called.
  ++fetches_;
  waiting_.clear();
}

ShowImageController& ShowImageController::getInstance() {
  static ShowImageController controller;
  return controller;
}

void ShowImageController::SourceChosen(int index) {
  if (index == 0) Present(1);
  if (index == 1) Present(4);
}

// Builds the views from back to front (ground, photo, bar) before ViewAppears, which needs them to
// place the photo. Zoom and pan start afresh so that the last photo's gestures do not carry over.
void ShowImageController::Present(int type) {
  shown_ = true;
  sendType = type;
  zoom_ = 1;
  panX_ = panY_ = 0;
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  controller_ = std::make_shared<device::ViewController>("ShowImageController");
  const std::shared_ptr<device::View>& root = controller_->view();
  root->SetFrame(screen);
  root->onPinch = [](float scale) { ShowImageController::getInstance().PinchAction(scale); };
  root->onPan = [](float dx, float dy) { ShowImageController::getInstance().PanAction(dx, dy); };
  // Black where the photo does not reach, as the square's cut is.
  auto ground = std::make_shared<platform_sdk::FilledView>(device::NativeRect{0, 0, screen.width, screen.height},
                                                           platform_sdk::RGBA{0, 0, 0, 1}, "ImageGround");
  ground->userInteractionEnabled = false;
  root->AddSubview(ground);
  showImageView_ = std::make_shared<device::ImageView>(device::NativeRect{0, 0, screen.width, screen.height});
  showImageView_->name = "showImageView";
  root->AddSubview(showImageView_);
  navigation_ = std::make_shared<platform_sdk::FilledView>(device::NativeRect{0, 0, screen.width, 20 + 44},
                                                           platform_sdk::RGBA{0.97f, 0.97f, 0.97f, 1}, "UINavigationBar");
  navigation_->name = "imageNavigation";
  auto title = std::make_shared<device::Label>(device::NativeRect{screen.width / 2 - 60, 20, 120, 44}, "图像选取");
  title->color = "black";
  navigation_->AddSubview(title);
  auto back = std::make_shared<device::Button>(device::NativeRect{8, 27, 60, 30}, "返回");
  back->name = "imageBack";
  back->action = [] { ShowImageController::getInstance().BackAction(); };
  navigation_->AddSubview(back);
  auto ok = std::make_shared<device::Button>(device::NativeRect{screen.width - 68, 27, 60, 30}, "确定");
  ok->name = "imageOK";
  ok->action = [] { ShowImageController::getInstance().OKAction(); };
  navigation_->AddSubview(ok);
  root->AddSubview(navigation_);
  // A controller that already presents another is passed over with a warning; the state still
  // counts as shown and ViewAppears runs all the same.
  if (const std::shared_ptr<device::ViewController> over = TopmostViewController(); over && !over->presented())
    over->Present(controller_, true, nullptr);
  else
    engine::Debug::LogWarning("the photo screen has no controller to show over");
  // The picker runs inside this call. If it is closed without a choice the screen is dismissed
  // before Present returns, and controller_ is null by then.
  ViewAppears();
}

// Works with no controller too, as Reset needs. Clearing shown_ ends cropping(), so a second tap
// on OK does nothing; the picked bytes, names and gestures stay until replaced or reset.
void ShowImageController::Dismiss() {
  shown_ = false;
  if (controller_) controller_->Dismiss(true, nullptr);
  controller_.reset();
  showImageView_.reset();
  navigation_.reset();
  overlay_.reset();
}

// Passes through twice for one pick. An album choice goes 4, 2, 3 and then to frontView; a closed
// picker goes 4, 2 and then to Dismiss.
void ShowImageController::ViewAppears() {
  if (sendType == 1 || sendType == 4) {
    const bool camera = sendType == 1;
    // Set before picking, so that 2 is what remains when no photo comes back.
    sendType = 2;
    if (camera && !device::PhotoPicker::cameraAvailable()) return;  // the screen stays empty until the back button
    const std::optional<std::string> photo =
        device::PhotoPicker::Pick(camera ? device::PhotoSource::Camera : device::PhotoSource::Album);
    if (photo) {
      device::PhotoPicker::SaveToAlbum(*photo);
      picked_ = *photo;
      // The photo's place needs only its size, which its header gives: decoding it
      // whole took the frame several milliseconds. The worker still decodes it, and a
      // photo the decoder refuses (damaged past its header) fills the screen, as one
      // whose size is unknown does.
      const std::optional<engine::ImageSize> size = engine::ReadImageSize(picked_);
      // Zero stands for an unknown size, which PlacePhoto answers by filling the screen.
      photoWidth_ = size ? size->width : 0;
      photoHeight_ = size ? size->height : 0;
      if (size) CheckPicked();
      if (showImageView_) {
        showImageView_->image = "picked photo";
        // Kept where a view's picture lies, so that a picture of the screen shows it.
        if (const std::filesystem::path temp = Roots().temp; !temp.empty()) {
          // One fixed name, so a new pick replaces the last one's file. If the write fails, the
          // view simply has no file.
          const std::filesystem::path shown = temp / "HeadImagePicked.jpg";
          if (engine::WriteFileAtomically(shown, picked_)) showImageView_->file = shown;
        }
      }
      PlacePhoto();
      sendType = 3;
    }
    ViewAppears();  // the picker is dismissed: the screen shows again
    return;
  }
  if (sendType == 2) {
    Dismiss();  // the picker closed without a choice
    return;
  }
  frontView();
}

void ShowImageController::CheckPicked() {
  // Read as the screen first draws it, fitted.
  const double scale = DrawnScale(photoWidth_, photoHeight_, std::max(1, engine::Screen::width()),
                                  std::max(1, engine::Screen::height()), 1);
  // The worker gets its own copy of the bytes, as picked_ may be replaced while it reads. The
  // decoded picture is thrown away; what counts is whether decoding succeeds.
  engine::BackgroundJobs::Run([this, picked = picked_, picks = ++picks_, resets = resets_,
                               scale]() -> engine::BackgroundJobs::Result {
    if (ReadPhoto(picked, scale)) return {};
    return [this, picks, resets] {
      // The answer must still concern the photo on show: not an earlier pick, not from before a
      // reset, and not for a screen already dismissed.
      if (picks != picks_ || resets != resets_ || !shown_) return;
      photoWidth_ = photoHeight_ = 0;
      PlacePhoto();
    };
  });
}

void ShowImageController::frontView() {
  if (!controller_ || overlay_) return;
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  const float w = screen.width, h = screen.height;
  // On 320 x 480 points the square is 192 wide at (64, 144). OKAction cuts with the same 0.6 and
  // 0.2 in pixels, so these must change together or the cut will differ from what the player sees.
  const float side = 0.6f * w, left = 0.2f * w, top = (h - side) / 2;
  // Grey over everything but the crop square.
  overlay_ = std::make_shared<device::View>(device::NativeRect{0, 0, w, h}, "CropOverlay");
  overlay_->name = "cropOverlay";
  overlay_->userInteractionEnabled = false;
  overlay_->AddSubview(Grey({0, 0, w, top}));
  // The four strips meet without overlapping, since the half-transparent grey would look darker
  // where two lay on each other.
  overlay_->AddSubview(Grey({0, top + side, w, h - top - side}));
  overlay_->AddSubview(Grey({0, top, left, side}));
  overlay_->AddSubview(Grey({left + side, top, w - left - side, side}));
  controller_->view()->AddSubview(overlay_);
  controller_->view()->AddSubview(navigation_);  // the bar back in front
}

void ShowImageController::PlacePhoto() {
  if (!showImageView_) return;
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  float w = screen.width, h = screen.height;
  if (photoWidth_ > 0 && photoHeight_ > 0) {
    const float fit = std::min(w / static_cast<float>(photoWidth_), h / static_cast<float>(photoHeight_));
    w = static_cast<float>(photoWidth_) * fit;
    h = static_cast<float>(photoHeight_) * fit;
  }
  // Size first, then centre: SetFrame puts the view at the corner and SetCenter moves it. A 400 x
  // 300 photo on 320 x 480 is 320 x 240; zoom 2 and a pan of 40 make it 640 x 480 centred at (200,
  // 240).
  showImageView_->SetFrame({0, 0, w * zoom_, h * zoom_});
  showImageView_->SetCenter({screen.width / 2 + panX_, screen.height / 2 + panY_});
}

void ShowImageController::PinchAction(float scale) {
  // Written as a negation so that NaN is refused along with zero and negative scales; one such
  // factor would spoil zoom_ for good.
  if (!(scale > 0)) return;
  zoom_ *= scale;
  PlacePhoto();
}

void ShowImageController::PanAction(float dx, float dy) {
  // Moves add up in points and are not multiplied by the zoom; OKAction turns them into pixels.
  panX_ += dx;
  panY_ += dy;
  PlacePhoto();
}

void ShowImageController::OKAction() {
  if (!cropping()) return;
  const int w = std::max(1, engine::Screen::width()), h = std::max(1, engine::Screen::height());
  // The screen's pixels a point.
  const float points = device::KeyWindow::Shared().screen().width;
  // 640 pixels over 320 points is 2, so a pan of 40 points moves the cut by 80 pixels.
  const float perPoint = points > 0 ? static_cast<float>(w) / points : 1;
  const float zoom = zoom_, panX = panX_ * perPoint, panY = panY_ * perPoint;
  const std::filesystem::path path = LocalCopy(fileName);
  // No finer than the screen draws it: a photo larger than the screen is read smaller.
  const double scale = DrawnScale(photoWidth_, photoHeight_, w, h, zoom);
  Dismiss();
  // Decoding, cutting and encoding the photo take several milliseconds: the
  // worker makes the cut, the main thread keeps and uploads it.
  engine::BackgroundJobs::Run([this, picked = picked_, w, h, zoom, panX, panY, path, url = ImageUrl, scale,
                               resets = resets_]() -> engine::BackgroundJobs::Result {
    std::string why;
    // Capped at 1 so that a small or zoomed photo is not decoded larger than it is: 400 x 300 on
    // 640 x 960 has scale 1.6, is read at full size, and ScreenWith does the enlarging.
    const std::optional<RgbImage> photo = ReadPhoto(picked, std::min(1.0, scale), &why);
    if (!photo) {
      // A black square told as a head image would be a lie: the game hears of a failure.
      return [this, resets, why] {
        if (resets != resets_) return;
        engine::Debug::LogWarning("QCloud: the picked photo cannot be read" + (why.empty() ? "" : " (" + why + ")") +
                                  "; nothing is uploaded");
        Tell("onSelectPhotoFinish", "");
      };
    }
    const RgbImage screen = ScreenWith(*photo, w, h, zoom, panX, panY);
    // At 640 x 960 the square is 384 wide, cut from (128, 288).
    const int side = static_cast<int>(0.6 * w);
    const RgbImage cut = Crop(screen, static_cast<int>(0.2 * w), (h - side) / 2, side);
    std::optional<std::string> jpeg = EncodeJpeg(cut, 100);
    if (!jpeg) return {};
    return [this, jpeg = std::move(*jpeg), path, url, resets] {
      // Only a reset drops the cut. shown_ cannot be asked here, because the screen was dismissed
      // at the tap.
      if (resets != resets_) return;
      device::PhotoPicker::SaveToAlbum(jpeg);
      // The old copy goes first, so once it is gone a failed write cannot leave the previous
      // picture passing for the new one.
      FileUtil::FileDelete(path);
      if (!FileUtil::CheckPath(path) || !engine::WriteFileAtomically(path, jpeg)) return;
      UploadHelper::checkSelectedPhoto(path.string(), url);
    };
  });
}

void ShowImageController::BackAction() { Dismiss(); }

void ShowImageController::Reset() {
  // Makes cuts and checks still under way stale. The view is then taken out directly, without
  // waiting for the animated dismissal, and before Dismiss lets go of controller_.
  ++resets_;
  if (controller_) controller_->view()->RemoveFromSuperview();
  Dismiss();
  sendType = 0;
  fileName.clear();
  ImageUrl.clear();
  picked_.clear();
  zoom_ = 1;
  panX_ = panY_ = 0;
  photoWidth_ = photoHeight_ = 0;
}

std::string HeadImageRelativePath(const std::string& fileName) {
  // The text repeats LocalCopy's folder and name with a leading slash; change both together.
  return FileUtil::FileExist(LocalCopy(fileName)) ? "/Data/HeadImg/fileId_" + fileName + ".jpg" : std::string();
}

namespace PhotoHelper {

void StartSelectPhotoActivity(const std::string& fileName, const std::string& imageUrl) {
  ShowImageController& screen = ShowImageController::getInstance();
  // Stored before the player chooses. A cancelled sheet leaves them set, and the next call
  // overwrites them.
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
  // A name without a dot is taken whole, because substr accepts npos as its length.
  const std::string fileId = name.substr(0, name.find('.'));
  QCloudAuthenticationMgr::shareInstance().WhenAuthorized([path, fileId](bool authorized) {
    if (!authorized) {
      Tell("onSelectPhotoFinish", "");
      return;
    }
    Check(path, fileId);
  });
}

// Takes the cloud's full id and adds no prefix. The copy under "Data/HeadImg/" is left alone.
void deleteImage(const std::string& fileId) {
  QCloudAuthenticationMgr::shareInstance().WhenAuthorized([fileId](bool authorized) {
    if (!authorized) {
      Tell("onDeletePhotoFinish", "fail");
      return;
    }
    BackgroundWork::Run([fileId] {
      const std::string sign = QCloudAuthenticationMgr::shareInstance().getOneTimeSignature(fileId);
      const int code = device::ImageCloud::Delete(fileId, GetConfigWithKey("SpaceName").value_or(""), sign);
      // Any code of zero or more counts as success.
      Tell("onDeletePhotoFinish", code < 0 ? "fail" : "success");
    });
  });
}

}  // namespace UploadHelper
}  // namespace native
