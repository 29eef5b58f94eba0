#pragma once
// A label rolling a counter from one whole number to another over a given
// time of game time, after an optional delay, shown as "x" and the number.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "uikit/ui_label.h"

class UILabelNumberScroll;
using UINumberScrollnDeletage = std::function<void(UILabelNumberScroll*)>;

class UILabelNumberScroll : public engine::Behaviour {
 public:
  UILabelNumberScroll() = default;
  UILabelNumberScroll(const UILabelNumberScroll&) = default;

  static UILabelNumberScroll* Get(engine::GameObject* go);
  // The shown number is kept: a roll never goes back below it.
  static UILabelNumberScroll* Set(engine::GameObject* go, int startN, int endN, float totalT, float delayT);
  static void Stop(engine::GameObject* go);
  static void Restart(engine::GameObject* go);

  engine::NotCopied<UINumberScrollnDeletage> onCountUp;
  engine::NotCopied<UINumberScrollnDeletage> onFinish;

  UILabelNumberScroll* begin();
  UILabelNumberScroll* stop();
  UILabelNumberScroll* restart();

  int curNumber() const { return mCurrentNumber; }
  bool isRunning() const { return mCurrentNumber < mEndNumber && mDeltaTime > 0 && mRunning; }
  void set_isRunning(bool running) { mRunning = running; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mLabel); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(int number);

  int mStartNumber = 0;
  int mEndNumber = 0;
  int mCurrentNumber = 0;
  float mtotalTime = 0;
  float mdelayTime = 0;
  float mCurrentTime = 0;
  int64_t mDistance = 0;
  float mDeltaTime = 0;
  bool mRunning = true;
  engine::Ref<uikit::UILabel> mLabel;
  std::string mText;
};
