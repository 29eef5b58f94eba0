#pragma once
// The pets of the battle HUD: one pet item per adviser card, by hero index,
// cloned from the HUD's template and kept for indexes listed again (an item no
// longer listed waits hidden for the next index); and the grey preview in the own
// adviser place while the pet module is locked.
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
  // Hidden items enough for `count` pets, made before their wave: its frame then clones none.
  void PrepareAhead(size_t count, engine::Transform* hud, PetItem* petItem);
  void UpdatePetMoral(int heroIndex, int value);
  PetItem* GetPetByIndex(int index) const;
  void ClearPets(std::map<int, engine::Ref<PetItem>>& items);
  void Clear();

  const std::map<int, engine::Ref<PetItem>>& petItems() const { return mPetItems; }
  engine::GameObject* prePet() const { return mPrePet.get(); }

 private:
  static PetItem* Clone(PetItem* petItem, engine::Transform* hud);
  using Items = std::map<int, engine::Ref<PetItem>>;
  // A waiting item's node given the key `index`, else a new clone's; shown, under `hud`.
  Items::node_type Take(int index, PetItem* petItem, engine::Transform* hud);
  void DestroyPreview();
  // Whether a wave of `pets` pets shows the grey preview instead (the pets still locked).
  static bool PreviewWanted(size_t pets);
  // The preview shown, made the first time.
  void MakePreview(PetItem* petItem, engine::Transform* hud);
  // The items of indexes not in `pets` leave the HUD and wait hidden.
  void Park(const std::vector<int>& pets);
  Items mPetItems;
  // Hidden, bound to no index, each under a key of its own below zero: a node moves between the
  // maps with its item, so binding a wave's pets allocates nothing.
  Items mSpare;
  int mSpareKey = 0;
  engine::Ref<engine::GameObject> mPrePet;
};
