#pragma once
// A kept look held to fresh ones across a run of changes (the looks' tests).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen_walk.h"

namespace client::test {

using LookSteps = std::vector<std::pair<const char*, std::function<void()>>>;

// Plays each step and a frame, notes the walk of `root` with one kept look, and expects its
// note to hold what fresh looks found at every step so far: `fresh(walk)` gives a fresh look's
// lines of the screen now, `line(key)` a note's key as such a line. What the fresh looks found.
template <class Look>
std::set<std::string> KeptAgainstFresh(const LookSteps& steps, const std::function<void()>& frame,
                                       engine::GameObject* root,
                                       const std::function<std::vector<std::string>(const ScreenWalk&)>& fresh,
                                       const std::function<std::string(const std::string&)>& line) {
  ScreenWalk walk;
  Look kept;
  std::map<std::string, std::string> found;
  std::set<std::string> all;
  for (const auto& [name, step] : steps) {
    step();
    frame();
    walk.Take({root});
    kept.Note(name, walk, found);
    for (std::string& l : fresh(walk)) all.insert(std::move(l));
    std::set<std::string> keptLines;
    for (const auto& [key, screen] : found) keptLines.insert(line(key));
    EXPECT_EQ(keptLines, all) << "after: " << name;
  }
  return all;
}

}  // namespace client::test
