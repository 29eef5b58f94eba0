/*
 * Builds the activity battle screens in code: each builder makes a tree of game objects, adds the
 * component that runs the screen, and stores the labels, sprites and buttons that component needs
 * in its fields. Elements that repeat, such as the hall's banners, the popup's tabs and the reward
 * tiers, are made once as a template under a container, and the component is given both. The
 * numbers at the end of most calls are drawing depths, which decide what covers what inside a
 * screen. Register passes the builders to the resource system under the paths the screens are
 * loaded by.
 */
#include "activity/battle/battle_prefabs.h"

#include <string>

#include "activity/battle/active_battle_panel.h"
#include "activity/battle/active_battle_popup.h"
#include "activity/battle/active_cool_platform.h"
#include "activity/battle/active_template_list.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/tweens.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_dragable_object.h"

namespace battle_prefabs {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

// The banner's touch area is 230 high and its frame 220, so banners set one touch area apart show
// a gap of 10.
constexpr float kBannerHeight = 230;
// Used as the width of a tab's collider; the selection plate is 116 wide, which leaves 2 units
// free on either side.
constexpr float kIconPitch = 120;
// Height of a tier's collider. The tier's back is drawn 10 lower, at 120, so neighbouring tiers
// don't touch.
constexpr float kTierHeight = 130;

// Returns the new panel so that a caller can go on to clip it or keep it in a field.
uikit::UIPanel* Panel(GameObject* go, int depth) {
  auto* panel = go->AddComponent<uikit::UIPanel>();
  panel->set_depth(depth);
  return panel;
}

// A clipped w x h window over `go`, dragged along `axis`; returns the drag.
UIDragableObject* DragWindow(GameObject* go, int depth, float w, float h, Vector3 axis) {
  auto* clip = Panel(go, depth);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, 0, w, h});
  // The touch area gets the same size as the clip, so a drag can start anywhere in the visible
  // window.
  Tappable(go, w, h);
  auto* drag = go->AddComponent<UIDragableObject>();
  // The drag comes back without a target. The caller makes the moving child afterwards and assigns
  // it, so the content slides while the window and its clip stay where they are.
  drag->set_dragMovement(axis);
  return drag;
}

// The caption is kept 10 narrower than the button: a width of 160 gives the text 150. Only the
// button object is returned, so a builder that needs the caption has to look it up among the
// children.
GameObject* CommonButton(const char* name, GameObject* parent, Vector3 pos, int w, const char* caption) {
  GameObject* go = Button(name, parent, pos, w, 60, "btn_common", 6, caption, {.width = w - 10, .fontSize = 20, .depth = 8});
  go->AddComponent<ButtonCommon>();
  return go;
}

// ---- The hall

GameObject* BuildBattleHall() {
  GameObject* root = Child("ActiveBattlePanel", nullptr);
  auto* hall = root->AddComponent<ActiveBattlePanel>();
  hall->mStyle = PopupStyle::FullScreen;
  Sprite("Background", root, {}, 640, 960, "bg_pvp", 0);
  hall->_topTitle = Label("Title", root, {0, 440, 0}, OneLine(320, 6, 32));
  hall->_btnClose = Button("Close", root, {-280, 440, 0}, 70, 70, "btn_back", 4);
  hall->activeRefreshTip = Label("RefreshTip", root, {0, 390, 0}, OneLine(560, 6, 18));
  GameObject* list = Child("List", root, {0, -30, 0});
  UIDragableObject* drag = DragWindow(list, 1, 620, 760, {0, 1, 0});
  // The window is 760 high, so its top edge is at 380. A banner at this container's origin reaches
  // 260 + 115 = 375, just inside that edge.
  GameObject* banners = Child("Banners", list, {0, 260, 0});
  drag->target = banners->transform();
  hall->_itemRoot = banners->transform();
  GameObject* item = Child("Banner", banners);
  Tappable(item, 600, kBannerHeight);
  auto* banner = item->AddComponent<ActiveBattleItem>();
  Sprite("Frame", item, {}, 600, 220, "frame_pvp_item", 2);
  banner->_background = Texture("Picture", item, {}, 580, 200, 3);
  banner->_nameLabel = Label("Name", item, {0, 70, 0}, OneLine(480, 6, 30));
  banner->_tipLabel = Label("Tip", item, {0, 25, 0}, OneLine(480, 6, 22));
  banner->_openDeily = Label("OpenTime", item, {0, -15, 0}, OneLine(480, 6, 20));
  // Count and Lock stand on the same spot, so text in both at once would overlap.
  banner->_count = Label("Count", item, {0, -60, 0}, OneLine(480, 6, 22));
  banner->_LockLabel = Label("Lock", item, {0, -60, 0}, OneLine(480, 6, 22));
  // The banner has a touch area of its own lying over the window's, so it is given the object that
  // carries the drag.
  banner->_DragObject = list;
  hall->_item = banner;
  return root;
}

