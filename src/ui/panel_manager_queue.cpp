// The manager's queue of delayed actions and the scene change.
#include <exception>
#include <stdexcept>

#include "core/res.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "ui/overlay/game_masks.h"
#include "ui/panel_manager.h"
#include "ui/ui_timing.h"
#include "uikit/ui_draw_call.h"
#include "widgets/render/render_queue_fixer.h"

// Stamps the entry with the present clock. Arguments are not checked here, so a bad path or a
// manager without roots shows up only when the action runs.
void PanelManager::Queue(ActionType type, std::string path, BundlePtr bundle, float delay) {
  mQueneActions.emplace_back(type, std::move(path), std::move(bundle), delay, mCurTime);
}

namespace {
BundlePtr Bag() { return std::make_shared<Bundle>(); }
}  // namespace

void PanelManager::ChangePanel(const std::string& path, const BundlePtr& bundle, float delay) {
  Queue(ActionType::ChangePanel, path, bundle, delay);
}
void PanelManager::ShowPopup(const std::string& path, const BundlePtr& bundle, float delay) {
  // The path travels inside the bag and _path stays empty, so the keys used here must match the
  // ones RunAction reads back. The bag for PopupVisible holds just the flag and uses _path.
  auto bag = Bag();
  bag->setValue("path", path);
  if (bundle) bag->setValue("bundle", bundle);
  Queue(ActionType::ShowPopup, "", bag, delay);
}
void PanelManager::ClosePopup(engine::GameObject* popup, float delay) {
  auto bag = Bag();
  // Held by Ref, not as a raw pointer, because the popup may be destroyed between this call and
  // the update that runs the action.
  bag->setValue("popup", engine::Ref<engine::GameObject>(popup));
  Queue(ActionType::ClosePopup, "", bag, delay);
}
void PanelManager::ClosePopup(const std::string& path, float delay) {
  Queue(ActionType::ClosePopupByPath, path, nullptr, delay);
}
void PanelManager::CloseAllPopups(float delay) { Queue(ActionType::CloseAllPopups, "", nullptr, delay); }
void PanelManager::ShowToast(const ToastDataPtr& data, float delay) {
  auto bag = Bag();
  if (data) bag->setValue("toast", data);
  Queue(ActionType::ShowToast, "", bag, delay);
}
void PanelManager::ShowAlert(const AlertDataPtr& data, float delay) {
  auto bag = Bag();
  if (data) bag->setValue("alert", data);
  Queue(ActionType::ShowAlert, "", bag, delay);
}
void PanelManager::CloseAlert(engine::GameObject* alert, float delay) {
  auto bag = Bag();
  bag->setValue("alert", engine::Ref<engine::GameObject>(alert));
  Queue(ActionType::CloseAlert, "", bag, delay);
}
void PanelManager::ShowBroadcast(const std::string& content, float delay) {
  auto bag = Bag();
  bag->setValue("broadcast", content);
  Queue(ActionType::ShowBroadcast, "", bag, delay);
}
void PanelManager::PanelVisible(bool visible, float delay) {
  auto bag = Bag();
  bag->setValue("visible", visible);
  Queue(ActionType::PanelVisible, "", bag, delay);
}
void PanelManager::PopupVisible(const std::string& path, bool visible, float delay) {
  auto bag = Bag();
  bag->setValue("visible", visible);
  Queue(ActionType::PopupVisible, path, bag, delay);
}
void PanelManager::HideAllPopups(float delay) { Queue(ActionType::HideAllPopups, "", nullptr, delay); }
void PanelManager::ShowAllHidenPopups(float delay) { Queue(ActionType::ShowAllHidenPopups, "", nullptr, delay); }

// The clock moves only at the end, so entries queued since the last update, or by an action
// running in this loop, still carry the current time and are passed over. A delay of 0.5 with
// steps of 0.25 is skipped once, counted down to 0.25, then to 0, and runs in the third update.
// With a delta of 0 the clock stands still and such entries keep waiting.
void PanelManager::Update(float delta) {
  size_t i = 0;
  while (i < mQueneActions.size()) {
    PanelQueneData& e = mQueneActions[i];
    // The stamp is compared first so that tick is not called, and the delay not reduced, in the
    // update that shares the entry's creation clock.
    const bool due = e._createdTime != mCurTime && e.tick(delta);
    if (!due) {
      ++i;
      continue;
    }
    // Taken out before it runs: an action that fails is reported once and
    // does not hold up the entries behind it.
    PanelQueneData action = std::move(e);
    // The next entry slides into position i, so i is not advanced. The action may append to the
    // vector and move its storage, which is why e is not used after this and the size is read
    // again on every pass.
    mQueneActions.erase(mQueneActions.begin() + static_cast<std::ptrdiff_t>(i));
    try {
      RunAction(action);
    } catch (const std::exception& ex) {
      engine::Debug::LogError(std::string("queued UI action ") + std::to_string(static_cast<int>(action._actionType)) +
                              " failed: " + ex.what());
    }
  }
  mCurTime += delta;
}

