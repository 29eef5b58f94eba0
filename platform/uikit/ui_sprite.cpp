/*
 * Turns a named atlas sprite into quads of positions, UVs and colours for the panel to draw.
 * OnFill looks the sprite up, takes the padded rectangle from drawingDimensions and the texture
 * rectangle from OuterUV, then lets the type choose the quads, which go through AddQuad or, for
 * radial fills, RadialFill. The three output lists grow in step, four entries per quad. Setters
 * return early on an equal value and otherwise mark the widget changed, while a change of material
 * also makes the panel sort the widget again.
 */
#include "uikit/ui_sprite.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "uikit/ui_atlas_file.h"
#include "uikit/ui_math.h"
#include "uikit/ui_panel.h"
#include "uikit/widget_changes.h"

namespace uikit {

namespace {
// Room for `quads` more quads, doubling: a widget's first fill grows its lists once or twice, not at every corner.
void MakeRoom(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols, size_t quads) {
  const size_t need = verts.size() + 4 * quads;
  if (verts.capacity() >= need && uvs.capacity() >= need && cols.capacity() >= need) return;
  // Reserving just `need` could reallocate at every quad. With 36 full vertices and one more quad,
  // need is 40 but room becomes 72. The vertex count stands for the three lists, so they must be
  // equally long.
  const size_t room = std::max(need, 2 * verts.size());
  verts.reserve(room);
  uvs.reserve(room);
  cols.reserve(room);
}
}  // namespace

void AddQuad(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols, Vector4 v,
             engine::Rect uv, Color c) {
  MakeRoom(verts, uvs, cols, 1);
  // `v` holds left, bottom, right, top in x, y, z, w. The UVs below follow the same corner order,
  // which keeps each corner on its own part of the sprite.
  verts.push_back({v.x, v.y});
  verts.push_back({v.x, v.w});
  verts.push_back({v.z, v.w});
  verts.push_back({v.z, v.y});
  uvs.push_back({uv.xMin(), uv.yMin()});
  uvs.push_back({uv.xMin(), uv.yMax()});
  uvs.push_back({uv.xMax(), uv.yMax()});
  uvs.push_back({uv.xMax(), uv.yMin()});
  for (int i = 0; i < 4; ++i) cols.push_back(c);
}

namespace {

float PixelSize(const UISprite& sprite) {
  // Asks UsedAtlas rather than atlas_, so a sprite drawn from the fallback atlas gets that atlas's
  // pixel size.
  const UIAtlas* a = UsedAtlas(sprite);
  return a ? a->pixelSize : 1.0f;
}

Vector2 UVAt(Vector2 p, Vector4 v, engine::Rect uv) {
  // Maps a point of the drawn rectangle linearly onto the UV rectangle; a rectangle without width
  // or height gives 0 instead of dividing by zero.
  float fx = v.z != v.x ? (p.x - v.x) / (v.z - v.x) : 0;
  float fy = v.w != v.y ? (p.y - v.y) / (v.w - v.y) : 0;
  return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// The part of a fan around `c` through the boundary points `pts` (in sweep
// order) covered by `fraction` of its `total` angle, as triangles written as
// quads whose last vertex repeats.
void RadialFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols, Vector4 v,
                engine::Rect uv, Color col, Vector2 c, const std::vector<Vector2>& pts, float total,
                bool clockwise, float fraction) {
  if (fraction <= 0 || pts.size() < 2) return;
  // Counter-clockwise angles are positive, so a clockwise sweep is negated and both directions
  // grow from 0.
  float sigma = clockwise ? -1.0f : 1.0f;
  Vector2 d0 = pts.front() - c;
  auto angle_of = [&](Vector2 p, bool last) {
    Vector2 d = p - c;
    // The cross and dot products with the start direction give a signed angle within half a turn.
    // Below zero it is wrapped: clockwise from the top of a square, the bottom left corner comes
    // out as -135 degrees and becomes 225.
    float a = std::atan2(d0.x * d.y - d0.y * d.x, d0.x * d.x + d0.y * d.y) * sigma;
    if (a < -1e-5f) a += 2 * engine::Mathf::PI;
    // A closed fan ends on its starting point, whose angle is 0; as the last point it has to count
    // as the whole sweep.
    if (last && a < 1e-5f) a = total;
    return a;
  };
  float target = std::min(fraction, 1.0f) * total;
  auto emit = [&](Vector2 a, Vector2 b) {
    // Centre, two boundary points and the second again: the quad's other triangle has no area, so
    // a triangle fits in lists made of quads.
    Vector2 tri[4] = {c, a, b, b};
    for (auto& p : tri) {
      verts.push_back({p.x, p.y});
      uvs.push_back(UVAt(p, v, uv));
      cols.push_back(col);
    }
  };
  float prev = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    float a = angle_of(pts[i], i + 1 == pts.size());
    if (a <= target + 1e-6f) {
      emit(pts[i - 1], pts[i]);
      prev = a;
      continue;
    }
    // When the target fell on the previous point there is nothing left to cut, and an empty sliver
    // is avoided.
    if (target > prev) {
      // Cut the segment where the ray at the target angle crosses it.
      float ang = target * sigma;
      // The start direction rotated by the target angle.
      Vector2 dir(d0.x * std::cos(ang) - d0.y * std::sin(ang), d0.x * std::sin(ang) + d0.y * std::cos(ang));
      Vector2 p = pts[i - 1], e = pts[i] - pts[i - 1];
      auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
      float den = cross(e, dir);
      // Solves for the place on the segment where the ray meets it. A quarter of a 100 x 100 full
      // circle cuts the right edge from (50, 50) to (50, -50): 2500 / 5000 gives s = 0.5, the
      // point (50, 0).
      float s = engine::Mathf::Clamp01(den != 0 ? cross(c - p, dir) / den : 0);
      emit(p, p + e * s);
    }
    break;
  }
}

}  // namespace

