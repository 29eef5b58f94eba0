#include "box_sieve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace client {
namespace {

// Whether the two boxes' edges meet or cross, as the looks ask it.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
  return a.x <= b.xMax() && a.xMax() >= b.x && a.y <= b.yMax() && a.yMax() >= b.y;
}

std::vector<size_t> Given(const BoxSieve& sieve, const engine::Rect& box, size_t below) {
  std::vector<size_t> out;
  sieve.Meeting(box, below, [&](size_t i) {
    out.push_back(i);
    return false;
  });
  return out;
}

// Every box among the first `below` that meets the asked one is given, each once, in rising order.
void ExpectEveryMeetingGiven(const std::vector<engine::Rect>& boxes, const BoxSieve& sieve, const engine::Rect& box,
                             size_t below, const char* what) {
  const std::vector<size_t> given = Given(sieve, box, below);
  for (size_t k = 1; k < given.size(); ++k) ASSERT_LT(given[k - 1], given[k]) << what;
  for (size_t i : given) ASSERT_LT(i, std::min(below, boxes.size())) << what;
  for (size_t i = 0; i < std::min(below, boxes.size()); ++i) {
    if (!Meet(boxes[i], box)) continue;
    EXPECT_TRUE(std::binary_search(given.begin(), given.end(), i))
        << what << ": box " << i << " (" << boxes[i].x << ", " << boxes[i].y << ", " << boxes[i].width << " x "
        << boxes[i].height << ") meets the asked one and is not given";
  }
}

TEST(BoxSieveTest, GivesEveryBoxThatMeetsTheAskedOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::vector<engine::Rect> boxes = {
      {0, 0, 1136, 640},      // the screen's backdrop
      {100, 100, 50, 30},     // a small icon
      {150, 130, 40, 20},     // touching the icon's top right corner
      {900, 500, 100, 100},   // far off
      {400, 300, 0, 0},       // a point
      {700, 200, -60, -40},   // a box of a negative size: from 640,160 to 700,200
      {nan, 10, 20, 20},      // not a number
      {20, 20, inf, 10},      // endless
      {-5000, -5000, 10, 10}, // far off the screen
  };
  BoxSieve sieve;
  sieve.Take(boxes);
  const struct {
    const char* what;
    engine::Rect box;
    std::vector<size_t> atLeast;
  } rows[] = {
      {"inside the icon", {110, 110, 5, 5}, {0, 1, 6, 7}},
      {"on the corner the two share", {150, 130, 0, 0}, {0, 1, 2, 6, 7}},
      {"on the point", {400, 300, 0, 0}, {0, 4, 6, 7}},
      {"across the negative box", {630, 150, 80, 100}, {0, 5, 6, 7}},
      {"asked with a negative size", {1000, 600, -50, -50}, {0, 3, 6, 7}},
      {"far off the screen", {-4995, -4995, 1, 1}, {6, 8}},
      {"past every box", {1e7f, 1e7f, 5, 5}, {6}},
      {"asked with an edge not a number", {nan, 0, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& r : rows) {
    const std::vector<size_t> given = Given(sieve, r.box, boxes.size());
    for (size_t i : r.atLeast) EXPECT_TRUE(std::binary_search(given.begin(), given.end(), i)) << r.what << ": " << i;
    ExpectEveryMeetingGiven(boxes, sieve, r.box, boxes.size(), r.what);
  }
  // Only those below the bound, and none after the one that stops it.
  EXPECT_EQ(Given(sieve, {110, 110, 5, 5}, 2), (std::vector<size_t>{0, 1}));
  std::vector<size_t> upTo;
  sieve.Meeting({110, 110, 5, 5}, boxes.size(), [&](size_t i) {
    upTo.push_back(i);
    return i == 1;
  });
  EXPECT_EQ(upTo, (std::vector<size_t>{0, 1}));
}

// Screens of many boxes, laid at random on a grid of pixels and halves (so that edges touch),
// asked of at random with random bounds: what a look would find by asking every box is given.
TEST(BoxSieveTest, GivesWhatAskingEveryBoxFindsOnRandomScreens) {
  std::mt19937 random(7);
  auto at = [&](int span) { return static_cast<float>(std::uniform_int_distribution<int>(0, span)(random)) * 0.5f; };
  BoxSieve sieve;
  for (int screen = 0; screen < 40; ++screen) {
    std::vector<engine::Rect> boxes;
    const int count = std::uniform_int_distribution<int>(0, 300)(random);
    for (int i = 0; i < count; ++i) {
      const bool big = i % 17 == 0;
      boxes.push_back({at(2272) - 200, at(1280) - 100, at(big ? 2000 : 200), at(big ? 1000 : 120)});
    }
    sieve.Take(boxes);
    for (int ask = 0; ask < 200; ++ask) {
      const engine::Rect box{at(2272) - 200, at(1280) - 100, at(400), at(100)};
      const size_t below = std::uniform_int_distribution<size_t>(0, boxes.size() + 2)(random);
      ExpectEveryMeetingGiven(boxes, sieve, box, below, "a random screen");
      if (HasFailure()) return;
    }
  }
}

// What it is for: a small box far from most of a screen's is given few of them.
TEST(BoxSieveTest, LeavesOutTheBoxesFarFromTheAskedOne) {
  std::vector<engine::Rect> boxes;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 20; ++col) boxes.push_back({col * 56.0f, row * 64.0f, 40, 40});
  BoxSieve sieve;
  sieve.Take(boxes);
  const std::vector<size_t> given = Given(sieve, {5, 5, 10, 10}, boxes.size());
  EXPECT_EQ(given.front(), 0u);
  EXPECT_LE(given.size(), 4u);
}

}  // namespace
}  // namespace client
