#pragma once
// The activity hall's prefabs, built in code: the hall with its tab strip,
// its pages under "panels/award/" (level awards, grow fund, sign-in, gift
// code, new-hand gifts) and the online-gift popup. Start-up registers them.

namespace ActivityPrefabs {

void Register();

}  // namespace ActivityPrefabs
