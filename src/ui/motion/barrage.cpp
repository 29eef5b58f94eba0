/*
 * Runs the queue and the flight of each text. Update counts time and, once an interval has passed,
 * hands the front entry to print, which clones the label template, asks randomPosY for a height
 * and starts the first leg. When that leg ends, EndEntering takes the text out of mItems and
 * starts the second leg, which destroys the text at its end. mItems therefore holds just the texts
 * still entering, and both the limit on their number and the overlap test read it.
 */
#include "ui/motion/barrage.h"

#include <algorithm>

#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/ui_label.h"

namespace {

// Moves the text's x over `seconds`, then runs `then`; a leg of no length
// ends at once, since the tweener calls nothing back for it.
void Leg(engine::GameObject* go, float seconds, float x, std::function<void()> then) {
  if (seconds <= 0) {
    TweenerPositionX::To(go, seconds, x);
    then();
    return;
  }
  TweenerPositionX* t = TweenerPositionX::To(go, seconds, x);
  // Emptied first, so that `then` is the one callback run when this leg ends.
  t->onFinish().clear();
  t->onFinish().push_back([then = std::move(then)](TweenerBase*) { then(); });
}

}  // namespace

Barrage* Barrage::Init(float limitTop, float limitBottom, float speed, float barrageMax, engine::Transform* parent) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
  if (!prefab) {
    engine::Debug::LogError(std::string("cannot find the prefab ") + kPrefabPath);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab, parent);
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale(engine::Vector3::one());
  Barrage* b = go->GetComponent<Barrage>();
  if (!b) {
    engine::Debug::LogError(std::string("no Barrage on the prefab ") + kPrefabPath);
    // The clone goes too, so a failed Init leaves nothing under the parent.
    engine::Object::Destroy(go);
    return nullptr;
  }
  b->init(limitTop, limitBottom, speed, barrageMax);
  return b;
}

void Barrage::init(float limitTop, float limitBottom, float speed, float barrageMax) {
  mLimitTop = limitTop;
  mLimitBottom = limitBottom;
  // The clock starts at a full interval. With a speed of 2, the first frame with a queued text
  // already passes 2 s, while later texts count up from 0.
  mSpeed = mTime = speed;
  mBarrageMax = barrageMax;
}

void Barrage::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPrefabPath, [] {
    auto* go = engine::GameObject::Create("Barrage");
    auto* barrage = go->AddComponent<Barrage>();
    auto* label = engine::GameObject::Create("Label", go->transform());
    label->SetActive(false);
    // print reads the label's width and height to plan the flight, so the label has to take the
    // size of its text.
    label->AddComponent<uikit::UILabel>()->set_overflowMethod(uikit::UILabel::Overflow::ResizeFreely);
    label->AddComponent<BarrageItem>();
    barrage->_label = label;
    return go;
  });
}

void Barrage::SetData(const std::vector<BarrageData>& prints, float speed, OnPrintFinish callback) {
  mPrints.insert(mPrints.end(), prints.begin(), prints.end());
  // Speed and callback belong to the whole queue, not to these entries: the latest call wins, and
  // a null callback drops the earlier one.
  mSpeed = speed;
  mCallback = std::move(callback);
}

void Barrage::SetData(const BarrageData& print, float speed, OnPrintFinish callback) {
  SetData(std::vector<BarrageData>{print}, speed, std::move(callback));
}

void Barrage::JumpQueue(const std::vector<BarrageData>& prints, float speed, OnPrintFinish callback) {
  // The new block goes in front but keeps its own order: x, y jumping ahead of a, b gives x, y, a,
  // b.
  mPrints.insert(mPrints.begin(), prints.begin(), prints.end());
  mSpeed = speed;
  mCallback = std::move(callback);
}

void Barrage::JumpQueue(const BarrageData& print, float speed, OnPrintFinish callback) {
  JumpQueue(std::vector<BarrageData>{print}, speed, std::move(callback));
}

void Barrage::Clear() {
  mPrints.clear();
  mCallback = nullptr;
  // Destroys the BarrageItem component, not its text object, which is why the flight goes on.
  for (auto& item : mItems)
    if (item) engine::Object::Destroy(item.get());
  mItems.clear();
}

