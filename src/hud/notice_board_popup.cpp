/*
 * Shows a notice in a popup whose text and title travel in a bundle under the keys "notice" and
 * "title". The static side packs the bundle and hands it to the screen opener; initialize unpacks
 * it into the label and the scroll frame. The OK button, the frame's close button and the back key
 * all end in OnClose.
 */
#include "hud/notice_board_popup.h"

#include "engine/debug.h"
#include "hud/screen_opener.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

void NoticeBoardPopup::ShowPopup(const std::string& notice, const std::string& title) {
  hud::OpenPopup(kPath, NoticeBundle(notice, title));
}

BundlePtr NoticeBoardPopup::NoticeBundle(const std::string& notice, const std::string& title) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("notice", notice);
  bundle->setValue("title", title);
  return bundle;
}

void NoticeBoardPopup::Start() {
  uikit::OnClick(_buttonOk.get(), this, &NoticeBoardPopup::OnClose);
  PanelBase::Start();
}

void NoticeBoardPopup::initialize(const BundlePtr& bundle) {
  engine::Transform* center = transform()->Find("Center");
  if (!center) {
    engine::Debug::LogError("NoticeBoardPopup: no Center");
  } else if (!mScrollFrame) {
    mScrollFrame = ScrollFrame::Create(center);
    if (mScrollFrame) mScrollFrame->OnButtonCloseClick([this](engine::GameObject* go) { OnClose(go); });
  }
  // The frame is built above this check, so a popup opened without a bundle still gets its close
  // button.
  if (!bundle) return;
  if (_labelNoticeText) _labelNoticeText->set_text(bundle->getValue<std::string>("notice"));
  if (mScrollFrame) mScrollFrame->SetTitleText(bundle->getValue<std::string>("title"));
}

void NoticeBoardPopup::OnClose(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool NoticeBoardPopup::onBackKey() {
  OnClose(nullptr);
  return true;
}
