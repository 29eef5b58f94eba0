#pragma once
// Two scene effects of action scripts: a timed fog in front of the battle
// camera, and the trail a flying effect leaves behind it.
#include <string>

#include "core/callbacks.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/transform.h"

class FFogMask {
 public:
  static constexpr int kFogEffect = 34;
  // Shows the fog for `duration` seconds of game time, then `complete`. Without a
  // battle scene nothing shows and `complete` runs at once, so the script goes on.
  static void play(float duration, FCallBack complete);
};

class FTailEffect : public engine::Behaviour {
 public:
  int effectId = -1;
  engine::Ref<engine::Transform> rootTrans;
  engine::Ref<engine::Transform> bulletTrans;
  float time = 0;
  float timeNum = 0.02f;

  // The effect id as the script gives it (decimal text); anything else emits nothing.
  void SetData(const std::string& eid);
  void Awake() override;
  void Update() override;
};
