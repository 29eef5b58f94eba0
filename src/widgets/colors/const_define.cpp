/*
 * Turns quality numbers into colours, text colour codes and card textures, orientation ids into
 * sprite names, and large numbers into short text. Each lookup has an answer for numbers outside
 * its range, by a default case or by clamping, so callers can pass config values unchecked.
 */
#include "widgets/colors/const_define.h"

#include <algorithm>

#include "core/language_util.h"
#include "core/textutil/cs_number.h"

namespace {
// Takes parts from 0 to 255 and makes an opaque colour.
constexpr engine::Color Rgb(int r, int g, int b) {
  return {r * ConstDefine::divide255, g * ConstDefine::divide255, b * ConstDefine::divide255, 1.0f};
}
}  // namespace

const engine::Color ConstDefine::_COLOR_GREY = Rgb(121, 121, 121);
const engine::Color ConstDefine::_COLOR_GREEN = Rgb(0, 128, 15);
const engine::Color ConstDefine::_COLOR_BLUE = Rgb(0, 96, 255);
const engine::Color ConstDefine::_COLOR_PURPLE = Rgb(174, 0, 206);
const engine::Color ConstDefine::_COLOR_ORANGE = Rgb(198, 79, 0);
const engine::Color ConstDefine::_COLOR_RED = Rgb(255, 0, 0);
const engine::Color ConstDefine::_COLOR_TOP_1 = Rgb(249, 214, 136);
const engine::Color ConstDefine::_COLOR_TOP_2 = Rgb(203, 214, 217);
const engine::Color ConstDefine::_COLOR_TOP_3 = Rgb(230, 194, 161);
const engine::Color ConstDefine::_COLOR_SELF = Rgb(168, 221, 158);
const engine::Color ConstDefine::_COLOR_COMMON = Rgb(252, 228, 210);
const engine::Color ConstDefine::_COLOR_CD = Rgb(0, 128, 15);

// The order is the lookup: quality 1 (gray) is at index 0 and quality 6 (red) at index 5. Both
// lists must keep the same order, or a card's frame and background would differ in colour.
const std::array<std::string, 6> ConstDefine::s_card_bgs = {
    "textures/icons/item/frame/card_bg_gray_s.png",   "textures/icons/item/frame/card_bg_green_s.png",
    "textures/icons/item/frame/card_bg_blue_s.png",   "textures/icons/item/frame/card_bg_purple_s.png",
    "textures/icons/item/frame/card_bg_orange_s.png", "textures/icons/item/frame/card_bg_red_s.png",
};
const std::array<std::string, 6> ConstDefine::s_card_frames = {
    "textures/icons/item/frame/card_frame_gray_s.png",   "textures/icons/item/frame/card_frame_green_s.png",
    "textures/icons/item/frame/card_frame_blue_s.png",   "textures/icons/item/frame/card_frame_purple_s.png",
    "textures/icons/item/frame/card_frame_orange_s.png", "textures/icons/item/frame/card_frame_red_s.png",
};

// A quality without a case here gives white, while GetColorString falls back to grey for it.
engine::Color ConstDefine::GetColor(int colorType) {
  switch (colorType) {
    case COLOR_GREEN: return _COLOR_GREEN;
    case COLOR_BLUE: return _COLOR_BLUE;
    case COLOR_PURPLE: return _COLOR_PURPLE;
    case COLOR_ORANGE: return _COLOR_ORANGE;
    case COLOR_RED: return _COLOR_RED;
    default: return engine::Color::white();
  }
}

std::string ConstDefine::GetColorString(int color) {
  switch (color) {
    case COLOR_GREEN: return TXT_COLOR_GREEN;
    case COLOR_BLUE: return TXT_COLOR_BLUE;
    case COLOR_PURPLE: return TXT_COLOR_PURPLE;
    case COLOR_ORANGE: return TXT_COLOR_ORANGE;
    case COLOR_RED: return TXT_COLOR_RED;
    default: return TXT_COLOR_GREY;
  }
}

// The end code closes the colour, so text appended after the name is not tinted.
std::string ConstDefine::GetColoredString(const std::string& name, int color) {
  return GetColorString(color) + name + TXT_COLOR_END;
}

// Alpha is scaled like the other parts, so an opaque colour needs 255, not 1.
engine::Color ConstDefine::GetColorByRGBValue(float r, float g, float b, float a) {
  return {r * divide255, g * divide255, b * divide255, a * divide255};
}

// Ids 1 to 5 have sprites of their own; 0, 6 and other values show the attack sprite.
std::string ConstDefine::GetOrientationSpriteName(int orientationId) {
  switch (orientationId) {
    case 1: return SPRITE_FA_ATTACK;
    case 2: return SPRITE_DEFENCE;
    case 3: return SPRITE_FA_DEFENCE;
    case 4: return SPRITE_ASSIST;
    case 5: return SPRITE_FA_ASSIST;
    default: return SPRITE_ATTACK;
  }
}

const std::string& ConstDefine::GetSmallCardBg(int color) {
  // Clamping keeps the index inside the array: quality 0 or -3 gives the gray entry, 9 the red
  // one.
  return s_card_bgs[static_cast<size_t>(std::clamp(color, 1, 6) - 1)];
}

const std::string& ConstDefine::GetCardFrameSmall(int color) {
  return s_card_frames[static_cast<size_t>(std::clamp(color, 1, 6) - 1)];
}

std::string ConstDefine::GetNumString(int64_t num) {
  // Negative numbers also leave here, in full.
  if (num <= 9999) return std::to_string(num);
  // Cuts down to whole hundreds, so the text does not overstate the number: 19999 becomes 19900
  // and shows as 1.99, not 2.00.
  const int64_t n = num / 100 * 100;
  const char* format = "F1";
  // Picks as many decimals as the cut number needs: 12345 becomes 12300 and shows 1.23, 12000
  // shows 1.2, and 10050 becomes 10000 and shows 1. 20999 shows 2.09, since its hundreds are
  // tested first.
  if (n % 1000 >= 100) {
    format = "F2";
  } else if (n % 10000 < 1000) {
    format = "F0";
  }
  const float tenThousands = static_cast<float>(n) * 0.0001f;
  return textutil::FormatSingle(tenThousands, format) + LanguageUtil::Get("Common_Ten_Thousand");
}
