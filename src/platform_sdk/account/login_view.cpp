/*
 * Builds the login page in code, wires its fields and buttons, and hands what was typed to the
 * login manager once the checks pass. Load creates the views; awakeFromNib then attaches the
 * editing handlers and adds the account list. Saved accounts are read from the login manager when
 * needed, while the page keeps the selected row and the last keyboard frame. Editing the account
 * shows the list, still without height, and the keyboard's arrival gives it a height and rows.
 * Ending either field's editing hides and folds it again.
 */
#include "platform_sdk/account/login_view.h"

#include <algorithm>

#include "core/textutil/json_text.h"
#include "device/system_alerts.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_screens.h"

namespace platform_sdk {
namespace {

// Both the row layout and the list's height are computed from this, so they stay in step: 3
// accounts need 132 points.
constexpr float kRowHeight = 44;

// Reads a saved value as text: a plain scalar first, then a flag. A missing key and a value
// neither reader accepts both give an empty string, so callers can't tell them from a saved empty
// text.
std::string Field(const AccountRecord& r, const char* key) {
  auto it = r.find(key);
  if (it == r.end()) return {};
  if (auto text = textutil::JsonScalarText(*it)) return *text;
  return textutil::JsonFlagText(*it).value_or("");
}

// Only the text "1" counts as remembered; a record without the key counts as not remembered.
bool Remembered(const AccountRecord& r) { return Field(r, "rememberPWD") == "1"; }

}  // namespace

QMAccountListCell::QMAccountListCell(device::NativeRect frame) : device::Button(frame) {
  auto separator = std::make_shared<device::View>(device::NativeRect{0, 0, frame.width, 2}, "Separator");
  AddSubview(separator);
  accountChoseImageView = std::make_shared<device::ImageView>(device::NativeRect{20, 13, 19, 14});
  accountChoseImageView->name = "accountChoseImageView";
  AddSubview(accountChoseImageView);
  accountLabel = std::make_shared<device::Label>(device::NativeRect{50, 2, 200, 40});
  accountLabel->name = "accountLabel";
  accountLabel->color = "black";
  AddSubview(accountLabel);
}

// One counter for the whole process rather than one per page, so the version alert can clear it
// without holding on to a page.
int& QMLoginView::TapCounter() {
  static int taps = 0;
  return taps;
}

QMLoginView::QMLoginView(device::NativeRect frame) : QMAccountFormView(frame, "QMLoginView") { name = "QMLoginView"; }

std::shared_ptr<QMLoginView> QMLoginView::Load(bool portraitPhone, device::NativeRect rootBounds) {
  auto v = std::make_shared<QMLoginView>(LayoutFrame(portraitPhone, rootBounds, 400, 300));
  v->layoutName = portraitPhone ? "QMLoginView_Portrait" : "QMLoginView";
  const float w = v->frame().width, h = v->frame().height;
  // Centres the 300 by 270 panel: a 400 by 300 page gives left 50 and top 15. A page lower than
  // 270 would give a negative top, so the panel then starts at 0.
  const float left = (w - 300) / 2, top = std::max(0.0f, (h - 270) / 2);
  v->backgroundView = std::make_shared<device::View>(device::NativeRect{0, 0, w, h}, "Panel");
  v->backgroundView->name = "backgroundView";
  // Added first so that it lies behind the scroll view and everything the form puts in it.
  v->AddSubview(v->backgroundView);
  v->sdk_background_imageview = std::make_shared<device::ImageView>(device::NativeRect{0, 0, w, h}, "sdk_background.png");
  v->sdk_blur_imageView = std::make_shared<device::ImageView>(device::NativeRect{0, 0, w, h}, "sdk_blur_bg.png");
  v->backgroundView->AddSubview(v->sdk_background_imageview);
  v->backgroundView->AddSubview(v->sdk_blur_imageView);
  v->scrollView = std::make_shared<device::View>(device::NativeRect{0, 0, w, h}, "QMScrollView");
  v->scrollView->name = "scrollView";
  v->AddSubview(v->scrollView);
  v->contentBgView = std::make_shared<device::View>(device::NativeRect{left, top, 300, 270}, "View");
  v->contentBgView->name = "contentBgView";
  v->scrollView->AddSubview(v->contentBgView);
  v->sdk_logo_imageView = std::make_shared<device::ImageView>(device::NativeRect{90, 14, 120, 41}, "sdk_logo.png");
  v->contentBgView->AddSubview(v->sdk_logo_imageView);

  // The handlers below hold a plain pointer because the page owns the views that keep them; a
  // shared pointer would form a cycle and the page would never be freed.
  QMLoginView* self = v.get();
  v->accountInputBgView = std::make_shared<device::View>(device::NativeRect{0, 70, 300, 40}, "View");
  v->accountInputBgView->name = "accountInputBgView";
  v->contentBgView->AddSubview(v->accountInputBgView);
  // 260 wide, which leaves the last 40 points of the 300 wide row to the list button.
  v->sdk_account_textField = MakeFormatField("sdk_account_textField", {0, 0, 260, 40}, "user.png", kAccountPattern,
                                             "Next", "ASCII-capable", [self] { self->clearButtonClick(); });
  v->sdk_account_textField->placeholder = "请输入账号";
  v->accountInputBgView->AddSubview(v->sdk_account_textField);
  v->account_list_btn = std::make_shared<device::Button>(device::NativeRect{260, 5, 40, 30});
  v->account_list_btn->name = "account_list_btn";
  v->account_list_btn->action = [self] { self->account_list_btnClick(); };
  v->account_list_btn->AddSubview(std::make_shared<device::ImageView>(device::NativeRect{8, 8, 24, 14}, "selected_method.png"));
  v->accountInputBgView->AddSubview(v->account_list_btn);

  v->pwInputBgView = std::make_shared<device::View>(device::NativeRect{0, 120, 300, 40}, "View");
  v->pwInputBgView->name = "pwInputBgView";
  v->contentBgView->AddSubview(v->pwInputBgView);
  v->sdk_password_textField = MakeFormatField("sdk_password_textField", {0, 0, 300, 40}, "password_logo.png",
                                              kPasswordPattern, "Done", "default",
                                              [self] { self->passwordClearButtonClick(); });
  v->sdk_password_textField->placeholder = "请输入密码";
  v->sdk_password_textField->secure = true;
  v->pwInputBgView->AddSubview(v->sdk_password_textField);

  v->remeberPWBgView = std::make_shared<device::View>(device::NativeRect{0, 168, 300, 30}, "View");
  v->remeberPWBgView->name = "remeberPWBgView";
  v->contentBgView->AddSubview(v->remeberPWBgView);
  v->remeberPassWordBtn = std::make_shared<device::Button>(device::NativeRect{30, 0, 110, 30}, "记住密码");
  v->remeberPassWordBtn->name = "remeberPassWordBtn";
  v->remeberPassWordBtn->action = [self] { self->remeberPasswordButtonClick(); };
  v->remeberPWBgView->AddSubview(v->remeberPassWordBtn);
  v->remeberPasswordImage = std::make_shared<device::ImageView>(device::NativeRect{0, 3, 24, 24});
  v->remeberPasswordImage->name = "remeberPasswordImage";
  v->remeberPWBgView->AddSubview(v->remeberPasswordImage);
  v->forgetPasswordBtn = std::make_shared<device::Button>(device::NativeRect{200, 0, 100, 30});
  v->forgetPasswordBtn->name = "forgetPasswordBtn";
  v->forgetPasswordBtn->action = [self] { self->forgetPasswordBtnClick(); };
  v->remeberPWBgView->AddSubview(v->forgetPasswordBtn);

  v->buttonsBgView = std::make_shared<device::View>(device::NativeRect{0, 210, 300, 50}, "View");
  v->buttonsBgView->name = "buttonsBgView";
  v->contentBgView->AddSubview(v->buttonsBgView);
  // Three 90 point buttons with 15 point gaps fill the row: 3 * 90 + 2 * 15 = 300.
  v->registBtn = MakeActionButton("registBtn", {0, 0, 90, 44}, "快速注册", [self] { self->registBtnClick(); });
  v->phoneRegistBtn = MakeActionButton("phoneRegistBtn", {105, 0, 90, 44}, "手机注册", [self] { self->phoneRegistBtnClick(); });
  v->loginBtn = MakeActionButton("loginBtn", {210, 0, 90, 44}, "登录", [self] { self->loginBtnClick(); });
  v->buttonsBgView->AddSubview(v->registBtn);
  v->buttonsBgView->AddSubview(v->phoneRegistBtn);
  v->buttonsBgView->AddSubview(v->loginBtn);
  v->closeButton = std::make_shared<device::Button>(device::NativeRect{w - 40, 8, 32, 32}, "×");
  v->closeButton->name = "closeButton";
  v->closeButton->action = [self] { self->closeButtonClick(); };
  v->AddSubview(v->closeButton);
  // Must come after all the views above exist, since it dereferences both fields, the
  // forgotten-password button and the panels.
  v->awakeFromNib();
  return v;
}

void QMLoginView::awakeFromNib() {
  resetCenter();
  QMLoginView* self = this;
  sdk_account_textField->didBeginEditing = [self] {
    // The password field's end handler hides the list and clears the list button, so that field
    // has to finish before the list is shown and the button selected.
    self->sdk_password_textField->EndEditing();
    self->sdk_account_textField->clearButton->hidden = false;
    self->ShowList(true);
    // Finds the row of the typed account before the reload, so that the check mark is drawn on it.
    self->getSelectedIndexPathBeforeTableViewShow();
    self->account_list_btn->selected = true;
    // While the list still has height 0 this makes no rows; they come when the keyboard's frame
    // has set the height.
    self->ReloadList();
  };
  sdk_password_textField->didBeginEditing = [self] {
    self->sdk_account_textField->EndEditing();
    self->sdk_password_textField->clearButton->hidden = false;
    self->ShowList(false);
  };
  // Both fields share this handler. The height goes back to 0 so that the next showing starts
  // folded and takes its size from the keyboard again.
  for (const auto& f : {sdk_account_textField, sdk_password_textField}) {
    QMFormatTextField* field = f.get();
    field->didEndEditing = [self, field] {
      field->clearButton->hidden = true;
      self->ShowList(false);
      self->account_list_btn->selected = false;
      device::NativeRect t = self->_tableView->frame();
      self->_tableView->SetFrame({t.x, t.y, t.width, 0});
    };
  }
  // The next field is reached only with an acceptable account; otherwise the check has shown its
  // alert and the focus stays.
  sdk_account_textField->shouldReturn = [self] {
    if (self->checkAccountValidity(self->sdk_account_textField->text))
      Focus(self->sdk_account_textField, self->sdk_password_textField);
  };
  sdk_password_textField->shouldReturn = [self] {
    if (!self->checkPasswordValidity(self->sdk_password_textField->text)) return;
    self->sdk_password_textField->EndEditing();
    // Goes through the button's handler, so the full set of checks runs here too.
    self->loginBtnClick();
  };
  // The forgotten-password title: underlined over the button, which takes the taps.
  _colorTextLabel = MakeUnderlinedTitle(forgetPasswordBtn->bounds(), "忘记密码");
  forgetPasswordBtn->AddSubview(_colorTextLabel);
  ObserveKeyboard();
  // The hidden version display behind the logo; none upside down.
  TapCounter() = 0;
  // Orientation 1 has its own logo position, 3 and 4 share another. With any other value
  // logoButton stays null, so check it before use.
  const int o = interfaceOrientation();
  if (o == 1 || o == 3 || o == 4) {
    logoButton = std::make_shared<device::Button>(o == 1 ? device::NativeRect{170, 15, 110, 41}
                                                         : device::NativeRect{131, 14, 118, 41});
    logoButton->name = "logoButton";
    logoButton->action = [self] { self->logobuttonClick(); };
    AddSubview(logoButton);
  }
  // Comes last so that the list is the panel's topmost child and drops over the password row.
  initizalAccountList();
}

int QMLoginView::interfaceOrientation() const { return QMLoginManager::defaultManager().interfaceOrientation; }

// Returns a copy, so references into it are valid only while the caller keeps the vector, and a
// row number may no longer fit at a later call.
std::vector<AccountRecord> QMLoginView::accountListArray() const { return QMLoginManager::defaultManager().userLoginInfoArray; }

void QMLoginView::viewAppear() {
  QMView::viewAppear();
  resetCenter();
}

// The button's selected state is what login passes on; the picture only mirrors it. Change the
// switch through here so that the two can't disagree.
void QMLoginView::SetRemember(bool on) {
  remeberPassWordBtn->selected = on;
  remeberPasswordImage->image = on ? "remember_password_checked.png" : "remember_password_unchecked.png";
}

// Fills the form from the first saved account. Without any accounts the fields stay empty and the
// remember switch starts on.
void QMLoginView::initizalInputViewContent() {
  sdk_account_textField->text.clear();
  sdk_password_textField->text.clear();
  const std::vector<AccountRecord> accounts = accountListArray();
  if (accounts.empty()) {
    SetRemember(true);
    return;
  }
  const AccountRecord& newest = accounts.front();
  sdk_account_textField->text = Field(newest, "account");
  // A password present in a record that isn't marked as remembered is not filled in.
  if (Remembered(newest)) sdk_password_textField->text = Field(newest, "password");
  SetRemember(Remembered(newest));
}

// Checks run from the simplest to the strictest and stop at the first failure, so one attempt
// raises one alert.
bool QMLoginView::canLogin() {
  const std::string& a = sdk_account_textField->text;
  const std::string& p = sdk_password_textField->text;
  if (a.empty()) {
    Alert("请输入用户名！");
    return false;
  }
  if (p.empty()) {
    Alert("请输入密码！");
    return false;
  }
  // The shortest password let through to the rule check has 6 characters: "abcde" is refused here,
  // "abcdef" goes on.
  if (CharacterCount(p) <= 5) {
    Alert(kPasswordRuleAlert);
    return false;
  }
  return checkAccountValidity(a) && checkPasswordValidity(p);
}

// The rule function returns the reason for a refusal, or nothing when the account is acceptable.
// Used by the Return key as well as by canLogin.
bool QMLoginView::checkAccountValidity(const std::string& account) {
  if (std::optional<std::string> why = AccountRuleFailure(account)) {
    Alert(*why);
    return false;
  }
  return true;
}

bool QMLoginView::checkPasswordValidity(const std::string& password) {
  if (std::optional<std::string> why = PasswordRuleFailure(password)) {
    Alert(*why);
    return false;
  }
  return true;
}

// Editing ends only after the checks pass, so a refused tap on the button doesn't close the
// keyboard from here.
void QMLoginView::loginBtnClick() {
  if (!canLogin()) return;
  EndEditing();
  QMLoginManager::defaultManager().beginToLoginWithAccount(sdk_account_textField->text, sdk_password_textField->text,
                                                           remeberPassWordBtn->selected);
}

void QMLoginView::registBtnClick() {
  EndEditing();
  // No account or password is handed over, even if the form holds some.
  QMLoginScreens::Shared().runFastRegistWith(std::nullopt, std::nullopt);
}

void QMLoginView::phoneRegistBtnClick() {
  EndEditing();
  QMLoginScreens::Shared().runRegistView();
}

void QMLoginView::forgetPasswordBtnClick() {
  // Recovery needs an account to work on, but only emptiness is checked here, not the account
  // rules.
  if (sdk_account_textField->text.empty()) {
    Alert("用户名不能为空!");
    return;
  }
  EndEditing();
  QMLoginScreens::Shared().runVerifityCodeViewWithAccount(sdk_account_textField->text, std::nullopt);
}

void QMLoginView::remeberPasswordButtonClick() { SetRemember(!remeberPassWordBtn->selected); }

// Only the editing state is switched here. The account field's begin and end handlers show or hide
// the list and set this button to the same state.
void QMLoginView::account_list_btnClick() {
  account_list_btn->selected = !account_list_btn->selected;
  if (account_list_btn->selected) sdk_account_textField->BeginEditing();
  else sdk_account_textField->EndEditing();
}

// With the remember switch on, the password goes together with the account; with it off, a typed
// password stays. The selection is dropped because no row matches an empty account.
void QMLoginView::clearButtonClick() {
  sdk_account_textField->text.clear();
  if (remeberPassWordBtn->selected) sdk_password_textField->text.clear();
  clearSelectedIndexPath();
}

void QMLoginView::passwordClearButtonClick() { sdk_password_textField->text.clear(); }

// As the root page, closing means leaving login through the manager; over another page it only
// removes itself.
void QMLoginView::closeButtonClick() {
  EndEditing();
  if (isRootView) QMLoginManager::defaultManager().outOfLoginView();
  else removeFromSuperViewWithAnimation(false);
}

// The count is compared before it is raised: taps one to four read 0 to 3, the fifth reads 4 and
// shows the alert. Later taps read 5 and more and do nothing until the count is cleared.
void QMLoginView::logobuttonClick() {
  // The fifth tap since the counter was last cleared shows the version; only its button clears it.
  if (TapCounter()++ != 4) return;
  // The callback captures nothing, so it doesn't depend on this page still existing when the alert
  // is answered.
  device::SystemAlerts::Show({"", "VUVEV-V1.3.1", {"确定"}, [](int index) {
                                if (index == 0) TapCounter() = 0;
                              }});
}

void QMLoginView::initizalAccountList() {
  const device::NativeRect c = accountInputBgView->frame();
  // Starts 4 points above the account row's lower edge: with the row at y 70 and 40 high, the list
  // begins at 106. Height 0 keeps it folded until the keyboard's frame is known.
  _tableView = std::make_shared<device::View>(device::NativeRect{c.x, c.y + c.height - 4, c.width, 0}, "TableView");
  _tableView->name = "accountList";
  _tableView->hidden = true;
  auto background = std::make_shared<device::ImageView>(device::NativeRect{0, 0, c.width, 0}, "drop_down_list.png");
  background->name = "accountListBackground";
  // Has to stay the list's first child: ReloadList resizes the first child and removes all those
  // after it.
  _tableView->AddSubview(background);
  contentBgView->AddSubview(_tableView);
}

void QMLoginView::ShowList(bool shown) { _tableView->hidden = !shown; }

void QMLoginView::ReloadList() {
  // The background stays; the rows are made again from the saved accounts.
  std::vector<std::shared_ptr<device::View>> rows(_tableView->subviews().begin() + 1, _tableView->subviews().end());
  // Goes over a copy because removing a row changes the list's own children.
  for (const auto& r : rows) r->RemoveFromSuperview();
  const device::NativeRect t = _tableView->frame();
  _tableView->subviews().front()->SetFrame({0, 0, t.width, t.height});
  const std::vector<AccountRecord> accounts = accountListArray();
  for (size_t i = 0; i < accounts.size(); ++i) {
    const float y = static_cast<float>(i) * kRowHeight;
    // A row that starts inside the list is made even if it is cut off: at height 100 rows start at
    // 0, 44 and 88, and the one at 132 is left out.
    if (y >= t.height) break;  // a row off the list shows nothing
    auto cell = std::make_shared<QMAccountListCell>(device::NativeRect{0, y, t.width, kRowHeight});
    cell->name = "accountRow" + std::to_string(i);
    cell->accountLabel->text = Field(accounts[i], "account");
    cell->accountChoseImageView->image = selected_ && *selected_ == static_cast<int>(i) ? "select_account.png" : "";
    const int row = static_cast<int>(i);
    QMLoginView* self = this;
    // The handler keeps the row number, not the record; chooseRow looks the account up again when
    // it is tapped.
    cell->action = [self, row] { self->chooseRow(row); };
    _tableView->AddSubview(cell);
  }
}

// Selects the first saved account equal to the typed text. With no text, no accounts or no match
// the selection stays as it was.
void QMLoginView::getSelectedIndexPathBeforeTableViewShow() {
  const std::string& typed = sdk_account_textField->text;
  const std::vector<AccountRecord> accounts = accountListArray();
  if (typed.empty() || accounts.empty()) return;
  for (size_t i = 0; i < accounts.size(); ++i)
    if (Field(accounts[i], "account") == typed) {
      setSelectedIndexPath(static_cast<int>(i));
      return;
    }
}

// Only stores the row. The check mark moves at the next ReloadList, which callers run themselves.
void QMLoginView::setSelectedIndexPath(std::optional<int> row) {
  if (row == selected_) return;
  selected_ = row;
}

void QMLoginView::clearSelectedIndexPath() {
  selected_.reset();
  // A hidden list can wait, since it is reloaded when the account field starts editing.
  if (!_tableView->hidden) ReloadList();
}

void QMLoginView::chooseRow(int row) {
  const std::vector<AccountRecord> accounts = accountListArray();
  // The row number dates from when the list was drawn and the accounts are read afresh, so it may
  // be out of range by now.
  if (row < 0 || row >= static_cast<int>(accounts.size())) return;
  setSelectedIndexPath(row);
  const AccountRecord& r = accounts[static_cast<size_t>(row)];
  sdk_account_textField->text = Field(r, "account");
  // Cleared before the test, so that the previous account's password can't remain beside an
  // account whose own isn't remembered.
  sdk_password_textField->text.clear();
  if (Remembered(r)) sdk_password_textField->text = Field(r, "password");
  SetRemember(Remembered(r));
  ReloadList();
}

void QMLoginView::keyboardWillShow(device::NativeRect keyboardEnd) {
  // Stored before the base class runs, because Lifted takes no argument and reads the frame from
  // here.
  keyboard_end_ = keyboardEnd;
  QMAccountFormView::keyboardWillShow(keyboardEnd);
}

void QMLoginView::Lifted() { resetAccountListTableViewFrameWithKeyBoardFrame(keyboard_end_); }

void QMLoginView::keyboardWillHide() {
  QMAccountFormView::keyboardWillHide();
  ShowList(false);
}

void QMLoginView::resetAccountListTableViewFrameWithKeyBoardFrame(device::NativeRect keyboardEnd) {
  // Relies on the list having been shown first; a keyboard raised for the password field leaves it
  // folded.
  if (_tableView->hidden) return;
  const device::NativeRect f = WindowFrame(*sdk_account_textField);
  const device::NativeRect s = device::KeyWindow::Shared().screen();
  const float k = getKeyBoardHeight(keyboardEnd);
  // The screen's sides are passed as shorter and longer, so their order doesn't depend on how the
  // device is held.
  const float space = ListFreeSpace(interfaceOrientation(), SystemVersion(), f, std::min(s.width, s.height),
                                    std::max(s.width, s.height), k);
  // The extra 4 points make up for the list's overlap with the account row. With 3 accounts and
  // 100 points free, the height is min(104, 132) = 104.
  float height = std::min(space + 4, static_cast<float>(accountListArray().size()) * kRowHeight);
  const device::NativeRect t = _tableView->frame();
  const device::NativeRect c = accountInputBgView->frame();
  const float top = c.y + c.height - 4;
  // The list's top is in the content panel; the page's height bounds it in page points.
  const float topInPage = top + contentBgView->frame().y + scrollView->frame().y;
  // Keeps the list inside the page: with top 106, the panel at y 15 and the scroll view at 0, it
  // starts at 121, so a 300 high page leaves at most 179.
  if (topInPage + height > frame().height) height = frame().height - topInPage;
  if (height < 0) height = 0;
  _tableView->SetFrame({t.x, top, c.width, height});
  // Must follow SetFrame, since the new height decides which rows are made.
  ReloadList();
}

}  // namespace platform_sdk
