/*
 * Supplies fights wave by wave in a form the presentation, the skip and the reader share: a square
 * with the cards of both sides, then lists of sections until the wave is decided. The live
 * provider passes its calls to the CFightManager singleton, which computes each step, while the
 * replay provider serves recorded end reports with the wave index and section head it keeps
 * itself. A caller fetches a square first, asks for sections until a result other than Success or
 * Repeated comes, and then fetches the next square. Pushed heroes reach the live rules only
 * between such steps. The reader at the end drives either provider through that whole sequence.
 */
#include "battle/report/fight_report_provider.h"

#include <set>
#include <string>
#include <utility>

#include "battle/rules/battle_log.h"
#include "battle/rules/fight_manager.h"

// Appends without clearing, so the order of the calls decides the order of the cards. The sign of
// `side` is what isSelf, isEnemy and the push rule test later. Fields not set here, such as
// hero_level and isBoss, keep FCard's defaults.
void AppendCards(const module_fight::PBClientSquare& square, int side, std::vector<std::shared_ptr<FCard>>& cards) {
  for (const module_fight::PBClientHeroInfo& info : square.herolist()) {
    auto card = std::make_shared<FCard>();
    card->hero_square = side;
    card->square_hero_type = info.square_hero_type();
    card->hero_index = info.heroindex();
    card->hero_id = info.heroid();
    card->square_point = info.squarepoint();
    card->army_count = info.armycount();
    card->army_max = info.armycountmax();
    card->set_morale(info.anger());
    card->moral_max = info.angermax();
    cards.push_back(std::move(card));
  }
}

// Gathers drops, hero ids and skill ids from the report, then hands the fight to the manager
// singleton. Constructing a provider therefore replaces or sets up state outside the object, not
// just its own fields.
FightReportProvider::FightReportProvider(const module_fight::PBFightReport& fight,
                                         std::optional<std::vector<module_drop::PBDropList>> boxes)
    : mDropBoxes(std::move(boxes)) {
  mDecs = fight.square().dec_size();
  for (int i = 0; i < mDecs; ++i) {
    std::map<int, std::optional<module_drop::PBDropList>> drops;
    for (const module_fight::PBHeroReport& hero : fight.square().dec(i).herolist()) {
      const int index = hero.heroclient().heroindex();
      // Added before the check for a repeated index, so a repeated hero still contributes its id
      // even though its drops are ignored.
      mHeroIds.push_back(hero.heroclient().heroid());
      std::optional<module_drop::PBDropList> drop;
      // An entry holding no value means the hero is in the wave but drops nothing.
      if (hero.has_drop_list()) drop = hero.drop_list();
      // A hero index repeated within one wave comes from a malformed report: the first one keeps its drops.
      if (!drops.emplace(index, std::move(drop)).second) {
        battle_log::Error("fight " + std::to_string(i) + " repeats hero index " + std::to_string(index));
        continue;
      }
      if (hero.has_drop_list())
        FLog::outputWarring("fight ", i, " hero at ", index, " drops");
    }
    // One map is stored per wave, even an empty one, because getHeroDrop finds a wave by its
    // position.
    mHeroDrops.push_back(std::move(drops));
  }
  for (const module_fight::PBSquareReport& square : fight.square().src())
    for (const module_fight::PBHeroReport& hero : square.herolist()) mHeroIds.push_back(hero.heroclient().heroid());
  // Id 0 stands for an empty skill slot and is left out. Skills shared by several heroes are
  // listed once per hero, as nothing here removes duplicates.
  auto addSkills = [this](const module_fight::PBHeroReport& hero) {
    for (const module_fight::PBHeroSkill* skill : {&hero.commonskill1(), &hero.commonskill2(), &hero.angerskill()}) {
      if (skill->skillid() != 0) mSkillIds.push_back(skill->skillid());
    }
  };
  for (const module_fight::PBSquareReport& square : fight.square().src())
    for (const module_fight::PBHeroReport& hero : square.herolist()) addSkills(hero);
  for (const module_fight::PBSquareReport& square : fight.square().dec())
    for (const module_fight::PBHeroReport& hero : square.herolist()) addSkills(hero);
  mMapId = fight.map_id();
  CFightManager::Instance().InitFightMsg(fight);
}

