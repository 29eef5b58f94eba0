/*
 * Works out one scale and one fixed screen size in UIConfig::InitFactors, which the other classes
 * turn into local scales and positions. Awake hands out the layer roots, computes the factors and
 * scales the active anchors, in that order. The scale, size and padding getters call InitFactors
 * themselves, while setScales reads mScale directly and needs it done beforehand. The canvas,
 * corner and panel components look for their UIConfig among their parents.
 */
#include "ui/ui_config.h"

#include <stdexcept>

#include "engine/application.h"
#include "engine/debug.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "ui/panel_manager.h"
#include "ui/ui_hooks.h"
#include "uikit/ui_anchor.h"

void UIConfig::Awake() {
  try {
    PanelManager::Instance().InitSceneRoot(contentCanvas.get(), popupCanvas.get(), alertCanvas.get());
    // The hook is optional, and calling an empty std::function would throw, which the catch below
    // would answer by destroying the UI root.
    if (UIHooks::Get().initTipRoot) UIHooks::Get().initTipRoot(alertCanvas.get());
    mRoot = gameObject()->GetComponent<uikit::UIRoot>();
    InitFactors();
    setScales();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("UIConfig: ") + e.what());
    engine::Object::Destroy(gameObject());
  }
}

void UIConfig::InitFactors() {
  if (!mRoot) {
    mRoot = gameObject()->GetComponent<uikit::UIRoot>();
    return;
  }
  const double now = engine::Time::timeAsDouble();
  // The factors are kept for one engine time, so a resize shows up only after time has moved on.
  // The initial -1 lets the first call at time 0 through.
  if (now == mLastInitedTime) return;
  ++mComputations;
  const float H = static_cast<float>(mRoot->activeHeight());
  const float W = static_cast<float>(engine::Screen::width());
  const float S = static_cast<float>(engine::Screen::height());
  const float a = H * W / S / static_cast<float>(CanvasWidth);
  const float b = H / static_cast<float>(CanvasHeight);
  // The smaller scale wins, so the whole design canvas stays visible. 768x1024 gives a = H/853.3
  // and b = H/960, so b is used and the width becomes 960 * 768 / 1024 = 720. 640x1136 gives a =
  // H/1136, so the height becomes 1136.
  if (a > b) {
    mFixedScreenHeight = static_cast<float>(CanvasHeight);
    mScale = b;
    mFixedScreenWidth = static_cast<float>(CanvasHeight) * W / S;
  } else {
    mScale = a;
    mFixedScreenWidth = static_cast<float>(CanvasWidth);
    mFixedScreenHeight = static_cast<float>(CanvasWidth) * S / W;
  }
  mLastInitedTime = now;
}

float UIConfig::Scale() {
  InitFactors();
  return mScale;
}
float UIConfig::FixedScreenWidth() {
  InitFactors();
  return mFixedScreenWidth;
}
float UIConfig::FixedScreenHeight() {
  InitFactors();
  return mFixedScreenHeight;
}
float UIConfig::PaddingV() {
  InitFactors();
  return (mFixedScreenHeight - static_cast<float>(CanvasHeight)) / 2;
}
float UIConfig::PaddingH() {
  InitFactors();
  return (mFixedScreenWidth - static_cast<float>(CanvasWidth)) / 2;
}

void UIConfig::setScales() {
  for (uikit::UIAnchor* anchor : engine::FindObjectsOfType<uikit::UIAnchor>()) {
    if (!anchor->gameObject()->activeInHierarchy()) continue;
    engine::Vector3 s = anchor->transform()->localScale();
    if (s.x != mScale || s.y != mScale) anchor->transform()->set_localScale({mScale, mScale, s.z});
  }
}

void UIContentCanvas::Start() {
  mConfig = gameObject()->GetComponentInParent<UIConfig>(true);
  Refresh();
}

void UIContentCanvas::Update() {
  if (engine::Screen::width() != mBuffScreenWidth || engine::Screen::height() != mBuffScreenHeight) Refresh();
}

