/*
 * Decides which tutorial guide runs and when. Triggers from the message bus queue the guides whose
 * level range, history and condition fit, and the queue is matched against the open panel when the
 * panel, a tab or the queue changes. A match either starts the guide's steps in GuideView or, on a
 * linked panel, shows a hint that leads to the guide's own screen. The queue is held as units in
 * mTriggerList and as saved ids in the player's client data. Finishing a guide raises a trigger of
 * its own, so guides can follow one another.
 */
#include "guide/tutorial/guide_manager.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/guide.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/guide_services.h"
#include "guide/tutorial/guide_jump_view.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_trigger.h"
#include "guide/tutorial/guide_trigger_condition.h"
#include "guide/tutorial/guide_view.h"
#include "player/model/player_data.h"
#include "ui/back_key_manager.h"
#include "ui/panel_data.h"
#include "ui/panel_manager.h"

namespace {

// Start subscribes to these ids and HandleMessage has a case for each; a new message needs both.
constexpr int kBusIds[] = {MsgID::GUIDE_TRIGGER,          MsgID::GUIDE_COMPLETE_BUZHEN, MsgID::GUIDE_COMPLETE_FANGJINENG,
                           MsgID::GUIDE_COMPLETE_HOUGONG, MsgID::CUT_FIRST_BATTLE,      MsgID::GUIDE_SET_JUMPBLOCK};

// CheckTrigger queues these guides again even when they are done or already pending.
bool Repeatable(int id) { return id == 1101 || id == 1102; }

bool IsTeamKind(int kind) {
  return kind == static_cast<int>(eGuideTrigger::hero_support_avilabe) ||
         kind == static_cast<int>(eGuideTrigger::hero_to_team_index);
}

BundlePtr CompleteGuideBundle(int id) {
  auto b = std::make_shared<Bundle>();
  b->setValue("trigger", eGuideTrigger::COMPLETE_GUIDE);
  b->setValue("guideId", id);
  return b;
}

int RoleLevel() { return PlayerData::Instance().level; }

}  // namespace

