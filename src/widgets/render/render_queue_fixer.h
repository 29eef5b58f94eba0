#pragma once
// Gives 3D models and particle effects inside a screen the render queue of
// the panel draw call that holds the highest widget at or below a depth, so
// higher widgets draw over them and lower ones under them. Material copies are
// shared by source material and queue, and destroyed with their last user.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "uikit/ui_panel.h"

namespace render_queue {
// The model rule: the last widget (in depth order) at or below `depth`, else the first widget.
int ModelQueue(const uikit::UIPanel& panel, int depth);
// The particle rule: the deepest widget at or below `depth` that has a draw call.
int ParticleQueue(const uikit::UIPanel& panel, int depth);
// Puts into every filled slot of `r` what `fn` makes of its material, then gives the slots back.
void ReplaceSlots(engine::Renderer& r, const std::vector<engine::Material*>& slots,
                  const std::function<engine::Material*(engine::Material*)>& fn);
// Sets `q` on every material in the renderer's slots that is not there yet.
void SetQueue(const engine::Renderer& r, int q);
}  // namespace render_queue

// One shared copy of a material at one queue, counted by its users.
class MaterialData {
 public:
  MaterialData(engine::Material* source, int q, bool namedCopy);
  static std::string getKey(const engine::Material* material, int q);
  MaterialData* retain() {
    ++mRefs;
    return this;
  }
  // Null once the last reference went and the copy was destroyed.
  MaterialData* release();
  engine::Material* material() const { return mMat.get(); }
  const std::string& key() const { return mKey; }
  int refs() const { return mRefs; }

 private:
  engine::Ref<engine::Material> mMat;
  std::string mKey;
  int mRefs = 0;
};
using MaterialDataMap = std::map<std::string, std::unique_ptr<MaterialData>>;

class RenderQueueFixerInUI : public engine::Behaviour {
 public:
  RenderQueueFixerInUI();
  RenderQueueFixerInUI(const RenderQueueFixerInUI& o);
  ~RenderQueueFixerInUI() override;

  // What broadcasting OnReadyToDestroy from `root` does (the fixers of its active objects, in
  // the broadcast's order), found from the live fixers instead of walking a closing screen's tree.
  static void ReadyToDestroyUnder(engine::GameObject* root);

  int depth() const { return mDepth; }
  void OnReadyToDestroy() { engine::Object::Destroy(gameObject()); }
  uikit::UIPanel* followedPanel() const { return mPanel.get(); }

  // Renderers already given shared copies (skinned meshes, or particle renderers).
  const std::vector<engine::Ref<engine::Renderer>>& fixedRenderers() const { return mFixed; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.VisitAll(mFixed);
    v.Visit(mPanel);
  }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;
  void recalc();
  virtual int ChooseQueue(const uikit::UIPanel& panel) const = 0;
  virtual MaterialDataMap& Shared() const = 0;
  virtual bool NamedCopies() const = 0;
  // Gives the renderers under the object not met before their shared copies at `q`, then moves every copy to `q`.
  virtual void AssignMaterials(int q) = 0;
  bool Fixed(const engine::Renderer* r) const;
  // The shared copy of `source` at `q`, retained for this fixer.
  engine::Material* SharedCopy(engine::Material* source, int q);

  int mDepth = 0;
  bool mAlreadDestroy = false;

 private:
  engine::Ref<uikit::UIPanel> mPanel;
  int mLastPanelRenderQueue = -1;
  int mLastRebuild = -1;
  std::vector<std::string> mMaterialKeys;

 protected:
  std::vector<engine::Ref<engine::Renderer>> mFixed;
};

class RenderQueueFixerInUIForModel : public RenderQueueFixerInUI {
 public:
  RenderQueueFixerInUIForModel() = default;
  RenderQueueFixerInUIForModel(const RenderQueueFixerInUIForModel&) = default;
  // Recalculates at once.
  void set_depth(int d) {
    mDepth = d;
    recalc();
  }
  void recalculate() { recalc(); }
  static MaterialDataMap& materialsShared();

 protected:
  int ChooseQueue(const uikit::UIPanel& panel) const override { return render_queue::ModelQueue(panel, mDepth); }
  MaterialDataMap& Shared() const override { return materialsShared(); }
  bool NamedCopies() const override { return false; }
  void AssignMaterials(int q) override;
};

class RenderQueueFixerInUIForParticle : public RenderQueueFixerInUI {
 public:
  RenderQueueFixerInUIForParticle() = default;
  RenderQueueFixerInUIForParticle(const RenderQueueFixerInUIForParticle&) = default;
  // Only stored: the queues follow at the next panel rebuild or enable.
  void set_depth(int d) { mDepth = d; }
  void recalculate() {}
  static MaterialDataMap& materialsShared();
  static engine::Material* getMaterial(const engine::Renderer& r) { return r.sharedMaterial(); }

 protected:
  void OnEnable() override { recalc(); }
  int ChooseQueue(const uikit::UIPanel& panel) const override { return render_queue::ParticleQueue(panel, mDepth); }
  MaterialDataMap& Shared() const override { return materialsShared(); }
  bool NamedCopies() const override { return true; }
  void AssignMaterials(int q) override;
};
