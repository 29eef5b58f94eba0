/*
 * Builds the object trees of the store's screens in code: the card draws and their results, the
 * shop, the lucky cat, the VIP pages, recharge and promotions. Each builder makes a root without a
 * parent, adds the screen's component, creates the widgets and stores them in that component's
 * fields, then returns the root. Register ties every builder to the path under which the screen is
 * loaded. Rows and cells that a screen repeats are made once, switched off, and handed over as
 * templates. Blocks that share one position are alternatives, so a change to one of them should
 * keep its partner in mind.
 */
#include "store/store_prefabs.h"

#include <string>

#include "core/language_util.h"
#include "engine/box_collider.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/resources.h"
#include "equip/jewel_compose_popup.h"
#include "hud/base_top_popup.h"
#include "hud/hud_prefabs.h"
#include "hud/money_bar.h"
#include "inventory/inventory_prefabs.h"
#include "inventory/pack_item_base.h"
#include "store/charge/buy_and_pay_popup.h"
#include "store/charge/charge_popup.h"
#include "store/charge/first_charge.h"
#include "store/draw/draw_card_panel.h"
#include "store/draw/draw_card_result_panel.h"
#include "store/draw/diamond_ten_anim.h"
#include "store/draw/draw_card_scene.h"
#include "store/draw/reveal_anims.h"
#include "store/shop/lucky_cat.h"
#include "store/shop/promotion_popup.h"
#include "store/shop/shop_buy_item_popup.h"
#include "store/shop/shop_popup.h"
#include "store/vip/vip_popup.h"
#include "ui/data_textures/data_textures.h"
#include "ui/items/item_prefabs.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "prefab_kit/stand_in_model.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/render/ui_sprites.h"
#include "world/scene_manager.h"

