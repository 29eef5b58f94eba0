#include "battle_view/fight_entry.h"

#include <memory>

#include "battle/report/fight_report_provider.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_art.h"
#include "battle_view/fight.h"
#include "battle_view/hud/battle_hud_atlas.h"
#include "widgets/controls/time_scale_manager.h"
#include "core/msg_id.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "ui/prefabs/ui_effect_prefabs.h"

namespace {
constexpr const char* kEnter = "init_battle";
constexpr const char* kLeave = "end_battle";
constexpr const char* kEmptyScene = "empty_scene";
constexpr const char* kFightUIPath = "panels/FightUIPopup";
constexpr int kScreenAheadFrames = 2;

// The entry mask's closing frames are light, the frame the battle scene lands is the fight's
// heaviest: the battle screen's template is built a couple of frames into the mask, once.
class FightScreenAhead : public engine::Behaviour {
 public:
  void Start() override { StartCoroutine(Build(this)); }

 private:
  static engine::Coroutine Build(FightScreenAhead* self) {
    for (int i = 0; i < kScreenAheadFrames; ++i) co_await engine::NextFrame();
    if (engine::Resources::HasPrefab(kFightUIPath) && !engine::Resources::IsPrefabLoaded(kFightUIPath))
      engine::Resources::Load<engine::GameObject>(kFightUIPath);
    engine::Object::Destroy(self->gameObject());
  }
};

void BuildFightScreenAhead() {
  if (!engine::Resources::HasPrefab(kFightUIPath) || engine::Resources::IsPrefabLoaded(kFightUIPath)) return;
  engine::GameObject::Create("FightScreenAhead")->AddComponent<FightScreenAhead>();
}
}  // namespace

FightEntry::FightEntry(IFightEntryHost& host, bool listen) : host_(host), listening_(listen) {
  if (!listen) return;
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_START, this);
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, this);
}

FightEntry::~FightEntry() {
  if (!listening_ || !MsgManager::isInstance()) return;
  MsgManager::Instance().RemoveMsgHandler(this);
}

void FightEntry::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::FIGHT_START) StartFight(bundle);
  if (msgID == MsgID::FIGHT_END) EndFight(bundle);
}

std::string FightEntry::getFightScene(int mapId) {
  engine::Debug::Log("map id : " + std::to_string(mapId));
  switch (mapId) {
    case 10: return "map_zf_01";
    case 12: return "map_cl_01";
    case 13: return "map_ykg_01";
    case 14: return "map_zl_01";
    case 15: return "map_yhy_01";
    case 16: return "map_hg_02";
    case 17: return "map_zhenfu_02";
    default: return "map_hg_01";
  }
}

void FightEntry::ClearFight() {
  host_.ClosePopup(kFightUIPath);
  TimeScaleManager::ChangeTimeScale(1.0f);
  if (Battle3DRoot* root = Battle3DRoot::Instance())
    if (Fight* fight = root->gameObject()->GetComponent<Fight>()) fight->clearFight();
}

void FightEntry::StartFight(const BundlePtr& bundle) {
  // A start while a fight's exit (or another start) swaps the scenes would race its scene loads
  // and lose the fight: it runs once the swap has ended.
  if (Switching()) {
    engine::Debug::LogWarning("fight start waits for the scene change under way");
    waitingStarts_.push_back(bundle);
    return;
  }
  if (!waitingStarts_.empty()) {
    // Their swap never ended (its callbacks were dropped): they belong to a screen gone by.
    engine::Debug::LogWarning("fight starts left by a scene change that never ended are dropped");
    waitingStarts_.clear();
  }
  if (Battle3DRoot::Instance() == nullptr) {
    host_.SetBroadcastEnabled("fight", false);
    StartFightRun(bundle);
    return;
  }
  ClearFight();
  // Leaving the old battle scene takes its root with it.
  engine::Object::Destroy(Battle3DRoot::Instance()->gameObject());
  host_.SetBroadcastEnabled("fight", false);
  host_.ChangeScene(kEmptyScene, [this, bundle, token = BeginSwitch()] {
    switch_.reset();
    StartFightRun(bundle);
    if (!Switching()) EndSwitch();
  });
}

