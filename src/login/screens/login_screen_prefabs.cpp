/*
 * Builds the screens of the login road in code and registers each builder under the path its
 * screen is opened by. A builder makes a root object, adds the screen's component, lays the
 * widgets out beneath it and stores them in the component's fields. Those fields are the link
 * between layout and behaviour, so a widget that is renamed, moved or dropped here must still
 * match what the component expects. Positions are relative to the parent, with the root at the
 * centre of a 640 by 960 picture. Register hands over the functions themselves, not finished
 * objects.
 */
#include "login/screens/login_screen_prefabs.h"

#include <memory>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "login/screens/choose_default_hero_panel.h"
#include "login/screens/choose_server_popup.h"
#include "login/screens/login_notice_popup.h"
#include "login/screens/login_panel.h"
#include "login/screens/share.h"
#include "login/screens/vie_role_panel.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "ui/data_textures/data_textures.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/focus_sprite.h"

namespace LoginScreenPrefabs {
namespace {

using engine::GameObject;
using namespace prefab_kit;

// The login picture by its path (the background table's first row names it too):
// the screen opens before the tables are read.
constexpr const char* kLoginBackground = "textures/backgrounds/login";

// All buttons of the screen are built here, for each edition and each state, and they partly share
// the same place. The panel switches them on and off as the login moves on, so a new button needs
// a place in that switching too.
GameObject* BuildLoginPanel() {
  GameObject* root = GameObject::Create("LoginPanel");
  auto* panel = root->AddComponent<LoginPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  Texture("Background", root, {}, 640, 960, 0)->gameObject()->AddComponent<UITextureSpecify>()->image =
      kLoginBackground;
  panel->topRightTex = Texture("topRightTex", root, {220, 380, 0}, 200, 200, 1);
  panel->logoEffectRoot = Child("logoEffectRoot", root, {0, 260, 0})->transform();
  panel->flowerEffectRoot = Child("flowerEffectRoot", root, {0, 0, 0})->transform();
  Sprite("Logo", root, {0, 260, 0}, 400, 200, "login_logo", 2);
  panel->textVersion = Label("textVersion", root, {-200, -455, 0}, OneLine(220, 3, 18));

  GameObject* select = Button("btnSelectServer", root, {0, -130, 0}, 380, 64, "btn_common", 5);
  panel->btnSelectServer = select;
  panel->textCurServer = Label("textCurServer", select, {-30, 0, 0}, OneLine(260, 7));
  // Starts with the neutral picture; a recommended server, for example, turns it into
  // txt_server_Recommend. The field keeps the object and not the sprite, so the sprite has to stay
  // on this very object to be found there.
  panel->_serverTag = Sprite("_serverTag", select, {150, 0, 0}, 60, 30, "txt_server_None", 7)->gameObject();

  GameObject* enter =
      Button("btnLoginGame", root, {0, -250, 0}, 260, 84, "btn_common", 5, "Enter game", OneLine(240, 6));
  enter->AddComponent<ButtonCommon>();
  panel->btnLoginGame = enter;
  // Stands exactly where btnLoginGame stands, because one takes the other's place once the user is
  // logged in. Showing both would lay two captions over each other.
  panel->btnLoginPlatform =
      Button("btnLoginPlatform", root, {0, -250, 0}, 260, 84, "btn_common", 5, "Log in", OneLine(240, 6));
  panel->btnLoginPlatform2 =
      Button("btnLoginPlatform2", root, {0, -350, 0}, 260, 84, "btn_common", 5, "Start", OneLine(240, 6));
  // The two messenger buttons share a line: 240 wide at -140 and 140, they run from -260 to -20
  // and from 20 to 260.
  panel->btnLoginPlatformWechat =
      Button("btnLoginPlatformWechat", root, {-140, -250, 0}, 240, 84, "btn_common", 5, "WeChat", OneLine(220, 6));
  panel->btnLoginPlatformQQ =
      Button("btnLoginPlatformQQ", root, {140, -250, 0}, 240, 84, "btn_common", 5, "QQ", OneLine(220, 6));
  panel->btnLogoutPlatform =
      Button("btnLogoutPlatform", root, {260, 430, 0}, 100, 56, "btn_common", 5, "Log out", OneLine(80, 6));

  GameObject* account = Child("m_AccountTypeGo", root, {0, -60, 0});
  panel->m_AccountTypeGo = account;
  panel->m_AccountTypeLabel = Label("m_AccountTypeLabel", account, {}, OneLine(400, 3, 20));

  // The own-account fields are built even for editions that hide them, since the panel still fills
  // them with the remembered name and password.
  panel->labName = Input("labName", root, {0, 40, 0}, 360, 4, OneLine(330, 5));
  panel->labPwd = Input("labPwd", root, {0, -30, 0}, 360, 4, OneLine(330, 5));
  panel->labPwd->inputType = uikit::UIInput::InputType::Password;
  return root;
}

// The popup is a clipped scroll view with one template row, from which the rows of the notices are
// copied. Text, picture and button all hang on that row, so a change to it shows in each notice.
GameObject* BuildLoginNoticePopup() {
  GameObject* root = GameObject::Create("LoginNoticePopup");
  auto* popup = root->AddComponent<LoginNoticePopup>();
  Mask("Mask", root, 0);
  GameObject* offset = Child("Offset", root);
  Sprite("Background", offset, {}, 520, 700, "popup_frame", 1);
  GameObject* scroll = Child("Scroll", offset, {0, 0, 0});
  auto* clip = scroll->AddComponent<uikit::UIPanel>();
  clip->set_depth(1);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // Centred on the scroll object, the region reaches from 260 down to -260. The items start at
  // 250, which leaves 10 units below the top edge.
  clip->set_baseClipRegion({0, 0, 480, 520});
  scroll->AddComponent<uikit::UIScrollView>()->movement = uikit::UIScrollView::Movement::Vertical;
  GameObject* items = Child("Items", scroll, {0, 250, 0});
  GameObject* row = Child("noticePrefab", items);
  auto* item = row->AddComponent<LoginNoticeItem>();
  auto* text = Label("textContent", row, {-220, 0, 0}, OneLine(440, 3, 22));
  // With its pivot at the top left and a height that follows the text, the label grows downwards
  // from a fixed corner. At x -220 and 440 wide it ends at 220, which leaves 20 units to each side
  // of the clip.
  text->set_rawPivot(uikit::Pivot::TopLeft);
  text->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
  item->textContent = text;
  item->image = Texture("image", row, {-220, 0, 0}, 100, 100, 3);
  item->image->set_rawPivot(uikit::Pivot::TopLeft);
  // The offset is kept on the item as well as used for the button's first place, so both start
  // from the same value.
  item->buttonOffset = {160, -30, 0};
  item->buttonGo = Button("buttonGo", row, item->buttonOffset, 120, 48, "btn_common", 4, "Open", OneLine(100, 5));
  item->bottomLine = Sprite("bottomLine", row, {0, -4, 0}, 460, 2, "line", 2)->gameObject();
  // The heights added for a row differ by 10 units, depending on whether it has lines.
  item->heightOffsetWithLines = 70;
  item->heightOffsetWithoutLines = 60;
  // Only its copies show: the template row with its empty text and link never appears.
  row->SetActive(false);
  popup->noticePrefab = item;
  popup->buttonOK = Button("buttonOK", offset, {0, -310, 0}, 200, 64, "btn_common", 5, "OK", OneLine(180, 6));
  return root;
}

// Inside the scroll frame (ChooseServerPopup::kFrameHeight high, its title's plate from 355 up
// and its close button from 350): the current server and the filter on one line under the
// title, the list of two columns below them, between the frame's sides and above its roller.
GameObject* BuildChooseServerPopup() {
  GameObject* root = GameObject::Create("ChooseServerPopup");
  auto* popup = root->AddComponent<ChooseServerPopup>();
  Mask("Mask", root, 0);
  popup->_frameRoot = Child("_frameRoot", root)->transform();
  // The current server and the filter button both stand at 290, above the list, which starts at
  // 210.
  popup->mCurrentServer = Child("mCurrentServer", root, {0, 290, 0})->transform();
  GameObject* filter =
      Button("_filterButton", root, {130, 290, 0}, 180, 48, "btn_common", 5, "My roles", OneLine(120, 6));
  popup->_filterButton = filter;
  popup->_filterState = Sprite("_filterState", filter, {-70, 0, 0}, 28, 28, "check_mark", 7);
  GameObject* scroll = Child("ScrollView", root, {0, -70, 0});
  auto* clip = scroll->AddComponent<uikit::UIPanel>();
  clip->set_depth(1);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The scroll object sits at -70, so the region covers 210 down to -350 on the screen. Within it
  // the first row's centre is at 240; at 70 high its top is at 275, five units under the edge at
  // 280.
  clip->set_baseClipRegion({0, 0, 480, 560});
  scroll->AddComponent<uikit::UIScrollView>()->movement = uikit::UIScrollView::Movement::Vertical;
  // The first line's rows stand just under the clip's top edge.
  popup->_content = Child("_content", scroll, {0, 240, 0})->transform();

  // The template hangs under the root and not under _content, so it is never counted as a row of
  // the list.
  GameObject* item = Child("itemPrefab", root);
  auto* row = item->AddComponent<ServerListItemPrefab>();
  // This is the distance from row to row, not the picture's size. Two columns take 472 of the
  // clip's 480 units, and the picture of 228 by 62 leaves gaps of 8 both ways.
  row->itemSize = {236, 70};
  Sprite("Background", item, {}, 228, 62, "server_item_bg", 3);
  // As large as the picture, so a tap in the gap between two rows picks neither.
  item->AddComponent<engine::BoxCollider>()->size = {228, 62, 0};
  // The widths are tight: the role mark ends at -84, the name runs from -80 to 48 and the tag
  // starts at 52. A wider name would run into one of its neighbours.
  row->textContent = Label("textContent", item, {-16, 0, 0}, OneLine(128, 5, 22));
  row->role = Sprite("role", item, {-96, 0, 0}, 24, 24, "server_role", 5)->gameObject();
  row->_serverTag = Sprite("_serverTag", item, {80, 0, 0}, 56, 28, "txt_server_None", 5);
  item->SetActive(false);
  popup->itemPrefab = row;
  return root;
}

// Makes both gender buttons alike. The "select" and "collider" children are stored in no field, so
// code that needs them has to find them by name under the button; the names must stay the same for
// both.
GameObject* GenderButton(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption) {
  GameObject* button = Button(name, parent, pos, 180, 72, "btn_common", 5, caption, OneLine(160, 6));
  // Larger than the button by 5 units on each side, so it shows as a rim around it.
  Sprite("select", button, {}, 190, 82, "gender_select", 4);
  Sprite("collider", button, {0, -46, 0}, 60, 12, "gender_marker", 4);
  return button;
}

GameObject* BuildChooseDefaultHeroPanel() {
  GameObject* root = GameObject::Create("ChooseDefaultHeroPanel");
  auto* panel = root->AddComponent<ChooseDefaultHeroPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  GameObject* top = Child("AnchorTop", root, {0, 380, 0});
  panel->AnchorTop = top;
  panel->topRightTex = Texture("topRightTex", top, {220, 0, 0}, 200, 200, 1);
  GameObject* center = Child("Center", root);
  panel->Center = center;
  // Switched off from the start; it does nothing until other code enables it.
  center->AddComponent<FocusSprite>()->set_enabled(false);
  GameObject* icons = Child("IconRoot", center, {0, 70, 0});
  icons->AddComponent<uikit::UIWidget>()->SetDimensions(520, 560);
  // The touch area is 520 wide while the pictures are 400, so a touch up to 60 units beside the
  // hero still lands on it.
  icons->AddComponent<engine::BoxCollider>()->size = {520, 560, 0};
  panel->IconRoot = icons;
  // Both heroes fill the same box, so a change of gender swaps the picture without moving it. They
  // must keep equal places and sizes.
  panel->mFemale = Texture("mFemale", center, {0, 70, 0}, 400, 560, 2);
  panel->mMale = Texture("mMale", center, {0, 70, 0}, 400, 560, 2);
  panel->buttonFemale = GenderButton("buttonFemale", center, {-120, -250, 0}, "Consort");
  panel->buttonMale = GenderButton("buttonMale", center, {120, -250, 0}, "Prince");
  GameObject* bottom = Child("AnchorBottom", root, {0, -350, 0});
  panel->AnchorBottom = bottom;
  GameObject* controls = Child("CreateRoleRoot", bottom);
  // Name field, dice and submit button share this parent, so they can be shown or hidden together.
  // Their places count from AnchorBottom: the submit button at -70 stands at -420 on the screen.
  panel->CreateRoleRoot = controls;
  panel->mRoleName = Input("mRoleName", controls, {-60, 0, 0}, 300, 4, OneLine(270, 5));
  panel->buttonRandom = Button("buttonRandom", controls, {150, 0, 0}, 80, 56, "btn_common", 5, "Dice", OneLine(60, 6));
  GameObject* submit =
      Button("buttonSubmit", controls, {0, -70, 0}, 260, 64, "btn_common", 5, "Enter the palace", OneLine(240, 6));
  submit->AddComponent<ButtonCommon>();
  panel->buttonSubmit = submit;
  GameObject* mask = Mask("maskCollider", root, 50);
  panel->maskCollider = mask->GetComponent<engine::BoxCollider>();
  // The mask covers the whole panel at a high depth. Its collider stays off until the panel wants
  // to block input; left on, it would catch the touches meant for the buttons beneath.
  panel->maskCollider->enabled = false;
  GameObject* effect = Child("EffectNode", root);
  effect->SetActive(false);
  panel->EffectNode = effect;
  // Has the same box as the two hero pictures, so it can take their place without a jump. It stays
  // hidden until it is needed.
  panel->defaultRole = Texture("defaultRole", root, {0, 70, 0}, 400, 560, 3);
  panel->defaultRole->gameObject()->SetActive(false);
  return root;
}

GameObject* BuildVieRolePanel() {
  GameObject* root = GameObject::Create("VieRolePanel");
  auto* panel = root->AddComponent<VieRolePanel>();
  panel->mStyle = PopupStyle::FullScreen;
  panel->topRightTex = Texture("topRightTex", root, {220, 380, 0}, 200, 200, 1);
  // As on the role creation screen: the hero stands in the middle (the breathing keeps the
  // picture's foot where the box's is), the name, the opening time and Back below it.
  panel->mRoleTex = Texture("mRoleTex", root, {0, 70, 0}, 400, 560, 2);
  // The hero's box ends at 70 - 280 = -210. The name at -250, the tip at -300 and the button at
  // -390 follow below it without touching the picture.
  panel->mRoleName = Label("mRoleName", root, {0, -250, 0}, OneLine(300, 4, 28));
  panel->mTip = Label("mTip", root, {0, -300, 0}, OneLine(520, 4, 22));
  panel->buttonSubmit = Button("buttonSubmit", root, {0, -390, 0}, 240, 64, "btn_common", 5, "Back", OneLine(220, 6));
  return root;
}

GameObject* BuildShare() {
  GameObject* root = GameObject::Create("Share");
  auto* share = root->AddComponent<ShareButton>();
  // Its own panel: the button and its fan lie over the screen they are laid on.
  root->AddComponent<uikit::UIPanel>();
  GameObject* buttonRoot = Child("_buttonRoot", root);
  share->_buttonRoot = buttonRoot;
  // Built with height 0 and its pivot at the bottom, so a growing height opens the fan upwards.
  // Its foot at 30 is the top edge of the 60 high button.
  auto* background = Sprite("_background", buttonRoot, {0, 30, 0}, 120, 0, "share_fan_bg", 1);
  background->set_rawPivot(uikit::Pivot::Bottom);
  background->gameObject()->SetActive(false);
  share->_background = background;
  GameObject* items = Child("_itemRoot", buttonRoot, {0, 40, 0});
  share->_itemRoot = items->transform();
  // The template entry of the fan. Its dividing line at 35 lies on the upper edge of the 70 high
  // touch area, so it separates the entry from the one above.
  GameObject* entry = Child("_shareItem", items);
  auto* item = entry->AddComponent<ShareItem>();
  entry->AddComponent<engine::BoxCollider>()->size = {110, 70, 0};
  item->_itemIcon = Sprite("_itemIcon", entry, {-30, 0, 0}, 48, 48, "share_icon", 3);
  item->_shareItemName = Label("_shareItemName", entry, {20, 0, 0}, OneLine(70, 3, 18));
  item->_line = Sprite("_line", entry, {0, 35, 0}, 100, 2, "line", 2)->gameObject();
  share->_shareItem = item;
  share->_shareButton = Button("_shareButton", buttonRoot, {}, 90, 60, "btn_common", 4, "Share", OneLine(70, 5));
  share->_frame = Sprite("_frame", buttonRoot, {}, 100, 70, "share_frame", 2);
  // At the button's end, clear of its caption and inside the screen wherever the button stands.
  share->_logo = Texture("_logo", buttonRoot, {55, 0, 0}, 40, 40, 5);
  share->_logo->gameObject()->AddComponent<UITextureSpecify>()->image = "textures/ui/icon_share_logo.png";
  return root;
}

// Not a screen for the player but a small scene with its own camera and canvas, on which the
// picture to share is put together.
GameObject* BuildShareRenderer() {
  GameObject* root = GameObject::Create("ShareRenderer");
  auto* render = root->AddComponent<ShareRender>();
  render->_camera = Child("_camera", root)->AddComponent<engine::Camera>();
  GameObject* canvas = Child("_canvas", root);
  render->_canvas = canvas->AddComponent<uikit::UIPanel>();
  render->_frameTexture = Texture("_frameTexture", canvas, {}, 640, 960, 2);
  // The content is 0.8 times the frame in both directions, 512 of 640 and 768 of 960. That leaves
  // a border of 64 units at the sides and 96 at top and bottom.
  render->_contentTexture = Texture("_contentTexture", canvas, {}, 512, 768, 1);
  return root;
}

GameObject* BuildShareShowPopup() {
  GameObject* root = GameObject::Create("ShareShowPopup");
  auto* popup = root->AddComponent<ShareShowPopup>();
  Mask("Mask", root, 0);
  // The same 512 by 768 as the content of the shared picture, so it keeps its proportions. Raised
  // by 60, it ends at -324 and clears the buttons, whose tops are at -368.
  popup->_tex = Texture("_tex", root, {0, 60, 0}, 512, 768, 2);
  popup->_btnShare = Button("_btnShare", root, {-120, -400, 0}, 200, 64, "btn_common", 5, "Share", OneLine(180, 6));
  popup->_btnCancel = Button("_btnCancel", root, {120, -400, 0}, 200, 64, "btn_common", 5, "Cancel", OneLine(180, 6));
  return root;
}

}  // namespace

// Has to run before one of these screens is asked for. The paths are constants of the component
// classes, so the code that opens a screen and this registration cannot drift apart.
void Register() {
  engine::Resources::RegisterPrefab(ShareButton::kPrefab, BuildShare);
  engine::Resources::RegisterPrefab(ShareRender::kPrefab, BuildShareRenderer);
  engine::Resources::RegisterPrefab(ShareShowPopup::kPath, BuildShareShowPopup);
  engine::Resources::RegisterPrefab(ChooseDefaultHeroPanel::kPath, BuildChooseDefaultHeroPanel);
  engine::Resources::RegisterPrefab(VieRolePanel::kPath, BuildVieRolePanel);
  engine::Resources::RegisterPrefab(ChooseServerPopup::kPath, BuildChooseServerPopup);
  engine::Resources::RegisterPrefab(LoginNoticePopup::kPath, BuildLoginNoticePopup);
  engine::Resources::RegisterPrefab(LoginPanel::kPath, BuildLoginPanel);
}

}  // namespace LoginScreenPrefabs
