/*
 * Shows campaign stages as faces on a lantern that turns about its y axis under the player's
 * finger. MapLanternController converts presses, drags and flicks into degrees and feeds them to
 * MapLantern::rotate, which picks the nearest face and reports a change; tweenBack then settles on
 * that face. Tinting is separate: LateUpdate reads the angle _target really has, so drags, flicks
 * and tweens are all covered. Faces come from setStage and start hidden unless they replace a
 * visible one; setSide, reached through rotate, moveTo or set_currentIndex, shows those near the
 * centre. A LanternSurface holds its hero texture only while active, so visibility also drives
 * loading and unloading.
 */
#include "campaign/map_lantern.h"

#include <algorithm>

#include "campaign/prefab_parts.h"
#include "core/media/texture_loader.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/rounding.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_manager.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/f_timer.h"
#include "tween/tweener/tweener_transform.h"
#include "widgets/controls/ui_gesture.h"
#include "widgets/render/sprite_3d.h"

namespace {

using campaign_parts::Guiding;

void PlaySound(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(name);
}

// Into -180..180.
float Wrap180(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  // 200 comes out as -160 and 270 as -90; the two ends, 180 and -180, are both left as they are.
  return a;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

bool SameAngles(engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// ---- LanternSurface

void LanternSurface::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_background);
  v.Visit(_frame);
  v.Visit(_hero);
  v.Visit(_nameBackground);
  v.Visit(_textName);
  v.Visit(_lock);
  v.VisitAll(mWidget);
}

void LanternSurface::set_backgroundUV(engine::Rect uv) {
  if (_background) _background->set_uvRect(uv);
}

// An empty name hides both the label and its backing, and a later non-empty name brings them back.
void LanternSurface::set_stageName(const std::string& name) {
  if (name.empty()) {
    if (_textName) _textName->gameObject()->SetActive(false);
    if (_nameBackground) _nameBackground->gameObject()->SetActive(false);
    return;
  }
  if (_textName) {
    _textName->gameObject()->SetActive(true);
    _textName->set_text(name);
  }
  if (_nameBackground) {
    _nameBackground->gameObject()->SetActive(true);
    // Measured after set_text so that the size belongs to the new name. With a printed height of
    // 41.2 and an offset of 10 the backing becomes 52 high, unless _nameBgMinHeight is larger.
    const float printed = _textName ? _textName->printedSize().y : 0;
    _nameBackground->set_height(
        std::max(_nameBgMinHeight, static_cast<int>(std::ceil(printed + static_cast<float>(_nameBgHeightOffset)))));
  }
}

void LanternSurface::set_locked(bool locked) {
  if (_lock) _lock->SetActive(locked);
}

// The widget list is gathered once, on the first call, with inactive children included. Widgets
// added under the face after that are not tinted; ones that have since gone are skipped.
void LanternSurface::setColor(engine::Color color, float saturation) {
  if (!mWidgetsCollected) {
    for (uikit::UIWidget* w : GetComponentsInChildren<uikit::UIWidget>(true)) mWidget.emplace_back(w);
    mWidgetsCollected = true;
  }
  for (auto& w : mWidget) {
    if (!w) continue;
    w->set_color(color);
    w->saturation = saturation;
    w->MarkAsChanged();
  }
}

// The surface owns mTexture from the moment a load hands it over. Clearing the pointer makes a
// second call harmless, which matters because OnDisable and OnDestroy both come here.
void LanternSurface::FreeTexture() {
  if (mTexture) {
    TextureLoader::Unload(mTexture);
    mTexture = nullptr;
  }
}

// On an inactive surface this only remembers the path and rectangle and calls onFinish at once,
// before any texture exists; OnEnable starts the load later, without a callback. So onFinish does
// not prove that the picture is on screen.
void LanternSurface::setHero(const std::string& resPath, engine::Rect rect, const LanternSurfaceDelegate& onFinish) {
  if (!_hero) {
    if (_frame) _frame->gameObject()->SetActive(false);
    if (onFinish) onFinish(this);
    return;
  }
  mHeroRes = resPath;
  mHeroRect = rect;
  if (!mDestroyed && enabled() && gameObject()->activeInHierarchy()) {
    loadHero(onFinish);
  } else if (onFinish) {
    onFinish(this);
  }
}

void LanternSurface::loadHero(const LanternSurfaceDelegate& onFinish) {
  if (mHeroRes.empty()) {
    FreeTexture();
    if (_frame) _frame->gameObject()->SetActive(false);
    if (onFinish) onFinish(this);
    return;
  }
  // The load can end long after this call, so the callback holds a Ref it can test instead of a
  // bare this.
  engine::Ref<LanternSurface> self(this);
  TextureLoader::LoadQueue<int>(
      mHeroRes,
      [self, onFinish](engine::Texture2D* tex, int) {
        // a texture that comes after the surface is gone is released
        if (!self || self->mDestroyed || !self->enabled() || !self->gameObject()->activeInHierarchy()) {
          if (tex) TextureLoader::Unload(tex);
          return;
        }
        // With no texture delivered, the previous one stays in place and onFinish is not called.
        if (tex == nullptr) return;
        // The old texture is released only now that its replacement has arrived, so the face keeps
        // its picture while loading.
        self->FreeTexture();
        self->_hero->set_mainTexture(tex);
        const float w = static_cast<float>(tex->width());
        const float h = static_cast<float>(tex->height());
        // Read on arrival, not when the load was requested, so a rectangle set in the meantime is
        // the one used.
        const engine::Rect r = self->mHeroRect;
        // The rectangle is in pixels counted from the top, while v runs from the bottom, hence the
        // flip. In a 512x512 texture, (128, 0, 256, 128) becomes u 0.25, v (512 - 0 - 128) / 512 =
        // 0.75, width 0.5, height 0.25.
        self->_hero->set_uvRect(engine::Rect(r.x / w, (h - r.y - r.height) / h, r.width / w, r.height / h));
        self->mTexture = tex;
        if (onFinish) onFinish(self.get());
      },
      0);
  if (_frame) _frame->gameObject()->SetActive(true);
}

// Reloads what OnDisable released. A fresh face with no path yet does nothing here, so activating
// it before setHero costs no load.
void LanternSurface::OnEnable() {
  if (_hero && !mHeroRes.empty()) loadHero(nullptr);
}

void LanternSurface::OnDisable() { FreeTexture(); }

void LanternSurface::OnDestroy() {
  FreeTexture();
  mDestroyed = true;
}

// ---- MapLantern

MapLantern::MapLantern(const MapLantern& o)
    : engine::Behaviour(o),
      _lanternRenderer(o._lanternRenderer),
      _materialNormal(o._materialNormal),
      _materialElite(o._materialElite),
      _surfacePrefab(o._surfacePrefab),
      _target(o._target),
      _nameSprite(o._nameSprite),
      _textureSize(o._textureSize),
      _max(o._max),
      _colorLight(o._colorLight),
      _colorDark(o._colorDark),
      _saturationLight(o._saturationLight),
      _saturationDark(o._saturationDark),
      _indicesToSides(o._indicesToSides),
      _unlockEffect(o._unlockEffect),
      _hightlightEffect(o._hightlightEffect) {}

void MapLantern::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_lanternRenderer);
  v.Visit(_surfacePrefab);
  v.Visit(_target);
  v.Visit(_nameSprite);
  v.Visit(_unlockEffect);
  v.Visit(_hightlightEffect);
  v.Visit(mTweenBack);
}

