/*
 * Builds the quads of a sprite whose stored picture is drawn once as it is and again flipped
 * across the centre lines. OnFill cuts the drawing area and the texture area into columns and rows
 * at the borders and sorts them into source and mirror lists. Part then turns each pairing of a
 * column list and a row list into quads. Lookups of sprite, texture and material go through
 * usedAtlas, so they agree on which atlas is in use.
 */
#include "widgets/controls/ui_sprite_mirror.h"

#include <vector>

#include "uikit/ui_atlas_file.h"
#include "uikit/ui_text.h"

namespace {

using Pos = UISpriteMirror::eSourcePosition;

// A position names the side of the widget that the stored picture fills. A corner counts for two
// sides: TopLeft is both left and top, and so mirrors both ways.
bool LeftSide(Pos p) { return p == Pos::Left || p == Pos::TopLeft || p == Pos::BottomLeft; }
bool RightSide(Pos p) { return p == Pos::Right || p == Pos::TopRight || p == Pos::BottomRight; }
bool TopSide(Pos p) { return p == Pos::Top || p == Pos::TopLeft || p == Pos::TopRight; }
bool BottomSide(Pos p) { return p == Pos::Bottom || p == Pos::BottomLeft || p == Pos::BottomRight; }

// One column (or row): its range in local units and in texture units.
struct Span {
  float a, b, ua, ub;
};
using Spans = std::vector<Span>;

// The corners go bottom left, top left, top right, bottom right, in the same order for positions
// and texture coordinates. The three arrays grow by four together and must stay equally long.
void Quad(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs, std::vector<uikit::Color>& cols,
          const Span& x, const Span& y, uikit::Color c) {
  verts.insert(verts.end(), {{x.a, y.a, 0}, {x.a, y.b, 0}, {x.b, y.b, 0}, {x.b, y.a, 0}});
  uvs.insert(uvs.end(), {{x.ua, y.ua}, {x.ua, y.ub}, {x.ub, y.ub}, {x.ub, y.ua}});
  cols.insert(cols.end(), 4, c);
}

void Part(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs, std::vector<uikit::Color>& cols,
          const Spans& columns, const Spans& rows, bool sliced, uikit::Color c) {
  if (columns.empty() || rows.empty()) return;
  // Unsliced, one quad runs from the start of the first span to the end of the last, so the spans
  // must be adjacent and listed in rising position.
  if (!sliced) {
    Quad(verts, uvs, cols, {columns.front().a, columns.back().b, columns.front().ua, columns.back().ub},
         {rows.front().a, rows.back().b, rows.front().ua, rows.back().ub}, c);
    return;
  }
  for (const Span& x : columns)
    for (const Span& y : rows) Quad(verts, uvs, cols, x, y, c);
}

}  // namespace

void UISpriteMirror::set_atlas(uikit::UIAtlas* a) {
  mAtlas = a;
  MarkAsChanged();
}

// The name is not compared with the old one, so setting the same name also marks the widget
// changed.
void UISpriteMirror::set_spriteName(std::string name) {
  mSpriteName = std::move(name);
  MarkAsChanged();
}

uikit::UIAtlas* UISpriteMirror::usedAtlas() const {
  if (mAtlas) return mAtlas.get();
  // As a plain sprite: one named without an atlas of its own draws from the shipped art.
  return mSpriteName.empty() ? nullptr : uikit::FallbackAtlas();
}

std::string UISpriteMirror::describedAtlas() const {
  const uikit::UIAtlas* a = usedAtlas();
  return a ? a->name() : std::string();
}

engine::Material* UISpriteMirror::material() const {
  const uikit::UIAtlas* a = usedAtlas();
  return a ? a->spriteMaterial() : nullptr;
}
engine::Texture* UISpriteMirror::mainTexture() const {
  const uikit::UIAtlas* a = usedAtlas();
  return a ? a->texture() : nullptr;
}

void UISpriteMirror::MakePixelPerfect() {
  const uikit::UIAtlas* a = usedAtlas();
  const uikit::UISpriteData* s = a ? a->GetSprite(mSpriteName) : nullptr;
  if (s && !mSliced) {
    const Pos p = mSourcePosition;
    int w = s->width, h = s->height;
    // The border lying on the mirror line is not drawn, so it comes off before doubling: width 50
    // with a right border of 10 gives 2 * (50 - 10) = 80.
    if (LeftSide(p)) w = 2 * (s->width - s->borderRight);
    else if (RightSide(p)) w = 2 * (s->width - s->borderLeft);
    if (TopSide(p)) h = 2 * (s->height - s->borderBottom);
    else if (BottomSide(p)) h = 2 * (s->height - s->borderTop);
    // A doubled size is already even, so this only rounds up an axis that is not mirrored, such as
    // 51 to 52.
    if (w % 2) ++w;
    if (h % 2) ++h;
    SetDimensions(w, h);
  }
  UIWidget::MakePixelPerfect();
}

