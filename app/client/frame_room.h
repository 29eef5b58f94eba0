#pragma once
// Widgets out of their place: a card, row, button or text of a popup drawn wholly outside
// its popup's frame, one of any screen running off the screen's edge, and a tap area of a
// few pixels (a collider a finger cannot find). The roads look for them at every settled
// picture, from the shared screen walk, as they look for labels past their room.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/math.h"
#include "screen_walk.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace uikit {
struct UIElement;
}  // namespace uikit

namespace client {

struct OutOfPlace {
  // Outside its popup's frame; past the screen's edge; a tap area too small to find.
  enum How { OutsideFrame, OffScreen, SmallTap };
  std::string widget;  // the widget's path, from its root
  std::string frame;   // the frame it lies outside (OutsideFrame)
  How how = OutsideFrame;
  engine::Rect box;  // what of it is seen (SmallTap: the tap area) on the screen
};

// "widget outside frame", "widget off the screen", "widget taps on 1x1", as the roads report one.
std::string Describe(const OutOfPlace& o);

// A widget may pass the screen's edge or its frame by this many pixels (the art's own rounding).
inline constexpr float kPlaceSlack = 2.0f;
// A tap area a finger finds is about 44 pixels across; one below this on either side is a
// few pixels a player cannot hit but by chance (the smallest of the screens' own buttons,
// a switch's knob, a list's arrow, is twice as big).
inline constexpr float kLeastTapSide = 12.0f;
// A popup's frame is its biggest picture, with the pictures of at least a quarter of its
// size beside it (a frame of two halves, a list's panel beside a detail's); a popup with a
// picture of this share of the screen or more is a screen of its own, framed by the screen
// (but a ground that dims the screen under its frame: one that takes the taps beside the
// frame, a see-through one, a "mask" sprite), and one whose biggest picture is less than
// kFrameLeastShare of the screen lays its controls over the screen (a fight's, a table's
// dealt cards) with no frame.
inline constexpr float kFrameScreenShare = 0.9f;
inline constexpr float kFrameLeastShare = 0.1f;
inline constexpr float kFramePartShare = 0.25f;

// Those among the records of one root, in the walk's order: a popup is an object right
// under the root's popup canvas ("PopupCanvas"); what a scroll view or a clip hides is
// judged by what it leaves seen, and what the screen's pictures of a full width or height
// (its grounds, its strips) span is not judged against the screen's edge; nor are effects'
// pictures (EffectPicture), the light they throw.
std::vector<OutOfPlace> OutOfPlaceWidgets(std::span<const uikit::UIElement> records);

// The tap areas of less than kLeastTapSide on a side among the records of one root: those of
// what is drawn, and of `colliders` (a walk's records of the objects with a collider,
// uikit::Below::Taps, or of the subtrees under tap areas with no widget, uikit::Below::Colliders)
// those with no widget. A scene's own colliders are not judged.
std::vector<OutOfPlace> SmallTapAreas(std::span<const uikit::UIElement> drawn, std::span<const uikit::UIElement> colliders);

// Adds to `found` (Describe's line -> the first screen that showed it) what the walk's
// records show, the walk taken of `roots` (its tap areas' records, ScreenWalk::TapsOf, let go after).
void NoteOutOfPlace(const std::string& screen, ScreenWalk& walk, const std::vector<engine::GameObject*>& roots,
                    std::map<std::string, std::string>& found);

}  // namespace client