void MapLantern::Start() {
  if (_unlockEffect) _unlockEffect->SetActive(false);
}

// Runs once, on demand from the public calls, so it does not depend on when Start comes. The
// startup angles must be taken before the first turn: later rotations reuse their x and z and
// replace only y.
void MapLantern::init() {
  if (mInited) return;
  mInited = true;
  if (_surfacePrefab) _surfacePrefab->gameObject()->SetActive(false);
  if (_target) mStartupAngles = _target->localEulerAngles();
  mAngle = 0;
  mCurrentIndex = 0;
  clearStatus();
}

void MapLantern::clearStatus() {
  for (auto& [index, face] : mSurfaces)
    if (face) engine::Object::Destroy(face->gameObject());
  mSurfaces.clear();
}

// Drops the faces and the logical position but does not turn _target; it keeps its angle until
// set_currentIndex, rotate or tweenBack writes a new one.
void MapLantern::reset() {
  mAngle = 0;
  mCurrentIndex = 0;
  clearStatus();
}

LanternSurface* MapLantern::surface(int index) const {
  auto it = mSurfaces.find(index);
  return it == mSurfaces.end() ? nullptr : it->second.get();
}

// Returns an inactive copy of the template in the template's place, or null without a template.
// Index 2 is turned by -120 degrees, and index 6 by -360, the same spot as index 0; such faces do
// not collide because setSide shows only neighbouring indices.
LanternSurface* MapLantern::getNewSurface(int index) {
  if (!_surfacePrefab) return nullptr;
  engine::Transform* tpl = _surfacePrefab->transform();
  engine::GameObject* go = engine::Instantiate(_surfacePrefab->gameObject());
  go->SetActive(true);
  go->SetActive(false);
  go->transform()->SetParent(tpl->parent(), false);
  go->transform()->set_localPosition(tpl->localPosition());
  go->transform()->set_localScale(tpl->localScale());
  // 60 degrees per stage about the face's z axis, whatever the number of positions.
  go->transform()->set_localRotation(engine::Quaternion::Euler(0, 0, -60.0f * static_cast<float>(index)));
  return go->GetComponent<LanternSurface>();
}

