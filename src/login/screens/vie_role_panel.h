#pragma once
// The reserved role: a role the account reserved before its server opened.
// The screen shows the role's hero and name and when the server opens, and
// leads back to the login screen.
#include <memory>
#include <string>

#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

namespace module_core {
class PBMsgRoleListNotify;
class PBRoleInfo;
}  // namespace module_core

class VieRolePanel : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/VieRolePanel";

  VieRolePanel() = default;
  VieRolePanel(const VieRolePanel&) = default;

  engine::Ref<uikit::UITexture> mRoleTex;
  engine::Ref<uikit::UITexture> topRightTex;
  engine::Ref<engine::GameObject> buttonSubmit;
  engine::Ref<uikit::UILabel> mRoleName;
  engine::Ref<uikit::UILabel> mTip;

  void initialize(const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "VieRolePanel"; }

  // The alert that sends the player back to the login screen.
  static void VieRoleSuccessTip(const std::shared_ptr<module_core::PBMsgRoleListNotify>& res);
  // The server's opening time as the texts show it ("the zero date" without one).
  static std::string OpeningTime(const module_core::PBMsgRoleListNotify& res);
  void Init();
  void onSubmit();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<module_core::PBMsgRoleListNotify> res;
  std::shared_ptr<const module_core::PBRoleInfo> roleInfo;
};
