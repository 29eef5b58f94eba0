/*
 * Runs the panels around the battle map, with WhereGoInfo as their shared state. WhereGoMapPopup
 * asks to enter, then rebuilds or updates its map page as messages arrive, and opens the stage
 * popup for a clicked battle. PinTuPopup shows the collected fragments, clears their new marks and
 * tells the map popup by message. FightIntroPopup presents one battle with its picture, enemies
 * and drops, and WheroGoFinishedPopup offers the boss fight. Fights and resets are only requested
 * here; the panels redraw when a message comes in.
 */
#include "palace/where_go_popups.h"

#include <algorithm>

#include "campaign/stage_info_popup.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "config/tables/stage_battle.h"
#include "config_rows/npc_config.pb.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/palace/where_go_info.h"
#include "team/bu_zhen_popup.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "widgets/cards/hero_card.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"
#include "ui/overlay/toasts.h"

namespace {

using engine::GameObject;
using engine::Ref;

constexpr int kEventIds[] = {MsgID::WHEREGO_BATTLE_REFRESH,     MsgID::WHEREGO_FINISHED_PINTU,
                             MsgID::WHEREGO_PINTU_REFRESH,      MsgID::WHEREGO_RESETTIMES_REFRESH,
                             MsgID::WHEREGO_BATLLE_STATUS,      MsgID::WHEREGO_PINTU_RESET,
                             MsgID::WHEREGO_BUY_RESET_NUM};
// The stage popup's kind for another feature's battle: its button hands the battle to the caller.
constexpr int kActivityKind = 2;
// Distance between neighbouring items in a row laid out by Lay.
constexpr float kItemPitch = 150;
// The drop type of a hero.
constexpr int kHeroEntry = 4;

using uikit::optional_parts::OnClick;

using uikit::optional_parts::SetText;

using net_access::Request;

// The boss fight is sent as battle 0 with the flag true, while ordinary battles send their own id
// with false.
void FightBoss() { Request().WhereGoFight(0, true, WhereGoInfo::Instance().Difficulty); }

// Null until a fragment list has been received. The pointer reaches into the list WhereGoInfo
// holds, so use it at once and don't store it.
const IrregularFrag::Frags* HeldFrags() {
  const auto& held = WhereGoInfo::Instance().FragList;
  return held ? &held->props_list() : nullptr;
}

// The fight button of the stage popup runs call instead of starting a fight itself, so one popup
// serves ordinary battles and the boss. Callers may add keys before showing it, as OpenPintuPopup
// does.
BundlePtr GateBundle(int battleId, GateInfoPopup::FightCall call) {
  auto b = std::make_shared<Bundle>();
  b->setValue("BattleId", battleId);
  b->setValue("BattleType", kActivityKind);
  b->setValue("BattleNum", -1);
  b->setValue("fightCall", std::move(call));
  return b;
}

}  // namespace

// ---- WhereGoMapPopup

WhereGoMapPopup::~WhereGoMapPopup() {
  // Repeats the removal done in OnDestroy, so the manager keeps no pointer to a deleted popup. The
  // check skips it when the manager is already gone.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void WhereGoMapPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_buttonReset, &_buttonPintu, &_dot, &_dotPintu, &_dragRoot, &_buttonClose}) v.Visit(*r);
  for (auto* r : {&_labelResetTimes, &_labelProduceDesc, &_labelProgress}) v.Visit(*r);
  v.Visit(_Map);
  v.Visit(_Frag);
  v.Visit(_currentMap);
}

void WhereGoMapPopup::Start() {
  // _Frag stays hidden until refreshPintu fills it. _Map stays hidden as the template that
  // CreateGatePage clones.
  if (_Frag) {
    _Frag->init(3, 3, 38, 38, nullptr);
    _Frag->showCount(false);
    _Frag->gameObject()->SetActive(false);
  }
  if (_Map) _Map->gameObject()->SetActive(false);
  Request().WhereGoEnter();
  uikit::OnClick(_buttonReset, this, &WhereGoMapPopup::OnReset);
  OnClick(_buttonPintu, [] { OpenPintuPopup(); });
  uikit::OnClick(_buttonClose, this, &WhereGoMapPopup::onBackKey);
  for (int id : kEventIds) MsgManager::Instance().AddMsgHandler(id, this);
  // Only the height changes. setMapPosition leaves the page at this height while the current
  // battle is among the first ones.
  if (_dragRoot) {
    const engine::Vector3 p = _dragRoot->transform()->localPosition();
    _dragRoot->transform()->set_localPosition({p.x, kStartY, p.z});
  }
  PanelBase::Start();
}

