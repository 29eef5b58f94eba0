#pragma once
// The notices popup before the platform login (and from the in-game player
// information): one row per notice with its text, an optional picture
// downloaded on its own and an optional link button. Closing it marks the
// notices as done and lets the login road go on (bus event 70).
#include <functional>
#include <string>
#include <vector>

#include "engine/coroutine.h"
#include "engine/not_copied.h"
#include "engine/texture.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class LoginNoticeItem;
using LoginNoticeItemDelegate = std::function<void(LoginNoticeItem* d)>;

class LoginNoticeItem : public engine::Behaviour {
 public:
  LoginNoticeItem() = default;
  LoginNoticeItem(const LoginNoticeItem&) = default;

  engine::Ref<uikit::UILabel> textContent;
  engine::Ref<uikit::UITexture> image;
  engine::Ref<engine::GameObject> buttonGo;
  engine::Ref<engine::GameObject> bottomLine;
  engine::Vector3 buttonOffset;
  float heightOffsetWithoutLines = 0;
  float heightOffsetWithLines = 0;
  engine::NotCopied<LoginNoticeItemDelegate> onHeightChanged;

  void setContent(const std::string& content, const std::string& imgpath, const std::string& url, bool seperator);
  engine::Coroutine loadImage(std::string imgpath);
  float height() const;
  const std::string& url() const { return mUrl; }
  bool seperator() const { return mSeperator; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool mSeperator = false;
  engine::Ref<engine::Texture2D> mTex;
  std::string mUrl;
};

class LoginNoticePopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/LoginNoticePopup";

  LoginNoticePopup() = default;
  LoginNoticePopup(const LoginNoticePopup&) = default;

  engine::Ref<engine::GameObject> buttonOK;
  engine::Ref<LoginNoticeItem> noticePrefab;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "LoginNoticePopup"; }
  void onResize(LoginNoticeItem* d);
  void onBack();

  const std::vector<engine::Ref<LoginNoticeItem>>& notices() const { return mNotices; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<LoginNoticeItem>> mNotices;
  bool mClosed = false;
};
