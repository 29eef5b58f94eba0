#include "campaign/gate_map_popup.h"

#include <cmath>

#include "campaign/he_tang_manager.h"
#include "campaign/prefab_parts.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/story/story_manager.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "handlers/campaign_receive.h"
#include "hud/hud_services.h"
#include "hud/money_bar.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "tween/audio/audio_manager.h"
#include "ui/motion/experience_bar.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "ui/overlay/toasts.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using module_battle::PBStageBattleInfo;
using module_battle::PBStageInfo;

constexpr int kPopupOpen = 1;
constexpr int kConditionMet = 8;

using campaign_parts::Fb;

using campaign_parts::Guiding;


using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::Overflow;
using prefab_kit::Sprite;
using prefab_kit::Tappable;

GameObject* BuildGateItem(GameObject* parent) {
  GameObject* go = Child("AreaItem", parent);
  Tappable(go, 100, 160);
  auto* gate = go->AddComponent<GateItem>();
  GameObject* node = Child("Node", go);
  gate->mSmallGateIcon = Sprite("SmallIconGo", node, {0, 0, 0}, 100, 100, "icon_gate", 3);
  GameObject* big = Child("BigIconGo", node);
  gate->mBigGateIconGo = big;
  GameObject* count = Child("Count", big, {0, -70, 0});
  Label("label", count, {0, 0, 0}, {.width = 80, .fontSize = 18, .overflow = Overflow::ShrinkContent});
  count->SetActive(false);
  GameObject* stars = Child("Star", node, {0, -60, 0});
  for (int i = 0; i < 3; ++i) {
    const std::string slot = "e_bigStar" + std::to_string(i);
    const std::string star = "bigStar" + std::to_string(i);
    Sprite(slot.c_str(), stars, {static_cast<float>(-30 + 30 * i), 0, 0}, 26, 26, "star_empty", 3);
    Sprite(star.c_str(), stars, {static_cast<float>(-30 + 30 * i), 0, 0}, 26, 26, "star_full", 3);
  }
  gate->mOrientationCircle = Sprite("OrientationCircle", big, {40, 50, 0}, 30, 30, "orientation_circle", 3);
  gate->mOrientationIcon = Sprite("OrientationIcon", big, {40, 50, 0}, 24, 24, "", 3);
  gate->_battleName = Label("Name", Child("NameRoot", go, {0, -90, 0}), {0, 0, 0},
                            {.width = 160, .fontSize = 20, .overflow = Overflow::ShrinkContent});
  GameObject* lockRoot = Child("LockRoot", go, {0, 40, 0});
  gate->_battleLockLabel =
      Label("Lock", lockRoot, {0, 0, 0}, {.width = 160, .fontSize = 18, .overflow = Overflow::ShrinkContent});
  lockRoot->SetActive(false);
  return go;
}

GameObject* BuildPage(GameObject* dragRoot) {
  GameObject* page = Child("GatePage", dragRoot);
  auto* p = page->AddComponent<GateMapPage>();
  p->mGateItem = BuildGateItem(page);
  p->mGateItem->SetActive(false);
  GameObject* box = Tappable(Child("GateBoxItem", page), 80, 80);
  box->AddComponent<GateBoxItem>()->mBox = Sprite("Box", box, {0, 0, 0}, 80, 80, "icon_baoxiang_gold", 3);
  box->SetActive(false);
  p->mGateBoxItem = box;
  GameObject* dot = Child("Dot", page);
  auto* dotSprite = dot->AddComponent<uikit::UISprite>();
  dotSprite->SetDimensions(12, 12);
  dotSprite->set_spriteName("map_dot");
  p->LineStylePrefabs.emplace_back(dot->AddComponent<BigMapLineItem>());
  dot->SetActive(false);
  page->SetActive(false);
  return page;
}

