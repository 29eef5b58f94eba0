#pragma once
// Renderers as records: which materials an object would be drawn with, in
// which slots. Nothing is drawn. `sharedMaterials` are the assets as given;
// reading `material(s)` gives the renderer its own copies (made once, named
// "<name> (Instance)"), which it destroys when it goes.
#include <cstdint>
#include <string>
#include <tuple>
#include <initializer_list>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/transform.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy draws with the same materials but owns none of them.
  Renderer(const Renderer& other);
  ~Renderer() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool e);

  // The first slot; setting it keeps the other slots (an empty renderer gets one slot).
  Material* sharedMaterial() const;
  void set_sharedMaterial(Material* m);
  // Null entries are empty slots.
  std::vector<Material*> sharedMaterials() const;
  void set_sharedMaterials(const std::vector<Material*>& mats);
  // The same from a list written in place, without a vector made for it.
  void set_sharedMaterials(std::initializer_list<Material*> mats);

  // The renderer's own copy of the first slot (null for an empty slot).
  Material* material();
  void set_material(Material* m) { set_sharedMaterial(m); }
  // Own copies of every slot, made on the first read of a slot holding a material not yet its own.
  std::vector<Material*> materials();
  void set_materials(const std::vector<Material*>& mats) { set_sharedMaterials(mats); }

  // Copies this renderer made and still holds (tests of leaks).
  int instanceCount() const;

  void VisitRefs(RefVisitor& v) override {
    v.VisitAll(slots_);
    v.VisitAll(instances_);
  }

 private:
  bool IsOwn(const Material* m) const;
  Material* InstanceOf(size_t slot);

  bool enabled_ = true;
  std::vector<Ref<Material>> slots_;
  std::vector<Ref<Material>> instances_;
};

class MeshRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {
 public:
  // Bones usually lie in the model's own subtree, so copies follow the copied bones.
  Ref<Transform> rootBone;
  std::vector<Ref<Transform>> bones;
  // A skinned renderer holds its mesh itself (no mesh filter); it is drawn as its object places it.
  Ref<Mesh> sharedMesh;

  void VisitRefs(RefVisitor& v) override {
    Renderer::VisitRefs(v);
    v.Visit(rootBone);
    v.VisitAll(bones);
    v.Visit(sharedMesh);
  }
};

class ParticleSystemRenderer : public Renderer {};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

// One live particle, in the system's simulation space.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float rotation = 0;  // degrees about the view axis
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  Color startColor = Color::white();
};

// The emitter's play state and its live particles; what it draws with is
// its ParticleSystemRenderer. Nothing is simulated: the particles are the
// ones code (an effect's script, a test) put there.
class ParticleSystem : public Component {
 public:
  using RequiredComponents = std::tuple<ParticleSystemRenderer>;

  ParticleSystemRenderer* renderer() const { return GetComponent<ParticleSystemRenderer>(); }

  bool loop = true;
  float duration = 5.0f;
  float startLifetime = 5.0f;
  float startSize = 1.0f;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  uint32_t randomSeed = 0;

  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to `size` live particles into `out`; returns how many.
  int GetParticles(Particle* out, int size) const;
  // The live particles become the first `size` of `in`.
  void SetParticles(const Particle* in, int size);
  // Playing, or with particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_; }
  // With children, every particle system below on active objects follows.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Removes the live particles. Times it was called: tests of effects restarted.
  int clearCount() const { return clear_count_; }
  // Times it was played: what an effect drawn otherwise than by particles replays with.
  int playCount() const { return play_count_; }

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn&& fn);

  bool playing_ = false;
  bool paused_ = false;
  int clear_count_ = 0;
  int play_count_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
