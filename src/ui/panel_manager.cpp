/*
 * Keeps the open panels in one ordered list: slot 0 is the scene, the slots above it are popups in
 * the order they opened, and the slot number decides depth and z. A popup is loaded, copied,
 * listed and given its bundle, then shown at once or when its screen capture arrives. Closing
 * takes the entry off the list first and then restores what it had covered. Alerts are shown one
 * at a time above the popups, with a queue behind them, and toasts are passed to the toast
 * manager. InitSceneRoot sets the parents under which popups and alerts are placed.
 */
#include "ui/panel_manager.h"

#include <algorithm>
#include <stdexcept>

#include "core/media/screen_shot.h"
#include "core/res.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "ui/overlay/game_masks.h"
#include "ui/overlay/toast.h"
#include "ui/ui_config.h"
#include "ui/ui_hooks.h"
#include "ui/ui_timing.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_draw_call.h"

namespace {

// Local scale, position and rotation are all overwritten, so whatever the prefab had saved for
// them has no effect.
void PlaceUnder(engine::GameObject* go, engine::Transform* parent, engine::Vector3 pos) {
  go->transform()->SetParent(parent, false);
  go->transform()->set_localScale({1, 1, 1});
  go->transform()->set_localPosition(pos);
  go->transform()->set_localRotation(engine::Quaternion::identity());
}

// Gives null both when nothing was loaded and when the asset is not a game object; callers turn
// that into their own error.
engine::GameObject* LoadPrefab(const std::string& path) {
  return dynamic_cast<engine::GameObject*>(engine::Resources::Load(path));
}

}  // namespace

// The scene's entry exists from the start, empty until a scene fills it. Popup loops can therefore
// stop at slot 1, and back() is valid even with no popup open.
PanelManager::PanelManager() : mCurScene(std::make_shared<PanelData>()) { mPanelDatas.push_back(mCurScene); }

void PanelManager::InitSceneRoot(engine::Transform* sceneRoot, engine::Transform* popupRoot,
                                 engine::Transform* alertRoot) {
  // The checks come before the first assignment, so a rejected call leaves the manager as it was.
  if (inited()) throw std::logic_error("already inited");
  if (!sceneRoot || !popupRoot || !alertRoot) throw std::invalid_argument("parameter error");
  mSceneRoot = sceneRoot;
  mPopupRoot = popupRoot;
  mAlertRoot = alertRoot;
  mUIConfig = sceneRoot->gameObject()->GetComponentInParent<UIConfig>(true);
  ToastManager::Instance().Init(alertRoot);
  if (UIHooks::Get().initBroadcastRoot) UIHooks::Get().initBroadcastRoot(alertRoot);
}

// ---- popups ----

void PanelManager::ShowPopup(const std::string& path, const BundlePtr& bundle) {
  // While a scene change is ahead, the popup is held with its bundle instead of opened. An empty
  // path is not held; showPopup ignores it.
  if (!path.empty() && sceneChangeAhead()) {
    mPopupsForNextScene.emplace_back(path, bundle);
    return;
  }
  showPopup(path, bundle);
}

bool PanelManager::sceneChangeAhead() const {
  return !mToChangeScenes.empty() ||
         std::any_of(mQueneActions.begin(), mQueneActions.end(),
                     [](const PanelQueneData& a) { return a._actionType == ActionType::ChangePanel; });
}

void PanelManager::showPopupsForNextScene() {
  std::vector<std::pair<std::string, BundlePtr>> held;
  // The list is emptied before the first popup opens, so a popup held during this loop goes into a
  // fresh list and does not disturb the iteration.
  held.swap(mPopupsForNextScene);
  for (const auto& [path, bundle] : held) showPopup(path, bundle);
}

