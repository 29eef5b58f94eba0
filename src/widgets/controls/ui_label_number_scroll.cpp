/*
 * Rolls a label's number by game time. Set stores the range and times, begin puts the clock back
 * to minus the delay, and Update turns the clock into a number, shows it and calls the listeners.
 * The current number doubles as the finished test and is not reset by Set or begin, so a new roll
 * moves only if its end lies above it.
 */
#include "widgets/controls/ui_label_number_scroll.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "engine/time.h"

UILabelNumberScroll* UILabelNumberScroll::Get(engine::GameObject* go) {
  return go->GetOrAddComponent<UILabelNumberScroll>();
}

UILabelNumberScroll* UILabelNumberScroll::Set(engine::GameObject* go, int startN, int endN, float totalT,
                                              float delayT) {
  UILabelNumberScroll* c = Get(go);
  c->mStartNumber = startN;
  c->mEndNumber = endN;
  c->mtotalTime = totalT;
  c->mdelayTime = delayT;
  return c->begin();
}

void UILabelNumberScroll::Stop(engine::GameObject* go) {
  if (auto* c = go->GetComponent<UILabelNumberScroll>()) c->mRunning = false;
}

void UILabelNumberScroll::Restart(engine::GameObject* go) {
  if (auto* c = go->GetComponent<UILabelNumberScroll>()) c->mRunning = true;
}

UILabelNumberScroll* UILabelNumberScroll::begin() {
  // With a delay of 0.5 the clock starts at -0.5, and the roll begins once it is above 0.
  mCurrentTime = -mdelayTime;
  mDeltaTime = 1 / mtotalTime;
  // Widened before subtracting: from the lowest int to the highest is 4294967295, too much for an
  // int.
  mDistance = static_cast<int64_t>(mEndNumber) - mStartNumber;
  mRunning = true;
  return this;
}

UILabelNumberScroll* UILabelNumberScroll::stop() {
  mRunning = false;
  return this;
}

UILabelNumberScroll* UILabelNumberScroll::restart() {
  mRunning = true;
  return this;
}

void UILabelNumberScroll::Show(int number) {
  if (!mLabel) return;
  // "x{0}" of the number, written in the text's own room: a roll shows a number a frame.
  char digits[16];
  // The longest int, -2147483648, takes 11 characters, so the room suffices. No terminator is
  // written, hence the append up to end.ptr.
  const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
  mText.assign("x");
  mText.append(digits, end.ptr);
  mLabel->set_text(mText);
}

void UILabelNumberScroll::Start() {
  mLabel = GetComponent<uikit::UILabel>();
  Show(mStartNumber);
  Update();
}

void UILabelNumberScroll::Update() {
  if (mCurrentNumber >= mEndNumber || mtotalTime <= 0 || !mRunning) return;
  mCurrentTime += engine::Time::deltaTime();
  if (mCurrentTime <= 0) return;
  // In 64 bits and never past the end: a span near the int limits neither overflows nor misses its end.
  const double done = std::min(1.0, static_cast<double>(mCurrentTime) * mDeltaTime);
  // The fraction is cut off: 20 to 30 at a quarter of the time gives 20 + 2 = 22.
  const int64_t n = mStartNumber + static_cast<int64_t>(static_cast<double>(mDistance) * done);
  // With an end below the start this cap jumps straight to the end: 100 to 50 gives 95 after a
  // tenth, capped to 50.
  mCurrentNumber = static_cast<int>(std::min<int64_t>(n, mEndNumber));
  Show(mCurrentNumber);
  if (onCountUp.get()) onCountUp.get()(this);
  // The end is read again after onCountUp, so a callback that sets a higher one prevents the
  // finish.
  if (mCurrentNumber >= mEndNumber && onFinish.get()) onFinish.get()(this);
}
