/*
 * Places glyph cells in a square texture and turns their places into UV rectangles. Measure gets a
 * glyph's box from character and size alone, and CellOf rounds it to whole pixels for packing. A
 * request first uses the room left on shelf_ and goes to Rebuild only when a glyph finds none.
 * glyphs_, side_ and shelf_ describe one packing and have to change together; the listeners are
 * called after all three are up to date.
 */
#include "engine/font.h"

#include <algorithm>

#include "engine/debug.h"
#include "engine/shader.h"
#include "utf16/utf16.h"

namespace engine {
namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000; }

}  // namespace

Font::Font(std::string name, int size) : Asset(std::move(name)), fontSize(size) {}

// A copy is a new font with the same metrics and an empty texture of its own.
Font::Font(const Font& other) : Asset(other), fontSize(other.fontSize), dynamic(other.dynamic) {}

Font::~Font() = default;

bool Font::IsFullWidth(char32_t c) {
  // Most text is below the first wide block: one test instead of twelve.
  if (c < 0x1100) return false;
  // The halfwidth forms from U+FF61 to U+FFDF fall between two of these ranges and so advance by
  // half a size.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Fills a row from the left, then starts the next above its tallest cell. With side 256 and 40 px
// cells, x runs 0, 41 and on to 205; the seventh cell (246 + 40 > 256) goes to y = 41. On false
// the shelf may already have moved to a new row, so a caller must not go on placing with it.
bool Font::Shelf::Place(int w, int hh, int& out_x, int& out_y) {
  if (w > side || hh > side) return false;
  if (x + w > side) {
    y += h + 1;
    x = 0;
    h = 0;
  }
  if (y + hh > side) return false;
  out_x = x;
  out_y = y;
  x += w + 1;
  h = std::max(h, hh);
  return true;
}

CharacterInfo Font::Measure(char32_t c, int size, FontStyle style) {
  CharacterInfo info;
  info.index = static_cast<int>(c);
  info.size = size;
  info.style = style;
  info.width = Advance(c, static_cast<float>(size));
  const float ascent = static_cast<float>(Ascent(size));
  const float descent = static_cast<float>(size) - ascent;
  // At size 24 the ascent is 20, the descent 4 and the bar 2 px thick, so "_" lies at y = -4 and
  // "-" at 20 / 3 = 6. A blank keeps its advance but has an empty box.
  const float bar = static_cast<float>(std::max(1, size / 12));
  if (IsBlank(c)) {
    info.vert = {};
  } else if (c == '_') {
    info.vert = {0, -descent, info.width, bar};
  } else if (c == '-') {
    info.vert = {0, static_cast<float>(Ascent(size) / 3), info.width, bar};
  } else {
    info.vert = {0, -descent, info.width, static_cast<float>(size)};
  }
  return info;
}

void Font::CellOf(const Key& key, int& w, int& h, bool& flipped) {
  CharacterInfo m = Measure(std::get<0>(key), std::get<1>(key), std::get<2>(key));
  // Rounded up so that a half pixel still has room: "x" at size 15 measures 7.5 by 15, becomes 8
  // by 15 and is stored as 15 by 8.
  int iw = static_cast<int>(std::ceil(m.vert.width));
  int ih = static_cast<int>(std::ceil(m.vert.height));
  flipped = iw < ih;  // a glyph taller than wide lies down, so two halves share a square
  w = flipped ? ih : iw;
  h = flipped ? iw : ih;
}

bool Font::Pack(const std::vector<Key>& keys, int side, std::map<Key, Placed>& out, Shelf& shelf_out) {
  // Tall cells first, so rows waste little; ties in key order keep it deterministic.
  struct Cell {
    Key key;
    int w, h;
    bool flipped;
  };
  std::vector<Cell> cells;
  cells.reserve(keys.size());
  for (const Key& k : keys) {
    Cell c{k, 0, 0, false};
    CellOf(k, c.w, c.h, c.flipped);
    cells.push_back(c);
  }
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.h > b.h; });
  Shelf shelf;
  shelf.side = side;
  std::map<Key, Placed> placed;
  for (const Cell& c : cells) {
    Placed p;
    p.w = c.w;
    p.h = c.h;
    p.flipped = c.flipped;
    // A cell without area needs no place and stays at 0, 0. The outputs are written only once
    // every cell fits, so a failed try leaves the caller's values alone.
    if (c.w > 0 && c.h > 0 && !shelf.Place(c.w, c.h, p.x, p.y)) return false;
    placed.emplace(c.key, p);
  }
  out = std::move(placed);
  shelf_out = shelf;
  return true;
}

