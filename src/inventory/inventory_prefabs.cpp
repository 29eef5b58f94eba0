/*
 * Builds the object trees of the inventory, player and award popups in code and connects their
 * widgets to the popup components' fields. Register stores one builder per resource path, and a
 * builder gives back the root of a new tree. Small helpers make the parts that several trees
 * share, such as item cells, scroll bodies, switches and money cells. Positions are local to the
 * parent, so moving a parent moves its whole group, and several children are known only by their
 * names, which makes those names part of the contract.
 */
#include "inventory/inventory_prefabs.h"

#include "core/language_util.h"
#include "engine/resources.h"
#include "inventory/award_hero_popup.h"
#include "inventory/award_select_popup.h"
#include "inventory/change_face_popup.h"
#include "inventory/face_change_popup.h"
#include "inventory/gain_prop_popup.h"
#include "inventory/item_collect_popup.h"
#include "inventory/level_up_result_popup.h"
#include "inventory/pack_detail_popup.h"
#include "inventory/pack_popup.h"
#include "inventory/sell_popup.h"
#include "hud/money_bar.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/ui_radio_button.h"
#include "inventory/player_info_popup.h"
#include "inventory/player_setting_popup.h"
#include "uikit/ui_button.h"
#include "uikit/ui_input.h"
#include "widgets/render/ui_sprites.h"
#include "widgets/shapes/ui_texture_free_pivot.h"

