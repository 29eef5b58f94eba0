/*
 * Queues texts and shows them as banners, with one manager for each kind. ShowBroadcast(content)
 * queues the text and, if no disable key is held, starts a bar while the limit allows. Bars report
 * back through onDie, which reaches DieToast, and through their timer, which reaches
 * LifeTimeEndCallback; both can remove the bar and start the next text. Install connects the UI
 * hooks to the managers, and Init gives each manager the root its bars are placed under.
 */
#include "ui/overlay/broadcast_manager.h"

#include <algorithm>

#include "engine/instantiate.h"
#include "engine/resources.h"
#include "ui/ui_hooks.h"
#include "uikit/tweens.h"
#include "uikit/ui_panel.h"

namespace {

template <class M>
std::unique_ptr<M>& Holder() {
  static std::unique_ptr<M> instance;
  return instance;
}

// Made on first use, and again after Reset. A new manager has an empty queue and no root, so it
// needs Init once more, and a reference taken before Reset must not be used after it.
template <class M>
M& InstanceOf() {
  auto& holder = Holder<M>();
  if (!holder) holder = std::make_unique<M>();
  return *holder;
}

std::function<void(const std::string&, bool)>& ChatMiniHook() {
  static std::function<void(const std::string&, bool)> hook;
  return hook;
}

BroadcastManagerBase& ManagerOf(BroadcastKind kind) {
  switch (kind) {
    case BroadcastKind::System: return GMBroadcastManager::Instance();
    case BroadcastKind::LoudSpeaker: return LoudSpeakerBroadcastManager::Instance();
    default: return BroadcastManager::Instance();
  }
}

}  // namespace

BroadcastManager& BroadcastManager::Instance() { return InstanceOf<BroadcastManager>(); }
void BroadcastManager::Reset() { Holder<BroadcastManager>().reset(); }
GMBroadcastManager& GMBroadcastManager::Instance() { return InstanceOf<GMBroadcastManager>(); }
void GMBroadcastManager::Reset() { Holder<GMBroadcastManager>().reset(); }
LoudSpeakerBroadcastManager& LoudSpeakerBroadcastManager::Instance() { return InstanceOf<LoudSpeakerBroadcastManager>(); }
void LoudSpeakerBroadcastManager::Reset() { Holder<LoudSpeakerBroadcastManager>().reset(); }

void BroadcastManagerBase::SetBroadcastDisableKey(const std::string& key) {
  // A key counts once, however often it is set, so one release undoes it.
  if (std::find(mDisableKeys.begin(), mDisableKeys.end(), key) == mDisableKeys.end()) mDisableKeys.push_back(key);
}

void BroadcastManagerBase::SetBroadcastEnableKey(const std::string& key) {
  mDisableKeys.erase(std::remove(mDisableKeys.begin(), mDisableKeys.end(), key), mDisableKeys.end());
  // Starts one bar only; the other waiting texts follow as bars end or outlive their minimum time.
  if (EnableBroadcast() && !mQueue->empty()) ShowBroadcast();
}

void BroadcastManagerBase::ShowBroadcast(const std::string& content) {
  mQueue->push_back(Wrap(content));
  if (EnableBroadcast()) ShowBroadcast();
}

