#pragma once
// The health or morale bar of a battle card: a 3D foreground sprite (and an
// optional background) that runs from the old value to a new one over a given
// time, frame by frame, calling its owner back at every step that changes what
// the sprite shows, so the owner can rebuild the card's merged mesh.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "widgets/controls/bar_sprite_3d.h"
#include "widgets/controls/mesh_data.h"

class ProgressBar : public engine::Behaviour {
 public:
  enum class Mode { Dimensions = 0, Scale = 1 };
  using CallBack = std::function<void(ProgressBar* bar)>;

  ProgressBar() = default;
  ProgressBar(const ProgressBar&) = default;

  Mode mode = Mode::Dimensions;
  float mScaleMin = 0;
  float mScaleMax = 106;
  engine::Ref<BarSprite3D> bar;
  engine::Ref<BarSprite3D> bg;
  CallBack mCallBack;

  float ScaleMin() const { return mScaleMin; }
  void set_ScaleMin(float v);
  float ScaleMax() const { return mScaleMax; }
  void set_ScaleMax(float v);
  // The value the bar is heading to.
  float BloodCurrent() const { return mBloodCurrent; }
  void set_BloodCurrent(float v);
  float BloodMax() const { return mBloodMax; }
  void set_BloodMax(float v);

  // Runs from the current target to `val` in `time` seconds. A time of 0 or
  // less shows the value at the next update.
  void setValue(float val, float time);
  void setValue(int val, int time) { setValue(static_cast<float>(val), static_cast<float>(time)); }

  // The parts for the card view to merge: background first, then the foreground.
  std::vector<MeshData> BarMesh() const;
  void set_isValid(bool valid);
  bool changing() const { return mTime != 0; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(bar);
    v.Visit(bg);
  }

 protected:
  void Update() override;

 private:
  void setBar(float barValue);
  void Complete();
  // What the sprite shows: its fill, or its width in the scale mode.
  float Shown() const;
  // Calls the owner back when the sprite no longer shows `before`.
  void Show(float before);

  float mBloodCurrent = 1;
  float mBloodMax = 100;
  float mCurrentTime = 0;
  float mVal = 0;
  float mTime = 0;
  float LengthPerblood = 0;
  float AddPerTime = 0;
};
