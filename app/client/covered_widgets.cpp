#include "covered_widgets.h"
#include "harness_look.h"
#include "label_room.h"
#include "tween_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/alpha_mask.h"
#include "engine/cast_by_class.h"
#include "engine/drawn_changes.h"
#include "engine/game_object.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_base.h"
#include "uikit/spring_position.h"
#include "uikit/tweens.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace client {

// Of a name the look's own record can hold (a type of the file alone cannot be a member's).
namespace covered_detail {
// A picture's block of pixels, x and y from its top left.
struct Block {
  const engine::Texture2D* texture = nullptr;
  const engine::RenderTexture* surface = nullptr;  // a picture drawn at run time (an icon atlas)
  int x = 0, y = 0, width = 0, height = 0;
};
}  // namespace covered_detail

namespace {

using covered_detail::Block;

}  // namespace

engine::Rect PrintedBox(const uikit::UIElement& e) { return PrintedBlock(e, true); }

namespace {

// What of a record is on the screen, its widget's box standing at `rect`: that box (a
// label's printed text, placed in it as in the widget's own box) within every clipping
// panel above it.
engine::Rect ShownBox(const uikit::UIElement& e, const engine::Rect& rect) {
  engine::Rect box = e.isLabel ? PrintedBox(e) : e.screenRect;
  const engine::Rect& own = e.screenRect;
  if (rect.x != own.x || rect.y != own.y || rect.width != own.width || rect.height != own.height) {
    const float kx = own.width > 0 ? rect.width / own.width : 1, ky = own.height > 0 ? rect.height / own.height : 1;
    box = {rect.x + (box.x - own.x) * kx, rect.y + (box.y - own.y) * ky, box.width * kx, box.height * ky};
  }
  return SeenPart(e, box);
}

// What a picture's opacity is known by: a picture still waiting for its decode by its
// file's name and size (a screen loaded again makes a new texture of the same file), any
// other by the texture itself.
std::string PictureKey(const engine::Texture2D& t) {
  if (!t.decodePending() || t.name().empty()) return "#" + std::to_string(t.GetInstanceID());
  return t.name() + "|" + std::to_string(t.width()) + "x" + std::to_string(t.height()) + "|" +
         std::to_string(t.pendingFileBytes());
}

constexpr uint8_t kSolid = kSolidAlpha;


// A drawn surface's pixels at full alpha over an area read at once, rows from the bottom: a
// block within it reads so while nothing is drawn into the surface (for the rest of a look).
struct SurfaceArea {
  int x = 0, y = 0;
  engine::AlphaMask solid;
  bool Holds(int bx, int by, int bw, int bh) const {
    return bx >= x && by >= y && bx + bw <= x + solid.width() && by + bh <= y + solid.height();
  }
};

// The area read for a block: the cells the waiting writes over it draw (a write draws its
// cell whole whichever block of it is read), unless that is much more than the block.
SurfaceArea ReadSurfaceArea(const engine::RenderTexture& rt, int x0, int y0, int x1, int y1) {
  const engine::PixelBox reach = rt.WaitingReach(x0, y0, x1 - x0, y1 - y0);
  const int64_t ax0 = std::max(0, reach.x0), ay0 = std::max(0, reach.y0);
  const int64_t ax1 = std::min(rt.width(), reach.x1), ay1 = std::min(rt.height(), reach.y1);
  if ((ax1 - ax0) * (ay1 - ay0) <= 4 * int64_t{x1 - x0} * (y1 - y0)) {
    x0 = static_cast<int>(ax0), y0 = static_cast<int>(ay0), x1 = static_cast<int>(ax1), y1 = static_cast<int>(ay1);
  }
  SurfaceArea area{x0, y0, engine::AlphaMask(x1 - x0, y1 - y0)};
  std::vector<engine::Color32> pixels;
  rt.ReadBlock(x0, y0, x1 - x0, y1 - y0, pixels);
  const int w = x1 - x0;
  for (int py = 0; py < y1 - y0; ++py) {
    const engine::Color32* row = pixels.data() + static_cast<size_t>(py) * static_cast<size_t>(w);
    for (int px = 0; px < w;) {
      if (row[px].a < kSolid) {
        ++px;
        continue;
      }
      int end = px + 1;
      while (end < w && row[end].a >= kSolid) ++end;
      area.solid.SetRun(px, py, end - px);
      px = end;
    }
  }
  return area;
}

// The share of a drawn surface's block at full alpha, read as it stands now: its waiting
// writes are done over the area alone (most surfaces are only shown, so a game alone would
// not make their pixels, nor does the look). An area read serves the look's later blocks
// within it: nothing is drawn during a look.
float ReadSurfaceShare(const engine::RenderTexture& rt, int x, int y, int w, int h, std::vector<SurfaceArea>& areas) {
  const int x0 = std::max(0, x), x1 = std::min(rt.width(), x + w);
  const int bottom = rt.height() - (y + h);
  const int y0 = std::max(0, bottom), y1 = std::min(rt.height(), bottom + h);
  if (x1 <= x0 || y1 <= y0) return 1;
  const SurfaceArea* read = nullptr;
  for (const SurfaceArea& area : areas)
    if (area.Holds(x0, y0, x1 - x0, y1 - y0)) {
      read = &area;
      break;
    }
  if (!read) {
    areas.push_back(ReadSurfaceArea(rt, x0, y0, x1, y1));
    read = &areas.back();
  }
  const size_t solid = read->solid.Count(x0 - read->x, y0 - read->y, x1 - x0, y1 - y0);
  return static_cast<float>(solid) / static_cast<float>(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0));
}

