#pragma once
// The result of a fight step, and of the fight report providers' requests.
#include <ostream>

enum class Ret : int {
  Empty = -1,
  Win = 1,
  WinEnd = 2,
  Lose = 3,
  Success = 4,
  Error = 5,
  Repeated = 6,
  Complete = 7,
};

const char* RetName(Ret ret);
inline std::ostream& operator<<(std::ostream& os, Ret ret) { return os << RetName(ret); }
