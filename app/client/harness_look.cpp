/*
 * Forwards the heap switch and reading to two hooks; until they are set, switching does nothing
 * and the reading is 0.
 */
#include "harness_look.h"

namespace client {

namespace {
struct LookHeapHooks {
  LookHeapSwitch on = nullptr;
  LookHeapReader resident = nullptr;
};
// Built on first call, so hooks can be set even during static initialisation.
LookHeapHooks& LookHooks() {
  static LookHeapHooks hooks;
  return hooks;
}
}  // namespace

void SetLookHeap(LookHeapSwitch on, LookHeapReader resident) { LookHooks() = {on, resident}; }
void LookHeapOn(bool on) {
  if (LookHooks().on) LookHooks().on(on);
}
double LookHeapResidentBytes() { return LookHooks().resident ? LookHooks().resident() : 0; }

}  // namespace client
