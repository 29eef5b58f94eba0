/*
 * Shows the outcome of a won raid and then the bonus cards. The builders assemble both prefabs in
 * code, and the popups fill them at run time. PlunderResultPopup reads the challenge result from
 * its bundle, shows both fighters and the drops, and on closing opens PlunderTurnCardPopup. There
 * a tap on a card sends a request, and the PLUNDER_RESULT_CARD answer gives the cards their faces
 * and starts the turning. Closing is locked until the turned cards allow it, and it ends the fight
 * with FIGHT_END.
 */
#include "pvp/plunder/plunder_result_popup.h"

#include <limits>

#include "battle/report/fight_report_provider.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "config/tables/game_consts.h"
#include "config/tables/item.h"
#include "config/tables/npc.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "inventory/level_up_result_popup.h"
#include "inventory/pack_item_base.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/arena/arena_panel.h"
#include "pvp/arena/arena_result_popup.h"
#include "pvp/plunder/plunder_common.h"
#include "pvp/pvp_widgets.h"
#include "tween/action/action_player.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/card_base.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "world/scene_manager.h"

namespace {

using engine::GameObject;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

constexpr int kPlunderJump = 4;  // BattleFinishJumpTo::Plunder

// Builds one fighter's column. The callers pass x = -150 and x = 150, which puts the two columns
// at equal distances from the "VS" label at x = 0.
PlunderResultRoleInfo* BuildRole(GameObject* parent, const char* name, float x) {
  GameObject* go = Child(name, parent, {x, 130, 0});
  auto* role = go->AddComponent<PlunderResultRoleInfo>();
  role->_roleIconRoot = Child("Icon", go, {0, 40, 0})->transform();
  role->_roleNameLabel = Label("Name", go, {0, -40, 0}, OneLine(220, 6, 24));
  role->_roleLevel = Label("Level", go, {0, -75, 0}, OneLine(220, 6, 20));
  role->_power = Label("Power", go, {0, -105, 0}, OneLine(220, 6, 20));
  role->_self = prefab_kit::Sprite("Self", go, {-80, 90, 0}, 40, 40, "icon_self", 7)->gameObject();
  return role;
}

PackItemBase* BuildDropItem(GameObject* parent) {
  GameObject* go = Child("DropItem", parent);
  auto* item = go->AddComponent<PackItemBase>();
  item->_iconRoot = Child("Icon", go)->transform();
  item->_itemName = Label("Name", go, {0, -60, 0}, OneLine(110, 8, 16));
  // The amount sits on a badge that shows for amounts above one.
  item->_itemNum = Label("Num", Child("NumBadge", go, {30, -30, 0}), {0, 0, 0}, OneLine(60, 9, 16));
  // The template stays hidden; initialize clones it once per drop and switches each clone on.
  go->SetActive(false);
  return item;
}

GameObject* BuildPlunderResult() {
  GameObject* root = GameObject::Create("PlunderResultPopup");
  auto* popup = root->AddComponent<PlunderResultPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  popup->_mask = prefab_kit::Mask("Mask", root, 0);
  GameObject* offset = Child("Offset", root);
  prefab_kit::Sprite("Bg", offset, {0, 0, 0}, 600, 720, "frame_result", 1);
  // initialize looks up the grade sprite by the path "Offset/WinLabel/Sprite", so these three
  // object names must stay as they are or the grade is no longer set.
  GameObject* win = Child("WinLabel", offset, {0, 300, 0});
  prefab_kit::Sprite("Sprite", win, {0, 0, 0}, 300, 90, "txt_shengli", 4);
  prefab_kit::Sprite("Glow", win, {0, 0, 0}, 360, 360, "glow_common", 2)->gameObject();
  popup->WinTitle = win;
  popup->_title = Label("Title", offset, {0, 220, 0}, OneLine(300, 6, 26), "Raid won")->gameObject();
  popup->RoleInfo1 = BuildRole(offset, "RoleInfo1", -150);
  popup->RoleInfo2 = BuildRole(offset, "RoleInfo2", 150);
  Label("Vs", offset, {0, 150, 0}, OneLine(60, 6, 30), "VS");
  // This group and the "NotGot" label share the place (0, -40), so only one of them may be
  // visible; initialize picks it from the plunder result.
  GameObject* got = Child("Got", offset, {0, -40, 0});
  Label("Caption", got, {-90, 0, 0}, OneLine(160, 6, 22), "Fragment taken:");
  popup->_getFragmentLabel = Label("Fragment", got, {80, 0, 0}, OneLine(200, 6, 22));
  popup->_getGo = got;
  popup->_noGetGo = Label("NotGot", offset, {0, -40, 0}, OneLine(400, 6, 22), "The fragment slipped away.")->gameObject();
  GameObject* drops = Child("Drops", offset, {0, -170, 0});
  popup->_dropRoot = drops->transform();
  popup->_dropItem = BuildDropItem(drops);
  Label("Hint", offset, {0, -320, 0}, OneLine(400, 6, 20), "Tap to go on");
  return root;
}

// Builds the card template with its back at depth 3 over its front at depth 1, which makes it
// start face down. RotateCard later reverses that order.
PlunderResultRotateItem* BuildRotateItem(GameObject* parent) {
  GameObject* go = Child("RotateItem", parent);
  prefab_kit::Tappable(go, 170, 230);
  auto* item = go->AddComponent<PlunderResultRotateItem>();
  // Whatever hangs under this node turns with the card: back, front and the prize itself.
  GameObject* rotate = Child("Rotate", go);
  item->RotateRoot = rotate->transform();
  item->Background = prefab_kit::Texture("Back", rotate, {0, 0, 0}, 170, 230, 3);
  auto* front = prefab_kit::Sprite("Front", rotate, {0, 0, 0}, 170, 230, "frame_card_front", 1);
  item->forward = front;
  item->_cardRoot = Child("Card", rotate, {0, 15, 0})->transform();
  // The badge and the name hang on the item and not on the rotating node, so they stay upright and
  // readable while the card turns. Both are hidden until RotateCard shows them.
  GameObject* num = Child("NumBadge", go, {45, -60, 0});
  item->ItemNum = Label("Num", num, {0, 0, 0}, OneLine(80, 9, 18));
  num->SetActive(false);
  item->ItemName = Label("Name", go, {0, -140, 0}, OneLine(180, 8, 20));
  item->ItemName->gameObject()->SetActive(false);
  // Seconds for the whole turn; RotateCard spends half of it, 0.3, on each quarter turn.
  item->Duration = 0.6f;
  go->SetActive(false);
  return item;
}

GameObject* BuildTurnCard() {
  GameObject* root = GameObject::Create("PlunderTurnCardPopup");
  auto* popup = root->AddComponent<PlunderTurnCardPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  popup->_mask = prefab_kit::Mask("Mask", root, 0);
  GameObject* offset = Child("Offset", root);
  popup->_zhuli = prefab_kit::Texture("Zhuli", offset, {-230, 330, 0}, 120, 160, 2);
  Label("Title", offset, {60, 330, 0}, OneLine(360, 6, 26), "Turn a card for a bonus");
  GameObject* places = Child("Cards", offset, {0, 130, 0});
  // The places stand at x = -200, 0 and 200. Their order in the list decides which card gets which
  // index in setRotateCard.
  for (int i = 0; i < 3; ++i)
    popup->_rotateCradRoot.emplace_back(Child("Place" + std::to_string(i), places, {-200.0f + 200.0f * i, 0, 0})->transform());
  popup->_rotateCardItem = BuildRotateItem(offset);
  popup->_drop = Label("Drop", offset, {0, -40, 0}, OneLine(460, 6, 24));
  popup->_btnTitle = Label("CloseHint", offset, {0, -140, 0}, OneLine(400, 6, 22), "Tap anywhere to close");
  return root;
}

}  // namespace

