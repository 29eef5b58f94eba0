/*
 * Builds the four popups of the trial in code and runs them. Each class registers a builder under
 * its kPath; the builder lays out the objects and stores them in the popup's public references,
 * which the methods later fill, show or hide. Data arrives in a bundle that initialize reads,
 * while Start binds the clicks. From there a popup either sends a request, calls a stored callback
 * or posts a message that carries the flow back to the trial, and closes itself through the
 * PanelManager. Almost every reference is tested before use, so a popup with a missing part still
 * works with the rest.
 */
#include "pvp/trial/military_popups.h"

#include <cmath>

#include "battle/report/battle_type.h"
#include "battle_view/fight_data.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "engine/instantiate.h"
#include "engine/luminance.h"
#include "engine/resources.h"
#include "handlers/pvp_receive.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "player/pvp/military_info.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/pvp_widgets.h"
#include "pvp/result_frame.h"
#include "pvp/trial/military_list_hero.h"
#include "tween/audio/audio_manager.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/items/item_prefabs.h"
#include "ui/items/reward_ctrl.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

using engine::GameObject;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

void Sound(const char* path) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(path);
}

// Uses the shared item slot prefab, and falls back to a bare child when it isn't registered.
// ItemRow can copy either; a bare one has no ItemCtrlBase, so its copies stay empty places in the
// row.
GameObject* ItemTemplate(GameObject* parent) {
  const GameObject* slot = engine::Resources::Load<GameObject>(ItemPrefabs::kItemSlot);
  GameObject* go = slot ? engine::Instantiate(slot) : Child("Item", parent);
  go->set_name("Item");
  go->transform()->SetParent(parent->transform());
  // Set after the parent, because the position is local to the new parent.
  go->transform()->set_localPosition(engine::Vector3::zero());
  return go;
}

// Whether a colour is too dark to read on a dark ground (its relative luminance).
bool DarkQualityColour(const engine::Color& c) { return engine::RelativeLuminance(c) < 0.25; }

// Copies of the template in a centred row, 130 apart.
void ItemRow(GameObject* tpl, const std::vector<module_props::PBPropsInfo>& items, engine::Vector3 scale, bool colour) {
  // The copies become siblings of the template, so the row is centred on the template's parent and
  // not on the template itself.
  if (tpl == nullptr) return;
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    GameObject* go = engine::Instantiate(tpl);
    go->set_name("Item" + std::to_string(i));
    go->transform()->SetParent(tpl->transform()->parent());
    go->transform()->set_localScale(scale);
    // The step between items is measured in the parent's space, so it stays 130 even when the
    // copies are scaled to 1.2.
    go->transform()->set_localPosition({GiftItemX(i, n), 0, 0});
    if (auto* item = go->GetComponent<ItemCtrlBase>()) {
      item->set_isShowBundle(true);
      item->set_type(items[i].props_type());
      item->set_itemId(items[i].props_info_id());
      item->set_itemNum(items[i].props_num());
      // This branch has to follow the setters above: the darkness test below reads the label's
      // colour as it stands once the item is set up and colouring is switched on.
      if (colour) {
        item->set_isUseItemColor(true);
        // The dark quality colours (green, blue, purple) do not read on the frame's brown: a
        // light outline keeps such a name readable; a light colour reads as it is.
        if (item->_labelName && DarkQualityColour(item->_labelName->color()))
          prefab_kit::Ringed(item->_labelName.get(), prefab_kit::Ring::Light);
      }
    }
    // CheckGiftPopup hides the template before it calls here, and a copy of a hidden object starts
    // hidden too.
    go->SetActive(true);
  }
}

