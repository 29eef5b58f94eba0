#include "widgets/render/look_at_target.h"

#include <cmath>

void LookAtTarget2::Update() {
  if (!target || !myTrans) return;
  const engine::Vector3 own = myTrans->position(), at = target->position();
  const float fx = own.x - at.x, fz = own.z - at.z;
  // Straight above or below the target there is no direction to face: keep the turn.
  if (fx == 0 && fz == 0) return;
  myTrans->set_rotation(engine::Quaternion::Euler(0, std::atan2(fx, fz) * engine::Mathf::Rad2Deg, 0));
}
