#include "debug/console/log_trace.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/log_stack.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "uikit/text_layout.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace {

LogTrace::LogType KindOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error: return LogTrace::LogType::Error;
    case engine::LogType::Warning: return LogTrace::LogType::Warning;
    case engine::LogType::Exception: return LogTrace::LogType::Exception;
    case engine::LogType::Log: break;
  }
  return LogTrace::LogType::Log;
}

const char* NameOf(UIGesture::Directions d) {
  switch (d) {
    case UIGesture::Directions::Unsure: return "Unsure";
    case UIGesture::Directions::Up: return "Up";
    case UIGesture::Directions::Down: return "Down";
    case UIGesture::Directions::Left: return "Left";
    case UIGesture::Directions::Right: return "Right";
  }
  return "Unsure";
}

// Colours of the list: the scene's styles carry none of their own here.
engine::Color ColourOf(LogTrace::LogType type) {
  switch (type) {
    case LogTrace::LogType::Error:
    case LogTrace::LogType::Exception: return {1.0f, 0.35f, 0.35f, 1.0f};
    case LogTrace::LogType::Warning: return {1.0f, 0.85f, 0.3f, 1.0f};
    default: return {1, 1, 1, 1};
  }
}

}  // namespace

struct LogTrace::Inbox {
  std::thread::id mainThread = std::this_thread::get_id();
  std::mutex mutex;
  // Each with the stack of its logging call.
  std::vector<std::pair<engine::LogEntry, std::string>> entries;
};

LogTrace::~LogTrace() {
  if (mReceiver >= 0) engine::Debug::RemoveReceiver(mReceiver);
  if (mWantsStacks) engine::LogStack::Want(false);
}

// The engine takes the logging calls' stacks only while they are shown.
void LogTrace::FollowStackSwitch() {
  if (show_stack == mWantsStacks) return;
  mWantsStacks = show_stack;
  engine::LogStack::Want(mWantsStacks);
}

void LogTrace::Start() {
  FollowStackSwitch();
  // A font size of 0 gives no rule: the limit stays as it is.
  if (styleD.fontSize > 0) max_logs = std::max(max_logs, engine::Screen::height() / styleD.fontSize);
  if (mReceiver < 0) {
    engine::Ref<LogTrace> self(this);
    mInbox = std::make_shared<Inbox>();
    mReceiver = engine::Debug::AddReceiver([self, inbox = mInbox](const engine::LogEntry& entry) {
      if (std::this_thread::get_id() != inbox->mainThread) {
        std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->entries.emplace_back(entry, engine::LogStack::Current());
        return;
      }
      if (LogTrace* trace = self.get()) trace->onLog(entry.message, engine::LogStack::Current(), KindOf(entry.type));
    });
  }
  if (engine::GameObject* trigger = triggerCollider.get()) {
    mGesture = UIGesture::Get(trigger);
    mGesture->onPress = engine::Bind(this, &LogTrace::onPress);
    mGesture->onDrag = engine::Bind(this, &LogTrace::onDrag);
    mGesture->onSlide = engine::Bind(this, &LogTrace::onSlide);
  }
}

void LogTrace::LateUpdate() {
  if (mInbox) {
    std::vector<std::pair<engine::LogEntry, std::string>> late;
    {
      std::lock_guard<std::mutex> lock(mInbox->mutex);
      late.swap(mInbox->entries);
    }
    for (const auto& [entry, stack] : late) onLog(entry.message, stack, KindOf(entry.type));
  }
  FollowStackSwitch();
  OnGUI();
}