namespace StorePrefabs {

namespace {

using engine::GameObject;
using namespace prefab_kit;

// The ground is drawn at depth 6 and the caption at 8. The caption is 10 narrower than the button,
// which leaves 5 free at each side. BuildVip and BuildVipBuyInfo find the caption again as a child
// named Label.
GameObject* Btn(const char* name, GameObject* parent, engine::Vector3 pos, int w, int h, const char* caption) {
  return Button(name, parent, pos, w, h, "btn_common", 6, caption, {.width = w - 10, .fontSize = 20, .depth = 8});
}

// Only the holder is made here, at depth 7 and with no pictures in it; the digits are put in by
// the screen that owns it.
UISprites* Sprites(const char* name, GameObject* parent, engine::Vector3 pos) {
  auto* sprites = Child(name, parent, pos)->AddComponent<UISprites>();
  sprites->set_depth(7);
  return sprites;
}

// The cell takes taps on a square of 100, which reaches 50 below its middle. The name stands at
// -62 and so hangs under that square: rows of cells need room for it. The soul icon starts hidden.
FirstItemAward* AwardCell(const std::string& name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Tappable(Child(name, parent, pos), 100, 100);
  auto* cell = go->AddComponent<FirstItemAward>();
  GameObject* soul = Sprite("Soul", go, {35, 35, 0}, 24, 24, "icon_soul", 9)->gameObject();
  soul->SetActive(false);
  cell->iconSoul = soul;
  cell->ItemNum = Label("Num", go, {30, -35, 0}, {.width = 60, .fontSize = 16, .depth = 9});
  cell->ItemName = Label("Name", go, {0, -62, 0}, {.width = 110, .fontSize = 14, .depth = 9});
  return cell;
}

// ---- The draw scene and its reveals

GameObject* BuildDrawScene() {
  // The card reveals are prefabs of their own and are not placed in this tree. What they share
  // with it is the camera, whose view and Animation are set up here.
  GameObject* root = Child("DrawCardScene", nullptr);
  GameObject* building = Child("Building", root);
  // Level with the cards' flight, four units behind where they start.
  GameObject* cameraGo = Child("SceneCamera", root, {0, 1.3f, -4});
  auto* camera = cameraGo->AddComponent<engine::Camera>();
  camera->fieldOfView = 40;
  // The diamond draw's camera move plays on it (until a result screen resets the camera).
  cameraGo->AddComponent<engine::Animation>();
  // An empty node at the root's origin, kept apart from the camera, which hangs directly under the
  // root.
  GameObject* parent = Child("CameraParent", root);
  auto* scene = root->AddComponent<DrawCardScene>();
  scene->_cameraParent = parent;
  scene->_sceneCamera = camera;
  scene->_bulidingObj = building;
  return root;
}

// One builder for three reveals. A Reveal type needs the card, effect, chest and orange-effect
// fields and the two clip names used below; the crystal part is asked of DrawDiamondOneAnim alone.
template <class Reveal>
GameObject* BuildReveal(const char* name) {
  GameObject* root = Child(name, nullptr);
  // Switched off before the component is added, so the reveal does not wake while its fields are
  // still empty. The prefab also stays off when it is returned.
  root->SetActive(false);
  auto* reveal = root->AddComponent<Reveal>();
  GameObject* card = Child("CardRoot", root, {0, 1, 0});
  // The card's widgets draw through a panel of their own, seen by the scene camera.
  card->AddComponent<uikit::UIPanel>();
  card->SetActive(false);
  reveal->_cardNodeRoot = card;
  GameObject* effect = Child("EffectShowCard", root);
  // The effect, the card root and the orange effect all start off; a reveal that began with them
  // on would show its outcome before the chest opens.
  effect->SetActive(false);
  reveal->_effectShowCard = effect;
  // The chest drops, then opens; the crystal appears, then shakes.
  auto* chest = Child("Chest", root, {0, 0, 1})->AddComponent<engine::Animation>();
  // The clip names are read from the component just added, so the clips on the chest carry the
  // names the reveal knows. The component therefore has to exist before this line.
  chest->AddClip(engine::AnimationClip::Create(reveal->dropAnimName, 0.6f), reveal->dropAnimName);
  chest->AddClip(engine::AnimationClip::Create(reveal->openAnimName, 0.8f), reveal->openAnimName);
  reveal->boxAnimation = chest;
  GameObject* orange = Child("ChengkaEffect", card);
  orange->SetActive(false);
  reveal->_chengkaEffect = orange;
  // For the gold reveals this branch is discarded at compile time, so their classes need no
  // crystal fields. An ordinary if would not compile for them.
  if constexpr (std::is_same_v<Reveal, DrawDiamondOneAnim>) {
    auto* crystal = Child("Crystal", root, {0, 1, 1})->AddComponent<engine::Animation>();
    reveal->_sjShowAnim = engine::AnimationClip::Create("shuijing_show", 2.0f);
    reveal->_sjShakeAnim = engine::AnimationClip::Create("shuijing_shake", 1.7f);
    crystal->AddClip(reveal->_sjShowAnim.get(), "shuijing_show");
    crystal->AddClip(reveal->_sjShakeAnim.get(), "shuijing_shake");
    reveal->_animShuijing = crystal;
    // Kept in the field only and not added to the crystal: this clip moves the camera, which has
    // an Animation of its own in the draw scene.
    reveal->_cameraAnim = engine::AnimationClip::Create("camera_zuanshi", 4.0f);
  }
  return root;
}

// The crystal ten-draw: the card to fly, the crystal to copy with its loop and fall clips, the effects.
GameObject* BuildDiamondTen() {
  GameObject* root = Child("DrawCardDiamondTen", nullptr);
  // Off before the component is added, as in BuildReveal, so that nothing wakes half bound.
  root->SetActive(false);
  auto* reveal = root->AddComponent<DrawDiamondTenAnim>();
  GameObject* card = Child("Card", root, {0, 1, 0});
  card->AddComponent<uikit::UIPanel>();
  reveal->_card = card;
  GameObject* crystal = Child("Crystal", root, {0, -1, 2});
  auto* clips = crystal->AddComponent<engine::Animation>();
  // The loop clip repeats until something else is played; the fall runs once in 0.4 seconds. The
  // list holds the loop first and the fall second, an order to keep if code picks them by index.
  reveal->_crystalAnims = {engine::AnimationClip::Create("shuijing_loop", 1.0f, 60.0f, engine::WrapMode::Loop),
                           engine::AnimationClip::Create("shuijing_fall", 0.4f)};
  // Each clip is registered under its own name, so the list above is the one place where the names
  // are written.
  for (const auto& clip : reveal->_crystalAnims) clips->AddClip(clip.get(), clip->name());
  reveal->_crystalTemplate = crystal;
  reveal->_crystalEndPos = {0, 2.5f, 6};
  // The point where a crystal vanishes is the very place of the Collision effect made next, {0,
  // 0.2, 2}. Move both together, or the burst appears away from the crystal.
  reveal->_crystalDispearPos = {0, 0.2f, 2};
  GameObject* hit = Child("Collision", root, {0, 0.2f, 2});
  hit->SetActive(false);
  reveal->_particleSys = hit;
  GameObject* show = Child("ShowEffect", root, {0, 1, 2});
  show->SetActive(false);
  reveal->_showEffect = show;
  reveal->_cameraAnim = engine::AnimationClip::Create("camera_zuanshi10", 6.0f);
  return root;
}

// ---- The result screens

DrawCardNameShow* NameLine(GameObject* parent, engine::Vector3 pos) {
  // The name's box is 280 wide and so starts at -140. The icon at -160 with a width of 36 ends at
  // -142, just clear of it. A wider name would run under the icon.
  GameObject* go = Child("CardName", parent, pos);
  auto* line = go->AddComponent<DrawCardNameShow>();
  line->_duty = Sprite("Duty", go, {-160, 0, 0}, 36, 36, "icon_gongji", 7);
  line->_name = Label("Name", go, {0, 0, 0}, {.width = 280, .fontSize = 26, .depth = 7});
  line->_number = Label("Number", go, {170, 0, 0}, {.width = 80, .fontSize = 22, .depth = 7});
  line->_evolution = Label("Evolution", go, {150, 30, 0}, {.width = 80, .fontSize = 16, .depth = 7});
  return line;
}

GameObject* BuildDrawOne() {
  GameObject* root = Child("DrawCardOnePanel", nullptr);
  auto* panel = root->AddComponent<DrawCardOnePanel>();
  // Both result screens cover everything, with a ground of the full 640 by 960, and say so through
  // this style.
  panel->mStyle = PopupStyle::FullScreen;
  GameObject* bg = Sprite("Background", root, {}, 640, 960, "bg_draw_result", 1)->gameObject();
  panel->_backGroundWnd = bg;
  panel->_cardName = NameLine(root, {0, 300, 0});
  // The large card picture is itself what _buttonReturn holds, with a tap area as large as the
  // picture. The button captioned Back in the bottom bar is bound to _buttonDetial instead.
  panel->_buttonReturn = Tappable(Sprite("Card", root, {0, 60, 0}, 300, 400, "card_frame", 3)->gameObject(), 300, 400);
  panel->_labelSoulNotify = Label("SoulNotify", root, {0, -190, 0}, {.width = 520, .fontSize = 20, .depth = 7});
  panel->_labelDrawNotify = Label("DrawNotify", root, {0, -230, 0}, {.width = 520, .fontSize = 18, .depth = 7});
  GameObject* bottom = Child("Bottom", root, {0, -360, 0});
  panel->_buttom = bottom;
  Sprite("Bar", bottom, {}, 640, 140, "bar_bottom", 2);
  panel->_buttonDetial = Btn("Return", bottom, {-160, 0, 0}, 180, 64, "Back");
  panel->_buttonAgain = Btn("Again", bottom, {160, 0, 0}, 180, 64, "Draw again");
  // The price stands 55 above the middle of the Again button and hangs under the bottom bar, so it
  // moves and hides with the bar.
  GameObject* cost = Child("Cost", bottom, {160, 55, 0});
  panel->_costWnd = cost;
  panel->_spriteCostIcon = Sprite("Icon", cost, {-40, 0, 0}, 32, 32, "", 7);
  panel->_laberCost = Label("Amount", cost, {20, 0, 0}, {.width = 100, .fontSize = 20, .depth = 7});
  GameObject* soul = Child("ItemSoul", root, {0, -120, 0});
  auto* soulCtrl = ItemPrefabs::Create(ItemPrefabs::kItemSlot, soul->transform());
  // The slot is created from another prefab, and a failed creation leaves this field null instead
  // of crashing here. Code that uses _itemSoul has to allow for that.
  panel->_itemSoul = soulCtrl ? soulCtrl->GetComponent<ItemCtrlBase>() : nullptr;
  // The glow measures 340 by 440 around a card of 300 by 400, so 20 stands out on each side. Its
  // depth of 2 keeps it behind the card at 3 and over the ground at 1.
  GameObject* orange = Sprite("ChengkaEffect", root, {0, 60, 0}, 340, 440, "effect_orange", 2)->gameObject();
  orange->SetActive(false);
  panel->_chengkaEffect = orange;
  return root;
}

GameObject* BuildDrawTen() {
  GameObject* root = Child("DrawCardTenPanel", nullptr);
  auto* panel = root->AddComponent<DrawCardTenPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  panel->_backGroundWnd = Sprite("Background", root, {}, 640, 960, "bg_draw_result", 1);
  GameObject* title = Label("Title", root, {0, 380, 0}, {.width = 400, .fontSize = 28, .depth = 7}, "Ten draws")->gameObject();
  // The array collects what the screen hides as a group. The title is its only entry here; a
  // further widget that should vanish with it belongs in the same array.
  panel->wndHidenArray.emplace_back(title);
  GameObject* items = Child("Items", root, {0, 200, 0});
  // An empty node: the ten items are not built here but placed under it by the panel, from the
  // slot made next.
  panel->wndItemRoot = items;
  GameObject* slot = ItemPrefabs::Create(ItemPrefabs::kItemSlot, root->transform());
  // As on the single result, a slot that could not be created gives null and not a crash at this
  // point.
  panel->_itemPrefab = slot ? slot->GetComponent<ItemCtrlBase>() : nullptr;
  GameObject* name = Child("CardNameWnd", root, {0, -150, 0});
  panel->cardNameWnd = name;
  panel->labelCardName = Label("Name", name, {}, {.width = 400, .fontSize = 26, .depth = 7});
  GameObject* bottom = Child("Bottom", root, {0, -360, 0});
  panel->buttomWnd = bottom;
  Sprite("Bar", bottom, {}, 640, 140, "bar_bottom", 2);
  panel->buttonReturn = Btn("Return", bottom, {-160, 0, 0}, 180, 64, "Back");
  panel->buttonDrawCard = Btn("Again", bottom, {160, 0, 0}, 180, 64, "Draw ten again");
  GameObject* cost = Child("Cost", bottom, {160, 55, 0});
  panel->costWnd = cost;
  panel->spriteConstIcon = Sprite("Icon", cost, {-40, 0, 0}, 32, 32, "", 7);
  panel->laberCost = Label("Amount", cost, {20, 0, 0}, {.width = 100, .fontSize = 20, .depth = 7});
  // Takes taps over the whole screen, so it starts off: left on, it would lie over the Back and
  // Again buttons.
  GameObject* area = Tappable(Child("SkipArea", root), 640, 960);
  area->SetActive(false);
  panel->buttonWndArea = area;
  return root;
}

// ---- The shop

// The draw-card page; its ground is the shop's to load.
ResourceTexSpecify* BuildDrawPage(GameObject* parent) {
  // Returns the ground's loader and not the page, because the shop keeps it in _drawCardBg and
  // chooses the picture itself. The page is already attached to its parent.
  GameObject* page = Child("DrawCard", parent);
  auto* ground = Texture("Background", page, {0, 0, 0}, 600, 700, 1)->gameObject()->AddComponent<ResourceTexSpecify>();
  GameObject* showcase = Child("Showcase", page, {0, 140, 0});
  // The cards slide through the page's width: one leaving or coming is cut at its edges.
  auto* strip = showcase->AddComponent<uikit::UIPanel>();
  strip->set_depth(3);
  strip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The clip is shifted 15 down to make room for the hero's name. It reaches from -185 to 155,
  // while the card's slot spans -140 to 140 and the name is centred at -160.
  strip->set_baseClipRegion({0, -15, 600, 340});
  GameObject* heroCard = Child("HeroCard", showcase);
  // This one card is the model that the panel receives as _heroItemPerfab; the showcase shows
  // numbered copies of it.
  auto* hero = heroCard->AddComponent<DrawCardHeroItem>();
  hero->_spriteSlot = Sprite("Slot", heroCard, {}, 200, 280, "card_slot", 2);
  hero->_texhero = Texture("Portrait", heroCard, {}, 180, 260, 3);
  // Shown with the hero's portrait, once it has come.
  hero->_texhero->gameObject()->SetActive(false);
  hero->_spriteDuty = Sprite("Duty", heroCard, {-70, 110, 0}, 36, 36, "icon_gongji", 4);
  hero->_labelHeroName = Label("Name", heroCard, {0, -160, 0}, {.width = 200, .fontSize = 20, .depth = 4});
  // The page's ground is a light grey: a dark ring stands off it whatever the quality's colour.
  hero->_labelHeroName->effectFollowsText = false;
  GameObject* times = Child("DrawTimes", page, {0, -70, 0});
  // Two blocks around the same centre: one sentence for this draw, or a sentence built from a
  // word, a digit picture and another word. They overlap, so they are meant to show in turn.
  auto* counter = times->AddComponent<DrawCardTimes>();
  GameObject* thisTime = Child("ThisTime", times);
  counter->_thisTimes = thisTime;
  counter->_labelBenci = Label("Text", thisTime, {}, {.width = 400, .fontSize = 18});
  GameObject* left = Child("LeftTimes", times);
  counter->_leftTimes = left;
  counter->_labelZaiChou = Label("Again", left, {-120, 0, 0}, {.width = 100, .fontSize = 18});
  // The number is a picture from the VIP digits and not text, so changing it means setting another
  // sprite name.
  counter->_spriteTimes = Sprite("Times", left, {-40, 0, 0}, 30, 30, "txt_vip_0", 6);
  counter->_labelZaici = Label("Partner", left, {80, 0, 0}, {.width = 200, .fontSize = 18});
  GameObject* draws = Child("Buttons", page, {0, -200, 0});
  // The panel wakes when it is added: its widgets are bound first, on an inactive object.
  GameObject* holder = Child("Panel", page);
  holder->SetActive(false);
  auto* panel = holder->AddComponent<DrawCardPanel>();
  panel->_heroItemPerfab = hero;
  panel->_drawTimes = counter;
  // The two buttons are 220 wide at -150 and 150, which leaves 80 between them. The prices, badges
  // and the timer below are placed by these same centres, so moving a button means moving its
  // satellites.
  panel->_buttonOne = Btn("DrawOne", draws, {-150, 0, 0}, 220, 80, "Draw one");
  panel->_buttonTen = Btn("DrawTen", draws, {150, 0, 0}, 220, 80, "Draw ten");
  GameObject* cost = Child("Cost", draws, {-150, 65, 0});
  panel->_cost = cost;
  panel->_spriteOneCost = Sprite("Icon", cost, {-40, 0, 0}, 30, 30, "", 7);
  panel->_labelOneCost = Label("Amount", cost, {20, 0, 0}, {.width = 100, .fontSize = 20, .depth = 7});
  // Stands exactly where the Cost block does, above the single draw. A draw is either free or
  // priced, and showing both would print one over the other.
  panel->_labelFreeCost = Label("Free", draws, {-150, 65, 0}, {.width = 180, .fontSize = 20, .depth = 7});
  GameObject* tenCost = Child("TenCost", draws, {150, 65, 0});
  panel->_spriteTenCost = Sprite("Icon", tenCost, {-40, 0, 0}, 30, 30, "", 7);
  panel->_labelTenCost = Label("Amount", tenCost, {20, 0, 0}, {.width = 100, .fontSize = 20, .depth = 7});
  // Under the single-draw button, 60 below its middle; the ten-draw has no timer.
  GameObject* leftTime = Child("LeftTime", draws, {-150, -60, 0});
  panel->_leftTime = leftTime;
  panel->_labelOneFreeTime = Label("Time", leftTime, {}, {.width = 200, .fontSize = 18, .depth = 7});
  // The button's right edge is at -40 and its top at 40, so the dot at {-50, 30} sits on its upper
  // right corner. The number is a child of the dot and hides with it.
  GameObject* dot = Sprite("Dot", draws, {-50, 30, 0}, 30, 30, "red_dot", 8)->gameObject();
  panel->_dot = dot;
  panel->_labelDotNum = Label("Num", dot, {}, {.width = 30, .fontSize = 16, .depth = 9});
  panel->_JiuZhe = Sprite("Discount", draws, {230, 30, 0}, 50, 30, "icon_jiuzhe", 8)->gameObject();
  panel->_banjia = Sprite("HalfPrice", draws, {-70, 30, 0}, 50, 30, "icon_banjia", 8)->gameObject();
  panel->_labelZihuoban = Label("Caption", page, {0, -110, 0}, {.width = 400, .fontSize = 18}, "Partner draw");
  panel->_labelNotify = Label("Notify", page, {0, -290, 0}, {.width = 520, .fontSize = 18});
  panel->_labelActive = Label("Active", page, {0, -320, 0}, {.width = 520, .fontSize = 18});
  panel->_buttonCharge = Btn("Charge", page, {-200, -330, 0}, 150, 56, "Recharge");
  panel->_buttonTeam = Btn("Team", page, {200, -330, 0}, 150, 56, "Partners");
  // Wakes the panel with everything bound. A field assigned after this line would still be empty
  // when the panel first looks at it, so new widgets belong above it.
  holder->SetActive(true);
  return ground;
}

// The layers run upwards: the unlit ground at 4, the lit picture from ChosenTab at 5, the caption
// at 6 and the red dot at 7. With the lit picture above the caption's depth, the chosen tab would
// lose its text.
GameObject* Tab(const char* name, GameObject* parent, float x, const char* caption) {
  GameObject* tab = Button(name, parent, {x, 0, 0}, 140, 56, "tab_off", 4, caption, {.width = 130, .fontSize = 20, .depth = 6});
  ChosenTab(tab, 140, 56, 5);
  GameObject* dot = Sprite("Dot", tab, {60, 20, 0}, 20, 20, "red_dot", 7)->gameObject();
  dot->SetActive(false);
  return tab;
}

// A clipped list that scrolls up and down; `height` is the clip's.
engine::Transform* ScrollList(const char* name, GameObject* parent, float y, float height) {
  // Makes a body that clips and takes the drags, and a content node inside it that moves. The
  // content is returned because cells go there; callers that need the clip or the drag control
  // take its parent.
  GameObject* body = Child(name, parent, {0, y, 0});
  auto* clip = body->AddComponent<uikit::UIPanel>();
  clip->set_depth(3);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, 0, 580, height});
  Tappable(body, 580, height);
  // The 80 is half the height of a goods cell. With a height of 560 the content starts at 200, and
  // a cell of 160 centred there reaches 280, exactly the upper edge of the clip.
  GameObject* content = Child("Content", body, {0, height / 2 - 80, 0});
  auto* drag = body->AddComponent<UIDragableObject>();
  // The drag moves the content while the clip stays in place. The scale lets only the vertical
  // part of a drag through, and restrictWithinPanel ties the content to the clip's bounds.
  drag->target = content->transform();
  drag->scale = {0, 1, 0};
  drag->restrictWithinPanel = true;
  return content->transform();
}

