#pragma once
// The tutorial's spotlight: a sliced sprite darkens the whole widget except a
// rectangular hole, the focus rectangle, through which the control to touch
// stays visible. TweenFocusRect animates the hole.
#include <string>
#include <vector>

#include "uikit/ui_atlas.h"
#include "uikit/ui_tweener.h"
#include "uikit/ui_widget.h"

class FocusSprite : public uikit::UIWidget {
 public:
  static constexpr float BORDER_SIZE = 2.0f;
  static constexpr float CURT_SIZE = 2.0f;
  static constexpr float CENTER_MIN_WIDTH = 50.0f;
  static constexpr float CENTER_MAX_WIDTH = 1000.0f;
  static constexpr float CENTER_MIN_HEIGHT = 50.0f;
  static constexpr float CENTER_MAX_HEIGHT = 2000.0f;

  FocusSprite() = default;
  FocusSprite(const FocusSprite&) = default;

  engine::Ref<uikit::UIAtlas> mAtlas;
  std::string mSpriteName;
  // The hole: x, y its centre in local units, width and height its size.
  engine::Rect focusRect{0, 0, 10, 10};
  float uvTop = 0, uvBottom = 0, uvLeft = 0, uvRight = 0;

  engine::Rect FocusRect() const { return focusRect; }
  void set_FocusRect(engine::Rect r);
  uikit::UIAtlas* atlas() const { return mAtlas.get(); }
  engine::Material* material() const override { return mAtlas ? mAtlas->spriteMaterial() : nullptr; }
  void MakePixelPerfect() override;
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;
  // Hole width within 50..1000, height within 50..2000.
  void FixCenterRect();
  // Eight quads of a frame inside `outter` (x0, y0, x1, y1) whose sides are
  // `inner` (left, bottom, right, top) thick; the middle stays empty.
  void OnFillAround(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                    std::vector<uikit::Color>& cols, uikit::Vector4 outter, uikit::Vector4 inner, engine::Rect uv);

  // The whole fill for drawing dimensions d, centre region U (texture
  // coordinates), a texture of W x H and a hole: 17 quads.
  static void draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, uikit::Vector4 d, engine::Rect U, float W, float H,
                   engine::Rect hole, uikit::Color color);

  static void DebugPrint(engine::Rect rect);

  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(mAtlas);
  }
};

class TweenFocusRect : public uikit::UITweener {
 public:
  TweenFocusRect() = default;
  TweenFocusRect(const TweenFocusRect&) = default;

  engine::Rect from{0, 0, 500, 500};
  engine::Rect to{0, 0, 100, 100};
  engine::Ref<FocusSprite> mFocusSprite;

  // Starts (or restarts) the tween on the sprite's object; set from and to afterwards.
  static TweenFocusRect* Begin(FocusSprite* fsp, float duration);

  void VisitRefs(engine::RefVisitor& v) override {
    UITweener::VisitRefs(v);
    v.Visit(mFocusSprite);
  }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
