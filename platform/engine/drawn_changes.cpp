#include "engine/drawn_changes.h"

namespace engine {

namespace {
uint64_t g_drawn_changes = 1;
}  // namespace

uint64_t DrawnChangeCount() { return g_drawn_changes; }
void NoteDrawnChange() { ++g_drawn_changes; }

}  // namespace engine
