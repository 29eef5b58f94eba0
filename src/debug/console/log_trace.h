#pragma once
// The on-screen log: every engine log entry logged after its start is kept,
// the newest `max_logs` of them, and drawn as a full-screen list while
// `show_log` is set. The console words `log` and `maxlogs` write the shared
// state; a hidden gesture on the trigger strip (right, left, down, then a
// down slide) shows and hides the list, every second opening switching the
// stack traces too.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "uikit/text_layout.h"
#include "uikit/ui_label.h"
#include "widgets/controls/ui_gesture.h"

class LogTrace : public engine::Behaviour {
 public:
  // The engine's log kinds as the list tells them apart.
  enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
  using Directions = UIGesture::Directions;
  struct TextStyle {
    int fontSize = 20;
  };

  // Shared by the whole process and written by the console words.
  static inline bool show_log = false;
  static inline bool show_stack = false;
  static inline int max_logs = 100;
  static void ResetShared() {
    show_log = false;
    show_stack = false;
    max_logs = 100;
  }

  LogTrace() = default;
  LogTrace(const LogTrace& o)
      : engine::Behaviour(o), styleD(o.styleD), styleW(o.styleW), styleE(o.styleE), triggerCollider(o.triggerCollider) {}
  ~LogTrace() override;

  TextStyle styleD{20};
  TextStyle styleW{20};
  TextStyle styleE{20};
  engine::Ref<engine::GameObject> triggerCollider;

  void onLog(const std::string& condition, const std::string& stacktrace, LogType type);
  // One immediate-mode pass: lays the kept entries out when the list is shown. Only the
  // entries on the screen get a label; each entry's height is measured once.
  void OnGUI();
  void onPress(engine::GameObject* go, bool isPress);
  void onDrag(engine::GameObject* go, engine::Vector2 delta);
  void onSlide(engine::GameObject* go, Directions direction, engine::Vector2 speed);
  // One drag movement whose recognised direction is `d`.
  void onDragDirection(Directions d);

  size_t count() const { return mConditions.size(); }
  const std::deque<std::string>& conditions() const { return mConditions; }
  const std::deque<std::string>& stacktraces() const { return mStacktraces; }
  const std::deque<LogType>& logTypes() const { return mLogTypes; }
  Directions lastDirection() const { return mLastDirection; }
  // The height of every entry of the last pass, those below the screen measured when asked.
  float contentHeight();
  // The style an entry of that kind is drawn in.
  const TextStyle& StyleOf(LogType type) const;
  // The labels of the latest pass, one per drawn text (tests, the snapshot).
  engine::GameObject* view() const { return mView.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(triggerCollider);
    v.Visit(mGesture);
    v.Visit(mView);
  }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The direction the gesture must take next, or Unsure when it is done or blocked.
  static Directions Expected(Directions last);
  float Measure(const std::string& text, const TextStyle& style, float width) const;
  // The heights of entry i's message and stack at the list's width, measured when first needed.
  float HeightOf(size_t i, bool stack, float width);
  // Entry i's height with the last pass's width and stack switch.
  float PassHeightOf(size_t i);
  // Adds the entries the last pass left below the screen to its content.
  void MeasureTheRest();
  uikit::UILabel* LabelAt(size_t i);
  void FollowStackSwitch();

  engine::Ref<UIGesture> mGesture;
  bool mFlag = false;
  std::deque<std::string> mConditions;
  std::deque<std::string> mStacktraces;
  std::deque<LogType> mLogTypes;
  // Per entry, the measured heights of its message and stack (negative: not measured yet),
  // valid for the width and font sizes they were measured at.
  std::deque<std::array<float, 2>> mHeights;
  std::array<float, 4> mMeasuredFor{-1, 0, 0, 0};
  // The room of the last measure, kept for the next.
  mutable uikit::TextLayoutResult mMeasured;
  engine::Vector2 mScrollPosition{0, 0};
  float mHeight = 0;
  // The last pass: its width and stack switch, and the entries it left unmeasured below the
  // screen, by serial (the front entry's is mFrontSerial; each later one's is one more).
  float mPassWidth = 0;
  bool mPassStacks = false;
  uint64_t mFrontSerial = 0;
  uint64_t mUnmeasuredFrom = 0;
  uint64_t mUnmeasuredTo = 0;
  Directions mLastDirection = Directions::Unsure;
  int mReceiver = -1;
  bool mWantsStacks = false;
  // Entries logged on other threads wait here for the main thread.
  struct Inbox;
  std::shared_ptr<Inbox> mInbox;
  engine::Ref<engine::GameObject> mView;
  std::vector<engine::Ref<uikit::UILabel>> mLabels;
};
