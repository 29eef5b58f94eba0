/*
 * Turns calls on one behaviour into requests to the World singleton, which holds the coroutines
 * and the delayed calls and is told when the enabled flag or the Update phase changes. What a
 * behaviour keeps for itself is its flags and a table of named methods. That table is shared
 * between copies and replaced by a private one before a change, so a pointer found in it must not
 * be kept across a registration.
 */
#include "engine/behaviour.h"

#include "engine/activity_version.h"
#include "engine/drawn_changes.h"
#include "engine/debug.h"
#include "engine/world.h"

namespace engine {

// A copy runs its Update until it finds it may rest.
Behaviour::Behaviour(const Behaviour& other)
    : Component(other),
      enabled_(other.enabled_),
      phases_(static_cast<uint8_t>(other.phases_ & kUpdateMayRest ? other.phases_ | kRunsUpdate : other.phases_)),
      methods_(other.methods_) {}

void Behaviour::RestUpdate(bool rest) {
  if (!(phases_ & kUpdateMayRest)) return;
  const auto now = static_cast<uint8_t>(rest ? phases_ & ~kRunsUpdate : phases_ | kRunsUpdate);
  // Asking twice for the same state ends here, so the world hears of real changes only.
  if (now == phases_) return;
  phases_ = now;
  World::Instance().PhasesChanged();
}

void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes before the world is told, so whatever EnableChanged runs already reads the
  // new value.
  enabled_ = enabled;
  NoteActivityChange();
  MarkDrawnChange(gameObject());
  World::Instance().EnableChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && live_ && gameObject() && gameObject()->activeInHierarchy();
}

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) { return StartCoroutine(std::string(), std::move(coroutine)); }

CoroutineId Behaviour::StartCoroutine(std::string name, Coroutine coroutine) {
  // An empty coroutine gives id 0 without a log; an inactive object gives the same id with one.
  if (!coroutine.valid()) return 0;
  GameObject* go = gameObject();
  if (!alive() || !go || go->isAsset() || !go->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + (go ? go->name() : std::string()) +
                    "' is inactive!");
    return 0;
  }
  return World::Instance().coroutines().Start(this, std::move(name), coroutine.release());
}

void Behaviour::StopCoroutine(CoroutineId id) { World::Instance().coroutines().Stop(id); }
void Behaviour::StopCoroutine(std::string_view name) { World::Instance().coroutines().StopNamed(this, name); }
void Behaviour::StopAllCoroutines() { World::Instance().coroutines().StopAll(this); }
bool Behaviour::IsCoroutineRunning(CoroutineId id) const { return World::Instance().coroutines().IsRunning(id); }

// Searches in the order of registration, so of two methods with one name the first wins: with
// constructors that register, the base class's before its subclass's.
const Behaviour::Method* Behaviour::FindMethod(std::string_view name) const {
  if (!methods_) return nullptr;
  for (const auto& m : *methods_)
    if (m.name == name) return &m;
  return nullptr;
}

Behaviour::MethodTable& Behaviour::OwnMethods() {
  // Copied before it changes while another behaviour (or a call running) holds it.
  if (!methods_ || methods_.use_count() > 1)
    methods_ = std::make_shared<MethodTable>(methods_ ? *methods_ : MethodTable());
  return *methods_;
}

bool Behaviour::HasMethod(std::string_view name) const { return FindMethod(name) != nullptr; }

const std::type_info* Behaviour::MethodParameterType(std::string_view name) const {
  const Method* m = FindMethod(name);
  return m ? m->parameter : nullptr;
}

bool Behaviour::MethodAccepts(std::string_view name, const MessageArgument& arg) const {
  const Method* m = FindMethod(name);
  return m && m->accepts(arg);
}

bool Behaviour::CallMethod(std::string_view name, const MessageArgument& arg) {
  // The table is held for the call: a method that registers more gets a copy to change.
  const std::shared_ptr<MethodTable> held = methods_;
  // m points into the table that held keeps alive, so it stays valid even when the call swaps
  // methods_ for a copy.
  const Method* m = FindMethod(name);
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

void Behaviour::Invoke(std::string method, float delay) {
  // The rate of -1 means no repeat; InvokeRepeating refuses anything up to 0.00001, so the two
  // cannot be mixed up.
  World::Instance().invokes().Add(this, std::move(method), delay, -1);
}

void Behaviour::InvokeRepeating(std::string method, float delay, float rate) {
  if (rate <= 0.00001f) {
    Debug::LogError("Invoke repeat rate has to be larger than 0.00001");
    return;
  }
  World::Instance().invokes().Add(this, std::move(method), delay, rate);
}

void Behaviour::CancelInvoke() { World::Instance().invokes().Cancel(this); }
void Behaviour::CancelInvoke(std::string_view method) { World::Instance().invokes().Cancel(this, method); }
bool Behaviour::IsInvoking() const { return World::Instance().invokes().Has(this); }
bool Behaviour::IsInvoking(std::string_view method) const { return World::Instance().invokes().Has(this, method); }

}  // namespace engine
