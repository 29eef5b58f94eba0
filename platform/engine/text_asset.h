#pragma once
// A file of the resources folder read as bytes or as UTF-8 text.
#include <string>
#include <string_view>

#include "engine/assets.h"

namespace engine {

class TextAsset final : public Asset {
 public:
  static TextAsset* Create(std::string name, std::string bytes);

  TextAsset(std::string name, std::string bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}
  TextAsset(const TextAsset&) = default;

  // The file exactly as stored.
  const std::string& bytes() const { return bytes_; }
  // The bytes as text, without a UTF-8 byte-order mark.
  std::string_view text() const;

 private:
  std::string bytes_;
};

}  // namespace engine
