#pragma once
// How the cards of a wave come on: the player's cards one after another, then
// the enemy cards with the bosses last, each driven by an action script of the
// action table played on the card in design pixels; the idle breathing of a
// card; and the plot step between the show-in and the first section.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/report/fcard.h"
#include "battle_view/battle_card.h"
#include "core/callbacks.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "uikit/tweens.h"

// One run of a show-in: counts the cards down and calls back once, when the last is in.
class ShowInRun {
 public:
  static constexpr int kShowIn = 104;
  static constexpr int kCircleShowIn = 105;
  static constexpr int kBossShowIn = 106;

  // The card's script with its variables; an adviser, a card without a view or a
  // missing or broken script counts down at once.
  static void PlayCard(ShowInRun* run, FCard* card, int scriptId, float delay);
  void CountDown();
  // A run over `count` cards, a kept one started again; none (after calling back at once) when
  // there are no cards.
  static ShowInRun* Start(int count, FCallBack callback);
  // Before a wave: the runs, the sides' lists for `cards` and the trees of the show-in scripts for
  // as many, so that bringing the wave in allocates nothing.
  static void PrepareRuns();
  static void PrepareLists(size_t cards);
  static void PrepareScripts(size_t cards);

  int count = 0;
  uint64_t serial = 0;  // which start this is
  FCallBack callback;
};

class FCardShowIn {
 public:
  FCardShowIn();
  ~FCardShowIn();
  FCardShowIn(const FCardShowIn&) = delete;
  FCardShowIn& operator=(const FCardShowIn&) = delete;
  // The player's cards enter, (i + 1) x 0.05 s apart in list order; `callback` once all are in.
  void play(FCallBack callback);
  // The circle variant: the cards come from points on a circle around (320, 300).
  void play2(FCallBack callback);
  // `num` (1 to 6) points on a circle.
  static std::vector<engine::Vector3> getHeroInPositions(int num, engine::Vector3 center, float radius);

  std::vector<FCard*> cards;
};

class FEnemyShowIn {
 public:
  FEnemyShowIn();
  ~FEnemyShowIn();
  FEnemyShowIn(const FEnemyShowIn&) = delete;
  FEnemyShowIn& operator=(const FEnemyShowIn&) = delete;
  // Ordinary enemies close ranks in front, bosses come after them.
  void play(FCallBack callback);

  std::vector<FCard*> cards;
};

// The slow forward and back motion of an idle card.
class FBreath : public engine::Behaviour {
 public:
  FBreath();
  float mBreathTime = 1.5f;
  engine::Vector3 mAmplitude{0, 0, 0.05f};
  engine::Vector3 mPos{};
  bool isBreath = false;
  float randomTime = 0;
  engine::Ref<uikit::TweenPosition> tw;

  void StartBreath();
  void EndBreath();
  static void Breath(engine::GameObject* go, bool boo);
  void BreathOut();
  void BreathIn();
  void OnDestroy() override;

 private:
  // Half a breath towards `to`; `next` starts the other half.
  void HalfBreath(engine::Vector3 to, uikit::UITweener::Method method, void (FBreath::*next)());
};

class FPlot {
 public:
  static void play(FCallBack complete);
};
