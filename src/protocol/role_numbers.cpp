/*
 * Merges a role-number update into a copy of the held record and returns the copy, so neither
 * input changes and the caller has to store the result. Plain numbers pass through one threshold
 * test, which receives the generated getter and setter as member pointers. The nested energy
 * records go through the same test number by number, while the guild record is assigned whole.
 */
#include "protocol/role_numbers.h"

namespace protocol {

using module_core::PBRoleNumericalValue;

namespace {

// Copies one number from `update` into `result` when it is at least `least`.
template <typename Record, typename T>
void TakeIfAtLeast(const Record& update, Record& result, T (Record::*get)() const, void (Record::*set)(T),
                   T least) {
  // The decision rests on the value read, not on field presence, so an absent number that reads as
  // -1 and an explicit -1 are treated alike. With gold held at 100, an update of 0 passes 0 >= 0
  // and is stored, while -1 leaves 100.
  if ((update.*get)() >= least) (result.*set)((update.*get)());
}

template <typename Record, typename T>
void TakeIfSet(const Record& update, Record& result, T (Record::*get)() const, void (Record::*set)(T)) {
  // `T{0}` gives the threshold the getter's own type; a bare 0 would be deduced as int and clash
  // with the 64-bit numbers.
  TakeIfAtLeast(update, result, get, set, T{0});
}

// The three energy records share one shape: two counts and two times.
template <typename Energy>
void ApplyEnergy(const Energy& update, Energy& result, int32_t (Energy::*now)() const,
                 void (Energy::*set_now)(int32_t), int32_t (Energy::*max)() const,
                 void (Energy::*set_max)(int32_t)) {
  TakeIfSet(update, result, now, set_now);
  TakeIfSet(update, result, max, set_max);
  TakeIfSet(update, result, &Energy::refresh_time, &Energy::set_refresh_time);
  TakeIfSet(update, result, &Energy::refresh_max, &Energy::set_refresh_max);
}

}  // namespace

PBRoleNumericalValue ApplyRoleNumbers(const PBRoleNumericalValue& held, const PBRoleNumericalValue& update) {
  using R = PBRoleNumericalValue;
  // Starting from the full copy is what preserves fields that no line below touches.
  PBRoleNumericalValue result = held;
  TakeIfSet(update, result, &R::level, &R::set_level);
  TakeIfSet(update, result, &R::exp, &R::set_exp);
  TakeIfSet(update, result, &R::upgrade_exp, &R::set_upgrade_exp);
  TakeIfSet(update, result, &R::silver, &R::set_silver);
  TakeIfSet(update, result, &R::gold, &R::set_gold);
  TakeIfSet(update, result, &R::friendship, &R::set_friendship);
  TakeIfSet(update, result, &R::vip_lvl, &R::set_vip_lvl);
  TakeIfSet(update, result, &R::vip_exp, &R::set_vip_exp);
  TakeIfSet(update, result, &R::vip_upgrade, &R::set_vip_upgrade);
  TakeIfSet(update, result, &R::reiki, &R::set_reiki);
  TakeIfSet(update, result, &R::gold_vol, &R::set_gold_vol);
  TakeIfSet(update, result, &R::hero_soul_x, &R::set_hero_soul_x);
  TakeIfSet(update, result, &R::honour, &R::set_honour);
  TakeIfAtLeast(update, result, &R::power, &R::set_power, 1);
  TakeIfSet(update, result, &R::government_class_id, &R::set_government_class_id);
  TakeIfSet(update, result, &R::attractive, &R::set_attractive);
  TakeIfSet(update, result, &R::xinji_exp, &R::set_xinji_exp);
  TakeIfSet(update, result, &R::wei_wang, &R::set_wei_wang);
  TakeIfSet(update, result, &R::max_power, &R::set_max_power);
  // This is a test for inequality, not a minimum: held 3 with update 0 stays 3, and 4000000000 is
  // taken.
  if (update.cur_face_id() != 0) result.set_cur_face_id(update.cur_face_id());

  using module_core::PBActionEnergy;
  using module_core::PBEndurance;
  using module_core::PBEnergy;
  // The presence check must come before `mutable_energy()`, which creates the record when none is
  // held; without it each update would leave an energy record in the result.
  if (update.has_energy()) {
    ApplyEnergy(update.energy(), *result.mutable_energy(), &PBEnergy::energy, &PBEnergy::set_energy,
                &PBEnergy::energy_max, &PBEnergy::set_energy_max);
  }
  if (update.has_endurance()) {
    ApplyEnergy(update.endurance(), *result.mutable_endurance(), &PBEndurance::endurance,
                &PBEndurance::set_endurance, &PBEndurance::endurance_max, &PBEndurance::set_endurance_max);
  }
  if (update.has_action_energy()) {
    ApplyEnergy(update.action_energy(), *result.mutable_action_energy(), &PBActionEnergy::action_energy,
                &PBActionEnergy::set_action_energy, &PBActionEnergy::action_energy_max,
                &PBActionEnergy::set_action_energy_max);
  }
  // Fields missing from the new guild record are lost, not kept: a held id 9 is gone after an
  // update with only a name.
  if (update.has_guild()) *result.mutable_guild() = update.guild();
  return result;
}

}  // namespace protocol