void UISprite::set_atlas(UIAtlas* a) {
  if (atlas_.get() == a) return;
  atlas_ = a;
  // The new atlas is stored first, so material() already answers for it while the panel sorts. A
  // widget without a panel skips this.
  if (UIPanel* p = panel()) p->SortWidgets(this);
  NoteSpriteChange(gameObject());
  MarkAsChanged();
}

void UISprite::set_spriteName(std::string name) {
  if (name == sprite_name_) return;
  // Without an atlas of its own a name takes it into the fallback atlas, or out of it.
  engine::Material* before = atlas_ ? nullptr : material();
  sprite_name_ = std::move(name);
  // With an atlas of its own the name cannot change the material, so sorting is left out; in the
  // fallback case it happens only if the material really differs.
  if (!atlas_ && material() != before)
    if (UIPanel* p = panel()) p->SortWidgets(this);
  NoteSpriteChange(gameObject());
  MarkAsChanged();
}

const UISpriteData* UISprite::GetAtlasSprite() const {
  // Looked up by name at each call, not cached, so a sprite added to the atlas later is found.
  // Callers must expect null.
  const UIAtlas* a = UsedAtlas(*this);
  return a ? a->GetSprite(sprite_name_) : nullptr;
}

void UISprite::set_type(Type t) {
  if (t == type_) return;
  type_ = t;
  MarkAsChanged();
}

void UISprite::set_fillDirection(FillDirection d) {
  if (d == fill_direction_) return;
  fill_direction_ = d;
  MarkAsChanged();
}

void UISprite::set_fillAmount(float f) {
  // Clamped before the comparison: 1.5 on a full sprite becomes 1 and causes no refill.
  f = engine::Mathf::Clamp01(f);
  if (f == fill_amount_) return;
  fill_amount_ = f;
  MarkAsChanged();
}

engine::Material* UISprite::material() const {
  // A material the base widget supplies wins over the atlas's.
  if (engine::Material* m = UIWidget::material()) return m;
  const UIAtlas* a = UsedAtlas(*this);
  return a ? a->spriteMaterial() : nullptr;
}