// What the looks read of each drawn surface: the share of each block asked, kept while nothing
// that may reach the block is drawn into it (an icon atlas takes new icons in other cells as
// screens come and go), and the areas the look now under way read.
struct SurfaceRead {
  struct Share {
    uint64_t version = 0;  // the block's, when it was read
    float share = 0;
  };
  uint64_t version = 0;  // the surface's at the last look
  std::map<std::tuple<int, int, int, int>, Share> shares;
  std::vector<SurfaceArea> areas;
};

std::unordered_map<int64_t, SurfaceRead>& SurfaceReads() {
  static std::unordered_map<int64_t, SurfaceRead> kept;
  return kept;
}

// A look's areas go with it (a look draws nothing, the game may): the shares hold what a later
// look asks again.
void LetSurfaceAreasGo() {
  for (auto& [surface, read] : SurfaceReads()) {
    read.areas.clear();
    read.areas.shrink_to_fit();
  }
}

float SurfaceShare(const engine::RenderTexture& rt, int x, int y, int w, int h) {
  SurfaceRead& read = SurfaceReads()[rt.GetInstanceID()];
  // ReadSurfaceShare's block, rows from the bottom.
  auto version = [&rt](int bx, int by, int bw, int bh) { return rt.BlockVersion(bx, rt.height() - (by + bh), bw, bh); };
  if (read.version != rt.surfaceVersion()) {
    read.version = rt.surfaceVersion();
    // Those of blocks something reached since are read again.
    std::erase_if(read.shares, [&version](const auto& s) {
      const auto [bx, by, bw, bh] = s.first;
      return s.second.version != version(bx, by, bw, bh);
    });
  }
  auto [it, fresh] = read.shares.try_emplace(std::make_tuple(x, y, w, h));
  if (fresh) it->second = {version(x, y, w, h), ReadSurfaceShare(rt, x, y, w, h, read.areas)};
  return it->second.share;
}

// An atlas's or a see-through picture's opacity, read once into a mask and kept as its runs
// (a byte or two a stretch of an atlas's row, not a bit a pixel), so the look holds neither the
// picture decoded nor its file's pixels.
const engine::AlphaRuns& KeptMask(const engine::Texture2D& t, const std::string& picture) {
  static std::unordered_map<std::string, engine::AlphaRuns> kept;
  auto it = kept.find(picture);
  if (it == kept.end()) {
    it = kept.emplace(picture, engine::AlphaRuns(t.ReadAlphaMask(kSolid))).first;
    HarnessLook::Keeps(static_cast<double>(it->second.bytes()));
  }
  return it->second;
}

// The share of a block's pixels at full alpha (rows of the mask from the bottom).
template <class Mask>
float SolidShare(const Mask& mask, int pictureHeight, int x, int y, int w, int h) {
  const int bottom = pictureHeight - (y + h);
  const size_t all = mask.Inside(x, bottom, w, h);
  return all == 0 ? 1.0f : static_cast<float>(mask.Count(x, bottom, w, h)) / static_cast<float>(all);
}

