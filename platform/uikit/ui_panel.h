#pragma once
// A panel collects the widgets below it, keeps them sorted by depth, clips
// them to a region and batches their quads into draw calls: consecutive
// widgets sharing a material, texture and shader go into one call. Panels are
// ordered by depth (of equal depths, one inside another after it) and hand out
// render queues upward from 3000 (or from their own starting queue).
#include <functional>
#include <memory>
#include <vector>

#include "engine/not_copied.h"
#include "uikit/ui_draw_call.h"
#include "uikit/ui_rect.h"

namespace uikit {

class UIWidget;

class UIPanel : public UIRect {
 public:
  enum class Clipping { None, TextureMask, SoftClip, ConstrainButDontClip };
  enum class RenderQueue { Automatic, StartAt, Explicit };

  UIPanel() = default;
  UIPanel(const UIPanel& other);
  ~UIPanel() override;

  // Enabled panels in drawing order: ascending depth; of equal depths, a panel inside
  // another comes after it (a strip or list a popup holds shows over the popup's
  // ground), and panels apart keep the order they had.
  static const std::vector<UIPanel*>& list();
  // The panel a transform draws in: its own or its nearest parent's.
  static UIPanel* Find(engine::Transform* t);

  int depth() const { return depth_; }
  void set_depth(int d);
  float alpha() const override { return alpha_; }
  void set_alpha(float a) override;

  Clipping clipping() const { return clipping_; }
  void set_clipping(Clipping c);
  bool hasClipping() const { return clipping_ == Clipping::SoftClip || clipping_ == Clipping::TextureMask; }
  bool hasCumulativeClipping() const;
  // Centre x, centre y, width, height, before the clip offset.
  Vector4 baseClipRegion() const { return base_clip_; }
  void set_baseClipRegion(Vector4 r);
  Vector2 clipOffset() const { return clip_offset_; }
  void set_clipOffset(Vector2 o);
  Vector2 clipSoftness() const { return clip_softness_; }
  void set_clipSoftness(Vector2 s);
  // The region in the panel's space: the base region moved by the offset, or
  // the screen (in the root's units) when the panel does not clip.
  Vector4 finalClipRegion() const;
  float width() const { return finalClipRegion().z; }
  float height() const { return finalClipRegion().w; }
  std::array<Vector3, 4> localCorners() const override;

  RenderQueue renderQueue = RenderQueue::Automatic;
  int startingRenderQueue = 3000;
  int sortingOrder = 0;
  bool generateNormals = false;
  bool cullWhileDragging = false;
  // Called after the panel rebuilt its draw calls.
  engine::NotCopied<std::function<void()>> onChange;
  // Called when the clip offset or region moved.
  engine::NotCopied<std::function<void(UIPanel*)>> onClipMove;

  // In draw order.
  const std::vector<UIWidget*>& widgets() const {
    CatchUpMaterials();
    Tidy();
    return widgets_;
  }
  const std::vector<std::unique_ptr<UIDrawCall>>& drawCalls() const { return draw_calls_; }
  // Batches kept for later rebuilds, with their buffers' room: none drawn.
  const std::vector<std::unique_ptr<UIDrawCall>>& spareDrawCalls() const { return spare_calls_; }
  // Every panel lets go of the batches it kept that no room was asked for, and of the room
  // its batches no longer fill (UIDrawCall::ReleaseInactiveAll).
  static void ReleaseSpareCalls();
  UIDrawCall* FindDrawCall(const UIWidget* w) const;

  void AddWidget(UIWidget* w);
  // Room for `widgets` more widgets drawn as `like` is (its material, texture and shader),
  // `quads` more quads between them, than the panel has room for now: taken at once (a frame
  // that makes them, as copies made ahead and hidden) and kept through later rebuilds, so that
  // showing them grows no list or buffer.
  void ReserveRoom(const UIWidget* like, size_t widgets, size_t quads);
  void RemoveWidget(UIWidget* w);
  // Puts every widget in draw order again.
  void SortWidgets();
  // The same, after a change to this one widget's depth or material only.
  void SortWidgets(UIWidget* changed);
  // The batches are made again from every widget at the next update (a widget's own change
  // reaches its place in its batch without it).
  // Also counted as a change of what widgets show: a panel's alpha, depth and clipping are theirs.
  void SetDirty();
  // Marks every widget changed (their colours or clipping depend on the panel).
  void Invalidate(bool includeChildren = true);

  // Whether a world point, or a widget's rectangle, lies in the clipped area.
  bool IsVisible(Vector3 worldPos) const;
  bool IsVisible(const UIWidget* w) const;
  // How far a rectangle (in the panel's space) must move to fit in the clip
  // area less its softness. Content larger than the area must cover it instead.
  Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;
  // Moves `target` so that `bounds` (in the panel's space) fits; by a spring unless immediate.
  bool ConstrainTargetToBounds(engine::Transform* target, Vector3 boundsMin, Vector3 boundsMax, bool immediate);

