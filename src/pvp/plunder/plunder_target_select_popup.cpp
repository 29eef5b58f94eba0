/*
 * Builds the rival selection popup in code and runs it. A server reply arrives in a bundle,
 * through initialize or a refresh message, and setTargetData turns it into rows cloned from one
 * hidden template. A tap travels from the row through its onBtnClick to OnTargetSelect, which
 * checks the lock, the tokens and the shield before a request goes out. The flag _btnStatus is the
 * lock shared by raids and refreshes, and HandleMessage opens it again. The row setters depend on
 * each other: multi-raid flag first, then target type, then role id, and the face id before the
 * heroes.
 */
#include "pvp/plunder/plunder_target_select_popup.h"

#include <algorithm>

#include "config/tables/game_consts.h"
#include "config/tables/npc.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/config_tables.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "protocol/wire.h"
#include "pvp/plunder/plunder_common.h"
#include "pvp/pvp_widgets.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/hero_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/ui_sprites.h"

namespace {

using engine::GameObject;
using module_plunder::ePlunderTargetType;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

// Sets the row's tap area and serves as the row spacing when the template has no box collider to
// measure.
constexpr float kTargetRowHeight = 145;
constexpr float kRowsTop = 70;
constexpr float kHeroStep = 85;

// Creates the object tree and stores the parts in the components' fields. "Offset" and "Bot/BtnOk"
// are looked up by name later on, so renaming those objects cuts off the title frame or the
// button's registration without a compile error.
GameObject* BuildPlunderTargetSelectPopup() {
  GameObject* root = GameObject::Create("PlunderTargetSelectPopup");
  auto* popup = root->AddComponent<PlunderTargetSelectPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  prefab_kit::Mask("Mask", root, 0);
  GameObject* offset = Child("Offset", root);
  prefab_kit::Sprite("Bg", offset, {0, -20, 0}, 620, 900, "frame_common", 1);
  GameObject* top = Child("Top", offset, {0, 240, 0});
  popup->_consumeIcon = prefab_kit::Sprite("TokenIcon", top, {-230, 0, 0}, 40, 40, "icon_plunder_token", 5);
  popup->_consumeNum = Label("TokenNum", top, {-140, 0, 0}, OneLine(120, 6, 22));
  popup->_countDown = Label("Shield", top, {60, 0, 0}, OneLine(180, 6, 20));
  popup->BtnRefresh = Button("BtnRefresh", top, {220, 0, 0}, 130, 56, "btn_common", 4, "Refresh", OneLine(110, 5, 20));
  GameObject* list = Child("Items", offset);
  popup->ItemRoot = list->transform();
  // The template waits at x 640, where its clones begin their slide. Its y is read back in
  // setTargetData as the height of the first row.
  GameObject* row = Child("TargetItem", list, {640, kRowsTop, 0});
  prefab_kit::Tappable(row, 580, kTargetRowHeight);
  auto* item = row->AddComponent<PlunderTargetItem>();
  prefab_kit::Sprite("Frame", row, {0, 0, 0}, 580, kTargetRowHeight - 10, "frame_item", 2);
  item->TargetName = Label("Name", row, {-180, 45, 0}, OneLine(180, 6, 22));
  item->TargetLevel = Label("Level", row, {-10, 45, 0}, OneLine(100, 6, 20));
  auto* vip = Child("Vip", row, {80, 45, 0})->AddComponent<UISprites>();
  vip->set_depth(6);
  item->_vip = vip;
  item->_month = prefab_kit::Sprite("Month", row, {140, 45, 0}, 40, 30, "icon_month_card", 6)->gameObject();
  item->TargetProbability = Label("Probability", row, {-215, -20, 0}, OneLine(130, 6, 18));
  // The drag component sits on the direct parent of "Cards". set_Heros finds it through
  // _cardRoot's parent, so another level between the two would break that lookup.
  GameObject* heroes = Child("Heroes", row, {-40, -20, 0});
  heroes->AddComponent<UIDragableObject>();
  item->_cardRoot = Child("Cards", heroes, {-70, 0, 0})->transform();
  GameObject* bot = Child("Bot", row, {220, 0, 0});
  item->_btnOK = Button("BtnOk", bot, {0, 0, 0}, 120, 56, "btn_common", 5, "Raid", OneLine(100, 6, 20));
  // Shares its place with "Bot". set_TargetType shows either this group or the single button
  // there, so the two do not overlap.
  GameObject* npc = Child("NpcBtns", row, {220, 0, 0});
  item->_botBtns = npc;
  item->_btnOK2 = Button("BtnOk2", npc, {0, 0, 0}, 120, 52, "btn_common", 5, "Raid", OneLine(100, 6, 20));
  item->_btnMulOk = Button("BtnMulOk", npc, {0, 32, 0}, 120, 52, "btn_common", 5, "Raid x5", OneLine(100, 6, 20));
  // Hides the template itself; setTargetData switches on the clones one by one.
  row->SetActive(false);
  popup->TargetItem = item;
  return root;
}

using net_access::Request;

using plunder::Guiding;

}  // namespace

