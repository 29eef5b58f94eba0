/*
 * Gives a button its feedback: a scale tween, a colour blink, a sound, a grey look while disabled
 * and a short block on repeated clicks. ButtonCommon is the front: its Start adds the scale and
 * blink components to the same object and hands them its settings, after which each handles
 * OnPress by itself. ColliderDelay works on the same box collider as ButtonCommon, so
 * set_isEnabled asks it before turning the collider on and stops it when turning the button off.
 */
#include "widgets/controls/button_common.h"

#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "tween/audio/audio_manager.h"
#include "uikit/ui_label.h"
#include "widgets/kit/grey_brighten.h"

namespace {
AnimationCurveProvider& Provider() {
  static AnimationCurveProvider provider;
  return provider;
}

// The refs are collected once in Start, so a widget may be gone by now. Labels are left out unless
// asked for.
bool SkipWidget(const uikit::UIWidget* w, bool includingLabel) {
  return !w || (!includingLabel && dynamic_cast<const uikit::UILabel*>(w) != nullptr);
}
}  // namespace

void SetButtonCurveProvider(AnimationCurveProvider provider) { Provider() = std::move(provider); }

engine::AnimationCurve ButtonCurve(int method) {
  // Setting an empty provider brings the linear curve back.
  if (Provider()) return Provider()(method);
  return engine::AnimationCurve::Linear(0, 0, 1, 1);
}

// ---- ButtonCommon_Scale ----

ButtonCommon_Scale::ButtonCommon_Scale() {
  RegisterMethod<ButtonCommon_Scale, bool>("OnPress", &ButtonCommon_Scale::OnPress);
  RegisterMethod("OnClick", &ButtonCommon_Scale::OnClick);
}
ButtonCommon_Scale::ButtonCommon_Scale(const ButtonCommon_Scale& o)
    : engine::Behaviour(o),
      duration(o.duration),
      factor(o.factor),
      clickMethod(o.clickMethod),
      loosenMethod(o.loosenMethod),
      animFinish(o.animFinish),
      mTweenScale(o.mTweenScale) {}

void ButtonCommon_Scale::OnPress(bool isPress) {
  if (isPress)
    btnClick(nullptr);
  else
    btnLoosen();
}

// With animFinish set, a click starts no tween and the press and release tweens stand alone.
// Otherwise the click scales the button and btnLoosen springs it back when that tween ends.
void ButtonCommon_Scale::OnClick() {
  if (animFinish) return;
  btnClick(engine::Bind(this, &ButtonCommon_Scale::btnLoosen));
}

void ButtonCommon_Scale::btnClick(btnAnimFinish callback) {
  auto* t = uikit::TweenScale::Begin(gameObject(), duration, engine::Vector3(1, 1, 1) * factor);
  t->animationCurve = ButtonCurve(clickMethod);
  t->onFinished.clear();
  // Kept for every finish of this run: a loosen started since (from this very callback too)
  // has removed it, though the tween puts back the handlers it is running once they ran;
  // else the spring back would start itself again at each of its ends.
  const uint64_t run = ++runs_;
  engine::Ref<ButtonCommon_Scale> self(this);
  uikit::EventDelegate::Add(t->onFinished, [callback, run, self] {
    const ButtonCommon_Scale* button = self.get();
    if (callback && button && button->runs_ == run) callback();
  });
  mTweenScale = t;
}

void ButtonCommon_Scale::btnLoosen() {
  auto* t = uikit::TweenScale::Begin(gameObject(), duration, engine::Vector3(1, 1, 1));
  t->animationCurve = ButtonCurve(loosenMethod);
  t->onFinished.clear();
  // Makes the handler of an earlier btnClick stale: a click with run 1 calls btnLoosen at its end
  // and runs_ becomes 2, so when the same handler runs again at the end of the spring back it
  // finds 2 instead of 1 and does nothing.
  ++runs_;
  mTweenScale = t;
}

// ---- ButtonCommon_Blink ----

ButtonCommon_Blink::ButtonCommon_Blink() {
  RegisterMethod<ButtonCommon_Blink, bool>("OnPress", &ButtonCommon_Blink::OnPress);
}
// mTweenData is left out: it is a shared pointer, and a copy made during a press would hold the
// original's entries and ignore its own next press.
ButtonCommon_Blink::ButtonCommon_Blink(const ButtonCommon_Blink& o)
    : engine::Behaviour(o),
      duration(o.duration),
      downColor(o.downColor),
      includingLabel(o.includingLabel),
      widgets(o.widgets) {}

void ButtonCommon_Blink::Start() {
  widgets.clear();
  for (uikit::UIWidget* w : gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) widgets.emplace_back(w);
}

void ButtonCommon_Blink::OnPress(bool isPress) {
  if (isPress) {
    // Still blinking or fading back: the present colours may be tinted, and recording them would
    // make the tint the colour to return to.
    if (mTweenData) return;
    mTweenData = std::make_shared<std::vector<BtnAnimData>>();
    for (const auto& ref : widgets) {
      uikit::UIWidget* w = ref.get();
      if (SkipWidget(w, includingLabel)) continue;
      const engine::Color before = w->color();
      auto* t = uikit::TweenColor::Begin(w->gameObject(), duration, downColor);
      t->style = uikit::UITweener::Style::PingPong;
      mTweenData->push_back({t, before});
    }
    return;
  }
  if (!mTweenData) return;
  auto data = mTweenData;
  bool armed = false;
  for (size_t i = 0; i < data->size(); ++i) {
    uikit::TweenColor* old = (*data)[i].Tween();
    if (!old) continue;
    // The way back takes time in proportion to how far the blink has come: at factor 0.25 of a 0.4
    // second blink, 0.1 seconds.
    auto* back = uikit::TweenColor::Begin(old->gameObject(), old->tweenFactor() * duration, (*data)[i].BeforeColor());
    if (i + 1 == data->size()) {
      back->onFinished.clear();
      uikit::EventDelegate::Add(back->onFinished,
                                engine::Bind(this, [](ButtonCommon_Blink* self) { self->mTweenData.reset(); }), true);
      armed = true;
    }
  }
  // Without a tween to wait for (the last widget is gone) the next press re-arms at once.
  if (!armed) mTweenData.reset();
}

