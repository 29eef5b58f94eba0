#pragma once
// --snapshot: a picture of the screen each time the UI framework's current
// screen or popup changes, named by the frame and by that screen.
#include <filesystem>
#include <string>

namespace client {

// "<scene>" or "<scene>+<popup>" by their panels' names; empty while the UI
// framework is not set up or shows nothing.
std::string CurrentScreenName();

// Puts the recorder into the current player's scene. False, logged, when the
// folder cannot be made.
bool StartScreenSnapshots(const std::filesystem::path& folder);

}  // namespace client
