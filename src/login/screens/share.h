#pragma once
// Screenshot sharing. A screen puts a share button on itself; its fan holds
// one entry per share target. Choosing one hides the button and the objects
// the screen named, and three frames later the share picture is made: the
// whole screen scaled to 80 % inside a frame picture, rendered by a camera of
// its own. The picture is written as "Screen_1.png" and offered in a popup
// that hands it to the messenger.
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/material.h"
#include "engine/not_copied.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class UIConfig;

enum class ShareType { None = -1, WeChat = 0, Friend = 1, Facebook = 2, QQ = 3, SinaWeibo = 4 };

class TextureTool {
 public:
  static engine::RenderTexture* CreateRenderTexture(int width, int height);
  // ARGB4444 on devices with at most 512 MB of system plus graphics memory.
  static engine::RenderTextureFormat GetRenderTextureFormat();
  static void CameraRender(engine::Camera* camera, engine::RenderTexture* renderTexture);
  static void ScreenShot(engine::RenderTexture* renderTexture);
  static engine::RenderTexture* ScreenShot(int width, int height);
  static engine::Texture2D* ConvertRenderTextureToTexture2D(engine::RenderTexture* renderTexture,
                                                           engine::TextureFormat format);
  // The PNG of `tex` replaces the file at `path` (written whole, then renamed
  // into place); a texture of a format without alpha is written opaque. The
  // pixels are taken now; encoding and writing run off the
  // main thread, and `done` comes back on it with whether the file is in
  // place (false, with the error logged, when it is not).
  static void WriteTexture2DToDisk(engine::Texture2D* tex, const std::string& path,
                                   std::function<void(bool written)> done);
};

class ShareItem;
using OnShareItemClick = std::function<void(ShareItem* item)>;

class ShareItem : public engine::Behaviour {
 public:
  ShareItem();
  ShareItem(const ShareItem& other);

  engine::Ref<uikit::UISprite> _itemIcon;
  engine::Ref<uikit::UILabel> _shareItemName;
  engine::Ref<engine::GameObject> _line;
  ShareType ShareItemType = ShareType::None;

  void SetData(ShareType type, const std::string& icon, const std::string& name, OnShareItemClick click);
  void SetAnim(bool active, float pos);
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::NotCopied<OnShareItemClick> mClick;
  float mLinePosY = 0;
};

// Made by ShareRender for one picture: calls back with the picture, or with
// null when it could not be made.
using ShareRendered = std::function<void(engine::Texture2D* tex)>;

class ShareRender : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "ShareRenderer";
  static constexpr const char* kFrame = "textures/ui/share_frame_960.png";
  static constexpr float canvas_z = 10;
  static constexpr int layer = 30;

  ShareRender() = default;
  ShareRender(const ShareRender&) = default;

  engine::Ref<uikit::UITexture> _frameTexture;
  engine::Ref<uikit::UITexture> _contentTexture;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<uikit::UIPanel> _canvas;

  static void RenderShareTexture(ShareRendered onRendered);
  void Init(ShareRendered onRendered);
  void setCameraSize(int width, int height);
  void firstRender(int width, int height);
  void onLoaded(engine::Texture2D* tex, int param);
  void finalRender();
  void Clear();

  engine::RenderTexture* screenTexture() const { return mRenderTextureScreen.get(); }
  engine::RenderTexture* finalTexture() const { return mRenderTextureFinal.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Fail();

  engine::Ref<engine::RenderTexture> mRenderTextureScreen;
  engine::Ref<engine::RenderTexture> mRenderTextureFinal;
  engine::Ref<engine::Material> mMaterial;
  int mWaitFrame = -1;
  bool mDestroy = false;
  engine::NotCopied<ShareRendered> mOnRendered;
};

class ShareButton : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "Share";
  static constexpr const char* kPicture = "Screen_1.png";
  static constexpr const char* kChatReason = "Share";

  ShareButton() = default;
  ShareButton(const ShareButton&) = default;

  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<engine::GameObject> _buttonRoot;
  engine::Ref<ShareItem> _shareItem;
  engine::Ref<engine::GameObject> _shareButton;
  engine::Ref<uikit::UIWidget> _background;
  engine::Ref<uikit::UIWidget> _frame;
  engine::Ref<uikit::UITexture> _logo;

  // The share button on `panelRoot` at `buttonRoot`'s place; null in review
  // mode, with messenger sharing off, or when the prefab is broken.
  static ShareButton* Create(engine::Transform* panelRoot, engine::Transform* buttonRoot,
                             std::vector<engine::Ref<engine::GameObject>> hideObject);
  void SetData(std::vector<engine::Ref<engine::GameObject>> hideObject, engine::Vector3 buttonPos);
  void onShareClick();
  void SetAnim(bool active);
  void onShareItemClick(ShareItem* item);
  void OnRender(engine::Texture2D* tex);
  void OnSaved(engine::Texture2D* tex, const std::string& path, bool written);
  static std::string getTextureSavePath();
  void showObject(bool active);
  void showShareShowPopup(const std::string& path, engine::Texture2D* tex);

  bool shown() const { return mShow; }
  bool capturing() const { return !mBtnStatus; }
  const std::vector<engine::Ref<ShareItem>>& items() const { return mItems; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool mShow = false;
  float mItemHeight = 0;
  float mItemHidePosY = 0;
  std::vector<engine::Ref<ShareItem>> mItems;
  std::vector<engine::Ref<engine::GameObject>> mHideObjects;
  ShareType mShareType = ShareType::None;
  bool mBtnStatus = true;
  int mCountDown = 0;
};

class ShareShowPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ShareShowPopup";

  ShareShowPopup() = default;
  ShareShowPopup(const ShareShowPopup&) = default;

  engine::Ref<uikit::UITexture> _tex;
  engine::Ref<engine::GameObject> _btnShare;
  engine::Ref<engine::GameObject> _btnCancel;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "ShareShowPopup"; }
  void onLoaded(engine::Texture2D* tex);
  void OnShare();
  void OnShareCallback(const std::string& result);
  void OnCancel();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  ShareType mType = ShareType::None;
  std::string mPath;
};
