#pragma once
// The game server run by another program over a stream socket (the client's own process
// for the server, started as the `gameserver` program with `--control FD`). The two ends
// speak in lines: "start LIFETIME PREFIX ZONE" (the digest prefix and the client's TZ in
// hex, "-" for none), "paid" and "stop" one way; "port N", "error WHY" and "stopped" the
// other ("stopped" with the server's own peak resident memory in kB). The script is read at
// once, while the other end starts.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace gameserver {

// The bytes as "=" and their hex, "-" for none; and back (none for "-" or for text that is not so).
std::string ControlHex(const std::optional<std::string>& bytes);
std::optional<std::string> FromControlHex(const std::string& text);

// The next line `read` gives (the bytes past it kept in `pending`), without its end; none once
// `read` gives 0 or less (the end, an error, a deadline passed).
std::optional<std::string> NextLine(std::string& pending, const std::function<long(char* buffer, size_t size)>& read);

// Writes the line and its end; false when the other end is gone.
bool SendControlLine(int socket, const std::string& line);

// Reads `script` (empty: the built-in one), then serves as the lines on `socket` ask until
// "stop" or the other end's close; says "stopped" last. Its exit status: 0.
int ServeControlled(int socket, const std::filesystem::path& script);

}  // namespace gameserver
