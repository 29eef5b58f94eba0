#pragma once
// The prefabs of the hall's kitchen, recharge, spending, month-card and
// ranking pages, built in code under "panels/award/".

namespace ChargePrefabs {

void Register();

}  // namespace ChargePrefabs
