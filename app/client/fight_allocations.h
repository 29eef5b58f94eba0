#pragma once
// The fights of a run, one after another, as a player would watch them: for each fight played,
// its frames of play and how many of those allocated, how often. A fight's play allocates
// nothing; a frame that does shows here.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "thread_counts.h"

namespace client {

class FightAllocations {
 public:
  // Whether a fight's scene is on (from its making to the fight's end), and which stretch of play
  // it is in: 0 for none, another number for each stretch (a wave's sections played, from its
  // cards made and brought in to the rules' answer that it is over). Asked after each frame. A
  // fight is told from its first stretch on: a scene made and left with no play is no fight
  // played. A frame is of play when it began and ended in one stretch: the frame a stretch
  // begins in is the set-up's (the cards' coming in), one where a wave ends (and the next may
  // come in) is not play either.
  FightAllocations(std::function<bool()> in_fight, std::function<int64_t()> play_stretch)
      : in_fight_(std::move(in_fight)), play_stretch_(std::move(play_stretch)) {}

  // A frame in which the game (not the harness's looks) made `allocations`.
  void Add(int64_t allocations);
  // The scripted player touched the screen in this frame: the frame is the touch's (its delivery
  // and what the tap starts), not the fight's own play.
  static void Touched() { touched_ = true; }

  struct Fight {
    int frames = 0;  // of play
    int allocating = 0;  // of those
    int64_t allocations = 0;
  };
  const std::vector<Fight>& fights() const { return fights_; }

 private:
  std::function<bool()> in_fight_;
  std::function<int64_t()> play_stretch_;
  std::vector<Fight> fights_;
  bool on_ = false;      // a fight's scene is on
  bool played_ = false;  // and its play began
  int64_t stretch_ = 0;  // after the frame before
  static inline bool touched_ = false;
};
// "fight N: A of F frames of its play allocate (K allocations)", a line a fight played; where the
// program counts no allocations, "fight N: F frames of its play, their allocations not counted ..."
// (a zero would read as none made).
std::vector<std::string> DescribeFights(const FightAllocations& fights, bool counted = AllocationsCounted());

}  // namespace client
