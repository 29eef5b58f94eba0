#pragma once
// Where the steps of a fight come from. The live provider computes the fight
// on the client through the fight manager, one hero action per request; the
// replay provider steps through the end reports the server computed. The
// presentation and the skip see only this interface.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/report/section.h"
#include "battle/rules/ret.h"
#include "fight/module_fight.pb.h"

class IFightReportProvider {
 public:
  virtual ~IFightReportProvider() = default;
  virtual Ret getSection(std::optional<FSectionList>& sections) = 0;
  virtual Ret getSquare(std::shared_ptr<FSquare>& square) = 0;
  // The square the next getSquare gives, read without moving on to it; null where the provider
  // cannot tell.
  virtual std::shared_ptr<FSquare> PeekSquare() const { return nullptr; }
  virtual int RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die,
                                 int& dec_hero_die) = 0;
  // The end reports for the fight's result without a copy, valid until the next fight is
  // loaded; null where the provider has no such list (RequestFightReport copies them then).
  virtual const module_fight::PBFightEndReportList* SharedFightReport(int& src_hero_die, int& dec_hero_die) {
    (void)src_hero_die;
    (void)dec_hero_die;
    return nullptr;
  }
  // `heroSquare` 1 own, -1 enemy; `autoRelease` when automatic play asks rather than a touch.
  // True when the fight holds the hero's skill for a coming step afterwards (a hero whose anger is
  // not full, or a request the gate drops, is not taken).
  virtual bool pushHeroForSkill(int heroSquare, int heroIndex, bool autoRelease) = 0;
  virtual void disableHeroSkill() = 0;
  virtual void setAutoFight(bool autoFight) = 0;
  virtual void resetData() = 0;
  virtual const std::vector<module_drop::PBDropList>* dropBoxes() const = 0;
  virtual int decs() const = 0;
  virtual const std::vector<int>& heroIds() const = 0;
  // The skills the fight's heroes carry, a skill once for each hero that carries it; empty where
  // the provider does not know them.
  virtual const std::vector<int>& skillIds() const {
    static const std::vector<int> kNone;
    return kNone;
  }
  virtual int mapId() const = 0;
  virtual void setMapId(int mapId) = 0;
  virtual const module_drop::PBDropList* getHeroDrop(int index) const = 0;
  virtual bool isWalk() const = 0;
  // The loop of the wave the rules are in (from 1), whether or not its steps made
  // sections; 0 where the provider computes nothing (a replay).
  virtual int CurrentLoop() const { return 0; }
};

// The cards of one side's heroes: side 1 own, -1 enemy.
void AppendCards(const module_fight::PBClientSquare& square, int side, std::vector<std::shared_ptr<FCard>>& cards);

class FightReportProvider : public IFightReportProvider {
 public:
  // Loads the fight into the fight manager, which holds one fight at a time.
  FightReportProvider(const module_fight::PBFightReport& fight, std::optional<std::vector<module_drop::PBDropList>> boxes);

  Ret getSection(std::optional<FSectionList>& sections) override;
  Ret getSquare(std::shared_ptr<FSquare>& square) override;
  std::shared_ptr<FSquare> PeekSquare() const override;
  int RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die, int& dec_hero_die) override;
  const module_fight::PBFightEndReportList* SharedFightReport(int& src_hero_die, int& dec_hero_die) override;
  bool pushHeroForSkill(int heroSquare, int heroIndex, bool autoRelease) override;
  void disableHeroSkill() override { canHeroSkill = false; }
  void setAutoFight(bool value) override { autoFight = value; }
  void resetData() override {}
  const std::vector<module_drop::PBDropList>* dropBoxes() const override {
    return mDropBoxes ? &*mDropBoxes : nullptr;
  }
  int decs() const override { return mDecs; }
  const std::vector<int>& heroIds() const override { return mHeroIds; }
  const std::vector<int>& skillIds() const override { return mSkillIds; }
  int mapId() const override { return mMapId; }
  void setMapId(int value) override { mMapId = value; }
  const module_drop::PBDropList* getHeroDrop(int index) const override;
  bool isWalk() const override { return decs() > 1; }
  int CurrentLoop() const override;

  bool AutoFight() const { return autoFight; }
  bool CanHeroSkill() const { return canHeroSkill; }

 private:
  bool autoFight = true;
  bool canHeroSkill = true;
  std::optional<std::vector<module_drop::PBDropList>> mDropBoxes;
  int mDecs = 0;
  std::vector<int> mHeroIds;
  std::vector<int> mSkillIds;
  // Per enemy wave: hero index to its drops (none for a hero without).
  std::vector<std::map<int, std::optional<module_drop::PBDropList>>> mHeroDrops;
  int mMapId = 0;
};

class FightReportReplayProvider : public IFightReportProvider {
 public:
  explicit FightReportReplayProvider(const module_fight::PBFightEndReport& fightEndReport);
  explicit FightReportReplayProvider(const module_fight::PBFightEndReportList& reports);

  Ret getSection(std::optional<FSectionList>& sections) override;
  Ret getSquare(std::shared_ptr<FSquare>& square) override;
  // Appends the replayed end reports and counts the deaths recorded in them by side.
  int RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die, int& dec_hero_die) override;
  bool pushHeroForSkill(int, int, bool) override { return false; }
  void disableHeroSkill() override {}
  void setAutoFight(bool) override {}
  void resetData() override { mCurrentReportIndex = -1; }
  const std::vector<module_drop::PBDropList>* dropBoxes() const override { return nullptr; }
  int decs() const override { return static_cast<int>(mReportList.size()); }
  const std::vector<int>& heroIds() const override { return mHeroIds; }
  // The skills the reports' heroes attack with: a skill once for each hero of a wave that uses it.
  const std::vector<int>& skillIds() const override { return mSkillIds; }
  int mapId() const override { return mMapId; }
  void setMapId(int value) override { mMapId = value; }
  const module_drop::PBDropList* getHeroDrop(int) const override { return nullptr; }
  bool isWalk() const override { return decs() > 1; }

 private:
  void CollectHeroIds(const module_fight::PBFightEndReport& report);
  void CollectSkillIds(const module_fight::PBFightEndReport& report);
  std::vector<module_fight::PBFightEndReport> mReportList;
  int mCurrentReportIndex = -1;
  std::vector<int> mHeroIds;
  std::vector<int> mSkillIds;
  std::vector<FSectionList> mSections;
  size_t mSectionHead = 0;
  int mMapId = 0;
};

enum class E_FIGHT_RESULT : int { E_FIGHT_DRAW = 0, E_FIGHT_WIN = 1, E_FIGHT_LOSE = 2 };

class FightReportReader {
 public:
  // Plays a provider to its end without presentation, releasing every full card's
  // super skill, and fills `report` with the end reports. The fight is won only
  // when every wave is: reading stops at the first lost wave.
  static E_FIGHT_RESULT read(IFightReportProvider& provider, module_fight::PBFightEndReportList& report);
};