// The share of a picture's block at full alpha: a glow, a ring or a shade lets a player see
// what lies under it. A picture whose pixels cannot be read counts as opaque. Kept per
// block: the pictures stay. A picture shown whole is read once and its mask kept only
// when parts of it are clear, as what lies under it is then measured against its pixels.
float BlockShare(const Block& b) {
  if (b.surface) return SurfaceShare(*b.surface, b.x, b.y, b.width, b.height);
  const engine::Texture2D* t = b.texture;
  if (!t || !t->isReadable() || b.width <= 0 || b.height <= 0) return 1;
  static std::map<std::tuple<std::string, int, int, int, int>, float> known;
  const std::string picture = PictureKey(*t);
  auto key = std::make_tuple(picture, b.x, b.y, b.width, b.height);
  if (auto it = known.find(key); it != known.end()) return it->second;
  const bool whole = b.x <= 0 && b.y <= 0 && b.x + b.width >= t->width() && b.y + b.height >= t->height();
  float share = 0;
  if (whole) {
    const engine::AlphaMask once = t->ReadAlphaMask(kSolid);
    share = SolidShare(once, t->height(), b.x, b.y, b.width, b.height);
  } else {
    share = SolidShare(KeptMask(*t, picture), t->height(), b.x, b.y, b.width, b.height);
  }
  known.emplace(std::move(key), share);
  return share;
}

// Whether two widgets draw the same part of one picture.
bool SamePicture(const Block& a, const Block& b) {
  return a.texture == b.texture && a.surface == b.surface && a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height;
}

// Whether GroundPicture gives a picture, without looking it up: the look finds it only for
// the few grounds its rules read the pixels of.
bool ShowsGroundPicture(const uikit::UIElement& e, float alpha) {
  if (!e.widget || !e.drawn || e.isLabel || alpha < 0.99f) return false;
  // The kind first: it is read for every record, the widget's class only for a sprite.
  if (e.kind == "UISprite")
    if (const auto* s = engine::CastByClass<const uikit::UISprite>(e.widget))
      return !e.sprite.empty() && e.spriteFound && s->type() != uikit::UISprite::Type::Filled;
  return e.kind == "UITexture" && !e.texture.empty();
}

// The picture a plain sprite or texture at full alpha shows whole; none for a label, a
// filled sprite (it shows part of its picture) or a widget a player sees through.
std::optional<Block> GroundPicture(const uikit::UIElement& e, float alpha) {
  if (!ShowsGroundPicture(e, alpha)) return std::nullopt;
  if (const auto* s = engine::CastByClass<const uikit::UISprite>(e.widget); s && e.kind == "UISprite") {
    const uikit::UISpriteData* d = s->GetAtlasSprite();
    const uikit::UIAtlas* a = uikit::UsedAtlas(*s);
    if (!d || !a) return Block{};
    return Block{dynamic_cast<const engine::Texture2D*>(a->texture()), nullptr, d->x, d->y, d->width, d->height};
  }
  const engine::Texture* t = e.widget->mainTexture();
  const auto* picture = dynamic_cast<const engine::Texture2D*>(t);
  const auto* surface = dynamic_cast<const engine::RenderTexture*>(t);
  if (!picture && !surface) return Block{};
  // The part of the texture its uv rectangle shows (from the bottom left).
  const auto* widget = engine::CastByClass<const uikit::UITexture>(e.widget);
  const engine::Rect uv = widget ? widget->uvRect() : engine::Rect{0, 0, 1, 1};
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  const int x0 = static_cast<int>(std::floor(uv.x * w)), x1 = static_cast<int>(std::ceil((uv.x + uv.width) * w));
  const int top = static_cast<int>(std::floor((1 - uv.y - uv.height) * h)), bottom = static_cast<int>(std::ceil((1 - uv.y) * h));
  return Block{picture, surface, x0, top, x1 - x0, bottom - top};
}

// A plain sprite or texture at full alpha (`alpha`, its own) whose picture is opaque nearly all over: a player
// sees nothing through it.
bool Opaque(const uikit::UIElement& e, float alpha) {
  const std::optional<Block> b = GroundPicture(e, alpha);
  return b && BlockShare(*b) >= 0.9f;
}

