#pragma once
// The coroutines of every behaviour: started, stopped and resumed by the frame
// loop in its coroutine and end-of-frame phases.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"

namespace engine {

class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
  // The coroutines still held go with it: the world's, under way when the process ends.
  ~CoroutineScheduler() { Clear(); }
  CoroutineId Start(Behaviour* owner, std::string name, Coroutine::Handle handle, CoroutineId parent = 0);
  void Stop(CoroutineId id);
  void StopNamed(const Behaviour* owner, std::string_view name);
  void StopAll(const Behaviour* owner);
  bool IsRunning(CoroutineId id) const;
  int RunningCount(const Behaviour* owner) const;
  // The coroutine being resumed right now (0 outside any).
  CoroutineId Current() const { return stack_.empty() ? 0 : stack_.back(); }
  // No coroutine is held, running or not.
  bool empty() const { return entries_.empty(); }
  Behaviour* CurrentOwner() const;
  void ResumeWaiting();     // the coroutine phase: everything but end-of-frame waits
  void ResumeEndOfFrame();  // after LateUpdate
  void Clear();

 private:
  struct Entry {
    CoroutineId id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    Coroutine::Handle handle;
    CoroutineId parent = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
  };
  Entry* FindEntry(CoroutineId id) const;
  void Step(Entry& e);
  void Finish(Entry& e);
  bool Ready(Entry& e, bool end_of_frame);
  void Resume(bool end_of_frame);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<CoroutineId> stack_;
  CoroutineId next_id_ = 1;
  int walking_ = 0;
};

}  // namespace engine