GameObject* BuildPopup() {
  GameObject* root = GameObject::Create("GateMapPopup");
  auto* popup = root->AddComponent<GateMapPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  // The map's ground: the pond, its lanterns and their names stay in their scene
  // below and would show through the page between the gates.
  Sprite("Ground", root, {0, 0, 0}, 640, 1136, "bg_gate_map", 0);
  GameObject* top = Child("Top", root, {0, 420, 0});
  popup->mBtnBack = Tappable(Sprite("BtnBack", top, {-270, 0, 0}, 80, 80, "btn_back", 3)->gameObject(), 80, 80);
  // The money bar's cells fill the row from the back button to x 174: the stage's name takes the rest.
  popup->mTitleLabel =
      Label("Title", top, {248, 0, 0}, {.width = 140, .height = 34, .fontSize = 28, .overflow = Overflow::ShrinkContent});
  GameObject* starBar = Child("StarBar", top, {0, -60, 0});
  // Centred on the row, the bar of 400 lies on the screen (at -200 it ran off its left edge).
  GameObject* barGo = Child("AwardBar", starBar, {0, 0, 0});
  auto* bar = barGo->AddComponent<ExperienceBar>();
  auto* fill = Sprite("bar", barGo, {0, 0, 0}, 400, 16, "bar_star", 3);
  bar->bar = fill;
  bar->mode = ExperienceBar::Mode::Dimensions;
  bar->valueMax = 400;
  popup->mAwardBar = bar;
  GameObject* chest = Tappable(Child("StarAwardItem", starBar), 60, 60);
  auto* award = chest->AddComponent<StageStarAwardItem>();
  award->_box = Sprite("Box", chest, {0, 0, 0}, 60, 60, "icon_baoxiang_copper", 3);
  award->_textStars =
      Label("Stars", chest, {0, -36, 0}, {.width = 60, .fontSize = 16, .overflow = Overflow::ShrinkContent});
  award->_receivedTag = Child("Received", chest);
  Sprite("Tag", award->_receivedTag.get(), {0, 0, 0}, 40, 20, "tag_received", 3);
  chest->SetActive(false);
  popup->mBoxAwardItem = award;
  popup->mTotalLabel =
      Label("Total", starBar, {260, 0, 0}, {.width = 100, .fontSize = 20, .overflow = Overflow::ShrinkContent});

  GameObject* map = Child("Map", root);
  auto* clip = map->AddComponent<uikit::UIPanel>();
  clip->set_depth(1);
  // The map shows (and takes touches) only between the top and bottom bars.
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  popup->dragPanel = clip;
  GameObject* touch = Tappable(Child("StageRoot", map), 640, 1136);
  popup->mStageRootBC = touch->GetComponent<engine::BoxCollider>();
  auto* drag = touch->AddComponent<UICoreDragableObject>();
  GameObject* dragRoot = Child("StageDragRoot", touch);
  drag->target = dragRoot->transform();
  popup->dragObject = drag;
  popup->mStageDragRootTrans = dragRoot->transform();
  popup->mGateMapPage = BuildPage(dragRoot)->GetComponent<GateMapPage>();
  auto* arrow = Sprite("Arrow", root, {0, 0, 0}, 40, 50, "icon_arrow_down", 3);
  arrow->gameObject()->SetActive(false);
  popup->_arrow = arrow;
  popup->mBackGround2DSwitcher = Child("Background", root);
  GameObject* bottom = Child("Bottom", root, {0, -420, 0});
  popup->mTeamBtn = Tappable(Sprite("BtnTeam", bottom, {200, 0, 0}, 80, 80, "btn_team", 3)->gameObject(), 80, 80);
  popup->mBtnTask = Tappable(Sprite("BtnTask", bottom, {280, 0, 0}, 80, 80, "btn_task", 3)->gameObject(), 80, 80);
  return root;
}

}  // namespace

GateMapPopup::GateMapPopup(const GateMapPopup& o)
    : PanelBase(o), IMsgHandler(o),
      mBtnBack(o.mBtnBack),
      mTitleLabel(o.mTitleLabel),
      mBoxAwardItem(o.mBoxAwardItem),
      mAwardBar(o.mAwardBar),
      mGateMapPage(o.mGateMapPage),
      mBackGround2DSwitcher(o.mBackGround2DSwitcher),
      mStageRootBC(o.mStageRootBC),
      mStageDragRootTrans(o.mStageDragRootTrans),
      mTeamBtn(o.mTeamBtn),
      mBtnTask(o.mBtnTask),
      mTotalLabel(o.mTotalLabel),
      _arrow(o._arrow),
      topDis(o.topDis),
      bottomDis(o.bottomDis),
      dragPanel(o.dragPanel),
      dragObject(o.dragObject) {}

GateMapPopup::~GateMapPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void GateMapPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildPopup); }

void GateMapPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mBtnBack);
  v.Visit(mTitleLabel);
  v.Visit(mBoxAwardItem);
  v.Visit(mAwardBar);
  v.Visit(mGateMapPage);
  v.Visit(mBackGround2DSwitcher);
  v.Visit(mStageRootBC);
  v.Visit(mStageDragRootTrans);
  v.Visit(mTeamBtn);
  v.Visit(mBtnTask);
  v.Visit(mTotalLabel);
  v.Visit(_arrow);
  v.Visit(dragPanel);
  v.Visit(dragObject);
}

void GateMapPopup::Start() {
  if (mBtnBack) uikit::UIEventListener::Get(mBtnBack.get())->onClick = engine::Bind(this, &GateMapPopup::onBackKey);
  if (mTeamBtn) uikit::UIEventListener::Get(mTeamBtn.get())->onClick = engine::Bind(this, &GateMapPopup::onMyTeam);
  if (mBtnTask)
    uikit::UIEventListener::Get(mBtnTask.get())->onClick = [](GameObject*) {
      HudServices::features().ShowTaskPanel(nullptr);
    };
  if (mStageRootBC) {
    UIGesture* gesture = UIGesture::Get(mStageRootBC->gameObject());
    gesture->onPress = engine::Bind(this, &GateMapPopup::onStageMapPress);
    gesture->onDrag = engine::Bind(this, &GateMapPopup::onStageMapDrag);
    gesture->onSlide = engine::Bind(this, &GateMapPopup::onSlide);
  }
  if (_arrow) _arrow->gameObject()->SetActive(false);
  if (mBackGround2DSwitcher) mBackGround2DSwitcher->SetActive(false);
  if (engine::Transform* topRoot = transform()->Find("Top")) {
    mMoneyBar = NewMoneyBar::Create(topRoot);
    if (mMoneyBar) {
      mMoneyBar->SetMoneyCells(MCType::energy, MCType::silver, MCType::gold);
      mMoneyBar->ShowBar();
    }
  }
  ResizeClip();
  HudServices::features().RefreshTaskIcon();
  for (int id : {MsgID::STAGE_UNLOCK, MsgID::UPDATE_STAGE_INFO, MsgID::UPDATE_STAGE_STAR_AWARD,
                 MsgID::RECEIVE_STAGES_DATA, MsgID::UPDATEW_GATE_BOX, MsgID::UPDATE_ROLE_BASE_INFO,
                 MsgID::REFRESH_GATEMAP_SELF, MsgID::TASK_ICON_REFRESH})
    MsgManager::Instance().AddMsgHandler(id, this);
  PanelBase::Start();
}

void GateMapPopup::OnEnable() {
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_BOTTOM);
  if (GuideManager* guide = GuideManager::Instance()) guide->CheckCurrentPanel();
  mNewStageFrames = mStageUnlock ? 2 : -1;
}

void GateMapPopup::Update() {
  if (mNewStageFrames < 0) return;
  if (mNewStageFrames-- > 0) return;
  ShowNewStagePopup();
}

void GateMapPopup::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

void GateMapPopup::ResizeClip() {
  BottomDis = bottomDis;
  TopDis = topDis;
  if (UIConfig* config = gameObject()->GetComponentInParent<UIConfig>())
    ScreenHight = engine::Mathf::RoundToInt(config->FixedScreenHeight());
  if (dragPanel)
    dragPanel->set_baseClipRegion(engine::Vector4(0, static_cast<float>((bottomDis - topDis) / 2), 640,
                                                  static_cast<float>(ScreenHight - topDis - bottomDis)));
}

void GateMapPopup::initialize(const BundlePtr& bundle) {
  GameObject* poolGo = GameObject::Create("GateMapPool", transform());
  mPool = poolGo->AddComponent<GateMapPool>();
  if (!bundle || !bundle->contains("data")) return;
  auto data = bundle->getValue<std::shared_ptr<PBStageBattleInfo>>("data");
  set_CurGateMapPage(CreateGatePage(data.get(), Vector3::zero(), true));
  if (!curGateMapPage) return;
  curGateMapPage->RefreshGateBox(data->stage_info().stage_box_info());
  UpdateStarAwardStatus();
  PanelManager::Instance().ChangePanelState(kPath, "guide_panel_param",
                                            data->stage_info().battle_type() == 2 ? "Elite" : "Normal");
}

