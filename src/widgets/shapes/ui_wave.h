#pragma once
// An atlas sprite cut into vertical strips, each shifted up or down by a value
// from a short history, so that a displacement applied at the left edge
// travels across to the right edge: a moving wave. The history is sampled from
// `currentOffset` every mDuration / mSplits seconds while the game plays.
#include <memory>
#include <string>
#include <vector>

#include "uikit/ui_atlas.h"
#include "uikit/ui_widget.h"
#include "widgets/shapes/flush_data.h"

class UIWave : public uikit::UIWidget {
 public:
  UIWave() = default;
  UIWave(const UIWave& other);

  engine::Ref<uikit::UIAtlas> mAtlas;
  std::string mSpriteName;
  float mDuration = 1;
  // Displacement sampled next, in local units, positive upwards.
  float currentOffset = 0;

  int splits() const { return mSplits; }
  // Values below 1 are ignored; a new count starts from a flat wave.
  void set_splits(int value);
  // The sampled history (null before the start).
  const _FlushData<float>* offsets() const { return mOffsets.get(); }

  engine::Material* material() const override { return mAtlas ? mAtlas->spriteMaterial() : nullptr; }
  void MakePixelPerfect() override;
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  // n strips over d = (x0, y0, x1, y1), `width` wide in all, with texture
  // rectangle uv; strip j's left edge moves by offsets[j], its right edge by
  // offsets[j + 1].
  static void draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, uikit::Vector4 d, float width, engine::Rect uv,
                   const _FlushData<float>& offsets, int n, uikit::Color color);

  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(mAtlas);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  int mSplits = 20;
  float mTimerFlush = 0;
  std::unique_ptr<_FlushData<float>> mOffsets;
};