// ---- The result

void PlunderResultPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildPlunderResult); }

void PlunderResultPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(RoleInfo1);
  v.Visit(RoleInfo2);
  // The loop runs over addresses so that the visitor receives the members themselves and not
  // copies of them.
  for (auto* r : {&WinTitle, &_title, &_mask, &_getGo, &_noGetGo}) v.Visit(*r);
  v.Visit(_dropRoot);
  v.Visit(_getFragmentLabel);
  v.Visit(_dropItem);
  v.VisitAll(mDrops);
}

// Turns a face id into an icon id; roles and NPCs are looked up under different arena types, so
// the same face id may lead to different icons.
int PlunderResultPopup::getId(bool isRole, int faceId) {
  return ArenaPanel::GetIdByFaceId(isRole ? module_define::E_ARENA_ROLE : module_define::E_ARENA_NPC, faceId);
}

void PlunderResultPopup::Start() {
  uikit::OnClick(_mask, this, &PlunderResultPopup::onClose);
  // Set ahead of PanelBase::Start, so the base class already finds the value when it runs.
  mTextureId = 3;
  PanelBase::Start();
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayMusic("stop");
    audio->PlayOneShortSound("audio/sound/zd_shengli");
  }
  if (_title) {
    _title->SetActive(true);
    // Only x is reset, which centres the title; its height and depth stay as the prefab has them.
    engine::Vector3 p = _title->transform()->localPosition();
    p.x = 0;
    _title->transform()->set_localPosition(p);
  }
}

