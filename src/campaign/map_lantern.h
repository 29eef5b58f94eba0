/*
 * Splits the selector into three behaviours. LanternSurface holds the widgets of one face,
 * MapLantern keeps the faces by stage index together with the angle that decides which one is in
 * front, and MapLanternController takes the touch handlers and owns the flick and the chapter
 * slide. Callers set the amount and the stages on a lantern first, then choose the current index,
 * and hear of turns through the two delegates.
 */
#pragma once
// A 3D chapter selector: one many-sided lantern whose faces show the stages of
// a chapter, turned by dragging and flicking, snapping onto a face, and slid
// out and back in to change chapter.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <cmath>
#include <limits>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"

class LanternSurface;
class MapLantern;
class Sprite3D;
class TweenerRotation;

using MapLanternDelegate = std::function<void(int index)>;
using LanternSurfaceDelegate = std::function<void(LanternSurface* surface)>;
using MapLanternControllerDelegate = std::function<void()>;

// One face: background picture, hero picture, stage name and lock mark.
class LanternSurface : public engine::Behaviour {
 public:
  LanternSurface() = default;
  // A copy takes the wired widgets and the layout numbers only. The texture pointer, the collected
  // widgets, the hero path and the destroyed flag start at their defaults, so copying never leaves
  // two faces holding one mTexture.
  LanternSurface(const LanternSurface& o)
      : engine::Behaviour(o), _background(o._background), _frame(o._frame), _hero(o._hero),
        _nameBackground(o._nameBackground), _textName(o._textName), _nameBgHeightOffset(o._nameBgHeightOffset),
        _nameBgMinHeight(o._nameBgMinHeight), _lock(o._lock) {}

  engine::Ref<uikit::UITexture> _background;
  engine::Ref<uikit::UIWidget> _frame;
  engine::Ref<uikit::UITexture> _hero;
  engine::Ref<uikit::UIWidget> _nameBackground;
  engine::Ref<uikit::UILabel> _textName;
  int _nameBgHeightOffset = 10;
  int _nameBgMinHeight = 40;
  engine::Ref<engine::GameObject> _lock;

  void set_backgroundUV(engine::Rect uv);
  void set_stageName(const std::string& name);
  void set_locked(bool locked);
  void setHero(const std::string& resPath, engine::Rect rect, const LanternSurfaceDelegate& onFinish);
  void setColor(engine::Color color, float saturation);

  engine::Texture2D* heroTexture() const { return mTexture; }
  bool destroyed() const { return mDestroyed; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void loadHero(const LanternSurfaceDelegate& onFinish);
  void FreeTexture();

  engine::Texture2D* mTexture = nullptr;
  std::vector<engine::Ref<uikit::UIWidget>> mWidget;
  // Kept apart from mWidget so that an empty list can be told from one not collected yet.
  bool mWidgetsCollected = false;
  bool mDestroyed = false;
  std::string mHeroRes;
  engine::Rect mHeroRect;
};

class MapLantern : public engine::Behaviour {
 public:
  // Degrees by which the shown angle may approach a turn past an end face; a drag of 1000 degrees
  // still shows less than this.
  static constexpr float overflow = 30.0f;

  MapLantern() = default;
  MapLantern(const MapLantern& o);

  engine::NotCopied<MapLanternDelegate> onIndexChange;
  // Called with the direction when a turn leaves a face, -1 for a negative drag, and with 0 when
  // the snap back onto a face ends.
  engine::NotCopied<MapLanternDelegate> onRotationCorrect;
  engine::Ref<engine::Renderer> _lanternRenderer;
  engine::Material* _materialNormal = nullptr;
  engine::Material* _materialElite = nullptr;
  engine::Ref<LanternSurface> _surfacePrefab;
  engine::Ref<engine::Transform> _target;
  engine::Ref<Sprite3D> _nameSprite;
  int _textureSize = 256;
  // Faces on the ring. It divides the full turn in step(), so it must not be 0.
  int _max = 6;
  engine::Color _colorLight = engine::Color::white();
  engine::Color _colorDark = engine::Color::grey();
  float _saturationLight = 1;
  float _saturationDark = 1;
  std::vector<int> _indicesToSides;
  engine::Ref<engine::GameObject> _unlockEffect;
  engine::Ref<engine::GameObject> _hightlightEffect;