void LogTrace::onLog(const std::string& condition, const std::string& stacktrace, LogType type) {
  mConditions.push_back(condition);
  mStacktraces.push_back(stacktrace);
  mLogTypes.push_back(type);
  mHeights.push_back({-1, -1});
  while (static_cast<int>(mConditions.size()) > max_logs && !mConditions.empty()) {
    // The last pass's content still counts an entry it left unmeasured.
    if (mFrontSerial >= mUnmeasuredFrom && mFrontSerial < mUnmeasuredTo) {
      mHeight += PassHeightOf(0);
      mUnmeasuredFrom = mFrontSerial + 1;
    }
    ++mFrontSerial;
    mConditions.pop_front();
    mStacktraces.pop_front();
    mLogTypes.pop_front();
    mHeights.pop_front();
  }
}

const LogTrace::TextStyle& LogTrace::StyleOf(LogType type) const {
  switch (type) {
    case LogType::Error:
    case LogType::Exception: return styleE;
    case LogType::Warning: return styleW;
    default: return styleD;
  }
}

namespace {

// Whether a text surely fits one line: no line break, and no wider than the line even if
// every byte past ASCII were a full-width character (a character takes at least one byte
// and is at most a font size wide; an ASCII one is half). Most log lines are short, and
// this spares them the layout.
bool SurelyOneLine(const std::string& text, int fontSize, float width) {
  if (fontSize <= 0 || width <= 0) return false;
  const float limit = 2 * width / static_cast<float>(fontSize);
  size_t halves = 0;
  for (const char c : text) {
    if (c == '\n') return false;
    halves += static_cast<unsigned char>(c) < 0x80 ? 1 : 2;
  }
  return static_cast<float>(halves) <= limit;
}

}  // namespace

float LogTrace::Measure(const std::string& text, const TextStyle& style, float width) const {
  if (SurelyOneLine(text, style.fontSize, width)) return static_cast<float>(style.fontSize);
  uikit::TextSettings settings;
  settings.fontSize = style.fontSize;
  settings.maxWidth = width;
  settings.encoding = false;
  uikit::TextLayout::Layout(text, settings, mMeasured);
  const size_t lines = mMeasured.lines.size();
  return static_cast<float>(std::max<size_t>(lines, 1) * static_cast<size_t>(style.fontSize));
}

float LogTrace::HeightOf(size_t i, bool stack, float width) {
  const std::array<float, 4> key{width, static_cast<float>(styleD.fontSize), static_cast<float>(styleW.fontSize),
                                 static_cast<float>(styleE.fontSize)};
  if (key != mMeasuredFor) {
    for (auto& h : mHeights) h = {-1, -1};
    mMeasuredFor = key;
  }
  float& h = mHeights[i][stack ? 1 : 0];
  if (h < 0) h = Measure(stack ? mStacktraces[i] : mConditions[i], StyleOf(mLogTypes[i]), width);
  return h;
}

float LogTrace::PassHeightOf(size_t i) {
  float h = HeightOf(i, false, mPassWidth);
  if (mPassStacks) h += HeightOf(i, true, mPassWidth);
  return h;
}

void LogTrace::MeasureTheRest() {
  for (uint64_t s = std::max(mUnmeasuredFrom, mFrontSerial); s < mUnmeasuredTo; ++s)
    mHeight += PassHeightOf(static_cast<size_t>(s - mFrontSerial));
  mUnmeasuredFrom = mUnmeasuredTo;
}

float LogTrace::contentHeight() {
  MeasureTheRest();
  return mHeight;
}

uikit::UILabel* LogTrace::LabelAt(size_t i) {
  while (mLabels.size() <= i) {
    engine::GameObject* go = engine::GameObject::Create("Entry" + std::to_string(mLabels.size()), mView->transform());
    auto* label = go->AddComponent<uikit::UILabel>();
    label->set_pivot(uikit::Pivot::TopLeft);
    label->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
    label->set_depth(200);
    mLabels.emplace_back(label);
  }
  return mLabels[i].get();
}

