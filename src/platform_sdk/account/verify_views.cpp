#include "platform_sdk/account/verify_views.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "device/main_queue.h"
#include "device/user_defaults.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

constexpr int kCountSeconds = 300;

// "yyyy-MM-dd HH:mm:ss" in local time, back to Unix seconds.
std::optional<int64_t> ParseDashed(const std::string& text) {
  std::tm tm{};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<int64_t>(t);
}

// The form's bottom row: "返回" and "确定", to the view's two handlers.
template <class View>
void AddBackAndConfirm(device::View& content, View* self) {
  auto buttons = AddRow(content, "buttonsBgView", 190, 50);
  self->cancelButton = MakeActionButton("cancelButton", {0, 0, 140, 44}, "返回", [self] { self->cancelButtonClick(); });
  self->ensureButton = MakeActionButton("ensureButton", {160, 0, 140, 44}, "确定", [self] { self->ensureButtonClick(); });
  buttons->AddSubview(self->cancelButton);
  buttons->AddSubview(self->ensureButton);
}

}  // namespace

std::function<int64_t()>& QMVerifyView::Clock() {
  static std::function<int64_t()> clock = NowMs;
  return clock;
}

QMVerifyView::QMVerifyView(device::NativeRect frame) : QMAccountFormView(frame, "QMVerifyView") { name = "QMVerifyView"; }

QMVerifyView::~QMVerifyView() { PauseTimer(); }

std::shared_ptr<QMVerifyView> QMVerifyView::Load(bool portraitPhone, device::NativeRect rootBounds) {
  auto v = std::make_shared<QMVerifyView>(LayoutFrame(portraitPhone, rootBounds, 400, 300));
  v->layoutName = portraitPhone ? "QMVerifyView_Portrait" : "QMVerifyView";
  QMVerifyView* self = v.get();
  v->parts = AddPageParts(*v, 260);
  device::View& content = *v->parts.contentBgView;
  v->hintLabel = std::make_shared<device::Label>(device::NativeRect{0, 50, 300, 20}, "短信验证码将发送到您的手机");
  v->hintLabel->name = "hintLabel";
  v->hintLabel->color = "black";
  content.AddSubview(v->hintLabel);
  auto accountRow = AddRow(content, "accountBgView", 76);
  v->accountTextField = MakeFormatField("accountTextField", {0, 0, 300, 40}, "user.png", kAccountPattern, "Next",
                                        "ASCII-capable", [self] { self->clearButtonClick(); });
  accountRow->AddSubview(v->accountTextField);
  auto codeRow = AddRow(content, "veritifyCodeBgView", 124);
  v->veritifyCodeTextField = MakeFormatField("veritifyCodeTextField", {0, 0, 180, 40}, "sdk_identifying_code_logo.png",
                                             kCodePattern, "Done", "number pad",
                                             [self] { self->veritifyClearButtonClick(); });
  v->veritifyCodeTextField->placeholder = "请输入验证码";
  codeRow->AddSubview(v->veritifyCodeTextField);
  v->getVeritifyCodeButton = MakeActionButton("getVeritifyCodeButton", {186, 0, 114, 40}, "获取验证码",
                                              [self] { self->getVeritifyCodeButtonClick(); });
  codeRow->AddSubview(v->getVeritifyCodeButton);
  AddBackAndConfirm(content, self);
  v->awakeFromNib();
  return v;
}

void QMVerifyView::awakeFromNib() {
  resetCenter();
  SdkLog("0000000::::::{" + std::to_string(center_.x) + ", " + std::to_string(center_.y) + "}");
  LinkFields({accountTextField, veritifyCodeTextField}, {false, false});
  QMVerifyView* self = this;
  accountTextField->shouldReturn = [self] { Focus(self->accountTextField, self->veritifyCodeTextField); };
  veritifyCodeTextField->shouldReturn = [self] {
    self->veritifyCodeTextField->EndEditing();
    self->ensureButtonClick();
  };
  ObserveKeyboard();
  addCountTimer();
}

void QMVerifyView::viewAppear() {
  resetCenter();
  countBeforeViewAppear();
}

void QMVerifyView::clearButtonClick() { accountTextField->text.clear(); }
void QMVerifyView::veritifyClearButtonClick() { veritifyCodeTextField->text.clear(); }

void QMVerifyView::ShowOverlay(bool shown) {
  std::shared_ptr<device::View> overlay;
  for (const auto& sub : subviews())
    if (sub->name == "progressOverlay") overlay = sub;
  if (!shown) {
    if (overlay) overlay->RemoveFromSuperview();
    return;
  }
  if (overlay) return;
  auto label = std::make_shared<device::Label>(device::NativeRect{frame().width / 2 - 80, frame().height / 2 - 20, 160, 40},
                                               "努力加载中...");
  label->name = "progressOverlay";
  AddSubview(label);
}

