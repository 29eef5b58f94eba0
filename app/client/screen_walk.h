#pragma once
// The records of the screens that the harness's looks for pictures that never came and
// for widgets drawn over read: one walk for both, kept from look to look. Only the subtrees
// marked changed since the last look are read again, all of it when what no mark follows
// moved (ScreenWideLookKey).
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "look_keys.h"
#include "uikit/ui_describe.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace uikit {
class UIWidget;
struct UIElement;
}  // namespace uikit

namespace client {

// An effect's picture (a glow turning behind a title, a flash over a button, a burst): light it
// throws about, not a part of the screen laid out. Of the "ui_effects" atlas, or a sprite whose
// name has the words the stand-in art draws effects for ("fx", "effect", "texiao", "glow").
bool EffectPicture(const uikit::UIElement& e);

// A popup's frame is its biggest picture with those of at least this share of its size beside
// it (a frame of two halves, a list's panel beside a detail's).
inline constexpr float kFramePartShare = 0.25f;

// What a player sees of `box`, a record's box or a part of it: what every clipping panel above
// the record leaves of it.
inline engine::Rect SeenPart(const uikit::UIElement& e, const engine::Rect& box) {
  return e.clipped ? box.Intersect(e.visibleArea) : box;
}

// Whether `box` meets any of `boxes` (an edge shared counts).
inline bool MeetsAny(const engine::Rect& box, std::span<const engine::Rect> boxes) {
  for (const engine::Rect& b : boxes)
    if (box.x <= b.xMax() && b.x <= box.xMax() && box.y <= b.yMax() && b.y <= box.yMax()) return true;
  return false;
}

// Content a scroll view moves: it slides out of its window on purpose (the window's clip cuts
// what a player sees of it).
bool SlidByScrollView(const engine::GameObject& go);

// The screen or popup a path lies in: the path to the object under its canvas
// ("UIRoot/PopupCanvas/Popup" of "UIRoot/PopupCanvas/Popup/..."); empty out of a canvas.
std::string_view OwnerOf(std::string_view path);
// The popup a path lies in: OwnerOf it when that is under the root's popup canvas, else empty.
std::string_view PopupOf(std::string_view path);

// Where each widget draws now: the panels in their order, each one's widgets in theirs (a
// widget two panels list draws where the first puts it), in a table of open addressing (a
// look asks it of every record).
class DrawOrder {
 public:
  // From the panels as they stand.
  void Take();
  // Where the widget draws; false when no panel draws it.
  bool Of(const uikit::UIWidget* w, size_t& at) const;
  // Its room given back.
  void Release();

 private:
  size_t FirstSlot(const uikit::UIWidget* w) const;
  std::vector<std::pair<const uikit::UIWidget*, size_t>> slots_;
  size_t mask_ = 0;
};

class ScreenWalk {
 public:
  ScreenWalk() = default;
  ScreenWalk(const ScreenWalk&) = delete;
  ScreenWalk& operator=(const ScreenWalk&) = delete;
  // What the records held is given back to the looks' share.
  ~ScreenWalk();
  // The panels brought up to date (their widgets' quads as they would draw them now), then
  // the records of what is drawn under `roots` (the looks read no other), without tap
  // tests, read again where something changed. True when anything was read again.
  bool Take(const std::vector<engine::GameObject*>& roots);
  // The records under the root at `index` of the last roots taken.
  std::span<const uikit::UIElement> Of(size_t index) const { return walk_.Of(index); }
  const std::vector<uikit::UIElement>& records() const { return walk_.records(); }
  size_t roots() const { return walk_.roots(); }
  // The walks taken: what a look found in the records holds while it reads the same.
  uint64_t walks() const { return walks_; }
  // The update the records stand at, for ChangedSince.
  uint64_t update() const { return walk_.updates(); }
  // Where on the screen what the records tell changed after update `since`: the boxes of the
  // records read again or new since, and of those they replaced or that went, as they stood.
  // A look that judged every record at `since` need judge again only what meets them. False when
  // that is not known (a walk of all of it since, or further back than the walk keeps).
  bool ChangedSince(uint64_t since, std::vector<engine::Rect>& boxes) const;
  // ChangedSince, and false too past as many boxes as make a look of all of it cost less than
  // meeting each content with them.
  bool FewChangedSince(uint64_t since, std::vector<engine::Rect>& boxes) const {
    constexpr size_t kMostChanged = 256;
    return ChangedSince(since, boxes) && boxes.size() <= kMostChanged;
  }
  // The records of the objects with a collider under the root at `index` of the last roots
  // taken (uikit::Below::Taps, without tap tests), as the screens stood at that Take: brought up
  // to date on the first ask after it, so that the looks of one picture read one walk of the tap
  // areas. Kept from ask to ask as the screens' walk is, but that what no mark follows is read
  // with the colliders' own settings (switched on or off, their boxes), which take no mark.
  // Empty past the roots.
  std::span<const uikit::UIElement> TapsOf(size_t index);
  // The roots of the last Take.
  const std::vector<engine::GameObject*>& taken() const { return roots_; }
  // What the records hold on the heap, told to the memory shares as the looks' own.
  size_t HeldBytes() const { return walk_bytes_ + taps_bytes_; }

 private:
  struct Taps {
    uikit::KeptWalk walk{uikit::Below::Taps};
    LookKey key;  // what no mark follows, as the walk last read it
    uint64_t colliderChanges = 0;  // the colliders' changes, as it last read them
    uint64_t take = 0;
    size_t bytes = 0;
  };
  // A box collider's settings, compared to the bit (the engine's vectors compare with a tolerance).
  struct SeenCollider {
    const engine::BoxCollider* box;
    bool enabled;
    float center[3], size[3];
    bool operator==(const SeenCollider&) const = default;
  };
  void Tell();
  // What the tap areas' walk reads that no mark follows, at this take: the screen-wide key, and
  // a count of the changes of the box colliders' settings seen from ask to ask.
  void TakeTapsKey();
  LookKey tapsKey_;
  uint64_t tapsKeyTake_ = 0;
  std::vector<SeenCollider> colliders_, lastColliders_;  // in the physics' order, at this ask and the last
  uint64_t colliderChanges_ = 0;
  LookKey key_;
  LookGate gate_;
  uikit::KeptWalk walk_{uikit::Below::Drawn};
  uint64_t walks_ = 0;
  uint64_t takes_ = 0;
  std::vector<engine::GameObject*> roots_;
  std::vector<Taps> taps_;
  size_t taps_bytes_ = 0;
  size_t walk_bytes_ = 0;  // the walk's, summed when it reads again (it holds what it held till then)
  double held_bytes_ = 0;
};

}  // namespace client