// Builds or replaces the face at an index. onFinish receives the index, so one handler can serve
// several faces.
void MapLantern::setStage(int index, engine::Rect bgUV, const std::string& respath, engine::Rect resrect,
                          const std::string& stageName, bool locked, const MapLanternDelegate& onFinish) {
  init();
  LanternSurface* face = getNewSurface(index);
  if (face == nullptr) return;
  face->set_backgroundUV(bgUV);
  face->set_stageName(stageName);
  face->set_locked(locked);
  auto old = mSurfaces.find(index);
  if (old != mSurfaces.end()) {
    // A replacement for a visible face is made visible before setHero, so its picture loads right
    // away. Otherwise it waits, inactive, for setSide.
    if (old->second && old->second->gameObject()->activeSelf()) face->gameObject()->SetActive(true);
    if (old->second) engine::Object::Destroy(old->second->gameObject());
    mSurfaces.erase(old);
  }
  mSurfaces[index] = face;
  face->setHero(respath, resrect, [onFinish, index](LanternSurface*) {
    if (onFinish) onFinish(index);
  });
}

// Leaves the centre and its direct neighbours active: for centre 3, faces 2, 3 and 4.
void MapLantern::setSide(int center) {
  for (auto& [index, face] : mSurfaces)
    if (face) face->gameObject()->SetActive(std::abs(index - center) < 2);
}

void MapLantern::set_lockedIndices(std::vector<int> indices) {
  mLockedIndices = std::move(indices);
  // No real angle equals 1e9, so the exact comparison in LateUpdate is bound to fail once.
  mLastEular = {1e9f, 1e9f, 1e9f};  // re-tint in the next frame
}

// The outer two may lie outside the stages: at index 0 the first is -1, and at the last index the
// third equals mAmount.
std::vector<int> MapLantern::getCurrentIndices() {
  init();
  return {mCurrentIndex - 1, mCurrentIndex, mCurrentIndex + 1};
}

