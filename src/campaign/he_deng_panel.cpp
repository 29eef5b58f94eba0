/*
 * Builds the campaign screen and its pond scene as prefabs, and keeps the screen in step with the
 * player's stage data. The stage list of the chosen kind goes from Fb() into mStages and through
 * SetStage to HeTangManager, which makes the lanterns; the manager reports back over the message
 * bus, and HandleMessage turns its messages into star text and visibility. The first opening fills
 * the pond from initialize, a later enabling from OnSceneReady. A newly unlocked stage waits in
 * mJumpStageId and mIsCanJump until TO_NEXT_STAGE or the next scene load sends the camera to it.
 */
#include "campaign/he_deng_panel.h"

#include "campaign/he_tang_manager.h"
#include "campaign/prefab_parts.h"
#include "campaign/stage_info_popup.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "hud/money_bar.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "prefab_kit/stand_in_model.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "ui/prefabs/framework_prefabs.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/ui_radio_button.h"
#include "world/scene_manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A status is a set of bits: 9 means both open (1) and condition met (8). Test it with a mask, not
// by equality.
constexpr int kStatusOpen = 1;
constexpr int kStatusConditionMet = 8;
// Compared with the number in a record's battle_type(), which is kept apart from the BattleType
// enum.
constexpr int kEliteRecordType = 2;

using campaign_parts::Fb;

using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::Overflow;

// The child names are a contract: Start and HandleMessage look up "Top", "Center" and "Bottom",
// and SetStar looks up "TextStars", "Star" and "TextLock" under StarGo. After a rename here the
// lookup finds nothing and that part is skipped without an error.
GameObject* BuildScreen() {
  GameObject* root = GameObject::Create("HeDengPanel");
  auto* panel = root->AddComponent<HeDengPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  GameObject* top = Child("Top", root, {0, 440, 0});
  GameObject* center = Child("Center", root);
  GameObject* bottom = Child("Bottom", root, {0, -420, 0});
  panel->mBtnBack = Button("BtnBack", top, {-270, 0, 0}, 80, 80, "btn_back", 3);
  GameObject* star = Child("StarGo", center, {0, 300, 0});
  // The lock text may overlap the star count and icon, because SetStar shows either the one or the
  // other.
  Label("TextLock", star, {0, 0, 0}, {.width = 200, .fontSize = 20, .overflow = Overflow::ShrinkContent});
  Label("TextStars", star, {20, 0, 0}, {.width = 120, .fontSize = 22, .overflow = Overflow::ShrinkContent});
  auto* starSprite = Child("Star", star, {-40, 0, 0})->AddComponent<uikit::UISprite>();
  starSprite->SetDimensions(32, 32);
  starSprite->set_spriteName("icon_star");
  panel->mStarGo = star;
  panel->mStageNameLabel =
      Label("StageName", center, {0, 350, 0}, {.width = 300, .fontSize = 28, .overflow = Overflow::ShrinkContent});
  panel->buttonPrevious = Button("BtnPrevious", center, {-260, 0, 0}, 80, 120, "btn_arrow_left", 3);
  panel->buttonNext = Button("BtnNext", center, {260, 0, 0}, 80, 120, "btn_arrow_right", 3);
  GameObject* normal = Button("NormalFB", bottom, {-120, 0, 0}, 180, 70, "tab_normal", 3);
  GameObject* elite = Button("EliteFB", bottom, {120, 0, 0}, 180, 70, "tab_elite", 3);
  for (GameObject* tab : {normal, elite}) {
    auto* radio = tab->AddComponent<UIRadioButton>();
    radio->group = "HeDengTabs";
  }
  panel->mNormalFB = normal;
  panel->mEliteFB = elite;
  panel->mBtnStoryReview = Button("BtnStoryReview", bottom, {260, 0, 0}, 80, 80, "btn_story_review", 3);
  return root;
}

