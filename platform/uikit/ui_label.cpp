/*
 * Lays out a label's text and turns it into coloured quads. Setters that affect the layout go
 * through ProcessText, which stores the lines, the printed size and the font size that fitted;
 * those that affect only the look just mark the widget as changed. OnFill builds the quads from
 * that stored layout and records their colours as runs, which OnRecolor replays when only the tint
 * changes. While enabled, the label also listens to its dynamic font, because a rebuilt font
 * texture makes its texture coordinates stale.
 */
#include "uikit/ui_label.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/luminance.h"
#include "uikit/text_layout.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_text.h"

namespace uikit {

// Gives the layout and printed size a valid state before any setter is called.
UILabel::UILabel() { ProcessText(); }

// Picks one ring colour for the whole label. effectColorOnDark is used when the text, or some
// coloured part of it, contrasts enough with it to stay readable; otherwise effectColor is used.
Color UILabel::drawnEffectColor() const {
  if (!effectFollowsText) return effectColor;
  const double onDark = engine::RelativeLuminance(effectColorOnDark);
  auto offDark = [&](const Color& c) {
    return engine::ContrastOfLuminances(engine::RelativeLuminance(c), onDark) >= engine::kLeastReadableContrast;
  };
  const Color tint = color();
  if (offDark(tint)) return effectColorOnDark;
  // A part the text colours dark with a code of its own ("[00800f]Consort[-]") takes the light ring too.
  if (encoding_)
    for (size_t i = text_.find('['); i != std::string::npos; i = text_.find('[', i + 1)) {
      // The length includes both brackets: "[00800f]" gives 8, and the 6 characters between them
      // are parsed. The check for more than 2 also keeps n - 2 from wrapping around.
      const size_t n = TextLayout::CodeLength(text_, i);
      Color code;
      if (n > 2 && UIText::ParseColor(std::string_view(text_).substr(i + 1, n - 2), code) &&
          offDark(Color(tint.r * code.r, tint.g * code.g, tint.b * code.b, 1)))
        return effectColorOnDark;
    }
  return effectColor;
}

// The font's listener holds a pointer to this label, so it has to be removed before the label
// goes.
UILabel::~UILabel() { Listen(nullptr); }

void UILabel::set_text(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  ProcessText();
}

void UILabel::set_bitmapFont(UIFont* f) {
  if (bitmap_font_.get() == f) return;
  bitmap_font_ = f;
  // A disabled label does not listen; OnEnable picks up the font later.
  if (isActiveAndEnabled()) Listen(activeFont());
  if (UIPanel* p = panel()) p->SortWidgets(this);
  // No new layout is needed: the settings and character widths used for it do not depend on the
  // font.
  MarkAsChanged();
}

void UILabel::set_trueTypeFont(Font* f) {
  if (true_type_font_.get() == f) return;
  true_type_font_ = f;
  if (isActiveAndEnabled()) Listen(activeFont());
  if (UIPanel* p = panel()) p->SortWidgets(this);
  MarkAsChanged();
}

// The TrueType font wins over the font a dynamic bitmap font wraps. Null means there is no dynamic
// font, and OnFill then uses measured boxes.
Font* UILabel::activeFont() const {
  if (Font* f = true_type_font_.get()) return f;
  UIFont* b = bitmap_font_.get();
  return b ? b->dynamicFont() : nullptr;
}

void UILabel::set_fontStyle(FontStyle s) {
  if (s == font_style_) return;
  font_style_ = s;
  MarkAsChanged();
}

engine::Material* UILabel::material() const {
  if (engine::Material* m = UIWidget::material()) return m;
  if (UIFont* f = bitmap_font_.get(); f && f->material()) return f->material();
  Font* font = activeFont();
  return font ? font->material() : nullptr;
}

void UILabel::OnEnable() {
  UIWidget::OnEnable();
  Listen(activeFont());
}

void UILabel::OnDisable() {
  Listen(nullptr);
  UIWidget::OnDisable();
}

void UILabel::Listen(Font* font) {
  FontListener& l = listener_.get();
  // Nothing to do when already registered with this font, or when there is none before and after.
  // An id of 0 stands for no registration.
  if (l.font.get() == font && (l.id != 0 || !font)) return;
  if (Font* old = l.font.get()) old->RemoveTextureRebuiltListener(l.id);
  l.font = font;
  l.id = 0;
  if (font) {
    l.id = font->AddTextureRebuiltListener([this](Font*) {
      // Requesting characters during a fill can itself rebuild the texture. That fill reads its
      // coordinates after the request, so marking the label then would only cause another fill.
      if (!filling_) MarkAsChanged();
    });
  }
}

void UILabel::set_fontSize(int size) {
  size = std::max(size, 1);
  if (size == font_size_) return;
  font_size_ = size;
  ProcessText();
}

void UILabel::set_overflowMethod(Overflow o) {
  if (o == overflow_) return;
  overflow_ = o;
  ProcessText();
}

void UILabel::set_alignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  // Lines are stored with their widths and placed only in OnFill, so the layout stands.
  MarkAsChanged();
}

