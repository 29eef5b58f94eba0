#pragma once
// Messages from native code to a named scene object: posted from any thread,
// delivered in posting order on the main thread at the start of the next frame,
// as SendMessage(method, text) to the active object of that name. Messages to a
// missing object or method, or with no object name, are dropped.
#include <cstddef>
#include <string>

namespace engine {

class NativeMessages {
 public:
  static void Post(std::string object, std::string method, std::string text);
  // The player's part: delivers what was posted before this call began.
  static void DeliverPending();
  static size_t pendingCount();
  static void Clear();
};

}  // namespace engine

// The entry the native layer calls; null texts read as "".
extern "C" void UnitySendMessage(const char* object, const char* method, const char* text);
