/*
 * Declares the panels behind the modal alerts and the window a caller can fill. AlertBase holds
 * the alert data, the handlers, the decoration picture and the delayed reveal, and AlertCommon
 * adds the buttons on top of it. AlertDialog derives directly from PanelBase and so keeps its own
 * handlers, back-key flag and delayShow; a change to the shared behaviour in AlertBase does not
 * reach it.
 */
#pragma once
// The modal message box: title, text, OK/Cancel/close and a handler for each
// answer. AlertCommon is the standard box; AlertDialog adds a tips line and an
// extra window the caller fills.
#include "engine/coroutine.h"
#include "core/alert_data.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_sprite_mirror.h"

// A label and an icon for the caller's own content. AlertDialog only hides this window and hands
// it to the alert's initHandle, which fills and activates it.
class ExternBaseWnd : public engine::Behaviour {
 public:
  ExternBaseWnd() = default;
  ExternBaseWnd(const ExternBaseWnd&) = default;
  engine::Ref<uikit::UILabel> _labelContent;
  engine::Ref<uikit::UISprite> _spriteIcon;
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_labelContent);
    v.Visit(_spriteIcon);
  }
};

class AlertBase : public PanelBase {
 public:
  AlertBase() = default;
  AlertBase(const AlertBase&) = default;

  // The OK button's background and the sprite name it receives when the alert asks for focus on
  // OK; without focus the background is left alone.
  engine::Ref<UISpriteMirror> mOkButtonBkImg;
  std::string mOkButtonFocusImgName;
  // Optional: without this widget Awake loads no decoration at all.
  engine::Ref<uikit::UITexture> _tex;
  // Where the decoration picture comes from.
  std::string decorationPath = "textures/notice/alert_decoration";

  void initialize(const BundlePtr& bundle) override;
  void setContent(const std::string& title, const std::string& content);
  bool onBackKey() override;
  // Runs the close handler and then closes; closeAlertPanel only closes.
  void closeAlert();
  void closeAlertPanel();
  // Takes over the loaded texture: it is either put on the picture widget, to be unloaded in
  // OnDestroy, or unloaded right here. A null texture is ignored.
  void onloaded(engine::Texture2D* tex, int param);

  // The two text accessors return null until Start has found the labels, and afterwards too if the
  // prefab lacks them.
  uikit::UILabel* textTitle() const { return mTextTitle.get(); }
  uikit::UILabel* textContent() const { return mTextContent.get(); }
  uikit::UIPanel* offsetPanel() const { return mOffset.get(); }
  const AlertDataPtr& data() const { return mData; }

  // Passes on the base class's references first and then its own. A new Ref member needs a line
  // here, as the others have.
  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(mOkButtonBkImg);
    v.Visit(_tex);
    v.Visit(mTextTitle);
    v.Visit(mTextContent);
    v.Visit(mOffset);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Static with an explicit self, so the coroutine's frame holds the alert's pointer as a plain
  // parameter.
  static engine::Coroutine delayShow(AlertBase* self);

  // Copied from the alert data in initialize; a null one is skipped when its answer comes.
  std::shared_ptr<CallBackDelegateBase> mOnOK, mOnCancel, mOnBeforeClose;
  bool mHandleBackKey = true;
  AlertDataPtr mData;

 private:
  engine::Ref<uikit::UILabel> mTextTitle;
  engine::Ref<uikit::UILabel> mTextContent;
  engine::Ref<uikit::UIPanel> mOffset;
};

class AlertCommon : public AlertBase {
 public:
  AlertCommon() = default;
  AlertCommon(const AlertCommon&) = default;

  // The close button and the mask behind the box share onClose, so a click beside the box counts
  // as closing it.
  engine::Ref<engine::GameObject> mBtnClose;
  engine::Ref<engine::GameObject> _mask;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void onOK(engine::GameObject* go);
  void onCancel(engine::GameObject* go);
  void onClose(engine::GameObject* go);
  std::string panelClassName() const override { return "AlertCommon"; }
  engine::Transform* buttonOK() const { return mBtnOK.get(); }
  engine::Transform* buttonCancel() const { return mBtnCancel.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    AlertBase::VisitRefs(v);
    v.Visit(mBtnClose);
    v.Visit(_mask);
    v.Visit(mBtnOK);
    v.Visit(mBtnCancel);
  }

 protected:
  void Start() override;

 private:
  // Found by name in Start, hence null before it; initialize checks them before use.
  engine::Ref<engine::Transform> mBtnOK;
  engine::Ref<engine::Transform> mBtnCancel;
};

class AlertDialog : public PanelBase {
 public:
  AlertDialog() = default;
  AlertDialog(const AlertDialog&) = default;

  // These widgets are not looked up by name as in AlertCommon; they have to be assigned from
  // outside, and the code checks them before it sets texts or connects clicks.
  engine::Ref<uikit::UILabel> _labelTitle, _labelContent, _labelTips;
  engine::Ref<ButtonCommon> _buttonOk, _buttonCancel, _buttonClose;
  engine::Ref<ExternBaseWnd> _externWnd;
  std::string mOkButtonFocusImgName;

  void initialize(const BundlePtr& bundle) override;
  void setButtonText(const AlertData& data);
  void setText(const std::string& title, const std::string& content, const std::string& tips);
  void showButton(const AlertData& data);
  void closeAlert();
  void onOK(engine::GameObject* go);
  void onCancel(engine::GameObject* go);
  void onClose(engine::GameObject* go);
  bool onBackKey() override;
  std::string panelClassName() const override { return "AlertDialog"; }
  uikit::UIPanel* panel() const { return _panel.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(_labelTitle);
    v.Visit(_labelContent);
    v.Visit(_labelTips);
    v.Visit(_buttonOk);
    v.Visit(_buttonCancel);
    v.Visit(_buttonClose);
    v.Visit(_externWnd);
    v.Visit(_panel);
  }

 protected:
  void Awake() override;
  void Start() override;
  static engine::Coroutine delayShow(AlertDialog* self);

 private:
  // The panel on the dialog's own object, fetched in Awake; its alpha goes from 0 to 1 when the
  // dialog is revealed.
  engine::Ref<uikit::UIPanel> _panel;
  std::shared_ptr<CallBackDelegateBase> mOnOK, mOnCancel;
  bool mHandleBackKey = true;
};
