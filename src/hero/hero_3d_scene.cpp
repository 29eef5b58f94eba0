/*
 * Drives one picture quad through its changes. HideHero stores the next picture and slides the old
 * one out, HideTexture then clears the quad and calls ShowHero, and ShowHero scales the new
 * picture in; ChangeTex goes to ShowHero without the slide. The moving flag is raised at the start
 * of a change and dropped when the last tween ends or nothing is left to show. Pictures handed in
 * become the scene's to destroy once they are replaced. Effects are loaded separately and placed
 * beside the hero's root, outside its scaling.
 */
#include "hero/hero_3d_scene.h"

#include <cmath>

#include "core/res.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/mesh_filter.h"
#include "engine/transform.h"
#include "uikit/tweens.h"
#include "widgets/controls/own_tweens.h"

namespace {

// One loader for all scenes, created on first use. It is empty until SetEffectLoader fills it, and
// while it is empty LoadEffect uses the resource loader.
Hero3DScene::EffectLoader& Loader() {
  static Hero3DScene::EffectLoader loader;
  return loader;
}

void LoadEffect(const std::string& path, std::function<void(engine::GameObject*)> done) {
  if (Loader()) {
    Loader()(path, std::move(done));
    return;
  }
  // An empty path has no prefab: answered at once.
  if (path.empty()) {
    done(nullptr);
    return;
  }
  Res::LoadProtect<engine::GameObject>(path, [done = std::move(done)](engine::GameObject* prefab) { done(prefab); });
}

}  // namespace

// Copies the wiring and the focus flag. Pictures in transit, effects, request counters and the
// measured distance belong to a running scene and start at their defaults in the copy.
Hero3DScene::Hero3DScene(const Hero3DScene& o)
    : MonoBase(o), camera3D(o.camera3D), animationCamera(o.animationCamera), animationCameraName(o.animationCameraName),
      heroRoot(o.heroRoot), image(o.image), mFocus(o.mFocus) {}

// Covers every Ref the object itself holds; the static instance is left out.
void Hero3DScene::VisitRefs(engine::RefVisitor& v) {
  v.Visit(camera3D);
  v.Visit(animationCamera);
  v.Visit(heroRoot);
  v.Visit(image);
  v.Visit(HeroEffect);
  v.Visit(HeroEvoEffect);
  v.Visit(mCurrentTex);
  v.Visit(mEffect);
  v.Visit(mEffectContainer);
}

void Hero3DScene::SetEffectLoader(EffectLoader loader) { Loader() = std::move(loader); }

void Hero3DScene::Awake() {
  // The first living scene keeps the place. A later one removes its own component and leaves its
  // game object standing.
  if (mInstance && mInstance.get() != this) {
    engine::Object::Destroy(this);
    return;
  }
  mInstance = this;
}

void Hero3DScene::Start() {
  const bool focus = mFocus;
  SetFocus(false, false);
  // Depth along the camera's view axis, not the straight distance. Until this has run it is 0, and
  // ShowHero would scale the hero to nothing.
  if (camera3D && heroRoot) mBuffDistance = camera3D->transform()->InverseTransformPoint(heroRoot->position()).z;
  SetFocus(focus, false);
}

void Hero3DScene::OnDestroy() {
  // A duplicate that removes itself must not clear the entry of the scene that stays.
  if (mInstance.get() == this) mInstance = nullptr;
  DestroyQuadTexture();
  if (mEffect) Res::Unload(mEffect.get());
}

// Focusing plays the camera clip backwards, leaving focus plays it forwards. Without `anim`, or
// without the clip, the same tween runs in 0.001 s, which is practically a jump. With no animation
// camera the flag alone changes.
void Hero3DScene::SetFocus(bool focus, bool anim) {
  if (focus == mFocus) return;
  float duration = 0.001f;
  if (anim && animationCamera)
    if (engine::AnimationClip* clip = animationCamera->GetClip(animationCameraName)) duration = clip->length();
  if (animationCamera) {
    TweenAnimation* tween = TweenAnimation::Begin(animationCamera->gameObject(), duration, animationCameraName);
    tween->set_reverse(focus);
    tween->method = uikit::UITweener::Method::EaseOut;
  }
  mFocus = focus;
}

void Hero3DScene::DestroyQuadTexture() {
  if (!image) return;
  engine::Texture* old = image->texture();
  image->set_texture(nullptr);
  // The picture is spared when it is also the next one to show, as when HideHero gets the picture
  // already on the quad: destroying it would leave ShowHero with a dead texture.
  if (old && old != mCurrentTex.get()) engine::Object::Destroy(old);
}

void Hero3DScene::DestroyHeroEffect() {
  if (HeroEffect) engine::Object::Destroy(HeroEffect.get());
  HeroEffect = nullptr;
}

