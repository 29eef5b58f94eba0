/*
 * Looks up card colours by level and loads the battle's art settings from JSON, ahead of need on a
 * background job when asked. LoadFile hands the text to LoadText, which replaces the settings only
 * after the whole text was read. ReadAhead leaves its future in Ahead(); the first Instance()
 * takes it if it is done, else reads the file itself, and sets Asked() so that no read ahead
 * starts afterwards. ForWorker shares the waiting future or wraps a copy of the finished art.
 */
#include "battle_view/battle_art.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/background_jobs.h"
#include "engine/debug.h"

const std::string& BattleArt::ColourName(int colorLevel) const {
  if (colorLevel >= 1 && colorLevel <= static_cast<int>(colour_names.size())) return colour_names[colorLevel - 1];
  return colour_names.front();
}

engine::Color BattleArt::FrameColour(int colorLevel) const {
  // Unlike colour_names, this list may be left empty by the file, and then there is no first entry
  // to fall back on.
  if (frame_colours.empty()) return engine::Color::white();
  const bool known = colorLevel >= 1 && colorLevel <= static_cast<int>(frame_colours.size());
  const std::array<int, 3>& c = frame_colours[known ? static_cast<size_t>(colorLevel - 1) : 0];
  auto unit = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
  return engine::Color(unit(c[0]), unit(c[1]), unit(c[2]), 1);
}

bool BattleArt::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Debug::LogError("battle art: cannot read " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str());
}

bool BattleArt::LoadText(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Debug::LogError("battle art: not a JSON object");
    return false;
  }
  // Works on a copy, so a wrong type halfway through leaves the current settings whole; a key that
  // is absent keeps its present value.
  BattleArt read = *this;
  try {
    read.card_prefab = j.value("card_prefab", read.card_prefab);
    read.dead_card_prefab = j.value("dead_card_prefab", read.dead_card_prefab);
    if (j.contains("colour_names")) read.colour_names = j.at("colour_names").get<std::vector<std::string>>();
    // ColourName falls back on front(), which needs at least one entry.
    if (read.colour_names.empty()) read.colour_names = {"White"};
    if (j.contains("frame_colours"))
      read.frame_colours = j.at("frame_colours").get<std::vector<std::array<int, 3>>>();
    if (j.contains("card_collider")) read.card_collider = j.at("card_collider").get<std::array<float, 3>>();
    if (j.contains("death_durations")) {
      const auto& d = j.at("death_durations");
      read.death_normal = d.value("normal", read.death_normal);
      read.death_boss = d.value("boss", read.death_boss);
      read.death_final = d.value("final", read.death_final);
    }
    if (j.contains("dead_clip")) {
      read.dead_clip = j.at("dead_clip").value("name", read.dead_clip);
      read.dead_clip_length = j.at("dead_clip").value("length", read.dead_clip_length);
    }
    read.moral_bar_seconds = j.value("moral_bar_seconds", read.moral_bar_seconds);
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogError(std::string("battle art: ") + e.what());
    return false;
  }
  *this = std::move(read);
  return true;
}

namespace {

std::string ShippedFile() { return std::string(BATTLE_VIEW_DATA_DIR) + "/battle_art.json"; }

std::optional<std::shared_future<BattleArt>>& Ahead() {
  static std::optional<std::shared_future<BattleArt>> ahead;
  return ahead;
}

bool& Asked() {
  static bool asked = false;
  return asked;
}

}  // namespace

void BattleArt::ReadAhead() {
  if (Asked() || Ahead()) return;
  auto promise = std::make_shared<std::promise<BattleArt>>();
  // Stored before the job starts, so a second call sees it and returns. The job fulfils the
  // promise even when the file cannot be read, with the defaults, so a waiting reader still gets a
  // value.
  Ahead() = promise->get_future().share();
  engine::BackgroundJobs::Run([promise]() -> engine::BackgroundJobs::Result {
    BattleArt a;
    a.LoadFile(ShippedFile());
    promise->set_value(std::move(a));
    return {};
  });
}

BattleArt& BattleArt::Instance() {
  static BattleArt art = [] {
    Asked() = true;
    // The exchange empties Ahead(), so later ForWorker calls take the copy of this instance
    // instead.
    if (std::optional<std::shared_future<BattleArt>> ahead = std::exchange(Ahead(), std::nullopt))
      if (ahead->wait_for(std::chrono::seconds(0)) == std::future_status::ready) return ahead->get();
    BattleArt a;
    a.LoadFile(ShippedFile());
    return a;
  }();
  return art;
}

std::shared_future<BattleArt> BattleArt::ForWorker() {
  ReadAhead();
  if (Ahead()) return *Ahead();
  // Instance() has run already, so a future that is ready at once carries a copy; later changes to
  // the instance do not reach it.
  std::promise<BattleArt> made;
  made.set_value(Instance());
  return made.get_future().share();
}