void LogTrace::OnGUI() {
  if (mView) mView->SetActive(show_log);
  if (!show_log) return;
  const float W = static_cast<float>(engine::Screen::width());
  const float H = static_cast<float>(engine::Screen::height());
  if (!mView) {
    engine::Transform* parent = gameObject()->transform()->parent();
    mView = engine::GameObject::Create("LogView", parent ? parent : gameObject()->transform());
    // Over everything, the console too.
    mView->AddComponent<uikit::UIPanel>()->set_depth(1950);
    // A dark ground under the lines: the screen below would show through them.
    engine::GameObject* ground = engine::GameObject::Create("Ground", mView->transform());
    auto* shade = ground->AddComponent<uikit::UISprite>();
    shade->set_spriteName("bg_debug_log");
    shade->SetDimensions(static_cast<int>(W), static_cast<int>(H));
    shade->set_depth(199);
  }
  // The content rectangle is the total measured in the previous pass; at the top it
  // clamps nothing, and the entries below the screen need no measure.
  if (mScrollPosition.y != 0) {
    const float content = contentHeight();
    mScrollPosition.y = std::clamp(mScrollPosition.y, 0.0f, std::max(0.0f, content - H));
  }
  mHeight = 0;
  mPassWidth = W - 40;
  mPassStacks = show_stack;
  mUnmeasuredFrom = mUnmeasuredTo = 0;
  size_t used = 0;
  for (size_t i = 0; i < mConditions.size(); ++i) {
    // Below the screen, this entry and every later one: measured when the content is asked.
    if (mHeight - mScrollPosition.y >= H) {
      mUnmeasuredFrom = mFrontSerial + i;
      mUnmeasuredTo = mFrontSerial + mConditions.size();
      break;
    }
    const TextStyle& style = StyleOf(mLogTypes[i]);
    auto draw = [&](const std::string& text, float h) {
      // Off the screen: counted in the content, with no label.
      const float top = mHeight - mScrollPosition.y;
      if (top >= H || top + h <= 0) {
        mHeight += h;
        return;
      }
      uikit::UILabel* label = LabelAt(used++);
      label->gameObject()->SetActive(true);
      label->set_fontSize(style.fontSize);
      // Its height follows its text (it resizes to it): setting one first would only lay the old text out again.
      label->set_width(static_cast<int>(W - 40));
      label->set_color(ColourOf(mLogTypes[i]));
      label->set_text(text);
      label->gameObject()->transform()->set_localPosition({10 - W / 2, H / 2 - mHeight + mScrollPosition.y, 0});
      mHeight += h;
    };
    draw(mConditions[i], HeightOf(i, false, W - 40));
    if (show_stack) draw(mStacktraces[i], HeightOf(i, true, W - 40));
  }
  for (size_t i = used; i < mLabels.size(); ++i)
    if (mLabels[i]) mLabels[i]->gameObject()->SetActive(false);
}

void LogTrace::onPress(engine::GameObject*, bool isPress) {
  if (isPress) mLastDirection = Directions::Unsure;
}

LogTrace::Directions LogTrace::Expected(Directions last) {
  switch (last) {
    case Directions::Unsure: return Directions::Right;
    case Directions::Right: return Directions::Left;
    case Directions::Left: return Directions::Down;
    default: return Directions::Unsure;
  }
}

void LogTrace::onDrag(engine::GameObject*, engine::Vector2) {
  onDragDirection(mGesture ? mGesture->direction() : Directions::Unsure);
}

void LogTrace::onDragDirection(Directions d) {
  if (d == Directions::Unsure || d == mLastDirection) return;
  if (mLastDirection == Directions::Up || mLastDirection == Directions::Down) return;
  mLastDirection = d == Expected(mLastDirection) ? d : Directions::Up;
}

void LogTrace::onSlide(engine::GameObject*, Directions direction, engine::Vector2) {
  engine::Debug::Log(std::string("on slide..... ") + NameOf(mLastDirection) + "  " + NameOf(direction));
  if (mLastDirection != Directions::Down || direction != Directions::Down) return;
  const bool wasShown = show_log;
  show_log = !show_log;
  if (wasShown) return;
  if (mFlag) show_stack = !show_stack;
  mFlag = !mFlag;
}
