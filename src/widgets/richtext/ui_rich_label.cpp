/*
 * Draws a widget of marked-up text in two stages: the text is wrapped to the box into a stored
 * string, and that string is printed as vertices. Setters mark the wrap as stale or redo it at
 * once, and processedText redoes it on demand when the mark is set or the box has changed size.
 * ProcessText also settles the printed size or scale, which UpdateRichText copies with the other
 * fields into RichText's static settings. OnFill prints, passes emoticon placements to a child
 * widget, shifts the vertices to the pivot and adds the shadow or outline.
 */
#include "widgets/richtext/ui_rich_label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/textutil/cs_number.h"
#include "engine/box_collider.h"
#include "engine/rounding.h"
#include "engine/shader.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_popup_list.h"
#include "uikit/ui_progress_bar.h"
#include "uikit/ui_root.h"
#include "uikit/ui_text.h"
#include "utf16/utf16.h"

namespace {

// Rounds an odd size up, 41 to 42, and leaves 42 alone.
int Even(int v) { return (v & 1) != 0 ? v + 1 : v; }

TextAlignment AlignmentOf(uikit::Pivot p) {
  switch (p) {
    case uikit::Pivot::TopLeft:
    case uikit::Pivot::Left:
    case uikit::Pivot::BottomLeft:
      return TextAlignment::Left;
    case uikit::Pivot::TopRight:
    case uikit::Pivot::Right:
    case uikit::Pivot::BottomRight:
      return TextAlignment::Right;
    default:
      return TextAlignment::Center;
  }
}

bool Differs(engine::Color a, engine::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

}  // namespace

UIRichLabel::UIRichLabel() = default;
UIRichLabel::UIRichLabel(const UIRichLabel& other) = default;

// The listener captures this, so it must be removed before the widget goes. If OnDisable ran
// first, the field is already empty.
UIRichLabel::~UIRichLabel() {
  FontListener& l = mActiveTTF.get();
  if (engine::Font* f = l.font.get()) f->RemoveTextureRebuiltListener(l.id);
}

void UIRichLabel::VisitRefs(engine::RefVisitor& v) {
  UIWidget::VisitRefs(v);
  v.Visit(mTrueTypeFont);
  v.Visit(mFont);
  v.Visit(mMaterial);
  v.Visit(mAssist);
}

// ---- changes ----

void UIRichLabel::Invalidate() {
  // Unlike MarkAsChanged, this sets the flag even while a fill is running; only the call to the
  // base class is held back.
  if (!mFilling) UIWidget::MarkAsChanged();
  mShouldBeProcessed = true;
}

// If the label is not valid yet, ProcessAndRequest returns at once, and the flag set here leaves
// the work to a later processedText call.
void UIRichLabel::Reprocess() {
  Invalidate();
  ProcessAndRequest();
}

// The font listener calls this as well, so a texture rebuilt while OnFill runs does not start
// another round.
void UIRichLabel::MarkAsChanged() {
  if (mFilling) return;  // the fill under way already draws the current state
  mShouldBeProcessed = true;
  UIWidget::MarkAsChanged();
}

void UIRichLabel::set_shouldBeProcessed(bool v) {
  mShouldBeProcessed = v;
  if (v) UIWidget::MarkAsChanged();
}

// ---- text and font ----

void UIRichLabel::set_text(const std::string& value) {
  if (value == mText) return;
  mText = value;
  Reprocess();
}

// A bitmap font fixes the size, so mFontSize does not count here while mFont is set.
int UIRichLabel::fontSize() const { return mFont ? mFont->defaultSize : mFontSize; }

void UIRichLabel::set_fontSize(int value) {
  value = std::clamp(value, 0, kMaxFontSize);
  if (value == mFontSize) return;
  mFontSize = value;
  Reprocess();
}

void UIRichLabel::set_fontStyle(engine::FontStyle value) {
  if (value == mFontStyle) return;
  mFontStyle = value;
  Reprocess();
}

// The label uses one kind of font at a time, so mFont is cleared here. The old listener goes
// first, and the new font is listened to only while the widget is enabled; OnEnable catches up
// otherwise. ProcessAndRequest follows, since it asks the font in mActiveTTF for glyphs.
void UIRichLabel::set_trueTypeFont(engine::Font* value) {
  if (value == mTrueTypeFont.get()) return;
  SetActiveFont(nullptr);
  mTrueTypeFont = value;
  Invalidate();
  mFont = nullptr;
  if (isActiveAndEnabled()) SetActiveFont(value);
  ProcessAndRequest();
  if (uikit::UIPanel* p = panel()) p->SortWidgets(this);
  if (mActiveTTF.get().font) UIWidget::MarkAsChanged();
}

void UIRichLabel::set_bitmapFont(uikit::UIFont* value) {
  if (value == mFont.get()) return;
  // A dynamic kit font is stored as the engine font behind it, so this setter puts only
  // non-dynamic fonts in mFont.
  if (value && value->isDynamic()) {
    set_trueTypeFont(value->dynamicFont());
    return;
  }
  if (mTrueTypeFont) {
    SetActiveFont(nullptr);
    mTrueTypeFont = nullptr;
  }
  mFont = value;
  if (uikit::UIPanel* p = panel()) p->SortWidgets(this);
  MarkAsChanged();
}

engine::Object* UIRichLabel::ambigiousFont() const {
  if (mFont) return mFont.get();
  return mTrueTypeFont.get();
}

void UIRichLabel::set_ambigiousFont(engine::Object* font) {
  // An object of neither kind fails both casts and arrives at set_trueTypeFont as null.
  if (auto* kit = dynamic_cast<uikit::UIFont*>(font))
    set_bitmapFont(kit);
  else
    set_trueTypeFont(dynamic_cast<engine::Font*>(font));
}

// The label's own material wins, then the bitmap font's, then the engine font's. A bitmap font
// without a material falls through to the last.
engine::Material* UIRichLabel::material() const {
  if (mMaterial) return mMaterial.get();
  if (mFont && mFont->material()) return mFont->material();
  return mTrueTypeFont ? mTrueTypeFont->material() : nullptr;
}

void UIRichLabel::set_material(engine::Material* m) {
  if (m == mMaterial.get()) return;
  MarkAsChanged();
  mMaterial = m;
  if (uikit::UIPanel* p = panel()) p->SortWidgets(this);
  MarkAsChanged();
}

// Moves the texture listener from one font to another. The old one is removed while l.font still
// points to the font it was added to. An id of 0 means that none is registered, so a repeated call
// with the same font adds no second listener.
void UIRichLabel::SetActiveFont(engine::Font* font) {
  FontListener& l = mActiveTTF.get();
  if (l.font.get() == font && (l.id != 0 || !font)) return;
  if (engine::Font* old = l.font.get()) old->RemoveTextureRebuiltListener(l.id);
  l.font = font;
  l.id = 0;
  if (font) {
    l.id = font->AddTextureRebuiltListener([this](engine::Font*) { MarkAsChanged(); });
  }
}

// ---- look ----

void UIRichLabel::set_applyGradient(bool v) {
  if (v == mApplyGradient) return;
  mApplyGradient = v;
  MarkAsChanged();
}

void UIRichLabel::set_gradientTop(engine::Color c) {
  if (!Differs(c, mGradientTop)) return;
  mGradientTop = c;
  // With the gradient off the colour is only stored; UpdateRichText passes it on in any case, so
  // it is there once the gradient is switched on.
  if (mApplyGradient) MarkAsChanged();
}

void UIRichLabel::set_gradientBottom(engine::Color c) {
  if (!Differs(c, mGradientBottom)) return;
  mGradientBottom = c;
  if (mApplyGradient) MarkAsChanged();
}

void UIRichLabel::set_spacingX(int v) {
  if (v == mSpacingX) return;
  mSpacingX = v;
  MarkAsChanged();
}

void UIRichLabel::set_spacingY(int v) {
  if (v == mSpacingY) return;
  mSpacingY = v;
  MarkAsChanged();
}

void UIRichLabel::set_supportEncoding(bool v) {
  if (v == mEncoding) return;
  mEncoding = v;
  Invalidate();
}

void UIRichLabel::set_symbolStyle(SymbolStyle v) {
  if (v == mSymbols) return;
  mSymbols = v;
  Invalidate();
}

void UIRichLabel::set_overflowMethod(Overflow v) {
  if (v == mOverflow) return;
  mOverflow = v;
  Invalidate();
}

void UIRichLabel::set_effectStyle(Effect v) {
  if (v == mEffectStyle) return;
  mEffectStyle = v;
  Invalidate();
}

void UIRichLabel::set_effectColor(engine::Color c) {
  if (!Differs(c, mEffectColor)) return;
  mEffectColor = c;
  if (mEffectStyle != Effect::None) Invalidate();
}

void UIRichLabel::set_effectDistance(engine::Vector2 d) {
  if (d == mEffectDistance) return;
  mEffectDistance = d;
  Invalidate();
}

// The line count serves as the setting: 1 for a single line, 0 for no limit. Switching to
// multi-line therefore does not bring back an earlier limit.
void UIRichLabel::set_multiLine(bool v) {
  if (multiLine() == v) return;
  mMaxLineCount = v ? 0 : 1;
  Invalidate();
}

void UIRichLabel::set_maxLineCount(int v) {
  v = std::max(v, 0);
  if (v == mMaxLineCount) return;
  mMaxLineCount = v;
  Invalidate();
  // MakePixelPerfect measures the text at its full size under the new limit and may enlarge the
  // box for it, where a plain wrap would only shrink the text.
  if (mOverflow == Overflow::ShrinkContent) MakePixelPerfect();
}

// ---- results ----

const std::string& UIRichLabel::processedText() {
  // A resize need not pass through the setters above, so the size at the last wrap is compared
  // here. An invalid label keeps its flag and returns the old string. The reference is to a member
  // that the next wrap overwrites.
  if (mLastWidth != width() || mLastHeight != height()) mShouldBeProcessed = true;
  if (mShouldBeProcessed) ProcessText();
  return mProcessedText;
}

engine::Vector2 UIRichLabel::printedSize() {
  processedText();
  return mCalculatedSize;
}

// In the resizing modes a wrap sets the widget's own width or height, so corners and drawing
// dimensions are right only after it. The cast lets those const queries run it.
void UIRichLabel::EnsureProcessed() const {
  auto* self = const_cast<UIRichLabel*>(this);
  if (self->isValid()) self->processedText();
}

std::array<uikit::Vector3, 4> UIRichLabel::localCorners() const {
  EnsureProcessed();
  return UIWidget::localCorners();
}

uikit::Vector4 UIRichLabel::drawingDimensions() const {
  EnsureProcessed();
  return UIWidget::drawingDimensions();
}

// Tries the cached field, then a child already named Assist, then creates one. The search by name
// lets a label whose cache is empty take up its existing child instead of adding a second.
UIRichLabelAssist* UIRichLabel::richLableAssist() {
  if (mAssist) return mAssist.get();
  if (transform()->childCount() > 0) {
    if (engine::Transform* t = transform()->Find("Assist")) mAssist = t->gameObject()->GetComponent<UIRichLabelAssist>();
  }
  if (!mAssist) {
    auto* go = engine::GameObject::Create("Assist", transform());
    go->transform()->set_localPosition(engine::Vector3::zero());
    go->transform()->set_localScale(engine::Vector3::one());
    mAssist = go->AddComponent<UIRichLabelAssist>();
  }
  return mAssist.get();
}

void UIRichLabel::set_RichLabelAssistDepth(int depth) {
  m_RichLabelAssistDepth = depth;
  MarkAsChanged();
  if (mAssist) mAssist->set_depth(depth);
}

// ---- layout ----

uikit::UIRoot* UIRichLabel::FindRoot() const { return gameObject()->GetComponentInParent<uikit::UIRoot>(true); }

// The settings are static and shared by all labels, so a method must call this before it uses
// RichText. Size and scale come from the last ProcessText, not from the ignored first parameter:
// text of 24 shrunk to 20 is printed at 20, or at a scale of 20 / 24.
void UIRichLabel::UpdateRichText(int /*size*/, int lineWidth, int lineHeight) {
  RichText::fontSize = mPrintedSize;
  RichText::fontStyle = mFontStyle;
  RichText::rectWidth = lineWidth;
  RichText::rectHeight = lineHeight;
  RichText::gradient = mApplyGradient;
  RichText::gradientTop = mGradientTop;
  RichText::gradientBottom = mGradientBottom;
  RichText::encoding = mEncoding;
  RichText::premultiply = mPremultiply;
  RichText::symbolStyle = mSymbols;
  RichText::maxLines = mMaxLineCount;
  RichText::spacingX = static_cast<float>(mSpacingX);
  RichText::spacingY = static_cast<float>(mSpacingY);
  RichText::fontScale = mFont ? mScale * mFont->pixelSize : mScale;
  RichText::faceAtlas = richLableAssist()->atlas();
  RichText::dynamicFont = mTrueTypeFont.get();
  if (mTrueTypeFont && keepCrispWhenShrunk == Crispness::Always) {
    if (uikit::UIRoot* root = FindRoot()) RichText::pixelDensity = root->pixelSizeAdjustment();
  }
  RichText::alignment = AlignmentOf(pivot());
  RichText::Update();
}

void UIRichLabel::ProcessText(bool legacyMode) {
  // Returning before the flag is cleared lets a later call do the wrap once the label is valid.
  if (!isValid()) return;
  if (!mFilling) UIWidget::MarkAsChanged();
  mShouldBeProcessed = false;
  RichText::rectWidth = legacyMode ? (mMaxLineWidth != 0 ? mMaxLineWidth : 1000000) : width();
  RichText::rectHeight = legacyMode ? (mMaxLineHeight != 0 ? mMaxLineHeight : 1000000) : height();
  // In legacy mode the x of the local scale stands for the font size. It has to be read here,
  // before the scale is reset to one below; a negative scale still gives a positive size.
  mPrintedSize = std::abs(legacyMode ? engine::RoundHalfAwayFromZeroToInt(transform()->localScale().x) : fontSize());
  mScale = 1.0f;
  // Every exit below stores the size as it is after any SetDimensions made here, so processedText
  // does not take the label's own resizing for a change from outside.
  auto done = [this] {
    mLastWidth = width();
    mLastHeight = height();
    mShouldBeProcessed = false;  // sizes set here ask for no second wrap
  };
  if (RichText::rectWidth < 1 || RichText::rectHeight < 0) {
    mProcessedText.clear();
    done();
    return;
  }
  UpdateRichText(mPrintedSize, width(), height());
  // These two must follow UpdateRichText, which has just written the real width and height over
  // both limits.
  if (mOverflow == Overflow::ResizeFreely) RichText::rectWidth = 1000000;
  if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight) RichText::rectHeight = 1000000;
  if (mPrintedSize < 1) {
    transform()->set_localScale(engine::Vector3::one());
    mProcessedText.clear();
    mScale = 1.0f;
    done();
    return;
  }
  const int startSize = mPrintedSize;
  // Only ShrinkContent comes round again, two sizes lower each time: 24, 22, 20 and so on to 2, or
  // from 25 down to 1. A crisp label changes the font size itself; the others keep it and lower
  // the scale, so 20 out of 24 becomes about 0.83.
  for (int ps = startSize; ps > 0;) {
    if (keepCrisp()) {
      mPrintedSize = ps;
      RichText::fontSize = ps;
    } else {
      mScale = static_cast<float>(ps) / static_cast<float>(startSize);
      RichText::fontScale = mFont ? mScale * mFont->pixelSize : mScale;
    }
    RichText::Update(false);
    const bool fits = RichText::WrapText(mText, mProcessedText);
    if (mOverflow == Overflow::ShrinkContent && !fits) {
      if (ps >= 3) {
        ps -= 2;
        continue;
      }
      break;  // the smallest size keeps its wrap
    }
    if (mOverflow == Overflow::ResizeFreely) {
      // The box takes the size of the wrapped text, but no less than its minimum, and is then made
      // even: a measured width of 40.6 gives 41, then 42.
      mCalculatedSize = RichText::CalculatePrintedSize(mProcessedText);
      SetDimensions(Even(std::max(minWidth(), engine::RoundHalfAwayFromZeroToInt(mCalculatedSize.x))),
                    Even(std::max(minHeight(), engine::RoundHalfAwayFromZeroToInt(mCalculatedSize.y))));
    } else if (mOverflow == Overflow::ResizeHeight) {
      // The width is left alone here, since the text was wrapped to it.
      mCalculatedSize = RichText::CalculatePrintedSize(mProcessedText);
      set_height(Even(std::max(minHeight(), engine::RoundHalfAwayFromZeroToInt(mCalculatedSize.y))));
    } else {
      mCalculatedSize = RichText::CalculatePrintedSize(mProcessedText);
    }
    if (legacyMode) {
      SetDimensions(engine::RoundHalfAwayFromZeroToInt(mCalculatedSize.x),
                    engine::RoundHalfAwayFromZeroToInt(mCalculatedSize.y));
      transform()->set_localScale(engine::Vector3::one());
    }
    break;
  }
  done();
}

