/*
 * Turns what a coroutine awaits into the CoroutineWait record in its promise, and runs the
 * callbacks of finished operations. Most awaitables only fill that record through BeginWait and
 * leave the resuming to others. A child coroutine is started at once instead, and its parent
 * records a wait only if the child is still running after that.
 */
#include "engine/coroutine.h"

#include <stdexcept>

#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

CoroutineWait& BeginWait(Coroutine::Handle h, CoroutineWait::Kind kind) {
  CoroutineWait& w = h.promise().wait;
  // Clears what the previous wait left, such as its predicate or instruction, before the caller
  // fills in its own field.
  w = CoroutineWait{};
  w.kind = kind;
  w.tick = World::Instance().update_tick();
  return w;
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1;
  // The list is emptied first and done_ is already set, so a callback that calls OnCompleted runs
  // its new one at once instead of growing the list being walked.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) cb(*this);
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

bool Coroutine::ChildAwaiter::await_suspend(Handle parent) {
  CoroutineScheduler& s = World::Instance().coroutines();
  CoroutineId parent_id = s.Current();
  if (parent_id == 0) {
    // The handle was released from its Coroutine and the awaiter has no destructor to free it, so
    // the frame is destroyed before the throw.
    child.destroy();
    throw std::logic_error("a coroutine can only be awaited from a running coroutine");
  }
  CoroutineId id = s.Start(s.CurrentOwner(), std::string(), child, parent_id);
  if (!s.IsRunning(id)) return false;  // finished in its first step: carry on at once
  CoroutineWait& w = BeginWait(parent, CoroutineWait::Kind::Child);
  w.child = id;
  return true;
}

void NextFrame::await_suspend(Coroutine::Handle h) const { BeginWait(h, CoroutineWait::Kind::NextFrame); }

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
  BeginWait(h, CoroutineWait::Kind::ScaledSeconds).until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
  BeginWait(h, CoroutineWait::Kind::RealSeconds).until = Time::realtimeAsDouble() + seconds;
}

void WaitUntil::await_suspend(Coroutine::Handle h) { BeginWait(h, CoroutineWait::Kind::Predicate).ready = std::move(ready); }

void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const {
  World& world = World::Instance();
  bool before_end = world.phase() != FramePhase::Idle && world.phase() < FramePhase::EndOfFrame;
  // Begun in frame 10 before the EndOfFrame phase, the wait ends with frame 10; begun in that
  // phase or while idle, with frame 11.
  BeginWait(h, CoroutineWait::Kind::EndOfFrame).end_of_frame = Time::frameCount() + (before_end ? 0 : 1);
}

void WaitForInstruction::await_suspend(Coroutine::Handle h) {
  BeginWait(h, CoroutineWait::Kind::Instruction).instruction = std::move(instruction);
}

}  // namespace engine
