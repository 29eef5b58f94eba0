/*
 * Checks a batch's vertex buffers before use, and passes the request to release spare batches on
 * to the panels while counting it.
 */
#include "uikit/ui_draw_call.h"

#include "engine/debug.h"
#include "uikit/ui_panel.h"

namespace uikit {

std::string UIDrawCall::CheckBuffers(size_t verts, size_t uvs, size_t uvs2, size_t cols) {
  if (verts == 0 || uvs != verts || uvs2 != verts || cols != verts || verts % 4 != 0)
    return "UIWidgets must fill the buffer with 4 vertices per quad. Found " + std::to_string(verts);
  // Whole quads are already assured here, so the largest accepted batch has 64996 vertices.
  if (verts >= static_cast<size_t>(kMaxVertices)) return "Too many vertices on one panel: " + std::to_string(verts);
  return {};
}

void UIDrawCall::ReleaseInactiveAll() {
  ++release_inactive_calls_;
  UIPanel::ReleaseSpareCalls();
}

bool UIDrawCall::ApplyCheck() {
  const std::string error = CheckBuffers(verts.size(), uvs.size(), uvs2.size(), cols.size());
  if (error.empty()) return true;
  // All four buffers go together, leaving quadCount at 0.
  verts.clear();
  uvs.clear();
  uvs2.clear();
  cols.clear();
  engine::Debug::LogError(error);
  return false;
}

}  // namespace uikit