GuideManager::~GuideManager() {
  // OnDestroy clears mRegistered, so the handler is removed here only if OnDestroy has not done
  // it.
  if (mRegistered) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuideManager::Awake() {
  // The newest manager wins. The older one, when destroyed, leaves s_instance alone because
  // OnDestroy clears it only if it still points to itself.
  if (GuideManager* older = s_instance.get(); older && older != this) engine::Object::Destroy(older->gameObject());
  s_instance = engine::Ref<GuideManager>(this);
  // Children measure from the lower-left corner of a 640 x 1140 layout.
  cachedTransform()->set_localPosition(engine::Vector3{-320, -570, 0});
}

void GuideManager::Start() {
  PanelManager::Instance().SetChangePanelCallback(engine::Bind(this, &GuideManager::CurrentPanelData));
  for (int id : kBusIds) MsgManager::Instance().AddMsgHandler(id, this);
  mRegistered = true;
}

void GuideManager::OnDestroy() {
  if (mRegistered) MsgManager::Instance().RemoveMsgHandler(this);
  mRegistered = false;
  if (s_instance.get() == this) s_instance = engine::Ref<GuideManager>();
}

void GuideManager::Update() {
  if (mJumpBlockTimers.empty()) return;
  const float dt = engine::Time::deltaTime();
  int fired = 0;
  for (float& left : mJumpBlockTimers) {
    left -= dt;
    if (left <= 0) ++fired;
  }
  // Expired timers leave the list before CheckPanelData runs, so nothing is walking the list if
  // that call leads to a new timer.
  mJumpBlockTimers.erase(std::remove_if(mJumpBlockTimers.begin(), mJumpBlockTimers.end(), [](float l) { return l <= 0; }),
                         mJumpBlockTimers.end());
  for (int i = 0; i < fired; ++i) {
    mJumpBlock = false;
    CheckPanelData();
  }
}

int GuideManager::TriggerType() const {
  if (!mIsGuiding || !mGuideUnit || !mGuideUnit->guideData()) return -1;
  return mGuideUnit->guideData()->triggerType;
}

module_core::PBGuideRecord* GuideManager::record() {
  // The mutable accessor creates the record when it is absent; InDoneList uses the const one and
  // creates nothing.
  return PlayerData::Instance().clientData.mutable_guide_record();
}

google::protobuf::RepeatedField<int32_t>* GuideManager::triggerRecord() {
  return PlayerData::Instance().clientData.mutable_guide_trigger();
}

bool GuideManager::InDoneList(int id) const {
  const auto& list = PlayerData::Instance().clientData.guide_record().guide_list();
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool GuideManager::InPendingIds(int id) const {
  const auto& list = PlayerData::Instance().clientData.guide_trigger();
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Appends without looking for the id and without saving; a caller that wants no duplicate asks
// InDoneList first.
void GuideManager::AddDone(int id) { record()->add_guide_list(id); }

void GuideManager::InitGuideConfig() { mGuideConfig = ProtoManager::Instance().getProto<GuideConfig>(); }

// Rebuilds the queue of units from the ids saved in the client data. The saved ids themselves are
// left as they are.
void GuideManager::InitRecord() {
  GuideServices::outside().DrawCardInfoReq();
  InitGuideConfig();
  record();  // an absent record becomes an empty one in the client data
  mTriggerList.clear();
  if (!mGuideConfig) return;
  const int level = RoleLevel();
  for (int id : *triggerRecord()) {
    const GuideData* row = mGuideConfig->GetGuideDataById(id);
    // An id without a table row is skipped, and so is an outgrown guide: with maxLevel 50 it is
    // kept at level 50 and skipped at 51.
    if (!row || row->maxLevel < level) continue;
    mTriggerList.push_back(std::make_shared<GuideUnit>(row));
  }
}

void GuideManager::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::GUIDE_TRIGGER:
      ProcessTrigger(bundle);
      // The new unit may belong to the panel that is already open, in which case no panel change
      // would come to start it.
      CheckPanelData();
      break;
    case MsgID::GUIDE_COMPLETE_BUZHEN:
      if (mGuideUnit && mGuideUnit->GuideId() == 13) GuideNextAction();
      break;
    case MsgID::GUIDE_COMPLETE_FANGJINENG:
      if (mGuideUnit) {
        ActionData* action = mGuideUnit->CurrentAction();
        if (action && action->buttonkey == "fangjineng") GuideNextAction();
      }
      break;
    case MsgID::GUIDE_COMPLETE_HOUGONG:
      if (mGuideUnit) {
        ActionData* action = mGuideUnit->CurrentAction();
        if (action && action->buttonkey == "palace_select") GuideNextAction();
      }
      break;
    case MsgID::GUIDE_SET_JUMPBLOCK:
      // The block starts even when the bundle names no panel; mJumpToPanel then keeps its former
      // value and the timer ends the block.
      SetJumpBlock(true);
      if (bundle && bundle->contains("jumpPanel")) {
        mJumpToPanel = bundle->getValue<std::string>("jumpPanel");
      } else {
        engine::Debug::LogError("can't get the JumpPanel");
      }
      break;
    case MsgID::CUT_FIRST_BATTLE:
      if (mGuideUnit && mGuideUnit->GuideId() > 1000) GuideUnitComplete();
      break;
    default:
      break;
  }
}

// Queues the fitting guides but shows none: the caller runs CheckPanelData afterwards, once its
// own state allows a guide to start.
void GuideManager::ProcessTrigger(const BundlePtr& bundle) {
  int32_t kind = 0;
  if (!guide_bundle::ReadInt(bundle, "trigger", kind)) {
    engine::Debug::LogError("bundle lose element: trigger");
    return;
  }
  if (!mGuideConfig) InitGuideConfig();
  // Outgrown guides go first, and this needs no table because the queued units carry their rows.
  if (kind == static_cast<int>(eGuideTrigger::REACH_LEVEL)) FilterInvalidGuide();
  if (!mGuideConfig) return;
  const auto* rows = mGuideConfig->GetGuideDataByTrigger(kind);
  if (!rows) return;
  for (const GuideData* row : *rows) {
    if (!CheckTrigger(bundle, *row)) continue;
    ModifyTriggerList(std::make_shared<GuideUnit>(row), true);
    if (IsTeamKind(row->triggerType)) ParseTeamState(row->triggerValue);
  }
}

// Both level bounds are inclusive. The pending test reads the saved ids, so a unit that
// TryInstantGuide put only in mTriggerList does not count as pending.
bool GuideManager::CheckTrigger(const BundlePtr& bundle, const GuideData& row) {
  const int level = RoleLevel();
  if (level < row.level || level > row.maxLevel) return false;
  if (!Repeatable(row.guideId) && (InDoneList(row.guideId) || InPendingIds(row.guideId))) return false;
  return GuideTriggerCondition::Check(bundle, row.triggerValue);
}

void GuideManager::FilterInvalidGuide() {
  const int level = RoleLevel();
  for (auto it = mTriggerList.begin(); it != mTriggerList.end();) {
    const GuideData* row = (*it)->guideData();
    if (row && row->maxLevel < level) {
      // A guide the player has outgrown is recorded as done although it was not played.
      if (!InDoneList((*it)->GuideId())) AddDone((*it)->GuideId());
      it = mTriggerList.erase(it);
    } else {
      ++it;
    }
  }
}

// Keeps the units and the saved ids in step and then has the client data sent on. Removing also
// means done; DropPending is the way out of the queue without that mark.
void GuideManager::ModifyTriggerList(const std::shared_ptr<GuideUnit>& unit, bool add) {
  auto* pending = triggerRecord();
  if (add) {
    mTriggerList.push_back(unit);
    pending->Add(unit->GuideId());
  } else {
    mTriggerList.erase(std::remove(mTriggerList.begin(), mTriggerList.end(), unit), mTriggerList.end());
    auto it = std::find(pending->begin(), pending->end(), unit->GuideId());
    if (it != pending->end()) pending->erase(it);
    AddDone(unit->GuideId());
  }
  GuideServices::outside().ChangeClientData();
}

void GuideManager::DropPending(const std::shared_ptr<GuideUnit>& unit) {
  // A finished guide that is not recorded as done must still leave the queue,
  // or it would start again on its panel at once.
  mTriggerList.erase(std::remove(mTriggerList.begin(), mTriggerList.end(), unit), mTriggerList.end());
  auto* pending = triggerRecord();
  auto it = std::find(pending->begin(), pending->end(), unit->GuideId());
  // A unit queued by the bundle form of TryInstantGuide has no saved id, so there is no change to
  // send.
  if (it == pending->end()) return;
  pending->erase(it);
  GuideServices::outside().ChangeClientData();
}

void GuideManager::ParseTeamState(const std::string& text) {
  if (text.empty()) return;
  const size_t comma = text.rfind(',');
  const std::string last = comma == std::string::npos ? text : text.substr(comma + 1);
  // Only the number after the last comma counts: "3,5" gives true, "3,4" false. Text that is not a
  // number counts as 0, and an empty text leaves the flag unchanged.
  mteamstate = textutil::TryParseInt32(last).value_or(0) > 4;
}

// Starts at most one guide: the first unit in queue order that fits the open panel. It is called
// after changes to the panel, tab, queue or jump block, so it must be harmless to call when
// nothing fits.
void GuideManager::CheckPanelData() {
  if (!mHasPanel || mTriggerList.empty()) return;
  if (mIsJumpping) {
    // A hint belongs to the panel it was shown on. Leaving that panel drops the hint, unless a
    // wait is on; the unit stays queued and can match again.
    if (mCurrentPanelPath != mCurrentPanel && !mWaiting) GuideClear();
    return;
  }
  if (mIsGuiding || mJumpBlock) return;
  const std::string p = mCurrentPanelPath;
  const int tab = TabBase::GetTabKey(p);
  // The list may change while a guide starts; walk a copy.
  const auto units = mTriggerList;
  for (const auto& unit : units) {
    const GuideData* d = unit->guideData();
    if (!d) continue;
    // A row with tabId -1 accepts any tab, including a path that never registered one.
    const bool tabOk = d->tabId == -1 || tab == d->tabId;
    const bool qinpu = d->triggerType == static_cast<int>(eGuideTrigger::qingpu_avalible);
    if (d->funcPanel == p) {
      const std::string param =
          mCurrentPanelBundle ? mCurrentPanelBundle->getValue<std::string>("guide_panel_param") : std::string();
      if (d->funcPanelParam.empty() || d->funcPanelParam == param) {
        // On the guide's own panel a qingpu_avalible guide ignores the tab, while the others need
        // it to match.
        if (qinpu || tabOk) {
          if (IsTeamKind(d->triggerType) && p == "panels/HeroTeamPopup") {
            ParseTeamState(d->triggerValue);
            if (mteamstate) MsgManager::Instance().SendMsg(MsgID::DRAG_TEAM_ROOT, nullptr, 0.05f);
          }
          GuideShow(unit);
          return;
        }
        // Right panel and parameter but wrong tab: the link test below is skipped for this unit. A
        // wrong parameter, by contrast, falls through to it.
        continue;
      }
    }
    // linkPanels is one text searched for the path. The empty path is ruled out first because find
    // would report it at position 0 of any text.
    if (!d->linkPanels.empty() && !p.empty() && d->linkPanels.find(p) != std::string::npos) {
      // The tab rule is reversed here: only a qingpu_avalible guide has to match the tab.
      if (!qinpu || tabOk) {
        if (IsTeamKind(d->triggerType)) ParseTeamState(d->triggerValue);
        GuideLinkViewShow(unit);
        return;
      }
    }
  }
}

void GuideManager::GuideShow(const std::shared_ptr<GuideUnit>& unit) {
  SetGuiding(true);
  // The view is made once and reused. If it can't be made, guiding is switched off again, or the
  // back key would stay locked.
  if (!mGuideView) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(kGuideViewPrefab);
    if (!prefab) {
      engine::Debug::LogError("GuideView doesn't load successfully!");
      SetGuiding(false);
      return;
    }
    engine::GameObject* go = engine::Instantiate(prefab, cachedTransform());
    go->transform()->set_localPosition(engine::Vector3{});
    go->transform()->set_localScale(engine::Vector3{1, 1, 1});
    // Kept inactive until the callbacks are set; it is activated below for the unit to show.
    go->SetActive(false);
    GuideView* view = go->GetComponent<GuideView>();
    if (!view) {
      engine::Debug::LogError("GuideView doesn't load successfully!");
      engine::Object::Destroy(go);
      SetGuiding(false);
      return;
    }
    view->Init(engine::Bind(this, &GuideManager::GuideNextAction));
    view->skipGuideCallback = engine::Bind(this, &GuideManager::GuideUnitComplete);
    mGuideView = engine::Ref<GuideView>(view);
  }
  mGuideUnit = unit;
  mGuideView->gameObject()->SetActive(true);
  const int id = unit->GuideId();
  if (id > 1000 && !Repeatable(id)) mGuideView->IsHideSkip = true;
  ActionData* action = unit->CurrentAction();
  // A unit without a current action counts as finished at once.
  if (!action) {
    GuideUnitComplete();
    return;
  }
  mGuideView->FillData(action);
  mCurrentPanel = mCurrentPanelPath;
  // Applies a wait that is still in force, which hides the view just activated.
  SetWaitState(mWaiting);
  m_guideId = id;
  m_guideStep = 1;
  RecordToPlatform();
}

