/*
 * Opens a library at run time and gathers the names of calls it lacks, so that Complete can report
 * them together.
 */
#include "engine/library_calls.h"

#include <dlfcn.h>

#include "engine/debug.h"

namespace engine {

LibraryCalls::LibraryCalls(const char* owner, const char* file) : owner_(owner), file_(file) {
  library_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    // Reading dlerror clears it, so the text is fetched once and kept.
    const char* why = dlerror();
    Debug::LogError(owner_ + ": cannot open " + file_ + ": " + (why ? why : "unknown error"));
  }
}

void* LibraryCalls::Symbol(const char* name) {
  void* found = library_ ? dlsym(library_, name) : nullptr;
  // Skipped when the library did not open, as that was already logged.
  if (library_ && !found) missing_ += std::string(missing_.empty() ? "" : ", ") + name;
  return found;
}

bool LibraryCalls::Complete() const {
  if (!library_) return false;
  if (!missing_.empty()) {
    Debug::LogError(owner_ + ": " + file_ + " lacks " + missing_);
    return false;
  }
  return true;
}

}  // namespace engine