namespace {

// Own cards are appended before enemy cards, so a search by hero index from the front meets the
// own side first. Used both for starting a wave and for peeking at one, which keeps the two
// squares alike.
std::shared_ptr<FSquare> SquareOf(const module_fight::PBClientSquareAll& clientSquares, int src_id, int dec_id) {
  auto square = std::make_shared<FSquare>();
  square->bCardMovie = true;
  AppendCards(clientSquares.src(), 1, square->cards);
  AppendCards(clientSquares.des(), -1, square->cards);
  square->selfLeaderFaceId = clientSquares.src().face_id();
  square->enemyLeaderFaceId = clientSquares.des().face_id();
  square->selfLeaderName = clientSquares.src().name();
  square->enemyLeaderName = clientSquares.des().name();
  square->bWalk = clientSquares.walk();
  square->bPlot = clientSquares.isplot();
  square->plotId = 0;
  square->decId = dec_id;
  square->srcId = src_id;
  return square;
}

}  // namespace

Ret FightReportProvider::getSquare(std::shared_ptr<FSquare>& square) {
  // Each new wave lets heroes be pushed again; pushHeroForSkill refuses everything while this is
  // false.
  canHeroSkill = true;
  // Cleared first, so a failed start leaves the caller with null and not with the previous wave's
  // square.
  square.reset();
  module_fight::PBClientSquareAll clientSquares;
  int src_id = 0;
  int dec_id = 0;
  if (CFightManager::Instance().InitFight(clientSquares, src_id, dec_id) != 0) return Ret::Error;
  square = SquareOf(clientSquares, src_id, dec_id);
  return Ret::Success;
}

// Unlike getSquare, this asks the manager through PeekFight and leaves canHeroSkill as it is. The
// result is null when the manager answers with anything but 0.
std::shared_ptr<FSquare> FightReportProvider::PeekSquare() const {
  module_fight::PBClientSquareAll clientSquares;
  int src_id = 0;
  int dec_id = 0;
  if (CFightManager::Instance().PeekFight(clientSquares, src_id, dec_id) != 0) return nullptr;
  return SquareOf(clientSquares, src_id, dec_id);
}

// Asks the rules for one step and translates the answer. Error and unexpected codes are logged and
// reach the caller as Complete, while Empty is logged and stays Empty.
Ret FightReportProvider::getSection(std::optional<FSectionList>& sections) {
  const module_fight::PBCmdAct* command = nullptr;
  const Ret r = CFightManager::Instance().RequestCommand(command);
  // Callers may hand in the same optional at every step. Without this reset, a step that has no
  // command would seem to repeat the sections of the step before.
  if ((r != Ret::Win && r != Ret::Success) || command == nullptr) sections.reset();
  switch (r) {
    case Ret::Win:
    case Ret::Success:
      // A list handed in is parsed into in place: its sections keep their room.
      if (command) {
        if (!sections) sections.emplace();
        FReportParse::parse(*command, *sections);
      }
      return r;
    case Ret::Lose:
    case Ret::Repeated: return r;
    case Ret::Error: battle_log::Error(">>>>getSection_Ret.Error"); return Ret::Complete;
    case Ret::Empty: battle_log::Error(">>>>getSection_Ret.Empty"); return Ret::Empty;
    default: battle_log::Error(">>>>getSection_Ret.Error_Abnormal"); return Ret::Complete;
  }
}

// Asks isInstance first, so the query answers 0 when there is no manager.
int FightReportProvider::CurrentLoop() const {
  return CFightManager::isInstance() ? CFightManager::Instance().FightLogic().Loop() : 0;
}

int FightReportProvider::RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die,
                                            int& dec_hero_die) {
  return CFightManager::Instance().RequestFightReport(report_list, src_hero_die, dec_hero_die);
}

// The pointer refers to the manager's own report and is never null; the caller does not own it.
const module_fight::PBFightEndReportList* FightReportProvider::SharedFightReport(int& src_hero_die, int& dec_hero_die) {
  return &CFightManager::Instance().SharedFightReport(src_hero_die, dec_hero_die);
}

// With autoFight on, both sides pass. With it off, an automatic push passes only for enemies and a
// manual one only for own heroes: side 1 with autoRelease true is refused, side -1 with
// autoRelease true goes through. The result tells whether the rules hold the command after the
// push, not merely that it was sent.
bool FightReportProvider::pushHeroForSkill(int heroSquare, int heroIndex, bool autoRelease) {
  if (!canHeroSkill) return false;
  const bool pass = autoFight || (autoRelease && heroSquare < 0) || (!autoRelease && heroSquare > 0);
  if (!pass) return false;
  CFightManager::Instance().PushPlayerCommand(heroIndex);
  return CFightManager::Instance().FightLogic().HoldsPlayerCommand(heroIndex);
}

