#include "inventory/inventory_prefabs.h"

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
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/ui_radio_button.h"
#include "inventory/player_info_popup.h"
#include "inventory/player_setting_popup.h"
#include "uikit/ui_button.h"
#include "uikit/ui_input.h"
#include "inventory/prefab_parts.h"
#include "widgets/render/ui_sprites.h"
#include "widgets/shapes/ui_texture_free_pivot.h"

namespace InventoryPrefabs {

namespace {

using engine::GameObject;
using namespace prefab_parts;

LevelUpItem* ValueRow(const char* name, GameObject* parent, float y, bool sprites) {
  GameObject* row = Node(name, parent, {0, y, 0});
  Text("Name", row, {-170, 0, 0}, 120);
  if (sprites) {
    Node("OldValueLabel", row, {-40, 0, 0})->AddComponent<UISprites>()->set_depth(6);
    Node("NewValueLabel", row, {120, 0, 0})->AddComponent<UISprites>()->set_depth(6);
  } else {
    Text("OldValueLabel", row, {-40, 0, 0}, 100);
    Text("NewValueLabel", row, {120, 0, 0}, 100);
  }
  Sprite("Arrow", row, {40, 0, 0}, 30, 20, "arrow_right", 5);
  return row->AddComponent<LevelUpItem>();
}

GameObject* BuildLevelUpResult() {
  GameObject* root = Node("LevelUpResultPopup", nullptr);
  auto* popup = root->AddComponent<LevelUpResultPopup>();
  popup->mBgCollider = Tap(Sprite("Background", root, {}, 640, 960, "mask_black", 0)->gameObject(), 640, 960);
  GameObject* center = Node("Center", root);
  GameObject* title = Node("Tittle", center, {0, 260, 0});
  Sprite("Word", title, {}, 240, 80, "txt_shengji", 3);
  Node("face_wq_6", title);
  GameObject* rows = Node("Rows", center, {0, 100, 0});
  popup->mLevelItem = ValueRow("Level", rows, 0, true);
  popup->mEnergy_limit = ValueRow("EnergyLimit", rows, -50, false);
  popup->mEndurance_limit = ValueRow("EnduranceLimit", rows, -100, false);
  popup->mSquare_num = ValueRow("SquareNum", rows, -150, false);
  popup->mSupport_team_num = ValueRow("SupportTeamNum", rows, -200, false);
  popup->mSupport_team_num->gameObject()->SetActive(false);
  // The unlock row sits three levels under the root: its close goes to the root.
  GameObject* unlockRoot = Node("UnlockRoot", center, {0, -160, 0});
  GameObject* unlockObject = Tap(Sprite("LevelUnlock", unlockRoot, {}, 420, 110, "frame_unlock", 2)->gameObject(), 420, 110);
  auto* unlock = unlockObject->AddComponent<LevelUpUnlockItem>();
  unlock->m_texFrame = Texture("Frame", unlockObject, {-150, 0, 0}, 92, 92, 4);
  unlock->m_texIcon = Texture("Icon", unlockObject, {-150, 0, 0}, 80, 80, 3);
  unlock->m_textName = Text("Name", unlockObject, {20, 30, 0}, 240);
  unlock->m_textUnlock = Text("Unlock", unlockObject, {20, 0, 0}, 240, 18);
  unlock->m_textGain = Text("Gain", unlockObject, {20, -30, 0}, 240, 18);
  popup->levelUnlock = unlock;
  popup->closelabel = Text("CloseLabel", center, {0, -300, 0}, 300, 20);
  return root;
}

GameObject* BuildLevelUpEffect() {
  GameObject* root = Node("Effect_LevelUp_Popup", nullptr);
  root->AddComponent<PanelBase>();
  Node("EffectRoot", root, {0, 260, 0});
  return root;
}

GameObject* BuildItemToast() {
  GameObject* root = Node("ItemToast", nullptr);
  auto* body = root->AddComponent<uikit::UIWidget>();
  body->SetDimensions(420, 48);
  auto* toast = root->AddComponent<ItemToast>();
  Sprite("Background", root, {}, 420, 48, "toast_bg", 1);
  toast->m_textTitle = Text("Title", root, {0, 0, 0}, 400, 22);
  toast->m_textTitle->gameObject()->SetActive(false);
  toast->m_textFirst = Text("First", root, {-150, 0, 0}, 100, 20);
  GameObject* info = Node("ItemInfo", root);
  toast->m_itemInfo = info;
  toast->m_iconSmall = Sprite("IconSmall", info, {-70, 0, 0}, 36, 36, "", 3);
  toast->m_iconCardParent = Node("CardParent", info, {-70, 0, 0})->transform();
  toast->m_iconCardParent->set_localScale({0.4f, 0.4f, 1});
  toast->m_content = Text("Content", info, {60, 0, 0}, 200, 20);
  return root;
}

GameObject* BuildGainPropPopup() {
  GameObject* root = Node("GainPropPopup", nullptr);
  auto* popup = root->AddComponent<GainPropPopup>();
  Node("Top", root, {0, 300, 0});
  Node("Center", root);
  Node("Bottom", root, {0, -300, 0});
  popup->_itemParent = Node("Items", root)->transform();
  popup->m_ItemProto = engine::Resources::Load<GameObject>(GainPropManager::kToastPrefab);
  return root;
}

UISwitcher* Switch(const char* name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Tap(Sprite(name, parent, pos, 100, 44, "button_qiehuan_bg", 3)->gameObject(), 100, 44);
  Text("Name", go, {-150, 0, 0}, 160, 20);
  GameObject* knob = Sprite("Switcher", go, {20, 0, 0}, 50, 40, PlayerSettingPopup::switchOnSpt, 4)->gameObject();
  auto* sw = go->AddComponent<UISwitcher>();
  sw->switcher = knob;
  sw->switcherPositionOn = {20, 0, 0};
  sw->switcherPositionOff = {-20, 0, 0};
  return sw;
}

uikit::UISlider* Slider(const char* name, GameObject* parent, engine::Vector3 pos) {
  auto* bg = Sprite(name, parent, pos, 300, 20, "slider_bg", 3);
  Tap(bg->gameObject(), 300, 30);
  auto* fg = Sprite("Foreground", bg->gameObject(), {}, 300, 20, "slider_fg", 4);
  fg->set_pivot(uikit::Pivot::Left);
  fg->transform()->set_localPosition({-150, 0, 0});
  auto* slider = bg->gameObject()->AddComponent<uikit::UISlider>();
  slider->backgroundWidget = bg;
  slider->foregroundWidget = fg;
  return slider;
}

GameObject* BuildPlayerSetting() {
  GameObject* root = Node("PlayerSettingPopup", nullptr);
  auto* popup = root->AddComponent<PlayerSettingPopup>();
  GameObject* center = Node("Center", root);
  GameObject* body = Node("Body", center);
  popup->mMusicSlider = Slider("MusicSlider", body, {60, 300, 0});
  popup->mSoundSlider = Slider("SoundSlider", body, {60, 250, 0});
  popup->IsPlayMusic = Switch("IsPlayMusic", body, {-120, 180, 0});
  popup->IsShowVIP = Switch("IsShowVIP", body, {180, 180, 0});
  popup->IsShowEffect = Switch("IsShowEffect", body, {-120, 120, 0});
  popup->IsShowGM = Switch("IsShowGM", body, {180, 120, 0});
  popup->IsShowChatWindow = Switch("IsShowChatWindow", body, {-120, 60, 0});
  popup->IsOpenRefresh22Push = Switch("IsOpenRefresh22Push", body, {180, 60, 0});
  popup->IsOpenServerPush = Switch("IsOpenServerPush", body, {-120, 0, 0});
  popup->IsOpenLunchPush = Switch("IsOpenLunchPush", body, {180, 0, 0});
  GameObject* tw = Node("RegionTw", body, {0, -120, 0});
  popup->m_RegionTw = tw;
  popup->m_ButtonOfficialWebsite = Button("OfficialWebsite", tw, {-180, 0, 0}, 160, 56);
  popup->m_ButtonFansGroup = Button("FansGroup", tw, {0, 0, 0}, 160, 56);
  popup->m_ButtonBindAccount = Button("BindAccount", tw, {180, 0, 0}, 160, 56);
  GameObject* others = Node("RegionOthers", body, {0, -120, 0});
  popup->m_RegionOthers = others;
  popup->m_btnUserCenter = Button("UserCenter", others, {}, 200, 56);
  return root;
}

// The parts every item cell has: a card root, a name and an amount badge.
template <class Cell>
Cell* CellParts(GameObject* go, bool name) {
  auto* cell = go->AddComponent<Cell>();
  cell->_iconRoot = Node("IconRoot", go, {0, 10, 0})->transform();
  if (name) cell->_itemName = Text("Name", go, {0, -50, 0}, 120, 18);
  GameObject* badge = Sprite("NumBadge", go, {36, -20, 0}, 50, 24, "num_badge", 7)->gameObject();
  cell->_itemNum = Text("Num", badge, {}, 50, 16, 8);
  return cell;
}

MoneyCell* Money(const char* name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Node(name, parent, pos);
  auto* cell = go->AddComponent<MoneyCell>();
  cell->m_icon = Sprite("Icon", go, {-50, 0, 0}, 32, 32, "", 3);
  cell->m_label = Text("Amount", go, {10, 0, 0}, 80, 18);
  GameObject* add = Button("Add", go, {60, 0, 0}, 28, 28, "btn_add");
  add->SetActive(false);
  cell->m_btn = add;
  return cell;
}

// A clipping scroll body at `pos` of w x h with a content root; the body takes taps for dragging.
engine::Transform* ScrollBody(const char* name, GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  GameObject* body = Node(name, parent, pos);
  auto* panel = body->AddComponent<uikit::UIPanel>();
  panel->set_depth(depth);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
  body->AddComponent<uikit::UIScrollView>();
  Tap(body, w, h);
  return Node("Content", body, {0, static_cast<float>(h) / 2 - 75, 0})->transform();
}

GameObject* BuildPackPopup() {
  GameObject* root = Node("PackPopup", nullptr);
  auto* popup = root->AddComponent<PackPopup>();
  Sprite("Frame", root, {}, 600, 860, "frame_common", 1);
  popup->_btnClose = Button("Close", root, {270, 400, 0}, 60, 60, "btn_close");
  popup->_jinbi = Money("Silver", root, {-150, 380, 0});
  popup->_gold = Money("Gold", root, {100, 380, 0});
  popup->_itemNum = Text("Fill", root, {-160, -380, 0}, 200, 18);
  popup->_tip = Text("Tip", root, {0, 340, 0}, 500, 18);
  popup->_image = Texture("Image", root, {0, 0, 0}, 1, 1, 0);
  popup->_btnSell = Button("Sell", root, {60, -380, 0}, 140, 56);
  popup->_btnShop = Button("Shop", root, {210, -380, 0}, 140, 56);
  GameObject* tabs = Node("Tabs", root, {-195, 290, 0});
  GameObject* pages = Node("Pages", root);
  for (int i = 0; i < 4; ++i) {
    GameObject* tab = Button("Tab" + std::to_string(i + 1), tabs, {static_cast<float>(i * 130), 0, 0}, 120, 50, "tab_off");
    tab->AddComponent<UIRadioButton>();
    Text("Label", tab, {}, 110, 20, 6);
    GameObject* pageObject = Node("Page" + std::to_string(i + 1), pages);
    auto* page = pageObject->AddComponent<PackPage>();
    page->_tab = tab;
    page->_contentRoot = ScrollBody("Body", pageObject, {0, -60, 0}, 560, 560, 2);
    popup->_pages.emplace_back(page);
  }
  GameObject* card = Node("PackItem", root);
  Tap(card, 270, 150);
  Sprite("Background", card, {}, 260, 140, "cell_bg", 2);
  auto* item = CellParts<PackItem>(card, true);
  item->_tip = Text("Hint", card, {60, -40, 0}, 120, 16);
  GameObject* dot = Sprite("RedDot", card, {110, 50, 0}, 20, 20, "red_dot", 9)->gameObject();
  dot->SetActive(false);
  item->_redDot = dot;
  popup->_packItem = card;
  return root;
}

GameObject* BuildSellPopup() {
  GameObject* root = Node("SellPopup", nullptr);
  auto* popup = root->AddComponent<SellPopup>();
  popup->_frameRoot = Node("Center", root)->transform();
  popup->_itemRoot = ScrollBody("List", root, {0, 0, 0}, 520, 640, 2);
  popup->_itemRoot->set_localPosition({0, 250, 0});
  popup->_sellPrice = Text("Total", root, {-100, -380, 0}, 160, 20);
  popup->_btnSell = Button("Sell", root, {150, -380, 0}, 160, 56);
  GameObject* cell = Node("SellItem", root);
  Tap(cell, 500, 120);
  Sprite("Background", cell, {}, 500, 110, "cell_bg", 2);
  auto* item = CellParts<SellItem>(cell, true);
  GameObject* tick = Sprite("Tick", cell, {200, 0, 0}, 40, 40, "tick", 6)->gameObject();
  tick->SetActive(false);
  item->_selectItem = tick;
  popup->_item = cell;
  return root;
}

GameObject* BuildSelectAmount() {
  GameObject* root = Node("SelectAmountPopup", nullptr);
  auto* popup = root->AddComponent<SelectAmountPopup>();
  Sprite("Frame", root, {}, 480, 420, "frame_common", 1);
  GameObject* i1 = Node("Item1", root, {-90, 80, 0});
  popup->_item1 = CellParts<UseItem>(i1, true);
  GameObject* i2 = Node("Item2", root, {90, 80, 0});
  popup->_item2 = CellParts<UseItem>(i2, true);
  popup->_tip = Text("Tip", root, {0, -10, 0}, 400, 18);
  popup->_selectNum = Text("Count", root, {0, -60, 0}, 80, 22);
  popup->_btnSub = Button("Sub", root, {-70, -60, 0}, 50, 50, "btn_sub");
  popup->_btnPlus = Button("Plus", root, {70, -60, 0}, 50, 50, "btn_plus");
  popup->_btnSubTen = Button("SubTen", root, {-140, -60, 0}, 50, 50, "btn_sub_ten");
  popup->_btnPlusTen = Button("PlusTen", root, {140, -60, 0}, 50, 50, "btn_plus_ten");
  popup->_btnCancel = Button("Cancel", root, {-100, -150, 0}, 150, 56);
  popup->_btnUse = Button("Use", root, {100, -150, 0}, 150, 56);
  popup->_btnTitle = Text("UseLabel", popup->_btnUse.get(), {}, 140, 20, 6);
  popup->_btnBack = Button("Back", root, {220, 190, 0}, 50, 50, "btn_close");
  return root;
}

GameObject* BuildPackDetail() {
  GameObject* root = Node("PackDetailPopup", nullptr);
  auto* popup = root->AddComponent<PackDetailPopup>();
  Sprite("Frame", root, {}, 460, 400, "frame_common", 1);
  GameObject* itemObject = Node("Item", root, {-140, 100, 0});
  auto* item = CellParts<PackDetailItem>(itemObject, true);
  for (int j = 0; j < 4; ++j) item->_attrsMap.emplace_back(Text("Attr" + std::to_string(j), root, {60, 40.0f - 26 * j, 0}, 200, 18));
  popup->_item = item;
  popup->_detail = Text("Detail", root, {60, 110, 0}, 240, 18);
  GameObject* price = Node("Price", root, {0, -60, 0});
  popup->_priceLabel = Text("Caption", Node("CaptionRoot", price, {-80, 0, 0}), {}, 120, 18);
  popup->_priceNum = Text("Num", Node("NumRoot", price, {40, 0, 0}), {}, 100, 18);
  popup->_priceIcon = Sprite("Icon", price, {0, 0, 0}, 28, 28, "", 4);
  popup->_notForSale = Text("NotForSale", root, {0, -60, 0}, 200, 18)->gameObject();
  popup->_btnCustomLeft = Button("Left", root, {-90, -120, 0}, 150, 56);
  popup->_btnLeftLabel = Text("Label", popup->_btnCustomLeft.get(), {}, 140, 20, 6);
  popup->_btnCustomRight = Button("Right", root, {90, -120, 0}, 150, 56);
  popup->_btnRightLabel = Text("Label", popup->_btnCustomRight.get(), {}, 140, 20, 6);
  popup->_btnClose = Button("Close", root, {210, 180, 0}, 50, 50, "btn_close");
  return root;
}

NumericalValueBar* ValueBar(const std::string& name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Node(name, parent, pos);
  auto* bar = go->AddComponent<NumericalValueBar>();
  bar->m_icon = Sprite("Icon", go, {-80, 0, 0}, 30, 30, "", 4);
  bar->m_label = Text("Name", go, {-15, 0, 0}, 90, 18);
  bar->m_textValue = Text("Value", go, {85, 0, 0}, 100, 18);
  return bar;
}

GameObject* BuildPlayerInfo() {
  GameObject* root = Node("PlayerInfoPopup", nullptr);
  auto* popup = root->AddComponent<PlayerInfoPopup>();
  GameObject* center = Node("Center", root);
  GameObject* body = Node("Body", center);
  GameObject* face = Tap(Node("Face", body, {-190, 250, 0}), 100, 100);
  popup->m_face = face->transform();
  popup->m_changePhoto = Button("ChangePhoto", body, {-190, 180, 0}, 100, 30, "btn_change_photo");
  popup->m_name = Text("Name", body, {40, 290, 0}, 300, 22);
  popup->m_textLevel = Text("Level", body, {-40, 250, 0}, 140, 20);
  popup->m_textPower = Text("Power", body, {120, 250, 0}, 160, 20);
  auto* expBg = Sprite("ExpBar", body, {40, 210, 0}, 300, 20, "exp_bg", 3);
  auto* expFill = Sprite("Fill", expBg->gameObject(), {}, 300, 20, "exp_fill", 4);
  auto* exp = expBg->gameObject()->AddComponent<ExperienceBar>();
  exp->bar = expFill;
  popup->m_experienceBar = exp;
  popup->m_textExperience = Text("ExpText", expBg->gameObject(), {}, 200, 16, 6);
  popup->m_friend = Text("Friends", body, {-40, 170, 0}, 140, 20);
  popup->m_labelGuildName = Text("Guild", body, {120, 170, 0}, 200, 20);
  GameObject* vip = Button("Vip", body, {200, 290, 0}, 80, 40, "btn_vip");
  popup->m_buttonVip = vip;
  auto* digits = Node("Level", vip, {20, 0, 0})->AddComponent<UISprites>();
  digits->set_depth(6);
  popup->mSpritesVipLevel = digits;
  GameObject* dot = Sprite("Dot", vip, {36, 16, 0}, 20, 20, "red_dot", 8)->gameObject();
  dot->SetActive(false);
  popup->m_vipPoint = dot;
  GameObject* money = Node("Money", body, {0, 80, 0});
  for (int i = 0; i < 6; ++i)
    popup->m_moneyArray.emplace_back(
        ValueBar("Value" + std::to_string(i), money, {i % 2 == 0 ? -120.0f : 140.0f, -50.0f * static_cast<float>(i / 2), 0}));
  popup->m_Tili = Text("Energy", body, {-120, -100, 0}, 160, 20);
  popup->m_textMaxTili = Text("EnergyRefill", body, {120, -100, 0}, 240, 18);
  popup->m_btnSettings = Button("Settings", body, {-170, -220, 0}, 140, 56);
  popup->m_btnNotice = Button("Notice", body, {0, -220, 0}, 140, 56);
  popup->m_btnLogout = Button("Logout", body, {170, -220, 0}, 140, 56);
  return root;
}

GameObject* BuildRename() {
  GameObject* root = Node("PlayerRenamePopup", nullptr);
  auto* popup = root->AddComponent<PlayerRenamePopup>();
  Sprite("Frame", root, {}, 440, 300, "frame_common", 1);
  GameObject* field = Tap(Sprite("Input", root, {-30, 30, 0}, 280, 50, "input_bg", 2)->gameObject(), 280, 50);
  auto* input = field->AddComponent<uikit::UIInput>();
  input->label = Text("Label", field, {}, 260, 22);
  popup->inputName = input;
  popup->buttonRandom = Button("Random", root, {150, 30, 0}, 60, 50, "btn_dice");
  popup->buttonOK = Button("OK", root, {100, -90, 0}, 150, 56);
  popup->buttonOK->AddComponent<uikit::UIButton>();
  popup->buttonCancel = Button("Cancel", root, {-100, -90, 0}, 150, 56);
  return root;
}

GameObject* BuildAwardHero() {
  GameObject* root = Node("AwardHeroPopup", nullptr);
  auto* popup = root->AddComponent<AwardHeropopup>();
  popup->mWidgetBg = Sprite("Background", root, {}, 10, 700, "award_bg", 1);
  auto* hero = Texture("Hero", root, {0, 60, 0}, 400, 500, 2);
  hero->transform()->set_localScale({0.2f, 0.2f, 1});
  popup->mTexHero = hero;
  GameObject* title = Node("Title", root, {0, 330, 0});
  auto* titlePanel = title->AddComponent<uikit::UIPanel>();
  titlePanel->set_depth(3);
  titlePanel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  titlePanel->set_baseClipRegion({0, 0, 0, 134});
  Sprite("Word", title, {}, 240, 134, "txt_huode", 1);
  popup->mPanelTitle = title;
  popup->mLabelHeroName = Text("Name", root, {0, -230, 0}, 300, 24);
  popup->mLabelChangeTip = Text("ChangeTip", root, {0, -270, 0}, 400, 18);
  popup->mHeroOrient = Node("Orient", root, {150, -230, 0});
  popup->mBtnBack = Tap(Sprite("Back", root, {}, 640, 960, "mask_clear", 0)->gameObject(), 640, 960);
  return root;
}

// One candidate card, kept inactive under the popup as the template of the others.
GameObject* HaremCard(GameObject* parent) {
  GameObject* card = Node("HaremShowInfo", parent);
  auto* harem = card->AddComponent<HaremPopup>();
  harem->_background = Texture("Background", card, {}, 170, 420, 2);
  harem->_haremPict = Node("Picture", card, {0, 20, 0})->AddComponent<UITextureFreePivot>();
  harem->_haremPict->SetDimensions(170, 360);
  harem->_haremPict->set_depth(3);
  harem->_haremName = Text("Name", card, {0, -150, 0}, 160, 22);
  GameObject* soul = Node("SoulPart", card, {0, -120, 0});
  Sprite("SoulIcon", soul, {-30, 0, 0}, 30, 30, "icon_soul", 5);
  harem->mLabelCount = Text("Count", soul, {20, 0, 0}, 80, 20);
  soul->SetActive(false);
  harem->mGoSoulPart = soul;
  GameObject* mark = Sprite("Selected", card, {}, 180, 430, "frame_selected", 6)->gameObject();
  mark->SetActive(false);
  harem->_SelectedShow = mark;
  harem->_btnHaremSelect = Tap(Node("buttonSelect", Node("Frame", Node("Top", card))), 170, 420);
  card->SetActive(false);
  return card;
}

GameObject* BuildAwardSelect() {
  GameObject* root = Node("AwardSelectPopup", nullptr);
  auto* popup = root->AddComponent<AwardSelectPopup>();
  Node("Center", root);
  GameObject* cards = Node("HaremShowRoot", root, {-180, 40, 0});
  popup->HaremShowRoot = cards;
  popup->HaremShowInfo = HaremCard(root);
  popup->_labelTip = Text("Tip", root, {0, -230, 0}, 480, 20);
  popup->_btnOK = Button("OK", root, {0, -300, 0}, 180, 60);
  return root;
}

GameObject* BuildFaceChange() {
  GameObject* root = Node("FaceChangePopup", nullptr);
  auto* popup = root->AddComponent<FaceChangePopup>();
  Sprite("Frame", root, {}, 520, 860, "frame_common", 1);
  popup->mCloseBtn = Button("Close", root, {240, 400, 0}, 60, 60, "btn_close");
  engine::Transform* content = ScrollBody("Content", root, {0, -20, 0}, 500, 780, 2);
  popup->mContentCanvas = content->parent()->gameObject();
  popup->mDragRoot = content;
  auto line = [&](const char* name, float y, engine::Ref<uikit::UILabel>& label, const char* labelName) {
    GameObject* go = Tap(Sprite(name, content->gameObject(), {0, y, 0}, 480, 4, "parting_line", 3)->gameObject(), 480, 40);
    label = Text(labelName, go, {0, -20, 0}, 460, 18);
    return go->transform();
  };
  popup->mPartingLine1 = line("Line1", 0, popup->mTittleLabel1, "Title1");
  popup->mPartingLine2 = line("Line2", -200, popup->mVipTypeNoticeLabel, "VipNotice");
  popup->mPartingLine2_5 = line("Line2_5", -400, popup->mComposeTypeNoticeLabel, "ComposeNotice");
  popup->mPartingLine3 = line("Line3", -600, popup->mUnlockTypeNoticeLabel, "UnlockNotice");
  popup->mTittleLabel2 = Text("Title2", popup->mPartingLine2->gameObject(), {0, 12, 0}, 460, 18);
  popup->mTittleLabel3 = Text("Title3", popup->mPartingLine3->gameObject(), {0, 12, 0}, 460, 18);
  GameObject* icon = Node("Icon", root);
  auto* tex = Texture("Icon", icon, {}, 92, 92, 5);
  tex->gameObject()->SetActive(false);
  GameObject* bg = Sprite("IconBg", icon, {}, 100, 100, "face_bg", 4)->gameObject();
  bg->SetActive(false);
  icon->SetActive(false);
  popup->mIconGo = icon;
  GameObject* mask = Node("VipMask", root);
  Sprite("Shade", mask, {}, 100, 100, "face_lock", 7);
  GameObject* vip = Node("VIP", mask, {0, -30, 0});
  Node("VIP_LV", vip, {20, 0, 0})->AddComponent<UISprites>()->set_depth(9);
  Sprite("Icon", Node("VIP_Icon", vip, {-20, 0, 0}), {}, 30, 20, "", 8);
  mask->SetActive(false);
  popup->mIconMask = mask;
  return root;
}

GameObject* BuildChangeFace() {
  GameObject* root = Node("ChangeFacePopup", nullptr);
  auto* popup = root->AddComponent<ChangeFacePopup>();
  popup->mTransScrollRoot = Node("Center", root)->transform();
  popup->mTransPhotoRoot = Node("Photos", root, {0, 200, 0})->transform();
  GameObject* item = Tap(Node("PhotoItem", root), 110, 110);
  item->AddComponent<FacePhotoItem>();
  popup->mProtoPhotoItem = item;
  popup->mIconCommon = Sprite("Selected", popup->mTransPhotoRoot->gameObject(), {}, 110, 110, "face_selected", 9)->gameObject();
  popup->mIconCommon->SetActive(false);
  GameObject* own = Node("OwnPhoto", root, {0, -160, 0});
  popup->mTransCardRoot = Node("Card", own)->transform();
  popup->mIconSelf = Sprite("Selected", own, {}, 110, 110, "face_selected", 9)->gameObject();
  popup->mIconAdd = Sprite("Add", own, {}, 60, 60, "icon_add", 6)->gameObject();
  popup->mBtnPost = Button("Post", root, {0, -280, 0}, 160, 56);
  popup->mBtnChange = Button("Change", root, {-100, -280, 0}, 160, 56);
  popup->mBtnDelete = Button("Delete", root, {100, -280, 0}, 160, 56);
  return root;
}

}  // namespace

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
  engine::Resources::RegisterPrefab(GainPropManager::kToastPrefab, BuildItemToast);
  engine::Resources::RegisterPrefab(GainPropPopup::kPath, BuildGainPropPopup);
  engine::Resources::RegisterPrefab(LevelUpResultPopup::kPath, BuildLevelUpResult);
  engine::Resources::RegisterPrefab(LevelUpResultPopup::kEffectPath, BuildLevelUpEffect);
}

}  // namespace InventoryPrefabs
