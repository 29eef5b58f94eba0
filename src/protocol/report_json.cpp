/*
 * Converts a JSON fight report into a PBFight record, tolerating bad values as long as the top
 * level is an object. JsonTextToPB parses text and passes the result to JsonToPB, which reads the
 * map id, the commands and then the two sides. One ReportReader goes by reference through the
 * helpers; its accessors return the value, or 0 or null, and note the path of what they could not
 * use. The notes become a single warning, so LogProblems has to come after the last read.
 */
#include "protocol/report_json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/debug.h"
#include "protocol/wire.h"

namespace {

using nlohmann::json;

constexpr const char* kLogPrefix = "fight report: ";
// Enough of the list to find the fault; the count says how many more there were.
constexpr size_t kProblemsListed = 8;

// Gives a value only for a JSON integer within the int32 range. The unsigned case comes first
// because is_number_integer is true for unsigned values too, and reading a huge one as int64_t
// would wrap. Floating-point numbers match neither branch, so 6.0 is refused although it is whole.
std::optional<int32_t> AsInt32(const json& value) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(u);
  } else if (value.is_number_integer()) {
    const auto i = value.get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(i);
    }
  }
  return std::nullopt;
}

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
// An empty path stands for the report itself: the key MapID gives "MapID", while adviser under
// square.src gives "square.src.adviser".
std::string Key(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

// Reads values by path and keeps a list of those that were missing or of another type.
class ReportReader {
 public:
  // The member `key` of `object` when it holds a JSON value of type `wanted`, else null (noted).
  const json* Member(const json& object, const char* key, const std::string& path, json::value_t wanted,
                     const char* otherwise) {
    const json* value = Find(object, key, path);
    // A null value was already noted as missing by Find, so it passes through without a second
    // note. Comparing the exact type suits objects and arrays; numbers have several JSON types and
    // go through Int.
    if (value != nullptr && value->type() != wanted) {
      Note(Key(path, key), otherwise);
      return nullptr;
    }
    return value;
  }

  const json* Object(const json& object, const char* key, const std::string& path) {
    return Member(object, key, path, json::value_t::object, "not an object");
  }

  const json* Array(const json& object, const char* key, const std::string& path) {
    return Member(object, key, path, json::value_t::array, "not an array");
  }

  int32_t Int(const json& object, const char* key, const std::string& path) {
    const json* value = Find(object, key, path);
    return value == nullptr ? 0 : Int(*value, Key(path, key));
  }

  int32_t Int(const json& value, const std::string& path) {
    if (auto number = AsInt32(value)) return *number;
    Note(path, "not a 32-bit integer");
    return 0;
  }

  int32_t Flag(const json& object, const char* key, const std::string& path) {
    const json* value = Find(object, key, path);
    if (value == nullptr) return 0;
    // The number 1 is not taken for true; it is noted and read as 0.
    if (!value->is_boolean()) {
      Note(Key(path, key), "not true or false");
      return 0;
    }
    return value->get<bool>() ? 1 : 0;
  }

  void Note(std::string path, const char* what) { problems_.push_back(std::move(path) + " " + what); }

  void LogProblems() const {
    if (problems_.empty()) return;
    std::string text = std::string(kLogPrefix) + std::to_string(problems_.size()) +
                       " value(s) read as 0 or left out:";
    for (size_t i = 0; i < problems_.size() && i < kProblemsListed; ++i) text += " " + problems_[i] + ";";
    // With 20 problems the text starts with the count 20, lists the first eight and ends in dots.
    if (problems_.size() > kProblemsListed) text += " ...";
    engine::Debug::LogWarning(text);
  }

 private:
  // The returned pointer refers into the caller's JSON, so it is valid only while that document
  // lives unchanged.
  const json* Find(const json& object, const char* key, const std::string& path) {
    const auto it = object.find(key);
    if (it == object.end()) {
      Note(Key(path, key), "missing");
      return nullptr;
    }
    return &*it;
  }

  std::vector<std::string> problems_;
};

// Codes 1 to 9 name their action; any other code is None.
module_report::ActionID getActionId(int value) {
  return value >= module_report::Attack && value <= module_report::BuffRemoved
             ? static_cast<module_report::ActionID>(value)
             : module_report::None;
}

void ReadCmdUnit(ReportReader& read, const json& element, const std::string& path,
                 module_report::PBCmdUnit& unit) {
  // Reads position j, or 0 when the array is too short. It makes no note of the gap; the loop
  // below does that.
  auto at = [&](size_t j) { return j < element.size() ? read.Int(element[j], Index(path, j)) : 0; };
  // For [5, 1] this notes positions 2 to 5 as missing, including the parameter list.
  for (size_t j = element.size(); j < 6; ++j) read.Note(Index(path, j), "missing");
  // Positions past the sixth carry nothing the record holds.
  unit.set_cmdid(at(0));
  unit.set_roundid(at(1));
  unit.set_precmdid(at(2));
  unit.set_heroindex(at(3));
  unit.set_actionid(getActionId(at(4)));
  // The missing parameter list has been noted above, so the unit just keeps an empty one.
  if (element.size() <= 5) return;
  const json& params = element[5];
  const std::string params_path = Index(path, 5);
  if (!params.is_array()) {
    read.Note(params_path, "not an array");
    return;
  }
  // An unreadable value still takes its place, so later values keep their positions.
  for (size_t k = 0; k < params.size(); ++k) unit.add_params(read.Int(params[k], Index(params_path, k)));
}

void ReadHero(ReportReader& read, const json& h, const std::string& path, int32_t side_type,
              module_report::PBHero& hero) {
  // The side comes from the square being read, not from the hero's JSON.
  hero.set_hero_square(side_type);
  hero.set_hero_index(read.Int(h, "hero_index", path));
  hero.set_hero_id(read.Int(h, "hero_id", path));
  hero.set_square_point(read.Int(h, "square_point", path));
  hero.set_hero_level(read.Int(h, "hero_level", path));
  hero.set_morale(read.Int(h, "morale", path));
  hero.set_army_count(read.Int(h, "army_count", path));
  hero.set_army_max(read.Int(h, "army_count_max", path));
}

// `side` null: the side's values are all 0 and it has no heroes.
void ReadSquare(ReportReader& read, const json* side, const std::string& path, int32_t side_type,
                module_report::PBSquare& square) {
  // Set before anything can return, so that even an absent side tells which one it is.
  square.set_type(side_type);
  if (side == nullptr) {
    protocol::NormalizeDefaults(square);  // the other required values set to 0
    return;
  }
  square.set_adviser(read.Int(*side, "adviser", path));
  square.set_isplayer(read.Flag(*side, "is_player", path));
  square.set_level(read.Int(*side, "level", path));
  square.set_other(read.Int(*side, "other_parame", path));
  square.set_skin(read.Int(*side, "skin", path));
  const json* heroes = read.Array(*side, "hero", path);
  // Array has noted the problem; the square keeps its values and has no heroes.
  if (heroes == nullptr) return;
  const std::string heroes_path = Key(path, "hero");
  for (size_t i = 0; i < heroes->size(); ++i) {
    const json& h = (*heroes)[i];
    if (!h.is_object()) {
      read.Note(Index(heroes_path, i), "not an object");
      continue;
    }
    // add_hero runs only after the object check, so a skipped element leaves no blank hero. The
    // path uses the JSON position, which can be higher than the hero's position in the record.
    ReadHero(read, h, Index(heroes_path, i), side_type, *square.add_hero());
  }
}

}  // namespace

