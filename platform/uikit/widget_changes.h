#pragma once
// A count that moves whenever any widget is marked as changed: a sprite's
// name or atlas, a label's text, a colour, a size, whatever asks for a new
// fill step. While it reads the same, no widget was given new content.
#include <cstdint>

namespace uikit {

uint64_t WidgetChangeCount();

}  // namespace uikit
