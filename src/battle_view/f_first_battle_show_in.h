#pragma once
// The show-in of the scripted first battle: for the waves with enemy ids 102
// and 103 an opera scene and then a fixed choreography (heroes entering one
// by one, some with a flash of their picture; fallen heroes coming back),
// addressed by the first battle's fixed hero ids. Any other wave gets the
// standard show-in.
#include <string>
#include <vector>

#include "battle/report/fcard.h"
#include "battle_view/battle_card.h"
#include "core/callbacks.h"

class FFirstBattleShowIn {
 public:
  static constexpr int kEntranceWave = 102;
  static constexpr int kReviveWave = 103;
  static constexpr int kEntranceOpera = 1002;
  static constexpr int kReviveOpera = 1003;
  static constexpr int kFirstEntrance = 107;
  static constexpr int kEntrance = 108;
  static constexpr float kEntranceDelay = 0.3f;

  FFirstBattleShowIn();
  // Whether a wave has its own choreography.
  static bool Scripted(int decId) { return decId == kEntranceWave || decId == kReviveWave; }

  void play(FCallBack callback);
  void ShowIn1(FCallBack callback);
  void ShowIn2(FCallBack callback);
  // The view of the card of that hero; logs and gives none when the hero has no card.
  BattleCardBase* getCardByHeroId(int heroId) const;
  static void playCardAni(bool isShowInTexAni, BattleCardBase* card, int actionScriptId, FCallBack cback, float delay);
  static void playCardAni(bool isShowInTexAni, BattleCardBase* card, const std::string& script, FCallBack cback,
                          float delay);
  // The flash of the hero's picture over its card.
  static void ShowInTexAni(BattleCardBase* card, FCallBack callback, float duration, float delay);
  static void StoryTalk(int talkId, FCallBack callback, float delay);
  static void relive(BattleCardBase* model, FCallBack callback);

  std::vector<FCard*> cards;

 private:
  static void ShowCards(const std::vector<FCard*>& list);
};
