#pragma once
// The pets of the battle HUD: one pet item per adviser card, by hero index,
// cloned from the HUD's template and kept for indexes listed again; and the
// grey preview in the own adviser place while the pet module is locked.
#include <map>
#include <vector>

#include "battle_view/hud/pet_item.h"
#include "engine/object.h"
#include "engine/transform.h"

class BattlePets {
 public:
  static constexpr const char* kUnlockKey = "Pet_Unlock";

  // `hud` is where the items go; `petItem` the template (nothing happens without one).
  void CreatePet(const std::vector<int>& pets, engine::Transform* hud, PetItem* petItem);
  void UpdatePetMoral(int heroIndex, int value);
  PetItem* GetPetByIndex(int index) const;
  void ClearPets(std::map<int, engine::Ref<PetItem>>& items);
  void Clear();

  const std::map<int, engine::Ref<PetItem>>& petItems() const { return mPetItems; }
  engine::GameObject* prePet() const { return mPrePet.get(); }

 private:
  static PetItem* Clone(PetItem* petItem, engine::Transform* hud);
  void DestroyPreview();
  std::map<int, engine::Ref<PetItem>> mPetItems;
  engine::Ref<engine::GameObject> mPrePet;
};
