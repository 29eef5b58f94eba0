/*
 * Runs a seconds and a milliseconds countdown side by side in one component. Set stores a length
 * and a target on the real-time clock, begin or begainMilli primes the current value, and each
 * Update works out what is left from the target, so frame times are never summed. Both clocks
 * share the running flag, the pattern and the callbacks.
 */
#include "widgets/controls/ui_label_count_down.h"

#include <algorithm>
#include <cmath>

#include "core/language_util.h"
#include "engine/time.h"

float UILabelCountDown::Now() { return engine::Time::realtimeSinceStartup(); }

int64_t UILabelCountDown::NowMilli() { return static_cast<int64_t>(engine::Time::realtimeAsDouble() * 1000.0); }

UILabelCountDown* UILabelCountDown::Get(engine::GameObject* go) {
  return go->GetOrAddComponent<UILabelCountDown>();
}

UILabelCountDown* UILabelCountDown::Set(engine::GameObject* go, int totalTime) {
  UILabelCountDown* c = Get(go);
  c->mTotalTime = totalTime;
  c->mTargetTime = static_cast<float>(totalTime) + Now();
  return c->begin();
}

// The pattern goes in first because a length of zero is written to the label at once, inside
// begin.
UILabelCountDown* UILabelCountDown::Set(engine::GameObject* go, int totalTime, const std::string& format) {
  Get(go)->formatTpl = format;
  return Set(go, totalTime);
}

UILabelCountDown* UILabelCountDown::Set(engine::GameObject* go, int total, const std::string& format,
                                        bool /*milli*/) {
  UILabelCountDown* c = Get(go);
  c->mTolalMilliTime = total;
  c->formatTpl = format;
  c->mTargetMilliTime = total + NowMilli();
  return c->begainMilli();
}

void UILabelCountDown::Stop(engine::GameObject* go) {
  if (auto* c = go->GetComponent<UILabelCountDown>()) c->mRunning = false;
}

void UILabelCountDown::Restart(engine::GameObject* go) {
  if (auto* c = go->GetComponent<UILabelCountDown>()) c->mRunning = true;
}

UILabelCountDown* UILabelCountDown::begin() {
  // One above the length, so the first step sees a change: for 10 it goes from 11 to 10 and shows
  // the full length.
  mCurSecs = mTotalTime + 1;
  mRunning = true;
  if (mTotalTime <= 0) ShowSeconds(0);
  return this;
}

UILabelCountDown* UILabelCountDown::begainMilli() {
  mCurMilliSecs = mTolalMilliTime + 1000;
  mRunning = true;
  if (mTolalMilliTime <= 0) ShowMilli(0);
  return this;
}

UILabelCountDown* UILabelCountDown::stop() {
  mRunning = false;
  return this;
}

UILabelCountDown* UILabelCountDown::restart() {
  mRunning = true;
  return this;
}

uikit::UILabel* UILabelCountDown::label() {
  // Looked up on demand, since Set can show zero before Start has run.
  if (!mLabel) mLabel = GetComponent<uikit::UILabel>();
  return mLabel.get();
}

void UILabelCountDown::ShowSeconds(int seconds) {
  if (formatTpl.empty()) return;
  if (uikit::UILabel* l = label()) l->set_text(LanguageUtil::FormatTime(seconds, formatTpl));
}

void UILabelCountDown::ShowMilli(int milliseconds) {
  if (formatTpl.empty()) return;
  if (uikit::UILabel* l = label()) l->set_text(LanguageUtil::FormatTime(milliseconds, formatTpl, true));
}

void UILabelCountDown::Start() {
  mLabel = GetComponent<uikit::UILabel>();
  Update();
  if (mTotalTime <= 0) ShowSeconds(0);
}

void UILabelCountDown::Update() {
  // The lower bound of -1 is applied in 64 bits, before the cast: a target passed 30 days ago
  // would not fit an int. A current value of -1 marks a finished clock and keeps it from stepping
  // again.
  if (mRunning && mTolalMilliTime >= 1 && mCurMilliSecs >= 0 &&
      !Step(static_cast<int>(std::max<int64_t>(mTargetMilliTime - NowMilli(), -1)), mCurMilliSecs,
            &UILabelCountDown::ShowMilli))
    return;
  // The running flag is read again here because a callback of the milliseconds step may have
  // stopped the countdown.
  if (mTotalTime >= 1 && mCurSecs >= 0 && mRunning)
    Step(static_cast<int>(std::ceil(mTargetTime - Now())), mCurSecs, &UILabelCountDown::ShowSeconds);
}

// An unchanged value ends this frame's work (false): the seconds wait for the next.
bool UILabelCountDown::Step(int remaining, int& current, void (UILabelCountDown::*show)(int)) {
  const int value = remaining >= 0 ? remaining : -1;
  if (value == current) return false;
  // Stored before the callbacks so that they read the new value.
  current = value;
  (this->*show)(remaining > 0 ? remaining : 0);
  if (onCountDown.get()) onCountDown.get()(this);
  // Tested after onCountDown: if that callback sets a new countdown on the same clock, the value
  // is no longer -1 and no finish is told.
  if (current == -1 && onFinish.get()) onFinish.get()(this);
  return true;
}