GateMapPage* GateMapPopup::CreateGatePage(const PBStageBattleInfo* data, Vector3 pos, bool isView) {
  if (data == nullptr || !mGateMapPage) return nullptr;
  const int id = data->stage_info().id();
  auto it = mGateMapPageDict.find(id);
  if (it != mGateMapPageDict.end() && it->second) {
    it->second->gameObject()->SetActive(isView);
    return it->second.get();
  }
  GameObject* go = engine::Instantiate(mGateMapPage->gameObject());
  go->set_name("GatePage" + std::to_string(id));
  go->transform()->SetParent(mGateMapPage->transform()->parent(), false);
  go->transform()->set_localPosition(pos);
  go->transform()->set_localScale(Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  GateMapPage* page = go->GetComponent<GateMapPage>();
  go->SetActive(true);
  page->SetData(data);
  mGateMapPageDict[id] = page;
  go->SetActive(isView);
  return page;
}

void GateMapPopup::set_CurGateMapPage(GateMapPage* page) {
  curGateMapPage = page;
  if (!page) return;
  mStageId = page->mStageId;
  page->SetArrow(_arrow.get());
  UpdateTitle();
  UpdateStarAwardStatus();
  std::vector<int32_t> missing;
  for (const std::vector<int>& ids : {getPreNearStage(false), getNextNearStage(false)})
    for (int id : ids)
      if (!Fb().getStageBattleInfo(id)) missing.push_back(id);
  if (!missing.empty()) NetManager::Instance().GameRequest().SendStagesInfo(missing, false);
  GuideManager* guide = GuideManager::Instance();
  if (!(guide && guide->IsJumpping())) {
    StoryTrigger trigger;
    trigger.triggerType = eStoryTrigger::ENTER_STAGE;
    trigger.triggerValue = mStageId;
    // The gate music comes back after a story; when none plays, the callback runs at once and leaves the music be.
    auto storyStarted = std::make_shared<bool>(false);
    trigger.callBack = [storyStarted] {
      if (!*storyStarted) return;
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic("audio/music/gate");
    };
    *storyStarted = StoryManager::Instance().TryToTrigger(trigger);
  }
  ClearOtherPage();
}

const PBStageInfo* GateMapPopup::ShownStage() const { return Fb().getStageInfoByStageId(mStageId); }

std::vector<int> GateMapPopup::NearStage(int step, bool isCreate) {
  std::vector<int> result;
  const PBStageInfo* shown = ShownStage();
  const BattleType kind = shown && shown->battle_type() == 2 ? BattleType::Elite : BattleType::Normal;
  const std::vector<const PBStageInfo*> list = Fb().getStageInfoList(kind);
  int e = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->id() == mStageId) e = static_cast<int>(i);
  const int n = e + step;
  if (n >= 0 && n < static_cast<int>(list.size()) && list[static_cast<size_t>(n)] &&
      (list[static_cast<size_t>(n)]->status() & kPopupOpen))
    result.push_back(list[static_cast<size_t>(n)]->id());
  if (isCreate && curGateMapPage) {
    const Vector3 p = curGateMapPage->transform()->localPosition();
    int k = 1;
    for (int id : result) {
      if (std::optional<PBStageBattleInfo> info = Fb().getStageBattleInfo(id))
        CreateGatePage(&*info, Vector3(p.x + step * kPageSpacing * static_cast<float>(k), p.y, p.z), true);
      ++k;
    }
  }
  return result;
}

std::vector<int> GateMapPopup::getPreNearStage(bool isCreate) { return NearStage(-1, isCreate); }
std::vector<int> GateMapPopup::getNextNearStage(bool isCreate) { return NearStage(1, isCreate); }

bool GateMapPopup::CheckLock(int stageId) {
  const PBStageInfo* record = Fb().getStageInfoByStageId(stageId);
  if (record == nullptr) return true;
  if (record->status() & kPopupOpen) return false;
  StageConfig* table = ConfigTable<StageConfig>();
  const StageConfigData* row = table ? table->getStageConfigData(stageId) : nullptr;
  if (row == nullptr) return true;
  const std::string levelText = LanguageUtil::Get("Pvp_Lock_Level", {row->unlockLevel});
  if (record->status() & kConditionMet) {
    ToastText(levelText);
  } else {
    ToastText(row->lockTip.empty() ? levelText : row->lockTip);
  }
  return PlayerData::Instance().level >= row->unlockLevel;
}