void UILabel::set_spacingX(float s) {
  if (s == spacing_x_) return;
  spacing_x_ = s;
  ProcessText();
}

void UILabel::set_spacingY(float s) {
  if (s == spacing_y_) return;
  spacing_y_ = s;
  ProcessText();
}

void UILabel::set_maxLineCount(int n) {
  if (n == max_lines_) return;
  max_lines_ = std::max(n, 0);
  ProcessText();
}

void UILabel::set_multiLine(bool m) {
  if (m == multi_line_) return;
  multi_line_ = m;
  ProcessText();
}

void UILabel::set_supportEncoding(bool e) {
  if (e == encoding_) return;
  encoding_ = e;
  ProcessText();
}

// The overflow mode decides which limits apply: ResizeFreely sets none, ResizeHeight wraps at the
// width but leaves the height open, and the shrinking and clamping modes limit both.
TextSettings UILabel::Settings(int size) const {
  TextSettings s;
  s.fontSize = size;
  s.spacingX = spacing_x_;
  s.spacingY = spacing_y_;
  s.maxLines = max_lines_;
  s.multiLine = multi_line_;
  s.encoding = encoding_;
  if (overflow_ != Overflow::ResizeFreely) s.maxWidth = static_cast<float>(width());
  if (overflow_ == Overflow::ShrinkContent || overflow_ == Overflow::ClampContent) {
    s.maxHeight = static_cast<float>(height());
  }
  return s;
}

void UILabel::ProcessText() {
  // SetDimensions below can lead back here through OnSizeChanged; the flag stops that recursion.
  if (processing_) return;
  processing_ = true;
  final_font_size_ = font_size_;
  // In place: a label whose text changes every frame (a counter) keeps its room.
  TextLayout::Layout(text_, Settings(font_size_), layout_);
  if (overflow_ == Overflow::ShrinkContent) {
    // Tries one size less at a time. If 20 is asked for and 17 is the first to fit, 19, 18 and 17
    // are laid out and the last layout is kept. When nothing fits, the text stays at size 1.
    for (int size = font_size_ - 1; size >= 1 && !layout_.fits; --size) {
      final_font_size_ = size;
      TextLayout::Layout(text_, Settings(size), layout_);
    }
  }
  layout_.writeProcessedText(processed_);
  printed_ = layout_.printedSize;
  if (overflow_ == Overflow::ResizeFreely) {
    // The small subtraction absorbs rounding noise: 100.0004 becomes 100 and not 101, while 100.2
    // still rounds up to 101.
    SetDimensions(static_cast<int>(std::ceil(printed_.x - 1e-3f)), static_cast<int>(std::ceil(printed_.y - 1e-3f)));
  } else if (overflow_ == Overflow::ResizeHeight) {
    SetDimensions(width(), static_cast<int>(std::ceil(printed_.y - 1e-3f)));
  }
  processing_ = false;
  MarkAsChanged();
}

void UILabel::OnSizeChanged() { ProcessText(); }

