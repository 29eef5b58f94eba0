/*
 * Passes section, square and push calls on to the inner provider and notes them, counting steps so
 * the pushes can be replayed.
 */
#include "battle/test_support/recording_provider.h"

#include "battle/test_support/unit_dump.h"

namespace battle_test {

Ret RecordingProvider::getSection(std::optional<FSectionList>& sections) {
  const Ret r = inner_->getSection(sections);
  ++steps_;
  dump_ += "step " + std::to_string(steps_) + " " + RetName(r) + "\n";
  if (sections) dump_ += DumpSections(*sections);
  return r;
}

Ret RecordingProvider::getSquare(std::shared_ptr<FSquare>& square) {
  const Ret r = inner_->getSquare(square);
  if (r == Ret::Success) ++squares_;
  return r;
}

bool RecordingProvider::pushHeroForSkill(int heroSquare, int heroIndex, bool autoRelease) {
  // `steps_` counts the section requests already answered, so a push before the first one belongs
  // to step 1.
  pushes_.At(steps_ + 1, heroIndex);
  return inner_->pushHeroForSkill(heroSquare, heroIndex, autoRelease);
}

}  // namespace battle_test