int UISprite::minWidth() const {
  const UISpriteData* s = GetAtlasSprite();
  if (s && (type_ == Type::Sliced || type_ == Type::Advanced)) {
    // Borders keep their size, so the widget may not become narrower than both together: borders
    // of 10 and 10 at pixel size 1, without padding, give 20. The result is at least 2.
    int w = static_cast<int>(std::lround((s->borderLeft + s->borderRight) * PixelSize(*this)));
    return std::max(w + s->paddingLeft + s->paddingRight, 2);
  }
  return UIWidget::minWidth();
}

int UISprite::minHeight() const {
  const UISpriteData* s = GetAtlasSprite();
  if (s && (type_ == Type::Sliced || type_ == Type::Advanced)) {
    int h = static_cast<int>(std::lround((s->borderTop + s->borderBottom) * PixelSize(*this)));
    return std::max(h + s->paddingTop + s->paddingBottom, 2);
  }
  return UIWidget::minHeight();
}

Vector4 UISprite::drawingDimensions() const {
  Vector4 v = UIWidget::drawingDimensions();
  const UISpriteData* s = GetAtlasSprite();
  if (!s || !s->hasPadding()) return v;
  float w = static_cast<float>(width()), h = static_cast<float>(height());
  if (type_ == Type::Simple || type_ == Type::Filled) {
    // Trimmed transparent edges scale with the widget.
    float fw = static_cast<float>(s->width + s->paddingLeft + s->paddingRight);
    float fh = static_cast<float>(s->height + s->paddingTop + s->paddingBottom);
    if (fw > 0 && fh > 0) {
      // Padding is scaled by widget size over untrimmed size. A sprite 40 wide with 10 trimmed on
      // the left has fw = 50, so a widget 100 wide moves its left edge by 20.
      v.x += s->paddingLeft * w / fw;
      v.z -= s->paddingRight * w / fw;
      v.y += s->paddingBottom * h / fh;
      v.w -= s->paddingTop * h / fh;
    }
  } else {
    // Sliced, tiled and advanced sprites keep padding at a fixed size, however large the widget
    // is.
    float ps = PixelSize(*this);
    v.x += s->paddingLeft * ps;
    v.z -= s->paddingRight * ps;
    v.y += s->paddingBottom * ps;
    v.w -= s->paddingTop * ps;
  }
  return v;
}

void UISprite::MakePixelPerfect() {
  UIWidget::MakePixelPerfect();
  const UISpriteData* s = GetAtlasSprite();
  if (!s || type_ == Type::Sliced || type_ == Type::Tiled || type_ == Type::Advanced) return;
  float ps = PixelSize(*this);
  // The size includes the trimmed edges, which drawingDimensions takes off again, so the visible
  // part lands at its own pixel size.
  SetDimensions(static_cast<int>(std::lround((s->width + s->paddingLeft + s->paddingRight) * ps)),
                static_cast<int>(std::lround((s->height + s->paddingTop + s->paddingBottom) * ps)));
}

engine::Rect UISprite::OuterUV(const UISpriteData& s) const {
  const UIAtlas* a = UsedAtlas(*this);
  engine::Texture* tex = a ? a->texture() : nullptr;
  // Without a texture the sprite counts as the whole unit square; InnerUV falls back to fractions
  // of that same square.
  if (!tex) return {0, 0, 1, 1};
  return UIMath::ConvertToTexCoords(engine::Rect(static_cast<float>(s.x), static_cast<float>(s.y),
                                                 static_cast<float>(s.width), static_cast<float>(s.height)),
                                    tex->width(), tex->height());
}

