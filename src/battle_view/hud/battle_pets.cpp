/*
 * Binds pet items to hero indexes wave by wave, reusing objects before cloning new ones. Items in
 * use sit in mPetItems under their hero index; those no longer listed move to mSpare under
 * negative keys and are taken from there when a new index needs one. While pets are locked and a
 * wave has none, a single preview object is shown instead. PrepareAhead can fill the spares or
 * build the preview before CreatePet needs them.
 */
#include "battle_view/hud/battle_pets.h"

#include "battle_view/battle_view_services.h"
#include "battle_view/fight_data.h"
#include "engine/instantiate.h"

#include <algorithm>
#include <iterator>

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

// With an unlock level of 30, role level 10 gives true and 30 gives false; without an unlock level
// the answer is false.
bool BattlePets::PreviewWanted(size_t pets) {
  if (FightData::Instance().fightType == fight::BattleType::FirstBattle || pets > 0) return false;
  IBattleViewHost& host = BattleViewServices::host();
  std::optional<int> open = host.OpenLevel(kUnlockKey);
  return open && host.RoleLevel() < *open;
}

void BattlePets::MakePreview(PetItem* petItem, engine::Transform* hud) {
  if (mPrePet) {
    mPrePet->SetActive(true);
    return;
  }
  PetItem* preview = Clone(petItem, hud);
  mPrePet = preview->gameObject();
  preview->PreView(false);
}

void BattlePets::PrepareAhead(size_t count, engine::Transform* hud, PetItem* petItem) {
  if (petItem == nullptr) return;
  if (PreviewWanted(count)) {
    // Made now and shown by the wave.
    MakePreview(petItem, hud);
    mPrePet->SetActive(false);
    return;
  }
  // Entries whose item is gone still take up a place, so they are removed first or the size test
  // below would count them.
  std::erase_if(mSpare, [](const auto& entry) { return !entry.second; });
  while (mSpare.size() < count) {
    PetItem* item = Clone(petItem, hud);  // woken once: its effects are made now
    item->MakeRoom();
    item->SetMoral(0);  // its icon's frames listed now
    item->gameObject()->SetActive(false);
    mSpare.emplace(--mSpareKey, item);
  }
}

BattlePets::Items::node_type BattlePets::Take(int index, PetItem* petItem, engine::Transform* hud) {
  while (!mSpare.empty()) {
    // The smallest key is the newest spare: of -1 and -2, -2 goes first. A node whose item is gone
    // is dropped and the loop tries the next.
    Items::node_type node = mSpare.extract(mSpare.begin());
    PetItem* item = node.mapped().get();
    if (item == nullptr) continue;
    item->gameObject()->SetActive(true);
    item->transform()->SetParent(hud, false);
    node.key() = index;
    return node;
  }
  Items one;
  one.emplace(index, Clone(petItem, hud));
  return one.extract(one.begin());
}

void BattlePets::CreatePet(const std::vector<int>& pets, engine::Transform* hud, PetItem* petItem) {
  if (petItem == nullptr) return;
  if (PreviewWanted(pets.size())) {
    // Pets of an earlier wave would otherwise stay beside the preview; the preview stays from wave to
    // wave.
    Park(pets);
    MakePreview(petItem, hud);
    return;
  }
  DestroyPreview();
  // Parking comes before the loop so that freed items can be reused at once: after {7, 17}, a list
  // of {7, 99} parks 17's item and binds it to 99.
  Park(pets);
  for (int index : pets) {
    auto it = mPetItems.find(index);
    if (it != mPetItems.end() && it->second) {
      it->second->gameObject()->SetActive(true);
      it->second->transform()->SetParent(hud, false);
    } else {
      // Inserting a node does not replace an existing key, so the dead entry must go first.
      if (it != mPetItems.end()) mPetItems.erase(it);
      it = mPetItems.insert(Take(index, petItem, hud)).position;
    }
    PetItem* item = it->second.get();
    item->transform()->set_localScale({1, 1, 1});
    item->transform()->set_localRotation(engine::Quaternion::identity());
    // Comes after the resets, which would otherwise wipe out any scale that binding the item sets.
    item->SetData(index);
  }
}

void BattlePets::Park(const std::vector<int>& pets) {
  // The items of indexes no longer listed wait hidden for the new ones.
  for (auto it = mPetItems.begin(); it != mPetItems.end();) {
    // Taken before the extraction, after which the iterator no longer belongs to this map.
    const auto next = std::next(it);
    if (std::find(pets.begin(), pets.end(), it->first) == pets.end()) {
      Items::node_type node = mPetItems.extract(it);
      if (PetItem* item = node.mapped().get()) {
        item->gameObject()->SetActive(false);
        node.key() = --mSpareKey;
        mSpare.insert(std::move(node));
      }
    }
    it = next;
  }
}

void BattlePets::UpdatePetMoral(int heroIndex, int value) {
  if (PetItem* item = GetPetByIndex(heroIndex)) item->SetMoral(static_cast<float>(value));
}

PetItem* BattlePets::GetPetByIndex(int index) const {
  // Compares the index the item itself holds, not the map key; parked items are not searched.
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
  ClearPets(mSpare);
  DestroyPreview();
}
