/*
 * Builds a flat JSON object in one growing string, whose emptiness marks the first field.
 */
#include "login/bridge/json_fields.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace bridge_json {

void AppendField(std::string& out, std::string_view key, std::string_view value) {
  out += out.empty() ? "{\"" : ",\"";
  // The key is copied without escaping, so it must hold no quotes, backslashes or control
  // characters.
  out += key;
  out += "\":";
  const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7f && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out += value;
    out += '"';
  } else {
    out += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace bridge_json
