#pragma once
// Widgets a tap still reaches under an open popup. A popup's frame swallows a tap on its
// body and its mask one outside it, so the screen and the popups under the top one take
// none: a widget of theirs that a tap on its collider reaches (at its middle, or a quarter
// in from a corner) is a tap through the popup. The roads look for them on each settled screen.
#include <map>
#include <string>
#include <vector>

#include "screen_walk.h"

namespace client {

struct TapUnderPopup {
  std::string widget;  // the widget's path from its root, as the text walk prints it
  std::string popup;   // the path of what lies over it: the top popup, or the alert
};

// Those of the screen and the popups under the top one (under the alert while one is up),
// and of the 3D scenes, looked at now; none while no popup or alert is open. What stands
// above the popups (the alert layer's toasts, tips and broadcasts) is not looked at.
std::vector<TapUnderPopup> TapsUnderPopup();
// The same, the tap areas read from the walk's (ScreenWalk::TapsOf, the walk just taken) where
// a root lies in one of its roots.
std::vector<TapUnderPopup> TapsUnderPopup(ScreenWalk& walk);

// Adds to `found` ("widget under popup" -> the first screen that showed it) what a look now
// finds, from the walk just taken.
void NoteTapsUnderPopup(const std::string& screen, ScreenWalk& walk, std::map<std::string, std::string>& found);

}  // namespace client
