#pragma once
// A call tied to an object's life: engine::Bind(owner, fn) makes a callable
// that runs fn on the owner while it lives and does nothing once it is
// destroyed (or torn down at the end of its frame), so a delegate, a timer or
// a reply handler may outlive what it calls. fn is a member function pointer
// or a callable taking the owner first; the call's own arguments follow, and
// a fn that takes none of them is called without them. A fn that returns a
// value answers a value-initialised one (false, 0, empty) once the owner is gone.
//
//   listener->onClick = engine::Bind(this, &ChatPopup::OnSend);
//   timer = engine::Bind(this, [](ChatPopup* self) { self->Refresh(); });
//   tip = engine::Bind(this, [](ItemCell* self) { return self->itemId; });  // 0 once gone
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/object.h"

namespace engine {
namespace detail {

template <class Fn, class T, class... Args>
decltype(auto) CallOn(const Fn& fn, T* self, Args&&... args) {
  if constexpr (std::is_invocable_v<const Fn&, T*, Args&&...>)
    return std::invoke(fn, self, std::forward<Args>(args)...);
  else
    return std::invoke(fn, self);
}

}  // namespace detail

template <class T, class Fn>
auto Bind(T* owner, Fn fn) {
  return [ref = Ref<T>(owner), fn = std::move(fn)](auto&&... args) {
    using Result = std::decay_t<decltype(detail::CallOn(fn, std::declval<T*>(), std::forward<decltype(args)>(args)...))>;
    if (T* self = ref.get()) return static_cast<Result>(detail::CallOn(fn, self, std::forward<decltype(args)>(args)...));
    if constexpr (!std::is_void_v<Result>) return Result{};
  };
}

}  // namespace engine
