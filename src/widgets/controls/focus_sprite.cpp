/*
 * Builds the mesh of a sprite that covers its widget around a rectangular hole, and animates that
 * hole. OnFill clamps the hole's size, works out texture coordinates from the atlas sprite and
 * passes them to draw, which emits a frame, the area around the hole and the hole itself.
 * TweenFocusRect moves the hole by writing focusRect and marking the sprite as changed, which
 * leads to a new fill.
 */
#include "widgets/controls/focus_sprite.h"

#include <algorithm>
#include <string>

#include "engine/debug.h"
#include "engine/math.h"
#include "uikit/ui_math.h"
#include "widgets/shapes/quad.h"

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Insets {
  float left, right, bottom, top;
};

// Moves in from each side of U by the share CURT_SIZE / W or CURT_SIZE / H of its span. With a
// share of 0.1 and U running from 0.2 to 0.6 in x, left is 0.24 and right is 0.56.
Insets InsetsOf(engine::Rect U, float W, float H) {
  const float cut = FocusSprite::CURT_SIZE;
  return {Lerp(U.xMin(), U.xMax(), cut / W), Lerp(U.xMin(), U.xMax(), 1 - cut / W), Lerp(U.yMin(), U.yMax(), cut / H),
          Lerp(U.yMin(), U.yMax(), 1 - cut / H)};
}

// Emits the eight quads of a ring and leaves the middle open. The vector o holds the outer edges
// as coordinates, but in holds the ring's thickness at the left, bottom, right and top, so the two
// must not be mixed up.
void Around(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs, std::vector<uikit::Color>& cols,
            uikit::Vector4 o, uikit::Vector4 in, engine::Rect uv, const Insets& s, uikit::Color c) {
  const float x0 = o.x, y0 = o.y, x1 = o.z, y1 = o.w;
  const float L = in.x, B = in.y, R = in.z, T = in.w;
  AppendQuad(verts, uvs, cols, x0, y1 - T, x0 + L, y1, uv.xMin(), s.top, s.left, uv.yMax(), c);
  AppendQuad(verts, uvs, cols, x0 + L, y1 - T, x1 - R, y1, s.left, s.top, s.right, uv.yMax(), c);
  AppendQuad(verts, uvs, cols, x1 - R, y1 - T, x1, y1, s.right, s.top, uv.xMax(), uv.yMax(), c);
  AppendQuad(verts, uvs, cols, x0, y0 + B, x0 + L, y1 - T, uv.xMin(), s.bottom, s.left, s.top, c);
  AppendQuad(verts, uvs, cols, x1 - R, y0 + B, x1, y1 - T, s.right, s.bottom, uv.xMax(), s.top, c);
  AppendQuad(verts, uvs, cols, x0, y0, x0 + L, y0 + B, uv.xMin(), uv.yMin(), s.left, s.bottom, c);
  AppendQuad(verts, uvs, cols, x0 + L, y0, x1 - R, y0 + B, s.left, uv.yMin(), s.right, s.bottom, c);
  AppendQuad(verts, uvs, cols, x1 - R, y0, x1, y0 + B, s.right, uv.yMin(), uv.xMax(), s.bottom, c);
}

}  // namespace

void FocusSprite::set_FocusRect(engine::Rect r) {
  // Stored as given; the size limits are applied at the next OnFill.
  focusRect = r;
  MarkAsChanged();
}

void FocusSprite::MakePixelPerfect() {
  if (const uikit::UISpriteData* s = mAtlas ? mAtlas->GetSprite(mSpriteName) : nullptr)
    SetDimensions(s->width, s->height);
  UIWidget::MakePixelPerfect();
}

// Limits the size and leaves x and y alone. As these are the hole's centre, a hole that is too
// small grows evenly to all sides.
void FocusSprite::FixCenterRect() {
  focusRect.width = std::clamp(focusRect.width, CENTER_MIN_WIDTH, CENTER_MAX_WIDTH);
  focusRect.height = std::clamp(focusRect.height, CENTER_MIN_HEIGHT, CENTER_MAX_HEIGHT);
}

void FocusSprite::OnFillAround(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                               std::vector<uikit::Color>& cols, uikit::Vector4 outter, uikit::Vector4 inner,
                               engine::Rect uv) {
  // Uses the inner texture coordinates stored by the last OnFill that found a sprite, so such a
  // fill has to come first.
  Around(verts, uvs, cols, outter, inner, uv, {uvLeft, uvRight, uvBottom, uvTop}, color());
}

