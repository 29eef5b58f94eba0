/*
 * Runs one wave between two squares, a step at a time. InitFight binds the squares, then each
 * RequestCommand opens a fresh step message, checks for the wave's end, and lets one queued super
 * skill or else the next common action write its units through SetCommand. AddCommadAll has to
 * follow a step that should be kept, since the next RequestCommand replaces the pending message.
 * conList holds the pushed super skills and outlives a loop, while comList with comHead is the
 * turn order of the current loop only.
 */
#include "battle/rules/fight_logic.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/rules/battle_log.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/fight_process.h"
#include "battle/rules/square.h"

namespace {

// Used while a fight logic has no manager (tests of single actions).
IDiceSource& FallbackDice() {
  // One generator shared by every fight logic without a manager, so its draws depend on what
  // earlier ones took.
  static SeededDice dice(0x5EED);
  return dice;
}

}  // namespace

CFightLogic::CFightLogic(CFightManager* owner) : owner_(owner) {
  comList.reserve(LIST_MAX_COUNT);
  conList.reserve(LIST_MAX_COUNT);
  super_served_.reserve(LIST_MAX_COUNT);
  ClearFight();
}

CFightLogic::~CFightLogic() = default;

IDiceSource& CFightLogic::Dice() const { return owner_ ? owner_->Dice() : FallbackDice(); }

int CFightLogic::BreakDefCoeff() const { return owner_ ? owner_->BreakDefCoeff() : 0; }

// Step and report messages have to come from the same arena, so that AddCommadAll can hand a step
// over by pointer.
google::protobuf::Arena* CFightLogic::Arena() {
  if (owner_) return &owner_->Arena();
  if (!own_arena_) own_arena_ = std::make_unique<google::protobuf::Arena>();
  return own_arena_.get();
}

// Everything reset here counts per step: the repeat allowance, the skill depth and the stack of
// running actions. pending_cmd_ and action_cmd_ start as the same message; the first is what
// AddCommadAll hands over, the second is where units are written.
void CFightLogic::NewStep() {
  pending_cmd_ = google::protobuf::Arena::CreateMessage<module_fight::PBCmdAct>(Arena());
  action_cmd_ = pending_cmd_;
  repeat_used_ = false;
  skill_depth_ = 0;
  frames_.clear();
  passive_depth_ = 0;
}

void CFightLogic::ClearFight() {
  wave_over_ = false;
  loop = 0;
  loopBegin = true;
  comList.clear();
  comHead = 0;
  conList.clear();
  super_served_.clear();
  src_square = dec_square = nullptr;
  src_square_report = dec_square_report = nullptr;
  // Frees the messages of the last fight, so report_cmd_ and the step pointers dangle until the
  // lines below create new ones. A manager's arena is not reset here.
  if (!owner_) own_arena_.reset();
  report_cmd_ = google::protobuf::Arena::CreateMessage<module_fight::PBCmdActAll>(Arena());
  NewStep();
  src_client_square_report.Clear();
  dec_client_square_report.Clear();
}

int CFightLogic::InitFight(CSquare* src, const module_fight::PBSquareReport* src_report, CSquare* dec,
                           const module_fight::PBSquareReport* dec_report, bool flag) {
  // Has to come before the squares are bound, because it sets them to null.
  ClearFight();
  if (src) src->ClearFight();
  if (dec) dec->ClearFight();
  src_square = src;
  dec_square = dec;
  src_square_report = src_report;
  dec_square_report = dec_report;
  isplot = flag;
  // Units of the init passives go into a step that the first step replaces.
  if (src) src->SquareBeginEvent(*this, dec);
  if (dec) dec->SquareBeginEvent(*this, src);
  // Filled after both begin events, so whatever those change on the heroes is already in place.
  if (src && src_report) src->GetClientSquarePB(*src_report, src_client_square_report);
  if (dec && dec_report) dec->GetClientSquarePB(*dec_report, dec_client_square_report);
  return 0;
}

