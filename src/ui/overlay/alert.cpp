/*
 * Implements the opening, the filling and the answers of the modal alert boxes. Awake makes a box
 * transparent, Start finds or connects its widgets, and delayShow reveals it at the end of the
 * frame, once it has been filled. initialize takes an AlertData from the bundle and copies its
 * handlers. An answer first runs its handler and then asks the panel manager to close the box, so
 * the box still counts as shown while the handler runs.
 */
#include "ui/overlay/alert.h"

#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/mono_base.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {
// A null handler means the caller does not want to hear about this answer.
void Notify(const std::shared_ptr<CallBackDelegateBase>& handler) {
  if (handler) handler->notify();
}

engine::Transform* FindDeep(engine::Transform* root, const char* name) {
  return TransformUtil::GetTransformByNameInChildren(root, name, true);
}

uikit::UILabel* LabelOf(engine::Transform* t) { return t ? t->gameObject()->GetComponent<uikit::UILabel>() : nullptr; }

void MoveX(engine::Transform* t, float x) {
  if (!t) return;
  engine::Vector3 p = t->localPosition();
  t->set_localPosition({x, p.y, p.z});
}

// A missing bundle and a bundle without alert data end the same way, in a std::logic_error, so the
// initialize methods can use the result unchecked.
AlertDataPtr AlertOf(const BundlePtr& bundle) {
  AlertDataPtr data = bundle ? bundle->getValue<AlertDataPtr>("alert") : nullptr;
  if (!data) throw std::logic_error("the alert needs its \"alert\" data");
  return data;
}
}  // namespace

// ---- AlertBase ----

void AlertBase::Awake() {
  if (engine::Transform* offset = transform()->Find("offset")) {
    mOffset = offset->gameObject()->GetComponent<uikit::UIPanel>();
    // Hides the content until delayShow, so the box is not seen with the prefab's own texts and
    // button positions.
    if (mOffset) mOffset->set_alpha(0);
  }
  if (_tex) {
    // The picture may arrive after the alert is gone. The Ref then yields null, and the callback
    // gives the picture back instead of touching a dead object.
    engine::Ref<AlertBase> self(this);
    TextureLoader::Load<int>(
        decorationPath,
        [self](engine::Texture2D* tex, int param) {
          if (AlertBase* a = self.get()) {
            a->onloaded(tex, param);
          } else if (tex) {
            TextureLoader::Unload(tex);
          }
        },
        0);
  }
}

void AlertBase::onloaded(engine::Texture2D* tex, int) {
  if (!tex) return;
  // The picture widget can disappear during loading; the texture then has no user and is unloaded
  // at once. Otherwise the widget holds it until OnDestroy.
  if (!_tex) {
    TextureLoader::Unload(tex);
    return;
  }
  _tex->set_mainTexture(tex);
  _tex->SetDimensions(tex->width(), tex->height());
}

void AlertBase::Start() {
  // The labels have to be known before initialize runs, because setContent silently skips a null
  // label.
  mTextTitle = LabelOf(FindDeep(transform(), "TextTitle"));
  mTextContent = LabelOf(FindDeep(transform(), "TextContent"));
  PanelBase::Start();
  StartCoroutine(delayShow(this));
}

engine::Coroutine AlertBase::delayShow(AlertBase* self) {
  co_await engine::WaitForEndOfFrame();
  if (self->mOffset) self->mOffset->set_alpha(1);
}

void AlertBase::initialize(const BundlePtr& bundle) {
  mData = AlertOf(bundle);
  mOnOK = mData->okHandler;
  mOnCancel = mData->cancelHandler;
  mOnBeforeClose = mData->closeHandler;
  mHandleBackKey = mData->handleBackKey;
}

void AlertBase::setContent(const std::string& title, const std::string& content) {
  if (mTextTitle) mTextTitle->set_text(title);
  if (mTextContent) mTextContent->set_text(content);
}

// Counts as Cancel followed by close. It returns true even when the alert ignores the key, so the
// key goes no further down the back-key chain.
bool AlertBase::onBackKey() {
  if (mHandleBackKey) {
    Notify(mOnCancel);
    closeAlert();
  }
  return true;
}

// Runs the close handler as well; closeAlertPanel closes without it, which is what the OK and
// Cancel buttons use.
void AlertBase::closeAlert() {
  Notify(mOnBeforeClose);
  closeAlertPanel();
}

void AlertBase::closeAlertPanel() { PanelManager::Instance().CloseAlert(gameObject()); }

void AlertBase::OnDestroy() {
  if (_tex) {
    if (auto* tex = dynamic_cast<engine::Texture2D*>(_tex->mainTexture())) {
      // The widget lets go of the texture before it is unloaded, so it never points at a released
      // one.
      _tex->set_mainTexture(nullptr);
      TextureLoader::Unload(tex);
    }
  }
}

// ---- AlertCommon ----

void AlertCommon::Start() {
  engine::Debug::Log("in alert, time : " + std::to_string(engine::Time::time()));
  // The buttons are found before AlertBase::Start for the same reason as the labels: initialize
  // skips a button that is still null.
  mBtnOK = FindDeep(transform(), "ButtonOK");
  mBtnCancel = FindDeep(transform(), "ButtonCancel");
  // Hidden until initialize decides by containsCancel.
  if (mBtnCancel) mBtnCancel->gameObject()->SetActive(false);
  AlertBase::Start();
  if (mBtnOK) uikit::OnClick(mBtnOK->gameObject(), this, &AlertCommon::onOK);
  if (mBtnCancel) uikit::OnClick(mBtnCancel->gameObject(), this, &AlertCommon::onCancel);
  uikit::OnClick(mBtnClose.get(), this, &AlertCommon::onClose);
  uikit::OnClick(_mask.get(), this, &AlertCommon::onClose);
}