void UISpriteMirror::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                            std::vector<uikit::Color>& cols) {
  const uikit::UIAtlas* a = usedAtlas();
  const uikit::UISpriteData* s = a ? a->GetSprite(mSpriteName) : nullptr;
  engine::Texture* tex = mainTexture();
  // Returns with the arrays untouched, and before the divisions by the texture's size.
  if (!s || !tex || tex->width() <= 0 || tex->height() <= 0) return;
  const int pos = static_cast<int>(mSourcePosition);
  // A number outside the enum would match no side and be drawn as a plain unmirrored sprite.
  if (pos < 0 || pos > 7) return;
  const Pos p = mSourcePosition;

  uikit::Color c = color();
  c.a = finalAlpha();
  if (c.a != 1) c = uikit::UIText::ApplyPMA(c);

  const engine::Vector4 d = drawingDimensions();
  const float l = d.x, b = d.y, r = d.z, t = d.w;
  const float cx = (l + r) / 2, cy = (b + t) / 2;
  // Each outer edge takes the border that is shown there. With the source on the left, the right
  // edge shows the left border flipped, so it takes that border's width.
  const float OL = static_cast<float>(RightSide(p) ? s->borderRight : s->borderLeft);
  const float OR = static_cast<float>(LeftSide(p) ? s->borderLeft : s->borderRight);
  const float OT = static_cast<float>(BottomSide(p) ? s->borderBottom : s->borderTop);
  const float OB = static_cast<float>(TopSide(p) ? s->borderTop : s->borderBottom);
  const float xl = l + OL, xr = r - OR, yb = b + OB, yt = t - OT;

  const float W = static_cast<float>(tex->width()), H = static_cast<float>(tex->height());
  const float uL = s->x / W, uIL = (s->x + s->borderLeft) / W, uIR = (s->x + s->width - s->borderRight) / W,
              uR = (s->x + s->width) / W;
  // Sprite data counts y from the top and v runs from the bottom, hence the 1 - y. A sprite at y
  // 0, 64 high in a texture of 256, spans v 0.75 to 1.
  const float vB = 1 - (s->y + s->height) / H, vIB = 1 - (s->y + s->height - s->borderBottom) / H,
              vIT = 1 - (s->y + s->borderTop) / H, vT = 1 - s->y / H;
  // A border of zero gets no span, which saves an empty quad in every row or column.
  const bool bl = s->borderLeft != 0, br = s->borderRight != 0, bt = s->borderTop != 0, bb = s->borderBottom != 0;

  auto add = [](Spans& v, bool when, Span sp) {
    if (when) v.push_back(sp);
  };
  // Columns: the source's own layout and its mirror.
  Spans colSource, colMirror;
  const bool hMirror = LeftSide(p) || RightSide(p);
  if (!hMirror) {
    add(colSource, bl, {l, xl, uL, uIL});
    add(colSource, true, {xl, xr, uIL, uIR});
    add(colSource, br, {xr, r, uIR, uR});
  } else if (LeftSide(p)) {
    add(colSource, bl, {l, xl, uL, uIL});
    add(colSource, true, {xl, cx, uIL, uIR});
    // Reversed texture coordinates do the flipping. Both halves have uIR at cx, so the picture
    // meets itself there without a jump.
    add(colMirror, true, {cx, xr, uIR, uIL});
    add(colMirror, bl, {xr, r, uIL, uL});
  } else {
    add(colSource, true, {cx, xr, uIL, uIR});
    add(colSource, br, {xr, r, uIR, uR});
    // The mirror list also goes from left to right, although it shows the source backwards.
    add(colMirror, br, {l, xl, uR, uIR});
    add(colMirror, true, {xl, cx, uIR, uIL});
  }
  Spans rowSource, rowMirror;
  const bool vMirror = TopSide(p) || BottomSide(p);
  if (!vMirror) {
    add(rowSource, bb, {b, yb, vB, vIB});
    add(rowSource, true, {yb, yt, vIB, vIT});
    add(rowSource, bt, {yt, t, vIT, vT});
  } else if (TopSide(p)) {
    add(rowSource, true, {cy, yt, vIB, vIT});
    add(rowSource, bt, {yt, t, vIT, vT});
    add(rowMirror, bt, {b, yb, vT, vIT});
    add(rowMirror, true, {yb, cy, vIT, vIB});
  } else {
    add(rowSource, bb, {b, yb, vB, vIB});
    add(rowSource, true, {yb, cy, vIB, vIT});
    add(rowMirror, true, {cy, yt, vIT, vIB});
    add(rowMirror, bb, {yt, t, vIB, vB});
  }

  // Source part first, then its mirrors (horizontal, vertical, opposite).
  Part(verts, uvs, cols, colSource, rowSource, mSliced, c);
  // A side runs one of these and a corner all three. TopLeft with all borders has 2 x 2 spans in
  // each of four parts, so 16 quads when sliced and 4 when not.
  if (hMirror) Part(verts, uvs, cols, colMirror, rowSource, mSliced, c);
  if (vMirror) Part(verts, uvs, cols, colSource, rowMirror, mSliced, c);
  if (hMirror && vMirror) Part(verts, uvs, cols, colMirror, rowMirror, mSliced, c);
}