// Fills the popup from the "FightData" entry of the bundle. Without a bundle or that entry it logs
// an error and leaves the prefab's contents untouched.
void PlunderResultPopup::initialize(const BundlePtr& bundle) {
  LevelUpResultPopup::CheckLevelUp(0, 0);
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_plunder::PBPlunderChallengeResultRes>>("FightData")
                    : nullptr;
  if (!res) {
    engine::Debug::LogError("plunder result without its fight");
    return;
  }
  // The report is kept in the popup because onReplay needs it later. src and dec below refer into
  // this member, not into the message.
  mFightEndReport = res->end_report();
  // The fight counts as won even if the fragment was missed; plunder_result further down only
  // decides what is shown as taken. onClose therefore opens the bonus cards in both cases.
  mIsWin = true;
  const auto& src = mFightEndReport.src_client();
  const auto& dec = mFightEndReport.dec_client();
  const PlayerData& player = PlayerData::Instance();
  // The player's own name and level come from PlayerData, while face and power come from the
  // report and so show the values the fight was recorded with.
  if (RoleInfo1) {
    RoleInfo1->set_RoleIconId(ArenaPanel::GetIdByFaceId(module_define::E_ARENA_ROLE, src.face_id()));
    RoleInfo1->set_RoleName(player.roleName);
    RoleInfo1->set_RoleLevel(player.level);
    RoleInfo1->set_Self(true);
    RoleInfo1->set_Power(src.power());
  }
  if (RoleInfo2) {
    RoleInfo2->set_IsNpc(res->target_type() == module_plunder::EM_NPC);
    RoleInfo2->set_Isdied(true);
    RoleInfo2->set_RoleIconId(getId(res->target_type() == module_plunder::EM_ROLE, dec.face_id()));
    RoleInfo2->set_Power(dec.power());
    std::string name = dec.name();
    // For a defender who is not a player the name is looked up in the NPC table by the report's
    // dec_id. Without a table or a row the name is empty.
    if (!dec.isplayer()) {
      auto* npcs = ConfigTable<NPCConfig>();
      const NPCConfigData* team = npcs ? npcs->getNPCConfigData(mFightEndReport.dec_id()) : nullptr;
      name = team ? team->npcName() : std::string();
    }
    RoleInfo2->set_RoleName(name);
    RoleInfo2->set_RoleLevel(dec.level());
    RoleInfo2->set_Self(false);
  }
  // onRePlunder sends these three values again, so it depends on initialize having run with a
  // result.
  mRoleId = res->role_id();
  mFragId = res->plunder_frag_id();
  mRoleType = res->target_type();
  pvp::SpinGlow(WinTitle.get());
  if (engine::Transform* grade = transform()->Find("Offset/WinLabel/Sprite"))
    if (auto* sprite = grade->gameObject()->GetComponent<uikit::UISprite>()) {
      // Three stars and one star have their own title sprites. Any other count, such as 2, gets
      // "txt_shengli", the one the prefab starts with.
      const int star = FightData::Instance().Star;
      sprite->set_spriteName(star == 3 ? "txt_wansheng" : star == 1 ? "txt_xiansheng" : "txt_shengli");
    }
  // Works on a copy, because the fragment is added and some entries are removed below while the
  // server's message stays as it came.
  std::vector<module_props::PBPropsInfo> drops(res->challenge_award().props_list().begin(),
                                               res->challenge_award().props_list().end());
  if (res->plunder_result() == module_plunder::EM_SUCCESS) {
    pvp::Show(_getGo, true);
    pvp::Show(_noGetGo, false);
    // The taken fragment is named by plunder_frag_id, apart from the award list, so it is appended
    // as one more entry with an amount of 1 to get a tile among the drops.
    module_props::PBPropsInfo fragment;
    fragment.set_props_info_id(mFragId);
    fragment.set_props_num(1);
    fragment.set_props_type(2);
    drops.push_back(fragment);
    // Done only when the fragment was taken; after a miss the target selection is not closed here.
    PanelManager::Instance().ClosePopup("panels/PlunderTargetSelectPopup");
    const ItemConfigData* row = plunder::ItemRow(mFragId);
    if (row == nullptr) return;
    if (_getFragmentLabel) {
      _getFragmentLabel->set_text(row->ItemName);
      _getFragmentLabel->set_color(ConstDefine::GetColor(row->ItemColor));
    }
  } else {
    pvp::Show(_getGo, false);
    pvp::Show(_noGetGo, true);
  }
  // Entries with id 1 get no tile. They go before the positions are computed, so they leave no
  // gap: four entries with one of id 1 are laid out as three.
  std::erase_if(drops, [](const module_props::PBPropsInfo& p) { return p.props_info_id() == 1; });
  if (!_dropItem) return;
  const auto positions = PositionCalc::calcMutiLinePos(static_cast<int>(drops.size()), static_cast<int>(drops.size()),
                                                       {120, 120});
  for (size_t i = 0; i < drops.size(); ++i) {
    GameObject* go = engine::Instantiate(_dropItem->gameObject());
    go->set_name("Drop" + std::to_string(i));
    go->SetActive(true);
    // If the layout gives fewer positions than there are drops, the remaining tiles land at the
    // root's origin instead of reading past the end.
    plunder::Place(go->transform(), _dropRoot.get(), i < positions.size() ? positions[i] : engine::Vector3::zero());
    auto* item = go->GetComponent<PackItemBase>();
    item->setItem(drops[i], -1);
    UIWidgetDepthFixer::setBaseDepth(go, 5);
    mDrops.emplace_back(item);
  }
  _dropItem->gameObject()->SetActive(false);
}