void UIRichLabel::ProcessAndRequest() {
  if (!isValid()) return;
  ProcessText();
  if (engine::Font* f = mActiveTTF.get().font.get()) {
    // finalSize and fontStyle still hold the values of the wrap just made, so nothing else may use
    // RichText in between. The request covers mText, markup characters included.
    f->RequestCharactersInTexture(mText, RichText::finalSize, RichText::fontStyle);
  }
}

void UIRichLabel::MakePixelPerfect() {
  if (!isValid()) {
    UIWidget::MakePixelPerfect();
    return;
  }
  engine::Transform* t = transform();
  const engine::Vector3 p = t->localPosition();
  t->set_localPosition({engine::Mathf::Round(p.x), engine::Mathf::Round(p.y), engine::Mathf::Round(p.z)});
  t->set_localScale(engine::Vector3::one());
  if (mOverflow == Overflow::ResizeFreely) {
    AssumeNaturalSize();
    return;
  }
  const int w = width(), h = height();
  const Overflow over = mOverflow;
  // Measured as if the box were unbounded, then grown to fit what it printed.
  SetDimensions(over != Overflow::ResizeHeight ? 100000 : w, 100000);
  // Under ShrinkContent, ProcessText measures without touching the box; the real mode is put back
  // straight after. ResizeHeight kept its true width above, so its lines break where they will in
  // the end.
  mOverflow = Overflow::ShrinkContent;
  ProcessText();
  mOverflow = over;
  int minX = engine::RoundHalfAwayFromZeroToInt(mCalculatedSize.x * pixelSize());
  int minY = engine::RoundHalfAwayFromZeroToInt(mCalculatedSize.y * pixelSize());
  minX = std::max(minX, mFont ? mFont->defaultSize : UIWidget::minWidth());
  minY = std::max(minY, mFont ? mFont->defaultSize : UIWidget::minHeight());
  // The old size is a lower bound: a box of 200 stays at 200 for text of 120, and one of 80 grows
  // to 120.
  SetDimensions(std::max(w, minX), std::max(h, minY));
  MarkAsChanged();
}

