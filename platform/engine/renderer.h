#pragma once
// Renderers as records: which materials an object would be drawn with, in
// which slots. Nothing is drawn. `sharedMaterials` are the assets as given;
// reading `material(s)` gives the renderer its own copies (made once, named
// "<name> (Instance)"), which it destroys when it goes.
#include <string>
#include <tuple>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/transform.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy draws with the same materials but owns none of them.
  Renderer(const Renderer& other);
  ~Renderer() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool e) { enabled_ = e; }

  // The first slot; setting it keeps the other slots (an empty renderer gets one slot).
  Material* sharedMaterial() const;
  void set_sharedMaterial(Material* m);
  // Null entries are empty slots.
  std::vector<Material*> sharedMaterials() const;
  void set_sharedMaterials(const std::vector<Material*>& mats);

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

  void VisitRefs(RefVisitor& v) override {
    Renderer::VisitRefs(v);
    v.Visit(rootBone);
    v.VisitAll(bones);
  }
};

class ParticleSystemRenderer : public Renderer {};

// The emitter's play state; what it draws with is its ParticleSystemRenderer.
class ParticleSystem : public Component {
 public:
  using RequiredComponents = std::tuple<ParticleSystemRenderer>;

  ParticleSystemRenderer* renderer() const { return GetComponent<ParticleSystemRenderer>(); }

  bool loop = true;
  float duration = 5.0f;
  float startSize = 1.0f;

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_; }
  // With children, every particle system below on active objects follows.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Times Clear was called (tests of effects restarted).
  int clearCount() const { return clear_count_; }

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn&& fn);

  bool playing_ = false;
  bool paused_ = false;
  int clear_count_ = 0;
};

}  // namespace engine