// The share of `r` (on the screen, within the ground's box `at`) that the ground's picture
// covers at full alpha: the ground's block laid over its box, read where `r` falls.
float SolidShareWithin(const Block& b, const engine::Rect& at, const engine::Rect& r) {
  if (at.width <= 0 || at.height <= 0 || (!b.surface && (!b.texture || !b.texture->isReadable()))) return 1;
  const float kx = static_cast<float>(b.width) / at.width, ky = static_cast<float>(b.height) / at.height;
  const int x0 = b.x + static_cast<int>(std::floor((r.x - at.x) * kx));
  const int x1 = b.x + static_cast<int>(std::ceil((r.x + r.width - at.x) * kx));
  const int y0 = b.y + static_cast<int>(std::floor((at.yMax() - r.yMax()) * ky));
  const int y1 = b.y + static_cast<int>(std::ceil((at.yMax() - r.y) * ky));
  const int w = std::max(1, x1 - x0), h = std::max(1, y1 - y0);
  if (b.surface) return SurfaceShare(*b.surface, x0, y0, w, h);
  // Kept as the mask it is counted on is: by the picture, for each block the looks ask of it.
  static std::map<std::tuple<std::string, int, int, int, int, int>, float> known;
  std::string picture = PictureKey(*b.texture);
  auto [it, fresh] = known.try_emplace(std::make_tuple(std::move(picture), b.texture->height(), x0, y0, w, h));
  if (fresh) it->second = SolidShare(KeptMask(*b.texture, std::get<0>(it->first)), b.texture->height(), x0, y0, w, h);
  return it->second;
}

// A texture of a pixel or so that its colour tints: a flat ground (a sheet of paper), no picture.
bool FlatTint(const uikit::UIElement& e) {
  if (e.kind != "UITexture" || !e.widget) return false;
  const engine::Texture* t = e.widget->mainTexture();
  return t && t->width() <= 2 && t->height() <= 2;
}

// A text or an icon a player is meant to read or see (at `alpha`, its own).
bool Content(const uikit::UIElement& e, float alpha) {
  if (!e.widget || !e.drawn || alpha < 0.05f) return false;
  if (e.isLabel) return e.text.find_first_not_of(" \n") != std::string::npos;
  return !e.sprite.empty() || !e.texture.empty();
}

// How a widget stands at this look. Still: where it rests (a tween that loops keeps it about
// one place, where the player sees it all along). At its start: a tween of place or size
// that runs once carries it on a run no look has judged yet, and it is judged where that
// run started, as it showed when it came (a mark floating up and fading as it goes, shown
// only while it does). Moving: on its way on a run an earlier look judged at its start, or
// carried by a spring or along a curve: where it stands is a moment of its way.
engine::Vector3 WithAxis(engine::Vector3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}

using TweenRun = CoveredLook::TweenRun;

// A run of a tween of one axis: the value `now`, with that axis where the run starts.
template <class X, class Y, class Z>
std::optional<TweenRun> AxisRun(const TweenerBase& g, TweenRun::Kind kind, engine::Vector3 now) {
  if (const auto* a = dynamic_cast<const X*>(&g)) return TweenRun{&g, kind, WithAxis(now, 0, a->from)};
  if (const auto* a = dynamic_cast<const Y*>(&g)) return TweenRun{&g, kind, WithAxis(now, 1, a->from)};
  if (const auto* a = dynamic_cast<const Z*>(&g)) return TweenRun{&g, kind, WithAxis(now, 2, a->from)};
  return std::nullopt;
}

// A run of a tween of place or size that runs once: the tween, with the kind of value it
// moves and where it starts (the local value, or the world place of a tween in world space).
std::optional<TweenRun> OnceMove(const engine::Behaviour& b) {
  const engine::Transform* t = b.transform();
  if (const auto* u = engine::CastByClass<const uikit::UITweener>(&b)) {
    if (u->style != uikit::UITweener::Style::Once) return std::nullopt;
    if (const auto* p = dynamic_cast<const uikit::TweenPosition*>(u))
      return TweenRun{&b, p->worldSpace ? TweenRun::World : TweenRun::Place, p->from};
    if (const auto* s = dynamic_cast<const uikit::TweenScale*>(u)) return TweenRun{&b, TweenRun::Size, s->from};
    return std::nullopt;
  }
  const auto* g = engine::CastByClass<const TweenerBase>(&b);
  if (!g || g->loop != TweenerBase::LoopStyle::Once || !t) return std::nullopt;
  if (const auto* p = dynamic_cast<const TweenerPosition*>(g)) return TweenRun{&b, TweenRun::Place, p->from};
  if (const auto* s = dynamic_cast<const TweenerScale*>(g)) return TweenRun{&b, TweenRun::Size, s->from};
  if (auto run = AxisRun<TweenerPositionX, TweenerPositionY, TweenerPositionZ>(*g, TweenRun::Place, t->localPosition()))
    return run;
  return AxisRun<TweenerScaleX, TweenerScaleY, TweenerScaleZ>(*g, TweenRun::Size, t->localScale());
}