// Looks only in the wave now being fought. Null covers no wave yet, a wave beyond the report, an
// unknown hero index and a hero without drops. Otherwise the pointer leads into this provider's
// own map, so it must not outlive the provider.
const module_drop::PBDropList* FightReportProvider::getHeroDrop(int index) const {
  const int w = CFightManager::isInstance() ? CFightManager::Instance().WaveCounter() : 0;
  if (w < 1 || static_cast<int>(mHeroDrops.size()) < w) return nullptr;
  // The wave counter counts from 1 and the vector from 0: in wave 2 the drops are at position 1.
  const auto& drops = mHeroDrops[static_cast<size_t>(w - 1)];
  auto it = drops.find(index);
  if (it == drops.end() || !it->second) return nullptr;
  return &*it->second;
}

FightReportReplayProvider::FightReportReplayProvider(const module_fight::PBFightEndReport& fightEndReport)
    : mReportList{fightEndReport}, mMapId(fightEndReport.map_id()) {
  CollectHeroIds(fightEndReport);
  CollectSkillIds(fightEndReport);
}

FightReportReplayProvider::FightReportReplayProvider(const module_fight::PBFightEndReportList& reports)
    : mReportList(reports.end_report().begin(), reports.end_report().end()) {
  for (const module_fight::PBFightEndReport& report : mReportList) {
    CollectHeroIds(report);
    CollectSkillIds(report);
  }
}

void FightReportReplayProvider::CollectSkillIds(const module_fight::PBFightEndReport& report) {
  // The steps name each attack's skill: what the presentation will play, known before the wave
  // starts so that its scripts are ready then, as a computed fight's are.
  std::set<std::pair<int, int>> used;
  // The remainder by 1000 is the kind of action, so ids 1000 apart count as the same kind. The set
  // holds pairs of hero and skill: a hero using one skill five times lists it once, two heroes
  // using it list it twice. It starts empty for each report, so a later wave can list the same
  // pair again.
  for (const module_fight::PBCmdAct& act : report.command().all_cmd_list().all_cmd_list())
    for (const module_fight::PBCmdUnit& unit : act.cmd_list())
      if (unit.actionid() % 1000 == module_fight::Attack && unit.param() != 0 &&
          used.emplace(unit.heroindex(), unit.param()).second)
        mSkillIds.push_back(unit.param());
}

void FightReportReplayProvider::CollectHeroIds(const module_fight::PBFightEndReport& report) {
  for (const auto& hero : report.src_client().herolist()) mHeroIds.push_back(hero.heroid());
  for (const auto& hero : report.dec_client().herolist()) mHeroIds.push_back(hero.heroid());
}

Ret FightReportReplayProvider::getSquare(std::shared_ptr<FSquare>& square) {
  square = std::make_shared<FSquare>();
  square->bCardMovie = false;
  // Moves on before the range check, so every call consumes a report. Past the last one the caller
  // gets Error together with an empty but non-null square, so the return value has to be tested,
  // not the pointer.
  mCurrentReportIndex += 1;
  if (mCurrentReportIndex < 0 || mCurrentReportIndex >= static_cast<int>(mReportList.size())) return Ret::Error;
  const module_fight::PBFightEndReport& report = mReportList[static_cast<size_t>(mCurrentReportIndex)];
  AppendCards(report.src_client(), 1, square->cards);
  AppendCards(report.dec_client(), -1, square->cards);
  square->selfLeaderFaceId = report.src_client().face_id();
  square->enemyLeaderFaceId = report.dec_client().face_id();
  square->selfLeaderName = report.src_client().name();
  square->enemyLeaderName = report.dec_client().name();
  square->bWalk = mReportList.size() > 1;
  square->bPlot = false;
  square->plotId = 0;
  // Drops whatever the caller left unread of the previous wave; the new wave is then parsed in
  // full, ahead of the first getSection.
  mSections.clear();
  mSectionHead = 0;
  for (const module_fight::PBCmdAct& act : report.command().all_cmd_list().all_cmd_list())
    mSections.push_back(FReportParse::parse(act));
  return Ret::Success;
}

