#pragma once
// Text helpers of the client's own files: its lines in the log, and trimmed
// copies of the words it reads.
#include <string>
#include <string_view>

#include "core/textutil/strings.h"
#include "engine/debug.h"

namespace client {

inline void Log(const std::string& line) { engine::Debug::Log("client: " + line); }

inline std::string Trim(std::string_view s) { return std::string(textutil::Trim(s)); }

}  // namespace client
