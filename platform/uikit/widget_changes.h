#pragma once
// A count that moves whenever any widget is marked as changed: a sprite's
// name or atlas, a label's text, a colour, a size, whatever asks for a new
// fill step; and whenever a widget notes a change of what it shows that waits
// for its next fill. While it reads the same, no widget was given new content.
#include <cstdint>

namespace uikit {

uint64_t WidgetChangeCount();
void NoteWidgetChange();

}  // namespace uikit