// The object names are part of the contract: setWin looks up "Center/WinWnd/Sprite" by path, so
// renaming the win window or its picture would quietly leave the title's word unchanged.
GameObject* BuildMilitaryResult() {
  GameObject* root = GameObject::Create("MilitaryResultPopup");
  auto* popup = root->AddComponent<MilitaryFightResultPopup>();
  const pvp::ResultFrame frame = pvp::BuildResultFrame(root, 640, 250, "WinWnd");
  GameObject* center = frame.center;
  popup->_titleWin = frame.win;
  GameObject* lost = Child("LostWnd", center, {0, 250, 0});
  prefab_kit::Sprite("Sprite", lost, {0, 0, 0}, 300, 90, "txt_shibai", 4);
  popup->_titleLost = lost;
  popup->_leftCardRoot = Child("LeftCard", center, {-150, 100, 0});
  popup->_rightCardRoot = Child("RightCard", center, {150, 100, 0});
  popup->_leftName = Label("LeftName", center, {-150, 20, 0}, OneLine(220, 6, 22));
  popup->_leftLevel = Label("LeftLevel", center, {-150, -10, 0}, OneLine(220, 6, 18));
  popup->_leftPower = Label("LeftPower", center, {-150, -40, 0}, OneLine(220, 6, 18));
  popup->_rightName = Label("RightName", center, {150, 20, 0}, OneLine(220, 6, 22));
  popup->_rightLevel = Label("RightLevel", center, {150, -10, 0}, OneLine(220, 6, 18));
  popup->_rightPower = Label("RightPower", center, {150, -40, 0}, OneLine(220, 6, 18));
  GameObject* gift = Child("GiftWnd", center, {0, -130, 0});
  popup->_giftWnd = gift;
  popup->_labelGift = Label("GiftText", gift, {0, 70, 0}, OneLine(420, 6, 20));
  // The reward strip is optional. Without its prefab _rewardCtrl stays empty and showGift fills in
  // only the caption.
  if (const GameObject* strip = engine::Resources::Load<GameObject>(ItemPrefabs::kRewardCtrl)) {
    GameObject* copy = engine::Instantiate(strip);
    copy->transform()->SetParent(gift->transform());
    copy->transform()->set_localPosition(engine::Vector3::zero());
    popup->_rewardCtrl = copy->GetComponent<RewardCtrl>();
  }
  popup->_buttonOk = Button("ButtonOk", center, {0, -270, 0}, 180, 60, "btn_common", 4, "OK", OneLine(160, 5, 24));
  return root;
}

// The cost and remaining-times labels start without text; MilitaryBuyPopup::initialize writes them
// from the bundle, since the wording depends on what is being bought.
GameObject* BuildBuy() {
  GameObject* root = GameObject::Create("MilitaryBuyPopup");
  auto* popup = root->AddComponent<MilitaryBuyPopup>();
  // The mask object isn't kept, so no click is bound to it here; in BuildCheck it is kept and
  // closes the popup.
  prefab_kit::Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  prefab_kit::Sprite("Bg", center, {0, 0, 0}, 480, 300, "frame_common", 1);
  popup->_labelCost = Label("Cost", center, {0, 60, 0}, {.width = 420, .fontSize = 22, .depth = 6});
  popup->_labelLeftTimes = Label("LeftTimes", center, {0, 0, 0}, OneLine(420, 6, 20));
  popup->_buttonBuy = Button("ButtonBuy", center, {100, -90, 0}, 150, 56, "btn_common", 4, "Buy", OneLine(130, 5, 22));
  popup->_buttonCancel =
      Button("ButtonCancel", center, {-100, -90, 0}, 150, 56, "btn_common", 4, "Cancel", OneLine(130, 5, 22));
  return root;
}

// The gift text with its items and the scene text are laid out together, though showIconGift and
// OnClose show only one of the two groups at a time.
GameObject* BuildGift() {
  GameObject* root = GameObject::Create("MilitaryGiftPopup");
  auto* popup = root->AddComponent<MilitaryGiftPopup>();
  prefab_kit::Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  prefab_kit::Sprite("Bg", center, {0, 0, 0}, 560, 420, "frame_common", 1);
  popup->_labelName = Label("Name", center, {0, 160, 0}, OneLine(300, 6, 24));
  popup->_labelGiftText = Label("GiftText", center, {0, 90, 0}, {.width = 480, .fontSize = 22, .depth = 6});
  popup->_labelChangeSceneText = Label("SceneText", center, {0, 40, 0}, {.width = 480, .fontSize = 22, .depth = 6});
  GameObject* items = Child("Items", center, {0, -30, 0});
  popup->_itemListRoot = items;
  // One slot serves as the template for the whole row; it is copied per item and then hidden.
  popup->_item = ItemTemplate(items);
  popup->_buttonClose = Button("ButtonClose", center, {0, -160, 0}, 160, 56, "btn_common", 4, "OK", OneLine(140, 5, 22));
  return root;
}