// Maps the logical angle to the one shown. Between the first and last positions they are equal;
// beyond them the 900 / x term shrinks as the pull grows, so the shown angle creeps towards
// overflow degrees past the end and does not reach it.
float MapLantern::RubberBand(float logical) const {
  const float s = step();
  const int k = static_cast<int>(std::floor(logical / s));
  if (k < 0) return 900.0f / (overflow - logical) - overflow;
  if (k >= mAmount - 1) {
    const float base = static_cast<float>(mAmount - 1) * s;
    return base + overflow - 900.0f / (logical - base + overflow);
  }
  return logical;
}

// Turns by a number of degrees, where a positive angle moves towards lower indices. Returns true
// at or beyond an end, which the controller uses to stop a flick. Resting exactly on the last
// position already counts, since the floor there is mAmount - 1.
bool MapLantern::rotate(float angle) {
  init();
  // tweenBack sets mAngle to its target at the outset, so a turn that interrupts it must take over
  // the angle on screen, or the lantern would jump. Before the first progress that angle is still
  // the tween's start.
  if (mTweenBack && mTweenBack->enabled()) {
    mAngle = mTweenBack->progress() > 0 ? mTweenBack->mRotation.y : mTweenBack->from.y;
    mTweenBack->set_enabled(false);
  }
  mAngle -= angle;
  const float s = step();
  const int k = static_cast<int>(std::floor(mAngle / s));
  int face = 0;
  bool pastEnd = false;
  if (k < 0) {
    face = 0;
    pastEnd = true;
  } else if (k >= mAmount - 1) {
    face = mAmount - 1;
    pastEnd = true;
  } else {
    // Nearest face, not the one last passed: with a step of 60, an angle of 100 gives 1.67 and so
    // face 2, while 80 gives 1.33 and face 1.
    face = std::min(engine::RoundHalfToEvenToInt(mAngle / s), mAmount - 1);
  }
  const float shown = RubberBand(mAngle);
  if (_target) _target->set_localEulerAngles(engine::Vector3(mStartupAngles.x, shown, mStartupAngles.z));
  if (face != mCurrentIndex) {
    // Called through a copy, so the handler may replace onIndexChange while it runs. mCurrentIndex
    // still holds the old face at this point.
    MapLanternDelegate change = onIndexChange;
    if (change) change(face);
    setSide(face);
  }
  mCurrentIndex = face;
  // Reports the direction once, on the first real movement after the lantern has settled;
  // tweenBack arms it again and reports 0 when its tween ends.
  if (mRotationCorrect && angle != 0) {
    mRotationCorrect = false;
    MapLanternDelegate correct = onRotationCorrect;
    if (correct) correct(angle > 0 ? 1 : -1);
  }
  return pastEnd;
}

// Eases from the angle on screen to the exact position of mCurrentIndex. The start has to be
// computed before mAngle is overwritten with the target.
void MapLantern::tweenBack() {
  init();
  const float start = RubberBand(mAngle);
  mAngle = static_cast<float>(mCurrentIndex) * step();
  if (!_target) return;
  const engine::Vector3 from(mStartupAngles.x, start, mStartupAngles.z);
  const engine::Vector3 to(mStartupAngles.x, mAngle, mStartupAngles.z);
  _target->set_localEulerAngles(from);
  TweenerRotation* tween = TweenerBase::Begin<TweenerRotation>(_target->gameObject(), 0.2f);
  tween->from = from;
  tween->to = to;
  tween->set_rotation(from);
  tween->set_ease(TweenerBase::Ease::BackOut);
  // Begin may hand back a tween used before, so old handlers are removed to keep them from piling
  // up.
  tween->onFinish().clear();
  tween->onFinish().push_back(engine::Bind(this, [](MapLantern* self) {
    self->mRotationCorrect = true;
    MapLanternDelegate correct = self->onRotationCorrect;
    if (correct) correct(0);
  }));
  mTweenBack = tween;
}

// The index is not checked here; next, previous and toStage check it first. None of them wraps
// round at the ends.
void MapLantern::moveTo(int n) {
  MapLanternDelegate change = onIndexChange;
  if (change) change(n);
  setSide(n);
  mCurrentIndex = n;
  tweenBack();
}

