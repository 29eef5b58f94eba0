#pragma once
// One game of the maker's catalogue (`GameInfoModel`), as the user centre's
// game list, its cells, the detail page and the local game cache share it:
// nine texts, each the record's own copy (an empty text is a field not set),
// held as given, never parsed. `updateWith` overwrites all nine with the
// other record's, empty ones included.
#include <string>

namespace platform_sdk {

struct GameInfoModel {
  std::string gameName, gameCompany, currentVersion, gameSize, releaseDate, gameDesc, appleurl, hdurl, gamePicUrl;
  void updateWith(const GameInfoModel& other) {
    if (&other != this) *this = other;
  }
  bool operator==(const GameInfoModel&) const = default;
};

}  // namespace platform_sdk
