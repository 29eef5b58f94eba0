#pragma once
// The main-screen HUD: the top bar with the role (name, level, experience,
// avatar, VIP digits, power digits, energy with its refill tip, silver and
// gold) and the bottom bar of module buttons with their red dots. It shows,
// hides and slides its bars on bus events and keeps its numbers current from
// the role-data and dot events; it never decides its own visibility.
#include <string>
#include <vector>

#include "core/msg_handler_behaviour.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "hud/hud_digits.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/shapes/ui_widget_polygon_clip.h"

class UIConfig;

// The marker on each bottom button; nothing else in the HUD reads it.
class BaseUIBottomButton : public engine::Behaviour {
 public:
  enum class Status { Actived = 0, Inactived = 1, Disabled = 2 };
  BaseUIBottomButton() = default;
  BaseUIBottomButton(const BaseUIBottomButton&) = default;

  Status status() const { return mStatus; }
  void set_status(Status s) { mStatus = s; }

  Status mStatus = Status::Actived;
  bool mInited = false;

 protected:
  void Start() override {
    if (!mInited) mStatus = Status::Inactived;
  }
};

class BaseUIPanel : public MsgHandlerBehaviour {
 public:
  static constexpr float expStart = 0.08f;
  static constexpr float expEnd = 0.92f;
  static constexpr int attr_depth = 1020;
  static constexpr int Join_depth = 1020;
  static constexpr float kSlideSeconds = 0.2f;

  BaseUIPanel() = default;
  BaseUIPanel(const BaseUIPanel&) = default;
  ~BaseUIPanel() override;

  static BaseUIPanel* Instance();

  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  void SetAllState(bool bShow);
  // A bar sliding in or out (the console's event words, a fight's start): what it carries is on its way.
  bool barsSliding() const;
  void SetSceneCamera(engine::Camera* cam);
  void SetDotState(const std::string& tag, bool visible);
  void updateRoleBaseInfo();
  void updateRoleAvatar();
  void onSetAttrPower(int power);
  // The last role power the floater compared with, kept apart from the team sum the player
  // data computes; it outlives HUD instances and starts over with each login.
  static int32_t shownPower() { return sShownPower; }
  static void ResetShownPower() { sShownPower = -1; }
  void onSetJoinAndResonate(const std::string& cont);
  static void setSceneDepth(engine::GameObject* scene, int depth);
  static std::vector<std::string> getNames(const std::string& str, bool vip);
  float offsetTop();
  float offsetBottom();
  void setCurrentBottomButton(const std::string&) {}
  void RequireRefreshTili();
  void onPressTili(engine::GameObject* go, bool state);

  // Button handlers.
  void onPlayerInfo(engine::GameObject* go);
  void onClickTeam(engine::GameObject* go);
  void onClickBag(engine::GameObject* go);
  void OnClickShop(engine::GameObject* go);
  void onClickArena(engine::GameObject* go);
  void onClickActivity(engine::GameObject* go);
  void onClickTask(engine::GameObject* go);
  void onClickDrawcard(engine::GameObject* go);
  void onEnterVip(engine::GameObject* go);
  void onEnterCat(engine::GameObject* go);
  void onBuyEnergy(engine::GameObject* go);
  void onEnterCharge(engine::GameObject* go);

  // Set in the prefab.
  engine::Ref<engine::GameObject> playerInfoTouchArea;
  engine::Ref<engine::GameObject> top;
  engine::Ref<engine::GameObject> topOffset;
  engine::Ref<engine::GameObject> bottom;
  engine::Ref<engine::GameObject> bottomOffset;
  float topHeight = 0;
  float bottomHeight = 0;
  engine::Ref<uikit::UILabel> textPlayerTili;
  engine::Ref<engine::GameObject> buttonNextTili;
  engine::Ref<engine::GameObject> mTiliTip;
  engine::Ref<uikit::UILabel> textNextTili;
  engine::Ref<uikit::UILabel> textSilver;
  engine::Ref<engine::GameObject> buttonCat;
  engine::Ref<engine::GameObject> buttonEnergy;
  engine::Ref<uikit::UILabel> textGold;
  engine::Ref<engine::GameObject> buttonCharge;
  // The avatar, drawn as a polygon inside its rectangle.
  engine::Ref<UITexturePolygonClip> heroImage;
  engine::Ref<uikit::UISprite> spriteExp;
  engine::Ref<uikit::UILabel> textPlayerLevel;
  engine::Ref<uikit::UILabel> textPlayerName;
  engine::Ref<HudDigits> m_SpritesVipLevel;
  engine::Ref<engine::GameObject> vipPoint;
  engine::Ref<engine::GameObject> buttonVip;
  engine::Ref<engine::GameObject> mMonthCard;
  engine::Ref<HudDigits> spritesPower;
  engine::Ref<BaseUIBottomButton> buttonTeam;
  engine::Ref<BaseUIBottomButton> buttonBag;
  engine::Ref<BaseUIBottomButton> buttonShop;
  engine::Ref<BaseUIBottomButton> buttonArena;
  engine::Ref<BaseUIBottomButton> buttonActivity;
  engine::Ref<engine::GameObject> bottomTaskIcon;
  engine::Ref<BaseUIBottomButton> buttonDrawCard;

  int mResId = -1;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  UIConfig* get_uiConfig();
  void SlideIn(engine::GameObject* bar, engine::GameObject* offset, float y);
  void SlideOut(engine::GameObject* bar, engine::GameObject* offset, float y);
  void PulseSilver();
  void SetShopDot();

  engine::Ref<UIConfig> mUIConfig;
  engine::Ref<engine::Camera> m_SceneCamera;
  static inline int32_t sShownPower = -1;
};

// Shared by the HUD and the top bar.
namespace hud {
// The silver label fades in and out for three seconds.
void PulseLabel(uikit::UILabel* label);
// The energy tip while the energy button is held.
void ShowTiliTip(engine::GameObject* tip, uikit::UILabel* text, bool pressed);
// Silver, gold and energy from the player data; the refill timer when one is due.
void FillMoney(uikit::UILabel* silver, uikit::UILabel* gold, uikit::UILabel* tili, engine::GameObject* owner);
}  // namespace hud
