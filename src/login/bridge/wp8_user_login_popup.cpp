#include "login/bridge/wp8_user_login_popup.h"

#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "login/bridge/platform_interface.h"
#include "login/bridge/wp8_user_control.h"
#include "login/bridge/wp8_user_name_selector.h"
#include "login/bridge/wp8_user_protocol_popup.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "ui/overlay/toasts.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

std::string Value(const engine::Ref<uikit::UIInput>& input) { return input ? input->value() : std::string(); }

void SetValue(const engine::Ref<uikit::UIInput>& input, const std::string& value) {
  if (input) input->set_value(value);
}

}  // namespace

void WP8UserLoginPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_texturePattern);
  v.Visit(_LoginModule);
  v.Visit(_registerModule);
  v.Visit(_userName);
  v.Visit(_password);
  v.Visit(_btnUserNameMore);
  v.Visit(_userNameSelector);
  v.Visit(_userNameSelectorMask);
  v.Visit(_btnRememberPwd);
  v.Visit(_rememberPwdCheck);
  v.Visit(_btnForgetPwd);
  v.Visit(_btnGoToRegister);
  v.Visit(_btnLogin);
  v.Visit(_newUserName);
  v.Visit(_newPassword);
  v.Visit(_newPasswordConfirm);
  v.Visit(_btnFastRegister);
  v.Visit(_btnRegister);
  v.Visit(_btnClose);
}

void WP8UserLoginPopup::Start() {
  if (_userNameSelector) _userNameSelector->gameObject()->SetActive(false);
  Show(_userNameSelectorMask, false);
  uikit::OnClick(_userNameSelectorMask, this, &WP8UserLoginPopup::CloseSelector);
  engine::Ref<WP8UserLoginPopup> self(this);
  TextureLoader::Load<int>(
      kPattern,
      [self](engine::Texture2D* tex, int) {
        if (!tex) return;
        if (!self) {
          TextureLoader::Unload(tex);  // the popup went before its picture came
          return;
        }
        if (self->mPattern) TextureLoader::Unload(self->mPattern.get());
        self->mPattern = tex;
        if (self->_texturePattern) self->_texturePattern->set_mainTexture(tex);
      },
      0);
  uikit::OnClick(_btnUserNameMore, this, &WP8UserLoginPopup::onUserNameMore);
  uikit::OnClick(_btnRememberPwd, this, &WP8UserLoginPopup::onRememberPwd);
  if (_btnForgetPwd) uikit::UIEventListener::Get(_btnForgetPwd)->onClick = [](engine::GameObject*) {};
  uikit::OnClick(_btnGoToRegister, this, &WP8UserLoginPopup::onGoToRegister);
  uikit::OnClick(_btnLogin, this, &WP8UserLoginPopup::onLogin);
  uikit::OnClick(_btnClose, this, &WP8UserLoginPopup::onClose);
  uikit::OnClick(_btnFastRegister, this, &WP8UserLoginPopup::onFastRegister);
  uikit::OnClick(_btnRegister, this, &WP8UserLoginPopup::onRegister);
  if (_userNameSelector) {
    _userNameSelector->onSelected =
        engine::Bind(this, [](WP8UserLoginPopup* self, const std::string& name) { self->onUserNameSelected(name); });
  }
  PanelBase::Start();
}

void WP8UserLoginPopup::initialize(const BundlePtr& bundle) {
  mOnLoginFinish = bundle ? bundle->getValue<LoginFinish>("on_finish") : LoginFinish();
  WP8UserControl::Init();  // a second popup while one is open fails here
  mOwnsControl = true;
  onUserNameSelected(WP8UserControl::get_Instance()->getDefaultUser());
  Show(_LoginModule, true);
  Show(_registerModule, false);
}

void WP8UserLoginPopup::onUserNameSelected(const std::string& name) {
  if (name.empty()) return;
  CloseSelector();
  SetValue(_userName, name);
  WP8UserControl* control = WP8UserControl::get_Instance();
  const WP8UserData* saved = control ? control->getUser(name) : nullptr;
  if (!saved) return;
  SetValue(_password, saved->password);
  Show(_rememberPwdCheck, saved->savePassword);
}

bool WP8UserLoginPopup::selectorShown() const {
  return _userNameSelector && _userNameSelector->gameObject()->activeSelf();
}

bool WP8UserLoginPopup::remembered() const { return _rememberPwdCheck && _rememberPwdCheck->activeSelf(); }

void WP8UserLoginPopup::CloseSelector() {
  if (_userNameSelector) {
    _userNameSelector->Clear();
    _userNameSelector->gameObject()->SetActive(false);
  }
  Show(_userNameSelectorMask, false);
}