void GateMapPopup::SetPageOffsetY(float) {
  for (auto& [id, page] : mGateMapPageDict)
    if (page) page->getCalcHeight(false, true);
}

void GateMapPopup::UpdateTitle() {
  if (!mTitleLabel) return;
  StageConfig* table = ConfigTable<StageConfig>();
  const StageConfigData* row = curGateMapPage && table ? table->getStageConfigData(mStageId) : nullptr;
  mTitleLabel->set_text(row ? row->name : std::string());
}

void GateMapPopup::ClearOtherPage() {
  for (auto it = mGateMapPageDict.begin(); it != mGateMapPageDict.end();) {
    if (it->first != mStageId) {
      if (it->second) it->second->Clear();
      it = mGateMapPageDict.erase(it);
    } else {
      ++it;
    }
  }
}

void GateMapPopup::ShowNewStagePopup() {
  mNewStageFrames = -1;
  if (Guiding()) return;
  mStageUnlock = false;
  MsgManager::Instance().SendMsg(MsgID::TO_NEXT_STAGE);
  PanelManager::Instance().ClosePopup(kGateInfoPath);
  PanelManager::Instance().ClosePopup(gameObject());
}

void GateMapPopup::onMyTeam(GameObject*) {
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", 0);
  hud::OpenPopup(kTeamPath, bundle);
}

bool GateMapPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

void GateMapPopup::PreDestroy() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("view", true);
  MsgManager::Instance().SendMsg(MsgID::HIDE_HEDENG_PANEL, bundle);
  if (HeTangManager* manager = HeTangManager::Instance(); manager && !mStageUnlock) {
    manager->StartLooping();
    manager->OpenAllGate();
  }
  PanelBase::PreDestroy();
}

void GateMapPopup::RefreshShownPage() {
  if (!curGateMapPage) return;
  if (std::optional<PBStageBattleInfo> info = Fb().getStageBattleInfo(mStageId)) {
    curGateMapPage->RefreshGate(info->battle_info());
    curGateMapPage->RefreshGateBox(info->stage_info().stage_box_info());
  }
}

void GateMapPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::TASK_ICON_REFRESH: HudServices::features().RefreshTaskIcon(); break;
    case MsgID::UPDATE_ROLE_BASE_INFO:
      if (mMoneyBar) mMoneyBar->ShowBar();
      break;
    case MsgID::UPDATE_STAGE_INFO:
      if (bundle && bundle->getValue<int>("stageId") == mStageId && curGateMapPage) {
        if (std::optional<PBStageBattleInfo> info = Fb().getStageBattleInfo(mStageId)) {
          curGateMapPage->RefreshGate(info->battle_info());
          UpdateStarAwardStatus();
          curGateMapPage->RefreshGateBox(info->stage_info().stage_box_info());
        }
      }
      break;
    case MsgID::UPDATE_STAGE_STAR_AWARD: UpdateStarAwardStatus(); break;
    case MsgID::STAGE_UNLOCK: mStageUnlock = true; break;
    case MsgID::RECEIVE_STAGES_DATA: RefreshShownPage(); break;
    case MsgID::UPDATEW_GATE_BOX:
      if (bundle && bundle->getValue<int>("stageId") == mStageId && curGateMapPage) {
        if (auto box = bundle->getValue<std::shared_ptr<module_battle::PBStageBox>>("stageBox")) {
          google::protobuf::RepeatedPtrField<module_battle::PBStageBox> list;
          *list.Add() = *box;
          curGateMapPage->RefreshGateBox(list);
        }
      }
      break;
    case MsgID::REFRESH_GATEMAP_SELF: CampaignReceive::GetStagesInfo({mStageId}, false); break;
    default: break;
  }
}

// ---- Pressing, dragging and swiping the map

