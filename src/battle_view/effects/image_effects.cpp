/*
 * Times full-screen camera effects and draws them. Update counts a delay and then the play time,
 * and at the end runs the callback and removes the component. OnRenderImage turns those times into
 * shader inputs on a material made when first needed, then blits source to destination through it.
 * During a delay the timed effects pass the image on unchanged. Start looks up the shader and
 * disables the component where the system cannot run it.
 */
#include "battle_view/effects/image_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug.h"
#include "engine/graphics.h"
#include "engine/system_info.h"
#include "engine/time.h"

// ---- timing ----

void EffectControler::Update() {
  if (!mIsPlay) return;
  float dt = engine::Time::deltaTime();
  // The frame that completes the delay still returns, and its surplus is not carried over: with
  // 0.1 s frames a delay of 0.25 s ends at 0.3 s, and play time starts with the frame after.
  if (mDelyPassTime < mDelyTime) {
    mDelyPassTime += dt;
    return;
  }
  mPassTime += dt;
  if (mPassTime > mPlayTime) {
    mIsPlay = false;
    // Called through a copy, because the callback may register another or reset the effect, which
    // would replace the function while it runs. Playing is already off by then, and the removal
    // follows whatever the callback did.
    EffectFinishCallBack done = mCallBack;
    if (done) done();
    Destory();
  }
}

// Neither the elapsed time nor the delay is touched, so a second call changes the length of a
// running effect without starting it over.
void EffectControler::Play(float time) {
  mPlayTime = time;
  mIsPlay = true;
  set_enabled(true);
}

// Keeps the play time, the delay already waited and the callback, and leaves the component
// enabled; a following Play starts from zero without waiting again.
void EffectControler::Stop() {
  mPassTime = 0;
  mIsPlay = false;
}

// CreateEffect may return a component already on the object, so this clears what an earlier use
// left, the callback and the delay included.
void EffectControler::Reset() {
  mCallBack = EffectFinishCallBack();
  mIsPlay = false;
  mPlayTime = mPassTime = mDelyTime = mDelyPassTime = 0;
}

// Without a play time the answer is 0 and nothing is divided. 0.5 s of 2 s gives 0.25, and a last
// frame that overshoots is capped at 1.
float EffectControler::GetPastTimePresent() const {
  if (mPlayTime <= 0) return 0;
  return std::min(1.0f, mPassTime / mPlayTime);
}

// ---- support ----

void ImageEffectBase::Start() {
  if (!engine::SystemInfo::supportsImageEffects() || shader == nullptr) set_enabled(false);
}

// The material belongs to this component and goes with it; EnsureMaterial makes another if it
// draws again.
void ImageEffectBase::OnDisable() {
  if (mMaterial) engine::Object::DestroyImmediate(mMaterial.get());
  mMaterial = nullptr;
}

bool ImageEffectBase::CheckSupport(bool needDepth) {
  // Starts from supported on each call, so an earlier refusal does not stick. It does not enable a
  // component that was disabled.
  isSupported = true;
  supportHDRTextures = engine::SystemInfo::supportsRenderTextures();
  if (!engine::SystemInfo::supportsImageEffects() || !engine::SystemInfo::supportsRenderTextures()) {
    NotSupported();
    return false;
  }
  if (needDepth) {
    if (auto* cam = gameObject()->GetComponent<engine::Camera>()) cam->depthTextureMode = engine::DepthTextureMode::Depth;
  }
  return true;
}

bool ImageEffectBase::CheckSupport(bool needDepth, bool needHdr) {
  if (!CheckSupport(needDepth)) return false;
  if (needHdr && !supportHDRTextures) {
    NotSupported();
    return false;
  }
  return true;
}

engine::Material* ImageEffectBase::CheckShaderAndCreateMaterial(engine::Shader* s, engine::Material* material) {
  if (s == nullptr) {
    engine::Debug::Log("Missing shader in " + name());
    set_enabled(false);
    return nullptr;
  }
  // Keeps the material as long as it was made from this shader, so a call on each image does not
  // create one each time.
  if (material != nullptr && material->shader() == s) return material;
  // Every shader of this stand-in is supported.
  engine::Material* m = engine::Material::Create(s);
  m->set_name(s->name());
  return m;
}

void ImageEffectBase::NotSupported() {
  set_enabled(false);
  isSupported = false;
}

// Gives null while there is no shader.
engine::Material* ImageEffectBase::EnsureMaterial() {
  if (!mMaterial && shader != nullptr) {
    mMaterial = engine::Material::Create(shader);
    mMaterial->set_name(shader->name());
  }
  return mMaterial.get();
}

void ImageEffectBase::StartSupport(const char* shaderName) {
  shader = engine::Shader::Find(shaderName);
  if (!engine::SystemInfo::supportsRenderTextures()) {
    set_enabled(false);
    return;
  }
  ImageEffectBase::Start();
}