// ---- The popup

GameObject* BuildPopup() {
  GameObject* root = Child("ActiveBattlePopup", nullptr);
  Panel(root, 0);
  auto* popup = root->AddComponent<ActiveBattlePopup>();
  popup->mStyle = PopupStyle::FullScreen;
  // The mask and frame get a panel separate from the root's, kept in a field so that the popup can
  // reach the backdrop's depth apart from the rest.
  GameObject* back = Child("BackPanel", root);
  popup->_backPanel = Panel(back, 0);
  Mask("Mask", back, 0);
  Sprite("Frame", back, {}, 640, 960, "frame_common", 1);
  popup->_topActiveName = Label("ActiveName", root, {0, 440, 0}, OneLine(360, 7, 28));
  popup->btnBack = Button("Back", root, {-280, 440, 0}, 70, 70, "btn_back", 5);
  // The strip's window sits in a band of its own: the popup puts the window back at the band's origin.
  GameObject* band = Child("Top", root, {0, 340, 0});
  // The arrows flank the strip without covering it: each is 36 wide at 295, so its inner edge is
  // at 277, while the 540 wide window ends at 270.
  popup->_leftBtn = Button("Left", band, {-295, 0, 0}, 36, 80, "btn_arrow_left", 5);
  popup->_rightBtn = Button("Right", band, {295, 0, 0}, 36, 80, "btn_arrow_right", 5);
  GameObject* strip = Child("Strip", band);
  UIDragableObject* drag = DragWindow(strip, 1, 540, 130, {1, 0, 0});
  // Puts the first tab flush with the window's left edge: the window starts at -270 and a tab is
  // 120 wide, so a tab centred on -210 begins exactly there.
  GameObject* icons = Child("Icons", strip, {-210, 0, 0});
  drag->target = icons->transform();
  popup->_awardPanel = strip;
  popup->iconRoot = icons->transform();
  GameObject* tpl = Child("Icon", icons);
  tpl->AddComponent<engine::BoxCollider>()->size = {kIconPitch, 120, 0};
  auto* icon = tpl->AddComponent<ActiveIcon>();
  icon->_awardImg = Sprite("Image", tpl, {0, 12, 0}, 84, 84, "icon_activity", 3);
  // One line within the tab's plate: a long name ("Imperial Kitchen") shrinks a little rather
  // than wrap past the tab's foot.
  icon->_awardName = Label("Name", tpl, {0, -42, 0}, OneLine(110, 5, 16));
  icon->_redDot = Sprite("RedDot", tpl, {40, 46, 0}, 22, 22, "red_dot", 6)->gameObject();
  icon->_finish = Sprite("Finished", tpl, {30, -10, 0}, 50, 30, "icon_finished", 6)->gameObject();
  icon->_select = Sprite("Select", tpl, {}, 116, 116, "tab_select", 2)->gameObject();
  icon->_awardPopup = strip;
  // The three marks start switched off, so a new tab claims no news, completion or selection until
  // its state is set.
  icon->_redDot->SetActive(false);
  icon->_finish->SetActive(false);
  icon->_select->SetActive(false);
  // The template itself is off as well, so the strip shows no blank tab; whoever uses it has to
  // activate what should be seen.
  tpl->SetActive(false);
  popup->awardIcon = tpl;
  popup->itemRoot = Child("Pages", root, {0, -60, 0})->transform();
  return root;
}

