#pragma once
// The role's pets, by the hero pack position of each pet's hero, and the
// chosen one.
#include <cstdint>
#include <vector>

#include "core/cs_dictionary.h"
#include "pet/module_pet.pb.h"

class Pets {
 public:
  // A null record keeps the chosen pet at -1 and the feeding cost at 10.
  explicit Pets(const module_pet::PBRolePetInfo* info);

  void onChangePets(const module_pet::PBMsgPetInfoNotify& notify);
  // Adds or replaces each pet under its hero's pack position; none is removed.
  void onRefreshPets(const google::protobuf::RepeatedPtrField<module_pet::PBPet>& list);
  int32_t SelectIndex() const { return mSelectIndex; }
  void set_SelectIndex(int32_t index) { mSelectIndex = index; }
  // The chosen pet, or null.
  const module_pet::PBPet* getPetHero() const { return mDicPosPets.Find(mSelectIndex); }
  int32_t PerCostXinji() const { return mPerCost; }
  int32_t getPetCount() const { return static_cast<int32_t>(mDicPosPets.Count()); }
  const CsDictionary<int32_t, module_pet::PBPet>& GetPetInfos() const { return mDicPosPets; }

 private:
  void Fill(const module_pet::PBRolePetInfo& info);

  int32_t mSelectIndex = -1;
  int32_t mPerCost = 10;
  CsDictionary<int32_t, module_pet::PBPet> mDicPosPets;
};
