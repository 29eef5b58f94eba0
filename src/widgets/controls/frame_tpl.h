#pragma once
// The shared popup frames: border, title bar and close button. A popup makes
// one under its own transform, sets the title, hooks the close button (and
// with it the dimmed mask behind the popup) to its close handler and sizes
// the frame to its content. RectFrame is the plain rectangle, ScrollFrame the
// frame drawn as a scroll with two rollers.
#include <functional>
#include <string>

#include "core/mono_base.h"
#include "engine/box_collider.h"
#include "engine/not_copied.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class FrameTPL : public MonoBase {
 public:
  using VoidDelegate = uikit::UIEventListener::VoidDelegate;
  // Gives a button a tutorial key and returns the component that carries it;
  // the tutorial installs it.
  using ButtonKeyBinder = std::function<engine::Behaviour*(engine::GameObject* button, const std::string& key)>;

  FrameTPL() = default;
  FrameTPL(const FrameTPL&) = default;

  engine::Ref<uikit::UILabel> m_textTitle;
  engine::Ref<engine::GameObject> m_btnClose;
  engine::Ref<engine::GameObject> m_mask;
  engine::Ref<engine::BoxCollider> FrameBoxCollider;

  virtual void ResizeHeight(int /*height*/) {}
  virtual void ResizeWidth(int /*width*/) {}

  // True: a tap on the mask calls the close handler; false: it is swallowed.
  void set_IsUseMaskClosePopup(bool use);
  void SetTitleKey(const std::string& key);
  void SetTitleText(const std::string& text);
  // Binds the close button (and the mask) to `handler`; returns the button.
  engine::GameObject* OnButtonCloseClick(VoidDelegate handler);
  // The close button's tutorial key; none until the tutorial installs its binder.
  engine::Behaviour* SetButtonCloseKey(const std::string& key);
  void AdjustButtonCloseZAxis(float z);
  void isUseFrameBoxCollider(bool use);

  static void SetButtonKeyBinder(ButtonKeyBinder binder);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_textTitle);
    v.Visit(m_btnClose);
    v.Visit(m_mask);
    v.Visit(FrameBoxCollider);
  }

 protected:
  template <class T>
  static T* CreateFrom(const char* path, engine::Transform* frameParent);

 private:
  engine::NotCopied<VoidDelegate> m_callback;
  bool isUseMaskClosePopup = true;
};

class RectFrame : public FrameTPL {
 public:
  static constexpr const char* Path = "panels/frame_tpl/RectFrame";

  RectFrame() = default;
  RectFrame(const RectFrame&) = default;

  engine::Ref<uikit::UISprite> _backGroundSpt;
  engine::Ref<uikit::UISprite> _frameSpt;
  engine::Ref<engine::Transform> _top;

  static RectFrame* Create(engine::Transform* frameParent);
  void ResizeHeight(int height) override;
  void ResizeWidth(int width) override;
  void SetTitleActive(bool active);

  void VisitRefs(engine::RefVisitor& v) override {
    FrameTPL::VisitRefs(v);
    v.Visit(_backGroundSpt);
    v.Visit(_frameSpt);
    v.Visit(_top);
  }
};

class ScrollFrame : public FrameTPL {
 public:
  static constexpr const char* Path = "panels/frame_tpl/ScrollFrame";

  ScrollFrame() = default;
  ScrollFrame(const ScrollFrame&) = default;

  engine::Ref<uikit::UISprite> _backGroundSpt;
  engine::Ref<engine::Transform> _top;
  engine::Ref<engine::Transform> _bottom;

  static ScrollFrame* Create(engine::Transform* frameParent);
  void ResizeHeight(int height) override;

  void VisitRefs(engine::RefVisitor& v) override {
    FrameTPL::VisitRefs(v);
    v.Visit(_backGroundSpt);
    v.Visit(_top);
    v.Visit(_bottom);
  }
};
