#pragma once
// What the main HUD and the module navigation reach in subsystems built above
// them (the town's 3D menu, the palace, the task list, the tutorial, the icon
// atlas). Those install their side at start-up with HudServices::Set; until
// then the defaults log what could not be done and change nothing.
#include <functional>
#include <memory>
#include <string>

#include "bundle/bundle.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Material;
class Texture;
}  // namespace engine
namespace uikit {
class UILabel;
}

class HudFeatures {
 public:
  virtual ~HudFeatures() = default;
  // Menu3D.Instance's object deactivated, when the town menu exists.
  virtual void HideTownMenu() {}
  // Menu3D.Instance's object activated again, when the town menu exists.
  virtual void ShowTownMenu() {}
  // PanelPalacePlayerPopup.EnterPalace.
  virtual void EnterPalace(int targetType, const BundlePtr& bundle);
  // TaskPopup.ShowPanel.
  virtual void ShowTaskPanel(const BundlePtr& bundle);
  // TaskIcon.RefreshTaskIcon of the HUD's task button.
  virtual void RefreshTaskIcon() {}
  // GuideManager.Instance.IsGuiding.
  virtual bool IsGuiding() { return false; }
  // UILabelCountDown.Set: counts `seconds` down on the label through the
  // time pattern. The default shows the starting value once.
  virtual void CountDown(uikit::UILabel* label, int seconds, const std::string& format);
  // IconAtlas.getHeroAvatar / releaseHeroAvatar: the avatar of a hero
  // resource in the shared icon atlas. The default has none.
  virtual bool GetHeroAvatar(int resId, engine::Material*& material, engine::Rect& uv);
  virtual void ReleaseHeroAvatar(int /*resId*/) {}
  // The role's own photo (the local file when there is one, else the online
  // one); `loaded` gets the texture, null when it could not be loaded.
  virtual void LoadRolePhoto(std::function<void(engine::Texture*)> loaded);
};

class HudServices {
 public:
  static HudFeatures& features();
  // Null puts the default back.
  static void SetFeatures(std::shared_ptr<HudFeatures> features);
};
