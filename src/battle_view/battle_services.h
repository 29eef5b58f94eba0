#pragma once
// What the fight flow needs of the subsystems around it: the stories and the
// tutorial, the battle screen, sound and music, and the server requests and
// screens that end a fight. Each is a small interface that its subsystem
// registers at start-up; until then the defaults here behave as "nothing there":
// no story starts (the callback runs at once), no guide is on screen, the
// battle screen and the sounds are silent, requests and screens are logged,
// and skills come from the config tables.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "engine/math.h"

namespace module_fight {
class PBFightEndReportList;
}

// Story triggers of a fight (types ENTER_BATTLE 3, FIGHT_NPC_BEFORE 5, FIGHT_NPC_AFTER 6).
class IBattleStory {
 public:
  virtual ~IBattleStory() = default;
  // True when a story started; `done` runs when it is over, inside the call when none starts.
  virtual bool TryToTrigger(int type, int value, std::function<void()> done) = 0;
  // An opera scene ("panels/OperaPopup"); `done` when it closes. Without a story subsystem it ends at once.
  virtual void ShowOpera(int, bool, std::function<void()> done) {
    if (done) done();
  }
};

class IBattleGuide {
 public:
  virtual ~IBattleGuide() = default;
  virtual bool IsGuiding() = 0;
  // Whether the super-skill tutorial step is offered now for the card of this index.
  virtual bool OfferMoralReleaseGuide(int heroIndex) = 0;
  // The scripted first battle's own step for a slot (guide id 1001 + slot) pointing at `pos`.
  virtual bool StartScriptedGuide(int /*guideId*/, engine::Vector3 /*pos*/) { return false; }
};

// The battle screen as the flow drives it (the HUD implements it).
class IBattleHud {
 public:
  virtual ~IBattleHud() = default;
  virtual void switchUI(int battleUIType) = 0;  // BattleUI 0, WalkingUI 1, None 2
  virtual void CreatePet(const std::vector<int>& heroIndexes) = 0;
  // Room for a wave's `count` pets, made before the wave (CreatePet then makes none).
  virtual void PreparePets(size_t /*count*/) {}
  // An adviser's anger reached its pet icon.
  virtual void UpdatePetMoral(int /*heroIndex*/, int /*value*/) {}
  virtual void updateLoopData(int loop) = 0;
  // The fight's round limit, shown after the round.
  virtual void SetLoopLimit(int limit) = 0;
  // Positions are the battle's standard positions (a 640 x 960 design, origin at the lower left).
  virtual void PlayFightUIEffect(float x, float y, int type, int value) = 0;
  virtual void PlaySkillAnim(int skillId, int heroId, const std::string& name) = 0;
  virtual void SetAlpha(float alpha) = 0;
  // "panels/WordEffectPopup": a story text between moments of the first battle; `done` when closed.
  virtual void ShowWordEffect(const std::string& key, int count, int fontSize, std::function<void()> done) = 0;
  // One floating number per value, staggered; buff words; a dropped card collected (nothing by default).
  virtual void PlayFightUIEffectList(float /*x*/, float /*y*/, int /*type*/, const std::vector<int>& /*values*/) {}
  virtual void PlayBuffEffects(float /*x*/, float /*y*/, const std::vector<int>& /*buffIds*/) {}
  virtual void AddAwards(int /*items*/, int /*silvers*/) {}
};

class IBattleSound {
 public:
  virtual ~IBattleSound() = default;
  virtual void PlayOneShot(const std::string& path) = 0;
  virtual void PlayMusic(int audioId) = 0;
  virtual void PlayTalk(int audioId) = 0;
  virtual void StopMusic() = 0;
  // Stops the voice of a talk; nothing without a voice player.
  virtual void StopTalk() {}
  // Loads the one-shots named and readies what plays them, when a fight sets up.
  virtual void Ready(std::span<const std::string_view> /*oneShots*/, int /*atOnce*/) {}
};

// The requests and screens that end a fight.
class IFightEndActions {
 public:
  virtual ~IFightEndActions() = default;
  virtual void PassBattle(int ret, int star, bool isWin) = 0;                        // 5129
  virtual void ActiveBattlePass(int battleId, int activeType, BundlePtr extra) = 0;  // 13061
  virtual void MilitaryFightEnd(bool isWin, const module_fight::PBFightEndReportList& report) = 0;
  virtual void WhereGoFightEnd(int battleId, bool isWin) = 0;
  virtual void PalaceFightEnd(const BundlePtr& start, bool isWin) = 0;
  // A screen, at once (`queuedDelay` < 0) or through the panel queue after that many seconds.
  virtual void OpenPanel(const std::string& path, BundlePtr bundle, float queuedDelay) = 0;
  virtual void DisableCamera() = 0;
};

// The skill and action-script rows a section is played from.
struct BattleSkillRow {
  int skillId = 0;
  std::string skillName;
  int cardActionId = 0;
  int bulletActionId = 0;
  int attackedActionId = 0;
};

class IBattleScripts {
 public:
  virtual ~IBattleScripts() = default;
  virtual std::optional<BattleSkillRow> getSkill(int skillId) = 0;
  // The script text held by the config (null when there is none): no copy each section.
  virtual const std::string* getActionScript(int actionId) = 0;
  virtual std::string getEffectPath(int effectId) = 0;
};

// The default: the skill, action-script and effect tables.
class ConfigBattleScripts : public IBattleScripts {
 public:
  std::optional<BattleSkillRow> getSkill(int skillId) override;
  const std::string* getActionScript(int actionId) override;
  std::string getEffectPath(int effectId) override;
};

class BattleServices {
 public:
  static IBattleStory& story();
  static IBattleGuide& guide();
  static IBattleHud& hud();
  static IBattleSound& sound();
  static IFightEndActions& endActions();
  static IBattleScripts& scripts();

  // Registration by the owning subsystems (null restores the default).
  static void Set(IBattleStory* s) { story_ = s; }
  static void Set(IBattleGuide* g) { guide_ = g; }
  static void Set(IBattleHud* h) { hud_ = h; }
  static void Set(IBattleSound* s) { sound_ = s; }
  static void Set(IFightEndActions* a) { end_ = a; }
  static void Set(IBattleScripts* s) { scripts_ = s; }

 private:
  static inline IBattleStory* story_ = nullptr;
  static inline IBattleGuide* guide_ = nullptr;
  static inline IBattleHud* hud_ = nullptr;
  static inline IBattleSound* sound_ = nullptr;
  static inline IFightEndActions* end_ = nullptr;
  static inline IBattleScripts* scripts_ = nullptr;
};
