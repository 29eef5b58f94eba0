#include "platform_sdk/usercenter/bind_phone.h"

#include "device/main_queue.h"
#include "platform_sdk/account/user_api.h"
#include "platform_sdk/account/validator_rules.h"

namespace platform_sdk {

RepeatingTimer::RepeatingTimer(double period, std::function<void()> tick) : period_(period), tick_(std::move(tick)) {}

void RepeatingTimer::pause() {
  ++*generation_;
  running_ = false;
}

void RepeatingTimer::invalidate() {
  pause();
  tick_ = nullptr;
}

void RepeatingTimer::resume() {
  if (!tick_) return;
  pause();
  running_ = true;
  due_ = device::MainQueue::now();
  Schedule();
}

// Each tick is due a period after the last one was due, however late the loop ran it.
void RepeatingTimer::Schedule() {
  std::weak_ptr<unsigned> generation = generation_;
  const unsigned current = *generation_;
  auto fire = [this, generation, current] {
    std::shared_ptr<unsigned> g = generation.lock();
    if (!g || *g != current) return;  // paused, resumed anew or gone
    due_ += period_;
    Schedule();
    if (tick_) tick_();
  };
  const double wait = due_ - device::MainQueue::now();
  if (wait <= 0) device::MainQueue::Post(fire);
  else device::MainQueue::After(wait, fire);
}

QMBindPhoneCtrl::QMBindPhoneCtrl(std::string nibName)
    : QMFormPage("QMBindPhoneCtrl", std::move(nibName), "绑定手机", "获取验证码失败，请稍后重试！") {}

void QMBindPhoneCtrl::loadView() {
  BuildFrame();
  const float y0 = 52, w = contentBgView->frame().width;
  phoneNumField = AddField("phoneNumField", "请输入手机号", "^\\d{1,11}$", y0);
  verificationcodeField = AddField("verificationcodeField", "请输入验证码", "^\\d{6}$", y0 + 44);
  verificationcodeField->SetFrame({16, y0 + 44, w - 32 - 130, 36});
  phoneNumBgView = std::make_shared<FilledView>(phoneNumField->frame(), Rgb255(245, 247, 248), "phoneNumBgView");
  verificationCodeBgView =
      std::make_shared<FilledView>(verificationcodeField->frame(), Rgb255(245, 247, 248), "verificationCodeBgView");
  auto self = Weak<QMBindPhoneCtrl>();
  getVerficationcodeBtn = AddButton("getVerficationcodeBtn", codeButtonNormalTitle, {w - 16 - 120, y0 + 44, 120, 36}, [self] {
    if (auto s = self.lock()) s->getVerficodeBtnClicked();
  });
  cancelButton = AddButton("cancelButton", "取消", {w / 2 - 130, y0 + 96, 110, 36}, [self] {
    if (auto s = self.lock()) s->cancelBtnClicked();
  });
  comfirmButton = AddButton("comfirmButton", "确定", {w / 2 + 20, y0 + 96, 110, 36}, [self] {
    if (auto s = self.lock()) s->comfirmBtnClicked();
  });
  for (const auto& b : {getVerficationcodeBtn, cancelButton, comfirmButton}) contentBgView->AddSubview(b);
}

void QMBindPhoneCtrl::viewDidLoad() {
  whitelineImgView->fill = Rgb255(227, 230, 229);
  scrollView->setAllowTouchEndEditing(true);
  auto self = Weak<QMBindPhoneCtrl>();
  phoneNumField->SetLeftImage("phone_number_logo.png", 40, 25);
  phoneNumField->keyboard = "numberPad";
  phoneNumField->returnKey = "Next";
  verificationcodeField->SetLeftImage("sdk_identifying_code_logo.png", 40, 20);
  verificationcodeField->keyboard = "numberPad";
  verificationcodeField->returnKey = "Done";
  for (const auto& f : {phoneNumField, verificationcodeField}) {
    std::weak_ptr<QMPatternTextField> field = f;
    f->AddClearButton(f == phoneNumField ? "clearButton" : "verItifyClearButton", [field] {
      if (auto x = field.lock()) x->text.clear();
    });
    f->didBeginEditing = [self, field] {
      auto s = self.lock();
      if (!s) return;
      s->EditingBegan(field.lock());
      if (field.lock() == s->phoneNumField) s->dealWithPhoneNmuberWithAddSeperateSign(false);
    };
    f->didEndEditing = [self] {
      if (auto s = self.lock()) s->EditingEnded();
    };
  }
  phoneNumField->shouldReturn = [self] {
    auto s = self.lock();
    if (s && validateMobile(s->phoneNumField->text)) {
      s->dealWithPhoneNmuberWithAddSeperateSign(true);
      s->phoneNumField->Resign();
      s->verificationcodeField->Focus();
    }
    return true;
  };
  verificationcodeField->shouldReturn = [self] {
    if (auto s = self.lock()) {
      s->verificationcodeField->Resign();
      s->comfirmBtnClicked();
    }
    return true;
  };
  gameAccountFIedl->color = "blue";
  gameAccountFIedl->text = LastUserValue("account").value_or("");
  if (!timer_)
    timer_ = std::make_unique<RepeatingTimer>(1.0, [self] {
      if (auto s = self.lock()) s->countForGetVeritifyCode();
    });
  timer_->pause();
}

void QMBindPhoneCtrl::viewDidDisappear(bool) { endCount(); }

bool QMBindPhoneCtrl::validateMobile(const std::string& text) { return ValidatorRules::validateMobile(text); }

void QMBindPhoneCtrl::dealWithPhoneNmuberWithAddSeperateSign(bool add) {
  std::string& t = phoneNumField->text;
  if (add) {
    if (t.size() != 11) return;
    t = t.substr(0, 3) + "-" + t.substr(3, 4) + "-" + t.substr(7, 4);
    SdkLog("the number is shown grouped");
    return;
  }
  std::string plain;
  for (char c : t)
    if (c != '-') plain.push_back(c);
  t = plain;
}

std::string QMBindPhoneCtrl::Number() const {
  std::string plain;
  for (char c : phoneNumField->text)
    if (c != '-') plain.push_back(c);
  return plain;
}

void QMBindPhoneCtrl::ShowCodeButton() {
  getVerficationcodeBtn->title = getVerficationcodeBtn->enabled ? codeButtonNormalTitle : codeButtonDisabledTitle;
}

void QMBindPhoneCtrl::startCount() {
  countdown = 300;
  if (timer_) timer_->resume();
}

void QMBindPhoneCtrl::countForGetVeritifyCode() {
  countdown = countdown - 1 < 1 ? 0 : countdown - 1;
  getVerficationcodeBtn->enabled = false;
  codeButtonDisabledTitle = std::to_string(countdown) + "秒后重新获取";
  if (countdown == 0) {
    if (timer_) timer_->pause();
    getVerficationcodeBtn->enabled = true;
    codeButtonNormalTitle = "获取验证码";
  }
  ShowCodeButton();
}

void QMBindPhoneCtrl::endCount() {
  countdown = 0;
  if (timer_) timer_->pause();
  getVerficationcodeBtn->enabled = true;
  ShowCodeButton();
}

std::pair<std::optional<std::string>, std::string> QMBindPhoneCtrl::CodeResultAlert(int64_t code) {
  const std::string t = "获得短信验证码失败";
  switch (code) {
    case 911: return {t, "短信次数已达上限"};
    case -1304: return {t, "该账号已绑定手机"};
    case -1303: return {t, "验证码错误"};
    case -1302: return {t, "手机号输入错误"};
    case -202: return {t, "无法连接主机，请稍后重试"};
    case -100: return {t, "账号不合法"};
    case -6: return {t, "该手机号达到绑定限制"};
    case -1: return {t, "5分钟内只能获得一次验证码，请稍后再试"};
    default: return {std::string("未知错误"), "未知错误"};
  }
}

std::pair<std::optional<std::string>, std::string> QMBindPhoneCtrl::BindResultAlert(int64_t code) {
  const std::string t = "绑定手机失败";
  switch (code) {
    case 1: return {std::string("绑定成功！"), "恭喜！绑定成功！"};
    case -1304: return {t, "该账号已绑定手机"};
    case -1303: return {t, "验证码错误"};
    case -1302: return {t, "手机号输入错误"};
    case -202: return {t, "无法连接主机，请稍后重试"};
    case -100: return {t, "传入参数不合规则"};
    case -6: return {t, "该手机号绑定超限"};
    case -1: return {t, "请稍后重试"};
    case 911: return {t, "短信次数已达上限"};
    default: return {std::string("未知错误"), "未知错误"};
  }
}

void QMBindPhoneCtrl::getVerficodeBtnClicked() {
  view()->EndEditing();
  const std::optional<std::string> account = LastUserValue("account"), password = LastUserValue("password");
  if (!account || account->empty() || !password || password->empty()) return;
  const std::string number = Number();
  if (number.empty()) {
    runQMTextAlertWithTitle(std::nullopt, "请输入绑定手机号！");
    return;
  }
  if (!validateMobile(number)) {
    runQMTextAlertWithTitle(std::string("输入错误提示"), "输入手机号有误！");
    return;
  }
  ShowProgress();
  auto self = Weak<QMBindPhoneCtrl>();
  VXQuillmoorUser::requestForSendMessageForBindMobilePhone(
      *account, *password, number,
      [self](const nlohmann::json& reply) {
        auto s = self.lock();
        if (!s) return;
        s->HideProgress();
        SdkLog("reset password JSON ---- " + reply.dump());
        s->getVerficationcodeBtn->enabled = true;
        s->ShowCodeButton();
        const int64_t code = reply.contains("resultCode") ? IntOf(reply, "resultCode") : 0;
        if (code == 1) {
          s->startCount();
          return;
        }
        const auto [title, message] = CodeResultAlert(code);
        s->runQMTextAlertWithTitle(title, message);
      },
      [self](const HttpError& error) {
        auto s = self.lock();
        if (!s) return;
        s->HideProgress();
        s->getVerficationcodeBtn->enabled = true;
        s->ShowCodeButton();
        SdkLog("error : " + std::to_string(error.code));
        s->TransportFailureAlert(error.code);
      });
}

void QMBindPhoneCtrl::comfirmBtnClicked() {
  const std::optional<std::string> account = LastUserValue("account"), password = LastUserValue("password");
  if (!account || !password) return;
  const std::string number = Number();
  if (number.empty()) {
    runQMTextAlertWithTitle(std::nullopt, "请输入绑定手机号！");
    return;
  }
  if (verificationcodeField->text.empty()) {
    runQMTextAlertWithTitle(std::nullopt, "请输验证码！");
    return;
  }
  if (!validateMobile(number)) {
    runQMTextAlertWithTitle(std::string("输入错误提示"), "输入手机号有误！");
    return;
  }
  view()->EndEditing();
  ShowProgress();
  auto self = Weak<QMBindPhoneCtrl>();
  VXQuillmoorUser::requestForBindMobilePhone(
      *account, *password, number, verificationcodeField->text,
      [self](const nlohmann::json& reply) {
        auto s = self.lock();
        if (!s) return;
        SdkLog("JSON ------ " + reply.dump());
        s->HideProgress();
        const int64_t code = reply.contains("resultCode") ? IntOf(reply, "resultCode") : 0;
        const auto [title, message] = BindResultAlert(code);
        s->ShowResult(code == 1, title, message);
      },
      [self](const HttpError& error) {
        auto s = self.lock();
        if (!s) return;
        SdkLog("error : " + std::to_string(error.code));
        s->RequestFailed(error.code);
      });
}

}  // namespace platform_sdk