// A page's root: its own panel and the background the popup names.
template <class Page>
Page* PageRoot(const char* name, GameObject*& root) {
  // Hands back two things: the page component as the result, and the object through `root`, which
  // the builder needs as the parent of everything else and returns in the end.
  root = Child(name, nullptr);
  Panel(root, 0);
  auto* page = root->AddComponent<Page>();
  page->_background1 = Texture("Background", root, {}, 620, 780, 0);
  return page;
}

// Builds one battle card. Cards are 180 wide and the list page sets them at -200, 0 and 200, which
// leaves 20 between neighbours.
ActiveTemplateListItem* Battle(GameObject* parent, const char* name, float x) {
  GameObject* go = Tappable(Child(name, parent, {x, 0, 0}), 180, 260);
  go->AddComponent<ButtonCommon>();
  auto* item = go->AddComponent<ActiveTemplateListItem>();
  Sprite("Frame", go, {}, 180, 260, "frame_pvp_item", 2);
  item->_battleTex = Sprite("Picture", go, {0, 30, 0}, 150, 150, "icon_activity", 3);
  // The scale tween is added disabled, so the picture keeps its size until the tween is enabled.
  item->_battleTex->gameObject()->AddComponent<uikit::TweenScale>()->set_enabled(false);
  item->_battleName = Label("Name", go, {0, -70, 0}, OneLine(170, 6, 20));
  item->_battleRecommend = Label("Recommend", go, {0, -100, 0}, OneLine(170, 6, 16));
  GameObject* status = Child("Status", go, {0, 110, 0});
  Sprite("Back", status, {}, 120, 30, "num_bg", 4);
  item->_battleStatus = Label("Text", status, {}, OneLine(110, 6, 18));
  return item;
}

// The list page has three fixed cards, each with its own field, instead of a template to copy. A
// fourth would need a new field in the page and new positions here.
GameObject* BuildList() {
  GameObject* root = nullptr;
  auto* page = PageRoot<ActiveTemplateList>("ActiveTemplateList", root);
  page->roleTex = Texture("Role", root, {-180, 200, 0}, 220, 300, 1);
  page->_talk = Label("Talk", root, {90, 300, 0}, {.width = 380, .fontSize = 20, .depth = 6});
  page->_num = Label("Num", root, {90, 220, 0}, OneLine(380, 6, 20));
  page->_zhanli = Label("Power", root, {90, 180, 0}, OneLine(380, 6, 20));
  page->_chanchu = Label("Rewards", root, {90, 140, 0}, OneLine(380, 6, 20));
  page->vipBuyBtn = CommonButton("Buy", root, {200, 80, 0}, 160, "More attempts");
  GameObject* content = Child("Content", root, {0, -110, 0});
  page->_content = content;
  page->_item1 = Battle(content, "Battle1", -200);
  page->_item2 = Battle(content, "Battle2", 0);
  page->_item3 = Battle(content, "Battle3", 200);
  return root;
}

GameObject* BuildCoolPlatform() {
  GameObject* root = nullptr;
  auto* page = PageRoot<ActiveCoolPlatform>("ActiveCoolPlatform", root);
  page->_topTips = Label("TopTips", root, {0, 300, 0}, OneLine(560, 6, 20));
  page->_talk = Label("Talk", root, {90, 250, 0}, {.width = 380, .fontSize = 20, .depth = 6});
  page->_num = Label("Num", root, {90, 190, 0}, OneLine(380, 6, 20));
  page->_zhanli = Label("Power", root, {90, 150, 0}, OneLine(380, 6, 20));
  page->_chanchu = Label("Rewards", root, {90, 110, 0}, OneLine(380, 6, 20));
  page->_openStateTex = Label("OpenTime", root, {90, 70, 0}, OneLine(380, 6, 20));
  GameObject* content = Child("Content", root, {0, -110, 0});
  // The figure and both buttons hang under this one object, so the page can show, hide or move
  // them together, apart from the texts above.
  page->_content = content;
  page->_roleShadow = Sprite("Shadow", content, {-150, -160, 0}, 260, 90, "role_shadow", 1);
  page->roleTex = Texture("Role", content, {-150, 40, 0}, 260, 380, 2);
  page->_promiseBtn = CommonButton("Fight", content, {150, -60, 0}, 200, "Fight");
  // The page needs the caption as well as the button, to change its wording. It is found by the
  // child's name, so renaming that child would leave the field unset.
  if (engine::Transform* label = page->_promiseBtn->transform()->Find("Label"))
    page->_promisebtnText = label->GetComponent<uikit::UILabel>();
  page->_awardDescription = CommonButton("AwardDescription", content, {150, -160, 0}, 200, "Rewards");
  if (engine::Transform* label = page->_awardDescription->transform()->Find("Label"))
    page->_awardDesLabel = label->GetComponent<uikit::UILabel>();
  return root;
}

