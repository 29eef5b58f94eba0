#pragma once
// The one owner of what the UI root shows: the current scene (changed behind
// a black mask), a stack of popups at fixed depth bands, one alert at a time
// with a queue, toasts and broadcasts; every operation also has a delayed form
// run by the manager's own queue.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/singleton.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "core/alert_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_data.h"
#include "ui/panel_quene_data.h"

class UIConfig;
class ToastTemplate;

class PanelManager : public Singleton<PanelManager> {
 public:
  static constexpr int scene_depth = 0;
  static constexpr int popup_depth_base = 20;
  static constexpr int popup_depth_delta = 10;
  static constexpr float popup_z_delta = -10.0f;
  static constexpr int alert_depth = 1000;
  static constexpr int broadcast_depth = 1010;
  static constexpr int toast_depth = 1020;
  static constexpr float alert_z = -220.0f;
  static constexpr const char* kToastPrefab = "panels/ToastCommon";
  static constexpr const char* kAlertPrefab = "panels/AlertCommon";
  static constexpr const char* kMaskKey = "panel_manager";

  PanelManager();

  void InitSceneRoot(engine::Transform* sceneRoot, engine::Transform* popupRoot, engine::Transform* alertRoot);
  bool inited() const { return mSceneRoot && mPopupRoot && mAlertRoot; }

  // Popups and visibility.
  void ShowPopup(const std::string& path, const BundlePtr& bundle);
  void ClosePopup(const std::string& path);
  void ClosePopup(engine::GameObject* popup);
  void CloseAllPopups();
  void PanelVisible(bool visible);
  void PopupVisible(const std::string& path, bool visible);
  void HideAllPopups();
  void ShowAllHidenPopups();
  void SetChangePanelCallback(std::function<void(PanelData*)> callback) { mChangePanelCallback = std::move(callback); }
  void ChangePanelState(const std::string& path, const std::string& key, const std::string& value);
  const std::string& GetCurrentScenePath() const { return mCurScenePath; }
  std::string GetCurrentSceneName() const;
  std::string GetCurrentPopupName() const;

  // Scene change.
  void ChangePanel(const std::string& path, const BundlePtr& bundle) { ChangePanel(path, bundle, true); }
  void ChangePanel(const std::string& path, const BundlePtr& bundle, bool isVisibleLoadingNotice);

  // The top layer.
  void ShowToast(const ToastDataPtr& data);
  void ShowAlert(const AlertDataPtr& data);
  void CloseAlert(engine::GameObject* alert);
  bool AlertExist() const { return static_cast<bool>(mCurAlert); }
  void setBroadcastDisable(const std::string& key);
  void setBroadcastEnable(const std::string& key);
  void ShowBroadcast(const std::string& content);
  void ShowSystemBroadcast(const std::string& content);
  void ShowLoudSpeakerBroadcast(const std::string& content);
  void setLoudSpeakerBroadcastDisable(const std::string& key);
  void setLoudSpeakerBroadcastEnable(const std::string& key);

  // Delayed forms: queued now, run by Update in a later frame.
  void ChangePanel(const std::string& path, const BundlePtr& bundle, float delay);
  void ShowPopup(const std::string& path, const BundlePtr& bundle, float delay);
  void ClosePopup(engine::GameObject* popup, float delay);
  void ClosePopup(const std::string& path, float delay);
  void CloseAllPopups(float delay);
  void ShowToast(const ToastDataPtr& data, float delay);
  void ShowAlert(const AlertDataPtr& data, float delay);
  void CloseAlert(engine::GameObject* alert, float delay);
  void ShowBroadcast(const std::string& content, float delay);
  void PanelVisible(bool visible, float delay);
  void PopupVisible(const std::string& path, bool visible, float delay);
  void HideAllPopups(float delay);
  void ShowAllHidenPopups(float delay);

  // Once per frame, after the bus, with the scaled frame time.
  void Update(float delta);

