#pragma once
// The art the battle is timed by: card prefabs and their colour names, the
// frames' colours, the card collider, the death card's durations and clip and
// the anger bar's run.
// Read from "battle_art.json" in the shipped data; a missing or broken file
// logs an error and leaves the defaults below.
#include <array>
#include <future>
#include <string>
#include <vector>

#include "engine/math.h"

struct BattleArt {
  std::string card_prefab = "card/BattleCard";
  std::string dead_card_prefab = "card/BattleCardDead";
  std::vector<std::string> colour_names = {"White", "Green", "Blue", "Purple", "Gold"};
  // The frame's colour of each colour level 1..5, as 0..255 red, green, blue.
  std::vector<std::array<int, 3>> frame_colours = {
      {225, 225, 225}, {70, 175, 80}, {60, 120, 215}, {155, 80, 200}, {235, 170, 40}};
  std::array<float, 3> card_collider = {1.9f, 2.6f, 0.1f};
  float death_normal = 0.6f;
  float death_boss = 0.9f;
  float death_final = 1.2f;
  std::string dead_clip = "cardroot_death";
  float dead_clip_length = 0.6f;
  float moral_bar_seconds = 0.3f;

  // The colour name of a colour level 1..5; "White" for any other.
  const std::string& ColourName(int colorLevel) const;
  // The frame's colour of a colour level; the first level's for any other.
  engine::Color FrameColour(int colorLevel) const;

  // Reads the file; false (defaults kept, error logged) when it cannot be read.
  bool LoadFile(const std::string& path);
  bool LoadText(const std::string& text);

  static BattleArt& Instance();
  // Reads the shipped file on the worker, for the first Instance() to take when done (one still
  // reading then is not waited for). Nothing once Instance() has been asked.
  static void ReadAhead();
  // The art for a job on the worker, as Instance() finds it: the read ahead's, started if need be,
  // or a copy of the one read already.
  static std::shared_future<BattleArt> ForWorker();
};