// ---- The reward tiers

GameObject* RewardSlot(GameObject* tier, const char* name, float x, engine::Ref<engine::Transform>& root,
                       engine::Ref<uikit::UISprite>& placeholder, engine::Ref<uikit::UILabel>& nameCount) {
  // Writes straight into the tier's fields through the three references, so the same code fills
  // the first and the second reward. The icon root and the placeholder share one position, so a
  // real icon takes the placeholder's place.
  GameObject* slot = Child(name, tier, {x, 0, 0});
  GameObject* icon = Tappable(Child("Icon", slot, {0, 10, 0}), 80, 80);
  icon->AddComponent<ActiveQltAwardTip>();
  root = icon->transform();
  placeholder = Sprite("Placeholder", slot, {0, 10, 0}, 80, 80, "item_frame", 3);
  nameCount = Label("NameCount", slot, {0, -45, 0}, OneLine(160, 6, 16));
  return slot;
}

GameObject* BuildAwardDescription() {
  GameObject* root = Child("AwardDescriptionPopup", nullptr);
  auto* popup = root->AddComponent<AwardDescriptionPopup>();
  Mask("Mask", root, 0);
  Child("Center", root);
  Sprite("Frame", root, {}, 580, 760, "frame_popup", 1);
  popup->_closeBtn = CommonButton("Close", root, {0, -340, 0}, 160, "Close");
  // The tiers scroll inside the scrolling frame's body (500 x 400 round the centre), below
  // its title bar and above its bottom roller.
  GameObject* list = Child("List", root, {0, -10, 0});
  UIDragableObject* drag = DragWindow(list, 1, 500, 300, {0, 1, 0});
  // Lines the first tier up with the window's top: the window is 300 high, so its edge is at 150,
  // and a 130 high tier centred on 85 reaches 85 + 65 = 150.
  GameObject* tiers = Child("Tiers", list, {0, 85, 0});
  drag->target = tiers->transform();
  popup->_rootObject = tiers->transform();
  GameObject* tier = Child("Tier", tiers);
  tier->AddComponent<engine::BoxCollider>()->size = {520, kTierHeight, 0};
  auto* item = tier->AddComponent<ActiveCoolPlatformAwardItem>();
  Sprite("Back", tier, {}, 520, kTierHeight - 10, "frame_pvp_item", 2);
  item->_round = Label("Round", tier, {-190, 15, 0}, OneLine(140, 6, 20));
  item->_awardLabel = Label("AwardLabel", tier, {-190, -20, 0}, OneLine(140, 6, 16));
  RewardSlot(tier, "Award1", 0, item->_award1IconRoot, item->_award1IconSprite, item->_award1NameCount);
  RewardSlot(tier, "Award2", 170, item->_award2IconRoot, item->_award2IconSprite, item->_award2NameCount);
  popup->_awardItem = tier;
  return root;
}

}  // namespace

// Has to run before any of these screens is loaded by path. The builders are only passed on here,
// not called.
void Register() {
  engine::Resources::RegisterPrefab(ActiveBattlePanel::kPath, BuildBattleHall);
  engine::Resources::RegisterPrefab(ActiveBattlePopup::kPath, BuildPopup);
  // A page's path is the popup's prefix followed by the configured name of its type. A new page
  // type needs both a name in the config and a line below.
  const auto page = [](ActiveType type, engine::Resources::PrefabFactory factory) {
    engine::Resources::RegisterPrefab(
        std::string(ActiveBattlePopup::kTemplatePrefix) + ActiveBattleConfig::getActiveTemplateName(type),
        std::move(factory));
  };
  page(ActiveType::NeiWuFu, BuildList);
  page(ActiveType::CoolPlatform, BuildCoolPlatform);
  engine::Resources::RegisterPrefab(AwardDescriptionPopup::kPath, BuildAwardDescription);
}

}  // namespace battle_prefabs
