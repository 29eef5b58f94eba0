#pragma once
// Labels printed outside their room: a text whose printed lines run past its own box,
// past the clip of the panel it is drawn in (content that a scroll view scrolls is let
// be: it is meant to slide out), or off the ground (a sprite or picture) it lies on; a text
// printed across a picture that is not its ground; two texts printed on one spot.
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
  // Past its room; across a picture not its ground; on another label's printed text.
  enum How { Past, Across, OnLabel };
  std::string label;  // the label's path, from its root
  // What it runs past: "its box", "its clip", or the path of the ground it lies on; the
  // picture it is printed across; the label it is printed on.
  std::string room;
  How how = Past;
};

// "label past room", "label across picture", "label on label", as the roads report one.
std::string Describe(const LabelOutOfRoom& l);

// The printed text may pass its room by uikit::kRoomSlack (the glyphs' own rounding).
// Two boxes share no more than a glyph's rounding below this many pixels each way.
inline constexpr float kLabelShareSlack = 3.0f;
// A text is printed across a picture that lies under (or over) this share of it: a tenth
// is about half a character of a short word, which a player reads as struck through.
inline constexpr float kLabelAcrossShare = 0.1f;
// Two texts are printed on one spot that share this much of the smaller one: a fifth is
// a character of a short figure written over another's.
inline constexpr float kLabelsOnOneSpotShare = 0.2f;

// Where a label's printed text stands on the screen: its printed block, placed in its box as
// the kit lays it (uikit::PrintedIn); `withinBox` cuts the block to the box. Another widget's
// record gives its box.
engine::Rect PrintedBlock(const uikit::UIElement& e, bool withinBox);

// Those among the records of one root, in the walk's order. A label is measured by its
// printed block, placed in its box as the kit lays it. A clip is let be where the window
// holds content wholly out of its sight too (content a drag or a list brings in). The ground
// a label lies on is the smallest sprite or picture of its parent or of a sibling drawn before
// it (in the same panel, at a lower depth), at least half as big as its box, on which its box
// sits: along what the label keeps fixed all of the box, along what grows with its text the
// box's middle. So a text that grows its box off the ground it was set on is found. A text is
// printed across a picture it shares some of, and on one that holds it whole when that picture
// belongs to another block of the list both lie in (a list's band laid over the line before it).
std::vector<LabelOutOfRoom> LabelsOutOfRoom(std::span<const uikit::UIElement> records);

// Adds to `found` (Describe's line -> the first screen that showed it) what the walk's
// records show.
void NoteLabelsOutOfRoom(const std::string& screen, const ScreenWalk& walk, std::map<std::string, std::string>& found);

}  // namespace client