// At most one popup per path is open: an earlier one is closed before the new copy is made. With
// the scene and one popup left open, the new popup takes slot 2 and gets popup_depth_base + 2 *
// popup_depth_delta.
void PanelManager::showPopup(const std::string& path, const BundlePtr& bundle) {
  if (path.empty()) return;
  ClosePopup(path);
  engine::GameObject* prefab = LoadPrefab(path);
  if (!prefab) throw std::runtime_error("cannot find popup");
  engine::GameObject* go = engine::Instantiate(prefab);
  // Comes after the copy is made, because trimming may unload templates, with a bound of zero even
  // this one.
  templateUsed(path);
  auto* panel = go->GetComponent<PanelBase>();
  if (!panel) {
    // Keep no half-made entry: it would be renumbered and asked for later.
    const std::string name = go->name();
    engine::Object::Destroy(go);
    throw std::runtime_error("no PanelBase found in " + name);
  }
  auto data = std::make_shared<PanelData>();
  data->SetData(path, panel);
  mPanelDatas.push_back(data);
  mCurPopup = go;
  mCurPopupPath = path;
  const int n = static_cast<int>(mPanelDatas.size()) - 1;
  PlaceUnder(go, mPopupRoot.get(), {0, 0, popup_z_delta * n});
  panel->SetDepth(popup_depth_base + popup_depth_delta * n);
  panel->setBundle(bundle);
  if (panel->blurBackground()) {
    // The popup is hidden so that it does not appear in its own backdrop capture; backdropStep
    // shows it again.
    go->SetActive(false);
    std::weak_ptr<PanelData> weak = data;
    // The capture may arrive after the popup or the manager is gone, so the callback holds weak
    // pointers to both. The life check stands first in the condition, so no member is touched once
    // the manager has expired.
    std::weak_ptr<int> life = mLife;
    ScreenShot::Shot([this, weak, life](engine::Texture2D* tex, engine::Rect uv) {
      PanelDataPtr d = weak.lock();
      const bool open = !life.expired() && d && d->gameObject() &&
                        std::find(mPanelDatas.begin(), mPanelDatas.end(), d) != mPanelDatas.end();
      if (!open) {
        // Closed before the capture arrived: nothing to show it on.
        if (tex) engine::Object::Destroy(tex);
        return;
      }
      backdropStep(d, tex, uv);
      showStep(d);
    });
  } else {
    showStep(data);
  }
  resetMultiTouch();
  ChangePanelBase();
}

// Last part of opening, shared by the direct path and the capture callback. It does nothing if the
// object has gone in the meantime.
void PanelManager::showStep(const PanelDataPtr& data) {
  engine::GameObject* go = data->gameObject();
  if (!go) return;
  enterTransition(data->panelBase(), go);
  ShowPopupAfter();
  go->SendMessage("Initialize");
}

// Hides the panels beneath a blurred popup and remembers them as one list for closePopup. The
// search starts above the highest slot the previous list hid, so nothing is counted twice.
// Example: blurred A over the scene hides slot 0, giving the list [scene]; blurred B over A starts
// at slot 1 and gives [A].
void PanelManager::backdropStep(const PanelDataPtr& data, engine::Texture2D* tex, engine::Rect uv) {
  size_t k = 0;
  if (!mShotHiddenPopups.empty()) {
    int highest = -1;
    for (const PanelDataPtr& e : mShotHiddenPopups.back()) {
      auto it = std::find(mPanelDatas.begin(), mPanelDatas.end(), e);
      if (it != mPanelDatas.end()) highest = std::max(highest, static_cast<int>(it - mPanelDatas.begin()));
    }
    k = static_cast<size_t>(highest + 1);
  }
  std::vector<PanelDataPtr> hidden;
  if (ScreenShot::Shotable()) {
    for (size_t i = k; i + 1 < mPanelDatas.size(); ++i) {
      if (mPanelDatas[i] == data) break;
      setActive(mPanelDatas[i]->gameObject(), false);
      hidden.push_back(mPanelDatas[i]);
    }
  }
  mShotHiddenPopups.push_back(std::move(hidden));
  data->gameObject()->SetActive(true);
  // Stored with the entry so that closePopup can find the capture and destroy it.
  data->SetExternParam("texture", engine::Ref<engine::Texture2D>(tex));
  data->panelBase()->setBlurImage(tex, uv);
}

