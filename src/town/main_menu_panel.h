#pragma once
// The town screen: the full-screen panel on the town scene from which the
// player reaches every feature. Building buttons with their red dots lie over
// the scene, where the team's heroes stand as cards; a drag strip pans the
// scene camera and a layered backdrop.
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/panel_base.h"

class MailButton;
class MainSceneManager;
class SceneInput;
class ScenePickUpItem;

class MainMenuPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/MainMenuPanel";
  static constexpr const char* kScene = "map_zhuye_01";
  static constexpr const char* kSceneItems = "MainSceneColloder";
  static constexpr const char* kMusic = "audio/music/ui";
  static constexpr int kFightEffect = 5000003;
  static constexpr int kGuildLevel = 29;
  static constexpr float kDragMinX = -2340;

  MainMenuPanel() = default;
  MainMenuPanel(const MainMenuPanel& o);
  ~MainMenuPanel() override;

  static void RegisterPrefabs();

  engine::Ref<engine::GameObject> _btnHero, _btnFight, _btnGuild, _btnMusic, _btnBaoshi, _btnZhenBao, _btnFriend,
      _btnEquip, _btnXinji, _btnPalace, _btnPet, mGoSlide, mChatRoot, mDotRight;
  engine::Ref<MailButton> m_BtnMail;
  engine::Ref<SceneInput> _scene;
  engine::Ref<engine::Transform> mTransRoot, mSkySpr, mMainSpr, mForeSpr;
  bool isDynamicBg = true;
  float mid_width = 40;
  float sky_width = 0;
  float bottom_width = 2800;
  float mid_start = 0;
  float sky_start = 0;

  void initialize(const BundlePtr& bundle) override;
  void SetPanelVisiableByScale(bool value) override { PanelBase::SetPanelVisiableByScale(value); }
  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "MainMenuPanel"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void updateIconsPos();
  void onDragRoot(engine::GameObject* go, engine::Vector2 delta);
  void OnClickSceneItem(ScenePickUpItem* item);

  MainSceneManager* colliderManager() const { return _colliderManager.get(); }
  engine::GameObject* menu3D() const { return mMenu3D.get(); }
  const std::vector<engine::Ref<engine::GameObject>>& icons() const { return mIcons; }
  bool dotHeros() const { return mDotHeros; }
  bool dotFriend() const { return mDotFriend; }
  bool dotMail() const { return mDotMail; }
  bool dotGuildBossAward() const { return mDotGuildBossAward; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded();
  void PlaceMenu3D();
  void InitHeroCounts();
  void onRefershParent();
  void onRefreshTeamRedDot();
  void RefreshQinpuRedDot();
  void BindClicks();
  void OpenTeamPopup(int teamPos, int type, const char* posKey = "teamPos");
  static void changeDeltaX(engine::Transform* t, float dx);

  engine::Ref<MainSceneManager> _colliderManager;
  std::vector<engine::Ref<engine::GameObject>> mIcons;
  engine::Ref<engine::GameObject> mbtnEffect;
  engine::Ref<engine::GameObject> mMenu3D;
  // The scene has arrived and the 3D menu is still to be made, on the next frame.
  bool mMenu3DDue = false;
  engine::Ref<engine::GameObject> RedDotEquip, RedDotJewel, RedDotXinji;
  float mBgOffset = 702;
  int mCurIndex = 0;
  bool mDotHeros = false;
  bool mDotFriend = false;
  bool mDotMail = false;
  bool mDotGuildBossAward = false;
};
