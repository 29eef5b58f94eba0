#pragma once
// The stack of a logging call, for the receivers that show it (the on-screen
// log). Walking the stack costs, so it is taken only while someone asks for it.
#include <string>

namespace engine {

class LogStack {
 public:
  // Counted: each asker turns it on once and off once.
  static void Want(bool on);
  static bool Wanted();
  // Inside a receiver's call: the stack of the logging call being delivered,
  // one frame a line, innermost first; empty when none was taken.
  static const std::string& Current();
  // The calling thread's stack now, leaving out `skip` innermost frames (and this call).
  static std::string Capture(int skip);
  // For the engine's log: the stack of the entry it delivers on this thread now.
  static void SetCurrent(std::string stack);
};

}  // namespace engine