// Adds a page node around the list, giving page, Body, Content. BuildShop relies on these two
// levels when it climbs from the content to the page. The default size suits a page without
// sub-tabs.
engine::Transform* Goods(const char* name, GameObject* parent, float y = -20, float height = 600) {
  return ScrollList("Body", Child(name, parent), y, height);
}

GameObject* BuildShop() {
  GameObject* root = Child("ShopPopup", nullptr);
  auto* popup = root->AddComponent<ShopPopup>();
  // Over the screen under it: a tap beside the shop reaches nothing there.
  Mask("Mask", root, 0);
  // Under everything the tabs show, the draw pages' ground too.
  Sprite("Frame", root, {}, 620, 900, "frame_common", 0);
  // The shop's component is already on the root, and each widget goes into its field as it is
  // made. The close button's depth of 5 lies over the frame at 0.
  popup->_btnClose = Button("Close", root, {280, 420, 0}, 60, 60, "btn_close", 5);
  popup->_jinbi = InventoryPrefabs::Money("Silver", root, {-200, 400, 0});
  popup->_gold = InventoryPrefabs::Money("Gold", root, {-20, 400, 0});
  popup->_soulX = InventoryPrefabs::Money("SoulX", root, {160, 400, 0});
  GameObject* tabs = Child("Tabs", root, {0, 340, 0});
  // Four tabs of 140 stand 150 apart, which leaves gaps of 10 and fills 590 of the frame's 620. A
  // fifth tab would need narrower ones.
  popup->_tabNormal = Tab("Normal", tabs, -225, "Shop");
  popup->_tabMystical = Tab("Mystical", tabs, -75, "Mystic");
  popup->_tabDrawCard = Tab("DrawCard", tabs, 75, "Draw");
  popup->_tabHardDrawCard = Tab("HardDrawCard", tabs, 225, "Gold draw");
  GameObject* pages = Child("Pages", root, {0, -40, 0});
  // Shorter than the mystical list to leave room for the sub-tabs. The clip ends at 240 and the
  // sub-tabs begin at 262. Both lists end at the same lower edge: -40 - 280 and -20 - 300 are both
  // -320.
  popup->_normalItemRoot = Goods("NormalPage", pages, -40, 560);
  // The normal shop's two pages, goods and gems, under one tab.
  engine::Transform* normalPage = popup->_normalItemRoot->parent()->parent();
  GameObject* subTabs = Child("SubTabs", normalPage->gameObject(), {0, 290, 0});
  popup->_tabItem = Tab("Goods", subTabs, -80, "Goods");
  popup->_tabJewel = Tab("Jewel", subTabs, 80, "Gems");
  engine::Transform* jewelContent = ScrollList("JewelBody", normalPage->gameObject(), -40, 560);
  // The gem list lies exactly over the goods list and starts at scale zero, so the goods show
  // first. The popup swaps the two scales; the hidden page stays active.
  jewelContent->parent()->set_localScale(engine::Vector3::zero());
  popup->_jewelItemRoot = jewelContent;
  popup->_mysticalItemRoot = Goods("MysticalPage", pages);
  GameObject* draw = Child("DrawPage", pages);
  popup->_drawCardRoot = draw->transform();
  // Hidden by scale as well, not switched off. The draw panel inside therefore wakes while the
  // shop is being built and not when its tab is first chosen.
  draw->transform()->set_localScale(engine::Vector3::zero());
  GameObject* tip = Child("TipRegion", root, {0, -380, 0});
  popup->_TipRegion = tip;
  // The goods tabs' banner: the draw tabs show their page's ground in its place.
  popup->_image = Texture("Banner", tip, {0, 630, 0}, 580, 60, 2);
  popup->_tip = Label("Tip", tip, {}, {.width = 560, .fontSize = 18});
  // Lies at -400, close to the tip line at -380. The region holds its time, limit, price and
  // button together, so it can be shown or hidden as one.
  GameObject* refresh = Child("RefreshRegion", root, {0, -400, 0});
  popup->_refreshRegion = refresh;
  popup->_refreshTime = Label("Time", refresh, {-200, 0, 0}, {.width = 200, .fontSize = 18});
  popup->_refreshLimit = Label("Limit", refresh, {-20, 0, 0}, {.width = 140, .fontSize = 18});
  popup->_refreshConsumeIcon = Sprite("Icon", refresh, {80, 0, 0}, 28, 28, "", 4);
  popup->_refreshConsumeCount = Label("Count", refresh, {120, 0, 0}, {.width = 60, .fontSize = 18});
  popup->_refreshConsumeType = Label("Caption", refresh, {120, 25, 0}, {.width = 120, .fontSize = 16});
  // Its middle is at 230 with a width of 120, so it ends at 290, still within the frame's half
  // width of 310.
  popup->_btnRefresh = Btn("Refresh", refresh, {230, 0, 0}, 120, 50, "Refresh");
  popup->_btnSmithy = Btn("Smithy", root, {-230, -440, 0}, 120, 40, "Smithy");
  // Placed but hidden from the start; it appears only if something switches it on.
  popup->_btnSmithy->SetActive(false);
  // The goods cell: a card, its name and amount, the price and the count left.
  GameObject* cell = Child("ShopItem", root);
  // The tap area is 10 larger each way than the picture of 260 by 150. Cells set at that spacing
  // leave no dead strip between them for a tap to fall through.
  Tappable(cell, 270, 160);
  Sprite("Background", cell, {}, 260, 150, "cell_bg", 4);
  auto* item = cell->AddComponent<ShopItem>();
  item->_iconRoot = Child("IconRoot", cell, {-70, 10, 0})->transform();
  item->_itemName = Label("Name", cell, {40, 40, 0}, {.width = 150, .fontSize = 18, .depth = 7});
  // The amount is written on a badge and is its child, so hiding the badge hides the number too.
  GameObject* badge = Sprite("NumBadge", cell, {-40, -20, 0}, 50, 24, "num_badge", 7)->gameObject();
  item->_itemNum = Label("Num", badge, {}, {.width = 50, .fontSize = 16, .depth = 8});
  item->_priceIcon = Sprite("PriceIcon", cell, {20, -10, 0}, 28, 28, "", 7);
  item->_price = Label("Price", cell, {70, -10, 0}, {.width = 80, .fontSize = 18, .depth = 7});
  item->_count = Label("Count", cell, {40, -45, 0}, {.width = 150, .fontSize = 16, .depth = 7});
  // Depth 9 is above every other widget made for this cell, the highest of which is 8. The mask
  // has the size of the ground and starts hidden.
  GameObject* over = Sprite("SoldOut", cell, {}, 260, 150, "mask_sold_out", 9)->gameObject();
  over->SetActive(false);
  item->_overMask = over;
  // Off, because this is the template for the copies and not a cell of its own; left on, it would
  // stand in the middle of the shop.
  cell->SetActive(false);
  popup->_shopItem = cell;
  // The gem cell: its card, name, level, price and the VIP level that unlocks it.
  GameObject* good = Tappable(Child("JewelItem", root), 260, 150);
  // Same ground and similar places as the goods cell, but with the price as text alone and no
  // sold-out mask: m_soldOut is a line under the card, used for the VIP level too.
  Sprite("Background", good, {}, 260, 150, "cell_bg", 4);
  auto* gem = good->AddComponent<JewelShopItem>();
  gem->m_cardParent = Child("Card", good, {-70, 10, 0})->transform();
  gem->m_textName = Label("Name", good, {40, 40, 0}, {.width = 150, .fontSize = 18, .depth = 7});
  gem->m_textLevel = Label("Level", good, {40, 10, 0}, {.width = 150, .fontSize = 18, .depth = 7});
  gem->m_textPrice = Label("Price", good, {40, -20, 0}, {.width = 150, .fontSize = 18, .depth = 7});
  gem->m_soldOut = Label("SoldOut", good, {0, -55, 0}, {.width = 240, .fontSize = 16, .depth = 8});
  gem->m_cardDepth = 6;
  good->SetActive(false);
  popup->_jewelItem = good;
  // Comes last because the draw panel wakes inside this call. By then the popup's other fields are
  // filled.
  popup->_drawCardBg = BuildDrawPage(draw);
  return root;
}

