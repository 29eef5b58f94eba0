/*
 * Converts JSON scalars to text; each rule is one template, because json and ordered_json are
 * distinct types, and the public overloads at the end only instantiate it for both.
 */
#include "core/textutil/json_text.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace textutil {
namespace {

template <class Json>
std::optional<std::string> ScalarText(const Json& value) {
  if (value.is_string()) return value.template get<std::string>();
  // Has to come before the integer test, which is true for unsigned values as well and would
  // misread those above the int64_t range.
  if (value.is_number_unsigned()) return std::to_string(value.template get<uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.template get<int64_t>());
  return std::nullopt;
}

template <class Json>
std::optional<std::string> FlagText(const Json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return std::string(value.template get<bool>() ? "1" : "0");
}

}  // namespace

std::optional<std::string> JsonScalarText(const nlohmann::json& value) { return ScalarText(value); }
std::optional<std::string> JsonScalarText(const nlohmann::ordered_json& value) { return ScalarText(value); }
std::optional<std::string> JsonFlagText(const nlohmann::json& value) { return FlagText(value); }
std::optional<std::string> JsonFlagText(const nlohmann::ordered_json& value) { return FlagText(value); }

}  // namespace textutil
