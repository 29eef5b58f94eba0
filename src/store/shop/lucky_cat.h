#pragma once
// The lucky cat: gold exchanged for silver, one purchase or up to ten at
// once, a limited number of purchases by VIP level and a timed bonus. The
// state is shared (red dots and counters of other screens read it); the
// panel plays each purchase and holds the role-number event meanwhile, so
// that the money bars change when the reward shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <functional>

#include "core/msg_manager.h"
#include "core/singleton.h"
#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/ui_gesture.h"

namespace module_shop {
class PBMsgMoneyGoodsInfoNotify;
}

class LuckyCatInfo : public Singleton<LuckyCatInfo> {
 public:
  void Refresh(const module_shop::PBMsgMoneyGoodsInfoNotify* netData);
  bool IsInit = false;
  int32_t costGold = 0;
  int32_t costGold10 = 0;
  int32_t obtainMoney = 0;
  int32_t leftLuckyTimes = 0;
  int32_t maxLuckyTimes = 10;
  int32_t nextVip = 0;
  int32_t nextLuckyNum = 0;
};

using LuckyCatDalagate = std::function<void()>;

// The 3D cat: its draw and reward clips play a purchase, and pulling its hand
// downwards buys once per press.
class LuckyCatController : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "LuckyCatPrefab";
  static constexpr const char* kEffect = "effects/UI/UI_zhaocaimao_001/UI_zhaocaimao_001";
  static constexpr float kParticleLife = 3.0f;

  LuckyCatController() = default;
  LuckyCatController(const LuckyCatController& o);

  // The cat made from its prefab under `parent`, or null without the prefab.
  static LuckyCatController* Get(engine::Transform* parent, LuckyCatDalagate onLucky, LuckyCatDalagate onFinish);
  void init(LuckyCatDalagate onLucky, LuckyCatDalagate onFinish);
  void playLucky(int32_t luckyNum);
  void onCJFinish();
  void onJLFinish();
  void onPress(engine::GameObject* go, bool isPress);
  void onDrag(engine::GameObject* go, engine::Vector2 delta);
  bool isOneTimes() const { return mIsOneTimes; }
  engine::GameObject* particle() const { return mParticle.get(); }
  UIGesture* gesture() const { return mGesture.get(); }

  engine::Ref<engine::Animation> catAnimation;
  std::string animStand = "stand";
  std::string animChoujiang = "choujiang";
  std::string animJiangli = "jiangli";
  engine::Ref<engine::Collider> catHand;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> mParticle;
  engine::Ref<UIGesture> mGesture;
  engine::NotCopied<LuckyCatDalagate> mOnLucky, mOnFinish;
  bool mDispatched = false;
  bool mIsOneTimes = false;
};

class LuckyCatPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/LuckyCatPanel";
  static constexpr const char* kScene = "map_xr_02";
  // Where the cat stands in its scene when no hero view holds it.
  static constexpr const char* kStand = "LuckyCatStand";
  // The cat's draw and reward clips, one after the other.
  static constexpr float kDrawClip = 1.0f;
  static constexpr float kRewardClip = 1.5f;

  LuckyCatPanel() = default;
  LuckyCatPanel(const LuckyCatPanel& o);
  ~LuckyCatPanel() override;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "LuckyCatPanel"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "LuckyCatPanel"; }

  void RefreshLuckCatInfo(const module_shop::PBMsgMoneyGoodsInfoNotify* netData);
  bool checkLucky();
  void onLucky1();
  void onLucky10();
  // The cat's hand pulled down.
  void onLucky();
  void onLuckyFinish();
  LuckyCatController* cat() const { return mCatController.get(); }
  // One fixed step of the bonus countdown.
  void StepBonus(float step);
  bool playing() const { return mPlaying; }
  float activeLeftTime() const { return activeLeftTime_; }
  bool addPresent() const { return addPresent_; }
  // The rising numbers: each drop's silver and when it shows.
  struct Rise {
    int32_t money;
    float at;
    int32_t crit;
  };
  const std::vector<Rise>& rises() const { return mRises; }
  // The crit banners planned by the last reply: which crit and when it shows.
  struct Banner {
    int32_t crit;
    float at;
  };
  const std::vector<Banner>& banners() const { return mBanners; }
  // A copy of the rising-number template shows `money` after `delayTime`,
  // rises for `showTime` and goes.
  void PlayShowMoney(int32_t money, float delayTime, float showTime);
  void PlayBaoJi(int32_t crit, float delayTime, float showTime);
  void onPlayBaoJi(int32_t crit, float showTime);
  // Scales `obj` up from 0.3 to its own scale with a bounce, then calls `callback`.
  static void playScaleAinm(engine::GameObject* obj, float showTime, uikit::EventDelegate::Callback callback);
  // Moves `obj` 150 units down and back up to its place over `showTime`.
  static void playMoveUpAinm(engine::GameObject* obj, float showTime);
  static std::vector<std::string> getSpritesNamebyPower(int32_t money);
  // A purchase taken off the count without waiting for the server's figures.
  void onLuckySuccess();
  // The one-purchase button of a VIP level that allows no multi-purchase.
  bool lowVip() const { return mLowVip; }

  engine::Ref<engine::GameObject> buttonBack;
  engine::Ref<engine::GameObject> buttonLucky1;
  engine::Ref<engine::GameObject> buttonLowVipLucky1;
  engine::Ref<engine::GameObject> buttonLucky10;
  engine::Ref<uikit::UILabel> textLowCost1;
  engine::Ref<uikit::UILabel> textCost1;
  engine::Ref<uikit::UILabel> textCost10;
  engine::Ref<uikit::UILabel> textButtonLucky10;
  engine::Ref<uikit::UILabel> textGetMonery;
  engine::Ref<uikit::UILabel> textNotify;
  engine::Ref<uikit::UILabel> textNotifyVip;
  engine::Ref<uikit::UILabel> textAddPresent;
  engine::Ref<uikit::UILabel> textAddPresent2;
  engine::Ref<uikit::UILabel> textActiveLeftTime;
  engine::Ref<uikit::UILabel> textActiveNext;
  engine::Ref<uikit::UILabel> textGained;
  engine::Ref<engine::GameObject> wndGetMonery;
  engine::Ref<engine::GameObject> wndOneTimes;
  engine::Ref<engine::GameObject> wndTenTimes;
  engine::Ref<engine::GameObject> wndActiveLeftTime;
  engine::Ref<engine::GameObject> wndActiveNext;
  // The rising-number template (hidden); its copies carry the digits.
  engine::Ref<engine::GameObject> wndMoney;
  engine::Ref<uikit::UISprite> iconNumber1;
  engine::Ref<uikit::UISprite> iconNumber2;
  engine::Ref<engine::GameObject> wndBaoJI;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded();
  void Buy(int32_t num);
  void activeClose();
  void playGetMoney();

  engine::Ref<LuckyCatController> mCatController;
  bool mHudAside = false;
  bool mPlaying = false;
  bool mHolding = false;
  int32_t luckyTimes = 0;
  int32_t mCurLuckyNum = 0;
  std::vector<int32_t> mBaoJiList;
  std::vector<module_props::PBPropsInfo> mDropList;
  std::vector<Rise> mRises;
  std::vector<Banner> mBanners;
  float activeLeftTime_ = 0;
  bool addPresent_ = false;
  bool mLowVip = false;
};