// The button's caption "Take" is only a default, which a bundle with an "ok" text replaces. The
// mark and the button sit at the same place, so initialize has to show one and hide the other.
GameObject* BuildCheck() {
  GameObject* root = GameObject::Create("CheckGiftPopup");
  auto* popup = root->AddComponent<CheckGiftPopup>();
  popup->_maskBtn = prefab_kit::Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  prefab_kit::Sprite("Bg", center, {0, 0, 0}, 560, 420, "frame_common", 1);
  popup->_topLabel = Label("Top", center, {0, 170, 0}, OneLine(400, 6, 26));
  popup->_titleLabel = Label("Talk", center, {0, 110, 0}, {.width = 480, .fontSize = 20, .depth = 6});
  GameObject* items = Child("Items", center, {0, 10, 0});
  popup->_item = ItemTemplate(items);
  popup->_closeBtn = Button("ButtonClose", center, {250, 180, 0}, 60, 60, "btn_close", 5);
  popup->_OkBtn = Button("ButtonOk", center, {0, -150, 0}, 160, 56, "btn_common", 4, "Take", OneLine(140, 5, 22));
  // initialize finds this component to enable or disable the button. Without it the whole "status"
  // step would be skipped, the taken mark included.
  popup->_OkBtn->AddComponent<ButtonCommon>();
  popup->_spriteTaked = prefab_kit::Sprite("Taked", center, {0, -150, 0}, 120, 60, "txt_taked", 6)->gameObject();
  // The mark takes the button's place only once the gift is taken (status 2).
  popup->_spriteTaked->SetActive(false);
  return root;
}

// Puts a role's card at a placeholder. The card is made on the first call and reused afterwards,
// so a second call only moves it and changes whom it shows.
void CardAt(engine::Ref<HeroCard>& card, const engine::Ref<GameObject>& place, const module_kungfuexam::PBKungfuRoleInfo& role) {
  if (!place) return;
  // The card is parented beside the placeholder and not under it, which is why the placeholder's
  // local position can be copied over unchanged below.
  if (!card) card = pvp::SmallCard(place->transform()->parent(), 11);
  if (!card) return;
  card->frameSaturation = true;
  card->contentSaturation = true;
  card->transform()->set_localPosition(place->transform()->localPosition());
  const int id = MilitaryFightResultPopup::getHeroId(role);
  // The id from getHeroId belongs to a different table for an NPC than for a player's hero, so the
  // same role type must decide the setter here and the lookup there.
  if (role.role().role_type() == module_define::E_ARENA_NPC)
    card->set_npcId(id);
  else
    card->set_heroId(id);
}

}  // namespace

// The first item sits half the row's span to the left. For n = 3 the start is (130 - 390) / 2 =
// -130, giving -130, 0 and 130; for n = 2 it gives -65 and 65, and for n = 1 just 0.
float GiftItemX(int i, int n) { return (130.0f - static_cast<float>(n) * 130.0f) * 0.5f + 130.0f * static_cast<float>(i); }

// ---- The victory popup

MilitaryFightResultPopup::MilitaryFightResultPopup(const MilitaryFightResultPopup& o)
    : PanelBase(o), _leftCardRoot(o._leftCardRoot), _rightCardRoot(o._rightCardRoot), _titleWin(o._titleWin),
      _titleLost(o._titleLost), _giftWnd(o._giftWnd), _buttonOk(o._buttonOk), _leftName(o._leftName),
      _leftLevel(o._leftLevel), _leftPower(o._leftPower), _rightName(o._rightName), _rightLevel(o._rightLevel),
      _rightPower(o._rightPower), _labelGift(o._labelGift), _rewardCtrl(o._rewardCtrl) {}