void QMVerifyView::getVeritifyCodeButtonClick() {
  if (accountTextField->text.empty()) return;
  getVeritifyCodeButton->enabled = false;
  EndEditing();
  ShowOverlay(true);
  std::weak_ptr<device::View> weak = weak_from_this();
  auto success = [weak] {
    auto* v = dynamic_cast<QMVerifyView*>(weak.lock().get());
    if (!v) return;
    v->ShowOverlay(false);
    v->getVeritifyCodeButton->enabled = true;
    v->startCount();
  };
  auto fail = [weak] {
    auto* v = dynamic_cast<QMVerifyView*>(weak.lock().get());
    if (!v) return;
    v->ShowOverlay(false);
    v->getVeritifyCodeButton->enabled = true;
  };
  QMLoginManager& m = QMLoginManager::defaultManager();
  // A registration's code goes to the phone number being registered.
  if (password_) m.getRegistCodeWithPhone(account_, success, fail);
  else m.getVerificationCodeWithAccount(account_, success, fail);
}

void QMVerifyView::ensureButtonClick() {
  if (accountTextField->text.empty()) {
    Alert("请输入用户名!");
    return;
  }
  if (veritifyCodeTextField->text.empty()) {
    Alert("请输入验证码！");
    return;
  }
  endCount();
  EndEditing();
  if (password_) {
    QMLoginManager::defaultManager().beginToRegistForPhone(account_, *password_, veritifyCodeTextField->text);
    return;
  }
  QMLoginScreens::Shared().runResetPasswordViewWithAccount(account_, veritifyCodeTextField->text);
}

void QMVerifyView::cancelButtonClick() {
  EndEditing();
  removeFromSuperViewWithAnimation(false);
  PauseTimer();
}

void QMVerifyView::addCountTimer() { PauseTimer(); }

void QMVerifyView::ResumeTimer() {
  const unsigned generation = ++timer_generation_;
  timer_running_ = true;
  next_fire_ = device::MainQueue::now();
  std::weak_ptr<device::View> weak = weak_from_this();
  device::MainQueue::Post([weak, generation] {
    if (auto* v = dynamic_cast<QMVerifyView*>(weak.lock().get())) v->Tick(generation);
  });
}

void QMVerifyView::PauseTimer() {
  ++timer_generation_;
  timer_running_ = false;
}

void QMVerifyView::Tick(unsigned generation) {
  if (generation != timer_generation_ || !timer_running_) return;
  countForGetVeritifyCode();
  if (generation != timer_generation_ || !timer_running_) return;
  next_fire_ += 1.0;
  std::weak_ptr<device::View> weak = weak_from_this();
  device::MainQueue::After(std::max(0.0, next_fire_ - device::MainQueue::now()), [weak, generation] {
    if (auto* v = dynamic_cast<QMVerifyView*>(weak.lock().get())) v->Tick(generation);
  });
}

void QMVerifyView::startCount() {
  saveTimeString();
  count_ = kCountSeconds;
  ResumeTimer();
}

void QMVerifyView::countForGetVeritifyCode() {
  count_ = std::max(0, count_ - 1);
  getVeritifyCodeButton->enabled = false;
  getVeritifyCodeButton->title = std::to_string(count_) + "秒后重新获取";
  if (count_ != 0) return;
  PauseTimer();
  getVeritifyCodeButton->enabled = true;
  getVeritifyCodeButton->title = "获取验证码";
  removeTimerString();
}

void QMVerifyView::endCount() {
  count_ = 0;
  PauseTimer();
  getVeritifyCodeButton->enabled = true;
  getVeritifyCodeButton->title = "获取验证码";
  removeTimerString();
}

void QMVerifyView::countBeforeViewAppear() {
  const std::optional<std::string> saved = timeString();
  const int left = saved ? remindTimeWith(*saved) : 0;
  if (left <= 0) {
    endCount();
    return;
  }
  count_ = left;
  ResumeTimer();
  getVeritifyCodeButton->enabled = false;
}

int QMVerifyView::remindTimeWith(const std::string& saved) const {
  const std::optional<int64_t> at = ParseDashed(saved);
  if (!at) return 0;
  const int64_t elapsed = Clock()() / 1000 - *at;
  return elapsed >= 0 && elapsed < kCountSeconds ? static_cast<int>(kCountSeconds - elapsed) : 0;
}

std::string QMVerifyView::countNumberStringKey() const { return accountTextField->text + "getVeritifycode"; }

std::string QMVerifyView::getCurrentSaveTimeString() const { return LocalTimeDashed(Clock()()); }

void QMVerifyView::saveTimeString() {
  device::UserDefaults& d = device::UserDefaults::Standard();
  d.Set(countNumberStringKey(), getCurrentSaveTimeString());
  d.Synchronize();
}

void QMVerifyView::removeTimerString() {
  device::UserDefaults& d = device::UserDefaults::Standard();
  d.Remove(countNumberStringKey());
  d.Synchronize();
}

