#include "battle/rules/fight_manager.h"

#include <algorithm>
#include <random>
#include <string>

#include "battle/rules/battle_log.h"
#include "battle/rules/formula.h"
#include "battle/rules/skill_mgr.h"
#include "battle/rules/skill_target.h"

namespace {

// A fight's dice as a replay needs them: its seed, or none to give for a dice set from outside.
void AppendDiceNote(std::string& out, const std::optional<uint64_t>& seed) {
  if (!seed) {
    out += "fixed dice";
    return;
  }
  out += "dice seed ";
  out += std::to_string(*seed);
}

std::string DiceNote(const std::optional<uint64_t>& seed) {
  std::string text;
  AppendDiceNote(text, seed);
  return text;
}

uint64_t SystemSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

namespace {

// The largest first block kept between fights; a longer fight's steps grow the arena as before.
constexpr size_t kArenaBlockMax = 4 * 1024 * 1024;
// The first block before any fight was held: a campaign fight of three waves of six heroes and an
// adviser a side uses about a third of it, so the program's first fight allocates no block in
// its frames either. Its pages are touched only as steps fill them.
constexpr size_t kArenaFirstBlock = 256 * 1024;
// Pushes of a fight recorded without growing the list; more grow it. A fight of three waves
// played by hand pushes its pets' skills every few steps: well over a hundred.
constexpr size_t kPushesKept = 512;

std::unique_ptr<google::protobuf::Arena> NewArena(char* block, size_t size) {
  google::protobuf::ArenaOptions options;
  options.start_block_size = 16 * 1024;
  options.max_block_size = 256 * 1024;
  options.initial_block = block;
  options.initial_block_size = size;
  return std::make_unique<google::protobuf::Arena>(options);
}

}  // namespace

CFightManager::CFightManager() : arena_(NewArena(nullptr, 0)), dice_(std::make_shared<SeededDice>(SystemSeed())) {
  over_line_.reserve(256);
  fightLogic = std::make_unique<CFightLogic>(this);
  CSkillFunc::RegisterSkillFunc();
  CSkillTarget::RegisterTarget();
  // A fault is logged by the load; the templates read before it stay usable.
  CSkillMgr::Instance().LoadSkill();
  Clear();
}

CFightManager::~CFightManager() {
  // The turn loop's steps live in the arena: the loop goes first.
  fightLogic.reset();
  end_report_list_.clear();
}

void CFightManager::SetDice(std::shared_ptr<IDiceSource> dice) {
  fixed_dice_ = std::move(dice);
  if (fixed_dice_) dice_ = fixed_dice_;
}

void CFightManager::SetSeedSource(std::function<uint64_t()> source) { seed_source_ = std::move(source); }

std::string CFightManager::ReplayNote() const {
  std::string text;
  AppendReplayNote(text);
  return text;
}

void CFightManager::AppendReplayNote(std::string& out) const {
  AppendDiceNote(out, seed_);
  out += ", pushes";
  if (pushes_.empty()) out += " none";
  for (const auto& [step, hero] : pushes_) {
    out += ' ';
    out += std::to_string(step);
    out += ':';
    out += std::to_string(hero);
  }
}

void CFightManager::ResetArena() {
  const size_t held = arena_ ? static_cast<size_t>(arena_->SpaceAllocated()) : 0;
  // The old arena goes first: the new one starts on the block the old one may still use.
  arena_.reset();
  const size_t wanted = std::min(std::max(held, kArenaFirstBlock), kArenaBlockMax);
  if (wanted > arena_block_size_) {
    arena_block_ = std::make_unique_for_overwrite<char[]>(wanted);
    arena_block_size_ = wanted;
  }
  arena_ = NewArena(arena_block_.get(), arena_block_size_);
}

void CFightManager::Clear() {
  pbFight.Clear();
  fightLogic.reset();
  end_report_list_.clear();
  ResetArena();
  fightLogic = std::make_unique<CFightLogic>(this);
  curIndex = maxRound = 0;
  srclist.clear();
  srclist.reserve(6);  // a wave's end records each of the six slots, in the frame that ends it
  pbcontrol.clear();
  drop_list.clear();
  src_hero_die_ = dec_hero_die_ = cur_battle_dec_hero_die_ = 0;
  seed_.reset();
  step_count_ = 0;
  pushes_.clear();
  pushes_.reserve(kPushesKept);
  fight_verify_.clear();
  src_square_list.clear();
  dec_square_list.clear();
}

std::string CFightManager::ReportFault(const module_fight::PBFightReport& pbMsg) {
  const auto& squares = pbMsg.square();
  if (squares.dec().empty()) return "dec square is empty";
  const auto& waves = pbMsg.control_list().control();
  if (waves.empty()) return "the report has no wave";
  for (int i = 0; i < waves.size(); ++i) {
    const int srcIndex = waves[i].srcindex();
    const int desIndex = waves[i].desindex();
    if (srcIndex < 0 || srcIndex >= squares.src_size() || desIndex < 0 || desIndex >= squares.dec_size())
      return "fight wave " + std::to_string(i) + " names square " + std::to_string(srcIndex) + " against " +
             std::to_string(desIndex) + ", which the report does not hold";
  }
  return {};
}

int CFightManager::InitFightMsg(const module_fight::PBFightReport& pbMsg) {
  Clear();
  // Played as far as it goes, such a report would end as a win it never was.
  if (const std::string fault = ReportFault(pbMsg); !fault.empty()) {
    battle_log::Error(fault);
    return -1;
  }
  // An end report a wave, gathered as each ends.
  end_report_list_.reserve(static_cast<size_t>(pbMsg.square().dec_size()));
  // Each fight its own dice, so that one fight can be replayed from its seed.
  if (fixed_dice_) {
    dice_ = fixed_dice_;
    seed_.reset();
  } else {
    seed_ = seed_source_ ? seed_source_() : SystemSeed();
    dice_ = std::make_shared<SeededDice>(*seed_);
  }
  battle_log::Info("fight started: " + DiceNote(seed_) + ", " + std::to_string(pbMsg.control_list().control_size()) +
                   " waves, loop limit " + std::to_string(pbMsg.fight_loop_max()));
  pbFight = pbMsg;
  pbcontrol.assign(pbFight.control_list().control().begin(), pbFight.control_list().control().end());
  maxRound = static_cast<int>(pbcontrol.size());
  drop_list.assign(pbFight.fight_drop_list().begin(), pbFight.fight_drop_list().end());
  fightLogic->SetLoopMax(pbFight.fight_loop_max());
  fight_result.SetSrcNum(0);
  fight_result.SetSrcGetDamage(0);
  fight_result.SetSrcKillDamage(0);
  int src_num = 0;
  for (const module_fight::PBSquareReport& report : pbFight.square().src()) {
    auto square = std::make_unique<CSquare>();
    square->Init4Square(report);
    src_square_list.push_back(std::move(square));
    src_num += report.herolist_size();
  }
  fight_result.SetSrcNum(src_num);
  for (const module_fight::PBSquareReport& report : pbFight.square().dec()) {
    auto square = std::make_unique<CSquare>();
    square->Init4Square(report);
    dec_square_list.push_back(std::move(square));
  }
  break_def_coeff_ = pbFight.break_def_coeff();
  fight_verify_.Init(pbFight.fight_verify());
  fight_verify_.Reserve(maxRound);
  return 0;
}

int CFightManager::PeekFight(module_fight::PBClientSquareAll& pbMsg, int& src_id, int& dec_id) const {
  pbMsg.Clear();
  pbMsg.mutable_src();
  pbMsg.mutable_des();
  src_id = dec_id = 0;
  if (curIndex < 0 || curIndex >= maxRound) return -1;
  const module_fight::PBFightControl& control = pbcontrol[static_cast<size_t>(curIndex)];
  const int srcIndex = control.srcindex();
  const int desIndex = control.desindex();
  if (!NamesItsSquares(control)) return -1;
  const module_fight::PBSquareReport& src_report = pbFight.square().src(srcIndex);
  const module_fight::PBSquareReport& dec_report = pbFight.square().dec(desIndex);
  // A wave without its own drop entry has none.
  if (curIndex < static_cast<int>(drop_list.size())) *pbMsg.mutable_drop_list() = drop_list[static_cast<size_t>(curIndex)];
  pbMsg.set_walk(control.walk());
  pbMsg.set_isplot(control.isplot());
  src_square_list[static_cast<size_t>(srcIndex)]->GetClientSquarePB(src_report, *pbMsg.mutable_src());
  dec_square_list[static_cast<size_t>(desIndex)]->GetClientSquarePB(dec_report, *pbMsg.mutable_des());
  src_id = src_report.owner_id();
  dec_id = dec_report.owner_id();
  return 0;
}

bool CFightManager::NamesItsSquares(const module_fight::PBFightControl& control) const {
  return control.srcindex() >= 0 && control.srcindex() < static_cast<int>(src_square_list.size()) &&
         control.desindex() >= 0 && control.desindex() < static_cast<int>(dec_square_list.size());
}

int CFightManager::InitFight(module_fight::PBClientSquareAll& pbMsg, int& src_id, int& dec_id) {
  // The wave's square numbers come from the server: a number that names no square refuses the wave.
  if (curIndex >= 0 && curIndex < maxRound && !NamesItsSquares(pbcontrol[static_cast<size_t>(curIndex)])) {
    const module_fight::PBFightControl& control = pbcontrol[static_cast<size_t>(curIndex)];
    battle_log::Error("fight wave " + std::to_string(curIndex) + " names square " +
                      std::to_string(control.srcindex()) + " against " + std::to_string(control.desindex()) +
                      ", which the report does not hold");
  }
  if (PeekFight(pbMsg, src_id, dec_id) != 0) return -1;
  const module_fight::PBFightControl& control = pbcontrol[static_cast<size_t>(curIndex)];
  const module_fight::PBSquareReport& src_report = pbFight.square().src(control.srcindex());
  const module_fight::PBSquareReport& dec_report = pbFight.square().dec(control.desindex());
  CSquare* src = src_square_list[static_cast<size_t>(control.srcindex())].get();
  CSquare* dec = dec_square_list[static_cast<size_t>(control.desindex())].get();
  curIndex += 1;
  fightLogic->InitFight(src, &src_report, dec, &dec_report, control.isplot());
  cur_battle_dec_hero_die_ = 0;
  return 0;
}

Ret CFightManager::RequestCommand(const module_fight::PBCmdAct*& pbMsg) {
  ++step_count_;
  Ret result = fightLogic->RequestCommand(pbMsg);
  // A refused step did nothing and joins no wave.
  if (result == Ret::Error) return result;
  fightLogic->AddCommadAll();
  if (result == Ret::Win || result == Ret::Lose) {
    fight_verify_.AddFightLoop(fightLogic->TargetID(), fightLogic->Loop());
    if (CSquare* src = fightLogic->SrcSquare())
      CFightLogic::RefreshClientSquareReport(*src, fightLogic->MutableSrcClientSquare());
    if (CSquare* dec = fightLogic->DecSquare())
      CFightLogic::RefreshClientSquareReport(*dec, fightLogic->MutableDecClientSquare());
    auto* report = google::protobuf::Arena::CreateMessage<module_fight::PBFightEndReport>(arena_.get());
    fightLogic->TakeFightEndReport(*report);
    end_report_list_.push_back(report);
    if (result == Ret::Lose || curIndex >= maxRound) {
      over_line_.assign("fight over (");
      over_line_ += result == Ret::Win ? "won" : "lost";
      over_line_ += ") after ";
      over_line_ += std::to_string(step_count_);
      over_line_ += " steps; to replay: ";
      AppendReplayNote(over_line_);
      battle_log::Info(over_line_);
    }
  }
  return result;
}

int CFightManager::PushPlayerCommand(int heroIndex) {
  const int result = fightLogic->PushPlayerCommand(heroIndex);
  if (result == 0) pushes_.emplace_back(step_count_ + 1, heroIndex);
  return result;
}

int CFightManager::RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die,
                                      int& dec_hero_die) const {
  for (const module_fight::PBFightEndReport* report : end_report_list_) *report_list.add_end_report() = *report;
  src_hero_die = src_hero_die_;
  dec_hero_die = dec_hero_die_;
  return 0;
}

const module_fight::PBFightEndReportList& CFightManager::SharedFightReport(int& src_hero_die, int& dec_hero_die) {
  // On the arena beside the reports, which it lends rather than owns: made anew each time,
  // so a list asked for earlier keeps its reports, and all go with the arena.
  auto* list = google::protobuf::Arena::CreateMessage<module_fight::PBFightEndReportList>(arena_.get());
  list->mutable_end_report()->Reserve(static_cast<int>(end_report_list_.size()));
  for (module_fight::PBFightEndReport* report : end_report_list_) list->mutable_end_report()->UnsafeArenaAddAllocated(report);
  src_hero_die = src_hero_die_;
  dec_hero_die = dec_hero_die_;
  return *list;
}

int CFightManager::GetFightVerifyPB(module_fight::PBFightVerify& pb) const {
  return fight_verify_.RequeceFightVerify(*fightLogic, pb);
}
