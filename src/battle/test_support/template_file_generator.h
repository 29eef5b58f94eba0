#pragma once
// A fight template file of realistic size and variety, generated the same way
// for the same seed: skills of one to three target entries with a mix of
// damage, cure, buff and anger actions, buffs with add and loop events, and
// passives over the five lists.
#include <cstdint>
#include <string>
#include <vector>

namespace battle_test {

struct TemplateFileShape {
  int skills = 1800;
  int buffs = 500;
  int passives = 700;
  uint64_t seed = 7;
};

std::vector<std::string> GenerateTemplateFile(const TemplateFileShape& shape = {});

}  // namespace battle_test
