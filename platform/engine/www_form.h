#pragma once
// The fields of a form POST, sent form-encoded in the order they were added.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WWWForm {
 public:
  static constexpr const char* kContentType = "application/x-www-form-urlencoded";

  void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // "name=value&..." with both sides percent-encoded.
  std::string data() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
