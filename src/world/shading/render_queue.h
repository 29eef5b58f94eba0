#pragma once
// Moves a set of object trees to another render layer and back (the water
// draws them alone into its reflection). The roots must neither repeat nor
// contain one another, and each setLayer is followed by resetLayer.
#include <map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/transform.h"

class RenderQueue : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> _layerObjLst;

  void setLayer(int layer);
  void resetLayer();

  void VisitRefs(engine::RefVisitor& v) override { v.VisitAll(_layerObjLst); }

 private:
  void SetRecursive(engine::Transform* t, int layer);
  void ResetRecursive(engine::Transform* t);
  std::map<const engine::Transform*, int> _changeLayerLst;
};
