/*
 * Ends a fight by its type: `FightEnd` reads the start bundle kept by `SetFightData` again, under
 * keys that differ by type, to choose the request, panel or event. So `SetFightData` has to run
 * before `FightEnd`, and `ClearCurrentData` after it. A won campaign fight also arms a watch on
 * the message bus, which its drops, a server error or the next fight start ends.
 */
#include "battle_view/fight_data.h"

#include <cfloat>

#include "battle/rules/fight_manager.h"
#include "battle_view/battle_services.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "arena/module_arena.pb.h"
#include "engine/debug.h"
#include "fight/module_fight.pb.h"
#include "friend/module_friend.pb.h"
#include "battle/module_battle.pb.h"
#include "guild/module_guild.pb.h"
#include "plunder/module_plunder.pb.h"

namespace {
std::unique_ptr<FightData>& Slot() {
  static std::unique_ptr<FightData> instance;
  return instance;
}

// A negative delay picks the overload without one; zero still takes the delayed overload.
void PostFightEnd(BundlePtr bundle, float delay) {
  if (delay < 0)
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, bundle);
  else
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, bundle, delay);
}
}  // namespace

// An error frame in place of a won fight's drops is the server refusing the
// result: the player leaves the fight as a lost one instead of waiting on it.
class PassRefusalWatch final : public IMsgHandler {
 public:
  // The bus was given this object's address, so the handler must come off before the object goes.
  ~PassRefusalWatch() override { Disarm(); }
  void Arm() {
    // A second win before the first answer must not register the handler twice.
    if (armed_) return;
    armed_ = true;
    MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
    MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_START, this);
  }
  void Disarm() {
    if (!armed_) return;
    armed_ = false;
    if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  }
  // Either message ends the watch before anything opens, so one result leads to one popup at most.
  // `FIGHT_START` ends it silently: a later error no longer concerns the old fight.
  void HandleMessage(int msgID, const BundlePtr&) override {
    Disarm();
    if (msgID != MsgID::ON_SERVER_ERROR) return;
    engine::Debug::LogWarning("the server refused the fight's result: the fight is left as lost");
    BattleServices::endActions().OpenPanel(FightData::kLosePopup, nullptr, -1);
  }

 private:
  bool armed_ = false;
};

// Defined here, like the destructor, because the header only forward-declares `PassRefusalWatch`
// and `unique_ptr` needs the full type to delete it.
FightData::FightData() : passWatch_(std::make_unique<PassRefusalWatch>()) {}
FightData::~FightData() = default;

void FightData::PassResultArrived() { passWatch_->Disarm(); }

FightData& FightData::Instance() {
  if (!Slot()) Slot() = std::make_unique<FightData>();
  return *Slot();
}

// Destroys the watch with the record, which also takes it off the bus. References got from
// `Instance()` dangle afterwards.
void FightData::ResetInstance() { Slot().reset(); }

void FightData::SetFightData(BundlePtr bundle, int battleId_, FightData::BattleType type, bool isReplay) {
  fightData = std::move(bundle);
  // Tests the member, since `bundle` is empty after the move. Without an "audioId" the value is
  // 101, not the last fight's.
  mAudioId = fightData && fightData->contains("audioId") ? fightData->getValue<int>("audioId") : 101;
  battleId = battleId_;
  isBattleReplay = isReplay;
  fightType = type;
}

// `fightType` stays, because the scene callback in `FightEntry::EndFight` may compare it after
// this call.
void FightData::ClearCurrentData() {
  decId = loop = Star = mAudioId = battleId = -1;
  fightData = nullptr;
  isBattleReplay = false;
}

void FightData::SetStar(bool isWin, int srcDie, int decDie) {
  int dead = isWin ? srcDie : decDie;
  // A win with 4 own dead gets 1 star, however many the enemy lost; 1 to 3 dead give 2.
  Star = dead < 1 ? 3 : dead <= 3 ? 2 : 1;
}

