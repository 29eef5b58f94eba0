/*
 * Plays numbered pages of text through a chain of callbacks: fade in, timer, fade out, next page.
 * Show packs the arguments into a bundle, initialize unpacks them and starts page 1, and a tap
 * goes through Click to the next page or the end. Both EndFirstBattle and the skip message set
 * isEnd, and the pending callbacks of the chain test it before they act. The caller's callback is
 * therefore run at most once, and not at all after a skip.
 */
#include "battle_view/word_effect_popup.h"

#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "tween/tweener/f_timer.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"

void WordEffectPopup::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, [] {
    engine::GameObject* root = engine::GameObject::Create("WordEffectPopup");
    auto* popup = root->AddComponent<WordEffectPopup>();
    popup->_endWord = engine::GameObject::Create("EndWord", root->transform())->AddComponent<uikit::UILabel>();
    // Over the whole screen: a tap anywhere turns the page, and none reaches the fight under it.
    popup->maskCollider = prefab_kit::Mask("mask", root, 0);
    return root;
  });
}

void WordEffectPopup::Show(const std::string& key, int count, int fontSize, FCallBack done) {
  auto b = std::make_shared<Bundle>();
  // The types stored here must be exactly those initialize reads, as the bundle converts nothing.
  // An empty callback is not stored at all, and the member then stays empty.
  b->setValue("callback", std::move(done));
  b->setValue("key", key);
  b->setValue("count", count);
  b->setValue("fontSize", fontSize);
  PanelManager::Instance().ShowPopup(kPath, b);
}

void WordEffectPopup::Start() {
  PanelBase::Start();
  if (maskCollider) {
    uikit::OnClick(maskCollider.get(), this, &WordEffectPopup::Click);
  }
  mHandler = std::make_shared<FuncMsgHandler>(
      engine::Bind(this, &WordEffectPopup::HandleMessage),
      "WordEffectPopup");
  MsgManager::Instance().AddMsgHandler(MsgID::CUT_FIRST_BATTLE, mHandler.get().get());
}

// The message manager was given a bare pointer, so the handler has to be taken off it before the
// reset lets the handler go.
void WordEffectPopup::OnDestroy() {
  if (mHandler.get() && MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(mHandler.get().get());
  mHandler.get().reset();
  PanelBase::OnDestroy();
}

// A key the bundle lacks leaves the member's default. Without "count", maxIndex stays -1 and the
// popup ends at once, still calling back if a callback was given.
void WordEffectPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    if (bundle->contains("callback")) callback = bundle->getValue<FCallBack>("callback");
    if (bundle->contains("key")) key = bundle->getValue<std::string>("key");
    if (bundle->contains("count")) maxIndex = bundle->getValue<int>("count");
    if (bundle->contains("fontSize")) fontSize = bundle->getValue<int>("fontSize");
  }
  if (_endWord) {
    _endWord->set_pivot(uikit::Pivot::Center);
    _endWord->set_fontSize(fontSize);
  }
  if (key.empty() || maxIndex <= 0) {
    EndFirstBattle();
    return;
  }
  if (_endWord) _endWord->set_alpha(0);
  AniRun();
}

void WordEffectPopup::AniRun() { wordTweenGroup(1); }

void WordEffectPopup::wordTweenGroup(int index) {
  if (index > maxIndex) {
    EndFirstBattle();
    return;
  }
  currentIndex = index;
  // Pages count from 1: key "FirstEnter_" and index 1 look up "FirstEnter_1".
  if (_endWord) _endWord->set_text(LanguageUtil::Get(key + std::to_string(index)));
  if (isEnd || !_endWord) return;
  // With the default times a page takes 1 s in, 2 s of hold and 1 s out, 4 s in all. Each stage
  // starts the next from its own finish.
  WordTween(_endWord->gameObject(), pageFadeIn, 0, 1, engine::Bind(this, [index](WordEffectPopup* p) {
    FTimer::addTimer(p->pageDelay, engine::Bind(p, [index](WordEffectPopup* q) {
      if (q->isEnd || !q->_endWord) return;
      WordTween(q->_endWord->gameObject(), q->pageFadeOut, 1, 0, engine::Bind(q, [index](WordEffectPopup* r) {
        if (r->isEnd) return;
        if (index < r->maxIndex)
          r->wordTweenGroup(index + 1);
        else
          r->EndFirstBattle();
      }));
    }));
  }));
}

void WordEffectPopup::WordTween(engine::GameObject* go, float duration, float startAlpha, float endAlpha,
                                FCallBack callback) {
  if (go == nullptr) return;
  // Old fades go before the new one is added, or two tweens would drive the same alpha. Their
  // finish callbacks go with them.
  for (uikit::TweenAlpha* old : go->GetComponents<uikit::TweenAlpha>()) engine::Object::DestroyImmediate(old);
  uikit::TweenAlpha* t = go->AddComponent<uikit::TweenAlpha>();
  t->from = startAlpha;
  t->to = endAlpha;
  t->duration = duration;
  t->method = uikit::UITweener::Method::EaseIn;
  t->ResetToBeginning();
  t->PlayForward();
  if (callback) uikit::EventDelegate::Add(t->onFinished, std::move(callback), true);
}

void WordEffectPopup::Click(engine::GameObject*) {
  // With two pages the first tap shows page 2 and the second ends the text.
  if (currentIndex >= maxIndex)
    EndFirstBattle();
  else
    wordTweenGroup(currentIndex + 1);
}

void WordEffectPopup::EndFirstBattle() {
  if (isEnd) return;
  // Set before the callback runs, so a call back into this method returns at once.
  isEnd = true;
  if (_endWord)
    for (uikit::TweenAlpha* t : _endWord->gameObject()->GetComponents<uikit::TweenAlpha>())
      engine::Object::DestroyImmediate(t);
  // Moved to a local first: the member is already empty while the callback runs, and the popup
  // closes only after it returns.
  FCallBack f = std::move(callback.get());
  callback = FCallBack();
  if (f) f();
  Close();
}

void WordEffectPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID != MsgID::CUT_FIRST_BATTLE) return;
  // The first battle was skipped: the text goes without handing over.
  callback = FCallBack();
  // Set here directly, because EndFirstBattle would go on to the callback; fades and timers still
  // running now stop at their isEnd test.
  isEnd = true;
  Close();
}

void WordEffectPopup::Close() {
  if (mClosed) return;
  mClosed = true;
  if (PanelManager::isInstance()) PanelManager::Instance().ClosePopup(gameObject());
}
