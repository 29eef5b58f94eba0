/*
 * Carries the game's shares to the messenger and the results back as game messages. The
 * WXShareHelper functions gather texts and files, QVWXSDK builds the request, and Send keeps the
 * callback in pending_ until onResp takes it and calls it with the result text.
 * VUVEVInitWXWithAppID has to run first, as it registers the app and installs the handlers that
 * lead answers to onResp. Encoding and writing pictures goes through OnWorker, and WXShareImage
 * waits for the latest such job before it reads its files.
 */
#include "native/share/wx_share.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>

#include <nlohmann/json.hpp>

#include "device/messenger.h"
#include "device/system_alerts.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/camera.h"
#include "engine/render_texture.h"
#include "engine/screen.h"
#include "native/bridge/game_messages.h"
#include "native/share/images.h"
#include "native/update/file_util.h"

namespace native {

QVWXSDK& QVWXSDK::defaultSDK() {
  static QVWXSDK sdk;
  return sdk;
}

// Codes outside -5 to 0 have no text: -5 gives "fail", while -6 and 1 give "".
std::string QVWXSDK::ResultText(int errorCode) {
  if (errorCode == 0) return "success";
  if (errorCode >= -5 && errorCode <= -1) return "fail";
  return "";
}

void QVWXSDK::VUVEVInitWXWithAppID(const std::string& appId, Done done) {
  device::Messenger::RegisterApp(appId);
  // Registration is repeated on each call, but the handlers are installed once until Reset clears
  // the flag. They capture nothing and look up defaultSDK(), so answers reach that instance.
  if (!handler_installed_) {
    handler_installed_ = true;
    device::Messenger::SetResponseHandler([](const device::MessengerResponse& r) { QVWXSDK::defaultSDK().onResp(r); });
    device::Messenger::SetRequestHandler([](const device::MessengerAppRequest& r) { QVWXSDK::defaultSDK().onReq(r); });
  }
  nlohmann::ordered_json report;
  report["installwx"] = device::Messenger::installed() ? "1" : "0";
  report["wxsdkversion"] = device::Messenger::sdkVersion();
  report["wxinstallurl"] = device::Messenger::installUrl();
  report["qvsdkversion"] = "1.0";
  report["qvsdkplatform"] = "VUVEV_WX";
  // Called before this method returns, so the game's init answer does not depend on a reply from
  // the messenger.
  if (done) done(report.dump(2));
}

// There is one slot for a waiting share, so a new share replaces the callback of an earlier one,
// which is then not called. `send` runs before this method returns; the callers' lambdas rely on
// that, as they capture their arguments by reference.
void QVWXSDK::Send(Kind kind, Done done, const std::function<void()>& send) {
  if (!device::Messenger::installed()) {
    device::SystemAlert alert;
    alert.message = "您还没有安装微信";
    alert.buttons = {"确定"};
    device::SystemAlerts::Show(std::move(alert));
  }
  // The share that waits for the messenger's answer; an earlier one of
  // another kind will not hear it.
  pending_kind_ = kind;
  // Stored before the request goes, so that an answer arriving during the send already finds its
  // callback.
  pending_ = std::move(done);
  send();
}

void QVWXSDK::VUVEVShareTextWithType(const std::string& sendType, const std::string& text, Done done) {
  // Another type ends here without calling done, and a share already waiting keeps its place.
  if (sendType != "0" && sendType != "1") return;
  Send(Kind::Text, std::move(done), [&] {
    device::MessengerRequest request;
    request.bText = true;
    request.text = text;
    request.scene = sendType == "1" ? 1 : 0;
    device::Messenger::SendRequest(std::move(request));
  });
}

void QVWXSDK::VUVEVShareLinkWithType(const std::string& sendType, const std::string& title,
                                     const std::string& description, const std::string& thumbBase64,
                                     const std::string& url, Done done) {
  Send(Kind::Link, std::move(done), [&] {
    device::MessengerRequest request;
    request.title = title;
    request.description = description;
    // A thumbnail that is not valid Base64 becomes an empty one; the link still goes out.
    request.thumbData = Base64Decode(thumbBase64).value_or("");
    request.webpageUrl = url;
    request.mediaTagName = "QM_TAG_LINKURL";
    // Unlike text and images, a link with another type is not refused: it goes with the scene a
    // new request starts with.
    if (sendType == "1") request.scene = 1;
    if (sendType == "0") request.scene = 0;
    device::Messenger::SendRequest(std::move(request));
  });
}

void QVWXSDK::VUVEVShareImageWithType(const std::string& sendType, const std::string& imageType,
                                      const std::string& imageBase64, const std::string& imageUrl,
                                      const std::string& thumbBase64, Done done) {
  // Both refusals return without calling done, so the game gets no result message for them.
  if ((sendType != "0" && sendType != "1") || imageType != "0") {
    // A shared address would be fetched here; the game shares files only.
    if (imageType == "1") engine::Debug::LogWarning("QVWXSDK: an image by address is not shared: " + imageUrl);
    return;
  }
  Send(Kind::Image, std::move(done), [&] {
    device::MessengerRequest request;
    request.scene = sendType == "1" ? 1 : 0;
    request.thumbData = Base64Decode(thumbBase64).value_or("");
    const std::string image = Base64Decode(imageBase64).value_or("");
    const std::optional<RgbImage> pixels = DecodeJpeg(image);
    // A JPEG is decoded and encoded anew at quality 100. Bytes that do not decode as JPEG, or
    // pixels that fail to encode, leave the given bytes to be sent unchanged.
    request.imageData = pixels ? EncodeJpeg(*pixels, 100).value_or(image) : image;
    request.mediaTagName = "QM_TAG_FIleIMAGE";
    request.messageExt = "palace image share";
    request.messageAction = "<action>dotalist</action>";
    device::Messenger::SendRequest(std::move(request));
  });
}

namespace {

void Alert(const std::string& title, const std::string& message) {
  device::SystemAlert alert;
  alert.title = title;
  alert.message = message;
  alert.buttons = {"OK"};
  device::SystemAlerts::Show(std::move(alert));
}

// The first pass just measures, the second writes: "code:%s" with "ab" needs 7 characters, and the
// terminator falls on the string's own closing null. A formatting error gives a negative length,
// taken as 0. The values must match the format, so strings are passed as c_str().
std::string Printed(const char* format, auto... values) {
  const int n = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<size_t>(std::max(n, 0)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

}  // namespace

// Just the SendMessage answer settles a waiting share; the other two kinds show an alert and leave
// pending_ as it is.
void QVWXSDK::onResp(const device::MessengerResponse& resp) {
  switch (resp.kind) {
    case device::MessengerResponse::Kind::SendMessage: onResp(resp.errCode); return;
    case device::MessengerResponse::Kind::Auth:
      Alert("Auth结果", Printed("code:%s,state:%s,errcode:%d", resp.code.c_str(), resp.state.c_str(), resp.errCode));
      return;
    case device::MessengerResponse::Kind::AddCard: {
      // All cards go into one alert, one line for each.
      std::string cards;
      for (const device::MessengerCard& card : resp.cards)
        cards += Printed("cardid:%s cardext:%s cardstate:%lu\n", card.cardId.c_str(), card.cardExtMsg.c_str(), card.cardState);
      Alert("add card resp", cards);
      return;
    }
  }
}

void QVWXSDK::onReq(const device::MessengerAppRequest& req) {
  switch (req.kind) {
    case device::MessengerAppRequest::Kind::GetMessage:
      Alert("微信请求App提供内容", "openID: " + req.openID);
      return;
    case device::MessengerAppRequest::Kind::ShowMessage:
      Alert("微信请求App显示内容",
            Printed("openID: %s, 标题：%s \n内容：%s \n附带信息：%s \n缩略图:%u bytes\n附加消息:%s\n", req.openID.c_str(),
                    req.title.c_str(), req.description.c_str(), req.extInfo.c_str(),
                    static_cast<unsigned>(req.thumbData.size()), req.messageExt.c_str()));
      return;
    case device::MessengerAppRequest::Kind::LaunchFromWX:
      Alert("从微信启动", "openID: " + req.openID + ", messageExt:" + req.messageExt);
      return;
  }
}

// The callback is moved out and the slot emptied before the call, so a callback that starts
// another share does not have its new entry wiped afterwards. An answer with nothing waiting does
// nothing.
void QVWXSDK::onResp(int errorCode) {
  Done done = std::move(pending_);
  pending_ = nullptr;
  pending_kind_ = Kind::None;
  if (done) done(ResultText(errorCode));
}

// Drops a waiting callback without calling it. With the flag cleared the next init installs the
// handlers again, and the settings must be given anew before it.
void QVWXSDK::Reset() {
  pending_ = nullptr;
  pending_kind_ = Kind::None;
  handler_installed_ = false;
  settings_ = ShareSettings();
}

namespace WXShareHelper {
namespace {

void Tell(const std::string& method, const std::string& text) { SendToGame(kPlatformObject, method, text); }

// The last small copy made on the worker: a share that reads one waits for it first.
std::shared_future<void>& SmallCopyMade() {
  // Handed out by reference so that OnWorker can replace it. Until the first job it holds no
  // state.
  static std::shared_future<void> made;
  return made;
}

void WaitForSmallCopies() {
  // Waiting on a future without state is undefined, hence the valid() check. The latest job is
  // enough to wait for, since jobs run in the order given; the calling thread blocks meanwhile.
  if (SmallCopyMade().valid()) SmallCopyMade().wait();
}

// An unreadable file gives an empty text, which the share methods decode to empty bytes.
std::string FileBase64(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = engine::ReadWholeFile(path);
  return bytes ? Base64Encode(*bytes) : std::string();
}

// The steps stop at the first failure, and each of them ends in the same warning. The caller is
// not told, so a missing small copy does not undo the picture it was made from.
void SaveSmallCopy(const std::string& jpeg, const std::filesystem::path& to) {
  const std::optional<std::string> small = SmallCopy(jpeg);
  if (!small || !FileUtil::CheckPath(to) || !engine::WriteFileAtomically(to, *small))
    engine::Debug::LogWarning("the small copy " + to.string() + " could not be written");
}

// Encoding, scaling and the disk are the worker's: `work` runs there after what was given
// before it, and the next share that reads a small copy waits until it is done.
void OnWorker(std::function<void()> work) {
  // A promise can be moved but not copied; behind a shared pointer it leaves the job copyable.
  auto made = std::make_shared<std::promise<void>>();
  // Replaced before the job is handed over, so a share called right after this one already waits
  // for it.
  SmallCopyMade() = made->get_future().share();
  engine::BackgroundJobs::Run([made, work = std::move(work)]() -> engine::BackgroundJobs::Result {
    try {
      work();
    } catch (...) {
      // Fulfilled on this way out too, so a share that waits is released when the work throws; the
      // exception then goes on to the job runner.
      made->set_value();
      throw;
    }
    made->set_value();
    return {};
  });
}

// The game's view at one pixel a point: what every active camera draws,
// drawn now into a target of the screen's size and read back, top row first.
RgbImage CaptureScreen() {
  RgbImage screen;
  // At least 1 x 1, so the target and the pixel buffer are not empty when the screen reports no
  // size.
  screen.width = std::max(1, engine::Screen::width());
  screen.height = std::max(1, engine::Screen::height());
  screen.pixels.assign(static_cast<size_t>(screen.width) * screen.height * 3, 0);
  engine::RenderTexture* target =
      engine::RenderTexture::GetTemporary(screen.width, screen.height, 0, engine::RenderTextureFormat::ARGB32);
  target->DiscardContents();
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (!camera->isActiveAndEnabled()) continue;
    // The Ref keeps the camera's own target alive while it is swapped out. It is put back straight
    // after the render, so later frames draw where they did before.
    const engine::Ref<engine::RenderTexture> own = camera->targetTexture;
    camera->targetTexture = target;
    camera->Render();
    camera->targetTexture = own;
  }
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      // With 4 rows, y = 0 reads row 3 and y = 3 reads row 0.
      const engine::Color c = target->SurfacePixel(x, screen.height - 1 - y);  // the target's rows run from the bottom
      const float a = std::clamp(c.a, 0.0f, 1.0f);
      uint8_t* p = &screen.pixels[(static_cast<size_t>(y) * screen.width + x) * 3];
      // Colour is weighted by alpha, as if laid over black, and 0.5 rounds to the nearest: red 1.0
      // at alpha 0.5 gives 127.5 + 0.5 = 128. The clamps keep the sum at 255.5 or less, which
      // still fits a byte.
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * a * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * a * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * a * 255 + 0.5f);
    }
  }
  engine::RenderTexture::ReleaseTemporary(target);
  return screen;
}

}  // namespace

