/*
 * Turns marked-up UTF-8 text into sizes, wrapped strings, quads and caret positions by walking it
 * one item at a time: a tag, an emoticon code or a character. ParseSymbol recognises the first
 * two, and ReadGlyph measures characters through the dynamic font. The settings are static, and
 * Update() must turn them into the final sizes and the baseline before an operation runs. The
 * scratch state is static too, so a returned glyph or symbol pointer shows just the latest lookup.
 * Print breaks lines at '\n' alone, which is why WrapText comes before it.
 */
#include "widgets/richtext/rich_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/color32.h"
#include "engine/rounding.h"
#include "engine/texture.h"
#include "uikit/ui_math.h"
#include "utf16/utf16.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Colours go to the mesh as bytes.
Color AsBytes(Color c) { return engine::Color32::FromColor(c).ToColor(); }

// A character that is no hexadecimal digit reads as 15 instead of failing; ParseSymbol finds such
// characters afterwards by writing the colour back and comparing.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return 10 + (c - 'a');
  if (c >= 'A' && c <= 'F') return 10 + (c - 'A');
  return 15;
}

char32_t Decode(std::string_view text, size_t& i) { return utf16::DecodeUtf8(text, i); }

// UTF-16 units of one code point.
int Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

void AddQuad(std::vector<Vector3>& v, float x0, float y0, float x1, float y1) {
  v.emplace_back(x0, y0, 0);
  v.emplace_back(x0, y1, 0);
  v.emplace_back(x1, y1, 0);
  v.emplace_back(x1, y0, 0);
}

}  // namespace

// ---- AtlasSymbol ----

bool AtlasSymbol::Validate(const uikit::UIAtlas* atlas) {
  if (!atlas) return false;
  // mIsValid is set at the very end, so a failed lookup is tried again on the next call, while a
  // good one is kept until MarkAsChanged().
  if (mIsValid) return mSprite != nullptr;
  if (spriteName.empty()) return false;
  mSprite = atlas->GetSprite(spriteName);
  if (!mSprite) return false;
  engine::Texture* tex = atlas->texture();
  // The pixel rectangle can become UVs only with the texture's size, so a sprite without a texture
  // counts as not found.
  if (!tex) {
    mSprite = nullptr;
    return false;
  }
  const engine::Rect pixels(static_cast<float>(mSprite->x), static_cast<float>(mSprite->y),
                            static_cast<float>(mSprite->width), static_cast<float>(mSprite->height));
  mUV = uikit::UIMath::ConvertToTexCoords(pixels, tex->width(), tex->height());
  mOffsetX = mSprite->paddingLeft;
  mOffsetY = mSprite->paddingTop;
  mWidth = mSprite->width;
  mHeight = mSprite->height;
  // The pen also crosses the paddings: 2 and 3 around a sprite 20 wide advance it by 25.
  mAdvance = mSprite->paddingLeft + mSprite->width + mSprite->paddingRight;
  mIsValid = true;
  return true;
}

// ---- settings and glyphs ----

void RichText::ResetSettings() {
  dynamicFont = nullptr;
  glyph = {};
  fontSize = 16;
  fontScale = 1.0f;
  pixelDensity = 1.0f;
  fontStyle = engine::FontStyle::Normal;
  alignment = TextAlignment::Left;
  tint = Color::white();
  rectWidth = 1000000;
  rectHeight = 1000000;
  maxLines = 0;
  gradient = false;
  gradientBottom = Color::white();
  gradientTop = Color::white();
  encoding = false;
  spacingX = 0;
  spacingY = 0;
  premultiply = false;
  symbolStyle = SymbolStyle::None;
  faceAtlas = nullptr;
  // The derived values are cleared, not computed: until Update() runs again finalLineHeight is 0,
  // and WrapText returns false.
  finalSize = 0;
  finalSpacingX = 0;
  finalLineHeight = 0;
  baseline = 0;
}

void RichText::Update(bool request) {
  // Glyphs are requested at this size and scaled back by pixelDensity when read. Size 24 at
  // density 0.5 asks for 48, and a glyph 30 wide there then counts as 15.
  finalSize = engine::RoundHalfAwayFromZeroToInt(static_cast<float>(fontSize) / pixelDensity);
  finalSpacingX = spacingX * fontScale;
  finalLineHeight = (static_cast<float>(fontSize) + spacingY) * fontScale;
  // Without a request the sizes are refreshed but the baseline keeps its earlier value.
  if (!request || !dynamicFont) return;
  // The bracket is measured for the baseline below; '_' and '-' are the glyphs Print stretches
  // into underlines and strike-throughs, and Prepare() requests them only if the text contains
  // them.
  dynamicFont->RequestCharactersInTexture(")_-", finalSize, fontStyle);
  if (!dynamicFont->GetCharacterInfo(')', mTempChar, finalSize, fontStyle)) {
    dynamicFont->RequestCharactersInTexture("A", finalSize, fontStyle);
    if (!dynamicFont->GetCharacterInfo('A', mTempChar, finalSize, fontStyle)) {
      baseline = 0;
      return;
    }
  }
  const float yMax = mTempChar.vert.yMax();
  const float yMin = mTempChar.vert.yMin();
  // This equals (finalSize + yMax + yMin) / 2, which centres the bracket in the line. With size 20
  // and edges at 15 and -3 it is 16; after GetGlyph subtracts it the edges lie at -1 and -19,
  // inside a line from 0 to -20.
  baseline = engine::RoundHalfAwayFromZero(yMax + (static_cast<float>(finalSize) - yMax + yMin) * 0.5f);
}

