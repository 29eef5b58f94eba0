#pragma once
// What the result screens need of subsystems that come later or sit above the
// battle presentation: the role's level-up popup, scene effects, the requests
// that fight a stage or an activity battle again, the emperor trip's state and
// the item bubble. Start-up registers the real ones; until then the defaults
// behave as "nothing there" (no level-up pending, no effect, no bubble), and
// fighting a stage again sends the stage's enter request.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class IBattleResultHost {
 public:
  virtual ~IBattleResultHost() = default;
  // True when a role level-up was pending; its popup follows after delay1 (or an open one refreshes).
  virtual bool CheckLevelUp(float delay1, float delay2);
  // The scene effect of an effect id under `parent`, null when none can be made.
  virtual engine::GameObject* ShowSceneEffect(int effectId, engine::Transform* parent);
  virtual void EnterStageBattle(int battleId);
  virtual void EnterActiveBattle(int battleId);
  // The emperor trip's "finish" of a won fight: finished and not at its boss.
  virtual bool WhereGoFinished();
  // Fills the item bubble with an item; false when there is nothing to show.
  virtual bool FillItemBubble(engine::GameObject* bubble, int itemId, bool isFrag);
};

class BattleResultHost {
 public:
  static IBattleResultHost& Get();
  // Null restores the default.
  static void Set(IBattleResultHost* host) { host_ = host; }

 private:
  static inline IBattleResultHost* host_ = nullptr;
};
