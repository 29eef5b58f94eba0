#pragma once
// Delayed and repeated calls of named methods (Invoke, InvokeRepeating), due
// in scaled time and run by the frame loop after the coroutines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {

class InvokeScheduler {
 public:
  void Add(Behaviour* owner, std::string method, float delay, float rate);
  void Cancel(const Behaviour* owner);
  void Cancel(const Behaviour* owner, std::string_view method);
  bool Has(const Behaviour* owner) const;
  bool Has(const Behaviour* owner, std::string_view method) const;
  void RunDue();
  void Clear() { items_.clear(); }
  // No call is waiting, cancelled ones included.
  bool empty() const { return items_.empty(); }

 private:
  struct Item {
    Ref<Behaviour> owner;
    const Behaviour* key;
    std::string method;
    double due;
    float rate;  // < 0: once
    int tick;
    bool cancelled = false;
  };
  std::vector<Item> items_;
};

}  // namespace engine
