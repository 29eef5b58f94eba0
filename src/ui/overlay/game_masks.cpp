/*
 * Fades full-screen overlays in and out for callers that hold them by key. Static calls forward to
 * the GameMasks that woke last and do nothing while there is none. Closing and loading work alike:
 * the first key sets a command flag and starts a fade, further keys just join the list, and
 * releasing the last one clears the flag and fades back. The flag turns when a fade starts but the
 * object is switched off when it ends, so a new fade has to drop the finish handler of the one it
 * interrupts. Effects use no keys: a coroutine ends them after a set time.
 */
#include "ui/overlay/game_masks.h"

#include <algorithm>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "ui/ui_hooks.h"
#include "uikit/tweens.h"
#include "widgets/render/render_queue_fixer.h"

namespace {
// Keeps the list free of duplicates, so one release undoes any number of requests under the same
// key.
bool AddKey(std::vector<std::string>& keys, const std::string& key) {
  if (std::find(keys.begin(), keys.end(), key) != keys.end()) return false;
  keys.push_back(key);
  return true;
}
bool RemoveKey(std::vector<std::string>& keys, const std::string& key) {
  auto it = std::find(keys.begin(), keys.end(), key);
  if (it == keys.end()) return false;
  keys.erase(it);
  return true;
}
// Both parameters are taken by value, so they live in the coroutine's own frame while it is
// suspended.
engine::Coroutine WaitThen(float wait, std::function<void()> done) {
  co_await engine::WaitForSeconds(wait);
  done();
}
std::vector<uikit::UIWidget*> ActiveWidgets(engine::GameObject* go) {
  return go ? go->GetComponentsInChildren<uikit::UIWidget>(false) : std::vector<uikit::UIWidget*>{};
}
}  // namespace

// Copies just the object references. Keys, command flags and the cached panel start fresh, so a
// clone of closed masks begins open.
GameMasks::GameMasks(const GameMasks& o)
    : engine::Behaviour(o), IMsgHandler(o),
      IBackKeyHandler(o),
      widgetColor(o.widgetColor),
      widgetLoading(o.widgetLoading),
      loadingTips(o.loadingTips),
      loadingNet(o.loadingNet),
      sideObj(o.sideObj),
      EffectObj(o.EffectObj) {}

GameMasks::~GameMasks() = default;

void GameMasks::Awake() {
  m_instance = this;
  MsgManager::Instance().AddMsgHandler(MsgID::OPEN_SCREEN_UNCONDITIONAL, this);
  // A height of 1.5 times the width or more hides the side object: 960/640 is exactly 1.5 and
  // hides it, 1024/768 is about 1.33 and leaves it. The width test comes first to avoid dividing
  // by zero.
  const float w = static_cast<float>(engine::Screen::width());
  if (w > 0 && static_cast<float>(engine::Screen::height()) / w >= 1.5f && sideObj) sideObj->SetActive(false);
}

void GameMasks::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  BackKeyManager::Instance().RemoveBackKeyHandler(this);
}

void GameMasks::HandleMessage(int, const BundlePtr&) {}

void GameMasks::CloseScreen(const std::string& key, engine::Color color, float duration, Callback callback,
                            float delay) {
  if (GameMasks* m = instance()) m->closeScreen(key, color, duration, std::move(callback), delay);
}
void GameMasks::OpenScreen(const std::string& key, float duration, Callback callback, float delay) {
  if (GameMasks* m = instance()) m->openScreen(key, duration, std::move(callback), delay);
}
void GameMasks::ShowLoading(const std::string& key, float duration, float delay) {
  if (GameMasks* m = instance()) m->showLoading(key, duration, delay);
}
void GameMasks::EndLoading(const std::string& key, float duration, float delay) {
  if (GameMasks* m = instance()) m->endLoading(key, duration, delay);
}
// A plain switch without keys: the last call wins, whoever made it.
void GameMasks::LoadingNet(bool show) {
  GameMasks* m = instance();
  if (m && m->loadingNet) m->loadingNet->SetActive(show);
}

