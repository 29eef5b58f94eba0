/*
 * Checks what a formation card offers to the mesh merge and what comes back from it. The first
 * test builds a card with a picture and a bar, takes the bar's part from the card, merges it with
 * a picture quad and sets the result as the card's mesh. The second goes through cards with one
 * piece missing at a time and compares the accessors and the part list. Both create a player
 * before any game object.
 */
#include "battle_view/embattle_card.h"

#include <gtest/gtest.h>

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "world/shading/merge_mesh_manager.h"
#include "world/shading/mesh_test_support.h"

namespace {

using mesh_test::Quad;

// The formation screen merges the card picture with its anger bar into one mesh.
TEST(EmbattleCard, ItsBarMergesWithThePictureIntoOneMesh) {
  engine::Player player;
  engine::GameObject* go = engine::GameObject::Create("EmbattleCard");
  auto* card = go->AddComponent<EmbattleCard>();
  engine::GameObject* picture = engine::GameObject::Create("Card", go->transform());
  engine::GameObject* bar = engine::GameObject::Create("Moral", go->transform());
  // The offset makes the bar's vertices recognisable in the merged mesh: its first one must come
  // out at y = -2.
  bar->transform()->set_localPosition({0, -2, 0});
  card->cardMesh = picture->AddComponent<engine::MeshFilter>();
  card->cardRenderer = picture->AddComponent<engine::MeshRenderer>();
  card->moralMesh = bar->AddComponent<engine::MeshFilter>();
  card->moralMesh->sharedMesh = Quad("bar");
  card->moralRenderer = bar->AddComponent<engine::MeshRenderer>();
  engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
  m->set_mainTexture(engine::Texture2D::Create(8, 8));
  card->moralRenderer->set_sharedMaterial(m);
  // Gives every texture the upper right quarter of the atlas. The function is set for the whole
  // manager, so it is cleared again right after the merge.
  MergeMeshManager::SetTextureAtlas([](engine::Texture*) { return engine::Rect(0.5f, 0.5f, 0.5f, 0.5f); });

  std::vector<MeshData> parts = card->WidgetMesh();
  ASSERT_EQ(parts.size(), 1u);
  // One slot for each part and one more for the picture itself.
  std::vector<engine::CombineInstance> combine(parts.size() + 1);
  engine::Mesh* merged = nullptr;
  MergeMeshManager::UpDateMesh(merged, combine, parts, Quad("picture"), card->_meshFilter());
  MergeMeshManager::SetTextureAtlas(nullptr);
  ASSERT_NE(merged, nullptr);
  card->set__mesh(merged);
  EXPECT_EQ(card->_mesh(), merged);
  // The picture's four vertices come first and the bar's four follow, so the bar starts at index
  // 4.
  ASSERT_EQ(merged->vertexCount(), 8);
  // The bar stands below the picture, in the card's space, its UVs in its atlas place.
  EXPECT_EQ(merged->vertices()[4], engine::Vector3(0, -2, 0));
  // Index 6 is the bar's third vertex; a corner at 1 lands at 0.5 + 1 * 0.5 = 1 in the atlas.
  EXPECT_EQ(merged->uv()[6], engine::Vector2(1, 1));
  EXPECT_NE(parts[0].meshNew.get(), nullptr);
}

TEST(EmbattleCard, ItsMeshesAsTheMergeSeesThem) {
  engine::Player player;
  // The flags say which pieces the card gets; the last two fields say how many parts are expected
  // and whether the part carries a texture.
  struct Row {
    const char* name;
    bool cardMesh, moralMesh, moralRenderer, texture;
    size_t parts;
    bool partHasTexture;
  } rows[] = {
      {"everything there", true, true, true, true, 1, true},
      {"the bar's material without a texture", true, true, true, false, 1, false},
      {"no bar renderer: nothing to merge", true, true, false, true, 0, false},
      {"no bar mesh: nothing to merge", true, false, true, true, 0, false},
      {"no card mesh: no picture mesh", false, true, true, true, 1, true},
  };
  for (const Row& row : rows) {
    engine::GameObject* go = engine::GameObject::Create("EmbattleCard");
    auto* card = go->AddComponent<EmbattleCard>();
    engine::GameObject* picture = engine::GameObject::Create("Card", go->transform());
    engine::GameObject* bar = engine::GameObject::Create("Moral", go->transform());
    engine::Texture2D* tex = engine::Texture2D::Create(8, 8);
    // A piece that is left out stays a null reference on the card, which is the case its accessors
    // have to cope with.
    if (row.cardMesh) card->cardMesh = picture->AddComponent<engine::MeshFilter>();
    card->cardRenderer = picture->AddComponent<engine::MeshRenderer>();
    if (row.moralMesh) card->moralMesh = bar->AddComponent<engine::MeshFilter>();
    if (row.moralRenderer) {
      card->moralRenderer = bar->AddComponent<engine::MeshRenderer>();
      engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
      if (row.texture) m->set_mainTexture(tex);
      card->moralRenderer->set_sharedMaterial(m);
    }
    engine::Mesh* mesh = engine::Mesh::Create("card");
    // Without a card mesh filter this call does nothing, so reading the mesh back gives null
    // rather than the mesh passed in.
    card->set__mesh(mesh);
    EXPECT_EQ(card->_mesh(), row.cardMesh ? mesh : nullptr) << row.name;
    EXPECT_EQ(card->_meshFilter(), card->cardMesh.get()) << row.name;
    EXPECT_EQ(card->_renderer(), card->cardRenderer.get()) << row.name;
    const auto parts = card->WidgetMesh();
    ASSERT_EQ(parts.size(), row.parts) << row.name;
    if (!parts.empty()) {
      EXPECT_EQ(parts[0].meshFilter.get(), card->moralMesh.get()) << row.name;
      // A missing texture does not drop the part: the count stays 1 and only the texture is null.
      EXPECT_EQ(parts[0].tex.get(), row.partHasTexture ? tex : nullptr) << row.name;
    }
    EXPECT_TRUE(card->visible()) << row.name;
    // Destroyed at once rather than at a later frame, as this test never steps the player.
    engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
