#include "battle_view/hud/battle_pets.h"

#include "battle_view/battle_view_services.h"
#include "battle_view/fight_data.h"
#include "engine/instantiate.h"

PetItem* BattlePets::Clone(PetItem* petItem, engine::Transform* hud) {
  engine::GameObject* go = engine::Instantiate(petItem->gameObject(), hud);
  go->transform()->set_localScale({1, 1, 1});
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->SetActive(true);
  return go->GetComponent<PetItem>();
}

void BattlePets::DestroyPreview() {
  if (mPrePet) engine::Object::Destroy(mPrePet.get());
  mPrePet = nullptr;
}

void BattlePets::CreatePet(const std::vector<int>& pets, engine::Transform* hud, PetItem* petItem) {
  if (petItem == nullptr) return;
  IBattleViewHost& host = BattleViewServices::host();
  if (FightData::Instance().fightType != fight::BattleType::FirstBattle && pets.empty()) {
    std::optional<int> open = host.OpenLevel(kUnlockKey);
    if (open && host.RoleLevel() < *open) {
      DestroyPreview();
      // Pets of an earlier wave would otherwise stay beside the preview.
      ClearPets(mPetItems);
      PetItem* preview = Clone(petItem, hud);
      mPrePet = preview->gameObject();
      preview->PreView(false);
      return;
    }
  }
  DestroyPreview();
  std::map<int, engine::Ref<PetItem>> items;
  for (int index : pets) {
    PetItem* item = nullptr;
    if (auto it = mPetItems.find(index); it != mPetItems.end()) {
      item = it->second.get();
      mPetItems.erase(it);
    }
    if (item == nullptr) {
      item = Clone(petItem, hud);
    } else {
      item->gameObject()->SetActive(true);
      item->transform()->SetParent(hud, false);
      item->transform()->set_localScale({1, 1, 1});
      item->transform()->set_localRotation(engine::Quaternion::identity());
    }
    items[index] = item;
    item->SetData(index);
  }
  ClearPets(mPetItems);
  mPetItems = std::move(items);
}

void BattlePets::UpdatePetMoral(int heroIndex, int value) {
  if (PetItem* item = GetPetByIndex(heroIndex)) item->SetMoral(static_cast<float>(value));
}

PetItem* BattlePets::GetPetByIndex(int index) const {
  for (const auto& [key, item] : mPetItems)
    if (item && item->index == index) return item.get();
  return nullptr;
}

void BattlePets::ClearPets(std::map<int, engine::Ref<PetItem>>& items) {
  for (auto& [key, item] : items)
    if (item) engine::Object::Destroy(item->gameObject());
  items.clear();
}

void BattlePets::Clear() {
  ClearPets(mPetItems);
  DestroyPreview();
}
