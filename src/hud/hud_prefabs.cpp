/*
 * Builds the HUD's panels and popups as object trees in code and registers each builder under the
 * path it is loaded by. A builder creates a root, adds the behaviour to it and stores the children
 * it makes in that behaviour's fields, so the behaviour finds its widgets without searching. The
 * HUD and the embedded top bar share one routine for the money rows. Register has to run before
 * LoadHud, which loads the registered prefab and makes an instance of it.
 */
#include "hud/hud_prefabs.h"
#include "core/language_util.h"

#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "hud/base_top_popup.h"
#include "hud/base_ui_panel.h"
#include "hud/check_detail_popup.h"
#include "hud/money_bar.h"
#include "hud/notice_board_popup.h"
#include "hud/unlock_level_alert_popup.h"
#include "core/language_util.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/ui_hooks.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/shapes/ui_widget_polygon_clip.h"
#include "ui/items/item_prefabs.h"

namespace HudPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;

using namespace prefab_kit;

// A button sprite with a collider and an inactive red dot at its top right.
GameObject* DotButton(const char* name, GameObject* parent, Vector3 pos, const char* sprite) {
  GameObject* go = Button(name, parent, pos, 80, 80, sprite, 3);
  // The child's name matters: BuildHud looks up "Dot" under the VIP button to fill vipPoint.
  Sprite("Dot", go, {30, 30, 0}, 20, 20, "red_dot", 8)->gameObject()->SetActive(false);
  return go;
}

BaseUIBottomButton* BottomButton(const char* name, GameObject* parent, float x, const char* sprite) {
  GameObject* go = DotButton(name, parent, {x, 0, 0}, sprite);
  return go->AddComponent<BaseUIBottomButton>();
}

// The energy, silver and gold rows with their buttons, shared by both bars.
struct MoneyRows {
  uikit::UILabel* tili;
  GameObject* tiliButton;
  GameObject* tiliTip;
  uikit::UILabel* tiliTipText;
  uikit::UILabel* silver;
  GameObject* cat;
  uikit::UILabel* gold;
  GameObject* charge;
};

// Lays the rows out around x, with energy at y 40, silver at 0 and gold at -40. The add buttons
// sit at x + 95: half a bar (75), a gap of 4 and half a button (16). Energy gets no add button
// here, its whole bar being tappable.
MoneyRows BuildMoney(GameObject* parent, float x) {
  MoneyRows rows{};
  GameObject* tili = Tappable(Sprite("Tili", parent, {x, 40, 0}, 150, 32, "bar_tili", 2)->gameObject(), 150, 32);
  rows.tiliButton = tili;
  rows.tili = Label("Text", tili, {0, 0, 0}, {.width = 120});
  // The tip covers the silver row and part of the gold one, so it is drawn at depth 10 with its
  // text at 11, above the 2 and 3 used by the rows. It starts hidden.
  GameObject* tip = Sprite("TiliTip", parent, {x, -10, 0}, 220, 40, "tip_bg", 10)->gameObject();
  rows.tiliTip = tip;
  rows.tiliTipText = Label("Text", tip, {0, 0, 0}, {.width = 200, .fontSize = 18});
  rows.tiliTipText->set_depth(11);
  tip->SetActive(false);
  GameObject* silver = Sprite("Silver", parent, {x, 0, 0}, 150, 32, "bar_silver", 2)->gameObject();
  rows.silver = Label("Text", silver, {0, 0, 0}, {.width = 120});
  rows.cat = Tappable(Sprite("CatButton", parent, {x + 95, 0, 0}, 32, 32, "btn_add", 3)->gameObject(), 32, 32);
  GameObject* gold = Sprite("Gold", parent, {x, -40, 0}, 150, 32, "bar_gold", 2)->gameObject();
  rows.gold = Label("Text", gold, {0, 0, 0}, {.width = 120});
  rows.charge = Tappable(Sprite("ChargeButton", parent, {x + 95, -40, 0}, 32, 32, "btn_add", 3)->gameObject(), 32, 32);
  return rows;
}

