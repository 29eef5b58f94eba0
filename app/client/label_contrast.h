#pragma once
// Texts a player can hardly read: a label whose printed colour stands too close to what is
// drawn under it (a brown name on a brown plate, a navy one on navy). The colours are
// compared as the contrast ratio of their relative luminances, (L1 + 0.05) / (L2 + 0.05),
// at points spread over the printed text; what lies under a point is every sprite and
// texture drawn before the label there, each in its picture's colour at that place, tinted
// by its widget's colour and laid over the ones below it at its alpha. The roads look for
// such labels at every settled screen as they look for widgets drawn over.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/color32.h"
#include "engine/luminance.h"
#include "engine/math.h"
#include "screen_walk.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace uikit {
struct UIElement;
}  // namespace uikit

namespace client {

// The least contrast a text needs against its ground: what large text needs to be read
// (the screens' texts are headings, names and figures of 18 points and up, at a glance).
// The kit rings a text by the same figure, so that a ring it chose reads to the look.
inline constexpr double kLeastTextContrast = engine::kLeastReadableContrast;

// Up to about this many cells a side of a picture are read (a text's height spans a few cells
// of any picture). The build records each shipped picture's thumb at this side beside it
// (app/client/CMakeLists.txt), which the look reads instead of inflating the picture.
inline constexpr int kContrastThumbSide = 256;

// engine::RelativeLuminance, each channel's linear light kept from look to look.
double KeptLuminance(const engine::Color& c);

struct LowContrastLabel {
  std::string label;   // the label's path, from its root
  std::string text;    // what it prints, without its colour codes
  std::string ground;  // the topmost widget drawn under it
  double ratio = 0;    // the contrast at the middle of its points
  engine::Color colour, groundColour;  // the text's colour that reads worst, and the ground at the middle of its points
};

// "path \"text\" on ground (#6b4226 on #5a3b22, 1.4:1)", as the roads report one.
std::string Describe(const LowContrastLabel& l);

class ContrastLook {
 public:
  ContrastLook() = default;
  ContrastLook(const ContrastLook&) = delete;
  ContrastLook& operator=(const ContrastLook&) = delete;

  // Those among the records of each root, in the walk's order: a label read against the
  // grounds of its own root and camera. A label with an outline in a colour that stands
  // off its text is read by the better of its text and its outline against the ground
  // (kLeastTextContrast for either: where the fill does not stand off, the ring draws each
  // character's shape, as a text's strokes would); one drawn over nothing of the UI (a scene's
  // picture) is not judged; a point over a picture drawn at run time is left out.
  std::vector<LowContrastLabel> Look(const std::vector<std::span<const uikit::UIElement>>& roots);
  // Adds to `found` (Describe's line -> the first screen that showed it) what the walk's
  // records show; nothing new while the walk is the one the last look read and no picture was
  // written since (engine::Texture2D::ChangeCount). A label whose
  // record and grounds read as at the last Note that judged it (the same records of the walk,
  // drawn in the same order, their pictures the same) is not read again: what it showed then
  // is in `found` already.
  void Note(const std::string& screen, const ScreenWalk& walk, std::map<std::string, std::string>& found);
  ~ContrastLook();

  // What each label was judged on last: its record's and its grounds' reads and places.
  using Judged = std::unordered_map<const engine::GameObject*, uint64_t>;

 private:
  // A look of the walk after one that judged it all judges again only the labels that changed
  // or meet a box where something changed (ScreenWalk::ChangedSince), while no picture changed.
  struct OnlyChanged {
    uint64_t since = 0;
    std::span<const engine::Rect> boxes;
  };
  std::vector<LowContrastLabel> Look(const std::vector<std::span<const uikit::UIElement>>& roots, Judged* judged,
                                     const OnlyChanged* only = nullptr);
  bool looked_ = false;
  uint64_t lookedAt_ = 0;
  uint64_t lookedUpdate_ = 0;    // the walk's update the last look read
  uint64_t lookedPictures_ = 0;  // the textures' change count after it
  std::vector<engine::Rect> changed_;
  Judged judged_;
};

// A picture's thumb as the look reads it: cells of `cell` pixels a side, rows from the bottom,
// each its pixels' colour weighed by their alpha and their mean alpha; no cells when the
// picture shows no pixels. Made afresh, apart from the thumbs the look keeps.
struct ThumbCells {
  int cell = 1, cols = 0, rows = 0;
  std::vector<engine::Color32> cells;
};
ThumbCells ThumbCellsOf(const engine::Texture2D& t);

// Those under `root`, walked now.
std::vector<LowContrastLabel> LowContrastLabels(engine::GameObject* root);

}  // namespace client
