#include "uikit/ui_label.h"

#include <cmath>

#include "uikit/ui_text.h"
#include "uikit/ui_panel.h"

namespace uikit {

UILabel::UILabel() { ProcessText(); }

void UILabel::set_text(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  ProcessText();
}

void UILabel::set_bitmapFont(UIFont* f) {
  if (bitmap_font_.get() == f) return;
  bitmap_font_ = f;
  if (UIPanel* p = panel()) p->SortWidgets();
  MarkAsChanged();
}

void UILabel::set_trueTypeFont(Font* f) {
  if (true_type_font_.get() == f) return;
  true_type_font_ = f;
  MarkAsChanged();
}

engine::Material* UILabel::material() const {
  if (engine::Material* m = UIWidget::material()) return m;
  UIFont* f = bitmap_font_.get();
  return f ? f->material() : nullptr;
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
  if (processing_) return;
  processing_ = true;
  final_font_size_ = font_size_;
  layout_ = TextLayout::Layout(text_, Settings(font_size_));
  if (overflow_ == Overflow::ShrinkContent) {
    for (int size = font_size_ - 1; size >= 1 && !layout_.fits; --size) {
      final_font_size_ = size;
      layout_ = TextLayout::Layout(text_, Settings(size));
    }
  }
  processed_ = layout_.processedText();
  printed_ = layout_.printedSize;
  if (overflow_ == Overflow::ResizeFreely) {
    SetDimensions(static_cast<int>(std::ceil(printed_.x - 1e-3f)), static_cast<int>(std::ceil(printed_.y - 1e-3f)));
  } else if (overflow_ == Overflow::ResizeHeight) {
    SetDimensions(width(), static_cast<int>(std::ceil(printed_.y - 1e-3f)));
  }
  processing_ = false;
  MarkAsChanged();
}

void UILabel::OnSizeChanged() { ProcessText(); }

bool UILabel::Wrap(const std::string& text, std::string& final, int height) const {
  TextSettings s = Settings(font_size_);
  bool boxed = overflow_ == Overflow::ShrinkContent || overflow_ == Overflow::ClampContent;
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
  s.maxWidth = 0;
  s.maxHeight = 0;
  TextLayoutResult r = TextLayout::Layout(text_, s);
  SetDimensions(static_cast<int>(std::ceil(r.printedSize.x - 1e-3f)), static_cast<int>(std::ceil(r.printedSize.y - 1e-3f)));
}

UILabel::Alignment UILabel::EffectiveAlignment() const {
  if (alignment_ != Alignment::Automatic) return alignment_;
  Vector2 po = pivotOffset();
  return po.x < 0.25f ? Alignment::Left : po.x > 0.75f ? Alignment::Right : Alignment::Center;
}

void UILabel::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
  if (layout_.lines.empty()) return;
  TextSettings s = Settings(final_font_size_);
  Vector2 po = pivotOffset();
  float x0 = -po.x * width(), y1 = -po.y * height() + height();
  float block = printed_.y;
  // Vertically the text block follows the pivot row: top, middle or bottom.
  float top = po.y > 0.75f ? y1 : po.y < 0.25f ? y1 - height() + block : y1 - (height() - block) * 0.5f;
  Alignment align = EffectiveAlignment();
  Color tint = drawColor();
  std::vector<Color>& stack = color_stack_;
  stack.clear();
  Color code = Color::white();
  float lh = TextLayout::LineHeight(s);
  for (size_t li = 0; li < layout_.lines.size(); ++li) {
    const TextLine& line = layout_.lines[li];
    float x = x0;
    if (align == Alignment::Right) x = x0 + width() - line.width;
    else if (align == Alignment::Center) x = x0 + (width() - line.width) * 0.5f;
    float ly = top - static_cast<float>(li) * lh;
    std::string_view t = line.text;
    bool first = true;
    for (size_t i = 0; i < t.size();) {
      if (size_t n = s.encoding ? TextLayout::CodeLength(t, i) : 0) {
        std::string_view c = t.substr(i, n);
        if (c == "[-]") {
          code = stack.empty() ? Color::white() : stack.back();
          if (!stack.empty()) stack.pop_back();
        } else {
          stack.push_back(code);
          UIText::ParseColor(c.substr(1, n - 2), code);
        }
        i += n;
        continue;
      }
      char32_t ch = TextLayout::Decode(t, i);
      float w = TextLayout::CharWidth(ch, s.fontSize);
      if (!first) x += s.spacingX;
      first = false;
      if (ch != ' ' && ch != '\t') {
        Color c = tint * code;
        verts.push_back({x, ly - s.fontSize});
        verts.push_back({x, ly});
        verts.push_back({x + w, ly});
        verts.push_back({x + w, ly - s.fontSize});
        uvs.push_back({0, 0});
        uvs.push_back({0, 1});
        uvs.push_back({1, 1});
        uvs.push_back({1, 0});
        for (int k = 0; k < 4; ++k) cols.push_back(c);
      }
      x += w;
    }
  }
}

}  // namespace uikit