void GameMasks::closeScreen(const std::string& key, engine::Color color, float duration, Callback callback,
                            float delay) {
  if (key.empty()) {
    engine::Debug::LogError("you must pass a bundle that contains at least a 'key' to close screen");
    return;
  }
  // The key is recorded even when the screen is already closed, so this caller's hold also has to
  // be released before it opens.
  AddKey(mCloseKeys, key);
  if (mCloseCommand) {
    // The screen is already closed: a caller waiting for it may go on now.
    if (callback) callback();
    return;
  }
  // While registered, onBackKey returns true, which swallows the back key until openEnd takes the
  // handler out.
  BackKeyManager::Instance().AddBackKeyHandler(this);
  mCloseCommand = true;
  if (!widgetColor) {
    if (callback) callback();
    return;
  }
  widgetColor->gameObject()->SetActive(true);
  // Read before Begin, so the fade starts from the colour the mask has now, even halfway through
  // an opening.
  const engine::Color from = widgetColor->color();
  auto* t = uikit::TweenColor::Begin(widgetColor->gameObject(), duration, color);
  t->from = from;
  t->delay = delay;
  // Drops the openEnd of an interrupted opening. Left in place, it would hide the mask of a screen
  // that is closed again.
  t->onFinished.clear();
  if (duration > 0) {
    if (callback) uikit::EventDelegate::Add(t->onFinished, callback, true);
  } else if (callback) {
    // With no duration the callback runs inside this call, whatever the delay.
    callback();
  }
}

void GameMasks::openScreen(const std::string& key, float duration, Callback callback, float delay) {
  if (key.empty()) {
    engine::Debug::LogError("you must pass a bundle that contains at least a 'key' to open screen");
    return;
  }
  // A key that is not held, or one that leaves others behind, ends here and its callback is
  // dropped, not kept for later. With A and B held, releasing A leaves {B} and returns; releasing
  // B goes on to open.
  if (!RemoveKey(mCloseKeys, key) || !mCloseKeys.empty()) return;
  // Cleared before the fade, so a close during the opening starts a new fade instead of taking the
  // "already closed" exit.
  mCloseCommand = false;
  if (!widgetColor) {
    openEnd(callback);
    return;
  }
  const engine::Color from = widgetColor->color();
  auto* t = uikit::TweenColor::Begin(widgetColor->gameObject(), duration, engine::Color(0, 0, 0, 0));
  t->from = from;
  t->delay = delay;
  t->onFinished.clear();
  if (duration > 0) {
    uikit::EventDelegate::Add(t->onFinished, engine::Bind(this, [callback](GameMasks* m) { m->openEnd(callback); }),
                              true);
  } else {
    openEnd(callback);
  }
}

// The callback comes last: if it closes the screen again, the handler and mask set up by that call
// are not undone here.
void GameMasks::openEnd(const Callback& callback) {
  BackKeyManager::Instance().RemoveBackKeyHandler(this);
  if (widgetColor) widgetColor->gameObject()->SetActive(false);
  if (callback) callback();
}

void GameMasks::showLoading(const std::string& key, float duration, float delay) {
  if (key.empty()) {
    engine::Debug::LogError("you must pass a bundle that contains at least a 'key' to show loading");
    return;
  }
  AddKey(mLoadKeys, key);
  if (mLoadCommand) return;
  mLoadCommand = true;
  if (widgetLoading) {
    // Must come before ActiveWidgets, which leaves out inactive objects.
    widgetLoading->SetActive(true);
    for (uikit::UIWidget* w : ActiveWidgets(widgetLoading.get())) {
      auto* t = uikit::TweenAlpha::Begin(w->gameObject(), duration, 1);
      t->delay = delay;
      t->onFinished.clear();
    }
  }
  if (loadingTips) {
    // The default text fills an empty label; a tip from the hook then replaces whatever is there.
    // A hook that returns nothing leaves the text as it is.
    if (loadingTips->text().empty()) loadingTips->set_text(LanguageUtil::Get("Loading_Tip"));
    if (UIHooks::Get().loadingTip)
      if (auto tip = UIHooks::Get().loadingTip()) loadingTips->set_text(*tip);
  }
}