void PanelManager::ClosePopup(const std::string& path) {
  // An empty path must stop here, because closePopupWalk takes it to mean every popup.
  if (path.empty()) return;
  closePopupWalk(path);
}

void PanelManager::CloseAllPopups() { closePopupWalk(""); }

// Walks from the top down and never reaches slot 0, so the scene stays. A given path closes the
// topmost match and ends the walk; an empty one closes all popups.
void PanelManager::closePopupWalk(const std::string& path) {
  for (int i = static_cast<int>(mPanelDatas.size()) - 1; i >= 1; --i) {
    // Closing runs the panel-change callback, which can close further popups, so the index is
    // checked against the current size again.
    if (i >= static_cast<int>(mPanelDatas.size())) continue;
    PanelDataPtr d = mPanelDatas[i];
    if (!path.empty() && d->path() != path) continue;
    // The entry goes first, because closePopup takes back() as the panel that is now on top.
    mPanelDatas.erase(mPanelDatas.begin() + i);
    closePopup(d);
    if (!path.empty()) return;
  }
}

void PanelManager::ClosePopup(engine::GameObject* popup) {
  if (popup) {
    for (int i = static_cast<int>(mPanelDatas.size()) - 1; i >= 1; --i) {
      if (mPanelDatas[i]->gameObject() != popup) continue;
      PanelDataPtr d = mPanelDatas[i];
      mPanelDatas.erase(mPanelDatas.begin() + i);
      closePopup(d);
      break;
    }
  }
  // The cleanup runs even when the argument is null or matches no open popup.
  uikit::UIDrawCall::ReleaseInactiveAll();
  engine::Resources::UnloadUnusedAssets();
}

// Expects an entry already taken off mPanelDatas. If its object is gone, what it covered is still
// restored and the touch state and callback still follow.
void PanelManager::closePopup(const PanelDataPtr& data) {
  ClosePopupBefore();
  engine::GameObject* go = data->gameObject();
  if (!go) {
    resetMultiTouch();
    ChangePanelBase();
    return;
  }
  // The one-second delay leaves the capture in place while the exit transition begins.
  if (auto tex = data->GetExternParam<engine::Ref<engine::Texture2D>>("texture")) engine::Object::Destroy(tex.get(), 1.0f);
  PanelBase* panel = data->panelBase();
  // Both facts are read before the exit transition, which acts on the panel and its object.
  const bool hadBlur = panel && panel->blurBackground();
  const bool wasTop = mCurPopup.get() == go;
  exitTransition(panel, go);
  if (!wasTop) {
    // Removing a lower entry moves those above it down a slot: when slot 1 closes, the popup in
    // slot 2 becomes slot 1 and needs new depth and z. Removing the top one shifts nothing.
    renumberPopups();
  } else {
    const PanelDataPtr& top = mPanelDatas.back();
    mCurPopup = top->gameObject();
    mCurPopupPath = top->path();
    if (hadBlur) {
      // Lists are popped until one contains the new top, and that one is shown again. With [scene]
      // and [A], closing B pops [A] and shows A; the scene stays hidden until A closes.
      while (!mShotHiddenPopups.empty()) {
        std::vector<PanelDataPtr> list = std::move(mShotHiddenPopups.back());
        mShotHiddenPopups.pop_back();
        if (std::find(list.begin(), list.end(), top) != list.end()) {
          for (const PanelDataPtr& e : list) setActive(e->gameObject(), true);
          break;
        }
      }
    }
  }
  resetMultiTouch();
  ChangePanelBase();
}

// Keeps the paths in order of last use without duplicates. With a, b, c kept, using a again gives
// b, c, a; a bound of 2 then drops b.
void PanelManager::templateUsed(const std::string& path) {
  std::erase(mKeptTemplates, path);
  mKeptTemplates.push_back(path);
  keepWithinBound();
}