// ---- A target

void PlunderTargetItem::VisitRefs(engine::RefVisitor& v) {
  // The visitor sees just the references named here, so a new Ref field has to be added by hand.
  // mCards is included because its cards are created at run time.
  for (auto* r : {&TargetName, &TargetProbability, &TargetLevel}) v.Visit(*r);
  for (auto* r : {&_btnOK, &_btnOK2, &_btnMulOk, &_botBtns, &_month}) v.Visit(*r);
  v.Visit(_cardRoot);
  v.Visit(_vip);
  v.VisitAll(mCards);
}

void PlunderTargetItem::Start() {
  // Both buttons start a single raid and only one of them is visible for a given target type, so
  // they share a handler.
  for (auto* b : {&_btnOK, &_btnOK2}) uikit::OnClick(*b, this, &PlunderTargetItem::toPlunder);
  uikit::OnClick(_btnMulOk, this, &PlunderTargetItem::toMulPlunder);
}

void PlunderTargetItem::toPlunder() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(3003);
  // A row whose callback was not set still plays its sound but does nothing more; without the
  // check the empty std::function would throw.
  if (onBtnClick) onBtnClick(mRoleId, mTargetType, false);
}

void PlunderTargetItem::toMulPlunder() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(3003);
  if (onBtnClick) onBtnClick(mRoleId, mTargetType, true);
}

// Gives one sprite name for the label and one per decimal digit: level 12 yields txt_vip_label,
// txt_vip_1, txt_vip_2. The digit test drops a minus sign, which has no sprite name here.
std::vector<std::string> PlunderTargetItem::getVipLevel(int level) {
  std::vector<std::string> names{"txt_vip_label"};
  for (char digit : std::to_string(level))
    if (digit >= '0' && digit <= '9') names.push_back(std::string("txt_vip_") + digit);
  return names;
}

// Reads mMultiPlunder for NPC rows, so set_MultiPlunder must have been called before; a later
// change of the flag does not move the buttons.
void PlunderTargetItem::set_TargetType(ePlunderTargetType type) {
  mTargetType = type;
  const bool npc = type == module_plunder::EM_NPC;
  pvp::Show(_botBtns, npc);
  pvp::Show(_btnOK, !npc);
  // For a player the whole NPC group is hidden, so the layout inside it needs no update.
  if (!npc) return;
  pvp::Show(_btnMulOk, mMultiPlunder);
  // With five raids allowed, the two buttons stand at +32 and -32 around the row's middle.
  // Otherwise the single one moves back to 0.
  if (_btnOK2) _btnOK2->transform()->set_localPosition({0, mMultiPlunder ? -32.0f : 0.0f, 0});
}