GameObject* BuildBuyItem() {
  // The popup gets its goods and limit from a bundle when it is shown, so nothing here depends on
  // the goods: the labels without a caption are filled later.
  GameObject* root = Child("ShopBuyItemPopup", nullptr);
  auto* popup = root->AddComponent<ShopBuyItemPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 500, 560, "frame_common", 1);
  popup->_title = Label("Title", root, {0, 240, 0}, {.width = 400, .fontSize = 26});
  popup->_btnBack = Button("Close", root, {230, 260, 0}, 56, 56, "btn_close", 5);
  // The root of the card takes taps itself on a square of 100; the card's own widgets are put
  // under it at run time.
  GameObject* card = Tappable(Child("CardRoot", root, {-150, 120, 0}), 100, 100);
  popup->_cardRoot = card->transform();
  popup->_itemName = Label("Name", root, {40, 160, 0}, {.width = 240});
  popup->_itemNum = Label("PerBuy", root, {40, 130, 0}, {.width = 240, .fontSize = 18});
  popup->_haveLabel = Label("Have", root, {40, 100, 0}, {.width = 240, .fontSize = 18});
  popup->_currencyType = Sprite("Currency", root, {0, 60, 0}, 28, 28, "", 4);
  popup->_itemPrice = Label("Price", root, {60, 60, 0}, {.width = 100, .fontSize = 18});
  // Shares its place at {0, -20} with the Detail block below. The popup shows one of them: the
  // step buttons, or the description for goods that can be bought only once.
  GameObject* select = Child("Select", root, {0, -20, 0});
  popup->_selectMouleRoot = select;
  popup->_btnSubTen = Btn("SubTen", select, {-180, 0, 0}, 70, 50, "-10");
  popup->_btnSub = Btn("Sub", select, {-95, 0, 0}, 70, 50, "-1");
  popup->_selectNum = Label("Num", select, {0, 0, 0}, {.width = 80, .fontSize = 24});
  popup->_btnAdd = Btn("Add", select, {95, 0, 0}, 70, 50, "+1");
  popup->_btnAddTen = Btn("AddTen", select, {180, 0, 0}, 70, 50, "+10");
  // Belongs to the Select block, so the line with the limit disappears together with the step
  // buttons.
  popup->_maxNum = Label("Max", select, {0, -45, 0}, {.width = 400, .fontSize = 18});
  GameObject* detail = Child("Detail", root, {0, -20, 0});
  popup->_DetailMouleRoot = detail;
  popup->_itemDetail = Label("Text", detail, {}, {.width = 420, .fontSize = 18});
  // The total has an icon of its own apart from the unit price's icon, so both have to be set when
  // the currency changes.
  popup->_totalCurrencyType = Sprite("TotalCurrency", root, {-40, -120, 0}, 28, 28, "", 4);
  popup->_totalPrice = Label("Total", root, {30, -120, 0}, {.width = 120});
  popup->_btnCancel = Btn("Cancel", root, {-110, -220, 0}, 160, 60, "Cancel");
  popup->_btnOk = Btn("Buy", root, {110, -220, 0}, 160, 60, "Buy");
  return root;
}

