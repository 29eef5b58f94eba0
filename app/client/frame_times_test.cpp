/*
 * Feeds FrameTimes short hand-made runs and one of a thousand frames, then checks the figures and
 * the text made from them. The histogram's percentile is held against ExactP99, which sorts every
 * time, and the slowest list against a plain sorted vector replayed beside it. The namers capture
 * local variables by reference, so each test sets the frame number or screen before it calls Add,
 * and a kept name shows when it was asked for.
 */
#include "frame_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace client {
namespace {

// The nearest-rank 99th percentile of a plain copy, for comparison.
double ExactP99(std::vector<double> ms) {
  // The vector is taken by value, so sorting leaves the caller's frames in their order.
  std::sort(ms.begin(), ms.end());
  // Integer form of rounding 0.99 n up: 10 frames give 1089 / 100 = 10, the slowest, and 1000 give
  // 990. The list must not be empty, as rank would be 0 and the index below would wrap.
  const size_t rank = (ms.size() * 99 + 99) / 100;
  return ms[rank - 1];
}

TEST(ClientFrameTimes, MeanP99AndTheWorstFrameWithItsScreen) {
  struct Row {
    const char* name;
    std::vector<double> ms;
    double mean;
    double worst;
    int worst_frame;
  } rows[] = {
      {"one frame", {2.5}, 2.5, 2.5, 1},
      {"a spike among steady frames", {0.2, 0.2, 0.2, 13.0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}, 1.48, 13.0, 4},
      {"the first of equal worst frames is kept", {1, 3, 3, 2}, 2.25, 3, 2},
      {"free frames", {0, 0, 0}, 0, 0, 1},
      {"a clock that stepped back counts as free", {1, -4, 1}, 2.0 / 3, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int frame = 0;
    int asked = 0;
    FrameTimes times([&] {
      ++asked;
      return "screen " + std::to_string(frame);
    });
    for (double ms : row.ms) {
      // Counted before Add, so the name the namer returns carries the same 1-based number that
      // FrameTimes gives the frame.
      ++frame;
      times.Add(ms);
    }
    EXPECT_EQ(times.frames(), static_cast<int>(row.ms.size()));
    EXPECT_NEAR(times.meanMs(), row.mean, 1e-9);
    EXPECT_DOUBLE_EQ(times.worstMs(), row.worst);
    EXPECT_EQ(times.worstFrame(), row.worst_frame);
    EXPECT_EQ(times.worstScreen(), "screen " + std::to_string(row.worst_frame));
    EXPECT_LE(asked, frame) << "the screen is named only for a new worst frame";
    // Add counts a negative time as 0, so the exact percentile needs the same clamp to be
    // comparable.
    std::vector<double> clamped = row.ms;
    for (double& v : clamped) v = std::max(v, 0.0);
    const double exact = ExactP99(clamped);
    // The slack allows for rounding in the logarithm and the power. Above, the estimate may be one
    // 1 % step high, or up to 1e-4 ms where the time falls in the first bucket, as in the row of
    // free frames.
    EXPECT_GE(times.p99Ms(), exact * (1 - 1e-9));
    EXPECT_LE(times.p99Ms(), std::max(exact * 1.01, 1e-4));
    EXPECT_LE(times.p99Ms(), times.worstMs());
  }
}

TEST(ClientFrameTimes, P99OfAThousandFramesSkipsTheTenWorst) {
  // 990 frames of 0.1..1 ms, 10 spikes of 20..29 ms: the 99th percentile is the
  // slowest ordinary frame (the first), not a spike.
  std::vector<double> ms;
  // 37 shares no factor with 990, so the remainders visit 0 to 989 once each: the times are evenly
  // spaced but shuffled, and the slowest, 1.0, comes at i = 0.
  for (int i = 0; i < 990; ++i) ms.push_back(1.0 - 0.9 * ((i * 37) % 990) / 989.0);
  // Inserted from front to back, so no later spike shifts an earlier one: they end at indices 50,
  // 140, up to 860, which are frames 51 to 861.
  for (int i = 0; i < 10; ++i) ms.insert(ms.begin() + 50 + i * 90, 20.0 + i);
  int asked = 0;
  std::string shown = "town";
  FrameTimes times([&] {
    ++asked;
    return shown;
  });
  for (size_t i = 0; i < ms.size(); ++i) {
    // Index 860 holds the 29 ms spike, so the screen changes just before the worst frame is added,
    // and the other spikes keep "town".
    if (i == 50 + 9 * 90) shown = "mailbox";
    times.Add(ms[i]);
  }
  EXPECT_NEAR(times.p99Ms(), 1.0, 0.01);
  EXPECT_GE(times.p99Ms(), ExactP99(ms) * (1 - 1e-9));
  EXPECT_DOUBLE_EQ(times.worstMs(), 29.0);
  EXPECT_EQ(times.worstScreen(), "mailbox");
  // The screen is asked for each frame that joined the slowest five so far, and for no other.
  int joined = 0;
  std::vector<double> kept;
  for (double v : ms) {
    // The size test comes first, so back() is not called on an empty list. The strict comparison
    // matches Add, where an equal time does not join a full list.
    if (kept.size() < FrameTimes::kSlowest || v > kept.back()) {
      ++joined;
      kept.push_back(v);
      std::sort(kept.begin(), kept.end(), std::greater<>());
      if (kept.size() > FrameTimes::kSlowest) kept.pop_back();
    }
  }
  EXPECT_EQ(asked, joined);
  EXPECT_LT(asked, 60);
  ASSERT_EQ(times.slowestCount(), FrameTimes::kSlowest);
  for (int i = 0; i < FrameTimes::kSlowest; ++i) {
    EXPECT_DOUBLE_EQ(times.slowest(i).ms, 29.0 - i);
    // The i-th slowest is spike 9 - i: the 29 ms one is frame 861 and the 25 ms one is frame 501.
    EXPECT_EQ(times.slowest(i).frame, 51 + (9 - i) * 90);
    EXPECT_EQ(times.slowest(i).screen, i == 0 ? "mailbox" : "town");
  }
  double sum = 0;
  for (double v : ms) sum += v;
  EXPECT_NEAR(times.meanMs(), sum / 1000, 1e-9);
}

TEST(ClientFrameTimes, NothingMeasuredReadsAsZero) {
  FrameTimes times;
  EXPECT_EQ(times.frames(), 0);
  EXPECT_EQ(times.meanMs(), 0);
  EXPECT_EQ(times.p99Ms(), 0);
  EXPECT_EQ(times.worstFrame(), 0);
  // With no frames the worst frame's parenthesis is left out, and the default reading and shares
  // add nothing after the peak.
  EXPECT_EQ(Describe(times, 12.5), "frames 0, main thread CPU a frame: mean 0.000 ms, p99 0.000 ms, worst 0.000 ms; "
                                   "peak resident memory 12.5 MB");
}

TEST(ClientFrameTimes, TheLineNamesTheWorstFramesScreen) {
  // A namer that returns an empty string reads as "no screen", just as having no namer does.
  FrameTimes times([] { return std::string(); });
  times.Add(0.5);
  EXPECT_EQ(Describe(times, 3), "frames 1, main thread CPU a frame: mean 0.500 ms, p99 0.500 ms, worst 0.500 ms "
                                "(frame 1, on no screen); peak resident memory 3.0 MB");
  FrameTimes named([] { return std::string("panels/TownPanel"); });
  named.Add(1.25);
  EXPECT_NE(Describe(named, 3).find("worst 1.250 ms (frame 1, on panels/TownPanel)"), std::string::npos);
  constexpr double kMb = 1 << 20;
  const std::string split = Describe(named, 64.8, {28.3 * kMb, 36.5 * kMb});
  EXPECT_TRUE(split.ends_with("; peak resident memory 64.8 MB (now 28.3 MB anonymous, 36.5 MB file-backed)")) << split;
  // The looks' share is what remains of the peak: 30 - 24.25 = 5.75. Both figures lie exactly
  // halfway and print with the even last digit, 24.2 and 5.8.
  EXPECT_TRUE(Describe(named, 30, {}, {24.25, 0.5})
                  .ends_with("; peak resident memory 30.0 MB; of the peak, the game's 24.2 MB and the harness's looks' "
                             "5.8 MB (0.5 MB of it kept in their caches)"));
}

TEST(ClientFrameTimes, TheSlowestFramesAreListedSlowestFirst) {
  struct Row {
    const char* name;
    std::vector<double> ms;
    std::string line;
  } rows[] = {
      {"nothing measured", {}, ""},
      {"fewer frames than places", {0.5, 2, 1}, "slowest frames: 2.000 ms (frame 2, on s2), 1.000 ms (frame 3, on s3), "
                                                "0.500 ms (frame 1, on s1)"},
      {"a later frame of the same time stays behind", {1, 1, 1, 1, 1, 1},
       "slowest frames: 1.000 ms (frame 1, on s1), 1.000 ms (frame 2, on s2), 1.000 ms (frame 3, on s3), "
       "1.000 ms (frame 4, on s4), 1.000 ms (frame 5, on s5)"},
      {"slower frames push the quickest out", {3, 0.1, 0.2, 0.3, 0.4, 5, 0.05, 4, 0.25},
       "slowest frames: 5.000 ms (frame 6, on s6), 4.000 ms (frame 8, on s8), 3.000 ms (frame 1, on s1), "
       "0.400 ms (frame 5, on s5), 0.300 ms (frame 4, on s4)"},
      {"a stepped-back clock counts as free", {-1, 0.5}, "slowest frames: 0.500 ms (frame 2, on s2), "
                                                         "0.000 ms (frame 1, on s1)"},
  };
  // In the row that pushes frames out, the 5 drops 0.1 and the 4 drops 0.2, while 0.05 and 0.25
  // are each no slower than the last one kept and never enter.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int frame = 0;
    FrameTimes times([&] { return "s" + std::to_string(frame); });
    for (double ms : row.ms) {
      ++frame;
      times.Add(ms);
    }
    EXPECT_EQ(DescribeSlowest(times), row.line);
    if (!row.ms.empty()) {
      EXPECT_EQ(times.slowest(0).frame, times.worstFrame());
      EXPECT_EQ(times.slowest(0).screen, times.worstScreen());
    }
  }
  FrameTimes unnamed;
  unnamed.Add(0.25);
  EXPECT_EQ(DescribeSlowest(unnamed), "slowest frames: 0.250 ms (frame 1, on no screen)");
}
}  // namespace
}  // namespace client