// For an NPC team the id is also the key into the config tables, which supply name and heroes. The
// target type must be set first, or the row is treated as a player and stops after storing the id.
void PlunderTargetItem::set_RoleId(int id) {
  mRoleId = id;
  if (mTargetType != module_plunder::EM_NPC) return;
  auto* npcs = ConfigTable<NPCConfig>();
  const NPCConfigData* team = npcs ? npcs->getNPCConfigData(id) : nullptr;
  // An unknown team keeps its id but leaves the name and heroes as they were.
  if (team == nullptr) return;
  set_RoleName(team->npcName());
  auto* heroes = ConfigTable<NPCHeroConfig>();
  std::vector<int> ids;
  // Heroes without a config row are skipped before the list is passed on, so they leave no gap
  // among the cards.
  for (int32_t heroId : team->npcHeroIds)
    if (const NPCHeroConfigData* row = heroes ? heroes->getNPCHeroConfigData(heroId) : nullptr)
      ids.push_back(row->npcHeroId);
  set_Heros(ids);
}

// Replaces the whole hero row and can be called again. For players it reads mFaceId, so set_FaceId
// has to come first.
void PlunderTargetItem::set_Heros(const std::vector<int>& heros) {
  mHeros = heros;
  // The old cards are destroyed before the list is cleared, since the list is how this row finds
  // them. This happens even when there is no _cardRoot to hold new ones.
  for (auto& card : mCards)
    if (card) engine::Object::Destroy(card.get());
  mCards.clear();
  if (!_cardRoot) return;
  for (size_t i = 0; i < heros.size(); ++i) {
    HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
    if (card == nullptr) continue;
    // NPC entries are config ids and go in directly; a player's hero id is first passed through
    // getFaceId together with the row's face id.
    if (mTargetType == module_plunder::EM_NPC)
      card->set_npcId(heros[i]);
    else
      card->set_heroId(PlayerData::getFaceId(heros[i], mFaceId, true));
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
    // The position follows the index in heros, so the third hero stands at x 170, and a card that
    // could not be created leaves its place empty.
    plunder::Place(card->transform(), _cardRoot.get(), {kHeroStep * static_cast<float>(i), 0, 0}, 0.8f);
    mCards.emplace_back(card->gameObject());
  }
  // Counts the heroes asked for, not the cards built: four keep the row fixed, five put the last
  // card at x 340 and turn dragging on.
  mHeroesDrag = heros.size() > 4;
  if (engine::Transform* parent = _cardRoot->parent())
    if (auto* drag = parent->gameObject()->GetComponent<UIDragableObject>()) drag->set_enabled(mHeroesDrag);
}

void PlunderTargetItem::set_Probability(module_plunder::ePlunderTargetProbability p) {
  if (!TargetProbability) return;
  const char* key = "";
  switch (p) {
    case module_plunder::EM_LOW: key = "Plunder_Probability_Low"; break;
    case module_plunder::EM_COMMON: key = "Plunder_Probability_Common"; break;
    case module_plunder::EM_RELATIVELY_HIGH: key = "Plunder_Probability_RELATIVELY_HIGH"; break;
    case module_plunder::EM_HIGH: key = "Plunder_Probability_High"; break;
  }
  TargetProbability->set_text(*key ? LanguageUtil::Get(key) : std::string());
  // The highest chance alone gets the red tone; the other values share the blue one.
  TargetProbability->set_color(p == module_plunder::EM_HIGH ? ConstDefine::GetColorByRGBValue(180, 35, 65, 255)
                                                            : ConstDefine::GetColorByRGBValue(7, 116, 213, 255));
}

void PlunderTargetItem::set_RoleLevel(int level) {
  if (TargetLevel) TargetLevel->set_text(LanguageUtil::Get("Plunder_RoleLevel", {level}));
}

void PlunderTargetItem::set_RoleName(const std::string& name) {
  if (!TargetName) return;
  // Trims blanks at both ends: for two spaces, "Bob" and a newline, begin is 2 and end is 4, so
  // three characters are kept. A name of blanks only gives npos, which must be caught because
  // substr would throw on it.
  const size_t begin = name.find_first_not_of(" \t\r\n");
  const size_t end = name.find_last_not_of(" \t\r\n");
  TargetName->set_text(begin == std::string::npos ? std::string() : name.substr(begin, end - begin + 1));
}

