/*
 * Passes each message to the sink if one is set, and otherwise to the engine's native messages.
 */
#include "native/bridge/game_messages.h"

#include <mutex>

#include "engine/native_messages.h"

namespace native {
namespace {

std::mutex g_mutex;
GameMessageSink g_sink;

}  // namespace

void SendToGame(const std::string& object, const std::string& method, const std::string& text) {
  GameMessageSink sink;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The copy is called after the lock has ended, so a sink may itself send a message or replace
    // the sink without a deadlock.
    sink = g_sink;
  }
  if (sink)
    sink(object, method, text);
  else
    engine::NativeMessages::Post(object, method, text);
}

void SetGameMessageSink(GameMessageSink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_sink = std::move(sink);
}

}  // namespace native
