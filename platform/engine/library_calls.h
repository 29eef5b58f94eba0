#pragma once
// A system library opened at run time instead of linked, and the calls looked
// up in it by name: a program that never calls it maps none of what it stands on.
// The library stays open for the process, so the calls found stay good.
#include <string>
#include <type_traits>

namespace engine {

class LibraryCalls {
 public:
  // Opens `file` (the name the linker would have recorded, which the system's
  // loader finds the same way); `owner` starts each error logged ("http: ...").
  LibraryCalls(const char* owner, const char* file);

  // Sets `call` to the function `name`, or notes it as missing.
  template <class Call>
  void Find(Call& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<Call>>(Symbol(name));
  }

  // True when the library opened and every call was found; otherwise logs,
  // once here, which calls it lacks (the failure to open is logged when it happens).
  bool Complete() const;

 private:
  void* Symbol(const char* name);

  std::string owner_;
  std::string file_;
  void* library_ = nullptr;
  std::string missing_;
};

}  // namespace engine