// Closing takes 0.2 seconds, during which the popup can still be tapped. mClosing lets the first
// call through only, so the turn-card popup is not opened twice.
void PlunderResultPopup::onClose() {
  if (mClosing) return;
  mClosing = true;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("win", mIsWin);
  bundle->setValue("jump", kPlunderJump);
  PanelManager::Instance().ClosePopup(gameObject(), 0.2f);
  if (mIsWin) PanelManager::Instance().ShowPopup(PlunderTurnCardPopup::kPath, bundle);
}

bool PlunderResultPopup::onBackKey() {
  onClose();
  return true;
}

// Plays the stored report again. The bundle is ready before CheckReplay clears the old fight and
// changes the scene, and FIGHT_START goes out last, so the new fight does not start on top of the
// old one.
void PlunderResultPopup::onReplay() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("isReplay", true);
  bundle->setValue("fightType", 2);
  // Typed as the interface, so the bundle is handed a provider pointer and not one of the concrete
  // replay class.
  std::shared_ptr<IFightReportProvider> report = std::make_shared<FightReportReplayProvider>(mFightEndReport);
  bundle->setValue("report", report);
  CheckReplay();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, bundle);
}

// Clears a fight only if the 3D root and its Fight component exist; the change to the empty scene
// happens in either case.
void PlunderResultPopup::CheckReplay() {
  if (Battle3DRoot* root = Battle3DRoot::Instance())
    if (Fight* fight = root->gameObject()->GetComponent<Fight>()) fight->clearFight();
  SceneManager::ChangeScene("empty_scene");
}

