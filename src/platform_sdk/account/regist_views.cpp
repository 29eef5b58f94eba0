/*
 * Builds two registration pages entirely in code and connects their fields and buttons to the
 * login manager and the login screens. Load creates the page, its rows and its buttons, then calls
 * awakeFromNib, which uses those controls and so must run last; viewAppear readies the page for
 * showing. The first page tests only that both fields are filled before passing them to the
 * verification code page. The second checks account and password against the rules and registers
 * through QMLoginManager, with its confirm button's enabled state following the terms tick.
 */
#include "platform_sdk/account/regist_views.h"

#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

// The button's selected flag is the state and the image only follows it, so code that sets the
// flag directly must keep the picture in step itself.
bool TermsRow::Toggle() {
  serviceRuleChoseBtn->selected = !serviceRuleChoseBtn->selected;
  serviceRuleChoseImageView->image =
      serviceRuleChoseBtn->selected ? "remember_password_checked.png" : "remember_password_unchecked.png";
  return serviceRuleChoseBtn->selected;
}

// Builds the row with the box ticked. `chose` runs on a tap of the box and is expected to call
// Toggle, since the box does not invert itself; `open` runs on a tap of the terms button.
TermsRow AddTermsRow(device::View& content, float y, std::function<void()> chose, std::function<void()> open) {
  TermsRow row;
  row.serviceRuleBgView = AddRow(content, "serviceRuleBgView", y, 30);
  row.serviceRuleChoseBtn = std::make_shared<device::Button>(device::NativeRect{0, 0, 30, 30});
  row.serviceRuleChoseBtn->name = "serviceRuleChoseBtn";
  row.serviceRuleChoseBtn->selected = true;
  row.serviceRuleChoseBtn->action = std::move(chose);
  // The mark starts as the checked picture to match selected = true above. It sits centred in the
  // 30-wide button: 4 + 22 + 4 = 30.
  row.serviceRuleChoseImageView =
      std::make_shared<device::ImageView>(device::NativeRect{4, 4, 22, 22}, "remember_password_checked.png");
  row.serviceRuleChoseImageView->name = "serviceRuleChoseImageView";
  row.serviceRuleBtn = std::make_shared<device::Button>(device::NativeRect{36, 0, 264, 30});
  row.serviceRuleBtn->name = "serviceRuleBtn";
  row.serviceRuleBtn->action = std::move(open);
  row.serviceRuleBgView->AddSubview(row.serviceRuleChoseBtn);
  row.serviceRuleBgView->AddSubview(row.serviceRuleChoseImageView);
  row.serviceRuleBgView->AddSubview(row.serviceRuleBtn);
  return row;
}

// The title, the account row and the password row both registration pages share.
template <class View>
device::View& AddAccountForm(View& v, const char* titleText, const char* accountHint) {
  // The field callbacks hold a plain pointer because the view owns the fields that own them; a
  // shared pointer here would form a cycle and the page would never be freed.
  View* self = &v;
  device::View& content = *v.parts.contentBgView;
  auto title = std::make_shared<device::Label>(device::NativeRect{0, 50, 300, 20}, titleText);
  title->name = "titleLabel";
  title->color = "black";
  content.AddSubview(title);
  v.accountBgView = AddRow(content, "accountBgView", 76);
  v.accountTextField = MakeFormatField("accountTextField", {0, 0, 300, 40}, "user.png", kAccountPattern, "Next",
                                       "ASCII-capable", [self] { self->clearButtonClick(); });
  v.accountTextField->placeholder = accountHint;
  v.accountBgView->AddSubview(v.accountTextField);
  // The password field is made here but not added to its row: each Load adds it afterwards, which
  // lets the second page set `secure` first. The rows start at 76 and 124, so a 40-high field
  // leaves a gap of 8.
  v.passwordBgView = AddRow(content, "passwordBgView", 124);
  v.passwordTextField = MakeFormatField("passwordTextField", {0, 0, 300, 40}, "password_logo.png", kPasswordPattern,
                                        "Done", "default", [self] { self->passwordClearButtonClick(); });
  v.passwordTextField->placeholder = "请设置密码（6~31位）";
  return content;
}

