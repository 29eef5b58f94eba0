#include "frame_room.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "engine/cast_by_class.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "label_room.h"
#include "uikit/printed_text.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_input.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace client {

std::string Describe(const OutOfPlace& o) {
  switch (o.how) {
    case OutOfPlace::OutsideFrame:
      return o.widget + " outside " + o.frame;
    case OutOfPlace::AcrossFrame:
      return o.widget + " across the edge of " + o.frame;
    case OutOfPlace::OffScreen:
      return o.widget + " off the screen";
    case OutOfPlace::NoCaption:
      return o.widget + " shows no caption";
    case OutOfPlace::SmallTap:
      break;
  }
  return o.widget + " taps on " + std::to_string(std::lround(o.box.width)) + "x" +
         std::to_string(std::lround(o.box.height));
}

namespace {

engine::Rect SeenBox(const uikit::UIElement& e) { return SeenPart(e, e.screenRect); }

// What the look asks of a record more than once (its popup, whether it is an effect's picture or
// a frame's), asked once a look: the answers read the record alone.
class Asked {
 public:
  explicit Asked(std::span<const uikit::UIElement> records) : records_(records), popups_(records.size()), known_(records.size(), 0) {}

  std::string_view Popup(size_t i) {
    if (!(known_[i] & kPopupKnown)) {
      // A path under the last popup's own lies in that popup: its first "Canvas/" and the name
      // after it are the same characters.
      const std::string_view path = records_[i].path;
      const bool under = !last_.empty() && path.size() > last_.size() && path[last_.size()] == '/' && path.starts_with(last_);
      popups_[i] = under ? last_ : PopupOf(path);
      if (!popups_[i].empty()) last_ = popups_[i];
      known_[i] |= kPopupKnown;
    }
    return popups_[i];
  }
  bool Effect(size_t i) { return Once(i, kEffectKnown, kEffect, [&] { return EffectPicture(records_[i]); }); }
  // A picture a popup draws: what its frame is made of.
  bool FramePicture(size_t i) {
    return Once(i, kFrameKnown, kFrame, [&] {
      const uikit::UIElement& e = records_[i];
      if (!e.drawn || e.isLabel || e.alpha < 0.5f || !e.widget || Effect(i)) return false;
      if (const auto* s = engine::CastByClass<const uikit::UISprite>(e.widget))
        return e.spriteFound && s->type() != uikit::UISprite::Type::Filled;
      if (const auto* t = engine::CastByClass<const uikit::UITexture>(e.widget)) return t->mainTexture() != nullptr;
      return false;
    });
  }

 private:
  enum : uint8_t { kPopupKnown = 1, kEffectKnown = 2, kEffect = 4, kFrameKnown = 8, kFrame = 16 };
  template <class F>
  bool Once(size_t i, uint8_t knownBit, uint8_t isBit, F&& ask) {
    if (!(known_[i] & knownBit)) known_[i] |= knownBit | (ask() ? isBit : 0);
    return known_[i] & isBit;
  }

