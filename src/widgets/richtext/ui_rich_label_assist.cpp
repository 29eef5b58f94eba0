/*
 * Turns the emoticon placements handed over by the label into sprite quads in the overlay's own
 * mesh. The setters store the atlas or the placements and mark the widget changed; a later fill
 * reads both, so either may be set first. With no atlas or no placements the fill adds nothing.
 */
#include "widgets/richtext/ui_rich_label_assist.h"

#include "engine/texture.h"
#include "uikit/ui_math.h"

void UIRichLabelAssist::set_atlas(uikit::UIAtlas* atlas) {
  mAtlas = atlas;
  MarkAsChanged();
}

void UIRichLabelAssist::set_Faces(std::vector<FaceSyn> faces) {
  mFaces = std::move(faces);
  MarkAsChanged();
}

engine::Material* UIRichLabelAssist::material() const {
  return mAtlas ? mAtlas->spriteMaterial() : nullptr;
}

uikit::Vector4 UIRichLabelAssist::drawingDimensions() const {
  const uikit::Vector2 po = pivotOffset();
  const float fw = static_cast<float>(width()), fh = static_cast<float>(height());
  float x0 = -po.x * fw;
  float y0 = -po.y * fh;
  float x1 = x0 + fw;
  float y1 = y0 + fh;
  const engine::Texture* tex = mainTexture();
  const int w = tex ? tex->width() : width();
  const int h = tex ? tex->height() : height();
  // An odd texture size pulls the far edge in by one texel's share: a 75-pixel texture on a widget
  // 300 wide gives up 300 / 75 = 4 units.
  if ((w & 1) != 0) x1 -= fw / static_cast<float>(w);
  if ((h & 1) != 0) y1 -= fh / static_cast<float>(h);
  const uikit::Vector4 r = mDrawRegion;
  return {r.x == 0 ? x0 : engine::Mathf::Lerp(x0, x1, r.x), r.y == 0 ? y0 : engine::Mathf::Lerp(y0, y1, r.y),
          r.z == 1 ? x1 : engine::Mathf::Lerp(x0, x1, r.z), r.w == 1 ? y1 : engine::Mathf::Lerp(y0, y1, r.w)};
}

void UIRichLabelAssist::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                               std::vector<uikit::Color>& cols) {
  uikit::UIAtlas* a = mAtlas.get();
  if (!a || mFaces.empty()) return;
  const engine::Texture* tex = a->texture();
  const int tw = tex ? tex->width() : 1;
  const int th = tex ? tex->height() : 1;
  for (const FaceSyn& face : mFaces) {
    const uikit::UISpriteData* sprite = a->GetSprite(face.faceName);
    // Skipping before the first insert keeps the three arrays in step, four entries for each
    // emoticon drawn.
    if (!sprite || face.poses.size() != 4) continue;  // gone from the atlas since the print
    verts.insert(verts.end(), face.poses.begin(), face.poses.end());
    const engine::Rect uv = uikit::UIMath::ConvertToTexCoords(
        {static_cast<float>(sprite->x), static_cast<float>(sprite->y), static_cast<float>(sprite->width),
         static_cast<float>(sprite->height)},
        tw, th);
    // The corners go up the left side and down the right; the placement's four corners must come
    // in the same order or the sprite is drawn twisted.
    uvs.insert(uvs.end(), {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()},
                           {uv.xMax(), uv.yMin()}});
    cols.insert(cols.end(), 4, color());
  }
}