void PlunderTargetItem::set_IsMonth(bool on) { pvp::Show(_month, on); }

void PlunderTargetItem::set_VipLevel(int level) {
  if (_vip) _vip->set_spriteNames(getVipLevel(level));
}

// ---- The popup

PlunderTargetSelectPopup::~PlunderTargetSelectPopup() {
  // The manager was given a plain pointer to this popup, so it is taken out here as well as in
  // OnDestroy, whichever way the popup ends. Asking isInstance first avoids reaching for a manager
  // that does not exist.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void PlunderTargetSelectPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildPlunderTargetSelectPopup); }

void PlunderTargetSelectPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(BtnRefresh);
  v.Visit(TargetItem);
  v.Visit(ItemRoot);
  v.Visit(_consumeNum);
  v.Visit(_consumeIcon);
  v.Visit(_countDown);
  v.VisitAll(mTargetList);
  v.Visit(mRectFrame);
}

void PlunderTargetSelectPopup::Start() {
  // The raid's request resolves its fields' types the first time it is sent, which built a file
  // in the tap's frame: done on the worker while the rivals are looked over.
  protocol::BuildRequestsAhead({&module_plunder::PBPlunderChallengeResultReq::default_instance()});
  uikit::OnClick(BtnRefresh, this, &PlunderTargetSelectPopup::onRefresh);
  // These are the ids HandleMessage has cases for. A new case there also needs its id in this
  // list, or the message will not be delivered.
  for (int id : {MsgID::PLUNDER_TARGET_REFRESH, MsgID::ON_SERVER_ERROR, MsgID::PLUNDER_MULTI_FINISH, MsgID::PACK_UPDATE})
    MsgManager::Instance().AddMsgHandler(id, this);
  PanelBase::Start();
  // Testing mRectFrame keeps a second title frame from being stacked on the first. The frame's
  // close button ends in onCloes, as the back key does.
  if (engine::Transform* offset = transform()->Find("Offset"); offset && !mRectFrame) {
    mRectFrame = RectFrame::Create(offset);
    if (mRectFrame) {
      mRectFrame->OnButtonCloseClick(
          engine::Bind(this, [](PlunderTargetSelectPopup* self, GameObject*) { self->onCloes(); }));
      mRectFrame->SetTitleText(LanguageUtil::Get("Plunder_Title_Select_Rival"));
    }
  }
}

void PlunderTargetSelectPopup::OnEnable() {
  PanelBase::OnEnable();
  // Counts the tokens again whenever the popup is enabled, so a change made while it was hidden
  // shows up.
  setPlunderConsumeItemNum();
}

void PlunderTargetSelectPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// The first list takes the same path as a refreshed one, which is why setTargetData must cope with
// rows that already exist.
void PlunderTargetSelectPopup::initialize(const BundlePtr& bundle) { setTargetData(bundle); }

void PlunderTargetSelectPopup::setPlunderConsumeItemNum() {
  // Stored before any widget is looked at, because OnTargetSelect decides by this number even if
  // the label is absent.
  mPlunderTokenNum = PackData::Instance().GetPropNumById(plunder::Plunder_Token_Item);
  if (_consumeIcon) {
    const std::string icon = ConsumeIcon::getIconNameByItem(plunder::Plunder_Token_Item);
    _consumeIcon->set_spriteName(icon);
    // With no icon name for the item, the sprite is hidden instead of showing a stale picture.
    _consumeIcon->gameObject()->SetActive(!icon.empty());
  }
  // The second number is a fixed 1: with three tokens the text is filled with 3 and 1.
  if (_consumeNum) _consumeNum->set_text(LanguageUtil::Get("Common_Num1OfNum2", {mPlunderTokenNum, "1"}));
}

