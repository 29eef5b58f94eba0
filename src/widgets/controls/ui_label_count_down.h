#pragma once
// A label counting down to a moment in real time (not slowed or paused with
// the game), in seconds or in milliseconds, written through a time pattern
// such as "{hh}:{mm}:{ss}". Calls back on every change of the shown value and
// once when the time has run out; a countdown of no length is shown as zero
// and never finishes.
//
//   UILabelCountDown::Set(label->gameObject(), 90, "{mm}:{ss}")->onFinish = ...;
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "uikit/ui_label.h"

class UILabelCountDown;
using UILabelCountDownDeletage = std::function<void(UILabelCountDown*)>;

class UILabelCountDown : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<uikit::UILabel>;

  UILabelCountDown() = default;
  UILabelCountDown(const UILabelCountDown&) = default;

  static UILabelCountDown* Get(engine::GameObject* go);
  static UILabelCountDown* Set(engine::GameObject* go, int totalTime);
  static UILabelCountDown* Set(engine::GameObject* go, int totalTime, const std::string& format);
  // Always milliseconds, whatever `milli` says.
  static UILabelCountDown* Set(engine::GameObject* go, int total, const std::string& format, bool milli);
  static void Stop(engine::GameObject* go);
  static void Restart(engine::GameObject* go);

  engine::NotCopied<UILabelCountDownDeletage> onCountDown;
  engine::NotCopied<UILabelCountDownDeletage> onFinish;
  std::string formatTpl;

  UILabelCountDown* begin();
  UILabelCountDown* begainMilli();
  UILabelCountDown* stop();
  UILabelCountDown* restart();

  int totalTime() const { return mTotalTime; }
  int totalMilliTime() const { return mTolalMilliTime; }
  int curSecs() const { return mCurSecs < 0 ? 0 : mCurSecs; }
  int curMilliSecs() const { return mCurMilliSecs < 0 ? 0 : mCurMilliSecs; }
  bool isRunning() const { return mTotalTime >= 1 && mCurSecs >= 0 && mRunning; }
  void set_isRunning(bool running) { mRunning = running; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mLabel); }

 protected:
  void Start() override;
  void Update() override;

 private:
  static float Now();
  // 64 bits: a 32-bit millisecond clock wraps after 24.8 days of running.
  static int64_t NowMilli();
  void ShowSeconds(int seconds);
  void ShowMilli(int milliseconds);
  // One clock's step to `remaining` (below 0: passed): shows it and tells the
  // listeners; false when the value is unchanged.
  bool Step(int remaining, int& current, void (UILabelCountDown::*show)(int));
  uikit::UILabel* label();

  int mTotalTime = 0;
  float mTargetTime = 0;
  int mCurSecs = 0;
  int mCurMilliSecs = 0;
  int mTolalMilliTime = 0;
  int64_t mTargetMilliTime = 0;
  bool mRunning = true;
  engine::Ref<uikit::UILabel> mLabel;
};
