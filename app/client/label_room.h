#pragma once
// Labels printed outside their room: a text whose printed lines run past its own box,
// past the clip of the panel it is drawn in (content that a scroll view scrolls is let
// be: it is meant to slide out), or off the ground (a sprite or picture) it lies on.
// The roads look for them at every settled picture, from the shared screen walk.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/math.h"
#include "screen_walk.h"

namespace uikit {
struct UIElement;
}  // namespace uikit

namespace client {

struct LabelOutOfRoom {
  std::string label;  // the label's path, from its root
  // What it runs past: "its box", "its clip", or the path of the ground it lies on.
  std::string room;
};

// The printed text may pass its room by this many pixels (the glyphs' own rounding).
inline constexpr float kLabelRoomSlack = 1.5f;

// Where a label's printed text stands on the screen: its printed block, placed in its box as
// the kit lays it (a short text in a wide box leaves the rest of the box bare); `withinBox`
// cuts the block to the box. Another widget's record gives its box.
engine::Rect PrintedBlock(const uikit::UIElement& e, bool withinBox);

// What two boxes share (empty at the corner where they would meet), and a box's area.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b);
float Area(const engine::Rect& r);

// Those among the records of one root, in the walk's order. A label is measured by its
// printed block, placed in its box as the kit lays it. A clip is let be where the window
// holds content wholly out of its sight too (content a drag or a list brings in). The ground
// a label lies on is the smallest sprite or picture of its parent or of a sibling drawn before
// it (in the same panel, at a lower depth), at least half as big as its box, on which its box
// sits: along what the label keeps fixed all of the box, along what grows with its text the
// box's middle. So a text that grows its box off the ground it was set on is found.
std::vector<LabelOutOfRoom> LabelsOutOfRoom(std::span<const uikit::UIElement> records);

// Adds to `found` ("label past room" -> the first screen that showed it) what the walk's
// records show.
void NoteLabelsOutOfRoom(const std::string& screen, const ScreenWalk& walk, std::map<std::string, std::string>& found);

}  // namespace client
