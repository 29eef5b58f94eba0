/*
 * Makes copies of one prefab in batches: the first synchronously, the rest from Update on a
 * temporary object that carries the whole job. CreateGameObject and Update share createGameObject,
 * which turns a total, a start index and a batch size into copies. The callback sees only the
 * batches made in Update, so the caller sets up the returned first batch itself. Each way the
 * batching ends destroys the temporary object and disables the component.
 */
#include "widgets/controls/async_instantiate.h"

#include <algorithm>

#include "engine/instantiate.h"

std::optional<AsyncInstantiate::GameObjects> AsyncInstantiate::createGameObject(int count, int startIndex,
                                                                                int creatCount,
                                                                                engine::GameObject* proto,
                                                                                engine::Transform* parent) {
  if (!parent || !proto) return std::nullopt;
  GameObjects out;
  // The last batch is cut to what is left: with 23 in all, 22 made and a batch of 5, n is 1. A
  // zero or negative n gives an empty list, which is not the same as nullopt.
  const int n = std::min(count - startIndex, creatCount);
  for (int i = 0; i < n; ++i) {
    engine::GameObject* copy = engine::Instantiate(proto, parent);
    copy->transform()->set_localScale(engine::Vector3::one());
    out.push_back(copy);
  }
  return out;
}

AsyncInstantiate::GameObjects AsyncInstantiate::CreateGameObject(int count, int fristCreatCount,
                                                                 int perFrameCreatCount, engine::GameObject* proto,
                                                                 engine::Transform* parent, BundlePtr bundle,
                                                                 InitCallback callback) {
  std::optional<GameObjects> first = createGameObject(count, 0, fristCreatCount, proto, parent);
  if (!first) return {};  // without a parent there is nothing to fill
  if (fristCreatCount >= count) return *first;
  // The number really made becomes the next start index, so a first batch of zero leaves the whole
  // count to Update.
  CreateRest(count, static_cast<int>(first->size()), perFrameCreatCount, proto, parent, std::move(bundle),
             std::move(callback));
  return *first;
}

void AsyncInstantiate::CreateRest(int count, int made, int perFrameCreatCount, engine::GameObject* proto,
                                  engine::Transform* parent, BundlePtr bundle, InitCallback callback) {
  if (!parent || !proto || made >= count) return;
  auto* go = engine::GameObject::Create("AsyncInstantiate");
  go->AddComponent<AsyncInstantiate>()->setAsyncData(made, count, perFrameCreatCount, proto, parent,
                                                      std::move(bundle), std::move(callback));
}

void AsyncInstantiate::setAsyncData(int startIndex, int count, int perFrameCreatCount, engine::GameObject* proto,
                                    engine::Transform* parent, BundlePtr bundle, InitCallback callback) {
  mStartIndex = startIndex;
  mCount = count;
  mPerFrameCreatCount = perFrameCreatCount;
  mProto = proto;
  mParent = parent;
  mBundle = std::move(bundle);
  mCallback = std::move(callback);
}

void AsyncInstantiate::Update() {
  // The prototype and the parent are read from their refs anew each frame, since either may be
  // destroyed between two batches.
  std::optional<GameObjects> batch = createGameObject(mCount, mStartIndex, mPerFrameCreatCount, mProto.get(),
                                                      mParent.get());
  if (!batch || batch->empty()) {  // the parent is gone, or no batch size to go on with
    engine::Object::Destroy(gameObject());
    set_enabled(false);
    return;
  }
  // mStartIndex still names the first copy of this batch here; it moves on only after the
  // callback.
  if (mCallback.get() && !mCallback.get()(*batch, mStartIndex, mBundle)) {
    engine::Object::Destroy(gameObject());
    set_enabled(false);
  }
  mStartIndex += static_cast<int>(batch->size());
  if (mStartIndex >= mCount) {
    engine::Object::Destroy(gameObject());
    set_enabled(false);
  }
}
