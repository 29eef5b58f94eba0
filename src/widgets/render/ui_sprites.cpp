/*
 * Lays out a row or column of atlas sprites in two passes. OnFill first measures the named sprites
 * and sets the widget's size from them, then reads the pivot and drawing rectangle and appends one
 * quad for each name. The fill, the material and the described atlas name share one lookup of the
 * atlas, so they agree on which one is used.
 */
#include "widgets/render/ui_sprites.h"

#include <algorithm>

#include "engine/color32.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_text.h"
#include "uikit/widget_changes.h"

// Notes the change for others but does not call MarkAsChanged, so quads already built stay until
// something else marks the row, such as set_spriteNames or set_type.
void UISprites::set_atlas(uikit::UIAtlas* a) {
  if (uAtlas.get() == a) return;
  uAtlas = a;
  uikit::NoteSpriteChange(gameObject());
  uikit::NoteWidgetChange(gameObject());
}

void UISprites::set_spriteNames(const std::vector<std::string>& names) {
  // A caller may hand back the list from spriteNames(). A vector must not be assigned from its own
  // elements, so the copy is skipped then, while the row is still marked.
  if (&names != &uNames) uNames.assign(names.begin(), names.end());
  uikit::NoteSpriteChange(gameObject());
  MarkAsChanged();
}

void UISprites::set_type(DirectType t) {
  dType = t;
  MarkAsChanged();
}

namespace {

const uikit::UIAtlas* RowAtlas(const UISprites& row) { return row.atlas() ? row.atlas() : uikit::FallbackAtlas(); }

}  // namespace

engine::Material* UISprites::material() const {
  const uikit::UIAtlas* a = RowAtlas(*this);
  return a ? a->spriteMaterial() : nullptr;
}

std::string UISprites::describedAtlas() const {
  const uikit::UIAtlas* a = RowAtlas(*this);
  return a ? a->name() : std::string();
}

std::string UISprites::describedSprites() const {
  std::string names;
  for (const std::string& n : uNames) {
    if (n.empty()) continue;
    if (!names.empty()) names += ' ';
    names += n;
  }
  return names;
}

namespace {
// Size in pixels and texture rectangle of one name; all zero for a name the atlas lacks.
struct SpritePart {
  float w = 0, h = 0;
  engine::Rect uv;
};
// Kept between fills (main thread only): a fading number is filled again every frame, and a
// longer one than any before grows nothing: the room of a long number's digits is made with the
// program.
std::vector<SpritePart> MakeFillParts() {
  std::vector<SpritePart> room;
  room.reserve(32);
  return room;
}
std::vector<SpritePart> g_fillParts = MakeFillParts();
std::vector<SpritePart>& FillParts() { return g_fillParts; }
}  // namespace

void UISprites::OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                       std::vector<engine::Color>& cols) {
  if (dType != DirectType::Horizontal && dType != DirectType::Vertical) return;
  engine::Color c = color();
  c.a = finalAlpha();
  const engine::Color col = engine::Color32::FromColor(uikit::UIText::ApplyPMA(c)).ToColor();

  std::vector<SpritePart>& parts = FillParts();
  parts.clear();
  const uikit::UIAtlas* a = RowAtlas(*this);
  const engine::Texture* tex = a ? a->texture() : nullptr;
  // Without a texture 1 stands in, which keeps the divisions below from dividing by zero.
  const float W = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : 1.0f;
  const float H = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : 1.0f;
  float total = 0, widest = 0;
  for (const std::string& name : uNames) {
    SpritePart p;
    if (const uikit::UISpriteData* s = a ? a->GetSprite(name) : nullptr) {
      p.w = static_cast<float>(s->width);
      p.h = static_cast<float>(s->height);
      // Turns y from counting down to counting up: in a texture 50 high, y 10 and height 24 give
      // (50 - 10 - 24) / 50 = 0.32.
      p.uv = {static_cast<float>(s->x) / W, (H - static_cast<float>(s->y) - p.h) / H, p.w / W, p.h / H};
    }
    total += dType == DirectType::Horizontal ? p.w : p.h;
    widest = std::max(widest, dType == DirectType::Horizontal ? p.h : p.w);
    parts.push_back(p);
  }
  if (dType == DirectType::Horizontal) {
    SetFilledSize(static_cast<int>(total), static_cast<int>(widest));
  } else {
    SetFilledSize(static_cast<int>(widest), static_cast<int>(total));
  }

  // Read after SetFilledSize, so that the rectangle belongs to the new size.
  const engine::Vector2 po = pivotOffset();
  const engine::Vector4 d = drawingDimensions();
  float start = 0;
  for (const SpritePart& p : parts) {
    float x0, x1, y0, y1;
    if (dType == DirectType::Horizontal) {
      x0 = d.x + start;
      x1 = x0 + p.w;
      // A sprite sits on the pivot line by its own height: with a centred pivot a height of 24
      // runs from -12 to 12.
      y0 = -p.h * po.y;
      y1 = p.h * (1 - po.y);
      start += p.w;
    } else {
      // Counts down from the top: heights 30 and 24 with the bottom at -54 give tops at 0 and -30.
      y1 = d.y + total - start;
      y0 = y1 - p.h;
      x0 = -p.w * po.x;
      x1 = p.w * (1 - po.x);
      start += p.h;
    }
    verts.insert(verts.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    uvs.insert(uvs.end(), {{p.uv.xMin(), p.uv.yMin()}, {p.uv.xMin(), p.uv.yMax()}, {p.uv.xMax(), p.uv.yMax()},
                           {p.uv.xMax(), p.uv.yMin()}});
    cols.insert(cols.end(), 4, col);
  }
}