std::optional<module_report::PBFight> DataReport::JsonToPB(const json& jsonFight) {
  if (!jsonFight.is_object()) {
    engine::Debug::LogError(std::string(kLogPrefix) + "expected a JSON object, got " + jsonFight.type_name());
    return std::nullopt;
  }
  ReportReader read;
  module_report::PBFight fight;
  fight.set_mapid(read.Int(jsonFight, "MapID", ""));

  // mutable_command marks the command as present, so a report without commands still gives an
  // empty command record rather than none.
  module_report::PBCommand* command = fight.mutable_command();
  if (const json* units = read.Array(jsonFight, "command", "")) {
    for (size_t i = 0; i < units->size(); ++i) {
      const json& element = (*units)[i];
      const std::string path = Index("command", i);
      if (!element.is_array()) {
        read.Note(path, "not an array");
        continue;
      }
      ReadCmdUnit(read, element, path, *command->add_cmdunit());
    }
  }

  const json* squares = read.Object(jsonFight, "square", "");
  // The order matters: it decides which square comes first in the record.
  const std::pair<const char*, int32_t> kSides[] = {{"src", 1}, {"dec", -1}};
  // When the whole square object is unusable, that is noted once and both sides are filled with
  // zeros without notes of their own.
  for (const auto& [name, side_type] : kSides) {
    // A side that is not there still takes its place: the first square is always the own side.
    const json* side = squares != nullptr ? read.Object(*squares, name, "square") : nullptr;
    ReadSquare(read, side, Key("square", name), side_type, *fight.add_square());
  }

  // The report's own result is not read.
  fight.set_result(1);
  read.LogProblems();
  return fight;
}

std::optional<module_report::PBFight> DataReport::JsonTextToPB(std::string_view jsonText) {
  json parsed;
  // parse reports bad text by throwing; catching it here turns that into an empty result for the
  // caller.
  try {
    parsed = json::parse(jsonText);
  } catch (const json::exception& e) {  // also a number beyond the double range
    engine::Debug::LogError(std::string(kLogPrefix) + "not JSON text: " + e.what());
    return std::nullopt;
  }
  return JsonToPB(parsed);
}