void Barrage::Update() {
  if (mPrints.empty()) {
    if (mCallback) {
      // The callback may replace itself or clear it: call a copy.
      OnPrintFinish callback = mCallback;
      callback(this);
      // A callback that added nothing is dropped, or it would run again in each frame. If it did
      // add texts, it or its replacement stays for the next time the queue is empty.
      if (mPrints.empty()) mCallback = nullptr;
    }
    return;
  }
  mTime += engine::Time::deltaTime();
  if (mTime < mSpeed) return;
  // Reset before the attempt, so a text that is refused waits another full interval and not just
  // one frame.
  mTime = 0;
  // The entry leaves the queue only after print succeeds; otherwise it stays at the front and
  // keeps its turn.
  if (static_cast<float>(mItems.size()) < mBarrageMax && print(mPrints.front())) mPrints.pop_front();
}

float Barrage::randomPosY(float ah) {
  for (;;) {
    // The count is a member, so both ways out reset it and the next call gets its full number of
    // tries.
    if (mCurrentRandom >= mRandomMax) {
      mCurrentRandom = 0;
      return kNoHeight;
    }
    ++mCurrentRandom;
    // The range is for the text's middle: in a band from 0 to 400, a half height of 15 gives 15 to
    // 385, which keeps both edges inside.
    const float lo = mLimitBottom + ah, hi = mLimitTop - ah;
    const float y = randomRange ? randomRange(lo, hi) : engine::Random::Range(lo, hi);
    // Only the new text's top and bottom edges are tested against each entering text.
    auto strictlyInside = [](float v, const BarrageItem& it) { return v > it.mBottom && v < it.mTop; };
    const bool overlaps = std::any_of(mItems.begin(), mItems.end(), [&](const engine::Ref<BarrageItem>& it) {
      return it && (strictlyInside(y + ah, *it) || strictlyInside(y - ah, *it));
    });
    if (!overlaps) {
      mCurrentRandom = 0;
      return y;
    }
  }
}

bool Barrage::print(const BarrageData& data) {
  if (!_label) return false;
  engine::GameObject* text = engine::Instantiate(_label.get(), transform());
  text->SetActive(true);
  auto* label = text->GetComponent<uikit::UILabel>();
  auto* item = text->GetComponent<BarrageItem>();
  if (!label || !item) {
    engine::Debug::LogError("Barrage: the label template needs a UILabel and a BarrageItem");
    engine::Object::Destroy(text);
    return false;
  }
  label->set_text(data.Content);
  label->set_fontSize(data.Size);
  label->set_color(data.color);
  const float aw = static_cast<float>(label->width());
  const float ah = static_cast<float>(label->height()) / 2;
  const float y = randomPosY(ah);
  if (y == kNoHeight) {
    engine::Object::Destroy(text);
    return false;
  }
  item->mTop = y + ah;
  item->mBottom = y - ah;
  // Must come before Leg, which calls EndEntering at once when the first leg has no length.
  mItems.emplace_back(item);
  engine::Transform* t = text->transform();
  t->set_localPosition({mStartPos, y, 0});
  t->set_localScale(engine::Vector3::one());
  // Both legs run at the same speed: in, until the text's right end has entered, then out.
  const float first = data.Duration * aw / (aw + 2 * mStartPos);
  // With Duration 10, a width of 160 and mStartPos 320, the first leg covers 160 units in 10 * 160
  // / 800 = 2 s and this one 640 units in 8 s, both at 80 units per second.
  const float rest = data.Duration - first;
  const float leaveX = -mStartPos - aw;
  engine::Ref<engine::GameObject> textRef(text);
  engine::Ref<BarrageItem> itemRef(item);
  Leg(text, first, mStartPos - aw, engine::Bind(this, [textRef, itemRef, leaveX, rest](Barrage* self) {
        self->EndEntering(textRef.get(), itemRef.get(), leaveX, rest);
      }));
  return true;
}

void Barrage::EndEntering(engine::GameObject* text, BarrageItem* item, float leaveX, float seconds) {
  // Also sweeps out entries whose item has been destroyed. After Clear there may be nothing to
  // remove, yet the text still needs its second leg below.
  mItems.erase(std::remove_if(mItems.begin(), mItems.end(),
                              [&](const engine::Ref<BarrageItem>& it) { return !it || it.get() == item; }),
               mItems.end());
  if (!text) return;
  Leg(text, seconds, leaveX, engine::Bind(text, [](engine::GameObject* t) { engine::Object::Destroy(t); }));
}
