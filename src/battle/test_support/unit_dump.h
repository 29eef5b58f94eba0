#pragma once
// Text forms of what the rules hand out, for golden files and failure messages.
#include <string>
#include <vector>

#include "fight/module_fight.pb.h"

struct FSection;

namespace battle_test {

const char* FightActionName(int code);
// "L1 Hurt/s2 h2 200": loop, code name (with its source type when not 0), hero index, parameter.
std::string DumpUnit(const module_fight::PBCmdUnit& unit);
// One unit per line, each indented by `indent`.
std::string DumpUnits(const module_fight::PBCmdAct& act, const std::string& indent = "  ");
std::string DumpClientSquare(const module_fight::PBClientSquare& square, const std::string& indent = "  ");
std::string DumpEndReport(const module_fight::PBFightEndReport& report);
std::string DumpSection(const FSection& section);
std::string DumpSections(const std::vector<FSection>& sections);

}  // namespace battle_test
