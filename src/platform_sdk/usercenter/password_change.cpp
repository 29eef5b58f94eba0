#include "platform_sdk/usercenter/password_change.h"

#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/user_api.h"
#include "platform_sdk/usercenter/tab_bar.h"

namespace platform_sdk {
namespace {

const char* kRule = "密码为长度为6~31字符，不能包含汉字，或空格！";

}  // namespace

QMPasswordChangeCtrl::QMPasswordChangeCtrl(std::string nibName)
    : QMFormPage("QMPasswordChangeCtrl", std::move(nibName), "修改密码", "修改密码失败，请稍后重试！") {}

void QMPasswordChangeCtrl::loadView() {
  BuildFrame();
  const float y0 = 52;
  originalPwdField = AddField("originalPwdField", "请输入原始密码", "^.{6,31}$", y0);
  curnewPwdField = AddField("curnewPwdField", "请输入新密码", "^.{6,31}$", y0 + 44);
  renewPwdField = AddField("renewPwdField", "请再次输入新密码", "^.{6,31}$", y0 + 88);
  originalPwdBgView = std::make_shared<FilledView>(originalPwdField->frame(), Rgb255(245, 247, 248), "originalPwdBgView");
  curnewPwdBgView = std::make_shared<FilledView>(curnewPwdField->frame(), Rgb255(245, 247, 248), "curnewPwdBgView");
  renewPwdBgView = std::make_shared<FilledView>(renewPwdField->frame(), Rgb255(245, 247, 248), "renewPwdBgView");
  const float w = contentBgView->frame().width;
  auto self = Weak<QMPasswordChangeCtrl>();
  cancelBtnClicked = AddButton("cancelButton", "取消", {w / 2 - 130, y0 + 140, 110, 36}, [self] {
    if (auto s = self.lock()) s->cancenBtnClicked();
  });
  confirmBtnClicked = AddButton("confirmButton", "确定", {w / 2 + 20, y0 + 140, 110, 36}, [self] {
    if (auto s = self.lock()) s->commitBtnClicked();
  });
  contentBgView->AddSubview(cancelBtnClicked);
  contentBgView->AddSubview(confirmBtnClicked);
}

void QMPasswordChangeCtrl::viewDidLoad() {
  whitelineImgView->fill = Rgb255(227, 230, 229);
  scrollView->setAllowTouchEndEditing(true);
  auto self = Weak<QMPasswordChangeCtrl>();
  const std::shared_ptr<QMPatternTextField> fields[] = {originalPwdField, curnewPwdField, renewPwdField};
  const char* clears[] = {"originalPwdClearButton", "curnewPwdClearButton", "newPwdClearButton"};
  for (size_t i = 0; i < 3; ++i) {
    const std::shared_ptr<QMPatternTextField>& f = fields[i];
    std::weak_ptr<QMPatternTextField> field = f;
    f->SetLeftImage("password_logo.png", 40, 25);
    f->secure = true;  // a password shows masked, typed or not
    f->returnKey = "Next";
    f->AddClearButton(clears[i], [field] {
      if (auto x = field.lock()) x->text.clear();
    });
    f->didBeginEditing = [self, field] {
      if (auto s = self.lock()) s->EditingBegan(field.lock());
    };
    f->didEndEditing = [self, field] {
      if (auto s = self.lock()) s->EditingEnded();
      if (auto x = field.lock()) x->secure = true;
    };
  }
  renewPwdField->returnKey = "Done";
  originalPwdField->shouldReturn = [self] {
    if (auto s = self.lock()) {
      s->originalPwdField->Resign();
      s->curnewPwdField->Focus();
    }
    return true;
  };
  curnewPwdField->shouldReturn = [self] {
    auto s = self.lock();
    if (s && s->checkPasswordValidity(s->curnewPwdField->text)) {
      s->curnewPwdField->Resign();
      s->renewPwdField->Focus();
    }
    return true;
  };
  renewPwdField->shouldReturn = [self] {
    auto s = self.lock();
    if (s && s->checkPasswordValidity(s->renewPwdField->text)) {
      s->renewPwdField->Resign();
      s->commitBtnClicked();
    }
    return true;
  };
}

void QMPasswordChangeCtrl::viewWillAppear(bool) {
  if (QMTabBarController* bar = UserCenterTabBar(*this))
    if (bar->bgView) bar->bgView->hidden = true;
  gameAccountLabel->color = "blue";
  gameAccountLabel->text = LastUserValue("account").value_or("");
}

bool QMPasswordChangeCtrl::checkPasswordValidity(const std::string& text) {
  if (!PasswordRuleHolds(text)) {
    runQMTextAlertWithTitle(std::nullopt, kRule);
    return false;
  }
  return true;
}

bool QMPasswordChangeCtrl::canResetPassword() {
  const std::string& old = originalPwdField->text;
  const std::string& now = curnewPwdField->text;
  const std::string& again = renewPwdField->text;
  const char* empty = old.empty() ? "请输入原始密码!" : now.empty() ? "请输入新密码!" : again.empty() ? "请输入确认密码!" : nullptr;
  if (empty) {
    runQMTextAlertWithTitle(std::nullopt, empty);
    return false;
  }
  if (CharacterCount(now) < 6 || CharacterCount(again) < 6) {
    runQMTextAlertWithTitle(std::nullopt, kRule);
    return false;
  }
  if (!checkPasswordValidity(now) || !checkPasswordValidity(again)) return false;
  if (now != again) {
    runQMTextAlertWithTitle(std::string("输入错误提示！"), "新密码与确认密码不一致！");
    return false;
  }
  return true;
}

std::pair<std::optional<std::string>, std::string> QMPasswordChangeCtrl::ResultAlert(int64_t code) {
  const std::string failed = "修改密码失败";
  switch (code) {
    case 104: return {std::string("修改密码成功！"), "恭喜！修改密码成功"};
    case -1: return {failed, "请稍后重试"};
    case -100: return {failed, "传入参数不合规则"};
    case -200: return {failed, "系统错误"};
    case -1201: return {failed, "帐号不存在"};
    case -1202: return {failed, "帐号不合法"};
    case -1402: return {failed, "原始密码不正确"};
    case -1406: return {failed, "账号不存在"};
    case -1407: return {std::string("帐号已存在"), "帐号已存在"};
    case -11000: return {failed, "非法ip调用"};
    default: return {std::string("未知错误"), "未知错误"};
  }
}

void QMPasswordChangeCtrl::commitBtnClicked() {
  if (!canResetPassword()) return;
  view()->EndEditing();
  const std::optional<std::string> account = LastUserValue("account");
  if (!account || account->empty()) {
    SdkWarn("no remembered account to change the password of; nothing is sent");
    return;
  }
  const std::string newPassword = curnewPwdField->text;
  ShowProgress();
  auto self = Weak<QMPasswordChangeCtrl>();
  VXQuillmoorUser::requestForDirectlyChangePassword(
      *account, originalPwdField->text, newPassword,
      [self, account = *account, newPassword](const nlohmann::json& reply) {
        const int64_t code = reply.contains("resultCode") ? IntOf(reply, "resultCode") : 0;
        // The server has the new password now, whether or not the page is still there.
        if (code == 104) resavePasswordWithAccount(account, newPassword);
        auto s = self.lock();
        if (!s) return;
        s->HideProgress();
        SdkLog("reset password JSON ---- " + reply.dump());
        const auto [title, message] = ResultAlert(code);
        s->ShowResult(code == 104, title, message);
      },
      [self](const HttpError& error) {
        if (auto s = self.lock()) s->RequestFailed(error.code);
      });
}

void QMPasswordChangeCtrl::resavePasswordWithAccount(const std::string& account, const std::string& password) {
  QMLoginManager::defaultManager().resetPasswordWithAccount(account, password);
}

}  // namespace platform_sdk