namespace {
// The image unchanged (an effect waiting out its delay, or one that cannot run).
void PassThrough(engine::RenderTexture* source, engine::RenderTexture* destination) {
  engine::Graphics::Blit(source, destination);
}
}  // namespace

// ---- BlendColor ----

void BlendColor::Start() { StartSupport("ImageEffect/BlendColor"); }

void BlendColor::OpenMask(float time) {
  _openMaskTime = time;
  set_enabled(true);
  mIsPlay = true;
  _maskTween = MaskTween::OPEN_MASK;
  // The end of play removes the component and the mask with it, so the play time is set far beyond
  // the fade, which follows _openMaskTime instead.
  mPlayTime = kOpenMaskPlayTime;
  mPassTime = 0;
}

void BlendColor::CloseMask(float time) {
  _closeMaskTime = time;
  set_enabled(true);
  mIsPlay = true;
  _maskTween = MaskTween::CLOSE_MASK;
  // Here the play time is the fade itself: the component removes itself once the mask has faded
  // out.
  mPlayTime = time;
  mPassTime = 0;
}

void BlendColor::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (isDelying()) return PassThrough(source, destination);
  float t = mPassTime, T = mPlayTime;
  switch (_maskTween) {
    // A time of 0 or less shows the mask whole at once (open) or gone at once (close).
    case MaskTween::OPEN_MASK: _blendAlpha = _openMaskTime > 0 ? std::min(1.0f, t / _openMaskTime) : 1.0f; break;
    case MaskTween::CLOSE_MASK: _blendAlpha = _closeMaskTime > 0 ? std::max(0.0f, 1.0f - t / _closeMaskTime) : 0.0f; break;
    case MaskTween::OPEN_AND_CLOSE: {
      // Rises to 1 at the middle and falls again. With T = 2, t = 0.5 gives f = 0.25 and alpha
      // 0.5; t = 1.5 gives f = 0.75 and alpha 0.5 as well.
      float f = T > 0 ? std::min(1.0f, t / T) : 0.0f;
      _blendAlpha = t < T / 2 ? 2 * f : 2 * (1 - f);
      break;
    }
  }
  _blendColor.a = _blendAlpha;
  engine::Material* m = EnsureMaterial();
  if (m == nullptr) return PassThrough(source, destination);
  m->SetColor("_blendColor", _blendColor);
  engine::Graphics::Blit(source, destination, m);
}

// ---- BlurScene ----

void BlurScene::Start() { StartSupport("ImageEffect/BlurScene"); }

// Static mode blurs one image and repeats it. Setting true again keeps the image already taken;
// setting false drops it, so the next static use takes a new one.
void BlurScene::set_IsStatic(bool value) {
  _isStatic = value;
  if (value) {
    if (!_rt) {
      _rt = engine::RenderTexture::Create(256, 256, 0);
      _rt->set_name("BlurSceneCache");
    }
  } else {
    if (_rt) engine::Object::DestroyImmediate(_rt.get());
    _rt = nullptr;
    _isCached = false;
  }
}

void BlurScene::OnDisable() {
  if (_rt) engine::Object::DestroyImmediate(_rt.get());
  _rt = nullptr;
  _isCached = false;
  ImageEffectBase::OnDisable();
}

void BlurScene::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (isDelying()) return PassThrough(source, destination);
  engine::Material* m = EnsureMaterial();
  if (!_isStatic) {
    engine::Graphics::Blit(source, destination, m);
    return;
  }
  if (!_isCached) {
    // OnDisable drops the texture but leaves the static flag on, so it may have to be made again
    // here.
    if (!_rt) set_IsStatic(true);
    engine::Graphics::Blit(source, _rt.get(), m);
    _isCached = true;
    return;  // nothing new is shown for this image
  }
  engine::Graphics::Blit(_rt.get(), destination);
}

// ---- DepthOfFieldSimple ----

void DepthOfFieldSimple::Start() {
  CheckSupport(true);
  shader = engine::Shader::Find("Hidden/Dof/DofSimple");
  mMaterial = CheckShaderAndCreateMaterial(shader, mMaterial.get());
}

void DepthOfFieldSimple::OnEnable() {
  // Read before CheckSupport switches the camera to depth; OnDisable puts this value back.
  if (auto* cam = gameObject()->GetComponent<engine::Camera>()) _depthMode = cam->depthTextureMode;
  CheckSupport(true);
}

void DepthOfFieldSimple::OnDisable() {
  if (auto* cam = gameObject()->GetComponent<engine::Camera>()) cam->depthTextureMode = _depthMode;
  ImageEffectBase::OnDisable();
}

// The textures are released here and not in OnDisable, so a disabled effect still has its last
// result when enabled again.
void DepthOfFieldSimple::OnDestroy() {
  if (_dofRT) engine::RenderTexture::ReleaseTemporary(_dofRT.get());
  if (_blurRT) engine::RenderTexture::ReleaseTemporary(_blurRT.get());
  _dofRT = nullptr;
  _blurRT = nullptr;
}

