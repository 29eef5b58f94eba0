#pragma once
// A count that moves whenever any widget is marked as changed: a sprite's
// name or atlas, a label's text, a colour, a size, whatever asks for a new
// fill step; and whenever a widget notes a change of what it shows that waits
// for its next fill. While it reads the same, no widget was given new content.
// A change noted with no widget's object (see engine/drawn_changes.h) moves a count of its
// own too: a walk that reads again only the marked subtrees reads everything then.
#include <cstdint>

namespace engine {
class GameObject;
}  // namespace engine

namespace uikit {

uint64_t WidgetChangeCount();
void NoteWidgetChange();
// The same for what is drawn on `go` and below it.
void NoteWidgetChange(const engine::GameObject* go);
uint64_t UnplacedWidgetChangeCount();

// A narrower count: it moves only when a sprite is given another name or atlas
// (sprite rows too). While it reads the same, every sprite names what it did.
uint64_t SpriteChangeCount();
void NoteSpriteChange();
void NoteSpriteChange(const engine::GameObject* go);

// Moves when a material widgets draw with may have changed behind their backs: an
// atlas's or a bitmap font's, or the fallback atlas answered anew. Panels then place
// their widgets again by the materials they draw with.
uint64_t MaterialChangeCount();
void NoteMaterialChange();

}  // namespace uikit