// The pond: a camera with its look-up clip and a touch area behind the
// lanterns, three lantern templates and the circling effect.
GameObject* BuildScene() {
  GameObject* root = GameObject::Create(HeDengPanel::kScene);
  GameObject* pond = Child("Pond", root);
  GameObject* cameraGo = Child("Camera", pond, {0, 12, 18});
  // The tilt belongs with the camera offset (0, 6, 4) in HeTangManager::SetFocusHeDeng: 6 / 4 =
  // 1.5 is the tangent of 56.3 degrees, so from there the view is centred on the lantern's origin.
  // Change one and the other has to follow.
  cameraGo->transform()->set_localEulerAngles({56.3f, 180.0f, 0});
  // The scene's camera draws before the UI's (a screenshot renders the cameras by depth): a
  // popup over the pond, a comic say, is then in the picture of the whole screen.
  cameraGo->AddComponent<engine::Camera>()->depth = -1;
  auto* touchCamera = cameraGo->AddComponent<uikit::UICamera>();
  touchCamera->eventType = uikit::UICamera::EventType::World_3D;
  // The mask has one bit set, so a collider must be on kSceneTouchLayer to get touches. The touch
  // area and the lantern templates are both put there below.
  touchCamera->eventReceiverMask = 1 << FrameworkPrefabs::kSceneTouchLayer;
  auto* animation = cameraGo->AddComponent<engine::Animation>();
  animation->AddClip(engine::AnimationClip::Create(HeTangManager::kLookClip, 1.0f), HeTangManager::kLookClip);
  // The clip must not start by itself: HeTangManager samples or plays it at chosen moments, and
  // its Awake records the camera's resting pose.
  animation->set_playAutomatically(false);
  // Drags anywhere off a lantern turn the view; lanterns are nearer, so taps reach them first.
  GameObject* touch = Child("TouchArea", cameraGo, {0, 0, 30});
  // As a child of the camera, the sheet stays 30 units in front of it wherever the camera flies or
  // turns.
  touch->AddComponent<engine::BoxCollider>()->size = {200, 200, 0.1f};
  touch->set_layer(FrameworkPrefabs::kSceneTouchLayer);
  GameObject* flowers = Child("Flowers", pond);
  flowers->AddComponent<uikit::UIPanel>();
  auto* manager = root->AddComponent<HeTangManager>();
  manager->cameraGo = cameraGo;
  manager->flowersRoot = flowers;
  GameObject* lanterns = Child("Lanterns", pond);
  // The lanterns' three colours; the stage's name stands above its lantern.
  const engine::Color kLanternColors[] = {{0.9f, 0.3f, 0.22f, 1}, {0.35f, 0.55f, 0.9f, 1}, {0.95f, 0.78f, 0.3f, 1}};
  int colour = 0;
  // The order matters: a stage's heDengColor counts from 1 into this list, so 2 picks "hedeng_2".
  // A new colour goes at the end, with its entry in kLanternColors, which is read in step.
  for (const char* name : {"hedeng_1", "hedeng_2", "hedeng_3"}) {
    GameObject* tpl = Child(name, lanterns);
    tpl->AddComponent<engine::BoxCollider>()->size = {1.5f, 2.0f, 1.5f};
    tpl->set_layer(FrameworkPrefabs::kSceneTouchLayer);
    prefab_kit::ModelStyle style;
    style.size = {1.1f, 1.3f, 1.1f};
    style.walls = kLanternColors[colour++];
    style.roofHeight = 0.35f;
    style.roof = {0.75f, 0.6f, 0.3f, 1};
    prefab_kit::Model("Model", tpl, {}, style);
    GameObject* offset = Child("offset", tpl, {0, 1.9f, 0});
    offset->AddComponent<uikit::UIPanel>();
    // The clones in HeTangManager::AddLantern get their GateNode from here; the name label hangs
    // under offset.
    tpl->AddComponent<GateNode>()->offset = offset;
    manager->_hedeng_prefabs.emplace_back(tpl);
  }
  manager->_hedeng_eff = Child("hedeng_eff", pond);
  return root;
}

// The kind may have been stored as a BattleType or as a plain int, so the stored type is checked
// before reading. A bundle without the key means Normal.
BattleType KindOfBundle(const Bundle& bundle) {
  if (!bundle.contains("battleType")) return BattleType::Normal;
  if (const std::type_info* type = bundle.getTypeOf("battleType"); type && *type == typeid(BattleType))
    return bundle.getValue<BattleType>("battleType");
  return static_cast<BattleType>(bundle.getValue<int>("battleType"));
}

}  // namespace