void BroadcastManagerBase::ShowBroadcast() {
  // Runs before the queue is checked, because it can end a lingering bar and so show the waiting
  // text from inside this call.
  BeforeShow();
  if (mQueue->empty()) {
    AdjustBroadcastPosition();
    return;
  }
  if (static_cast<int>(mCurrents.size()) >= MaxCount) return;
  engine::GameObject* go = getBroadcastPrefab();
  auto* bar = go ? go->GetComponent<BroadcastBase>() : nullptr;
  // The text is taken from the queue further down, so it is still waiting if this throws.
  if (!bar) {
    if (go) engine::Object::Destroy(go);
    throw std::runtime_error("cannot find broadcast prefab");
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("content", mQueue->front());
  mQueue->pop_front();
  FillBundle(*bundle);
  bar->setBundle(bundle);
  setSceneDepth(go, BroadcastDepth);
  mCurrents.emplace_back(bar);
  go->transform()->SetParent(mToastRoot.get(), false);
  go->transform()->set_localPosition({0, 0, 0});
  go->transform()->set_localScale({1, 1, 1});
  bar->onDie = [this](PanelBase* toast) { DieToast(toast); };
  bar->StartTimer(mMinLifeTime, [this](BroadcastBase* b) { LifeTimeEndCallback(b); });
  // The bar is already in mCurrents, so its index is size - 1: with the default spacing the first
  // slot is at -50 and the second at -100.
  go->transform()->set_localPosition({0, SlotY(mCurrents.size() - 1), 0});
  AdjustBroadcastPosition();
}

void BroadcastManagerBase::AdjustBroadcastPosition() {
  for (size_t i = 0; i < mCurrents.size(); ++i) {
    if (BroadcastBase* bar = mCurrents[i].get()) {
      uikit::TweenPosition::Begin(bar->gameObject(), mFadeInDuration, {0, SlotY(i), 0});
    }
  }
}

engine::GameObject* BroadcastManagerBase::getBroadcastPrefab() {
  auto* prefab = engine::Resources::Load<engine::GameObject>(prefabPath());
  return prefab ? engine::Instantiate(prefab) : nullptr;
}

void BroadcastManagerBase::setSceneDepth(engine::GameObject* scene, int depth) {
  if (!scene) return;
  auto* own = scene->GetComponent<uikit::UIPanel>();
  // Read before the loop changes it. Depths keep their distances: with the own panel at 5, a child
  // at 7 and a target of 1010, they become 1010 and 1012.
  const int base = own ? own->depth() : 0;
  for (uikit::UIPanel* panel : scene->GetComponentsInChildren<uikit::UIPanel>(true)) {
    panel->set_depth(depth + panel->depth() - base);
  }
}

void BroadcastManagerBase::Remove(BroadcastBase* bar) {
  // Comes before Destroy, so that the bar can still read and save its height.
  bar->PreDestroy();
  mCurrents.erase(std::remove_if(mCurrents.begin(), mCurrents.end(),
                                 [bar](const engine::Ref<BroadcastBase>& r) { return !r || r.get() == bar; }),
                  mCurrents.end());
  engine::Object::Destroy(bar->gameObject());
}

void BroadcastManagerBase::LifeTimeEndCallback(BroadcastBase* broadcast) {
  if (!EnableBroadcast() || mQueue->empty()) return;
  // With room left the bar stays and another joins it. At the limit it gives way: with two bars up
  // and a third text waiting, the first bar is removed at 5 s and the third text takes the second
  // slot.
  if (static_cast<int>(mCurrents.size()) != MaxCount) {
    ShowBroadcast();
    return;
  }
  Remove(broadcast);
  ShowBroadcast();
}

void BroadcastManagerBase::DieToast(PanelBase* toast) {
  auto it = std::find_if(mCurrents.begin(), mCurrents.end(),
                         [toast](const engine::Ref<BroadcastBase>& r) { return r && r.get() == toast; });
  if (it == mCurrents.end()) return;  // already ended
  Remove(it->get());
  if (EnableBroadcast()) ShowBroadcast();
}

void BroadcastManagerBase::OnOffCurrentAll(bool isShow) {
  for (const auto& bar : mCurrents) {
    if (bar) bar->gameObject()->SetActive(isShow);
  }
}

void LoudSpeakerBroadcastManager::FillBundle(Bundle& bundle) const {
  // Passes the shared queue and not a copy, so the bar sees texts that arrive while it is up.
  bundle.setValue("loudSpeakerQueue", mQueue);
  bundle.setValue("broadcastType", static_cast<int>(BroadcastType::LoudSpeaker));
}

void LoudSpeakerBroadcastManager::BeforeShow() {
  if (static_cast<int>(mCurrents.size()) < MaxCount) return;
  // Collected first, since Back() erases from mCurrents and would upset a loop over it.
  std::vector<BroadcastBase*> lingering;
  for (const auto& bar : mCurrents) {
    if (bar && bar->deleteState) lingering.push_back(bar.get());
  }
  // Back() reaches DieToast, which starts the next text itself.
  for (BroadcastBase* bar : lingering) bar->Back();
}

void BroadcastOnOff::SetChatMiniHook(std::function<void(const std::string&, bool)> hook) { ChatMiniHook() = std::move(hook); }

void BroadcastOnOff::Disable(const std::string& disableKey, int type) {
  auto off = [&](BroadcastManagerBase& m) {
    m.SetBroadcastDisableKey(disableKey);
    m.OnOffCurrentAll(false);
  };
  // The type is a set of bits: 5 is 1 + 4 and switches the normal and the system banners.
  if (type & ModifyType::ModifyBroadcast) off(BroadcastManager::Instance());
  if (type & ModifyType::ModifyLoudSpeaker) off(LoudSpeakerBroadcastManager::Instance());
  if (type & ModifyType::ModifyGMBroadcast) off(GMBroadcastManager::Instance());
  if ((type & ModifyType::ModifyChat) && ChatMiniHook()) ChatMiniHook()(disableKey, false);
}

void BroadcastOnOff::Enable(const std::string& enableKey, int type) {
  auto on = [&](BroadcastManagerBase& m) {
    m.SetBroadcastEnableKey(enableKey);
    m.OnOffCurrentAll(true);
  };
  if (type & ModifyType::ModifyBroadcast) on(BroadcastManager::Instance());
  if (type & ModifyType::ModifyLoudSpeaker) on(LoudSpeakerBroadcastManager::Instance());
  if (type & ModifyType::ModifyGMBroadcast) on(GMBroadcastManager::Instance());
  if ((type & ModifyType::ModifyChat) && ChatMiniHook()) ChatMiniHook()(enableKey, true);
}

namespace BroadcastManagers {

void Install() {
  UIHooks& hooks = UIHooks::Get();
  hooks.initBroadcastRoot = [](engine::Transform* root) {
    BroadcastManager::Instance().Init(root);
    GMBroadcastManager::Instance().Init(root);
    LoudSpeakerBroadcastManager::Instance().Init(root);
  };
  // The manager is looked up on each call, so the hook goes on working after a Reset.
  hooks.showBroadcast = [](BroadcastKind kind, const std::string& content) { ManagerOf(kind).ShowBroadcast(content); };
  hooks.setBroadcastDisabled = [](BroadcastKind kind, const std::string& key, bool disabled) {
    if (disabled) {
      ManagerOf(kind).SetBroadcastDisableKey(key);
    } else {
      ManagerOf(kind).SetBroadcastEnableKey(key);
    }
  };
}

void Reset() {
  BroadcastManager::Reset();
  GMBroadcastManager::Reset();
  LoudSpeakerBroadcastManager::Reset();
}

}  // namespace BroadcastManagers