// What moves the object itself: springs and curves have no start to judge at.
bool MovedWithoutStart(const engine::Behaviour& b) {
  if (const auto* t = engine::CastByClass<const TweenerBezier>(&b)) return t->loop == TweenerBase::LoopStyle::Once;
  return engine::CastByClass<const uikit::SpringPosition>(&b) || engine::CastByClass<const uikit::SpringPanel>(&b);
}

// The enabled tweens and springs on an object: what can move it or fade it.
template <class F>
void ForEachEnabledTween(const engine::GameObject& go, F&& f) {
  for (const auto& c : go.components())
    if (c->isBehaviour())
      if (const auto* b = static_cast<const engine::Behaviour*>(c.get()); b->enabled() && TweenKindOf(*b) != 0) f(*b);
}

// A screen point of a world point, through the camera that draws the widget.
engine::Vector2 OnScreen(const engine::Camera* camera, engine::Vector3 world) {
  return uikit::ScreenPointThrough(camera, world);
}

}  // namespace

struct CoveredLook::Drawn {
  const uikit::UIElement* e;
  size_t at;
  engine::Rect box;   // what of it shows
  engine::Rect rect;  // its widget's box
  float alpha;
  const engine::GameObject* owner;
  Block picture{};  // a ground's, once looked up (GroundPicture)
  bool pictureKnown = false;
  float solid = -1;  // the share of a ground's picture at full alpha, once read
  bool carried = false;  // judged where a run that carries it started
  bool ground = false;   // it shows a picture a ground may be (ShowsGroundPicture)
};

// A ground's picture, looked up at the first ask (a content's when it shows one).
const Block& CoveredLook::PictureOf(Drawn& d) {
  if (!d.pictureKnown) {
    d.pictureKnown = true;
    d.picture = GroundPicture(*d.e, d.alpha).value_or(Block{});
  }
  return d.picture;
}

CoveredLook::CoveredLook() = default;
CoveredLook::~CoveredLook() = default;

namespace {

size_t KeptHash(const engine::GameObject* go) {
  return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(go) >> 4) * 0x9E3779B97F4A7C15ull >> 20);
}

}  // namespace

// The slot that holds `go`, else the empty one where it would go (null while nothing is kept).
CoveredLook::KeptObject* CoveredLook::KeptSlot(const engine::GameObject& go) {
  if (kept_.empty()) return nullptr;
  const size_t mask = kept_.size() - 1;
  for (size_t at = KeptHash(&go) & mask;; at = (at + 1) & mask)
    if (kept_[at].object == &go || !kept_[at].object) return &kept_[at];
}

void CoveredLook::Keep(const KeptObject& k) {
  if ((keptUsed_ + 1) * 2 > kept_.size()) {
    // Full to half: made again with what the last two looks met, twice as long when that is
    // still most of it.
    std::vector<KeptObject> old;
    old.swap(kept_);
    size_t recent = 0;
    for (const KeptObject& o : old) recent += o.object && o.look + 1 >= looks_ ? 1 : 0;
    size_t room = std::max<size_t>(1024, old.size());
    while ((recent + 1) * 4 > room) room *= 2;
    HarnessLook::Keeps(static_cast<double>((room - old.size()) * sizeof(KeptObject)));
    kept_.assign(room, KeptObject{});
    keptUsed_ = 0;
    for (const KeptObject& o : old)
      if (o.object && o.look + 1 >= looks_) {
        *KeptSlot(*o.object) = o;
        ++keptUsed_;
      }
  }
  KeptObject* slot = KeptSlot(*k.object);
  if (!slot->object) ++keptUsed_;
  *slot = k;
}

CoveredLook::Motion CoveredLook::OwnMotion(const engine::GameObject& go, bool& panel) {
  // Most objects hold no tween: what their components are is kept while their drawn mark
  // stays, and a look reads their components only once they changed.
  KeptObject* kept = KeptSlot(go);
  if (kept && kept->object == &go && kept->mark == go.drawnMark()) {
    kept->look = looks_;
    panel = kept->panel;
    if (!kept->tweens) return Motion::Still;
  }
  Motion m = Motion::Still;
  bool tweens = false;
  // Its tweens (as ForEachEnabledTween gives them) and whether it holds a screen's or popup's
  // panel, in one pass over its components.
  panel = false;
  for (const auto& c : go.components()) {
    if (!panel && c->alive() && c->As<PanelBase>()) panel = true;
    if (!c->isBehaviour()) continue;
    const auto& b = static_cast<const engine::Behaviour&>(*c);
    if (TweenKindOf(b) == 0) continue;
    tweens = true;
    if (!b.enabled()) continue;
    if (MovedWithoutStart(b)) {
      m = Motion::Moving;
    } else if (const std::optional<TweenRun> run = OnceMove(b)) {
      met_.push_back(*run);
      const bool judged = std::find(judged_.begin(), judged_.end(), *run) != judged_.end();
      if (judged) m = Motion::Moving;
      else if (m == Motion::Still) m = Motion::AtStart;
    }
  }
  // Kept only once the mark moved past the one it carries: a change made later under the
  // same mark would leave it as it reads now.
  if (go.drawnMark() < engine::DrawnMark()) Keep({&go, go.drawnMark(), looks_, panel, tweens});
  return m;
}

