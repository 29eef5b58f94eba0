#pragma once
// A whole client-computed fight as the player watches it, for the benchmark of its
// frames and the test of what they allocate: 3 enemy waves, 6 heroes and an adviser a side
// (14 cards), automatic play at fight speed 1, stepped at 30 frames a second. The player's
// side beats the first waves before it falls, so several waves are set up and played. Its
// skills play every distinct set of action scripts the shipped skill rows name (the camera's
// lean, cards rising and settling, bullets flown to their targets or none, hits), the developer's
// test skills' among them. It has what a fight on the phone has: the battle screen
// (its HUD with the round counter, floating numbers and pets), the cards' effects of the shipped
// effect table and prefabs drawn from the shipped atlas (anger, charge, buffs, the blocked hit's
// mark), the shipped sounds played through the client's audio manager, the client's tutorial
// hook over its guide manager with the shipped guide table, and the heroes' pictures in the atlas.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle_view/battle_services.h"
#include "engine/player.h"

class Fight;
namespace engine {
class GameObject;
}
namespace module_fight {
class PBFightEndReportList;
}

namespace whole_fight {

// The heroes' and enemies' rows with battle pictures, the screens and effect prefabs of
// a fight, in folders of their own: set up once for the process.
void SetUpArt();
// A player on those folders (a player's own settings would point it elsewhere).
engine::PlayerSettings Folders();
// What an event changes (the rules' steps and pushes, the cards' armies, anger, deaths,
// buffs and visibility), folded into one number.
uint64_t FightState();
// One manager and its templates for every fight, as the client keeps them from fight to
// fight. False, with the reason, when the templates do not load.
bool LoadTemplates(std::string* error);

// A shipped skill's action scripts (card, bullet or -1 for none, hit card), with the first row
// that has them.
struct ScriptSet {
  int card = 0;
  int bullet = 0;
  int hit = 0;
  int skillId = 0;
  bool operator==(const ScriptSet& other) const {
    return card == other.card && bullet == other.bullet && hit == other.hit;
  }
};
// Every distinct script set of the shipped skill rows, in the table's order (read after SetUpArt).
const std::vector<ScriptSet>& ShippedScriptSets();

// The skills' rows, action scripts and effect paths: each skill of the fight plays one of the
// shipped script sets, and between them they play all.
class Scripts : public ConfigBattleScripts {
 public:
  std::optional<BattleSkillRow> getSkill(int skillId) override;
  // How often a skill of script set `set` (an index into ShippedScriptSets) was asked for.
  int64_t asked(size_t set) const;

 private:
  std::vector<int64_t> asked_;
};

// One fight from its start to its end, with the battle screen over the field; the
// scripts stay installed while it lives.
class Session {
 public:
  // Automatic play, or the player's side waiting for taps that never come, as a campaign fight
  // plays unless the player turns automatic play on: its anger full, the tutorial is asked at
  // every section whether it has a step for it.
  enum class Play { Auto, ByHand };
  // The fight computed on the client; without `walk`, its first wave comes on with neither a walk
  // nor an opening screen before it.
  explicit Session(Play play = Play::Auto, bool walk = true);
  // A fight replayed from the end reports a server sent (`EndReports`).
  explicit Session(const module_fight::PBFightEndReportList& replay);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // One frame of 1/30 s and the bus's queue.
  void StepFrame();
  bool ended() const;
  // How often a skill of shipped script set `set` was asked for: in a steady frame, to be played.
  int64_t skillsAskedOf(size_t set) const { return scripts_.asked(set); }
  // The floating numbers and words the battle screen has shown so far.
  int64_t numbersShown() const;
  // The scene effects asked for and not found (their ids' rows or prefabs), as the effect
  // manager logs them, and the first such line.
  int missingEffects() const { return log_->missing; }
  const std::string& firstMissingEffect() const { return log_->first; }
  // How many waves have come on so far (a wave: the next enemy square's cards, brought on
  // after the last one was beaten).
  int wavesBegun() const { return waves_; }
  // Whether the frame stepped last belongs to a wave's set-up: from the last wave's end (its
  // enemies all fallen: the next square read, the walk to it) to three seconds after the wave's
  // cards came on (built, brought in and the first skills started).
  bool settingUp() const { return waves_ == 0 || betweenWaves_ || framesIntoWave_ <= kSetUpFrames; }
  static constexpr int kSetUpFrames = 90;
  // The end reports of the fight computed last, as a server sends them for a replay.
  static module_fight::PBFightEndReportList EndReports();

 private:
  void Open(std::shared_ptr<IFightReportProvider> provider);
  // The log as the client's console reads it: a receiver listens, so each line logged builds
  // its entry, as on the phone.
  struct LogSeen {
    int missing = 0;
    std::string first;
    int handle = -1;
  };
  std::unique_ptr<LogSeen> log_;
  Scripts scripts_;
  Play play_ = Play::Auto;
  std::unique_ptr<engine::Player> player_;
  Fight* fight_ = nullptr;
  engine::GameObject* hud_ = nullptr;
  int lastEnemy_ = 0;
  int waves_ = 0;
  int framesIntoWave_ = 0;
  bool betweenWaves_ = false;
};

}  // namespace whole_fight