// ---- The lucky cat

GameObject* BuildLuckyCat() {
  GameObject* root = Child("LuckyCatPanel", nullptr);
  auto* panel = root->AddComponent<LuckyCatPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  Sprite("Background", root, {}, 640, 960, "bg_lucky_cat", 1);
  // Below the line of what an exchange gained, which is printed over the screen's ground.
  Sprite("Cat", root, {0, 130, 0}, 300, 340, "lucky_cat", 2);
  // The top bar: the money rows with their recharge and exchange buttons, and the way back.
  BaseTopPopup* top = HudPrefabs::BuildTopBar(root);
  // The way back belongs to the shared top bar, and the panel borrows its button instead of making
  // a second one.
  panel->buttonBack = top->buttonBack;
  panel->textNotify = Label("Notify", root, {0, -90, 0}, {.width = 520, .fontSize = 20});
  panel->textNotifyVip = Label("NotifyVip", root, {0, -120, 0}, {.width = 520, .fontSize = 18});
  // The one-time block: the silver of one exchange, moved aside for the bonus beside it.
  GameObject* one = Child("OneTimes", root, {0, -160, 0});
  panel->wndOneTimes = one;
  // A node of its own for the caption and the amount, so the two can move aside together when the
  // percentage at 110 is shown.
  GameObject* get = Child("GetMoney", one);
  panel->wndGetMonery = get;
  Label("Caption", get, {-60, 0, 0}, {.width = 120, .fontSize = 20}, "Silver:");
  panel->textGetMonery = Label("Amount", get, {60, 0, 0}, {.width = 120, .fontSize = 20});
  panel->textAddPresent2 = Label("Percent", one, {110, 0, 0}, {.width = 100, .fontSize = 20});
  panel->textAddPresent2->gameObject()->SetActive(false);
  // The same place as OneTimes: the text for many exchanges replaces the one for a single
  // exchange. It starts off, so the single one shows first.
  GameObject* ten = Child("TenTimes", root, {0, -160, 0});
  panel->wndTenTimes = ten;
  Label("Caption", ten, {}, {.width = 300, .fontSize = 20}, "Exchange at once");
  ten->SetActive(false);
  // The rising number: each exchange's silver in digits, a copy per exchange.
  GameObject* money = Child("Money", root, {0, 60, 0});
  panel->wndMoney = money;
  Sprites("Digits", money, {});
  Label("Amount", money, {0, -40, 0}, {.width = 240, .fontSize = 34, .depth = 9});
  // Off, because it is the model of the rising number. The digits and the amount are children, so
  // each copy brings its own pair.
  money->SetActive(false);
  panel->textGained = Label("Gained", root, {0, 330, 0}, {.width = 300, .fontSize = 30, .depth = 8});
  // The crit banner: "crit" and up to two digits.
  GameObject* crit = Child("BaoJi", root, {0, 250, 0});
  panel->wndBaoJI = crit;
  Sprite("Banner", crit, {}, 260, 90, "bao_banner", 8);
  Label("Caption", crit, {-50, 0, 0}, {.width = 120, .fontSize = 30, .depth = 9}, "Crit x");
  // The digits are 40 wide at 60 and 100, so they touch and read as one number: the tens cover 40
  // to 80, the ones 80 to 120.
  panel->iconNumber1 = Sprite("Tens", crit, {60, 0, 0}, 40, 60, "bao_0", 9);
  panel->iconNumber2 = Sprite("Ones", crit, {100, 0, 0}, 40, 60, "bao_0", 9);
  GameObject* bonus = Child("Bonus", root, {0, -200, 0});
  panel->wndActiveLeftTime = bonus;
  panel->textAddPresent = Label("Percent", bonus, {-80, 0, 0}, {.width = 120, .fontSize = 20});
  panel->textActiveLeftTime = Label("Time", bonus, {80, 0, 0}, {.width = 160, .fontSize = 20});
  // Bonus and NextBonus stand at the same place and both start off. One tells the time left of a
  // running bonus, the other speaks of the next, so at most one should be on.
  bonus->SetActive(false);
  GameObject* next = Child("NextBonus", root, {0, -200, 0});
  panel->wndActiveNext = next;
  panel->textActiveNext = Label("Time", next, {}, {.width = 400, .fontSize = 20});
  next->SetActive(false);
  panel->buttonLucky1 = Btn("BuyOne", root, {-140, -320, 0}, 220, 80, "Exchange once");
  // The price is a child of its button, 55 above the middle, and so follows when the button is
  // moved or hidden. The other two exchange buttons are built alike.
  panel->textCost1 = Label("Cost", panel->buttonLucky1.get(), {0, 55, 0}, {.width = 120, .fontSize = 18, .depth = 8});
  panel->buttonLucky10 = Btn("BuyTen", root, {140, -320, 0}, 220, 80, "Exchange more");
  panel->textCost10 = Label("Cost", panel->buttonLucky10.get(), {0, 55, 0}, {.width = 120, .fontSize = 18, .depth = 8});
  panel->textButtonLucky10 =
      Label("Times", panel->buttonLucky10.get(), {0, -55, 0}, {.width = 200, .fontSize = 16, .depth = 8});
  panel->buttonLowVipLucky1 = Btn("BuyOneLowVip", root, {0, -320, 0}, 220, 80, "Exchange once");
  panel->textLowCost1 =
      Label("Cost", panel->buttonLowVipLucky1.get(), {0, 55, 0}, {.width = 120, .fontSize = 18, .depth = 8});
  // This button spans -110 to 110, while the pair covers -250 to -30 and 30 to 250, so it overlaps
  // both. It starts hidden and must replace the pair, not join it.
  panel->buttonLowVipLucky1->SetActive(false);
  return root;
}

