/*
 * Stacks toasts, power-change popups and bond popups in three separate lists and takes each item
 * from fade-in through its stay to fade-out and removal. Show() puts an item at the front of its
 * list and starts the fade-in; the end of that fade calls beginDie(), which starts the stay. When
 * the stay runs out the item calls onDie, which leads to Die(), and the end of the fade-out erases
 * the list entry and destroys the object. An item must have its data before it is shown, because
 * stacking reads its height.
 */
#include "ui/overlay/toast.h"

#include <memory>

#include "tween/audio/audio_manager.h"
#include "core/mono_base.h"
#include "engine/time.h"
#include "ui/overlay/attr_change.h"
#include "ui/ui_timing.h"
#include "uikit/tweens.h"

namespace {
constexpr int kToastSound = 8088;
// Held by pointer so that Reset() can empty it and the next Instance() builds a new manager, which
// has no root until Init() is called.
std::unique_ptr<ToastManager>& Slot() {
  static std::unique_ptr<ToastManager> instance;
  return instance;
}

// Show() picks one of these by item type when it adds up the stack, so a further kind of popup
// needs its own overload here.
float HeightOf(ToastTemplate* t) { return t->getHeight(); }
float HeightOf(AttrChangeCommon* t) { return t->getHeight(); }
float HeightOf(JoinAndResonateCommon* t) { return t->getHeight(); }
}  // namespace

// The stay is read from the timing values when the data is made; changing them later does not
// alter a toast already described.
std::shared_ptr<ToastData> ToastData::ToastShort(std::string content) {
  return std::make_shared<ToastData>(std::move(content), UITiming::Current().toast_stay_short);
}
std::shared_ptr<ToastData> ToastData::ToastMedium(std::string content) {
  return std::make_shared<ToastData>(std::move(content), UITiming::Current().toast_stay_m);
}
std::shared_ptr<ToastData> ToastData::ToastLong(std::string content) {
  return std::make_shared<ToastData>(std::move(content), UITiming::Current().toast_stay_long);
}

void ToastTemplate::Start() {
  PanelBase::Start();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kToastSound);
}

void ToastTemplate::InitData(const ToastData& data) {
  mRoot = TransformUtil::GetTransformByNameInChildren(transform(), "offset", true);
  engine::Transform* text = TransformUtil::GetTransformByNameInChildren(transform(), "TextContent", true);
  mTextContent = text ? text->gameObject()->GetComponent<uikit::UILabel>() : nullptr;
  if (!mRoot || !mTextContent) throw std::logic_error("toast prefab needs \"offset\" and \"TextContent\"");
  mTextContent->set_text(data.content);
  mLifeTime = data.duration;
  // With the default margin of 20, a label 30 high gives a toast 50 high. The root is then raised
  // by 25, half the height, so that centred content has its lower edge at the toast's own origin,
  // the point that stacking moves.
  mHeight = margin + static_cast<float>(mTextContent->height());
  LayoutBackground();
  engine::Vector3 p = mRoot->localPosition();
  mRoot->set_localPosition({p.x, mHeight / 2, p.z});
}

void ToastTemplate::LayoutBackground() {
  // Does nothing before InitData() has found the root. A background the prefab lacks is skipped,
  // and a fractional height is cut to whole units.
  if (!mRoot) return;
  for (const char* name : {"Background0", "Background1"}) {
    engine::Transform* bg = mRoot->Find(name);
    if (!bg) continue;
    if (auto* w = bg->gameObject()->GetComponent<uikit::UIWidget>()) w->set_height(static_cast<int>(mHeight));
  }
}

void ToastTemplate::Update() {
  // FLT_MAX means the stay has not begun. It is also restored before onDie is called, so the
  // callback fires once per stay. A stay of 0 ends in the first update after beginDie().
  if (mLifeTimeLeft == FLT_MAX) return;
  mLifeTimeLeft -= engine::Time::deltaTime();
  if (mLifeTimeLeft <= 0) {
    mLifeTimeLeft = FLT_MAX;
    if (onDie) onDie.get()(this);
  }
}

ToastManager& ToastManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<ToastManager>();
  return *Slot();
}

void ToastManager::Reset() { Slot().reset(); }