void MapLantern::next() {
  if (mCurrentIndex + 1 < mAmount) moveTo(mCurrentIndex + 1);
}

void MapLantern::previous() {
  if (mCurrentIndex > 0) moveTo(mCurrentIndex - 1);
}

void MapLantern::toStage(int index) {
  if (index >= 0 && index < mAmount) moveTo(index);
}

// Jumps without animation and, unlike moveTo, without calling onIndexChange. Out-of-range values
// are ignored.
void MapLantern::set_currentIndex(int n) {
  if (n < 0 || n >= mAmount) return;
  init();
  mCurrentIndex = n;
  if (mTweenBack) mTweenBack->set_enabled(false);
  mAngle = static_cast<float>(n) * step();
  if (_target) _target->set_localEulerAngles(engine::Vector3(mStartupAngles.x, mAngle, mStartupAngles.z));
  setSide(n);
}

// Tints the current face and its two neighbours by their distance from the front: 0 is fully
// light, 1 fully dark. It runs after the frame's Update calls, so it sees the angle they left.
void MapLantern::LateUpdate() {
  if (!mInited || !_target) return;
  const engine::Vector3 eular = _target->localEulerAngles();
  if (SameAngles(eular, mLastEular)) return;
  const float s = step();
  const int i = mCurrentIndex;
  float t[3];
  for (int j = 0; j < 3; ++j) {
    const int k = i - 1 + j;
    // With a step of 60 the added 36 steps make 2160 degrees, six full turns, which Wrap180 takes
    // out again. At y = 75 and i = 1 the offsets are 75, 15 and -45, giving t = 1, 0.25 and 0.75.
    const float offset = Wrap180(eular.y - static_cast<float>(k + 36) * s);
    t[j] = std::clamp(std::fabs(offset) / s, 0.0f, 1.0f);
  }
  // Pulled past the first face there is no neighbour to fade to, so the current face stays fully
  // light. The next block does the same at the last face.
  if (i < 1 && t[0] < 1) {
    t[0] = 1;
    t[1] = 0;
  }
  if (i >= mAmount - 1 && t[2] < 1) {
    t[2] = 1;
    t[1] = 0;
  }
  // Comes after the end rules so that a locked stage is dark even when it is in front. For i = 4,
  // locked index 5 lands in t[2].
  for (int locked : mLockedIndices)
    if (locked >= i - 1 && locked <= i + 1) t[locked - (i - 1)] = 1;
  for (int j = 0; j < 3; ++j) {
    if (LanternSurface* face = surface(i - 1 + j))
      face->setColor(LerpColor(_colorLight, _colorDark, t[j]), Lerp(_saturationLight, _saturationDark, t[j]));
  }
  mLastEular = eular;
}

void MapLantern::set_isElite(bool elite) {
  mElite = elite;
  if (_lanternRenderer) _lanternRenderer->set_sharedMaterial(elite ? _materialElite : _materialNormal);
}

void MapLantern::set_highlight(bool on) {
  if (_hightlightEffect) _hightlightEffect->SetActive(on);
}

// Each call plays its own copy, which is removed after two seconds, so calls may overlap and the
// hidden template is ready for the next one.
void MapLantern::showUnlockEffect() {
  if (!_unlockEffect) return;
  engine::Transform* tpl = _unlockEffect->transform();
  engine::GameObject* copy = engine::Instantiate(_unlockEffect.get());
  copy->transform()->SetParent(tpl->parent(), false);
  copy->transform()->set_localPosition(tpl->localPosition());
  copy->transform()->set_localRotation(tpl->localRotation());
  copy->transform()->set_localScale(tpl->localScale());
  copy->SetActive(true);
  engine::Object::Destroy(copy, 2.0f);
}

std::string MapLantern::spriteName() const { return _nameSprite ? _nameSprite->spriteName() : std::string(); }

