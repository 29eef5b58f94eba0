/*
 * Runs one text banner from entry to exit. initialize starts playIn, whose callback hands the
 * content to scrollText; the text crosses the strip, with a stop at the centre for a horn message,
 * and playOut then leads to onBack, which calls onDie. Each step is started by the finish callback
 * of the tween before it, so a lost callback stalls the bar. Two subclasses supply the entry and
 * exit: one slides its background, the other fades and resizes it. Separately, StartTimer starts a
 * clock that reports when the bar's minimum time is over.
 */
#include "ui/overlay/broadcast_base.h"

#include <algorithm>

#include "engine/player_prefs.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "ui/ui_config.h"
#include "core/textutil/cs_number.h"
#include "widgets/controls/own_tweens.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"

namespace {

// Where the strip ends on the right and the left, in the strip panel's space.
float StripRight(const uikit::UIPanel* strip) {
  // For a strip centred on 0, 560 wide with a softness of 4, this gives 0 + 280 + 4 = 284, just
  // past the soft edge.
  const engine::Vector4 clip = strip->baseClipRegion();
  return clip.x + clip.z * 0.5f + strip->clipSoftness().x;
}

float StripLeft(const uikit::UIPanel* strip) {
  const engine::Vector4 clip = strip->baseClipRegion();
  return clip.x - clip.z * 0.5f - strip->clipSoftness().x;
}

// A one-shot finish callback on a reused tween, earlier ones cleared.
void OnFinished(uikit::UITweener* tween, std::function<void()> finished) {
  tween->onFinished.clear();
  uikit::EventDelegate::Add(tween->onFinished, std::move(finished), true);
}

}  // namespace

float BroadcastBase::TopY() {
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  if (!config) return static_cast<float>(960) / 2 - margin;
  return static_cast<float>(config->CanvasHeight) / 2 - margin + config->PaddingV();
}

void BroadcastBase::Start() {
  handleBackKey = false;
  if (clippingPanel && textContent) {
    engine::Transform* strip = clippingPanel->transform();
    const engine::Vector3 local = strip->InverseTransformPoint(textContent->transform()->position());
    // scrollText measures the run from where the text stands, so the text must be at the right
    // edge before it is called. Only x changes; y and z keep their place in the strip.
    textContent->transform()->set_position(strip->TransformPoint({StripRight(clippingPanel.get()), local.y, local.z}));
  }
  PanelBase::Start();

  const float y0 = TopY();
  // One key serves all the bars, so a height dragged on one kind is where the next kind appears.
  const float y = dragable ? engine::PlayerPrefs::GetFloat(kOffsetKey, y0) : y0;
  if (offset) offset->set_localPosition({0, y, 0});
  if (dragCollider) {
    dragCollider->enabled = dragable;
    if (dragable) {
      uikit::UIEventListener::Get(dragCollider->gameObject())->onDrag = [this, y0](engine::GameObject*, engine::Vector2 delta) {
        if (!offset) return;
        UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
        const float screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
        // Turns screen pixels into canvas units: with a fixed height of 960 on a screen 1920
        // pixels high, a drag of 100 moves the bar by 50. The screen height is taken as at least
        // 1, so there is no division by zero.
        const float scale = config ? config->FixedScreenHeight() / screenHeight : 1.0f;
        const float next = std::clamp(offset->localPosition().y + delta.y * scale, -y0, y0);
        offset->set_localPosition({0, next, 0});
      };
    }
  }
}

void BroadcastBase::initialize(const BundlePtr& bundle) {
  nowBroadcastType = BroadcastType::None;
  playIn([this, bundle] {
    if (!bundle) return;
    if (bundle->contains("loudSpeakerQueue")) mLoudQueue = bundle->getValue<std::shared_ptr<BroadcastQueue>>("loudSpeakerQueue");
    if (bundle->contains("broadcastType")) nowBroadcastType = static_cast<BroadcastType>(bundle->getValue<int>("broadcastType"));
    scrollText(bundle->getValue<std::string>("content"));
  });
}

void BroadcastBase::StartTimer(float lifeTime, std::function<void(BroadcastBase*)> callback) {
  mLifeTime = lifeTime;
  mLifeTimeEndCallback = std::move(callback);
  mStartTimer = true;
}

void BroadcastBase::Update() {
  if (!mStartTimer) return;
  mLifeTime -= engine::Time::deltaTime();
  // The timer is not stopped at zero, so the callback runs again on each later frame. The manager
  // needs that: a text queued after the time is up can then still take this bar's place.
  if (mLifeTime < 0 && mLifeTimeEndCallback.get()) mLifeTimeEndCallback.get()(this);
}

void BroadcastBase::MoveText(engine::Vector3 target, float duration, bool ignoreTimeScale, std::function<void()> finished) {
  uikit::TweenPosition* tween = uikit::TweenPosition::Begin(textContent->gameObject(), duration, target);
  tween->ignoreTimeScale = ignoreTimeScale;
  OnFinished(tween, std::move(finished));
}

