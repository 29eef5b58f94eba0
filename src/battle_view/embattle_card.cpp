/*
 * Describes the anger bar for merging; a material without a 2D texture still gives a part, with a
 * null texture.
 */
#include "battle_view/embattle_card.h"

#include "engine/material.h"
#include "engine/texture.h"

std::vector<MeshData> EmbattleCard::WidgetMesh() const {
  if (!moralMesh || !moralRenderer) return {};
  engine::Material* material = moralRenderer->sharedMaterial();
  auto* tex = material ? dynamic_cast<engine::Texture2D*>(material->mainTexture()) : nullptr;
  return {MeshData{moralMesh, tex, nullptr}};
}