// Whether the object or one above it moves: what moves stands where it is only for a moment
// (a page sliding in passes over the going one, a fan's entries over its button), so its
// widgets are left out of the look, and the still rest of the screen is looked at. The
// records come in the walk's order, so the objects above the last one are kept as a chain
// and only the new part of the next one's is judged: each object once, with no walk up the
// tree a record.
const CoveredLook::Above& CoveredLook::AboveOf(const engine::GameObject& go) {
  // A kept object's own chain lies under it in above_ (the tree does not change during a
  // look). Most records follow their parent or a sibling: the parent is near the top.
  chain_.clear();
  chain_.push_back(&go);
  const engine::GameObject* parent = go.parentObject();
  size_t kept = 0;
  bool found = !parent;  // a root's chain is itself
  for (size_t k = above_.size(), tries = 0; !found && k-- > 0 && tries < 4; ++tries)
    if (above_[k].object == parent) {
      kept = k + 1;
      found = true;
    }
  if (!found) {
    for (const engine::GameObject* at = parent; at; at = at->parentObject()) chain_.push_back(at);
    const size_t n = chain_.size();
    kept = std::min(above_.size(), n);
    while (kept > 0 && above_[kept - 1].object != chain_[n - kept]) --kept;
    chain_.resize(n - kept);
  }
  above_.resize(kept);
  for (size_t i = chain_.size(); i-- > 0;) {
    const engine::GameObject* at = chain_[i];
    bool panel = false;
    const Motion own = OwnMotion(*at, panel);
    if (above_.empty()) {
      above_.push_back({at, own, at, panel});
      continue;
    }
    const Above& up = above_.back();
    const Motion m = own == Motion::Moving || up.motion == Motion::Moving     ? Motion::Moving
                     : own == Motion::AtStart || up.motion == Motion::AtStart ? Motion::AtStart
                                                                              : Motion::Still;
    // Its screen: its own panel, the nearest one above, else the object right under the root.
    const bool ownerIsPanel = panel || up.ownerIsPanel;
    const engine::GameObject* owner = ownerIsPanel ? (panel ? at : up.owner) : up.object->parentObject() ? up.owner : at;
    above_.push_back({at, m, owner, ownerIsPanel});
  }
  return above_.back();
}

// Where the record's widget showed at the start of the runs that carry it, and its alpha
// then (a fade that runs once from its start's alpha): false when a start cannot be told
// (a run from a size of nothing).
bool CoveredLook::AtStart(const uikit::UIElement& e, Placed& at) const {
  for (const engine::GameObject* go = e.object; go; go = go->parentObject()) {
    const engine::Transform* t = go->transform();
    bool known = true;
    ForEachEnabledTween(*go, [&](const engine::Behaviour& b) {
      if (const auto* fade = dynamic_cast<const uikit::TweenAlpha*>(&b)) {
        const float now = fade->value();
        if (fade->style == uikit::UITweener::Style::Once && go->GetComponent<uikit::UIRect>() && now > 0.001f)
          at.alpha *= fade->from / now;
        return;
      }
      const std::optional<TweenRun> run = OnceMove(b);
      if (!run) return;
      const engine::Vector3 world = t->position();
      const engine::Vector2 here = OnScreen(e.camera, world);
      if (run->kind == TweenRun::Size) {
        const engine::Vector3 now = t->localScale();
        if (std::abs(now.x) < 1e-6f || std::abs(now.y) < 1e-6f) {
          known = false;
          return;
        }
        const float kx = run->from.x / now.x, ky = run->from.y / now.y;
        at.box = {here.x + (at.box.x - here.x) * kx, here.y + (at.box.y - here.y) * ky, at.box.width * kx,
                  at.box.height * ky};
        if (at.box.width < 0) at.box.x += at.box.width, at.box.width = -at.box.width;
        if (at.box.height < 0) at.box.y += at.box.height, at.box.height = -at.box.height;
        return;
      }
      const engine::Transform* up = t->parent();
      const engine::Vector3 from = run->kind == TweenRun::World ? run->from : up ? up->TransformPoint(run->from) : run->from;
      const engine::Vector2 there = OnScreen(e.camera, from);
      at.box.x += there.x - here.x;
      at.box.y += there.y - here.y;
    });
    if (!known) return false;
  }
  at.alpha = std::clamp(at.alpha, 0.0f, 1.0f);
  return true;
}

