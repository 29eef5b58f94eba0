/*
 * Declares a popup that is opened through the static ShowPopup and receives its level through
 * initialize. Its two buttons lead to back, which only closes it, and goTask, which closes it and
 * opens the task popup. VisitRefs reports the widgets the class refers to.
 */
#pragma once
// Tells the player at which level a feature unlocks and offers the task list.
#include <string>

#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class UnlockLeveAlertPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/UnlockLeveAlertPopup";

  UnlockLeveAlertPopup() = default;
  UnlockLeveAlertPopup(const UnlockLeveAlertPopup&) = default;

  engine::Ref<engine::GameObject> _backBtn;
  engine::Ref<engine::GameObject> _goTaskBtn;
  engine::Ref<uikit::UILabel> _content;
  engine::Ref<uikit::UITexture> _tex;
  // The illustration under "textures/notice/".
  std::string illustration = "textures/notice/unlock_level";

  static void ShowPopup(int UnlockLevel);
  void initialize(const BundlePtr& bundle) override;
  void back(engine::GameObject* go);
  void goTask(engine::GameObject* go);
  std::string panelClassName() const override { return "UnlockLeveAlertPopup"; }

  // The base class reports its references first; an engine::Ref member added to this class needs
  // its own Visit line here.
  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(_backBtn);
    v.Visit(_goTaskBtn);
    v.Visit(_content);
    v.Visit(_tex);
  }

 protected:
  void Awake() override;
  void Start() override;
};