Ret CFightLogic::RequestCommand(const module_fight::PBCmdAct*& pbMsg) {
  NewStep();
  // Set before the checks, so the caller gets a valid, empty step even when Ret::Error is
  // returned.
  pbMsg = action_cmd_;
  if (!src_square || !dec_square) {
    battle_log::Error("fight step asked for without a wave");
    return Ret::Error;
  }
  // The wave's end was applied once (healing, anger, its end report and loops); a second would repeat it.
  if (wave_over_) {
    battle_log::Error(std::string("fight step asked for after the wave ended (") + RetName(fight_result_) +
                      "); it is refused");
    return Ret::Error;
  }
  // Entries left in comList mean the loop is still running. A new wave starts with an empty list,
  // so its first step opens loop 1.
  if (comHead < comList.size()) {
    loopBegin = false;
  } else {
    loopBegin = true;
    ++loop;
    SetCommonAcList();
  }
  // The source is tested first, so a wave in which both squares are lost counts as a loss.
  if (src_square->isLost()) {
    fight_result_ = Ret::Lose;
    wave_over_ = true;
    return Ret::Lose;
  }
  if (dec_square->isLost()) {
    // Writes its healing and anger units into the current step, so a winning step need not be
    // empty.
    FightEnd(Ret::Win);
    wave_over_ = true;
    return Ret::Win;
  }
  // The limit itself is not fought: with loop_max 30, loops 1 to 29 are played and the first step
  // of loop 30 is a loss, unless a square was already lost.
  if (loop >= loop_max) {
    fight_result_ = Ret::Lose;
    wave_over_ = true;
    return Ret::Lose;
  }
  if (loopBegin) TriggerEveryAction();
  Ret result = ControlAction();
  if (result == Ret::Empty) result = CommonAction();
  // The count is taken before the events run, so units that the events add do not raise further
  // events in this pass.
  CommandActionEvent(action_cmd_->cmd_list_size());
  // True once the last common action of the loop has been taken, so advisers gain at most once per
  // loop.
  if (comHead >= comList.size()) AdviserAddAnger();
  AfterActionPass();
  return result;
}

void CFightLogic::TriggerEveryAction() {
  src_square->TriggerEveryAction(*this);
  dec_square->TriggerEveryAction(*this);
}

// Builds the loop's turn order. The square with more power leads, the source on a tie, and the two
// then alternate over their occupied slots: with slots 0 and 2 against slot 1 the order is 0, 1,
// 2. When one side runs out, the rest of the other follows in slot order.
void CFightLogic::SetCommonAcList() {
  comList.clear();
  comHead = 0;
  CSquare* first = src_square->power < dec_square->power ? dec_square : src_square;
  CSquare* second = first == src_square ? dec_square : src_square;
  std::array<int, CSquare::HERO_MAX_COUNT> a{}, b{};
  size_t na = 0, nb = 0;
  for (int slot = 0; slot < CSquare::HERO_MAX_COUNT; ++slot) {
    if (first->getSquareHero(slot)) a[na++] = slot;
    if (second->getSquareHero(slot)) b[nb++] = slot;
  }
  for (size_t i = 0; i < na || i < nb; ++i) {
    if (i < na) comList.push_back({a[i], first, second});
    if (i < nb) comList.push_back({b[i], second, first});
  }
}

namespace {

// A hero's super skill is due once its anger reaches the level the report gives.
// Anger stops at 100 (3 for an adviser) whatever that level is, so equality
// would strand a hero whose level is below the cap; a level of 0 or less means
// the hero has no super skill to release.
bool AtFullAnger(const CSquareHero& hero) { return hero.AngerMax() > 0 && hero.Anger() >= hero.AngerMax(); }

}  // namespace

// Returns -1 only when neither square has the hero. 0 does not mean the command was queued: it
// also comes back when anger is short or the entry is already there. HoldsPlayerCommand tells
// whether it is waiting.
int CFightLogic::PushPlayerCommand(int heroIndex) {
  CSquare* side = nullptr;
  CSquare* other = nullptr;
  CSquareHero* hero = nullptr;
  if (src_square && (hero = src_square->GetSquareHeroByIndex(heroIndex))) {
    side = src_square;
    other = dec_square;
  } else if (dec_square && (hero = dec_square->GetSquareHeroByIndex(heroIndex))) {
    side = dec_square;
    other = src_square;
  } else {
    return -1;
  }
  if (!AtFullAnger(*hero)) return 0;
  for (const stActionPoint& entry : conList)
    if (entry.point == hero->heroPoint && entry.src == side && entry.des == other) return 0;
  conList.push_back({hero->heroPoint, side, other});
  return 0;
}

