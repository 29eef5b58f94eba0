#pragma once
// Short full-screen effects on a camera: each receives the camera's finished
// image and writes the image shown, timed by `EffectControler`: an optional
// delay, then a play time over which its look follows the elapsed fraction,
// then its end callback and its own removal. Headless, the images are render
// textures and the effects' shader inputs are material values tests read.
#include <functional>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "engine/render_texture.h"
#include "engine/shader.h"

using EffectFinishCallBack = std::function<void()>;

class EffectControler : public engine::Behaviour {
 public:
  // The effect on the component's object (added when missing), disabled, ready to set up and play.
  template <class T>
  static T* CreateEffect(engine::Component* component) {
    if (component == nullptr) return nullptr;
    T* effect = component->gameObject()->GetOrAddComponent<T>();
    effect->set_enabled(false);
    return effect;
  }
  // The same on the main camera; null without one.
  template <class T>
  static T* CreateEffect() {
    return CreateEffect<T>(engine::Camera::main());
  }

  void Update() override;

  void Play(float time);
  void Dely(float time) { mDelyTime = time; }
  void Register(EffectFinishCallBack callback) { mCallBack = std::move(callback); }
  void Stop();
  void Reset();
  bool isPlaying() const { return mIsPlay; }
  bool isDelying() const { return mDelyPassTime < mDelyTime; }
  float GetPastTimePresent() const;
  void Destory() { engine::Object::Destroy(this); }

  float playTime() const { return mPlayTime; }
  float passTime() const { return mPassTime; }

 protected:
  float mPlayTime = 0;
  float mPassTime = 0;
  float mDelyTime = 0;
  float mDelyPassTime = 0;
  bool mIsPlay = false;
  engine::NotCopied<EffectFinishCallBack> mCallBack;
};

class ImageEffectBase : public EffectControler, public engine::ImageEffectReceiver {
 public:
  engine::Shader* shader = nullptr;
  bool isSupported = true;
  bool supportHDRTextures = false;

  void Start() override;
  void OnDisable() override;

  bool CheckSupport(bool needDepth);
  bool CheckSupport(bool needDepth, bool needHdr);
  engine::Material* CheckShaderAndCreateMaterial(engine::Shader* s, engine::Material* material);
  void NotSupported();
  void ReportAutoDisable() { set_enabled(false); }
  engine::Material* material() const { return mMaterial.get(); }

 protected:
  // The effect's own material, made from the shader on first need.
  engine::Material* EnsureMaterial();
  // The support start of every effect but the depth of field.
  void StartSupport(const char* shaderName);
  engine::Ref<engine::Material> mMaterial;
};

class BlendColor : public ImageEffectBase {
 public:
  enum class MaskTween { OPEN_MASK = 0, CLOSE_MASK = 1, OPEN_AND_CLOSE = 2 };
  static constexpr float kOpenMaskPlayTime = 999999.0f;

  engine::Color _blendColor{0, 0, 0, 0};
  float _blendAlpha = 0;
  float _openMaskTime = 0;
  float _closeMaskTime = 0;
  MaskTween _maskTween = MaskTween::OPEN_AND_CLOSE;

  void Start() override;
  void OpenMask(float time);
  void CloseMask(float time);
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

class BlurScene : public ImageEffectBase {
 public:
  void Start() override;
  void OnDisable() override;
  bool IsStatic() const { return _isStatic; }
  void set_IsStatic(bool value);
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  engine::RenderTexture* cache() const { return _rt.get(); }

 private:
  engine::Ref<engine::RenderTexture> _rt;
  bool _isStatic = false;
  bool _isCached = false;
};

class DepthOfFieldSimple : public ImageEffectBase {
 public:
  float Distance = 100.0f;
  float Range = 100.0f;
  float onePixelWidth = 0.001953125f;
  float onePixelHeight = 0.001953125f;
  bool _stayStatic = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool CheckResources();
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

 private:
  engine::Ref<engine::RenderTexture> _dofRT;
  engine::Ref<engine::RenderTexture> _blurRT;
  engine::Vector3 _lastCamearPosition{0, 0, 0};
  engine::DepthTextureMode _depthMode = engine::DepthTextureMode::None;
};

class RadiationBlur : public ImageEffectBase {
 public:
  float _amountX = 0.8f;
  float _amountY = 0.8f;
  engine::Vector2 _center{0.5f, 0.5f};
  float _centerRadio = 1.0f;
  engine::Vector2 _setpSample{0.01f, 0.01f};

  void Start() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

class VortexEffect : public ImageEffectBase {
 public:
  engine::Vector2 radius{1, 1};
  float angle = 50.0f;
  engine::Vector2 center{0.5f, 0.5f};

  void Start() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  // The centre and angle the last image was drawn with (mirrored for an upside-down source).
  engine::Vector2 lastCenter() const { return mLastCenter; }

 private:
  engine::Vector2 mLastCenter{0.5f, 0.5f};
};
