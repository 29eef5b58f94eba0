#pragma once
// The error table: what the player sees for each error code the game server
// sends. Codes are mostly negative.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "config/proto_manager.h"

// How an error is shown. A row's value is kept as it is, also when it is not
// one of these.
enum class ErrorAlertType : int32_t {
  None = 0,
  Common = -1,
  CommonNoTitle = -2,
  FatalNoTitle = -3,
  LoseEfficacy = -5,
  InsufficientGold = -6,
  InsufficientSilver = -7,
  InsufficientEndurance = -8,
  InsufficientEnergy = -9,
  BagOverflow = -10,
  NoEliteTimes = -11,
};

class ErrorConfigData {
 public:
  ErrorConfigData() = default;

  int32_t errorCode = 0;
  ErrorAlertType alertType = ErrorAlertType::None;
  std::string title;
  std::string content;
};

class ErrorConfig : public BaseProtoData {
 public:
  // The code's entry, or null when the table has no row for it. Rows are read
  // on first need and kept; a code without a row is read again next time.
  const ErrorConfigData* getErrorConfigData(int errorCode);

 private:
  std::unordered_map<int32_t, ErrorConfigData> mConfigs;
};