void RichText::Prepare(std::string_view text) { RequestCharactersInTexture(dynamicFont, text); }

void RichText::RequestCharactersInTexture(engine::Font* font, std::string_view text) {
  if (font) font->RequestCharactersInTexture(text, finalSize, fontStyle);
}

// The result lands in the shared mTempChar. Size and style must still be the ones the glyph was
// requested with, because a dynamic font holds its glyphs per size and style.
bool RichText::ReadGlyph(char32_t ch) {
  return dynamicFont && dynamicFont->GetCharacterInfo(ch, mTempChar, finalSize, fontStyle);
}

float RichText::GetGlyphWidth(char32_t ch, char32_t /*prev*/) {
  // Zero stands for a missing glyph; the measuring loops then skip the character without adding
  // spacing.
  if (!ReadGlyph(ch)) return 0;
  return engine::RoundHalfAwayFromZero(mTempChar.width * fontScale * pixelDensity);
}

// Returns the address of the one shared record, which the next call overwrites. A caller that
// needs two glyphs at once must copy the first, as Print does before it fetches the dash.
GlyphInfo* RichText::GetGlyph(char32_t ch, char32_t /*prev*/) {
  if (!ReadGlyph(ch)) return nullptr;
  const engine::Rect& v = mTempChar.vert;
  const engine::Rect& uv = mTempChar.uv;
  glyph.v0.x = v.xMin();
  glyph.v1.x = glyph.v0.x + v.width;
  glyph.v0.y = v.yMax() - baseline;
  glyph.v1.y = glyph.v0.y - v.height;
  glyph.u0 = {uv.xMin(), uv.yMin()};
  glyph.u1 = {uv.x + uv.width, uv.y + uv.height};
  glyph.advance = mTempChar.width;
  glyph.channel = 0;
  glyph.rotatedUVs = mTempChar.flipped;
  const float p = fontScale * pixelDensity;
  if (p != 1) {
    glyph.v0 = glyph.v0 * p;
    glyph.v1 = glyph.v1 * p;
    glyph.advance *= p;
  }
  // Rounded like the result of GetGlyphWidth, so that printed text advances as it was measured.
  glyph.advance = engine::RoundHalfAwayFromZero(glyph.advance);
  return &glyph;
}

// ---- emoticons ----

AtlasSymbol* RichText::GetAtlasSymbol(std::string_view spriteName) {
  if (spriteName.empty() || !faceAtlas) return nullptr;
  // Starting from a blank symbol matters: Validate() would return early on a still valid one and
  // keep the previous sprite, and length() would keep the previous name's size.
  m_AtlasSymbol = AtlasSymbol();
  m_AtlasSymbol.spriteName = spriteName;
  if (!m_AtlasSymbol.Validate(faceAtlas)) return nullptr;
  m_AtlasSymbol.sequence = spriteName;
  return &m_AtlasSymbol;
}

// For "#smile#" at index 0 the closing '#' is at 6 and the name is the 5 bytes between. An empty
// name, an unknown sprite or a missing face atlas gives null, and the '#' is then ordinary text.
AtlasSymbol* RichText::MatchSymbol(std::string_view text, size_t index, size_t textLength) {
  textLength = std::min(textLength, text.size());
  if (index >= textLength || text[index] != '#') return nullptr;
  const size_t close = text.find('#', index + 1);
  if (close == std::string_view::npos || close >= textLength) return nullptr;
  return GetAtlasSymbol(text.substr(index + 1, close - index - 1));
}

// ---- markup ----

Color RichText::ParseColor(std::string_view text, size_t offset) {
  // Digits past the end of the text read as F, so a cut-off colour fills up towards white. "80"
  // gives 128 / 255, about 0.5.
  auto pair = [&](size_t i) {
    const int hi = offset + i < text.size() ? HexDigit(text[offset + i]) : 15;
    const int lo = offset + i + 1 < text.size() ? HexDigit(text[offset + i + 1]) : 15;
    return static_cast<float>((hi << 4) | lo) / 255.0f;
  };
  return {pair(0), pair(2), pair(4), 1};
}

std::string RichText::EncodeColor(Color c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(6, '0');
  const float channels[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    // Clamping keeps both digits inside kHex for channels outside 0 to 1. A channel made by
    // ParseColor rounds back to its own byte, which ParseSymbol relies on; alpha is not written.
    const int v = std::clamp(engine::RoundHalfAwayFromZeroToInt(channels[i] * 255.0f), 0, 255);
    out[static_cast<size_t>(2 * i)] = kHex[v >> 4];
    out[static_cast<size_t>(2 * i + 1)] = kHex[v & 15];
  }
  return out;
}