namespace InventoryPrefabs {

namespace {

using engine::GameObject;
using namespace prefab_kit;

// A row of the level-up result: what it counts (`caption`, a text key), the old value, an arrow, the new.
LevelUpItem* ValueRow(const char* name, GameObject* parent, float y, bool sprites, const char* caption) {
  // The children have the same names in both forms, and no field of LevelUpItem is connected here,
  // so a renamed child would no longer match what the other form offers.
  GameObject* row = Child(name, parent, {0, y, 0});
  Label("Name", row, {-170, 0, 0}, OneLine(140, 6, 20), LanguageUtil::Get(caption));
  if (sprites) {
    Child("OldValueLabel", row, {-40, 0, 0})->AddComponent<UISprites>()->set_depth(6);
    Child("NewValueLabel", row, {120, 0, 0})->AddComponent<UISprites>()->set_depth(6);
  } else {
    Label("OldValueLabel", row, {-40, 0, 0}, {.width = 100});
    Label("NewValueLabel", row, {120, 0, 0}, {.width = 100});
  }
  Sprite("Arrow", row, {40, 0, 0}, 30, 20, "arrow_right", 5);
  return row->AddComponent<LevelUpItem>();
}

// Everything except the black background hangs under Center, so the contents can be moved or
// scaled as one while the background goes on covering 640 x 960.
GameObject* BuildLevelUpResult() {
  GameObject* root = Child("LevelUpResultPopup", nullptr);
  auto* popup = root->AddComponent<LevelUpResultPopup>();
  popup->mBgCollider = Tappable(Sprite("Background", root, {}, 640, 960, "mask_black", 0)->gameObject(), 640, 960);
  GameObject* center = Child("Center", root);
  // The result's own ground from its title to its unlock row: the screen it follows stays under it.
  Sprite("Ground", center, {0, 60, 0}, 540, 720, "levelup_bg", 1);
  // The ground reaches from y 420 down to -300 (middle 60, height 720). The title at 260, the
  // unlock row, whose foot is at -215, and the closing hint at -262 all have to stay within that.
  GameObject* title = Child("Tittle", center, {0, 260, 0});
  Sprite("Word", title, {}, 240, 80, "txt_shengji", 3);
  Child("face_wq_6", title);
  GameObject* rows = Child("Rows", center, {0, 100, 0});
  // The rows show the level, the power, the energy over its limit and the team's places.
  popup->mLevelItem = ValueRow("Level", rows, 0, true, "LevelUpResult_Level");
  // The field names do not match the captions here: mEnergy_limit carries the power caption and
  // mEndurance_limit the energy one. Go by the caption when changing what a row shows.
  popup->mEnergy_limit = ValueRow("EnergyLimit", rows, -50, false, "LevelUpResult_Power");
  popup->mEndurance_limit = ValueRow("EnduranceLimit", rows, -100, false, "LevelUpResult_Energy");
  popup->mSquare_num = ValueRow("SquareNum", rows, -150, false, "LevelUpResult_Places");
  popup->mSupport_team_num = ValueRow("SupportTeamNum", rows, -200, false, "LevelUpResult_Support");
  // The fifth row is built so that its field is set, but hidden. At 100 - 200 = -100 it would
  // stand right against the unlock row, whose top edge is at -105.
  popup->mSupport_team_num->gameObject()->SetActive(false);
  // The unlock row sits three levels under the root: its close goes to the root.
  GameObject* unlockRoot = Child("UnlockRoot", center, {0, -160, 0});
  // The sprite's object is also the tap target and carries the unlock component, so the whole 420
  // x 110 row reacts to a tap.
  GameObject* unlockObject =
      Tappable(Sprite("LevelUnlock", unlockRoot, {}, 420, 110, "frame_unlock", 2)->gameObject(), 420, 110);
  auto* unlock = unlockObject->AddComponent<LevelUpUnlockItem>();
  // The frame has the higher depth and is drawn over the icon, which is 12 smaller each way and so
  // sits inside it.
  unlock->m_texFrame = Texture("Frame", unlockObject, {-150, 0, 0}, 92, 92, 4);
  unlock->m_texIcon = Texture("Icon", unlockObject, {-150, 0, 0}, 80, 80, 3);
  unlock->m_textName = Label("Name", unlockObject, {20, 30, 0}, {.width = 240});
  unlock->m_textUnlock = Label("Unlock", unlockObject, {20, 0, 0}, {.width = 240, .fontSize = 18});
  unlock->m_textGain = Label("Gain", unlockObject, {20, -30, 0}, {.width = 240, .fontSize = 18});
  popup->levelUnlock = unlock;
  // The hint to go on stands on the ground's foot, under the unlock row.
  popup->closelabel = Label("CloseLabel", center, {0, -262, 0}, {.width = 300});
  return root;
}

// One prefab serves both kinds of toast, a title alone or an item line. It is built in the item
// form, and SetItemToastData switches the parts for a title.
GameObject* BuildItemToast() {
  GameObject* root = Child("ItemToast", nullptr);
  auto* body = root->AddComponent<uikit::UIWidget>();
  body->SetDimensions(420, 48);
  auto* toast = root->AddComponent<ItemToast>();
  Sprite("Background", root, {}, 420, 48, "toast_bg", 1);
  toast->m_textTitle = Label("Title", root, {0, 0, 0}, {.width = 400, .fontSize = 22});
  toast->m_textTitle->gameObject()->SetActive(false);
  toast->m_textFirst = Label("First", root, {-150, 0, 0}, {.width = 100});
  GameObject* info = Child("ItemInfo", root);
  toast->m_itemInfo = info;
  // The small icon and the card's parent share one place, so they are two ways to show the same
  // item and would overlap if both were filled.
  toast->m_iconSmall = Sprite("IconSmall", info, {-70, 0, 0}, 36, 36, "", 3);
  toast->m_iconCardParent = Child("CardParent", info, {-70, 0, 0})->transform();
  // At 0.4 a card 92 high comes to about 37 and fits into the toast's 48.
  toast->m_iconCardParent->set_localScale({0.4f, 0.4f, 1});
  toast->m_content = Label("Content", info, {60, 0, 0}, {.width = 200});
  return root;
}

// Top, Center and Bottom are the anchors that the popup finds by name when its adapter is set; it
// logs an error if one is missing. With the default offsets the first line stands at 300 - 300 = 0
// for Top, at -60 for Center and at -300 + 130 = -170 for Bottom.
GameObject* BuildGainPropPopup() {
  GameObject* root = Child("GainPropPopup", nullptr);
  auto* popup = root->AddComponent<GainPropPopup>();
  // While it shows, a tap reaches nothing of the screen under it.
  Mask("Mask", root, 0);
  Child("Top", root, {0, 300, 0});
  Child("Center", root);
  Child("Bottom", root, {0, -300, 0});
  // Items starts directly under the root and is moved under one of the three anchors when the
  // popup opens.
  popup->_itemParent = Child("Items", root)->transform();
  // The toast is fetched by its path, so it must be registered by the time this builder runs.
  popup->m_ItemProto = engine::Resources::Load<GameObject>(GainPropManager::kToastPrefab);
  return root;
}

// The settings' rows sit inside the rectangular frame (500 x 400, its title bar along the
// top), each caption on the left of what it names: two columns of switches under the sliders.
constexpr float kSettingLeft = -55, kSettingRight = 190;
// Measured from the switch's middle: captions stand at -55 - 120 = -175 in the left column and at
// 190 - 120 = 70 in the right one.
constexpr float kSettingCaptionX = -120;  // a caption's place from its switch

// The track is 100 wide, so the left column's switches cover -105 to -5 and the right column's 140
// to 240, just inside the frame's edge at 250.
UISwitcher* Switch(const char* name, GameObject* parent, engine::Vector3 pos, const std::string& caption) {
  GameObject* go = Tappable(Sprite(name, parent, pos, 100, 44, "button_qiehuan_bg", 3)->gameObject(), 100, 44);
  Label("Name", go, {kSettingCaptionX, 0, 0}, OneLine(120, 6, 18), caption);
  // The knob is built with the "on" sprite at the "on" place, so picture and position agree before
  // any setting is applied.
  GameObject* knob = Sprite("Switcher", go, {20, 0, 0}, 50, 40, PlayerSettingPopup::switchOnSpt, 4)->gameObject();
  auto* sw = go->AddComponent<UISwitcher>();
  sw->switcher = knob;
  // The knob is 50 wide: at 20 or -20 its outer edge comes to 45, inside the track's half width of
  // 50.
  sw->switcherPositionOn = {20, 0, 0};
  sw->switcherPositionOff = {-20, 0, 0};
  return sw;
}

uikit::UISlider* Slider(const char* name, GameObject* parent, float y, const std::string& caption) {
  constexpr float kSliderX = 55;
  auto* bg = Sprite(name, parent, {kSliderX, y, 0}, 300, 20, "slider_bg", 3);
  // The tap area is 10 higher than the drawn bar, which makes the thin bar easier to hit.
  Tappable(bg->gameObject(), 300, 30);
  // The caption is a child of the bar, so the bar's own x has to be taken off: -55 - 120 - 55 =
  // -230 from the bar, which is -175 in the body, in line with the left column's captions.
  Label("Name", bg->gameObject(), {kSettingLeft + kSettingCaptionX - kSliderX, 0, 0}, OneLine(120, 6, 18), caption);
  auto* fg = Sprite("Foreground", bg->gameObject(), {}, 300, 20, "slider_fg", 4);
  // With its pivot on the left the fill keeps its left edge when the width changes. The position
  // follows the pivot, because -150 is the left end of the 300 wide bar as seen from its middle.
  fg->set_pivot(uikit::Pivot::Left);
  fg->transform()->set_localPosition({-150, 0, 0});
  auto* slider = bg->gameObject()->AddComponent<uikit::UISlider>();
  slider->backgroundWidget = bg;
  slider->foregroundWidget = fg;
  return slider;
}

// Sliders and switches share one body. The four switch rows go down by 45 from y 28 to -107, and
// since a switch is 44 high there is only 1 between two rows: a further row needs new spacing.
GameObject* BuildPlayerSetting() {
  GameObject* root = Child("PlayerSettingPopup", nullptr);
  auto* popup = root->AddComponent<PlayerSettingPopup>();
  GameObject* center = Child("Center", root);
  GameObject* body = Child("Body", center);
  popup->mMusicSlider = Slider("MusicSlider", body, 115, LanguageUtil::Get("Setting_Music"));
  popup->mSoundSlider = Slider("SoundSlider", body, 75, LanguageUtil::Get("Setting_SoundEffect"));
  popup->IsPlayMusic = Switch("IsPlayMusic", body, {kSettingLeft, 28, 0}, LanguageUtil::Get("Setting_PlaySound"));
  popup->IsShowVIP = Switch("IsShowVIP", body, {kSettingRight, 28, 0}, LanguageUtil::Get("Setting_ShowVIP"));
  popup->IsShowEffect = Switch("IsShowEffect", body, {kSettingLeft, -17, 0}, LanguageUtil::Get("Setting_ShowEffect"));
  popup->IsShowGM = Switch("IsShowGM", body, {kSettingRight, -17, 0}, LanguageUtil::Get("Setting_ShowGM"));
  popup->IsShowChatWindow =
      Switch("IsShowChatWindow", body, {kSettingLeft, -62, 0}, LanguageUtil::Get("Setting_ChatWindow"));
  popup->IsOpenRefresh22Push =
      Switch("IsOpenRefresh22Push", body, {kSettingRight, -62, 0}, LanguageUtil::Get("Setting_Refresh22Push"));
  popup->IsOpenServerPush =
      Switch("IsOpenServerPush", body, {kSettingLeft, -107, 0}, LanguageUtil::Get("Setting_PalacePush"));
  popup->IsOpenLunchPush =
      Switch("IsOpenLunchPush", body, {kSettingRight, -107, 0}, LanguageUtil::Get("Setting_LunchPush"));
  // The edition's buttons along the frame's foot.
  GameObject* tw = Child("RegionTw", body, {0, -165, 0});
  popup->m_RegionTw = tw;
  // Three buttons of 150, set 160 apart, cover -235 to 235 and fit the frame's 500 with 10 between
  // them.
  popup->m_ButtonOfficialWebsite = Button("OfficialWebsite", tw, {-160, 0, 0}, 150, 56, "btn_common", 4,
                                          "Website", OneLine(130, 6, 20));
  popup->m_ButtonFansGroup = Button("FansGroup", tw, {0, 0, 0}, 150, 56, "btn_common", 4,
                                    "Fans", OneLine(130, 6, 20));
  popup->m_ButtonBindAccount = Button("BindAccount", tw, {160, 0, 0}, 150, 56, "btn_common", 4,
                                      "Bind account", OneLine(130, 6, 20));
  // Stands on the same spot as the RegionTw group. Both are active as built, so one of them has to
  // be hidden for the other to be readable.
  GameObject* others = Child("RegionOthers", body, {0, -165, 0});
  popup->m_RegionOthers = others;
  popup->m_btnUserCenter = Button("UserCenter", others, {}, 200, 56, "btn_common", 4,
                                  "User centre", OneLine(180, 6, 20));
  return root;
}

// The parts every item cell has: a card root, a name and an amount badge.
template <class Cell>
Cell* CellParts(GameObject* go, bool name) {
  // Cell has to offer _iconRoot, _itemName and _itemNum. With name false no label is made, so code
  // that uses _itemName needs a cell built with true.
  auto* cell = go->AddComponent<Cell>();
  // With its middle at 10 and a height of 92, the card covers y -36 to 56.
  cell->_iconRoot = Child("IconRoot", go, {0, 10, 0})->transform();
  // The name stands clear below the card (92 high, its middle 10 above the cell's).
  // One line, which a long name shrinks to: two would run past the cell's foot.
  if (name) cell->_itemName = Label("Name", go, {0, -58, 0}, OneLine(120, 6, 18));
  // Over the card's frame (its widgets from depth 5 up): the frame's edge never crosses the count.
  GameObject* badge = Sprite("NumBadge", go, {36, -20, 0}, 50, 24, "num_badge", 9)->gameObject();
  // The count is a child of the badge and one depth above it. Callers that move the badge reach it
  // as the label's parent.
  cell->_itemNum = Label("Num", badge, {}, {.width = 50, .fontSize = 16, .depth = 10});
  return cell;
}

// A clipping scroll body at `pos` of w x h with a content root; the body takes taps for dragging.
engine::Transform* ScrollBody(const char* name, GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  // Returns the content root, not the body: rows go under the content, and a caller that needs the
  // body takes the content's parent.
  GameObject* body = Child(name, parent, pos);
  auto* panel = body->AddComponent<uikit::UIPanel>();
  // The body has a panel of its own, because the clipping applies to what hangs under that panel;
  // this depth orders it against other panels, not against single widgets.
  panel->set_depth(depth);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The region is centred on the body, so pos is the middle of the visible window and not its top.
  panel->set_baseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
  body->AddComponent<uikit::UIScrollView>();
  Tappable(body, w, h);
  // The content starts 75 below the window's top edge, half the height of a 150 high cell: with h
  // = 560 it is at 205, and a cell centred there reaches up to 280, exactly the edge.
  return Child("Content", body, {0, static_cast<float>(h) / 2 - 75, 0})->transform();
}

GameObject* BuildPackPopup() {
  GameObject* root = Child("PackPopup", nullptr);
  auto* popup = root->AddComponent<PackPopup>();
  // Over the screen under it: a tap beside it reaches nothing there.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 600, 860, "frame_common", 1);
  popup->_btnClose = Button("Close", root, {270, 400, 0}, 60, 60, "btn_close", 4);
  popup->_jinbi = Money("Silver", root, {-150, 380, 0});
  popup->_gold = Money("Gold", root, {100, 380, 0});
  popup->_itemNum = Label("Fill", root, {-160, -380, 0}, {.width = 200, .fontSize = 18});
  popup->_tip = Label("Tip", root, {0, 340, 0}, {.width = 500, .fontSize = 18});
  popup->_image = Texture("Image", root, {0, 0, 0}, 1, 1, 0);
  // The foot row's buttons reach up to -380 + 28 = -352, and the scroll window ends at -60 - 280 =
  // -340, which leaves 12 between them.
  popup->_btnSell = Button("Sell", root, {60, -380, 0}, 140, 56, "btn_common", 4, "Sell", OneLine(120, 6, 20));
  popup->_btnShop = Button("Shop", root, {210, -380, 0}, 140, 56, "btn_common", 4, "Shop", OneLine(120, 6, 20));
  popup->_btnHeroEquip = Button("HeroEquip", root, {210, 345, 0}, 140, 44, "btn_common", 4, "Equipment",
                                OneLine(124, 5, 18));
  // Four tabs, 130 apart from x -195, stand at -195, -65, 65 and 195. At 120 wide they leave gaps
  // of 10 and cover -255 to 255 of the 600 wide frame.
  GameObject* tabs = Child("Tabs", root, {-195, 290, 0});
  GameObject* pages = Child("Pages", root);
  // Tab and page are built in pairs, and the order of _pages is the order of the tabs. The four
  // pages lie on top of each other, so only the chosen one should be showing.
  for (int i = 0; i < 4; ++i) {
    GameObject* tab =
        Button("Tab" + std::to_string(i + 1), tabs, {static_cast<float>(i * 130), 0, 0}, 120, 50, "tab_off", 4);
    ChosenTab(tab, 120, 50, 5);
    Label("Label", tab, {}, {.width = 110});
    GameObject* pageObject = Child("Page" + std::to_string(i + 1), pages);
    auto* page = pageObject->AddComponent<PackPage>();
    // The page knows its own tab, so choosing a page can also change the tab's look.
    page->_tab = tab;
    page->_contentRoot = ScrollBody("Body", pageObject, {0, -60, 0}, 560, 560, 2);
    popup->_pages.emplace_back(page);
  }
  // A single card is built and kept in _packItem as the pattern for the bag's cells.
  GameObject* card = Child("PackItem", root);
  // The tap area is 10 larger each way than the drawn ground, so cells placed edge to edge show a
  // gap of 10 but leave no dead strip between them.
  Tappable(card, 270, 150);
  Sprite("Background", card, {}, 260, 140, "cell_bg", 2);
  auto* item = CellParts<PackItem>(card, true);
  item->_tip = Label("Hint", card, {60, -40, 0}, {.width = 120, .fontSize = 16});
  GameObject* dot = Sprite("RedDot", card, {110, 50, 0}, 20, 20, "red_dot", 9)->gameObject();
  // Hidden as built; whoever fills the cell switches it on.
  dot->SetActive(false);
  item->_redDot = dot;
  popup->_packItem = card;
  return root;
}

GameObject* BuildSellPopup() {
  GameObject* root = Child("SellPopup", nullptr);
  auto* popup = root->AddComponent<SellPopup>();
  // No frame is drawn in this tree; Center is an empty node kept for it in _frameRoot.
  popup->_frameRoot = Child("Center", root)->transform();
  // Inside the frame (SellPopup::kFrameHeight): the list below its title, the total and the
  // button below the list.
  popup->_itemRoot = ScrollBody("List", root, {0, 15, 0}, 520, 640, 2);
  // The list window ends at 15 - 320 = -305, and the button's top is at -375 + 28 = -347, so the
  // foot row stays clear of it.
  popup->_sellPrice = Label("Total", root, {-100, -375, 0}, {.width = 160});
  popup->_btnSell = Button("Sell", root, {150, -375, 0}, 160, 56, "btn_common", 4, "Sell", OneLine(140, 6, 20));
  // A row: the card at its left, the name beside it, the tick at its right.
  GameObject* cell = Child("SellItem", root);
  Tappable(cell, 500, 120);
  Sprite("Background", cell, {}, 500, 110, "cell_bg", 2);
  // CellParts lays its parts out for an upright cell with the name below the card. The next lines
  // turn that into a row, so a change to CellParts shows here only where it is not overwritten.
  auto* item = CellParts<SellItem>(cell, true);
  item->_iconRoot->set_localPosition({-180, 0, 0});
  item->_itemName->transform()->set_localPosition({10, 0, 0});
  item->_itemName->set_width(280);
  // Moves the badge, the parent of the count, together with the card. It keeps the distance of
  // CellParts, 36 right and 30 down from the card's middle: -180 + 36 = -144 and 0 - 30 = -30.
  item->_itemNum->transform()->parent()->set_localPosition({-144, -30, 0});
  GameObject* tick = Sprite("Tick", cell, {200, 0, 0}, 40, 40, "tick", 6)->gameObject();
  // Hidden as built: a new row starts unselected.
  tick->SetActive(false);
  item->_selectItem = tick;
  popup->_item = cell;
  return root;
}

GameObject* BuildSelectAmount() {
  GameObject* root = Child("SelectAmountPopup", nullptr);
  auto* popup = root->AddComponent<SelectAmountPopup>();
  // Over the bag or the detail: a tap beside the counter reaches nothing under it.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 480, 420, "frame_common", 1);
  // Two cells side by side at -90 and 90. With names up to 120 wide, 60 stays free between them.
  GameObject* i1 = Child("Item1", root, {-90, 80, 0});
  popup->_item1 = CellParts<UseItem>(i1, true);
  GameObject* i2 = Child("Item2", root, {90, 80, 0});
  popup->_item2 = CellParts<UseItem>(i2, true);
  popup->_tip = Label("Tip", root, {0, -10, 0}, {.width = 400, .fontSize = 18});
  // The count is 80 wide and ends at 40 on both sides, while the nearest buttons begin at 45, so a
  // long number does not run under them.
  popup->_selectNum = Label("Count", root, {0, -60, 0}, {.width = 80, .fontSize = 22});
  popup->_btnSub = Button("Sub", root, {-70, -60, 0}, 50, 50, "btn_sub", 4);
  popup->_btnPlus = Button("Plus", root, {70, -60, 0}, 50, 50, "btn_plus", 4);
  popup->_btnSubTen = Button("SubTen", root, {-140, -60, 0}, 50, 50, "btn_sub_ten", 4);
  popup->_btnPlusTen = Button("PlusTen", root, {140, -60, 0}, 50, 50, "btn_plus_ten", 4);
  popup->_btnCancel = Button("Cancel", root, {-100, -150, 0}, 150, 56, "btn_common", 4, "Cancel", OneLine(130, 6, 20));
  // Built without a caption, because the popup needs the label itself in _btnTitle to change its
  // text.
  popup->_btnUse = Button("Use", root, {100, -150, 0}, 150, 56, "btn_common", 4);
  // The use's caption until the opener names the action.
  popup->_btnTitle = Label("UseLabel", popup->_btnUse.get(), {}, OneLine(130, 6, 20), LanguageUtil::Get("Select_Amount_Use"));
  popup->_btnBack = Button("Back", root, {220, 190, 0}, 50, 50, "btn_close", 4);
  return root;
}

GameObject* BuildPackDetail() {
  GameObject* root = Child("PackDetailPopup", nullptr);
  auto* popup = root->AddComponent<PackDetailPopup>();
  // Over the bag: a tap beside the detail reaches no card under it.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 460, 400, "frame_common", 1);
  GameObject* itemObject = Child("Item", root, {-140, 100, 0});
  auto* item = CellParts<PackDetailItem>(itemObject, true);
  // The attribute lines go down by 26, at y 40, 14, -12 and -38. They belong to the item's list
  // but hang under the root, so moving the Item node does not move them. The 40.0f keeps the sum a
  // float, which the braces need: an int there would be a narrowing conversion.
  for (int j = 0; j < 4; ++j)
    item->_attrsMap.emplace_back(
        Label("Attr" + std::to_string(j), root, {60, 40.0f - 26 * j, 0}, {.width = 200, .fontSize = 18}));
  popup->_item = item;
  popup->_detail = Label("Detail", root, {60, 110, 0}, {.width = 240, .fontSize = 18});
  GameObject* price = Child("Price", root, {0, -60, 0});
  // The caption has a root of its own, so the amount beside it can be hidden without it.
  popup->_priceLabel = Label("Caption", Child("CaptionRoot", price, {-80, 0, 0}), {}, {.width = 120, .fontSize = 18});
  // The currency's icon stands left of the amount and goes with it when the item is not for sale; it shows
  // silver (the price's only currency) until the item's own is set.
  GameObject* numRoot = Child("NumRoot", price, {10, 0, 0});
  popup->_priceIcon = Sprite("Icon", numRoot, {10, 0, 0}, 28, 28, "icon_silver", 4);
  popup->_priceNum = Label("Num", numRoot, {80, 0, 0}, {.width = 80, .fontSize = 18});
  // Stands in the middle of the price row, so it takes the place of the price and is not meant to
  // show along with it. The field keeps the label's object, which is what gets switched.
  popup->_notForSale = Label("NotForSale", root, {0, -60, 0}, {.width = 200, .fontSize = 18})->gameObject();
  popup->_btnCustomLeft = Button("Left", root, {-90, -120, 0}, 150, 56, "btn_common", 4);
  // Both buttons are built without text and their labels are kept apart, so the popup can name
  // each action to suit the item.
  popup->_btnLeftLabel = Label("Label", popup->_btnCustomLeft.get(), {}, {.width = 140});
  popup->_btnCustomRight = Button("Right", root, {90, -120, 0}, 150, 56, "btn_common", 4);
  popup->_btnRightLabel = Label("Label", popup->_btnCustomRight.get(), {}, {.width = 140});
  popup->_btnClose = Button("Close", root, {210, 180, 0}, 50, 50, "btn_close", 4);
  return root;
}

// A currency or value line made of icon, name and amount. Nothing is filled in here; the three
// fields are connected so that the owner can set them later.
NumericalValueBar* ValueBar(const std::string& name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child(name, parent, pos);
  auto* bar = go->AddComponent<NumericalValueBar>();
  bar->m_icon = Sprite("Icon", go, {-80, 0, 0}, 30, 30, "", 4);
  bar->m_label = Label("Name", go, {-15, 0, 0}, {.width = 90, .fontSize = 18});
  bar->m_textValue = Label("Value", go, {85, 0, 0}, {.width = 100, .fontSize = 18});
  return bar;
}

GameObject* BuildPlayerInfo() {
  GameObject* root = Child("PlayerInfoPopup", nullptr);
  auto* popup = root->AddComponent<PlayerInfoPopup>();
  GameObject* center = Child("Center", root);
  // The body stands a little low so its top row clears the frame's title bar.
  GameObject* body = Child("Body", center, {0, -40, 0});
  // The face node is only a tappable root of 100 x 100 without a picture; m_face is where one is
  // to be placed.
  GameObject* face = Tappable(Child("Face", body, {-190, 250, 0}), 100, 100);
  popup->m_face = face->transform();
  popup->m_changePhoto = Button("ChangePhoto", body, {-190, 180, 0}, 100, 30, "btn_change_photo", 4);
  popup->m_name = Label("Name", body, {40, 290, 0}, {.width = 300, .fontSize = 22});
  popup->m_textLevel = Label("Level", body, {-40, 250, 0}, {.width = 140});
  popup->m_textPower = Label("Power", body, {120, 250, 0}, {.width = 160});
  auto* expBg = Sprite("ExpBar", body, {40, 210, 0}, 300, 20, "exp_bg", 3);
  auto* expFill = Sprite("Fill", expBg->gameObject(), {}, 300, 20, "exp_fill", 4);
  // The bar component sits on the ground sprite and drives the fill, so hiding ExpBar also takes
  // the fill and the text on it away.
  auto* exp = expBg->gameObject()->AddComponent<ExperienceBar>();
  exp->bar = expFill;
  popup->m_experienceBar = exp;
  popup->m_textExperience = Label("ExpText", expBg->gameObject(), {}, {.width = 200, .fontSize = 16});
  popup->m_friend = Label("Friends", body, {-40, 170, 0}, {.width = 140});
  popup->m_labelGuildName = Label("Guild", body, {120, 170, 0}, {.width = 200});
  popup->m_btnQuitGuild = Button("QuitGuild", body, {250, 170, 0}, 80, 36, "btn_common", 4, "Leave", OneLine(70, 6, 16));
  // Hidden as built, so the button does not show before a guild is known.
  popup->m_btnQuitGuild->SetActive(false);
  GameObject* vip = Button("Vip", body, {200, 290, 0}, 80, 40, "btn_vip", 4);
  popup->m_buttonVip = vip;
  auto* digits = Child("Level", vip, {20, 0, 0})->AddComponent<UISprites>();
  digits->set_depth(6);
  popup->mSpritesVipLevel = digits;
  GameObject* dot = Sprite("Dot", vip, {36, 16, 0}, 20, 20, "red_dot", 8)->gameObject();
  dot->SetActive(false);
  popup->m_vipPoint = dot;
  GameObject* money = Child("Money", body, {0, 80, 0});
  // Fills two columns row by row: even indexes go to x -120, odd ones to 140, and the whole-number
  // i / 2 gives the row. Index 3 therefore stands at (140, -50). The last row comes to 80 - 100 =
  // -20 in the body, above the energy line at -100.
  for (int i = 0; i < 6; ++i)
    popup->m_moneyArray.emplace_back(
        ValueBar("Value" + std::to_string(i), money, {i % 2 == 0 ? -120.0f : 140.0f, -50.0f * static_cast<float>(i / 2), 0}));
  popup->m_Tili = Label("Energy", body, {-120, -100, 0}, {.width = 160});
  popup->m_textMaxTili = Label("EnergyRefill", body, {120, -100, 0}, {.width = 240, .fontSize = 18});
  popup->m_btnSettings = Button("Settings", body, {-170, -220, 0}, 140, 56, "btn_common", 4,
                                "Settings", OneLine(120, 6, 20));
  popup->m_btnNotice = Button("Notice", body, {0, -220, 0}, 140, 56, "btn_common", 4,
                              "Notices", OneLine(120, 6, 20));
  popup->m_btnLogout = Button("Logout", body, {170, -220, 0}, 140, 56, "btn_common", 4,
                              "Log out", OneLine(120, 6, 20));
  // The face list and the rename, between the energy and the buttons along the foot.
  popup->m_btnChangeFace = Button("BtnFace", body, {-85, -160, 0}, 140, 44, "btn_common", 4,
                                  LanguageUtil::Get("PlayerInfo_Face"), OneLine(120, 6, 20));
  // With a height of 44 this row ends at -182, and the foot buttons begin at -220 + 28 = -192,
  // which leaves 10 between them.
  popup->m_btnRename = Button("BtnRename", body, {85, -160, 0}, 140, 44, "btn_common", 4,
                              LanguageUtil::Get("PlayerInfo_Rename"), OneLine(120, 6, 20));
  return root;
}

GameObject* BuildRename() {
  GameObject* root = Child("PlayerRenamePopup", nullptr);
  auto* popup = root->AddComponent<PlayerRenamePopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 440, 300, "frame_common", 1);
  Label("Title", root, {0, 115, 0}, OneLine(300, 6, 24), LanguageUtil::Get("PlayerRename_Title"));
  GameObject* field = Tappable(Sprite("Input", root, {-30, 30, 0}, 280, 50, "input_bg", 2)->gameObject(), 280, 50);
  // The input sits on the same object as the tap target, so a tap on the field reaches it; the
  // typed text appears on the label connected next.
  auto* input = field->AddComponent<uikit::UIInput>();
  input->label = Label("Label", field, {}, {.width = 260, .fontSize = 22});
  popup->inputName = input;
  // The field ends at -30 + 140 = 110 and the dice button begins at 120.
  popup->buttonRandom = Button("Random", root, {150, 30, 0}, 60, 50, "btn_dice", 4);
  popup->buttonOK = Button("OK", root, {100, -90, 0}, 150, 56, "btn_common", 4, "OK", OneLine(130, 6, 20));
  popup->buttonOK->AddComponent<uikit::UIButton>();
  popup->buttonCancel = Button("Cancel", root, {-100, -90, 0}, 150, 56, "btn_common", 4, "Cancel", OneLine(130, 6, 20));
  return root;
}

GameObject* BuildAwardHero() {
  GameObject* root = Child("AwardHeroPopup", nullptr);
  auto* popup = root->AddComponent<AwardHeropopup>();
  // Built in its narrow opening state: the ground is only 10 wide but already 700 high, and the
  // hero below starts at a fifth of its size.
  popup->mWidgetBg = Sprite("Background", root, {}, 10, 700, "award_bg", 1);
  auto* hero = Texture("Hero", root, {0, 60, 0}, 400, 500, 2);
  hero->transform()->set_localScale({0.2f, 0.2f, 1});
  popup->mTexHero = hero;
  GameObject* title = Child("Title", root, {0, 330, 0});
  auto* titlePanel = title->AddComponent<uikit::UIPanel>();
  titlePanel->set_depth(3);
  titlePanel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // A clip width of 0 keeps the word out of sight until the region is widened. The height equals
  // the word's, so only the width has to change to uncover it.
  titlePanel->set_baseClipRegion({0, 0, 0, 134});
  Sprite("Word", title, {}, 240, 134, "txt_huode", 1);
  popup->mPanelTitle = title;
  popup->mLabelHeroName = Label("Name", root, {0, -230, 0}, {.width = 300, .fontSize = 24});
  popup->mLabelChangeTip = Label("ChangeTip", root, {0, -270, 0}, {.width = 400, .fontSize = 18});
  popup->mHeroOrient = Child("Orient", root, {150, -230, 0});
  // Covers the whole 640 x 960 at depth 0, under everything else, so a tap beside the other parts
  // counts as going back.
  popup->mBtnBack = Tappable(Sprite("Back", root, {}, 640, 960, "mask_clear", 0)->gameObject(), 640, 960);
  return root;
}


GameObject* BuildAwardSelect() {
  GameObject* root = Child("AwardSelectPopup", nullptr);
  auto* popup = root->AddComponent<AwardSelectPopup>();
  Child("Center", root);
  GameObject* cards = Child("HaremShowRoot", root, {-180, 40, 0});
  popup->HaremShowRoot = cards;
  // The pattern card hangs under the root and not under HaremShowRoot, so it is never among the
  // cards placed there.
  popup->HaremShowInfo = HaremCard(root);
  popup->_labelTip = Label("Tip", root, {0, -230, 0}, {.width = 480});
  popup->_btnOK = Button("OK", root, {0, -300, 0}, 180, 60, "btn_common", 4, "OK", OneLine(160, 6, 20));
  return root;
}

GameObject* BuildFaceChange() {
  GameObject* root = Child("FaceChangePopup", nullptr);
  auto* popup = root->AddComponent<FaceChangePopup>();
  // Over the player information: a tap beside the faces reaches nothing under it.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 520, 860, "frame_common", 1);
  popup->mCloseBtn = Button("Close", root, {240, 400, 0}, 60, 60, "btn_close", 4);
  engine::Transform* content = ScrollBody("Content", root, {0, -20, 0}, 500, 780, 2);
  // ScrollBody returns the content, so its parent is the clipped body that takes the drag.
  popup->mContentCanvas = content->parent()->gameObject();
  popup->mDragRoot = content;
  // Makes one section divider and its text: it writes the label through the reference and returns
  // the line's transform. The tap area is 40 high although the line is only 4, so a drag can also
  // start on a divider. The label hangs under the line and moves with it.
  auto line = [&](const char* name, float y, engine::Ref<uikit::UILabel>& label, const char* labelName) {
    GameObject* go =
        Tappable(Sprite(name, content->gameObject(), {0, y, 0}, 480, 4, "parting_line", 3)->gameObject(), 480, 40);
    label = Label(labelName, go, {0, -20, 0}, {.width = 460, .fontSize = 18});
    return go->transform();
  };
  // The steps of 200 are starting places only; since headings and notices are children of the
  // lines, moving a line is enough to move its section's texts.
  popup->mPartingLine1 = line("Line1", 0, popup->mTittleLabel1, "Title1");
  popup->mPartingLine2 = line("Line2", -200, popup->mVipTypeNoticeLabel, "VipNotice");
  popup->mPartingLine2_5 = line("Line2_5", -400, popup->mComposeTypeNoticeLabel, "ComposeNotice");
  popup->mPartingLine3 = line("Line3", -600, popup->mUnlockTypeNoticeLabel, "UnlockNotice");
  // Each section opens with its line, then its heading and its notice under it, then its faces: a heading above
  // its line would sit in the few pixels under the faces before it.
  popup->mTittleLabel2 =
      Label("Title2", popup->mPartingLine2->gameObject(), {0, -20, 0}, {.width = 460, .fontSize = 18});
  popup->mTittleLabel3 =
      Label("Title3", popup->mPartingLine3->gameObject(), {0, -20, 0}, {.width = 460, .fontSize = 18});
  // These two sections have a heading at -20, where the helper also put their notices, so the
  // notices move down to -44. The compose section has no heading and keeps its notice at -20.
  for (uikit::UILabel* notice : {popup->mVipTypeNoticeLabel.get(), popup->mUnlockTypeNoticeLabel.get()})
    notice->transform()->set_localPosition({0, -44, 0});
  // The pattern for one face, with the ground under the picture. The root, picture and ground are
  // each switched off, so a copy needs all of its shown parts switched on, not just the root.
  GameObject* icon = Child("Icon", root);
  auto* tex = Texture("Icon", icon, {}, 92, 92, 5);
  tex->gameObject()->SetActive(false);
  GameObject* bg = Sprite("IconBg", icon, {}, 100, 100, "face_bg", 4)->gameObject();
  bg->SetActive(false);
  icon->SetActive(false);
  popup->mIconGo = icon;
  // The lock laid over a face: its depths 7 to 9 are above the face's 4 and 5. Only the root is
  // kept in a field, so the level digits and the icon have to be found by these names.
  GameObject* mask = Child("VipMask", root);
  Sprite("Shade", mask, {}, 100, 100, "face_lock", 7);
  GameObject* vip = Child("VIP", mask, {0, -30, 0});
  Child("VIP_LV", vip, {20, 0, 0})->AddComponent<UISprites>()->set_depth(9);
  Sprite("Icon", Child("VIP_Icon", vip, {-20, 0, 0}), {}, 30, 20, "", 8);
  mask->SetActive(false);
  popup->mIconMask = mask;
  return root;
}

GameObject* BuildChangeFace() {
  GameObject* root = Child("ChangeFacePopup", nullptr);
  auto* popup = root->AddComponent<ChangeFacePopup>();
  popup->mTransScrollRoot = Child("Center", root)->transform();
  // Inside the frame: the avatars' rows under its title bar, the role's own photo, then the
  // buttons above its bottom roller.
  popup->mTransPhotoRoot = Child("Photos", root, {0, 200, 0})->transform();
  // One photo cell, kept as the pattern for the rows under Photos.
  GameObject* item = Tappable(Child("PhotoItem", root), 110, 110);
  item->AddComponent<FacePhotoItem>();
  popup->mProtoPhotoItem = item;
  // A single mark serves all photos. It hangs under their root, so it shares their coordinates and
  // can be set to the place of the chosen one.
  popup->mIconCommon = Sprite("Selected", popup->mTransPhotoRoot->gameObject(), {}, 110, 110, "face_selected", 9)->gameObject();
  popup->mIconCommon->SetActive(false);
  GameObject* own = Child("OwnPhoto", root, {0, -120, 0});
  popup->mTransCardRoot = Child("Card", own)->transform();
  popup->mIconSelf = Sprite("Selected", own, {}, 110, 110, "face_selected", 9)->gameObject();
  // Under the photo's card (at depth 5), which covers it until the download's reply hides it.
  popup->mIconAdd = Sprite("Add", own, {}, 60, 60, "icon_add", 4)->gameObject();
  // Post stands in the middle and covers -80 to 80, while Change begins at -180 and ends at -20.
  // They overlap, so Post is an alternative to the pair Change and Delete and must not be shown
  // with them.
  popup->mBtnPost = Button("Post", root, {0, -235, 0}, 160, 56, "btn_common", 4, "Post", OneLine(140, 6, 20));
  popup->mBtnChange = Button("Change", root, {-100, -235, 0}, 160, 56, "btn_common", 4, "Change", OneLine(140, 6, 20));
  popup->mBtnDelete = Button("Delete", root, {100, -235, 0}, 160, 56, "btn_common", 4, "Delete", OneLine(140, 6, 20));
  return root;
}

}  // namespace