void WhereGoMapPopup::OnDestroy() {
  MsgManager::Instance().RemoveMsgHandler(this);
  if (PinTuManager::isInstance()) PinTuManager::Instance().destroy();
  PanelBase::OnDestroy();
}

bool WhereGoMapPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}

// Puts the panel one step below the given depth: a mainDepth of 10 gives 9.
void WhereGoMapPopup::setPanelDepth(int mainDepth) {
  if (auto* panel = GetComponent<uikit::UIPanel>()) panel->set_depth(mainDepth - 1);
}

// WHEREGO_BATTLE_REFRESH and WHEREGO_RESETTIMES_REFRESH rebuild the whole page, which shows its
// lines at once. WHEREGO_BATLLE_STATUS keeps the page and calls refreshMap on it, so that a newly
// opened battle gets its line and unlock animation.
void WhereGoMapPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::WHEREGO_BATTLE_REFRESH:
      refreshMapData();
      refreshLeftTimes();
      refreshPintu();
      break;
    case MsgID::WHEREGO_RESETTIMES_REFRESH:
      refreshMapData();
      refreshLeftTimes();
      break;
    case MsgID::WHEREGO_BATLLE_STATUS: {
      // Before the enter reply there is no map to refresh.
      std::shared_ptr<UIMapData> data = WhereGoInfo::Instance().getBattleInfo(0);
      if (!data || !_currentMap) return;
      setMapPosition(*data);
      _currentMap->refreshMap(*data);
      resetProgess();
      refreshPintu();
      // The flag is optional in the bundle, so its presence is checked before it is read.
      if (bundle && bundle->contains("fragFinish") && bundle->getValue<bool>("fragFinish")) OpenPintuPopup();
      break;
    }
    case MsgID::WHEREGO_PINTU_RESET: refreshPintu(); break;
    case MsgID::WHEREGO_BUY_RESET_NUM: refreshLeftTimes(); break;
    default: break;
  }
}

// Without data the old page stays. Otherwise it is destroyed before the new one is created, so two
// pages never stand under the same parent at once.
void WhereGoMapPopup::refreshMapData() {
  std::shared_ptr<UIMapData> data = WhereGoInfo::Instance().getBattleInfo(0);
  if (!data) return;
  if (_currentMap) engine::Object::DestroyImmediate(_currentMap->gameObject());
  _currentMap = CreateGatePage(*data, {0, 0, 0}, true);
  SetText(_labelProduceDesc, LanguageUtil::Get("Active_HDQN_ProduceDesc"));
  resetProgess();
  setMapPosition(*data);
}

// The callbacks must be set before createMap, which copies ClickCall into each node and calls
// OnCreate while building. The clone comes from a hidden template, so it is filled first and then
// switched on; with isView false it stays hidden. Returns null when there is no template.
BattleMap* WhereGoMapPopup::CreateGatePage(const UIMapData& data, engine::Vector3 pos, bool isView) {
  if (!_Map) return nullptr;
  GameObject* go = engine::Instantiate(_Map->gameObject(), _Map->transform()->parent());
  go->set_name("GatePage" + std::to_string(data.mapId));
  go->transform()->set_localPosition(pos);
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  auto* map = go->GetComponent<BattleMap>();
  map->ClickCall =
      engine::Bind(this, [](WhereGoMapPopup* self, const UIMapItemData& item) { self->OnEnterBattle(item); });
  map->OnCreate = [](MapItem*, const UIMapItemData&) {};
  map->createMap(data);
  if (isView) go->SetActive(true);
  return map;
}

void WhereGoMapPopup::refreshLeftTimes() {
  const int32_t n = WhereGoInfo::Instance().BaseData.remain_reset_num;
  SetText(_labelResetTimes, LanguageUtil::Get("Active_HDQN_LeftTimes", std::vector<std::string>{std::to_string(n), "1"}));
  if (_dot) _dot->SetActive(n > 0);
}

// The total is the number of battle states in the first entry of BattleList, or 0 while that list
// is empty, so the label can be filled before any data has come.
void WhereGoMapPopup::resetProgess() {
  const WhereGoInfo& info = WhereGoInfo::Instance();
  const size_t all = info.BattleList.empty() ? 0 : static_cast<size_t>(info.BattleList[0].battle_status_size());
  SetText(_labelProgress, LanguageUtil::Get("Active_HDQN_Progress",
                                            std::vector<std::string>{std::to_string(info.getPassLevel(0)), std::to_string(all)}));
}