ParseSymbolRet RichText::ParseSymbol(std::string_view text, size_t& index, AtlasSymbol** symbol) {
  int sub = 0;
  bool bold = false, italic = false, underline = false, strike = false;
  // With no colour list and throwaway style flags this only recognises the markup and moves the
  // index, which is what measuring and wrapping need.
  return ParseSymbol(text, index, nullptr, false, sub, bold, italic, underline, strike, symbol);
}

ParseSymbolRet RichText::ParseSymbol(std::string_view text, size_t& index, std::vector<Color>* colors,
                                     bool premultiplied, int& sub, bool& bold, bool& italic, bool& underline,
                                     bool& strike, AtlasSymbol** atlasSymbol) {
  const size_t length = text.size();
  // Emoticon codes are tried before brackets. The symbol's length covers the name alone, so 2 is
  // added for the two '#' signs. The pointer refers to the shared m_AtlasSymbol and must be used
  // before the next lookup.
  if (AtlasSymbol* s = MatchSymbol(text, index, length)) {
    if (atlasSymbol) *atlasSymbol = s;
    index += static_cast<size_t>(s->length()) + 2;
    return ParseSymbolRet::AtlasSprite;
  }
  // The tags are tested from the shortest to the longest, each behind its own length check, so no
  // test reads past the end. The index moves only when a tag is recognised.
  if (index + 3 > length || text[index] != '[') return ParseSymbolRet::None;
  auto tag = [&](size_t n) { return text.substr(index, n); };

  if (text[index + 2] == ']') {
    if (text[index + 1] == '-') {
      // The bottom colour stays on the list, so back() remains valid after surplus [-] tags; those
      // are still consumed as markup.
      if (colors && colors->size() > 1) colors->pop_back();
      index += 3;
      return ParseSymbolRet::FontStyle;
    }
    const std::string_view t = tag(3);
    bool* flag = t == "[b]" ? &bold : t == "[i]" ? &italic : t == "[u]" ? &underline : t == "[s]" ? &strike : nullptr;
    if (flag) {
      *flag = true;
      index += 3;
      return ParseSymbolRet::FontStyle;
    }
  }
  if (index + 4 > length) return ParseSymbolRet::None;
  if (text[index + 3] == ']') {
    const std::string_view t = tag(4);
    bool* flag = t == "[/b]"   ? &bold
                 : t == "[/i]" ? &italic
                 : t == "[/u]" ? &underline
                 : t == "[/s]" ? &strike
                               : nullptr;
    if (flag) {
      *flag = false;
      index += 4;
      return ParseSymbolRet::FontStyle;
    }
  }
  if (index + 5 > length) return ParseSymbolRet::None;
  if (text[index + 4] == ']') {
    const std::string_view t = tag(5);
    if (t == "[sub]" || t == "[sup]") {
      // 1 lowers the script and 2 raises it; 0 is normal. There is no nesting: either closing tag
      // returns to normal.
      sub = t == "[sub]" ? 1 : 2;
      index += 5;
      return ParseSymbolRet::FontStyle;
    }
  }
  if (index + 6 > length) return ParseSymbolRet::None;
  if (text[index + 5] == ']') {
    const std::string_view t = tag(6);
    if (t == "[/sub]" || t == "[/sup]") {
      sub = 0;
      index += 6;
      return ParseSymbolRet::FontStyle;
    }
  }
  if (index + 8 > length || text[index + 7] != ']') return ParseSymbolRet::None;
  // ParseColor accepts anything, so the digits are checked by a round trip. "[ff8000]" writes back
  // as FF8000 and matches once upper-cased; "[gg0000]" also reads as FF0000, which differs from
  // GG0000, and stays text.
  Color c = ParseColor(text, index + 1);
  const std::string written = EncodeColor(c);
  for (size_t i = 0; i < 6; ++i) {
    char ch = text[index + 1 + i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != written[i]) return ParseSymbolRet::None;  // not a hexadecimal colour
  }
  if (colors) {
    // The six digits carry no alpha, so the colour below lends its own. The list must therefore
    // hold at least one colour, which Print ensures with its white base.
    c.a = colors->back().a;
    if (premultiplied && c.a != 1) c = Color::Lerp(mInvisible, c, c.a);
    colors->push_back(c);
  }
  index += 8;
  return ParseSymbolRet::FontStyle;
}

std::string RichText::StripSymbols(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size();) {
    // Only '[' is examined, which is how emoticon codes survive although ParseSymbol would accept
    // them.
    if (out[i] == '[') {
      size_t end = i;
      if (ParseSymbol(out, end, nullptr) != ParseSymbolRet::None && end > i) {
        out.erase(i, end - i);
        // The position stays put after an erase because the following text has moved into it; in
        // "[b][i]x" the second tag is now at the same index.
        continue;
      }
    }
    ++i;
  }
  return out;
}

// ---- measuring and wrapping ----

