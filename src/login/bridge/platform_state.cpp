#include "login/bridge/platform_state.h"

#include <nlohmann/json.hpp>

#include "bundle/bundle.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "login/bridge/native_functions.h"
#include "ui/panel_manager.h"

void PlatformState::registerKeyBoardListenerIos() { ::registerKeyboardListener(); }

void PlatformState::removeKeyBoardListenerIos() { ::removeKeyboardListener(); }

void PlatformState::setMessageObjName(const std::string& objName) { ::vuvevSetMessageObjName(objName.c_str()); }

void PlatformState::VUVEVInit(const std::string&, const std::string& ext) { ::vuvevInit(ext.c_str()); }

void PlatformState::VUVEVLogin(const std::string&, const std::string& ext) { ::vuvevLogin(ext.c_str()); }

void PlatformState::onBindAccount(const std::string&, const std::string&) {
  engine::Debug::Log("onBindAccount");
  engine::Debug::Log("onBindAccount:1");
  ::vuvevBindAcount();
  engine::Debug::Log("onBindAccount:2");
}

void PlatformState::VUVEVCreateRole(const std::string&) {}

void PlatformState::onOpenUrl(const std::string& url, const std::string& ext) {
  engine::Debug::Log("onOpenUrl");
  engine::Debug::Log("onOpenUrl-ios");
  ::openWWWURL(url.c_str(), ext.c_str());
}

void PlatformState::VUVEVEnterGame(const std::string& json) { ::vuvevEnterGame(json.c_str()); }

void PlatformState::facebookShare(const std::string&, const std::string&, const std::string&) {}

void PlatformState::VUVEVLogout(const std::string&, const std::string&) { ::vuvevLogout(); }

void PlatformState::VUVEVUserCenter(const std::string& ext) { ::vuvevUserCenter(ext.c_str()); }

void PlatformState::VUVEVPay(const std::string&, const std::string& amount, const std::string& customInfo,
                             const std::string& productName, const std::string& productId, const std::string& ext) {
  ::vuvevPayWithAmount(amount.c_str(), customInfo.c_str(), productName.c_str(), productId.c_str(), ext.c_str());
}

void PlatformState::VUVEVEnterBBS(const std::string&) {}

void PlatformState::VUVEVExit(const std::string&) {}

void PlatformState::log(const std::string& tag, const std::string& msg) { engine::Debug::Log(tag + ":" + msg); }

void PlatformState::VUVEVLeavePlatformUI() { ::vuvevLeavePlatformUI(); }

void WP8PlatformState::VUVEVInit(const std::string& objName, const std::string&) {
  sendGameObjectMessage(objName, "onInitFinish", "");
}

void WP8PlatformState::VUVEVLogin(const std::string& objName, const std::string&) {
  LoginFinish onFinish = [objName](const std::string& uid, const std::string& token) {
    sendGameObjectMessage(objName, "onLoginFinish", LoginPayload(uid, token));
  };
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("on_finish", onFinish);
  PanelManager::Instance().ShowPopup(kLoginPopup, bundle);
}

void WP8PlatformState::VUVEVLogout(const std::string& objName, const std::string&) {
  sendGameObjectMessage(objName, "onLogoutFinish", "");
}

void WP8PlatformState::sendGameObjectMessage(const std::string& objName, const std::string& message,
                                             const std::string& param) {
  engine::GameObject* target = objName.empty() ? nullptr : engine::GameObject::Find(objName);
  if (!target) return;
  target->SendMessage(message, param);
}

std::string WP8PlatformState::LoginPayload(const std::string& uid, const std::string& token) {
  // Built as JSON, so a name with a quote in it still reads back as that name.
  nlohmann::ordered_json json;
  json["userId"] = uid;
  json["token"] = token;
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
