#include "label_room.h"

#include <algorithm>
#include <unordered_map>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace client {

engine::Rect PrintedBlock(const uikit::UIElement& e, bool withinBox) {
  const auto* label = dynamic_cast<const uikit::UILabel*>(e.widget);
  if (!label || label->width() <= 0) return e.screenRect;
  // Each way by its own scale: a camera that looks at a label aslant foreshortens one.
  const float kx = e.screenRect.width / static_cast<float>(label->width());
  const float ky = label->height() > 0 ? e.screenRect.height / static_cast<float>(label->height()) : kx;
  float w = e.printedSize.x * kx, h = e.printedSize.y * ky;
  if (withinBox) w = std::min(w, e.screenRect.width), h = std::min(h, e.screenRect.height);
  const engine::Vector2 po = label->pivotOffset();
  const float top = po.y > 0.75f   ? e.screenRect.yMax()
                    : po.y < 0.25f ? e.screenRect.y + h
                                   : e.screenRect.yMax() - (e.screenRect.height - h) * 0.5f;
  uikit::UILabel::Alignment align = label->alignment();
  if (align == uikit::UILabel::Alignment::Automatic)
    align = po.x < 0.25f   ? uikit::UILabel::Alignment::Left
            : po.x > 0.75f ? uikit::UILabel::Alignment::Right
                           : uikit::UILabel::Alignment::Center;
  float x = e.screenRect.x;
  if (align == uikit::UILabel::Alignment::Right) x += e.screenRect.width - w;
  else if (align == uikit::UILabel::Alignment::Center) x += (e.screenRect.width - w) * 0.5f;
  return {x, top - h, w, h};
}

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Area(const engine::Rect& r) { return r.width * r.height; }

namespace {

// Whether `inner` stays within `outer`, but for the slack.
bool Within(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - kLabelRoomSlack && inner.y >= outer.y - kLabelRoomSlack &&
         inner.xMax() <= outer.xMax() + kLabelRoomSlack && inner.yMax() <= outer.yMax() + kLabelRoomSlack;
}

bool IsGround(const uikit::UIElement& e) {
  return e.drawn && e.alpha > 0.05f &&
         (dynamic_cast<const uikit::UISprite*>(e.widget) || dynamic_cast<const uikit::UITexture*>(e.widget)) &&
         e.screenRect.width >= 1 && e.screenRect.height >= 1;
}

// Content a scroll view moves: it slides out of its clip on purpose.
bool Scrolls(const engine::GameObject& go) {
  for (const engine::Transform* t = go.transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<uikit::UIScrollView>()) return true;
  return false;
}

bool Same(const engine::Rect& a, const engine::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Whether the label's box sits on the ground: along what the label keeps fixed (a width, and
// a height it does not grow to its text), all of the box; along what follows its text, its middle.
bool SitsOn(const uikit::UIElement& e, const engine::Rect& ground) {
  const auto* label = dynamic_cast<const uikit::UILabel*>(e.widget);
  const uikit::UILabel::Overflow o = label ? label->overflowMethod() : uikit::UILabel::Overflow::ShrinkContent;
  const bool freeWidth = o == uikit::UILabel::Overflow::ResizeFreely;
  const bool freeHeight = freeWidth || o == uikit::UILabel::Overflow::ResizeHeight;
  const engine::Rect& box = e.screenRect;
  // (a middle on the ground's very edge is half off it by where it was set)
  auto along = [](bool free, float at, float size, float from, float room) {
    return free ? at + size * 0.5f > from + kLabelRoomSlack && at + size * 0.5f < from + room - kLabelRoomSlack
                : at >= from - kLabelRoomSlack && at + size <= from + room + kLabelRoomSlack;
  };
  return along(freeWidth, box.x, box.width, ground.x, ground.width) &&
         along(freeHeight, box.y, box.height, ground.y, ground.height);
}

}  // namespace

std::vector<LabelOutOfRoom> LabelsOutOfRoom(std::span<const uikit::UIElement> records) {
  std::vector<LabelOutOfRoom> found;
  // The grounds by the object they are on, and by the object whose children they are.
  std::unordered_map<const engine::GameObject*, std::vector<const uikit::UIElement*>> onObject, underParent;
  for (const uikit::UIElement& e : records) {
    if (!e.object || !IsGround(e)) continue;
    onObject[e.object].push_back(&e);
    if (const engine::Transform* up = e.object->transform()->parent()) underParent[up->gameObject()].push_back(&e);
  }
  // Windows holding content wholly out of their sight: it is brought in by a drag, a page turn
  // or a list's move, and what stands at their edge is on its way in.
  std::vector<engine::Rect> moving;
  for (const uikit::UIElement& e : records)
    if (e.drawn && e.clipped && Area(Intersect(e.screenRect, e.visibleArea)) <= 0 &&
        std::none_of(moving.begin(), moving.end(), [&e](const engine::Rect& r) { return Same(r, e.visibleArea); }))
      moving.push_back(e.visibleArea);
  for (const uikit::UIElement& e : records) {
    if (!e.isLabel || !e.drawn || !e.object || e.alpha <= 0.05f || e.text.empty()) continue;
    if (e.printedSize.x <= 0 || e.printedSize.y <= 0) continue;
    const engine::Rect printed = PrintedBlock(e, false);
    if (!Within(printed, e.screenRect)) {
      found.push_back({e.path, "its box"});
      continue;
    }
    const bool clipped = e.clipped && !Scrolls(*e.object) &&
                         std::none_of(moving.begin(), moving.end(), [&e](const engine::Rect& r) { return Same(r, e.visibleArea); });
    const bool shows = !e.clipped || Area(Intersect(printed, e.visibleArea)) > 0;
    if (clipped && shows && !Within(printed, e.visibleArea)) {
      found.push_back({e.path, "its clip"});
      continue;
    }
    if (!shows) continue;
    // The ground it lies on: under it in its panel, its box sitting on it, not a mark far
    // smaller than its box.
    const engine::Transform* up = e.object->transform()->parent();
    if (!up) continue;
    const uikit::UIElement* ground = nullptr;
    auto consider = [&](const std::vector<const uikit::UIElement*>* grounds) {
      if (!grounds) return;
      for (const uikit::UIElement* g : *grounds) {
        if (g->object == e.object || g->drawnIn != e.drawnIn || g->depth >= e.depth || g->camera != e.camera) continue;
        if (!SitsOn(e, g->screenRect) || Area(g->screenRect) < 0.5f * Area(e.screenRect)) continue;
        if (!ground || Area(g->screenRect) < Area(ground->screenRect)) ground = g;
      }
    };
    auto of = [](auto& map, const engine::GameObject* go) {
      auto it = map.find(go);
      return it == map.end() ? nullptr : &it->second;
    };
    consider(of(onObject, up->gameObject()));
    consider(of(underParent, up->gameObject()));
    if (!ground) continue;
    // What a clip hides of either is not printed on it.
    engine::Rect text = printed, room = ground->screenRect;
    if (e.clipped) text = Intersect(text, e.visibleArea);
    if (ground->clipped) room = Intersect(room, ground->visibleArea);
    if (Area(text) > 0 && !Within(text, room)) found.push_back({e.path, ground->path});
  }
  return found;
}

void NoteLabelsOutOfRoom(const std::string& screen, const ScreenWalk& walk, std::map<std::string, std::string>& found) {
  for (size_t i = 0; i < walk.roots(); ++i)
    for (LabelOutOfRoom& l : LabelsOutOfRoom(walk.Of(i))) found.emplace(l.label + " past " + l.room, screen);
}

}  // namespace client