bool CFightLogic::HoldsPlayerCommand(int heroIndex) const {
  for (CSquare* side : {src_square, dec_square}) {
    const CSquareHero* hero = side ? side->GetSquareHeroByIndex(heroIndex) : nullptr;
    if (hero == nullptr) continue;
    for (const stActionPoint& entry : conList)
      if (entry.point == hero->heroPoint && entry.src == side) return true;
    // The first square that knows the index decides; the other is not asked.
    return false;
  }
  return false;
}

bool CFightLogic::RemoveHeroInActionList(const CSquareHero& hero) {
  for (auto it = conList.begin(); it != conList.end(); ++it) {
    if (it->src == hero.square_ && it->point == hero.heroPoint) {
      // An entry whose hero has fallen below the level is left here; ControlAction drops it on its
      // next pass.
      if (hero.Anger() < hero.AngerMax()) return false;
      conList.erase(it);
      return true;
    }
  }
  return false;
}

// Serves at most one super skill per step, in the order of the pushes. Ret::Empty sends
// RequestCommand on to the common action.
Ret CFightLogic::ControlAction() {
  size_t i = 0;
  while (i < conList.size()) {
    // A copy, since Action may change conList and invalidate a reference into it.
    const stActionPoint entry = conList[i];
    CSquareHero* hero = entry.src->getSquareHero(entry.point);
    if (!hero || !AtFullAnger(*hero)) {
      conList.erase(conList.begin() + static_cast<std::ptrdiff_t>(i));
      // No step forward: the next entry has moved into position i.
      continue;
    }
    // A super skill that gives its user full anger again would otherwise be due before every
    // common action and the loop would never go on: once per hero until a common action is taken.
    const std::pair<const CSquare*, int> who(entry.src, entry.point);
    if (std::find(super_served_.begin(), super_served_.end(), who) != super_served_.end()) {
      ++i;
      continue;
    }
    // A negative result means nothing was done; the entry stays queued for a later step and the
    // next one is tried.
    if (hero->Action(*this, *entry.src, *entry.des, true) >= 0) {
      super_served_.push_back(who);
      // The action may have changed the queue; find the entry again.
      for (auto it = conList.begin(); it != conList.end(); ++it) {
        if (it->point == entry.point && it->src == entry.src && it->des == entry.des) {
          conList.erase(it);
          break;
        }
      }
      return Ret::Success;
    }
    ++i;
  }
  return Ret::Empty;
}

// Takes heroes from comList until one acts, so a hero that cannot act uses up its turn without
// costing a step. Ret::Repeated means the rest of the loop held nobody who acted.
Ret CFightLogic::CommonAction() {
  super_served_.clear();
  for (int taken = 0; taken < LIST_MAX_COUNT; ++taken) {
    if (comHead >= comList.size()) break;
    const stActionPoint entry = comList[comHead++];
    CSquareHero* hero = entry.src->getSquareHero(entry.point);
    // The slot may have been emptied since the list was built.
    if (!hero) continue;
    if (hero->Action(*this, *entry.src, *entry.des, false) >= 0) return Ret::Success;
    // The hero did not act, yet the step has something to show. Units written earlier in the same
    // step count too, such as those from TriggerEveryAction.
    if (action_cmd_->cmd_list_size() > 0) return Ret::Success;
  }
  return Ret::Repeated;
}

// Replays the step's units in order as events for the heroes. Units before the first Attack raise
// none, as there is no attacker yet, and a later Attack changes the attacker for what follows. A
// Hurt is told to both sides, a Killer to the attacker alone, and other codes to the unit's own
// hero; an Attack thus reaches its hero with itself as the opponent.
void CFightLogic::CommandActionEvent(int unit_count) {
  CSquareHero* attacker = nullptr;
  for (int i = 0; i < unit_count; ++i) {
    const module_fight::PBCmdUnit& unit = action_cmd_->cmd_list(i);
    const int code = unit.actionid() % 1000;
    CSquareHero* hero = GetHeroByIndex(unit.heroindex());
    if (code == module_fight::Attack) attacker = hero;
    if (!hero || !attacker) continue;
    if (code == module_fight::Hurt) {
      attacker->hero_logic_mgr.HeroCmdEvent(*this, attacker, hero, module_fight::AttackHurt);
      hero->hero_logic_mgr.HeroCmdEvent(*this, hero, attacker, module_fight::Hurt);
    } else if (code == module_fight::Killer) {
      attacker->hero_logic_mgr.HeroCmdEvent(*this, attacker, hero, module_fight::Killer);
    } else {
      hero->hero_logic_mgr.HeroCmdEvent(*this, hero, attacker, code);
    }
  }
}

