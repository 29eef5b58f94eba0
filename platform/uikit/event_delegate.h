#pragma once
// The kit's callback lists (button clicks, tween ends, value changes). A
// delegate may be one-shot: it is dropped from its list after its first call.
// A delegate made with a target and a name can be removed by that pair, as
// game code removes "the OnFinished of this object" without holding the entry.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace uikit {

class EventDelegate {
 public:
  using Callback = std::function<void()>;

  EventDelegate() = default;
  explicit EventDelegate(Callback callback, bool oneShot = false);
  EventDelegate(const void* target, std::string methodName, Callback callback, bool oneShot = false);

  bool oneShot = false;
  const void* target() const { return target_; }
  const std::string& methodName() const { return method_; }
  uint64_t id() const { return id_; }
  bool isValid() const { return static_cast<bool>(callback_); }
  void Execute() const;

  using List = std::vector<EventDelegate>;

  // Runs every delegate of the list in order; one-shot ones are removed after
  // their call. Delegates added by a callback run in the same pass; one that a
  // callback removes does not run.
  static void Execute(List& list);
  // Adds a delegate and returns its id. Adding the same target and name twice
  // keeps one entry (its one-shot flag follows the latest add).
  static uint64_t Add(List& list, Callback callback, bool oneShot = false);
  static uint64_t Add(List& list, const void* target, std::string methodName, Callback callback,
                      bool oneShot = false);
  static uint64_t Add(List& list, EventDelegate delegate);
  // Replaces the whole list with this one delegate.
  static uint64_t Set(List& list, Callback callback);
  static bool Remove(List& list, uint64_t id);
  static bool Remove(List& list, const void* target, const std::string& methodName);
  static bool IsValid(const List& list);

 private:
  Callback callback_;
  const void* target_ = nullptr;
  std::string method_;
  uint64_t id_ = 0;
};

}  // namespace uikit
