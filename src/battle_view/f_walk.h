#pragma once
// The camera's walk between two enemy groups: backing out of the battle view,
// walking through the scenery to the next group (with its portrait and story),
// and the arrival steps that put the camera at its final pose. The image
// effects around it (radial blur, colour blend) belong to the effect side; it
// registers them here.
#include <functional>

#include "core/callbacks.h"
#include "engine/camera.h"

class FWalk {
 public:
  // The image effects of the battle camera around a walk; unset, nothing shows.
  struct ImageEffects {
    // Arrival: a radial blur of 0.5 s, and a colour blend delayed 0.15 s whose mask opens over 0.3 s.
    std::function<void(engine::Camera*)> arrive;
    // Leaving the battle view: a colour blend of 1.5 s.
    std::function<void(engine::Camera*)> leave;
  };
  static inline ImageEffects effects;

  static constexpr float kArrivalWait = 0.51f;
  static constexpr float kLeaveWait = 0.75f;

  // The walk's battle-configured clip: 1, 2 or 3, else 1.
  static int AniNumOf(int battleId);

  static void play5(float delay, FCallBack complete);
  static void play4(int decId, int aniNum, float walkDuration, FCallBack complete);
  static void play2(int decId, int aniNum, float walkDuration, FCallBack complete);
};