std::optional<std::string> QMVerifyView::timeString() const {
  std::optional<nlohmann::json> saved = device::UserDefaults::Standard().Get(countNumberStringKey());
  if (!saved || !saved->is_string()) return std::nullopt;
  return saved->get<std::string>();
}

QMResetPasswordView::QMResetPasswordView(device::NativeRect frame) : QMAccountFormView(frame, "QMResetPasswordView") {
  name = "QMResetPasswordView";
}

std::shared_ptr<QMResetPasswordView> QMResetPasswordView::Load(bool portraitPhone, device::NativeRect rootBounds) {
  auto v = std::make_shared<QMResetPasswordView>(LayoutFrame(portraitPhone, rootBounds, 400, 300));
  v->layoutName = portraitPhone ? "QMResetPasswordView_Portrait" : "QMResetPasswordView";
  QMResetPasswordView* self = v.get();
  v->parts = AddPageParts(*v, 260);
  device::View& content = *v->parts.contentBgView;
  v->acountLabel = std::make_shared<device::Label>(device::NativeRect{0, 50, 300, 24});
  v->acountLabel->name = "acountLabel";
  content.AddSubview(v->acountLabel);
  auto row1 = AddRow(content, "resetPWBgView", 80);
  v->resetPWTextField = MakeFormatField("resetPWTextField", {0, 0, 300, 40}, "password_logo.png", kPasswordPattern,
                                        "Next", "default", [self] { self->clearButtonClick(); });
  v->resetPWTextField->placeholder = "请输入新密码";
  row1->AddSubview(v->resetPWTextField);
  auto row2 = AddRow(content, "ensureResetPWBgView", 128);
  v->ensureResetPWTextField = MakeFormatField("ensureResetPWTextField", {0, 0, 300, 40}, "password_logo.png",
                                              kPasswordPattern, "Done", "default",
                                              [self] { self->ensureClearButtonClick(); });
  v->ensureResetPWTextField->placeholder = "请再次输入新密码";
  row2->AddSubview(v->ensureResetPWTextField);
  AddBackAndConfirm(content, self);
  v->awakeFromNib();
  return v;
}

void QMResetPasswordView::awakeFromNib() {
  resetCenter();
  SdkLog("0000000::::::{" + std::to_string(center_.x) + ", " + std::to_string(center_.y) + "}");
  LinkFields({resetPWTextField, ensureResetPWTextField}, {true, true});
  QMResetPasswordView* self = this;
  resetPWTextField->shouldReturn = [self] {
    if (self->checkPasswordValidity(self->resetPWTextField->text))
      Focus(self->resetPWTextField, self->ensureResetPWTextField);
  };
  ensureResetPWTextField->shouldReturn = [self] {
    if (!self->checkPasswordValidity(self->ensureResetPWTextField->text)) return;
    self->ensureResetPWTextField->EndEditing();
    self->ensureButtonClick();
  };
  ObserveKeyboard();
}

void QMResetPasswordView::viewAppear() { resetCenter(); }

void QMResetPasswordView::setAccount(const std::string& account) {
  account_ = account;
  if (!account.empty()) acountLabel->text = account;
  acountLabel->color = "rgb(56,169,225)";
}

void QMResetPasswordView::clearButtonClick() { resetPWTextField->text.clear(); }
void QMResetPasswordView::ensureClearButtonClick() { ensureResetPWTextField->text.clear(); }

void QMResetPasswordView::cancelButtonClick() {
  EndEditing();
  removeFromSuperViewWithAnimation(false);
}

bool QMResetPasswordView::checkPasswordValidity(const std::string& password) {
  if (std::optional<std::string> why = PasswordRuleFailure(password)) {
    Alert(*why);
    return false;
  }
  return true;
}

bool QMResetPasswordView::canResetPassword() {
  const std::string& p = resetPWTextField->text;
  const std::string& q = ensureResetPWTextField->text;
  const std::string title = "输入错误提示！";
  if (account_.empty()) return false;
  if (p.empty()) {
    Alert("请输入新密码!", title);
    return false;
  }
  if (q.empty()) {
    Alert("请输入确认密码!", title);
    return false;
  }
  if (CharacterCount(p) < 6 || CharacterCount(q) < 6) {
    Alert("密码设定不能低于6位!");
    return false;
  }
  if (!checkPasswordValidity(p) || !checkPasswordValidity(q)) return false;
  if (p != q) {
    Alert("新密码与确认密码不一致！", title);
    return false;
  }
  return !veritifyCode_.empty();
}

void QMResetPasswordView::ensureButtonClick() {
  if (!canResetPassword()) return;
  EndEditing();
  QMLoginManager::defaultManager().resetNewPassword(account_, resetPWTextField->text, veritifyCode_);
}

}  // namespace platform_sdk
