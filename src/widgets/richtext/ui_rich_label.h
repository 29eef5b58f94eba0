#pragma once
// The game's label for text with colour codes, style tags and emoticons: the
// kit label's settings and sizing (overflow modes, shrink-to-fit, line limit,
// effects, gradient, pixel-perfect sizing, caret queries), laid out by
// RichText. Text goes into the label's mesh (font material) with an invisible
// quad where each emoticon stands; the child overlay "Assist"
// (UIRichLabelAssist, face atlas material) draws the emoticon sprites there.
//
//   auto* label = go->AddComponent<UIRichLabel>();
//   label->set_trueTypeFont(font);
//   label->richLableAssist()->set_atlas(faces);
//   label->set_overflowMethod(UIRichLabel::Overflow::ResizeHeight);
//   label->set_width(300);
//   label->set_text("[ff0000]Lv.5[-] #smile# hello");   // height() is current at once
#include <array>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/input.h"
#include "engine/not_copied.h"
#include "uikit/ui_font.h"
#include "uikit/ui_widget.h"
#include "widgets/richtext/rich_text.h"
#include "widgets/richtext/ui_rich_label_assist.h"

namespace uikit {
class UIRoot;
}

class UIRichLabel : public uikit::UIWidget {
 public:
  enum class Crispness { Never = 0, OnDesktop = 1, Always = 2 };
  enum class Effect { None = 0, Shadow = 1, Outline = 2 };
  enum class Overflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };

  static constexpr int kMaxFontSize = 144;

  UIRichLabel();
  UIRichLabel(const UIRichLabel& other);
  ~UIRichLabel() override;

  Crispness keepCrispWhenShrunk = Crispness::OnDesktop;

  // ---- text and font ----
  const std::string& text() const { return mText; }
  void set_text(const std::string& value);
  int fontSize() const;
  void set_fontSize(int value);
  engine::FontStyle fontStyle() const { return mFontStyle; }
  void set_fontStyle(engine::FontStyle value);
  engine::Font* trueTypeFont() const { return mTrueTypeFont.get(); }
  void set_trueTypeFont(engine::Font* value);
  uikit::UIFont* bitmapFont() const { return mFont.get(); }
  void set_bitmapFont(uikit::UIFont* value);
  // Either kind: a kit font goes to bitmapFont, anything else to trueTypeFont.
  engine::Object* ambigiousFont() const;
  void set_ambigiousFont(engine::Object* font);
  bool isValid() const { return mFont || mTrueTypeFont; }
  float pixelSize() const { return mFont ? mFont->pixelSize : 1.0f; }
  bool keepCrisp() const { return mTrueTypeFont && keepCrispWhenShrunk == Crispness::Always; }

  engine::Material* material() const override;
  void set_material(engine::Material* m) override;

  // ---- look ----
  bool applyGradient() const { return mApplyGradient; }
  void set_applyGradient(bool v);
  engine::Color gradientTop() const { return mGradientTop; }
  void set_gradientTop(engine::Color c);
  engine::Color gradientBottom() const { return mGradientBottom; }
  void set_gradientBottom(engine::Color c);
  int spacingX() const { return mSpacingX; }
  void set_spacingX(int v);
  int spacingY() const { return mSpacingY; }
  void set_spacingY(int v);
  bool supportEncoding() const { return mEncoding; }
  void set_supportEncoding(bool v);
  SymbolStyle symbolStyle() const { return mSymbols; }
  void set_symbolStyle(SymbolStyle v);
  Overflow overflowMethod() const { return mOverflow; }
  void set_overflowMethod(Overflow v);
  Effect effectStyle() const { return mEffectStyle; }
  void set_effectStyle(Effect v);
  engine::Color effectColor() const { return mEffectColor; }
  void set_effectColor(engine::Color c);
  engine::Vector2 effectDistance() const { return mEffectDistance; }
  void set_effectDistance(engine::Vector2 d);
  bool multiLine() const { return mMaxLineCount != 1; }
  void set_multiLine(bool v);
  int maxLineCount() const { return mMaxLineCount; }
  void set_maxLineCount(int v);

  // ---- results ----
  bool shouldBeProcessed() const { return mShouldBeProcessed; }
  void set_shouldBeProcessed(bool v);
  const std::string& processedText();
  engine::Vector2 printedSize();
  // The size the text was wrapped at, and the shrink factor found for it.
  int printedFontSize() const { return mPrintedSize; }
  float shrinkScale() const { return mScale; }
  std::array<uikit::Vector3, 4> localCorners() const override;
  uikit::Vector4 drawingDimensions() const override;
  bool isAnchoredHorizontally() const { return leftAnchor.target || rightAnchor.target || mOverflow == Overflow::ResizeFreely; }
  bool isAnchoredVertically() const {
    return bottomAnchor.target || topAnchor.target || mOverflow == Overflow::ResizeFreely ||
           mOverflow == Overflow::ResizeHeight;
  }

  // The emoticon overlay, found among the children or made.
  UIRichLabelAssist* richLableAssist();
  int RichLabelAssistDepth() const { return m_RichLabelAssistDepth; }
  void set_RichLabelAssistDepth(int depth);

  // ---- layout ----
  void ProcessText(bool legacyMode = false);
  void ProcessAndRequest();
  void UpdateRichText() { UpdateRichText(0, width(), height()); }
  void UpdateRichText(int size, int lineWidth, int lineHeight);
  void SetActiveFont(engine::Font* font);
  void MarkAsChanged() override;
  void MakePixelPerfect() override;
  void AssumeNaturalSize();
  void UpgradeFrom265();

  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;
  engine::Vector2 ApplyOffset(std::vector<uikit::Vector3>& verts, size_t start);
  engine::Vector2 ApplyFacesOffset(std::vector<FaceSyn>& faces);
  void ApplyShadow(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, size_t start, size_t end, float x, float y);
  void AdjustAssist();

  // ---- carets and input ----
  bool Wrap(const std::string& text, std::string& final, int height);
  int CalculateOffsetToFit(const std::string& text);
  int GetCharacterIndexAtWorld(engine::Vector3 worldPos);
  int GetCharacterIndex(engine::Vector2 localPos);
  // Up and down a line, to the start or the end of the line.
  int GetCharacterIndex(int currentIndex, engine::KeyCode key);
  void PrintOverlay(int start, int end, uikit::UIGeometry* caret, uikit::UIGeometry* highlight,
                    engine::Color caretColor, engine::Color highlightColor);

  // Event targets for prefabs: the current progress bar or popup list's value as the text.
  void SetCurrentProgress();
  void SetCurrentPercent();
  void SetCurrentSelection();

  // The older label format, converted at start and by UpgradeFrom265.
  bool mShrinkToFit = false;
  int mMaxLineWidth = 0;
  int mMaxLineHeight = 0;
  float mLineWidth = 0;
  bool mMultiline = true;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnAnchor(float left, float bottom, float right, float top, std::array<bool, 4> anchored) override;

 private:
  // The widget's own mark, without asking for a new wrap.
  void Invalidate();
  void Reprocess();
  void EnsureProcessed() const;
  void ApplyEffects(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                    std::vector<uikit::Color>& cols, size_t start);
  uikit::UIRoot* FindRoot() const;

  engine::Ref<engine::Font> mTrueTypeFont;
  engine::Ref<uikit::UIFont> mFont;
  std::string mText;
  int mFontSize = 24;
  engine::FontStyle mFontStyle = engine::FontStyle::Normal;
  bool mEncoding = true;
  int mMaxLineCount = 0;
  Effect mEffectStyle = Effect::None;
  engine::Color mEffectColor = engine::Color::black();
  SymbolStyle mSymbols = SymbolStyle::Uncolored;
  engine::Vector2 mEffectDistance{1, 1};
  Overflow mOverflow = Overflow::ShrinkContent;
  engine::Ref<engine::Material> mMaterial;
  bool mApplyGradient = false;
  engine::Color mGradientTop = engine::Color::white();
  engine::Color mGradientBottom{0.7f, 0.7f, 0.7f, 1};
  int mSpacingX = 0;
  int mSpacingY = 0;
  engine::Ref<UIRichLabelAssist> mAssist;
  int m_RichLabelAssistDepth = 0;

  // The font whose texture rebuilds redraw this label (not copied: a copy
  // listens for itself once enabled).
  struct FontListener {
    engine::Ref<engine::Font> font;
    uint64_t id = 0;
  };
  engine::NotCopied<FontListener> mActiveTTF;
  bool mShouldBeProcessed = true;
  std::string mProcessedText;
  bool mPremultiply = false;
  engine::Vector2 mCalculatedSize;
  float mScale = 1.0f;
  int mPrintedSize = 0;
  int mLastWidth = 0;
  int mLastHeight = 0;
  bool mFilling = false;

  // Shared by every rich label's caret queries.
  static inline std::vector<engine::Vector3> mTempVerts;
  static inline std::vector<int> mTempIndices;
};
