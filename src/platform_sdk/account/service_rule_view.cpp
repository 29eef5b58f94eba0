#include "platform_sdk/account/service_rule_view.h"

#include "device/device_identity.h"
#include "engine/atomic_file.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

std::shared_ptr<QMServiceRuleView>& Kept() {
  static std::shared_ptr<QMServiceRuleView> view;
  return view;
}

}  // namespace

QMServiceRuleView::QMServiceRuleView() : QMView({0, 0, 400, 280}, "QMServiceRuleView") { name = "QMServiceRuleView"; }

std::shared_ptr<QMServiceRuleView> QMServiceRuleView::Make() {
  std::shared_ptr<QMServiceRuleView> v(new QMServiceRuleView());
  const device::NativeRect b = v->bounds();
  v->blurImageView = std::make_shared<device::ImageView>(b, "sdk_blur_bg.png");
  v->AddSubview(v->blurImageView);
  v->logoImageView = std::make_shared<device::ImageView>(device::NativeRect{b.width / 2 - 60, 8, 120, 30}, "sdk_logo.png");
  v->AddSubview(v->logoImageView);
  v->protralContentBgView = std::make_shared<device::View>(device::NativeRect{16, 44, b.width - 32, b.height - 60}, "ContentBackground");
  v->AddSubview(v->protralContentBgView);
  auto title = std::make_shared<device::Label>(device::NativeRect{10, 6, b.width - 52, 22}, "用户服务协议");
  title->name = "serviceRuleTitle";
  v->protralContentBgView->AddSubview(title);
  v->closeButton = std::make_shared<device::Button>(device::NativeRect{b.width - 46, 6, 40, 30}, "关闭");
  v->closeButton->name = "serviceRuleCloseButton";
  std::weak_ptr<QMServiceRuleView> weak = v;
  v->closeButton->action = [weak] {
    if (auto s = weak.lock()) s->closeButtonClick();
  };
  v->AddSubview(v->closeButton);
  v->resetProtralContentBackgroundView();
  v->resetProtralContentWebView();
  return v;
}

void QMServiceRuleView::resetProtralContentWebView() {
  contentWebView.cornerRadius = 6;
  contentWebView.opaque = false;
  contentWebView.red = 255;
  contentWebView.green = 255;
  contentWebView.blue = 224;
  const std::filesystem::path file = Settings().bundleFolder / "QMSDKResource.bundle" / "quillmoor-regulations.html";
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text || !IsValidUtf8(*text)) SdkWarn("the terms of service cannot be read from " + file.string() + "; the page is empty");
  contentWebView.html = text && IsValidUtf8(*text) ? *text : std::string();
  contentWebView.baseUrl = file.string();
  // What the web view shows of the page: its text without the markup.
  std::string shown;
  bool inTag = false;
  for (char c : contentWebView.html) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag && c != '\n' && c != '\r') shown.push_back(c);
  }
  if (!pageText) {
    const device::NativeRect b = protralContentBgView->bounds();
    pageText = std::make_shared<device::Label>(device::NativeRect{10, 34, b.width - 20, b.height - 44});
    pageText->name = "serviceRuleText";
    pageText->fontSize = 13;
    pageText->lines = 0;
    pageText->color = "dark";
    protralContentBgView->AddSubview(pageText);
  }
  pageText->text = shown;
}

std::string QMServiceRuleView::Describe() const {
  return QMView::Describe() + " terms " + std::to_string(contentWebView.html.size()) + " bytes";
}

void runSerViceRuleView() {
  QMLoginViewsManager& stack = QMLoginViewsManager::defaultManager();
  if (Kept() && stack.topView() == Kept()) return;
  if (!Kept()) {
    Kept() = QMServiceRuleView::Make();
    const device::DeviceIdentity& phone = device::DeviceIdentity::Current();
    device::NativeRect f = Kept()->frame();
    const bool portrait = phone.interfaceOrientation == 1 || phone.interfaceOrientation == 2;
    if (phone.phoneIdiom && portrait) {
      f.width *= 0.75f;
      f.height *= 1.2f;
    } else if (!phone.phoneIdiom) {
      f.width *= 1.2f;
      f.height *= 1.2f;
    }
    Kept()->SetFrame(f);
  }
  const std::shared_ptr<device::ViewController>& root = QMLoginManager::defaultManager().rootViewController();
  if (!root) return;
  Kept()->showOnRootViewController(root, false);
}

void ResetServiceRuleView() { Kept().reset(); }

}  // namespace platform_sdk