// ---- ColliderDelay ----

ColliderDelay::ColliderDelay() { RegisterMethod("OnClick", &ColliderDelay::OnClick); }
ColliderDelay::ColliderDelay(const ColliderDelay& o) : engine::Behaviour(o), enableDelay(o.enableDelay) {}

engine::BoxCollider* ColliderDelay::collider() const { return gameObject()->GetComponent<engine::BoxCollider>(); }

void ColliderDelay::Start() {}

void ColliderDelay::OnClick() {
  if (!enabled()) return;
  mDelayTimer = enableDelay;
  if (auto* c = collider()) c->enabled = false;
  mControlling = true;
}

// The timer is tested before it is lowered: a delay of 0.5 with frames of 0.25 goes to 0.25, then
// to 0, and the third LateUpdate turns the collider on. A collider turned off without a click here
// is left alone, as mControlling is not set then.
void ColliderDelay::LateUpdate() {
  engine::BoxCollider* c = collider();
  if (!c || c->enabled || !mControlling) return;
  if (mDelayTimer <= 0) {
    c->enabled = true;
    mControlling = false;
  }
  mDelayTimer -= engine::Time::deltaTime();
}

// ---- ButtonCommon ----

const char* ButtonCommon::SoundPath(soundsType type) {
  switch (type) {
    case soundsType::SoundCommon: return "audio/sound/dj_anniu";
    case soundsType::SoundBack: return "audio/sound/dj_02";
    case soundsType::SoundArrow: return "audio/sound/dj_03";
    case soundsType::SoundFB: return "audio/sound/dj_06";
    case soundsType::SoundClickHero: return "audio/sound/dj_07";
    case soundsType::SoundQingan: return "audio/sound/qa_01";
    case soundsType::SoundChangeFb: return "audio/sound/fb_qiehuan";
    case soundsType::SoundEnterBattle: return "audio/sound/dj_04";
    case soundsType::SoundAward: return "audio/sound/dj_jiangli";
  }
  // Reached by a value the switch does not list; OnPress then plays nothing.
  return nullptr;
}

ButtonCommon::ButtonCommon() { RegisterMethod<ButtonCommon, bool>("OnPress", &ButtonCommon::OnPress); }
ButtonCommon::ButtonCommon(const ButtonCommon& o)
    : engine::Behaviour(o),
      sType(o.sType),
      AudioEffect(o.AudioEffect),
      includingLabel(o.includingLabel),
      scaleFactor(o.scaleFactor),
      scaleDuration(o.scaleDuration),
      blinkDuration(o.blinkDuration),
      clickMethod(o.clickMethod),
      loosenMethod(o.loosenMethod),
      mEnabled(o.mEnabled),
      mColliderEnable(o.mColliderEnable) {}

void ButtonCommon::Start() {
  widgets.clear();
  for (uikit::UIWidget* w : gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) widgets.emplace_back(w);
  // Set to the opposite so that set_isEnabled does not return early on equal states and applies
  // the starting one. The widgets have to be collected before this, as it sets their saturation.
  mColliderEnable = !mEnabled;
  set_isEnabled(mEnabled);
  auto* scale = gameObject()->AddComponent<ButtonCommon_Scale>();
  scale->factor = scaleFactor;
  scale->duration = scaleDuration;
  scale->clickMethod = clickMethod;
  scale->loosenMethod = loosenMethod;
  mButtonScale = scale;
  auto* blink = gameObject()->AddComponent<ButtonCommon_Blink>();
  blink->duration = blinkDuration;
  blink->includingLabel = includingLabel;
  mButtonBlink = blink;
}

bool ButtonCommon::isEnabled() const {
  auto* c = gameObject()->GetComponent<engine::BoxCollider>();
  // False while ColliderDelay holds the collider off, even though mEnabled is true.
  return mEnabled && c && c->enabled;
}

void ButtonCommon::set_isEnabled(bool v) {
  mEnabled = v;
  auto* c = gameObject()->GetComponent<engine::BoxCollider>();
  if (!c) {
    engine::Debug::Log("cannot find collider !!!!!!!!!!     " + gameObject()->name());
    return;
  }
  if (v == mColliderEnable) return;
  mColliderEnable = v;
  auto* delay = gameObject()->GetComponent<ColliderDelay>();
  // While a click delay runs, turning the collider on is left to ColliderDelay::LateUpdate.
  // Disabling stops the delay, or LateUpdate would turn the collider on again under a disabled
  // button.
  if (!(delay && delay->isControlling() && v)) c->enabled = v;
  if (delay && !v) delay->stopControlling();
  for (const auto& ref : widgets) {
    uikit::UIWidget* w = ref.get();
    if (SkipWidget(w, includingLabel)) continue;
    GreyBrighten::SetSaturation(w, v ? 1.0f : 0.0f);
  }
}

void ButtonCommon::OnPress(bool isPressed) {
  // The sound belongs to the press alone; a release returns here.
  if (!enabled() || !isEnabled() || !isPressed || !AudioEffect) return;
  const char* path = SoundPath(sType);
  if (!path) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(std::string(path));
}