void WP8UserLoginPopup::onUserNameMore() {
  if (!_userNameSelector) return;
  if (selectorShown()) {
    CloseSelector();
    return;
  }
  _userNameSelector->gameObject()->SetActive(true);
  Show(_userNameSelectorMask, true);
  std::vector<std::string> names;
  if (WP8UserControl* control = WP8UserControl::get_Instance())
    for (const auto& [name, user] : control->getSavedUsers()) names.push_back(name);
  _userNameSelector->SetUserNames(names, Value(_userName));
  engine::GameObject* go = _userNameSelector->gameObject();
  go->transform()->set_localRotation(engine::Quaternion::Euler(0, 90, 0));
  uikit::TweenRotation::Begin(go, 0.18f, engine::Quaternion::identity());
}

void WP8UserLoginPopup::onRememberPwd() { Show(_rememberPwdCheck, !remembered()); }

void WP8UserLoginPopup::onGoToRegister() {
  WP8UserProtocolPopup::Finish onFinish = engine::Bind(this, [](WP8UserLoginPopup* self, bool accepted) {
    if (!accepted) return;
    Show(self->_LoginModule, false);
    Show(self->_registerModule, true);
  });
  PanelManager::Instance().ShowPopup(WP8UserProtocolPopup::kPath, WP8UserProtocolPopup::AnswerBundle(std::move(onFinish)));
}

void WP8UserLoginPopup::onLogin() {
  const std::string name = Value(_userName);
  const std::string password = Value(_password);
  if (name.empty()) {
    ToastKey("WP8Login_NoUserName");
    return;
  }
  if (password.empty()) {
    ToastKey("WP8Login_NoPassword");
    return;
  }
  WP8UserControl* control = WP8UserControl::get_Instance();
  if (!control) return;
  control->UserLogin(name, password,
                     engine::Bind(this, [password](WP8UserLoginPopup* self, const std::optional<std::string>& token) {
                       if (!token || token->empty()) return;
                       WP8UserControl* control = WP8UserControl::get_Instance();
                       if (!control) return;
                       // The name as the field holds it now.
                       const std::string current = Value(self->_userName);
                       if (!control->getUser(current)) {
                         const bool remember = self->remembered();
                         control->addUser(current, remember ? password : std::string(), remember);
                       }
                       control->setDefaultUser(current);
                       self->mFailedLogin = false;
                       LoginFinish onFinish = self->mOnLoginFinish;
                       PanelManager::Instance().ClosePopup(self->gameObject());
                       if (onFinish) onFinish(current, *token);
                     }));
}

void WP8UserLoginPopup::onRegister() {
  const std::string name = Value(_newUserName);
  const std::string password = Value(_newPassword);
  if (name.empty()) {
    ToastKey("WP8Login_NoUserName");
  } else if (password.empty()) {
    ToastKey("WP8Login_NoPassword");
  } else if (password != Value(_newPasswordConfirm)) {
    ToastKey("WP8Login_TwoPasswordsDonotMatch");
  } else {
    SendRegisterData(name, password);
  }
}

void WP8UserLoginPopup::SendRegisterData(const std::string& username, const std::string& password) {
  engine::Debug::Log("own account: registering " + username);
  WP8UserControl* control = WP8UserControl::get_Instance();
  if (!control) return;
  control->Register(username, password, engine::Bind(this, [username, password](WP8UserLoginPopup* self, bool ok) {
                      if (!ok) return;
                      SetValue(self->_userName, username);
                      SetValue(self->_password, password);
                      Show(self->_LoginModule, true);
                      Show(self->_registerModule, false);
                    }));
}

void WP8UserLoginPopup::onFastRegister() {
  WP8UserControl* control = WP8UserControl::get_Instance();
  if (!control) return;
  control->FastRegister(engine::Bind(this, [](WP8UserLoginPopup* self, const std::optional<std::string>& name,
                                              const std::optional<std::string>& password) {
    if (!name || !password || name->empty() || password->empty()) return;
    self->SendRegisterData(*name, *password);
  }));
}

void WP8UserLoginPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

void WP8UserLoginPopup::OnDestroy() {
  if (mPattern) TextureLoader::Unload(mPattern.get());
  mPattern.reset();
  if (mOwnsControl) WP8UserControl::DeInit();
  if (mFailedLogin)
    if (PlatFormInterface* bridge = PlatFormInterface::Existing())
      bridge->getUser()._pfstatus = PlatformUser::pf_unconnect;
  PanelBase::OnDestroy();
}
