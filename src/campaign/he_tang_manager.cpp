/*
 * Runs the pond: makes a lantern for each usable stage, keeps the camera circling the focused one,
 * flies it between lanterns and opens a stage when its lantern is tapped. GateNode holds one
 * lantern's data and turns taps into calls on HeTangManager, which owns the camera, the node list
 * and the status. The camera is a child of the focused lantern, so its local position is its
 * offset from it. isLockClick blocks taps, drags and steps during a flight, and each status change
 * posts a star message for currentStageId, so that id must be set first.
 */
#include "campaign/he_tang_manager.h"

#include <cmath>

#include "campaign/prefab_parts.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/animation.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "handlers/campaign_receive.h"
#include "hud/unlock_level_alert_popup.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "tween/tweener/f_timer.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_panel.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_gesture.h"
#include "ui/overlay/toasts.h"

namespace {

// Bits of a record's status; they have to agree with the ones HeDengPanel tests.
constexpr int kHeTangOpen = 1;
constexpr int kHeTangConditionMet = 8;

using campaign_parts::Guiding;

// Callers must expect null, and treat it as a stage without a level or tip.
const StageConfigData* StageRow(int stageId) {
  StageConfig* table = ConfigTable<StageConfig>();
  return table ? table->getStageConfigData(stageId) : nullptr;
}


}  // namespace

// ---- GateNode

GateNode::GateNode() { RegisterMethod("OnClick", &GateNode::OnClick); }

// Lanterns are clones of a template, and CreateHeDeng and OnFlightEnd tap them with
// SendMessage("OnClick"). Registering here as well lets a copy answer to that name.
GateNode::GateNode(const GateNode& o)
    : engine::Behaviour(o),
      offset(o.offset),
      gateName(o.gateName),
      GateName(o.GateName),
      stageData(o.stageData),
      isUnLock(o.isUnLock),
      mStageId(o.mStageId) {
  RegisterMethod("OnClick", &GateNode::OnClick);
}

// Takes only the id from data; the status comes from the player's own record. The label is made on
// the first call and reused later, so the manager's uFont has to be set before that call.
void GateNode::SetData(const module_battle::PBStageInfo& data) {
  mStageId = data.id();
  if (!gateName) {
    engine::GameObject* label = engine::GameObject::Create("gate_name");
    engine::Transform* parent = offset ? offset->transform() : transform();
    label->transform()->SetParent(parent, false);
    label->transform()->set_localPosition(engine::Vector3(0, -0.25f, 0));
    // Scales label units to the scene: a width of 200 becomes 4 units and a height of 20 becomes
    // 0.4.
    label->transform()->set_localScale(engine::Vector3(0.02f, 0.02f, 0.02f));
    label->transform()->set_localRotation(engine::Quaternion::identity());
    auto* text = label->AddComponent<uikit::UILabel>();
    if (HeTangManager* manager = HeTangManager::Instance()) text->set_trueTypeFont(manager->uFont.get());
    text->set_fontSize(26);
    text->set_overflowMethod(uikit::UILabel::Overflow::ShrinkContent);
    text->set_width(200);
    text->set_height(20);
    text->set_pivot(uikit::Pivot::Center);
    gateName = text;
  }
  const StageConfigData* row = StageRow(mStageId);
  GateName = row ? row->name : std::string();
  gateName->set_text(GateName);

  const module_battle::PBStageInfo* record = PlayerData::Instance().playerFbData.getStageInfoByStageId(mStageId);
  // A stage without a record hides its lantern. The empty stageData also marks it for OpenAllGate,
  // which then leaves it hidden.
  if (record == nullptr) {
    stageData.reset();
    gameObject()->SetActive(false);
    return;
  }
  // A copy, so the node does not depend on the record's lifetime. It is also a snapshot: a later
  // status change shows after another SetData.
  stageData = std::make_shared<module_battle::PBStageInfo>(*record);
  isUnLock = (record->status() & kHeTangOpen) != 0;
  ButtonBase* button = gameObject()->GetOrAddComponent<ButtonBase>();
  // Stage 12 gets the key "hedeng_12", which SetFocusHeDeng reports to the guide.
  button->SetButtonKey("hedeng_" + std::to_string(mStageId));
}