// Runs for each image, as the material is gone after a disable. Without one the effect turns
// itself off and the image passes through.
bool DepthOfFieldSimple::CheckResources() {
  if (shader == nullptr) shader = engine::Shader::Find("Hidden/Dof/DofSimple");
  mMaterial = CheckShaderAndCreateMaterial(shader, mMaterial.get());
  if (!mMaterial) isSupported = false;
  if (!isSupported) ReportAutoDisable();
  return isSupported;
}

void DepthOfFieldSimple::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (!CheckResources()) return PassThrough(source, destination);
  auto* cam = gameObject()->GetComponent<engine::Camera>();
  engine::Vector3 camPos = cam ? cam->transform()->localPosition() : engine::Vector3{};
  // While the camera stands still the stored result is repeated and both shader passes are
  // skipped; a move draws it anew.
  if (_stayStatic && camPos == _lastCamearPosition) {
    // Before the first result there is nothing to repeat: the image passes through.
    if (_dofRT)
      engine::Graphics::Blit(_dofRT.get(), destination);
    else
      PassThrough(source, destination);
    return;
  }
  _lastCamearPosition = camPos;
  // Half the source's size, but at least 1, since a source one pixel wide would halve to 0.
  if (!_blurRT) _blurRT = engine::RenderTexture::GetTemporary(std::max(1, source->width() / 2), std::max(1, source->height() / 2));
  if (!_dofRT) _dofRT = engine::RenderTexture::GetTemporary(source->width(), source->height());
  engine::Material* m = mMaterial.get();
  m->SetVector("offsets", engine::Vector4(onePixelWidth, onePixelHeight, 0, 0));
  // The order matters: pass 0 fills the half-size texture that pass 1 reads as _BlurTex. The
  // result goes to _dofRT first so that it can be repeated.
  engine::Graphics::Blit(source, _blurRT.get(), m, 0);
  m->SetFloat("Distance", Distance);
  m->SetFloat("Range", Range);
  m->SetTexture("_BlurTex", _blurRT.get());
  engine::Graphics::Blit(source, _dofRT.get(), m, 1);
  engine::Graphics::Blit(_dofRT.get(), destination);
}

// ---- RadiationBlur ----

void RadiationBlur::Start() { StartSupport("ImageEffect/RadiationBlur"); }

void RadiationBlur::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (isDelying()) return PassThrough(source, destination);
  _setpSample = engine::Vector2(_amountX, _amountY);
  if (_amountX == 0 && _amountY == 0) return PassThrough(source, destination);
  // Falls from 1 to 0 over the play time: 0.5 s of 2 s gives 0.75. Without a play time it stays at
  // 1.
  _centerRadio = mPlayTime > 0 ? std::max(0.0f, 1.0f - mPassTime / mPlayTime) : 1.0f;
  engine::Material* m = EnsureMaterial();
  if (m == nullptr) return PassThrough(source, destination);
  // The shader gets a tenth of the amounts, so the default 0.8 becomes a step of 0.08.
  m->SetVector("_stepSample", engine::Vector4(_setpSample.x / 10, _setpSample.y / 10, 0, 0));
  m->SetVector("_center", engine::Vector4(_center.x, _center.y, 0, 0));
  m->SetFloat("_radio", _centerRadio);
  engine::Graphics::Blit(source, destination, m);
}

// ---- VortexEffect ----

void VortexEffect::Start() {
  shader = engine::Shader::Find("ImageEffect/VortexEffect");
  angle = 0;
  ImageEffectBase::Start();
}

void VortexEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  if (isDelying()) return PassThrough(source, destination);
  if (mPlayTime <= 0) {
    angle = 0;
  } else {
    // One full turn over the play time: 0.5 s of 2 s gives 90 degrees, and an overshoot stays at
    // 360.
    float f = mPassTime / mPlayTime;
    angle = f > 1 ? 360.0f : 360.0f * f;
  }
  engine::Vector2 c = center;
  float a = angle;
  // A negative texel height marks an upside-down source. The centre is mirrored, 0.3 becoming 0.7,
  // and the turn reversed, so the picture looks the same either way up.
  if (source != nullptr && source->texelSize().y < 0) {
    c = engine::Vector2(center.x, 1 - center.y);
    a = -angle;
  }
  mLastCenter = c;
  engine::Material* m = EnsureMaterial();
  if (m == nullptr) return PassThrough(source, destination);
  engine::Matrix4x4 rotation =
      engine::Matrix4x4::TRS(engine::Vector3(0, 0, 0), engine::Quaternion::Euler(0, 0, a), engine::Vector3(1, 1, 1));
  m->SetMatrix("_RotationMatrix", rotation);
  m->SetVector("_CenterRadius", engine::Vector4(c.x, c.y, radius.x, radius.y));
  // The factor turns degrees into radians: 90 becomes about 1.571. The rotation matrix above takes
  // the same angle in degrees.
  m->SetFloat("_Angle", a * 0.017453292f);
  engine::Graphics::Blit(source, destination, m);
}
