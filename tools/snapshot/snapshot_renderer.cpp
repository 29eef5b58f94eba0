#include "snapshot_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cairo_calls.h"
#include "codec/jpeg.h"
#include "engine/atomic_file.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/screen.h"
#include "engine/graphics.h"
#include "engine/material.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "uikit/text_layout.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_math.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_text.h"
#include "uikit/ui_widget.h"

namespace snapshot {
namespace {

using uikit::Color;
using uikit::UIElement;
using uikit::Vector2;
using uikit::Vector3;

constexpr const char* kFont = "WenQuanYi Micro Hei";
const Color kBackground(0.08f, 0.08f, 0.08f, 1);
const Color kReached(0.1f, 0.9f, 0.3f, 1);
const Color kBlocked(1.0f, 0.55f, 0.0f, 1);
const Color kOff(0.6f, 0.6f, 0.6f, 1);
const Color kCamera(0.2f, 0.8f, 1.0f, 1);
const Color kMissing(1.0f, 0.2f, 0.8f, 1);
// How much of its colour a mesh's empty place in a runtime texture keeps.
constexpr float kEmpty = 0.3f;

struct Canvas {
  cairo_t* cr;
  int height;
  // World points to picture pixels from the bottom left: through the camera
  // that draws the element on screen (the main UI camera for none) by default.
  std::function<Vector2(Vector3)> project = [](Vector3 world) { return uikit::UICamera::WorldToScreen(world); };
  // A camera drawing into a target: every element goes through it.
  const engine::Camera* target = nullptr;
  // Only what the player sees: no names, outlines or missing-art marks.
  bool plain = false;
  // Screen pixels (origin bottom left) to picture pixels (origin top left).
  double Y(double screen_y) const { return height - screen_y; }
  void Box(const engine::Rect& r) const { Cairo().rectangle(cr, r.x, Y(r.yMax()), r.width, r.height); }
  void Source(Color c, float alpha = 1) const { Cairo().set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }
};

const engine::Camera* MainUICamera() {
  const uikit::UICamera* main = uikit::UICamera::mainCamera();
  return main ? main->cachedCamera() : nullptr;
}


// Small annotation text inside a rectangle's top left corner.
void Note(const Canvas& cv, const engine::Rect& r, const std::string& text, Color under) {
  if (text.empty() || r.width < 4 || r.height < 4) return;
  Cairo().save(cv.cr);
  cv.Box(r);
  Cairo().clip(cv.cr);
  Cairo().select_font_face(cv.cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  Cairo().set_font_size(cv.cr, 11);
  cv.Source(under.grayscale() * under.a > 0.5f ? Color(0, 0, 0, 0.8f) : Color(1, 1, 1, 0.8f));
  Cairo().move_to(cv.cr, r.x + 3, cv.Y(r.yMax()) + 12);
  Cairo().show_text(cv.cr, text.c_str());
  Cairo().restore(cv.cr);
}

void Outline(const Canvas& cv, const engine::Rect& r, Color c, double width, bool dashed) {
  Cairo().save(cv.cr);
  Cairo().set_line_width(cv.cr, width);
  if (dashed) {
    const double dash[] = {4, 3};
    Cairo().set_dash(cv.cr, dash, 2, 0);
  }
  cv.Source(c);
  Cairo().rectangle(cv.cr, r.x + width / 2, cv.Y(r.yMax()) + width / 2, std::max(0.0, r.width - width),
                  std::max(0.0, r.height - width));
  Cairo().stroke(cv.cr);
  Cairo().restore(cv.cr);
}

// The texels a widget's uvs reach, tinted by its colour, as a picture of its own
// whose top left is texel (x0, y1 - 1) of the texture.
struct TexelBlock {
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface{nullptr, Cairo().surface_destroy};
  int x0 = 0, y1 = 0;
};


TexelBlock Texels(const engine::Texture& tex, float u0, float u1, float v0, float v1, Color tint, float saturation) {
  TexelBlock block;
  const int w = tex.width(), h = tex.height();
  block.x0 = std::clamp(static_cast<int>(std::floor(u0 * w)) - 1, 0, w - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * w)) + 1, block.x0 + 1, w);
  const int y0 = std::clamp(static_cast<int>(std::floor(v0 * h)) - 1, 0, h - 1);
  block.y1 = std::clamp(static_cast<int>(std::ceil(v1 * h)) + 1, y0 + 1, h);
  const int bw = x1 - block.x0, bh = block.y1 - y0;
  block.surface.reset(Cairo().image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh));
  Cairo().surface_flush(block.surface.get());
  unsigned char* data = Cairo().image_surface_get_data(block.surface.get());
  const int stride = Cairo().image_surface_get_stride(block.surface.get());
  for (int row = 0; row < bh; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(data + row * stride);
    const int ty = block.y1 - 1 - row;  // texture rows run from the bottom
    for (int col = 0; col < bw; ++col) {
      const Color c = engine::Graphics::SurfacePixel(&tex, block.x0 + col, ty).Desaturated(saturation);
      const float a = std::clamp(c.a * tint.a, 0.0f, 1.0f);
      auto ch = [a](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * a * 255 + 0.5f); };
      out[col] = (static_cast<uint32_t>(a * 255 + 0.5f) << 24) | (ch(c.r * tint.r) << 16) | (ch(c.g * tint.g) << 8) |
                 ch(c.b * tint.b);
    }
  }
  Cairo().surface_mark_dirty(block.surface.get());
  return block;
}

// One triangle of picture pixels: the affine map from its three picture points
// to their texel points places the block under it.
void TexturedTriangle(const Canvas& cv, cairo_pattern_t* pattern, const Vector2 (&screen)[3], const Vector2 (&texel)[3]) {
  // Picture space (y down) of the three corners.
  double px[3], py[3];
  for (int i = 0; i < 3; ++i) px[i] = screen[i].x, py[i] = cv.Y(screen[i].y);
  const double det = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
  if (std::fabs(det) < 1e-6) return;  // a corner the fan repeats: nothing to fill
  // texel = A * (picture - p0) + t0, A from the two edge vectors.
  const double du1 = texel[1].x - texel[0].x, dv1 = texel[1].y - texel[0].y;
  const double du2 = texel[2].x - texel[0].x, dv2 = texel[2].y - texel[0].y;
  const double ex1 = px[1] - px[0], ey1 = py[1] - py[0], ex2 = px[2] - px[0], ey2 = py[2] - py[0];
  const double xx = (du1 * ey2 - du2 * ey1) / det, xy = (du2 * ex1 - du1 * ex2) / det;
  const double yx = (dv1 * ey2 - dv2 * ey1) / det, yy = (dv2 * ex1 - dv1 * ex2) / det;
  cairo_matrix_t m;
  Cairo().matrix_init(&m, xx, yx, xy, yy, texel[0].x - xx * px[0] - xy * py[0], texel[0].y - yx * px[0] - yy * py[0]);
  Cairo().pattern_set_matrix(pattern, &m);
  Cairo().save(cv.cr);
  Cairo().move_to(cv.cr, px[0], py[0]);
  Cairo().line_to(cv.cr, px[1], py[1]);
  Cairo().line_to(cv.cr, px[2], py[2]);
  Cairo().close_path(cv.cr);
  Cairo().set_source(cv.cr, pattern);
  Cairo().fill(cv.cr);
  Cairo().restore(cv.cr);
}