// The path given here is the same constant that ClosePopup gets in onSure, so both must keep using
// kPath.
void MilitaryFightResultPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildMilitaryResult); }

// Lists the references by hand: a Ref member added to the class has to be added here as well. The
// two cards are included although the copy constructor leaves them out, since they are made at run
// time.
void MilitaryFightResultPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_leftCardRoot, &_rightCardRoot, &_titleWin, &_titleLost, &_giftWnd, &_buttonOk}) v.Visit(*r);
  for (auto* r : {&_leftName, &_leftLevel, &_leftPower, &_rightName, &_rightLevel, &_rightPower, &_labelGift})
    v.Visit(*r);
  v.Visit(_rewardCtrl);
  v.Visit(cardLeft);
  v.Visit(cardRight);
}

// Finds the id whose card stands for a side: an NPC team shows its leader from the NPC table, a
// player's role the first hero in its list, and other role types the role id itself.
int MilitaryFightResultPopup::getHeroId(const module_kungfuexam::PBKungfuRoleInfo& player) {
  // Checked before the role type, so a side without heroes gives 0 even for an NPC; it also guards
  // the hero_list(0) below.
  if (player.hero_list().hero_list_size() == 0) return 0;
  if (player.role().role_type() == module_define::E_ARENA_NPC) {
    auto* npcs = ConfigTable<NPCConfig>();
    const NPCConfigData* row = npcs ? npcs->getNPCConfigData(player.role().role_id()) : nullptr;
    // Without a table row the role id itself serves as the id. With one, role id 2 may lead to an
    // id such as 500003, which is the form set_npcId receives.
    return row ? row->leader : player.role().role_id();
  }
  const int id = player.role().role_type() == module_define::E_ARENA_ROLE
                     ? player.hero_list().hero_list(0).simple_info().hero_id()
                     : player.role().role_id();
  // A face of 1 or more replaces the hero's look. This applies to players only, because the NPC
  // branch has already returned.
  const int faceId = player.role_display().face_id();
  return faceId >= 1 ? PlayerData::getFaceId(id, faceId, true) : id;
}

void MilitaryFightResultPopup::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(std::string("stop"));
  Sound("audio/sound/zd_shengli");
  uikit::OnClick(_buttonOk, this, &MilitaryFightResultPopup::onSure);
  PanelBase::Start();
}

// A null bundle leaves the popup as it was built. Without a record there are no cards, names or
// spoils, yet the title is still set from the result.
void MilitaryFightResultPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  // Kept in a member because showGift passes RewardCtrl a pointer into this record, which must
  // outlive the call.
  _kungfuInfo = bundle->getValue<std::shared_ptr<module_kungfuexam::PBKungfuInfo>>("info");
  const bool result = bundle->getValue<bool>("result");
  if (_kungfuInfo) {
    showGift(*_kungfuInfo, result);
    createAllHero(*_kungfuInfo);
  }
  // Must come after createAllHero: setWin sets the saturation of both cards and skips a card that
  // doesn't exist yet.
  setWin(result);
}

// After a lost fight the strip isn't filled at all and the whole gift window is hidden.
void MilitaryFightResultPopup::showGift(const module_kungfuexam::PBKungfuInfo& info, bool show) {
  if (show) {
    if (_rewardCtrl) _rewardCtrl->createItemList(&info.drop_list().props_list());
    if (_labelGift)
      _labelGift->set_text(textutil::Format(LanguageUtil::Get("Military_Obtain2"),
                                            {LanguageUtil::getChineseNumber(info.cur_battle_num())}));
  }
  pvp::Show(_giftWnd, show);
}

