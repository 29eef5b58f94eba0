#pragma once
// The one-shot sounds a fight plays, by the paths it names them with: readied when a fight
// sets up, so that its frames later load and make nothing to play them.
#include <span>
#include <string>
#include <string_view>

namespace fight_sounds {

inline const std::string kFall = "audio/sound/kp_xiaoshi_01";
inline const std::string kRevive = "audio/sound/kp_fuhuo";
inline const std::string kCharge = "audio/sound/kp_xuli";
inline const std::string kStep = "audio/sound/walk_01";
inline const std::string kLost = "audio/sound/wj_hh_02";
inline const std::string kEnemiesCome = "audio/sound/yuguai_01";
inline const std::string kDrop = "audio/sound/dg_jiangli";

// Every one above.
std::span<const std::string_view> All();
// As many as may sound at once in a fight (a wave's falls, a charge, a step).
inline constexpr int kAtOnce = 8;

}  // namespace fight_sounds