  // Setting an index again puts a new surface in place of the old one, so a pointer got earlier
  // from surface() must not be used afterwards.
  void setStage(int index, engine::Rect bgUV, const std::string& respath, engine::Rect resrect,
                const std::string& stageName, bool locked, const MapLanternDelegate& onFinish);
  int amount() const { return mAmount; }
  // Stores the count only; it neither builds faces nor moves the current index.
  void set_amount(int v) { mAmount = v; }
  // A locked face keeps the dark colour even when it is the one in front.
  void set_lockedIndices(std::vector<int> indices);
  int currentIndex() const { return mCurrentIndex; }
  void set_currentIndex(int n);
  std::vector<int> getCurrentIndices();
  // An index outside 0 to amount - 1 is ignored: with 3 stages, 3 and -1 change nothing and report
  // nothing.
  void toStage(int index);
  void next();
  void previous();
  void reset();
  void clearStatus();
  // True when the turn ran past an end.
  bool rotate(float angle);
  void tweenBack();
  void set_isElite(bool elite);
  void set_highlight(bool on);
  void showUnlockEffect();
  std::string spriteName() const;
  void set_spriteName(const std::string& name);
  // Wraps an index onto the ring: with _max at 6, -1 gives 5 and 7 gives 1.
  int getTextureIndex(int index) const;
  // Brings an angle into the full turn that begins at from: with from at 0, -30 gives 330 and 730
  // gives 10.
  static float clampAngle(float angle, float from);

  float angle() const { return mAngle; }
  bool rotationCorrect() const { return mRotationCorrect; }
  LanternSurface* surface(int index) const;
  bool elite() const { return mElite; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void init();
  LanternSurface* getNewSurface(int index);
  void setSide(int center);
  void moveTo(int n);
  // Degrees between neighbouring faces, 60 with the default _max.
  float step() const { return 360.0f / static_cast<float>(_max); }
  float RubberBand(float logical) const;

  float mAngle = 0;
  int mCurrentIndex = 0;
  int mAmount = 2;
  std::vector<int> mLockedIndices;
  engine::Vector3 mStartupAngles;
  engine::Ref<TweenerRotation> mTweenBack;
  bool mRotationCorrect = true;
  std::map<int, engine::Ref<LanternSurface>> mSurfaces;
  bool mInited = false;
  // Far outside what an euler angle takes, so it matches no real rotation until one is stored.
  engine::Vector3 mLastEular{1e9f, 1e9f, 1e9f};
  bool mElite = false;
};

class MapLanternController : public engine::Behaviour {
 public:
  static constexpr const char* kFlickSound = "audio/sound/h_denglong";
  static constexpr const char* kTapSound = "audio/sound/dj_anniu";

  MapLanternController() = default;
  MapLanternController(const MapLanternController& o);

  static MapLanternController* Instance() { return mInstance.get(); }

  engine::NotCopied<MapLanternControllerDelegate> onLanternClick;
  engine::Ref<engine::GameObject> backgroundSwitcher;
  engine::Ref<MapLantern> _lantern;
  engine::Ref<engine::GameObject> _colliderClick;
  engine::Ref<engine::GameObject> _colliderSlide;
  engine::Vector3 _positionLeft{-800, 0, 0};
  engine::Vector3 _positionRight{800, 0, 0};
  float _acceleration = 1080;
  float _maxSpeed = 720;

  MapLantern* currentLantern();
  // onReady runs between the slide out and the slide in, onDone at the end. A call made while a
  // slide runs is dropped along with its callbacks.
  void switchLantern(bool toLeft, const std::function<void()>& onReady, const std::function<void()>& onDone);
  void SetVisiable(bool value) { gameObject()->SetActive(value); }

  // NaN stands for no flick. It needs isnan because NaN compares unequal even to itself, and a
  // speed of 0 still counts as flicking.
  bool flicking() const { return !std::isnan(mSpeed); }
  float speed() const { return mSpeed; }
  bool tweening() const { return mTweening; }

  // The touch handlers the gestures call.
  void OnPress(bool pressed);
  void OnDrag(engine::Vector2 delta);
  void OnFlick(engine::Vector2 speed);
  void OnTap();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  // The controller that woke last is the one Instance() returns.
  void Awake() override { mInstance = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StopFlick();

  engine::Ref<MapLantern> mCurrentLantern;
  bool mTweening = false;
  float mFactor = 0;
  float mSpeed = std::numeric_limits<float>::quiet_NaN();
  static inline engine::Ref<MapLanternController> mInstance;
};
