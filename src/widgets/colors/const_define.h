#pragma once
// The UI's shared constants: the quality colours of items and heroes (as the
// kit's inline label codes and as colour values), the small card textures of
// each quality, the hero orientation sprites and the compact display of
// large counts.
#include <array>
#include <cstdint>
#include <string>

#include "engine/math.h"

class ConstDefine {
 public:
  static constexpr int COLOR_WHITE = 1;
  static constexpr int COLOR_GREEN = 2;
  static constexpr int COLOR_BLUE = 3;
  static constexpr int COLOR_PURPLE = 4;
  static constexpr int COLOR_ORANGE = 5;
  static constexpr int COLOR_RED = 6;

  static constexpr const char* TXT_COLOR_GREY = "[646464]";
  static constexpr const char* TXT_COLOR_GREEN = "[00ff00]";
  static constexpr const char* TXT_COLOR_BLUE = "[00b4ff]";
  static constexpr const char* TXT_COLOR_PURPLE = "[c800ff]";
  static constexpr const char* TXT_COLOR_ORANGE = "[ff5000]";
  static constexpr const char* TXT_COLOR_RED = "[ff0000]";
  static constexpr const char* TXT_COLOR_END = "[-]";

  static constexpr float divide255 = 1.0f / 255.0f;
  static const engine::Color _COLOR_GREY;
  static const engine::Color _COLOR_GREEN;
  static const engine::Color _COLOR_BLUE;
  static const engine::Color _COLOR_PURPLE;
  static const engine::Color _COLOR_ORANGE;
  static const engine::Color _COLOR_RED;
  static const engine::Color _COLOR_TOP_1;
  static const engine::Color _COLOR_TOP_2;
  static const engine::Color _COLOR_TOP_3;
  static const engine::Color _COLOR_SELF;
  static const engine::Color _COLOR_COMMON;
  static const engine::Color _COLOR_CD;

  static constexpr const char* SPRITE_ATTACK = "icon_gongji";
  static constexpr const char* SPRITE_FA_ATTACK = "icon_fa_gongji";
  static constexpr const char* SPRITE_DEFENCE = "icon_roudun";
  static constexpr const char* SPRITE_FA_DEFENCE = "icon_fa_roudun";
  static constexpr const char* SPRITE_ASSIST = "icon_fuzhu";
  static constexpr const char* SPRITE_FA_ASSIST = "icon_fa_fuzhu";

  static const std::array<std::string, 6> s_card_bgs;
  static const std::array<std::string, 6> s_card_frames;

  // White for quality 1 and any value outside 2..6.
  static engine::Color GetColor(int colorType);
  // The grey code for quality 1 and any value outside 2..6.
  static std::string GetColorString(int color);
  static std::string GetColoredString(const std::string& name, int color);
  static engine::Color GetColorByRGBValue(float r, float g, float b, float a);
  static std::string GetOrientationSpriteName(int orientationId);
  // The quality is clamped to 1..6.
  static const std::string& GetSmallCardBg(int color);
  static const std::string& GetCardFrameSmall(int color);
  // Up to 9999 as it is; above, in units of ten thousand with up to two
  // decimals (the last two digits are cut first).
  static std::string GetNumString(int64_t num);
};
