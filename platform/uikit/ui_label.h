#pragma once
// A text widget on the deterministic metrics of TextLayout. Whenever its
// text or settings change it lays the text out again, so processedText,
// printedSize and (for the resizing overflow methods) width and height are
// current as soon as they are read. Markup (UIText) is read when printing:
// colours, bold (four offset copies), italic (slanted), underline and strike
// (a bar from the "_" or "-" glyph), subscript and superscript (three quarters
// size, lowered or raised). With a dynamic font the glyphs come from its
// texture, and a rebuild of that texture marks the label changed while the
// label is enabled.
#include <string>

#include "engine/not_copied.h"
#include "uikit/text_layout.h"
#include "uikit/ui_font.h"
#include "uikit/ui_widget.h"

namespace uikit {

class UILabel : public UIWidget {
 public:
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  enum class Alignment { Automatic, Left, Center, Right, Justified };
  enum class Effect { None, Shadow, Outline, Outline8 };
  enum class Crispness { Never, OnDesktop, Always };

  UILabel();
  UILabel(const UILabel&) = default;
  ~UILabel() override;

  const std::string& text() const { return text_; }
  void set_text(std::string value);
  int fontSize() const { return font_size_; }
  void set_fontSize(int size);
  // The size the text is printed at (smaller than fontSize after shrinking).
  int finalFontSize() const { return final_font_size_; }
  Overflow overflowMethod() const { return overflow_; }
  void set_overflowMethod(Overflow o);
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a);
  float spacingX() const { return spacing_x_; }
  void set_spacingX(float s);
  float spacingY() const { return spacing_y_; }
  void set_spacingY(float s);
  int maxLineCount() const { return max_lines_; }
  void set_maxLineCount(int n);
  bool multiLine() const { return multi_line_; }
  void set_multiLine(bool m);
  bool supportEncoding() const { return encoding_; }
  void set_supportEncoding(bool e);

  // The style asked of the true-type font (the metrics do not change with it);
  // a dynamic bitmap font asks its dynamicFontStyle.
  FontStyle fontStyle() const { return font_style_; }
  void set_fontStyle(FontStyle s);

  // Plain state for the renderer (nothing is drawn).
  Effect effectStyle = Effect::None;
  Color effectColor = Color::black();
  // An outline that follows the text's colour: `effectColorOnDark` round a text dark enough that
  // it stands 3:1 off that colour (a name the game colours in its quality's dark green), else
  // `effectColor`.
  bool effectFollowsText = false;
  Color effectColorOnDark = Color::white();
  // The outline's colour as drawn.
  Color drawnEffectColor() const;
  Vector2 effectDistance{1, 1};
  Crispness keepCrispWhenShrunk = Crispness::OnDesktop;

  // The font the text is drawn with: a bitmap font draws with its material.
  UIFont* bitmapFont() const { return bitmap_font_.get(); }
  void set_bitmapFont(UIFont* f);
  Font* trueTypeFont() const { return true_type_font_.get(); }
  void set_trueTypeFont(Font* f);
  // The dynamic font glyphs come from: the true-type font, else the one a bitmap font wraps.
  Font* activeFont() const;
  engine::Material* material() const override;
  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(bitmap_font_);
    v.Visit(true_type_font_);
  }

  // The text as printed: wrapped lines joined by "\n", codes kept, cut where it ran out of room.
  const std::string& processedText() const { return processed_; }
  Vector2 printedSize() const { return printed_; }
  // Number of printed lines.
  int lineCount() const { return static_cast<int>(layout_.lines.size()); }
  // Whether all of the text fits in the label.
  bool fits() const { return layout_.fits; }
  // Lays `text` out in this label's box; `final` gets the part that fits.
  bool Wrap(const std::string& text, std::string& final, int height = 1 << 30) const;
  // Size to the text (width and height from the printed size).
  void MakePixelPerfect() override;
  void AssumeNaturalSize();
  void ProcessText();

  void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;
  // The colours of the last fill from the runs it noted: no layout, no glyph look-ups.
  bool OnRecolor(std::vector<Color>& cols) override;

 protected:
  bool recolorsInPlace() const override;
  void OnSizeChanged() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The font whose texture rebuilds this label listens to (not copied: a copy
  // listens for itself once enabled).
  struct FontListener {
    engine::Ref<Font> font;
    uint64_t id = 0;
  };

  TextSettings Settings(int size) const;
  Alignment EffectiveAlignment() const;
  void Listen(Font* font);

  engine::Ref<UIFont> bitmap_font_;
  engine::Ref<Font> true_type_font_;
  std::string text_;
  int font_size_ = 16;
  int final_font_size_ = 16;
  Overflow overflow_ = Overflow::ShrinkContent;
  Alignment alignment_ = Alignment::Automatic;
  float spacing_x_ = 0;
  float spacing_y_ = 0;
  int max_lines_ = 0;
  bool multi_line_ = true;
  bool encoding_ = true;
  std::string processed_;
  Vector2 printed_;
  TextLayoutResult layout_;
  bool processing_ = false;
  bool filling_ = false;
  FontStyle font_style_ = FontStyle::Normal;
  engine::NotCopied<FontListener> listener_;
  std::vector<Color> color_stack_;  // reused by the fill step
  // Consecutive quads of the last fill drawn in one markup colour, as glyphs or as a line
  // (whose top edge is lighter, and darker still for a strike): what a fade needs to
  // write their colours again.
  enum class RunKind : uint8_t { Glyph, Underline, Strike };
  struct ColorRun {
    Color markup;
    uint32_t quads;
    RunKind kind;
  };
  void NoteRun(Color markup, RunKind kind, uint32_t quads);
  std::vector<ColorRun> color_runs_;
};

}  // namespace uikit
