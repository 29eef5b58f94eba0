#pragma once
// A count that moves whenever what the screen draws may change without the
// tree's own counts telling it: a transform given another local position,
// rotation or scale, an object moved to another layer, a renderer enabled or
// disabled or given another material, a mesh given other vertices, a
// material given another property, a drawn surface written, cleared or lost.
// With GameObject::hierarchyVersion, ActivityVersion and the kit's widget
// counts it tells a look whether what it read can have changed since.
#include <cstdint>

namespace engine {

uint64_t DrawnChangeCount();
void NoteDrawnChange();

}  // namespace engine