std::shared_ptr<FightEntry::SwitchToken> FightEntry::BeginSwitch() {
  auto token = std::make_shared<SwitchToken>();
  switch_ = token;
  return token;
}

void FightEntry::EndSwitch() {
  switch_.reset();
  if (waitingStarts_.empty()) return;
  BundlePtr next = waitingStarts_.front();
  waitingStarts_.pop_front();
  StartFight(next);
}

void FightEntry::ReadArtAhead() {
  BattleArt::ReadAhead();
  UiEffectPrefabs::ReadAhead();
}

void FightEntry::StartFightRun(const BundlePtr& bundle) {
  if (!bundle) {
    engine::Debug::LogError("fight bundle is null, please check it!!!");
    return;
  }
  auto report = bundle->getValue<std::shared_ptr<IFightReportProvider>>("report");
  if (!report) {
    engine::Debug::LogError("report is null, please check it!!!");
    return;
  }
  // Read on the worker while the battle's scene loads, where the way in did not ask already.
  ReadArtAhead();
  BuildFightScreenAhead();
  int battleId = bundle->contains("battle_id") ? bundle->getValue<int>("battle_id") : -1;
  bool isReplay = bundle->contains("isReplay") && bundle->getValue<bool>("isReplay");
  FightData::BattleType type = FightData::BattleType::Normal;
  if (bundle->contains("fightType")) {
    // Senders store the type as the enumeration or as its number.
    int number = bundle->getValue<int>("fightType");
    type = number != 0 ? static_cast<FightData::BattleType>(number) : bundle->getValue<FightData::BattleType>("fightType");
  }
  FightData::Instance().SetFightData(bundle, battleId, type, isReplay);
  host_.ShowLoading(kEnter);
  IFightEntryHost& host = host_;
  host_.CloseScreen(kEnter, [this, &host, report, type, token = BeginSwitch()] {
    // The battle screen's atlas is read under the mask, not with the screen in the scene's frame.
    battle_hud::Atlas();
    host.SetMainUIVisible(false);
    host.ShowAllHidenPopups();
    host.ChangeScene(getFightScene(report->mapId()), [this, &host, report, type, token] {
      BeforeFightDo(host, type);
      host.HideAllPopups();
      host.PanelVisible(false);
      auto screen = std::make_shared<Bundle>();
      screen->setValue("battle_id", FightData::Instance().battleId);
      screen->setValue("report", report);
      host.ShowPopup(kFightUIPath, screen);
      // The battle scene's root carries the fight flow.
      Battle3DRoot* root = Battle3DRoot::Instance() ? Battle3DRoot::Instance() : Battle3DRoot::Create();
      Fight* fight = root->gameObject()->GetComponent<Fight>();
      // The battle scene is in place: a start that waited replaces this fight from here.
      if (fight == nullptr) {
        engine::Debug::LogError("the battle scene has no fight flow: the fight cannot start");
        EndSwitch();
        return;
      }
      fight->InitFightData(report, [&host] {
        host.ShowFirstSkip(FightData::Instance().fightType == FightData::BattleType::FirstBattle);
        host.EndLoading(kEnter);
        host.OpenScreen(kEnter);
      });
      EndSwitch();
    });
  });
}

void FightEntry::BeforeFightDo(IFightEntryHost& host, FightData::BattleType type) {
  if (type == FightData::BattleType::Normal || type == FightData::BattleType::Active || type == FightData::BattleType::ActiveQingliang)
    host.ClosePopup("panels/GateInfoPopup");
}