  // Updates every panel now: fills changed widgets, rebuilds batches, assigns
  // render queues. Panels also do it once per frame in their LateUpdate.
  static void UpdateAll();
  static void AssignRenderQueues();
  // Fills this panel's changed widgets and rebuilds its batches now.
  void Refresh();
  int rebuildCount() const { return rebuild_count_; }
  // Widgets the last update looked at: those changed, added or moved, or all of them.
  int visitCount() const { return visit_count_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnAnchor(float left, float bottom, float right, float top, std::array<bool, 4> anchored) override;

 private:
  // The batches made again for one widget that came or went: a change of what it shows alone.
  void Redraws(const UIWidget* w);
  friend class UIWidget;
  bool QueueSettingsChanged() const {
    return renderQueue != assigned_mode_ || startingRenderQueue != assigned_start_;
  }
  // Closes the gaps that removed widgets left and merges the widgets added since in
  // draw order: a list made or emptied a widget at a time costs a sort, not a shift each.
  void Tidy() const;
  bool Lists(const UIWidget* w) const;
  static bool DrawsBefore(const UIWidget* a, const UIWidget* b);
  // Puts the panels in drawing order; looks again at how they nest only after one
  // joined, left or took another depth, or objects changed parents.
  static void SortPanels();
  static bool PanelDrawsBefore(const UIPanel* a, const UIPanel* b);
  // Widgets whose material changed unannounced (an atlas's or a font's, the fallback
  // atlas) are placed as a stable sort of the list would place them.
  void CatchUpMaterials() const;
  // Notes the widget's depth and material to be placed by; whether they changed.
  static bool TakeSortKey(UIWidget* w);
  // A stable sort of the tidy list by the keys taken, each widget numbered by its place.
  void StableSortByKeys() const;
  void Queue(UIWidget* w);
  void Unqueue(UIWidget* w);
  void UpdateSelf();
  // Both are given the clip region the batches are made for.
  void FillAllDrawCalls(Vector4 clip);
  // Writes the refilled widgets' buffers over their places in their batches; false (some
  // written, the rest not) when a batch would change otherwise: another size, texture or clip.
  bool RefillInPlace(Vector4 clip);
  void ClearDrawCalls();
  void AdoptChildWidgets();

  int depth_ = 0;
  // In the list of panels. Where it drew among panels of its depth at the last look:
  // the nearest listed panel of that depth above it (none at the top), how many such
  // panels are above it, and its place in the list.
  bool listed_ = false;
  const UIPanel* nest_parent_ = nullptr;
  int nest_level_ = 0;
  size_t list_rank_ = 0;
  float alpha_ = 1;
  float last_final_alpha_ = -1;
  Clipping clipping_ = Clipping::None;
  Vector4 base_clip_{0, 0, 300, 200};
  Vector2 clip_offset_;
  Vector2 clip_softness_{4, 4};
  // Draw order up to sorted_count_, then the widgets added since, in their order;
  // null where a widget was removed. Each widget knows its place (panel_slot_).
  mutable std::vector<UIWidget*> widgets_;
  mutable size_t sorted_count_ = 0;
  mutable size_t holes_ = 0;
  // Order of placement among widgets of equal keys: new places count up from
  // last_seq_, places before all equals down from first_seq_.
  mutable int64_t first_seq_ = 0;
  mutable int64_t last_seq_ = 0;
  // The count of unannounced material changes the order was last checked at.
  mutable uint64_t seen_materials_ = 0;
  // Widgets to look at in the next update: changed, added or moved. The rest
  // is as it was, unless something every widget depends on changed (visit_all_,
  // or the stamps below). An alpha change queues the widgets below it.
  std::vector<UIWidget*> queued_;
  std::vector<UIWidget*> visiting_;  // the queue an update is visiting; kept for its room
  std::vector<UIWidget*> refilled_;  // widgets whose buffers an update redid; kept for its room
  bool visit_all_ = true;
  uint64_t seen_panel_stamp_ = 0;
  std::vector<std::unique_ptr<UIDrawCall>> draw_calls_;
  // Batches a rebuild left over, their buffers' room kept for a later one of their key.
  std::vector<std::unique_ptr<UIDrawCall>> spare_calls_;
  // The most vertices and widgets the batches of one key were given room for.
  struct BatchRoom {
    const engine::Material* material;
    const engine::Texture* texture;
    const engine::Shader* shader;
    size_t verts;
    size_t widgets;
  };
  std::vector<BatchRoom> batch_room_;
  size_t widget_room_ = 0;
  bool spares_listed_ = false;  // among the panels ReleaseSpareCalls looks at
  void ListSpares();
  // The batch's buffers hold not much more than `verts` vertices and `widgets` widgets, or
  // than the room asked for its key.
  void FitBuffers(UIDrawCall& dc, size_t verts, size_t widgets) const;
  // A batch for the widget `w` starts: a left-over one of its key first, its room taken.
  UIDrawCall* TakeDrawCall(const UIWidget* w);
  void ReserveLists(size_t widgets);
  static void RoomIn(UIDrawCall& dc, const BatchRoom& room);
  bool HasRoom(const UIDrawCall& dc) const;
  mutable bool rebuild_ = true;
  int rebuild_count_ = 0;
  int visit_count_ = 0;
  // What the queues were last handed out with.
  RenderQueue assigned_mode_ = RenderQueue::Automatic;
  int assigned_start_ = -1;
};

}  // namespace uikit
