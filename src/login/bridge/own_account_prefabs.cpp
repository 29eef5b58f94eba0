#include "login/bridge/own_account_prefabs.h"

#include <string>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "login/bridge/wp8_user_login_popup.h"
#include "login/bridge/wp8_user_name_selector.h"
#include "login/bridge/wp8_user_protocol_popup.h"
#include "engine/box_collider.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace OwnAccountPrefabs {
namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Child(const char* name, GameObject* parent, Vector3 pos = {}) {
  GameObject* go = GameObject::Create(name, parent->transform());
  go->transform()->set_localPosition(pos);
  return go;
}

uikit::UILabel* Label(const char* name, GameObject* parent, const std::string& text, int depth, int width = 300) {
  auto* label = Child(name, parent)->AddComponent<uikit::UILabel>();
  label->SetDimensions(width, 30);
  label->set_fontSize(24);
  label->set_depth(depth);
  label->set_text(text);
  return label;
}

uikit::UISprite* Sprite(const char* name, GameObject* parent, Vector3 pos, int w, int h, int depth, const char* sprite) {
  auto* s = Child(name, parent, pos)->AddComponent<uikit::UISprite>();
  s->SetDimensions(w, h);
  s->set_depth(depth);
  s->set_spriteName(sprite);
  return s;
}

// A full-screen catcher: whatever lies below it gets no touch.
GameObject* Mask(const char* name, GameObject* parent, int depth) {
  GameObject* go = Child(name, parent);
  auto* w = go->AddComponent<uikit::UIWidget>();
  w->SetDimensions(2000, 2000);
  w->set_depth(depth);
  go->AddComponent<engine::BoxCollider>()->size = {2000, 2000, 0};
  return go;
}

GameObject* Button(const char* name, GameObject* parent, Vector3 pos, const char* caption, int w = 200, int h = 64) {
  GameObject* go = Sprite(name, parent, pos, w, h, 5, "btn_common")->gameObject();
  go->AddComponent<engine::BoxCollider>()->size = {static_cast<float>(w), static_cast<float>(h), 0};
  if (caption) Label("Label", go, caption, 6, w - 20);
  return go;
}

uikit::UIInput* Input(const char* name, GameObject* parent, Vector3 pos, const char* hint, bool password) {
  GameObject* go = Sprite(name, parent, pos, 360, 56, 4, "input_frame")->gameObject();
  go->AddComponent<engine::BoxCollider>()->size = {360, 56, 0};
  auto* input = go->AddComponent<uikit::UIInput>();
  input->label = Label("Text", go, "", 6, 330);
  input->set_defaultText(hint);
  input->characterLimit = 32;
  if (password) input->inputType = uikit::UIInput::InputType::Password;
  return input;
}

WP8UserNameSelector* Selector(GameObject* parent) {
  GameObject* root = Child("UserNameSelector", parent, {0, 122, 0});
  auto* selector = root->AddComponent<WP8UserNameSelector>();
  auto* bg = Sprite("Background", root, {0, 0, 0}, 360, 150, 11, "dropdown_bg");
  bg->set_rawPivot(uikit::Pivot::Top);  // hangs down from the selector
  selector->_Background = bg;
  GameObject* scroll = Child("ScrollPanel", root);
  auto* panel = scroll->AddComponent<uikit::UIPanel>();
  panel->set_depth(1);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, -71, 360, 142});
  auto* view = scroll->AddComponent<uikit::UIScrollView>();
  view->movement = uikit::UIScrollView::Movement::Vertical;
  selector->_ScrollPanel = panel;
  selector->_ScrollView = view;
  GameObject* item = Child("Item", scroll);
  auto* it = item->AddComponent<WP8UserNameItem>();
  it->_Height = 40;
  auto* box = item->AddComponent<engine::BoxCollider>();
  box->center = {0, -20, 0};
  box->size = {360, 40, 0};
  it->_UserName = Label("Name", item, "", 13, 300);
  it->_UserName->transform()->set_localPosition({0, -20, 0});
  it->_IsCurrent = Sprite("IsCurrent", item, {150, -20, 0}, 24, 24, 13, "check_mark")->gameObject();
  it->_SeperaterTop = Sprite("Seperater", item, {0, 0, 0}, 340, 2, 12, "line")->gameObject();
  item->SetActive(false);
  selector->_UserNameItem = it;
  GameObject* area = Child("ScrollCollider", root);
  auto* areaBox = area->AddComponent<engine::BoxCollider>();
  areaBox->center = {0, -75, 0};
  areaBox->size = {360, 150, 0};
  selector->_ScrollCollider = areaBox;
  return selector;
}