// The HUD and the top bar show the same money rows under the same field names.
template <class Panel>
void ShowMoneyOn(Panel* panel, const MoneyRows& money) {
  // The fields are matched by name at compile time, so the two panel classes need no common base,
  // but renaming a field in one of them stops the build.
  panel->textPlayerTili = money.tili;
  panel->buttonNextTili = money.tiliButton;
  panel->mTiliTip = money.tiliTip;
  panel->textNextTili = money.tiliTipText;
  panel->textSilver = money.silver;
  panel->buttonCat = money.cat;
  panel->textGold = money.gold;
  panel->buttonCharge = money.charge;
}

GameObject* BuildHud() {
  GameObject* root = GameObject::Create("BaseUIPanel");
  root->AddComponent<uikit::UIPanel>()->set_depth(5);
  auto* hud = root->AddComponent<BaseUIPanel>();

  // With a height of 140 the bar's centre at 410 puts its upper edge at 480, the top of a canvas
  // 960 high. A change of height has to move the centre too.
  GameObject* top = Child("Top", root, {0, 410, 0});
  hud->top = top;
  hud->topHeight = 140;
  // Everything visible in the bar hangs from Offset, so moving that one object shifts the whole
  // bar while Top keeps its place.
  GameObject* topOffset = Child("Offset", top);
  hud->topOffset = topOffset;
  Sprite("Background", topOffset, {0, 0, 0}, 640, 140, "hud_top_bg", 1);

  auto* avatar = Child("Avatar", topOffset, {-260, 0, 0})->AddComponent<UITexturePolygonClip>();
  avatar->SetDimensions(96, 96);
  avatar->set_depth(2);
  hud->heroImage = avatar;
  hud->playerInfoTouchArea = Tappable(avatar->gameObject(), 96, 96);

  hud->textPlayerName = Label("Name", topOffset, {-140, 35, 0}, {.width = 160, .fontSize = 22});
  hud->textPlayerLevel = Label("Level", topOffset, {-140, 5, 0}, {.width = 160, .fontSize = 18});
  auto* exp = Sprite("Exp", topOffset, {-140, -25, 0}, 160, 14, "bar_exp", 3);
  // A filled sprite draws only the share given by its fill amount, so the bar is empty until the
  // hero's experience is set.
  exp->set_type(uikit::UISprite::Type::Filled);
  exp->set_fillAmount(0);
  hud->spriteExp = exp;

  GameObject* vip = DotButton("VipButton", topOffset, {-10, 30, 0}, "btn_vip");
  hud->buttonVip = vip;
  // The result of Find is used unchecked; it relies on DotButton having just made a child of that
  // name.
  hud->vipPoint = vip->transform()->Find("Dot")->gameObject();
  hud->m_SpritesVipLevel = Child("VipLevel", vip, {10, 0, 0})->AddComponent<HudDigits>();
  GameObject* monthCard = Sprite("MonthCard", topOffset, {-10, -45, 0}, 60, 24, "icon_month_card", 3)->gameObject();
  monthCard->SetActive(false);
  hud->mMonthCard = monthCard;
  auto* power = Child("Power", topOffset, {-20, -25, 0})->AddComponent<HudDigits>();
  // Narrower than the default 20: a power of five digits takes 80 units and not 100.
  power->digitWidth = 16;
  hud->spritesPower = power;

  MoneyRows money = BuildMoney(topOffset, 180);
  ShowMoneyOn(hud, money);
  // Only the HUD has this button, so it is made outside BuildMoney. Its x of 275 is 180 + 95, in
  // line with the add buttons of the other two rows.
  hud->buttonEnergy = Tappable(Sprite("EnergyButton", topOffset, {275, 40, 0}, 32, 32, "btn_add", 3)->gameObject(), 32, 32);

  // Mirrors the top: centre -430 less half of 100 gives -480, the lower edge of the canvas.
  GameObject* bottom = Child("Bottom", root, {0, -430, 0});
  hud->bottom = bottom;
  hud->bottomHeight = 100;
  GameObject* bottomOffset = Child("Offset", bottom);
  hud->bottomOffset = bottomOffset;
  Sprite("Background", bottomOffset, {0, 0, 0}, 640, 100, "hud_bottom_bg", 1);
  // Seven buttons stand 90 apart from -270 to 270. Each is 80 wide, which leaves 10 between
  // neighbours and 10 at either side of the 640 canvas.
  hud->buttonTeam = BottomButton("Team", bottomOffset, -270, "btn_team");
  hud->buttonBag = BottomButton("Bag", bottomOffset, -180, "btn_bag");
  hud->buttonShop = BottomButton("Shop", bottomOffset, -90, "btn_shop");
  hud->buttonArena = BottomButton("Arena", bottomOffset, 0, "btn_arena");
  hud->buttonActivity = BottomButton("Palace", bottomOffset, 90, "btn_palace");
  // The task button is a bare object with a dot and gets no BaseUIBottomButton, unlike its
  // neighbours in the row.
  hud->bottomTaskIcon = DotButton("Task", bottomOffset, {180, 0, 0}, "btn_task");
  hud->buttonDrawCard = BottomButton("ActiveBattle", bottomOffset, 270, "btn_active_battle");
  return root;
}

