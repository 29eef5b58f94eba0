#pragma once
// A dynamic (true-type) font on fixed metrics, the ones the kit's label
// layout measures with: a full-width (CJK) character is one pixel size wide,
// any other character half of it; every glyph box is one size tall, its
// baseline Ascent(size) above the bottom. The ink of "_" and "-" is a thin bar
// (at the bottom, and at mid height above the baseline) so that underlines and
// strike-throughs drawn from them look like lines.
//
// As on the device, glyphs live in the font's texture only once requested:
// RequestCharactersInTexture(text, size, style) makes them available, then
// GetCharacterInfo answers their vertex and UV rectangles. Glyphs are packed
// in rows from the bottom left with one pixel between them; a half-width
// glyph is stored turned a quarter (flipped), so that two share the square of a
// full-width one. When a request does not fit, the texture doubles (up to
// kMaxTextureSize) and every glyph is packed again: UVs read before are stale,
// and the texture-rebuilt listeners are told. Nothing is rasterised.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/assets.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// One glyph at one size and style.
struct CharacterInfo {
  int index = 0;  // the character (code point)
  int size = 0;   // pixel size it was made at
  FontStyle style = FontStyle::Normal;
  // The ink from the pen position on the baseline: x to x + width, y (bottom)
  // to y + height (top), in pixels.
  Rect vert;
  // Where the glyph lies in the font texture, in texture coordinates from the
  // bottom left (a flipped glyph's rectangle is the turned one).
  Rect uv;
  // Pen advance in pixels.
  float width = 0;
  bool flipped = false;

  float advance() const { return width; }
  float minX() const { return vert.xMin(); }
  float maxX() const { return vert.xMax(); }
  float minY() const { return vert.yMin(); }
  float maxY() const { return vert.yMax(); }
};

class Font final : public Asset {
 public:
  static constexpr int kInitialTextureSize = 256;
  static constexpr int kMaxTextureSize = 2048;
  static constexpr const char* kShaderName = "GUI/Text Shader";

  explicit Font(std::string name, int fontSize = 16);
  Font(const Font& other);
  ~Font() override;
  // A run-time font owned by the asset store.
  static Font* Create(std::string name, int fontSize = 16) {
    return Assets::Create<Font>(std::move(name), fontSize);
  }

  // The size a request of size 0 uses.
  int fontSize;
  bool dynamic = true;

  // The metrics every text measurement shares.
  static bool IsFullWidth(char32_t c);
  static float Advance(char32_t c, float size) { return IsFullWidth(c) ? size : size * 0.5f; }
  // Pixels of the glyph box above the baseline (the rest, size - Ascent, lies below).
  static int Ascent(int size) { return size - size / 5; }
  // The glyph of `c` at `size` without its place in a texture (uv empty).
  static CharacterInfo Measure(char32_t c, int size, FontStyle style = FontStyle::Normal);

  // Characters below U+0020 have no glyph; every other character has one.
  bool HasCharacter(char32_t c) const { return c >= 0x20; }
  // Makes the glyphs of `characters` (UTF-8) available at `size` and `style`.
  void RequestCharactersInTexture(std::string_view characters, int size = 0, FontStyle style = FontStyle::Normal);
  // False for a glyph not requested (or dropped by a rebuild), or one the font lacks.
  bool GetCharacterInfo(char32_t c, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal) const;

  // The glyph texture and the material text is drawn with (made on first use).
  Texture2D* texture() const;
  Material* material() const;
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }
  int rebuildCount() const { return rebuild_count_; }

  // Told after the texture was rebuilt (the glyphs' UVs changed).
  using TextureRebuilt = std::function<void(Font*)>;
  uint64_t AddTextureRebuiltListener(TextureRebuilt listener);
  void RemoveTextureRebuiltListener(uint64_t id);
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  using Key = std::tuple<char32_t, int, FontStyle>;
  struct Placed {
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the texture
    bool flipped = false;
    uint64_t last_request = 0;
  };
  // Pixel size of a glyph's cell in the texture (turned for half-width glyphs).
  static void CellOf(const Key& key, int& w, int& h, bool& flipped);
  // Where the next cell goes: rows from the bottom left, one pixel apart.
  struct Shelf {
    int side = kInitialTextureSize;
    int x = 0, y = 0, h = 0;
    bool Place(int w, int h, int& out_x, int& out_y);
  };
  // Packs `keys` into a square texture of `side`; false when they do not fit.
  static bool Pack(const std::vector<Key>& keys, int side, std::map<Key, Placed>& out, Shelf& shelf);
  void Rebuild(std::vector<Key> wanted);
  void DestroyNow() override;

  std::map<Key, Placed> glyphs_;
  int side_ = kInitialTextureSize;
  Shelf shelf_;
  uint64_t request_ = 0;
  int rebuild_count_ = 0;
  mutable Ref<Texture2D> texture_;
  mutable Ref<Material> material_;
  // By id, so that each of many labels leaves without a walk over the others.
  std::map<uint64_t, TextureRebuilt> listeners_;
  uint64_t next_listener_ = 1;
};

}  // namespace engine