void GuideManager::GuideNextAction() {
  if (!mIsGuiding || !mGuideUnit) return;
  // This copy keeps the unit alive: the calls below can reset mGuideUnit.
  std::shared_ptr<GuideUnit> unit = mGuideUnit;
  // The call also moves the unit on, so CurrentAction below is already the next step.
  if (!unit->NextActionExist()) {
    GuideUnitComplete();
    return;
  }
  ActionData* action = unit->CurrentAction();
  // An action with Complete above 0 settles the guide before its last step. It is saved as done
  // here and its completion trigger is raised, while the remaining steps still play.
  if (action && action->Complete > 0) {
    ModifyTriggerList(unit, false);
    HandleMessage(MsgID::GUIDE_TRIGGER, CompleteGuideBundle(unit->GuideId()));
  }
  // The completion trigger may have started something else; show only our own next step.
  if (mGuideUnit != unit || !mGuideView) return;
  mGuideView->FillData(unit->CurrentAction());
  ++m_guideStep;
  RecordToPlatform();
}

void GuideManager::GuideUnitComplete() {
  if (!mGuideUnit) return;
  std::shared_ptr<GuideUnit> unit = mGuideUnit;
  const int id = unit->GuideId();
  // Ids below 1000 are recorded as done, unless an earlier step did so already. Ids from 1000 up
  // only leave the queue.
  if (id < 1000) {
    if (!InDoneList(id)) ModifyTriggerList(unit, false);
  } else {
    DropPending(unit);
  }
  // Follow-up guides are queued first, then the finished one is closed, and only then is the panel
  // checked: CheckPanelData starts nothing while mIsGuiding is set.
  ProcessTrigger(CompleteGuideBundle(id));
  GuideClose();
  CheckPanelData();
}

