/*
 * Reads a JSON fight report into a PBFight, checking types and ranges on the way so that an error
 * names the key at fault. JsonToPB takes the map id, then the command list, then the two sides
 * through ReadSide, and builds everything in a local message that is dropped if a check throws.
 * Key finds a member and JsonInt turns it into a 32-bit number. The sample text sits in a member
 * string and is parsed anew on each request.
 */
#include "debug/tests/data_report.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The adjacent literals join into one document, so the commas at their ends matter. A command is
// an array read by place: [4,1,1,3,2,[7795]] becomes command 4, round 1, previous command 1, hero
// index 3, action 2 and the parameter 7795. The blocks "Drop", "Weather", "number" and "result"
// are not read by the conversion.
const char* const kSampleReport =
    R"({"Drop":[[1,0,32],[5,0,7]],"MapID":6,"ResultShow":1,"Weather":0,)"
    R"("command":[[1,1,0,2,0,[1]],[2,1,1,3,1,[0]],[3,1,1,3,3,[0]],[4,1,1,3,2,[7795]],[5,1,0,2,4,[100]],)"
    R"([6,1,0,1,0,[1]],[7,1,6,4,1,[0]],[8,1,6,4,3,[0]],[9,1,6,4,2,[209]],[10,1,0,1,4,[100]]],)"
    R"("number":0,"result":{"cost":{"dec":8004,"src":0},"hero_result":[[1,209,0],[2,7795,0],[3,0,7795],[4,0,209]],"win":1},)"
    R"("square":{"dec":{"adviser":0,"buffs":[],"hero":[)"
    R"({"arms":0,"arms_level":1,"army_count":280,"army_count_max":280,"color":1,"hero_id":10111,"hero_index":3,"hero_level":4,"morale":60,"square_point":7},)"
    R"({"arms":0,"arms_level":1,"army_count":180,"army_count_max":180,"color":1,"hero_id":10111,"hero_index":4,"hero_level":3,"morale":60,"square_point":8}],)"
    R"("is_player":false,"level":5,"name":"ffffff","national":1,"other_parame":120101,"skin":0},)"
    R"("src":{"adviser":0,"buffs":[],"hero":[)"
    R"({"arms":0,"arms_level":1,"army_count":145,"army_count_max":145,"color":2,"hero_id":10111,"hero_index":1,"hero_level":5,"morale":60,"square_point":3},)"
    R"({"arms":0,"arms_level":1,"army_count":31770,"army_count_max":31770,"color":1,"hero_id":10111,"hero_index":2,"hero_level":50,"morale":60,"square_point":2}],)"
    R"("is_player":true,"level":5,"name":"demo","national":1,"other_parame":4,"skin":0}},"version":1})";

// The library counts unsigned numbers as integers too, so the two kinds are split and compared
// separately. Floats such as 5.0 and booleans are refused.
bool IsInt32(const json& v) {
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    const int64_t n = v.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
  }
  // Compared as unsigned before any cast: 2147483647 passes, while 4294967295 is refused and
  // cannot turn into -1.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  return false;
}

// Returns a reference into the document, valid only as long as the document lives. A member that
// is present but null is reported as missing.
const json& Key(const json& object, const char* key) {
  if (!object.is_object()) throw std::runtime_error(std::string("fight report: not an object where \"") + key + "\" is read");
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) throw std::runtime_error(std::string("fight report: \"") + key + "\" is missing");
  return *it;
}

// Takes the value itself; the name serves only the error text. The range check comes first, so the
// narrowing cast keeps the number.
int32_t JsonInt(const json& value, const char* what) {
  if (!IsInt32(value)) throw std::runtime_error(std::string("fight report: \"") + what + "\" is not a 32-bit integer");
  return static_cast<int32_t>(value.get<int64_t>());
}

// The unused int only selects this overload, which looks the key up in an object. JsonInt(side,
// "level", 0) reads a member, while JsonInt(p, "Params") reads p itself.
int32_t JsonInt(const json& object, const char* key, int) { return JsonInt(Key(object, key), key); }

