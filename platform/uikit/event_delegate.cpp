/*
 * Runs and edits lists of callbacks, each entry being a closure or a behaviour's method called by
 * name. The Add and Set overloads all lead to the Add that takes a delegate, which decides whether
 * to refuse, merge or append. Running a list tracks entries by id, because a callback may reorder
 * or reallocate the list it is called from.
 */
#include "uikit/event_delegate.h"

#include <algorithm>

#include "engine/debug.h"

namespace uikit {
namespace {
// Ids start at 1, which leaves 0 free for Add to report a refused delegate.
uint64_t NextId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

EventDelegate::EventDelegate(Callback callback, bool one_shot)
    : oneShot(one_shot), callback_(std::move(callback)), id_(NextId()) {}

EventDelegate::EventDelegate(const void* target, std::string methodName, Callback callback, bool one_shot)
    : oneShot(one_shot), callback_(std::move(callback)), target_(target), method_(std::move(methodName)), id_(NextId()) {}

EventDelegate::EventDelegate(engine::Behaviour* target, std::string methodName, bool one_shot)
    : oneShot(one_shot), behaviour_(target), method_(std::move(methodName)), id_(NextId()) {}

const void* EventDelegate::target() const {
  if (behaviour_) return behaviour_.get();
  return target_;
}

bool EventDelegate::isValid() const {
  if (behaviour_) return behaviour_->HasMethod(method_);
  return static_cast<bool>(callback_);
}

void EventDelegate::Execute() const {
  if (engine::Behaviour* b = behaviour_.get()) {
    if (!b->CallMethod(method_))
      engine::Debug::LogError("EventDelegate: '" + b->name() + "' has no method '" + method_ + "'");
    return;
  }
  if (callback_) callback_.get()();
}

void EventDelegate::Execute(List& list) {
  // Walk by id so that callbacks may add to or remove from the list.
  for (size_t i = 0; i < list.size();) {
    const uint64_t id = list[i].id_;
    if (list[i].behaviour_) {
      // The method may erase its own entry or make the vector reallocate, so the call runs on a
      // copy that stays alive throughout.
      const EventDelegate current = list[i];
      current.Execute();
    } else {
      // A closure is taken out for its call, not copied (a copy of one that holds more than a few
      // words allocates, at every tween's end), and put back unless its entry went or got another.
      Callback call;
      // While the call runs the entry holds no callback, so a nested run of the same list does not
      // call it again.
      std::swap(call, list[i].callback_.get());
      if (call) call();
      auto back = std::find_if(list.begin(), list.end(), [id](const EventDelegate& d) { return d.id_ == id; });
      if (back != list.end() && !back->callback_.get()) back->callback_.get() = std::move(call);
    }
    auto it = std::find_if(list.begin(), list.end(), [id](const EventDelegate& d) { return d.id_ == id; });
    if (it == list.end()) {
      // Removed by its own call: the next entry now sits at i (or earlier).
      i = std::min(i, list.size());
      continue;
    }
    size_t at = static_cast<size_t>(it - list.begin());
    // The flag is read after the call, so a callback that adds its own target and name again can
    // still change whether the entry stays.
    if (it->oneShot) {
      list.erase(it);
      i = at;
      continue;
    }
    // Counting on from the entry's new place skips nothing: if entry 1 removed entry 0, it now
    // sits at 0 and the walk goes on at 1.
    i = at + 1;
  }
}

uint64_t EventDelegate::Add(List& list, Callback callback, bool one_shot) {
  return Add(list, EventDelegate(std::move(callback), one_shot));
}

uint64_t EventDelegate::Add(List& list, const void* target, std::string methodName, Callback callback,
                            bool one_shot) {
  return Add(list, EventDelegate(target, std::move(methodName), std::move(callback), one_shot));
}

uint64_t EventDelegate::Add(List& list, engine::Behaviour* target, std::string methodName, bool one_shot) {
  if (!target || methodName.empty()) return 0;
  return Add(list, EventDelegate(target, std::move(methodName), one_shot));
}

uint64_t EventDelegate::Add(List& list, EventDelegate delegate) {
  if (!delegate.isValid()) return 0;
  // A match keeps its place, id and original closure; only the flag is updated. Closures without a
  // target and name are never merged, so adding one twice makes two entries.
  if (delegate.target() && !delegate.method_.empty()) {
    for (auto& d : list) {
      if (d.target() == delegate.target() && d.method_ == delegate.method_) {
        d.oneShot = delegate.oneShot;
        return d.id_;
      }
    }
  }
  list.push_back(std::move(delegate));
  return list.back().id_;
}

uint64_t EventDelegate::Set(List& list, Callback callback) {
  // The list is emptied first, so a refused delegate leaves it empty.
  list.clear();
  return Add(list, std::move(callback));
}

uint64_t EventDelegate::Set(List& list, engine::Behaviour* target, std::string methodName) {
  list.clear();
  return Add(list, target, std::move(methodName));
}

bool EventDelegate::Remove(List& list, uint64_t id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const EventDelegate& d) { return d.id_ == id; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool EventDelegate::Remove(List& list, const void* target, const std::string& methodName) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const EventDelegate& d) { return d.target() == target && d.method_ == methodName; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool EventDelegate::IsValid(const List& list) {
  return std::any_of(list.begin(), list.end(), [](const EventDelegate& d) { return d.isValid(); });
}

// Everything is copied first and then filtered, so a plain copy outside Instantiate keeps its
// closures.
EventDelegateList::EventDelegateList(const EventDelegateList& other) : std::vector<EventDelegate>(other) {
  if (engine::InstantiateCopy::active())
    std::erase_if(*this, [](const EventDelegate& d) { return !d.isMethod(); });
}

}  // namespace uikit