void GuideManager::GuideClose() {
  if (mIsGuiding && mGuideUnit) {
    // Steps not reached are still reported: closing a four-step guide at step 2 records steps 3
    // and 4.
    while (mGuideUnit->NextActionExist()) {
      ++m_guideStep;
      RecordToPlatform();
    }
  }
  GuideClear();
}

// Takes down the view, hint and state without touching the queue or the done list, so an
// unfinished guide can start again later.
void GuideManager::GuideClear() {
  if (GuideView* view = mGuideView.get()) {
    view->Clear();
    view->gameObject()->SetActive(false);
  }
  if (GuideJumpView* hint = mGuideJumpView.get()) engine::Object::Destroy(hint->gameObject());
  mGuideJumpView = engine::Ref<GuideJumpView>();
  if (mGuideUnit) mGuideUnit->MaskClear();
  // Reset before SetGuiding, which reads the unit to decide whether the small chat is shown.
  mGuideUnit.reset();
  SetGuiding(false);
  mIsJumpping = false;
  mteamstate = false;
}

void GuideManager::ClearGuide() {
  // Lets EnterGameForceChangePanel answer once more.
  mHasForceChanged = false;
  GuideClose();
  // A popup's wait cannot outlive the guide: it would hide the next guide's view.
  mWaiting = false;
}