void PanelManager::keepWithinBound() {
  // A template is the size of its screen and is read only when one opens: those of screens
  // opened long ago are not kept for an open that may never come. One that made objects its
  // copies share (an atlas made while it was built) stays, for the copies still show them.
  while (mKeptTemplates.size() > mKeptBound) {
    const std::string& oldest = mKeptTemplates.front();
    if (!engine::Resources::PrefabSharesObjects(oldest)) engine::Resources::UnloadPrefab(oldest);
    mKeptTemplates.pop_front();
  }
}

// A lower bound takes effect at once, not at the next open.
void PanelManager::set_keptTemplates(size_t bound) {
  mKeptBound = bound;
  keepWithinBound();
}

// Uses the same formulas as showPopup; the two must stay in step, or popups would jump when a
// lower one closes.
void PanelManager::renumberPopups() {
  for (size_t i = 1; i < mPanelDatas.size(); ++i) {
    PanelBase* p = mPanelDatas[i]->panelBase();
    if (!p) continue;
    p->SetDepth(popup_depth_base + popup_depth_delta * static_cast<int>(i));
    p->transform()->set_localPosition({0, 0, popup_z_delta * static_cast<float>(i)});
  }
}

// When the top panel is full screen, the HUD goes off and everything below is scaled to zero. The
// objects stay active, so this does not touch the counts kept by setActive.
void PanelManager::ShowPopupAfter() {
  const PanelDataPtr& top = mPanelDatas.back();
  PanelBase* p = top->panelBase();
  if (!p || p->GetStyle() != PopupStyle::FullScreen) return;
  if (UIHooks::Get().setHudState) UIHooks::Get().setHudState(false);
  for (size_t i = 0; i + 1 < mPanelDatas.size(); ++i)
    if (PanelBase* below = mPanelDatas[i]->panelBase()) below->SetPanelVisiableByScale(false);
}

// Undoes ShowPopupAfter from the top down, stopping at the first full-screen panel, which still
// covers the rest. If scene, full-screen A and normal B remain, B and A are shown, the scene stays
// at zero scale and the HUD stays off.
void PanelManager::ClosePopupBefore() {
  for (int i = static_cast<int>(mPanelDatas.size()) - 1; i >= 0; --i) {
    PanelBase* p = mPanelDatas[i]->panelBase();
    if (!p) continue;
    p->SetPanelVisiableByScale(true);
    if (p->GetStyle() == PopupStyle::FullScreen) return;
  }
  if (UIHooks::Get().setHudState) UIHooks::Get().setHudState(true);
}

// Counts hides per object, so independent callers can overlap. Two hides make the count 2; the
// first show lowers it to 1 and the object stays hidden, the second removes the entry and
// activates it. A show without a recorded hide activates directly.
void PanelManager::setActive(engine::GameObject* go, bool active) {
  if (!go) return;
  const int64_t id = go->GetInstanceID();
  auto it = mActiveCount.find(id);
  if (!active) {
    if (it == mActiveCount.end()) {
      mActiveCount[id] = 1;
      go->SetActive(false);
    } else {
      ++it->second;
    }
    return;
  }
  if (it == mActiveCount.end()) {
    go->SetActive(true);
    return;
  }
  if (--it->second <= 0) {
    mActiveCount.erase(it);
    go->SetActive(true);
  }
}

int PanelManager::hideCount(engine::GameObject* go) const {
  if (!go) return 0;
  auto it = mActiveCount.find(go->GetInstanceID());
  return it == mActiveCount.end() ? 0 : it->second;
}

void PanelManager::PanelVisible(bool visible) {
  if (engine::GameObject* go = mCurScene->gameObject()) go->SetActive(visible);
}

// Affects the first entry with this path, the scene included. Each hide adds to the object's count
// and needs a matching show.
void PanelManager::PopupVisible(const std::string& path, bool visible) {
  for (const PanelDataPtr& d : mPanelDatas) {
    if (d->path() != path) continue;
    setActive(d->gameObject(), visible);
    break;
  }
  resetMultiTouch();
}

