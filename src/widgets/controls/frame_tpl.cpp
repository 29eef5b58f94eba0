#include "widgets/controls/frame_tpl.h"

#include "core/language_util.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "uikit/ui_widget.h"

namespace {
FrameTPL::ButtonKeyBinder& Binder() {
  static FrameTPL::ButtonKeyBinder binder;
  return binder;
}
}  // namespace

void FrameTPL::SetButtonKeyBinder(ButtonKeyBinder binder) { Binder() = std::move(binder); }

template <class T>
T* FrameTPL::CreateFrom(const char* path, engine::Transform* frameParent) {
  auto* proto = engine::Resources::Load<engine::GameObject>(path);
  if (!proto) return nullptr;
  engine::GameObject* go = engine::Instantiate(proto);
  T* frame = go->GetComponent<T>();
  if (!frame) {
    engine::Object::Destroy(go);
    return nullptr;
  }
  engine::Transform* t = frame->cachedTransform();
  t->SetParent(frameParent, false);
  // Below what the popup puts over it: at an equal depth a tap goes to the popup's own part.
  t->SetAsFirstSibling();
  t->set_localPosition(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
  // Made before it had a parent, the frame's widgets join the panel they are now under.
  for (uikit::UIWidget* w : go->GetComponentsInChildren<uikit::UIWidget>(true)) w->ParentHasChanged();
  return frame;
}

void FrameTPL::set_IsUseMaskClosePopup(bool use) {
  isUseMaskClosePopup = use;
  if (!m_mask) return;
  if (use && m_callback.get())
    uikit::UIEventListener::Get(m_mask.get())->onClick = m_callback.get();
  else
    uikit::UIEventListener::Get(m_mask.get())->onClick = [](engine::GameObject*) {};
}

void FrameTPL::SetTitleKey(const std::string& key) { SetTitleText(LanguageUtil::Get(key)); }

void FrameTPL::SetTitleText(const std::string& text) {
  if (m_textTitle) m_textTitle->set_text(text);
}

engine::GameObject* FrameTPL::OnButtonCloseClick(VoidDelegate handler) {
  if (!m_btnClose) {
    engine::Debug::LogWarning("ScrollFrame : m_btnClose is null.");
    return nullptr;
  }
  uikit::UIEventListener::Get(m_btnClose.get())->onClick = handler;
  m_callback = handler;
  set_IsUseMaskClosePopup(true);
  return m_btnClose.get();
}

engine::Behaviour* FrameTPL::SetButtonCloseKey(const std::string& key) {
  if (!m_btnClose || !Binder()) return nullptr;
  return Binder()(m_btnClose.get(), key);
}

void FrameTPL::AdjustButtonCloseZAxis(float z) {
  if (!m_btnClose) return;
  if (auto* box = m_btnClose->GetComponent<engine::BoxCollider>()) box->center.z = z;
}

void FrameTPL::isUseFrameBoxCollider(bool use) {
  if (FrameBoxCollider) FrameBoxCollider->enabled = use;
}

// ---- RectFrame ----

RectFrame* RectFrame::Create(engine::Transform* frameParent) { return CreateFrom<RectFrame>(Path, frameParent); }

// The close button sits on the frame's top edge: it goes with the edge, as the
// title does, and never lands over the rows of a taller frame.
static void KeepCloseOnTopEdge(engine::GameObject* close, int height) {
  if (!close) return;
  engine::Transform* t = close->transform();
  engine::Vector3 p = t->localPosition();
  p.y = height * 0.5f;
  t->set_localPosition(p);
}

void RectFrame::ResizeHeight(int height) {
  if (_backGroundSpt) _backGroundSpt->set_height(height);
  // The body swallows taps wherever it is drawn, as the scroll frame's does.
  if (FrameBoxCollider) {
    engine::Vector3 size = FrameBoxCollider->size;
    size.y = static_cast<float>(height);
    FrameBoxCollider->size = size;
  }
  if (_top) _top->set_localPosition({0, height * 0.5f - 32, 0});
  if (_frameSpt) _frameSpt->set_height(height + 14);
  KeepCloseOnTopEdge(m_btnClose.get(), height);
}

void RectFrame::ResizeWidth(int width) {
  if (_backGroundSpt) _backGroundSpt->set_width(width);
  if (FrameBoxCollider) {
    engine::Vector3 size = FrameBoxCollider->size;
    size.x = static_cast<float>(width);
    FrameBoxCollider->size = size;
  }
  if (!_frameSpt) return;
  if (m_btnClose) {
    engine::Transform* t = m_btnClose->transform();
    engine::Vector3 p = t->localPosition();
    p.x -= static_cast<float>(_frameSpt->width() - width - 14) * 0.5f;
    t->set_localPosition(p);
  }
  _frameSpt->set_width(width + 14);
}

void RectFrame::SetTitleActive(bool active) {
  if (!m_textTitle) return;
  if (engine::Transform* bar = m_textTitle->transform()->parent()) bar->gameObject()->SetActive(active);
}

// ---- ScrollFrame ----

ScrollFrame* ScrollFrame::Create(engine::Transform* frameParent) {
  return CreateFrom<ScrollFrame>(Path, frameParent);
}

void ScrollFrame::ResizeHeight(int height) {
  if (_backGroundSpt) _backGroundSpt->set_height(height);
  // The body swallows taps wherever it is drawn: a taller frame's lower part
  // would otherwise pass them to the mask below.
  if (FrameBoxCollider) {
    engine::Vector3 size = FrameBoxCollider->size;
    size.y = static_cast<float>(height);
    FrameBoxCollider->size = size;
  }
  if (_top) _top->set_localPosition({0, height * 0.5f, 0});
  if (_bottom) _bottom->set_localPosition({0, -height * 0.5f, 0});
  KeepCloseOnTopEdge(m_btnClose.get(), height);
}
