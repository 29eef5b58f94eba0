/*
 * Builds the shared UI objects in code: the UI root with its canvases, alerts, toasts, small
 * notices, banners, the item tip and the full-screen masks. Each builder creates a root object,
 * puts the behaviour on it, hangs the children below, stores some of them in the behaviour's
 * fields and returns the root. Children that are not stored, such as the alert's texts, can be
 * reached only through the hierarchy, so their names and nesting matter. Register ties the
 * builders to resource keys and has to run before those keys are asked for.
 */
#include "ui/prefabs/framework_prefabs.h"

#include <type_traits>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "ui/overlay/alert.h"
#include "ui/overlay/attr_change.h"
#include "ui/overlay/broadcast_manager.h"
#include "ui/overlay/game_masks.h"
#include "ui/overlay/item_tips.h"
#include "ui/overlay/toast.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/ui_config.h"
#include "engine/box_collider.h"
#include "uikit/test_param.h"
#include "uikit/tweens.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/ui_sprite_mirror.h"
#include "widgets/controls/widget_prefabs.h"

namespace FrameworkPrefabs {
namespace {

using engine::GameObject;

using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::Sprite;
using prefab_kit::Tappable;

// The button's background is the left half of a symmetric picture, mirrored.
GameObject* Button(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption) {
  // Background, collider and ButtonCommon all sit on this one object, so callers can fetch them
  // from the result with GetComponent.
  GameObject* go = Child(name, parent, pos);
  auto* background = go->AddComponent<UISpriteMirror>();
  background->SetDimensions(kButtonWidth, kButtonHeight);
  background->set_depth(3);
  background->set_spriteName(kButtonHalf);
  Tappable(go, kButtonWidth, kButtonHeight);
  go->AddComponent<ButtonCommon>();
  // A null caption leaves the Label child out; otherwise the text lies at depth 4, over the
  // background's 3.
  if (caption) Label("Label", go, {}, {.width = 160, .fontSize = 16, .depth = 4}, caption);
  return go;
}

GameObject* BuildUIRoot() {
  GameObject* root = GameObject::Create("UI Root");
  root->AddComponent<uikit::UIRoot>()->manualHeight = 960;
  root->AddComponent<TestParam>();
  auto* camera = Child("Camera", root)->AddComponent<uikit::UICamera>();
  // Sets every bit except the scene touch layer's, so the UI camera sends no events there. For a
  // layer 8, 1 << 8 is 256 and the inversion clears just that bit.
  camera->eventReceiverMask = ~(1 << kSceneTouchLayer);
  auto* config = root->AddComponent<UIConfig>();
  config->uiCamera = camera;
  config->contentCanvas = Child("ContentCanvas", root)->transform();
  config->popupCanvas = Child("PopupCanvas", root)->transform();
  config->alertCanvas = Child("AlertCanvas", root)->transform();
  // Lies under the alert canvas and is not stored in the config, so it has to be found through the
  // hierarchy.
  Child("TipsParent", config->alertCanvas->gameObject());
  return root;
}

GameObject* BuildAlertCommon() {
  GameObject* root = GameObject::Create("AlertCommon");
  auto* alert = root->AddComponent<AlertCommon>();
  GameObject* mask = prefab_kit::Mask("Mask", root, 0);
  alert->_mask = mask;
  GameObject* offset = Child("offset", root);
  // The box has a panel of its own, apart from the shade. The depths below order its contents:
  // plate 0, texts 2, buttons 3, captions 4.
  offset->AddComponent<uikit::UIPanel>()->set_depth(1);
  // The box's plate: its title, text and buttons lie on it, not on the shade.
  Tappable(Sprite("Frame", offset, {}, 520, 360, "alert_bg", 0)->gameObject(), 520, 360);
  Label("TextTitle", offset, {0, 140, 0}, {.width = 400, .fontSize = 16, .depth = 2});
  Label("TextContent", offset, {0, 40, 0}, {.width = 400, .fontSize = 16, .depth = 2});
  GameObject* ok = Button("ButtonOK", offset, {120, -110, 0}, "OK");
  Button("ButtonCancel", offset, {-120, -110, 0}, "Cancel");
  // The close mark in the plate's corner, on the plate: a cross, not a wide button without a caption.
  GameObject* close = Tappable(Sprite("ButtonClose", offset, {226, 146, 0}, 48, 48, "btn_close", 3)->gameObject(), 48, 48);
  // The mark is 48 units square at (226, 146), so it reaches 250 and 170, which is 10 units inside
  // the plate's half size of 260 by 180. Resizing the plate means moving the mark too.
  close->AddComponent<ButtonCommon>();
  alert->mBtnClose = close;
  // The behaviour gets the OK button's picture and the name of a second one. That one must be a
  // left half as well, since UISpriteMirror adds the right side.
  alert->mOkButtonBkImg = ok->GetComponent<UISpriteMirror>();
  alert->mOkButtonFocusImgName = kFocusedButtonHalf;
  return root;
}

GameObject* BuildAlertDialog() {
  GameObject* root = GameObject::Create("AlertDialog");
  auto* dialog = root->AddComponent<AlertDialog>();
  dialog->_labelTitle = Label("TextTitle", root, {}, {.width = 400, .fontSize = 16, .depth = 0});
  dialog->_labelContent = Label("TextContent", root, {}, {.width = 400, .fontSize = 16, .depth = 0});
  dialog->_labelTips = Label("TextTips", root, {}, {.width = 400, .fontSize = 16, .depth = 0});
  dialog->_buttonOk = Button("ButtonOK", root, {120, -110, 0}, "OK")->GetComponent<ButtonCommon>();
  dialog->_buttonCancel = Button("ButtonCancel", root, {-120, -110, 0}, "Cancel")->GetComponent<ButtonCommon>();
  dialog->_buttonClose = Button("ButtonClose", root, {240, 160, 0}, nullptr)->GetComponent<ButtonCommon>();
  // A window inside the dialog with its own behaviour: text and icon belong to ExternBaseWnd, and
  // the dialog reaches them through that one field. The icon has no sprite name yet, so it shows
  // nothing until it is given one.
  GameObject* wnd = Child("ExternWnd", root);
  auto* extern_wnd = wnd->AddComponent<ExternBaseWnd>();
  extern_wnd->_labelContent = Label("Content", wnd, {}, {.width = 400, .fontSize = 16, .depth = 0});
  extern_wnd->_spriteIcon = Child("Icon", wnd)->AddComponent<uikit::UISprite>();
  dialog->_externWnd = extern_wnd;
  dialog->mOkButtonFocusImgName = kFocusedButtonHalf;
  return root;
}

GameObject* BuildToast() {
  GameObject* root = GameObject::Create("ToastCommon");
  // A toast floats for a few seconds and closes by itself: the back key goes past it to what lies below.
  root->AddComponent<ToastTemplate>()->handleBackKey = false;
  GameObject* offset = Child("offset", root);
  // The text's plate, so a toast reads over whatever screen lies below it.
  for (const char* name : {"Background0", "Background1"}) Sprite(name, offset, {}, 500, 60, "toast_bg", 0);
  // 460 units of text on a 500-unit plate leave 20 at each side, and depth 2 keeps it above the
  // plates at 0.
  Label("TextContent", offset, {}, {.width = 460, .fontSize = 16, .depth = 2});
  return root;
}

GameObject* BuildAttrChange() {
  GameObject* root = GameObject::Create("AttrChangeCommon");
  root->AddComponent<uikit::UIPanel>();
  auto* popup = root->AddComponent<AttrChangeCommon>();
  popup->mWidgetBg = Sprite("Background", root, {}, 300, 80, "attr_change_bg", 0);
  GameObject* add = Child("AddPart", root);
  // Both parts start switched off, so a new popup shows neither number until one part is
  // activated. The label inside each part goes on and off with it.
  add->SetActive(false);
  popup->mGoAddPart = add;
  popup->mLabelAdd = Label("Number", add, {}, {.width = 280, .fontSize = 16, .depth = 1}, "+0");
  GameObject* des = Child("DesPart", root);
  des->SetActive(false);
  popup->mGoDesPart = des;
  popup->mLabelDes = Label("Number", des, {}, {.width = 280, .fontSize = 16, .depth = 1}, "0");
  return root;
}

GameObject* BuildJoin() {
  GameObject* root = GameObject::Create("JoinAndResonateCommon");
  root->AddComponent<uikit::UIPanel>();
  auto* popup = root->AddComponent<JoinAndResonateCommon>();
  popup->mWidgetBg = Sprite("Background", root, {}, 400, 40, "join_bg", 0);
  popup->mLabelContent = Label("Content", root, {}, {.width = 380, .fontSize = 16, .depth = 1}, "Bond active");
  return root;
}

// A banner: the background slides in, the text runs through a clipped strip.
template <class Bar>
GameObject* BuildBanner(const char* name) {
  GameObject* root = GameObject::Create(name);
  auto* bar = root->AddComponent<Bar>();
  bar->handleBackKey = false;
  bar->speed = 100;
  GameObject* offset = Child("Offset", root);
  bar->offset = offset->transform();
  auto* background = Sprite("Background", offset, {}, 600, 44, "broadcast_bg", 0);
  // The declared type of background decides at compile time. A bar holding a widget Ref also gets
  // the two sizes; for the others this branch is discarded, so they need not have those fields.
  if constexpr (std::is_same_v<decltype(bar->background), engine::Ref<uikit::UIWidget>>) {
    // The growing bar starts small and takes the strip's width when it has grown.
    bar->background = background;
    bar->backgroundSizeSmall = {40, 44};
    bar->backgroundSizeBig = {600, 44};
  } else {
    bar->background = background->gameObject();
  }
  bar->dragCollider = Tappable(background->gameObject(), 600, 44)->GetComponent<engine::BoxCollider>();
  GameObject* stripObject = Child("Strip", offset);
  auto* strip = stripObject->AddComponent<uikit::UIPanel>();
  strip->set_depth(1);
  strip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The strip is 560 by 40 on a 600 by 44 plate, so text is cut 20 units before either end. The
  // text must stay a child of Strip to be clipped; the background is outside it and is not.
  strip->set_baseClipRegion({0, 0, 560, 40});
  bar->clippingPanel = strip;
  auto* text = Child("Text", stripObject)->AddComponent<uikit::UILabel>();
  // The label grows with its text and its position marks the left end, so placing it needs no
  // correction for the length.
  text->set_overflowMethod(uikit::UILabel::Overflow::ResizeFreely);
  text->set_pivot(uikit::Pivot::Left);
  text->set_depth(2);
  bar->textContent = text;
  return root;
}

// The item tip window: invisible until it is placed beside the finger.
GameObject* BuildItemTips() {
  GameObject* root = GameObject::Create("ItemTipsNode");
  auto* panel = root->AddComponent<uikit::UIPanel>();
  panel->set_depth(1030);
  panel->set_alpha(0);
  auto* tip = root->AddComponent<TipBase>();
  auto* fade = root->AddComponent<uikit::TweenAlpha>();
  // Disabled, the tween does not start by itself and raise the alpha set to 0 above.
  fade->set_enabled(false);
  auto* bg = Sprite("Background", root, {}, 200, 120, "tip_bg", 0);
  bg->set_pivot(uikit::Pivot::Bottom);
  tip->m_Background = bg;
  tip->m_ItemParent = Child("ItemParent", root)->transform();
  tip->m_ItemParent->set_localPosition({-60, 60, 0});
  tip->m_TextName = Label("Name", root, {}, {.width = 110, .fontSize = 16, .depth = 0});
  // Centred at x = 30 and 110 wide, the name spans -25 to 85, right of the item's anchor at -60
  // and within the plate's half width of 100.
  tip->m_TextName->transform()->set_localPosition({30, 90, 0});
  tip->m_TextDesc = Label("Desc", root, {}, {.width = 180, .fontSize = 16, .depth = 0});
  tip->m_TextDesc->transform()->set_localPosition({0, 40, 0});
  tip->m_TextSoulAptitude = Label("SoulAptitude", root, {}, {.width = 110, .fontSize = 16, .depth = 0});
  return root;
}

GameObject* BuildMasks() {
  GameObject* root = GameObject::Create("GameMasks");
  auto* panel = root->AddComponent<uikit::UIPanel>();
  // Above the item tip's 1030, so the masks cover an open tip as well.
  panel->set_depth(2000);
  auto* masks = root->AddComponent<GameMasks>();
  GameObject* color = prefab_kit::Mask("ColorMask", root, 0);
  auto* w = color->GetComponent<uikit::UIWidget>();
  // Clear as well as switched off: activating it darkens nothing until the colour is given some
  // alpha.
  w->set_color({0, 0, 0, 0});
  color->SetActive(false);
  masks->widgetColor = w;
  GameObject* loading = Sprite("Loading", root, {}, 640, 1136, "", 0)->gameObject();
  masks->loadingTips = Label("Tips", loading, {}, {.width = 400, .fontSize = 16, .depth = 0});
  loading->SetActive(false);
  masks->widgetLoading = loading;
  // A ring the behaviour turns while a reply is awaited: an empty sprite would show a slow reply as nothing.
  GameObject* net = Sprite("LoadingNet", root, {}, 64, 64, "loading_ring", 0)->gameObject();
  net->AddComponent<LoadingNet>();
  net->SetActive(false);
  masks->loadingNet = net;
  masks->sideObj = Child("Side", root);
  GameObject* effect = Child("EffectBackdrop", root);
  auto* dim = effect->AddComponent<uikit::UIWidget>();
  // Far larger than the 640 by 1136 loading picture, so it reaches well past that picture's edges.
  dim->SetDimensions(2000, 2000);
  dim->set_color({0, 0, 0, 0});
  effect->SetActive(false);
  masks->EffectObj = dim;
  return root;
}

}  // namespace

void Register() {
  engine::Resources::RegisterPrefab(kUIRoot, BuildUIRoot);
  engine::Resources::RegisterPrefab(kAlertCommon, BuildAlertCommon);
  engine::Resources::RegisterPrefab(kAlertDialog, BuildAlertDialog);
  engine::Resources::RegisterPrefab(kToastCommon, BuildToast);
  engine::Resources::RegisterPrefab(kAttrChangeCommon, BuildAttrChange);
  engine::Resources::RegisterPrefab(kJoinAndResonateCommon, BuildJoin);
  engine::Resources::RegisterPrefab(kGameMasks, BuildMasks);
  WidgetPrefabs::Register();
  // BuildBanner needs a bar class and a name, so a lambda fixes both and gives the registry a
  // function without arguments, like the other builders.
  engine::Resources::RegisterPrefab(kBroadcastTransparent, [] { return BuildBanner<BroadcastTransparent>("BroadcastTransparent"); });
  engine::Resources::RegisterPrefab(kGMBroadcastTransparent,
                                    [] { return BuildBanner<GMBroadcastTransparent>("GMBroadcastTransparent"); });
  engine::Resources::RegisterPrefab(kLoudSpeakerBroadcastTransparent, [] {
    return BuildBanner<LoudSpeakerBroadcastTransparent>("LoudSpeakerBroadcastTransparent");
  });
  engine::Resources::RegisterPrefab(kBroadcastCommon, [] { return BuildBanner<BroadcastCommon>("BroadcastCommon"); });
  engine::Resources::RegisterPrefab(kItemTipsNode, BuildItemTips);
}

}  // namespace FrameworkPrefabs
