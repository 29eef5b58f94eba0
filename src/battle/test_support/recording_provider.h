#pragma once
// A provider in front of another that writes down what passes: every section
// list handed out (with its result) and every super-skill push with the number
// of the step it comes before, as a push schedule a fight runner can replay.
#include <memory>
#include <string>

#include "battle/report/fight_report_provider.h"
#include "battle/test_support/fight_runner.h"

namespace battle_test {

class RecordingProvider : public IFightReportProvider {
 public:
  explicit RecordingProvider(std::shared_ptr<IFightReportProvider> inner) : inner_(std::move(inner)) {}

  Ret getSection(std::optional<FSectionList>& sections) override;
  Ret getSquare(std::shared_ptr<FSquare>& square) override;
  std::shared_ptr<FSquare> PeekSquare() const override { return inner_ ? inner_->PeekSquare() : nullptr; }
  int RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die, int& dec_hero_die) override {
    return inner_->RequestFightReport(report_list, src_hero_die, dec_hero_die);
  }
  bool pushHeroForSkill(int heroSquare, int heroIndex, bool autoRelease) override;
  void disableHeroSkill() override { inner_->disableHeroSkill(); }
  void setAutoFight(bool autoFight) override { inner_->setAutoFight(autoFight); }
  void resetData() override { inner_->resetData(); }
  const std::vector<module_drop::PBDropList>* dropBoxes() const override { return inner_->dropBoxes(); }
  int decs() const override { return inner_->decs(); }
  const std::vector<int>& heroIds() const override { return inner_->heroIds(); }
  int mapId() const override { return inner_->mapId(); }
  void setMapId(int mapId) override { inner_->setMapId(mapId); }
  const module_drop::PBDropList* getHeroDrop(int index) const override { return inner_ ? inner_->getHeroDrop(index) : nullptr; }
  bool isWalk() const override { return inner_->isWalk(); }
  int CurrentLoop() const override { return inner_->CurrentLoop(); }

  const PushSchedule& pushes() const { return pushes_; }
  int steps() const { return steps_; }
  int squares() const { return squares_; }
  // "step N Ret" and the sections of each step, as FightRunner::SectionsDump writes them.
  const std::string& sectionsDump() const { return dump_; }

 private:
  std::shared_ptr<IFightReportProvider> inner_;
  PushSchedule pushes_;
  int steps_ = 0;
  int squares_ = 0;
  std::string dump_;
};

}  // namespace battle_test