void PlunderResultPopup::onRePlunder() { NetManager::Instance().GameRequest().PlunderChallenge(mRoleId, mRoleType, mFragId); }

// ---- One card

void PlunderResultRotateItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(RotateRoot);
  v.Visit(_cardRoot);
  v.Visit(ItemName);
  v.Visit(ItemNum);
  v.Visit(Background);
  v.Visit(forward);
  v.Visit(mEffect);
  v.Visit(mCard);
}

void PlunderResultRotateItem::Start() {
  mEffect = plunder::UiEffect(kEffect, transform());
  // The tap goes to the item's own OnClick, which passes it on through OnCardClick. The popup can
  // thus change or remove the handler without touching the listener.
  uikit::OnClick(gameObject(), this, [](PlunderResultRotateItem* self, GameObject*) { self->OnClick(); });
  setAnim();
}

// Starts the idle action, unless the card was already turned: RotateCard stops that action, and a
// later start would bring it back.
void PlunderResultRotateItem::setAnim() {
  if (mIsOver) return;
  ActionPlayer* player = ActionPlayer::Get(gameObject());
  engine::Ref<PlunderResultRotateItem> self(this);
  // The position is read each time the player asks for x, y or z, so the action follows the card's
  // present place. Other names yield NaN.
  player->variableGetterFunction = [self](const std::string& name) -> double {
    // the player still needs a value once the item is gone
    if (!self) return std::numeric_limits<double>::quiet_NaN();
    const engine::Vector3 p = self->transform()->localPosition();
    if (name == "x") return p.x;
    if (name == "y") return p.y;
    if (name == "z") return p.z;
    return std::numeric_limits<double>::quiet_NaN();
  };
  player->playAction(kIdle, ActionPlayer::ActionPlayerDelegate{});
}

// The popup hands the same texture to each of its cards and unloads it in OnDestroy, so a card
// must not release it.
void PlunderResultRotateItem::setTexture(engine::Texture2D* tex) {
  if (Background) Background->set_mainTexture(tex);
}

// Replaces the face of the card; the previous one is destroyed first, so a second call does not
// stack two. If no card can be made, mCard is null and the stored name and colour keep their
// former values.
void PlunderResultRotateItem::createCard(int id, int infoId, int type) {
  if (mCard) engine::Object::Destroy(mCard->gameObject());
  CardBase* card = CardCreater::CreateCard(id, infoId, type);
  mCard = card;
  if (card == nullptr) return;
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 6);
  plunder::Place(card->transform(), _cardRoot.get());
  // A half turn about the vertical axis, so the card faces the player once the root has turned.
  card->transform()->set_localRotation(engine::Quaternion::Euler(0, 180, 0));
  // Name and colour are only stored here; RotateCard puts them on the label once the turn is
  // finished, so the prize is not given away early.
  mItemName = card->CardName();
  mColor = card->CardColor();
}

// Sets the text at once but leaves the badge hidden. RotateCard shows it for amounts above one, so
// an amount of 5 appears during the turn and an amount of 1 does not.
void PlunderResultRotateItem::set_ItemCount(int amount) {
  mItemCount = amount;
  if (ItemNum) ItemNum->set_text(LanguageUtil::Get("Common_Multiply", {amount}));
}

// The sound plays even without an effect. The effect is destroyed 1.5 seconds after it is shown,
// so it serves for one turn of the card.
void PlunderResultRotateItem::playEffect() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("db_fan");
  if (!mEffect) return;
  mEffect->SetActive(true);
  if (TweenerDelay* delay = TweenerDelay::Delay(gameObject(), 1.5f))
    delay->onFinish().push_back(
        engine::Bind(mEffect.get(), [](engine::GameObject* effect) { engine::Object::Destroy(effect); }));
}

