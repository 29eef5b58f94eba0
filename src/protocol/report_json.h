#pragma once
// A fight report written as JSON turned into the report module's records. Developers
// use it to get a fight record without a server; the client itself exchanges none.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

#include "report/module_report.pb.h"

class DataReport {
 public:
  // The fight of a parsed report, or nothing (logged as an error) when `jsonFight` is
  // not an object. Within an object the conversion is lenient: a value it reads that is
  // missing or of the wrong JSON type counts as 0, a command that is not an array and a
  // hero that is not an object are left out, and one warning lists what was off. The
  // sides are always two, "src" then "dec" (type 1 and -1), since their place says whose
  // they are; `result` is always 1.
  static std::optional<module_report::PBFight> JsonToPB(const nlohmann::json& jsonFight);

  // Parses `jsonText` first; text that is not JSON is logged and gives nothing.
  static std::optional<module_report::PBFight> JsonTextToPB(std::string_view jsonText);
};
