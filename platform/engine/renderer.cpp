/*
 * Keeps a renderer's material slots and a particle system's play state. The shared setters write
 * slots as given and report to NoteDrawnChange, while the material getters replace a slot's entry
 * with a copy noted in instances_, so later reads find that copy in place. Particle calls go
 * through ForEach, which picks between one system and the active tree below it.
 */
#include "engine/renderer.h"

#include <algorithm>

#include "engine/drawn_changes.h"
#include "engine/game_object.h"

namespace engine {

// instances_ starts empty on purpose: were it copied too, both destructors would destroy the same
// materials. A slot may still point at a copy the source made; IsOwn denies it here, so material()
// makes a new one.
Renderer::Renderer(const Renderer& other) : Component(other), enabled_(other.enabled_), slots_(other.slots_) {}

Renderer::~Renderer() {
  // A reference whose material was destroyed earlier gives null and is skipped.
  for (auto& m : instances_)
    if (Material* mat = m.get()) Object::DestroyImmediate(mat);
}

Material* Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front().get(); }

void Renderer::set_enabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  NoteDrawnChange(gameObject());
}

void Renderer::set_sharedMaterial(Material* m) {
  if (slots_.empty()) slots_.emplace_back();
  slots_.front() = m;
  NoteDrawnChange(gameObject());
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(slots_.size());
  for (const auto& s : slots_) out.push_back(s.get());
  return out;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& mats) {
  slots_.assign(mats.begin(), mats.end());
  NoteDrawnChange(gameObject());
}

void Renderer::set_sharedMaterials(std::initializer_list<Material*> mats) {
  slots_.assign(mats.begin(), mats.end());
  NoteDrawnChange(gameObject());
}

bool Renderer::IsOwn(const Material* m) const {
  return std::any_of(instances_.begin(), instances_.end(), [m](const Ref<Material>& i) { return i.get() == m; });
}

Material* Renderer::InstanceOf(size_t slot) {
  // The slot must be below slots_.size(). Slots {a, a} end up with two separate copies, because
  // the test is whether the entry is in instances_, not whether a was copied before.
  Material* m = slots_[slot].get();
  if (!m || IsOwn(m)) return m;
  Material* copy = Material::Create(*m);
  copy->set_name(m->name() + " (Instance)");
  instances_.emplace_back(copy);
  slots_[slot] = copy;
  return copy;
}

Material* Renderer::material() { return slots_.empty() ? nullptr : InstanceOf(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) out.push_back(InstanceOf(i));
  return out;
}

int Renderer::instanceCount() const {
  return static_cast<int>(std::count_if(instances_.begin(), instances_.end(), [](const Ref<Material>& m) { return bool(m); }));
}

namespace {

// The systems of `go` and of its active children, walked in place: an effect restarts its
// particles each time it shows, in frames that make nothing.
template <class Fn>
void ForEachActiveSystem(const GameObject* go, Fn& fn) {
  // An inactive object ends the walk for its whole subtree.
  if (!go->activeInHierarchy()) return;
  for (const auto& c : go->components())
    if (c->alive())
      if (auto* p = c->As<ParticleSystem>()) fn(*p);
  for (const auto& child : go->children()) ForEachActiveSystem(child.get(), fn);
}

}  // namespace

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  // When the object is inactive this walk returns at once, so the call below cannot visit this
  // system a second time.
  ForEachActiveSystem(gameObject(), fn);
  // An inactive object still answers for itself.
  if (!gameObject()->activeInHierarchy()) fn(*this);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    ++p.play_count_;
    p.playing_ = true;
    p.paused_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    p.playing_ = false;
    p.paused_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // A stopped system ignores Pause, so paused_ is true only while playing_ is.
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    ++p.clear_count_;
    p.particles_.clear();
  });
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
  // With 3 particles and a size of 2, n is 2; a negative size skips the loop and returns 0.
  const int n = size < particleCount() ? size : particleCount();
  for (int i = 0; i < n; ++i) out[i] = particles_[static_cast<size_t>(i)];
  return n > 0 ? n : 0;
}

void ParticleSystem::SetParticles(const Particle* in, int size) {
  particles_.assign(in, in + (size > 0 ? size : 0));
}

}  // namespace engine
