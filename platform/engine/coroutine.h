#pragma once
// Coroutines run by the frame loop. A coroutine is a C++20 coroutine returning
// engine::Coroutine, started by a behaviour (which owns it) and resumed by the
// player according to what it awaits:
//   co_await NextFrame();                 after the next Update phase
//   co_await WaitForSeconds(s);           s seconds of scaled time
//   co_await WaitForSecondsRealtime(s);   s seconds of real time
//   co_await WaitUntil(pred) / WaitWhile(pred)
//   co_await WaitForEndOfFrame();         after LateUpdate of this frame
//   co_await OtherCoroutine();            runs it at once, resumes when it ends
//   co_await operation;                   any shared_ptr to a YieldInstruction
//                                         (scene loads, HTTP requests, ...)
// g++ 12 destroys a capturing lambda written inside a co_await expression
// twice; name the lambda first:  auto ready = [x] { ... }; co_await WaitUntil(ready);
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Something a coroutine can wait on; done once keepWaiting() turns false.
class YieldInstruction {
 public:
  virtual ~YieldInstruction() = default;
  virtual bool keepWaiting() const = 0;
};

// Progress of a background operation, completed by the engine in a later frame.
class AsyncOperation : public YieldInstruction {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  bool keepWaiting() const override { return !done_; }
  // Called on completion, on the main thread (at once if already done).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);
  // For the engine's own producers.
  void SetProgress(float p) { progress_ = p; }
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0;
  std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

// What a suspended coroutine is waiting for.
struct CoroutineWait {
  enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Predicate, EndOfFrame, Instruction, Child };
  Kind kind = Kind::None;
  double until = 0;                    // ScaledSeconds, RealSeconds
  std::function<bool()> ready;         // Predicate: resume when true
  std::shared_ptr<YieldInstruction> instruction;
  uint64_t child = 0;                  // Child: id of the awaited coroutine
  int tick = 0;                        // update tick when the wait began
  int end_of_frame = 0;                // EndOfFrame: frame whose end resumes it
};

class Coroutine {
 public:
  struct promise_type {
    CoroutineWait wait;
    std::exception_ptr error;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept;
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a coroutine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  Handle handle_;
};

// Awaitables. Each records the wait in the promise and suspends.
struct Suspends {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

struct NextFrame : Suspends {
  void await_suspend(Coroutine::Handle h) const;
};

struct WaitForSeconds : Suspends {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Coroutine::Handle h) const;
};

struct WaitForSecondsRealtime : Suspends {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Coroutine::Handle h) const;
};

struct WaitUntil : Suspends {
  explicit WaitUntil(std::function<bool()> p) : ready(std::move(p)) {}
  std::function<bool()> ready;
  void await_suspend(Coroutine::Handle h);
};

struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> p)
      : WaitUntil([p = std::move(p)] { return !p(); }) {}
};

struct WaitForEndOfFrame : Suspends {
  void await_suspend(Coroutine::Handle h) const;
};

struct WaitForInstruction {
  std::shared_ptr<YieldInstruction> instruction;
  bool await_ready() const noexcept { return !instruction; }
  void await_suspend(Coroutine::Handle h);
  void await_resume() const noexcept {}
};

template <class T>
  requires std::derived_from<T, YieldInstruction>
WaitForInstruction operator co_await(std::shared_ptr<T> p) {
  return WaitForInstruction{std::move(p)};
}

}  // namespace engine
