#pragma once
// The framework's own prefabs, registered by resource path: the UI root with
// its three layers, the alert box, the toast, the power-change and bond
// popups and the screen masks; with them the widgets' own prefabs (tab strip,
// popup frames).
namespace FrameworkPrefabs {

constexpr const char* kUIRoot = "ui/UIRoot";
// The layer of 3D scene objects that take taps through their own scene camera;
// the UI camera leaves it alone, so a lantern behind the screen's centre is not
// taken for a widget.
constexpr int kSceneTouchLayer = 8;
constexpr const char* kAlertCommon = "panels/AlertCommon";
constexpr const char* kAlertDialog = "panels/AlertDialog";
constexpr const char* kToastCommon = "panels/ToastCommon";
constexpr const char* kAttrChangeCommon = "panels/AttrChangeCommon";
constexpr const char* kJoinAndResonateCommon = "panels/JoinAndResonateCommon";
constexpr const char* kGameMasks = "ui/GameMasks";
constexpr const char* kItemTipsNode = "tips/ItemTipsNode";
constexpr const char* kBroadcastTransparent = "panels/BroadcastTransparent";
constexpr const char* kGMBroadcastTransparent = "panels/GMBroadcastTransparent";
constexpr const char* kLoudSpeakerBroadcastTransparent = "panels/LoudSpeakerBroadcastTransparent";
constexpr const char* kBroadcastCommon = "panels/BroadcastCommon";

// The alerts' buttons lie on the left half of a symmetric plate, mirrored (the
// plain plate is "btn_common"); the OK button's focused half, which the code sets.
constexpr const char* kButtonHalf = "btn_common_half";
constexpr const char* kFocusedButtonHalf = "btn_focus_half";
constexpr int kButtonWidth = 180;
constexpr int kButtonHeight = 70;

void Register();

}  // namespace FrameworkPrefabs
