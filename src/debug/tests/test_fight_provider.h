#pragma once
// A fight report provider over scripted waves instead of a computed fight:
// the two built-in test battles, or a one-step wave from the developer attack
// table. The console's test-fight words hand it to the fight start, and the
// battle view plays it like any other fight.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "battle/report/fight_report_provider.h"

namespace module_report {
class PBFight;
}

class DataTest : public IFightReportProvider {
 public:
  DataTest() = default;

  // The interface, answered from the waves (one card list and one step queue each).
  Ret getSection(std::optional<FSectionList>& sections) override;
  Ret getSquare(std::shared_ptr<FSquare>& square) override;
  int RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die,
                         int& dec_hero_die) override;
  bool pushHeroForSkill(int, int, bool) override { return false; }
  void disableHeroSkill() override {}
  void setAutoFight(bool) override {}
  // A replay after every wave was played shows the two built-in battles.
  void resetData() override;
  const std::vector<module_drop::PBDropList>* dropBoxes() const override { return nullptr; }
  int decs() const override { return static_cast<int>(mBattleSections.size()); }
  const std::vector<int>& heroIds() const override;
  // The skills the queued steps use, once for each hero that uses it: the fight readies their
  // scripts before its play, as a computed fight does.
  const std::vector<int>& skillIds() const override;
  int mapId() const override { return mMapId; }
  void setMapId(int value) override { mMapId = value; }
  const module_drop::PBDropList* getHeroDrop(int) const override { return nullptr; }
  bool isWalk() const override { return decs() > 1; }

  // Appends battle 1, then battle 2.
  void InitData();
  // The one-step wave of the attack table; `skillId` above 0 replaces the
  // attacker's own skill. An unreadable table throws (the empty wave stays).
  void playTest(int skillId);
  // A wave from a report of the report module: its two sides' heroes, and one
  // step per acting hero with the hits, cures and deaths its commands name.
  void playReport(const module_report::PBFight& fight);
  // One step: Success with it, Win (an empty step) when a wave ends and
  // another follows, Complete when none is left.
  Ret getSection(std::optional<FSection>& section);

 private:
  static std::shared_ptr<FCard> addCardHero(int hero_index, int hero_id, int hero_square);
  void NewBattle();
  void Test(int skillId);
  // Each struck hero's anger gain in the steps of the last wave queued, drawn as the wave is
  // queued: a step's play then takes it with no room to make.
  void AddMorals();

  std::deque<std::vector<std::shared_ptr<FCard>>> mBattleCards;
  std::deque<std::deque<FSection>> mBattleSections;
  mutable std::vector<int> mHeroIds;
  mutable std::vector<int> mSkillIds;
  int mMapId = 11;
};

namespace module_fight {
class PBFightReport;
}

// The built-in test fight report: one own team and three enemy waves.
struct TestFight {
  static module_fight::PBFightReport MakePB();
};
