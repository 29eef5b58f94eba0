#pragma once
// One batch of a panel: consecutive widgets (by depth) that share a material,
// texture and shader. Nothing is drawn; the batch keeps what a renderer would
// get (vertices, UVs, colours, queue, clipping) so that tests can read it.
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

  // Releases the batches panels no longer use; the game calls it on scene
  // changes. Counted for tests.
  static void ReleaseInactiveAll() { ++release_inactive_calls_; }
  static int releaseInactiveCalls() { return release_inactive_calls_; }
  // The vertex count above which a batch is refused, as the engine's 16-bit meshes.
  static constexpr int kMaxVertices = 65000;

 private:
  static inline int release_inactive_calls_ = 0;
};

}  // namespace uikit