void PanelManager::RunAction(const PanelQueneData& e) {
  const BundlePtr& b = e._bundle;
  // The pointer argument only lets the compiler deduce T; its value is not used. A null bag yields
  // T{}, such as false or a null pointer.
  auto get = [&b]<class T>(const char* key, T*) { return b ? b->getValue<T>(key) : T{}; };
  switch (e._actionType) {
    case ActionType::ChangePanel:
      ChangePanel(e._path, e._bundle, true);
      break;
    case ActionType::ShowPopup:
      ShowPopup(get("path", static_cast<std::string*>(nullptr)), get("bundle", static_cast<BundlePtr*>(nullptr)));
      break;
    case ActionType::ClosePopup:
      ClosePopup(get("popup", static_cast<engine::Ref<engine::GameObject>*>(nullptr)).get());
      break;
    case ActionType::ClosePopupByPath:
      ClosePopup(e._path);
      break;
    case ActionType::CloseAllPopups:
      CloseAllPopups();
      break;
    case ActionType::ShowToast:
      ShowToast(get("toast", static_cast<ToastDataPtr*>(nullptr)));
      break;
    case ActionType::ShowAlert:
      ShowAlert(get("alert", static_cast<AlertDataPtr*>(nullptr)));
      break;
    case ActionType::CloseAlert:
      CloseAlert(get("alert", static_cast<engine::Ref<engine::GameObject>*>(nullptr)).get());
      break;
    case ActionType::ShowBroadcast:
      ShowBroadcast(get("broadcast", static_cast<std::string*>(nullptr)));
      break;
    case ActionType::PanelVisible:
      PanelVisible(get("visible", static_cast<bool*>(nullptr)));
      break;
    case ActionType::PopupVisible:
      PopupVisible(e._path, get("visible", static_cast<bool*>(nullptr)));
      break;
    case ActionType::HideAllPopups:
      HideAllPopups();
      break;
    case ActionType::ShowAllHidenPopups:
      ShowAllHidenPopups();
      break;
    case ActionType::CloseScreenDone:
      closeScreenDone();
      break;
    case ActionType::OpenScreenDone:
      break;
  }
}

// ---- scene change ----

namespace {
// Works from the inside out: fixers and the panel are told while the tree still exists, and
// Destroy comes last. The data entry itself is not reset, so callers either set it again or ask
// gameObject() anew. Does nothing without an object.
void TearDown(PanelData& d) {
  engine::GameObject* go = d.gameObject();
  if (!go) return;
  RenderQueueFixerInUI::ReadyToDestroyUnder(go);
  if (PanelBase* p = d.panelBase()) p->PreDestroy();
  engine::Object::Destroy(go);
}
}  // namespace

void PanelManager::ChangePanel(const std::string& path, const BundlePtr& bundle, bool isVisibleLoadingNotice) {
  changeSceneStart(path, bundle, isVisibleLoadingNotice);
}

// With no live scene the new one is placed at once, without a mask. Otherwise the change waits in
// mToChangeScenes and one CloseScreenDone step is queued for it, so two quick calls leave two
// changes and two steps.
void PanelManager::changeSceneStart(const std::string& path, const BundlePtr& bundle, bool loading) {
  if (!mSceneRoot) throw std::logic_error("not inited");
  engine::GameObject* cur = mCurScene->gameObject();
  // A scene hidden in the hierarchy, for instance by PanelVisible(false), is torn down here, which
  // leads to the direct path below.
  if (cur && !cur->activeInHierarchy()) TearDown(*mCurScene);
  if (!mCurScene->gameObject()) {
    changeSceneAction(path, bundle);
    return;
  }
  auto change = std::make_shared<Bundle>();
  change->setValue("scene_path", path);
  if (bundle) change->setValue("bundle", bundle);
  mToChangeScenes.push_back(change);
  mCurScene->gameObject()->SendMessage("OnReadyToActive", false);
  const UITiming t = UITiming::Current();
  GameMasks::CloseScreen(kMaskKey, engine::Color(0, 0, 0, 1), t.mask_close_fade);
  if (loading) GameMasks::ShowLoading(kMaskKey);
  // Waits for the fade but at least 0.3 s: a fade of 0.2 waits 0.3, a fade of 0.5 waits 0.5.
  Queue(ActionType::CloseScreenDone, "", nullptr, std::max(t.mask_close_fade, 0.3f));
}