void GuideManager::SetGuiding(bool value) {
  // The back key lock follows real changes only, but the chat is set on each call because the unit
  // may have changed while the flag did not.
  if (value != mIsGuiding) {
    mIsGuiding = value;
    BackKeyManager::Instance().set_lockBack(value);
  }
  const int id = mGuideUnit ? mGuideUnit->GuideId() : 0;
  if (mIsGuiding && mGuideUnit && (id == 30 || id == 32 || id == 34 || id == 70)) {
    GuideServices::outside().CloseChatMini("guide");
  } else {
    GuideServices::outside().ShowChatMini("guide");
  }
}

void GuideManager::SetWaitState(bool wait) {
  // Without a running guide the request is dropped and mWaiting keeps its value.
  if (!mIsGuiding) return;
  mWaiting = wait;
  if (GuideView* view = mGuideView.get()) {
    engine::GameObject* go = view->gameObject();
    if (wait) {
      if (go->activeSelf()) go->SetActive(false);
    } else if (mGuideUnit && !mIsJumpping && !go->activeSelf()) {
      go->SetActive(true);
    }
  }
  if (GuideJumpView* hint = mGuideJumpView.get()) hint->gameObject()->SetActive(!wait);
}

void GuideManager::GuideLinkViewShow(const std::shared_ptr<GuideUnit>& unit) {
  if (!unit || unit == mGuideUnit) return;
  if (!mGuideJumpView) {
    GuideJumpView* hint = GuideJumpView::CreateGuideJumpView(cachedTransform());
    if (!hint) return;
    mGuideJumpView = engine::Ref<GuideJumpView>(hint);
  }
  // Step view and hint are not shown together.
  if (GuideView* view = mGuideView.get(); view && view->gameObject()->activeSelf()) {
    view->Clear();
    view->gameObject()->SetActive(false);
  }
  // Set before SetGuiding, so that the chat rule there sees this unit.
  mGuideUnit = unit;
  SetGuiding(true);
  mIsJumpping = true;
  mCurrentPanel = mCurrentPanelPath;
  // Copied into the callback by value, so the jump does not need the unit to be alive when the
  // button is pressed.
  const std::string target = unit->guideData() ? unit->guideData()->funcPanel : std::string();
  mGuideJumpView->SetData(unit->guideData() ? unit->guideData()->linkPanelId : 0,
                          engine::Bind(this, [target](GuideManager* m) {
                            m->SetGuiding(false);
                            m->mIsJumpping = false;
                            m->mGuideJumpView = engine::Ref<GuideJumpView>();
                            // Holds back other guides on the way to the target. The unit is still
                            // queued and starts once its panel is open.
                            m->SetJumpBlock(true);
                            m->mJumpToPanel = target;
                          }));
  SetWaitState(mWaiting);
}

