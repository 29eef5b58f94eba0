#pragma once
// A scrolling notice with a title, in the scroll frame.
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/controls/frame_tpl.h"

class NoticeBoardPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/NoticeBoardPopup";

  NoticeBoardPopup() = default;
  NoticeBoardPopup(const NoticeBoardPopup&) = default;

  // Set in the prefab.
  engine::Ref<engine::GameObject> _buttonOk;
  engine::Ref<uikit::UILabel> _labelNoticeText;

  // Opens the popup with its text and title, in the bundle below.
  static void ShowPopup(const std::string& notice, const std::string& title);
  static BundlePtr NoticeBundle(const std::string& notice, const std::string& title);
  // Reads "notice" and "title".
  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnClose(engine::GameObject* go);
  ScrollFrame* scrollFrame() const { return mScrollFrame.get(); }
  std::string panelClassName() const override { return "NoticeBoardPopup"; }

  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(_buttonOk);
    v.Visit(_labelNoticeText);
    v.Visit(mScrollFrame);
  }

 protected:
  void Start() override;

 private:
  engine::Ref<ScrollFrame> mScrollFrame;
};
