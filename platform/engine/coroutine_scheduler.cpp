/*
 * Holds each coroutine as an entry and moves it from one wait to the next. Start runs the first
 * step at once; later the two resume phases walk the entries, ask Ready whether the wait is over
 * and call Step. A step that ends, fails or was stopped leads to Finish, which destroys the frame
 * and may step the waiting parent. Entries are marked finished first and erased by Compact once no
 * walk or step is under way.
 */
#include "engine/coroutine_scheduler.h"

#include <algorithm>

#include "engine/debug.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {
// Frame times are sums of floats; a wait of 1.0 s after ten 0.1 s frames is due.
constexpr double kTimeSlack = 1e-6;
}  // namespace

CoroutineId CoroutineScheduler::Start(Behaviour* owner, std::string name, Coroutine::Handle handle, CoroutineId parent) {
  auto e = std::make_unique<Entry>();
  e->id = next_id_++;
  e->owner = owner;
  e->name = std::move(name);
  e->handle = handle;
  e->parent = parent;
  // The reference stays valid if the body starts further coroutines: entries_ may grow, but the
  // entry lives on the heap behind its unique_ptr.
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  CoroutineId id = ref.id;
  ++walking_;  // keep the entry in place while it runs its first step
  Step(ref);
  --walking_;
  Compact();
  return id;
}

CoroutineScheduler::Entry* CoroutineScheduler::FindEntry(CoroutineId id) const {
  for (const auto& e : entries_)
    if (e->id == id && !e->finished) return e.get();
  return nullptr;
}

Behaviour* CoroutineScheduler::CurrentOwner() const {
  Entry* e = FindEntry(Current());
  return e ? e->owner : nullptr;
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
  Entry* e = FindEntry(id);
  return e && !e->stopped;
}

int CoroutineScheduler::RunningCount(const Behaviour* owner) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e->owner == owner && !e->finished && !e->stopped) ++n;
  return n;
}

void CoroutineScheduler::Stop(CoroutineId id) {
  Entry* e = FindEntry(id);
  if (!e || e->stopped) return;
  // Marked before the children are stopped, so that Finish on a child doesn't resume this
  // coroutine.
  e->stopped = true;
  // Children die with the coroutine that waits on them.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->parent == id && !entries_[i]->finished) Stop(entries_[i]->id);
  // A running body can't be destroyed under itself; Step finishes it when it next suspends or
  // ends.
  if (!e->running) Finish(*e);
}

void CoroutineScheduler::StopNamed(const Behaviour* owner, std::string_view name) {
  // By index, since a Stop can step a waiting parent whose body may start coroutines and grow
  // entries_.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.owner == owner && !e.finished && e.name == name) Stop(e.id);
  }
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.owner == owner && !e.finished) Stop(e.id);
  }
}

void CoroutineScheduler::Step(Entry& e) {
  if (e.finished || e.stopped) return;
  e.running = true;
  stack_.push_back(e.id);
  e.handle.resume();
  stack_.pop_back();
  e.running = false;
  auto& promise = e.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      Debug::LogException(ex);
    } catch (...) {
      Debug::LogError("a coroutine threw an unknown exception");
    }
    Finish(e);
    return;
  }
  if (e.stopped || e.handle.done()) Finish(e);
}

void CoroutineScheduler::Finish(Entry& e) {
  if (e.finished) return;
  // Set before the frame is destroyed, so a Stop called by a destructor in it no longer finds this
  // entry.
  e.finished = true;
  e.stopped = true;
  e.handle.destroy();
  e.handle = {};
  // A parent waiting on this coroutine goes on at once.
  if (e.parent == 0) return;
  Entry* parent = FindEntry(e.parent);
  if (!parent || parent->stopped || parent->running) return;
  // Reached for a failed or stopped child too, so the parent doesn't wait forever.
  const CoroutineWait& w = parent->handle.promise().wait;
  if (w.kind == CoroutineWait::Kind::Child && w.child == e.id) {
    ++walking_;
    Step(*parent);
    --walking_;
  }
}

bool CoroutineScheduler::Ready(Entry& e, bool end_of_frame) {
  CoroutineWait& w = e.handle.promise().wait;
  using K = CoroutineWait::Kind;
  if (end_of_frame) return w.kind == K::EndOfFrame && Time::frameCount() >= w.end_of_frame;
  // Child waits are not polled; Finish ends them.
  if (w.kind == K::EndOfFrame || w.kind == K::Child) return false;
  // Nothing resumes in the Update phase it was suspended in.
  if (World::Instance().update_tick() <= w.tick) return false;
  switch (w.kind) {
    case K::None:
    case K::NextFrame: return true;
    // Three 0.1f steps sum in double to about 0.3000000045, just short of 0.3f at 0.3000000119;
    // the slack makes that wait due in the third frame.
    case K::ScaledSeconds: return Time::timeAsDouble() + kTimeSlack >= w.until;
    case K::RealSeconds: return Time::realtimeAsDouble() + kTimeSlack >= w.until;
    case K::Predicate: return w.ready && w.ready();
    case K::Instruction: return !w.instruction || !w.instruction->keepWaiting();
    default: return false;
  }
}

void CoroutineScheduler::Resume(bool end_of_frame) {
  ++walking_;
  size_t n = entries_.size();  // coroutines started during the walk wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.stopped || e.running) continue;
    if (e.owner && (!e.owner->alive() || !e.owner->gameObject() || !e.owner->gameObject()->activeInHierarchy())) {
      Stop(e.id);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(e, end_of_frame);
    } catch (const std::exception& ex) {
      Debug::LogException(ex);
      Stop(e.id);
      continue;
    }
    if (ready) Step(e);
  }
  --walking_;
  Compact();
}

void CoroutineScheduler::ResumeWaiting() { Resume(false); }
void CoroutineScheduler::ResumeEndOfFrame() { Resume(true); }

void CoroutineScheduler::Compact() {
  // Resume and Start hold indexes and references into entries_, so nothing is erased until the
  // outermost one is done.
  if (walking_ > 0 || !stack_.empty()) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

void CoroutineScheduler::Clear() {
  // Destroys the frames without going through Finish, so no parent runs on.
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
  entries_.clear();
  stack_.clear();
  walking_ = 0;
}

}  // namespace engine
