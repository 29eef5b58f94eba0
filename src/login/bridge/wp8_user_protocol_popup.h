#pragma once
// The user agreement shown before registering an own account: a framed text
// read from "gameconfig/user_protocol.txt" (first line the title) with an
// accept button. Accepting, or the frame's close button, answers true; the
// back key answers false.
#include <functional>
#include <memory>
#include <string>

#include "engine/coroutine.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class BridgeFrame;

class WP8UserProtocolPopup : public PanelBase {
 public:
  using Finish = std::function<void(bool accepted)>;
  static constexpr const char* kPath = "panels/WP8UserProtocolPopup";
  static constexpr const char* kAgreement = "gameconfig/user_protocol.txt";

  // What the own-account login's register hands it: what to do with the player's answer.
  static BundlePtr AnswerBundle(Finish onFinish);

  WP8UserProtocolPopup() = default;
  WP8UserProtocolPopup(const WP8UserProtocolPopup&) = default;

  engine::Ref<uikit::UILabel> _content;
  engine::Ref<engine::GameObject> _buttonAccept;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void onAccept();
  std::string panelClassName() const override { return "WP8UserProtocolPopup"; }

  // The agreement's text as shown: lines after the first, a blank line between them.
  static std::string ContentText(const std::string& file, std::string* title);

  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(_content);
    v.Visit(_buttonAccept);
  }

 protected:
  void Start() override;

 private:
  static engine::Coroutine load(WP8UserProtocolPopup* self);
  void Answer(bool accepted);

  std::shared_ptr<BridgeFrame> m_ScrollFrame;
  Finish mOnFinish;
  bool mAnswered = false;
};