// The board is redrawn from the held fragments, which may be a null list. The dot shows when the
// puzzle is finished or at least one fragment is still marked new, so it goes out only after
// PinTuPopup has cleared the marks and the puzzle is unfinished.
void WhereGoMapPopup::refreshPintu() {
  if (_Frag) {
    _Frag->gameObject()->SetActive(true);
    refreshPintu(_Frag.get(), HeldFrags(), true);
  }
  if (!_dotPintu) return;
  const WhereGoInfo& info = WhereGoInfo::Instance();
  const bool gained = std::any_of(info.NewFragList.begin(), info.NewFragList.end(), [](const auto& s) { return s.isNew; });
  _dotPintu->SetActive(info.IsFinished() || gained);
}

// Moves the page so that the current battle comes into view, from h for the first index down
// towards -h for the last. With 20 battles, index 15 and h 290, r is 0.75 and y is 290 - 580 *
// 0.75 = -145. Index 6 or lower returns early, since 6/20 is the limit there. An empty list
// returns before the division.
void WhereGoMapPopup::setMapPosition(const UIMapData& data) {
  const float count = static_cast<float>(data.mapDataArray.size());
  if (count <= 0 || !_dragRoot) return;
  const float r = static_cast<float>(data.curIndex) / count;
  // The first seven nodes are in view as the page starts.
  if (r <= 6.0f / count) return;
  UIConfig* config = GetComponentInParent<UIConfig>();
  // A missing UIConfig counts as a low screen and takes 290.
  const float h = config && config->FixedScreenHeight() > 960 ? 180.0f : 290.0f;
  const engine::Vector3 p = _dragRoot->transform()->localPosition();
  _dragRoot->transform()->set_localPosition({p.x, h - 2 * h * r, p.z});
}

// Locked nodes never get here, because MapItem::OnEnterBattle stops them. Passed ones do and are
// refused with a toast.
void WhereGoMapPopup::OnEnterBattle(const UIMapItemData& data) {
  if (data.isPass) {
    ToastKey("WhereGo_PassLevel");
    return;
  }
  PanelManager::Instance().ShowPopup(kGateInfo, GateBundle(data.battleId, [](int id) { OnBattle(id); }));
}

void WhereGoMapPopup::OnBattle(int battleId) {
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  Request().WhereGoFight(battleId, false, WhereGoInfo::Instance().Difficulty);
}

// Opens the stage popup for the boss battle, not PinTuPopup. The callback ignores the id it is
// given, since FightBoss sends its own fixed arguments.
void WhereGoMapPopup::OpenPintuPopup() {
  BundlePtr b = GateBundle(WhereGoInfo::Instance().BaseData.boss_battle_id, [](int) { FightBoss(); });
  b->setValue("whereGo", true);
  PanelManager::Instance().ShowPopup(kGateInfo, b);
}

// With no resets left this asks for the purchase info instead. Otherwise the reset is requested
// only from the alert's OK handler, so cancelling changes nothing.
void WhereGoMapPopup::OnReset() {
  if (WhereGoInfo::Instance().BaseData.remain_reset_num <= 0) {
    Request().GetVipBuyInfo(module_define::PRIVILEGE_RESET_FIND_EMPEROR_NUM, 0);
    return;
  }
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("WhereGo_Reset_content"), true);
  alert->labelOK = LanguageUtil::Get("WhereGo_Yes");
  alert->labelCancel = LanguageUtil::Get("WhereGo_No");
  alert->setOKHandler<int>([](int) { Request().WhereGoReset(); }, 0);
  PanelManager::Instance().ShowAlert(alert);
}

// ---- PinTuPopup

PinTuPopup::~PinTuPopup() {
  // Takes back the handler that Start added.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void PinTuPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_buttonClose);
  v.Visit(_buttonFight);
  v.Visit(_labelNotify);
  v.Visit(_labelLeftTimes);
  v.Visit(_Frag);
}

void PinTuPopup::Start() {
  uikit::OnClick(_buttonClose, this, &PinTuPopup::onBackKey);
  uikit::OnClick(_buttonFight, this, &PinTuPopup::OnFight);
  MsgManager::Instance().AddMsgHandler(MsgID::WHEREGO_RESETTIMES_REFRESH, this);
  PanelBase::Start();
}

