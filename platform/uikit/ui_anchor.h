#pragma once
// Keeps its object at a side or corner of a container: a widget, a panel's
// clip area, or the whole screen when there is none.
#include <vector>

#include "engine/behaviour.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIAnchor : public engine::Behaviour {
 public:
  enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

  UIAnchor() = default;
  UIAnchor(const UIAnchor&) = default;
  ~UIAnchor() override;

  // Every anchor that has woken and is not destroyed (enabled or not).
  static const std::vector<UIAnchor*>& list();

  Side side = Side::Center;
  engine::Ref<engine::GameObject> container;
  // Fraction of the container's size added to the point.
  Vector2 relativeOffset;
  // Screen pixels (or container units for a widget container) added to the point.
  Vector2 pixelOffset;
  // Placed once and then turned off.
  bool runOnlyOnce = true;

  // Places the object now.
  void Apply();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(container); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override { Apply(); }
  void Update() override;
};

}  // namespace uikit