// The widget's quads filled with the picture its uvs name (mirrored, cut to a
// polygon or stretched as its corners say). False when the texture holds no pixels.
bool TexturedQuads(const Canvas& cv, const uikit::UIWidget& w, const engine::Texture& tex) {
  const uikit::UIGeometry& g = w.geometry();
  // A widget not filled yet has no corners to read.
  if (!engine::Graphics::ShowsPixels(&tex) || tex.width() <= 0 || tex.height() <= 0 || g.verts.empty() ||
      g.uvs.size() < g.verts.size())
    return false;
  float u0 = g.uvs[0].x, u1 = u0, v0 = g.uvs[0].y, v1 = v0;
  for (const Vector2& uv : g.uvs) u0 = std::min(u0, uv.x), u1 = std::max(u1, uv.x), v0 = std::min(v0, uv.y), v1 = std::max(v1, uv.y);
  const TexelBlock block = Texels(tex, u0, u1, v0, v1, g.cols.empty() ? w.color() : g.cols[0], w.saturation);
  if (Cairo().surface_status(block.surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  cairo_pattern_t* pattern = Cairo().pattern_create_for_surface(block.surface.get());
  Cairo().pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  const engine::Transform* t = w.transform();
  auto texel = [&](const Vector2& uv) {
    return Vector2(uv.x * tex.width() - block.x0, block.y1 - uv.y * tex.height());
  };
  for (size_t q = 0; q + 3 < g.verts.size(); q += 4) {
    Vector2 s[4], tx[4];
    for (size_t i = 0; i < 4; ++i) {
      s[i] = cv.project(t->TransformPoint(g.verts[q + i]));
      tx[i] = texel(g.uvs[q + i]);
    }
    TexturedTriangle(cv, pattern, {s[0], s[1], s[2]}, {tx[0], tx[1], tx[2]});
    TexturedTriangle(cv, pattern, {s[0], s[2], s[3]}, {tx[0], tx[2], tx[3]});
  }
  Cairo().pattern_destroy(pattern);
  return true;
}

TextureRegionSource& RegionSource();

// A widget drawn from a cell of a runtime atlas shows the picture the cell
// holds. False when no quad reaches a cell with a picture.
bool RegionQuads(const Canvas& cv, const uikit::UIWidget& w, const engine::Texture& tex) {
  const uikit::UIGeometry& g = w.geometry();
  if (!RegionSource() || g.verts.empty() || g.uvs.size() < g.verts.size()) return false;
  const std::vector<TextureRegion> regions = RegionSource()(tex);
  const engine::Transform* t = w.transform();
  bool drawn = false;
  for (size_t q = 0; q + 3 < g.verts.size(); q += 4) {
    const Vector2 mid((g.uvs[q].x + g.uvs[q + 2].x) / 2, (g.uvs[q].y + g.uvs[q + 2].y) / 2);
    const TextureRegion* cell = nullptr;
    for (const TextureRegion& r : regions)
      if (r.uv.Contains(mid)) cell = &r;
    if (cell == nullptr || cell->picture == nullptr || !engine::Graphics::ShowsPixels(cell->picture) ||
        cell->picture->width() <= 0 || cell->picture->height() <= 0 || cell->uv.width <= 0 || cell->uv.height <= 0)
      continue;
    const engine::Texture& pic = *cell->picture;
    const TexelBlock block = Texels(pic, 0, 1, 0, 1, g.cols.size() > q ? g.cols[q] : w.color(), w.saturation);
    if (Cairo().surface_status(block.surface.get()) != CAIRO_STATUS_SUCCESS) continue;
    cairo_pattern_t* pattern = Cairo().pattern_create_for_surface(block.surface.get());
    Cairo().pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    Vector2 s[4], tx[4];
    for (size_t i = 0; i < 4; ++i) {
      s[i] = cv.project(t->TransformPoint(g.verts[q + i]));
      const Vector2& uv = g.uvs[q + i];
      // The cell's uvs spread over the whole picture.
      const float u = (uv.x - cell->uv.x) / cell->uv.width, v = (uv.y - cell->uv.y) / cell->uv.height;
      tx[i] = Vector2(u * pic.width() - block.x0, block.y1 - v * pic.height());
    }
    TexturedTriangle(cv, pattern, {s[0], s[1], s[2]}, {tx[0], tx[1], tx[2]});
    TexturedTriangle(cv, pattern, {s[0], s[2], s[3]}, {tx[0], tx[2], tx[3]});
    Cairo().pattern_destroy(pattern);
    drawn = true;
  }
  return drawn;
}

// True when the quads were drawn from a runtime atlas's cells.
bool Quads(const Canvas& cv, const uikit::UIWidget& w) {
  const uikit::UIGeometry& g = w.geometry();
  const engine::Transform* t = w.transform();
  // A widget drawn through a material of its own (an atlas cell) shows the material's picture.
  const engine::Texture* tex = w.mainTexture();
  if (!tex && w.material()) tex = w.material()->mainTexture();
  if (tex && TexturedQuads(cv, w, *tex)) return false;
  if (tex && RegionQuads(cv, w, *tex)) return true;
  for (size_t q = 0; q + 3 < g.verts.size(); q += 4) {
    for (size_t i = 0; i < 4; ++i) {
      Vector2 s = cv.project(t->TransformPoint(g.verts[q + i]));
      if (i == 0) Cairo().move_to(cv.cr, s.x, cv.Y(s.y));
      else Cairo().line_to(cv.cr, s.x, cv.Y(s.y));
    }
    Cairo().close_path(cv.cr);
    cv.Source(q < g.cols.size() ? g.cols[q] : w.color());
    Cairo().fill(cv.cr);
  }
  return false;
}

TextureRegionSource& RegionSource() {
  static TextureRegionSource source;
  return source;
}

struct Tri {
  int a, b, c;
  float far;
};

void FillTriangle(const Canvas& cv, const Vector2 (&s)[3], Color c) {
  Cairo().move_to(cv.cr, s[0].x, cv.Y(s[0].y));
  Cairo().line_to(cv.cr, s[1].x, cv.Y(s[1].y));
  Cairo().line_to(cv.cr, s[2].x, cv.Y(s[2].y));
  Cairo().close_path(cv.cr);
  cv.Source(c);
  Cairo().fill(cv.cr);
}

// One place of a runtime texture a mesh reaches: a region, or one sprite of
// the kit atlas whose picture the region holds.
struct Cell {
  engine::Rect uv;
  const TextureRegion* region = nullptr;
  std::string sprite;
  // Where its triangles land on the picture, and in what colour.
  bool seen = false;
  float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  Color color = Color::white();
  // The picture in each tint its triangles ask for (a sheet of parts is drawn in several colours).
  struct Tinted {
    Color tint;
    TexelBlock block;
    cairo_pattern_t* pattern = nullptr;
  };
  std::vector<Tinted> tinted;
  engine::Rect screen() const { return {x0, y0, x1 - x0, y1 - y0}; }
  // The picture in `tint`, made on first use; its pattern is null when it cannot be made.
  const Tinted& Picture(const engine::Texture& pic, Color tint) {
    for (const Tinted& t : tinted)
      if (t.tint == tint) return t;
    Tinted& t = tinted.emplace_back();
    t.tint = tint;
    t.block = Texels(pic, 0, 1, 0, 1, tint, 1.0f);
    if (Cairo().surface_status(t.block.surface.get()) == CAIRO_STATUS_SUCCESS) {
      t.pattern = Cairo().pattern_create_for_surface(t.block.surface.get());
      Cairo().pattern_set_extend(t.pattern, CAIRO_EXTEND_PAD);
    }
    return t;
  }
  void Release() {
    for (Tinted& t : tinted)
      if (t.pattern) Cairo().pattern_destroy(t.pattern), t.pattern = nullptr;
  }
};

bool Holds(const engine::Rect& r, Vector2 p) {
  const float slack = 1e-5f;
  return p.x >= r.xMin() - slack && p.x <= r.xMax() + slack && p.y >= r.yMin() - slack && p.y <= r.yMax() + slack;
}

// Each region, after the sprites of a kit atlas drawn from its picture (the
// most precise place first).
std::vector<Cell> Cells(const std::vector<TextureRegion>& regions) {
  std::vector<uikit::UIAtlas*> atlases;
  bool looked = false;
  std::vector<Cell> cells;
  for (const TextureRegion& r : regions) {
    if (r.picture && !engine::Graphics::ShowsPixels(r.picture) && r.picture->width() > 0 && r.picture->height() > 0) {
      if (!looked) atlases = engine::FindObjectsOfType<uikit::UIAtlas>(), looked = true;
      for (const uikit::UIAtlas* atlas : atlases) {
        if (atlas->texture() != r.picture) continue;
        for (const uikit::UISpriteData& sp : atlas->spriteList) {
          const engine::Rect t = uikit::UIMath::ConvertToTexCoords(
              engine::Rect(static_cast<float>(sp.x), static_cast<float>(sp.y), static_cast<float>(sp.width),
                           static_cast<float>(sp.height)),
              r.picture->width(), r.picture->height());
          Cell c;
          c.uv = {r.uv.x + t.x * r.uv.width, r.uv.y + t.y * r.uv.height, t.width * r.uv.width, t.height * r.uv.height};
          c.region = &r;
          c.sprite = sp.name;
          cells.push_back(std::move(c));
        }
        break;
      }
    }
    Cell c;
    c.uv = r.uv;
    c.region = &r;
    cells.push_back(std::move(c));
  }
  return cells;
}

// A kit sprite drawn as a ring or disc (a class badge) rather than its box.
bool Round(const Cell& c) { return c.sprite.find("circle") != std::string::npos; }

// A label's line fitted into the box its quad covers.
void CellText(const Canvas& cv, const Cell& c) {
  const engine::Rect r = c.screen();
  if (r.width < 2 || r.height < 2) return;
  const std::string& text = c.region->text;
  Cairo().save(cv.cr);
  cv.Box(r);
  Cairo().clip(cv.cr);
  Cairo().select_font_face(cv.cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const double size = r.height * 0.8;
  Cairo().set_font_size(cv.cr, size);
  cairo_text_extents_t ext;
  Cairo().text_extents(cv.cr, text.c_str(), &ext);
  const double squeeze = ext.x_advance > r.width && ext.x_advance > 0 ? r.width / ext.x_advance : 1.0;
  const double wide = ext.x_advance * squeeze;
  Cairo().translate(cv.cr, r.x + (r.width - wide) / 2, cv.Y(r.y) - (r.height - size * 0.75) / 2);
  Cairo().scale(cv.cr, squeeze, 1);
  const Color ink = c.region->textColor;
  // A dark edge keeps a coloured name readable over any ground.
  Cairo().move_to(cv.cr, 0, 0);
  Cairo().text_path(cv.cr, text.c_str());
  cv.Source(Color(0.05f, 0.04f, 0.03f, 0.85f * ink.a * c.color.a));
  Cairo().set_line_width(cv.cr, std::max(1.5, size * 0.12));
  Cairo().stroke_preserve(cv.cr);
  cv.Source(Color(ink.r * c.color.r, ink.g * c.color.g, ink.b * c.color.b, ink.a * c.color.a));
  Cairo().fill(cv.cr);
  Cairo().restore(cv.cr);
}

// The triangles of a mesh whose uvs reach into a runtime texture, each drawn
// with what its region holds: the picture's pixels, the sprite's part in the
// mesh's colours, a label's text, or the colour alone where the picture is
// not at hand. `order` runs from the farthest to the nearest.
void RegionTriangles(const Canvas& cv, const UIElement& e, const engine::Mesh& mesh, const std::vector<Vector2>& screen,
                     const std::vector<Tri>& order, const std::vector<TextureRegion>& regions) {
  std::vector<Cell> cells = Cells(regions);
  const std::vector<Vector2>& uv = mesh.uv();
  const std::vector<Color>& colors = mesh.colors();
  auto colour = [&](int i) {
    Color c = e.color;
    if (colors.size() == screen.size()) {
      const Color v = colors[static_cast<size_t>(i)];
      c = Color(c.r * v.r, c.g * v.g, c.b * v.b, c.a * v.a);
    }
    return c;
  };
  for (const Tri& tri : order) {
    const int idx[3] = {tri.a, tri.b, tri.c};
    const Vector2 s[3] = {screen[static_cast<size_t>(tri.a)], screen[static_cast<size_t>(tri.b)],
                          screen[static_cast<size_t>(tri.c)]};
    Vector2 mid(0, 0);
    for (int i : idx) mid = Vector2(mid.x + uv[static_cast<size_t>(i)].x / 3, mid.y + uv[static_cast<size_t>(i)].y / 3);
    // Uvs all at one point: the place was given no rectangle (its picture never came).
    const Vector2 u0 = uv[static_cast<size_t>(tri.a)], u1 = uv[static_cast<size_t>(tri.b)], u2 = uv[static_cast<size_t>(tri.c)];
    const bool none = u0.x == u1.x && u0.x == u2.x && u0.y == u1.y && u0.y == u2.y;
    Cell* cell = nullptr;
    for (Cell& c : cells)
      if (!none && c.uv.width > 0 && c.uv.height > 0 && Holds(c.uv, mid)) {
        cell = &c;
        break;
      }
    const Color tint = colour(tri.a);
    if (!cell) {
      // A place the texture holds nothing for (a picture that never came): an empty, darker picture.
      FillTriangle(cv, s, Color(tint.r * kEmpty, tint.g * kEmpty, tint.b * kEmpty, tint.a));
      continue;
    }
    if (!cell->seen) cell->color = tint;
    cell->seen = true;
    for (const Vector2& p : s)
      cell->x0 = std::min(cell->x0, p.x), cell->x1 = std::max(cell->x1, p.x), cell->y0 = std::min(cell->y0, p.y),
      cell->y1 = std::max(cell->y1, p.y);
    const TextureRegion& r = *cell->region;
    if (!r.text.empty() || Round(*cell)) continue;  // drawn whole over the rest below
    const engine::Texture* pic = r.picture;
    if (pic && engine::Graphics::ShowsPixels(pic) && pic->width() > 0 && pic->height() > 0) {
      const Cell::Tinted& drawn = cell->Picture(*pic, tint);
      if (drawn.pattern) {
        const TexelBlock& block = drawn.block;
        // The region's uvs spread over the whole picture.
        Vector2 t[3];
        for (int k = 0; k < 3; ++k) {
          const Vector2 p = uv[static_cast<size_t>(idx[k])];
          const float u = (p.x - r.uv.x) / r.uv.width, v = (p.y - r.uv.y) / r.uv.height;
          t[k] = Vector2(u * static_cast<float>(pic->width()) - static_cast<float>(block.x0),
                         static_cast<float>(block.y1) - v * static_cast<float>(pic->height()));
        }
        TexturedTriangle(cv, drawn.pattern, s, t);
        continue;
      }
    }
    FillTriangle(cv, s, tint);
  }
  Cairo().restore(cv.cr);
  Cairo().save(cv.cr);
  Cairo().set_antialias(cv.cr, CAIRO_ANTIALIAS_DEFAULT);
  for (Cell& c : cells) {
    c.Release();
    if (!c.seen) continue;
    const engine::Rect box = c.screen();
    if (Round(c)) {
      if (box.width < 1 || box.height < 1) continue;
      Cairo().new_path(cv.cr);
      Cairo().save(cv.cr);
      Cairo().translate(cv.cr, box.x + box.width / 2, cv.Y(box.y + box.height / 2));
      Cairo().scale(cv.cr, box.width / 2, box.height / 2);
      Cairo().arc(cv.cr, 0, 0, 1, 0, 2 * M_PI);
      Cairo().restore(cv.cr);
      cv.Source(c.color);
      Cairo().fill_preserve(cv.cr);
      cv.Source(Color(c.color.r * 0.4f, c.color.g * 0.4f, c.color.b * 0.4f, c.color.a));
      Cairo().set_line_width(cv.cr, std::max(1.0, std::min(box.width, box.height) * 0.08));
      Cairo().stroke(cv.cr);
    } else if (!c.region->text.empty()) {
      CellText(cv, c);
    } else if (!cv.plain && !c.region->picture && c.sprite.empty()) {
      Note(cv, box, c.region->name + " (no picture)", c.color);
    }
  }
}

// A renderer's mesh, its triangles from the farthest to the nearest, filled
// with its material's picture (where the texture holds pixels) or colour.
// True when it was drawn from what a runtime texture's regions hold.
bool MeshTriangles(const Canvas& cv, const UIElement& e, const engine::Camera* camera) {
  const engine::Mesh* drawn = engine::DrawnMesh(*e.object);
  if (drawn == nullptr) return false;
  const engine::Mesh& mesh = *drawn;
  const std::vector<Vector3>& verts = mesh.vertices();
  const std::vector<int> tris = mesh.triangles();
  if (verts.empty() || tris.size() < 3) return false;
  const engine::Transform* t = e.object->transform();
  std::vector<Vector2> screen(verts.size());
  std::vector<float> dist(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    const Vector3 world = t->TransformPoint(verts[i]);
    screen[i] = cv.project(world);
    dist[i] = camera ? camera->WorldToViewportPoint(world).z : 1.0f;
  }
  std::vector<Tri> order;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
    // A corner behind the camera's near plane: the triangle is cut away whole.
    const float n = camera ? camera->nearClipPlane : 0.0f;
    if (dist[static_cast<size_t>(a)] < n || dist[static_cast<size_t>(b)] < n || dist[static_cast<size_t>(c)] < n) continue;
    order.push_back({a, b, c, dist[static_cast<size_t>(a)] + dist[static_cast<size_t>(b)] + dist[static_cast<size_t>(c)]});
  }
  std::stable_sort(order.begin(), order.end(), [](const Tri& x, const Tri& y) { return x.far > y.far; });
  const auto* renderer = e.object->GetComponent<engine::Renderer>();
  const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  const engine::Texture* tex = material ? material->mainTexture() : nullptr;
  const std::vector<Vector2>& uv = mesh.uv();
  const std::vector<Color>& colors = mesh.colors();
  if (tex && RegionSource() && uv.size() == verts.size()) {
    const std::vector<TextureRegion> regions = RegionSource()(*tex);
    if (!regions.empty()) {
      // Triangles of one mesh meet without seams.
      Cairo().save(cv.cr);
      Cairo().set_antialias(cv.cr, CAIRO_ANTIALIAS_NONE);
      RegionTriangles(cv, e, mesh, screen, order, regions);
      Cairo().restore(cv.cr);
      return true;
    }
  }
  const bool textured = tex && engine::Graphics::ShowsPixels(tex) && tex->width() > 0 && tex->height() > 0 &&
                        uv.size() == verts.size();
  TexelBlock block;
  cairo_pattern_t* pattern = nullptr;
  if (textured) {
    block = Texels(*tex, 0, 1, 0, 1, e.color, 1.0f);
    if (Cairo().surface_status(block.surface.get()) == CAIRO_STATUS_SUCCESS) {
      pattern = Cairo().pattern_create_for_surface(block.surface.get());
      Cairo().pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    }
  }
  auto texel = [&](int i) {
    const Vector2 p = uv[static_cast<size_t>(i)];
    return Vector2(p.x * tex->width() - block.x0, block.y1 - p.y * tex->height());
  };
  // Triangles of one mesh meet without seams.
  Cairo().save(cv.cr);
  Cairo().set_antialias(cv.cr, CAIRO_ANTIALIAS_NONE);
  for (const Tri& tri : order) {
    const Vector2 s[3] = {screen[static_cast<size_t>(tri.a)], screen[static_cast<size_t>(tri.b)],
                          screen[static_cast<size_t>(tri.c)]};
    if (pattern) {
      TexturedTriangle(cv, pattern, s, {texel(tri.a), texel(tri.b), texel(tri.c)});
      continue;
    }
    Color c = e.color;
    if (colors.size() == verts.size()) {
      const Color v = colors[static_cast<size_t>(tri.a)];
      c = Color(c.r * v.r, c.g * v.g, c.b * v.b, c.a * v.a);
    }
    FillTriangle(cv, s, c);
  }
  Cairo().restore(cv.cr);
  if (pattern) Cairo().pattern_destroy(pattern);
  return false;
}

// Each character where the kit's fixed metrics place it, in the colour its
// codes give, so the picture agrees with the sizes the game reads back.
void Text(const Canvas& cv, const UIElement& e, const uikit::UILabel& label) {
  if (e.text.empty() || label.width() <= 0) return;
  const float k = e.screenRect.width / static_cast<float>(label.width());  // pixels per unit
  const int size = e.fontSize;
  const float line_height = static_cast<float>(size) + label.spacingY();
  const Vector2 po = label.pivotOffset();
  const float block = e.printedSize.y;
  const float rect_top = e.screenRect.yMax(), rect_h = e.screenRect.height;
  const float top = po.y > 0.75f ? rect_top
                    : po.y < 0.25f ? rect_top - rect_h + block * k
                                   : rect_top - (rect_h - block * k) * 0.5f;
  uikit::UILabel::Alignment align = label.alignment();
  if (align == uikit::UILabel::Alignment::Automatic) {
    align = po.x < 0.25f ? uikit::UILabel::Alignment::Left
            : po.x > 0.75f ? uikit::UILabel::Alignment::Right
                           : uikit::UILabel::Alignment::Center;
  }
  uikit::TextSettings settings;
  settings.fontSize = size;
  settings.spacingX = label.spacingX();
  settings.spacingY = label.spacingY();
  settings.encoding = label.supportEncoding();
  Cairo().select_font_face(cv.cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  Cairo().set_font_size(cv.cr, size * k);
  const Color tint = label.color();
  // The effect's copies, in picture space (y down): a shadow below right, an outline round about.
  std::vector<Vector2> effect;
  const float ex = label.effectDistance.x * k, ey = label.effectDistance.y * k;
  using Effect = uikit::UILabel::Effect;
  if (label.effectStyle == Effect::Shadow) effect = {{ex, ey}};
  else if (label.effectStyle == Effect::Outline) effect = {{ex, ey}, {-ex, ey}, {ex, -ey}, {-ex, -ey}};
  else if (label.effectStyle == Effect::Outline8)
    effect = {{ex, ey}, {-ex, ey}, {ex, -ey}, {-ex, -ey}, {ex, 0}, {-ex, 0}, {0, ey}, {0, -ey}};
  std::vector<Color> stack;
  Color code = Color::white();
  std::string_view all = e.text;
  size_t line_start = 0;
  for (int li = 0; line_start <= all.size(); ++li) {
    size_t end = all.find('\n', line_start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(line_start, end - line_start);
    const float width = uikit::TextLayout::MeasureLine(line, settings);
    float x = e.screenRect.x;
    if (align == uikit::UILabel::Alignment::Right) x += (label.width() - width) * k;
    else if (align == uikit::UILabel::Alignment::Center) x += (label.width() - width) * 0.5f * k;
    const float baseline = top - (static_cast<float>(li) * line_height + size * 0.85f) * k;
    // Runs of one colour: each starts where the kit's metrics put it and is
    // squeezed, when the font is wider, into the width the kit gave it.
    std::string run;
    float run_x = x;
    auto flush = [&] {
      if (run.empty()) return;
      const float laid = uikit::TextLayout::MeasureLine(run, settings) * k;
      cairo_text_extents_t ext;
      Cairo().text_extents(cv.cr, run.c_str(), &ext);
      Cairo().save(cv.cr);
      Cairo().translate(cv.cr, run_x, cv.Y(baseline));
      if (ext.x_advance > laid && ext.x_advance > 0) Cairo().scale(cv.cr, laid / ext.x_advance, 1);
      // The label's shadow or outline first, in its colour, as copies of the text set off by its distance.
      const Color fx = label.drawnEffectColor();
      for (const Vector2& off : effect) {
        cv.Source(Color(fx.r, fx.g, fx.b, fx.a * code.a), e.alpha);
        Cairo().move_to(cv.cr, off.x, off.y);
        Cairo().show_text(cv.cr, run.c_str());
      }
      cv.Source(Color(tint.r * code.r, tint.g * code.g, tint.b * code.b, code.a), e.alpha);
      Cairo().move_to(cv.cr, 0, 0);
      Cairo().show_text(cv.cr, run.c_str());
      Cairo().restore(cv.cr);
      run_x += laid + settings.spacingX * k;
      run.clear();
    };
    for (size_t i = 0; i < line.size();) {
      if (size_t n = settings.encoding ? uikit::TextLayout::CodeLength(line, i) : 0) {
        flush();
        std::string_view c = line.substr(i, n);
        if (c == "[-]") {
          code = stack.empty() ? Color::white() : stack.back();
          if (!stack.empty()) stack.pop_back();
        } else {
          Color parsed;
          if (uikit::UIText::ParseColor(c.substr(1, n - 2), parsed)) {
            stack.push_back(code);
            code = parsed;
          }
        }
        i += n;
        continue;
      }
      size_t from = i;
      uikit::TextLayout::Decode(line, i);
      run.append(line.substr(from, i - from));
    }
    flush();
    line_start = end + 1;
  }
}

// The camera that places the element: the target's, else the one drawing it on screen.
const engine::Camera* CameraOf(const Canvas& cv, const UIElement& e) { return cv.target ? cv.target : e.camera; }

// A renderer whose material has neither a picture nor a colour: art the client lacks.
bool MaterialWithoutPicture(const UIElement& e) {
  const auto* renderer = e.object->GetComponent<engine::Renderer>();
  const engine::Material* m = renderer ? renderer->sharedMaterial() : nullptr;
  return !m || (!m->mainTexture() && !m->HasProperty(engine::Material::kMainColor));
}

// A texture widget whose picture never came (a portrait the client has no art for).
// A texture without its picture, or a sprite (plain or mirrored) that names none (nor an
// atlas): the kit draws nothing where the screen meant something to be seen.
bool TextureWithoutPicture(const UIElement& e) {
  if (!e.widget) return false;
  // (as views: a kind of another length is told apart without reading it)
  const std::string_view kind = e.kind;
  if (kind == "UISprite" || kind == "UISpriteMirror") return e.sprite.empty() && e.atlas.empty();
  return kind == "UITexture" && !e.widget->mainTexture();
}

void Widget(const Canvas& canvas, const UIElement& e) {
  Canvas cv = canvas;
  const engine::Camera* camera = CameraOf(canvas, e);
  if (!canvas.target && e.camera) cv.project = [camera](Vector3 world) { return uikit::ScreenPointThrough(camera, world); };
  Cairo().save(cv.cr);
  // A 3D camera draws inside its viewport only.
  if (e.camera && !canvas.target) {
    cv.Box(e.camera->pixelRect());
    Cairo().clip(cv.cr);
  }
  if (e.clipped) {
    cv.Box(e.visibleArea);
    Cairo().clip(cv.cr);
  }
  if (!e.widget) {
    // A material with neither a picture nor a colour is art the client lacks:
    // filling it (white) would hide everything behind it.
    if (MaterialWithoutPicture(e)) {
      if (!cv.plain && e.screenRect.width >= 4 && e.screenRect.height >= 4) {
        Outline(cv, e.screenRect, kMissing, 1, true);
        Note(cv, e.screenRect, e.object->name() + " (no picture)", kBackground);
      }
      Cairo().restore(cv.cr);
      return;
    }
    // A mesh drawn from an atlas's cells shows what they hold: the texture's name would only hide it.
    const bool fromCells = MeshTriangles(cv, e, camera ? camera : MainUICamera());
    if (!cv.plain && !fromCells) {
      const engine::Rect& r = e.screenRect;
      if (r.width >= 4 && r.height >= 4) {
        Outline(cv, r, Color(e.color.r * 0.6f, e.color.g * 0.6f, e.color.b * 0.6f, 1), 1, false);
        Note(cv, r, !e.texture.empty() ? e.texture : !e.material.empty() ? e.material : e.object->name(), e.color);
      }
    }
    Cairo().restore(cv.cr);
    return;
  }
  const uikit::UIWidget& w = *e.widget;
  // Scaled away to a point (a screen hidden under a full-screen popup): the
  // phone shows nothing there, and its names would pile up in one place.
  if (w.width() > 0 && w.height() > 0 && e.screenRect.width < 1 && e.screenRect.height < 1) {
    Cairo().restore(cv.cr);
    return;
  }
  if (e.isLabel) {
    Text(cv, e, static_cast<const uikit::UILabel&>(w));
  } else if (!e.sprite.empty() && !e.spriteFound) {
    if (!cv.plain) {
      // A row of sprites without its atlas has no size: its names stand at its place.
      engine::Rect r = e.screenRect;
      if (r.width < 4 || r.height < 4) {
        const float w = 6.5f * static_cast<float>(e.sprite.size() + 10) + 6.0f;
        r = engine::Rect(r.center().x - w / 2, r.center().y - 8, w, 16);
      }
      Outline(cv, r, kMissing, 1, true);
      Note(cv, r, e.sprite + " (missing)", kBackground);
    }
  } else if (TextureWithoutPicture(e)) {
    // A picture not loaded (a hero's portrait the client has no art for): where it would be.
    if (!cv.plain) {
      Outline(cv, e.screenRect, kMissing, 1, true);
      Note(cv, e.screenRect, e.object->name() + " (no picture)", kBackground);
    }
  } else if (!w.mainTexture() && !w.material() && e.sprite.empty()) {
    // Neither a picture nor a material: the kit draws nothing of it (a free-pivot texture left unused).
  } else {
    // An icon drawn from its cell is named by its picture; the texture's name would only hide it.
    const bool fromCells = Quads(cv, w);
    if (!cv.plain && !fromCells && w.geometry().hasVertices()) {
      Color edge(e.color.r * 0.6f, e.color.g * 0.6f, e.color.b * 0.6f, std::min(1.0f, e.alpha + 0.2f));
      Outline(cv, e.screenRect, edge, 1, false);
      Note(cv, e.screenRect, !e.sprite.empty() ? e.sprite : e.texture, e.color);
    }
  }
  Cairo().restore(cv.cr);
}

void Collider(const Canvas& cv, const UIElement& e) {
  const Color c = !e.colliderEnabled ? kOff : e.tapReaches ? kReached : kBlocked;
  const engine::Rect& r = e.colliderRect;
  if (r.width < 4 || r.height < 4) {
    // Too small for a box: a cross at its centre, so the tap target is seen.
    Vector2 m = r.center();
    Cairo().save(cv.cr);
    Cairo().set_line_width(cv.cr, 1.5);
    cv.Source(c);
    Cairo().move_to(cv.cr, m.x - 5, cv.Y(m.y));
    Cairo().line_to(cv.cr, m.x + 5, cv.Y(m.y));
    Cairo().move_to(cv.cr, m.x, cv.Y(m.y) - 5);
    Cairo().line_to(cv.cr, m.x, cv.Y(m.y) + 5);
    Cairo().stroke(cv.cr);
    Cairo().restore(cv.cr);
    return;
  }
  if (!e.colliderEnabled) Outline(cv, r, c, 1, true);
  else Outline(cv, r, c, 1.5, !e.tapReaches);
}

void Placeholder(const Canvas& cv, const UIElement& e) {
  const engine::Rect r = e.colliderRect.Intersect(e.camera->pixelRect());
  Cairo().save(cv.cr);
  cv.Box(r);
  cv.Source(kMissing, 0.15f);
  Cairo().fill(cv.cr);
  Cairo().restore(cv.cr);
  Outline(cv, r, kMissing, 1, true);
  // Named with its parent: scene objects are often "Item" under the building or card they stand for.
  const engine::Transform* parent = e.object->transform()->parent();
  const std::string name = parent ? parent->gameObject()->name() + "/" + e.object->name() : e.object->name();
  Note(cv, r, name + " (no model)", kBackground);
}

void Camera(const Canvas& cv, const CameraOutline& c) {
  Outline(cv, c.viewport, kCamera, 2, true);
  // Named in its bottom left corner, clear of the widgets' names at the top.
  engine::Rect corner{c.viewport.x + 2, c.viewport.y + 2, std::max(0.0f, c.viewport.width - 4), std::min(16.0f, c.viewport.height)};
  Note(cv, corner, "camera " + c.name + " depth " + std::to_string(c.depth), kBackground);
}

// Where a panel draws among the others: its depth, then its place in the kit's list.
std::pair<int, size_t> PanelOrder(const uikit::UIPanel* p) {
  const auto& panels = uikit::UIPanel::list();
  size_t at = static_cast<size_t>(std::find(panels.begin(), panels.end(), p) - panels.begin());
  return {p->depth(), at};
}

// The font caches live for the process; they are given back at its exit so
// that a leak checker sees a clean end.
void ReleaseFontCachesAtExit() {
  static const bool registered = [] {
    std::atexit([] {
      Cairo().debug_reset_static_data();
      Cairo().font_config_fini();
    });
    return true;
  }();
  (void)registered;
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

namespace {

// Where a drawn element comes: its camera's pass (cameras in drawing order,
// the main UI camera's for none); in a pass the renderers from the farthest to
// the nearest, then the widgets by panel and depth.
struct Place {
  size_t pass = 0;
  const UIElement* e = nullptr;
};

// The pass a drawn element comes in, of `cameras`.
size_t PassOf(const UIElement& e, const std::vector<engine::Camera*>& cameras, const engine::Camera* ui) {
  const engine::Camera* c = e.camera ? e.camera : ui;
  return static_cast<size_t>(std::find(cameras.begin(), cameras.end(), c) - cameras.begin());
}

// The elements of `drawn` (in the walk's order) put in the order they are drawn.
void SortByDrawing(std::vector<Place>& drawn) {
  std::stable_sort(drawn.begin(), drawn.end(), [](const Place& x, const Place& y) {
    if (x.pass != y.pass) return x.pass < y.pass;
    const UIElement* a = x.e;
    const UIElement* b = y.e;
    if (!a->widget != !b->widget) return !a->widget;
    if (!a->widget) return a->distance > b->distance;
    auto pa = PanelOrder(a->drawnIn), pb = PanelOrder(b->drawnIn);
    return pa != pb ? pa < pb : a->depth < b->depth;
  });
}

std::vector<Place> DrawOrder(const std::vector<UIElement>& elements, const std::vector<engine::Camera*>& cameras) {
  const engine::Camera* ui = MainUICamera();
  std::vector<Place> drawn;
  for (const UIElement& e : elements)
    if ((e.widget || !e.renderer.empty()) && e.drawn) drawn.push_back({PassOf(e, cameras, ui), &e});
  SortByDrawing(drawn);
  return drawn;
}

// The tappable scene objects on screen that nothing draws: no widget or
// renderer on them, and none drawn below them (a card's meshes under its tap
// box show it). One over (nearly) the whole view catches drags across the
// scene: there is nothing there to see.
std::vector<const UIElement*> WithoutModel(const std::vector<UIElement>& elements, const std::vector<Place>& drawn) {
  // A renderer with no mesh (a name sprite without its atlas) shows nothing.
  auto shows = [](const UIElement& e) {
    if (e.widget) return true;
    const engine::Mesh* mesh = engine::DrawnMesh(*e.object);
    return mesh != nullptr && mesh->vertexCount() > 0;
  };
  auto drawnBelow = [&](const UIElement& holder) {
    for (const Place& p : drawn)
      if (p.e->object != holder.object && p.e->object->transform()->IsChildOf(holder.object->transform()) && shows(*p.e))
        return true;
    return false;
  };
  std::vector<const UIElement*> out;
  for (const UIElement& e : elements) {
    if (!e.camera || !e.hasCollider || e.widget || (e.renderer.empty() && e.kind != "-")) continue;
    if (!e.renderer.empty() && e.drawn && shows(e)) continue;
    const engine::Rect view = e.camera->pixelRect();
    const engine::Rect r = e.colliderRect.Intersect(view);
    if (r.width < 4 || r.height < 4 || r.width * r.height >= 0.9f * view.width * view.height) continue;
    if (!drawnBelow(e)) out.push_back(&e);
  }
  return out;
}

// What a camera that clears fills its viewport with (a sky is opaque).
bool Clears(const engine::Camera& c, Color& fill) {
  if (c.clearFlags != engine::CameraClearFlags::SolidColor && c.clearFlags != engine::CameraClearFlags::Skybox)
    return false;
  fill = c.backgroundColor;
  if (c.clearFlags == engine::CameraClearFlags::Skybox) fill.a = 1;
  return true;
}

std::vector<UIElement> CollectAll(const std::vector<engine::GameObject*>& roots,
                                  uikit::TapTests taps = uikit::TapTests::Run,
                                  uikit::Below below = uikit::Below::All) {
  // The widgets' quads as the panels would draw them now.
  uikit::UIPanel::UpdateAll();
  std::vector<UIElement> elements;
  for (engine::GameObject* root : roots) {
    std::vector<UIElement> more = uikit::CollectUI(root, taps, below);
    elements.insert(elements.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return elements;
}

// The widget's box as `project` places it.
engine::Rect ProjectedBox(const uikit::UIWidget& w, const std::function<Vector2(Vector3)>& project) {
  const std::array<Vector3, 4> corners = w.localCorners();
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 p = project(w.transform()->TransformPoint(corners[i]));
    x0 = i ? std::min(x0, p.x) : p.x, x1 = i ? std::max(x1, p.x) : p.x;
    y0 = i ? std::min(y0, p.y) : p.y, y1 = i ? std::max(y1, p.y) : p.y;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// A renderer's mesh box as `project` places it (its position when it has no mesh).
engine::Rect ProjectedMesh(const engine::GameObject& go, const std::function<Vector2(Vector3)>& project) {
  const engine::Mesh* drawn = engine::DrawnMesh(go);
  const engine::Transform* t = go.transform();
  if (drawn == nullptr || drawn->vertices().empty()) {
    const Vector2 p = project(t->position());
    return {p.x, p.y, 0, 0};
  }
  float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  for (const Vector3& v : drawn->vertices()) {
    const Vector2 p = project(t->TransformPoint(v));
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void PaintCameraTarget(const engine::Camera& camera, engine::RenderTexture& target) {
  const int width = target.width(), height = target.height();
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return;
  // A 3D scene's camera draws its meshes, a UI camera its widgets; a plain camera both.
  const auto* touch = camera.GetComponent<uikit::UICamera>();
  const bool widgets = !touch || touch->eventType != uikit::UICamera::EventType::World_3D;
  const bool meshes = !touch || touch->eventType != uikit::UICamera::EventType::UI_3D;
  std::vector<engine::GameObject*> roots;
  for (const auto& root : engine::GameObject::SceneRoots())
    if (root && root->activeInHierarchy()) roots.push_back(root.get());
  std::vector<UIElement> elements = CollectAll(roots);
  // What this camera sees, placed by its own projection onto the target.
  const std::function<Vector2(Vector3)> project = [&camera, width, height](Vector3 world) {
    const engine::Vector3 v = camera.WorldToViewportPoint(world);
    return Vector2(v.x * static_cast<float>(width), v.y * static_cast<float>(height));
  };
  std::vector<UIElement> seen;
  for (UIElement& e : elements) {
    if (!e.drawn || !e.object || !(camera.cullingMask & (1 << e.object->layer()))) continue;
    if (e.widget ? !widgets : (e.renderer.empty() || !meshes)) continue;
    if (e.widget) {
      e.screenRect = ProjectedBox(*e.widget, project);
    } else {
      e.distance = camera.WorldToViewportPoint(e.object->transform()->position()).z;
      if (e.distance < camera.nearClipPlane || e.distance > camera.farClipPlane) continue;
      e.screenRect = ProjectedMesh(*e.object, project);
    }
    e.camera = nullptr;  // placed by this camera alone
    e.clipped = false;  // clip areas are the UI camera's screen, not this target's
    seen.push_back(std::move(e));
  }
  // A camera that sees nothing here leaves its target as recorded.
  if (seen.empty() || !OpenCairo()) return;
  ReleaseFontCachesAtExit();
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      Cairo().image_surface_create(CAIRO_FORMAT_ARGB32, width, height), Cairo().surface_destroy);
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(Cairo().create(surface.get()), Cairo().destroy);
  // A camera that does not clear draws over what the target holds.
  const bool clears = camera.clearFlags == engine::CameraClearFlags::SolidColor ||
                      camera.clearFlags == engine::CameraClearFlags::Skybox;
  {
    Cairo().surface_flush(surface.get());
    unsigned char* data = Cairo().image_surface_get_data(surface.get());
    const int stride = Cairo().image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + (height - 1 - y) * stride);
      for (int x = 0; x < width; ++x) {
        Color c = clears ? camera.backgroundColor : target.SurfacePixel(x, y);
        if (camera.clearFlags == engine::CameraClearFlags::Skybox) c.a = 1;  // a sky is opaque
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        auto ch = [a](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * a * 255 + 0.5f); };
        row[x] = (static_cast<uint32_t>(a * 255 + 0.5f) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
      }
    }
    Cairo().surface_mark_dirty(surface.get());
  }
  Canvas cv{cr.get(), height, project, &camera, true};
  for (const Place& p : DrawOrder(seen, {})) Widget(cv, *p.e);
  Cairo().surface_flush(surface.get());
  const unsigned char* data = Cairo().image_surface_get_data(surface.get());
  const int stride = Cairo().image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + (height - 1 - y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      const float a = static_cast<float>(p >> 24) / 255.0f;
      auto un = [a](uint32_t v) { return a > 0 ? std::min(1.0f, static_cast<float>(v & 0xFF) / 255.0f / a) : 0.0f; };
      target.WriteSurfacePixel(x, y, Color(un(p >> 16), un(p >> 8), un(p), a));
    }
  }
}

void SetTextureRegions(TextureRegionSource source) { RegionSource() = std::move(source); }

void PaintCameraTargets(bool on) {
  engine::Camera::SetTargetPainter(on ? engine::Camera::TargetPainter(PaintCameraTarget) : nullptr);
}

namespace {

// A JPEG file as an opaque surface; null when it cannot be read.
cairo_surface_t* JpegSurface(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = engine::ReadWholeFile(file);
  if (!bytes) return nullptr;
  const std::optional<codec::RgbImage> rgb = codec::DecodeJpeg(*bytes);
  if (!rgb) return nullptr;
  const int w = rgb->width, h = rgb->height;
  cairo_surface_t* surface = Cairo().image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (Cairo().surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    Cairo().surface_destroy(surface);
    return nullptr;
  }
  Cairo().surface_flush(surface);
  unsigned char* data = Cairo().image_surface_get_data(surface);
  const int stride = Cairo().image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &rgb->pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 3];
    auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      out[x] = 0xFF000000u | static_cast<uint32_t>(row[x * 3]) << 16 | static_cast<uint32_t>(row[x * 3 + 1]) << 8 | row[x * 3 + 2];
  }
  Cairo().surface_mark_dirty(surface);
  return surface;
}


// A picture file (PNG or JPEG) read once per run (none when it cannot be read).
cairo_surface_t* PictureFile(const std::filesystem::path& file) {
  static std::map<std::filesystem::path, std::shared_ptr<cairo_surface_t>> read;
  auto it = read.find(file);
  if (it == read.end()) {
    const std::string ext = file.extension().string();
    cairo_surface_t* picture = ext == ".jpg" || ext == ".jpeg" ? JpegSurface(file)
                                                               : Cairo().image_surface_create_from_png(file.c_str());
    std::shared_ptr<cairo_surface_t> surface(picture, [](cairo_surface_t* s) {
      if (s) Cairo().surface_destroy(s);
    });
    if (!surface || Cairo().surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
    it = read.emplace(file, std::move(surface)).first;
  }
  return it->second.get();
}

void Overlay(const Canvas& cv, const OverlayBox& o) {
  Cairo().save(cv.cr);
  if (cairo_surface_t* picture = o.image.empty() ? nullptr : PictureFile(o.image)) {
    const int w = Cairo().image_surface_get_width(picture), h = Cairo().image_surface_get_height(picture);
    if (w > 0 && h > 0 && o.rect.width > 0 && o.rect.height > 0) {
      Cairo().save(cv.cr);
      Cairo().rectangle(cv.cr, o.rect.x, o.rect.y, o.rect.width, o.rect.height);
      Cairo().clip(cv.cr);
      Cairo().translate(cv.cr, o.rect.x, o.rect.y);
      Cairo().scale(cv.cr, o.rect.width / w, o.rect.height / h);
      Cairo().set_source_surface(cv.cr, picture, 0, 0);
      Cairo().paint(cv.cr);
      Cairo().restore(cv.cr);
    }
  }
  Cairo().rectangle(cv.cr, o.rect.x, o.rect.y, o.rect.width, o.rect.height);
  if (o.a > 0) {
    Cairo().set_source_rgba(cv.cr, o.r, o.g, o.b, o.a);
    Cairo().fill_preserve(cv.cr);
  }
  if (o.outline) {
    Cairo().set_source_rgba(cv.cr, 0.2, 0.2, 0.2, 1);
    Cairo().set_line_width(cv.cr, 1);
    Cairo().stroke(cv.cr);
  } else {
    Cairo().new_path(cv.cr);
  }
  if (!o.text.empty()) {
    Cairo().rectangle(cv.cr, o.rect.x, o.rect.y, o.rect.width, o.rect.height);
    Cairo().clip(cv.cr);
    Cairo().select_font_face(cv.cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const double size = o.fontPixels > 0 ? o.fontPixels : std::clamp(o.rect.height * 0.6, 8.0, 28.0);
    Cairo().set_font_size(cv.cr, size);
    cairo_text_extents_t ext;
    Cairo().text_extents(cv.cr, o.text.c_str(), &ext);
    const double lum = Color(static_cast<float>(o.r), static_cast<float>(o.g), static_cast<float>(o.b)).grayscale();
    const double ink = o.a > 0 && lum < 0.5 ? 1.0 : 0.0;
    Cairo().set_source_rgba(cv.cr, ink, ink, ink, 1);
    const double x = o.align == OverlayBox::Align::Left    ? 2.0
                     : o.align == OverlayBox::Align::Right ? std::max(2.0, o.rect.width - ext.x_advance - 2)
                                                           : std::max(2.0, (o.rect.width - ext.x_advance) / 2);
    Cairo().move_to(cv.cr, o.rect.x + x,
                  o.rect.y + (o.rect.height + size * 0.7) / 2);
    Cairo().show_text(cv.cr, o.text.c_str());
  }
  Cairo().restore(cv.cr);
}

}  // namespace

std::vector<std::string> ObjectsWithoutModel(const std::vector<engine::GameObject*>& roots) {
  // Which objects show is all it asks; what a tap reaches it does not. Only tappable scene
  // objects and what lies below them can be one without a model.
  const std::vector<UIElement> elements = CollectAll(roots, uikit::TapTests::Skip, uikit::Below::Colliders);
  const std::vector<Place> drawn = DrawOrder(elements, uikit::CamerasInDrawingOrder());
  std::vector<std::string> paths;
  for (const UIElement* e : WithoutModel(elements, drawn)) paths.push_back(e->path);
  return paths;
}

std::vector<std::string> ObjectsWithoutPicture(const std::vector<engine::GameObject*>& roots) {
  return ObjectsWithoutPicture(CollectAll(roots, uikit::TapTests::Skip, uikit::Below::All));
}

std::vector<std::string> ObjectsWithoutPicture(const std::vector<UIElement>& elements) {
  const std::vector<engine::Camera*> cameras = uikit::CamerasInDrawingOrder();
  const engine::Camera* ui = MainUICamera();
  const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  // Those found are put in the drawing order, not all that is drawn: nearly every element has its picture.
  std::vector<Place> found;
  for (const UIElement& e : elements) {
    if (!(e.widget || !e.renderer.empty()) || !e.drawn) continue;
    if (e.widget ? !TextureWithoutPicture(e) : !MaterialWithoutPicture(e)) continue;
    if (e.alpha <= 0.01f) continue;
    // What the player can see of it: inside the screen, its camera's view and its clipping panels.
    engine::Rect seen = e.screenRect.Intersect(screen);
    if (e.camera) seen = seen.Intersect(e.camera->pixelRect());
    if (e.clipped) seen = seen.Intersect(e.visibleArea);
    if (seen.width >= 4 && seen.height >= 4) found.push_back({PassOf(e, cameras, ui), &e});
  }
  SortByDrawing(found);
  std::vector<std::string> paths;
  for (const Place& p : found) paths.push_back(p.e->path);
  return paths;
}

bool RenderPng(const std::vector<engine::GameObject*>& roots, const std::filesystem::path& file,
               const RenderOptions& options) {
  const int width = options.width > 0 ? options.width : engine::Screen::width();
  const int height = options.height > 0 ? options.height : engine::Screen::height();
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    engine::Debug::LogError("snapshot " + file.string() + ": no picture of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels");
    return false;
  }
  if (!OpenCairo()) return false;
  ReleaseFontCachesAtExit();
  const std::vector<UIElement> elements = CollectAll(roots);
  const std::vector<engine::Camera*> cameras = uikit::CamerasInDrawingOrder();
  const std::vector<Place> drawn = DrawOrder(elements, cameras);

  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      Cairo().image_surface_create(CAIRO_FORMAT_ARGB32, width, height), Cairo().surface_destroy);
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(Cairo().create(surface.get()), Cairo().destroy);
  Canvas cv{cr.get(), height};
  cv.Source(kBackground);
  Cairo().paint(cv.cr);
  // Each camera on the screen in turn: it clears its viewport, then draws what it sees.
  auto next = drawn.begin();
  for (size_t pass = 0; pass <= cameras.size(); ++pass) {
    Color fill;
    if (pass < cameras.size() && !cameras[pass]->targetTexture && Clears(*cameras[pass], fill)) {
      cv.Source(fill);
      cv.Box(cameras[pass]->pixelRect());
      Cairo().fill(cv.cr);
    }
    for (; next != drawn.end() && next->pass == pass; ++next) Widget(cv, *next->e);
  }
  // A tappable scene object with nothing to draw it by (its model is art the client lacks) is named where it stands.
  for (const UIElement* e : WithoutModel(elements, drawn)) Placeholder(cv, *e);
  for (const UIElement& e : elements)
    if (e.hasCollider) Collider(cv, e);
  for (const CameraOutline& c : options.cameras) Camera(cv, c);
  for (const OverlayBox& o : options.overlays) Overlay(cv, o);
  Cairo().surface_flush(surface.get());

  std::string png;
  cairo_status_t status = Cairo().surface_write_to_png_stream(surface.get(), AppendPng, &png);
  if (Cairo().status(cv.cr) != CAIRO_STATUS_SUCCESS || status != CAIRO_STATUS_SUCCESS) {
    engine::Debug::LogError("snapshot " + file.string() + ": cannot draw the picture (" +
                            Cairo().status_to_string(status != CAIRO_STATUS_SUCCESS ? status : Cairo().status(cv.cr)) +
                            ")");
    return false;
  }
  return engine::WriteFileAtomically(file, png);
}

}  // namespace snapshot
