#pragma once
// One mail: its title, its text, a picture by mail type and the attachments
// as item icons in a strip of four with arrows, and the button that takes
// them. Leaving it in any way asks the mailbox to redraw.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/texture.h"
#include "mail/module_mail.pb.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class MailContentPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/MailContentPopup";
  static constexpr int kBackgroundBase = 1000;
  static constexpr int kDefaultBackground = 1001;
  static constexpr int count = 4;
  static constexpr float spaceX = 100.0f;

  MailContentPopup() = default;
  MailContentPopup(const MailContentPopup&) = default;

  engine::Ref<engine::GameObject> mGetBtn;
  engine::Ref<uikit::UILabel> mContentLabel;
  engine::Ref<uikit::UILabel> mTittleLabel;
  engine::Ref<uikit::UITexture> BG_Girl;
  engine::Ref<engine::GameObject> _proto;
  engine::Ref<engine::Transform> ItemRoot;
  engine::Ref<engine::GameObject> DropItemPanel;
  engine::Ref<engine::GameObject> ContentLabelPanel;
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> mBack;
  engine::Ref<engine::GameObject> mLeft;
  engine::Ref<engine::GameObject> mRight;

  void Init();
  void OnGetHandle(engine::GameObject* go);
  void OnBack(engine::GameObject* go);
  // Moves the strip one icon: left (true) or right, within its ends.
  void OnLeft(bool isleft);
  void loaded(engine::Texture2D* tex, uikit::UITexture* uitexture);
  bool onBackKey() override;
  std::string panelClassName() const override { return "MailContentPopup"; }

  const std::vector<engine::Ref<ItemCtrlBase>>& items() const { return _comItemArray; }
  const std::shared_ptr<module_mail::PBMsgS2CQueryMailContentRes>& mail() const { return data; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<module_mail::PBMsgS2CQueryMailContentRes> data;
  std::vector<engine::Ref<ItemCtrlBase>> _comItemArray;
};