// The player goes left and the enemy right, the same sides setWin assumes when it greys the loser.
void MilitaryFightResultPopup::createAllHero(const module_kungfuexam::PBKungfuInfo& info) {
  CardAt(cardLeft, _leftCardRoot, info.player());
  CardAt(cardRight, _rightCardRoot, info.enemy());
  // Takes plain pointers so that a missing label can be passed as null and skipped on its own.
  auto sideLabels = [](const module_kungfuexam::PBKungfuRoleInfo& role, uikit::UILabel* name, uikit::UILabel* level,
                       uikit::UILabel* power) {
    const auto& display = role.role_display();
    if (name) name->set_text(display.role_name());
    if (level) level->set_text(textutil::Format(LanguageUtil::Get("HeroLevel"), {display.role_lvl()}));
    if (power) power->set_text(std::to_string(display.power()));
  };
  sideLabels(info.player(), _leftName.get(), _leftLevel.get(), _leftPower.get());
  sideLabels(info.enemy(), _rightName.get(), _rightLevel.get(), _rightPower.get());
}

// Shows one of the two titles and greys the losing side: saturation 0 on the right card after a
// win, on the left after a loss. A loss ends early, so the glow and the star's word belong to a
// win only.
void MilitaryFightResultPopup::setWin(bool isWin) {
  _isWin = isWin;
  pvp::Show(_titleWin, isWin);
  pvp::Show(_titleLost, !isWin);
  if (cardRight) cardRight->setSaturation(isWin ? 0.0f : 1.0f);
  if (cardLeft) cardLeft->setSaturation(isWin ? 1.0f : 0.0f);
  if (!isWin) {
    Sound("audio/sound/zd_lose");
    return;
  }
  pvp::SpinGlow(_titleWin.get());
  // The star count comes from the global FightData and not from the bundle, so it has to be set
  // before the popup is shown.
  _star = FightData::Instance().Star;
  // One star and three stars have a word of their own; 2 or any other value falls to the plain
  // victory word. With Star 3 the sprite becomes "txt_wansheng".
  if (engine::Transform* t = transform()->Find("Center/WinWnd/Sprite"))
    if (auto* sprite = t->gameObject()->GetComponent<uikit::UISprite>())
      sprite->set_spriteName(_star == 1 ? "txt_xiansheng" : _star == 3 ? "txt_wansheng" : "txt_shengli");
  Sound("audio/sound/zd_shengli");
}

// Ends the fight: the "jump" entry names the trial as the place to return to, and the popup then
// closes.
void MilitaryFightResultPopup::onSure() {
  auto b = std::make_shared<Bundle>();
  b->setValue("win", false);
  b->setValue("jump", static_cast<int>(BattleFinishJumpTo::Military));
  b->setValue("bundle", BundlePtr());
  // The message is queued and arrives on a later frame, so its handlers run after the current
  // fight data has been cleared below and must take what they need from the bundle.
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, b, 0.0f);
  FightData::Instance().ClearCurrentData();
  PanelManager::Instance().ClosePopup(kPath);
}

// Goes the same way as the button. Closing the popup alone would leave FIGHT_END unsent.
bool MilitaryFightResultPopup::onBackKey() {
  onSure();
  return true;
}

// ---- The purchase popup

void MilitaryBuyPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildBuy); }

// Shows nothing while the hero table is missing, whatever is being bought. The bundle must carry
// the keys initialize reads, "buyitem" among them when one hero is cured.
void MilitaryBuyPopup::showMilitaryBuyCure(int usedTimes, int canBuyTimes, int cost, int type, int heroIndex, int heroId) {
  if (!ConfigTable<HeroConfig>()) return;
  PanelManager::Instance().ShowPopup(kPath, PvpReceive::MilitaryBuyBundle(usedTimes, canBuyTimes, cost, type, heroIndex, heroId));
}

void MilitaryBuyPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_buttonBuy);
  v.Visit(_buttonCancel);
  v.Visit(_labelLeftTimes);
  v.Visit(_labelCost);
}

// Cancel is bound to a lambda without captures that closes by path, so it doesn't depend on this
// object; buying needs the stored type and index and is therefore bound to a method.
void MilitaryBuyPopup::Start() {
  uikit::OnClick(_buttonBuy, this, &MilitaryBuyPopup::OnBuy);
  if (_buttonCancel)
    uikit::UIEventListener::Get(_buttonCancel)->onClick = [](engine::GameObject*) {
      PanelManager::Instance().ClosePopup(kPath);
    };
  PanelBase::Start();
}