engine::Rect UISprite::InnerUV(const UISpriteData& s) const {
  const UIAtlas* a = UsedAtlas(*this);
  engine::Texture* tex = a ? a->texture() : nullptr;
  engine::Rect inner(static_cast<float>(s.x + s.borderLeft), static_cast<float>(s.y + s.borderTop),
                     static_cast<float>(s.width - s.borderLeft - s.borderRight),
                     static_cast<float>(s.height - s.borderTop - s.borderBottom));
  if (!tex) {
    float w = static_cast<float>(std::max(s.width, 1)), h = static_cast<float>(std::max(s.height, 1));
    // UVs run upwards while the atlas rectangle counts from the top, hence borderBottom here and
    // borderTop above. A 30 x 30 sprite with borders of 10 gives a third for each value.
    return {s.borderLeft / w, s.borderBottom / h, inner.width / w, inner.height / h};
  }
  return UIMath::ConvertToTexCoords(inner, tex->width(), tex->height());
}

// A subclass filling in its own way (particles with their own colours) is filled again.
bool UISprite::recolorsInPlace() const { return typeid(*this) == typeid(UISprite); }

bool UISprite::OnRecolor(std::vector<Color>& cols) {
  // Must write the colour OnFill would, since the positions and UVs stay as they are.
  std::fill(cols.begin(), cols.end(), drawColor());
  return true;
}