void BroadcastBase::scrollText(const std::string& content) {
  deleteState = false;
  if (!textContent || !clippingPanel) return;
  textContent->set_text(content);
  engine::Transform* strip = clippingPanel->transform();
  engine::Transform* text = textContent->transform();
  const engine::Vector3 local = strip->InverseTransformPoint(text->position());
  // The text is out of sight when its right end reaches the strip's left end: for a text 100 wide,
  // -284 - 100 = -384.
  const float left = StripLeft(clippingPanel.get()) - textContent->printedSize().x;
  const engine::Vector3 world = strip->TransformPoint({left, local.y, local.z});
  engine::Transform* parent = text->parent();
  const engine::Vector3 target = parent ? parent->InverseTransformPoint(world) : world;

  switch (nowBroadcastType) {
    case BroadcastType::None: {
      // A tween of no length ends without its callbacks: without a speed the text crosses in an instant that still ends.
      constexpr float kInstant = 0.01f;
      // From 284 to -384 at a speed of 100 takes 6.68 s.
      const float duration = speed > 0 ? std::max(kInstant, (local.x - left) / speed) : kInstant;
      MoveText(target, duration, false, [this] { playOut([this] { onBack(); }); });
      break;
    }
    case BroadcastType::LoudSpeaker: {
      const engine::Vector3 center{0, target.y, target.z};
      MoveText(center, textMovetoCenter, true, [this, center, target] { TextWait(center, target); });
      break;
    }
    default: break;
  }
}

void BroadcastBase::TextWait(engine::Vector3 center, engine::Vector3 finalPos) {
  // The text is already at the centre, so this tween moves nothing and serves as the pause. The
  // queue is looked at after it, so a text that arrived in the meantime shortens the stay.
  MoveText(center, loudWaitTime, true, [this, center, finalPos] {
    if (mLoudQueue && mLoudQueue->empty()) {
      LastTextStayHere(center, finalPos);
    } else {
      TextSrollOver(finalPos);
    }
  });
}

void BroadcastBase::LastTextStayHere(engine::Vector3 center, engine::Vector3 finalPos) {
  // Marks the bar as one that the horn manager may end early for a new text.
  deleteState = true;
  MoveText(center, loudLastWaitTime, true, [this, finalPos] { TextSrollOver(finalPos); });
}

void BroadcastBase::TextSrollOver(engine::Vector3 finalPos) {
  deleteState = false;
  MoveText(finalPos, textMovetoCenter, true, [this] { playOut([this] { onBack(); }); });
}

void BroadcastBase::onBack() {
  if (onDie.get()) onDie.get()(this);
}

void BroadcastBase::PreDestroy() {
  if (dragable && offset) {
    engine::PlayerPrefs::SetFloat(kOffsetKey, offset->localPosition().y);
    engine::PlayerPrefs::SaveInBackground();
  }
  PanelBase::PreDestroy();
}

void BroadcastTransparent::Start() {
  handleBackKey = false;
  // Both slides are measured from this place, so it must be read before playIn shifts the
  // background.
  if (background) mCachedBackgroundPosition = background->transform()->localPosition();
  BroadcastBase::Start();
}

void BroadcastTransparent::playIn(BroadcastTweenDelegate callback) {
  if (!background) {
    // Without a background the step counts as done at once, so the text still runs.
    if (callback) callback();
    return;
  }
  background->transform()->set_localPosition(mCachedBackgroundPosition + engine::Vector3(640, 0, 0));
  auto* tween = uikit::TweenPosition::Begin(background.get(), 0.2f, mCachedBackgroundPosition);
  tween->method = uikit::UITweener::Method::EaseOut;
  OnFinished(tween, std::move(callback));
}

void BroadcastTransparent::playOut(BroadcastTweenDelegate callback) {
  if (!background) {
    if (callback) callback();
    return;
  }
  auto* tween = uikit::TweenPosition::Begin(background.get(), 0.2f, mCachedBackgroundPosition + engine::Vector3(-640, 0, 0));
  tween->method = uikit::UITweener::Method::EaseIn;
  OnFinished(tween, std::move(callback));
}

void BroadcastCommon::playIn(BroadcastTweenDelegate callback) {
  if (!background) {
    if (callback) callback();
    return;
  }
  uikit::UIWidget* bg = background.get();
  bg->set_alpha(0);
  bg->SetDimensions(static_cast<int>(textutil::RoundHalfAwayFromZero(backgroundSizeSmall.x)),
                    static_cast<int>(textutil::RoundHalfAwayFromZero(backgroundSizeSmall.y)));
  auto* fade = uikit::TweenAlpha::Begin(bg->gameObject(), kFadeTime, 1);
  // A Ref to the background is captured and tested again when the fade ends, as the background may
  // be gone by then; the callback runs even so.
  engine::Ref<uikit::UIWidget> target = background;
  const engine::Vector2 big = backgroundSizeBig;
  OnFinished(fade, [target, big, callback = std::move(callback)]() mutable {
    if (!target) {
      if (callback) callback();
      return;
    }
    auto* grow = TweenDimensions::Begin(target->gameObject(), kGrowTime, big);
    grow->delay = 0;
    grow->method = uikit::UITweener::Method::EaseOut;
    OnFinished(grow, std::move(callback));
  });
}

void BroadcastCommon::playOut(BroadcastTweenDelegate callback) {
  if (!background) {
    if (callback) callback();
    return;
  }
  auto* shrink = TweenDimensions::Begin(background->gameObject(), kGrowTime, backgroundSizeSmall);
  // A pause of 0.5 s, 0.3 s of shrinking and 0.2 s of fading: the exit takes about 1 s in all.
  shrink->delay = kShrinkDelay;
  shrink->method = uikit::UITweener::Method::EaseOut;
  engine::Ref<uikit::UIWidget> target = background;
  OnFinished(shrink, [target, callback = std::move(callback)]() mutable {
    if (!target) {
      if (callback) callback();
      return;
    }
    OnFinished(uikit::TweenAlpha::Begin(target->gameObject(), kFadeTime, 0), std::move(callback));
  });
}
