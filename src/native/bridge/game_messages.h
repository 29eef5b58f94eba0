#pragma once
// How the native layer answers the game: (object, method, text) to a named
// scene object, delivered by the engine on its main thread. Callable from any
// thread. Tests put a recorder in its place.
#include <functional>
#include <string>

namespace native {

using GameMessageSink = std::function<void(const std::string& object, const std::string& method, const std::string& text)>;

void SendToGame(const std::string& object, const std::string& method, const std::string& text);
// None: back to the engine's native messages.
void SetGameMessageSink(GameMessageSink sink);

inline constexpr const char* kPlatformObject = "PlatFormInterface";

}  // namespace native
