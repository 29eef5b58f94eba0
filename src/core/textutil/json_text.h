#pragma once
// A JSON value as text, as the account records and the native answers read
// their fields. The kinds every reader agrees on are here; what a null, a
// float or a nested value gives differs by reader, so each says it itself.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace textutil {

// A string as it stands, an integer (signed or unsigned) in decimal; nothing
// for any other kind.
std::optional<std::string> JsonScalarText(const nlohmann::json& value);
std::optional<std::string> JsonScalarText(const nlohmann::ordered_json& value);

// A boolean as a stored flag: "1" or "0"; nothing for any other kind.
std::optional<std::string> JsonFlagText(const nlohmann::json& value);
std::optional<std::string> JsonFlagText(const nlohmann::ordered_json& value);

}  // namespace textutil
