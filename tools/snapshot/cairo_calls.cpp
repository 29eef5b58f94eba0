/*
 * Looks up cairo functions by name at run time and keeps the resulting table in one process-wide
 * static.
 */
#include "cairo_calls.h"

#include "engine/library_calls.h"

namespace snapshot {
namespace {

struct Opened {
  CairoCalls calls;
  bool ok = false;
};

Opened Open() {
  Opened opened;
  engine::LibraryCalls library("snapshot", "libcairo.so.2");
#define SNAPSHOT_CAIRO_FIND(name) library.Find(opened.calls.name, "cairo_" #name);
  // For example, `arc` is stored in `calls.arc` from the symbol `cairo_arc`.
  SNAPSHOT_CAIRO_CALLS(SNAPSHOT_CAIRO_FIND)
#undef SNAPSHOT_CAIRO_FIND
  library.Find(opened.calls.font_config_fini, "FcFini");
  if (!library.Complete()) return opened;
  opened.ok = true;
  return opened;
}

const Opened& Library() {
  static const Opened opened = Open();
  return opened;
}

}  // namespace

const CairoCalls* OpenCairo() {
  const Opened& opened = Library();
  // The pointer stays valid because the table is static.
  return opened.ok ? &opened.calls : nullptr;
}

const CairoCalls& Cairo() { return Library().calls; }

}  // namespace snapshot
