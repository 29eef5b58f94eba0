#pragma once
// The tab objects of the team screen: each shows one team position in the
// lower area, hosted by TpManager, which creates a tab from its template on
// first use and hides the others by scale.
#include <array>
#include <string>

#include "core/mono_base.h"
#include "player/model/team_pos_status.h"

// The pack position of the hero at a team position; -1 without a team.
int PackPosAt(int teamPos);

// The kinds of tab object; the order is the templates' slots.
enum class tpType : int { tPheroInfos = 0, tPheroUpgrade = 1, tPheroEvolution = 2, tPadvance = 3, tPequip = 4, tPxinji = 5, tPJewel = 6 };

class HeroTeamBase : public MonoBase {
 public:
  HeroTeamBase() = default;
  HeroTeamBase(const HeroTeamBase& o) : MonoBase(o), mType(o.mType) {}

  tpType mType = tpType::tPheroInfos;

  virtual void setDepth(int /*mainDepth*/) {}
  virtual void InitInfos(int /*teamPos*/) {}
  virtual void onRefreshInfos() {}
  virtual void onRefreshStatus(const TeamPosStatus& /*status*/) {}
};

class TpManager : public MonoBase {
 public:
  static constexpr int kKinds = 7;

  TpManager() = default;
  TpManager(const TpManager& o)
      : MonoBase(o), mTemplates(o.mTemplates), mTemplatePaths(o.mTemplatePaths), mMainDepth(o.mMainDepth) {}

  // Hidden templates by kind; a kind without one shows nothing.
  std::array<engine::Ref<HeroTeamBase>, kKinds> mTemplates;
  // Prefabs of the templates not given above, loaded when their kind is first shown: a screen
  // shows one tab at a time, so it neither carries nor copies the others. A template built
  // here is let go once its tab is made (one that an earlier screen loaded stays theirs).
  std::array<std::string, kKinds> mTemplatePaths;
  int mMainDepth = 0;

  void onInitPackPos(int teamPos, bool force);
  void onInitBasePart(tpType type, int teamPos);
  // Makes the tab of that kind hidden, unfilled, unless it is the one shown.
  void onPrepare(tpType type);
  // Loads the template of that kind, unless it is loaded, its tab made or it has no prefab;
  // true when it built it now (not when an earlier screen had).
  bool onPrepareTemplate(tpType type);
  void onRefreshStatus(const TeamPosStatus& status);

  HeroTeamBase* current() const { return mCurrent.get(); }
  // The tab of that kind when it was created.
  HeroTeamBase* tab(tpType type) const { return mTabs[static_cast<size_t>(type)].get(); }
  int teamPos() const { return mTeamPos; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  HeroTeamBase* Template(size_t kind);
  HeroTeamBase* Made(tpType type);
  HeroTeamBase* Show(tpType type);

  std::array<engine::Ref<HeroTeamBase>, kKinds> mTabs;
  // The kinds whose template this manager built from its prefab (let go once the tab is made).
  std::array<bool, kKinds> mBuiltHere{};
  engine::Ref<HeroTeamBase> mCurrent;
  int mTeamPos = -1;
};
