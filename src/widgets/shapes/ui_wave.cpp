/*
 * Draws a sprite as strips whose edges follow a history of displacements. Update samples
 * currentOffset into that history at a fixed interval and marks the widget changed; OnFill then
 * looks up the sprite's texture rectangle and lets the static draw build the strips. The history
 * must hold one entry more than there are strips, so the code that sets the strip count also
 * rebuilds it.
 */
#include "widgets/shapes/ui_wave.h"

#include "engine/application.h"
#include "engine/time.h"
#include "uikit/ui_math.h"

// The history is owned through a unique_ptr, so it is cloned: the copy starts with the same wave
// but samples on its own. A null history stays null.
UIWave::UIWave(const UIWave& other)
    : UIWidget(other),
      mAtlas(other.mAtlas),
      mSpriteName(other.mSpriteName),
      mDuration(other.mDuration),
      currentOffset(other.currentOffset),
      mSplits(other.mSplits),
      mTimerFlush(other.mTimerFlush),
      mOffsets(other.mOffsets ? std::make_unique<_FlushData<float>>(*other.mOffsets) : nullptr) {}

void UIWave::set_splits(int value) {
  if (value < 1) return;
  mSplits = value;
  // n strips have n + 1 edges, each with its own sample: 20 strips need 21 entries.
  mOffsets = std::make_unique<_FlushData<float>>(value + 1);
  MarkAsChanged();
}

void UIWave::Start() {
  UIWidget::Start();
  // Replaces any history made earlier, so a started wave begins flat.
  mOffsets = std::make_unique<_FlushData<float>>(mSplits + 1);
}

void UIWave::Update() {
  if (engine::Application::isPlaying()) {
    // With 1 s and 20 strips this is 0.05 s. Each sample moves the wave on by one strip edge, so
    // it crosses the widget in mDuration.
    const float interval = mDuration / static_cast<float>(mSplits);
    mTimerFlush += engine::Time::deltaTime();
    // One sample per frame at most, however many intervals passed.
    if (mTimerFlush >= interval && mOffsets) {
      // Subtracting keeps the remainder: after a 0.2 s frame 0.15 s is left, which later frames
      // work off one sample at a time.
      mTimerFlush -= interval;
      mOffsets->add(currentOffset);
      MarkAsChanged();
    }
  }
  UIWidget::Update();
}

void UIWave::MakePixelPerfect() {
  // The size changes only if the sprite is found; otherwise the current one is kept.
  if (const uikit::UISpriteData* s = mAtlas ? mAtlas->GetSprite(mSpriteName) : nullptr)
    SetDimensions(s->width, s->height);
  UIWidget::MakePixelPerfect();
}

void UIWave::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                    std::vector<uikit::Color>& cols) {
  const int n = mSplits;
  // A history that is absent or does not fit the strip count draws nothing.
  if (n < 1 || !mOffsets || mOffsets->length() != n + 1) return;
  const uikit::UISpriteData* s = mAtlas ? mAtlas->GetSprite(mSpriteName) : nullptr;
  engine::Texture* tex = mainTexture();
  if (!s || !tex) return;
  const engine::Rect uv = uikit::UIMath::ConvertToTexCoords(
      engine::Rect(static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
                   static_cast<float>(s->height)),
      tex->width(), tex->height());
  draw(verts, uvs, cols, drawingDimensions(), static_cast<float>(width()), uv, *mOffsets, n, drawColor());
}

void UIWave::draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                  std::vector<uikit::Color>& cols, uikit::Vector4 d, float width, engine::Rect uv,
                  const _FlushData<float>& offsets, int n, uikit::Color color) {
  if (n < 1 || offsets.length() < n + 1) return;
  const float dx = width / static_cast<float>(n), du = uv.width / static_cast<float>(n);
  const float vMin = uv.yMin(), vMax = uv.yMin() + uv.height;
  float x = d.x, u = uv.xMin();
  for (int j = 0; j < n; ++j) {
    // The right edge of strip j and the left edge of strip j + 1 read the same sample, so
    // neighbouring strips meet without a gap.
    const float a = offsets[j], b = offsets[j + 1];
    verts.insert(verts.end(), {{x, d.y + a, 0}, {x, d.w + a, 0}, {x + dx, d.w + b, 0}, {x + dx, d.y + b, 0}});
    uvs.insert(uvs.end(), {{u, vMin}, {u, vMax}, {u + du, vMax}, {u + du, vMin}});
    cols.insert(cols.end(), 4, color);
    x += dx;
    u += du;
  }
}