  // Read by tests and the tutorial.
  const std::vector<PanelDataPtr>& panelDatas() const { return mPanelDatas; }
  engine::GameObject* curScene() const { return mCurScene ? mCurScene->gameObject() : nullptr; }
  engine::GameObject* curPopup() const { return mCurPopup.get(); }
  const std::string& curPopupPath() const { return mCurPopupPath; }
  engine::GameObject* curAlert() const { return mCurAlert.get(); }
  size_t alertQueueLength() const { return mAlertQuene.size(); }
  const std::vector<PanelQueneData>& queuedActions() const { return mQueneActions; }
  size_t pendingSceneChanges() const { return mToChangeScenes.size(); }
  // The screen the first waiting change opens, "" when none waits.
  std::string nextScenePath() const;
  // Closed popups still on screen while their exit plays (gone ones drop out).
  size_t leavingPopups() const;
  float curTime() const { return mCurTime; }
  int hideCount(engine::GameObject* go) const;
  size_t shotHiddenDepth() const { return mShotHiddenPopups.size(); }
  engine::Transform* alertRoot() const { return mAlertRoot.get(); }
  engine::Transform* sceneRoot() const { return mSceneRoot.get(); }
  // The prefabs of the screens and scenes opened last, whose templates stay loaded for a
  // quick reopen, the latest last; older ones beyond the bound are let go, open or not (a
  // copy keeps nothing of its template's own tree), and the next open builds them again. A
  // template holding objects beside its tree, which its copies point at, is never let go.
  static constexpr size_t kKeptTemplates = 2;
  const std::deque<std::string>& keptTemplates() const { return mKeptTemplates; }
  void set_keptTemplates(size_t bound);

 private:
  void Queue(ActionType type, std::string path, BundlePtr bundle, float delay);
  void RunAction(const PanelQueneData& e);

  void showPopup(const std::string& path, const BundlePtr& bundle);
  void showStep(const PanelDataPtr& data);
  void backdropStep(const PanelDataPtr& data, engine::Texture2D* tex, engine::Rect uv);
  void closePopup(const PanelDataPtr& data);
  void closePopupWalk(const std::string& path);
  void renumberPopups();
  void ShowPopupAfter();
  void ClosePopupBefore();
  void setActive(engine::GameObject* go, bool active);
  void resetMultiTouch();
  void ChangePanelBase();

  void changeSceneStart(const std::string& path, const BundlePtr& bundle, bool loading);
  void closeScreenDone();
  void changeSceneDoing();
  bool changeSceneAction(const std::string& path, const BundlePtr& bundle);
  void onSceneStarted(PanelBase* panel);

  void enterTransition(PanelBase* panel, engine::GameObject* popup);
  void exitTransition(PanelBase* panel, engine::GameObject* popup);
  void fadeinScene(engine::GameObject* target);
  void fadeoutScene(engine::GameObject* popup);

  // A screen of `path` was copied from its template: the latest of the kept ones.
  void templateUsed(const std::string& path);
  void keepWithinBound();

  void showToast(const ToastDataPtr& data);
  void showAlert(const AlertDataPtr& data);
  void closeAlert();

  engine::Ref<engine::Transform> mSceneRoot, mPopupRoot, mAlertRoot;
  engine::Ref<UIConfig> mUIConfig;
  PanelDataPtr mCurScene;
  std::string mCurScenePath;
  std::vector<PanelDataPtr> mPanelDatas;
  engine::Ref<engine::GameObject> mCurPopup;
  mutable std::vector<engine::Ref<engine::GameObject>> mLeaving;
  std::string mCurPopupPath;
  std::vector<std::vector<PanelDataPtr>> mShotHiddenPopups;
  std::map<int64_t, int> mActiveCount;
  std::function<void(PanelData*)> mChangePanelCallback;
  engine::Ref<engine::GameObject> mCurAlert;
  std::deque<AlertDataPtr> mAlertQuene;
  std::deque<BundlePtr> mToChangeScenes;
  // Popups asked for while a scene change is on its way: the change would close them at
  // once, so they open on the screen it brings.
  std::vector<std::pair<std::string, BundlePtr>> mPopupsForNextScene;
  bool sceneChangeAhead() const;
  void showPopupsForNextScene();
  std::vector<PanelQueneData> mQueneActions;
  float mCurTime = 0;
  // Callbacks left on panels and captures check it: the manager may be cleared before they run.
  std::shared_ptr<int> mLife = std::make_shared<int>(0);
  std::deque<std::string> mKeptTemplates;
  size_t mKeptBound = kKeptTemplates;
};
