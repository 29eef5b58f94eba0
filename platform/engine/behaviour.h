#pragma once
// A component with a life cycle, run by the frame loop:
//   Awake        when the object is first active (at AddComponent, Instantiate or activation)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update (in the next Start phase)
//   FixedUpdate, Update, LateUpdate   every frame while active and enabled
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    when destroyed, if it was ever awake
//   OnApplicationPause, OnApplicationFocus, OnApplicationQuit   from the player
// Behaviours also own coroutines, delayed calls (Invoke) and the named methods
// that SendMessage and Invoke reach.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/message_argument.h"

namespace engine {

using CoroutineId = uint64_t;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  ~Behaviour() override = default;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Runs the coroutine at once up to its first wait. Fails (logged, id 0) when
  // the object is inactive. A named coroutine can be stopped by that name.
  CoroutineId StartCoroutine(Coroutine coroutine);
  CoroutineId StartCoroutine(std::string name, Coroutine coroutine);
  void StopCoroutine(CoroutineId id);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  bool IsCoroutineRunning(CoroutineId id) const;

  // Named methods, reached by SendMessage, BroadcastMessage and Invoke. A
  // method with a parameter takes any argument assignable to it (see
  // MessageArgument); one without ignores the argument.
  template <class T>
  void RegisterMethod(std::string name, void (T::*fn)());
  template <class T, class A>
  void RegisterMethod(std::string name, void (T::*fn)(A));
  bool HasMethod(std::string_view name) const;
  // The parameter type of the first method registered under `name`: typeid(void)
  // when it takes none, null when there is no such method.
  const std::type_info* MethodParameterType(std::string_view name) const;
  // Whether CallMethod(name, arg) would reach the method rather than throw for
  // the argument's type.
  bool MethodAccepts(std::string_view name, const MessageArgument& arg) const;
  // Calls the method if registered; returns false when it is not.
  bool CallMethod(std::string_view name, const MessageArgument& arg = {});

  // Calls a named method after `delay` seconds of scaled time (then every
  // `rate` seconds when repeating); dies with the behaviour.
  void Invoke(std::string method, float delay);
  void InvokeRepeating(std::string method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Life-cycle state, read by the frame loop and by tests.
  bool awake() const { return awoken_; }
  bool started() const { return started_; }
  // Left out of the Update walk (see RestUpdate).
  bool updateResting() const { return (phases_ & kUpdateMayRest) && !(phases_ & kRunsUpdate); }

 protected:
  // Takes this behaviour out of the Update walk (true) or puts it back in its place (false), for a
  // class whose Update has nothing to do until something it is told of changes. Only a behaviour
  // whose type keeps the Update of a class naming itself `using RestsUpdate = Class;` rests;
  // for others this does nothing. The walk under way, if any, is not changed.
  void RestUpdate(bool rest);

  // For a class whose named methods are the same on every instance: `fill`
  // registers them on the first one, and the others share its table.
  template <class Fill>
  void RegisterMethodsOnce(Fill fill);

 private:
  friend class World;
  friend class GameObject;
  struct Method {
    std::string name;
    const std::type_info* parameter;  // typeid(void): none
    bool (*accepts)(const MessageArgument&);
    std::function<void(Behaviour&, const MessageArgument&)> call;
  };
  using MethodTable = std::vector<Method>;
  const Method* FindMethod(std::string_view name) const;
  MethodTable& OwnMethods();

  // The one-byte fields first: they fit in the space the component leaves at its end.
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called and no OnDisable since
  bool queued_for_start_ = false;
  uint8_t phases_ = kRunsEveryPhase;  // set by AddComponent from the type
  // Rises with each registration (0: never registered): the world's lists of behaviours are in
  // this order, so that the dead are looked for only from the first of them on.
  uint32_t order_ = 0;
  // Shared by copies (a prefab's copies share its table) until one registers more.
  std::shared_ptr<MethodTable> methods_;
};

template <class T>
void Behaviour::RegisterMethod(std::string name, void (T::*fn)()) {
  static_assert(std::is_base_of_v<Behaviour, T>);
  OwnMethods().push_back(Method{std::move(name), &typeid(void), [](const MessageArgument&) { return true; },
                            [fn](Behaviour& self, const MessageArgument&) { (static_cast<T&>(self).*fn)(); }});
}

template <class T, class A>
void Behaviour::RegisterMethod(std::string name, void (T::*fn)(A)) {
  static_assert(std::is_base_of_v<Behaviour, T>);
  using D = std::decay_t<A>;
  std::string label = name;
  OwnMethods().push_back(Method{std::move(name), &typeid(D),
                            [](const MessageArgument& arg) { return arg.template AssignableTo<D>(); },
                            [fn, label](Behaviour& self, const MessageArgument& arg) {
    std::optional<D> scratch;
    const D* value = arg.template As<D>(scratch);
    if (!value) throw std::invalid_argument("method " + label + " called with an argument of the wrong type");
    (static_cast<T&>(self).*fn)(*const_cast<D*>(value));
  }});
}

template <class Fill>
void Behaviour::RegisterMethodsOnce(Fill fill) {
  if (methods_) {  // a base class registered its own: nothing to share
    fill();
    return;
  }
  static const std::shared_ptr<MethodTable> shared = [&] {
    fill();
    return methods_;
  }();
  methods_ = shared;
}

}  // namespace engine