// The game's argument is not used; the app identifier comes from the settings, which therefore
// have to be set before this call.
void WXInit(const std::string&) {
  QVWXSDK& sdk = QVWXSDK::defaultSDK();
  sdk.VUVEVInitWXWithAppID(sdk.settings().appId, [](const std::string& text) { Tell("callBackShareInit", text); });
}

void WXShareMessage(const std::string& sendType, const std::string& content) {
  QVWXSDK::defaultSDK().VUVEVShareTextWithType(sendType, content,
                                               [](const std::string& text) { Tell("callBackShareMessage", text); });
}

void WXShareImage(const std::string& sendType, const std::string& imagePath) {
  // Has to come before the files are read: saveThumbImage returns before its ThumbImg.jpg is
  // written, and a share made right after it would otherwise miss the thumbnail or read an older
  // one.
  WaitForSmallCopies();
  const std::filesystem::path image(imagePath);
  // The thumbnail is looked for beside the image under a fixed name, so "a/shotImg.jpg" goes with
  // "a/ThumbImg.jpg", the same place saveThumbImage writes to. Images in one folder thus share one
  // thumbnail.
  const std::string thumb = FileBase64(image.parent_path() / "ThumbImg.jpg");
  QVWXSDK::defaultSDK().VUVEVShareImageWithType(sendType, "0", FileBase64(image), "", thumb,
                                                [](const std::string& text) { Tell("onShareWXFinish", text); });
}