// Copies the eight references that BuildScreen fills and nothing else of this class, so a copy
// starts with no stages, no pending jump and mStarted false. A new prefab reference has to be
// added here and in VisitRefs.
HeDengPanel::HeDengPanel(const HeDengPanel& o)
    : PanelBase(o), IMsgHandler(o),
      mBtnBack(o.mBtnBack),
      mNormalFB(o.mNormalFB),
      mEliteFB(o.mEliteFB),
      mStarGo(o.mStarGo),
      mStageNameLabel(o.mStageNameLabel),
      mBtnStoryReview(o.mBtnStoryReview),
      buttonNext(o.buttonNext),
      buttonPrevious(o.buttonPrevious) {}

// Repeats the removal done in OnDestroy, so that the bus keeps no pointer to a panel deleted
// without it.
HeDengPanel::~HeDengPanel() { MsgManager::Instance().RemoveMsgHandler(this); }

void HeDengPanel::RegisterPrefabs() {
  engine::Resources::RegisterPrefab(kPath, BuildScreen);
  engine::Resources::RegisterPrefab(std::string(SceneManager::SCENE_PERFAB_PATH) + kScene, BuildScene);
}

bool HeDengPanel::Loaded() { return static_cast<bool>(s_live); }

void HeDengPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mBtnBack);
  v.Visit(mNormalFB);
  v.Visit(mEliteFB);
  v.Visit(mStarGo);
  v.Visit(mStageNameLabel);
  v.Visit(mBtnStoryReview);
  v.Visit(buttonNext);
  v.Visit(buttonPrevious);
}

// A lone stage is returned whatever its status. Otherwise the last open entry in list order wins,
// not the highest id: ids 1, 2, 3 with statuses 1, 9, 8 give 2, since 8 lacks the open bit.
int HeDengPanel::getLastStageId(BattleType batType) {
  const std::vector<const module_battle::PBStageInfo*> list = Fb().getStageInfoList(batType);
  if (list.size() == 1 && list[0] != nullptr) return list[0]->id();
  int last = -1;
  for (const module_battle::PBStageInfo* s : list) {
    // A negative status has to be dropped before the mask test: -1 has all its bits set and would
    // pass as open.
    if (s == nullptr || s->status() < 0) continue;
    if ((s->status() & kStatusOpen) != 0) last = s->id();
  }
  return last;
}

// The tabs are wired here, ahead of the other buttons, which wait for Start.
void HeDengPanel::Awake() {
  s_live = this;
  if (mNormalFB) uikit::UIEventListener::Get(mNormalFB.get())->onClick = engine::Bind(this, &HeDengPanel::onNormal);
  if (mEliteFB) uikit::UIEventListener::Get(mEliteFB.get())->onClick = engine::Bind(this, &HeDengPanel::onElite);
}

// Start sets mStarted after the first enabling, so the copy taken here tells OnSceneReady whether
// this is a first opening or a return. The copy and the raised init count must both be in place
// before ChangeScene receives the callback that relies on them.
void HeDengPanel::OnEnable() {
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_BOTTOM);
  increaseInitCount();
  mStartedBeforeEnable = mStarted;
  SceneManager::ChangeScene<int>(kScene, engine::Bind(this, &HeDengPanel::OnSceneReady), 0);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(kMusic);
}

// With the counter at 20, the twentieth Update does the Load; after that the first test fails and
// the counter rests at 0.
void HeDengPanel::Update() {
  // A gate tapped on the map opens the stage information: its prefab, built on
  // first use, took most of that tap's frame. It is built while the player looks
  // at the pond instead (once; a later Load finds it).
  if (mInfoAheadFrames > 0 && --mInfoAheadFrames == 0) engine::Resources::Load<GameObject>(GateInfoPopup::kPath);
}

