/*
 * Builds simple block models in code and labels that stand beside them in the scene. BlockMesh
 * collects faces in a Builder, with the light baked into the vertex colours, and moves the
 * finished lists into a mesh; Model hangs that mesh and a white-tinted material on a child object.
 * SceneLabel reuses the kit's label under a scaled holder with its own panel.
 */
#include "prefab_kit/stand_in_model.h"

#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/shader.h"
#include "engine/transform.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"

namespace prefab_kit {

namespace {

using engine::Color;
using engine::Vector3;

// Light from the front and above: the faces a camera meets head-on stay
// brightest, the sides and the top a little darker, the underside darkest.
constexpr float kFront = 1.0f;
constexpr float kSide = 0.72f;
constexpr float kTop = 0.86f;
constexpr float kBottom = 0.5f;
constexpr float kSlope = 0.8f;
constexpr float kGable = 0.66f;
// The roof reaches a little past the walls.
constexpr float kEaves = 1.12f;

// Alpha is left alone, so a darker face is no more transparent than a bright one.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

struct Builder {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<int> triangles;

  // Adds a flat polygon as a fan from its first corner: four corners give triangles 0-1-2 and
  // 0-2-3, three give just one. Corners must be convex and in order round the edge, and reversing
  // them turns the face the other way. Vertices are not shared between faces, so each keeps its
  // own shade and normal.
  void Face(std::initializer_list<Vector3> corners, Color c) {
    const int first = static_cast<int>(vertices.size());
    for (const Vector3& p : corners) {
      vertices.push_back(p);
      colors.push_back(c);
    }
    const int n = static_cast<int>(corners.size());
    for (int i = 1; i + 1 < n; ++i) {
      triangles.push_back(first);
      triangles.push_back(first + i);
      triangles.push_back(first + i + 1);
    }
  }
};

}  // namespace

engine::Mesh* BlockMesh(std::string_view name, const ModelStyle& style) {
  // A negative roof height counts as none, which keeps the centring and the branch below in
  // agreement.
  const float roof = style.roofHeight > 0 ? style.roofHeight : 0;
  const float x = style.size.x / 2, z = style.size.z / 2;
  // Half the total height lies below the origin. Walls of 1.7 with a roof of 1.1 run from -1.4 to
  // 0.3, and the ridge ends at 1.4.
  const float y0 = -(style.size.y + roof) / 2, y1 = y0 + style.size.y;
  const Color w = style.walls;
  Builder b;
  // Each face wound so that it faces out.
  b.Face({{-x, y0, -z}, {-x, y1, -z}, {x, y1, -z}, {x, y0, -z}}, Shade(w, kFront));
  b.Face({{x, y0, z}, {x, y1, z}, {-x, y1, z}, {-x, y0, z}}, Shade(w, kFront));
  b.Face({{-x, y0, z}, {-x, y1, z}, {-x, y1, -z}, {-x, y0, -z}}, Shade(w, kSide));
  b.Face({{x, y0, -z}, {x, y1, -z}, {x, y1, z}, {x, y0, z}}, Shade(w, kSide));
  b.Face({{-x, y0, z}, {-x, y0, -z}, {x, y0, -z}, {x, y0, z}}, Shade(w, kBottom));
  if (roof <= 0) {
    // The flat top is needed only here; under a roof it would be hidden.
    b.Face({{-x, y1, -z}, {-x, y1, z}, {x, y1, z}, {x, y1, -z}}, Shade(w, kTop));
  } else {
    // A ridge along x over the middle, its slopes towards the front and the back.
    const float rx = x * kEaves, rz = z * kEaves, top = y1 + roof;
    const Color r = style.roof;
    b.Face({{-rx, y1, -rz}, {-rx, top, 0}, {rx, top, 0}, {rx, y1, -rz}}, Shade(r, kSlope));
    b.Face({{rx, y1, rz}, {rx, top, 0}, {-rx, top, 0}, {-rx, y1, rz}}, Shade(r, kSlope));
    b.Face({{-rx, y1, rz}, {-rx, top, 0}, {-rx, y1, -rz}}, Shade(r, kGable));
    b.Face({{rx, y1, -rz}, {rx, top, 0}, {rx, y1, rz}}, Shade(r, kGable));
    // Closes the roof from below, so that the eaves are not open where they pass the walls.
    b.Face({{-rx, y1, rz}, {-rx, y1, -rz}, {rx, y1, -rz}, {rx, y1, rz}}, Shade(r, kBottom));
  }
  engine::Mesh* mesh = engine::Mesh::Create(std::string(name));
  mesh->set_vertices(std::move(b.vertices));
  mesh->set_colors(std::move(b.colors));
  mesh->set_triangles(std::move(b.triangles));
  // Needs both the vertices and the triangles, so it comes after they are set.
  mesh->RecalculateNormals();
  return mesh;
}

engine::GameObject* Model(std::string_view name, engine::GameObject* parent, engine::Vector3 pos,
                          const ModelStyle& style) {
  engine::GameObject* go = Child(name, parent, pos);
  go->AddComponent<engine::MeshFilter>()->set_mesh(BlockMesh(name, style));
  auto* material = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  material->set_name("model_" + std::string(name));
  // The faces' colours are in the mesh; the material only passes them on.
  material->set_color(Color::white());
  go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
  return go;
}

uikit::UILabel* SceneLabel(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, float unitsPerPoint,
                           int width, int fontSize, std::string_view text) {
  engine::GameObject* go = Child(name, parent, pos);
  // The scale sits on the holder, so the label keeps its size in points: 240 wide at 0.01 covers
  // 2.4 world units.
  go->transform()->set_localScale({unitsPerPoint, unitsPerPoint, unitsPerPoint});
  go->AddComponent<uikit::UIPanel>();
  uikit::UILabel* label = Label("Text", go, {}, OneLine(width, 1, fontSize), text);
  label->set_pivot(uikit::Pivot::Center);
  return label;
}

}  // namespace prefab_kit
