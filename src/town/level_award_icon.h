#pragma once
// The town menu's activity-hall icon: its red dot shows while an open activity
// has something to claim.
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"

class LevelAwardIcon : public engine::Behaviour {
 public:
  LevelAwardIcon() = default;
  LevelAwardIcon(const LevelAwardIcon& o) : engine::Behaviour(o), _awardCount(o._awardCount) {}
  engine::Ref<engine::GameObject> _awardCount;
  void RefreshAwardCount();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_awardCount); }
};