// The list is shared, so it stays alive while the popup is open even if WhereGoInfo moves on to
// another one. Without a "frag" entry _fragList stays as it was, and refreshData does nothing if
// it is null. The board is set up before refreshData draws on it.
void PinTuPopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("frag")) _fragList = bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("frag");
  if (_Frag) _Frag->init(3, 3, 184, 184, nullptr);
  refreshData();
}

void PinTuPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::WHEREGO_RESETTIMES_REFRESH) refreshData();
}

void PinTuPopup::refreshData() {
  if (!_fragList) return;
  const int32_t n = WhereGoInfo::Instance().FightBossNum();
  // The boss can be fought only while attempts remain; at 0 the button is disabled.
  if (auto* button = _buttonFight ? _buttonFight->GetComponent<ButtonCommon>() : nullptr) button->set_isEnabled(n > 0);
  SetText(_labelLeftTimes, LanguageUtil::Get("WhereGo_leftTime", std::vector<std::string>{std::to_string(n)}));
  SetText(_labelNotify, LanguageUtil::Get("WhereGo_PintuNum",
                                          std::vector<std::string>{std::to_string(_fragList->props_list_size())}));
  WhereGoMapPopup::refreshPintu(_Frag.get(), &_fragList->props_list(), false);
  // The marks are cleared before the message goes out, because the map popup works out its dot
  // from NewFragList when it receives it. This popup listens only for WHEREGO_RESETTIMES_REFRESH,
  // so its own message doesn't start another refresh.
  WhereGoInfo::Instance().ClearNewFrag();
  MsgManager::Instance().SendMsg(MsgID::WHEREGO_PINTU_RESET);
}

void PinTuPopup::OnFight() {
  FightBoss();
  onBackKey();
}

bool PinTuPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}

// ---- FightIntroPopup

void FightIntroPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(buttonClose);
  v.Visit(buttonFight);
  for (auto* r : {&buzhenRoot, &mDropItemRoot, &mNpcRoot}) v.Visit(*r);
  v.Visit(stageImage);
  v.Visit(mBattleContentLabel);
  v.Visit(mSubTitle);
  v.Visit(mItemPerfab);
  v.Visit(mBuZhenView);
  v.Visit(mStageTex);
}

void FightIntroPopup::Start() {
  // The formation view is created once and placed at the root's origin. If it can't be created,
  // the error is logged and the rest of the popup still works.
  if (buzhenRoot && !mBuZhenView) {
    if (BuZhenView* view = BuZhenView::create()) {
      view->transform()->SetParent(buzhenRoot.get(), false);
      view->transform()->set_localPosition(engine::Vector3::zero());
      view->transform()->set_localRotation(engine::Quaternion::identity());
      view->transform()->set_localScale(engine::Vector3::one());
      view->setCurrentHeroByTeamPos(0);
      mBuZhenView = view;
    } else {
      engine::Debug::LogError("FightIntroPopup: no formation view prefab");
    }
  }
  uikit::OnClick(buttonClose, this, &FightIntroPopup::onBackKey);
  uikit::OnClick(buttonFight, this, [](FightIntroPopup* self) { self->OnBattle(); });
  if (buzhenRoot) OnClick(Ref<GameObject>(buzhenRoot->gameObject()), [] {
    PanelManager::Instance().ShowPopup("panels/BuZhenPopup", nullptr);
  });
  PanelBase::Start();
}

void FightIntroPopup::OnDestroy() {
  // Set first, so that a picture arriving from now on is unloaded by the load callback instead of
  // being shown.
  mDestroyed = true;
  if (mStageTex) TextureLoader::Unload(mStageTex.get());
  PanelBase::OnDestroy();
}