Vector2 RichText::CalculatePrintedSize(std::string_view text0) {
  if (text0.empty()) return {0, 0};
  std::string stripped;
  std::string_view text = text0;
  if (encoding) {
    stripped = StripSymbols(text0);
    text = stripped;
  }
  // The glyphs must be requested before the loop, since GetGlyphWidth only reads what the font
  // already has.
  Prepare(text);
  float x = 0, y = 0, maxX = 0;
  for (size_t i = 0; i < text.size();) {
    if (AtlasSymbol* s = MatchSymbol(text, i, text.size())) {
      x += finalSpacingX + static_cast<float>(s->advance()) * fontScale;
      i += static_cast<size_t>(s->length()) + 2;
      continue;
    }
    const char32_t ch = Decode(text, i);
    if (ch == '\n') {
      maxX = std::max(maxX, x);
      x = 0;
      y += finalLineHeight;
      continue;
    }
    // Other control characters take no room, here as in Print.
    if (ch < ' ') continue;
    const float w = GetGlyphWidth(ch);
    if (w != 0) x += w + finalSpacingX;
  }
  // The last line has no '\n' of its own, hence the extra line height. The width includes the
  // spacing after the last character: "ab" with glyphs 10 wide and spacing 1 measures 22.
  return {std::max(maxX, x), y + finalLineHeight};
}

void RichText::EndLine(std::string& builder) {
  // The space before a break becomes the break, so "word " turns into "word\n" and does not grow.
  // A builder holding a single space keeps it and gets the '\n' appended.
  if (builder.size() > 1 && builder.back() == ' ')
    builder.back() = '\n';
  else
    builder.push_back('\n');
}

bool RichText::WrapText(std::string_view text0, std::string& finalText) {
  if (rectWidth < 1 || rectHeight < 1 || finalLineHeight < 1) {
    finalText.clear();
    return false;
  }
  const float height = maxLines > 0 ? std::min(static_cast<float>(rectHeight), finalLineHeight * static_cast<float>(maxLines))
                                    : static_cast<float>(rectHeight);
  int lines = maxLines > 0 ? maxLines : 1000000;
  // The tighter of the line limit and the height wins: height 100 with lines of 24 gives 4. The
  // added 0.01 keeps an exact fit that divides to slightly under a whole number from losing its
  // last line.
  lines = static_cast<int>(std::floor(std::min(static_cast<float>(lines), height / finalLineHeight) + 0.01f));
  if (lines == 0) {
    finalText.clear();
    return false;
  }
  // Empty text is wrapped as one space, so a line still goes through the loop.
  const std::string_view text = text0.empty() ? std::string_view(" ") : text0;
  Prepare(text);

  std::string sb;
  sb.reserve(text.size() + 8);
  const size_t len = text.size();
  float remaining = static_cast<float>(rectWidth);
  // Text before `start` has been copied to sb or dropped as a space at a break; `offset` is the
  // item being read. The bytes between them are the unfinished word, which can still move to the
  // next line.
  size_t start = 0, offset = 0;
  int lineCount = 1;
  char32_t prev = 0;
  bool lineIsEmpty = true;

  while (offset < len) {
    size_t next = offset;
    const char32_t ch = Decode(text, next);
    if (ch == '\n') {
      // Leaving here keeps the text before the '\n': the copy after the loop still appends the
      // unfinished word.
      if (lineCount == lines) break;
      remaining = static_cast<float>(rectWidth);
      if (start < offset)
        sb.append(text.substr(start, next - start));
      else
        sb.push_back('\n');
      lineIsEmpty = true;
      ++lineCount;
      start = next;
      prev = 0;
      offset = next;
      continue;
    }
    // A space completes the word, which is copied together with it before the space is measured.
    // If the space itself overflows, EndLine turns it into the line break.
    if (ch == ' ' && prev != ' ' && start < offset) {
      sb.append(text.substr(start, next - start));
      lineIsEmpty = false;
      start = next;
      prev = ' ';
    }
    // The item at `offset`: one character, or a whole emoticon code.
    size_t itemEnd = next;
    float width = 0;
    bool measured = false;
    if (encoding) {
      size_t i = offset;
      AtlasSymbol* symbol = nullptr;
      const ParseSymbolRet r = ParseSymbol(text, i, &symbol);
      if (r == ParseSymbolRet::FontStyle) {
        // Tags have no width, but `start` stays behind, so they are copied to the output with the
        // text around them and Print can still read them.
        offset = i;
        continue;
      }
      if (r == ParseSymbolRet::AtlasSprite) {
        width = finalSpacingX + static_cast<float>(symbol->advance()) * fontScale;
        itemEnd = i;
        measured = true;
      }
    }
    if (!measured) {
      const float w = GetGlyphWidth(ch);
      // A character without a glyph costs no width and also stays in the copied text.
      if (w == 0) {
        offset = next;
        continue;
      }
      width = finalSpacingX + w;
    }
    remaining -= width;
    if (remaining >= 0) {
      prev = ch;
      offset = itemEnd;
      continue;
    }
    if (lineIsEmpty || lineCount == lines) {
      // The first word of a line, or the last line: cut before this item.
      sb.append(text.substr(start, offset > start ? offset - start : 0));
      // The count is compared before it rises. On the last line it ends above the limit, so the
      // result is false, and `start` meets `offset` so that nothing more is copied.
      if (lineCount++ == lines) {
        start = offset;
        break;
      }
      EndLine(sb);
      lineIsEmpty = true;
      prev = 0;
      // A space at the cut is dropped and the new line begins empty. Another item opens the new
      // line with its width already spent: 12 out of 100 leaves 88.
      if (ch == ' ') {
        start = next;
        remaining = static_cast<float>(rectWidth);
      } else {
        start = offset;
        remaining = static_cast<float>(rectWidth) - width;
      }
      offset = itemEnd;
      continue;
    }
    // The word does not fit: it starts the next line.
    while (start < len && text[start] == ' ') ++start;
    lineIsEmpty = true;
    remaining = static_cast<float>(rectWidth);
    prev = 0;
    // Going back to the word's start measures it again on the new line. With glyphs 10 wide and a
    // width of 40, "aa bbb" overflows at the second b; "aa " becomes "aa\n" and reading resumes at
    // the first b.
    offset = start;
    ++lineCount;
    EndLine(sb);
  }
  if (start < offset) sb.append(text.substr(start, offset - start));
  finalText = std::move(sb);
  return offset == len || lineCount <= std::min(maxLines, lines);
}

