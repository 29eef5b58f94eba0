#include "widgets/controls/sprites_name_tool.h"

#include <algorithm>
#include <cstdint>

#include "core/textutil/cs_format.h"
#include "engine/debug.h"

std::vector<std::string> SpritesNameTool::GetNumStrings(int value, const std::string& prefix,
                                                        const std::string& proto) {
  if (value == 0) return {textutil::FormatWith(proto, 0)};
  // 64 bits: the absolute value of the lowest int does not fit in an int.
  int64_t v = value;
  if (v < 0) {
    engine::Debug::LogError("Holy shit! Require positive value.");
    v = -v;
  }
  std::vector<std::string> names;
  // Whole-number division: a single-precision tenth loses digits from 2^24 on.
  while (v > 0) {
    names.push_back(textutil::FormatWith(proto, static_cast<int>(v % 10)));
    v /= 10;
  }
  if (!prefix.empty()) names.push_back(prefix);
  std::reverse(names.begin(), names.end());
  return names;
}