void UIRichLabel::AssumeNaturalSize() {
  if (!isValid()) return;
  ProcessText();
  SetDimensions(Even(engine::RoundHalfAwayFromZeroToInt(pixelSize() * mCalculatedSize.x)),
                Even(engine::RoundHalfAwayFromZeroToInt(pixelSize() * mCalculatedSize.y)));
  // Recorded after the resize, or the next processedText would see a new size and wrap again.
  mLastWidth = width();
  mLastHeight = height();
}

// Turns the older line-width, line-height and shrink fields into an overflow mode and a box size.
// ProcessText(true) goes first because it reads the two limits and the local scale, which are
// reset on the way.
void UIRichLabel::UpgradeFrom265() {
  ProcessText(true);
  if (mShrinkToFit) {
    mOverflow = Overflow::ShrinkContent;
    mMaxLineCount = 0;
  }
  // With a width limit, a label that shrinks has just had its line count zeroed and so ends as
  // ShrinkContent, while one with a count of 2 gets ResizeHeight. Without a limit the text sets
  // both dimensions.
  if (mMaxLineWidth != 0) {
    set_width(mMaxLineWidth);
    mOverflow = mMaxLineCount > 0 ? Overflow::ResizeHeight : Overflow::ShrinkContent;
  } else {
    mOverflow = Overflow::ResizeFreely;
  }
  if (mMaxLineHeight != 0) set_height(mMaxLineHeight);
  if (mFont) {
    const int minH = engine::RoundHalfAwayFromZeroToInt(static_cast<float>(mFont->defaultSize) * mFont->pixelSize);
    if (height() < minH) set_height(minH);
  }
  mMaxLineWidth = 0;
  mMaxLineHeight = 0;
  mShrinkToFit = false;
  if (GetComponent<engine::BoxCollider>()) ResizeCollider();
}

