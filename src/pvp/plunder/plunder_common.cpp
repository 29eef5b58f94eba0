/*
 * Small helpers over the config tables, the engine and the texture loader that return null or do
 * nothing when a row, prefab or object is absent, so callers test one result.
 */
#include "pvp/plunder/plunder_common.h"

#include "config/tables/audio_effect.h"
#include "config/tables/item.h"
#include "core/media/texture_loader.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "guide/tutorial/guide_manager.h"
#include "player/model/config_tables.h"

namespace plunder {

// Null covers both a missing item table and an id without a row.
const ItemConfigData* ItemRow(int itemId) {
  auto* items = ConfigTable<ItemConfig>();
  return items ? items->getItemConfigData(itemId) : nullptr;
}

void Place(engine::Transform* t, engine::Transform* parent, engine::Vector3 pos, float scale) {
  if (t == nullptr) return;
  t->SetParent(parent);
  t->set_localPosition(pos);
  t->set_localScale({scale, scale, scale});
  t->set_localRotation(engine::Quaternion::identity());
}

engine::GameObject* UiEffect(int effectId, engine::Transform* parent) {
  auto* table = ConfigTable<UIEffectConfig>();
  const auto* row = table ? table->getEffect(effectId) : nullptr;
  if (row == nullptr) return nullptr;
  auto* prefab = engine::Resources::Load<engine::GameObject>(row->effecturl());
  if (prefab == nullptr) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab);
  // Switched off before it is placed, so the effect does not show until its owner activates it.
  go->SetActive(false);
  Place(go->transform(), parent);
  return go;
}

void UnloadShown(engine::Object* texture) {
  // The cast gives null for a null pointer or another kind of texture, and then nothing is
  // unloaded.
  if (auto* tex = dynamic_cast<engine::Texture2D*>(texture)) TextureLoader::Unload(tex);
}

bool Guiding() {
  GuideManager* guide = GuideManager::Instance();
  return guide && guide->IsGuiding();
}

}  // namespace plunder