GameObject* BuildLoginPopup() {
  GameObject* root = GameObject::Create("WP8UserLoginPopup");
  auto* popup = root->AddComponent<WP8UserLoginPopup>();
  Mask("Mask", root, 0);
  GameObject* frame = Sprite("Background", root, {}, 560, 640, 1, "popup_frame")->gameObject();
  frame->AddComponent<engine::BoxCollider>()->size = {560, 640, 0};
  auto* pattern = Child("Pattern", root)->AddComponent<uikit::UITexture>();
  pattern->SetDimensions(540, 620);
  pattern->set_depth(2);
  popup->_texturePattern = pattern;
  popup->_btnClose = Button("BtnClose", root, {250, 290, 0}, nullptr, 56, 56);

  GameObject* login = Child("LoginModule", root);
  popup->_LoginModule = login;
  popup->_userName = Input("UserName", login, {-20, 150, 0}, "Account", false);
  popup->_btnUserNameMore = Button("BtnUserNameMore", login, {200, 150, 0}, nullptr, 56, 56);
  popup->_password = Input("Password", login, {-20, 70, 0}, "Password", true);
  GameObject* remember = Button("BtnRememberPwd", login, {-110, 0, 0}, "Remember", 180, 48);
  popup->_btnRememberPwd = remember;
  popup->_rememberPwdCheck = Sprite("Check", remember, {-70, 0, 0}, 28, 28, 7, "check_mark")->gameObject();
  popup->_rememberPwdCheck->SetActive(false);  // a password is remembered only when asked
  popup->_btnForgetPwd = Button("BtnForgetPwd", login, {110, 0, 0}, "Forgot?", 180, 48);
  popup->_btnLogin = Button("BtnLogin", login, {0, -100, 0}, "Log in", 240, 70);
  popup->_btnGoToRegister = Button("BtnGoToRegister", login, {0, -200, 0}, "New account", 240, 56);

  GameObject* reg = Child("RegisterModule", root);
  popup->_registerModule = reg;
  popup->_newUserName = Input("NewUserName", reg, {0, 150, 0}, "Account", false);
  popup->_newPassword = Input("NewPassword", reg, {0, 70, 0}, "Password", true);
  popup->_newPasswordConfirm = Input("NewPasswordConfirm", reg, {0, -10, 0}, "Password again", true);
  popup->_btnRegister = Button("BtnRegister", reg, {0, -100, 0}, "Register", 240, 70);
  popup->_btnFastRegister = Button("BtnFastRegister", reg, {0, -200, 0}, "Quick account", 240, 56);
  reg->SetActive(false);

  popup->_userNameSelectorMask = Mask("UserNameSelectorMask", root, 9);
  popup->_userNameSelector = Selector(root);
  return root;
}

GameObject* BuildProtocolPopup() {
  GameObject* root = GameObject::Create("WP8UserProtocolPopup");
  auto* popup = root->AddComponent<WP8UserProtocolPopup>();
  Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  Sprite("Background", center, {}, 560, 760, 1, "popup_frame");
  auto* content = Label("Content", center, "", 3, 480);
  content->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
  content->set_rawPivot(uikit::Pivot::Top);
  content->transform()->set_localPosition({0, 300, 0});
  popup->_content = content;
  popup->_buttonAccept = Button("ButtonAccept", center, {0, -320, 0}, "Accept", 240, 70);
  return root;
}

}  // namespace

void Register() {
  engine::Resources::RegisterPrefab(WP8UserLoginPopup::kPath, BuildLoginPopup);
  engine::Resources::RegisterPrefab(WP8UserProtocolPopup::kPath, BuildProtocolPopup);
}

}  // namespace OwnAccountPrefabs
