#pragma once
// The task list, its reward preview and the seven-day event, as prefabs by path.
namespace TaskPrefabs {
void Register();
}
