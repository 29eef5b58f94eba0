#pragma once
// --snapshot: a picture of the screen each time the UI framework's current
// screen or popup changes, named by the frame and by that screen; a screen
// still on its way in gets a picture of its own, and another once it has settled.
#include <filesystem>
#include <string>

namespace client {

// "<scene>" or "<scene>+<popup>" by their panels' names, and "+<alert>" while the
// game's alert is up; empty while the UI framework is not set up or shows nothing.
std::string CurrentScreenName();

// What is still moving the screen: "changing" while a screen change is under
// way (the colour mask or the loading overlay up, a change queued), "opening"
// while the top screen or popup (or the alert over it) has not run its opening yet, "loading"
// while pictures or texts asked for are on their way (TimedDownload::runningCount()), "arriving" while what the top one or the alert
// plays in once still plays;
// empty once settled: its content has arrived.
std::string ScreenTransition();

// During a fight (from the bus's fight start to its end) a picture every half
// second of game time: "fight-1.5s" for the step the fight's clock is in; empty between fights.
inline constexpr double kFightPictureStep = 0.5;
std::string FightTimeMark();
// Follows the fights' start and end on the bus (StartScreenSnapshots does it).
void WatchFightsForSnapshots();
// Follows them no more and forgets the running fight: the bus outlives a test that watched.
void StopWatchingFights();

// The pictures' name: CurrentScreenName(), with "-" and ScreenTransition() while it runs,
// "+" and FightTimeMark() during a fight, and "+" and the road's last snapshot mark once one was set.
std::string SnapshotScreenName();
// The same written into `name`, which keeps its room: for a caller that asks every frame.
// `transition` (when given) receives the screen's transition the name carries, as
// ScreenTransition() tells it, which costs a walk of its tweens.
void SnapshotScreenNameInto(std::string& name, std::string* transition = nullptr);

// Whether the name `screen` is that of the screen named `settled` when it had settled, with
// what its top one plays in once playing again (the marks an answer brings on a popup).
bool ArrivingOn(const std::string& screen, const std::string& settled);

// A road's `snapshot MARK`: the name changes, so the next frame's picture is taken
// even when the screen is the same (a popup's later state).
void MarkSnapshot(const std::string& mark);

// A picture now, mid-frame, when what is shown changed since the last one:
// a system alert the road answers at once is pictured before it goes.
void SnapshotNow();

// Puts the recorder into the current player's scene. False, logged, when the
// folder cannot be made.
bool StartScreenSnapshots(const std::filesystem::path& folder);

}  // namespace client
