#pragma once
// What a player would see of a UI tree, as data and as text. CollectUI walks
// the active objects under a root in tree order and reads, for each, what the
// screen shows of it: its widget and where it lands on the screen, its colour,
// sprite or text, the clipping of its panel and its collider, with whether a
// tap at the collider's centre reaches it (the kit's own hit test, so covers
// and clipping count). DescribeUI prints one line per object, stable from run
// to run, for golden tests; the snapshot renderer draws the same records.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "uikit/ui_types.h"

namespace engine {
class Camera;
}  // namespace engine

namespace uikit {

class UIPanel;
class UIWidget;

struct UIElement {
  engine::GameObject* object = nullptr;
  std::string path;  // names from the root down, "/" between
  int level = 0;     // 0 for the root
  // The widget's class ("UISprite", a game widget's own), else "UIPanel",
  // "UICamera", "UIRoot", or "-" for an object with none of them.
  std::string kind;

  const UIWidget* widget = nullptr;
  const UIPanel* panel = nullptr;       // the object's own panel
  const UIPanel* drawnIn = nullptr;     // the panel the widget draws in
  bool drawn = false;                   // an enabled widget in a panel, above the alpha cut
  int depth = 0;                        // the widget's, or the own panel's
  engine::Rect screenRect;              // pixels from the bottom left; the widget's bounding box
  float alpha = 1;                      // final alpha
  Color color = Color::white();         // the widget's own colour

  std::string atlas, sprite;  // sprites
  bool spriteFound = false;
  std::string texture;        // textures
  bool isLabel = false;       // labels
  std::string text;           // processed: wrapped, cut, codes kept
  Vector2 printedSize;
  int fontSize = 0;           // as printed (after shrinking)

  bool clips = false;         // the own panel clips
  engine::Rect clipRect;      // its clip region on the screen
  Vector2 clipSoftness;
  // The screen area left by every clipping panel at or above the object.
  bool clipped = false;
  engine::Rect visibleArea;

  bool hasCollider = false;
  bool colliderEnabled = false;
  engine::Rect colliderRect;  // on the screen
  // What a tap at the collider's centre reaches: the object itself, another
  // (its path), or nothing.
  bool tapReaches = false;
  std::string tapTaker;

  // The camera that draws the object (CameraSeeing); null for the main UI
  // camera's view, which every place above is given in when there is no other.
  const engine::Camera* camera = nullptr;
  float distance = 0;  // in front of that camera, at the object's middle (3D cameras)
  // A mesh or particle renderer: its class, what it draws with and its
  // material's picture and colour (white when the material sets none).
  std::string renderer;
  std::string mesh, material;
  const engine::Camera* ownCamera = nullptr;  // a camera on the object (not an event camera)
  // The update of a KeptWalk that read the record (from 1; 0 outside one): a record whose
  // number is older than a look's last reads as it did then, and so does what it stands for.
  uint64_t readAt = 0;
  // What a widget's `screenRect` was made from, for a kept walk to reuse it while all of it holds:
  // the world values of its transform (Transform::worldStamp), the camera's sums (a number the
  // walks give each sums they meet, 0 for none) and its drawing dimensions.
  uint64_t boxStamp = 0, boxView = 0;
  Vector4 boxFrom;
};

// Enabled cameras in the order they draw: by depth, and at equal depth the
// UI cameras (event cameras of the UI kind) after the others, as touches
// reach them first: the UI is on top of the scene it shares a depth with.
std::vector<engine::Camera*> CamerasInDrawingOrder();
// The enabled screen camera (not one drawing into a texture) that draws the
// object: among those whose culling mask holds its layer, the one nearest in
// the hierarchy (the deepest shared ancestor: a scene's own camera draws the
// scene), then the one drawn last; null when none does.
const engine::Camera* CameraSeeing(const engine::GameObject* go);
// A world point to screen pixels through a camera, the main UI camera for null.
Vector2 ScreenPointThrough(const engine::Camera* camera, Vector3 world);

// Without the tap tests (each one a hit test of the whole screen) `tapReaches`
// and `tapTaker` stay unset: for looks that need only what is drawn where.
enum class TapTests { Run, Skip };
// Below::Colliders: only the records of the subtrees whose top object has a box collider and
// no widget (each subtree whole, as the full walk gives it): what a look for tappable scene
// objects needs, without a record of everything else. Below::Drawn: only the records whose
// `drawn` holds (a widget drawn, or an enabled renderer on an object without a widget), as
// the full walk gives them: what looks at what is drawn where read. Below::Taps: only the records
// of objects with a box collider, as the full walk gives them: what a look at where taps land reads.
enum class Below { All, Colliders, Drawn, Taps };
std::vector<UIElement> CollectUI(engine::GameObject* root, TapTests taps = TapTests::Run, Below below = Below::All);
// The same records appended to `out` (a look that keeps its list reuses its room).
void CollectUI(engine::GameObject* root, TapTests taps, Below below, std::vector<UIElement>& out);
// The same records written over `out` from `used` on (a look that walks again reuses the
// records and texts of its last walk), `used` moved past them; what lies beyond is left.
void CollectUIOver(engine::GameObject* root, TapTests taps, Below below, std::vector<UIElement>& out, size_t& used);
// What records, their texts included, hold on the heap.
size_t RecordsHeapBytes(const std::vector<UIElement>& records);
// CollectUIOver's records without the tap tests (Below::All or Below::Drawn), kept from walk to
// walk: a walk reads again only the subtrees whose objects took a drawn-change mark since the
// last one (engine/drawn_changes.h), and leaves the records of the others where they lie. What
// no mark follows (the cameras, the screen, the atlases, a change noted on no object) the caller
// watches, and asks for a whole walk when it moved.
class KeptWalk {
 public:
  explicit KeptWalk(Below below = Below::Drawn) : below_(below) {}
  // The records under `roots` brought up to date, all read again when `whole` or when the roots
  // differ from the last ones. True when anything was read again.
  bool Update(const std::vector<engine::GameObject*>& roots, bool whole);
  const std::vector<UIElement>& records() const { return records_; }
  // The records under the root at `index` of the last roots.
  std::span<const UIElement> Of(size_t index) const;
  // The number the last update gave the records it read (UIElement::readAt).
  uint64_t updates() const { return updates_; }
  size_t roots() const { return roots_.size(); }
  // What the records, their texts and the walk's own lists hold on the heap (the texts' share
  // kept as records are read, moved and let go, not counted again at each ask).
  size_t HeldBytes() const;
  // The texts' share counted again over every record: what HeldBytes keeps, checked.
  size_t RecountedTextBytes() const;
  size_t TextBytesKept() const { return textBytes_; }
  // The screen boxes (UIElement::screenRect) of the records the updates after `since` took away
  // or read again, as they stood before: what a look that read the records at `since` saw there
  // and no longer does. False when that is not known: a walk of all of it came since, or the
  // walk let go of what it kept of those updates.
  bool GoneSince(uint64_t since, std::vector<engine::Rect>& boxes) const;

