#pragma once
// What the main HUD and the module navigation reach in subsystems built above
// them (the town's 3D menu, the palace, the task list, the tutorial, the icon
// atlas). Those install their side at start-up with HudServices::Set; until
// then the defaults log what could not be done and change nothing.
#include <memory>
#include <string>

#include "bundle/bundle.h"

class HudFeatures {
 public:
  virtual ~HudFeatures() = default;
  // Menu3D.Instance's object deactivated, when the town menu exists.
  virtual void HideTownMenu() {}
  // PanelPalacePlayerPopup.EnterPalace.
  virtual void EnterPalace(int targetType, const BundlePtr& bundle);
  // TaskPopup.ShowPanel.
  virtual void ShowTaskPanel(const BundlePtr& bundle);
  // TaskIcon.RefreshTaskIcon of the HUD's task button.
  virtual void RefreshTaskIcon() {}
  // GuideManager.Instance.IsGuiding.
  virtual bool IsGuiding() { return false; }
};

class HudServices {
 public:
  static HudFeatures& features();
  // Null puts the default back.
  static void SetFeatures(std::shared_ptr<HudFeatures> features);
};