// The game chooses just the scene; title, description and address come from the settings, and the
// thumbnail from the app's bundle.
void WXShareLink(const std::string& type) {
  QVWXSDK& sdk = QVWXSDK::defaultSDK();
  const ShareSettings& s = sdk.settings();
  sdk.VUVEVShareLinkWithType(type, s.linkTitle, s.linkDescription, FileBase64(FileUtil::GetMainBundleFilePath("linkthumb.jpg")),
                             s.linkUrl, [](const std::string& text) { Tell("callBackShareLink", text); });
}

void saveCurrentImage() {
  // The view is read here, where it is drawn; the rest is the worker's, and the game
  // hears of the file once it is in place.
  RgbImage screen = CaptureScreen();
  // The pixels are moved into the job, which saves copying a whole screen.
  OnWorker([screen = std::move(screen)] {
    const std::optional<std::string> jpeg = EncodeJpeg(screen, 100);
    const std::filesystem::path shot = FileUtil::GetDocumentFilePath("Data/ScreenShot/shotImg.jpg");
    if (!jpeg || !FileUtil::CheckPath(shot) || !engine::WriteFileAtomically(shot, *jpeg)) {
      engine::Debug::LogWarning("the screenshot could not be written");
      return;
    }
    // Sent before the small copy exists, so the game does not wait for it. A WXShareImage call
    // made on this message still waits, as the job's promise is fulfilled after SaveSmallCopy.
    Tell("onGetandSaveCurrentImage", shot.string());
    SaveSmallCopy(*jpeg, FileUtil::GetDocumentFilePath("Data/ScreenShot/shotImg1.jpg"));
  });
}

// An empty result means CheckPath refused the path.
std::string getDocumentPath(const std::string& fileName) {
  const std::filesystem::path path = FileUtil::GetDocumentFilePath("Data/ScreenShot/" + fileName);
  return FileUtil::CheckPath(path) ? path.string() : std::string();
}

void saveThumbImage(const std::string& imagePath) {
  // The path is captured by value because the job outlives this call. The game gets no message
  // about the outcome; a missing picture leaves a warning and writes no thumbnail.
  OnWorker([imagePath] {
    // A background write of the picture not yet on the disk gives its bytes here too.
    const std::optional<std::string> bytes = engine::ReadWholeFile(imagePath);
    if (!bytes) {
      engine::Debug::LogWarning("no image at " + imagePath + " for a thumbnail");
      return;
    }
    SaveSmallCopy(*bytes, std::filesystem::path(imagePath).parent_path() / "ThumbImg.jpg");
  });
}

}  // namespace WXShareHelper
}  // namespace native
