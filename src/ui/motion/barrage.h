#pragma once
// Scrolling comments: texts queued by a screen fly across a horizontal band
// from the right edge to the left edge, one per interval, each at a random
// height where it does not overlap a text still entering the band. A callback
// lets the owner refill the queue when it runs dry.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"

struct BarrageData {
  std::string Content;
  float Duration = 10.0f;  // seconds for the whole flight
  engine::Color color = engine::Color::white();
  int Size = 24;
};

// On each flying text: the vertical extent it takes while entering.
class BarrageItem : public engine::Behaviour {
 public:
  BarrageItem() = default;
  BarrageItem(const BarrageItem&) = default;
  float mTop = 0;
  float mBottom = 0;
};

class Barrage : public engine::Behaviour {
 public:
  using OnPrintFinish = std::function<void(Barrage* barrage)>;
  // What randomPosY reports when no free height was found.
  static constexpr float kNoHeight = -10086;
  static constexpr const char* kPrefabPath = "Barrage";

  Barrage() = default;
  Barrage(const Barrage&) = default;

  // Template of one flying text: a label and a BarrageItem.
  engine::Ref<engine::GameObject> _label;
  float mSpeed = 2.0f;  // seconds between two texts
  float mStartPos = 320.0f;
  float mLimitTop = 320.0f;
  float mLimitBottom = 280.0f;
  float mBarrageMax = 20.0f;
  int mRandomMax = 10;
  // A uniform value in [lo, hi]; the engine's shared random unless replaced.
  std::function<float(float lo, float hi)> randomRange;

  // The prefab "Barrage" under `parent`, its first text due in the first frame.
  static Barrage* Init(float limitTop, float limitBottom, float speed, float barrageMax, engine::Transform* parent);
  static Barrage* Init(float limitTop, float limitBottom, float speed, engine::Transform* parent) {
    return Init(limitTop, limitBottom, speed, 20, parent);
  }
  static Barrage* Init(float limitTop, float limitBottom, int barrageMax, engine::Transform* parent) {
    return Init(limitTop, limitBottom, 2.0f, static_cast<float>(barrageMax), parent);
  }
  void init(float limitTop, float limitBottom, float speed, float barrageMax);
  // Registers the prefab: the barrage with an inactive label template.
  static void RegisterPrefab();

  void SetData(const std::vector<BarrageData>& prints, float speed, OnPrintFinish callback);
  void SetData(const BarrageData& print, float speed, OnPrintFinish callback);
  // Ahead of every text waiting, which keep their order behind.
  void JumpQueue(const BarrageData& print, float speed, OnPrintFinish callback);
  void JumpQueue(const std::vector<BarrageData>& prints, float speed, OnPrintFinish callback);
  // Drops the queue and the callback; texts in flight finish their flight.
  void Clear();

  const std::deque<BarrageData>& queue() const { return mPrints; }
  const std::vector<engine::Ref<BarrageItem>>& entering() const { return mItems; }
  bool hasCallback() const { return static_cast<bool>(mCallback); }

  // A height for a text of half height `ah`, or kNoHeight after mRandomMax tries.
  float randomPosY(float ah);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_label);
    v.VisitAll(mItems);
  }

 protected:
  void Update() override;

 private:
  bool print(const BarrageData& data);
  void EndEntering(engine::GameObject* text, BarrageItem* item, float leaveX, float seconds);

  float mTime = 0;
  OnPrintFinish mCallback;
  std::deque<BarrageData> mPrints;
  std::vector<engine::Ref<BarrageItem>> mItems;
  int mCurrentRandom = 0;
};
