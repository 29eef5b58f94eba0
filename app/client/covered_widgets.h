#pragma once
// Widgets a player cannot see because their own screen or popup draws an opaque
// picture over them: a text, or an icon (a sprite or picture well smaller than
// what covers it), drawn before a sprite or texture at full alpha that covers
// nearly all of it. The roads look for them as they look for missing sprites.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "screen_walk.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace uikit {
class UIWidget;
struct UIElement;
}  // namespace uikit

namespace client {

namespace covered_detail {
struct Block;
}  // namespace covered_detail

// The alpha from which a ground's pixel hides what lies under it. The build records each
// shipped picture's mask at this alpha beside it (app/client/CMakeLists.txt), which the
// look reads instead of inflating the picture.
inline constexpr uint8_t kSolidAlpha = 230;

// Where a label's text stands on the screen: its printed block, placed in its box as the
// kit lays it (a short text in a wide box leaves the rest of the box bare).
engine::Rect PrintedBox(const uikit::UIElement& e);

struct CoveredWidget {
  std::string widget;  // the covered widget's path, from its root
  std::string ground;  // what is drawn over it
};

// Looks at the screens' records for them; one look keeps, for the next, the runs of tweens
// it judged at their start.
class CoveredLook {
 public:
  CoveredLook();
  ~CoveredLook();
  CoveredLook(const CoveredLook&) = delete;
  CoveredLook& operator=(const CoveredLook&) = delete;

  // Those among the records of one root (or of each root in turn), in the order of the
  // walk; panels are read as they stand. A text is measured by its printed text. A widget
  // that a tween of place or size that runs once carries (on it or above it) is judged
  // where the run started, at the alpha a fade that runs once started from, at the first
  // look that sees the run; later looks leave it out while the run plays, as they leave
  // out what a spring or a curve carries: where it stands is a moment of its way. A
  // looping tween is looked at where it stands. Layers of one picture (siblings of one
  // box) and an atlas picture as big as what covers it (a ground under a ground) hide nothing.
  // With `carriedOnly`, only what a run first met at this look carries over the rest (a mark
  // shown over an answer); what it brings out from under a still ground (a fan's entries
  // from under their button) is meant to start hidden.
  std::vector<CoveredWidget> Look(std::span<const uikit::UIElement> records, bool carriedOnly = false);
  std::vector<CoveredWidget> Look(const std::vector<std::span<const uikit::UIElement>>& roots,
                                  bool carriedOnly = false);
  // Adds to `covered` ("widget under ground" -> the first screen that showed it) what the
  // walk's records show; nothing new while the walk is the one the last look read.
  void Note(const std::string& screen, const ScreenWalk& walk, std::map<std::string, std::string>& covered,
            bool carriedOnly = false);

  // A run of a tween of place or size that runs once: where it starts (the local value, or
  // the world place of a tween in world space).
  struct TweenRun {
    enum Kind { Place, World, Size };
    const void* tween = nullptr;
    Kind kind = Place;
    engine::Vector3 from;
    bool operator==(const TweenRun& o) const {
      return tween == o.tween && kind == o.kind && from.x == o.from.x && from.y == o.from.y && from.z == o.from.z;
    }
  };

 private:
  enum class Motion { Still, AtStart, Moving };
  struct Placed {
    engine::Rect box;  // the widget's box on the screen
    float alpha = 1;
  };
  struct Drawn;
  // An object above a record, with what it and all above it tell every record below it.
  struct Above {
    const engine::GameObject* object;
    Motion motion;
    const engine::GameObject* owner;  // the screen or popup it belongs to
    bool ownerIsPanel;                // that owner holds a panel (else it is the object under the root)
  };
  // `panel`: whether it holds a screen's or popup's panel.
  Motion OwnMotion(const engine::GameObject& go, bool& panel);
  // What an object's components tell a look, kept while its drawn mark stays (a component
  // that comes or goes moves it): whether one is a panel, and whether one tweens.
  struct KeptObject {
    const engine::GameObject* object = nullptr;
    uint64_t mark = 0;
    uint32_t look = 0;  // the last look that met it
    bool panel = false;
    bool tweens = false;
  };
  KeptObject* KeptSlot(const engine::GameObject& go);
  void Keep(const KeptObject& k);
  // The objects from the root down to `go` on `above_`, each judged once a look while
  // records of its subtree follow one another, as the walk gives them.
  const Above& AboveOf(const engine::GameObject& go);
  bool AtStart(const uikit::UIElement& e, Placed& at) const;
  static const covered_detail::Block& PictureOf(Drawn& d);
  std::vector<CoveredWidget> Find(std::span<const uikit::UIElement> records, bool carriedOnly);

  std::vector<TweenRun> judged_;  // the runs the last look met
  std::vector<TweenRun> met_;
  std::vector<Above> above_;
  // Open addressing by object, a power of two long; those no recent look met are let go.
  std::vector<KeptObject> kept_;
  size_t keptUsed_ = 0;
  uint32_t looks_ = 0;
  std::vector<const engine::GameObject*> chain_;
  // The drawing order by widget during a look.
  DrawOrder order_;
  std::vector<Drawn> grounds_, contents_;
  // The grounds by the screen and camera they are drawn on, then in the walk's order.
  using GroundGroup = std::pair<std::uintptr_t, std::uintptr_t>;
  std::vector<std::pair<GroundGroup, size_t>> groundOrder_;
  // Each ground's drawing order, box (its edges) and place in groundOrder_.
  struct GroundSpot {
    size_t at;
    float x0, x1, y0, y1;
    size_t k;
  };
  std::vector<GroundSpot> spots_;
  std::vector<size_t> near_;  // a content's grounds that pass the first tests
  bool looked_ = false;
  bool lookedWhole_ = false;  // the last look read all of it, not only what runs carry
  uint64_t lookedAt_ = 0;     // the walk the last look read
  uint64_t lookedUpdate_ = 0; // the walk's update the last look read
  // A look of the walk after one that judged it all judges again only the contents that changed
  // or meet a box where something changed (ScreenWalk::ChangedSince): the rest would give
  // what they gave. Not while a run is judged at its start (its widgets stand where they do
  // not), at this look or the last.
  bool onlyChanged_ = false;
  uint64_t changedSince_ = 0;
  std::vector<engine::Rect> changed_;
  bool carriedNow_ = false;     // a record was judged where its run started, at this look
  bool carriedBefore_ = false;  // and at the last one
};

// Those under `root`, walked now, by a look of their own.
std::vector<CoveredWidget> CoveredWidgets(engine::GameObject* root);

}  // namespace client