// ---- fill ----

engine::Vector2 UIRichLabel::ApplyOffset(std::vector<uikit::Vector3>& verts, size_t start) {
  // Printed vertices start at the origin and run right and down; this moves them to the pivot. In
  // fy the box height cancels out, leaving the text height times (1 - po.y): a box of 100 x 60
  // with text 24 high and an offset of 0.5 gives fx = -50 and fy = 30 - 18 = 12. Vertices before
  // start are left alone.
  const uikit::Vector2 po = pivotOffset();
  const float w = static_cast<float>(width()), h = static_cast<float>(height());
  const float fx = engine::Mathf::Round(engine::Mathf::Lerp(0, -w, po.x));
  const float fy = engine::Mathf::Round(engine::Mathf::Lerp(h, 0, po.y) + engine::Mathf::Lerp(mCalculatedSize.y - h, 0, po.y));
  for (size_t i = start; i < verts.size(); ++i) {
    verts[i].x += fx;
    verts[i].y += fy;
  }
  return {fx, fy};
}

// Uses the same arithmetic as ApplyOffset and must stay in step with it, or the emoticons would
// drift from the gaps kept for them in the text. Placements without exactly four corners are
// passed over.
engine::Vector2 UIRichLabel::ApplyFacesOffset(std::vector<FaceSyn>& faces) {
  const uikit::Vector2 po = pivotOffset();
  const float w = static_cast<float>(width()), h = static_cast<float>(height());
  const float fx = engine::Mathf::Round(engine::Mathf::Lerp(0, -w, po.x));
  const float fy = engine::Mathf::Round(engine::Mathf::Lerp(h, 0, po.y) + engine::Mathf::Lerp(mCalculatedSize.y - h, 0, po.y));
  for (FaceSyn& f : faces) {
    if (f.poses.size() != 4) continue;
    for (engine::Vector3& p : f.poses) {
      p.x += fx;
      p.y += fy;
    }
  }
  return {fx, fy};
}