// Needs "battleId" in the bundle. The id is stored before the rows are looked up, since OnBattle
// sends it. If the battle or its picture has no row, the panel is left unfilled.
void FightIntroPopup::initialize(const BundlePtr& bundle) {
  if (!bundle || !bundle->contains("battleId")) return;
  mBattleId = bundle->getValue<int>("battleId");
  BattleConfig* battles = ProtoManager::Instance().getProto<BattleConfig>();
  const BattleConfigData* row = battles ? battles->getBattleConfigData(mBattleId) : nullptr;
  HeroResConfig* res = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* picture = row && res ? res->getHeroResConfigData(row->imageResId) : nullptr;
  if (!row || !picture) return;
  // The load may finish after the popup has closed, so the callback holds a Ref it can test
  // instead of a bare this.
  Ref<FightIntroPopup> self(this);
  TextureLoader::Load<int>(
      picture->battleImage,
      [self](engine::Texture2D* tex, int) {
        if (!tex) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->mDestroyed) {
          TextureLoader::Unload(tex);
          return;
        }
        // Kept so that OnDestroy can unload it.
        self->mStageTex = tex;
        if (self->stageImage) self->stageImage->set_mainTexture(tex);
      },
      0);
  if (stageImage) stageImage->transform()->set_localPosition({row->imageOffset, 0, 0});
  std::vector<Entry> heroes;
  // Enemy ids carry no type of their own, so they are marked as heroes here and Lay can treat
  // enemies and drops alike.
  for (int32_t id : Enemies(row->npcHeroIds)) heroes.push_back({kHeroEntry, id});
  std::vector<Entry> drops;
  for (const auto& d : row->drops) drops.push_back({d.dropType, d.dropId});
  Lay(mDropItemRoot.get(), drops);
  Lay(mNpcRoot.get(), heroes);
  SetText(mBattleContentLabel, row->talk);
  SetText(mSubTitle, row->battleName);
}

// A team row replaces the whole list, not just its last id: for ids 11, 12 and 900 with a team
// under 900, only that team's heroes are shown. Without such a row all three ids come back
// unchanged.
std::vector<int32_t> FightIntroPopup::Enemies(const std::vector<int32_t>& npcIds) {
  if (npcIds.empty()) return {};
  // The last id names an NPC team where the team table has a row for it; the battles' own ids are
  // NPC heroes (the stage popup shows them as such), which the team table would log as missing.
  const int32_t last = npcIds.back();
  if (DBProtoManager::Instance().GetConfigItem<config::npc_config>(ConfigFile::npc_config, last)) {
    NPCConfig* teams = ProtoManager::Instance().getProto<NPCConfig>();
    if (const NPCConfigData* team = teams ? teams->getNPCConfigData(last) : nullptr) return team->npcHeroIds;
  }
  return npcIds;
}

// Makes one item per entry, stopping at the shorter of entries and positions. Items are only
// added, so the root is expected to be empty on entry.
void FightIntroPopup::Lay(engine::Transform* root, const std::vector<Entry>& entries) {
  if (!root || !mItemPerfab) return;
  const std::vector<float> xs = PositionCalc::calcPositions(0, static_cast<int>(entries.size()), kItemPitch);
  for (size_t i = 0; i < entries.size() && i < xs.size(); ++i) {
    GameObject* go = engine::Instantiate(mItemPerfab->gameObject(), root);
    go->SetActive(true);
    go->transform()->set_localPosition({xs[i], 0, 0});
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localRotation(engine::Quaternion::identity());
    auto* item = go->GetComponent<ItemCtrlBase>();
    item->set_type(entries[i].type);
    item->set_itemId(entries[i].id);
    item->set_itemNum(1);
    // A hero entry is an NPC hero: its card reads the NPC hero table.
    if (entries[i].type == kHeroEntry)
      if (auto* card = dynamic_cast<HeroCard*>(item->baseCard())) card->set_npcId(entries[i].id);
  }
}

// Uses the id stored by initialize. The popup isn't closed here.
void FightIntroPopup::OnBattle() {
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  Request().WhereGoFight(mBattleId, false, WhereGoInfo::Instance().Difficulty);
}

bool FightIntroPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}

// ---- WheroGoFinishedPopup

void WheroGoFinishedPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_buttonClose);
  v.Visit(_buttonFight);
  v.Visit(_labelNotify);
}

void WheroGoFinishedPopup::Start() {
  SetText(_labelNotify, LanguageUtil::Get("WhereGo_Finished"));
  uikit::OnClick(_buttonClose, this, &WheroGoFinishedPopup::onBackKey);
  uikit::OnClick(_buttonFight, this, &WheroGoFinishedPopup::OnFight);
  PanelBase::Start();
}

// Closes without bringing back the hidden popups, unlike onBackKey.
void WheroGoFinishedPopup::OnFight() {
  FightBoss();
  PanelManager::Instance().ClosePopup(kPath);
}

// Leaving without a fight brings back the popups that were hidden, closes this one and then has
// WhereGoInfo refresh the map behind it.
bool WheroGoFinishedPopup::onBackKey() {
  PanelManager::Instance().ShowAllHidenPopups();
  PanelManager::Instance().ClosePopup(kPath);
  WhereGoInfo::Instance().refreshMap(false);
  return true;
}
