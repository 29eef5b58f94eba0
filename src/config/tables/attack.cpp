/*
 * Turns the lines of a text table into rows keyed by slot. Column positions are resolved once,
 * then lines are read until none is left; an exception on the way leaves the constructor, so no
 * half-filled table can be used.
 */
#include "config/tables/attack.h"

#include <optional>
#include <stdexcept>

#include "config/text_table.h"
#include "core/textutil/cs_number.h"

namespace {

// The column name serves only the error message.
int ParseCell(const ProtoLine& line, int column, const char* name) {
  const std::string& cell = line.getValue(column);
  std::optional<int32_t> value = textutil::TryParseInt32(cell);
  if (!value) throw std::invalid_argument(std::string("attack table: ") + name + " \"" + cell + "\" is not a number");
  return *value;
}

}  // namespace

AttackConfig::AttackConfig(ProtoFile& file) : BaseProtoData(file) {
  // A missing column does not fail here but in getValue, once a row is read.
  const int index = file.getValueIndex("Index");
  const int heroName = file.getValueIndex("HeroName");
  const int heroId = file.getValueIndex("HeroId");
  const int attack = file.getValueIndex("Attack");
  const int attacked = file.getValueIndex("Attacked");
  const int attackSkill = file.getValueIndex("AttackSkill");
  while (std::optional<ProtoLine> line = file.readLine()) {
    AttackConfigData data;
    data.index = ParseCell(*line, index, "Index");
    data.heroName = line->getValue(heroName);
    data.heroId = ParseCell(*line, heroId, "HeroId");
    data.attack = ParseCell(*line, attack, "Attack");
    data.attacked = ParseCell(*line, attacked, "Attacked");
    data.attackSkill = ParseCell(*line, attackSkill, "AttackSkill");
    if (mConfigs.contains(data.index))
      throw std::invalid_argument("attack table: Index " + std::to_string(data.index) + " is repeated");
    // Moving the row leaves its int index intact, so the key is good.
    mConfigs.emplace(data.index, std::move(data));
  }
}
