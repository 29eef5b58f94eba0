#pragma once
// One recommended game (`GameInfoModel`): nine texts, each its own copy.
#include <string>

namespace platform_sdk {

struct GameInfoModel {
  std::string gameName, gameCompany, currentVersion, gameSize, releaseDate, gameDesc, appleurl, hdurl, gamePicUrl;
  void updateWith(const GameInfoModel& other) { *this = other; }
  bool operator==(const GameInfoModel&) const = default;
};

}  // namespace platform_sdk
