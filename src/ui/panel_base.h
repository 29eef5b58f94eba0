#pragma once
// The root behaviour of every screen, popup, alert, toast and banner: a
// two-step start (arguments and the engine's start, in either order) before
// the panel's own initialize, a started notification, the back-key chain,
// depth shifting of its panels, hiding by scale, a background texture by id
// and a blurred backdrop for popups.
#include <functional>
#include <stdexcept>
#include <tuple>

#include "bundle/bundle.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "ui/back_key_manager.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_texture.h"

class PanelBase;
using PanelBaseDelegate = std::function<void(PanelBase*)>;

enum class PopupStyle { FullScreen = 0, Normal = 1 };
enum class eEnterType { None = 0, FadeIn, ScaleIn, FromTop, FromBottom, FromLeft, FromRight };
enum class eExitType { None = 0, FadeOut, ScaleOut, ToTop, ToBottom, ToLeft, ToRight };

class PanelBase : public engine::Behaviour, public IBackKeyHandler {
 public:
  using RequiredComponents = std::tuple<uikit::UIPanel>;

  PanelBase();
  PanelBase(const PanelBase& other);

  PanelBaseDelegate onStarted;
  bool handleBackKey = true;
  bool useMultiTouch = false;
  engine::Ref<engine::GameObject> _enterAndExitTarget;
  eEnterType _enterType = eEnterType::None;
  eExitType _exitType = eExitType::None;
  engine::Ref<uikit::UITexture> _blurImage;
  PopupStyle mStyle = PopupStyle::Normal;
  int mTextureId = 0;

  engine::GameObject* backKeyObject() const override { return gameObject(); }

  virtual void initialize(const BundlePtr& /*bundle*/) {}
  bool onBackKey() override { return false; }
  virtual void SetDepth(int depth);
  virtual void PreDestroy();
  virtual void SetPanelVisiableByScale(bool value);
  virtual uikit::UITexture* backgroundTexture() const { return nullptr; }

  void setBundle(const BundlePtr& bundle);
  bool decreaseInitCount();
  void increaseInitCount();
  bool decreaseOnStartCount();
  void increaseOnStartCount();

  PopupStyle GetStyle() const { return mStyle; }
  engine::GameObject* enterAndExitTarget() const { return _enterAndExitTarget.get(); }
  eEnterType enterType() const { return _enterType; }
  eExitType exitType() const { return _exitType; }
  bool blurBackground() const;
  void setBlurImage(engine::Texture2D* tex, engine::Rect uv);
  void RefreshBackgroundTexture();
  void OnResLoaded(engine::Texture2D* tex, int offset);

  const BundlePtr& bundle() const { return _bundle; }
  bool bundleInited() const { return _bundleInited; }
  int initCount() const { return _initCount; }
  int startCount() const { return _startCount; }
  // Class name shown by the manager's name queries.
  virtual std::string panelClassName() const { return "PanelBase"; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_enterAndExitTarget);
    v.Visit(_blurImage);
  }

 protected:
  void Start() override;

 private:
  BundlePtr _bundle;
  bool _bundleInited = false;
  int _initCount = 2;
  int _startCount = 1;
};
