#pragma once
// A count that moves whenever an object goes active or inactive in the
// hierarchy, a behaviour is enabled or disabled, or an object or component is
// handed to Destroy. With GameObject::hierarchyVersion it tells a look at
// which objects and behaviours are live whether that can have changed since it
// last read both: while both read the same, so do activeInHierarchy, enabled
// and the destroy queue's entries (a timed one still falls due with time).
#include <cstdint>

namespace engine {

uint64_t ActivityVersion();
void NoteActivityChange();

}  // namespace engine