// The first tap on a lantern out of focus flies the camera to it; a tap on the focused one tries
// to enter. The guide is told before the lock test, so it advances even if the tap is then
// ignored.
void GateNode::OnClick() {
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  HeTangManager* manager = HeTangManager::Instance();
  if (manager == nullptr || manager->isLockClick) return;
  if (manager->currentGo.get() != gameObject()) {
    manager->MoveToGate(mStageId, false);
    return;
  }
  const StageConfigData* row = StageRow(mStageId);
  const int unlockLevel = row ? row->unlockLevel : 0;
  const int level = PlayerData::Instance().level;
  // An open stage can still be refused by level. With unlockLevel 20, level 19 gets the alert and
  // level 20 goes in.
  if (isUnLock) {
    if (level < unlockLevel) {
      UnlockLeveAlertPopup::ShowPopup(unlockLevel);
      return;
    }
    auto hide = std::make_shared<Bundle>();
    hide->setValue("view", false);
    MsgManager::Instance().SendMsg(MsgID::HIDE_HEDENG_PANEL, hide);
    // The callback captures the id by value and so does not need this node to stay alive.
    const int stageId = mStageId;
    manager->EnterToGate([stageId] { CampaignReceive::GetStagesInfo({stageId}, true); });
    return;
  }
  // A locked stage gives one reason: its tip while the condition is unmet, otherwise the level if
  // that is too low. If neither applies the tap has no effect.
  const int status = stageData ? stageData->status() : 0;
  if (row && !row->lockTip.empty() && (status & kHeTangConditionMet) == 0) {
    ToastText(row->lockTip);
  } else if (level < unlockLevel) {
    UnlockLeveAlertPopup::ShowPopup(unlockLevel);
  }
}

// ---- HeTangManager

HeTangManager::HeTangManager(const HeTangManager& o)
    : engine::Behaviour(o),
      cameraGo(o.cameraGo),
      flowersRoot(o.flowersRoot),
      _hedeng_prefabs(o._hedeng_prefabs),
      _hedeng_eff(o._hedeng_eff),
      seek_speed(o.seek_speed),
      uFont(o.uFont) {}

HeTangManager::~HeTangManager() = default;

void HeTangManager::VisitRefs(engine::RefVisitor& v) {
  v.Visit(cameraGo);
  v.Visit(flowersRoot);
  v.VisitAll(_hedeng_prefabs);
  v.Visit(_hedeng_eff);
  v.Visit(camTrans);
  v.Visit(currentGo);
}