// The illustration takes its picture's own size (256 x 256 as shipped): the frame is
// tall enough to hold it over the level's line and the two buttons.
GameObject* BuildUnlockLevelAlert() {
  GameObject* root = GameObject::Create("UnlockLeveAlertPopup");
  auto* popup = root->AddComponent<UnlockLeveAlertPopup>();
  // Over the screen under it: a tap beside the alert reaches nothing there.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {0, 0, 0}, 460, 540, "frame_common", 1);
  // Centred at 100 and 256 high, it reaches from -28 to 228, inside the frame's 270; the buttons
  // take -230 to -170, with the content line between them.
  auto* tex = Child("Illustration", root, {0, 100, 0})->AddComponent<uikit::UITexture>();
  tex->SetDimensions(256, 256);
  tex->set_depth(2);
  popup->_tex = tex;
  popup->_content = Label("Content", root, {0, -70, 0}, {.width = 400, .fontSize = 22});
  popup->_backBtn = Button("BackButton", root, {-100, -200, 0}, 160, 60, "btn_common", 3, "Back", OneLine(140, 4));
  popup->_goTaskBtn = Button("GoTaskButton", root, {100, -200, 0}, 160, 60, "btn_common", 3, "Tasks", OneLine(140, 4));
  return root;
}

// The item's icon at the top, its description below, the two buttons at the bottom.
GameObject* BuildCheckDetail() {
  GameObject* root = GameObject::Create("CheckDetailPopup");
  auto* popup = root->AddComponent<CheckDetailPopup>();
  // The screen under it takes no tap while it is open.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {0, 0, 0}, 460, 360, "frame_common", 1);
  // When the slot cannot be made, _item stays unset and CheckDetailPopup::initialize returns
  // before it makes an icon; the popup still opens and closes.
  if (GameObject* icon = ItemPrefabs::Create(ItemPrefabs::kItemSlot, root->transform())) {
    icon->set_name("Item");
    // This position is the one that counts for the player: initialize copies it to the real icon.
    icon->transform()->set_localPosition({0, 90, 0});
    popup->_item = icon->GetComponent<ItemCtrlBase>();
  }
  popup->_labelDetail = Label("Detail", root, {0, -30, 0}, {.width = 400});
  // The captions are looked up while the builder runs, so the texts have to be loaded by then.
  popup->_buttonOK =
      Button("OkButton", root, {-100, -140, 0}, 160, 60, "btn_common", 3, LanguageUtil::Get("Common_OK"), OneLine(140, 4, 22));
  popup->_buttonCancel = Button("CancelButton", root, {100, -140, 0}, 160, 60, "btn_common", 3,
                                LanguageUtil::Get("Common_Cancel"), OneLine(140, 4, 22));
  return root;
}

// The scroll frame is made under "Center" when the popup is initialised.
GameObject* BuildNoticeBoard() {
  GameObject* root = GameObject::Create("NoticeBoardPopup");
  auto* popup = root->AddComponent<NoticeBoardPopup>();
  GameObject* center = Child("Center", root);
  // On the scroll frame (500 x 400) built on "Center": the notice hangs from under the title bar, the OK
  // stands above the bottom roller.
  popup->_labelNoticeText = Label("NoticeText", center, {0, 130, 0}, {.width = 440});
  // Pinned at its top edge, the text grows downwards from y 130 and its first line stays put
  // however long the notice is. The OK's upper edge is at -130 + 28 = -102, which leaves 232 units
  // for the text.
  popup->_labelNoticeText->set_rawPivot(uikit::Pivot::Top);
  popup->_buttonOk = Tappable(Sprite("OkButton", center, {0, -130, 0}, 160, 56, "btn_common", 8)->gameObject(), 160, 56);
  Label("Label", popup->_buttonOk.get(), {}, OneLine(140, 9, 22), LanguageUtil::Get("Common_OK"));
  return root;
}