// The cat's stage, the cat with its clips and the hand to pull, and its reward effect.
GameObject* BuildLuckyCatScene() {
  // The stage and its stand take their names from the panel's constants, so code that looks them
  // up by those constants keeps finding them after a rename.
  GameObject* root = Child(LuckyCatPanel::kScene, nullptr);
  GameObject* camera = Child("Camera", root, {0, 1.2f, -4});
  camera->AddComponent<engine::Camera>()->fieldOfView = 40;
  Child(LuckyCatPanel::kStand, root);
  return root;
}

GameObject* BuildLuckyCatModel() {
  GameObject* root = Child(LuckyCatController::kPrefab, nullptr);
  // Added first because the clip names below are read from it.
  auto* cat = root->AddComponent<LuckyCatController>();
  auto* anim = root->AddComponent<engine::Animation>();
  // The standing clip loops for as long as nothing else plays. The draw and reward clips take
  // their lengths from LuckyCatPanel's constants, so a changed time there reaches the clips
  // without an edit here.
  anim->AddClip(engine::AnimationClip::Create(cat->animStand, 2.0f, 60.0f, engine::WrapMode::Loop), cat->animStand);
  anim->AddClip(engine::AnimationClip::Create(cat->animChoujiang, LuckyCatPanel::kDrawClip), cat->animChoujiang);
  anim->AddClip(engine::AnimationClip::Create(cat->animJiangli, LuckyCatPanel::kRewardClip), cat->animJiangli);
  // Makes standing the clip the cat has by default. It has to follow AddClip, since GetClip looks
  // among the clips already added.
  anim->set_clip(anim->GetClip(cat->animStand));
  cat->catAnimation = anim;
  GameObject* hand = Child("Hand", root, {0.4f, 1.1f, 0});
  auto* box = hand->AddComponent<engine::BoxCollider>();
  // Slightly larger than the paw drawn in it, 0.3 against 0.26 wide and 0.5 against 0.46 high, so
  // a touch at the paw's very edge still counts.
  box->size = {0.3f, 0.5f, 0.3f};
  // The screen's picture shows the cat; the raised paw a player pulls stands in for its model.
  prefab_kit::ModelStyle paw;
  paw.size = {0.26f, 0.46f, 0.26f};
  paw.walls = {0.98f, 0.96f, 0.9f, 1};
  prefab_kit::Model("Paw", hand, {}, paw);
  // The controller keeps the collider and not the hand object, as a pull is recognised by what it
  // hits.
  cat->catHand = box;
  return root;
}

GameObject* BuildLuckyCatEffect() { return Child("UI_zhaocaimao_001", nullptr); }

// ---- VIP

GameObject* BuildVip() {
  GameObject* root = Child("VipPopup", nullptr);
  auto* popup = root->AddComponent<VipPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 600, 860, "frame_common", 1);
  popup->buttonBack = Button("Close", root, {270, 400, 0}, 60, 60, "btn_close", 5);
  popup->currentV = Sprites("CurrentVip", root, {-180, 350, 0});
  popup->expLabel = Label("Exp", root, {40, 360, 0}, {.width = 200, .fontSize = 18});
  // Two lines at most, between the level's digits and the Recharge button, under the experience.
  popup->VipUpLevelTip = Label("UpTip", root, {10, 324, 0},
                               {.width = 250, .height = 40, .fontSize = 16, .overflow = prefab_kit::Overflow::ShrinkContent});
  popup->buttonCharge = Btn("Charge", root, {210, 340, 0}, 130, 50, "");
  // The caption is the child that Btn names Label. The result of Find is used at once, so renaming
  // that child in the button helper would crash here.
  popup->btnChargeLabel = popup->buttonCharge->transform()->Find("Label")->gameObject()->GetComponent<uikit::UILabel>();
  // The arrows lie at the frame's sides, level with the middle; at 260 and 50 wide they end at
  // 285, inside the frame's half width of 300.
  popup->buttonPreview = Button("Preview", root, {-260, 0, 0}, 50, 90, "btn_arrow_left", 5);
  popup->buttonNext = Button("Next", root, {260, 0, 0}, 50, 90, "btn_arrow_right", 5);
  popup->mNewLevel = Label("Level", root, {0, 270, 0}, {.width = 300, .fontSize = 26});
  // The privileges are written in green (new at this level) or black: on a light sheet.
  prefab_kit::Sheet(root, {0, 25, 0}, 480, 410, 2);
  GameObject* lines = Child("Privileges", root, {0, 150, 0});
  popup->mRoots = lines->transform();
  GameObject* line = Child("Line", root);
  auto* des = line->AddComponent<VipDes>();
  des->mDes = Label("Text", line, {}, {.width = 460, .fontSize = 18, .depth = 6});
  // The template of one privilege line. The visible lines are copies under Privileges, so the
  // original stays off.
  line->SetActive(false);
  popup->vDes = line;
  // Places four cells at -180, -60, 60 and 180. The step of 120 leaves 20 between cells of 100 and
  // 10 between their names, which are 110 wide.
  for (int i = 0; i < 4; ++i)
    popup->fAward.emplace_back(AwardCell("Award" + std::to_string(i), root, {-180.0f + 120.0f * static_cast<float>(i), -250, 0}));
  popup->buttonGet = Btn("Claim", root, {0, -350, 0}, 180, 60, "Claim");
  GameObject* got = Label("Claimed", root, {0, -350, 0}, {.width = 180, .fontSize = 22}, "Claimed")->gameObject();
  // The word stands exactly where the Claim button is, so it starts hidden and takes over once the
  // award has been claimed.
  got->SetActive(false);
  popup->mHaveget = got;
  return root;
}