// The icon, the amount and the add button are connected, and the button starts hidden: a screen
// that offers buying has to switch it on. Defined outside the unnamed namespace, so other files
// can use the same cell.
MoneyCell* Money(const char* name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child(name, parent, pos);
  auto* cell = go->AddComponent<MoneyCell>();
  cell->m_icon = Sprite("Icon", go, {-50, 0, 0}, 32, 32, "", 3);
  cell->m_label = Label("Amount", go, {10, 0, 0}, {.width = 80, .fontSize = 18});
  GameObject* add = Button("Add", go, {60, 0, 0}, 28, 28, "btn_add", 4);
  add->SetActive(false);
  cell->m_btn = add;
  return cell;
}

// Has to run before anything opens one of these paths. Only the builder functions are handed over.
// ChangeFacePopup and FaceChangePopup are two different popups with builders named to match, so
// take care not to swap them.
void Register() {
  ItemCollectPopup::RegisterPrefab();
  engine::Resources::RegisterPrefab(ChangeFacePopup::kPath, BuildChangeFace);
  engine::Resources::RegisterPrefab(FaceChangePopup::kPath, BuildFaceChange);
  engine::Resources::RegisterPrefab(AwardHeropopup::kPath, BuildAwardHero);
  engine::Resources::RegisterPrefab(AwardSelectPopup::kPath, BuildAwardSelect);
  engine::Resources::RegisterPrefab(PlayerInfoPopup::kPath, BuildPlayerInfo);
  engine::Resources::RegisterPrefab(PlayerRenamePopup::kPath, BuildRename);
  engine::Resources::RegisterPrefab(PackPopup::kPath, BuildPackPopup);
  engine::Resources::RegisterPrefab(SellPopup::kPath, BuildSellPopup);
  engine::Resources::RegisterPrefab(SelectAmountPopup::kPath, BuildSelectAmount);
  engine::Resources::RegisterPrefab(PackDetailPopup::kPath, BuildPackDetail);
  engine::Resources::RegisterPrefab(PlayerSettingPopup::kPath, BuildPlayerSetting);
  // The path BuildGainPropPopup loads for its lines, so the toast has to be registered along with
  // that popup.
  engine::Resources::RegisterPrefab(GainPropManager::kToastPrefab, BuildItemToast);
  engine::Resources::RegisterPrefab(GainPropPopup::kPath, BuildGainPropPopup);
  engine::Resources::RegisterPrefab(LevelUpResultPopup::kPath, BuildLevelUpResult);
}