// An empty name hides the sprite.
void MapLantern::set_spriteName(const std::string& name) {
  if (!_nameSprite) return;
  _nameSprite->set_spriteName(name);
  _nameSprite->gameObject()->SetActive(!name.empty());
}

// Wraps an index into 0.._max - 1: with _max 6, -1 gives 5 and 7 gives 1. _max must be above 0 for
// the loops to end.
int MapLantern::getTextureIndex(int index) const {
  while (index < 0) index += _max;
  while (index >= _max) index -= _max;
  return index;
}

// Brings an angle into from..from + 360 with both ends kept: for from = 0, -30 becomes 330 and 360
// stays 360.
float MapLantern::clampAngle(float angle, float from) {
  while (angle < from) angle += 360;
  while (angle > from + 360) angle -= 360;
  return angle;
}

// ---- MapLanternController

MapLanternController::MapLanternController(const MapLanternController& o)
    : engine::Behaviour(o),
      backgroundSwitcher(o.backgroundSwitcher),
      _lantern(o._lantern),
      _colliderClick(o._colliderClick),
      _colliderSlide(o._colliderSlide),
      _positionLeft(o._positionLeft),
      _positionRight(o._positionRight),
      _acceleration(o._acceleration),
      _maxSpeed(o._maxSpeed) {}

void MapLanternController::VisitRefs(engine::RefVisitor& v) {
  v.Visit(backgroundSwitcher);
  v.Visit(_lantern);
  v.Visit(_colliderClick);
  v.Visit(_colliderSlide);
  v.Visit(mCurrentLantern);
}

// Another controller may already have taken over mInstance, so it is cleared only if it still
// points here.
void MapLanternController::OnDestroy() {
  if (mInstance.get() == this) mInstance = nullptr;
}

// Both areas take presses, drags and flicks, but only the click area reacts to a tap.
void MapLanternController::Start() {
  for (engine::GameObject* area : {_colliderClick.get(), _colliderSlide.get()}) {
    if (area == nullptr) continue;
    UIGesture* gesture = UIGesture::Get(area);
    gesture->onPress = engine::Bind(
        this, [](MapLanternController* self, engine::GameObject*, bool pressed) { self->OnPress(pressed); });
    gesture->onDrag = engine::Bind(
        this, [](MapLanternController* self, engine::GameObject*, engine::Vector2 delta) { self->OnDrag(delta); });
    gesture->onSlide = engine::Bind(this, [](MapLanternController* self, engine::GameObject*, UIGesture::Directions,
                                             engine::Vector2 speed) { self->OnFlick(speed); });
    if (area == _colliderClick.get()) {
      gesture->onClick = engine::Bind(this, [](MapLanternController* self, engine::GameObject*, bool isClick) {
        if (isClick) self->OnTap();
      });
    }
  }
}

// Makes the working lantern on first use, and again if it has gone. The template itself stays
// hidden and supplies the pose and the home position that switchLantern slides back to.
MapLantern* MapLanternController::currentLantern() {
  if (!mCurrentLantern && _lantern) {
    engine::Transform* tpl = _lantern->transform();
    tpl->gameObject()->SetActive(false);
    engine::GameObject* copy = engine::Instantiate(_lantern->gameObject());
    copy->transform()->SetParent(tpl->parent(), false);
    copy->transform()->set_localPosition(tpl->localPosition());
    copy->transform()->set_localRotation(tpl->localRotation());
    copy->transform()->set_localScale(tpl->localScale());
    copy->SetActive(true);
    mCurrentLantern = copy->GetComponent<MapLantern>();
  }
  return mCurrentLantern.get();
}

// NaN in mSpeed means that no flick is running; Update tests for it first.
void MapLanternController::StopFlick() {
  mSpeed = std::numeric_limits<float>::quiet_NaN();
  if (MapLantern* lantern = currentLantern()) lantern->tweenBack();
}

