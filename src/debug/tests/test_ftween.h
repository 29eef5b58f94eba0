#pragma once
// The skill-script test player: one skill of one card replayed at a list of
// target cards with test data. The skill's card, bullet and hit scripts run
// on the action player with the battle verbs bound to test handlers (random
// damage and cure numbers, status words, the skill banner, scene and tail
// effects, the camera, the time scale); the completion runs once every
// script it started has finished.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/battle_card.h"
#include "engine/game_object.h"

class ActionPlayer;

class TestFTween : public std::enable_shared_from_this<TestFTween> {
 public:
  using FCallBack = std::function<void()>;

  // Starts the replay at once; the caller keeps the player alive until it completes.
  static std::shared_ptr<TestFTween> Start(BattleCardBase* card1, const std::vector<BattleCardBase*>& card2s,
                                           int skillId, FCallBack tweenComplete);

  void IncreasePlayerCount() { ++mPlayerCount; }
  void decreasePlayerCount(engine::GameObject* go);
  int playerCount() const { return mPlayerCount; }
  int timeScaleFactor() const { return mTimeScaleFactor; }
  const ScriptVariables& variables() const { return mVariables; }
  int bullets() const { return mBullets; }

  // The verbs the scripts call by name.
  void playAttack(engine::GameObject* go);
  void playSkillMovie(engine::GameObject* go);
  void playDamage(engine::GameObject* go);
  void playCure(engine::GameObject* go);
  void playEffectHere(engine::GameObject* go, const std::string& eid);
  void playTailEffect(engine::GameObject* go, const std::string& eid);
  void playDamagePercent2(engine::GameObject* go, const std::string& p0);
  void playDamagePercent3(engine::GameObject* go, const std::string& p0, const std::string* p1);
  void cameraAction(engine::GameObject* go, const std::string& p0);
  void timeScaleTo(engine::GameObject* go, const std::string& p0);

 private:
  TestFTween() = default;
  void playSkill(BattleCardBase* card1, const std::vector<BattleCardBase*>& hiters, int skillId);
  void playDamageShow(BattleCardBase* cardModel, bool isUseDamageValueShow, float offsety);
  void registerFunction1(ActionPlayer* player);
  void registerFunction2(ActionPlayer* player);
  void registerFunction3(ActionPlayer* player);
  void Bind(ActionPlayer* player, int groups);
  // Plays `script` on `player` with `vars`, counting it until it ends.
  void Play(ActionPlayer* player, const std::string& script, const ScriptVariables* vars,
            std::function<void(engine::GameObject*)> onEnd);

  ScriptVariables mVariables;
  int mPlayerCount = 0;
  FCallBack playComplete;
  BattleCardBase* mAttacker = nullptr;
  int mTimeScaleFactor = 100;
  int mBullets = 0;
  std::shared_ptr<BufferData> mBuffer;
  ScriptVariables mAttackerTargetSet;
};