// Without templates the object switches itself off before s_instance is set, so this manager is
// not published through it. The camera pose is saved here, before any lantern takes the camera,
// for ClearHeDeng to restore.
void HeTangManager::Awake() {
  if (_hedeng_prefabs.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  if (flowersRoot) {
    if (auto* panel = flowersRoot->GetComponent<uikit::UIPanel>()) panel->set_depth(1);
  }
  for (auto& t : _hedeng_prefabs)
    if (t) t->SetActive(false);
  if (cameraGo) {
    camTrans = cameraGo->transform();
    cam_pos = camTrans->localPosition();
    cam_rotate = camTrans->localRotation();
  }
  s_instance = this;
}

void HeTangManager::Start() {
  if (!cameraGo) return;
  UIGesture* gesture = UIGesture::Get(cameraGo.get());
  // Holding a finger down pauses the circling and letting go resumes it.
  gesture->onPress = engine::Bind(this, [](HeTangManager* self, engine::GameObject*, bool pressed) {
    if (pressed) {
      self->set_status(camera_status::em_pause);
      // Degrees per pixel, so that a drag as long as the screen is high turns the view by 180: at
      // a height of 900 it is 0.2. It is worked out at each press to follow a changed screen size,
      // and the lower bound of 1 avoids a division by zero.
      self->mFactor = 180.0f / static_cast<float>(std::max(1, engine::Screen::height()));
    } else {
      self->StartLooping();
    }
  });
  gesture->onDrag = engine::Bind(this, [](HeTangManager* self, engine::GameObject*, engine::Vector2 delta) {
    if (Guiding()) return;
    self->SetRotate(delta.x * self->mFactor);
  });
}

void HeTangManager::OnDestroy() {
  if (s_instance.get() == this) s_instance = nullptr;
}

// Circles the focused lantern in the looping status, scaled by deltaTime so that the speed does
// not depend on the frame rate. A flight stops it through isLockClick, as it would pull against
// the tween.
void HeTangManager::Update() {
  if (mStatus != camera_status::em_looping || !currentGo || isLockClick || !camTrans) return;
  camTrans->RotateAround(currentGo->transform()->position(), engine::Vector3::up(),
                         kCircleDegreesPerSecond * engine::Time::deltaTime());
}

// Posts even when the status stays the same, so setting it again refreshes the star box.
void HeTangManager::set_status(camera_status s) {
  mStatus = s;
  PostStar(s == camera_status::em_looping);
}

void HeTangManager::PostStar(bool view) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("stageId", currentStageId);
  bundle->setValue("view", view);
  MsgManager::Instance().SendMsg(MsgID::VIEW_HEDENG_STAR, bundle);
}

void HeTangManager::OpenAllGate() {
  for (auto& n : nodes)
    if (n && n->stageData) n->gameObject()->SetActive(true);
}

// A null go matches no node, so without a focused lantern this hides them all.
void HeTangManager::CloseOthersGate(engine::GameObject* go) {
  for (auto& n : nodes)
    if (n && n->gameObject() != go) n->gameObject()->SetActive(false);
}

void HeTangManager::StartLooping() {
  if (_hedeng_eff) _hedeng_eff->SetActive(true);
  set_status(camera_status::em_looping);
}

void HeTangManager::StopLooping() { set_status(camera_status::em_pause); }
void HeTangManager::StayLooking() { set_status(camera_status::em_top); }

engine::GameObject* HeTangManager::GetHeDengByStageId(int id) const {
  for (const auto& n : nodes)
    if (n && n->StageId() == id) return n->gameObject();
  return nullptr;
}

// The index follows nodes, which is also the order Next and Previous step through.
int HeTangManager::GetGateNodeIndex(const GateNode* node) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].get() == node) return static_cast<int>(i);
  return -1;
}

// Returns true when the stage can't be visited and tells the player why, so calling it has a
// visible effect. A missing record or row counts as locked, without a message. Status 8,
// unlockLevel 30 and level 25 bring up the level alert; at level 30 it still returns true but
// shows nothing, as the open bit decides.
bool HeTangManager::CheckLock(int stageId) {
  const module_battle::PBStageInfo* record = PlayerData::Instance().playerFbData.getStageInfoByStageId(stageId);
  if (record == nullptr) return true;
  if ((record->status() & kHeTangOpen) != 0) return false;
  const StageConfigData* row = StageRow(stageId);
  if (row == nullptr) return true;
  if (row->lockTip.empty() || (record->status() & kHeTangConditionMet) != 0) {
    if (PlayerData::Instance().level < row->unlockLevel) UnlockLeveAlertPopup::ShowPopup(row->unlockLevel);
    return true;
  }
  ToastText(row->lockTip);
  return true;
}