GameObject* BuildVipBuyInfo() {
  GameObject* root = Child("VipBuyInfoPopup", nullptr);
  auto* popup = root->AddComponent<VipBuyInfoPopup>();
  // Unlike most popups here, this one keeps its mask in a field.
  popup->_mask = Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 480, 420, "frame_common", 1);
  popup->_btnClose = Button("Close", root, {220, 190, 0}, 56, 56, "btn_close", 5);
  // The purchases of this VIP level above those of the next, each badge left of its line;
  // without a next level this one moves to the rows' middle.
  GameObject* levels = Child("Levels", root, {0, 115, 0});
  GameObject* current = Child("Current", levels, {0, 22, 0});
  popup->_current = current;
  popup->_currentVip = Sprites("Vip", current, {-160, 0, 0});
  popup->_currentAmount = Label("Amount", current, {30, 0, 0}, {.width = 300, .fontSize = 18});
  GameObject* next = Child("Next", levels, {0, -22, 0});
  popup->_next = next;
  popup->_nextVip = Sprites("Vip", next, {-160, 0, 0});
  popup->_nextAmount = Label("Amount", next, {30, 0, 0}, {.width = 300, .fontSize = 18});
  popup->_content = Label("Content", root, {0, 10, 0}, {.width = 420});
  // Same place and size as the Vip button below: the popup offers either the purchase or the way
  // to the VIP page, and has to hide the other one.
  popup->_btnBuy = Btn("Buy", root, {0, -130, 0}, 180, 60, "");
  // Fetched from the finished button because its text is set at run time; like the one in
  // BuildVip, it needs the child to be named Label.
  popup->_buyBtnLabel = popup->_btnBuy->transform()->Find("Label")->gameObject()->GetComponent<uikit::UILabel>();
  popup->_btnInfo = Btn("Vip", root, {0, -130, 0}, 180, 60, "VIP");
  return root;
}

// ---- Recharge

GameObject* BuildCharge() {
  GameObject* root = Child("ChargePopup", nullptr);
  auto* popup = root->AddComponent<ChargePopup>();
  Mask("Mask", root, 0);
  // Kept in a variable because the adapter at the end of this builder needs the frame as well.
  auto* frame = Sprite("Frame", root, {}, 600, 780, "frame_common", 1);
  GameObject* top = Child("Top", root, {0, 330, 0});
  popup->buttonBack = Button("Close", top, {270, 20, 0}, 60, 60, "btn_close", 5);
  // The logo by the recharge total, behind the VIP strip.
  popup->_logo = Texture("Logo", top, {0, 0, 0}, 560, 90, 2)->gameObject()->AddComponent<UITextureSpecify>();
  GameObject* vip = Child("VipStrip", top);
  // The strip is a component of its own on a child node. It fills its digits, experience and tip,
  // and the popup reaches it through vVipPart.
  auto* strip = vip->AddComponent<VipChargePart>();
  strip->currentV = Sprites("Vip", vip, {-220, 0, 0});
  strip->Exp = Label("Exp", vip, {-40, 10, 0}, {.width = 200, .fontSize = 18});
  GameObject* tip = Child("Tip", vip, {-40, -20, 0});
  strip->VipTip = tip;
  strip->_consumeLabel = Label("Text", tip, {}, {.width = 300, .fontSize = 16});
  strip->buttonDetail = Btn("Detail", vip, {170, 0, 0}, 110, 46, "VIP");
  popup->vVipPart = strip;
  // The list's window ends 250 over the middle: under it the day's rewards, their names over the frame's ground.
  GameObject* list = Child("List", root, {0, 240, 0});
  auto* clip = list->AddComponent<uikit::UIPanel>();
  clip->set_depth(3);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The clip's middle lies 230 under the list's node, so in the popup it reaches from 270 down to
  // -250. Moving the node moves the window with it.
  clip->set_baseClipRegion({0, -230, 580, 520});
  list->AddComponent<uikit::UIScrollView>();
  // The tap area is shifted like the clip. With its middle left at the node it would reach 230 too
  // high, over the top block, and miss the lower part of the list.
  Tappable(list, 580, 520)->GetComponent<engine::BoxCollider>()->center = {0, -230, 0};
  // A row of 140 centred here has its top at 10, 20 under the clip's upper edge at 30.
  GameObject* rows = Child("Rows", list, {0, -60, 0});
  auto* grid = rows->AddComponent<GridListPart>();
  grid->mRoot = rows;
  GameObject* row = Child("PackRow", root);
  Tappable(row, 560, 140);
  Sprite("Background", row, {}, 560, 140, "cell_bg", 4);
  auto* pack = row->AddComponent<GridPrefab>();
  pack->_cardRoot = Child("CardRoot", row, {-210, 0, 0})->transform();
  // The row has a tap area that covers the list's own, so it is handed the list, which carries the
  // scroll view, as its drag root.
  pack->_dragRoot = list;
  pack->mTitle = Label("Title", row, {0, 30, 0}, {.width = 280, .fontSize = 22, .depth = 7});
  pack->mDes1 = Label("Content", row, {0, -15, 0}, {.width = 280, .fontSize = 16, .depth = 7});
  pack->mPrice = Label("Price", row, {200, 0, 0}, {.width = 120, .fontSize = 22, .depth = 7});
  pack->_multi = Sprite("Multi", row, {-250, 50, 0}, 50, 30, "", 8);
  pack->_multi->gameObject()->SetActive(false);  // shown with the badge a pack's multiple names
  row->SetActive(false);
  // The grid receives the switched-off row as its template and adds the copies under mRoot.
  grid->mGridPrefabs = row;
  popup->gridList = grid;
  GameObject* bottom = Child("Bottom", root, {0, -293, 0});
  popup->_btnAward = Btn("Award", bottom, {200, 0, 0}, 140, 50, "Rewards");
  GameObject* daily = Child("DailyAwards", bottom, {-60, 0, 0});
  // Empty here: the day's awards are copies of the DailyAward template made below.
  popup->_dailyAwardRoot = daily->transform();
  GameObject* award = Child("DailyAward", root);
  Tappable(award, 100, 100);
  auto* cell = award->AddComponent<PackItemBase>();
  cell->_iconRoot = Child("IconRoot", award)->transform();
  // Two lines under its card, as wide as the awards' spacing, above the frame's edge: a long
  // name ("Score of High Mountain") wraps there and shrinks only past them.
  cell->_itemName = Label("Name", award, {0, -68, 0},
                          {.width = 116, .height = 32, .fontSize = 15, .overflow = prefab_kit::Overflow::ShrinkContent});
  // In the card's lower right corner, over the card, whose widgets the screen rebases to 15 and up.
  cell->_itemNum = Label("Num", award, {46, -32, 0}, {.width = 88, .fontSize = 16, .depth = 30});
  // The pivot makes a long number grow to the left, away from the card's edge. The position is set
  // again afterwards so that the right edge stands at 46, whatever the change of pivot did to it.
  cell->_itemNum->set_pivot(uikit::Pivot::Right);
  cell->_itemNum->transform()->set_localPosition({46, -32, 0});
  award->SetActive(false);
  popup->_dailyAwardProto = award;
  // Added at the end, when all it refers to exists. It holds the list's clip, the Top and Bottom
  // nodes and the frame, so a widget that should move with one of these ends must be a child of
  // that node.
  auto* fit = root->AddComponent<ChargeAdaptFix>();
  fit->_panel = clip;
  fit->topParts.emplace_back(top->transform());
  fit->bottomPart.emplace_back(bottom->transform());
  fit->uMirror = frame;
  return root;
}

// ---- The charge activity, the diamond purchase and the promotions

