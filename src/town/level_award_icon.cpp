/*
 * Sums getRedPoint over the cells of getAllAward; an empty list hides the dot.
 */
#include "town/level_award_icon.h"

#include "player/activity/active_data.h"

void LevelAwardIcon::RefreshAwardCount() {
  int sum = 0;
  for (ActiveCell* cell : ActiveData::Instance().getAllAward()) sum += cell->getRedPoint();
  if (_awardCount) _awardCount->SetActive(sum > 0);
}
