#pragma once
// A whole client-computed fight as the player watches it, for the benchmark of its
// frames and the test of what they allocate: 3 enemy waves, 6 heroes and an adviser a side
// (14 cards), automatic play at fight speed 1, stepped at 30 frames a second. The player's
// side beats the first waves before it falls, so several waves are set up and played. The
// skills play every skill the shipped heroes carry, with its action scripts (the camera's lean,
// cards rising and settling, bullets flown to their targets or none, hits). It has what a fight on the phone has: the battle screen
// (its HUD with the round counter, floating numbers and pets), the cards' effects built from
// prefabs (anger, charge and the skills' effects) and the heroes' pictures in the atlas.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

// The skills' rows, action scripts and effect paths.
class Scripts : public IBattleScripts {
 public:
  std::optional<BattleSkillRow> getSkill(int skillId) override;
  const std::string* getActionScript(int id) override;
  std::string getEffectPath(int id) override;
};

// One fight from its start to its end, with the battle screen over the field; the
// scripts stay installed while it lives.
class Session {
 public:
  // The fight computed on the client.
  Session();
  // A fight replayed from the end reports a server sent (`EndReports`).
  explicit Session(const module_fight::PBFightEndReportList& replay);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // One frame of 1/30 s and the bus's queue.
  void StepFrame();
  bool ended() const;
  // The floating numbers and words the battle screen has shown so far.
  int64_t numbersShown() const;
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
  Scripts scripts_;
  std::unique_ptr<engine::Player> player_;
  Fight* fight_ = nullptr;
  engine::GameObject* hud_ = nullptr;
  int lastEnemy_ = 0;
  int waves_ = 0;
  int framesIntoWave_ = 0;
  bool betweenWaves_ = false;
};

}  // namespace whole_fight