std::string PanelManager::nextScenePath() const {
  return mToChangeScenes.empty() ? std::string() : mToChangeScenes.front()->getValue<std::string>("scene_path");
}

// The unloading follows the swap, so the new scene already holds its assets when unused ones are
// looked for.
void PanelManager::closeScreenDone() {
  changeSceneDoing();
  uikit::UIDrawCall::ReleaseInactiveAll();
  engine::Resources::UnloadUnusedAssets();
  Res::UnloadAll();
}

// Places at most one working scene per call; that scene's start calls it again for the next.
// Changes that fail are skipped in the loop, and once none waits the mask opens. Both the close
// step and a scene's start arrive here, in either order.
void PanelManager::changeSceneDoing() {
  while (true) {
    if (mToChangeScenes.empty()) {
      const UITiming t = UITiming::Current();
      GameMasks::OpenScreen(kMaskKey, t.mask_open_fade);
      GameMasks::EndLoading(kMaskKey, t.loading_close_fade, 0);
      Queue(ActionType::OpenScreenDone, "", nullptr, std::max(t.mask_open_fade, t.loading_close_fade) + 0.2f);
      return;
    }
    BundlePtr next = mToChangeScenes.front();
    // Removed before it is placed, so the last change finds mToChangeScenes empty in
    // changeSceneAction and a failed one is not tried again.
    mToChangeScenes.pop_front();
    if (changeSceneAction(next->getValue<std::string>("scene_path"), next->getValue<BundlePtr>("bundle"))) return;
  }
}

// Returns true only when a scene was placed. On false the old scene is already gone and
// mCurScenePath names the path that failed.
bool PanelManager::changeSceneAction(const std::string& path, const BundlePtr& bundle) {
  // The cast gives null for a missing asset and for one that is not a GameObject, so both count as
  // missing.
  engine::GameObject* prefab = dynamic_cast<engine::GameObject*>(engine::Resources::Load(path));
  TearDown(*mCurScene);
  mCurScenePath = path;
  if (!prefab) {
    engine::Debug::LogError("cannot find scene prefab " + path);
    mCurScene->SetData(path, nullptr);
    return false;
  }
  engine::GameObject* go = engine::Instantiate(prefab);
  templateUsed(path);
  auto* panel = go->GetComponent<PanelBase>();
  if (!panel) {
    // Treated as a missing scene: the next change (or the open mask) follows.
    engine::Debug::LogError("no PanelBase found in " + go->name());
    engine::Object::Destroy(go);
    mCurScene->SetData(path, nullptr);
    return false;
  }
  mCurScene->SetData(path, panel);
  go->transform()->SetParent(mSceneRoot.get(), false);
  go->transform()->set_localScale({1, 1, 1});
  go->transform()->set_localPosition({0, 0, 0});
  // The panel can outlive the manager; the weak pointer expires with mLife, and the callback then
  // leaves the dangling this alone.
  std::weak_ptr<int> life = mLife;
  panel->onStarted = [this, life](PanelBase* p) {
    if (!life.expired()) onSceneStarted(p);
  };
  panel->setBundle(bundle);
  panel->SetDepth(scene_depth);
  // Index 0 is the scene's place and is kept. Popups are destroyed directly, with no exit
  // transition, and the hidden groups are dropped because they refer to these entries.
  for (size_t i = 1; i < mPanelDatas.size(); ++i) {
    if (PanelBase* p = mPanelDatas[i]->panelBase()) p->PreDestroy();
    if (engine::GameObject* popup = mPanelDatas[i]->gameObject()) engine::Object::Destroy(popup);
  }
  mPanelDatas.resize(1);
  mShotHiddenPopups.clear();
  mCurPopup = go;
  mCurPopupPath = path;
  ShowPopupAfter();
  go->SendMessage("Initialize");
  resetMultiTouch();
  ChangePanelBase();
  // The last screen of the change is in place: the popups asked for on the way open on it.
  if (mToChangeScenes.empty() && !sceneChangeAhead()) showPopupsForNextScene();
  return true;
}

void PanelManager::onSceneStarted(PanelBase* panel) {
  // Cleared so that one scene moves the chain on only once.
  if (panel) panel->onStarted = nullptr;
  changeSceneDoing();
}
