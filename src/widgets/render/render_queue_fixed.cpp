/*
 * Fills renderer slots with material copies at a computed queue and records each copy in mMats, so
 * that OnDestroy can destroy it. The two flush methods differ in which renderers they gather and
 * how they compute the queue. FixRenderQueueArt keeps no list: Start takes one material from the
 * mesh renderer, and Update writes its queue back whenever it differs.
 */
#include "widgets/render/render_queue_fixed.h"

#include "engine/debug.h"
#include "engine/game_object.h"
#include "widgets/render/render_queue_fixer.h"

template <class QueueOf>
void RenderQueueCopies::CopySlots(engine::Renderer& r, QueueOf&& queueOf) {
  render_queue::ReplaceSlots(r, r.sharedMaterials(), [&](engine::Material* m) {
    engine::Material* copy = engine::Material::Create(*m);
    copy->set_renderQueue(queueOf(*copy));
    mMats.emplace_back(copy);
    return copy;
  });
}

void RenderQueueCopies::OnDestroy() {
  for (auto& m : mMats)
    if (engine::Material* mat = m.get()) engine::Object::DestroyImmediate(mat);
  mMats.clear();
}

void RenderQueueFixer::flush() {
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(false))
    CopySlots(*r, [this](const engine::Material& copy) {
      // Target 3002 with delta 3 gives 3005; target -1 keeps the copy's own 2000 and gives 2003.
      // Zero counts as a target.
      const int q = targetRenderQueue >= 0 ? targetRenderQueue : copy.renderQueue();
      return q + deltaRendererQueue;
    });
}

void RenderQueueParticleFixer::flush() {
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(false))
    if (engine::ParticleSystemRenderer* r = ps->renderer())
      CopySlots(*r, [this](const engine::Material& copy) { return copy.renderQueue() + rendererQueue; });
}

void FixRenderQueueArt::Start() {
  auto* r = GetComponent<engine::MeshRenderer>();
  if (!r) {
    engine::Debug::LogError("FixRenderQueueArt needs a MeshRenderer on " + name());
    return;
  }
  m_mat = r->material();
}

void FixRenderQueueArt::Update() {
  if (engine::Material* m = m_mat.get(); m && m->renderQueue() != _renderQueue) m->set_renderQueue(_renderQueue);
}
