#pragma once
// Many copies of one prefab without a stall: a first batch at once, then a
// fixed number per frame from a temporary object "AsyncInstantiate", each
// batch handed to the caller's callback; the object goes when all are made,
// when the callback answers false, or when the parent is gone.
#include <functional>
#include <optional>
#include <vector>

#include "bundle/bundle.h"
#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "engine/transform.h"

class AsyncInstantiate : public engine::Behaviour {
 public:
  using GameObjects = std::vector<engine::GameObject*>;
  // One batch, the index of its first copy among all, the caller's bundle;
  // false ends the batching.
  using InitCallback = std::function<bool(const GameObjects& gos, int startIndex, const BundlePtr& bundle)>;

  AsyncInstantiate() = default;
  AsyncInstantiate(const AsyncInstantiate&) = default;

  // The first min(count, fristCreatCount) copies; the rest follow,
  // perFrameCreatCount a frame. No copies without a parent.
  static GameObjects CreateGameObject(int count, int fristCreatCount, int perFrameCreatCount,
                                      engine::GameObject* proto, engine::Transform* parent, BundlePtr bundle,
                                      InitCallback callback);
  static GameObjects CreateGameObject(int count, int fristCreatCount, int perFrameCreatCount,
                                      engine::GameObject* proto, engine::Transform* parent, InitCallback callback) {
    return CreateGameObject(count, fristCreatCount, perFrameCreatCount, proto, parent, nullptr,
                            std::move(callback));
  }
  // The copies from `made` on, perFrameCreatCount a frame from the next frame, for a
  // caller that has its first `made` already; nothing without a parent or when none is left.
  static void CreateRest(int count, int made, int perFrameCreatCount, engine::GameObject* proto,
                         engine::Transform* parent, BundlePtr bundle, InitCallback callback);
  // min(count - startIndex, creatCount) copies under `parent` (scale one);
  // nothing at all without a parent.
  static std::optional<GameObjects> createGameObject(int count, int startIndex, int creatCount,
                                                     engine::GameObject* proto, engine::Transform* parent);

  void setAsyncData(int startIndex, int count, int perFrameCreatCount, engine::GameObject* proto,
                    engine::Transform* parent, BundlePtr bundle, InitCallback callback);

  int mStartIndex = 0;
  int mPerFrameCreatCount = 0;
  int mCount = 0;
  engine::Ref<engine::GameObject> mProto;
  engine::Ref<engine::Transform> mParent;
  BundlePtr mBundle;
  engine::NotCopied<InitCallback> mCallback;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mProto);
    v.Visit(mParent);
  }

 protected:
  void Update() override;
};
