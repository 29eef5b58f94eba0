#include "label_room.h"
#include "box_sieve.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <span>
#include <utility>
#include <vector>

#include "engine/cast_by_class.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "uikit/printed_text.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_progress_bar.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"

namespace client {

engine::Rect PrintedBlock(const uikit::UIElement& e, bool withinBox) {
  const auto* label = engine::CastByClass<const uikit::UILabel>(e.widget);
  return label ? uikit::PrintedIn(*label, e.printedSize, e.screenRect, withinBox) : e.screenRect;
}

std::string Describe(const LabelOutOfRoom& l) {
  const char* how = l.how == LabelOutOfRoom::Past ? " past " : l.how == LabelOutOfRoom::Across ? " across " : " on ";
  return l.label + how + l.room;
}

namespace {

// Whether `inner` stays within `outer`, but for the slack.
bool Within(const engine::Rect& inner, const engine::Rect& outer) { return uikit::InsideWithSlack(inner, outer); }

bool IsGround(const uikit::UIElement& e) {
  // (the casts last: they cost the most)
  return e.drawn && e.alpha > 0.05f && e.screenRect.width >= 1 && e.screenRect.height >= 1 && !e.isLabel &&
         (engine::CastByClass<const uikit::UISprite>(e.widget) || engine::CastByClass<const uikit::UITexture>(e.widget));
}

// Whether the label's box sits on the ground: along what the label keeps fixed (a width, and
// a height it does not grow to its text), all of the box; along what follows its text, its middle.
bool SitsOn(const uikit::UIElement& e, const engine::Rect& ground) {
  const auto* label = engine::CastByClass<const uikit::UILabel>(e.widget);
  const uikit::UILabel::Overflow o = label ? label->overflowMethod() : uikit::UILabel::Overflow::ShrinkContent;
  const bool freeWidth = o == uikit::UILabel::Overflow::ResizeFreely;
  const bool freeHeight = freeWidth || o == uikit::UILabel::Overflow::ResizeHeight;
  const engine::Rect& box = e.screenRect;
  // (a middle on the ground's very edge is half off it by where it was set)
  auto along = [](bool free, float at, float size, float from, float room) {
    return free ? at + size * 0.5f > from + uikit::kRoomSlack && at + size * 0.5f < from + room - uikit::kRoomSlack
                : at >= from - uikit::kRoomSlack && at + size <= from + room + uikit::kRoomSlack;
  };
  return along(freeWidth, box.x, box.width, ground.x, ground.width) &&
         along(freeHeight, box.y, box.height, ground.y, ground.height);
}

// How many objects `t` lies under, and itself.
size_t HeightOf(const engine::Transform* t) {
  size_t n = 0;
  for (; t; t = t->parent()) ++n;
  return n;
}

// Whether `go` is `of` or one of the objects above it.
bool AtOrAbove(const engine::GameObject* go, const engine::GameObject* of) {
  for (const engine::Transform* t = of ? of->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == go) return true;
  return false;
}

// The same, of two objects whose heights (HeightOf) are known: the object above `of` at `go`'s height.
bool AtOrAbove(const engine::GameObject* go, size_t goHeight, const engine::GameObject* of, size_t ofHeight) {
  if (ofHeight < goHeight) return false;
  const engine::Transform* t = of->transform();
  for (size_t up = ofHeight - goHeight; up > 0; --up) t = t->parent();
  return t->gameObject() == go;
}

// Whether `a` and `b` lie in two blocks of one list's content: the object they both lie under
// is a scroll view, or the one holder of all it moves, and neither is it. Their heights are HeightOf's.
bool OtherBlockOfAList(const engine::GameObject* a, size_t ha, const engine::GameObject* b, size_t hb) {
  // The lowest object at or above both: the two walked up from one height until they meet.
  const engine::Transform *ta = a->transform(), *tb = b->transform();
  for (; ha > hb; --ha) ta = ta->parent();
  for (; hb > ha; --hb) tb = tb->parent();
  while (ta != tb) {
    ta = ta->parent();
    tb = tb->parent();
  }
  const engine::Transform* shared = ta;
  if (!shared || shared->gameObject() == a || shared->gameObject() == b) return false;
  if (shared->gameObject()->GetComponent<uikit::UIScrollView>()) return true;
  const engine::Transform* view = shared->parent();
  return view && view->childCount() == 1 && view->gameObject()->GetComponent<uikit::UIScrollView>();
}

// Whether two printed blocks, or a printed block and a picture, share more than a glyph's
// rounding: a few pixels each way, and this much of the smaller (a text's corner brushing
// an icon beside it is not yet over it).
bool SharesMore(const engine::Rect& a, const engine::Rect& b, float share) {
  const engine::Rect both = a.Intersect(b);
  return both.width >= kLabelShareSlack && both.height >= kLabelShareSlack &&
         both.Area() >= share * std::min(a.Area(), b.Area());
}

// A bar's fill: the widget a progress bar above it shows its value by.
bool BarFill(const uikit::UIElement& g) {
  int up = 0;
  for (const engine::Transform* t = g.object->transform(); t && up < 3; t = t->parent(), ++up)
    if (const auto* bar = t->gameObject()->GetComponent<uikit::UIProgressBar>(); bar && bar->foregroundWidget.get() == g.widget)
      return true;
  return false;
}

// A picture a text may be printed across: one drawn and seen (not the full screen's
// backdrop, nor a bar's fill, which a bar's figure is meant to lie on in part, nor an
// effect's light, EffectPicture).
// (the records' own fields: the rest, CrossedAfterAll, is asked only of a picture a text meets)
bool MayBeCrossed(const uikit::UIElement& g) {
  // (any picture a widget draws: a sprite, a texture, a row of sprites such as a VIP badge's)
  if (!g.drawn || g.isLabel || !g.widget || !g.widget->geometry().hasVertices()) return false;
  return !(g.alpha < 0.5f || g.screenRect.width < 1 || g.screenRect.height < 1 || (!g.sprite.empty() && !g.spriteFound));
}

bool CrossedAfterAll(const uikit::UIElement& g) {
  if (EffectPicture(g)) return false;
  if (const auto* s = engine::CastByClass<const uikit::UISprite>(g.widget); s && s->type() == uikit::UISprite::Type::Filled)
    return false;
  // (a bar's fill by its name too, as the stand-in art draws it)
  if (g.sprite == "fill" || g.sprite.ends_with("_fill") || g.sprite.rfind("fill_", 0) == 0) return false;
  if (const auto* t = engine::CastByClass<const uikit::UITexture>(g.widget); t && !t->mainTexture()) return false;
  const float screen = static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());
  // (the bars above it asked last: it looks up three objects' components)
  return g.screenRect.Area() < 0.9f * screen && !BarFill(g);
}

using Grounds = std::vector<std::pair<const engine::GameObject*, const uikit::UIElement*>>;

// A text seen, for the rules that read them against each other and the pictures.
struct TextSeen {
  const uikit::UIElement* e;
  engine::Rect text;
  const uikit::UIElement* ground;
  std::string_view owner;  // OwnerOf its path, read once
  size_t height = 0;       // HeightOf its object, once read (0: not yet)
  size_t Height() {
    if (height == 0) height = HeightOf(e->object->transform());
    return height;
  }
};

struct CrossedPicture {
  const uikit::UIElement* e;
  engine::Rect seen;
  size_t at;
  int8_t crossed = -1;  // CrossedAfterAll, asked once a look; -1 not asked yet
  bool ownerRead = false;
  std::string_view owner;  // OwnerOf its path, once read
  size_t height = 0;       // HeightOf its object, once read (0: not yet)
  size_t Height() {
    if (height == 0) height = HeightOf(e->object->transform());
    return height;
  }
  bool Crossed() {
    if (crossed < 0) crossed = CrossedAfterAll(*e) ? 1 : 0;
    return crossed == 1;
  }
  std::string_view Owner() {
    if (!ownerRead) owner = OwnerOf(e->path), ownerRead = true;
    return owner;
  }
};

struct LabelRoomBuffers {
  Grounds onObject, underParent;
  std::vector<engine::Rect> moving;
  std::vector<TextSeen> texts;
  std::vector<CrossedPicture> pictures;
  std::vector<engine::Rect> boxes;
  BoxSieve pictureSieve, textSieve;
};

// Those among the records, where each widget draws as `order` tells.
std::vector<LabelOutOfRoom> OutOfRoom(std::span<const uikit::UIElement> records, const DrawOrder& order) {
  std::vector<LabelOutOfRoom> found;
  // What a look keeps for the next: its lists' room (pointers and boxes, a few KB).
  static LabelRoomBuffers kept;
  // The grounds by the object they are on, and by the object whose children they are, each
  // object's in the walk's order.
  std::vector<Grounds::value_type>& onObject = kept.onObject;
  std::vector<Grounds::value_type>& underParent = kept.underParent;
  onObject.clear();
  underParent.clear();
  for (const uikit::UIElement& e : records) {
    if (!e.object || !IsGround(e)) continue;
    onObject.emplace_back(e.object, &e);
    if (const engine::Transform* up = e.object->transform()->parent()) underParent.emplace_back(up->gameObject(), &e);
  }
  const auto byObject = [](const Grounds::value_type& a, const Grounds::value_type& b) {
    return std::less<const engine::GameObject*>()(a.first, b.first);
  };
  // (the records lie in the walk's order in one block: their places keep that order within an object)
  const auto byObjectThenPlace = [&byObject](const Grounds::value_type& a, const Grounds::value_type& b) {
    return byObject(a, b) || (a.first == b.first && std::less<const uikit::UIElement*>()(a.second, b.second));
  };
  std::sort(onObject.begin(), onObject.end(), byObjectThenPlace);
  std::sort(underParent.begin(), underParent.end(), byObjectThenPlace);
  // Windows holding content wholly out of their sight: it is brought in by a drag, a page turn
  // or a list's move, and what stands at their edge is on its way in.
  std::vector<engine::Rect>& moving = kept.moving;
  moving.clear();
  for (const uikit::UIElement& e : records)
    if (e.drawn && e.clipped && e.screenRect.Intersect(e.visibleArea).Area() <= 0 &&
        std::none_of(moving.begin(), moving.end(), [&e](const engine::Rect& r) { return r == e.visibleArea; }))
      moving.push_back(e.visibleArea);
  // The texts seen, for the rules that read them against each other and the pictures.
  std::vector<TextSeen>& texts = kept.texts;
  texts.clear();
  for (const uikit::UIElement& e : records) {
    if (!e.isLabel || !e.drawn || !e.object || e.alpha <= 0.05f || e.text.empty()) continue;
    if (e.printedSize.x <= 0 || e.printedSize.y <= 0) continue;
    const engine::Rect printed = PrintedBlock(e, false);
    // (a block within its box's size is the one cut to the box)
    const bool fits = printed.width <= e.screenRect.width && printed.height <= e.screenRect.height;
    if (const engine::Rect seen = SeenPart(e, fits ? printed : PrintedBlock(e, true)); seen.width > 0 && seen.height > 0)
      texts.push_back({&e, seen, nullptr, OwnerOf(e.path), 0});
    if (!Within(printed, e.screenRect)) {
      found.push_back({e.path, "its box"});
      continue;
    }
    const bool shows = !e.clipped || printed.Intersect(e.visibleArea).Area() > 0;
    // (the walk up to a scroll view last: most texts lie within their clip)
    if (e.clipped && shows && !Within(printed, e.visibleArea) &&
        std::none_of(moving.begin(), moving.end(), [&e](const engine::Rect& r) { return r == e.visibleArea; }) &&
        !SlidByScrollView(*e.object)) {
      found.push_back({e.path, "its clip"});
      continue;
    }
    if (!shows) continue;
    // The ground it lies on: under it in its panel, its box sitting on it, not a mark far
    // smaller than its box.
    const engine::Transform* up = e.object->transform()->parent();
    if (!up) continue;
    const uikit::UIElement* ground = nullptr;
    auto consider = [&](std::span<const Grounds::value_type> grounds) {
      for (const auto& [object, g] : grounds) {
        if (g->object == e.object || g->drawnIn != e.drawnIn || g->depth >= e.depth || g->camera != e.camera) continue;
        if (!SitsOn(e, g->screenRect) || g->screenRect.Area() < 0.5f * e.screenRect.Area()) continue;
        if (!ground || g->screenRect.Area() < ground->screenRect.Area()) ground = g;
      }
    };
    auto of = [&byObject](const std::vector<Grounds::value_type>& grounds, const engine::GameObject* go) {
      const auto [from, to] = std::equal_range(grounds.begin(), grounds.end(), Grounds::value_type{go, nullptr}, byObject);
      return std::span<const Grounds::value_type>(from, to);
    };
    consider(of(onObject, up->gameObject()));
    consider(of(underParent, up->gameObject()));
    if (!ground) continue;
    if (!texts.empty() && texts.back().e == &e) texts.back().ground = ground;
    // What a clip hides of either is not printed on it.
    const engine::Rect text = SeenPart(e, printed), room = SeenPart(*ground, ground->screenRect);
    if (text.Area() > 0 && !Within(text, room)) found.push_back({e.path, ground->path});
  }
  // A text printed across a picture that is not its ground (a neighbour's icon, a badge, the
  // edge of a frame or of a list it is not set on), whichever of the two draws on top: what
  // the grounds above it give it is judged above. A picture drawn between the two that holds
  // the whole text (a title's plate over the frame's edge) hides that edge under it.
  auto drawnAt = [&](const uikit::UIElement& e) {
    size_t at = 0;
    return order.Of(e.widget, at) ? std::optional<size_t>(at) : std::optional<size_t>();
  };
  std::vector<CrossedPicture>& pictures = kept.pictures;
  pictures.clear();
  for (const uikit::UIElement& g : records) {
    if (!g.object || !MayBeCrossed(g)) continue;
    if (const auto at = drawnAt(g)) pictures.push_back({&g, SeenPart(g, g.screenRect), *at, -1, false, {}, 0});
  }
  // (the pictures and texts near a text asked of the sieves first: a screen holds hundreds)
  std::vector<engine::Rect>& boxes = kept.boxes;
  boxes.clear();
  for (const CrossedPicture& g : pictures) boxes.push_back(g.seen);
  if (!texts.empty()) kept.pictureSieve.Take(boxes);
  for (TextSeen& t : texts) {
    const std::optional<size_t> textAt = drawnAt(*t.e);
    if (!textAt) continue;
    kept.pictureSieve.Meeting(t.text, pictures.size(), [&](size_t at) {
      CrossedPicture& g = pictures[at];
      // The share they have in common first: most pictures lie elsewhere, and it costs least.
      if (g.seen.x > t.text.xMax() || g.seen.xMax() < t.text.x || g.seen.y > t.text.yMax() || g.seen.yMax() < t.text.y)
        return false;
      if (t.text.Intersect(g.seen).Area() < kLabelAcrossShare * t.text.Area()) return false;
      // (the walk up the text's objects last: it costs the most)
      if (g.e == t.ground || g.e->camera != t.e->camera || !g.Crossed() || g.Owner() != t.owner ||
          AtOrAbove(g.e->object, g.Height(), t.e->object, t.Height()))
        return false;
      if (!SharesMore(t.text, g.seen, kLabelAcrossShare)) return false;
      // A text that marks a picture of an item beside it (a count on its card's corner, a level
      // at its portrait's foot): the picture lies within a sibling of the text, the text's middle
      // on it. A sibling picture itself (a badge, a frame) is no item the text marks.
      // (a text in a holder of its own, a count's, stands for the holder)
      auto marks = [&] {
        const engine::Transform* parent = t.e->object->transform()->parent();
        const engine::Transform* up = parent;
        if (up && up->parent() && !up->gameObject()->GetComponent<uikit::UIWidget>()) up = up->parent();
        const engine::Transform* gUp = g.e->object->transform()->parent();
        return up && gUp && gUp != parent && AtOrAbove(up->gameObject(), g.e->object) && g.seen.Contains(t.text.center());
      };
      if (Within(t.text, g.seen)) {
        // A picture that holds the whole text is the ground it is printed on, but one of another
        // block of a list's content (the blocks a scroll view lays one after another: a list's
        // band laid over the line before it).
        if (!OtherBlockOfAList(t.e->object, t.Height(), g.e->object, g.Height())) return false;
      } else if (marks()) {
        return false;
      }
      if (g.at < *textAt && std::any_of(pictures.begin(), pictures.end(), [&](CrossedPicture& h) {
            return h.at > g.at && h.at < *textAt && h.e->camera == t.e->camera && Within(t.text, h.seen) && h.Crossed();
          }))
        return false;
      found.push_back({t.e->path, g.e->path, LabelOutOfRoom::Across});
      return true;
    });
  }
  // Two texts printed on one spot: the later in the walk is named on the earlier.
  boxes.clear();
  for (const TextSeen& t : texts) boxes.push_back(t.text);
  if (texts.size() > 1) kept.textSieve.Take(boxes);
  for (size_t i = 0; i < texts.size(); ++i)
    kept.textSieve.Meeting(texts[i].text, i, [&](size_t j) {
      const TextSeen &a = texts[i], &b = texts[j];
      // (two that do not meet first: most texts lie apart)
      if (a.text.x > b.text.xMax() || a.text.xMax() < b.text.x || a.text.y > b.text.yMax() || a.text.yMax() < b.text.y)
        return false;
      if (a.e->camera != b.e->camera || !SharesMore(a.text, b.text, kLabelsOnOneSpotShare) || a.owner != b.owner)
        return false;
      found.push_back({a.e->path, b.e->path, LabelOutOfRoom::OnLabel});
      return true;
    });
  return found;
}

}  // namespace

// (the order is taken again by the next look: its room is not kept between looks)
std::vector<LabelOutOfRoom> LabelsOutOfRoom(std::span<const uikit::UIElement> records) {
  DrawOrder order;
  order.Take();
  return OutOfRoom(records, order);
}

void NoteLabelsOutOfRoom(const std::string& screen, const ScreenWalk& walk, std::map<std::string, std::string>& found) {
  if (walk.roots() == 0) return;
  // The panels draw as they stand for every root's records: their order is taken once.
  DrawOrder order;
  order.Take();
  for (size_t i = 0; i < walk.roots(); ++i)
    for (LabelOutOfRoom& l : OutOfRoom(walk.Of(i), order)) found.emplace(Describe(l), screen);
}

}  // namespace client
