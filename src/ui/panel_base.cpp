/*
 * Starts a panel in two counted steps and later undoes what the start set up. setBundle and Start
 * each release one init count; whichever comes second runs initialize and then the onStarted
 * notification. PreDestroy takes the panel off the back-key and message managers and frees the
 * background texture.
 */
#include "ui/panel_base.h"

#include <cmath>

#include "core/media/texture_loader.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/material.h"
#include "engine/shader.h"
#include "ui/ui_config.h"
#include "ui/ui_hooks.h"
#include "widgets/controls/own_tweens.h"

PanelBase::PanelBase() = default;

// A copy (an instantiated prefab) starts its life cycle afresh.
PanelBase::PanelBase(const PanelBase& o)
    : engine::Behaviour(o),
      IBackKeyHandler(o),
      handleBackKey(o.handleBackKey),
      useMultiTouch(o.useMultiTouch),
      _enterAndExitTarget(o._enterAndExitTarget),
      _enterType(o._enterType),
      _exitType(o._exitType),
      _blurImage(o._blurImage),
      mStyle(o.mStyle),
      mTextureId(o.mTextureId) {}

void PanelBase::setBundle(const BundlePtr& bundle) {
  // A flag, not a test of the pointer, marks the bundle as set, because a null bundle is a valid
  // argument and counts as arrived.
  if (_bundleInited) throw std::logic_error("bundle has already been initialized");
  _bundle = bundle;
  _bundleInited = true;
  decreaseInitCount();
}

void PanelBase::Start() {
  decreaseInitCount();
  if (handleBackKey) BackKeyManager::Instance().AddBackKeyHandler(this);
  RefreshBackgroundTexture();
}

// Returns true just for the call that brings the count to zero and runs initialize; calls after
// that change nothing, so initialize cannot run twice.
bool PanelBase::decreaseInitCount() {
  if (_initCount <= 0) return false;
  --_initCount;
  if (_initCount != 0) return false;
  initialize(_bundle);
  decreaseOnStartCount();
  return true;
}

// Adds a step that initialize must wait for, to be released with decreaseInitCount. It has no
// effect once the count has reached zero.
void PanelBase::increaseInitCount() {
  if (_initCount > 0) ++_initCount;
}

bool PanelBase::decreaseOnStartCount() {
  if (_startCount <= 0) return false;
  --_startCount;
  if (_startCount != 0) return false;
  if (onStarted) {
    // The call runs on a copy, so the callback may replace or clear onStarted while it is running.
    auto cb = onStarted;
    cb(this);
  }
  return true;
}

void PanelBase::increaseOnStartCount() {
  if (_startCount > 0) ++_startCount;
}

// The root's old depth is read before the loop, since the loop changes it too. With the root at 2
// and a child at 5, SetDepth(30) gives 30 and 33.
void PanelBase::SetDepth(int depth) {
  auto* root = gameObject()->GetComponent<uikit::UIPanel>();
  const int d0 = root ? root->depth() : 0;
  for (uikit::UIPanel* p : gameObject()->GetComponentsInChildren<uikit::UIPanel>(true))
    p->set_depth(depth + p->depth() - d0);
}

void PanelBase::PreDestroy() {
  BackKeyManager::Instance().RemoveBackKeyHandler(this);
  // PanelBase is no message handler itself; the cast finds the derived panels that are.
  if (auto* handler = dynamic_cast<IMsgHandler*>(this)) MsgManager::Instance().RemoveMsgHandler(handler);
  if (uikit::UITexture* bg = backgroundTexture()) {
    if (engine::Texture* tex = bg->mainTexture()) {
      bg->set_mainTexture(nullptr);
      engine::Object::Destroy(tex);
    }
  }
}

void PanelBase::SetPanelVisiableByScale(bool value) {
  transform()->set_localScale(value ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 0, 0));
}

bool PanelBase::blurBackground() const { return _blurImage && _blurImage->gameObject()->activeSelf(); }

void PanelBase::setBlurImage(engine::Texture2D* tex, engine::Rect uv) {
  uikit::UITexture* image = _blurImage.get();
  if (!image) return;
  engine::Material* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored Blur Saturation"));
  mat->set_mainTexture(tex);
  if (tex && tex->width() > 0 && tex->height() > 0) {
    // The offsets are three texels in texture coordinates: a width of 600 gives 3 / 600 = 0.005.
    mat->SetFloat("_OffsetX", 3.0f / static_cast<float>(tex->width()));
    mat->SetFloat("_OffsetY", 3.0f / static_cast<float>(tex->height()));
  }
  image->set_mainTexture(nullptr);
  image->set_material(mat);
  image->set_uvRect(uv);
  if (auto* config = gameObject()->GetComponentInParent<UIConfig>(true))
    image->SetDimensions(config->CanvasWidth, static_cast<int>(std::ceil(config->FixedScreenHeight())));
  TweenSaturation* t = TweenSaturation::Begin(image->gameObject(), 1.0f, 0.0f);
  t->from = 1.0f;
}

void PanelBase::RefreshBackgroundTexture() {
  // An id of zero or less means no background and is no error.
  if (!backgroundTexture() || mTextureId <= 0) return;
  const auto& lookup = UIHooks::Get().backgroundTexPath;
  const std::string path = lookup ? lookup(mTextureId) : std::string();
  if (path.empty()) {
    engine::Debug::LogError("Can not find the background texture by id : " + std::to_string(mTextureId));
    return;
  }
  TextureLoader::Load<int>(
      path, engine::Bind(this, [](PanelBase* p, engine::Texture2D* tex, int offset) { p->OnResLoaded(tex, offset); }),
      1);
}

void PanelBase::OnResLoaded(engine::Texture2D* tex, int) {
  uikit::UITexture* bg = backgroundTexture();
  // A failed load keeps the old texture; a new one replaces and destroys it.
  if (!tex || !bg) return;
  bg->transform()->set_localScale({1, 1, 1});
  if (engine::Texture* old = bg->mainTexture()) engine::Object::Destroy(old);
  bg->set_mainTexture(tex);
}