// Adds one hide to each popup, to be paired with ShowAllHidenPopups. A popup already hidden under
// a blurred one goes from 1 to 2 and back to 1, so it stays hidden after the pair.
void PanelManager::HideAllPopups() {
  for (size_t i = 1; i < mPanelDatas.size(); ++i) setActive(mPanelDatas[i]->gameObject(), false);
  resetMultiTouch();
}

void PanelManager::ShowAllHidenPopups() {
  for (size_t i = 1; i < mPanelDatas.size(); ++i) setActive(mPanelDatas[i]->gameObject(), true);
  resetMultiTouch();
}

void PanelManager::resetMultiTouch() {
  UIConfig* config = mUIConfig.get();
  if (!config) return;
  bool value = false;
  // While an alert is up, multi-touch is off whatever the panels ask for.
  if (!mCurAlert) {
    bool found = false;
    for (int i = static_cast<int>(mPanelDatas.size()) - 1; i >= 0; --i) {
      engine::GameObject* go = mPanelDatas[i]->gameObject();
      if (!go || !go->activeInHierarchy() || !mPanelDatas[i]->panelBase()) continue;
      value = mPanelDatas[i]->panelBase()->useMultiTouch;
      found = true;
    }
    if (!found && mCurScene->panelBase()) value = mCurScene->panelBase()->useMultiTouch;
  }
  if (uikit::UICamera::allowMultiTouch != value)
    engine::Debug::LogWarning(std::string("*** MultiTouch ") + (value ? "Enabled" : "Disabled") + " ***");
  uikit::UICamera::allowMultiTouch = value;
}

// The callback gets a plain pointer to the top entry; the list keeps ownership.
void PanelManager::ChangePanelBase() {
  if (!mPanelDatas.empty() && mChangePanelCallback) mChangePanelCallback(mPanelDatas.back().get());
}

void PanelManager::ChangePanelState(const std::string& path, const std::string& key, const std::string& value) {
  for (const PanelDataPtr& d : mPanelDatas) {
    if (!d) {
      engine::Debug::LogError("ChangePanelState error.");
      continue;
    }
    if (d->path() != path) continue;
    // The value is stored for a covered panel too, but the callback is told only when the panel is
    // on top.
    d->SetExternParam(key, value);
    if (d == mPanelDatas.back() && mChangePanelCallback) mChangePanelCallback(d.get());
    return;
  }
}

namespace {
// A panel answers with its class name, any other object with its own name, and null with an empty
// string.
std::string NameOf(engine::GameObject* go) {
  if (!go) return {};
  if (auto* p = go->GetComponent<PanelBase>()) return p->panelClassName();
  return go->name();
}
}  // namespace

// Before the first scene there is none: an empty name.
std::string PanelManager::GetCurrentSceneName() const { return NameOf(mCurScene ? mCurScene->gameObject() : nullptr); }
std::string PanelManager::GetCurrentPopupName() const { return NameOf(mCurPopup.get()); }

// ---- the top layer ----

void PanelManager::ShowToast(const ToastDataPtr& data) { showToast(data); }

void PanelManager::showToast(const ToastDataPtr& data) {
  if (!data) throw std::invalid_argument("ShowToast needs a toast");
  engine::GameObject* prefab = LoadPrefab(kToastPrefab);
  if (!prefab) throw std::runtime_error("cannot find toast prefab");
  engine::GameObject* go = engine::Instantiate(prefab);
  auto* toast = go->GetComponent<ToastTemplate>();
  if (!toast) {
    engine::Object::Destroy(go);
    throw std::runtime_error("no PanelBase found in " + go->name());
  }
  toast->SetDepth(toast_depth);
  // The null bundle releases one init step, leaving the other to the engine's Start. The toast's
  // content arrives through InitData instead.
  toast->setBundle(nullptr);
  toast->InitData(*data);
  ToastManager::Instance().ShowToast(toast);
}

void PanelManager::ShowAlert(const AlertDataPtr& data) { showAlert(data); }

