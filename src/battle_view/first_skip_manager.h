#pragma once
// The skip button of the scripted first battle: made from the built-in prefab
// "FirstBattleSkip" when the component starts, shown only while the first
// battle runs. A tap inside a battle ends the fight with the default-hero
// choice and tells the first battle's story text that it was cut.
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"

class FirstSkipMnager : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "FirstBattleSkip";

  engine::Ref<engine::GameObject> skipGo;

  static FirstSkipMnager* Instance() { return instance_.get(); }
  static void RegisterPrefab();
  // The button under `trans` at the local position `vec`, its click hooked to the skip.
  static engine::GameObject* Create(engine::Transform* trans, engine::Vector3 vec);

  void SetSkipVisible(bool boo);
  void ClearFirstBattle(engine::GameObject* go);
  void Clear();

  void Start() override;
  void OnDestroy() override;

 private:
  bool mVisible = false;
  static inline engine::Ref<FirstSkipMnager> instance_;
};