// Finds where the longest tail of the text that fits the rectangle begins, by collecting widths
// forwards and spending rectWidth on them backwards.
int RichText::CalculateOffsetToFit(std::string_view text) {
  if (text.empty() || rectWidth < 1) return 0;
  Prepare(text);
  for (size_t i = 0; i < text.size();) {
    if (AtlasSymbol* s = MatchSymbol(text, i, text.size())) {
      mSizes.push_back(finalSpacingX + static_cast<float>(s->advance()) * fontScale);
      const size_t codeLength = static_cast<size_t>(s->length()) + 2;
      const int units = utf16::Length(text.substr(i, codeLength));
      // The first unit of an emoticon code carries the whole width and the others count zero, so
      // the code takes as many entries as it has UTF-16 units.
      for (int k = 1; k < units; ++k) mSizes.push_back(0);
      i += codeLength;
      continue;
    }
    const char32_t ch = Decode(text, i);
    const float w = GetGlyphWidth(ch);
    if (w != 0) mSizes.push_back(finalSpacingX + w);
  }
  float remaining = static_cast<float>(rectWidth);
  int currentCharacterIndex = static_cast<int>(mSizes.size());
  while (currentCharacterIndex > 0 && remaining > 0) remaining -= mSizes[static_cast<size_t>(--currentCharacterIndex)];
  mSizes.clear();
  // Going below zero means the last width taken did not fit. Four characters of 10 in a width of
  // 25 leave 15, 5 and -5 at index 1, so the answer is 2 and the last two fit.
  if (remaining < 0) ++currentCharacterIndex;
  return currentCharacterIndex;
}

std::string RichText::GetEndOfLineThatFits(std::string_view text) {
  return utf16::Substring(text, CalculateOffsetToFit(text));
}

// ---- printing ----

void RichText::Align(std::vector<Vector3>& verts, size_t indexOffset, float offset) {
  if (alignment == TextAlignment::Left) return;
  float padding = 0;
  if (alignment == TextAlignment::Right) {
    // A line wider than the rectangle gets no negative padding and begins at the left edge.
    padding = std::max(0.0f, static_cast<float>(rectWidth) - offset);
  } else {
    padding = std::max(0.0f, (static_cast<float>(rectWidth) - offset) * 0.5f);
    const bool oddFree = (engine::RoundHalfAwayFromZeroToInt(static_cast<float>(rectWidth) - offset) & 1) != 0;
    const bool oddWidth = (engine::RoundHalfAwayFromZeroToInt(static_cast<float>(rectWidth)) & 1) != 0;
    // At scale 1 this gives lines of whole widths in one rectangle the same half-pixel phase. In a
    // width of 300, a line of 120 is padded by 90, and one of 121 by 89.5 + 0.5, also 90.
    if (oddFree != oddWidth) padding += 0.5f / fontScale;
  }
  for (size_t i = indexOffset; i < verts.size(); ++i) verts[i].x += padding;
}

