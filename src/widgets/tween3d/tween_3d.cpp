/*
 * Runs the tweens of the 3D image widgets and of a material's float property. In the first three,
 * Begin starts a kit tween, fills in its two ends and lets FinishIfInstant deal with a duration
 * that needs no frames; OnUpdate then blends the ends and writes through the setter. Getters and
 * setters call init first, so the targets need no separate setup. The material tween keeps its
 * target and property id itself.
 */
#include "widgets/tween3d/tween_3d.h"

#include "engine/shader.h"

// A target already set, for instance by a prefab, is kept; one that is still missing is looked up
// again on the next call.
void Tween3DTargets::init() {
  if (!mImage) mImage = GetComponent<Image3D>();
  if (!mSprite) mSprite = GetComponent<Sprite3D>();
}

float TweenAlpha3D::alpha() {
  init();
  if (Image3D* img = mImage.get()) return img->color().a;
  if (Sprite3D* s = mSprite.get()) return s->color().a;
  return 0;
}

void TweenAlpha3D::set_alpha(float a) {
  init();
  if (Image3D* img = mImage.get()) {
    // The colour is read, changed and written back whole, so red, green and blue survive the fade.
    engine::Color c = img->color();
    c.a = a;
    img->set_color(c);
  }
  if (Sprite3D* s = mSprite.get()) s->set_alpha(a);
}

TweenAlpha3D* TweenAlpha3D::Begin(engine::GameObject* go, float duration, float alpha) {
  auto* t = uikit::UITweener::Begin<TweenAlpha3D>(go, duration);
  // With both targets present this is the image's alpha, and the first update writes values based
  // on it to the sprite as well.
  t->from = t->alpha();
  t->to = alpha;
  t->FinishIfInstant();
  return t;
}

void TweenAlpha3D::OnUpdate(float factor, bool) { set_alpha(from + factor * (to - from)); }

engine::Color TweenColor3D::color() {
  init();
  if (Image3D* img = mImage.get()) return img->color();
  if (Sprite3D* s = mSprite.get()) return s->color();
  return engine::Color::white();
}

void TweenColor3D::set_color(engine::Color c) {
  init();
  if (Image3D* img = mImage.get()) img->set_color(c);
  if (Sprite3D* s = mSprite.get()) s->set_color(c);
}

TweenColor3D* TweenColor3D::Begin(engine::GameObject* go, float duration, engine::Color color) {
  auto* t = uikit::UITweener::Begin<TweenColor3D>(go, duration);
  t->from = color;
  t->to = t->color();
  t->FinishIfInstant();
  return t;
}

void TweenColor3D::OnUpdate(float f, bool) {
  set_color({from.r + f * (to.r - from.r), from.g + f * (to.g - from.g), from.b + f * (to.b - from.b),
             from.a + f * (to.a - from.a)});
}

float TweenSaturation3D::saturation() {
  init();
  if (Image3D* img = mImage.get()) return img->saturation();
  if (Sprite3D* s = mSprite.get()) return s->saturation();
  return 0;
}

void TweenSaturation3D::set_saturation(float v) {
  init();
  if (Image3D* img = mImage.get()) img->set_saturation(v);
  if (Sprite3D* s = mSprite.get()) s->set_saturation(v);
}

TweenSaturation3D* TweenSaturation3D::Begin(engine::GameObject* go, float duration, float saturation) {
  auto* t = uikit::UITweener::Begin<TweenSaturation3D>(go, duration);
  t->from = t->saturation();
  t->to = saturation;
  t->FinishIfInstant();
  return t;
}

void TweenSaturation3D::OnUpdate(float factor, bool) { set_saturation(from + factor * (to - from)); }

void TweenMaterialProperty::onProgress(float progress) {
  if (engine::Material* m = mMat.get()) m->SetFloat(mPropertyId, from + progress * (to - from));
}

TweenMaterialProperty* TweenMaterialProperty::Begin(engine::GameObject* go, float duration, engine::Material* mat,
                                                    const std::string& property, float from, float to) {
  // Resolved once here, so that a step sets the property by id instead of by name.
  int id = engine::Shader::PropertyToID(property);
  if (duration <= 0) {  // the end value, as the tween's last step writes it
    if (mat) mat->SetFloat(id, from + 1.0f * (to - from));
    return nullptr;
  }
  auto* t = TweenerBase::BeginInstance<TweenMaterialProperty>(go, duration);
  t->mMat = mat;
  t->from = from;
  t->to = to;
  t->mPropertyId = id;
  return t;
}

// Drops the ended run's material and values, so an idle instance keeps no reference to them.
void TweenMaterialProperty::ClearForReuse() {
  from = 0;
  to = 0;
  mMat = nullptr;
  mPropertyId = 0;
}
