#include "frame_room.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace client {

std::string Describe(const OutOfPlace& o) {
  switch (o.how) {
    case OutOfPlace::OutsideFrame:
      return o.widget + " outside " + o.frame;
    case OutOfPlace::OffScreen:
      return o.widget + " off the screen";
    case OutOfPlace::SmallTap:
      break;
  }
  return o.widget + " taps on " + std::to_string(std::lround(o.box.width)) + "x" +
         std::to_string(std::lround(o.box.height));
}

namespace {

// The popup a path lies in: "Root/PopupCanvas/Name" of "Root/PopupCanvas/Name/...", else empty.
std::string_view PopupOf(std::string_view path) {
  const size_t canvas = path.find('/');
  if (canvas == std::string_view::npos || path.substr(canvas + 1, 12) != "PopupCanvas/") return {};
  const size_t name = canvas + 13;
  const size_t end = path.find('/', name);
  return end == std::string_view::npos ? path : path.substr(0, end);
}

engine::Rect SeenBox(const uikit::UIElement& e) { return e.clipped ? e.screenRect.Intersect(e.visibleArea) : e.screenRect; }

// A picture a popup draws: what its frame is made of.
bool FramePicture(const uikit::UIElement& e) {
  if (!e.drawn || e.isLabel || e.alpha < 0.5f || !e.widget || EffectPicture(e)) return false;
  if (const auto* s = dynamic_cast<const uikit::UISprite*>(e.widget))
    return e.spriteFound && s->type() != uikit::UISprite::Type::Filled;
  if (const auto* t = dynamic_cast<const uikit::UITexture*>(e.widget)) return t->mainTexture() != nullptr;
  return false;
}

// What a player sees drawn: a picture or a text, not faded out, seen in part at least.
bool SeenAtAll(const uikit::UIElement& e, const engine::Rect& seen) {
  if (!e.drawn || !e.widget || e.alpha < 0.05f || e.camera || EffectPicture(e)) return false;
  if (e.isLabel && e.text.empty()) return false;
  return seen.width >= 1 && seen.height >= 1;
}

// A ground over the whole screen that dims it under a popup's frame (and takes the taps beside
// it), not a picture of the popup's own.
bool Dims(const uikit::UIElement& e) {
  return (e.hasCollider && e.colliderEnabled) || e.alpha < 0.9f || e.sprite.rfind("mask", 0) == 0;
}

engine::Rect Grown(const engine::Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

bool InsideOf(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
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
  for (const uikit::UIElement& e : records) {
    const std::string_view popup = PopupOf(e.path);
    if (popup.empty() || !FramePicture(e) || e.camera || SeenBox(e).Area() <= 0) continue;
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
  for (const uikit::UIElement& e : records) {
    const engine::Rect seen = SeenBox(e);
    if (!SeenAtAll(e, seen)) continue;
    // The screen's grounds and strips span it on purpose.
    const bool spans = e.screenRect.width >= kFrameScreenShare * sw || e.screenRect.height >= kFrameScreenShare * sh;
    // (one wholly off it is put away there: a bar slid up while a popup covers the screen)
    if (!spans && !InsideOf(seen, Grown(screen, kPlaceSlack)) && seen.Intersect(screen).Area() > 0) {
      out.push_back({e.path, {}, OutOfPlace::OffScreen, seen});
      continue;
    }
    const std::string_view popup = PopupOf(e.path);
    if (popup.empty()) continue;
    auto it = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.popup == popup; });
    if (it == frames.end() || it->parts.empty()) continue;
    const bool within = std::any_of(it->parts.begin(), it->parts.end(), [&](const uikit::UIElement* p) {
      const engine::Rect both = Grown(SeenBox(*p), -kPlaceSlack).Intersect(seen);
      return both.width > 0 && both.height > 0;
    });
    if (!within) out.push_back({e.path, it->parts.front()->path, OutOfPlace::OutsideFrame, seen});
  }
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
  // The last of a picture's looks that reads the tap areas (the taps look comes before it).
  walk.LetGoOfTaps();
}

}  // namespace client