std::vector<FaceSyn> RichText::Print(std::string_view text, std::vector<Vector3>* verts, std::vector<Vector2>* uvs,
                                     std::vector<Color>* cols, const uikit::UIAtlas* /*symAtlas*/) {
  std::vector<FaceSyn> faces;
  if (text.empty()) return faces;
  Prepare(text);
  mColors.clear();
  // White is the neutral base under the markup colours: tint is multiplied with the top of the
  // list, so untagged text shows the plain tint.
  mColors.push_back(Color::white());
  float x = 0, y = 0;
  Color gb = tint * gradientBottom;
  Color gt = tint * gradientTop;
  Color uc = AsBytes(tint);
  const float sizePD = static_cast<float>(finalSize) * pixelDensity;
  int sub = 0;
  bool bold = false, italic = false, underline = false, strike = false;
  size_t indexOffset = verts ? verts->size() : 0;

  for (size_t i = 0; i < text.size();) {
    // Remembered because x has moved on by the time an underline or strike-through is drawn back
    // to this point.
    const float prevX = x;
    size_t next = i;
    const char32_t ch = Decode(text, next);
    if (ch == '\n') {
      if (alignment != TextAlignment::Left && verts) {
        // The spacing after the last character is no part of the line's width. Moving indexOffset
        // on afterwards keeps this line from being shifted again with the next one.
        Align(*verts, indexOffset, x - finalSpacingX);
        indexOffset = verts->size();
      }
      x = 0;
      y += finalLineHeight;
      i = next;
      continue;
    }
    if (ch < ' ') {
      i = next;
      continue;
    }
    size_t after = i;
    AtlasSymbol* symbol = nullptr;
    const ParseSymbolRet r =
        ParseSymbol(text, after, &mColors, premultiply, sub, bold, italic, underline, strike, &symbol);
    if (r == ParseSymbolRet::FontStyle) {
      // The result does not tell which tag was read, so the colours are worked out anew after
      // style tags too; the list's top is then unchanged and so are they.
      const Color fc = tint * mColors.back();
      uc = AsBytes(fc);
      if (gradient) {
        gb = gradientBottom * fc;
        gt = gradientTop * fc;
      }
      i = after;
      continue;
    }
    if (r == ParseSymbolRet::AtlasSprite) {
      // At the sprite's own pixel size, centred on the line box and one pixel up.
      FaceSyn face;
      face.faceName = symbol->spriteName;
      const float x0 = x + static_cast<float>(symbol->offsetX());
      const float x1 = x0 + static_cast<float>(symbol->width());
      // With a sprite 32 high and font size 24 on the first line, the top is 5 and the bottom -27.
      // The centre is -11, one above the line's centre of -12.
      const float yTop = static_cast<float>(symbol->height() - fontSize) * 0.5f + 1 - y;
      const float yBottom = yTop - static_cast<float>(symbol->height());
      face.poses = {{x0, yBottom, 0}, {x0, yTop, 0}, {x1, yTop, 0}, {x1, yBottom, 0}};
      if (verts) {
        // Taken before the insert, so it names the first of the four placeholders.
        face.index = static_cast<int>(verts->size());
        verts->insert(verts->end(), face.poses.begin(), face.poses.end());
      }
      // Each list receives four entries per quad, so the placeholders need colours and UVs as
      // well; without them later glyphs would pair with the wrong ones.
      if (cols) cols->insert(cols->end(), 4, mInvisible);
      if (uvs) uvs->insert(uvs->end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
      faces.push_back(std::move(face));
      x += finalSpacingX + static_cast<float>(symbol->advance());
      i = after;
      continue;
    }
    i = next;
    GlyphInfo* found = GetGlyph(ch);
    if (!found) continue;
    // A copy, because the scaling below must not touch the shared record and the dash lookup
    // overwrites it.
    GlyphInfo g = *found;
    if (sub != 0) {
      g.v0 = g.v0 * 0.75f;
      g.v1 = g.v1 * 0.75f;
      g.advance *= 0.75f;
      // Scaling pulls the glyph towards y 0, the top of the line, so a superscript needs a small
      // lift and a subscript a large drop. At size 20 and scale 1 these are 1 up and 8 down.
      const float shift = sub == 1 ? -fontScale * static_cast<float>(fontSize) * 0.4f
                                   : fontScale * static_cast<float>(fontSize) * 0.05f;
      g.v0.y += shift;
      g.v1.y += shift;
    }
    // A plain space only moves the pen. Under a line style it goes on, so that the line also
    // crosses the gap between words.
    if (ch == ' ' && !underline && !strike) {
      x += finalSpacingX + g.advance;
      continue;
    }
    // Bold is the same glyph printed four times, half a unit to either side, down and up. UVs,
    // colours and vertices must repeat by the same count.
    const int passes = bold ? 4 : 1;
    if (uvs) {
      // Texture coordinates from the bottom left of the font texture; a
      // flipped glyph lies turned there.
      const Vector2 u0 = g.u0, u1 = g.u1;
      for (int p = 0; p < passes; ++p) {
        if (g.rotatedUVs)
          uvs->insert(uvs->end(), {u0, {u1.x, u0.y}, u1, {u0.x, u1.y}});
        else
          uvs->insert(uvs->end(), {{u0.x, u1.y}, u0, {u1.x, u0.y}, u1});
      }
    }
    if (cols) {
      if (gradient) {
        // The blend uses y within the line, before the line's own offset is subtracted, so the
        // gradient starts afresh on each line. At y 0 it gives the top colour, at -sizePD the
        // bottom one.
        s_c0 = AsBytes(Color::Lerp(gb, gt, (sizePD + g.v0.y) / sizePD));
        s_c1 = AsBytes(Color::Lerp(gb, gt, (sizePD + g.v1.y) / sizePD));
        for (int p = 0; p < passes; ++p) cols->insert(cols->end(), {s_c0, s_c1, s_c1, s_c0});
      } else {
        cols->insert(cols->end(), static_cast<size_t>(4 * passes), uc);
      }
    }
    const float v0x = g.v0.x + x, v1x = g.v1.x + x;
    const float v0y = g.v0.y - y, v1y = g.v1.y - y;
    x += finalSpacingX + g.advance;
    if (verts) {
      const float slant = italic ? 0.2f * static_cast<float>(fontSize) : 0.0f;
      for (int p = 0; p < passes; ++p) {
        const float ox = bold ? mBoldOffset[2 * p] : 0;
        const float oy = bold ? mBoldOffset[2 * p + 1] : 0;
        verts->emplace_back(v0x + ox, v0y + oy, 0);
        verts->emplace_back(v0x + slant + ox, v1y + oy, 0);
        verts->emplace_back(v1x + slant + ox, v1y + oy, 0);
        verts->emplace_back(v1x + ox, v0y + oy, 0);
      }
    }
    if (underline || strike) {
      // With both styles on, the strike-through wins and a single line is drawn.
      GlyphInfo* dash = GetGlyph(strike ? U'-' : U'_');
      if (!dash) continue;
      // All four corners share the middle of the dash's texture area, so stretching the quad keeps
      // the line even. It runs from prevX to the advanced pen and so meets the line under the next
      // character.
      const Vector2 centre = (dash->u0 + dash->u1) * 0.5f;
      if (uvs) uvs->insert(uvs->end(), 4, centre);
      if (verts) {
        verts->emplace_back(prevX, dash->v0.y - y, 0);
        verts->emplace_back(prevX, dash->v1.y - y, 0);
        verts->emplace_back(x, dash->v1.y - y, 0);
        verts->emplace_back(x, dash->v0.y - y, 0);
      }
      if (cols) {
        Color uc2 = uc;
        uc2.a *= 0.75f;
        if (strike) {
          uc2.r *= 0.5f;
          uc2.g *= 0.5f;
          uc2.b *= 0.5f;
        }
        uc2 = AsBytes(uc2);
        cols->insert(cols->end(), {uc2, uc, uc, uc2});
      }
    }
  }
  // The last line usually ends without '\n' and has not been aligned yet.
  if (alignment != TextAlignment::Left && verts && indexOffset < verts->size())
    Align(*verts, indexOffset, x - finalSpacingX);
  mColors.clear();
  // The poses were recorded before their line was aligned, so they are read back from the shifted
  // vertices. Without a vertex list they keep their left-aligned places.
  if (alignment != TextAlignment::Left && verts) {
    for (FaceSyn& f : faces) {
      if (f.poses.size() != 4) continue;
      for (size_t k = 0; k < 4; ++k) f.poses[k] = (*verts)[static_cast<size_t>(f.index) + k];
    }
  }
  return faces;
}

// ---- carets and selections ----

void RichText::PrintCharacterPositions(std::string_view text0, std::vector<Vector3>& verts,
                                       std::vector<int>& indices) {
  const std::string_view text = text0.empty() ? std::string_view(" ") : text0;
  Prepare(text);
  float x = 0, y = 0;
  const float half = static_cast<float>(fontSize) * fontScale * 0.5f;
  size_t indexOffset = verts.size();
  int unit = 0;  // UTF-16 index of the character at `i`
  for (size_t i = 0; i < text.size();) {
    // A position is recorded before the item is examined, so tags get one too, and a visible
    // character adds another behind it. "[b]a" gives the indexes 0, 3 and 4. Both lists grow
    // together.
    verts.emplace_back(x, -y - half, 0);
    indices.push_back(unit);
    size_t next = i;
    const char32_t ch = Decode(text, next);
    if (ch == '\n') {
      if (alignment != TextAlignment::Left) {
        Align(verts, indexOffset, x - finalSpacingX);
        indexOffset = verts.size();
      }
      x = 0;
      y += finalLineHeight;
      i = next;
      unit += 1;
      continue;
    }
    if (ch < ' ') {
      i = next;
      unit += 1;
      continue;
    }
    if (encoding) {
      size_t after = i;
      AtlasSymbol* symbol = nullptr;
      const ParseSymbolRet r = ParseSymbol(text, after, &symbol);
      if (r == ParseSymbolRet::FontStyle) {
        unit += utf16::Length(text.substr(i, after - i));
        i = after;
        continue;
      }
      if (r == ParseSymbolRet::AtlasSprite) {
        x += static_cast<float>(symbol->advance()) * fontScale + finalSpacingX;
        unit += utf16::Length(text.substr(i, after - i));
        verts.emplace_back(x, -y - half, 0);
        indices.push_back(unit);
        i = after;
        continue;
      }
    }
    const float w = GetGlyphWidth(ch);
    unit += Units(ch);
    i = next;
    if (w != 0) {
      x += w + finalSpacingX;
      verts.emplace_back(x, -y - half, 0);
      indices.push_back(unit);
    }
  }
  if (alignment != TextAlignment::Left && indexOffset < verts.size()) Align(verts, indexOffset, x - finalSpacingX);
}

int RichText::GetClosestCharacter(const std::vector<Vector3>& verts, Vector2 pos) {
  float bestX = std::numeric_limits<float>::max(), bestY = std::numeric_limits<float>::max();
  int best = 0;
  for (size_t i = 0; i < verts.size(); ++i) {
    const float dy = std::fabs(pos.y - verts[i].y);
    // The nearest line is settled first and x decides only within it; on a full tie the earlier
    // entry stays. The result is an index into verts, which the caller maps through the indices
    // list; an empty list gives 0.
    if (dy > bestY) continue;
    const float dx = std::fabs(pos.x - verts[i].x);
    if (dy < bestY || dx < bestX) {
      bestY = dy;
      bestX = dx;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void RichText::PrintCaretAndSelection(std::string_view text0, int start, int end, std::vector<Vector3>* caret,
                                      std::vector<Vector3>* highlight) {
  const std::string_view text = text0.empty() ? std::string_view(" ") : text0;
  Prepare(text);
  // Saved before the swap, so the caret stays at the moving end of a selection made backwards.
  const int caretPos = end;
  if (start > end) std::swap(start, end);
  const float h = static_cast<float>(fontSize) * fontScale;
  float x = 0, y = 0;
  size_t caretOffset = caret ? caret->size() : 0;
  size_t highlightOffset = highlight ? highlight->size() : 0;
  bool caretSet = false;
  bool selecting = false;
  float selectionStart = 0;
  float selectionEnd = 0;
  int unit = 0;

  auto placeCaret = [&] {
    if (!caret || caretSet) return;
    caretSet = true;
    AddQuad(*caret, x - 1, -y - h, x + 1, -y);
  };
  // The line's quad from its first selected character to its last.
  auto closeSelection = [&] {
    if (!selecting) return;
    selecting = false;
    if (highlight && selectionEnd > selectionStart) AddQuad(*highlight, selectionStart, -y - h, selectionEnd, -y);
  };
  // A selected line end shows a sliver past the last character.
  auto sliver = [&] {
    if (highlight) AddQuad(*highlight, x, -y - h, x + 2, -y);
  };
  auto alignLine = [&](float lineWidth) {
    // Must run before x is reset for the next line. The offsets then move past what was shifted,
    // so a caret on an earlier line stays where it is.
    if (alignment == TextAlignment::Left) return;
    if (caret) {
      Align(*caret, caretOffset, lineWidth);
      caretOffset = caret->size();
    }
    if (highlight) {
      Align(*highlight, highlightOffset, lineWidth);
      highlightOffset = highlight->size();
    }
  };

  for (size_t i = 0; i < text.size();) {
    // "At or before" lets a caret that falls inside a tag or emoticon code stand at the next item:
    // index 1 in "[b]a" is drawn before the a.
    if (caretPos <= unit) placeCaret();
    size_t next = i;
    const char32_t ch = Decode(text, next);
    if (ch == '\n') {
      // The highlight is one quad per line. It is closed here, and the next selected character
      // opens another on the new line.
      closeSelection();
      if (unit >= start && unit < end) sliver();
      alignLine(x - finalSpacingX);
      x = 0;
      y += finalLineHeight;
      unit += 1;
      i = next;
      continue;
    }
    float width = 0;
    size_t after = next;
    int units = Units(ch);
    if (ch >= ' ') {
      bool measured = false;
      if (encoding) {
        size_t j = i;
        AtlasSymbol* symbol = nullptr;
        const ParseSymbolRet r = ParseSymbol(text, j, &symbol);
        if (r == ParseSymbolRet::FontStyle) {
          unit += utf16::Length(text.substr(i, j - i));
          i = j;
          continue;
        }
        if (r == ParseSymbolRet::AtlasSprite) {
          width = static_cast<float>(symbol->advance()) * fontScale + finalSpacingX;
          units = utf16::Length(text.substr(i, j - i));
          after = j;
          measured = true;
        }
      }
      if (!measured) {
        const float w = GetGlyphWidth(ch);
        width = w != 0 ? w + finalSpacingX : 0;
      }
    }
    // `end` is exclusive: 1 to 3 in "abcd" with characters 10 wide and no spacing highlights x
    // from 10 to 30.
    const bool selected = unit >= start && unit < end;
    if (selected && !selecting) {
      selecting = true;
      selectionStart = x;
      selectionEnd = x;
    } else if (!selected && selecting) {
      closeSelection();
    }
    x += width;
    if (selected) selectionEnd = x;
    unit += units;
    i = after;
  }
  // Covers a caret at or beyond the end of the text, and must come before the last line is aligned
  // so that the caret shifts with it.
  placeCaret();
  // Read before closeSelection() clears `selecting`.
  const bool toTheEnd = selecting && end >= unit;
  closeSelection();
  if (toTheEnd) sliver();
  alignLine(x - finalSpacingX);
}