void FightEntry::EndFight(const BundlePtr& bundle) {
  host_.ShowFirstSkip(false);
  engine::Debug::LogWarning("EndFight is run!!!");
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr) {
    engine::Debug::LogWarning("Fight Scene Is Allready Clear!!!");
    return;
  }
  host_.ResetPalaceDelayFlags();
  ClearFight();
  auto jump = BattleFinishJumpTo::None;
  if (bundle && bundle->contains("jump")) jump = static_cast<BattleFinishJumpTo>(bundle->getValue<int>("jump"));
  root->gameObject()->SetActive(false);
  FightData::BattleType type = FightData::Instance().fightType;
  if (type != FightData::BattleType::FirstBattle) host_.ShowLoading(kLeave);
  engine::Ref<Battle3DRoot> rootRef(root);
  host_.CloseScreen(kLeave, [this, jump, bundle, type, rootRef, token = BeginSwitch()] {
    // The empty scene replaces the battle scene and its root.
    // the leave goes on even when the root is gone
    if (rootRef) engine::Object::Destroy(rootRef->gameObject());
    host_.ChangeScene(kEmptyScene, [this, jump, bundle, type, token] {
      engine::Debug::LogWarning("Fight Scene Clear End!!!");
      if (jump != BattleFinishJumpTo::WorldMap && jump != BattleFinishJumpTo::Military &&
          jump != BattleFinishJumpTo::ChooseDefaultHero)
        host_.ShowAllHidenPopups();
      host_.PanelVisible(true);
      if (jump == BattleFinishJumpTo::None && FightData::Instance().fightType == FightData::BattleType::PalaceFight)
        host_.TryPlayMusic("audio/music/hougong");
      EndFightJumpTo(jump, bundle);
      host_.SetBroadcastEnabled("fight", true);
      // The screen the fight started from gets its interface back (the start hid it); a jump to
      // another screen leaves that to the screen it opens.
      if (jump != BattleFinishJumpTo::WorldMap && jump != BattleFinishJumpTo::Military &&
          jump != BattleFinishJumpTo::ChooseDefaultHero)
        host_.SetMainUIVisible(true);
      if (type != FightData::BattleType::FirstBattle) host_.EndLoading(kLeave);
      host_.OpenScreen(kLeave);
      EndSwitch();
    });
  });
  FightData::Instance().ClearCurrentData();
}

// The team screen of a page (`HeroTeamType`), in place of the stage map.
void FightEntry::ShowTeamFromMap(int type, bool firstPosition) {
  host_.ClosePopup("panels/GateMapPopup");
  auto b = std::make_shared<Bundle>();
  if (firstPosition) b->setValue("teamPos", 0);
  b->setValue("type", type);
  host_.ShowPopup("panels/HeroTeamPopup", b);
}

void FightEntry::EndFightJumpTo(BattleFinishJumpTo jump, const BundlePtr& bundle) {
  switch (jump) {
    case BattleFinishJumpTo::ChouKa: host_.ShopGetInfo(1, 7); break;
    case BattleFinishJumpTo::Army: ShowTeamFromMap(1, true); break;
    case BattleFinishJumpTo::Equip: ShowTeamFromMap(2, false); break;
    case BattleFinishJumpTo::WorldMap: host_.ChangePanel("panels/HeDengPanel", nullptr); break;
    case BattleFinishJumpTo::Military: MsgManager::Instance().SendMsg(MILITARY_REENTER); break;
    case BattleFinishJumpTo::ChooseDefaultHero: {
      host_.StartStatistic(20, "FIRSTBATTLE_FINISH");
      bool noAni = bundle && bundle->contains("ani") && !bundle->getValue<bool>("ani");
      BundlePtr b;
      if (!noAni) {
        b = std::make_shared<Bundle>();
        b->setValue("ani", true);
      }
      host_.ChangePanel("panels/ChooseDefaultHeroPanel", b);
      break;
    }
    case BattleFinishJumpTo::WhereGo:
      // This jump needs the end bundle; without one there is nothing to refresh.
      if (bundle) host_.WhereGoRefreshMap(bundle->getValue<bool>("finish"));
      else engine::Debug::LogError("WhereGo jump without its bundle");
      break;
    case BattleFinishJumpTo::Team:
      host_.ClosePopup("panels/GateInfoPopup");
      host_.ShowPopup("panels/HeroTeamPopup", nullptr);
      break;
    case BattleFinishJumpTo::GemInlay: ShowTeamFromMap(3, true); break;
    case BattleFinishJumpTo::None:
    case BattleFinishJumpTo::Plunder:
    default: break;
  }
}
