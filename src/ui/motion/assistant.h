#pragma once
// The assistant: an animated 3D character inside the UI that stands idle in a
// loop; tapping its head, chest or legs plays a short reaction with a voice
// line and then returns to idle. One model per animation, exactly one active.
#include <map>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "tween/tweener/tweener_path.h"

class Assistant : public engine::Behaviour {
 public:
  enum class AnimationIndex { Idle = 0, Head = 1, Chest = 2, Leg = 3 };

  Assistant() = default;
  Assistant(const Assistant&) = default;

  // One model per AnimationIndex, in that order, each with an animation component.
  std::vector<engine::Ref<engine::GameObject>> _models;
  // Touch areas with box colliders.
  engine::Ref<engine::GameObject> _btnHead;
  engine::Ref<engine::GameObject> _btnChest;
  engine::Ref<engine::GameObject> _btnLeg;

  int Depth() const { return depth; }
  // Also the depth of the model render-queue fixer on this object.
  void set_Depth(int value);
  int ColliderDepth() const { return colliderDepth; }
  // The z of each touch area's collider centre.
  void set_ColliderDepth(int value);

  void playAnimation(AnimationIndex index, engine::WrapMode mode);
  void onAnimFinished() { playAnimation(AnimationIndex::Idle, engine::WrapMode::Loop); }
  // What a tap on `go` plays: a touch area's reaction, else idle once.
  void onClick(engine::GameObject* go);
  AnimationIndex current() const { return mPreAnim; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.VisitAll(_models);
    v.Visit(_btnHead);
    v.Visit(_btnChest);
    v.Visit(_btnLeg);
    for (auto& [index, model] : mModels) v.Visit(model);
    v.Visit(mReturnToIdle);
  }

 protected:
  void Start() override;

 private:
  int depth = 0;
  int colliderDepth = 0;
  std::map<AnimationIndex, engine::Ref<engine::GameObject>> mModels;
  AnimationIndex mPreAnim = AnimationIndex::Idle;
  engine::Ref<TweenerDelay> mReturnToIdle;
};

// Puts the assistant's prefab into a screen at a depth.
class AssistantCreator : public engine::Behaviour {
 public:
  static constexpr const char* kPrefabPath = "zhushou/zhushou";

  AssistantCreator() = default;
  AssistantCreator(const AssistantCreator&) = default;

  int _depth = 0;
  engine::GameObject* instance() const { return mInstance.get(); }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mInstance); }

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> mInstance;
};