GameObject* BuildChargeActive() {
  GameObject* root = Child("ChargeActivePopup", nullptr);
  auto* popup = root->AddComponent<ChargeActivePopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 600, 800, "frame_common", 1);
  popup->buttonBack = Button("Close", root, {270, 380, 0}, 60, 60, "btn_close", 5);
  // The text is looked up while the tree is being built, so the language table has to hold it by
  // then. The same goes for the notice below.
  Label("Title", root, {0, 355, 0}, OneLine(400, 6, 26), LanguageUtil::Get("Charge_ActiveTitle"));
  // Label returns the widget, but the popup wants the object, so that it can switch the whole
  // notice on and off.
  popup->emptyNotice = Label("Empty", root, {0, 0, 0}, {.width = 480, .fontSize = 22},
                             LanguageUtil::Get("Charge_ActiveEmpty"))->gameObject();
  // The rows start under the title: the first stands 80 below the list's root.
  GameObject* list = Child("List", root, {0, 170, 0});
  auto* part = list->AddComponent<GridListItemPart>();
  part->mRoot = list->transform();
  GameObject* row = Child("ThresholdRow", root);
  Sprite("Background", row, {}, 560, 135, "cell_bg", 2);
  auto* grid = row->AddComponent<GridItemPrefab>();
  // The threshold on one line over the rewards, which are drawn smaller to fit the row with their names.
  grid->mTitleDes = Label("Title", row, {-50, 50, 0}, OneLine(440, 6, 20));
  grid->mDes = Label("Content", row, {-150, 15, 0}, {.width = 240, .fontSize = 16, .depth = 6});
  // Steps of 95 put the cells at -210, -115 and -20. At full size cells of 100 would overlap by 5;
  // scaled to 0.8 they are 80 wide and leave 15 between them.
  for (int i = 0; i < 3; ++i) {
    FirstItemAward* cell = AwardCell("Award" + std::to_string(i), row, {-210.0f + 95.0f * static_cast<float>(i), -5, 0});
    cell->transform()->set_localScale({0.8f, 0.8f, 1});
    grid->fAward.emplace_back(cell);
  }
  // The button and the word Claimed share the place at the row's right end. The word is hidden
  // first, so an unclaimed row shows the button.
  grid->buttonCharge = Btn("Claim", row, {200, 0, 0}, 130, 56, "Claim");
  GameObject* got = Label("Claimed", row, {200, 0, 0}, {.width = 130}, "Claimed")->gameObject();
  got->SetActive(false);
  grid->mHaveget = got;
  row->SetActive(false);
  // One template serves all thresholds, and each copy brings its own three cells, button and word.
  part->mGridPrefabs = row;
  popup->GridListPart = part;
  return root;
}

GameObject* BuildBuyAndPay() {
  GameObject* root = Child("BuyAndPayMoneryPopup", nullptr);
  auto* popup = root->AddComponent<BuyAndPayMoneryPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 460, 320, "frame_common", 1);
  popup->_labelNotify = Label("Notify", root, {0, 50, 0}, {.width = 400});
  // Fixes the size of the three purchase buttons and returns the ButtonCommon added to each,
  // because the popup stores that component and not the object.
  auto button = [](const char* name, GameObject* parent, engine::Vector3 pos, const char* caption) {
    return Btn(name, parent, pos, 160, 60, caption)->AddComponent<ButtonCommon>();
  };
  popup->_buttonBuy = button("Buy", root, {-100, -90, 0}, "Buy");
  popup->_buttonPayMonery = button("Recharge", root, {100, -90, 0}, "Recharge");
  popup->_buttonMidBuy = button("MidBuy", root, {0, -90, 0}, "Buy");
  // Until a bundle offers the recharge, the single centred Buy shows; the pair beside it would lie under it.
  popup->_buttonBuy->gameObject()->SetActive(false);
  popup->_buttonPayMonery->gameObject()->SetActive(false);
  // Made outside the helper because it has a picture and no caption, yet it gets the same
  // component as the others.
  popup->_buttonClose = Button("Close", root, {210, 140, 0}, 56, 56, "btn_close", 5)->AddComponent<ButtonCommon>();
  return root;
}

// The promotions of the demo: the shop's goods, the recharge packs and the lucky cat.
GameObject* BuildPromotion() {
  GameObject* root = Child("PromotionPopup", nullptr);
  auto* popup = root->AddComponent<PromotionPopup>();
  Mask("Mask", root, 0);
  GameObject* pages = Child("Pages", root);
  popup->_itemRoot = pages;
  // The id is used three times for each row: in the page's name, in the picture's name and in the
  // item, so promotion 2 draws the sprite promotion_2. A new row needs a sprite named that way.
  const struct {
    int id;
    const char* title;
    JumpTarget jump;
  } rows[] = {{1, "New goods in the shop", JumpTarget::Shop}, {2, "Double gold on recharge", JumpTarget::None},
              {3, "The lucky cat's bonus", JumpTarget::None}};
  for (const auto& r : rows) {
    // The pages lie over one another at the same place, and none is switched off here: showing one
    // at a time is left to the popup.
    GameObject* page = Child("Promotion" + std::to_string(r.id), pages);
    Sprite("Picture", page, {}, 520, 640, "promotion_" + std::to_string(r.id), 2);
    Label("Title", page, {0, 260, 0}, {.width = 480, .fontSize = 26, .depth = 6}, r.title);
    auto* item = page->AddComponent<PromotionItem>();
    item->_promotionId = r.id;
    item->_jumpTarget = r.jump;
    // Every page has its own pair of arrows and its own Go button, so they come and go with the
    // page instead of being shared.
    item->_btnForward = Button("Forward", page, {-230, 0, 0}, 50, 90, "btn_arrow_left", 6);
    item->_btnNext = Button("Next", page, {230, 0, 0}, 50, 90, "btn_arrow_right", 6);
    item->_btnJump = Btn("Go", page, {0, -260, 0}, 180, 60, "Go");
  }
  return root;
}

}  // namespace

// Only hands over the builders; no screen is built by this function itself. It has to run before
// the first of these paths is loaded, and a path must match what the loading code asks for.
void Register() {
  engine::Resources::RegisterPrefab(DrawCardScene::kPrefab, BuildDrawScene);
  // The three reveals need a lambda because a registered builder takes no arguments and
  // BuildReveal wants the root's name. Their paths are written out here, so a rename must be made
  // in the loading code as well.
  engine::Resources::RegisterPrefab("card/DrawCardGoldOne", [] { return BuildReveal<DrawGoldOneAnim>("DrawCardGoldOne"); });
  engine::Resources::RegisterPrefab("card/DrawCardDiamondOne",
                                    [] { return BuildReveal<DrawDiamondOneAnim>("DrawCardDiamondOne"); });
  engine::Resources::RegisterPrefab("card/DrawCardGoldTen", [] { return BuildReveal<DrawGoldTenAnim>("DrawCardGoldTen"); });
  engine::Resources::RegisterPrefab(DrawDiamondTenAnim::kPrefab, BuildDiamondTen);
  engine::Resources::RegisterPrefab(DrawCardOnePanel::kPath, BuildDrawOne);
  engine::Resources::RegisterPrefab(DrawCardTenPanel::kPath, BuildDrawTen);
  engine::Resources::RegisterPrefab(ShopPopup::kPath, BuildShop);
  engine::Resources::RegisterPrefab(ShopBuyItemPopup::kPath, BuildBuyItem);
  engine::Resources::RegisterPrefab(LuckyCatPanel::kPath, BuildLuckyCat);
  // The stage is loaded as a scene, so its path is the scene manager's prefix followed by the name
  // that its root object also bears. The string makes the sum possible between two constants.
  engine::Resources::RegisterPrefab(std::string(SceneManager::SCENE_PERFAB_PATH) + LuckyCatPanel::kScene,
                                    BuildLuckyCatScene);
  engine::Resources::RegisterPrefab(LuckyCatController::kPrefab, BuildLuckyCatModel);
  engine::Resources::RegisterPrefab(LuckyCatController::kEffect, BuildLuckyCatEffect);
  engine::Resources::RegisterPrefab(VipPopup::kPath, BuildVip);
  engine::Resources::RegisterPrefab(VipBuyInfoPopup::kPath, BuildVipBuyInfo);
  engine::Resources::RegisterPrefab(ChargePopup::kPath, BuildCharge);
  engine::Resources::RegisterPrefab(ChargeActivePopup::kPath, BuildChargeActive);
  engine::Resources::RegisterPrefab(BuyAndPayMoneryPopup::kPath, BuildBuyAndPay);
  engine::Resources::RegisterPrefab(PromotionPopup::kPath, BuildPromotion);
}

}  // namespace StorePrefabs
