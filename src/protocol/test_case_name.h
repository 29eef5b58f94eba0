#pragma once
// Test names for table-driven suites: the row's `name`, with every character that a test
// name cannot hold replaced by '_'.
#include <cctype>
#include <string>

namespace protocol_test {

template <typename ParamInfo>
std::string CaseName(const ParamInfo& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace protocol_test