// Stores the type and hero index for OnBuy and picks the wording: one hero is named by "buyitem",
// the whole team by a fixed text, and any other type speaks of buying a cure time.
void MilitaryBuyPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  _type = bundle->getValue<int>("type");
  _heroIndex = bundle->getValue<int>("heroindex");
  const int cost = bundle->getValue<int>("cost");
  if (_labelCost) {
    if (_type == MilitaryInfo::kCureOne)
      _labelCost->set_text(textutil::Format(LanguageUtil::Get("Military_Buy"), {cost, bundle->getValue<std::string>("buyitem")}));
    else if (_type == MilitaryInfo::kCureAll)
      _labelCost->set_text(textutil::Format(LanguageUtil::Get("Military_Buy"), {cost, LanguageUtil::Get("Military_ALLTeam")}));
    else
      _labelCost->set_text(textutil::Format(LanguageUtil::Get("Military_Buy_Time"), {cost}));
  }
  if (_labelLeftTimes)
    _labelLeftTimes->set_text(textutil::Format(LanguageUtil::Get("Military_Left"),
                                               {bundle->getValue<int>("usedtimes"), bundle->getValue<int>("canbuytimes")}));
}

// The two cure types send the cure itself, with index -1 for the whole team because no single hero
// is meant. Any other type buys a cure time. The popup closes at once without waiting for the
// reply.
void MilitaryBuyPopup::OnBuy() {
  if (_type == MilitaryInfo::kCureOne || _type == MilitaryInfo::kCureAll)
    SendMilitaryCure(_type, _type == MilitaryInfo::kCureOne ? _heroIndex : -1);
  else
    NetManager::Instance().GameRequest().militaryBuyCure();
  PanelManager::Instance().ClosePopup(kPath);
}

// Closes without sending anything, just as Cancel does.
bool MilitaryBuyPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}

// ---- The gift popup

void MilitaryGiftPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildGift); }

// The item template is visited, but the copies ItemRow makes are not: the popup keeps no
// references to them.
void MilitaryGiftPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_buttonClose);
  v.Visit(_labelGiftText);
  v.Visit(_labelChangeSceneText);
  v.Visit(_labelName);
  v.Visit(_itemListRoot);
  v.Visit(_item);
}

void MilitaryGiftPopup::Start() {
  uikit::OnClick(_buttonClose, this, &MilitaryGiftPopup::OnClose);
  PanelBase::Start();
}

// The speaker's name comes from a fixed hero and is set before the bundle is looked at, so it
// appears even when there is no gift data.
void MilitaryGiftPopup::initialize(const BundlePtr& bundle) {
  if (auto* heroes = ConfigTable<HeroConfig>())
    if (const HeroConfigData* row = heroes->getHeroConfigData(kGiftHero); row && _labelName)
      _labelName->set_text(row->heroName);
  if (!bundle) return;
  showIconGift(bundle->getValue<std::vector<module_props::PBPropsInfo>>("itemid"), bundle->getValue<int>("times"));
}

// Prepares both groups at once and then shows one. The items are already in place under their
// hidden root when the scene text comes first, so OnClose only has to switch visibility.
void MilitaryGiftPopup::showIconGift(const std::vector<module_props::PBPropsInfo>& items, int times) {
  if (_labelGiftText) _labelGiftText->set_text(textutil::Format(LanguageUtil::Get("Military_Gift"), {times}));
  if (!items.empty() && _item) {
    ItemRow(_item.get(), items, engine::Vector3::one(), false);
    // Hidden after the copying; the copies are objects of their own and stay visible.
    _item->SetActive(false);
  }
  // Only battles 5 and 10 change the scene. With times 5 the scene text shows and the gift waits;
  // with times 7 the gift shows at once and the scene label is hidden.
  _isChangeScene = times == 5 || times == 10;
  if (_labelChangeSceneText && times == 5)
    _labelChangeSceneText->set_text(textutil::Format(LanguageUtil::Get("Military_ChangeScene"), {5, LanguageUtil::Get("Military_Houhuayun")}));
  if (_labelChangeSceneText && times == 10)
    _labelChangeSceneText->set_text(textutil::Format(LanguageUtil::Get("Military_ChangeScene"), {10, LanguageUtil::Get("Military_Kunyugong")}));
  if (_labelChangeSceneText) _labelChangeSceneText->gameObject()->SetActive(_isChangeScene);
  if (_labelGiftText) _labelGiftText->gameObject()->SetActive(!_isChangeScene);
  pvp::Show(_itemListRoot, !_isChangeScene);
}

