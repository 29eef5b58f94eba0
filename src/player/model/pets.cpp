/*
 * Copies the server's pet record into a map; the constructor and the change notice share Fill,
 * which hands the pet list to onRefreshPets.
 */
#include "player/model/pets.h"

#include "engine/debug.h"

Pets::Pets(const module_pet::PBRolePetInfo* info) {
  if (info) Fill(*info);
}

void Pets::onChangePets(const module_pet::PBMsgPetInfoNotify& notify) {
  if (notify.has_role_pet()) Fill(notify.role_pet());
}

void Pets::Fill(const module_pet::PBRolePetInfo& info) {
  mSelectIndex = info.choose_pet_pos();
  // The chosen position is already taken; a record without pets leaves the stored pets and the
  // feeding cost alone.
  if (info.pet_list().empty()) return;
  onRefreshPets(info.pet_list());
  // Without a consume record there is no list either: the feeding cost stays.
  if (!info.has_consume()) {
    engine::Debug::LogError("pet.consume.props_list is null ");
    return;
  }
  if (info.consume().props_list().empty()) return;
  mPerCost = info.consume().props_list(0).props_num();
}

void Pets::onRefreshPets(const google::protobuf::RepeatedPtrField<module_pet::PBPet>& list) {
  for (const module_pet::PBPet& pet : list) mDicPosPets.Set(pet.hero().pack_pos(), pet);
}