// Rebuilds the list from a reply. Without a "Res" value it returns before changing anything, so
// the old rows stay usable.
void PlunderTargetSelectPopup::setTargetData(const BundlePtr& bundle) {
  auto res =
      bundle ? bundle->getValue<std::shared_ptr<module_plunder::PBPlunderGetChallengeListRes>>("Res") : nullptr;
  if (!res) return;
  // This is the time left when the reply came. It does not tick down with the label; it keeps its
  // value until the countdown's end sets it to 0.
  mCurrentAvoidTime = res->avoid_war_remain_time();
  mMultiPlunder = res->continuous() != 0;
  if (_countDown) {
    UILabelCountDown* countDown = UILabelCountDown::Set(_countDown->gameObject(), mCurrentAvoidTime, "{hh}:{mm}:{ss}");
    countDown->onFinish = engine::Bind(
        this, [](PlunderTargetSelectPopup* self, UILabelCountDown* c) { self->AvoidCountDownFinished(c); });
  }
  // Copies the entries, so mInfo does not depend on how long the reply lives.
  mInfo.assign(res->roles_info().begin(), res->roles_info().end());
  mFragId = res->plunder_frag_id();
  // Old rows go before new ones are made; otherwise a refresh would lay the new list over the old.
  for (auto& row : mTargetList)
    if (row) engine::Object::Destroy(row->gameObject());
  mTargetList.clear();
  if (!TargetItem) return;
  auto* box = TargetItem->gameObject()->GetComponent<engine::BoxCollider>();
  const float h = box ? box->size.y : kTargetRowHeight;
  const float y0 = TargetItem->transform()->localPosition().y;
  // The reply names four targets; a shorter one shows the rows it has.
  const int rows = std::min(kRows, static_cast<int>(mInfo.size()));
  // Rows run downwards from the template's height: with y0 70 and h 145 they stand at 70, -75,
  // -220 and -365.
  for (int i = 0; i < rows; ++i) {
    const auto& info = mInfo[static_cast<size_t>(i)];
    // The row's copy constructor carries over widget references but not ids, flags or the
    // callback, so the lines below must set them for every clone.
    GameObject* go = engine::Instantiate(TargetItem->gameObject());
    go->set_name("TargetItem" + std::to_string(i));
    go->SetActive(true);
    const float y = y0 - static_cast<float>(i) * h;
    plunder::Place(go->transform(), ItemRoot.get(), {640, y, 0});
    auto* item = go->GetComponent<PlunderTargetItem>();
    // Must come before the target type, which uses it to lay out the NPC buttons.
    item->set_MultiPlunder(mMultiPlunder);
    item->set_TargetType(info.target_type());
    // Must come after the target type, since for NPC teams this call also fills in name and
    // heroes.
    item->set_RoleId(info.role_display().role_id());
    item->set_Probability(info.probability());
    item->set_RoleLevel(info.role_display().role_lvl());
    item->onBtnClick = engine::Bind(this, [](PlunderTargetSelectPopup* self, int roleId, ePlunderTargetType type,
                                             bool isMul) { self->OnTargetSelect(roleId, type, isMul); });
    // Only players take name, face and heroes from the reply. Running this for NPC teams would
    // overwrite what set_RoleId read from the tables.
    if (info.target_type() == module_plunder::EM_ROLE) {
      item->set_RoleName(info.role_display().role_name());
      item->set_FaceId(info.role_display().face_id());
      std::vector<int> heros;
      for (const auto& hero : info.heros_info()) heros.push_back(hero.hero_id());
      item->set_Heros(heros);
    }
    item->set_IsMonth(info.role_display().is_month_active() > 0);
    item->set_VipLevel(info.role_display().vip_lvl());
    auto* slide = uikit::TweenPosition::Begin(go, 0.3f, {0, y, 0});
    slide->from = {640, y, 0};
    slide->method = uikit::UITweener::Method::EaseOut;
    // Delays of 0.03, 0.06, 0.09 and 0.12 let the rows come in one after another; the last one
    // arrives 0.42 after the start.
    slide->delay = static_cast<float>(i + 1) * 0.03f;
    mTargetList.emplace_back(item);
    // Numbers the buttons from 1 while the row objects count from 0, so TargetItem0 holds
    // plundertargetselect_targetitem_1.
    if (engine::Transform* ok = go->transform()->Find("Bot/BtnOk"))
      ButtonBase::Creat(ok->gameObject(), "plundertargetselect_targetitem_" + std::to_string(i + 1));
  }
}

