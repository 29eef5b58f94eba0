/*
 * Picks a render queue from a panel's draw calls and moves the materials of models or particles
 * below a fixer to it. LateUpdate finds the panel and, when it or its state changed, recalc passes
 * ChooseQueue's answer to AssignMaterials. A renderer met for the first time gets copies from a
 * map shared by all fixers of its kind; later changes move those copies in place. Each copy taken
 * is counted and its key remembered, so OnDestroy can give back exactly what the fixer took.
 */
#include "widgets/render/render_queue_fixer.h"

#include <algorithm>
#include <climits>

#include "uikit/ui_widget.h"

namespace render_queue {

// The first widget is the candidate whatever its depth, so a depth below every widget still yields
// a draw call. With widgets at 0, 5 and 10 and depth 7, the candidate goes from 0 to 5 and 10 is
// refused. Among equal depths the later widget wins. If the chosen widget has no draw call the
// panel's starting queue is used, with no try at the next one down.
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
  // Deepest first, and stable so that widgets of equal depth keep the panel's order. The loop
  // below then falls through hidden widgets to the next one that is drawn.
  std::stable_sort(below.begin(), below.end(),
                   [](const uikit::UIWidget* a, const uikit::UIWidget* b) { return a->depth() > b->depth(); });
  for (const uikit::UIWidget* w : below)
    if (const uikit::UIDrawCall* dc = panel.FindDrawCall(w)) return dc->renderQueue;
  return panel.startingRenderQueue;
}

void ReplaceSlots(engine::Renderer& r, const std::vector<engine::Material*>& slots,
                  const std::function<engine::Material*(engine::Material*)>& fn) {
  // Works on a copy of the list, so null slots keep their index and the renderer is written once,
  // after every call to `fn`.
  std::vector<engine::Material*> mats = slots;
  for (engine::Material*& m : mats)
    if (m) m = fn(m);
  r.set_sharedMaterials(mats);
}

