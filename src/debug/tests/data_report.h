#pragma once
// Turns a fight report written as JSON into the report module's `PBFight`,
// and carries one built-in sample in that form, so that a developer has a
// report without a server. A key that is missing, null or of the wrong type
// ends the conversion with an error (std::runtime_error); no half-filled
// fight is returned.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "report/module_report.pb.h"

class DataReport {
 public:
  DataReport();

  // The sample converted, whatever the id.
  module_report::PBFight GetPBFightByReportId(int id) const;
  // None for no document.
  static std::optional<module_report::PBFight> JsonToPB(const nlohmann::json* jsonFight);
  // The reverse is not provided: always none.
  static std::optional<std::string> PBToJson(const module_report::PBFight& pb);

  std::string report_1;

 private:
  static module_report::ActionID getActionId(int value);
};
