#pragma once
// The login screen: the first screen after start-up and the one the game
// returns to. It drives the login road in order: the notices, the platform
// SDK's login (with the server list loading meanwhile), the server choice
// and the enter-game button's login request; the server's replies lead on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/coroutine.h"
#include "engine/renderer.h"
#include "login/serverlist/server_list.h"
#include "net/net_services.h"
#include "ui/panel_base.h"
#include "uikit/tweens.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

using EMLoginFrom = net::EMLoginFrom;

// Scales the particles of an effect to the screen's scale.
class LogoEffectScaler : public engine::Behaviour {
 public:
  LogoEffectScaler() = default;
  LogoEffectScaler(const LogoEffectScaler&) = default;

  std::vector<engine::Ref<engine::ParticleSystem>> _particles;

  void Resize(float value);
  void VisitRefs(engine::RefVisitor& v) override { v.VisitAll(_particles); }
};

class LoginPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/LoginPanel";
  static constexpr const char* kPattern = "textures/backgrounds/pattern_taohua.png";
  static constexpr const char* kBtnEffect = "effects/UI/BtnFight/BtnFight";
  static constexpr const char* kLogoEffect = "effects/UI/logo/UI_logo";
  static constexpr const char* kFlowerEffect = "effects/UI/homepage/homepage";
  // Enter-game presses closer together than this are ignored.
  static constexpr int64_t kEnterDebounceMs = 3000;
  // Default of the pass phrase of the remembered own-account fields.
  static constexpr const char* kDefaultPassPhrase = "pomel_vitra";

  LoginPanel() = default;
  LoginPanel(const LoginPanel&) = default;

  // ---- set on the prefab ----
  engine::Ref<engine::Transform> logoEffectRoot;
  engine::Ref<engine::Transform> flowerEffectRoot;
  engine::Ref<uikit::UITexture> topRightTex;
  engine::Ref<uikit::UIInput> labName;
  engine::Ref<uikit::UIInput> labPwd;
  engine::Ref<uikit::UILabel> textCurServer;
  engine::Ref<uikit::UILabel> textVersion;
  engine::Ref<engine::GameObject> _serverTag;
  engine::Ref<engine::GameObject> btnLoginGame;
  engine::Ref<engine::GameObject> btnLoginPlatform;
  engine::Ref<engine::GameObject> btnLoginPlatform2;
  engine::Ref<engine::GameObject> btnLogoutPlatform;
  engine::Ref<engine::GameObject> btnLoginPlatformWechat;
  engine::Ref<engine::GameObject> btnLoginPlatformQQ;
  engine::Ref<engine::GameObject> btnSelectServer;
  engine::Ref<engine::GameObject> m_AccountTypeGo;
  engine::Ref<uikit::UILabel> m_AccountTypeLabel;

  // The pass phrase of "user_name" and "user_password" (a setting).
  static std::string& passPhrase();

  // Opens the screen with the reason under "FromWhere".
  static void ChangeLoginPanel(EMLoginFrom fromWhere);
  // The login screen of the scene, or null.
  static LoginPanel* Current();

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "LoginPanel"; }

  void TryShowNoticePanel();
  void TryLoginPlatform();
  void TryLoginTencentPlatformWechat();
  void TryLoginTencentPlatformQQ();
  void TryShowServerListError();
  void TryLoginGame();
  void onServerListLoaded(const std::optional<ServerList>& serverlist);
  void onServerSelected(const ServerListItem& server);
  void onSelectServer();
  void LogoutPlatform();
  void setBtnStatus();
  void onUpdate();
  engine::GameObject* loadEffect(const std::string& url, engine::Transform* root);
  void loaded(engine::Texture2D* tex, uikit::UITexture* uitex);
  engine::Coroutine initGlobalIcon();
  void showHtmlNotice(const std::string& noticeUrl);
  void onLoginBgLoaded(engine::Texture2D* tex, EMLoginFrom fromWhere);

  EMLoginFrom fromWhere() const { return mFromWhere; }
  int serverId() const { return mServerId; }
  ServerTag tag() const { return mTag; }
  bool enterGameEnabled() const;
  const std::optional<ServerList>& serverList() const { return mServerList; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadServerList();

  std::optional<ServerList> mServerList;
  int mServerId = 0;
  engine::Ref<uikit::TweenAlpha> ta;
  // Time of the last accepted enter-game press on the frame loop's real-time
  // clock, which never runs backwards; none before the first.
  std::optional<int64_t> timestamp;
  engine::Ref<engine::GameObject> mbtnEffect;
  engine::Ref<engine::GameObject> mbtnEffect2;
  engine::Ref<engine::GameObject> mLogoEffect;
  engine::Ref<engine::GameObject> mFlowerEffect;
  float mEffectScale = 1;
  bool mDestroy = false;
  EMLoginFrom mFromWhere = net::EM_FROM_COMMON;
  ServerTag mTag = ServerTag::None;
};
