#pragma once
// The full-screen overlays of the UI root: a colour mask that closes and opens
// the screen, a loading overlay with a hint, the network-wait sign and a dim
// backdrop for full-screen effects. The mask and the overlay are held by
// string keys: they go away only when the last key is released.
#include <functional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "ui/back_key_manager.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

class GameMasks : public engine::Behaviour, public IMsgHandler, public IBackKeyHandler {
 public:
  using Callback = std::function<void()>;

  GameMasks() = default;
  GameMasks(const GameMasks& o);
  ~GameMasks() override;

  // None until one has woken.
  static GameMasks* instance() { return m_instance.get(); }

  engine::Ref<uikit::UIWidget> widgetColor;
  engine::Ref<engine::GameObject> widgetLoading;
  engine::Ref<uikit::UILabel> loadingTips;
  engine::Ref<engine::GameObject> loadingNet;
  engine::Ref<engine::GameObject> sideObj;
  engine::Ref<uikit::UIWidget> EffectObj;

  static void CloseScreen(const std::string& key, engine::Color color, float duration) {
    CloseScreen(key, color, duration, nullptr, 0);
  }
  static void CloseScreen(const std::string& key, engine::Color color, float duration, Callback callback,
                          float delay);
  static void OpenScreen(const std::string& key, float duration) { OpenScreen(key, duration, nullptr, 0); }
  static void OpenScreen(const std::string& key, float duration, Callback callback, float delay);
  static void ShowLoading(const std::string& key) { ShowLoading(key, 0, 0); }
  static void ShowLoading(const std::string& key, float duration, float delay);
  static void EndLoading(const std::string& key) { EndLoading(key, 0, 0); }
  static void EndLoading(const std::string& key, float duration, float delay);
  static void LoadingNet(bool show);
  static void PlayFullScreenEffect(engine::GameObject* effect, float duration);

  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  bool onBackKey() override { return true; }
  engine::GameObject* backKeyObject() const override { return gameObject(); }
  void onEndLoadingFinish();

  bool closed() const { return mCloseCommand; }
  bool loading() const { return mLoadCommand; }
  const std::vector<std::string>& closeKeys() const { return mCloseKeys; }
  const std::vector<std::string>& loadKeys() const { return mLoadKeys; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(widgetColor);
    v.Visit(widgetLoading);
    v.Visit(loadingTips);
    v.Visit(loadingNet);
    v.Visit(sideObj);
    v.Visit(EffectObj);
    v.Visit(mPanel);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void closeScreen(const std::string& key, engine::Color color, float duration, Callback callback, float delay);
  void openScreen(const std::string& key, float duration, Callback callback, float delay);
  void showLoading(const std::string& key, float duration, float delay);
  void endLoading(const std::string& key, float duration, float delay);
  void openEnd(const Callback& callback);

  static inline engine::Ref<GameMasks> m_instance;
  bool mCloseCommand = false;
  bool mLoadCommand = false;
  engine::Ref<uikit::UIPanel> mPanel;
  std::vector<std::string> mCloseKeys;
  std::vector<std::string> mLoadKeys;
};

// The network-wait sign: steps by a fixed angle at a fixed interval.
class LoadingNet : public engine::Behaviour {
 public:
  LoadingNet() = default;
  LoadingNet(const LoadingNet&) = default;
  float factor = 0.1f;
  float angle = 30;
  float time = 0;

 protected:
  void Start() override;
  void Update() override;
};