QMRegistView::QMRegistView(device::NativeRect frame) : QMAccountFormView(frame, "QMRegistView") { name = "QMRegistView"; }

// Returns a page that is fully wired but not yet attached to a parent; the caller owns it. The
// button callbacks use a plain pointer for the same reason as the field callbacks.
std::shared_ptr<QMRegistView> QMRegistView::Load(bool portraitPhone, device::NativeRect rootBounds) {
  auto v = std::make_shared<QMRegistView>(LayoutFrame(portraitPhone, rootBounds, 400, 300));
  v->layoutName = portraitPhone ? "QMRegistView_Portrait" : "QMRegistView";
  QMRegistView* self = v.get();
  v->parts = AddPageParts(*v, 280);
  device::View& content = AddAccountForm(*v, "手机号注册", "请输入手机号");
  v->passwordBgView->AddSubview(v->passwordTextField);
  v->terms = AddTermsRow(content, 172, [self] { self->serviceRuleChoseBtnClick(); },
                         [self] { self->serviceRuleBtnClick(); });
  v->terms.serviceRuleBtn->title = "我已阅读并同意羽沼服务条款";
  v->buttonsBgView = AddRow(content, "buttonsBgView", 214, 50);
  // Three buttons of 90 with gaps of 15 fill the 300-wide row: 0 to 90, 105 to 195, 210 to 300.
  v->backButton = MakeActionButton("backButton", {0, 0, 90, 44}, "返回", [self] { self->backButtonClick(); });
  v->handInRegistBtn = MakeActionButton("handInRegistBtn", {105, 0, 90, 44}, "快速注册", [self] { self->handInRegistBtnClick(); });
  v->phoneRegistBtn = MakeActionButton("phoneRegistBtn", {210, 0, 90, 44}, "下一步", [self] { self->phoneRegistClick(); });
  v->buttonsBgView->AddSubview(v->backButton);
  v->buttonsBgView->AddSubview(v->handInRegistBtn);
  v->buttonsBgView->AddSubview(v->phoneRegistBtn);
  // Needs the fields and the terms row in place, since it dereferences them without a null check.
  v->awakeFromNib();
  return v;
}

void QMRegistView::awakeFromNib() {
  resetCenter();
  SdkLog("0000000::::::{" + std::to_string(center_.x) + ", " + std::to_string(center_.y) + "}");
  LinkFields({accountTextField, passwordTextField}, {false, true});
  QMRegistView* self = this;
  // Return moves on to the password without checking the account, unlike on the second page.
  accountTextField->shouldReturn = [self] { Focus(self->accountTextField, self->passwordTextField); };
  passwordTextField->shouldReturn = [self] { self->passwordTextField->EndEditing(); };
  terms.serviceRuleChoseBtn->selected = true;
  terms.serviceRuleBtn->AddSubview(std::make_shared<device::ImageView>(device::NativeRect{0, 0, 20, 20}, "agreement.png"));
  ObserveKeyboard();
}

// Only the password is emptied, so an account typed earlier is still there when the page is shown
// again.
void QMRegistView::viewAppear() {
  passwordTextField->text.clear();
  resetCenter();
}

// Clearing the account drops the password too, so one typed for the old account is not left beside
// a new one.
void QMRegistView::clearButtonClick() {
  accountTextField->text.clear();
  passwordTextField->text.clear();
}

void QMRegistView::passwordClearButtonClick() { passwordTextField->text.clear(); }

void QMRegistView::serviceRuleChoseBtnClick() {
  const bool on = terms.Toggle();
  SdkLog("selected  " + std::to_string(on ? 1 : 0));
}

void QMRegistView::serviceRuleBtnClick() {
  EndEditing();
  QMLoginScreens::Shared().runSerViceRuleView();
}

void QMRegistView::phoneRegistClick() { getVerifityCodeForRegest(); }