// Tries a text against this label's settings without changing the label. It uses the requested
// font size, not the shrunk one, and fills in the wrapped text even when it returns false.
bool UILabel::Wrap(const std::string& text, std::string& final, int height) const {
  TextSettings s = Settings(font_size_);
  bool boxed = overflow_ == Overflow::ShrinkContent || overflow_ == Overflow::ClampContent;
  // A boxed label cannot offer more than its own height, whatever the caller allows.
  s.maxHeight = static_cast<float>(boxed ? std::min(height, this->height()) : height);
  TextLayoutResult r = TextLayout::Layout(text, s);
  final = r.processedText();
  return r.fits;
}

void UILabel::MakePixelPerfect() {
  UIWidget::MakePixelPerfect();
  AssumeNaturalSize();
}

void UILabel::AssumeNaturalSize() {
  TextSettings s = Settings(font_size_);
  // Zero lifts both limits, so the size is that of the text without wrapping at the current width.
  s.maxWidth = 0;
  s.maxHeight = 0;
  TextLayoutResult r = TextLayout::Layout(text_, s);
  SetDimensions(static_cast<int>(std::ceil(r.printedSize.x - 1e-3f)), static_cast<int>(std::ceil(r.printedSize.y - 1e-3f)));
}

UILabel::Alignment UILabel::EffectiveAlignment() const {
  if (alignment_ != Alignment::Automatic) return alignment_;
  Vector2 po = pivotOffset();
  // Automatic follows the pivot: 0 gives left, 0.5 centre and 1 right.
  return po.x < 0.25f ? Alignment::Left : po.x > 0.75f ? Alignment::Right : Alignment::Center;
}

namespace {

// Bold is drawn as four copies, each moved half a unit to the left, right, down or up.
constexpr float kBoldOffsets[4][2] = {{-0.5f, 0}, {0.5f, 0}, {0, -0.5f}, {0, 0.5f}};

// Adds four entries to each list, which keeps them in step; OnRecolor counts on four colours per
// quad.
void PushQuad(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols,
              const Vector3 (&v)[4], const Vector2 (&u)[4], const Color (&c)[4]) {
  for (int k = 0; k < 4; ++k) {
    verts.push_back(v[k]);
    uvs.push_back(u[k]);
    cols.push_back(c[k]);
  }
}

// A line's colours: its top edge fainter, and darker for a strike.
Color LineEdge(Color c, bool strike) {
  Color edge = c;
  edge.a *= 0.75f;
  if (strike) {
    edge.r *= 0.5f;
    edge.g *= 0.5f;
    edge.b *= 0.5f;
  }
  return edge;
}

}  // namespace

// Has to be called in the order the quads are pushed. Neighbours of the same kind and colour
// merge, so three bold letters become one run of 12 quads. The markup colour is kept without the
// tint, so a new tint can be applied later.
void UILabel::NoteRun(Color markup, RunKind kind, uint32_t quads) {
  if (!color_runs_.empty() && color_runs_.back().kind == kind && color_runs_.back().markup == markup) {
    color_runs_.back().quads += quads;
    return;
  }
  color_runs_.push_back({markup, quads, kind});
}

// A subclass filling in its own way is filled again.
bool UILabel::recolorsInPlace() const { return typeid(*this) == typeid(UILabel); }

bool UILabel::OnRecolor(std::vector<Color>& cols) {
  size_t quads = 0;
  for (const ColorRun& r : color_runs_) quads += r.quads;
  // Returns before writing anything, so a refused buffer keeps its colours.
  if (quads * 4 != cols.size()) return false;  // the runs are not of these buffers
  const Color tint = drawColor();
  Color* out = cols.data();
  for (const ColorRun& r : color_runs_) {
    // As the fill step works them out, so the colours come out bit for bit the same.
    const Color c = tint * r.markup;
    if (r.kind == RunKind::Glyph) {
      out = std::fill_n(out, 4 * static_cast<size_t>(r.quads), c);
      continue;
    }
    // The order colour, edge, edge, colour must match the line quads in OnFill, whose second and
    // third corners are the top ones.
    const Color edge = LineEdge(c, r.kind == RunKind::Strike);
    for (uint32_t q = 0; q < r.quads; ++q) {
      *out++ = c;
      *out++ = edge;
      *out++ = edge;
      *out++ = c;
    }
  }
  return true;
}