void MapLanternController::OnPress(bool pressed) {
  if (pressed) {
    // Degrees per pixel: a screen 720 high gives 0.25, so a drag of 100 pixels turns 25 degrees.
    // The drag and flick handlers depend on this value from the press. The max avoids dividing by
    // zero.
    mFactor = 180.0f / static_cast<float>(std::max(1, engine::Screen::height()));
    // Touching the lantern stops a spin at once.
    mSpeed = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  if (MapLantern* lantern = currentLantern()) lantern->tweenBack();
}

void MapLanternController::OnDrag(engine::Vector2 delta) {
  if (Guiding()) return;
  if (MapLantern* lantern = currentLantern()) lantern->rotate(delta.x * mFactor);
}

// Only stores the speed, in degrees per second; Update does the turning. If the release has
// already started a tween back, the first rotate cancels it and carries on from the angle shown.
void MapLanternController::OnFlick(engine::Vector2 speed) {
  if (Guiding()) return;
  mSpeed = std::clamp(speed.x * mFactor, -_maxSpeed, _maxSpeed);
  PlaySound(kFlickSound);
}

// Without a handler the tap is silent too.
void MapLanternController::OnTap() {
  MapLanternControllerDelegate click = onLanternClick;
  if (!click) return;
  click();
  PlaySound(kTapSound);
}

void MapLanternController::Update() {
  if (std::isnan(mSpeed)) return;
  MapLantern* lantern = currentLantern();
  if (lantern == nullptr) return;
  const float dt = engine::Time::deltaTime();
  if (lantern->rotate(dt * mSpeed)) {
    StopFlick();
    return;
  }
  // Slows towards zero from either side. A speed of 30 with an acceleration of 200 and a frame of
  // 0.2 s would become -10; the change of sign means the spin is over, so it settles instead of
  // reversing.
  const float slowed = mSpeed > 0 ? mSpeed - _acceleration * dt : mSpeed + _acceleration * dt;
  if ((mSpeed > 0 && !(slowed > 0)) || (mSpeed < 0 && slowed > 0)) {
    StopFlick();
    return;
  }
  mSpeed = slowed;
}

// Slides the lantern out, empties it, and slides it in from the opposite side. onReady runs while
// it is empty and out at the side, which is the time to fill it with setStage; onDone runs once it
// is home. With no lantern both run immediately.
void MapLanternController::switchLantern(bool toLeft, const std::function<void()>& onReady,
                                         const std::function<void()>& onDone) {
  MapLantern* lantern = currentLantern();
  if (lantern == nullptr) {
    if (onReady) onReady();
    if (onDone) onDone();
    return;
  }
  // A call during a running switch is dropped, and neither of its callbacks runs.
  if (mTweening) return;
  mTweening = true;
  // Taken from the template, because the working lantern's own position changes as it slides.
  const engine::Vector3 home = _lantern->transform()->localPosition();
  const engine::Vector3 out = toLeft ? _positionLeft : _positionRight;
  const engine::Vector3 in = toLeft ? _positionRight : _positionLeft;
  engine::Ref<MapLanternController> self(this);
  engine::Ref<MapLantern> working(lantern);
  TweenerPosition* slideOut = TweenerPosition::To(lantern->gameObject(), 0.2f, out);
  slideOut->onFinish().clear();
  slideOut->onFinish().push_back([self, working, onReady, onDone, home, in](TweenerBase*) {
    // the lantern it moves may be gone too
    if (!self || !working) return;
    working->reset();
    if (onReady) onReady();
    working->transform()->set_localPosition(in);
    // The slide back in starts from a timer: the tween that calls us is the one it restarts.
    FTimer::addTimer(0.1f, [self, working, onDone, home] {
      // the lantern it moves may be gone too
      if (!self || !working) return;
      TweenerPosition* slideIn = TweenerPosition::To(working->gameObject(), 0.2f, home);
      slideIn->onFinish().clear();
      slideIn->onFinish().push_back(engine::Bind(self.get(), [onDone](MapLanternController* c) {
        // Cleared before onDone so that the handler can start the next switch itself.
        c->mTweening = false;
        if (onDone) onDone();
      }));
    });
  });
}