// Stops at the first empty field, account before password, so one tap raises at most one alert.
// The texts go on exactly as typed.
void QMRegistView::getVerifityCodeForRegest() {
  if (accountTextField->text.empty()) {
    Alert("请输入用户名！");
    return;
  }
  if (passwordTextField->text.empty()) {
    Alert("请输入密码！");
    return;
  }
  EndEditing();
  QMLoginScreens::Shared().runVerifityCodeViewWithAccount(accountTextField->text, passwordTextField->text);
}

// Asks for a proposed account and uses nothing typed on this page.
void QMRegistView::handInRegistBtnClick() {
  EndEditing();
  QMLoginManager::defaultManager().getRandomPassport();
}

void QMRegistView::backButtonClick() {
  EndEditing();
  removeFromSuperViewWithAnimation(false);
}

void QMRegistView::checkPasswordValidity(const std::string& password) {
  // The character count equals the byte count only when every character takes one byte: "abc123"
  // gives 6 and 6, while "密码1" gives 3 characters in 7 bytes and raises the alert. A space raises
  // it as well.
  const bool ascii = CharacterCount(password) == password.size();
  if (!ascii || password.find(' ') != std::string::npos) Alert(kPasswordRuleAlert);
}

QMFastRegistView::QMFastRegistView(device::NativeRect frame) : QMAccountFormView(frame, "QMFastRegistView") {
  name = "QMFastRegistView";
}

std::shared_ptr<QMFastRegistView> QMFastRegistView::Load(bool portraitPhone, device::NativeRect rootBounds) {
  auto v = std::make_shared<QMFastRegistView>(LayoutFrame(portraitPhone, rootBounds, 400, 300));
  v->layoutName = portraitPhone ? "QMFastRegistView_Portrait" : "QMFastRegistView";
  QMFastRegistView* self = v.get();
  v->parts = AddPageParts(*v, 280);
  device::View& content = AddAccountForm(*v, "快速注册", "请输入账号");
  // Hides the typed password; the first page leaves its field readable.
  v->passwordTextField->secure = true;
  v->passwordBgView->AddSubview(v->passwordTextField);
  v->terms = AddTermsRow(content, 172, [self] { self->serviceRuleChoseBtnClick(); },
                         [self] { self->serviceRuleBtnClick(); });
  v->buttonsBgView = AddRow(content, "buttonsBgView", 214, 50);
  v->cancelRegistBtn = MakeActionButton("cancelRegistBtn", {0, 0, 140, 44}, "取消", [self] { self->cancelRegistBtnClick(); });
  v->ensureRegistBtn = MakeActionButton("ensureRegistBtn", {160, 0, 140, 44}, "注册并登录", [self] { self->ensureRegistBtnClick(); });
  v->buttonsBgView->AddSubview(v->cancelRegistBtn);
  v->buttonsBgView->AddSubview(v->ensureRegistBtn);
  // Comes after the confirm button and the terms button exist: awakeFromNib enables the one and
  // lays the terms text over the other.
  v->awakeFromNib();
  return v;
}

void QMFastRegistView::awakeFromNib() {
  resetCenter();
  SdkLog("0000000::::::{" + std::to_string(center_.x) + ", " + std::to_string(center_.y) + "}");
  LinkFields({accountTextField, passwordTextField}, {false, false});
  QMFastRegistView* self = this;
  // The keyboard moves on only when the account passes; otherwise the alert has been shown and the
  // focus stays for a correction.
  accountTextField->shouldReturn = [self] {
    if (self->checkAccountValidity(self->accountTextField->text)) Focus(self->accountTextField, self->passwordTextField);
  };
  // Return on a valid password acts as a tap on the confirm button, but calls the handler
  // directly, so the button being disabled does not block this path.
  passwordTextField->shouldReturn = [self] {
    if (!self->checkPasswordValidity(self->passwordTextField->text)) return;
    self->passwordTextField->EndEditing();
    self->ensureRegistBtnClick();
  };
  // The tick and the confirm button must start in agreement, because from here on the button's
  // state is set only from Toggle's result.
  terms.serviceRuleChoseBtn->selected = true;
  ensureRegistBtn->enabled = true;
  // The terms text: underlined, left-aligned, over the terms button, which takes the taps.
  colorTextLabel = MakeUnderlinedTitle(terms.serviceRuleBtn->bounds(), "确认即遵守羽沼服务条款");
  terms.serviceRuleBtn->AddSubview(colorTextLabel);
  ObserveKeyboard();
}