// Returns null, after logging, for a stage without a config row or with a colour that has no
// template; callers go on with the other stages.
GateNode* HeTangManager::AddLantern(const module_battle::PBStageInfo& data) {
  const StageConfigData* row = StageRow(data.id());
  if (row == nullptr) {
    engine::Debug::LogError("campaign map: stage " + std::to_string(data.id()) + " has no config row");
    return nullptr;
  }
  // Colours count from 1. With three templates 1 to 3 give indices 0 to 2, while 0 gives -1 and 4
  // gives 3, both refused below.
  const int index = row->heDengColor - 1;
  if (index < 0 || index >= static_cast<int>(_hedeng_prefabs.size()) || !_hedeng_prefabs[static_cast<size_t>(index)]) {
    engine::Debug::LogError("campaign map: stage " + std::to_string(data.id()) + " names lantern colour " +
                            std::to_string(row->heDengColor) + ", which the scene does not have");
    return nullptr;
  }
  engine::GameObject* tpl = _hedeng_prefabs[static_cast<size_t>(index)].get();
  engine::GameObject* go = engine::Instantiate(tpl);
  // Awake switched the templates off, so a clone has to be switched on. This comes before SetData,
  // which may hide it again.
  go->SetActive(true);
  go->transform()->SetParent(tpl->transform()->parent(), false);
  go->transform()->set_localPosition(row->heDengPos);
  go->transform()->set_localScale(tpl->transform()->localScale());
  go->transform()->set_localRotation(tpl->transform()->localRotation());
  go->set_name(std::to_string(data.id()));
  GateNode* node = go->GetOrAddComponent<GateNode>();
  nodes.emplace_back(node);
  node->SetData(data);
  return node;
}

// Rebuilds the whole pond and focuses currentStageId, which the caller sets beforehand. The
// simulated tap must come after SetFocusHeDeng: by then the lantern is the focused one, so OnClick
// takes the entering path and not a flight.
void HeTangManager::CreateHeDeng(const std::vector<const module_battle::PBStageInfo*>* datas, bool focusHedeng) {
  if (datas == nullptr) return;
  ClearHeDeng();
  for (const module_battle::PBStageInfo* data : *datas) {
    if (data == nullptr) continue;
    if (GateNode* node = AddLantern(*data)) node->gameObject()->GetOrAddComponent<ButtonCommon>();
  }
  SetFocusHeDeng();
  if (focusHedeng) {
    if (engine::GameObject* go = GetHeDengByStageId(currentStageId)) go->SendMessage("OnClick");
  }
}

// Adds one lantern to those present, without clearing or moving the focus. It goes to the end of
// nodes, so Next reaches it last.
void HeTangManager::CreateHeDeng(const module_battle::PBStageInfo& data) { AddLantern(data); }

// The camera has to leave the focused lantern before the lanterns are destroyed, or it would go
// with its parent. It returns to its saved pose beside the templates, which also undoes any
// turning.
void HeTangManager::ClearHeDeng() {
  if (camTrans && !_hedeng_prefabs.empty() && _hedeng_prefabs[0]) {
    camTrans->SetParent(_hedeng_prefabs[0]->transform()->parent(), false);
    camTrans->set_localPosition(cam_pos);
    camTrans->set_localRotation(cam_rotate);
  }
  for (auto& n : nodes)
    if (n) engine::Object::Destroy(n->gameObject());
  nodes.clear();
  currentGo = nullptr;
}

// Places the camera by the lantern of currentStageId and starts circling. If there is no such
// lantern, camera and focus stay as they were and just the stage buttons are updated.
void HeTangManager::SetFocusHeDeng() {
  if (engine::GameObject* go = GetHeDengByStageId(currentStageId)) {
    set_status(camera_status::em_pause);
    if (camTrans) {
      // SetParent with false keeps the local values, so the world rotation is saved first and put
      // back; the view does not tilt when the parent changes.
      const engine::Quaternion rotation = camTrans->rotation();
      camTrans->SetParent(go->transform(), false);
      camTrans->set_localPosition(engine::Vector3(0, 6, 4));
      camTrans->set_rotation(rotation);
    }
    currentGo = go;
    StartLooping();
    if (ButtonBase* button = go->GetComponent<ButtonBase>()) GuideManager::iskeyReady(button->ButtonKey());
  }
  ButtonBase::SetEnableStage(currentStageId);
}