void GuideManager::SetJumpBlock(bool value) {
  mJumpBlock = value;
  // The timer ends the block even if the target panel is not reached.
  if (value) mJumpBlockTimers.push_back(kJumpBlockSeconds);
}

void GuideManager::CurrentPanelData(PanelData* panelData) {
  mHasPanel = panelData != nullptr;
  mCurrentPanelPath = panelData ? panelData->path() : std::string();
  mCurrentPanelBundle = panelData ? panelData->bundle : nullptr;
  // Arrival lifts the block before the check below, which would otherwise return without starting
  // the guide.
  if (mJumpBlock && mCurrentPanelPath == mJumpToPanel) mJumpBlock = false;
  CheckPanelData();
}

void GuideManager::RecordToPlatform() {
  // Guide 20 at its first step is reported as "UserGuide:20_1".
  GuideServices::outside().actionStatistic(m_guideId, m_guideStep,
                                           "UserGuide:" + std::to_string(m_guideId) + "_" + std::to_string(m_guideStep));
}

void GuideManager::iskeyReady(const std::string& key) {
  GuideManager* m = Instance();
  if (!m || !m->mIsGuiding) return;
  if (GuideView* view = m->mGuideView.get()) view->iskeyReadyRefresh(key);
}

// Shows the guide at once, past the queue, the level range and the done list. True means that the
// row exists, not that the view could be made.
bool GuideManager::TryInstantGuide(int guideId, const BundlePtr& b) {
  if (!mGuideConfig) InitGuideConfig();
  const GuideData* row = mGuideConfig ? mGuideConfig->GetGuideDataById(guideId) : nullptr;
  if (!row) return false;
  auto unit = std::make_shared<GuideUnit>(row);
  if (b && b->contains("pos")) unit->SetExternPos(b->getValue<engine::Vector3>("pos"));
  GuideShow(unit);
  return true;
}

bool GuideManager::TryInstantGuide(const BundlePtr& b) {
  int32_t kind = -1, battleId = 0, heroId = 0;
  if (!guide_bundle::ReadInt(b, "trigger", kind) || kind != static_cast<int>(eGuideTrigger::FIGHT_MORAL_POS)) return false;
  guide_bundle::ReadInt(b, "battleId", battleId);
  guide_bundle::ReadInt(b, "herroid", heroId);
  const GuideData* row = MoralGuideRow(kind, battleId, heroId);
  if (row == nullptr) return false;
  auto unit = std::make_shared<GuideUnit>(row);
  if (b->contains("pos")) unit->SetExternPos(b->getValue<engine::Vector3>("pos"));
  // Queued in memory only; no id is saved. True is returned even if the guide has to wait for its
  // panel.
  mTriggerList.push_back(unit);
  CheckPanelData();
  return true;
}

const GuideData* GuideManager::MoralGuideRow(int kind, int battleId, int heroId) {
  if (!mGuideConfig) InitGuideConfig();
  const auto* rows = mGuideConfig ? mGuideConfig->GetGuideDataByTrigger(kind) : nullptr;
  if (!rows) return nullptr;
  for (const GuideData* row : *rows) {
    // The whole text must be a number equal to battleId; text that does not parse gives an empty
    // optional, which equals no number.
    if (textutil::TryParseInt32(row->triggerValue) != battleId) continue;
    if (InDoneList(row->guideId)) continue;
    if (std::find(row->HeroId.begin(), row->HeroId.end(), heroId) == row->HeroId.end()) continue;
    return row;
  }
  return nullptr;
}

// Answers by the same row search as the bundle form of TryInstantGuide, but queues nothing.
bool GuideManager::WaitsForMoralGuide(int kind, int battleId, int heroId) {
  return kind == static_cast<int>(eGuideTrigger::FIGHT_MORAL_POS) && MoralGuideRow(kind, battleId, heroId) != nullptr;
}

const GuideData* GuideManager::EnterGameForceChangePanel() {
  if (mHasForceChanged) return nullptr;
  for (const auto& unit : mTriggerList) {
    if (unit->guideData() && unit->guideData()->forceToPanel > 0) {
      // Set only when a unit is found, so a call that finds none does not use up the single
      // answer.
      mHasForceChanged = true;
      return unit->guideData();
    }
  }
  return nullptr;
}
