/*
 * Checks the block models and scene labels by reading back what was built. The mesh test works
 * from a table of a bare block and a roofed one, comparing vertex counts, bounds and shades. The
 * other two follow the parts from the returned object: mesh and material for a model, holder and
 * panel for a label.
 */
#include "prefab_kit/stand_in_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/material.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/transform.h"
#include "uikit/ui_panel.h"
#include "uikit/uikit_test_support.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

class StandInModelTest : public uikit::UIScene {};

// The faces' shades: the brightest the walls' own colour, none brighter.
float Brightest(const engine::Mesh& mesh) {
  // Brightness is the plain sum of the three channels; starting at 0 is enough, as the colours
  // used here are not negative.
  float top = 0;
  for (const Color& c : mesh.colors()) top = std::max(top, c.r + c.g + c.b);
  return top;
}

// Six faces of four corners give 24 vertices. With a roof the top face goes, leaving 20, and two
// slopes, two gables and the underside add 4 + 4 + 3 + 3 + 4 = 18. The highest point is half the
// total height: (1.7 + 1.1) / 2 = 1.4.
TEST_F(StandInModelTest, ABlockIsCentredOnItsObjectWithItsRoofOnTop) {
  struct Row {
    const char* what;
    Vector3 size;
    float roof;
    int vertices;
    float top;
  } rows[] = {
      {"walls only", {2, 1, 3}, 0, 24, 0.5f},
      {"walls and a roof", {2.4f, 1.7f, 1.6f}, 1.1f, 20 + 18, 1.4f},
  };
  for (const Row& r : rows) {
    prefab_kit::ModelStyle style;
    style.size = r.size;
    style.walls = Color(0.5f, 0.4f, 0.3f, 1);
    style.roofHeight = r.roof;
    style.roof = Color(0.4f, 0.1f, 0.1f, 1);
    engine::Mesh* mesh = prefab_kit::BlockMesh("m", style);
    EXPECT_EQ(mesh->vertexCount(), r.vertices) << r.what;
    EXPECT_EQ(mesh->colors().size(), mesh->vertices().size()) << r.what;
    const engine::Bounds b = mesh->bounds();
    EXPECT_NEAR(b.center.y, 0, 1e-5f) << r.what;
    EXPECT_NEAR(b.max().y, r.top, 1e-5f) << r.what;
    EXPECT_NEAR(b.size.y, r.size.y + r.roof, 1e-5f) << r.what;
    // The roof reaches past the walls.
    EXPECT_GE(b.size.x, r.size.x) << r.what;
    // The walls' colour sums to 0.5 + 0.4 + 0.3 = 1.2 and the front keeps it in full; the roof's
    // sum of 0.6 stays below.
    EXPECT_NEAR(Brightest(*mesh), 1.2f, 1e-5f) << r.what;
    // Every corner of every triangle is a vertex of the mesh.
    const std::vector<int> tris = mesh->triangles();
    EXPECT_EQ(tris.size() % 3, 0u) << r.what;
    EXPECT_LT(*std::max_element(tris.begin(), tris.end()), mesh->vertexCount()) << r.what;
  }
}

TEST_F(StandInModelTest, AModelDrawsItsBlockThroughAColouredMaterial) {
  prefab_kit::ModelStyle style;
  style.walls = Color(0.2f, 0.6f, 0.2f, 1);
  GameObject* go = prefab_kit::Model("Model", panelObject, {1, 2, 3}, style);
  EXPECT_EQ(go->name(), "Model");
  EXPECT_EQ(go->transform()->parent(), panelObject->transform());
  EXPECT_TRUE(go->transform()->localPosition() == Vector3(1, 2, 3));
  auto* filter = go->GetComponent<engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(filter->sharedMesh, nullptr);
  EXPECT_EQ(filter->sharedMesh->vertexCount(), 24);
  auto* renderer = go->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  const engine::Material* material = renderer->sharedMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->name(), "model_Model");
  // A colour is set (a material with neither a picture nor a colour is art the client lacks).
  EXPECT_TRUE(material->HasProperty(engine::Material::kMainColor));
  EXPECT_TRUE(material->color() == Color::white());
  // The front wall is the first face added, so the first colour is the unshaded one. Reordering
  // the faces in BlockMesh would upset this check.
  const Color front = filter->sharedMesh->colors().front();
  EXPECT_NEAR(front.g, 0.6f, 1e-5f);
}

TEST_F(StandInModelTest, ASceneLabelHasAPanelOfItsOwnAndTheWorldsScale) {
  // The holder stands outside the fixture's panel, so the label can only find the panel made for
  // it.
  GameObject* holder = GameObject::Create("Holder");
  uikit::UILabel* label = prefab_kit::SceneLabel("Name", holder, {0, 2, 0}, 0.01f, 240, 40, "Inn");
  ASSERT_NE(label, nullptr);
  // The returned label is the "Text" child; name, place and scale belong to its parent.
  GameObject* place = label->transform()->parent()->gameObject();
  EXPECT_EQ(place->name(), "Name");
  EXPECT_TRUE(place->transform()->localScale() == Vector3(0.01f, 0.01f, 0.01f));
  EXPECT_TRUE(place->transform()->localPosition() == Vector3(0, 2, 0));
  ASSERT_NE(place->GetComponent<uikit::UIPanel>(), nullptr);
  // The panels are updated before the label is asked which one it belongs to.
  uikit::UIPanel::UpdateAll();
  EXPECT_EQ(label->panel(), place->GetComponent<uikit::UIPanel>());
  EXPECT_EQ(label->text(), "Inn");
  EXPECT_EQ(label->width(), 240);
  EXPECT_EQ(label->fontSize(), 40);
  EXPECT_EQ(label->pivot(), uikit::Pivot::Center);
  engine::Object::DestroyImmediate(holder);
}

}  // namespace
