#pragma once
// The text printer of the rich label: measures, wraps and prints text with
// inline markup and emoticon codes on the engine's dynamic font. Glyph quads
// go into the caller's vertex, UV and colour lists as the kit's printer
// emits them; an emoticon "#name#" (a sprite of the face atlas) leaves four
// invisible placeholder vertices there and a placement record (FaceSyn) for
// the label's emoticon overlay.
//
// Markup: [rrggbb] pushes a colour (keeping the alpha of the one below), [-]
// pops it, [b] [i] [u] [s] and [/b] [/i] [/u] [/s] switch bold, italic,
// underline and strike-through, [sub] [sup] and [/sub] [/sup] the script.
// Tags are lower case, hexadecimal digits either case; anything else is text.
//
// One printer for all labels: a caller sets the settings, calls Update() and
// then one operation, on the main thread. Texts are UTF-8; the positions the
// caret operations give are UTF-16 units of the text.
//
//   RichText::dynamicFont = font; RichText::fontSize = 24; RichText::faceAtlas = faces;
//   RichText::rectWidth = 300; RichText::Update();
//   std::string wrapped;
//   RichText::WrapText(text, wrapped);
//   std::vector<FaceSyn> faces = RichText::Print(wrapped, &verts, &uvs, &cols);
#include <string>
#include <string_view>
#include <vector>

#include "engine/font.h"
#include "engine/math.h"
#include "uikit/ui_atlas.h"

// One glyph in printer space: quad corners from the pen (v0 top left, v1
// bottom right), UV corners, pen advance.
struct GlyphInfo {
  engine::Vector2 v0, v1;
  engine::Vector2 u0, u1;
  float advance = 0;
  int channel = 0;
  bool rotatedUVs = false;
};

// One emoticon of the face atlas.
class AtlasSymbol {
 public:
  std::string sequence;    // the name between the two "#", once found
  std::string spriteName;  // the sprite to look up

  // Looks the sprite up once; whether it was found.
  bool Validate(const uikit::UIAtlas* atlas);
  void MarkAsChanged() { mIsValid = false; }

  int length() {
    if (mLength == 0) mLength = static_cast<int>(sequence.size());
    return mLength;
  }
  int offsetX() const { return mOffsetX; }
  int offsetY() const { return mOffsetY; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  int advance() const { return mAdvance; }
  engine::Rect uvRect() const { return mUV; }

 private:
  const uikit::UISpriteData* mSprite = nullptr;
  bool mIsValid = false;
  int mLength = 0;
  int mOffsetX = 0, mOffsetY = 0, mWidth = 0, mHeight = 0, mAdvance = 0;
  engine::Rect mUV;
};

// Where one printed emoticon stands.
struct FaceSyn {
  std::string faceName;
  // The vertex of the first placeholder in the caller's list.
  int index = 0;
  // Bottom left, top left, top right, bottom right, in printer space.
  std::vector<engine::Vector3> poses;
};

enum class SymbolStyle { None = 0, Uncolored = 1, Colored = 2 };
enum class ParseSymbolRet { None = 1, FontStyle = 2, AtlasSprite = 3 };
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class RichText {
 public:
  // ---- settings ----
  static inline engine::Font* dynamicFont = nullptr;
  static inline GlyphInfo glyph;
  static inline int fontSize = 16;
  static inline float fontScale = 1.0f;
  static inline float pixelDensity = 1.0f;
  static inline engine::FontStyle fontStyle = engine::FontStyle::Normal;
  static inline TextAlignment alignment = TextAlignment::Left;
  static inline engine::Color tint = engine::Color::white();
  static inline int rectWidth = 1000000;
  static inline int rectHeight = 1000000;
  static inline int maxLines = 0;
  static inline bool gradient = false;
  static inline engine::Color gradientBottom = engine::Color::white();
  static inline engine::Color gradientTop = engine::Color::white();
  static inline bool encoding = false;
  static inline float spacingX = 0;
  static inline float spacingY = 0;
  static inline bool premultiply = false;
  static inline SymbolStyle symbolStyle = SymbolStyle::None;
  static inline const uikit::UIAtlas* faceAtlas = nullptr;

  // ---- derived by Update ----
  static inline int finalSize = 0;
  static inline float finalSpacingX = 0;
  static inline float finalLineHeight = 0;
  static inline float baseline = 0;

  // Every setting back to its default (tests; one caller after another).
  static void ResetSettings();

  static void Update() { Update(true); }
  static void Update(bool request);
  static void Prepare(std::string_view text);
  static void RequestCharactersInTexture(engine::Font* font, std::string_view text);

  static float GetGlyphWidth(char32_t ch, char32_t prev = 0);
  // The shared record, or null when the font has no glyph for `ch`.
  static GlyphInfo* GetGlyph(char32_t ch, char32_t prev = 0);

  // A fresh lookup each time; the result lives until the next lookup.
  static AtlasSymbol* GetAtlasSymbol(std::string_view spriteName);
  static AtlasSymbol* MatchSymbol(std::string_view text, size_t index, size_t textLength);

  static engine::Color ParseColor(std::string_view text, size_t offset);
  static std::string EncodeColor(engine::Color c);

  // The markup at byte `index`, which moves past it.
  static ParseSymbolRet ParseSymbol(std::string_view text, size_t& index, AtlasSymbol** symbol);
  static ParseSymbolRet ParseSymbol(std::string_view text, size_t& index, std::vector<engine::Color>* colors,
                                    bool premultiply, int& sub, bool& bold, bool& italic, bool& underline,
                                    bool& strike, AtlasSymbol** atlasSymbol);
  // Bracket markup removed; emoticon codes stay.
  static std::string StripSymbols(std::string_view text);

  static engine::Vector2 CalculatePrintedSize(std::string_view text);
  // Word wrapping into the rectangle and the line limit; whether all of it fits.
  static bool WrapText(std::string_view text, std::string& finalText);
  static int CalculateOffsetToFit(std::string_view text);
  static std::string GetEndOfLineThatFits(std::string_view text);

  // Quads for wrapped text; absent lists receive nothing.
  static std::vector<FaceSyn> Print(std::string_view text, std::vector<engine::Vector3>* verts,
                                    std::vector<engine::Vector2>* uvs, std::vector<engine::Color>* cols,
                                    const uikit::UIAtlas* symAtlas = nullptr);
  // Shifts the vertices from `indexOffset` on: one printed line `offset` wide.
  static void Align(std::vector<engine::Vector3>& verts, size_t indexOffset, float offset);

  // A caret position before each character (with its UTF-16 index).
  static void PrintCharacterPositions(std::string_view text, std::vector<engine::Vector3>& verts,
                                      std::vector<int>& indices);
  static int GetClosestCharacter(const std::vector<engine::Vector3>& verts, engine::Vector2 pos);
  // `start` and `end` are UTF-16 indexes; the caret stands at `end`.
  static void PrintCaretAndSelection(std::string_view text, int start, int end,
                                     std::vector<engine::Vector3>* caret, std::vector<engine::Vector3>* highlight);
  static void EndLine(std::string& builder);

 private:
  static inline std::vector<engine::Color> mColors;
  static inline std::vector<float> mSizes;
  static inline engine::CharacterInfo mTempChar;
  static inline engine::Color s_c0, s_c1;
  static constexpr engine::Color mInvisible{0, 0, 0, 0};
  static constexpr float mBoldOffset[8] = {-0.5f, 0, 0.5f, 0, 0, -0.5f, 0, 0.5f};
  static inline AtlasSymbol m_AtlasSymbol;
  static inline bool useSymbols = false;

  static bool ReadGlyph(char32_t ch);
};