std::vector<CoveredWidget> CoveredLook::Find(std::span<const uikit::UIElement> records, bool carriedOnly) {
  std::vector<CoveredWidget> out;
  bool carried = false;
  grounds_.clear();
  contents_.clear();
  above_.clear();
  for (const uikit::UIElement& e : records) {
    size_t drawnAt = 0;
    if (!order_.Of(e.widget, drawnAt)) continue;
    const Above* above = e.object ? &AboveOf(*e.object) : nullptr;
    const Motion m = above ? above->motion : Motion::Still;
    if (m == Motion::Moving) continue;
    if (m == Motion::AtStart) carried = true;
    Placed at{e.screenRect, e.alpha};
    if (m == Motion::AtStart && !AtStart(e, at)) continue;
    const engine::Rect box = ShownBox(e, at.box);
    if (box.Area() < 4) continue;
    Drawn d{&e, drawnAt, box, at.box, at.alpha, above ? above->owner : nullptr};
    d.carried = m == Motion::AtStart;
    d.ground = ShowsGroundPicture(e, at.alpha);
    if (d.ground) grounds_.push_back(d);
    if (Content(e, at.alpha)) contents_.push_back(d);
  }
  // A content is judged against the grounds of its own screen and camera, in the walk's order.
  auto group = [](const Drawn& d) {
    return GroundGroup{reinterpret_cast<std::uintptr_t>(d.owner), reinterpret_cast<std::uintptr_t>(d.e->camera)};
  };
  groundOrder_.clear();
  for (size_t i = 0; i < grounds_.size(); ++i)
    // Only what a run carries can be over the rest when the look reads nothing else.
    if (!carriedOnly || grounds_[i].carried) groundOrder_.emplace_back(group(grounds_[i]), i);
  std::sort(groundOrder_.begin(), groundOrder_.end());
  carriedNow_ = carriedNow_ || carried;
  const bool onlyChanged = onlyChanged_ && !carried && !carriedBefore_;
  // What the pairs' first tests read, packed, each group's drawn last first: a content meets
  // only those drawn after it, and most of them do not hold its middle.
  spots_.clear();
  for (size_t k = 0; k < groundOrder_.size(); ++k) {
    const Drawn& g = grounds_[groundOrder_[k].second];
    spots_.push_back({g.at, g.box.x, g.box.xMax(), g.box.y, g.box.yMax(), k});
  }
  for (size_t k = 0; k < groundOrder_.size();) {
    size_t end = k + 1;
    while (end < groundOrder_.size() && groundOrder_[end].first == groundOrder_[k].first) ++end;
    std::sort(spots_.begin() + static_cast<std::ptrdiff_t>(k), spots_.begin() + static_cast<std::ptrdiff_t>(end),
              [](const GroundSpot& a, const GroundSpot& b) { return a.at > b.at; });
    k = end;
  }
  // The grounds of the last content's group: the walk gives a screen's contents one after another.
  GroundGroup lastGroup{};
  size_t groupFirst = 0, groupEnd = 0;
  bool groupKnown = false;
  for (Drawn& c : contents_) {
    if (onlyChanged && c.e->readAt <= changedSince_ && !MeetsAny(c.box, changed_)) continue;
    const GroundGroup own = group(c);
    // A ground that covers nine tenths of the content holds its middle: one that does not
    // is passed without measuring what they share.
    const float midX = c.box.x + c.box.width / 2, midY = c.box.y + c.box.height / 2;
    if (!groupKnown || own != lastGroup) {
      const auto first = std::lower_bound(groundOrder_.begin(), groundOrder_.end(), std::pair{own, size_t{0}});
      const auto last = std::upper_bound(first, groundOrder_.end(), std::pair{own, SIZE_MAX});
      groupFirst = static_cast<size_t>(first - groundOrder_.begin());
      groupEnd = static_cast<size_t>(last - groundOrder_.begin());
      lastGroup = own;
      groupKnown = true;
    }
    near_.clear();
    for (size_t j = groupFirst, end = groupEnd; j < end && spots_[j].at > c.at; ++j) {
      const GroundSpot& spot = spots_[j];
      if (midX < spot.x0 || midX > spot.x1 || midY < spot.y0 || midY > spot.y1) continue;
      near_.push_back(spot.k);
    }
    // The rest is judged in the walk's order: the first ground found is the one told.
    std::sort(near_.begin(), near_.end());
    for (const size_t k : near_) {
      Drawn& g = grounds_[groundOrder_[k].second];
      const float both = c.box.Intersect(g.box).Area();
      if (both < 0.9f * c.box.Area()) continue;
      // A copy of it drawn over it (one that flies off from its place) hides nothing.
      if (g.carried && both >= 0.9f * g.box.Area() && c.ground) {
        const Block& mine = PictureOf(c);
        if ((mine.texture || mine.surface) && SamePicture(mine, PictureOf(g))) continue;
      }
      // Layers of one picture (a card's ground, its portrait, its frame; a bar's track and
      // fill): siblings, or a widget and its own child, of one box.
      const engine::GameObject* cp = c.e->object->parentObject();
      const engine::GameObject* gp = g.e->object->parentObject();
      if ((cp == gp || gp == c.e->object) && both >= 0.9f * g.box.Area()) continue;
      // The pictures' pixels are read last, only for what the rules above leave: nearly
      // every ground is drawn before what lies on it, or is a layer of it.
      if (g.solid < 0) g.solid = BlockShare(PictureOf(g));
      if (g.solid <= 0) continue;
      // A picture clear in parts (a disc, a frame round a clear middle) hides what its opaque
      // pixels lie over: the covered box is read against them.
      if (g.solid < 0.9f && both * SolidShareWithin(PictureOf(g), g.rect, c.box.Intersect(g.box)) < 0.9f * c.box.Area())
        continue;
      // An atlas picture as big as what covers it is a ground under a ground (a backdrop
      // under its frame): it hides nothing. A texture (a photo, a portrait) is something to see.
      if (!c.e->isLabel && (c.e->kind == "UISprite" || FlatTint(*c.e)) && c.box.Area() > 0.5f * g.box.Area() &&
          Opaque(*c.e, c.alpha))
        continue;
      out.push_back({c.e->path, g.e->path});
      break;
    }
  }
  return out;
}

