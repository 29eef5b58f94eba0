#pragma once
// The kit's callback lists (button clicks, tween ends, value changes). A
// delegate is one of two kinds:
//   - a method of a behaviour by name (`EventDelegate(target, "OnOk")`), the
//     kind a prefab holds: Instantiate copies it and, when the target lies in
//     the copied tree, points it at the copy's behaviour;
//   - a callback set from code (a closure, optionally named by a target and a
//     name for removal): Instantiate does not copy it.
// A delegate may be one-shot: it is dropped from its list after its first call.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "engine/object.h"

namespace uikit {

class EventDelegateList;

class EventDelegate {
 public:
  using Callback = std::function<void()>;
  using List = EventDelegateList;

  EventDelegate() = default;
  explicit EventDelegate(Callback callback, bool oneShot = false);
  EventDelegate(const void* target, std::string methodName, Callback callback, bool oneShot = false);
  // Calls target->CallMethod(methodName) (a method registered without a parameter).
  EventDelegate(engine::Behaviour* target, std::string methodName, bool oneShot = false);

  bool oneShot = false;
  // The identity a delegate is removed by: the behaviour of a method delegate,
  // the given target of a named callback.
  const void* target() const;
  engine::Behaviour* targetBehaviour() const { return behaviour_.get(); }
  const std::string& methodName() const { return method_; }
  uint64_t id() const { return id_; }
  // A method delegate whose target is gone (or copied without its closure) is not valid.
  bool isValid() const;
  bool isMethod() const { return static_cast<bool>(behaviour_); }
  void Execute() const;

  // Runs every delegate of the list in order; one-shot ones are removed after
  // their call. Delegates added by a callback run in the same pass; one that a
  // callback removes does not run.
  static void Execute(List& list);
  // Adds a delegate and returns its id. Adding the same target and name twice
  // keeps one entry (its one-shot flag follows the latest add).
  static uint64_t Add(List& list, Callback callback, bool oneShot = false);
  static uint64_t Add(List& list, const void* target, std::string methodName, Callback callback,
                      bool oneShot = false);
  static uint64_t Add(List& list, engine::Behaviour* target, std::string methodName, bool oneShot = false);
  static uint64_t Add(List& list, EventDelegate delegate);
  // Replaces the whole list with this one delegate.
  static uint64_t Set(List& list, Callback callback);
  static uint64_t Set(List& list, engine::Behaviour* target, std::string methodName);
  static bool Remove(List& list, uint64_t id);
  static bool Remove(List& list, const void* target, const std::string& methodName);
  static bool IsValid(const List& list);

 private:
  friend class EventDelegateList;

  engine::NotCopied<Callback> callback_;
  const void* target_ = nullptr;
  engine::Ref<engine::Behaviour> behaviour_;
  std::string method_;
  uint64_t id_ = 0;
};

// A list of delegates. A copy that Instantiate makes keeps the method
// delegates only; a component holding lists reports them in its VisitRefs.
class EventDelegateList : public std::vector<EventDelegate> {
 public:
  EventDelegateList() = default;
  EventDelegateList(std::initializer_list<EventDelegate> items) : std::vector<EventDelegate>(items) {}
  EventDelegateList(const EventDelegateList& other);
  EventDelegateList(EventDelegateList&&) = default;
  EventDelegateList& operator=(const EventDelegateList&) = default;
  EventDelegateList& operator=(EventDelegateList&&) = default;

  void VisitRefs(engine::RefVisitor& v) {
    for (EventDelegate& d : *this) v.Visit(d.behaviour_);
  }
};

}  // namespace uikit