// Appends end - start vertices, so a further pass must take that new tail as its range. The
// widget's alpha goes into the colour before ApplyPMA, which depends on it.
void UIRichLabel::ApplyShadow(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                              std::vector<uikit::Color>& cols, size_t start, size_t end, float x, float y) {
  engine::Color c = mEffectColor;
  c.a *= finalAlpha();
  if (mFont && mFont->premultipliedAlphaShader) c = uikit::UIText::ApplyPMA(c);
  const engine::Color placeholder(0, 0, 0, 0);
  verts.reserve(verts.size() + (end - start));
  uvs.reserve(uvs.size() + (end - start));
  cols.reserve(cols.size() + (end - start));
  for (size_t i = start; i < end; ++i) {
    // The copy drawn last is the text itself; the one in place becomes the effect.
    verts.push_back(verts[i]);
    uvs.push_back(uvs[i]);
    cols.push_back(cols[i]);
    verts[i].x += x;
    verts[i].y += y;
    const engine::Color uc = cols[i];
    // A vertex of 0, 0, 0, 0 marks the place of an emoticon; giving it the effect colour would
    // make the empty quad visible.
    const bool isPlaceholder = uc.r == placeholder.r && uc.g == placeholder.g && uc.b == placeholder.b &&
                               uc.a == placeholder.a;
    if (!isPlaceholder) cols[i] = c;
  }
}

