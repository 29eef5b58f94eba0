#pragma once
// The own-account login popup: log in with a saved or typed account, register
// a new one (after the user agreement) or let the service make one. A
// successful login hands (account name, token) to "on_finish" and closes the
// popup; closing it without one leaves the platform user disconnected.
#include <functional>
#include <string>

#include "engine/texture.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_texture.h"

class WP8UserNameSelector;

class WP8UserLoginPopup : public PanelBase {
 public:
  using LoginFinish = std::function<void(const std::string& uid, const std::string& token)>;
  static constexpr const char* kPath = "panels/WP8UserLoginPopup";
  static constexpr const char* kPattern = "textures/backgrounds/pattern_taohua.png";

  WP8UserLoginPopup() = default;
  WP8UserLoginPopup(const WP8UserLoginPopup&) = default;

  engine::Ref<uikit::UITexture> _texturePattern;
  engine::Ref<engine::GameObject> _LoginModule;
  engine::Ref<engine::GameObject> _registerModule;
  engine::Ref<uikit::UIInput> _userName;
  engine::Ref<uikit::UIInput> _password;
  engine::Ref<engine::GameObject> _btnUserNameMore;
  engine::Ref<WP8UserNameSelector> _userNameSelector;
  engine::Ref<engine::GameObject> _userNameSelectorMask;
  engine::Ref<engine::GameObject> _btnRememberPwd;
  engine::Ref<engine::GameObject> _rememberPwdCheck;
  engine::Ref<engine::GameObject> _btnForgetPwd;
  engine::Ref<engine::GameObject> _btnGoToRegister;
  engine::Ref<engine::GameObject> _btnLogin;
  engine::Ref<uikit::UIInput> _newUserName;
  engine::Ref<uikit::UIInput> _newPassword;
  engine::Ref<uikit::UIInput> _newPasswordConfirm;
  engine::Ref<engine::GameObject> _btnFastRegister;
  engine::Ref<engine::GameObject> _btnRegister;
  engine::Ref<engine::GameObject> _btnClose;

  void initialize(const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "WP8UserLoginPopup"; }

  void onUserNameSelected(const std::string& name);
  void onUserNameMore();
  void onRememberPwd();
  void onGoToRegister();
  void onLogin();
  void onRegister();
  void onFastRegister();
  void SendRegisterData(const std::string& username, const std::string& password);
  void onClose();

  bool selectorShown() const;
  bool remembered() const;
  bool failedLogin() const { return mFailedLogin; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CloseSelector();

  LoginFinish mOnLoginFinish;
  bool mFailedLogin = true;
  bool mOwnsControl = false;
  engine::Ref<engine::Texture2D> mPattern;
};
