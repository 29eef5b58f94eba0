#include "covered_widgets.h"
#include "frame_times.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/alpha_mask.h"
#include "engine/game_object.h"
#include "engine/texture.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_base.h"
#include "uikit/draw_order.h"
#include "uikit/spring_position.h"
#include "uikit/tweens.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_sprite.h"

namespace client {

namespace {

float Area(const engine::Rect& r) { return r.width * r.height; }

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Where a label's text stands on the screen: its printed block, placed in its box as the
// kit lays it (a short text in a wide box leaves the rest of the box bare).
engine::Rect PrintedBox(const uikit::UIElement& e) {
  const auto* label = dynamic_cast<const uikit::UILabel*>(e.widget);
  if (!label || label->width() <= 0) return e.screenRect;
  const float k = e.screenRect.width / static_cast<float>(label->width());
  const float w = std::min(e.printedSize.x * k, e.screenRect.width), h = std::min(e.printedSize.y * k, e.screenRect.height);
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

// What of a record is on the screen: its box (a label's printed text) within every clipping panel above it.
engine::Rect ShownBox(const uikit::UIElement& e) {
  const engine::Rect box = e.isLabel ? PrintedBox(e) : e.screenRect;
  return e.clipped ? Intersect(box, e.visibleArea) : box;
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// What a picture's opacity is known by: a picture still waiting for its decode by its
// file's name and size (a screen loaded again makes a new texture of the same file), any
// other by the texture itself.
std::string PictureKey(const engine::Texture2D& t) {
  if (!t.decodePending() || t.name().empty()) return "#" + std::to_string(t.GetInstanceID());
  return t.name() + "|" + std::to_string(t.width()) + "x" + std::to_string(t.height()) + "|" +
         std::to_string(t.pendingFileBytes());
}

// Whether nearly every pixel of a picture's block (x, y from its top left) is at full
// alpha: a glow, a ring or a shade lets a player see what lies under it. A picture
// whose pixels cannot be read counts as opaque. Kept per block: the pictures stay.
// An atlas's opacity is read once into a mask of a bit a pixel, so the look holds
// neither the atlas decoded nor its file's pixels; a picture shown whole is read once.
bool BlockOpaque(const engine::Texture* texture, int x, int y, int w, int h) {
  const auto* t = dynamic_cast<const engine::Texture2D*>(texture);
  if (!t || !t->isReadable() || w <= 0 || h <= 0) return true;
  static std::map<std::tuple<std::string, int, int, int, int>, bool> known;
  const std::string picture = PictureKey(*t);
  auto key = std::make_tuple(picture, x, y, w, h);
  if (auto it = known.find(key); it != known.end()) return it->second;
  constexpr uint8_t kSolid = 230;
  const bool whole = x <= 0 && y <= 0 && x + w >= t->width() && y + h >= t->height();
  static std::unordered_map<std::string, engine::AlphaMask> atlases;
  std::optional<engine::AlphaMask> once;
  const engine::AlphaMask* mask = nullptr;
  if (whole) {
    mask = &once.emplace(t->ReadAlphaMask(kSolid));
  } else {
    auto it = atlases.find(picture);
    if (it == atlases.end()) {
      it = atlases.emplace(picture, t->ReadAlphaMask(kSolid)).first;
      HarnessLook::Keeps(static_cast<double>(it->second.bytes()));
    }
    mask = &it->second;
  }
  // rows from the bottom
  const int bottom = t->height() - (y + h);
  const size_t all = mask->Inside(x, bottom, w, h);
  const size_t solid = mask->Count(x, bottom, w, h);
  const bool opaque = all == 0 || solid >= all * 9 / 10;
  known.emplace(std::move(key), opaque);
  return opaque;
}

// A plain sprite or texture at full alpha, showing an opaque picture whole: a player
// sees nothing through it. Filled sprites show part of theirs.
bool Opaque(const uikit::UIElement& e) {
  if (!e.widget || !e.drawn || e.isLabel || e.alpha < 0.99f) return false;
  if (const auto* s = dynamic_cast<const uikit::UISprite*>(e.widget); s && e.kind == "UISprite") {
    if (e.sprite.empty() || !e.spriteFound || s->type() == uikit::UISprite::Type::Filled) return false;
    const uikit::UISpriteData* d = s->GetAtlasSprite();
    const uikit::UIAtlas* a = uikit::UsedAtlas(*s);
    return !d || !a || BlockOpaque(a->texture(), d->x, d->y, d->width, d->height);
  }
  if (e.kind != "UITexture" || e.texture.empty()) return false;
  const engine::Texture* t = e.widget->mainTexture();
  return !t || BlockOpaque(t, 0, 0, t->width(), t->height());
}

// A texture of a pixel or so that its colour tints: a flat ground (a sheet of paper), no picture.
bool FlatTint(const uikit::UIElement& e) {
  if (e.kind != "UITexture" || !e.widget) return false;
  const engine::Texture* t = e.widget->mainTexture();
  return t && t->width() <= 2 && t->height() <= 2;
}

// A text or an icon a player is meant to read or see.
bool Content(const uikit::UIElement& e) {
  if (!e.widget || !e.drawn || e.alpha < 0.05f) return false;
  if (e.isLabel) return e.text.find_first_not_of(" \n") != std::string::npos;
  return !e.sprite.empty() || !e.texture.empty();
}

// The screen or popup an object belongs to: its nearest one above, else the
// object right under the root.
const engine::GameObject* Owner(const engine::GameObject* go) {
  const engine::GameObject* top = go;
  for (const engine::GameObject* at = go; at; at = at->parentObject()) {
    if (at->GetComponent<PanelBase>()) return at;
    if (at->parentObject()) top = at;
  }
  return top;
}

// Whether a running tween of place or size, or a spring, carries the object on its way. A
// tween that loops (a breathing button, a bobbing arrow) keeps it about one place, where the
// player sees it all the time: that place is looked at.
bool MovedNow(const engine::GameObject& go) {
  for (const auto& c : go.components()) {
    const auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
    if (!b || !b->enabled()) continue;
    if (const auto* t = dynamic_cast<const uikit::UITweener*>(b)) {
      if (t->style == uikit::UITweener::Style::Once &&
          (dynamic_cast<const uikit::TweenPosition*>(t) || dynamic_cast<const uikit::TweenScale*>(t)))
        return true;
      continue;
    }
    if (const auto* t = dynamic_cast<const TweenerBase*>(b)) {
      if (t->loop == TweenerBase::LoopStyle::Once &&
          (dynamic_cast<const TweenerPosition*>(t) || dynamic_cast<const TweenerPositionX*>(t) ||
           dynamic_cast<const TweenerPositionY*>(t) || dynamic_cast<const TweenerPositionZ*>(t) ||
           dynamic_cast<const TweenerScale*>(t) || dynamic_cast<const TweenerScaleX*>(t) ||
           dynamic_cast<const TweenerScaleY*>(t) || dynamic_cast<const TweenerScaleZ*>(t) ||
           dynamic_cast<const TweenerBezier*>(t)))
        return true;
      continue;
    }
    if (dynamic_cast<const uikit::SpringPosition*>(b) || dynamic_cast<const uikit::SpringPanel*>(b)) return true;
  }
  return false;
}

// Whether the object or one above it is moving: what moves stands where it is only for a
// moment (a page sliding in passes over the going one, a fan's entries over its button),
// so its widgets are left out of the look, and the still rest of the screen is looked at.
bool InMotion(const engine::GameObject* go, std::unordered_map<const engine::GameObject*, bool>& known) {
  if (!go) return false;
  if (auto it = known.find(go); it != known.end()) return it->second;
  const bool moving = MovedNow(*go) || InMotion(go->parentObject(), known);
  return known[go] = moving;
}

}  // namespace

std::vector<CoveredWidget> CoveredWidgets(engine::GameObject* root) {
  std::vector<CoveredWidget> out;
  if (!root) return out;
  // Where each widget draws: the panels in their order, each one's widgets in theirs.
  const std::unordered_map<const uikit::UIWidget*, size_t> drawnAt = uikit::DrawOrder();
  const std::vector<uikit::UIElement> all = uikit::CollectUI(root, uikit::TapTests::Skip);
  struct Drawn {
    const uikit::UIElement* e;
    size_t at;
    engine::Rect box;
    const engine::GameObject* owner;
  };
  std::vector<Drawn> grounds, contents;
  std::unordered_map<const engine::GameObject*, bool> moving;
  for (const uikit::UIElement& e : all) {
    auto it = e.widget ? drawnAt.find(e.widget) : drawnAt.end();
    if (it == drawnAt.end() || InMotion(e.object, moving)) continue;
    const engine::Rect box = ShownBox(e);
    if (Area(box) < 4) continue;
    const Drawn d{&e, it->second, box, Owner(e.object)};
    if (Opaque(e)) grounds.push_back(d);
    if (Content(e)) contents.push_back(d);
  }
  for (const Drawn& c : contents) {
    for (const Drawn& g : grounds) {
      if (g.at <= c.at || g.owner != c.owner || g.e->camera != c.e->camera) continue;
      const float both = Overlap(c.box, g.box);
      if (both < 0.9f * Area(c.box)) continue;
      // Layers of one picture (a card's ground, its portrait, its frame; a bar's track and
      // fill): siblings, or a widget and its own child, of one box.
      const engine::GameObject* cp = c.e->object->parentObject();
      const engine::GameObject* gp = g.e->object->parentObject();
      if ((cp == gp || gp == c.e->object) && both >= 0.9f * Area(g.box)) continue;
      // An atlas picture as big as what covers it is a ground under a ground (a backdrop
      // under its frame): it hides nothing. A texture (a photo, a portrait) is something to see.
      if (!c.e->isLabel && (c.e->kind == "UISprite" || FlatTint(*c.e)) && Opaque(*c.e) &&
          Area(c.box) > 0.5f * Area(g.box))
        continue;
      out.push_back({c.e->path, g.e->path});
      break;
    }
  }
  return out;
}

void NoteCoveredWidgets(const std::string& screen, const std::vector<engine::GameObject*>& roots,
                        std::map<std::string, std::string>& covered) {
  for (engine::GameObject* root : roots)
    for (const CoveredWidget& c : CoveredWidgets(root)) covered.try_emplace(c.widget + " under " + c.ground, screen);
}

}  // namespace client