void QMFastRegistView::viewAppear() {
  resetCenter();
  passwordTextField->text.clear();
  // The name comes through a callback that may run after the page is gone, so it holds the page
  // weakly; the cast then gives null and the reply is only logged. This relies on the page being
  // owned by a shared pointer, as Load makes it.
  std::weak_ptr<device::View> weak = weak_from_this();
  QMLoginManager::defaultManager().fetchfastRegistpassportName([weak](const std::optional<std::string>& name) {
    SdkLog("获取随机账号 : " + name.value_or(""));
    // The reply replaces whatever the field holds, and no name empties it.
    if (auto* v = dynamic_cast<QMFastRegistView*>(weak.lock().get())) v->accountTextField->text = name.value_or("");
  });
}

// The optional is kept as given, so none and an empty account stay distinct here although the
// field looks the same for both.
void QMFastRegistView::setFastRegistAccount(const std::optional<std::string>& account) {
  fastRegistAccount = account;
  accountTextField->text = account.value_or("");
}

void QMFastRegistView::setFastRegistPassWord(const std::optional<std::string>& password) {
  fastRegistPassWord = password;
  passwordTextField->text = password.value_or("");
}

void QMFastRegistView::clearButtonClick() {
  accountTextField->text.clear();
  passwordTextField->text.clear();
}

void QMFastRegistView::passwordClearButtonClick() { passwordTextField->text.clear(); }

void QMFastRegistView::serviceRuleChoseBtnClick() { ensureRegistBtn->enabled = terms.Toggle(); }

void QMFastRegistView::serviceRuleBtnClick() {
  EndEditing();
  QMLoginScreens::Shared().runSerViceRuleView();
}

void QMFastRegistView::cancelRegistBtnClick() {
  EndEditing();
  removeFromSuperViewWithAnimation(false);
}

// Each failed check shows its own alert and returns at once, so the order decides which message
// the user sees: account first, then password, emptiness before the rules.
bool QMFastRegistView::canRegist() {
  const std::string& a = accountTextField->text;
  const std::string& p = passwordTextField->text;
  if (a.empty()) {
    Alert("请输入用户名！");
    return false;
  }
  if (!checkAccountValidity(a)) return false;
  if (p.empty()) {
    Alert("请输入密码！");
    return false;
  }
  // Counts characters, not bytes: five are refused and six pass, and two Chinese characters count
  // as 2 although they take 6 bytes.
  if (CharacterCount(p) <= 5) {
    Alert("密码设定不能低于6位!");
    return false;
  }
  return checkPasswordValidity(p);
}

// The rule function returns the reason for a refusal, or none when the account is fine; showing
// that reason is a side effect callers rely on, so they add no alert.
bool QMFastRegistView::checkAccountValidity(const std::string& account) {
  if (std::optional<std::string> why = AccountRuleFailure(account)) {
    Alert(*why);
    return false;
  }
  return true;
}

bool QMFastRegistView::checkPasswordValidity(const std::string& password) {
  if (std::optional<std::string> why = PasswordRuleFailure(password)) {
    Alert(*why);
    return false;
  }
  return true;
}

// Reached from the button and from the password field's return key. The input is checked before
// the terms, so mistakes are reported even while the box is unticked.
void QMFastRegistView::ensureRegistBtnClick() {
  if (!canRegist()) return;
  EndEditing();
  // The terms not agreed: the confirm button is off, and the return key stops here too.
  if (!ensureRegistBtn->enabled) return;
  // By now both texts have passed canRegist and the box is ticked.
  QMLoginManager::defaultManager().beginToRegistForFastRegist(accountTextField->text, passwordTextField->text);
}

}  // namespace platform_sdk
