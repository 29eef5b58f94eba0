#include "engine/alpha_mask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace engine {
namespace {

// Kept as runs, a mask counts every block as the mask itself does: blocks inside, across its
// edges and past them, over rows clear, solid, alternating a pixel at a time and with runs
// longer than a byte's worth.
TEST(AlphaRunsTest, CountsEveryBlockAsTheMaskDoes) {
  constexpr int w = 300, h = 40;
  AlphaMask mask(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool solid = y < 4 ? false                                // clear rows
                         : y < 8 ? true                               // solid rows
                         : y < 12 ? (x % 2 == 0)                      // a pixel at a time
                         : y < 16 ? (x >= 3 && x < 290)               // one long run
                         : ((x * 7 + y * 13) % 23) < 11;              // mixed
      if (solid) mask.Set(x, y);
    }
  }
  const AlphaRuns runs(mask);
  EXPECT_EQ(runs.width(), w);
  EXPECT_EQ(runs.height(), h);
  struct Block {
    int x, y, w, h;
  };
  const Block blocks[] = {{0, 0, w, h},   {5, 5, 10, 10},   {-20, -3, 40, 9}, {280, 30, 50, 50},
                          {0, 8, 1, 4},   {1, 8, 1, 4},     {3, 12, 287, 4},  {2, 12, 289, 4},
                          {150, 20, 0, 5}, {w, 0, 10, 10},  {-5, h, 10, 10},  {128, 16, 129, 24}};
  for (const Block& b : blocks) {
    EXPECT_EQ(runs.Count(b.x, b.y, b.w, b.h), mask.Count(b.x, b.y, b.w, b.h)) << b.x << "," << b.y << " " << b.w << "x" << b.h;
    EXPECT_EQ(runs.Inside(b.x, b.y, b.w, b.h), mask.Inside(b.x, b.y, b.w, b.h));
  }
  // A mask of an atlas's few shapes costs a fraction of its bits.
  AlphaMask atlas(1024, 1024);
  for (int y = 100; y < 300; ++y)
    for (int x = 50; x < 900; ++x) atlas.Set(x, y);
  EXPECT_LT(AlphaRuns(atlas).bytes() * 8, atlas.bytes());
}

// Read a word at a time, the runs hold every pixel as the mask does: at the edges of its words,
// on rows of a word's width and odd ones, solid to the end of a row, one pixel and none at all.
TEST(AlphaRunsTest, HoldEveryPixelOfRowsOfEveryWidth) {
  struct Row {
    const char* name;
    bool (*solid)(int x, int w);
  };
  const Row rows[] = {
      {"clear", [](int, int) { return false; }},
      {"solid", [](int, int) { return true; }},
      {"a pixel at a time", [](int x, int) { return x % 2 == 1; }},
      {"solid from a word's edge on", [](int x, int) { return x >= 64; }},
      {"solid up to a word's edge", [](int x, int) { return x < 64; }},
      {"a run across a word's edge", [](int x, int) { return x >= 60 && x < 70; }},
      {"the last pixel alone", [](int x, int w) { return x == w - 1; }},
      {"the first pixel alone", [](int x, int) { return x == 0; }},
      {"a word clear between solid ones", [](int x, int) { return x < 64 || x >= 128; }},
      {"mixed", [](int x, int) { return ((x * 7) % 23) < 11; }},
  };
  for (const int w : {0, 1, 2, 63, 64, 65, 127, 128, 129, 200, 1000}) {
    const int h = static_cast<int>(std::size(rows));
    AlphaMask mask(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (rows[y].solid(x, w)) mask.Set(x, y);
    const AlphaRuns runs(mask);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(runs.Count(x, y, 1, 1), mask.Get(x, y) ? 1u : 0u) << rows[y].name << ", width " << w << ", at " << x;
      EXPECT_EQ(runs.Count(0, y, w, 1), mask.Count(0, y, w, 1)) << rows[y].name << ", width " << w;
      EXPECT_EQ(runs.Count(-3, y, w + 6, 1), mask.Count(0, y, w, 1)) << rows[y].name << ", width " << w;
    }
  }
}

}  // namespace
}  // namespace engine
