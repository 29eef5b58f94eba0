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

// What the web view shows of a page: its text without the markup or the
// head, a line for each block (paragraph, heading, break, list item).
std::string VisibleText(const std::string& html) {
  std::string shown;
  auto breakLine = [&shown] {
    if (!shown.empty() && shown.back() != '\n') shown.push_back('\n');
  };
  for (size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      if (html[i] != '\n' && html[i] != '\r') shown.push_back(html[i]);
      ++i;
      continue;
    }
    if (html.compare(i, 5, "<head") == 0) {
      const size_t close = html.find("</head>", i);
      i = close == std::string::npos ? html.size() : close + 7;
      continue;
    }
    const size_t end = html.find('>', i);
    if (end == std::string::npos) break;
    std::string tag = html.substr(i + 1, end - i - 1);
    if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
    tag = tag.substr(0, tag.find_first_of(" \t/"));
    if (tag == "p" || tag == "br" || tag == "div" || tag == "li" || (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6'))
      breakLine();
    i = end + 1;
  }
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  return shown;
}

}  // namespace

QMServiceRuleView::QMServiceRuleView() : QMView({0, 0, 400, 280}, "QMServiceRuleView") { name = "QMServiceRuleView"; }

std::shared_ptr<QMServiceRuleView> QMServiceRuleView::Make() {
  std::shared_ptr<QMServiceRuleView> v(new QMServiceRuleView());
  v->blurImageView = std::make_shared<device::ImageView>(device::NativeRect{}, "sdk_blur_bg.png");
  v->AddSubview(v->blurImageView);
  v->logoImageView = std::make_shared<device::ImageView>(device::NativeRect{}, "sdk_logo.png");
  v->AddSubview(v->logoImageView);
  v->protralContentBgView = std::make_shared<device::View>(device::NativeRect{}, "ContentBackground");
  v->AddSubview(v->protralContentBgView);
  v->pageTitle = std::make_shared<device::Label>(device::NativeRect{}, "用户服务协议");
  v->pageTitle->name = "serviceRuleTitle";
  v->pageTitle->color = "dark";  // on the light page
  v->protralContentBgView->AddSubview(v->pageTitle);
  v->pageText = std::make_shared<device::Label>();
  v->pageText->name = "serviceRuleText";
  v->pageText->fontSize = 13;
  v->pageText->lines = 0;
  v->pageText->color = "dark";
  v->protralContentBgView->AddSubview(v->pageText);
  v->closeButton = std::make_shared<device::Button>(device::NativeRect{}, "关闭");
  v->closeButton->name = "serviceRuleCloseButton";
  std::weak_ptr<QMServiceRuleView> weak = v;
  v->closeButton->action = [weak] {
    if (auto s = weak.lock()) s->closeButtonClick();
  };
  v->AddSubview(v->closeButton);
  v->LayOut();
  v->resetProtralContentBackgroundView();
  v->resetProtralContentWebView();
  return v;
}

void QMServiceRuleView::LayOut() {
  const device::NativeRect b = bounds();
  blurImageView->SetFrame(b);
  logoImageView->SetFrame({b.width / 2 - 60, 8, 120, 30});
  protralContentBgView->SetFrame({16, 44, b.width - 32, b.height - 60});
  const device::NativeRect c = protralContentBgView->bounds();
  pageTitle->SetFrame({10, 6, c.width - 20, 22});
  pageText->SetFrame({10, 34, c.width - 20, c.height - 44});
  closeButton->SetFrame({b.width - 46, 6, 40, 30});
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
  pageText->text = VisibleText(contentWebView.html);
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
    Kept()->LayOut();
  }
  const std::shared_ptr<device::ViewController>& root = QMLoginManager::defaultManager().rootViewController();
  if (!root) return;
  Kept()->showOnRootViewController(root, false);
}

void ResetServiceRuleView() { Kept().reset(); }

}  // namespace platform_sdk