void UIRichLabel::ApplyEffects(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                               std::vector<uikit::Color>& cols, size_t start) {
  if (mEffectStyle == Effect::None) return;
  const float x = pixelSize() * mEffectDistance.x;
  const float y = pixelSize() * mEffectDistance.y;
  size_t end = verts.size();
  ApplyShadow(verts, uvs, cols, start, end, x, -y);
  if (mEffectStyle != Effect::Outline) return;
  // Together with the shadow's (x, -y) these make the four diagonal offsets. Each pass works on
  // the tail that the last one added: four vertices of text grow to 8, 12, 16 and 20 over the
  // ranges 0-4, 4-8, 8-12 and 12-16, and the last four are the text itself.
  const float passes[3][2] = {{-x, y}, {x, y}, {-x, -y}};
  for (const auto& p : passes) {
    start = end;
    end = verts.size();
    ApplyShadow(verts, uvs, cols, start, end, p[0], p[1]);
  }
}

// The placements were shifted for this widget's pivot and size, so the child needs the same pivot
// and size and must sit at the origin, or its sprites would be displaced.
void UIRichLabel::AdjustAssist() {
  UIRichLabelAssist* a = mAssist.get();
  if (!a) return;
  a->set_rawPivot(pivot());
  a->SetDimensions(width(), height());
  a->transform()->set_localPosition(engine::Vector3::zero());
}

void UIRichLabel::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                         std::vector<uikit::Color>& cols) {
  if (!isValid()) return;
  // Held until the end, so that a wrap made below does not mark the widget as changed while it is
  // being drawn.
  mFilling = true;
  engine::Color tint = drawColor();
  if (mFont && mFont->premultipliedAlphaShader) tint = uikit::UIText::ApplyPMA(tint);
  const size_t start = verts.size();
  const std::string text = processedText();
  // Needed even right after a wrap, which may have raised the limits to 1000000. If no wrap was
  // due, the settings may still be those of another label.
  UpdateRichText(0, width(), height());
  RichText::tint = tint;
  std::vector<FaceSyn> faces = RichText::Print(text, &verts, &uvs, &cols);
  ApplyFacesOffset(faces);
  richLableAssist()->set_Faces(std::move(faces));
  ApplyOffset(verts, start);
  ApplyEffects(verts, uvs, cols, start);
  AdjustAssist();
  mFilling = false;
}