void Font::RequestCharactersInTexture(std::string_view characters, int size, FontStyle style) {
  if (size == 0) size = fontSize;
  if (size < 1 || !dynamic) return;
  ++request_;
  Shelf shelf = shelf_;
  std::vector<Key> missing;
  bool too_large = false;
  for (size_t i = 0; i < characters.size();) {
    char32_t c = utf16::DecodeUtf8(characters, i);
    if (!HasCharacter(c)) continue;
    Key key{c, size, style};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
      // This mark is what keeps the glyph when a full texture drops older ones.
      it->second.last_request = request_;
      continue;
    }
    if (std::find(missing.begin(), missing.end(), key) != missing.end()) continue;
    Placed p;
    CellOf(key, p.w, p.h, p.flipped);
    p.last_request = request_;
    if (p.w > kMaxTextureSize || p.h > kMaxTextureSize) {
      if (!too_large)
        Debug::LogWarning("Font '" + name() + "': a glyph of size " + std::to_string(size) +
                          " is larger than the glyph texture can be");
      too_large = true;
      continue;
    }
    // After the first glyph without room the shelf is not tried again, since Rebuild packs
    // everything anew. Blanks still go straight into glyphs_.
    if (p.w > 0 && p.h > 0 && (!missing.empty() || !shelf.Place(p.w, p.h, p.x, p.y))) {
      missing.push_back(key);
      continue;
    }
    glyphs_.emplace(key, p);
  }
  shelf_ = shelf;
  if (missing.empty()) return;
  std::vector<Key> wanted;
  wanted.reserve(glyphs_.size() + missing.size());
  for (const auto& [k, p] : glyphs_) wanted.push_back(k);
  wanted.insert(wanted.end(), missing.begin(), missing.end());
  Rebuild(std::move(wanted));
}

void Font::Rebuild(std::vector<Key> wanted) {
  std::map<Key, Placed> packed;
  Shelf shelf;
  int side = side_;
  bool fits = Pack(wanted, side, packed, shelf);
  while (!fits && side < kMaxTextureSize) {
    side *= 2;
    fits = Pack(wanted, side, packed, shelf);
  }
  if (!fits) {
    // Even the largest texture cannot hold everything: keep what this request asked for.
    std::vector<Key> recent;
    // Keeps the keys that are new or were asked for again in this request. Cells larger than the
    // largest texture were refused earlier, so one key alone always fits and dropping from the end
    // leaves at least one.
    for (const Key& k : wanted) {
      auto it = glyphs_.find(k);
      if (it == glyphs_.end() || it->second.last_request == request_) recent.push_back(k);
    }
    while (!recent.empty() && !Pack(recent, side, packed, shelf)) recent.pop_back();
    Debug::LogWarning("Font '" + name() + "': the glyph texture is full; glyphs of earlier texts were dropped");
  }
  for (auto& [k, p] : packed) {
    // Pack leaves last_request at 0, so the old marks are carried over here, while glyphs_ still
    // holds the previous entries.
    auto old = glyphs_.find(k);
    p.last_request = old == glyphs_.end() ? request_ : old->second.last_request;
  }
  glyphs_ = std::move(packed);
  side_ = side;
  shelf_ = shelf;
  // A texture not made yet needs no resize, because texture() creates it at side_.
  if (Texture2D* t = texture_.get(); t && (t->width() != side_ || t->height() != side_)) t->Resize(side_, side_);
  ++rebuild_count_;
  auto listeners = listeners_;  // a listener may remove itself
  for (auto& [id, fn] : listeners)
    if (fn) fn(this);
}

// On false, info is left as it was. Reading does not renew last_request, so only another request
// keeps a glyph from being dropped.
bool Font::GetCharacterInfo(char32_t c, CharacterInfo& info, int size, FontStyle style) const {
  if (size == 0) size = fontSize;
  if (!HasCharacter(c)) return false;
  auto it = glyphs_.find(Key{c, size, style});
  if (it == glyphs_.end()) return false;
  info = Measure(c, size, style);
  const Placed& p = it->second;
  float s = static_cast<float>(side_);
  // A turned 20 px "a" covers 20 by 10 pixels: its uv width is 20 / 256 = 0.078, and half that
  // once the side is 512.
  info.uv = {p.x / s, p.y / s, p.w / s, p.h / s};
  info.flipped = p.flipped;
  return true;
}

Texture2D* Font::texture() const {
  if (!texture_) {
    Texture2D* t = Texture2D::Create(side_, side_, TextureFormat::Alpha8, false);
    t->set_name("Font Texture");
    texture_ = t;
  }
  return texture_.get();
}

Material* Font::material() const {
  if (!material_) {
    Material* m = Material::Create(Shader::Find(kShaderName));
    m->set_name("Font Material");
    // Rebuild resizes this texture in place, so the material needs no new one after a rebuild.
    m->set_mainTexture(texture());
    material_ = m;
  }
  return material_.get();
}

uint64_t Font::AddTextureRebuiltListener(TextureRebuilt listener) {
  if (!listener) return 0;
  uint64_t id = next_listener_++;
  // Ids start at 1 and only rise, so 0 can stand for no listener and the end is the right hint.
  listeners_.emplace_hint(listeners_.end(), id, std::move(listener));
  return id;
}

void Font::RemoveTextureRebuiltListener(uint64_t id) {
  listeners_.erase(id);
}

void Font::DestroyNow() {
  listeners_.clear();
  // The texture and the material go with the font. Either may be null here, as both are made on
  // first use.
  if (Texture2D* t = texture_.get()) Object::DestroyImmediate(t);
  if (Material* m = material_.get()) Object::DestroyImmediate(m);
  Asset::DestroyNow();
}

}  // namespace engine
