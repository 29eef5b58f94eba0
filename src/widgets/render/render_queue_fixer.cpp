#include "widgets/render/render_queue_fixer.h"

#include <algorithm>
#include <climits>

#include "uikit/ui_widget.h"

namespace render_queue {

int ModelQueue(const uikit::UIPanel& panel, int depth) {
  const uikit::UIWidget* candidate = nullptr;
  for (const uikit::UIWidget* w : panel.widgets()) {
    if (!candidate) {
      candidate = w;
      continue;
    }
    if (w->depth() <= depth && w->depth() >= candidate->depth()) candidate = w;
  }
  const uikit::UIDrawCall* dc = candidate ? panel.FindDrawCall(candidate) : nullptr;
  return dc ? dc->renderQueue : panel.startingRenderQueue;
}

int ParticleQueue(const uikit::UIPanel& panel, int depth) {
  std::vector<const uikit::UIWidget*> below;
  for (const uikit::UIWidget* w : panel.widgets())
    if (w->depth() <= depth) below.push_back(w);
  std::stable_sort(below.begin(), below.end(),
                   [](const uikit::UIWidget* a, const uikit::UIWidget* b) { return a->depth() > b->depth(); });
  for (const uikit::UIWidget* w : below)
    if (const uikit::UIDrawCall* dc = panel.FindDrawCall(w)) return dc->renderQueue;
  return panel.startingRenderQueue;
}

void ReplaceSlots(engine::Renderer& r, const std::vector<engine::Material*>& slots,
                  const std::function<engine::Material*(engine::Material*)>& fn) {
  std::vector<engine::Material*> mats = slots;
  for (engine::Material*& m : mats)
    if (m) m = fn(m);
  r.set_sharedMaterials(mats);
}

void SetQueue(const engine::Renderer& r, int q) {
  for (engine::Material* m : r.sharedMaterials())
    if (m && m->renderQueue() != q) m->set_renderQueue(q);
}

}  // namespace render_queue

MaterialData::MaterialData(engine::Material* source, int q, bool namedCopy) : mKey(getKey(source, q)) {
  engine::Material* copy = engine::Material::Create(*source);
  copy->set_renderQueue(q);
  if (namedCopy) copy->set_name(source->name() + "_" + std::to_string(q));
  mMat = copy;
}

std::string MaterialData::getKey(const engine::Material* material, int q) {
  return std::to_string(q) + "_" + std::to_string(material ? material->GetInstanceID() : 0);
}

MaterialData* MaterialData::release() {
  if (mRefs < 1) return nullptr;
  --mRefs;
  if (mRefs > 0) return this;
  mRefs = INT_MIN;  // no later retain makes it live again
  if (engine::Material* m = mMat.get()) {
    engine::Object::DestroyImmediate(m);
    return nullptr;
  }
  return this;
}

RenderQueueFixerInUI::RenderQueueFixerInUI(const RenderQueueFixerInUI& o)
    : engine::Behaviour(o), mDepth(o.mDepth) {
  RegisterMethod("OnReadyToDestroy", &RenderQueueFixerInUI::OnReadyToDestroy);
}

void RenderQueueFixerInUI::LateUpdate() {
  if (mAlreadDestroy) return;
  uikit::UIPanel* p = uikit::UIPanel::Find(transform());
  if (!p) {
    mPanel = nullptr;
    return;
  }
  if (p == mPanel.get()) {
    // The panel's rebuild stands for its change callback.
    if (p->startingRenderQueue == mLastPanelRenderQueue && p->rebuildCount() == mLastRebuild) return;
  }
  mPanel = p;
  mLastPanelRenderQueue = p->startingRenderQueue;
  mLastRebuild = p->rebuildCount();
  recalc();
}

void RenderQueueFixerInUI::recalc() {
  if (mAlreadDestroy || !mPanel) return;
  AssignMaterials(ChooseQueue(*mPanel));
}

bool RenderQueueFixerInUI::Fixed(const engine::Renderer* r) const {
  for (const auto& f : mFixed)
    if (f.get() == r) return true;
  return false;
}

engine::Material* RenderQueueFixerInUI::SharedCopy(engine::Material* source, int q) {
  MaterialDataMap& shared = Shared();
  const std::string key = MaterialData::getKey(source, q);
  auto it = shared.find(key);
  if (it == shared.end()) it = shared.emplace(key, std::make_unique<MaterialData>(source, q, NamedCopies())).first;
  it->second->retain();
  mMaterialKeys.push_back(key);
  return it->second->material();
}

void RenderQueueFixerInUI::OnDestroy() {
  mAlreadDestroy = true;
  MaterialDataMap& shared = Shared();
  for (const std::string& key : mMaterialKeys) {
    auto it = shared.find(key);
    if (it == shared.end()) continue;
    if (!it->second->release()) shared.erase(it);
  }
  mMaterialKeys.clear();
  mPanel = nullptr;
}

void RenderQueueFixerInUIForModel::AssignMaterials(int q) {
  for (engine::SkinnedMeshRenderer* r : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    if (!Fixed(r)) {
      mFixed.emplace_back(r);
      // Sources are the renderer's own copies, so models never share a copy.
      render_queue::ReplaceSlots(*r, r->materials(), [&](engine::Material* m) { return SharedCopy(m, q); });
    }
    render_queue::SetQueue(*r, q);
  }
}

void RenderQueueFixerInUIForParticle::AssignMaterials(int q) {
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) {
    engine::ParticleSystemRenderer* r = ps->renderer();
    if (!r || !getMaterial(*r)) continue;
    if (!Fixed(r)) {
      mFixed.emplace_back(r);
      r->set_sharedMaterial(SharedCopy(getMaterial(*r), q));
    }
    if (getMaterial(*r)->renderQueue() != q) getMaterial(*r)->set_renderQueue(q);
  }
}

MaterialDataMap& RenderQueueFixerInUIForModel::materialsShared() {
  static MaterialDataMap map;
  return map;
}

MaterialDataMap& RenderQueueFixerInUIForParticle::materialsShared() {
  static MaterialDataMap map;
  return map;
}