// ---- carets and input ----

bool UIRichLabel::Wrap(const std::string& text, std::string& final, int height) {
  // Wraps any text by this label's settings without touching its stored result. The height passed
  // in replaces that of the box.
  UpdateRichText(0, width(), height);
  return RichText::WrapText(text, final);
}

int UIRichLabel::CalculateOffsetToFit(const std::string& text) {
  UpdateRichText();
  // Set after UpdateRichText, which would put the label's own values back. With encoding off,
  // codes count as ordinary characters, so the offset applies to the text as typed.
  RichText::encoding = false;
  RichText::symbolStyle = SymbolStyle::None;
  return RichText::CalculateOffsetToFit(text);
}

int UIRichLabel::GetCharacterIndexAtWorld(engine::Vector3 worldPos) {
  const engine::Vector3 local = transform()->InverseTransformPoint(worldPos);
  return GetCharacterIndex(engine::Vector2(local.x, local.y));
}

int UIRichLabel::GetCharacterIndex(engine::Vector2 localPos) {
  if (!isValid()) return 0;
  // The index returned refers to this wrapped string, which can hold line breaks that mText lacks.
  const std::string text = processedText();
  if (text.empty()) return 0;
  UpdateRichText();
  RichText::PrintCharacterPositions(text, mTempVerts, mTempIndices);
  int result = 0;
  // For an empty list GetClosestCharacter gives 0, which would not be a valid subscript. The
  // offset brings the positions into the widget's local space, where localPos lies.
  if (!mTempVerts.empty()) {
    ApplyOffset(mTempVerts, 0);
    result = mTempIndices[static_cast<size_t>(RichText::GetClosestCharacter(mTempVerts, localPos))];
  }
  mTempVerts.clear();
  mTempIndices.clear();
  return result;
}

int UIRichLabel::GetCharacterIndex(int currentIndex, engine::KeyCode key) {
  if (!isValid()) return currentIndex;
  const std::string text = processedText();
  if (text.empty()) return 0;
  const int def = fontSize();
  UpdateRichText();
  RichText::PrintCharacterPositions(text, mTempVerts, mTempIndices);
  if (!mTempVerts.empty()) {
    ApplyOffset(mTempVerts, 0);
    // Takes the first position with the caret's index, moves a probe point and looks for the
    // closest character. Up and Down move it by a line, 24 + 6 = 30 for size 24 and spacing 6;
    // Home and End move it 1000 sideways, to be past the edge of the line.
    for (size_t i = 0; i < mTempIndices.size(); ++i) {
      if (mTempIndices[i] != currentIndex) continue;
      engine::Vector2 pos(mTempVerts[i].x, mTempVerts[i].y);
      if (key == engine::KeyCode::UpArrow) pos.y += static_cast<float>(def + mSpacingY);
      else if (key == engine::KeyCode::DownArrow) pos.y -= static_cast<float>(def + mSpacingY);
      else if (key == engine::KeyCode::Home) pos.x -= 1000;
      else if (key == engine::KeyCode::End) pos.x += 1000;
      const int index = mTempIndices[static_cast<size_t>(RichText::GetClosestCharacter(mTempVerts, pos))];
      // When the probe finds the same index, as Up may on the first line, control falls through to
      // the start or end of the whole text.
      if (index == currentIndex) break;
      mTempVerts.clear();
      mTempIndices.clear();
      return index;
    }
  }
  mTempVerts.clear();
  mTempIndices.clear();
  if (key == engine::KeyCode::UpArrow || key == engine::KeyCode::Home) return 0;
  // The length comes from utf16::Length because text.size() would count bytes.
  if (key == engine::KeyCode::DownArrow || key == engine::KeyCode::End) return utf16::Length(text);
  return currentIndex;
}