// Turns the card in two quarter turns, 0 to 90 and 90 to 180 degrees, and calls back after the
// second. mIsOver is set at the start, not at the end, so allTurned and resultCard treat a card
// that is still turning as turned.
void PlunderResultRotateItem::RotateCard(onRotateOther callback) {
  mIsOver = true;
  if (RotateRoot) {
    GameObject* go = RotateRoot->gameObject();
    go->transform()->set_localRotation(engine::Quaternion::identity());
    auto* first = uikit::TweenRotation::Begin(go, Duration * 0.5f, engine::Quaternion::Euler(0, 90, 0));
    first->from = {0, 0, 0};
    first->to = {0, 90, 0};
    // Both quarter turns run on the same object. Clearing the list keeps callbacks left from an
    // earlier tween from running again.
    first->onFinished.clear();
    uikit::EventDelegate::Add(
        first->onFinished,
        engine::Bind(this,
                     [callback](PlunderResultRotateItem* self) {
                       if (!self->RotateRoot) return;
                       // At 90 degrees the card is seen edge-on, so the swap goes unnoticed: the
                       // back drops from depth 3 to 0, below the front at 1.
                       if (self->Background) self->Background->set_depth(0);
                       if (self->forward) self->forward->set_depth(1);
                       GameObject* root = self->RotateRoot->gameObject();
                       auto* second = uikit::TweenRotation::Begin(root, self->Duration * 0.5f,
                                                                  engine::Quaternion::Euler(0, 180, 0));
                       second->from = {0, 90, 0};
                       second->to = {0, 180, 0};
                       // The label sits inside the badge, so its parent is what has to be shown.
                       if (self->mItemCount > 1 && self->ItemNum)
                         if (engine::Transform* badge = self->ItemNum->transform()->parent())
                           badge->gameObject()->SetActive(true);
                       second->onFinished.clear();
                       uikit::EventDelegate::Add(
                           second->onFinished,
                           engine::Bind(self,
                                        [callback](PlunderResultRotateItem* item) {
                                          if (item->ItemName) {
                                            item->ItemName->gameObject()->SetActive(true);
                                            item->ItemName->set_text(item->mItemName);
                                            item->ItemName->set_color(ConstDefine::GetColor(item->mColor));
                                          }
                                          if (callback) callback();
                                        }),
                           true);
                     }),
        true);
  } else if (callback) {
    // With nothing to turn the callback still runs, at once, because the popup relies on it to
    // unlock taps and closing.
    callback();
  }
  // The idle action would keep moving the card during the turn. It is stopped, and the scale goes
  // back to one in case the action left it at another size.
  if (ActionPlayer* player = gameObject()->GetComponent<ActionPlayer>()) player->stop();
  transform()->set_localScale(engine::Vector3::one());
}

// An empty OnCardClick makes the card deaf to taps; resultCard uses this for cards that are done.
void PlunderResultRotateItem::OnClick() {
  if (OnCardClick) OnCardClick(Index);
}

// ---- The cards

PlunderTurnCardPopup::~PlunderTurnCardPopup() {
  // Repeats the removal from OnDestroy, so no handler pointer outlives the popup. isInstance is
  // asked first because the manager may already be gone at shutdown.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void PlunderTurnCardPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildTurnCard); }

void PlunderTurnCardPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.VisitAll(_rotateCradRoot);
  v.Visit(_rotateCardItem);
  v.Visit(_btnTitle);
  v.Visit(_mask);
  v.Visit(_zhuli);
  v.Visit(_drop);
  v.VisitAll(mRotateItems);
  v.Visit(mBackgroundTex);
  v.Visit(mBoxCollider);
}

