/*
 * Shows an opera's prefab inside a popup and ends through one exit, quit(), which a tap, the
 * auto-quit check, a missing config row or a failed load can reach. The guide is held from Start
 * until quit() or destruction, whichever comes first, and mWaitSet remembers whether this popup
 * holds it.
 */
#include "guide/story/opera_popup.h"

#include <string>

#include "config/proto_manager.h"
#include "config/tables/story.h"
#include "core/res.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "guide/guide_services.h"
#include "guide/tutorial/guide_manager.h"
#include "uikit/ui_event_listener.h"

namespace {

void WaitGuide(bool wait) {
  if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(wait);
}

}  // namespace

void OperaPopup::ShowOpera(int operaId, bool autoQuit, FCallBack callback) {
  GuideServices::outside().ShowPopup(kPath, OperaBundle(operaId, autoQuit, std::move(callback)));
}

BundlePtr OperaPopup::OperaBundle(int operaId, bool autoQuit, FCallBack callback) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("opera_id", static_cast<int32_t>(operaId));
  bundle->setValue("auto_quit", autoQuit);
  bundle->setValue("callback", std::move(callback));
  return bundle;
}

// A null bundle gives opera id 0 and no callback, and a missing auto_quit counts as false. Without
// a config row the popup quits here, before Start, which then sees mQuitted and leaves the guide
// alone.
void OperaPopup::initialize(const BundlePtr& bundle) {
  const int operaId = bundle ? bundle->getValue<int32_t>("opera_id") : 0;
  mCallback = bundle ? bundle->getValue<FCallBack>("callback") : nullptr;
  mAutoQuit = bundle && bundle->contains("auto_quit") && bundle->getValue<bool>("auto_quit");
  OperaConfig* config = ProtoManager::Instance().getProto<OperaConfig>();
  const OperaConfigData* row = config ? config->getOperaConfigData(operaId) : nullptr;
  if (!row) {
    quit();
    return;
  }
  // Raised before the load is requested, so the callback has a count to lower even if it runs at
  // once. Success and failure each lower it once.
  increaseOnStartCount();
  const std::string path = row->path;
  Res::LoadProtect<engine::GameObject>(
      path, engine::Bind(this, [path, operaId](OperaPopup* popup, engine::GameObject* prefab) {
        // Kept for OnDestroy to unload, and for Finished, which needs it to tell a loaded scene
        // from a pending one.
        popup->mPrefab = prefab;
        if (!prefab) {
          // Nothing would ever play: close, so the caller's story goes on.
          engine::Debug::LogError("OperaPopup: opera " + std::to_string(operaId) + " has no prefab at " + path);
          popup->decreaseOnStartCount();
          popup->quit();
          return;
        }
        engine::Transform* parent = popup->_canvas ? popup->_canvas.get() : popup->transform();
        engine::GameObject* copy = engine::Instantiate(prefab, parent);
        copy->transform()->set_localPosition(engine::Vector3{});
        copy->transform()->set_localRotation(engine::Quaternion::identity());
        copy->transform()->set_localScale(engine::Vector3{1, 1, 1});
        popup->mInstance = engine::Ref<engine::GameObject>(copy);
        popup->mAnim = engine::Ref<engine::Animation>(copy->GetComponentInChildren<engine::Animation>(true));
        popup->decreaseOnStartCount();
      }));
}

void OperaPopup::Start() {
  PanelBase::Start();
  // A popup that already quit inside its start must not leave the guide waiting.
  if (!mQuitted) {
    WaitGuide(true);
    mWaitSet = true;
  }
  if (engine::Collider* area = _collider.get()) {
    uikit::OnClick(area->gameObject(), this, &OperaPopup::onClick);
  }
}

// Stays false until the prefab has arrived, so neither an early tap nor auto-quit can close the
// popup during loading.
bool OperaPopup::Finished() const {
  // A scene without an animation counts as played out.
  return mPrefab && (!mAnim || !mAnim->isPlaying());
}

void OperaPopup::Update() {
  if (mAutoQuit && Finished()) {
    mAutoQuit = false;
    quit();
  }
}

void OperaPopup::onClick(engine::GameObject*) {
  if (Finished()) quit();
}

// The flag is set and the callback moved out before it is called, so a callback that leads back
// here returns at once. The guide is released only after the callback, and closing comes last.
void OperaPopup::quit() {
  if (mQuitted) return;
  mQuitted = true;
  FCallBack callback = std::move(mCallback);
  mCallback = nullptr;
  if (callback) callback();
  if (mWaitSet) {
    WaitGuide(false);
    mWaitSet = false;
  }
  GuideServices::outside().ClosePopupObject(gameObject());
}

// Covers a popup destroyed without quitting: the guide is released, but the callback is not run.
// After quit() the flag is already clear, so there is no second release.
void OperaPopup::OnDestroy() {
  if (mWaitSet) {
    WaitGuide(false);
    mWaitSet = false;
  }
  if (mPrefab) Res::Unload(mPrefab);
  PanelBase::OnDestroy();
}
