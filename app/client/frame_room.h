#pragma once
// Widgets out of their place: a card, row, button or text of a popup drawn wholly outside
// its popup's frame, one of any screen running off the screen's edge, and a tap area of a
// few pixels (a collider a finger cannot find). The roads look for them at every settled
// picture, from the shared screen walk, as they look for labels past their room.
#include <map>
#include <span>
#include <string>
#include <string_view>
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
  // Outside its popup's frame; in part over its frame's edge; past the screen's edge; a button
  // showing neither caption nor icon; a tap area too small to find.
  enum How { OutsideFrame, AcrossFrame, OffScreen, NoCaption, SmallTap };
  std::string widget;  // the widget's path, from its root
  std::string frame;   // the frame it lies outside or across (OutsideFrame, AcrossFrame)
  How how = OutsideFrame;
  engine::Rect box;  // what of it is seen (SmallTap: the tap area) on the screen
};

// "widget outside frame", "widget across the edge of frame", "widget off the screen", "widget
// shows no caption", "widget taps on 1x1", as the roads report one.
std::string Describe(const OutOfPlace& o);

// A widget may pass the screen's edge or its frame by uikit::kRoomSlack (the art's own rounding).
// One lies across its frame's edge when this share of what is seen of it lies off the frame: a
// quarter of a button or a card hangs plainly over the edge, where a few pixels of a wide
// button past the frame's side are the art's laying.
inline constexpr float kAcrossFrameShare = 0.25f;

// What a screen lays over its frame's edge on purpose: the widget at `widget` below an object
// named `holder` on its path (a popup, or a frame the popups share), its subtree with it, and why.
struct MeantAcrossFrame {
  std::string_view holder, widget, reason;
};
inline constexpr MeantAcrossFrame kMeantAcrossFrame[] = {
    {"ScrollFrame(Clone)", "top", "the scroll's upper roller and its title plate are the ends of the scroll, over its top"},
    {"ScrollFrame(Clone)", "bottom", "the scroll's lower roller is its end, over its bottom"},
    {"ScrollFrame(Clone)", "btn_close", "the close button sits on the frame's corner"},
    {"RectFrame(Clone)", "btn_close", "the close button sits on the frame's corner"},
    {"GovernmentUpPopup(Clone)", "Left", "the edict's rollers hold its ends, half on the paper"},
    {"GovernmentUpPopup(Clone)", "Right", "the edict's rollers hold its ends, half on the paper"},
    {"FriendFrightResultPopup(Clone)", "Center/WinLabel", "the victory word is a banner over the frame's top edge"},
    {"AwardHeroPopup(Clone)", "Title", "the award's word is a banner over the top of the hero's picture"},
    {"StoryComicPopup(Clone)", "Share(Clone)", "the share button floats over the comic's cells, in none of them"},
    {"PalaceNaughtyPopup(Clone)", "Portrait", "the trickster stands at the frame's corner, over its edge"},
};
// Whether `path` is a widget kMeantAcrossFrame names.
bool MeantAcross(std::string_view path);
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

// Those among the records of one root, in the walk's order: a popup is an object right
// under the root's popup canvas ("PopupCanvas"); what a scroll view or a clip hides is
// judged by what it leaves seen, and what the screen's pictures of a full width or height
// (its grounds, its strips) span is not judged against the screen's edge nor its frame's; nor
// are effects' pictures (EffectPicture), the light they throw. A widget over its frame's edge
// is found but what a scroll view slides (its window cuts it) and what kMeantAcrossFrame names;
// a text is judged by what it prints. A button is a tap area drawing a plate with a text under
// it (a text field aside, bare until typed in): one whose texts print nothing and that draws no
// other picture shows no caption.
std::vector<OutOfPlace> OutOfPlaceWidgets(std::span<const uikit::UIElement> records);

// The tap areas of less than kLeastTapSide on a side among the records of one root: those of
// what is drawn, and of `colliders` (a walk's records of the objects with a collider,
// uikit::Below::Taps, or of the subtrees under tap areas with no widget, uikit::Below::Colliders)
// those with no widget. A scene's own colliders are not judged.
std::vector<OutOfPlace> SmallTapAreas(std::span<const uikit::UIElement> drawn, std::span<const uikit::UIElement> colliders);

// Adds to `found` (Describe's line -> the first screen that showed it) what the walk's
// records show, the walk taken of `roots` (its tap areas' records too, ScreenWalk::TapsOf).
void NoteOutOfPlace(const std::string& screen, ScreenWalk& walk, const std::vector<engine::GameObject*>& roots,
                    std::map<std::string, std::string>& found);

}  // namespace client
