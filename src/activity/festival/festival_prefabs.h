#pragma once
// The festival pages of the activity hall, built in code: the lucky wheel,
// the festive tree, the lantern festival and the temple fair, under
// "panels/award/". The hall's prefab registration registers them too.

namespace FestivalPrefabs {

void Register();

}  // namespace FestivalPrefabs