void FightData::FightEnd(bool isWin, const module_fight::PBFightEndReportList* report, int srcDie, int decDie) {
  SetStar(isWin, srcDie, decDie);
  IFightEndActions& end = BattleServices::endActions();
  // A reference to the member, not a copy: `ClearCurrentData` makes it null, so nothing may read
  // it once the end event is out.
  const BundlePtr& start = fightData;
  switch (fightType) {
    case FightData::BattleType::FirstBattle: {
      auto b = std::make_shared<Bundle>();
      b->setValue("win", false);
      b->setValue("jump", static_cast<int>(BattleFinishJumpTo::ChooseDefaultHero));
      end.DisableCamera();
      PostFightEnd(b, 0);
      break;
    }
    case FightData::BattleType::Normal: {
      end.PassBattle(isWin ? 0 : -1, Star, isWin);
      // Armed for a win only: a loss opens the popup itself below, and a refusal would open a
      // second one.
      if (isWin) passWatch_->Arm();
      if (!isWin) {
        end.OpenPanel(kLosePopup, nullptr, -1);
        auto b45 = std::make_shared<Bundle>();
        b45->setValue("battleId", battleId);
        // The tiny positive delay moves both guide triggers to a later frame, after the lose popup
        // was requested.
        MsgManager::Instance().SendMsg(kGuideLoseNormalChouka, b45, FLT_EPSILON);
        auto b34 = std::make_shared<Bundle>();
        b34->setValue("battleId", battleId);
        MsgManager::Instance().SendMsg(kGuideBattleLose, b34, FLT_EPSILON);
      }
      break;
    }
    case FightData::BattleType::Plunder: {
      // A replay opens the result screen without checking who won. Otherwise the reply's
      // `fight_result` decides, not `isWin`, and a missing reply counts as lost.
      if (isBattleReplay) {
        end.OpenPanel("panels/PlunderResultPopup", nullptr, 0.5f);
      } else if (start) {
        auto res = start->getValue<std::shared_ptr<module_plunder::PBPlunderChallengeResultRes>>("FightData");
        if (res && res->end_report().fight_result() == 1)
          end.OpenPanel("panels/PlunderResultPopup", start, 0);
        else
          end.OpenPanel(kLosePopup, nullptr, 1.0f);
      }
      break;
    }
    case FightData::BattleType::Arena: {
      if (start) {
        auto res = start->getValue<std::shared_ptr<module_arena::PBMsgArenaFightRes>>("res");
        end.OpenPanel(res && res->fight_result() == 1 ? "panels/ArenaResultPopup" : kLosePopup, start, -1);
      }
      break;
    }
    case FightData::BattleType::Active: {
      if (isWin) {
        if (start && start->contains("battle_id"))
          end.ActiveBattlePass(start->getValue<int>("battle_id"), -1, nullptr);
        else
          engine::Debug::Log("is not contains battleId");
      } else {
        end.OpenPanel(kLosePopup, nullptr, 1.0f);
      }
      break;
    }
    case FightData::BattleType::Military:
    case FightData::BattleType::WhereGo: {
      // `WhereGo` sends nothing from the reports, yet it too needs at least one to go on.
      if (report == nullptr || report->end_report_size() == 0) {
        engine::Debug::LogError("FightData::FightEnd - PBFightEndReportList.Count = " +
                                std::to_string(report ? report->end_report_size() : 0));
        break;
      }
      if (fightType == FightData::BattleType::Military)
        end.MilitaryFightEnd(isWin, *report);
      else
        end.WhereGoFightEnd(battleId, isWin);
      break;
    }
    case FightData::BattleType::GuildBoss: {
      // `isWin` plays no part here: the same popup opens either way, and "isKilledBoss" tells it
      // whether the boss fell.
      auto res = start ? start->getValue<std::shared_ptr<module_guild::PBMsgGuildFightRes>>("res") : nullptr;
      if (!res) {
        engine::Debug::LogError("FightData::FightEnd - guild boss fight without its reply");
        break;
      }
      // The win popup reads a stage's drop record: the fight's drop goes in as its drop list.
      auto drop = std::make_shared<module_battle::PBMsgPassBattleDrop>();
      *drop->mutable_battle_drop()->mutable_drop_list() = res->fight_drop();
      auto b = std::make_shared<Bundle>();
      b->setValue("drop", drop);
      b->setValue("isGuildBoss", true);
      b->setValue("BossDamage", static_cast<int64_t>(res->damage()));
      b->setValue("isKilledBoss", res->boss_cur_hp() < 1);
      end.OpenPanel("panels/BattleWinPopup", b, -1);
      break;
    }
    case FightData::BattleType::PalaceFight:
      if (start) end.PalaceFightEnd(start, isWin);
      break;
    case FightData::BattleType::ActiveQingliang: {
      if (!start) break;
      auto extra = std::make_shared<Bundle>();
      // The id picks what is reported: 31 the `loop` count, 32 the damage dealt. Another id sends
      // an empty bundle, and a lost fight reports as well.
      int active = start->getValue<int>("activeBattleId");
      // The rules' count, not the screen's: after a skip the screen has not caught up.
      if (active == 31) extra->setValue("data", loop);
      if (active == 32) extra->setValue("data", CFightManager::Instance().FightResult().SrcKillDamage());
      end.ActiveBattlePass(battleId, active, extra);
      break;
    }
    case FightData::BattleType::Friend: {
      if (start) {
        auto res = start->getValue<std::shared_ptr<module_friend::PBMsgS2CFriendFightRes>>("res");
        if (res && res->end_report().fight_result() == 1)
          end.OpenPanel("panels/friends/FriendFrightResultPopup", start, -1);
        else
          end.OpenPanel(kLosePopup, nullptr, 1.0f);
      }
      break;
    }
    case FightData::BattleType::ServerFight:
    default: PostFightEnd(nullptr, -1); break;
  }
}