void GateMapPopup::onStageMapPress(GameObject*, bool pressed) {
  if (pressed) {
    _isPress = true;
    if (mStageDragRootTrans)
      if (auto* tween = mStageDragRootTrans->GetComponent<uikit::UITweener>()) tween->set_enabled(false);
    return;
  }
  _isPress = false;
  if (_direction == 1) {
    _direction = -1;
    return;
  }
  const std::vector<int> pre = getPreNearStage(false);
  const std::vector<int> next = getNextNearStage(false);
  if (!curGateMapPage || !mStageDragRootTrans) {
    _direction = -1;
    return;
  }
  const int x = static_cast<int>(curGateMapPage->transform()->localPosition().x) +
                static_cast<int>(mStageDragRootTrans->localPosition().x);
  GateMapPage* target = curGateMapPage.get();
  auto pageOf = [this](const std::vector<int>& ids) -> GateMapPage* {
    if (ids.empty()) return nullptr;
    auto it = mGateMapPageDict.find(ids[0]);
    return it != mGateMapPageDict.end() ? it->second.get() : nullptr;
  };
  if (x > kSwipeThreshold && pageOf(pre)) {
    target = pageOf(pre);
  } else if (x < -kSwipeThreshold && pageOf(next)) {
    target = pageOf(next);
  }
  const Vector3 t = target->transform()->localPosition();
  uikit::TweenPosition* tween = uikit::TweenPosition::Begin(
      mStageDragRootTrans->gameObject(), 0.2f, Vector3(-t.x, mStageDragRootTrans->localPosition().y, t.z));
  tween->onFinished.clear();
  engine::Ref<GateMapPage> goal(target);
  uikit::EventDelegate::Add(tween->onFinished, engine::Bind(this, [goal](GateMapPopup* self) {
                              if (goal) self->set_CurGateMapPage(goal.get());
                            }));
  _direction = -1;
}

