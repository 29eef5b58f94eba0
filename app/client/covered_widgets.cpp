#include "covered_widgets.h"
#include "frame_times.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/alpha_mask.h"
#include "engine/game_object.h"
#include "engine/render_texture.h"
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
#include "uikit/ui_texture.h"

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

constexpr uint8_t kSolid = 230;

// A picture's block of pixels, x and y from its top left.
struct Block {
  const engine::Texture2D* texture = nullptr;
  const engine::RenderTexture* surface = nullptr;  // a picture drawn at run time (an icon atlas)
  int x = 0, y = 0, width = 0, height = 0;
};

// The share of a drawn surface's block at full alpha, read as it stands now: what is drawn
// into it changes, so nothing is kept.
float SurfaceShare(const engine::RenderTexture& rt, int x, int y, int w, int h) {
  const int x0 = std::max(0, x), x1 = std::min(rt.width(), x + w);
  const int bottom = rt.height() - (y + h);
  const int y0 = std::max(0, bottom), y1 = std::min(rt.height(), bottom + h);
  if (x1 <= x0 || y1 <= y0) return 1;
  size_t solid = 0;
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px)
      if (rt.SurfacePixel(px, py).a >= kSolid / 255.0f) ++solid;
  return static_cast<float>(solid) / static_cast<float>((x1 - x0) * (y1 - y0));
}

// An atlas's or a see-through picture's opacity, read once into a mask of a bit a pixel and
// kept, so the look holds neither the picture decoded nor its file's pixels.
const engine::AlphaMask& KeptMask(const engine::Texture2D& t, const std::string& picture) {
  static std::unordered_map<std::string, engine::AlphaMask> kept;
  auto it = kept.find(picture);
  if (it == kept.end()) {
    it = kept.emplace(picture, t.ReadAlphaMask(kSolid)).first;
    HarnessLook::Keeps(static_cast<double>(it->second.bytes()));
  }
  return it->second;
}

// The share of a block's pixels at full alpha (rows of the mask from the bottom).
float SolidShare(const engine::AlphaMask& mask, int pictureHeight, int x, int y, int w, int h) {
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

// The picture a plain sprite or texture at full alpha shows whole; none for a label, a
// filled sprite (it shows part of its picture) or a widget a player sees through.
std::optional<Block> GroundPicture(const uikit::UIElement& e) {
  if (!e.widget || !e.drawn || e.isLabel || e.alpha < 0.99f) return std::nullopt;
  if (const auto* s = dynamic_cast<const uikit::UISprite*>(e.widget); s && e.kind == "UISprite") {
    if (e.sprite.empty() || !e.spriteFound || s->type() == uikit::UISprite::Type::Filled) return std::nullopt;
    const uikit::UISpriteData* d = s->GetAtlasSprite();
    const uikit::UIAtlas* a = uikit::UsedAtlas(*s);
    if (!d || !a) return Block{};
    return Block{dynamic_cast<const engine::Texture2D*>(a->texture()), nullptr, d->x, d->y, d->width, d->height};
  }
  if (e.kind != "UITexture" || e.texture.empty()) return std::nullopt;
  const engine::Texture* t = e.widget->mainTexture();
  const auto* picture = dynamic_cast<const engine::Texture2D*>(t);
  const auto* surface = dynamic_cast<const engine::RenderTexture*>(t);
  if (!picture && !surface) return Block{};
  // The part of the texture its uv rectangle shows (from the bottom left).
  const auto* widget = dynamic_cast<const uikit::UITexture*>(e.widget);
  const engine::Rect uv = widget ? widget->uvRect() : engine::Rect{0, 0, 1, 1};
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  const int x0 = static_cast<int>(std::floor(uv.x * w)), x1 = static_cast<int>(std::ceil((uv.x + uv.width) * w));
  const int top = static_cast<int>(std::floor((1 - uv.y - uv.height) * h)), bottom = static_cast<int>(std::ceil((1 - uv.y) * h));
  return Block{picture, surface, x0, top, x1 - x0, bottom - top};
}

// A plain sprite or texture at full alpha whose picture is opaque nearly all over: a player
// sees nothing through it.
bool Opaque(const uikit::UIElement& e) {
  const std::optional<Block> b = GroundPicture(e);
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
  const engine::AlphaMask& mask = KeptMask(*b.texture, PictureKey(*b.texture));
  return SolidShare(mask, b.texture->height(), x0, y0, w, h);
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
    Block picture{};  // a ground's
    float solid = 0;  // the share of a ground's picture at full alpha
  };
  std::vector<Drawn> grounds, contents;
  std::unordered_map<const engine::GameObject*, bool> moving;
  for (const uikit::UIElement& e : all) {
    auto it = e.widget ? drawnAt.find(e.widget) : drawnAt.end();
    if (it == drawnAt.end() || InMotion(e.object, moving)) continue;
    const engine::Rect box = ShownBox(e);
    if (Area(box) < 4) continue;
    Drawn d{&e, it->second, box, Owner(e.object)};
    if (const std::optional<Block> b = GroundPicture(e)) {
      d.picture = *b;
      d.solid = BlockShare(*b);
      if (d.solid > 0) grounds.push_back(d);
    }
    if (Content(e)) contents.push_back(d);
  }
  for (const Drawn& c : contents) {
    for (const Drawn& g : grounds) {
      if (g.at <= c.at || g.owner != c.owner || g.e->camera != c.e->camera) continue;
      const float both = Overlap(c.box, g.box);
      if (both < 0.9f * Area(c.box)) continue;
      // A picture clear in parts (a disc, a frame round a clear middle) hides what its opaque
      // pixels lie over: the covered box is read against them.
      if (g.solid < 0.9f &&
          both * SolidShareWithin(g.picture, g.e->screenRect, Intersect(c.box, g.box)) < 0.9f * Area(c.box))
        continue;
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