// The type, 1 for "src" and -1 for "dec", is written to the square and repeated on its heroes.
// Fields are filled as they are read, so a throw leaves the square partly set.
void ReadSide(const json& side, int type, module_report::PBSquare& square) {
  square.set_type(type);
  square.set_adviser(JsonInt(side, "adviser", 0));
  const json& player = Key(side, "is_player");
  // Without this check get<bool>() would throw the library's own exception type, which is not a
  // std::runtime_error.
  if (!player.is_boolean()) throw std::runtime_error("fight report: \"is_player\" is not a boolean");
  square.set_isplayer(player.get<bool>() ? 1 : 0);
  square.set_level(JsonInt(side, "level", 0));
  square.set_other(JsonInt(side, "other_parame", 0));
  square.set_skin(JsonInt(side, "skin", 0));
  const json& heroes = Key(side, "hero");
  // Looping over a JSON object would visit its values, so the type is checked first. An empty
  // array passes and gives a side without heroes.
  if (!heroes.is_array()) throw std::runtime_error("fight report: \"hero\" is not an array");
  for (const json& h : heroes) {
    module_report::PBHero* hero = square.add_hero();
    hero->set_hero_square(type);
    hero->set_hero_index(JsonInt(h, "hero_index", 0));
    hero->set_hero_id(JsonInt(h, "hero_id", 0));
    hero->set_square_point(JsonInt(h, "square_point", 0));
    hero->set_hero_level(JsonInt(h, "hero_level", 0));
    hero->set_morale(JsonInt(h, "morale", 0));
    hero->set_army_count(JsonInt(h, "army_count", 0));
    hero->set_army_max(JsonInt(h, "army_count_max", 0));
  }
}

}  // namespace

DataReport::DataReport() : report_1(kSampleReport) {}

module_report::ActionID DataReport::getActionId(int value) {
  // Only 1 to 9 are cast to the enum. Other numbers become None, as with the 0 in the sample's
  // first command.
  if (value >= 1 && value <= 9) return static_cast<module_report::ActionID>(value);
  return module_report::None;
}

std::optional<module_report::PBFight> DataReport::JsonToPB(const json* jsonFight) {
  // The only path to an empty result; bad content throws instead.
  if (!jsonFight) return std::nullopt;
  const json& doc = *jsonFight;
  module_report::PBFight fight;
  fight.set_mapid(JsonInt(doc, "MapID", 0));
  module_report::PBCommand* command = fight.mutable_command();
  const json& units = Key(doc, "command");
  if (!units.is_array()) throw std::runtime_error("fight report: \"command\" is not an array");
  for (const json& element : units) {
    if (!element.is_array()) throw std::runtime_error("fight report: a command is not an array");
    module_report::PBCmdUnit* unit = command->add_cmdunit();
    // The place in the array chooses the field, so a short command leaves its later fields unset.
    // A null is refused in any place.
    for (size_t j = 0; j < element.size(); ++j) {
      const json& value = element[j];
      if (value.is_null()) throw std::runtime_error("fight report: a command holds null");
      if (IsInt32(value)) {
        const int32_t n = static_cast<int32_t>(value.get<int64_t>());
        switch (j) {
          case 0: unit->set_cmdid(n); break;
          case 1: unit->set_roundid(n); break;
          case 2: unit->set_precmdid(n); break;
          case 3: unit->set_heroindex(n); break;
          case 4: unit->set_actionid(getActionId(n)); break;
          default: break;
        }
      } else if (value.is_array() && j == 5) {
        for (const json& p : value) unit->add_params(JsonInt(p, "Params"));
      }
    }
  }
  const json& square = Key(doc, "square");
  // "src" is added before "dec", so square 0 is the source side and square 1 the other.
  ReadSide(Key(square, "src"), 1, *fight.add_square());
  ReadSide(Key(square, "dec"), -1, *fight.add_square());
  fight.set_result(1);
  return fight;
}

std::optional<std::string> DataReport::PBToJson(const module_report::PBFight&) { return std::nullopt; }

module_report::PBFight DataReport::GetPBFightByReportId(int) const {
  const json doc = json::parse(report_1);  // a parse error passes to the caller
  // The pointer is never null here, so the optional holds a value and can be dereferenced.
  return *JsonToPB(&doc);
}