GameObject* BuildMoneyBar() {
  GameObject* root = GameObject::Create("NewMoneyBar");
  auto* bar = root->AddComponent<NewMoneyBar>();
  GameObject* pos = Child("Pos", root, {220, 0, 0});
  bar->m_pos = pos;
  // The cells lie at -400, -260 and -120 under Pos, which itself is at 220, so they end up at
  // -180, -40 and 100 from the root.
  for (int i = 0; i < 3; ++i) {
    // Left of the aligned point, so that each alignment keeps the cells on screen.
    GameObject* cellObject = Child(("Cell" + std::to_string(i)).c_str(), pos, {static_cast<float>(-400 + 140 * i), 0, 0});
    auto* cell = cellObject->AddComponent<MoneyCell>();
    cell->m_icon = Sprite("Icon", cellObject, {-50, 0, 0}, 32, 32, "", 3);
    cell->m_label = Label("Amount", cellObject, {10, 0, 0}, {.width = 80, .fontSize = 18});
    GameObject* btn = Tappable(Sprite("Add", cellObject, {60, 0, 0}, 28, 28, "btn_add", 3)->gameObject(), 28, 28);
    btn->SetActive(false);
    cell->m_btn = btn;
    // Appended from left to right, so index 0 is the leftmost cell.
    bar->m_moneyCells.emplace_back(cell);
  }
  // One entry for each of the three cells; the bar starts with no currency chosen.
  bar->mvalue = {MCType::none, MCType::none, MCType::none};
  return root;
}

}  // namespace

// Unlike the other panels this one is no registered prefab: it is built straight into the given
// screen and lives and dies with it.
BaseTopPopup* BuildTopBar(GameObject* parent) {
  // Tall enough for the three money rows, the top one within the screen's edge.
  GameObject* root = Child("BaseTopPopup", parent, {0, 420, 0});
  auto* bar = root->AddComponent<BaseTopPopup>();
  Sprite("Background", root, {0, 0, 0}, 640, 120, "top_bar_bg", 1);
  MoneyRows money = BuildMoney(root, 120);
  ShowMoneyOn(bar, money);
  bar->buttonBack = Tappable(Sprite("BackButton", root, {-270, 0, 0}, 80, 60, "btn_back", 3)->gameObject(), 80, 60);
  return bar;
}

void Register() {
  engine::Resources::RegisterPrefab(kBaseUIPanel, BuildHud);
  engine::Resources::RegisterPrefab(UnlockLeveAlertPopup::kPath, BuildUnlockLevelAlert);
  engine::Resources::RegisterPrefab(NewMoneyBar::kPath, BuildMoneyBar);
  // BuildCheckDetail asks ItemPrefabs for a slot, so the item prefabs are registered along with
  // the HUD's own.
  ItemPrefabs::Register();
  engine::Resources::RegisterPrefab(CheckDetailPopup::kPath, BuildCheckDetail);
  engine::Resources::RegisterPrefab(NoticeBoardPopup::kPath, BuildNoticeBoard);
}

void InstallHooks() {
  // The instance is looked up on each call and not captured, so the hook follows a HUD that
  // replaced another and does nothing while there is none.
  UIHooks::Get().setHudState = [](bool show) {
    if (BaseUIPanel* hud = BaseUIPanel::Instance()) hud->SetAllState(show);
  };
}

// Null when the prefab cannot be loaded. A second call is not refused: it adds another HUD under
// the parent.
GameObject* LoadHud(engine::Transform* parent) {
  auto* prefab = engine::Resources::Load<GameObject>(kBaseUIPanel);
  if (!prefab) return nullptr;
  return engine::Instantiate(prefab, parent);
}

}  // namespace HudPrefabs