  // A shown object of the last walk, with the extent of its subtree (itself included) in
  // objects and in records, and whether it has a record of its own.
  struct Node {
    engine::GameObject* object = nullptr;
    size_t nodes = 1;
    size_t records = 0;
    bool own = false;
  };

 private:
  struct Pass;
  Below below_;
  bool taken_ = false;
  uint64_t mark_ = 0;  // the mark the last walk read at
  uint64_t updates_ = 0;
  std::vector<engine::GameObject*> roots_;
  std::vector<std::vector<Node>> nodes_;  // each root's shown objects, in walk order
  std::vector<UIElement> records_;
  std::vector<size_t> starts_;  // where each root's records start, then their end
  // What a subtree read again gives, before it takes its place (and the room of what it replaced).
  std::vector<UIElement> fresh_;
  std::vector<Node> freshNodes_;
  size_t textBytes_ = 0;  // what the texts of records_ and fresh_ hold on the heap
  // The boxes of the records each update took away or replaced, those of the updates after
  // goneFrom_ (a look asks for a few updates back; more are let go).
  struct Gone {
    uint64_t update = 0;
    engine::Rect box;
  };
  void NoteGone(const UIElement* from, size_t count);
  std::vector<Gone> gone_;
  uint64_t goneFrom_ = 0;
};

// The widgets CollectUI would give that draw sprites or could (none of its
// texture and label widgets), with only `object`, `widget`, `atlas`, `sprite`
// and `spriteFound` filled, as CollectUI fills them: a walk without the
// paths, boxes and tap tests, cheap enough to look at every second.
std::vector<UIElement> CollectSprites(engine::GameObject* root);
// Lines like
//   UI Root/Panel/Ok UISprite depth=2 rect=270,455,100,50 alpha=1 color=ffffffff atlas=Common sprite=btn
//     collider=270,455,100,50 tap=yes
// (one line each; numbers rounded to hundredths, labels' text quoted with \n and \" escaped;
// "hidden" for a widget not drawn, "clipped-out" for one wholly outside its clipping,
// "off" for a disabled collider; tap=yes, tap=no(path of what takes it) or tap=none;
// an object another camera than the main UI one draws adds camera=NAME dist=D, a
// renderer (KIND for its class) rect=R mesh=M material=N texture=T color=C; a camera
// Camera depth=D viewport=R perspective fov=F (or orthographic size=S) clip=NEAR..FAR).
std::string DescribeUI(engine::GameObject* root);
std::string DescribeLine(const UIElement& e);

}  // namespace uikit
