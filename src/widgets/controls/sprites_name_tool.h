#pragma once
// A number as the sprite names of its digits (VIP levels and counts drawn
// with digit sprites), most significant first, after an optional prefix name.
#include <string>
#include <vector>

class SpritesNameTool {
 public:
  static constexpr const char* kDefaultProto = "txt_vip_{0}";

  static std::vector<std::string> GetNumStrings(int value) { return GetNumStrings(value, "", kDefaultProto); }
  static std::vector<std::string> GetNumStrings(int value, const std::string& prefix) {
    return GetNumStrings(value, prefix, kDefaultProto);
  }
  // `proto` is formatted with each digit; 0 gives its one name without the
  // prefix; a negative value is logged and its absolute value used.
  static std::vector<std::string> GetNumStrings(int value, const std::string& prefix, const std::string& proto);
};