void HeDengPanel::Start() {
  if (engine::Transform* topRoot = transform()->Find("Top")) {
    mMoneyBar = NewMoneyBar::Create(topRoot);
    if (mMoneyBar) {
      mMoneyBar->SetMoneyCells(MCType::energy, MCType::silver, MCType::gold);
      mMoneyBar->ShowBar();
    }
  }
  // The step buttons look up the manager at each click instead of keeping a pointer, because it
  // lives in the pond scene and can be absent or replaced while the panel stays.
  if (buttonNext)
    uikit::UIEventListener::Get(buttonNext.get())->onClick = [](GameObject*) {
      if (HeTangManager* m = HeTangManager::Instance()) m->Next();
    };
  if (buttonPrevious)
    uikit::UIEventListener::Get(buttonPrevious.get())->onClick = [](GameObject*) {
      if (HeTangManager* m = HeTangManager::Instance()) m->Previous();
    };
  if (mBtnBack) uikit::UIEventListener::Get(mBtnBack.get())->onClick = engine::Bind(this, &HeDengPanel::Back);
  MsgManager& bus = MsgManager::Instance();
  for (int id : {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::AREA_MAP_DATA, MsgID::UPDATE_AREA_MAP, MsgID::TO_NEXT_STAGE,
                 MsgID::VIEW_HEDENG_STAR, MsgID::HIDE_HEDENG_PANEL})
    bus.AddMsgHandler(id, this);
  PanelBase::Start();
  // Set last, so that an enabling before this point still counts as the first.
  mStarted = true;
}

void HeDengPanel::OnDestroy() {
  MsgManager::Instance().RemoveMsgHandler(this);
  // A newer panel may already have put itself in s_live from its Awake; the older one must not
  // clear that.
  if (s_live.get() == this) s_live = nullptr;
}

// Picks kind and stage from the bundle. A positive stage_id decides the kind through its record,
// and an unknown stage counts as Normal. With stage_id missing, zero or negative, the bundle's
// battleType decides. Only -1 is later replaced by the last open stage; a 0 is passed on as it is.
void HeDengPanel::initialize(const BundlePtr& bundle) {
  mIsEnterStage = bundle && bundle->getValue<bool>("enter_stage");
  BattleType kind = BattleType::Normal;
  if (bundle && bundle->contains("stage_id")) {
    mCurrentStageId = bundle->getValue<int>("stage_id");
    if (mCurrentStageId > 0) {
      const module_battle::PBStageInfo* record = Fb().getStageInfoByStageId(mCurrentStageId);
      kind = record && record->battle_type() == kEliteRecordType ? BattleType::Elite : BattleType::Normal;
    } else {
      kind = KindOfBundle(*bundle);
    }
  } else {
    mCurrentStageId = -1;
    if (bundle) kind = KindOfBundle(*bundle);
  }
  mBattleType = kind;
  // For a kind other than these two the current tab stays as it was.
  if (kind == BattleType::Elite) {
    mCurrentEnterTab = mEliteFB;
  } else if (kind == BattleType::Normal) {
    mCurrentEnterTab = mNormalFB;
  }
  SelectTab(mCurrentEnterTab.get());
  if (mBtnStoryReview)
    uikit::UIEventListener::Get(mBtnStoryReview.get())->onClick = [](GameObject*) {
      hud::OpenPopup(kStoryReviewPath, nullptr);
    };
  // Balanced by decreaseOnStartCount in SetStage, which runs just below or, when the list is still
  // empty, from the AREA_MAP_DATA case.
  increaseOnStartCount();
  std::vector<const module_battle::PBStageInfo*> stages = Fb().getStageInfoList(mBattleType);
  if (!stages.empty()) {
    mStages = std::move(stages);
    if (mCurrentStageId == -1) mCurrentStageId = getLastStageId(mBattleType);
    SetStage(mStages, mCurrentStageId);
  } else {
    NetManager::Instance().GameRequest().GetAreaInfo(1);
  }
}

// Sets both tabs, so the old one is cleared in the same pass; a null tab unchecks both.
void HeDengPanel::SelectTab(GameObject* tab) {
  for (GameObject* t : {mNormalFB.get(), mEliteFB.get()}) {
    if (t == nullptr) continue;
    if (auto* radio = t->GetComponent<UIRadioButton>()) radio->set_isChecked(t == tab);
  }
}