// Works in up to two steps. After a scene change the first call only swaps the scene text for the
// gift and clears the flag; the next one closes the popup and asks the trial to re-enter. Without
// a scene change a single call does it.
void MilitaryGiftPopup::OnClose() {
  if (_isChangeScene) {
    _isChangeScene = false;
    if (_labelChangeSceneText) _labelChangeSceneText->gameObject()->SetActive(false);
    if (_labelGiftText) _labelGiftText->gameObject()->SetActive(true);
    pvp::Show(_itemListRoot, true);
    return;
  }
  PanelManager::Instance().ClosePopup(kPath);
  MsgManager::Instance().SendMsg(MsgID::MILITARY_REENTER);
}

// Takes the same steps as the button, so the back key can't skip the gift or the re-enter message.
bool MilitaryGiftPopup::onBackKey() {
  OnClose();
  return true;
}

// ---- The general gift popup

void CheckGiftPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildCheck); }

void CheckGiftPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_closeBtn, &_OkBtn, &_maskBtn, &_spriteTaked, &_item}) v.Visit(*r);
  v.Visit(_topLabel);
  v.Visit(_titleLabel);
}

// The close button and the mask share one handler that only closes; the confirm button is the one
// that runs the callback.
void CheckGiftPopup::Start() {
  // Closes by object and not by path, so it is this very popup that goes.
  auto close = [](CheckGiftPopup* self) { PanelManager::Instance().ClosePopup(self->gameObject()); };
  uikit::OnClick(_closeBtn, this, close);
  uikit::OnClick(_maskBtn, this, close);
  uikit::OnClick(_OkBtn, this, &CheckGiftPopup::onClickOK);
  PanelBase::Start();
}

// Each key is optional, and a missing one leaves what the builder set: without "status" the button
// stays visible and the taken mark hidden.
void CheckGiftPopup::initialize(const BundlePtr& bundle) {
  // Done before the null check, so a popup without items doesn't show the bare template slot.
  if (_item) _item->SetActive(false);
  if (!bundle) return;
  if (bundle->contains("callback")) mCallback = bundle->getValue<std::function<void()>>("callback");
  if (bundle->contains("title") && _topLabel) _topLabel->set_text(bundle->getValue<std::string>("title"));
  if (bundle->contains("talk") && _titleLabel) _titleLabel->set_text(bundle->getValue<std::string>("talk"));
  if (bundle->contains("status") && _OkBtn)
    if (auto* button = _OkBtn->GetComponent<ButtonCommon>()) {
      const int status = bundle->getValue<int>("status");
      // Status 1 gives a button that works, 2 hides it and shows the mark in its place, and any
      // other value such as 0 leaves it visible but disabled.
      button->set_isEnabled(status == 1);
      _OkBtn->SetActive(status != 2);
      pvp::Show(_spriteTaked, status == 2);
    }
  if (bundle->contains("ok") && _OkBtn)
    if (auto* label = _OkBtn->GetComponentInChildren<uikit::UILabel>(true)) label->set_text(bundle->getValue<std::string>("ok"));
  // Here the copies are enlarged to 1.2 and coloured by quality, unlike in the gift popup. No
  // props key means no row.
  if (bundle->contains("props"))
    ItemRow(_item.get(), bundle->getValue<std::vector<module_props::PBPropsInfo>>("props"), {1.2f, 1.2f, 1}, true);
}

// The callback runs first, while this popup is still open; an empty one is skipped and the button
// simply closes.
void CheckGiftPopup::onClickOK() {
  if (mCallback) mCallback();
  PanelManager::Instance().ClosePopup(gameObject());
}

// Leaves without the callback, the same as the close button and the mask.
bool CheckGiftPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