void UILabel::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
  // Cleared before the early return, so an empty label does not keep the runs of its former text.
  color_runs_.clear();
  if (layout_.lines.empty()) return;
  // The stored lines were measured at the size that fitted, so the glyphs must be drawn at that
  // size too.
  TextSettings s = Settings(final_font_size_);
  const int size = s.fontSize;
  Vector2 po = pivotOffset();
  // The left and top edges relative to the pivot: a 200 by 40 label with a centred pivot gets -100
  // and 20.
  float x0 = -po.x * width(), y1 = -po.y * height() + height();
  float block = printed_.y;
  // Vertically the text block follows the pivot row: top, middle or bottom.
  float top = po.y > 0.75f ? y1 : po.y < 0.25f ? y1 - height() + block : y1 - (height() - block) * 0.5f;
  Alignment align = EffectiveAlignment();
  Color tint = drawColor();

  // Glyphs come from the dynamic font's texture once requested there.
  Font* font = activeFont();
  // A dynamic bitmap font asks its own style of the font it wraps.
  UIFont* wrapper = true_type_font_ ? nullptr : bitmap_font_.get();
  const FontStyle glyph_style = wrapper ? wrapper->dynamicFontStyle : font_style_;
  if (font) {
    filling_ = true;
    // All characters are requested before any glyph is read, because a request can rebuild the
    // texture and move glyphs already in it.
    font->RequestCharactersInTexture(processed_, size, glyph_style);
    // Lines are drawn with the glyphs of '_' and '-', which the text itself may not contain.
    if (s.encoding && (processed_.find("[u]") != std::string::npos || processed_.find("[s]") != std::string::npos))
      font->RequestCharactersInTexture("_-", size, glyph_style);
    filling_ = false;
  }
  auto glyph = [&](char32_t ch, engine::CharacterInfo& g) {
    if (font) return font->GetCharacterInfo(ch, g, size, glyph_style);
    // Without a dynamic font each character becomes a measured box covering the whole texture.
    g = Font::Measure(ch, size, glyph_style);
    g.uv = {0, 0, 1, 1};
    return true;
  };
  auto corners = [&](const engine::CharacterInfo& g, Vector2 (&u)[4]) {
    Vector2 u0{g.uv.xMin(), g.uv.yMin()}, u1{g.uv.xMax(), g.uv.yMax()};
    if (g.flipped) {
      // A flipped glyph is stored turned by a quarter, so its coordinates go round the corners one
      // step further.
      u[0] = {u1.x, u0.y}; u[1] = u0; u[2] = {u0.x, u1.y}; u[3] = u1;
    } else {
      u[0] = u0; u[1] = {u0.x, u1.y}; u[2] = u1; u[3] = {u1.x, u0.y};
    }
  };

  // Room for a quad a character (markup counted too): the first fill grows its lists once.
  auto starts_char = [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; };
  // Continuation bytes are not counted. This is an estimate: bold takes four quads and a line adds
  // one, so the lists may still grow.
  const size_t chars = static_cast<size_t>(std::count_if(processed_.begin(), processed_.end(), starts_char));
  const size_t room = verts.size() + 4 * chars;
  verts.reserve(room);
  uvs.reserve(room);
  cols.reserve(room);

  std::vector<Color>& stack = color_stack_;
  // White at the bottom leaves the tint unchanged for unmarked text. The stack and the style live
  // outside the line loop, so markup carries over to the next lines.
  stack.assign(1, Color::white());
  TextStyle style;
  const float ascent = static_cast<float>(Font::Ascent(size));
  float lh = TextLayout::LineHeight(s);
  for (size_t li = 0; li < layout_.lines.size(); ++li) {
    const TextLine& line = layout_.lines[li];
    float x = x0;
    if (align == Alignment::Right) x = x0 + width() - line.width;
    else if (align == Alignment::Center) x = x0 + (width() - line.width) * 0.5f;
    const float ly = top - static_cast<float>(li) * lh;  // the line's top
    const float baseline = ly - ascent;
    std::string_view t = line.text;
    bool first = true;
    for (size_t i = 0; i < t.size();) {
      if (size_t n = s.encoding ? UIText::ParseSymbol(t, i, &style, &stack) : 0) {
        i += n;
        continue;
      }
      char32_t ch = TextLayout::Decode(t, i);
      const float scale = style.scale();
      const float advance = TextLayout::CharWidth(ch, size) * scale;
      // Spacing goes between characters, so none is added before the first of a line.
      if (!first) x += s.spacingX;
      first = false;
      const float pen = x;
      // The pen moves before anything can be skipped, so a tab or a missing glyph still leaves its
      // gap.
      x += advance;
      engine::CharacterInfo g;
      if (ch == '\t' || !glyph(ch, g)) continue;
      Color c = tint * stack.back();
      Color c4[4] = {c, c, c, c};
      if (g.vert.width > 0 && g.vert.height > 0) {
        // The glyph box from the line's top, shrunk and moved for sub- and superscript.
        float gy0 = (baseline + g.vert.yMax()) - ly, gy1 = (baseline + g.vert.yMin()) - ly;
        // Scaling towards the line's top pulls small glyphs up, so a subscript is moved down: at
        // size 20 by 8 units, while a superscript rises by 1.
        float shift = style.script == TextStyle::Script::Sub   ? -0.4f * size
                      : style.script == TextStyle::Script::Sup ? 0.05f * size
                                                               : 0.0f;
        float yt = ly + gy0 * scale + shift, yb = ly + gy1 * scale + shift;
        float xl = pen + g.vert.xMin() * scale, xr = pen + g.vert.xMax() * scale;
        // A glyph 20 high gets 2: its top moves right by 2 and its bottom left by 2.
        float slant = style.italic ? 0.1f * (yt - yb) : 0.0f;  // the top leans right
        Vector2 u[4];
        corners(g, u);
        int passes = style.bold ? 4 : 1;
        for (int p = 0; p < passes; ++p) {
          float dx = style.bold ? kBoldOffsets[p][0] : 0, dy = style.bold ? kBoldOffsets[p][1] : 0;
          Vector3 v[4] = {{xl - slant + dx, yb + dy}, {xl + slant + dx, yt + dy}, {xr + slant + dx, yt + dy},
                          {xr - slant + dx, yb + dy}};
          PushQuad(verts, uvs, cols, v, u, c4);
        }
        // Must match the number of quads just pushed, or OnRecolor will refuse the buffer.
        NoteRun(stack.back(), RunKind::Glyph, static_cast<uint32_t>(passes));
      }
      // Outside the glyph check, so spaces are underlined as well. With both styles set, only the
      // strike is drawn.
      if (style.underline || style.strike) {
        engine::CharacterInfo d;
        if (!glyph(style.strike ? '-' : '_', d)) continue;
        // All four corners sample the middle of the glyph, which gives an even bar however far it
        // is stretched.
        Vector2 mid{d.uv.x + d.uv.width * 0.5f, d.uv.y + d.uv.height * 0.5f};
        Color edge = LineEdge(c, style.strike);
        float yb = baseline + d.vert.yMin(), yt = baseline + d.vert.yMax();
        // Spans the character's advance, so bars join up from one character to the next when there
        // is no extra spacing.
        Vector3 v[4] = {{pen, yb}, {pen, yt}, {x, yt}, {x, yb}};
        Vector2 u[4] = {mid, mid, mid, mid};
        Color lc[4] = {c, edge, edge, c};
        PushQuad(verts, uvs, cols, v, u, lc);
        NoteRun(stack.back(), style.strike ? RunKind::Strike : RunKind::Underline, 1);
      }
    }
  }
}

}  // namespace uikit