void PlunderTurnCardPopup::Start() {
  // Fetched first, since setButtonEnable(false) further down can lock closing only once the
  // collider is known.
  if (_mask) mBoxCollider = _mask->GetComponent<engine::BoxCollider>();
  engine::Ref<PlunderTurnCardPopup> self(this);
  uikit::OnClick(_mask, this, &PlunderTurnCardPopup::onClose);
  // The cards are not built here but in onLoaded, when their back has arrived, so mRotateItems may
  // still be empty after Start.
  TextureLoader::Load<int>(
      kCardBack,
      [self](engine::Texture2D* tex, int) {
        if (tex == nullptr) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->mDestroy) {
          TextureLoader::Unload(tex);
          return;
        }
        self->onLoaded(tex);
      },
      0);
  MsgManager::Instance().AddMsgHandler(MsgID::PLUNDER_RESULT_CARD, this);
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  // Captured on its own next to self, so the callback can also tell when the picture is gone while
  // the popup still exists.
  engine::Ref<uikit::UITexture> zhuli = _zhuli;
  TextureLoader::Load<int>(
      "textures/heros/battle/battle_liuzhu.png",
      [self, zhuli](engine::Texture2D* tex, int) {
        if (tex == nullptr) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->mDestroy || !zhuli) {
          TextureLoader::Unload(tex);
          return;
        }
        zhuli->set_mainTexture(tex);
      },
      0);
  mTextureId = 3;
  // Closing stays locked until resultCard allows it, so the player cannot leave before turning a
  // card.
  setButtonEnable(false);
  if (_drop) _drop->gameObject()->SetActive(false);
  PanelBase::Start();
}

void PlunderTurnCardPopup::onLoaded(engine::Texture2D* tex) {
  // Stored before the cards are built, because setRotateCard takes the back from this member.
  mBackgroundTex = tex;
  setRotateCard();
}

// Clones the template into at most three places, fewer if the prefab has fewer roots.
void PlunderTurnCardPopup::setRotateCard() {
  if (!_rotateCardItem) return;
  for (int i = 0; i < 3 && i < static_cast<int>(_rotateCradRoot.size()); ++i) {
    GameObject* go = engine::Instantiate(_rotateCardItem->gameObject());
    go->set_name("Card" + std::to_string(i));
    go->SetActive(true);
    plunder::Place(go->transform(), _rotateCradRoot[static_cast<size_t>(i)].get());
    auto* card = go->GetComponent<PlunderResultRotateItem>();
    card->setTexture(mBackgroundTex.get());
    // Must equal the card's position in mRotateItems: onCardClick stores this number and
    // resultCard uses it to find the card.
    card->Index = i;
    card->OnCardClick = engine::Bind(this, [](PlunderTurnCardPopup* self, int index) { self->onCardClick(index); });
    mRotateItems.emplace_back(card);
  }
}

// Lets one request run at a time; mBtnStatus opens again with the result or a server error. The
// request does not say which card was tapped, so the index is kept here and the prize goes onto
// that card when the answer comes.
void PlunderTurnCardPopup::onCardClick(int index) {
  if (!mBtnStatus) return;
  mBtnStatus = false;
  mSelectCardIndex = index;
  NetManager::Instance().GameRequest().PlunderCardTurn();
}

void PlunderTurnCardPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::ON_SERVER_ERROR) mBtnStatus = true;
  if (msgID == MsgID::PLUNDER_RESULT_CARD) resultCard(bundle);
}

void PlunderTurnCardPopup::setId(PlunderResultRotateItem* item, const module_props::PBPropsInfo& info) {
  if (item == nullptr) return;
  item->createCard(info.props_id(), info.props_info_id(), info.props_type());
  item->set_ItemCount(info.props_num());
  item->PropsType = info.props_type();
}

// An empty list gives false, so closing is not unlocked before the cards exist. Cards that are
// gone do not hold it up.
bool PlunderTurnCardPopup::allTurned() const {
  for (const auto& card : mRotateItems)
    if (card && !card->isOver()) return false;
  return !mRotateItems.empty();
}