std::vector<CoveredWidget> CoveredLook::Look(std::span<const uikit::UIElement> records, bool carriedOnly) {
  return Look(std::vector<std::span<const uikit::UIElement>>{records}, carriedOnly);
}

std::vector<CoveredWidget> CoveredLook::Look(const std::vector<std::span<const uikit::UIElement>>& roots,
                                             bool carriedOnly) {
  // Where each widget draws: the panels in their order, each one's widgets in theirs.
  order_.Take();
  met_.clear();
  ++looks_;
  std::vector<CoveredWidget> out;
  for (std::span<const uikit::UIElement> records : roots) {
    std::vector<CoveredWidget> found = Find(records, carriedOnly);
    out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  // The runs judged at their start: the next looks leave them out while they play.
  std::swap(judged_, met_);
  // The order is taken again by the next look: its room is not kept between looks.
  order_.Release();
  LetSurfaceAreasGo();
  return out;
}

void CoveredLook::Note(const std::string& screen, const ScreenWalk& walk, std::map<std::string, std::string>& covered,
                       bool carriedOnly) {
  // The walk's records as the last look read them: it would find what it found then
  // (a look of all of it finds more than one of what runs carry).
  if (looked_ && lookedAt_ == walk.walks() && (lookedWhole_ || carriedOnly)) return;
  changed_.clear();
  onlyChanged_ = looked_ && lookedWhole_ == !carriedOnly && walk.FewChangedSince(lookedUpdate_, changed_);
  changedSince_ = lookedUpdate_;
  looked_ = true;
  lookedWhole_ = !carriedOnly;
  lookedAt_ = walk.walks();
  lookedUpdate_ = walk.update();
  std::vector<std::span<const uikit::UIElement>> roots;
  for (size_t i = 0; i < walk.roots(); ++i) roots.push_back(walk.Of(i));
  carriedNow_ = false;
  for (const CoveredWidget& c : Look(roots, carriedOnly)) covered.try_emplace(c.widget + " under " + c.ground, screen);
  carriedBefore_ = carriedNow_;
  onlyChanged_ = false;
}

std::vector<CoveredWidget> CoveredWidgets(engine::GameObject* root) {
  if (!root) return {};
  CoveredLook look;
  return look.Look(uikit::CollectUI(root, uikit::TapTests::Skip));
}

}  // namespace client