// Hands the stages to the manager, which rebuilds all lanterns and focuses cur_id. The font must
// be set before CreateHeDeng, since a lantern takes it when its label is made, and currentStageId
// before set_status, which sends that id with the star message.
void HeDengPanel::SetStage(const std::vector<const module_battle::PBStageInfo*>& stages, int cur_id) {
  const bool enter = mIsEnterStage;
  // Read once and cleared, so that the automatic entry happens for one build; a later tab change
  // just shows the lanterns.
  mIsEnterStage = false;
  if (HeTangManager* manager = HeTangManager::Instance()) {
    if (!manager->uFont && mStageNameLabel) manager->uFont = mStageNameLabel->trueTypeFont();
    manager->currentStageId = cur_id;
    manager->set_status(camera_status::em_pause);
    manager->CreateHeDeng(&stages, enter);
  }
  decreaseOnStartCount();
  TabBase* tab = gameObject()->GetOrAddComponent<TabBase>();
  tab->SetTabKey(kPath, static_cast<int>(mBattleType));
}

// mStages holds plain pointers to records the panel does not own, so the handlers read the list
// afresh before passing it on.
void HeDengPanel::ReloadStages() { mStages = Fb().getStageInfoList(mBattleType); }

void HeDengPanel::onNormal(GameObject* go) {
  // A tap on the chosen tab stops here; going on would destroy and rebuild the same lanterns and
  // reset the camera.
  if (go == mCurrentEnterTab.get()) return;
  mCurrentEnterTab = go;
  SelectTab(go);
  mBattleType = BattleType::Normal;
  ReloadStages();
  mCurrentStageId = getLastStageId(mBattleType);
  SetStage(mStages, mCurrentStageId);
}

void HeDengPanel::onElite(GameObject* go) {
  if (go == mCurrentEnterTab.get()) return;
  mCurrentEnterTab = go;
  SelectTab(go);
  mBattleType = BattleType::Elite;
  ReloadStages();
  mCurrentStageId = getLastStageId(mBattleType);
  SetStage(mStages, mCurrentStageId);
}

// Fills the name and star box for one stage. The manager triggers it at every status change, so
// show false also comes here: it refreshes the texts but leaves the box's own visibility alone.
void HeDengPanel::SetStar(const module_battle::PBStageInfo* info, bool show) {
  if (info == nullptr) return;
  StageConfig* table = ConfigTable<StageConfig>();
  const StageConfigData* row = table ? table->getStageConfigData(info->id()) : nullptr;
  if (mStageNameLabel) mStageNameLabel->set_text(row ? row->name : std::string());
  if (!mStarGo) return;
  if (show) mStarGo->SetActive(true);
  const bool open = (info->status() & kStatusOpen) != 0;
  engine::Transform* stars = mStarGo->transform()->Find("TextStars");
  engine::Transform* star = mStarGo->transform()->Find("Star");
  engine::Transform* lock = mStarGo->transform()->Find("TextLock");
  if (stars) {
    if (auto* label = stars->GetComponent<uikit::UILabel>())
      label->set_text(std::to_string(info->star()) + "/" + std::to_string(info->star_max()));
    stars->gameObject()->SetActive(open);
  }
  if (star) star->gameObject()->SetActive(open);
  if (lock) {
    lock->gameObject()->SetActive(!open);
    if (auto* label = lock->GetComponent<uikit::UILabel>()) {
      label->set_width(200);
      if (!open) {
        // The tip is shown while the stage's condition is unmet. Status 0 with a lockTip gives the
        // tip; status 8 with the same row gives the level text, as the level is what remains.
        // Without a row the level shown is 0.
        const bool levelText = (info->status() & kStatusConditionMet) != 0 || !row || row->lockTip.empty();
        label->set_text(levelText ? LanguageUtil::Get("Pvp_Lock_Level", {row ? row->unlockLevel : 0}) : row->lockTip);
      }
    }
  }
}