void UISprite::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
  const UISpriteData* s = GetAtlasSprite();
  // An unknown name appends nothing, so the widget has no geometry.
  if (!s) return;
  Vector4 v = drawingDimensions();
  engine::Rect outer = OuterUV(*s);
  // A flip starts at the far edge with a negative size, so code that scales by that size, such as
  // the tiles and UVAt, walks backwards through the sprite.
  if (flip == Flip::Horizontally || flip == Flip::Both) outer = {outer.xMax(), outer.y, -outer.width, outer.height};
  if (flip == Flip::Vertically || flip == Flip::Both) outer = {outer.x, outer.yMax(), outer.width, -outer.height};
  Color c = drawColor();
  float ps = PixelSize(*this);

  switch (type_) {
    case Type::Simple:
      AddQuad(verts, uvs, cols, v, outer, c);
      return;
    case Type::Sliced:
    case Type::Advanced: {
      if (!s->hasBorder()) {
        AddQuad(verts, uvs, cols, v, outer, c);
        return;
      }
      float bl = s->borderLeft * ps, br = s->borderRight * ps, bb = s->borderBottom * ps, bt = s->borderTop * ps;
      float w = v.z - v.x, h = v.w - v.y;
      // Borders wider than the widget shrink together.
      if (bl + br > w && bl + br > 0) {
        // Borders of 10 and 10 in a width of 15 get k = 0.75, so 7.5 each, and the middle column
        // vanishes.
        float k = w / (bl + br);
        bl *= k;
        br *= k;
      }
      if (bb + bt > h && bb + bt > 0) {
        float k = h / (bb + bt);
        bb *= k;
        bt *= k;
      }
      MakeRoom(verts, uvs, cols, 9);
      engine::Rect in = InnerUV(*s);
      float xs[4] = {v.x, v.x + bl, v.z - br, v.z};
      float ys[4] = {v.y, v.y + bb, v.w - bt, v.w};
      float us[4] = {outer.xMin(), in.xMin(), in.xMax(), outer.xMax()};
      float vs[4] = {outer.yMin(), in.yMin(), in.yMax(), outer.yMax()};
      for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
          if (xi == 1 && yi == 1 && !fillCenter) continue;
          // Cells without area are dropped: a 20 wide frame with 10 wide borders has no middle
          // column and yields 6 quads.
          if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
          AddQuad(verts, uvs, cols, {xs[xi], ys[yi], xs[xi + 1], ys[yi + 1]},
                  {us[xi], vs[yi], us[xi + 1] - us[xi], vs[yi + 1] - vs[yi]}, c);
        }
      }
      return;
    }
    case Type::Tiled: {
      float tw = s->width * ps, th = s->height * ps;
      // A zero step would keep the loops below from ever ending.
      if (tw <= 0 || th <= 0) return;
      // The small tolerance stops rounding from adding a sliver of a tile at the far edge.
      for (float y = v.y; y < v.w - 1e-4f; y += th) {
        float y2 = std::min(y + th, v.w);
        for (float x = v.x; x < v.z - 1e-4f; x += tw) {
          // A 64 wide sprite over 160 starts tiles at -80, -16 and 48; the last is cut at 80 and
          // shows half the sprite's width.
          float x2 = std::min(x + tw, v.z);
          // A partial tile shows the matching part of the sprite.
          engine::Rect uv = {outer.x, outer.y, outer.width * (x2 - x) / tw, outer.height * (y2 - y) / th};
          AddQuad(verts, uvs, cols, {x, y, x2, y2}, uv, c);
        }
      }
      return;
    }
    case Type::Filled: {
      float f = fill_amount_;
      if (f <= 0) return;
      switch (fill_direction_) {
        case FillDirection::Horizontal: {
          Vector4 q = v;
          engine::Rect uv = outer;
          // The quad and its UVs shrink by the same share, so the sprite is cut, not squeezed. At
          // 0.3 of a width of 100, cut is 70 and the right edge moves from 50 to -20.
          float cut = (v.z - v.x) * (1 - f);
          if (invert) {
            q.x += cut;
            uv = {outer.x + outer.width * (1 - f), outer.y, outer.width * f, outer.height};
          } else {
            q.z -= cut;
            uv = {outer.x, outer.y, outer.width * f, outer.height};
          }
          AddQuad(verts, uvs, cols, q, uv, c);
          return;
        }
        case FillDirection::Vertical: {
          Vector4 q = v;
          engine::Rect uv = outer;
          float cut = (v.w - v.y) * (1 - f);
          // Inverted keeps the top part, otherwise the bottom part stays.
          if (invert) {
            q.y += cut;
            uv = {outer.x, outer.y + outer.height * (1 - f), outer.width, outer.height * f};
          } else {
            q.w -= cut;
            uv = {outer.x, outer.y, outer.width, outer.height * f};
          }
          AddQuad(verts, uvs, cols, q, uv, c);
          return;
        }
        case FillDirection::Radial90: {
          // The fan turns about the bottom left corner, clockwise from the left edge, or inverted
          // from the bottom edge.
          Vector2 bl(v.x, v.y), tl(v.x, v.w), tr(v.z, v.w), br(v.z, v.y);
          if (invert) RadialFill(verts, uvs, cols, v, outer, c, bl, {br, tr, tl}, engine::Mathf::PI / 2, false, f);
          else RadialFill(verts, uvs, cols, v, outer, c, bl, {tl, tr, br}, engine::Mathf::PI / 2, true, f);
          return;
        }
        case FillDirection::Radial180: {
          // The fan turns about the middle of the bottom edge, clockwise from the bottom left
          // corner over the top.
          Vector2 mid((v.x + v.z) * 0.5f, v.y), bl(v.x, v.y), tl(v.x, v.w), tr(v.z, v.w), br(v.z, v.y);
          if (invert) RadialFill(verts, uvs, cols, v, outer, c, mid, {br, tr, tl, bl}, engine::Mathf::PI, false, f);
          else RadialFill(verts, uvs, cols, v, outer, c, mid, {bl, tl, tr, br}, engine::Mathf::PI, true, f);
          return;
        }
        case FillDirection::Radial360: {
          // `top` opens and closes the list so the sweep comes full circle; RadialFill reads its
          // second appearance as the whole turn.
          Vector2 cen((v.x + v.z) * 0.5f, (v.y + v.w) * 0.5f), top(cen.x, v.w);
          Vector2 bl(v.x, v.y), tl(v.x, v.w), tr(v.z, v.w), br(v.z, v.y);
          if (invert) RadialFill(verts, uvs, cols, v, outer, c, cen, {top, tl, bl, br, tr, top}, 2 * engine::Mathf::PI, false, f);
          else RadialFill(verts, uvs, cols, v, outer, c, cen, {top, tr, br, bl, tl, top}, 2 * engine::Mathf::PI, true, f);
          return;
        }
      }
      return;
    }
  }
}

}  // namespace uikit
