#include "engine/spare_signal_stack.h"

#include <signal.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

class SpareStack {
 public:
  bool Install() {
    if (installed_) return true;
    const std::size_t size = std::max<std::size_t>(SIGSTKSZ, kSpareSignalStackSize);
    stack_.reset(new char[size]);
    stack_t alt{};
    alt.ss_sp = stack_.get();
    alt.ss_size = size;
    installed_ = sigaltstack(&alt, &previous_) == 0;
    if (!installed_) stack_.reset();
    return installed_;
  }
  ~SpareStack() {
    if (!installed_) return;
    // The stack the thread had before comes back (its owner frees it) before this one's memory goes.
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || current.ss_sp != stack_.get()) return;
    if (current.ss_flags & SS_ONSTACK) {
      (void)stack_.release();  // a handler runs on it now: it stays
      return;
    }
    if (previous_.ss_flags & SS_DISABLE) previous_ = stack_t{nullptr, SS_DISABLE, 0};
    sigaltstack(&previous_, nullptr);
  }

 private:
  std::unique_ptr<char[]> stack_;
  stack_t previous_{};
  bool installed_ = false;
};

}  // namespace

bool EnsureSpareSignalStack() {
  thread_local SpareStack spare;
  return spare.Install();
}

}  // namespace engine