void Hero3DScene::ShowHero(engine::Texture2D* tex) {
  if (!heroRoot) return;
  if (image) {
    // Both look flags are used up here, so a look holds for one picture. The position flag alone
    // gives the silhouette, together with the second flag the grey look; with neither, a changed
    // look is put back to normal.
    if (mHeroPosNull) {
      mHeroPosNull = false;
      if (mSoulNull) {
        mSoulNull = false;
        image->set_saturation(0);
      } else if (image->brighten() != 1) {
        image->set_brighten(1);
        image->set_color(engine::Color(color90to255, color90to255, color90to255, 1));
      }
    } else if (image->brighten() != 0 || image->saturation() != 1) {
      image->set_saturation(1);
      image->set_brighten(0);
      image->set_color(engine::Color::white());
    }
  }
  if (image && image->texture() != tex) {
    engine::Texture* old = image->texture();
    image->set_texture(nullptr);
    if (old) engine::Object::Destroy(old);
  }
  DestroyHeroEffect();
  ArmHeroMoving = true;
  mCurrentTex = nullptr;
  const float fov = camera3D ? camera3D->fieldOfView : 60.0f;
  // The view's extent at depth d is 2 x d x tan(fov / 2), and fov x pi / 360 is that half angle in
  // radians. Divided by 960, it makes 960 local units fill the view: depth 10 and 60 degrees give
  // 11.547 / 960, about 0.01203.
  const float s = 2 * mBuffDistance * std::tan(fov * 3.14159265358979f / 360.0f) / 960.0f;
  heroRoot->set_localScale(engine::Vector3::zero());
  if (image) image->set_texture(tex);
  uikit::TweenScale* grow = uikit::TweenScale::Begin(heroRoot->gameObject(), 0.3f, {s, s, s});
  grow->onFinished.clear();
  uikit::EventDelegate::Add(grow->onFinished, engine::Bind(this, &Hero3DScene::changeState), true);
}

// `tex` is the picture to follow, and null leaves the stage empty. "left" slides to -1000, any
// other word to 1000. HeroNull is kept for the ShowHero call that comes 0.2 s later.
void Hero3DScene::HideHero(engine::Texture2D* tex, const std::string& leftOrRight, bool HeroNull) {
  if (!heroRoot) return;
  mHeroPosNull = HeroNull;
  ArmHeroMoving = true;
  DestroyHeroEffect();
  mCurrentTex = tex;
  if (!image) {
    HideTexture();
    return;
  }
  uikit::TweenPosition* slide = uikit::TweenPosition::Begin(
      image->gameObject(), 0.2f, {leftOrRight == "left" ? -1000.0f : 1000.0f, 0, 0});
  slide->method = uikit::UITweener::Method::EaseInOut;
  slide->onFinished.clear();
  uikit::EventDelegate::Add(slide->onFinished, engine::Bind(this, &Hero3DScene::HideTexture), true);
}

void Hero3DScene::HideTexture() {
  // With a next picture the flag stays up through the scaling, so slide and growth count as one
  // movement of about 0.5 s.
  if (!mCurrentTex) ArmHeroMoving = false;
  DestroyQuadTexture();
  if (mCurrentTex) {
    ShowHero(mCurrentTex.get());
  } else if (image) {
    // Nothing to show: the quad draws nothing.
    if (auto* filter = image->gameObject()->GetComponent<engine::MeshFilter>()) filter->sharedMesh = nullptr;
  }
  // The slide left the quad 1000 units to the side; without this the next picture would grow out
  // of view.
  if (image) image->transform()->set_localPosition(engine::Vector3::zero());
}

void Hero3DScene::ChangeTex(engine::Texture2D* tex, bool HeroNull) {
  DestroyQuadTexture();
  DestroyHeroEffect();
  if (mEffect) Res::Unload(mEffect.get());
  // Setting both flags is what selects the grey look; HideHero sets just the first.
  mHeroPosNull = mSoulNull = HeroNull;
  ShowHero(tex);
}

void Hero3DScene::SetEffect(const std::string& path) {
  // Every request is counted, an empty path too: its answer is counted as well,
  // so that the two counters keep meeting (an empty path removes the effect).
  ++mTag1;
  if (!mEffectContainer && heroRoot) {
    engine::GameObject* container = engine::GameObject::Create("effect container");
    // A sibling of the hero's root, so the root's growth from zero and its tiny final scale do not
    // reach the effect.
    container->transform()->SetParent(heroRoot->parent(), false);
    container->transform()->set_localPosition(engine::Vector3::zero());
    container->transform()->set_localScale(engine::Vector3::one());
    container->transform()->set_localRotation(engine::Quaternion::identity());
    mEffectContainer = container;
  }
  LoadEffect(path, engine::Bind(this, &Hero3DScene::OnEffectLoaded));
}

void Hero3DScene::OnEffectLoaded(engine::GameObject* prefab) {
  ++mTag2;
  if (mTag1 != mTag2) return;
  if (!prefab) {
    // The shown effect is a child of the container and goes with it, so its Ref needs no more than
    // clearing.
    if (mEffectContainer) engine::Object::Destroy(mEffectContainer.get());
    mEffectContainer = nullptr;
    HeroEffect = nullptr;
    return;
  }
  // The container can be missing when there is no hero root or an earlier answer removed it; the
  // prefab then has no use and is released.
  if (!mEffectContainer) {
    Res::Unload(prefab);
    return;
  }
  DestroyHeroEffect();
  engine::GameObject* effect = engine::Instantiate(prefab, mEffectContainer->transform());
  effect->set_name("HeroEffect");
  effect->transform()->set_localPosition(engine::Vector3::zero());
  effect->transform()->set_localScale(engine::Vector3::one());
  if (heroRoot) effect->transform()->set_rotation(heroRoot->rotation());
  HeroEffect = effect;
  mEffect = prefab;
}

void Hero3DScene::onHeroEvoEffeft() {
  Res::Load<engine::GameObject>(kEvolutionEffect, engine::Bind(this, [](Hero3DScene* self, engine::GameObject* prefab) {
    if (!prefab || !self->heroRoot) return;
    engine::GameObject* effect = engine::Instantiate(prefab, self->heroRoot->parent());
    effect->set_name("HeroEvoEffect");
    effect->transform()->set_localPosition({0, 0.8f, 2.0f});
    effect->transform()->set_localEulerAngles({0, 180, 0});
    effect->transform()->set_localScale(engine::Vector3::one());
    engine::Object::Destroy(effect, 1.5f);
    self->HeroEvoEffect = effect;
  }));
}
