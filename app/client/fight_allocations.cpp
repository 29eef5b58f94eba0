/*
 * Splits a run's frames into fights and tallies each fight's frames of play and the allocations in
 * them. Add compares the stretch now with the one kept from the call before and adds to the last
 * fight; DescribeFights turns the tallies into lines.
 */
#include "fight_allocations.h"

#include <cstdio>

namespace client {

void FightAllocations::Add(int64_t allocations) {
  const bool on = in_fight_ && in_fight_();
  const int64_t now = on && play_stretch_ ? play_stretch_() : 0;
  // Both exchanges come before the returns, so a frame outside a fight still sets the stretch to 0
  // and uses up a pending touch.
  const int64_t before = std::exchange(stretch_, now);
  const bool touched = std::exchange(touched_, false);
  if (!on) {
    on_ = played_ = false;
    return;
  }
  on_ = true;
  if (now == 0) return;
  // played_ falls only when the scene goes off, so stretches 1, 0, 2 within one scene stay one
  // fight.
  if (!played_) {
    fights_.emplace_back();
    played_ = true;
  }
  if (now != before || touched) return;
  Fight& fight = fights_.back();
  ++fight.frames;
  if (allocations > 0) {
    ++fight.allocating;
    fight.allocations += allocations;
  }
}

namespace {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CLIENT_UNDER_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define CLIENT_UNDER_THREAD_SANITIZER 1
#endif
#if defined(CLIENT_UNDER_THREAD_SANITIZER)
constexpr const char* kNotCountedWhy = "under the thread sanitizer";
#else
constexpr const char* kNotCountedWhy = "by this program";
#endif
}  // namespace

std::vector<std::string> DescribeFights(const FightAllocations& fights, bool counted) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < fights.fights().size(); ++i) {
    const FightAllocations::Fight& f = fights.fights()[i];
    char line[160];
    if (counted)
      std::snprintf(line, sizeof line, "fight %zu: %d of %d frames of its play allocate (%lld allocations)", i + 1,
                    f.allocating, f.frames, static_cast<long long>(f.allocations));
    else
      std::snprintf(line, sizeof line, "fight %zu: %d frames of its play, their allocations not counted %s", i + 1,
                    f.frames, kNotCountedWhy);
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace client
