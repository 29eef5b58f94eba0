#include "platform_sdk/usercenter/bind_account_view.h"

#include <cctype>
#include <cstdlib>

#include "device/device_identity.h"
#include "device/keyboard_notifications.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/user_api.h"
#include "platform_sdk/account/validator_rules.h"
#include "platform_sdk/usercenter/form_page.h"

namespace platform_sdk {
namespace {

const char* kAccountRule =
    "通行证账号长度为6~31字符，可以使用字母、数字、.@_-字符（必须以字母或数字开头，但不能以“QM”开头；英文字母不区分大小写）";

// The formal account takes the guest's place on this phone, so that the next
// login (silent or from the saved list) uses the name and password now valid.
void AdoptBoundAccount(const std::string& guest, const std::string& name, const std::string& password) {
  QMLoginManager& m = QMLoginManager::defaultManager();
  UserLoginInfoEntity e = m.currentLoggedInUserEntity;
  if (!e.account || *e.account != guest) return;  // another account is in use now
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  e.account = lower;
  e.password = password;
  m.deleteEntity(guest, e.isOnLine);
  m.updateEntity(e);
  m.account = lower;
  m.password = password;
}

}  // namespace

QMBindAccountView::QMBindAccountView(std::string nibName) : QMView({}, "QMBindAccountView"), nib_(std::move(nibName)) {
  name = "QMBindAccountView";
}

QMBindAccountView::~QMBindAccountView() {
  if (keyboard_observer_ >= 0) device::KeyboardNotifications::RemoveObserver(keyboard_observer_);
}

std::shared_ptr<QMBindAccountView> QMBindAccountView::Make(const std::string& nibName) {
  std::shared_ptr<QMBindAccountView> view(new QMBindAccountView(nibName));
  view->awakeFromNib();
  return view;
}

void QMBindAccountView::awakeFromNib() {
  std::weak_ptr<QMBindAccountView> weak = std::static_pointer_cast<QMBindAccountView>(shared_from_this());
  const bool portrait = nib_ == "QMBindAccountView_Portrait";
  const float w = portrait ? 280 : 340, h = 250;
  SetFrame({0, 0, w, h});
  Recentre(false);
  box_ = std::make_shared<FilledView>(device::NativeRect{0, 0, w, h}, Rgb255(255, 255, 255), "BindAccountBox");
  AddSubview(box_);
  auto title = std::make_shared<device::Label>(device::NativeRect{w / 2 - 60, 10, 120, 24}, "绑定正式账号");
  title->color = "dark";
  title->fontSize = 18;
  box_->AddSubview(title);
  scrollview = std::make_shared<QMScrollView>(device::NativeRect{0, 40, w, h - 40});
  scrollview->name = "scrollview";
  box_->AddSubview(scrollview);
  auto field = [&](const std::string& fieldName, const std::string& placeholder, const std::string& pattern, float y,
                   const std::string& clearName) {
    auto f = std::make_shared<QMPatternTextField>(device::NativeRect{20, y, w - 40, 36}, placeholder, pattern);
    f->name = fieldName;
    std::weak_ptr<QMPatternTextField> self = f;
    f->AddClearButton(clearName, [self] {
      if (auto x = self.lock()) x->text.clear();
    });
    scrollview->AddSubview(f);
    return f;
  };
  newAccountTextField = field("newAccountTextField", "请输入绑定账号", "^[a-zA-Z0-9_\\-@.]{6,31}$", 4, "newAccountClearBtn");
  newAccountTextField->keyboard = "asciiCapable";
  oldPasswordTextField = field("oldPasswordTextField", "随机密码", "^.{6,31}$", 48, "oldPasswordClearBtn");
  oldPasswordTextField->userInteractionEnabled = false;
  newPasswordTextField = field("newPasswordTextField", "请输入绑定账号的密码", "^.{6,31}$", 92, "newPasswordClearBtn");
  newPasswordTextField->returnKey = "Done";
  newPasswordTextField->secure = true;
  cancelBtn = std::make_shared<device::Button>(device::NativeRect{w / 2 - 120, 144, 100, 36}, "取消");
  cancelBtn->name = "cancelBtn";
  cancelBtn->action = [weak] {
    if (auto s = weak.lock()) s->cancelBtnClick();
  };
  confirmBtn = std::make_shared<device::Button>(device::NativeRect{w / 2 + 20, 144, 100, 36}, "绑定");
  confirmBtn->name = "confirmBtn";
  confirmBtn->action = [weak] {
    if (auto s = weak.lock()) s->bindBtnClick();
  };
  scrollview->AddSubview(cancelBtn);
  scrollview->AddSubview(confirmBtn);
  const std::vector<AccountRecord>& saved = QMLoginManager::defaultManager().userLoginInfoArray;
  if (!saved.empty()) oldPasswordTextField->text = TextOf(saved.front(), "password").value_or("");
  newAccountTextField->shouldReturn = [weak] {
    auto s = weak.lock();
    if (s && s->checkAccountValidity(s->newAccountTextField->text)) {
      s->newAccountTextField->Resign();
      s->oldPasswordTextField->Focus();
    }
    return true;
  };
  oldPasswordTextField->shouldReturn = [weak] {
    auto s = weak.lock();
    if (s && s->checkPasswordValidity(s->oldPasswordTextField->text)) {
      s->oldPasswordTextField->Resign();
      s->newPasswordTextField->Focus();
    }
    return true;
  };
  newPasswordTextField->shouldReturn = [weak] {
    auto s = weak.lock();
    if (s && s->checkPasswordValidity(s->newPasswordTextField->text)) {
      s->newPasswordTextField->Resign();
      s->bindBtnClick();
    }
    return true;
  };
  keyboard_observer_ = device::KeyboardNotifications::AddObserver([weak](bool shown, float height) {
    auto s = weak.lock();
    if (!s) return;
    const device::NativeRect screen = device::KeyWindow::Shared().screen();
    if (shown) s->keyboardWillShow({0, screen.height - height, screen.width, height});
    else s->keyboardWillHide();
  });
}

void QMBindAccountView::clearInputContent() {
  newAccountTextField->text.clear();
  newPasswordTextField->text.clear();
}

void QMBindAccountView::viewAppear() {
  QMView::viewAppear();
  Recentre(false);
}

void QMBindAccountView::Recentre(bool endEditing) {
  if (endEditing) EndEditing();
  if (box_) box_->SetCenter({frame().width / 2, frame().height / 2});
  if (!superview()) return;
  center_ = superview()->center();
  SetCenter(center_);
}

int QMBindAccountView::interfaceOrientation() const { return device::DeviceIdentity::Current().interfaceOrientation; }

bool QMBindAccountView::checkAccountValidity(const std::string& text) {
  if (text.empty()) {
    runQMTextAlertWithTitle(std::nullopt, "请输入用户名");
    return false;
  }
  const bool ok = ValidatorRules::FullMatch("^[a-zA-Z0-9_\\-@.]{6,31}$", text) &&
                  ValidatorRules::FullMatch("^[a-zA-Z0-9]*$", text.substr(0, 1)) &&
                  !(text.size() >= 2 && std::toupper(static_cast<unsigned char>(text[0])) == 'Q' &&
                    std::toupper(static_cast<unsigned char>(text[1])) == 'M');
  if (!ok) runQMTextAlertWithTitle(std::nullopt, kAccountRule);
  return ok;
}

bool QMBindAccountView::checkPasswordValidity(const std::string& text) {
  if (!PasswordRuleHolds(text)) {
    runQMTextAlertWithTitle(std::nullopt, "密码为长度为6~31字符，不能包含汉字，或空格！");
    return false;
  }
  return true;
}

void QMBindAccountView::runQMTextAlertWithTitle(const std::optional<std::string>& title, const std::string& message,
                                                std::function<void()> dismissComplete) {
  std::shared_ptr<device::View> root = superview() ? superview()->shared_from_this() : nullptr;
  QMAlertViewManager::defaultAlertManager().showAlertViewWith(title, message, root, 1, nullptr, 1.3,
                                                              std::move(dismissComplete));
}

std::optional<std::string> QMBindAccountView::ResultAlert(int64_t code) {
  switch (code) {
    case 1: return "恭喜！绑定成功！";
    case 26: return "用户已经绑定";
    case -1407: return "新账号已被绑定";
    case -1406: return "帐号不存在";
    case -1403:
    case -505: return "安全码和帐号不匹配";
    case -1402: return "旧密码与原密码不匹配";
    case -1308: return std::nullopt;
    case -1202: return "新账号不合法";
    case -1201: return "账号不合法";
    case -200: return "系统错误";
    case -100: return "传入参数不符合规则";
    default: return "绑定失败";
  }
}

void QMBindAccountView::bindBtnClick() {
  const std::optional<nlohmann::json> last = QMLoginManager::defaultManager().LastLoginUser();
  const std::string oldAccount = last ? TextOf(*last, "account").value_or("") : "";
  const char* missing = newAccountTextField->text.empty()    ? "请输入绑定账号！"
                        : oldPasswordTextField->text.empty() ? "请输入随机密码！"
                        : newPasswordTextField->text.empty() ? "请输入绑定账号的密码！"
                                                             : nullptr;
  if (missing) {
    runQMTextAlertWithTitle(std::nullopt, missing);
    return;
  }
  EndEditing();
  if (progress_) progress_->Hide();
  progress_ = QMProgressHUD::ShowOn(shared_from_this(), "加载中...", true);
  std::weak_ptr<QMBindAccountView> weak = std::static_pointer_cast<QMBindAccountView>(shared_from_this());
  auto hide = [weak] {
    auto s = weak.lock();
    if (s && s->progress_) s->progress_->Hide();
    if (s) s->progress_.reset();
    return s;
  };
  VXQuillmoorUser::requestForUserBind(
      oldAccount, newAccountTextField->text, oldPasswordTextField->text, newPasswordTextField->text,
      [hide, oldAccount, name = newAccountTextField->text, password = newPasswordTextField->text](const nlohmann::json& reply) {
        auto s = hide();
        if (!s) return;
        const int64_t code = IntOf(reply, "resultCode");
        const std::optional<std::string> text = ResultAlert(code);
        if (!text) return;
        s->runQMTextAlertWithTitle(std::nullopt, *text);
        if (code != 1) return;
        AdoptBoundAccount(oldAccount, name, password);
        s->dismissBindAccountView();
      },
      [hide](const HttpError&) {
        if (auto s = hide()) s->runQMTextAlertWithTitle(std::nullopt, "绑定失败");
      });
}

void QMBindAccountView::dismissBindAccountView() {
  device::NativeAnimation a;
  a.duration = 0.35;
  a.toAlpha = 0;
  a.toScale = 0.8f;
  std::weak_ptr<QMBindAccountView> weak = std::static_pointer_cast<QMBindAccountView>(shared_from_this());
  a.didStop = [weak] {
    if (auto s = weak.lock()) {
      s->RemoveAllAnimations();
      s->RemoveFromSuperview();
    }
  };
  AddAnimation("dismiss", std::move(a));
}

std::shared_ptr<QMPatternTextField> QMBindAccountView::Editing() const {
  for (const auto& f : {newAccountTextField, oldPasswordTextField, newPasswordTextField})
    if (f->editing()) return f;
  return nullptr;
}

void QMBindAccountView::keyboardWillShow(device::NativeRect endFrame) {
  const std::shared_ptr<QMPatternTextField> field = Editing();
  const device::NativeRect F = field ? ScrolledWindowFrame(*field) : device::NativeRect{};
  if (currentTFFrameBeforeKBShow == device::NativeRect{}) currentTFFrameBeforeKBShow = F;
  const device::NativeRect used = currentTFFrameBeforeKBShow;
  const float k = getKeyBoardHeight(endFrame);
  const bool ios8 = std::atof(device::DeviceIdentity::Current().systemVersion.c_str()) >= 8.0;
  const float overlap = KeyboardOverlap(used, k, interfaceOrientation(), ios8);
  if (!superview()) return;
  const device::NativePoint sc = superview()->center();
  if (overlap > 0) {
    device::NativeRect to = frame();
    to.x = sc.x - to.width / 2;
    to.y = sc.y - (overlap + 18) - to.height / 2;
    AnimateFrame(0.3, to, nullptr);
  } else {
    SetCenter(sc);
  }
}

void QMBindAccountView::keyboardWillHide() {
  currentTFFrameBeforeKBShow = {};
  if (!superview()) return;
  center_ = superview()->center();
  device::NativeRect to = frame();
  to.x = center_.x - to.width / 2;
  to.y = center_.y - to.height / 2;
  std::weak_ptr<QMBindAccountView> weak = std::static_pointer_cast<QMBindAccountView>(shared_from_this());
  AnimateFrame(0.3, to, [weak] {
    if (auto s = weak.lock()) s->center_ = s->center();
  });
}

}  // namespace platform_sdk
