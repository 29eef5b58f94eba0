#include "engine/drawn_changes.h"

#include "engine/game_object.h"

namespace engine {

namespace {
uint64_t g_drawn_changes = 1;
uint64_t g_unplaced_changes = 1;
uint64_t g_mark = 1;
}  // namespace

uint64_t DrawnChangeCount() { return g_drawn_changes; }

void NoteDrawnChange() {
  ++g_drawn_changes;
  ++g_unplaced_changes;
}

uint64_t UnplacedDrawnChangeCount() { return g_unplaced_changes; }

void NoteDrawnChange(const GameObject* go) {
  ++g_drawn_changes;
  MarkDrawnChange(go);
}

void MarkDrawnChange(const GameObject* go) {
  if (!go) return;
  go->drawn_mark_ = g_mark;
  // Up to the top, or to an object this mark reached already: all above that one have it then.
  for (; go && go->drawn_mark_below_ != g_mark; go = go->parent_) go->drawn_mark_below_ = g_mark;
}

void MarkChildrenChange(const GameObject* go) {
  // All the way up: what came may carry this mark already, and reached no further than itself.
  for (; go; go = go->parent_) go->drawn_mark_below_ = g_mark;
}

uint64_t DrawnMark() { return g_mark; }

uint64_t StartDrawnMark() { return g_mark++; }

}  // namespace engine