void AlertCommon::initialize(const BundlePtr& bundle) {
  AlertBase::initialize(bundle);
  setContent(mData->title, mData->content);
  if (mBtnCancel) mBtnCancel->gameObject()->SetActive(mData->containsCancel);
  // With Cancel hidden, OK moves to x = 60; its y and z stay as the prefab has them.
  if (!mData->containsCancel) MoveX(mBtnOK.get(), 60);
  // Both an unset and an empty caption fall back to the language table, so labelOK = "" shows the
  // text of Common_OK.
  const std::string ok =
      mData->labelOK && !mData->labelOK->empty() ? *mData->labelOK : LanguageUtil::Get("Common_OK");
  const std::string cancel =
      mData->labelCancel && !mData->labelCancel->empty() ? *mData->labelCancel : LanguageUtil::Get("Common_Cancel");
  if (mBtnOK)
    if (uikit::UILabel* l = LabelOf(mBtnOK->Find("Label"))) l->set_text(ok);
  if (mBtnCancel)
    if (uikit::UILabel* l = LabelOf(mBtnCancel->Find("Label"))) l->set_text(cancel);
  if (mData->focusOK && mOkButtonBkImg) mOkButtonBkImg->set_spriteName(mOkButtonFocusImgName);
}

bool AlertCommon::onBackKey() {
  if (mHandleBackKey) {
    Notify(mOnCancel);
    Notify(mOnBeforeClose);
    closeAlertPanel();
  }
  return true;
}

// The handler comes before the close. An alert it shows therefore meets this one still on screen
// and is queued or dropped by its mode, then a queued one follows when this box closes.
void AlertCommon::onOK(engine::GameObject*) {
  Notify(mOnOK);
  closeAlertPanel();
}

void AlertCommon::onCancel(engine::GameObject*) {
  Notify(mOnCancel);
  closeAlertPanel();
}

void AlertCommon::onClose(engine::GameObject*) { closeAlert(); }

// ---- AlertDialog ----

void AlertDialog::Awake() {
  // Here the panel on the dialog's own object is faded, not an "offset" child as in AlertBase.
  _panel = gameObject()->GetComponent<uikit::UIPanel>();
  if (_panel) _panel->set_alpha(0);
}

void AlertDialog::Start() {
  if (_buttonClose) uikit::OnClick(_buttonClose->gameObject(), this, &AlertDialog::onClose);
  if (_buttonCancel) uikit::OnClick(_buttonCancel->gameObject(), this, &AlertDialog::onCancel);
  if (_buttonOk) uikit::OnClick(_buttonOk->gameObject(), this, &AlertDialog::onOK);
  PanelBase::Start();
  StartCoroutine(delayShow(this));
}

engine::Coroutine AlertDialog::delayShow(AlertDialog* self) {
  co_await engine::WaitForEndOfFrame();
  if (self->_panel) self->_panel->set_alpha(1);
}

void AlertDialog::initialize(const BundlePtr& bundle) {
  if (_externWnd) _externWnd->gameObject()->SetActive(false);
  AlertDataPtr data = AlertOf(bundle);
  mOnOK = data->okHandler;
  mOnCancel = data->cancelHandler;
  mHandleBackKey = data->handleBackKey;
  setButtonText(*data);
  setText(data->title, data->content, data->tips);
  showButton(*data);
  // The caller's function takes over the content: the normal text is hidden, and the extra window,
  // switched off above, stays hidden unless the function activates it.
  if (data->initHandle) {
    if (_labelContent) _labelContent->gameObject()->SetActive(false);
    data->initHandle(_externWnd.get(), data.get());
  }
}

// Only an unset caption keeps the prefab's text. An empty one is written as it is, unlike in
// AlertCommon.
void AlertDialog::setButtonText(const AlertData& data) {
  if (data.labelOK && _buttonOk)
    if (auto* l = _buttonOk->gameObject()->GetComponentInChildren<uikit::UILabel>(true)) l->set_text(*data.labelOK);
  if (data.labelCancel && _buttonCancel)
    if (auto* l = _buttonCancel->gameObject()->GetComponentInChildren<uikit::UILabel>(true))
      l->set_text(*data.labelCancel);
}

void AlertDialog::setText(const std::string& title, const std::string& content, const std::string& tips) {
  if (_labelTitle) _labelTitle->set_text(title);
  if (_labelContent) _labelContent->set_text(content);
  if (_labelTips) _labelTips->set_text(tips);
}

// A cancel handler or a cancel caption keeps the button; containsCancel is not consulted. With
// neither, Cancel is hidden and OK moves to x = 80, even if containsCancel is true.
void AlertDialog::showButton(const AlertData& data) {
  if (data.cancelHandler || data.labelCancel) return;
  if (_buttonCancel) _buttonCancel->gameObject()->SetActive(false);
  if (_buttonOk) MoveX(_buttonOk->transform(), 80);
}

void AlertDialog::closeAlert() { PanelManager::Instance().CloseAlert(gameObject()); }

void AlertDialog::onOK(engine::GameObject*) {
  Notify(mOnOK);
  closeAlert();
}
void AlertDialog::onCancel(engine::GameObject*) {
  Notify(mOnCancel);
  closeAlert();
}
void AlertDialog::onClose(engine::GameObject*) { closeAlert(); }

// As in AlertBase, the key is used up whether or not the dialog reacts to it.
bool AlertDialog::onBackKey() {
  if (mHandleBackKey) {
    Notify(mOnCancel);
    closeAlert();
  }
  return true;
}
