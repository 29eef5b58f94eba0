#pragma once
// The story's popups as prefabs under their panel paths.
namespace story_prefabs {
void Register();
}  // namespace story_prefabs