void CFightLogic::AdviserAddAnger() {
  for (CSquare* square : {src_square, dec_square}) {
    if (CSquareHero* adviser = square->getSquareAdviser()) {
      adviser->AddAnger(1);
      // Reports the total after the gain, not the amount gained.
      CFightProcess::addReport(*this, *adviser, module_fight::AngerAdd, 0, adviser->Anger());
    }
  }
}

void CFightLogic::AfterActionPass() {
  // Lowered only for the events below and raised again at the end; an early return in between
  // would leave it down for later steps.
  add_action_show_ = false;
  for (CSquare* square : {src_square, dec_square}) {
    for (int slot = 0; slot < CSquare::HERO_MAX_COUNT; ++slot) {
      CSquareHero* hero = square->GetSquareHero(slot);
      if (!hero) continue;
      hero->ClearLogicTempData();
      hero->hero_logic_mgr.HeroActioneEvent(*this, hero, nullptr);
    }
  }
  add_action_show_ = true;
}

int CFightLogic::FightEnd(Ret ret) {
  fight_result_ = ret;
  if (ret == Ret::Win && !isplot) {
    // Restoring comes before recording, so the stored army and anger include what was restored.
    SquareBackAttr();
    RecordRole();
  }
  return 0;
}

int CFightLogic::SquareBackAttr() {
  if (!src_square) return 0;
  for (int slot = 0; slot <= 5; ++slot) {
    CSquareHero* hero = src_square->getSquareHero(slot);
    if (!hero) continue;
    const int gained = hero->AddAnger(hero->AddAnger4FightEnd());
    const int restored = hero->CureArmy(hero->AddLife4FightEnd());
    // Only real gains are reported: the cure as the amount restored, the anger as the new total.
    if (restored > 0) CFightProcess::addReport(*this, *hero, module_fight::Cure, 0, restored);
    if (gained > 0) CFightProcess::addReport(*this, *hero, module_fight::AngerAdd, 0, hero->Anger());
  }
  return 0;
}

// Writes one entry for each of the slots 0 to 5, with a default one for an empty slot, so the
// position in the list is the slot number.
int CFightLogic::RecordRole() {
  if (!owner_ || !src_square) return 0;
  std::vector<stRecordAttr>& list = owner_->SrcList();
  list.clear();
  for (int slot = 0; slot <= 5; ++slot) {
    const CSquareHero* hero = src_square->getSquareHero(slot);
    list.push_back(hero ? stRecordAttr{hero->CurArmy(), hero->Anger()} : stRecordAttr{});
  }
  return 0;
}

void CFightLogic::RefreshClientSquareReport(const CSquare& square, module_fight::PBClientSquare& client) {
  for (module_fight::PBClientHeroInfo& info : *client.mutable_herolist()) {
    const int point = info.squarepoint();
    if (point < 0 || point > 5) continue;
    const CSquareHero* hero = square.GetSquareHero(point);
    // A slot without a hero keeps the numbers it already had.
    if (!hero) continue;
    info.set_anger(hero->Anger());
    info.set_armycount(hero->CurArmy());
  }
}

int CFightLogic::GetFightEndReport(module_fight::PBFightEndReport& end_report) const {
  *end_report.mutable_src_client() = src_client_square_report;
  *end_report.mutable_dec_client() = dec_client_square_report;
  *end_report.mutable_command()->mutable_all_cmd_list() = *report_cmd_;
  end_report.set_src_id(src_square_report ? src_square_report->owner_id() : 0);
  end_report.set_dec_id(dec_square_report ? dec_square_report->owner_id() : 0);
  return 0;
}

