#pragma once
// The campaign screens' prefabs (the campaign map, its pond scene and the
// stage unlock popup), registered once at start-up.
namespace campaign_prefabs {
void Register();
}