// Adds lanterns for stages that have just appeared and remembers where to jump. Ids outside the
// shown kind are absent from byId and are skipped. If 5 and 6 both qualify, both get lanterns and
// 6 becomes the target, as the last one wins.
void HeDengPanel::OnNewStages(const std::vector<int32_t>& ids) {
  const std::map<int32_t, const module_battle::PBStageInfo*> byId = Fb().getStageInfoDict(mBattleType);
  ReloadStages();
  HeTangManager* manager = HeTangManager::Instance();
  for (int32_t id : ids) {
    auto it = byId.find(id);
    if (it == byId.end() || it->second == nullptr || it->second->battle_type() != 1) continue;
    if (manager) manager->CreateHeDeng(*it->second);
    // Stored even without a manager, so that OnSceneReady can make the jump once the pond is back.
    mJumpStageId = id;
  }
  if (mJumpStageId >= 0) {
    mIsCanJump = true;
    MsgManager::Instance().SendMsg(MsgID::STAGE_UNLOCK);
  }
}

// Without a manager or a valid target the pending jump is left untouched. Otherwise it is used up,
// and the camera flies there without entering the stage.
void HeDengPanel::OnToNextStage() {
  HeTangManager* manager = HeTangManager::Instance();
  if (manager == nullptr || mJumpStageId < 1 || !mIsCanJump) return;
  mIsCanJump = false;
  manager->MoveToGate(mJumpStageId, false);
  mJumpStageId = -1;
}

void HeDengPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::UPDATE_ROLE_BASE_INFO:
      if (mMoneyBar) mMoneyBar->ShowBar();
      break;
    case MsgID::AREA_MAP_DATA:
      // The list can still be empty after a reply; then the lanterns already on the pond are left
      // alone.
      ReloadStages();
      if (mStages.empty()) {
        engine::Debug::LogError("stage num is 0");
        break;
      }
      mCurrentStageId = getLastStageId(mBattleType);
      SetStage(mStages, mCurrentStageId);
      break;
    case MsgID::UPDATE_AREA_MAP:
      if (bundle) OnNewStages(bundle->getValue<std::vector<int32_t>>("new_stages"));
      break;
    case MsgID::TO_NEXT_STAGE: OnToNextStage(); break;
    case MsgID::VIEW_HEDENG_STAR:
      if (bundle && bundle->contains("stageId"))
        SetStar(Fb().getStageInfoByStageId(bundle->getValue<int>("stageId")), bundle->getValue<bool>("view"));
      break;
    case MsgID::HIDE_HEDENG_PANEL:
      if (bundle && bundle->contains("view")) {
        // The three groups are switched rather than the root, so the panel stays enabled, keeps
        // receiving messages and does not run OnEnable again when shown.
        const bool view = bundle->getValue<bool>("view");
        for (const char* name : {"Bottom", "Center", "Top"})
          if (engine::Transform* t = transform()->Find(name)) t->gameObject()->SetActive(view);
      }
      break;
    default: break;
  }
}

// On a first opening initialize looks after the stages, so this just lowers the init count. On a
// return it rebuilds the pond and either carries out a pending jump or settles on the last open
// stage.
void HeDengPanel::OnSceneReady() {
  if (!mStartedBeforeEnable) {
    decreaseInitCount();
    return;
  }
  ReloadStages();
  HeTangManager* manager = HeTangManager::Instance();
  if (manager && mJumpStageId > 0 && mIsCanJump) {
    // During the guide the new stage is focused at once, with no flight, and the jump stays
    // pending for TO_NEXT_STAGE.
    if (campaign_parts::Guiding()) {
      SetStage(mStages, mJumpStageId);
      manager->SetToEnterStatus();
      return;
    }
    mIsCanJump = false;
    // The lanterns must exist before MoveToGate, which finds its target by stage id. The flight
    // starts at the old stage and, with true, enters the new one on arrival.
    SetStage(mStages, mCurrentStageId);
    manager->MoveToGate(mJumpStageId, true);
    mJumpStageId = -1;
    decreaseInitCount();
    return;
  }
  mCurrentStageId = getLastStageId(mBattleType);
  SetStage(mStages, mCurrentStageId);
  if (manager) manager->SetToEnterStatus();
  decreaseInitCount();
}

void HeDengPanel::Back(GameObject*) { hud::OpenScreen(kTownPath, nullptr); }

// The back key takes the same route as BtnBack.
bool HeDengPanel::onBackKey() {
  Back(nullptr);
  return true;
}