// One candidate card, kept inactive under the popup as the template of the others.
GameObject* HaremCard(GameObject* parent) {
  using namespace prefab_kit;
  GameObject* card = Child("HaremShowInfo", parent);
  auto* harem = card->AddComponent<HaremPopup>();
  harem->_background = Texture("Background", card, {}, 170, 420, 2);
  harem->_haremPict = Child("Picture", card, {0, 20, 0})->AddComponent<UITextureFreePivot>();
  // Picture and ground are both 170 wide, but the picture is 60 lower in height and drawn one
  // depth above.
  harem->_haremPict->SetDimensions(170, 360);
  harem->_haremPict->set_depth(3);
  // The place for the hero form; the soul form of setData moves the name to y -180, clear of the
  // count at -120.
  harem->_haremName = Label("Name", card, {0, -150, 0}, {.width = 160, .fontSize = 22});
  GameObject* soul = Child("SoulPart", card, {0, -120, 0});
  Sprite("SoulIcon", soul, {-30, 0, 0}, 30, 30, "icon_soul", 5);
  harem->mLabelCount = Label("Count", soul, {20, 0, 0}, {.width = 80});
  // The soul part stays hidden for heroes, and the soul form of setData switches it on.
  soul->SetActive(false);
  harem->mGoSoulPart = soul;
  // The mark is 10 larger each way than the ground, so it shows 5 on every side, and its depth
  // puts it over all the card's parts.
  GameObject* mark = Sprite("Selected", card, {}, 180, 430, "frame_selected", 6)->gameObject();
  mark->SetActive(false);
  harem->_SelectedShow = mark;
  // The tap target lies three levels down, at Top/Frame/buttonSelect, and covers the whole card.
  // It has no picture of its own.
  harem->_btnHaremSelect = Tappable(Child("buttonSelect", Child("Frame", Child("Top", card))), 170, 420);
  // A copy of the card starts inactive too and has to be switched on by the code that fills it.
  card->SetActive(false);
  return card;
}

}  // namespace InventoryPrefabs