void FocusSprite::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                         std::vector<uikit::Color>& cols) {
  FixCenterRect();
  const uikit::UISpriteData* s = mAtlas ? mAtlas->GetSprite(mSpriteName) : nullptr;
  // Without an atlas or a matching sprite nothing is appended, though the hole's size has been
  // clamped by then.
  if (!s) return;
  const engine::Rect centre(static_cast<float>(s->x + s->borderLeft), static_cast<float>(s->y + s->borderBottom),
                            static_cast<float>(s->width - s->borderLeft - s->borderRight),
                            static_cast<float>(s->height - s->borderBottom - s->borderTop));
  const engine::Texture* tex = mAtlas->texture();
  // With no texture a size of 10 by 10 stands in, which keeps the divisions by W and H defined.
  const int W = tex ? tex->width() : 10, H = tex ? tex->height() : 10;
  const engine::Rect U = uikit::UIMath::ConvertToTexCoords(centre, W, H);
  const Insets in = InsetsOf(U, static_cast<float>(W), static_cast<float>(H));
  uvTop = in.top;
  uvBottom = in.bottom;
  uvLeft = in.left;
  uvRight = in.right;
  draw(verts, uvs, cols, drawingDimensions(), U, static_cast<float>(W), static_cast<float>(H), focusRect, color());
}

// Appends 17 quads: eight for the frame, eight around the hole and one for the hole. It works from
// its arguments alone and computes its own insets.
void FocusSprite::draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                       std::vector<uikit::Color>& cols, uikit::Vector4 d, engine::Rect U, float W, float H,
                       engine::Rect hole, uikit::Color color) {
  const Insets s = InsetsOf(U, W, H);
  const float b = BORDER_SIZE;
  const float x0 = d.x, y0 = d.y, x1 = d.z, y1 = d.w;
  // A thin frame along the widget's edges.
  Around(verts, uvs, cols, d, {b, b, b, b}, U, s, color);
  // The darkened area around the hole.
  const float cx = hole.x, cy = hole.y, hw = hole.width / 2, hh = hole.height / 2;
  // The thicknesses are the gaps between the frame's inner edge and the hole: an inner left edge
  // at -300 and a hole starting at -40 give 260. The hole is expected to lie inside the frame;
  // beyond it a gap turns negative and its quads fold over.
  Around(verts, uvs, cols, {x0 + b, y0 + b, x1 - b, y1 - b},
         {(cx - hw) - (x0 + b), (cy - hh) - (y0 + b), (x1 - b) - (cx + hw), (y1 - b) - (cy + hh)}, U, s, color);
  // The hole itself, drawn with the sprite's centre.
  AppendQuad(verts, uvs, cols, cx - hw, cy - hh, cx + hw, cy + hh, s.left, s.bottom, s.right, s.top, color);
}

void FocusSprite::DebugPrint(engine::Rect rect) {
  engine::Debug::LogError("Rect.x " + std::to_string(rect.x));
  engine::Debug::LogError("Rect.y " + std::to_string(rect.y));
  engine::Debug::LogError("Rect.xMin " + std::to_string(rect.xMin()));
  engine::Debug::LogError("Rect.yMin " + std::to_string(rect.yMin()));
  engine::Debug::LogError("Rect.xMax " + std::to_string(rect.x + rect.width));
  engine::Debug::LogError("Rect.yMax " + std::to_string(rect.y + rect.height));
  engine::Debug::LogError("Rect.width " + std::to_string(rect.width));
  engine::Debug::LogError("Rect.height " + std::to_string(rect.height));
}

// The sprite must not be null, as its object carries the tween. The from and to rectangles are not
// set here, so the caller fills them in on the returned tween.
TweenFocusRect* TweenFocusRect::Begin(FocusSprite* fsp, float duration) {
  TweenFocusRect* t = uikit::UITweener::Begin<TweenFocusRect>(fsp->gameObject(), duration);
  t->mFocusSprite = fsp;
  return t;
}

void TweenFocusRect::OnUpdate(float factor, bool isFinished) {
  // Clamping keeps an easing curve that overshoots from pushing the hole past its end values. At
  // 0.25 a width going from 100 to 200 is 125.
  const float f = engine::Mathf::Clamp01(factor);
  if (FocusSprite* s = mFocusSprite.get()) {
    s->focusRect = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f,
                    from.width + (to.width - from.width) * f, from.height + (to.height - from.height) * f};
    // The field is written directly and not through set_FocusRect, so the redraw has to be
    // requested here.
    s->MarkAsChanged();
  }
  // The component removes itself at the end, even if the sprite is gone, so a pointer returned by
  // Begin must not be kept beyond the run.
  if (isFinished) engine::Object::Destroy(this);
}
