#pragma once
// The widgets' own prefabs, registered by resource path: the tab strip
// ("TabTool") and the two popup frames ("panels/frame_tpl/RectFrame",
// "panels/frame_tpl/ScrollFrame"). Start-up registers them with the
// framework's prefabs.
namespace WidgetPrefabs {
void Register();
}
