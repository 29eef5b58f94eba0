#pragma once
// Fixed render queues for prefabs of models and effects that do not follow a
// panel: each component gives its renderers copies at a set queue once, at
// Start, and destroys its copies when it goes.
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/renderer.h"

// The copies one fixer made, destroyed with it.
class RenderQueueCopies : public engine::Behaviour {
 public:
  RenderQueueCopies() = default;
  // A copy makes its own copies at its own Start.
  RenderQueueCopies(const RenderQueueCopies& o) : engine::Behaviour(o) {}

  const std::vector<engine::Ref<engine::Material>>& copies() const { return mMats; }
  void VisitRefs(engine::RefVisitor& v) override { v.VisitAll(mMats); }

 protected:
  void OnDestroy() override;
  // Copies every filled slot of `r`, sets the copy's queue to what `queueOf(copy)` gives, and puts it in the slot.
  template <class QueueOf>
  void CopySlots(engine::Renderer& r, QueueOf&& queueOf);

  std::vector<engine::Ref<engine::Material>> mMats;
};

// Every active renderer under the object at `targetRenderQueue` (or, below 0,
// each material's own queue) raised by `deltaRendererQueue`.
class RenderQueueFixer : public RenderQueueCopies {
 public:
  int targetRenderQueue = -1;
  int deltaRendererQueue = 0;

  void flush();

 protected:
  void Start() override { flush(); }
};

// The renderer of every active particle system under the object, each
// material's own queue raised by `rendererQueue`.
class RenderQueueParticleFixer : public RenderQueueCopies {
 public:
  int rendererQueue = 0;

  void flush();

 protected:
  void Start() override { flush(); }
};

// Holds the mesh renderer's own material on its object at `_renderQueue`, every frame.
class FixRenderQueueArt : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<engine::MeshRenderer>;

  int _renderQueue = 2999;

  engine::Material* material() const { return m_mat.get(); }
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(m_mat); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Material> m_mat;
};
