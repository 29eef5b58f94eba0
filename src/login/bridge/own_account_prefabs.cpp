/*
 * Builds the login and agreement popups in code as trees of game objects and registers a builder
 * for each resource path. A builder creates the root, adds the popup component and then sets that
 * component's fields to the children it makes, so a new part needs both its object and its field.
 * Field and Selector serve the login popup. Register has to run before either path is loaded.
 */
#include "login/bridge/own_account_prefabs.h"

#include <string>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "login/bridge/wp8_user_login_popup.h"
#include "login/bridge/wp8_user_name_selector.h"
#include "login/bridge/wp8_user_protocol_popup.h"
#include "engine/box_collider.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_texture.h"

namespace OwnAccountPrefabs {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

// A text field of the account forms: at most 32 characters, shown as dots
// for a password, the hint while empty.
uikit::UIInput* Field(const char* name, GameObject* parent, Vector3 pos, const char* hint, bool password) {
  uikit::UIInput* input = prefab_kit::Input(name, parent, pos, 360, 4, OneLine(330, 6));
  input->set_defaultText(hint);
  input->characterLimit = 32;
  if (password) input->inputType = uikit::UIInput::InputType::Password;
  return input;
}

// Builds the account drop-down so that its parts hang down from y = 0. The background does so by
// its top pivot, the clip region and colliders by a centre half their height below zero. A changed
// height therefore needs a changed centre: a height of 150 goes with -75.
WP8UserNameSelector* Selector(GameObject* parent) {
  GameObject* root = Child("UserNameSelector", parent, {0, 122, 0});
  auto* selector = root->AddComponent<WP8UserNameSelector>();
  auto* bg = Sprite("Background", root, {0, 0, 0}, 360, 150, "dropdown_bg", 11);
  bg->set_rawPivot(uikit::Pivot::Top);  // hangs down from the selector
  selector->_Background = bg;
  GameObject* scroll = Child("ScrollPanel", root);
  auto* panel = scroll->AddComponent<uikit::UIPanel>();
  panel->set_depth(1);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // A centre of -71 and a height of 142 give a window from y = 0 to -142, so rows are cut off 8
  // units above the bottom edge of the 150 high background.
  panel->set_baseClipRegion({0, -71, 360, 142});
  auto* view = scroll->AddComponent<uikit::UIScrollView>();
  view->movement = uikit::UIScrollView::Movement::Vertical;
  selector->_ScrollPanel = panel;
  selector->_ScrollView = view;
  GameObject* item = Child("Item", scroll);
  auto* it = item->AddComponent<WP8UserNameItem>();
  it->_Height = 40;
  auto* box = item->AddComponent<engine::BoxCollider>();
  // The box covers y = 0 to -40, the full _Height of 40, so the whole row can be tapped. Change
  // the two together.
  box->center = {0, -20, 0};
  box->size = {360, 40, 0};
  it->_UserName = Label("Name", item, {}, OneLine(300, 13));
  it->_UserName->transform()->set_localPosition({0, -20, 0});
  it->_IsCurrent = Sprite("IsCurrent", item, {150, -20, 0}, 24, 24, "check_mark", 13)->gameObject();
  it->_SeperaterTop = Sprite("Seperater", item, {0, 0, 0}, 340, 2, "line", 12)->gameObject();
  // The selector gets this row inactive, so it does not show up as an entry of its own.
  item->SetActive(false);
  selector->_UserNameItem = it;
  GameObject* area = Child("ScrollCollider", root);
  auto* areaBox = area->AddComponent<engine::BoxCollider>();
  areaBox->center = {0, -75, 0};
  areaBox->size = {360, 150, 0};
  selector->_ScrollCollider = areaBox;
  return selector;
}

// Puts the login and register halves into one tree, so going from one to the other means toggling
// LoginModule and RegisterModule and needs no second prefab.
GameObject* BuildLoginPopup() {
  GameObject* root = GameObject::Create("WP8UserLoginPopup");
  auto* popup = root->AddComponent<WP8UserLoginPopup>();
  Mask("Mask", root, 0);
  GameObject* frame = Sprite("Background", root, {}, 560, 640, "popup_frame", 1)->gameObject();
  // The collider has the size of the frame, so a tap between the buttons lands on the frame.
  frame->AddComponent<engine::BoxCollider>()->size = {560, 640, 0};
  auto* pattern = Child("Pattern", root)->AddComponent<uikit::UITexture>();
  pattern->SetDimensions(540, 620);
  pattern->set_depth(2);
  popup->_texturePattern = pattern;
  popup->_btnClose = Button("BtnClose", root, {250, 290, 0}, 56, 56, "btn_close", 5);

  GameObject* login = Child("LoginModule", root);
  popup->_LoginModule = login;
  popup->_userName = Field("UserName", login, {-20, 150, 0}, "Account", false);
  // The saved accounts' list opens from it.
  popup->_btnUserNameMore = Button("BtnUserNameMore", login, {200, 150, 0}, 56, 56, "btn_common", 5, "More",
                                   OneLine(50, 6, 16));
  popup->_password = Field("Password", login, {-20, 70, 0}, "Password", true);
  GameObject* remember =
      Button("BtnRememberPwd", login, {-110, 0, 0}, 180, 48, "btn_common", 5, "Remember", OneLine(160, 6));
  popup->_btnRememberPwd = remember;
  popup->_rememberPwdCheck = Sprite("Check", remember, {-70, 0, 0}, 28, 28, "check_mark", 7)->gameObject();
  popup->_rememberPwdCheck->SetActive(false);  // a password is remembered only when asked
  popup->_btnForgetPwd =
      Button("BtnForgetPwd", login, {110, 0, 0}, 180, 48, "btn_common", 5, "Forgot?", OneLine(160, 6));
  popup->_btnLogin = Button("BtnLogin", login, {0, -100, 0}, 240, 70, "btn_common", 5, "Log in", OneLine(220, 6));
  popup->_btnGoToRegister =
      Button("BtnGoToRegister", login, {0, -200, 0}, 240, 56, "btn_common", 5, "New account", OneLine(220, 6));

  GameObject* reg = Child("RegisterModule", root);
  popup->_registerModule = reg;
  popup->_newUserName = Field("NewUserName", reg, {0, 150, 0}, "Account", false);
  popup->_newPassword = Field("NewPassword", reg, {0, 70, 0}, "Password", true);
  popup->_newPasswordConfirm = Field("NewPasswordConfirm", reg, {0, -10, 0}, "Password again", true);
  popup->_btnRegister = Button("BtnRegister", reg, {0, -100, 0}, 240, 70, "btn_common", 5, "Register", OneLine(220, 6));
  popup->_btnFastRegister =
      Button("BtnFastRegister", reg, {0, -200, 0}, 240, 56, "btn_common", 5, "Quick account", OneLine(220, 6));
  // Both halves use the same area, with their first field at y = 150, so they must not be active
  // together. The popup starts on the login half.
  reg->SetActive(false);

  // Depth 9 lies above the form's widgets, which go up to 7, and below the drop-down's background
  // at 11, so the mask covers the form but not the list.
  popup->_userNameSelectorMask = Mask("UserNameSelectorMask", root, 9);
  popup->_userNameSelector = Selector(root);
  return root;
}

GameObject* BuildProtocolPopup() {
  GameObject* root = GameObject::Create("WP8UserProtocolPopup");
  auto* popup = root->AddComponent<WP8UserProtocolPopup>();
  Mask("Mask", root, 0);
  // The scroll frame (500 x 400, built on "Center" at start) is the popup's ground: the agreement scrolls
  // between its title bar and the Accept button above its bottom roller.
  GameObject* center = Child("Center", root);
  constexpr int kTextWidth = 460, kTextHeight = 230;
  // With a height of 230 around y = 18 the text window runs from 133 down to -97. The Accept
  // button is 56 high at -140, so its top is at -112 and a gap of 15 remains.
  constexpr float kTextMiddle = 18;
  GameObject* body = Child("Body", center, {0, kTextMiddle, 0});
  auto* clip = body->AddComponent<uikit::UIPanel>();
  clip->set_depth(2);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, 0, static_cast<float>(kTextWidth), static_cast<float>(kTextHeight)});
  body->AddComponent<uikit::UIScrollView>();
  // The tap area and the clip region take their size from the same constants, so they stay equal
  // when the window is resized.
  Tappable(body, kTextWidth, kTextHeight);
  auto* content = Label("Content", body, {}, {.width = kTextWidth, .fontSize = 20, .depth = 3});
  content->set_rawPivot(uikit::Pivot::Top);
  // The top pivot placed 115 above the body's centre puts the first line at the upper edge of the
  // window. Longer text grows downwards and is reached by scrolling.
  content->transform()->set_localPosition({0, kTextHeight / 2.0f, 0});
  popup->_content = content;
  popup->_buttonAccept =
      Button("ButtonAccept", center, {0, -140, 0}, 200, 56, "btn_common", 5, "Accept", OneLine(180, 6));
  return root;
}

}  // namespace

// Passes the builder functions themselves, so no popup is built at this point.
void Register() {
  engine::Resources::RegisterPrefab(WP8UserLoginPopup::kPath, BuildLoginPopup);
  engine::Resources::RegisterPrefab(WP8UserProtocolPopup::kPath, BuildProtocolPopup);
}

}  // namespace OwnAccountPrefabs