// Gives out one parsed list per call. A wave of three recorded acts answers Success three times,
// and the fourth call brings the recorded result, as does each call after it until getSquare moves
// on.
Ret FightReportReplayProvider::getSection(std::optional<FSectionList>& sections) {
  sections.reset();
  if (mCurrentReportIndex < 0 || mCurrentReportIndex >= static_cast<int>(mReportList.size())) return Ret::Complete;
  if (mSectionHead < mSections.size()) {
    // Moved out, not copied: the head only goes forward, so a list is not read a second time.
    sections = std::move(mSections[mSectionHead++]);
    return Ret::Success;
  }
  // The result comes with an empty list, not with no list.
  sections.emplace();
  return mReportList[static_cast<size_t>(mCurrentReportIndex)].fight_result() == 1 ? Ret::WinEnd : Ret::Lose;
}

// Appends all the reports to the list without clearing it, and totals the deaths over all waves.
// Deaths are recounted from the recorded Dead units, since the counters start at 0 here.
int FightReportReplayProvider::RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die,
                                                  int& dec_hero_die) {
  src_hero_die = dec_hero_die = 0;
  for (const module_fight::PBFightEndReport& report : mReportList) {
    *report_list.add_end_report() = report;
    // Built anew for each report, because a hero index has to be matched to its side within its
    // own wave.
    std::set<int> own, enemy;
    for (const auto& hero : report.src_client().herolist()) own.insert(hero.heroindex());
    for (const auto& hero : report.dec_client().herolist()) enemy.insert(hero.heroindex());
    for (const module_fight::PBCmdAct& act : report.command().all_cmd_list().all_cmd_list()) {
      for (const module_fight::PBCmdUnit& unit : act.cmd_list()) {
        if (unit.actionid() % 1000 != module_fight::Dead) continue;
        if (own.count(unit.heroindex()))
          ++src_hero_die;
        else if (enemy.count(unit.heroindex()))
          ++dec_hero_die;
      }
    }
  }
  return 0;
}

// Plays a fight to its end without presentation. The result is that of the last wave fought: won,
// won and no further square gives a win; won then lost gives a loss; no square at all gives a
// loss.
E_FIGHT_RESULT FightReportReader::read(IFightReportProvider& provider, module_fight::PBFightEndReportList& report) {
  // Lets the live provider accept the automatic pushes below for own heroes too.
  provider.setAutoFight(true);
  E_FIGHT_RESULT result = E_FIGHT_RESULT::E_FIGHT_LOSE;
  std::shared_ptr<FSquare> square;
  while (provider.getSquare(square) == Ret::Success && square) {
    Ret r = Ret::Empty;
    while (true) {
      std::optional<FSectionList> sections;
      r = provider.getSection(sections);
      if (r == Ret::Repeated) continue;
      if (r != Ret::Success || !sections) break;
      for (const FSection& section : *sections) {
        // Only the attacker and the damaged heroes of a section are checked for full morale, and
        // one hero can appear more than once.
        std::vector<int> heroes{section.attacker};
        for (const FDamage& damage : section._damages) heroes.push_back(damage.get_hero_index());
        for (int h : heroes) {
          const FMoral* moral = section.getMoralByHeroIndex(h, false);
          std::shared_ptr<FCard> card;
          for (const auto& c : square->cards)
            if (c->hero_index == h) {
              card = c;
              break;
            }
          if (!moral || !card) continue;
          FLog::outputWarring(card->moral_max);
          // Compares the value recorded in the section; the card's own morale is not updated here.
          // With a maximum of 100, a value of 99 does nothing and 100 pushes the hero, before the
          // next step is requested.
          if (moral->get_value() >= card->moral_max) provider.pushHeroForSkill(card->hero_square, card->hero_index, true);
        }
      }
    }
    // A replay ends a won wave with WinEnd, a live fight with Win.
    if (r == Ret::Win || r == Ret::WinEnd) {
      result = E_FIGHT_RESULT::E_FIGHT_WIN;
      // Returns to fetching a square; when there is none, the win just noted stands.
      continue;
    }
    // A lost wave ends the fight: the waves after it are not fought.
    result = E_FIGHT_RESULT::E_FIGHT_LOSE;
    break;
  }
  int srcDie = 0;
  int decDie = 0;
  // Requested after a lost fight as well as a won one. The death counts are required by the call
  // but not passed on.
  provider.RequestFightReport(report, srcDie, decDie);
  return result;
}