void HeTangManager::SetRotate(float num) {
  if (isLockClick || !currentGo || !camTrans) return;
  // The sign becomes the axis and the size the angle: -10 turns 10 degrees about the down axis.
  const engine::Vector3 axis = num > 0 ? engine::Vector3::up() : engine::Vector3::down();
  camTrans->RotateAround(currentGo->transform()->position(), axis, std::fabs(num));
}

void HeTangManager::MoveToGate(int stageId, bool focusHedeng) {
  if (engine::GameObject* go = GetHeDengByStageId(stageId)) MoveToGate(go, focusHedeng);
}

// Flies the camera to nextGo, keeping its present offset and viewing angle around the lantern.
// Calls during a flight are dropped. The lock set here is released in OnFlightEnd, which also
// moves the focus.
void HeTangManager::MoveToGate(engine::GameObject* nextGo, bool focusHedeng) {
  if (_hedeng_eff) _hedeng_eff->SetActive(false);
  if (nextGo == nullptr || isLockClick || !camTrans) return;
  isLockClick = true;
  set_status(camera_status::em_pause);
  // Lanterns hidden on entering a stage must be visible again before the camera passes over them.
  OpenAllGate();
  // World and local positions are read before the parent changes. With the old offset applied
  // under the new parent, the camera's world position is the goal; it is then put back at its
  // start. Distance over seek_speed gives the time: 12 units at a speed of 6 take 2 seconds.
  const engine::Vector3 startWorld = camTrans->position();
  const engine::Vector3 local = camTrans->localPosition();
  camTrans->SetParent(nextGo->transform(), false);
  camTrans->set_localPosition(local);
  const engine::Vector3 goal = camTrans->position();
  camTrans->set_position(startWorld);
  const float seconds = engine::Vector3::Distance(startWorld, goal) / seek_speed;
  ButtonBase::SetEnableStage(currentStageId);

  // The lantern may be destroyed during the flight, so it is held as a Ref and tested on arrival.
  engine::Ref<engine::GameObject> target(nextGo);
  auto done = engine::Bind(this, [target, focusHedeng](HeTangManager* self) {
    if (target) self->OnFlightEnd(target.get(), focusHedeng);
  });
  // No distance means no tween to wait for, so the ending runs at once.
  if (seconds <= 0.0f) {
    camTrans->set_localPosition(local);
    done();
    return;
  }
  uikit::TweenPosition* tween = uikit::TweenPosition::Begin(cameraGo.get(), seconds, local);
  // Callbacks from an earlier flight are removed, so that one flight has one ending.
  tween->onFinished.clear();
  uikit::EventDelegate::Add(tween->onFinished, done, true);
}

// The lock is released first, because the tap sent below is ignored while it is set.
// currentStageId comes next, since SetFocusHeDeng and the star message both use it.
void HeTangManager::OnFlightEnd(engine::GameObject* nextGo, bool focusHedeng) {
  isLockClick = false;
  GateNode* node = nextGo->GetComponent<GateNode>();
  if (node) currentStageId = node->StageId();
  currentGo = nextGo;
  if (focusHedeng) {
    SetFocusHeDeng();
    if (engine::GameObject* go = GetHeDengByStageId(currentStageId)) go->SendMessage("OnClick");
    PostStar(false);
  } else {
    StartLooping();
    PostStar(true);
  }
}

// Pausing first puts the status in one of the two that StartLooking accepts.
void HeTangManager::EnterToGate(const std::function<void()>& cback) {
  set_status(camera_status::em_pause);
  CloseOthersGate(currentGo.get());
  StartLooking(cback);
}

// From any other status the callback is dropped, so a second call while already looking does not
// open the stage again.
void HeTangManager::StartLooking(const std::function<void()>& cback) {
  if (mStatus != camera_status::em_looping && mStatus != camera_status::em_pause) return;
  if (cback) cback();
  set_status(camera_status::em_top);
}

void HeTangManager::LeaveGate(engine::GameObject* /*go*/) { StopLooking(); }

