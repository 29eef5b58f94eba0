/*
 * Maps a fight result to the fixed text that operator<< prints; a value outside the enum falls
 * through to "Unknown".
 */
#include "battle/rules/ret.h"

const char* RetName(Ret ret) {
  switch (ret) {
    case Ret::Empty: return "Empty";
    case Ret::Win: return "Win";
    case Ret::WinEnd: return "WinEnd";
    case Ret::Lose: return "Lose";
    case Ret::Success: return "Success";
    case Ret::Error: return "Error";
    case Ret::Repeated: return "Repeated";
    case Ret::Complete: return "Complete";
  }
  return "Unknown";
}
