#pragma once
// Tweens of what the 3D image widgets draw (a quad's Image3D, an atlas
// sprite's Sprite3D): alpha, colour and saturation, written to both when an
// object has both; and one float property of a material. The first three are
// kit tweens, so prefabs set them up like the kit's own; the material tween is
// a game tweener, several of which may run on one object.
#include "engine/material.h"
#include "tween/tweener/tweener_base.h"
#include "uikit/ui_tweener.h"
#include "widgets/render/image_3d.h"
#include "widgets/render/sprite_3d.h"

// What the three kit tweens share: the image and the sprite of their object.
class Tween3DTargets : public uikit::UITweener {
 public:
  Tween3DTargets() = default;
  Tween3DTargets(const Tween3DTargets&) = default;

  engine::Ref<Image3D> mImage;
  engine::Ref<Sprite3D> mSprite;
  // Looks up what is still missing on the tween's own object.
  void init();

  void VisitRefs(engine::RefVisitor& v) override {
    uikit::UITweener::VisitRefs(v);
    v.Visit(mImage);
    v.Visit(mSprite);
  }
};

class TweenAlpha3D : public Tween3DTargets {
 public:
  float from = 0;
  float to = 1;

  // The image's alpha, else the sprite's, else 0.
  float alpha();
  void set_alpha(float a);
  // From the current alpha to `alpha`.
  static TweenAlpha3D* Begin(engine::GameObject* go, float duration, float alpha);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

class TweenColor3D : public Tween3DTargets {
 public:
  engine::Color from = engine::Color::black();
  engine::Color to = engine::Color::white();

  // The image's colour, else the sprite's, else white.
  engine::Color color();
  void set_color(engine::Color c);
  // From `color` to the current colour (the other way round from the alpha and saturation tweens).
  static TweenColor3D* Begin(engine::GameObject* go, float duration, engine::Color color);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

class TweenSaturation3D : public Tween3DTargets {
 public:
  float from = 1;
  float to = 0;

  // The image's saturation, else the sprite's, else 0.
  float saturation();
  void set_saturation(float s);
  static TweenSaturation3D* Begin(engine::GameObject* go, float duration, float saturation);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

class TweenMaterialProperty : public TweenerBase {
 public:
  float from = 0;
  float to = 0;
  engine::Ref<engine::Material> mMat;
  int mPropertyId = 0;

  void onProgress(float progress) override;
  // A tween of its own on `go` each call (an instance: idle at its end, taken
  // again by a later call). A duration of 0 or less sets `to` at once and gives no tween.
  static TweenMaterialProperty* Begin(engine::GameObject* go, float duration, engine::Material* mat,
                                      const std::string& property, float from, float to);

  void VisitRefs(engine::RefVisitor& v) override {
    TweenerBase::VisitRefs(v);
    v.Visit(mMat);
  }

 protected:
  void ClearForReuse() override;
};