void GameMasks::endLoading(const std::string& key, float duration, float delay) {
  if (key.empty()) {
    engine::Debug::LogError("you must pass a bundle that contains at least a 'key' to end loading");
    return;
  }
  if (!RemoveKey(mLoadKeys, key) || !mLoadKeys.empty()) return;
  mLoadCommand = false;
  uikit::UITweener* last = nullptr;
  for (uikit::UIWidget* w : ActiveWidgets(widgetLoading.get())) {
    auto* t = uikit::TweenAlpha::Begin(w->gameObject(), duration, 0);
    t->delay = delay;
    t->onFinished.clear();
    // The tweens share one duration and delay, so the finish of a single one can stand for them
    // all. With no widgets it stays null and the overlay is hidden at once.
    last = t;
  }
  if (duration > 0 && last) {
    uikit::EventDelegate::Add(last->onFinished, engine::Bind(this, &GameMasks::onEndLoadingFinish), true);
  } else {
    onEndLoadingFinish();
  }
}

void GameMasks::onEndLoadingFinish() {
  // Shown again meanwhile: keep it.
  if (mLoadCommand) return;
  if (widgetLoading) widgetLoading->SetActive(false);
}

// Switches the effect on but leaves switching it off to others; the end step restores just the dim
// and the fixer.
void GameMasks::PlayFullScreenEffect(engine::GameObject* effect, float duration) {
  GameMasks* m = instance();
  if (!m || !effect) return;
  uikit::UIWidget* dim = m->EffectObj.get();
  if (dim) {
    if (!dim->gameObject()->activeSelf()) dim->gameObject()->SetActive(true);
    uikit::TweenAlpha::Begin(dim->gameObject(), 0.1f, 0.6f);
  }
  effect->SetActive(true);
  if (!m->mPanel) m->mPanel = m->gameObject()->GetComponent<uikit::UIPanel>();
  // The queue comes from the dim's own draw call if it has one, else from the panel's start, else
  // 3000, which would put the effect at 3001.
  int q = m->mPanel ? m->mPanel->startingRenderQueue : 3000;
  if (m->mPanel && dim)
    if (const uikit::UIDrawCall* dc = m->mPanel->FindDrawCall(dim)) q = dc->renderQueue;
  // Every effect draws just above the dim backdrop while it plays. A fixer rests meanwhile so it
  // does not move the queues back; re-enabling it at the end gives them its own queue again.
  engine::Ref<RenderQueueFixerInUIForParticle> fixer(effect->GetComponent<RenderQueueFixerInUIForParticle>());
  if (fixer) fixer->set_enabled(false);
  for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    if (engine::ParticleSystemRenderer* r = ps->renderer()) render_queue::SetQueue(*r, q + 1);
  engine::Ref<uikit::UIWidget> dimRef(dim);
  // Holds Refs and tests them again, since the effect or the dim may be gone when the wait is
  // over.
  auto end = [dimRef, fixer] {
    if (fixer) fixer->set_enabled(true);
    if (uikit::UIWidget* d = dimRef.get()) uikit::TweenAlpha::Begin(d->gameObject(), 0.1f, 0.0f);
  };
  if (duration <= 0 || !dim) {
    // Nothing to wait for: end now rather than leave the dim and the fixer off for good.
    end();
    return;
  }
  m->StartCoroutine(WaitThen(duration, end));
}

void LoadingNet::Start() { transform()->set_localEulerAngles({0, 0, 0}); }

// The timer restarts from zero and drops any excess, so steps fall on whole frames. At 0.04 s a
// frame, a factor of 0.1 gives a 30-degree step every third frame, 0.12 s apart.
void LoadingNet::Update() {
  if (time >= factor) {
    engine::Vector3 e = transform()->localEulerAngles();
    transform()->set_localEulerAngles({0, 0, e.z - angle});
    time = 0;
  }
  time += engine::Time::deltaTime();
}
