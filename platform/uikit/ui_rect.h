#pragma once
// Base of widgets and panels: alpha that multiplies down the tree, and the
// four edge anchors that tie a rectangle's sides to another rectangle.
#include <array>
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIPanel;

class UIRect : public engine::Behaviour {
 public:
  enum class AnchorUpdate { OnEnable, OnUpdate, OnStart };

  // One side tied to a target: the point `relative` of the way across the
  // target's rectangle (0 its left or bottom, 1 its right or top), plus
  // `absolute` units. A target without a rectangle gives its position.
  struct AnchorPoint {
    engine::Ref<engine::Transform> target;
    float relative = 0;
    int absolute = 0;
    void Set(engine::Transform* t, float rel, int abs) {
      target = t;
      relative = rel;
      absolute = abs;
    }
    void Set(float rel, int abs) {
      relative = rel;
      absolute = abs;
    }
  };

  UIRect();
  // A copy is a new object's: no rectangle already made finds it above itself.
  UIRect(const UIRect&) = default;

  // A widget without anchors rests between updates: tie it through SetAnchor, which wakes it
  // (a target written here directly is applied once something else wakes it).
  AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
  AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;

  virtual float alpha() const = 0;
  // Implementations call AlphaChanged when the value changes.
  virtual void set_alpha(float value) = 0;
  // Own alpha times the alpha of the rectangles above (kept until an alpha above
  // or the rectangles above change).
  virtual float finalAlpha() const;
  // Corners bottom-left, top-left, top-right, bottom-right.
  virtual std::array<Vector3, 4> localCorners() const = 0;
  std::array<Vector3, 4> worldCorners() const;
  // Midpoints of the left, top, right and bottom sides in the space of
  // `relativeTo` (world space when null).
  std::array<Vector3, 4> GetSides(const engine::Transform* relativeTo) const;

  bool isAnchored() const {
    return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
  }
  // Ties every side to the same target's sides with the given offsets.
  void SetAnchor(engine::Transform* target, int left = 0, int bottom = 0, int right = 0, int top = 0);
  void ResetAnchors();
  // Moves and resizes from the anchors now.
  void UpdateAnchors();
  // The nearest rectangle on a parent object (kept until the rectangles above change).
  UIRect* parentRect() const;
  // The panel on this object or the nearest one above it, as UIPanel::Find gives (kept until
  // the rectangles above change).
  UIPanel* panelAbove() const;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  // Applies the edge values (in the parent's space) that anchors produced.
  virtual void OnAnchor(float left, float bottom, float right, float top, std::array<bool, 4> anchored) = 0;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  // This rectangle's alpha changed: the final alphas of the rectangles on its object and
  // below are computed again, each told through FinalAlphaStale.
  void AlphaChanged();
  // The final alpha is to be computed again (an alpha above, or the rectangles above, changed).
  virtual void FinalAlphaStale() {}
  // What was found above is looked for again: its object or one above it moved, or a
  // rectangle joined or left one of them.
  void LineageChanged() override;
  bool ShapesLineage() const override { return true; }

 private:
  // What was found above this rectangle, kept until its lineage changes; a copy starts without it.
  struct Above {
    Above() = default;
    Above(const Above&) {}
    Above& operator=(const Above&) {
      Forget();
      return *this;
    }
    void Forget() { parent_known = alpha_fresh = panel_known = false; }
    UIRect* parent = nullptr;
    bool parent_known = false;
    float final_alpha = 1;
    bool alpha_fresh = false;  // neither an alpha nor the lineage above changed since final_alpha was computed
    UIPanel* panel = nullptr;
    bool panel_known = false;
  };

  bool anchors_updated_ = false;
  mutable Above above_;
};

}  // namespace uikit
