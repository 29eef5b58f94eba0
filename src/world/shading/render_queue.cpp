/*
 * Walks each root's tree from the top down, saving an object's layer by its transform before
 * overwriting it; the reset walks the same trees and writes the saved layers back.
 */
#include "world/shading/render_queue.h"

#include "engine/game_object.h"

void RenderQueue::setLayer(int layer) {
  for (const auto& root : _layerObjLst)
    if (root) SetRecursive(root.get(), layer);
}

void RenderQueue::resetLayer() {
  for (const auto& root : _layerObjLst)
    if (root) ResetRecursive(root.get());
  _changeLayerLst.clear();
}

void RenderQueue::SetRecursive(engine::Transform* t, int layer) {
  _changeLayerLst[t] = t->gameObject()->layer();
  t->gameObject()->set_layer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetRecursive(t->GetChild(i), layer);
}

void RenderQueue::ResetRecursive(engine::Transform* t) {
  // An object added since setLayer has no saved entry and keeps its layer.
  if (auto it = _changeLayerLst.find(t); it != _changeLayerLst.end()) t->gameObject()->set_layer(it->second);
  for (int i = 0; i < t->childCount(); ++i) ResetRecursive(t->GetChild(i));
}
