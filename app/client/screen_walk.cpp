#include "screen_walk.h"

#include "harness_look.h"
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_panel.h"

namespace client {

bool EffectPicture(const uikit::UIElement& e) {
  if (e.atlas == "ui_effects") return true;
  // The sprite name's words, "_" between.
  size_t from = 0;
  while (from <= e.sprite.size()) {
    const size_t to = std::min(e.sprite.find('_', from), e.sprite.size());
    const std::string_view word = std::string_view(e.sprite).substr(from, to - from);
    if (word == "fx" || word == "effect" || word == "texiao" || word == "glow") return true;
    from = to + 1;
  }
  return false;
}

bool SlidByScrollView(const engine::GameObject& go) {
  for (const engine::Transform* t = go.transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<uikit::UIScrollView>()) return true;
  return false;
}

std::string_view OwnerOf(std::string_view path) {
  const size_t canvas = path.find("Canvas/");
  if (canvas == std::string_view::npos) return {};
  const size_t end = path.find('/', canvas + 7);
  return end == std::string_view::npos ? path : path.substr(0, end);
}

std::string_view PopupOf(std::string_view path) {
  const size_t root = path.find('/');
  if (root == std::string_view::npos || path.substr(root + 1, 12) != "PopupCanvas/") return {};
  return OwnerOf(path);
}

// The low bits of an object's address are the same for all: the slot comes from the high ones.
size_t DrawOrder::FirstSlot(const uikit::UIWidget* w) const {
  return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(w) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
}

void DrawOrder::Take() {
  // The panels' widgets as the last Take of any order found them, and the table made of them: the
  // table follows from that list alone, so the same list is given the same table, copied (the
  // looks of one picture each take the order).
  static std::vector<const uikit::UIWidget*> last_widgets;
  static std::vector<std::pair<const uikit::UIWidget*, size_t>> last_slots;
  static size_t last_mask = 0;
  size_t widgets = 0;
  bool same = !last_slots.empty();
  for (const uikit::UIPanel* p : uikit::UIPanel::list())
    for (const uikit::UIWidget* w : p->widgets()) {
      same = same && widgets < last_widgets.size() && last_widgets[widgets] == w;
      ++widgets;
    }
  if (same && widgets == last_widgets.size()) {
    slots_ = last_slots;
    mask_ = last_mask;
    return;
  }
  size_t slots = 16;
  while (slots < widgets + widgets / 2) slots *= 2;
  slots_.assign(slots, {nullptr, 0});
  mask_ = slots - 1;
  last_widgets.clear();
  size_t count = 0;
  for (const uikit::UIPanel* p : uikit::UIPanel::list())
    for (const uikit::UIWidget* w : p->widgets()) {
      last_widgets.push_back(w);
      // A widget two panels list draws where the first one puts it.
      size_t i = FirstSlot(w);
      while (slots_[i].first && slots_[i].first != w) i = (i + 1) & mask_;
      if (!slots_[i].first) slots_[i] = {w, count++};
    }
  last_slots = slots_;
  last_mask = mask_;
}

bool DrawOrder::Of(const uikit::UIWidget* w, size_t& at) const {
  if (!w || slots_.empty()) return false;
  for (size_t i = FirstSlot(w); slots_[i].first; i = (i + 1) & mask_)
    if (slots_[i].first == w) {
      at = slots_[i].second;
      return true;
    }
  return false;
}

void DrawOrder::Release() {
  std::vector<std::pair<const uikit::UIWidget*, size_t>>().swap(slots_);
  mask_ = 0;
}

ScreenWalk::~ScreenWalk() { HarnessLook::Keeps(-held_bytes_); }

bool ScreenWalk::Take(const std::vector<engine::GameObject*>& roots) {
  // The panels' update marks what it changes before the walk reads the marks.
  uikit::UIPanel::UpdateAll();
  ++takes_;
  roots_ = roots;
  ScreenWideLookKey(roots, key_);
  const bool whole = gate_.Due(key_);
  if (!walk_.Update(roots, whole)) return false;
  ++walks_;
  walk_bytes_ = walk_.HeldBytes();
  Tell();
  return true;
}

bool ScreenWalk::ChangedSince(uint64_t since, std::vector<engine::Rect>& boxes) const {
  if (!walk_.GoneSince(since, boxes)) return false;
  for (const uikit::UIElement& e : walk_.records())
    if (e.readAt > since) boxes.push_back(e.screenRect);
  return true;
}

void ScreenWalk::Tell() {
  const double bytes = static_cast<double>(HeldBytes());
  HarnessLook::Keeps(bytes - held_bytes_);
  held_bytes_ = bytes;
}

void ScreenWalk::TakeTapsKey() {
  if (tapsKeyTake_ == takes_) return;
  tapsKeyTake_ = takes_;
  // The screens' walk's key over all the roots: a root's walk reads it all again when any moved.
  ScreenWideLookKey(roots_, tapsKey_);
  // A collider's coming or going marks its object; its settings take no mark: one that changed
  // since the last ask makes every root's walk read all again.
  std::swap(colliders_, lastColliders_);
  colliders_.clear();
  bool changed = false;
  size_t next = 0;  // where the last ask's list is expected to go on
  for (engine::Collider* c : engine::Physics::colliders()) {
    const engine::BoxCollider* box = c ? c->As<engine::BoxCollider>() : nullptr;
    if (!box) continue;
    const SeenCollider now{box, box->enabled, {box->center.x, box->center.y, box->center.z},
                           {box->size.x, box->size.y, box->size.z}};
    colliders_.push_back(now);
    if (changed) continue;
    // The list keeps its order (the new ones come last): most are found where the last one left off.
    auto same = [box](const SeenCollider& s) { return s.box == box; };
    const auto from = lastColliders_.begin() + static_cast<std::ptrdiff_t>(next);
    auto was = std::find_if(from, lastColliders_.end(), same);
    if (was != lastColliders_.end()) {
      next = static_cast<size_t>(was - lastColliders_.begin()) + 1;
    } else if ((was = std::find_if(lastColliders_.begin(), from, same)) == from) {
      continue;  // new: attached since, which marks its object
    }
    changed = !(*was == now);
  }
  if (changed) ++colliderChanges_;
}

std::span<const uikit::UIElement> ScreenWalk::TapsOf(size_t index) {
  if (index >= roots_.size() || !roots_[index]) return {};
  if (taps_.size() != roots_.size()) {
    // A root's walk is kept at its place among the roots: one past them goes.
    for (size_t i = roots_.size(); i < taps_.size(); ++i) taps_bytes_ -= taps_[i].bytes;
    taps_.resize(roots_.size());
  }
  Taps& t = taps_[index];
  if (t.take != takes_) {
    t.take = takes_;
    TakeTapsKey();
    const bool whole = !(t.key == tapsKey_) || t.colliderChanges != colliderChanges_;
    if (whole) t.key = tapsKey_;
    t.colliderChanges = colliderChanges_;
    t.walk.Update({roots_[index]}, whole);
    const size_t bytes = t.walk.HeldBytes();
    taps_bytes_ = taps_bytes_ - t.bytes + bytes;
    t.bytes = bytes;
    Tell();
  }
  return t.walk.Of(0);
}

}  // namespace client