void SetQueue(const engine::Renderer& r, int q) {
  // Writes to whatever material is in the slot, so callers must have put copies there first or the
  // source asset would change.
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

// Queue 3001 and instance 42 give "3001_42"; a null material counts as instance 0.
std::string MaterialData::getKey(const engine::Material* material, int q) {
  return std::to_string(q) + "_" + std::to_string(material ? material->GetInstanceID() : 0);
}

MaterialData* MaterialData::release() {
  // Covers a record that was never retained as well as one already released, whose count is far
  // below zero.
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

namespace {
// Every fixer not yet freed, in no order: a closing screen asks which of them it holds.
std::vector<RenderQueueFixerInUI*>& LiveFixers() {
  // Allocated once and never deleted, so fixers destroyed during program exit can still take
  // themselves off the list.
  static auto* live = new std::vector<RenderQueueFixerInUI*>;
  return *live;
}

// Where `b` sits under `root` in a depth-first walk: the sibling index of each object on the way
// down (from 1), then 0 and the behaviour's place among its object's components. Empty when it is not under `root`.
std::vector<size_t> PlaceUnder(const engine::GameObject* root, const engine::Behaviour* b) {
  std::vector<size_t> place;
  const engine::GameObject* go = b->gameObject();
  // Taken before the walk, which moves `go` up to the root. For the component at index 1 on the
  // first child of the root's second child, the walk collects 1 then 2, and the result is {2, 1,
  // 0, 1}.
  const auto& comps = go->components();
  for (; go != root; go = go->parentObject()) {
    const engine::GameObject* parent = go->parentObject();
    if (!parent) return {};
    const auto& kids = parent->children();
    for (size_t i = 0; i < kids.size(); ++i)
      if (kids[i].get() == go) place.push_back(i + 1);
  }
  std::reverse(place.begin(), place.end());
  place.push_back(0);  // an object's own behaviours come before its children's (those are 1 on)
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == b) place.push_back(i);
  return place;
}
}  // namespace

RenderQueueFixerInUI::RenderQueueFixerInUI() {
  RegisterMethod("OnReadyToDestroy", &RenderQueueFixerInUI::OnReadyToDestroy);
  LiveFixers().push_back(this);
}

// Only the depth is carried over. Keys, fixed renderers and panel start empty, because the clone
// has retained nothing and must not release the original's copies.
RenderQueueFixerInUI::RenderQueueFixerInUI(const RenderQueueFixerInUI& o)
    : engine::Behaviour(o), mDepth(o.mDepth) {
  RegisterMethod("OnReadyToDestroy", &RenderQueueFixerInUI::OnReadyToDestroy);
  LiveFixers().push_back(this);
}

RenderQueueFixerInUI::~RenderQueueFixerInUI() {
  auto& live = LiveFixers();
  // The list has no order to keep, so the last entry fills the gap instead of shifting the rest.
  auto it = std::find(live.begin(), live.end(), this);
  if (it == live.end()) return;
  *it = live.back();
  live.pop_back();
}

void RenderQueueFixerInUI::ReadyToDestroyUnder(engine::GameObject* root) {
  if (!root || !root->alive() || !root->activeInHierarchy()) return;
  // A broadcast reaches the behaviours of active objects only: an active object's parents are all active.
  std::vector<std::pair<std::vector<size_t>, engine::Ref<RenderQueueFixerInUI>>> found;
  for (RenderQueueFixerInUI* f : LiveFixers()) {
    if (!f->alive() || !f->gameObject() || !f->gameObject()->activeInHierarchy()) continue;
    std::vector<size_t> place = PlaceUnder(root, f);
    if (!place.empty()) found.emplace_back(std::move(place), engine::Ref<RenderQueueFixerInUI>(f));
  }
  // Comparing the places number by number gives the depth-first order: {1, 0, 0} on a parent sorts
  // before {1, 1, 0, 0} on its child, and both before {2, 0, 0}.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // An earlier call may have destroyed or hidden a later fixer, so both are checked again here.
  for (auto& [place, fixer] : found)
    if (fixer && fixer->gameObject()->activeInHierarchy()) fixer->OnReadyToDestroy();
}

void RenderQueueFixerInUI::LateUpdate() {
  if (mAlreadDestroy) return;
  uikit::UIPanel* p = uikit::UIPanel::Find(transform());
  if (!p) {
    // Forgetting the panel makes a return to the same one count as a change, which recalculates
    // the queue.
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
  // The panel is set only by LateUpdate, so a call before the first one, such as from OnEnable,
  // does nothing.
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
  // One entry for each retain, repeats included, so that OnDestroy releases as often as this fixer
  // retained.
  mMaterialKeys.push_back(key);
  return it->second->material();
}

void RenderQueueFixerInUI::OnDestroy() {
  // Set first, so that no later recalc takes new copies after the old ones were given back.
  mAlreadDestroy = true;
  MaterialDataMap& shared = Shared();
  // A key keeps the queue its copy was made at. Later moves change only the material, so these
  // keys still find their records.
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
    // Runs for new and known renderers alike, since a copy found in the map may have been moved
    // from the queue in its key.
    render_queue::SetQueue(*r, q);
  }
}

void RenderQueueFixerInUIForParticle::AssignMaterials(int q) {
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) {
    engine::ParticleSystemRenderer* r = ps->renderer();
    // Skipped without being marked as fixed, so a renderer that gains a material later is picked
    // up by a later assignment.
    if (!r || !getMaterial(*r)) continue;
    if (!Fixed(r)) {
      mFixed.emplace_back(r);
      r->set_sharedMaterial(SharedCopy(getMaterial(*r), q));
    }
    // This writes to the shared copy, so effects drawing with the same one move together.
    if (getMaterial(*r)->renderQueue() != q) getMaterial(*r)->set_renderQueue(q);
  }
}

// Models and particles each have their own map, so a key in one never finds a copy made for the
// other.
MaterialDataMap& RenderQueueFixerInUIForModel::materialsShared() {
  static MaterialDataMap map;
  return map;
}

MaterialDataMap& RenderQueueFixerInUIForParticle::materialsShared() {
  static MaterialDataMap map;
  return map;
}
