/*
 * Feeds scripted frames to FightAllocations and checks the tallies and the lines made of them. The
 * callbacks read the script at an index the loop moves on, so each Add sees the scene and stretch
 * of its own frame.
 */
#include "fight_allocations.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace client {
namespace {

// Each fight played, from its first stretch of play to the frame its scene is gone: its frames
// of play and those of them that allocated. Frames outside a fight's play count for none.
TEST(ClientFightAllocations, EachFightsFramesOfPlay) {
  struct Frame {
    bool on;
    int64_t allocations;
    int64_t stretch;
  };
  struct Row {
    const char* name;
    std::vector<Frame> frames;
    std::vector<FightAllocations::Fight> fights;
  };
  auto join = [](std::vector<std::vector<Frame>> parts) {
    std::vector<Frame> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // These frames allocate on purpose: counted by mistake, their 9s would show in the sums.
  const std::vector<Frame> between{{false, 9, 0}, {false, 9, 0}};
  // The scene made and the cards brought in (allocating), then the first stretch.
  const std::vector<Frame> setUp{{true, 40, 0}, {true, 30, 0}};
  // In the row of a wave's end, stretches 1, 1, 0, 0, 2, 2, 2 leave three frames that began and
  // ended in one stretch, with 0, 0 and 4 allocations: {3, 1, 4}.
  const Row rows[] = {
      {"no fight", between, {}},
      {"a scene made and left with no play is no fight played", join({between, setUp, between}), {}},
      {"the frame a stretch begins in is the set-up's, every later one counts",
       join({between, setUp, {{true, 30, 1}, {true, 0, 1}, {true, 2, 1}, {true, 0, 1}}, between}), {{3, 1, 2}}},
      {"a short fight's play counts from its first frame after the set-up",
       join({setUp, {{true, 5, 1}, {true, 1, 1}}, between}), {{1, 1, 1}}},
      {"two fights apart",
       join({between, setUp, {{true, 1, 1}, {true, 2, 1}}, between, setUp, {{true, 1, 2}, {true, 0, 2}, {true, 0, 2}}}),
       {{1, 1, 2}, {2, 0, 0}}},
      {"a wave's end and the next one's coming in are not play",
       join({setUp, {{true, 1, 1}, {true, 0, 1}, {true, 6, 0}, {true, 6, 0}, {true, 3, 2}, {true, 0, 2}, {true, 4, 2}}}),
       {{3, 1, 4}}},
      {"a wave ending and the next beginning in one frame",
       join({setUp, {{true, 1, 1}, {true, 0, 1}, {true, 5, 2}, {true, 0, 2}}}), {{2, 0, 0}}},
      {"the scene's frames after the play (the result over it) are not play",
       join({setUp, {{true, 1, 1}, {true, 0, 1}, {true, 7, 0}, {true, 7, 0}}, between}), {{1, 0, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    size_t at = 0;
    // Both callbacks hold `at` by reference, so it must stand at the frame being added when Add
    // asks them.
    FightAllocations fights([&row, &at] { return row.frames[at].on; }, [&row, &at] { return row.frames[at].stretch; });
    for (; at < row.frames.size(); ++at) fights.Add(row.frames[at].allocations);
    // The sizes must agree before the loop below indexes both lists; a mismatch ends the whole
    // test, later rows with it.
    ASSERT_EQ(fights.fights().size(), row.fights.size());
    for (size_t i = 0; i < row.fights.size(); ++i) {
      EXPECT_EQ(fights.fights()[i].frames, row.fights[i].frames) << "fight " << i + 1;
      EXPECT_EQ(fights.fights()[i].allocating, row.fights[i].allocating) << "fight " << i + 1;
      EXPECT_EQ(fights.fights()[i].allocations, row.fights[i].allocations) << "fight " << i + 1;
    }
  }
}

TEST(ClientFightAllocations, AFrameWithATouchIsTheTouchs) {
  FightAllocations fights([] { return true; }, [] { return int64_t{1}; });
  // The first of the 40 only begins the stretch (0 to 1), so 39 count; the touched frame is left
  // out and the last one makes 40.
  for (int i = 0; i < 40; ++i) fights.Add(0);
  // The mark is static, shared by all instances; the next Add clears it, so it does not reach the
  // frame after or another test.
  FightAllocations::Touched();
  fights.Add(9);
  fights.Add(2);
  ASSERT_EQ(fights.fights().size(), 1u);
  EXPECT_EQ(fights.fights()[0].frames, 40);
  EXPECT_EQ(fights.fights()[0].allocating, 1);
  EXPECT_EQ(fights.fights()[0].allocations, 2);
}

TEST(ClientFightAllocations, TheLineTellsEachFightPlayed) {
  size_t at = 0;
  // Frames 1 to 3 are the first fight, with 2 and 3 counted; 5 and 6 are a scene with no play,
  // which gets no line; 8 begins the second fight and 9 is its one counted frame.
  const bool on[] = {true, true, true, true, false, true, true, false, true, true};
  const int64_t stretch[] = {0, 1, 1, 1, 0, 0, 0, 0, 2, 2};
  FightAllocations fights([&] { return on[at]; }, [&] { return stretch[at]; });
  for (; at < std::size(on); ++at) fights.Add(at == 2 ? 7 : 0);
  const std::vector<std::string> lines = DescribeFights(fights, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "fight 1: 1 of 2 frames of its play allocate (7 allocations)");
  EXPECT_EQ(lines[1], "fight 2: 0 of 1 frames of its play allocate (0 allocations)");
  // A program that counts none tells no number of allocating frames.
  const std::vector<std::string> uncounted = DescribeFights(fights, false);
  ASSERT_EQ(uncounted.size(), 2u);
  // Only the start is compared, as the reason at the end of the line depends on the build.
  EXPECT_EQ(uncounted[1].rfind("fight 2: 1 frames of its play, their allocations not counted ", 0), 0u) << uncounted[1];
}

}  // namespace
}  // namespace client