template <class T>
void ToastManager::Show(std::vector<engine::Ref<T>>& list, T* item, engine::Vector3 start, float gap,
                        const std::function<void(T*)>& dieImmediate) {
  list.insert(list.begin(), engine::Ref<T>(item));
  // With a limit of 3, the fourth item makes the list 4 long and the last, oldest one is destroyed
  // without a fade. Items still fading out hold a place until their fade ends.
  while (static_cast<int>(list.size()) > mMaxCount) {
    if (T* old = list.back().get()) dieImmediate(old);
    list.pop_back();
  }
  engine::Transform* t = item->transform();
  t->SetParent(mToastRoot.get(), false);
  t->set_localPosition(start);
  t->set_localScale({1, 1, 1});
  engine::Ref<T> ref(item);
  auto* fade = uikit::TweenAlpha::Begin(item->gameObject(), mFadeInDuration, 1);
  // The alpha is set to 0 at once, so the item does not flash at full strength before the tween's
  // first step.
  fade->from = 0;
  fade->set_value(0);
  fade->onFinished.clear();
  uikit::EventDelegate::Add(fade->onFinished, [ref] {
    if (T* i = ref.get()) i->beginDie();
  }, true);
  // Each older item rests on the heights and gaps of the newer ones. For power popups 80 high, the
  // second one moves to -120 + 80 + 200 = 160. An entry whose object is gone adds nothing.
  float y = start.y;
  for (size_t i = 1; i < list.size(); ++i) {
    T* below = list[i - 1].get();
    T* cur = list[i].get();
    if (below) y += HeightOf(below) + gap;
    if (cur) uikit::TweenPosition::Begin(cur->gameObject(), mFadeInDuration, {0, y, 0});
  }
}

template <class T>
void ToastManager::Die(std::vector<engine::Ref<T>>& list, engine::GameObject* go) {
  if (!go || !go->alive()) return;
  auto* fade = uikit::TweenAlpha::Begin(go, mFadeOutDuration, 0);
  // Drops what was bound to the tween before, so that the end of the fade-out runs just the
  // removal below.
  fade->onFinished.clear();
  // Two plain words, which the callback holds in place (a toast going over a fight allocates
  // nothing): the fade calls back only while its object lives, and the list is read only while it
  // is one of the manager's (a reset may have made another).
  uikit::EventDelegate::Add(fade->onFinished, [list = &list, go] {
    const ToastManager* m = Slot().get();
    if (!m || !m->Holds(list)) return;
    T* item = go->GetComponent<T>();
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it->get() == item) {
        list->erase(it);
        break;
      }
    }
    engine::Object::Destroy(go);
  }, true);
}

void ToastManager::ShowToast(ToastTemplate* toast) {
  // The item can outlive the manager. The weak pointer expires when the manager is destroyed, so
  // the callback is skipped before it uses this.
  std::weak_ptr<int> life = mLife;
  toast->onDie = [this, life](PanelBase* p) {
    if (!life.expired()) DieToast(p);
  };
  Show<ToastTemplate>(mList, toast, {0, 0, 0}, mToastDistance, [this](ToastTemplate* t) { DieToastImmediate(t); });
}

void ToastManager::ShowAttrChange(AttrChangeCommon* common) {
  std::weak_ptr<int> life = mLife;
  common->onDie = [this, life](engine::GameObject* go) {
    if (!life.expired()) DieAttr(go);
  };
  Show<AttrChangeCommon>(mCommons, common, {0, -120, 0}, mAttrComHeight,
                         [this](AttrChangeCommon* c) { DieAttrImmediate(c); });
}

void ToastManager::ShowJoinAndResonate(JoinAndResonateCommon* common) {
  std::weak_ptr<int> life = mLife;
  common->onDie = [this, life](engine::GameObject* go) {
    if (!life.expired()) DieJoin(go);
  };
  Show<JoinAndResonateCommon>(mJoinCommons, common, {0, -300, 0}, mJoinComHeight,
                              [this](JoinAndResonateCommon* c) { DieJoinImmediate(c); });
}

void ToastManager::DieToast(PanelBase* toast) {
  if (toast) Die(mList, toast->gameObject());
}
void ToastManager::DieAttr(engine::GameObject* go) { Die(mCommons, go); }
void ToastManager::DieJoin(engine::GameObject* go) { Die(mJoinCommons, go); }

// Destroys the object but leaves the list alone: Show() pops the entry itself right after the
// call.
void ToastManager::DieToastImmediate(PanelBase* toast) {
  if (toast) engine::Object::Destroy(toast->gameObject());
}
void ToastManager::DieAttrImmediate(AttrChangeCommon* common) {
  if (common) engine::Object::Destroy(common->gameObject());
}
void ToastManager::DieJoinImmediate(JoinAndResonateCommon* common) {
  if (common) engine::Object::Destroy(common->gameObject());
}

namespace {
template <class T>
int Alive(const std::vector<engine::Ref<T>>& list) {
  int n = 0;
  for (const auto& r : list)
    if (r) ++n;
  return n;
}
}  // namespace

int ToastManager::toastCount() const { return Alive(mList); }
int ToastManager::attrCount() const { return Alive(mCommons); }
int ToastManager::joinCount() const { return Alive(mJoinCommons); }
