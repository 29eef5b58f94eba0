#pragma once
// The small 3D stage behind the hero screens: one hero picture on a textured
// quad with its own camera. It slides the picture out and scales the next one
// in, shows it grey (a hero not owned) or as a dark silhouette (an empty
// place), moves its camera between a focused and an open shot, and places a
// looping effect and the one-shot evolution effect beside the hero. One
// instance at most; screens reach it through Instance().
#include <functional>
#include <string>

#include "core/mono_base.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/texture.h"
#include "widgets/render/image_3d.h"

class Hero3DScene : public MonoBase {
 public:
  static constexpr float color90to255 = 90.0f / 255.0f;
  static constexpr const char* kEvolutionEffect = "effects/UI/UI_Wjjinjie";
  // Loads an effect prefab and answers (null: none), now or in a later frame.
  using EffectLoader = std::function<void(const std::string& path, std::function<void(engine::GameObject*)> done)>;

  Hero3DScene() = default;
  Hero3DScene(const Hero3DScene& o);

  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Animation> animationCamera;
  std::string animationCameraName;
  engine::Ref<engine::Transform> heroRoot;
  engine::Ref<Image3D> image;
  engine::Ref<engine::GameObject> HeroEffect, HeroEvoEffect;
  bool mFocus = false;

  static Hero3DScene* Instance() { return mInstance.get(); }
  // The loader of SetEffect; null puts back the resource loader.
  static void SetEffectLoader(EffectLoader loader);

  void SetFocus(bool focus, bool anim);
  void ShowHero(engine::Texture2D* tex);
  void HideHero(engine::Texture2D* tex, const std::string& leftOrRight) { HideHero(tex, leftOrRight, false); }
  void HideHero(engine::Texture2D* tex, const std::string& leftOrRight, bool HeroNull);
  void ChangeTex(engine::Texture2D* tex, bool HeroNull);
  bool InspectArmHeroMoving() const { return ArmHeroMoving; }
  void SetEffect(const std::string& path);
  void onHeroEvoEffeft();
  void changeState() { ArmHeroMoving = false; }
  void HideTexture();

  float buffDistance() const { return mBuffDistance; }
  engine::GameObject* effectContainer() const { return mEffectContainer.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void DestroyQuadTexture();
  void DestroyHeroEffect();
  void OnEffectLoaded(engine::GameObject* prefab);

  static inline engine::Ref<Hero3DScene> mInstance;
  float mBuffDistance = 0;
  bool ArmHeroMoving = false;
  engine::Ref<engine::Texture2D> mCurrentTex;
  bool mHeroPosNull = false;
  bool mSoulNull = false;
  engine::Ref<engine::GameObject> mEffect;
  engine::Ref<engine::GameObject> mEffectContainer;
  int mTag1 = 0, mTag2 = 0;
};