  std::span<const uikit::UIElement> records_;
  std::vector<std::string_view> popups_;
  std::vector<uint8_t> known_;
  std::string_view last_;
};

// What a player sees drawn: a picture or a text, not faded out, seen in part at least.
bool SeenAtAll(const uikit::UIElement& e, size_t i, const engine::Rect& seen, Asked& asked) {
  if (!e.drawn || !e.widget || e.alpha < 0.05f || e.camera || asked.Effect(i)) return false;
  if (e.isLabel && e.text.empty()) return false;
  return seen.width >= 1 && seen.height >= 1;
}

// A ground over the whole screen that dims it under a popup's frame (and takes the taps beside
// it), not a picture of the popup's own.
bool Dims(const uikit::UIElement& e) {
  return (e.hasCollider && e.colliderEnabled) || e.alpha < 0.9f || e.sprite.rfind("mask", 0) == 0;
}

engine::Rect Grown(const engine::Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The share of `box` the frame's parts (each with the slack) leave uncovered: none within one
// of them, nor across two halves laid edge to edge. The box is cut at the parts' edges, and each
// cell's middle asked for (a frame has a few parts).
// `cuts` holds what one call works in, for the next to use again.
struct Cuts {
  std::vector<engine::Rect> grown;
  std::vector<float> xs, ys;
};
float UncoveredShare(const engine::Rect& box, const std::vector<const uikit::UIElement*>& parts, Cuts& cuts) {
  std::vector<engine::Rect>& grown = cuts.grown;
  grown.clear();
  for (const uikit::UIElement* p : parts) {
    const engine::Rect g = Grown(SeenBox(*p), uikit::kRoomSlack);
    if (uikit::InsideWithSlack(box, g, 0)) return 0;
    grown.push_back(g);
  }
  std::vector<float>& xs = cuts.xs;
  std::vector<float>& ys = cuts.ys;
  xs.assign({box.x, box.xMax()});
  ys.assign({box.y, box.yMax()});
  for (const engine::Rect& g : grown) {
    for (float x : {g.x, g.xMax()})
      if (x > box.x && x < box.xMax()) xs.push_back(x);
    for (float y : {g.y, g.yMax()})
      if (y > box.y && y < box.yMax()) ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  float off = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const engine::Vector2 mid{(xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f};
      if (std::none_of(grown.begin(), grown.end(), [&](const engine::Rect& g) {
            return mid.x >= g.x && mid.x <= g.xMax() && mid.y >= g.y && mid.y <= g.yMax();
          }))
        off += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
    }
  return box.Area() > 0 ? off / box.Area() : 0;
}

// A tap area with a plate (a picture the tap area draws) that was made to carry a caption (a
// text under it) and shows neither it nor an icon. `at` is its record; the records after it,
// while their paths lie under its own, are its subtree (the walk's tree order).
bool ShowsNoCaption(std::span<const uikit::UIElement> records, size_t at, Asked& asked) {
  const uikit::UIElement& e = records[at];
  if (!e.hasCollider || !e.colliderEnabled || e.camera || e.isLabel || !asked.FramePicture(at)) return false;
  if (SeenBox(e).Area() <= 0 || !e.object) return false;
  bool slot = false;
  for (size_t i = at + 1; i < records.size(); ++i) {
    const uikit::UIElement& c = records[i];
    if (c.path.size() <= e.path.size() || c.path[e.path.size()] != '/' || !c.path.starts_with(e.path)) break;
    if (!c.drawn || !c.widget || c.alpha < 0.05f || SeenBox(c).Area() <= 0) continue;
    if (c.isLabel) {
      slot = true;
      if (!c.text.empty() && c.printedSize.x > 0 && c.printedSize.y > 0) return false;
    } else if (asked.FramePicture(i)) {
      return false;  // an icon
    }
  }
  // (a text field shows its frame bare until something is typed; asked last, as it costs most)
  return slot && !e.object->GetComponent<uikit::UIInput>();
}

// A tap area too small to find, on the screen's UI (a scene's colliders are its models').
void NoteSmallTap(const uikit::UIElement& e, std::vector<OutOfPlace>& out) {
  if (!e.hasCollider || !e.colliderEnabled || e.camera || !e.object) return;
  // (one scaled to nothing, a page put away so, takes no tap at all)
  const engine::Rect& c = e.colliderRect;
  if (c.Area() <= 0 || (c.width >= kLeastTapSide && c.height >= kLeastTapSide)) return;
  out.push_back({e.path, {}, OutOfPlace::SmallTap, c});
}

}  // namespace

bool MeantAcross(std::string_view path) {
  return std::any_of(std::begin(kMeantAcrossFrame), std::end(kMeantAcrossFrame), [path](const MeantAcrossFrame& m) {
    for (size_t at = path.find(m.holder); at != std::string_view::npos; at = path.find(m.holder, at + 1)) {
      // (the holder a whole name on the path, the widget the names right below it)
      if (at > 0 && path[at - 1] != '/') continue;
      const std::string_view below = path.substr(at + m.holder.size());
      if (!below.starts_with('/') || !below.substr(1).starts_with(m.widget)) continue;
      const std::string_view rest = below.substr(1 + m.widget.size());
      if (rest.empty() || rest.starts_with('/')) return true;
    }
    return false;
  });
}

std::vector<OutOfPlace> OutOfPlaceWidgets(std::span<const uikit::UIElement> records) {
  std::vector<OutOfPlace> out;
  const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  const engine::Rect screen(0, 0, sw, sh);
  // Each popup's frame: its biggest picture but a ground as big as the screen, and those beside it.
  // A popup that draws a ground over the whole screen is a screen of its own: its frame is the screen.
  struct Frame {
    std::string_view popup;
    std::vector<const uikit::UIElement*> parts;
    bool wholeScreen = false;
  };
  std::vector<Frame> frames;
  Asked asked(records);
  Cuts cuts;
  for (size_t i = 0; i < records.size(); ++i) {
    const uikit::UIElement& e = records[i];
    // (the cheapest first: most records are neither seen in a popup nor pictures)
    if (e.camera || SeenBox(e).Area() <= 0) continue;
    const std::string_view popup = asked.Popup(i);
    if (popup.empty() || !asked.FramePicture(i)) continue;
    auto it = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.popup == popup; });
    if (it == frames.end()) it = frames.insert(frames.end(), Frame{popup, {}, false});
    if (e.screenRect.Area() < kFrameScreenShare * screen.Area()) it->parts.push_back(&e);
    else if (!Dims(e)) it->wholeScreen = true;
  }
  for (Frame& f : frames) {
    float biggest = 0;
    for (const uikit::UIElement* p : f.parts) biggest = std::max(biggest, p->screenRect.Area());
    // A popup of controls laid over a scene (a fight's buttons, cards dealt on the table) has no frame.
    if (f.wholeScreen || biggest < kFrameLeastShare * screen.Area()) f.parts.clear();
    std::erase_if(f.parts, [&](const uikit::UIElement* p) { return p->screenRect.Area() < kFramePartShare * biggest; });
    // The biggest first: a finding names it.
    std::stable_sort(f.parts.begin(), f.parts.end(), [](const uikit::UIElement* a, const uikit::UIElement* b) {
      return a->screenRect.Area() > b->screenRect.Area();
    });
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const uikit::UIElement& e = records[i];
    const engine::Rect seen = SeenBox(e);
    if (!SeenAtAll(e, i, seen, asked)) continue;
    // The screen's grounds and strips span it on purpose.
    const bool spans = e.screenRect.width >= kFrameScreenShare * sw || e.screenRect.height >= kFrameScreenShare * sh;
    // (one wholly off it is put away there: a bar slid up while a popup covers the screen)
    if (!spans && !uikit::InsideWithSlack(seen, screen) && seen.Intersect(screen).Area() > 0) {
      out.push_back({e.path, {}, OutOfPlace::OffScreen, seen});
      continue;
    }
    const std::string_view popup = asked.Popup(i);
    if (popup.empty()) continue;
    auto it = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.popup == popup; });
    if (it == frames.end() || it->parts.empty()) continue;
    const bool within = std::any_of(it->parts.begin(), it->parts.end(), [&](const uikit::UIElement* p) {
      const engine::Rect both = Grown(SeenBox(*p), -uikit::kRoomSlack).Intersect(seen);
      return both.width > 0 && both.height > 0;
    });
    if (!within) {
      out.push_back({e.path, it->parts.front()->path, OutOfPlace::OutsideFrame, seen});
      continue;
    }
    // In part over the frame: a text by what it prints, not its box.
    if (spans || std::find(it->parts.begin(), it->parts.end(), &e) != it->parts.end()) continue;
    const engine::Rect shown = e.isLabel ? SeenPart(e, PrintedBlock(e, true)) : seen;
    if (shown.Area() <= 0 || UncoveredShare(shown, it->parts, cuts) < kAcrossFrameShare) continue;
    if ((e.object && SlidByScrollView(*e.object)) || MeantAcross(e.path)) continue;
    out.push_back({e.path, it->parts.front()->path, OutOfPlace::AcrossFrame, shown});
  }
  for (size_t i = 0; i < records.size(); ++i)
    if (ShowsNoCaption(records, i, asked)) out.push_back({records[i].path, {}, OutOfPlace::NoCaption, SeenBox(records[i])});
  return out;
}

std::vector<OutOfPlace> SmallTapAreas(std::span<const uikit::UIElement> drawn, std::span<const uikit::UIElement> colliders) {
  std::vector<OutOfPlace> out;
  for (const uikit::UIElement& e : drawn) NoteSmallTap(e, out);
  for (const uikit::UIElement& e : colliders)
    if (!e.widget) NoteSmallTap(e, out);
  return out;
}

void NoteOutOfPlace(const std::string& screen, ScreenWalk& walk, const std::vector<engine::GameObject*>& roots,
                    std::map<std::string, std::string>& found) {
  for (size_t i = 0; i < walk.roots(); ++i) {
    for (const OutOfPlace& o : OutOfPlaceWidgets(walk.Of(i))) found.try_emplace(Describe(o), screen);
    // The tap areas with no widget drawn are not among what the walk keeps: the records of the
    // objects with a collider, which the look for taps under popups reads too.
    const bool ui = i < roots.size() && roots[i] && roots[i]->GetComponent<uikit::UIRoot>();
    for (const OutOfPlace& o : SmallTapAreas(walk.Of(i), ui ? walk.TapsOf(i) : std::span<const uikit::UIElement>()))
      found.try_emplace(Describe(o), screen);
  }
}

}  // namespace client
