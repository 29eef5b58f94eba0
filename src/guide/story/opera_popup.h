#pragma once
// A short animated scene: loads the opera's prefab, plays it and closes on a
// tap after the animation has finished, or by itself in auto-quit mode; then
// runs the caller's callback, once. The tutorial view waits meanwhile.
#include "core/callbacks.h"
#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/panel_base.h"

class OperaPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/OperaPopup";

  OperaPopup() = default;
  OperaPopup(const OperaPopup& o) : PanelBase(o), _collider(o._collider), _canvas(o._canvas) {}
  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(_collider);
    v.Visit(_canvas);
  }

  static void ShowOpera(int operaId, bool autoQuit, FCallBack callback);
  // What ShowOpera hands the popup.
  static BundlePtr OperaBundle(int operaId, bool autoQuit, FCallBack callback);
  static void ShowOpera(int operaId) { ShowOpera(operaId, false, nullptr); }

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override {
    onClick(nullptr);
    return true;
  }
  void onClick(engine::GameObject* go);
  std::string panelClassName() const override { return "OperaPopup"; }

  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Transform> _canvas;

  // Inspection.
  engine::GameObject* instance() const { return mInstance.get(); }
  bool quitted() const { return mQuitted; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Finished() const;
  void quit();

  engine::GameObject* mPrefab = nullptr;
  engine::Ref<engine::GameObject> mInstance;
  engine::Ref<engine::Animation> mAnim;
  FCallBack mCallback;
  bool mAutoQuit = false;
  bool mQuitted = false;
  bool mWaitSet = false;
};