// The two requests take their arguments in different orders: the fragment id is first for five
// raids and last for one. Both ids are plain ints here, so the compiler would not necessarily
// notice a swap.
void PlunderTargetSelectPopup::sendChallenge(int roleId, ePlunderTargetType type, bool isMulti) {
  if (isMulti)
    Request().PlunderMultiChallenge(mFragId, roleId, type);
  else
    Request().PlunderChallenge(roleId, type, mFragId);
}

void PlunderTargetSelectPopup::OnTargetSelect(int roleId, ePlunderTargetType type, bool isMulti) {
  if (!_btnStatus) return;
  // Without tokens only the offer is requested. The lock stays open, so the player can tap again
  // afterwards.
  if (mPlunderTokenNum <= 0) {
    Request().PlunderTokenGetGoodsInfo();
    return;
  }
  // NPC teams skip this question, as does a player target once the shield has run out. The raid is
  // sent from the OK handler, with the target captured by value and isMulti handed over as its
  // argument.
  if (mCurrentAvoidTime > 0 && type == module_plunder::EM_ROLE) {
    auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Plunder_AvoidAlert"), true);
    alert->alertMode = AlertMode::none;
    alert->setOKHandler<bool>(engine::Bind(this,
                                           [roleId, type](PlunderTargetSelectPopup* self, bool multi) {
                                             self->sendChallenge(roleId, type, multi);
                                             // Moves the tutorial on only after the player has
                                             // agreed, so declining leaves it at the same step.
                                             if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
                                           }),
                              isMulti);
    PanelManager::Instance().ShowAlert(alert);
    return;
  }
  // Locked before sending, so another tap on a row or on refresh is ignored until a server error,
  // a pack update or a new target list opens it.
  _btnStatus = false;
  sendChallenge(roleId, type, isMulti);
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

void PlunderTargetSelectPopup::onRefresh() {
  // Uses the same lock as the raids, so the list is not asked for anew while a raid request is
  // pending.
  if (!_btnStatus) return;
  _btnStatus = false;
  Request().PlunderGetTarget(mFragId, 11023);
}

void PlunderTargetSelectPopup::onCloes() { PanelManager::Instance().ClosePopup(gameObject()); }

bool PlunderTargetSelectPopup::onBackKey() {
  onCloes();
  return true;
}

// With the time at 0, the next tap on a player goes straight to the raid without the question.
void PlunderTargetSelectPopup::AvoidCountDownFinished(UILabelCountDown*) { mCurrentAvoidTime = 0; }

void PlunderTargetSelectPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    // A failed request brings no new list, so the lock must be opened here or the buttons would
    // stay dead.
    case MsgID::ON_SERVER_ERROR: _btnStatus = true; break;
    case MsgID::PACK_UPDATE:
      _btnStatus = true;
      // Refreshes the stored count as well as the label, so tokens just gained count for the next
      // tap.
      setPlunderConsumeItemNum();
      break;
    case MsgID::PLUNDER_TARGET_REFRESH:
      _btnStatus = true;
      // The lock opens even if the message has no bundle; the rows are rebuilt only if it has one.
      if (bundle) setTargetData(bundle);
      break;
    case MsgID::PLUNDER_MULTI_FINISH:
      // If the raids won the fragment, there is nothing left to pick and the popup closes. A false
      // value or a null bundle leads to a new target list and a new token count instead.
      if (bundle && bundle->getValue<bool>("got")) {
        onCloes();
      } else {
        Request().PlunderGetTarget(mFragId, 11023);
        setPlunderConsumeItemNum();
      }
      break;
    default: break;
  }
}