// Undoes EnterToGate. Both statuses are set within one call, so the star box gets a false and then
// a true message, and circling goes on from the next Update.
void HeTangManager::StopLooking() {
  if (mStatus != camera_status::em_top) return;
  set_status(camera_status::em_lookingdown);
  set_status(camera_status::em_looping);
  OpenAllGate();
}

// Puts the camera straight at the end of the look clip without playing it, for a return to a stage
// already chosen.
void HeTangManager::SetToEnterStatus() {
  set_status(camera_status::em_pause);
  CloseOthersGate(currentGo.get());
  if (cameraGo) {
    if (auto* animation = cameraGo->GetComponent<engine::Animation>()) {
      if (engine::AnimationState* state = animation->GetState(kLookClip)) {
        state->set_wrapMode(engine::WrapMode::Once);
        state->set_speed(1.0f);
        // The state is enabled for the one Sample that applies the pose, and disabled afterwards
        // so that the clip does not go on driving the camera.
        state->set_enabled(true);
        state->set_time(state->length());
        animation->Sample();
        state->set_enabled(false);
      }
    }
  }
  set_status(camera_status::em_lookingdown);
}

// Plays the look clip forwards or backwards and locks input meanwhile. Backwards it has to start
// at the clip's end, as there is nothing before time 0.
void HeTangManager::PlayLooking(bool reverse, const std::function<void()>& cback) {
  isLockClick = true;
  if (_hedeng_eff) _hedeng_eff->SetActive(false);
  isFocusDowm = !reverse;
  float length = 0.0f;
  if (cameraGo) {
    if (auto* animation = cameraGo->GetComponent<engine::Animation>()) {
      if (engine::AnimationState* state = animation->GetState(kLookClip)) {
        state->set_wrapMode(engine::WrapMode::Once);
        state->set_speed(reverse ? -1.0f : 1.0f);
        state->set_time(reverse ? state->length() : 0.0f);
        animation->Play(kLookClip);
        length = state->length();
      }
    }
  }
  // The timer runs 0.1 seconds past the clip: a 1 second clip holds the lock for 1.1. Without a
  // camera or clip the length is 0, so the lock is still released and cback still runs.
  FTimer::addTimer(length + 0.1f, engine::Bind(this, [cback](HeTangManager* self) {
                     self->isLockClick = false;
                     if (cback) cback();
                   }));
}

// Moves to the following lantern in nodes if CheckLock allows it; a locked one leaves the camera
// in place with its message. On the last lantern the check is made on that lantern itself.
void HeTangManager::Next() {
  if (!currentGo || isLockClick || nodes.size() < 2) return;
  const int i = GetGateNodeIndex(currentGo->GetComponent<GateNode>());
  if (i < 0) return;
  if (i < static_cast<int>(nodes.size()) - 1) {
    GateNode* next = nodes[static_cast<size_t>(i + 1)].get();
    if (next && !CheckLock(next->StageId())) MoveToGate(next->gameObject(), false);
  } else {
    CheckLock(nodes[static_cast<size_t>(i)]->StageId());
  }
}

void HeTangManager::Previous() {
  if (!currentGo || isLockClick || nodes.size() < 2) return;
  const int i = GetGateNodeIndex(currentGo->GetComponent<GateNode>());
  if (i < 0) return;
  // Index 0 has nothing before it, so the player gets a toast.
  if (i < 1) {
    ToastText(LanguageUtil::Get("NoneStage"));
    return;
  }
  GateNode* previous = nodes[static_cast<size_t>(i - 1)].get();
  if (previous && !CheckLock(previous->StageId())) MoveToGate(previous->gameObject(), false);
}

// The order matters as in HeDengPanel::SetStage: the id is set before the status message and the
// rebuild that read it.
void HeTangManager::InitData(const std::vector<const module_battle::PBStageInfo*>& infos, int curStageId, bool boo) {
  currentStageId = curStageId;
  set_status(camera_status::em_pause);
  CreateHeDeng(&infos, boo);
}

void HeTangManager::UpdateNewGate(const module_battle::PBStageInfo& data) { CreateHeDeng(data); }
