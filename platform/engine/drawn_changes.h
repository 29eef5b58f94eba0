#pragma once
// A count that moves whenever what the screen draws may change without the
// tree's own counts telling it: a transform given another local position,
// rotation or scale, an object moved to another layer, a renderer enabled or
// disabled or given another material, a mesh given other vertices, a
// material given another property, a drawn surface written, cleared or lost.
// With GameObject::hierarchyVersion, ActivityVersion and the kit's widget
// counts it tells a look whether what it read can have changed since.
//
// Where a change lands on one object, the object also takes the current mark, and every
// object above it notes a change below: a walk that read the tree at one mark reads again
// only the subtrees marked since, and keeps what it read of the others.
#include <cstdint>

namespace engine {

class GameObject;

uint64_t DrawnChangeCount();
// A change no one object stands for (a mesh, material or drawn surface many may share):
// it moves the count below too.
void NoteDrawnChange();
uint64_t UnplacedDrawnChangeCount();
// A change of what is drawn of `go` itself, and so of all below it: its place, layer,
// activity, components or content. Null changes nothing.
void NoteDrawnChange(const GameObject* go);
// The mark alone, for a change another count follows (the kit's widget counts).
void MarkDrawnChange(const GameObject* go);
// `go`'s children changed: one came, went or moved among them. Null changes nothing.
void MarkChildrenChange(const GameObject* go);

// The mark changes take now.
uint64_t DrawnMark();
// A walk about to read the tree: the mark the changes so far carry; later ones carry a newer one.
uint64_t StartDrawnMark();

}  // namespace engine
