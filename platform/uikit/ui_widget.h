#pragma once
// The base of everything a panel draws: depth, colour, alpha, size and pivot,
// and the fill step that turns them into quads. A widget belongs to the
// nearest panel above it (or on its own object); the panel batches the
// widgets' quads into draw calls.
#include <functional>
#include <string>

#include "engine/material.h"
#include "engine/not_copied.h"
#include "engine/transform.h"
#include "uikit/ui_draw_call.h"
#include "uikit/ui_geometry.h"
#include "uikit/ui_rect.h"

namespace uikit {

class UIPanel;

class UIWidget : public UIRect, public engine::TransformWatcher {
 public:
  // A widget in a panel and without anchors has nothing to do in Update: it leaves the walk
  // until it loses its panel or is anchored. A subclass with its own Update always runs.
  using RestsUpdate = UIWidget;

  UIWidget();
  UIWidget(const UIWidget& other);

  // Public so that the frame loop can tell a subclass that keeps it (see RestsUpdate).
  // A widget enabled while no panel was above it (made loose, then moved
  // under one) is taken in by the panel it lies under at its next update.
  void Update() override;

  Color color() const { return color_; }
  void set_color(Color c);
  float alpha() const override { return color_.a; }
  void set_alpha(float a) override;
  // Drawn only when the final alpha is above this.
  bool isVisible() const;

  int depth() const { return depth_; }
  void set_depth(int d);
  // Panel depth first: what touches compare.
  int raycastDepth() const;

  int width() const { return width_; }
  void set_width(int w);
  int height() const { return height_; }
  void set_height(int h);
  void SetDimensions(int w, int h);
  virtual int minWidth() const { return 2; }
  virtual int minHeight() const { return 2; }
  Vector2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  Pivot pivot() const { return pivot_; }
  // Keeps the rectangle where it is on screen by moving the transform.
  void set_pivot(Pivot p);
  // Changes the pivot without moving the transform.
  void set_rawPivot(Pivot p);
  Vector2 pivotOffset() const { return GetPivotOffset(pivot_); }

  std::array<Vector3, 4> localCorners() const override;
  // The drawn area as (left, bottom, right, top) in local space.
  virtual Vector4 drawingDimensions() const;

  // The game's grey and brighten pair (1 = full colour, 0 = unchanged). Each
  // vertex carries (1 - saturation, brighten) in uvs2; call MarkAsChanged
  // after changing them.
  float saturation = 1;
  float brighten = 0;

  bool autoResizeBoxCollider = false;
  bool fillGeometry = true;
  bool hideIfOffScreen = false;
  // A widget hidden and shown again over and over (a pooled copy) keeps its buffers' room while
  // it shows nothing, so that showing it again allocates nothing. Others give the room back.
  bool keepBuffersWhileHidden = false;
  // Room in every buffer for this many quads now, so that no later fill up to that size grows
  // them (a pooled copy whose rows differ in length from showing to showing).
  void ReserveBuffers(size_t quads);
  // Called after the fill step with the widget and the buffers it filled.
  engine::NotCopiedOnDemand<std::function<void(UIWidget*, UIGeometry&)>> onPostFill;
  // Called whenever the widget is marked as changed.
  engine::NotCopiedOnDemand<std::function<void()>> onChange;

  virtual engine::Material* material() const { return material_.get(); }
  virtual void set_material(engine::Material* m);
  virtual engine::Texture* mainTexture() const;
  virtual engine::Shader* shader() const;

  UIPanel* panel() const;
  // Finds the panel again (after a parent change).
  void ParentHasChanged();
  UIPanel* CreatePanel();
  UIDrawCall* drawCall() const { return draw_call_; }