void UIRichLabel::PrintOverlay(int start, int end, uikit::UIGeometry* caret, uikit::UIGeometry* highlight,
                               engine::Color caretColor, engine::Color highlightColor) {
  if (caret) caret->Clear();
  if (highlight) highlight->Clear();
  // Without a caret geometry nothing is drawn, not even the highlight, though a highlight passed
  // in has been cleared by now.
  if (!isValid() || !caret) return;
  const std::string text = processedText();
  UpdateRichText();
  const engine::Vector2 center(0.5f, 0.5f);
  const engine::Vector2 grey(1 - saturation, brighten);
  const float alpha = finalAlpha();
  // Printing the caret and selection fills in positions only, so this adds one uv, one uv2 and one
  // colour for each new vertex.
  auto paint = [&](uikit::UIGeometry& g, size_t from, engine::Color c) {
    c.a *= alpha;
    for (size_t i = from; i < g.verts.size(); ++i) {
      g.uvs.push_back(center);
      g.uvs2.push_back(grey);
      g.cols.push_back(c);
    }
  };
  const size_t caretStart = caret->verts.size();
  if (highlight && start != end) {
    const size_t highlightStart = highlight->verts.size();
    RichText::PrintCaretAndSelection(text, start, end, &caret->verts, &highlight->verts);
    if (highlight->verts.size() > highlightStart) {
      ApplyOffset(highlight->verts, highlightStart);
      paint(*highlight, highlightStart, highlightColor);
    }
  } else {
    RichText::PrintCaretAndSelection(text, start, end, &caret->verts, nullptr);
  }
  ApplyOffset(caret->verts, caretStart);
  paint(*caret, caretStart, caretColor);
}

void UIRichLabel::SetCurrentProgress() {
  if (uikit::UIProgressBar* bar = uikit::UIProgressBar::current) set_text(textutil::FormatSingle(bar->value(), "F"));
}

void UIRichLabel::SetCurrentPercent() {
  // A value of 0.256 becomes 25.6 and is shown as 26%. With no current bar the text stays as it
  // is.
  if (uikit::UIProgressBar* bar = uikit::UIProgressBar::current)
    set_text(std::to_string(engine::RoundHalfAwayFromZeroToInt(bar->value() * 100)) + "%");
}

void UIRichLabel::SetCurrentSelection() {
  // The kit keeps no localisation table: the list's value is shown as it is.
  if (uikit::UIPopupList* list = uikit::UIPopupList::current) set_text(list->value());
}

// ---- life cycle ----

void UIRichLabel::OnEnable() {
  UIWidget::OnEnable();
  // Size and style are copied before mFont is dropped, because fontSize() turns to mFontSize from
  // then on. The listener is set afterwards, since it needs the engine font found here.
  if (!mTrueTypeFont && mFont && mFont->isDynamic()) {
    mTrueTypeFont = mFont->dynamicFont();
    mFontSize = mFont->defaultSize;
    mFontStyle = mFont->dynamicFontStyle;
    mFont = nullptr;
  }
  SetActiveFont(mTrueTypeFont.get());
  richLableAssist();
}

void UIRichLabel::Start() {
  UIWidget::Start();
  // Old values are carried over once: clearing mLineWidth and setting mMultiline keeps a second
  // call from overwriting limits set since.
  if (mLineWidth > 0) {
    mMaxLineWidth = engine::RoundHalfAwayFromZeroToInt(mLineWidth);
    mLineWidth = 0;
  }
  if (!mMultiline) {
    mMaxLineCount = 1;
    mMultiline = true;
  }
  engine::Material* m = material();
  // Worked out before ProcessAndRequest, whose wrap passes it on through UpdateRichText.
  mPremultiply = m && m->shader() && m->shader()->name().find("Premultiplied") != std::string::npos;
  ProcessAndRequest();
}

void UIRichLabel::OnDisable() {
  SetActiveFont(nullptr);
  UIWidget::OnDisable();
}

void UIRichLabel::OnAnchor(float left, float bottom, float right, float top, std::array<bool, 4> anchored) {
  // The entries follow the order of the parameters, so 1 is the bottom and 3 the top. A box
  // anchored on opposite sides gets its size from the anchors and cannot follow the text, so the
  // text shrinks instead. The earlier mode is not kept for later.
  const bool all = anchored[0] && anchored[1] && anchored[2] && anchored[3];
  if (mOverflow == Overflow::ResizeFreely && all)
    mOverflow = Overflow::ShrinkContent;
  else if (mOverflow == Overflow::ResizeHeight && anchored[1] && anchored[3])
    mOverflow = Overflow::ShrinkContent;
  UIWidget::OnAnchor(left, bottom, right, top, anchored);
}
