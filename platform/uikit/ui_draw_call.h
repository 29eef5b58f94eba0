#pragma once
// One batch of a panel: consecutive widgets (by depth) that share a material,
// texture and shader. Nothing is drawn; the batch keeps what a renderer would
// get (vertices, UVs, colours, queue, clipping) so that tests can read it.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/material.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIPanel;
class UIWidget;

class UIDrawCall {
 public:
  engine::Material* baseMaterial = nullptr;
  engine::Texture* mainTexture = nullptr;
  engine::Shader* shader = nullptr;
  UIPanel* panel = nullptr;
  int depthStart = 0;
  int depthEnd = 0;
  int renderQueue = 3000;
  int widgetCount = 0;
  std::vector<UIWidget*> widgets;
  std::vector<Vector3> verts;
  std::vector<Vector2> uvs;
  std::vector<Vector2> uvs2;
  std::vector<Color> cols;
  // The clip rectangle and softness the batch would be cut by.
  Vector4 clipRange;
  Vector2 clipSoftness;
  bool clipped = false;

  int quadCount() const { return static_cast<int>(verts.size() / 4); }
  int triangleCount() const { return quadCount() * 2; }

  // Releases the batches panels kept from earlier rebuilds and no longer draw (but
  // those kept for room a panel was asked for); the game calls it when a screen or
  // popup closes. Counted for tests.
  static void ReleaseInactiveAll();
  static int releaseInactiveCalls() { return release_inactive_calls_; }
  // A batch of this many vertices or more is refused, as the engine's 16-bit meshes.
  static constexpr int kMaxVertices = 65000;

  // The mesh update's check: more than 0 vertices, whole quads, one UV, uv2 and
  // colour per vertex, under the limit. The error text, empty when accepted.
  static std::string CheckBuffers(size_t verts, size_t uvs, size_t uvs2, size_t cols);
  // A refused batch has its mesh cleared and the error logged; false then.
  bool ApplyCheck();

 private:
  static inline int release_inactive_calls_ = 0;
};

}  // namespace uikit
