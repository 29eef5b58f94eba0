#pragma once
// The guild's named values, the texts and colours of member positions, and
// the input rules the guild screens share (a width in which a character above
// code 255 counts two units, names counted in characters, ids read as .NET's
// unsigned parse reads them).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

class GuildConstant {
 public:
  static constexpr int GUILD_APPLY = 1;
  static constexpr int GUILD_CANCEL_APPLY = 2;
  static constexpr int GUILD_JOIN_ACCEPT = 1;
  static constexpr int GUILD_JOIN_REFUSE = 2;
  static constexpr int GUILD_APPOINT_ELDER = 0;
  static constexpr int GUILD_APPOINT_LEADER = 1;
  static constexpr int GUILD_MANAGER_IDX_LEADER = 0;
  static constexpr int E_GUILD_LOG_NONE = 0;
  static constexpr int E_GUILD_LOG_BUILD = 1;
  static constexpr int E_GUILD_LOG_JOIN = 2;
  static constexpr int E_GUILD_LOG_KICK = 3;
  static constexpr int E_GUILD_LOG_MODIFY_BRIEF = 4;
  static constexpr int E_GUILD_LOG_LEVEL_UP = 5;
  static constexpr int E_GUILD_LOG_APPOINT = 6;
  static constexpr int E_GUILD_CREATE = 7;
  static constexpr int E_GUILD_QUIT = 8;
  static constexpr int E_GUILD_BOSS = 9;
  static constexpr int E_GUILD_LOG_END = 10000;

  // E_GUILD_MEMBER_POSITION and E_GUILD_MEMBER_MANAGE_TYPE.
  static constexpr int E_GUILD_MEMBER_NONE = 0;
  static constexpr int E_GUILD_MEMBER_LEADER = 1;
  static constexpr int E_GUILD_MEMBER_ELDER = 2;
  static constexpr int E_GUILD_MEMBER_COMMON = 3;
  static constexpr int E_GUILD_MEMBER_KICK = 1;
  static constexpr int E_GUILD_MEMBER_DEMOTION = 2;
  static constexpr int E_GUILD_MEMBER_SWAP_LEADER = 4;
  static constexpr int E_GUILD_MEMBER_QUIT = 5;

  static std::string GetGuildPosition(int pos);
  // Yellow for the leader and the elders, white otherwise.
  static engine::Color GetGuildPositionColor(int pos);
};

namespace guild_text {

// The characters no guild input takes: % / \ * . + - and the space.
inline constexpr std::string_view kExcepts = "%/\\*.+- ";

// The width of a text: one unit per UTF-16 unit, two for a unit above 255.
int WidthUnits(std::string_view text);
// The number of characters (UTF-16 units) of a text.
int Characters(std::string_view text);
// The text read as an unsigned 32-bit number (blanks around it allowed), or none.
std::optional<uint32_t> ParseUInt(std::string_view text);

}  // namespace guild_text
