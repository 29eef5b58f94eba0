#pragma once
// The mailbox: the role's mails, unread before read and newest first, one row
// each. A tap marks the mail read at once and asks for its content, which
// opens the content popup. The list is rebuilt from the player data at every
// MAIL_REFRESH, after the mails deleted on the server have been taken out.
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "mail/module_mail.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class MailListItem : public engine::Behaviour {
 public:
  static constexpr const char* kReadSprite = "frame_youjianyidu";
  static constexpr const char* kUnreadSprite = "frame_youjianweidu";

  MailListItem();
  MailListItem(const MailListItem&) = default;

  engine::Ref<engine::GameObject> mDragRoot;
  engine::Ref<uikit::UILabel> mTittleLabel;
  engine::Ref<uikit::UILabel> mNameLabel;
  engine::Ref<uikit::UILabel> mTimeLabel;
  engine::Ref<uikit::UISprite> mEnclosureIcon;
  engine::Ref<uikit::UISprite> mMailIcon;

  const module_mail::PBMailInfo& mailInfo() const { return mMailInfo; }
  void SetData(const module_mail::PBMailInfo& info);
  void OnPress(bool isPressed);
  void OnDrag(engine::Vector2 delta);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mDragRoot);
    v.Visit(mTittleLabel);
    v.Visit(mNameLabel);
    v.Visit(mTimeLabel);
    v.Visit(mEnclosureIcon);
    v.Visit(mMailIcon);
  }

 private:
  module_mail::PBMailInfo mMailInfo;
};

class MailPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/MailPopup";
  static constexpr int mFadeInNum = 7;
  static constexpr int kOpenSound = 3013;
  static constexpr float kRowGap = 10.0f;

  MailPopup() = default;
  MailPopup(const MailPopup& o);
  ~MailPopup() override;

  engine::Ref<engine::GameObject> mCloseBtn;
  engine::Ref<MailListItem> mMailItem;
  engine::Ref<engine::GameObject> mMailListPanel;
  engine::Ref<engine::Transform> mMailListDragRoot;
  engine::Ref<engine::GameObject> notice;
  engine::Ref<uikit::UILabel> noticeLabel;
  engine::Ref<engine::GameObject> mget;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "MailPopup"; }

  void MailItemClick(engine::GameObject* go);
  void OnCloseHandle(engine::GameObject* go);
  // Unread (any status but 2) before read; within a status the newest first.
  static bool SortMailsByStatus(const module_mail::PBMailInfo& a, const module_mail::PBMailInfo& b);
  static int SortMailsBySendTime(const module_mail::PBMailInfo& a, const module_mail::PBMailInfo& b);
  // Takes the deleted mails out of the player's list and redraws.
  void CleanAndShow();
  void showMailList(bool ani);

  const std::vector<engine::Ref<MailListItem>>& rows() const { return mMailItems; }
  const std::vector<module_mail::PBMailInfo>& mails() const { return mMails; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ClearItem();

  std::vector<engine::Ref<MailListItem>> mMailItems;
  std::vector<module_mail::PBMailInfo> mMails;
};