void UIContentCanvas::Refresh() {
  if (!mConfig) mConfig = gameObject()->GetComponentInParent<UIConfig>(true);
  UIConfig* config = mConfig.get();
  if (!config) {
    engine::Debug::LogError("no UIConfig found");
    return;
  }
  // If mRoot is still unset this call only fetches it, and the call inside Scale() then computes
  // the factors.
  config->InitFactors();
  const float s = config->Scale();
  // Returning before the screen size is recorded leaves the mismatch in place, so Update tries
  // again next frame.
  if (s <= 0) return;
  mBuffScreenWidth = engine::Screen::width();
  mBuffScreenHeight = engine::Screen::height();
  engine::Vector3 scale = transform()->localScale();
  if (scale.x != s || scale.y != s) transform()->set_localScale({s, s, s});
  // Without center, the canvas origin moves to the lower left corner of the design area: (-320,
  // -480) at scale 1.
  const engine::Vector3 target =
      center ? engine::Vector3(0, 0, PositionZ)
             : engine::Vector3(-s * config->CanvasWidth / 2.0f, -s * config->CanvasHeight / 2.0f, PositionZ);
  if (transform()->localPosition() != target) transform()->set_localPosition(target);
}

void UIContentCornerAdaptor::Update() {
  if (mIsCornerInited) return;
  CornerStep();
  if (engine::Application::isPlaying())
    gameObject()->SendMessage("OnCornerInited", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void UIContentCornerAdaptor::CornerStep() {
  engine::Transform* top = transform()->Find("AnchorTop");
  engine::Transform* bottom = transform()->Find("AnchorBottom");
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  if (!config) return;
  config->InitFactors();
  const float p = (config->FixedScreenHeight() - config->CanvasHeight) / 2;
  // With the factors still at 0, p is (0 - 960) / 2 = -480; the flag stays false and the next
  // Update retries.
  if (p < 0) return;
  if (top) {
    engine::Vector3 pos = top->localPosition();
    engine::Vector3 want(0, p + config->CanvasHeight - MarginTop, pos.z);
    if (pos != want) top->set_localPosition(want);
  }
  if (bottom) {
    engine::Vector3 pos = bottom->localPosition();
    engine::Vector3 want(0, MarginBottom - p, pos.z);
    if (pos != want) bottom->set_localPosition(want);
  }
  mIsCornerInited = true;
}

void WQPanelAdapter::Apply() {
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  if (!config) {
    engine::Debug::LogError("no UIConfig found !!!");
    return;
  }
  const float p = config->PaddingV();
  // 2 * p is the height beyond 960, so a fixed height of 1048 gives t = 88 / 176 = 0.5 and the
  // default paddings become 20. t is not clamped: taller screens extrapolate.
  const float t = 2 * p / (screen_max - screen_min);
  const float top = paddingTop960 + t * (paddingTop1136 - paddingTop960);
  const float bottom = paddingBottom960 + t * (paddingBottom1136 - paddingBottom960);
  auto place = [this](const char* name, float y) {
    if (engine::Transform* c = transform()->Find(name)) {
      engine::Vector3 pos = c->localPosition();
      c->set_localPosition({pos.x, y, pos.z});
    }
  };
  place("Top", p + config->CanvasHeight - top);
  // Midway between the Top and Bottom positions; p cancels out of the sum.
  place("Center", (bottom - top) / 2 + config->CanvasHeight / 2.0f);
  place("Bottom", bottom - p);
}

engine::Vector3 UITransformUtil::GetPositionInStandardCoordinate(engine::Vector3 worldPos, UIConfig* config) {
  if (!config) throw std::invalid_argument("GetPositionInStandardCoordinate: no UIConfig");
  engine::Vector3 local = config->transform()->InverseTransformPoint(worldPos);
  const float s = config->Scale();
  // Dividing by the scale returns to design units, and half the canvas moves the origin from the
  // centre to the corner.
  return {local.x / s + config->CanvasWidth * 0.5f, local.y / s + config->CanvasHeight * 0.5f, local.z / s};
}

engine::Vector3 UITransformUtil::GetPositionInStandardCoordinate(engine::Transform* transform) {
  if (!transform) throw std::invalid_argument("GetPositionInStandardCoordinate: no transform");
  return GetPositionInStandardCoordinate(transform->position(),
                                         transform->gameObject()->GetComponentInParent<UIConfig>(true));
}
