#pragma once
// The 3D card of the formation screen: a battle card view whose picture and
// anger bar are plain meshes, so the screen can merge them with the others.
#include <vector>

#include "battle_view/battle_card.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "widgets/controls/mesh_data.h"

class EmbattleCard : public BattleCardBase {
 public:
  EmbattleCard() = default;
  EmbattleCard(const EmbattleCard&) = default;

  engine::Ref<engine::MeshFilter> moralMesh;
  engine::Ref<engine::Renderer> moralRenderer;
  engine::Ref<engine::MeshFilter> cardMesh;
  engine::Ref<engine::Renderer> cardRenderer;

  // The card picture's mesh (none without a card mesh filter).
  engine::Mesh* _mesh() const override { return cardMesh ? cardMesh->sharedMesh.get() : nullptr; }
  void set__mesh(engine::Mesh* mesh) override {
    if (cardMesh) cardMesh->set_mesh(mesh);
  }
  engine::MeshFilter* _meshFilter() const override { return cardMesh.get(); }
  engine::Renderer* _renderer() const override { return cardRenderer.get(); }
  // The anger bar as one part to merge: its mesh filter with the main texture
  // of its material; empty while either is missing.
  std::vector<MeshData> WidgetMesh() const override;

  void VisitRefs(engine::RefVisitor& v) override {
    BattleCardBase::VisitRefs(v);
    v.Visit(moralMesh);
    v.Visit(moralRenderer);
    v.Visit(cardMesh);
    v.Visit(cardRenderer);
  }
};
