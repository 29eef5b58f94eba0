#pragma once
// A VIP level drawn as sprites: the label, the tens digit above level 9, the units digit.
#include <string>
#include <vector>

namespace vip_sprites {

inline std::vector<std::string> Names(int level) {
  std::vector<std::string> names{"txt_vip_label"};
  if (level > 9) names.push_back("txt_vip_" + std::to_string((level / 10) % 10));
  names.push_back("txt_vip_" + std::to_string(level % 10));
  return names;
}

// The same names as one string, for a rich label that draws them as symbols.
inline std::string Joined(int level) {
  std::string joined;
  for (const std::string& n : Names(level)) joined += n;
  return joined;
}

}  // namespace vip_sprites