void PlunderTurnCardPopup::resultCard(const BundlePtr& bundle) {
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_plunder::PBPlunderCardTurnOverRes>>("Res") : nullptr;
  // An answer without prizes, or one that matches no tapped card, changes nothing but lets the
  // player tap again.
  if (!res || res->cards_turn_over_size() == 0 || mSelectCardIndex < 0 ||
      mSelectCardIndex >= static_cast<int>(mRotateItems.size()) || !mRotateItems[static_cast<size_t>(mSelectCardIndex)]) {
    mBtnStatus = true;
    return;
  }
  const std::vector<module_props::PBPropsInfo> list(res->cards_turn_over().begin(), res->cards_turn_over().end());
  PlunderResultRotateItem* chosen = mRotateItems[static_cast<size_t>(mSelectCardIndex)].get();
  setId(chosen, list[0]);
  // The first entry is the prize won. Further entries are faces for the other cards, which are
  // then revealed too; with a single entry the others stay face down and can still be tapped.
  const bool revealOthers = list.size() > 1;
  if (revealOthers) {
    // Hands the remaining entries to the other cards from left to right. With three entries and a
    // tap on card 1, that card gets entry 0, card 0 gets entry 1 and card 2 gets entry 2.
    size_t m = 1;
    for (auto& card : mRotateItems) {
      if (!card || card->isOver() || card.get() == chosen) continue;
      card->OnCardClick = nullptr;
      if (m < list.size()) setId(card.get(), list[m++]);
    }
  }
  chosen->playEffect();
  engine::Ref<PlunderResultRotateItem> chosenRef(chosen);
  // Copied, because the callback runs only after the turn, when the answer may no longer exist.
  const module_props::PBPropsInfo won = list[0];
  chosen->RotateCard(engine::Bind(this, [chosenRef, won, revealOthers](PlunderTurnCardPopup* self) {
    if (self->_drop) {
      self->_drop->gameObject()->SetActive(true);
      if (const ItemConfigData* row = plunder::ItemRow(won.props_info_id()))
        self->_drop->set_text(
            LanguageUtil::Get("Plunder_Get", {ConstDefine::GetColoredString(row->ItemName, row->ItemColor)}));
      // Starts invisible and fades in over half a second, so the text does not pop up at full
      // strength.
      self->_drop->set_alpha(0);
      auto* fade = uikit::TweenAlpha::Begin(self->_drop->gameObject(), 0.5f, 1);
      fade->from = 0;
    }
    if (revealOthers) {
      // The other cards start turning only now, after the chosen one is done. Closing is unlocked
      // right away and does not wait for them to finish.
      for (auto& card : self->mRotateItems)
        if (card && !card->isOver() && card != chosenRef) card->RotateCard(nullptr);
      self->setButtonEnable(true);
    }
    self->mBtnStatus = true;
    if (chosenRef) chosenRef->OnCardClick = nullptr;
    // With -1 a stray further answer fails the range check at the top of resultCard instead of
    // turning the same card again.
    self->mSelectCardIndex = -1;
    // Covers answers with a single entry: closing is unlocked once the last card has been turned.
    if (self->allTurned()) self->setButtonEnable(true);
  }));
}

// The hint and the mask's collider switch together, so the text is shown only while a tap on the
// mask can close the popup.
void PlunderTurnCardPopup::setButtonEnable(bool on) {
  if (_btnTitle) _btnTitle->gameObject()->SetActive(on);
  if (mBoxCollider) mBoxCollider->enabled = on;
}

bool PlunderTurnCardPopup::closeEnabled() const { return mBoxCollider && mBoxCollider->enabled; }

void PlunderTurnCardPopup::onClose() {
  // The popup closes a moment later; a second tap meanwhile ends nothing twice.
  if (mClosing) return;
  mClosing = true;
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, mBundle, 0.0f);
  PanelManager::Instance().ClosePopup(gameObject(), 0.2f);
}

void PlunderTurnCardPopup::OnDestroy() {
  if (mBackgroundTex) TextureLoader::Unload(mBackgroundTex.get());
  if (_zhuli) plunder::UnloadShown(_zhuli->mainTexture());
  // Tells texture loads still under way that the popup is finished; their callbacks then unload
  // the late texture themselves, since the calls above cover only what had arrived.
  mDestroy = true;
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}
