#include "login/screens/login_screen_prefabs.h"

#include <memory>

#include "engine/box_collider.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "login/bridge/bridge_hooks.h"
#include "login/screens/login_panel.h"
#include "login/screens/screen_parts.h"
#include "widgets/controls/button_common.h"

namespace LoginScreenPrefabs {
namespace {

using engine::GameObject;
using namespace login_screens;

// The bridge calls the login screen's setBtnStatus after a platform logout.
class LoginScreenBridgeHooks final : public BridgeHooks {
 public:
  bool SetLoginPanelBtnStatus() override {
    LoginPanel* panel = LoginPanel::Current();
    if (!panel) return false;
    panel->setBtnStatus();
    return true;
  }
};

GameObject* BuildLoginPanel() {
  GameObject* root = GameObject::Create("LoginPanel");
  auto* panel = root->AddComponent<LoginPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  Texture("Background", root, {}, 640, 960, 0);
  panel->topRightTex = Texture("topRightTex", root, {220, 380, 0}, 200, 200, 1);
  panel->logoEffectRoot = Child("logoEffectRoot", root, {0, 260, 0})->transform();
  panel->flowerEffectRoot = Child("flowerEffectRoot", root, {0, 0, 0})->transform();
  Sprite("Logo", root, {0, 260, 0}, 400, 200, 2, "login_logo");
  panel->textVersion = Label("textVersion", root, {-200, -455, 0}, "", 3, 220, 18);

  GameObject* select = Button("btnSelectServer", root, {0, -130, 0}, nullptr, 380, 64);
  panel->btnSelectServer = select;
  panel->textCurServer = Label("textCurServer", select, {-30, 0, 0}, "", 7, 260);
  panel->_serverTag = Sprite("_serverTag", select, {150, 0, 0}, 60, 30, 7, "txt_server_None")->gameObject();

  GameObject* enter = Button("btnLoginGame", root, {0, -250, 0}, "Enter game", 260, 84);
  enter->AddComponent<ButtonCommon>();
  panel->btnLoginGame = enter;
  panel->btnLoginPlatform = Button("btnLoginPlatform", root, {0, -250, 0}, "Log in", 260, 84);
  panel->btnLoginPlatform2 = Button("btnLoginPlatform2", root, {0, -350, 0}, "Start", 260, 84);
  panel->btnLoginPlatformWechat = Button("btnLoginPlatformWechat", root, {-140, -250, 0}, "WeChat", 240, 84);
  panel->btnLoginPlatformQQ = Button("btnLoginPlatformQQ", root, {140, -250, 0}, "QQ", 240, 84);
  panel->btnLogoutPlatform = Button("btnLogoutPlatform", root, {260, 430, 0}, "Log out", 100, 56);

  GameObject* account = Child("m_AccountTypeGo", root, {0, -60, 0});
  panel->m_AccountTypeGo = account;
  panel->m_AccountTypeLabel = Label("m_AccountTypeLabel", account, {}, "", 3, 400, 20);

  panel->labName = Input("labName", root, {0, 40, 0}, 360, 4);
  panel->labPwd = Input("labPwd", root, {0, -30, 0}, 360, 4);
  panel->labPwd->inputType = uikit::UIInput::InputType::Password;
  return root;
}

}  // namespace

void Register() {
  engine::Resources::RegisterPrefab(LoginPanel::kPath, BuildLoginPanel);
  BridgeServices::SetHooks(std::make_shared<LoginScreenBridgeHooks>());
}

}  // namespace LoginScreenPrefabs