void GateMapPopup::onStageMapDrag(GameObject*, engine::Vector2 delta) {
  if (!_isPress || _direction != -1 || !dragObject) return;
  _direction = std::fabs(delta.x) > std::fabs(delta.y) ? 0 : 1;
  dragObject->set_dragMovement(_direction == 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
  if (_direction == 1) {
    dragObject->restrictWithinPanel = true;
    dragObject->dragEffect = DragableObjectBase::DragEffect::MomentumAndSpring;
    return;
  }
  getPreNearStage(true);
  getNextNearStage(true);
  dragObject->restrictWithinPanel = false;
  dragObject->dragEffect = DragableObjectBase::DragEffect::None;
  if (mStageDragRootTrans) {
    Vector3 p = mStageDragRootTrans->localPosition();
    p.y = 0;
    mStageDragRootTrans->set_localPosition(p);
  }
  SetPageOffsetY(0);
}

void GateMapPopup::onSlide(GameObject*, UIGesture::Directions direct, engine::Vector2) {
  _direct = direct;
  const std::vector<int> pre = getPreNearStage(false);
  const std::vector<int> next = getNextNearStage(false);
  if (direct == UIGesture::Directions::Right && pre.empty()) {
    ToastText(LanguageUtil::Get("NoneStage"));
  } else if (direct == UIGesture::Directions::Left && next.empty()) {
    const PBStageInfo* shown = ShownStage();
    const BattleType kind = shown && shown->battle_type() == 2 ? BattleType::Elite : BattleType::Normal;
    const std::vector<const PBStageInfo*> list = Fb().getStageInfoList(kind);
    for (size_t i = list.size(); i-- > 1;) {
      if (list[i] && !CheckLock(list[i]->id())) break;
    }
  }
}

// ---- The star bar

float GateMapPopup::StarBarX() const {
  if (!mAwardBar) return 0;
  float x = mAwardBar->transform()->localPosition().x;
  if (engine::Transform* bar = mAwardBar->transform()->Find("bar")) x += bar->localPosition().x;
  return x;
}

// The stars of a full bar: the stage's maximum, as the fill uses it (three per
// battle when the record carries none).
float GateMapPopup::StarFullRange() const {
  const PBStageInfo* stage = ShownStage();
  if (stage && stage->star_max() > 0) return static_cast<float>(stage->star_max());
  const int battles = curGateMapPage ? curGateMapPage->data.battle_info_size() : 0;
  return battles > 0 ? 3.0f * static_cast<float>(battles) : 1.0f;
}

void GateMapPopup::UpdateStarAwardStatus() {
  const PBStageInfo* stage = ShownStage();
  if (!curGateMapPage || stage == nullptr || !stage->has_star_award_list() ||
      stage->star_award_list().award_list_size() == 0)
    return;
  const auto& awards = stage->star_award_list().award_list();
  if (mAwardBar) mAwardBar->setValue(stage->star(), stage->star_max());
  if (static_cast<size_t>(awards.size()) != mStarAwardItems.size()) {
    CreateAwards(&awards);
    return;
  }
  const float barX = StarBarX();
  const float width = mAwardBar ? mAwardBar->valueMax : 0;
  const float full = StarFullRange();
  const auto& received = stage->star_award_list().rece_star_award();
  for (size_t i = 0; i < mStarAwardItems.size(); ++i) {
    StageStarAwardItem* item = mStarAwardItems[i].get();
    if (!item) continue;
    const module_battle::PBStarAward& award = awards[static_cast<int>(i)];
    item->transform()->set_localPosition(Vector3(barX + width * static_cast<float>(award.star()) / full, 0, 0));
    item->set_stars(award.star());
    if (stage->star() < item->stars()) {
      item->set_status(StageStarAwardItem::eStatus::Unavaliable);
    } else if (std::find(received.begin(), received.end(), item->stars()) != received.end()) {
      item->set_status(StageStarAwardItem::eStatus::Gotton);
    } else {
      item->set_status(StageStarAwardItem::eStatus::Avaliable);
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("trigger", static_cast<int>(eGuideTrigger::stage_star_award_avaliable));
      bundle->setValue("stageId", mStageId);
      bundle->setValue("stars", item->stars());
      MsgManager::Instance().SendMsg(MsgID::GUIDE_TRIGGER, bundle);
    }
  }
  if (mTotalLabel)
    mTotalLabel->set_text(LanguageUtil::Get("Common_Num1OfNum2", {stage->star(), stage->star_max()}));
}

void GateMapPopup::CreateAwards(const google::protobuf::RepeatedPtrField<module_battle::PBStarAward>* starAwards) {
  if (starAwards == nullptr || !mBoxAwardItem) return;
  engine::Transform* tplParent = mBoxAwardItem->transform()->parent();
  engine::Transform* container = tplParent->Find("starAwardGo");
  if (container == nullptr) {
    GameObject* go = GameObject::Create("starAwardGo", tplParent);
    go->transform()->set_localPosition(Vector3(0, mBoxAwardItem->transform()->localPosition().y, 0));
    go->transform()->set_localRotation(mBoxAwardItem->transform()->localRotation());
    go->transform()->set_localScale(mBoxAwardItem->transform()->localScale());
    container = go->transform();
  }
  for (auto& item : mStarAwardItems) {
    if (!item) continue;
    if (mPool) {
      mPool->AddPoolItem(item.get());
    } else {
      engine::Object::Destroy(item->gameObject());
    }
  }
  mStarAwardItems.clear();
  const float barX = StarBarX();
  const float width = mAwardBar ? mAwardBar->valueMax : 0;
  const float full = StarFullRange();
  for (int i = 0; i < starAwards->size(); ++i) {
    const module_battle::PBStarAward& award = (*starAwards)[i];
    GameObject* go = mPool ? mPool->GetStarItem() : nullptr;
    if (go == nullptr) go = engine::Instantiate(mBoxAwardItem->gameObject());
    go->transform()->SetParent(container, false);
    ButtonBase::Creat(go, "stage_star_box_" + std::to_string(3 * (i + 1)));
    go->transform()->set_localPosition(Vector3(barX + width * static_cast<float>(award.star()) / full, 0, 0));
    go->transform()->set_localRotation(mBoxAwardItem->transform()->localRotation());
    go->transform()->set_localScale(mBoxAwardItem->transform()->localScale());
    go->SetActive(true);
    StageStarAwardItem* item = go->GetComponent<StageStarAwardItem>();
    item->index = i;
    item->data = award;
    item->set_stars(award.star());
    item->onClick = engine::Bind(this, &GateMapPopup::onStarAwardItemClick);
    mStarAwardItems.emplace_back(item);
  }
  UpdateStarAwardStatus();
}

void GateMapPopup::onStarAwardItemClick(StageStarAwardItem* item) {
  if (item == nullptr) return;
  if (item->status() == StageStarAwardItem::eStatus::Avaliable) {
    NetManager::Instance().GameRequest().GetStageStarAward(mStageId, item->stars());
    if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
    return;
  }
  GateBoxItem::PreviewAward(item->data.has_props_list() ? &item->data.props_list() : nullptr, true,
                            item->status() == StageStarAwardItem::eStatus::Gotton);
}