void PanelManager::showAlert(const AlertDataPtr& data) {
  if (!data) throw std::invalid_argument("ShowAlert needs an alert");
  // One alert at a time: while one is up, a new one waits only if its mode is quene; otherwise it
  // is dropped without an error.
  if (mCurAlert) {
    if (data->alertMode == AlertMode::quene) mAlertQuene.push_back(data);
    return;
  }
  // A missing or empty prefab path falls back to the default alert.
  const std::string path = data->alertPerfab && !data->alertPerfab->empty() ? *data->alertPerfab : kAlertPrefab;
  engine::GameObject* prefab = LoadPrefab(path);
  if (!prefab) throw std::runtime_error("cannot find alert prefab");
  engine::GameObject* go = engine::Instantiate(prefab);
  auto* panel = go->GetComponent<PanelBase>();
  if (!panel) {
    engine::Object::Destroy(go);
    throw std::runtime_error("no PanelBase found in " + go->name());
  }
  // Set before the panel gets its data or message, so an alert requested from there is queued or
  // dropped instead of being laid on top.
  mCurAlert = go;
  fadeinScene(go);
  ShowPopupAfter();
  PlaceUnder(go, mAlertRoot.get(), {0, 0, alert_z});
  panel->SetDepth(alert_depth);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("alert", data);
  panel->setBundle(bundle);
  go->SendMessage("Initialize");
  resetMultiTouch();
}

// The argument is not used; closeAlert works on the current alert.
void PanelManager::CloseAlert(engine::GameObject*) { closeAlert(); }

void PanelManager::closeAlert() {
  engine::GameObject* go = mCurAlert.get();
  if (!go) return;
  fadeoutScene(go);
  // Cleared before the queue is served, because showAlert would otherwise put the next alert back
  // into the queue.
  mCurAlert = nullptr;
  // A queued alert that cannot be shown is dropped; the next one is tried.
  while (!mAlertQuene.empty() && !mCurAlert) {
    AlertDataPtr next = mAlertQuene.front();
    // Removed before the attempt, so an alert that fails is not tried again and the loop comes to
    // an end.
    mAlertQuene.pop_front();
    try {
      showAlert(next);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("queued alert dropped: ") + e.what());
    }
  }
  resetMultiTouch();
}

// This and the calls below pass the kind and key to a hook; without an installed hook they do
// nothing.
void PanelManager::setBroadcastDisable(const std::string& key) {
  if (UIHooks::Get().setBroadcastDisabled) UIHooks::Get().setBroadcastDisabled(BroadcastKind::Normal, key, true);
}
void PanelManager::setBroadcastEnable(const std::string& key) {
  if (UIHooks::Get().setBroadcastDisabled) UIHooks::Get().setBroadcastDisabled(BroadcastKind::Normal, key, false);
}
void PanelManager::setLoudSpeakerBroadcastDisable(const std::string& key) {
  if (UIHooks::Get().setBroadcastDisabled)
    UIHooks::Get().setBroadcastDisabled(BroadcastKind::LoudSpeaker, key, true);
}
void PanelManager::setLoudSpeakerBroadcastEnable(const std::string& key) {
  if (UIHooks::Get().setBroadcastDisabled)
    UIHooks::Get().setBroadcastDisabled(BroadcastKind::LoudSpeaker, key, false);
}
// The three show calls differ just in the kind they pass, and without the hook the content is
// dropped.
void PanelManager::ShowBroadcast(const std::string& content) {
  if (UIHooks::Get().showBroadcast) UIHooks::Get().showBroadcast(BroadcastKind::Normal, content);
}
void PanelManager::ShowSystemBroadcast(const std::string& content) {
  if (UIHooks::Get().showBroadcast) UIHooks::Get().showBroadcast(BroadcastKind::System, content);
}
void PanelManager::ShowLoudSpeakerBroadcast(const std::string& content) {
  if (UIHooks::Get().showBroadcast) UIHooks::Get().showBroadcast(BroadcastKind::LoudSpeaker, content);
}