  // Asks for a new fill step at the panel's next update.
  virtual void MarkAsChanged();
  // Whether the panel's next update redoes anything of this widget's own: a fill step or its colours.
  bool hasChanged() const { return changed_ || colors_stale_; }
  // How many times the fill step ran; a change of colour or place alone leaves it.
  uint32_t fillCount() const { return fill_count_; }
  // Runs the fill step if the widget changed, or moves its quads into the
  // panel's space again if it moved; returns whether anything was redone.
  // A widget `flat` on the screen (scaled to zero in x or y, here or above)
  // shows nothing: it holds no buffers until it opens out again, and is
  // filled then.
  bool UpdateGeometry(const engine::Matrix4x4& widgetToPanel, bool flat = false);
  // Whether a widget with this local-to-world matrix has no area on the screen.
  static bool IsFlat(const engine::Matrix4x4& localToWorld);
  const UIGeometry& geometry() const { return geometry_; }
  // Sizes the box collider on this object to the drawn area.
  void ResizeCollider();
  virtual void MakePixelPerfect();
  // A widget drawing several atlas sprites names them here (space-separated),
  // so a description of the scene can say what it shows.
  virtual std::string describedSprites() const { return {}; }
  // The atlas those sprites come from; empty without one.
  virtual std::string describedAtlas() const { return {}; }

  // The fill step: appends quads (four vertices each) in local space.
  virtual void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols);
  // Writes over the colours of the last fill what a new fill would write; false when it cannot
  // (the fill step then runs). Called only where recolorsInPlace() holds.
  virtual bool OnRecolor(std::vector<Color>& cols);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAnchor(float left, float bottom, float right, float top, std::array<bool, 4> anchored) override;
  // Its panel looks at it next update: the colours it writes change.
  void FinalAlphaStale() override;
  void LineageChanged() override;
  // The colour the fill step writes: colour with the final alpha.
  Color drawColor() const;
  // For widgets whose fill step works out their own size: the size is
  // written as it is (no minimum, no change notice), and such widgets are
  // filled even while their size is zero.
  void SetFilledSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  virtual bool fillsWhileEmpty() const { return false; }
  // Whether a change of colour or alpha alone rewrites the last fill's colours (OnRecolor)
  // instead of filling again. A class answers for itself alone: a subclass with a fill
  // step of its own is filled again unless it answers too.
  virtual bool recolorsInPlace() const { return false; }
  virtual void OnSizeChanged() {}
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  friend class UIPanel;
  // This widget's transform or one above it moved: its panel looks at it next update.
  void WorldChanged() override;
  // Its panel was destroyed: Update looks for another.
  void PanelGone();
  // Asks for the colours of the last fill to be written again at the panel's next update.
  void MarkColorsChanged();
  // What UpdateGeometry redid, for the panel to copy into the widget's place in its batch.
  enum Redone : uint8_t { kRedoneNothing = 0, kRedoneVerts = 1, kRedoneColors = 2, kRedoneAll = 0xff };
  // Rests Update while it has nothing to do.
  void RestIfIdle() { RestUpdate(panel_.raw() != nullptr && !isAnchored()); }
  // Empties the buffers of a widget that shows nothing: their room goes unless it is kept.
  void DropBuffers();
  Color color_ = Color::white();
  Pivot pivot_ = Pivot::Center;
  int width_ = 100;
  int height_ = 100;
  int depth_ = 0;
  bool changed_ = true;
  // Only the colours changed since the last fill (colour or alpha, here or above).
  bool colors_stale_ = false;
  uint8_t redone_ = kRedoneNothing;
  uint32_t fill_count_ = 0;
  engine::Ref<engine::Material> material_;
  engine::Ref<UIPanel> panel_;
  // Update looks for a panel while it has none only after its lineage changed: nothing
  // above can have become one until then.
  bool search_panel_ = true;
  UIDrawCall* draw_call_ = nullptr;
  // Places in the panel's list, in its queue of widgets to look at, and in the batch.
  size_t panel_slot_ = 0;
  size_t queue_slot_ = 0;
  size_t batch_slot_ = 0;
  // Where its vertices start in its batch's buffers and how many there are (none known: the
  // batch is made again when it changes).
  size_t batch_first_ = 0;
  size_t batch_verts_ = static_cast<size_t>(-1);
  bool queued_ = false;
  // Flat when last visited: its buffers were let go and it fills when it opens out.
  bool flat_ = false;
  // The depth and material id the panel last placed this widget by.
  int sort_depth_ = 0;
  int sort_material_ = 0;
  int64_t sort_seq_ = 0;
  UIGeometry geometry_;
  float last_alpha_ = -1;
  engine::Matrix4x4 last_to_panel_;
  bool has_matrix_ = false;
  // World stamps of this widget and of its panel when last_to_panel_ was made.
  uint64_t world_stamp_ = 0;
  uint64_t panel_stamp_ = 0;
};

}  // namespace uikit