void CFightLogic::TakeFightEndReport(module_fight::PBFightEndReport& end_report) {
  *end_report.mutable_src_client() = src_client_square_report;
  *end_report.mutable_dec_client() = dec_client_square_report;
  // Gives the steps away where GetFightEndReport copies them; report_cmd_ is left with whatever
  // the caller's list held before.
  end_report.mutable_command()->mutable_all_cmd_list()->Swap(report_cmd_);
  end_report.set_src_id(src_square_report ? src_square_report->owner_id() : 0);
  end_report.set_dec_id(dec_square_report ? dec_square_report->owner_id() : 0);
}

CSquareHero* CFightLogic::GetHeroByIndex(int index) const {
  if (src_square)
    if (CSquareHero* hero = src_square->GetSquareHeroByIndex(index)) return hero;
  return dec_square ? dec_square->GetSquareHeroByIndex(index) : nullptr;
}

int CFightLogic::TargetID() const { return dec_square ? dec_square->OwnerID() : 0; }

CSquare* CFightLogic::OtherSquare(const CSquareHero& hero) const {
  // A hero that is not in src_square is taken to belong to dec_square, without a check.
  return hero.square_ == src_square ? dec_square : src_square;
}

CSquare* CFightLogic::OwnSquare(const CSquareHero& hero) const {
  return hero.square_ == src_square ? src_square : dec_square;
}

int CFightLogic::SetCommand(int action_id, int src_type, int heroIndex, int param) {
  module_fight::PBCmdUnit* unit = action_cmd_->add_cmd_list();
  unit->set_loop(loop);
  // Packs two values: src_type 2 turns action n into 2000 + n. CommandActionEvent gets n back with
  // % 1000, so action ids must stay below 1000.
  unit->set_actionid(action_id + src_type * 1000);
  unit->set_heroindex(heroIndex);
  unit->set_param(param);
  if (!owner_) return 0;
  if (action_id == module_fight::Hurt) {
    CFightResult& result = owner_->FightResult();
    // The index alone decides the side: with SrcNum 3, a hurt on hero 4 adds to SrcKillDamage and
    // one on hero 3 to SrcGetDamage.
    if (heroIndex > result.SrcNum())
      result.SetSrcKillDamage(result.SrcKillDamage() + param);
    else
      result.SetSrcGetDamage(result.SrcGetDamage() + param);
  } else if (action_id == module_fight::Dead) {
    if (src_square && src_square->GetSquareHeroByIndex(heroIndex)) {
      owner_->SrcHeroDie();
    } else if (dec_square && dec_square->GetSquareHeroByIndex(heroIndex)) {
      owner_->DecHeroDie();
      owner_->CurBattleDecHeroDie();
    }
  }
  return 0;
}

// Moves the pending step into the report without a copy. A second call before the next NewStep
// adds nothing, while action_cmd_ still points at the step now in the list.
int CFightLogic::AddCommadAll() {
  if (pending_cmd_) report_cmd_->mutable_all_cmd_list()->AddAllocated(pending_cmd_);
  pending_cmd_ = nullptr;
  return 0;
}

// Each call needs its LeaveAction, or TakeRepeat would charge a finished action and passive_depth_
// would stay too high until the next step.
void CFightLogic::EnterAction(const CSquareHero* hero, bool passive) {
  frames_.push_back({hero, passive, false});
  if (passive) ++passive_depth_;
}

void CFightLogic::LeaveAction() {
  if (frames_.empty()) return;
  if (frames_.back().passive) --passive_depth_;
  frames_.pop_back();
}

bool CFightLogic::TakeRepeat(const CSquareHero& hero) {
  // The innermost running action of this hero: its own, or one of its passives inside another's.
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
    if (it->hero != &hero) continue;
    // A spent innermost frame refuses at once; the hero's outer frames are not tried.
    if (it->repeated) return false;
    it->repeated = true;
    return true;
  }
  // A hero with no running action draws on a single allowance shared by the whole step.
  if (repeat_used_) return false;
  repeat_used_ = true;
  return true;
}

bool CFightLogic::EnterSkill() {
  // A refusal leaves skill_depth_ as it was, so only a true result has a level to give back.
  if (skill_depth_ >= kMaxSkillNesting) return false;
  ++skill_depth_;
  return true;
}
