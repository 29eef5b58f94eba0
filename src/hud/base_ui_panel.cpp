/*
 * Runs the main HUD: a top bar with the role's resources and a bottom bar with the buttons that
 * open screens. Awake makes the new HUD the current one, subscribes it to the bus and binds the
 * buttons; Start then fills it from PlayerData. Later changes arrive in HandleMessage, which
 * shows, hides or slides the bars, sets the red dots and redraws role data from PlayerData rather
 * than from the message. The functions in namespace hud are shared with the smaller resource bar
 * of full screens and therefore accept null labels.
 */
#include "hud/base_ui_panel.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/activity/active_data.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/model/player_energy_data.h"
#include "player/reddot/red_dot_manager.h"
#include "shop/module_shop.pb.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "hud/hud_services.h"
#include "hud/screen_opener.h"
#include "ui/overlay/attr_change.h"
#include "ui/overlay/broadcast_manager.h"
#include "ui/overlay/toast.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"

namespace {

// Returns a reference so that Awake and the destructor can write the pointer. It does not own the
// HUD; outside code goes through Instance(), which also checks that the HUD is still alive.
BaseUIPanel*& CurrentHud() {
  static BaseUIPanel* instance = nullptr;
  return instance;
}

constexpr int kDiamondCardFreeTime = 26;
constexpr int kTriggerDiamondChoukaAvailable = 31;

using net_access::Request;

void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

// Looks for a child named "Dot"; a button without one is left alone.
void SetDot(engine::GameObject* button, bool visible) {
  if (!button) return;
  if (engine::Transform* dot = button->transform()->Find("Dot")) dot->gameObject()->SetActive(visible);
}

// A message without a bundle counts as "not active", so it clears the dot.
bool DotActive(const BundlePtr& bundle) { return bundle && bundle->getValue<bool>("active"); }

void EnterCatUnlessThere() {
  if (PanelManager::Instance().GetCurrentScenePath() != "panels/LuckyCatPanel") Request().RequestBuyMoneyInfo(true);
}

}  // namespace

namespace hud {

// Fades the label back and forth between its current alpha and 0.1, 0.8 s a stretch, while a
// separate delay ends the effect after 3 s. The ping-pong has no end of its own, so without the
// delay it would go on blinking.
void PulseLabel(uikit::UILabel* label) {
  if (!label) return;
  engine::GameObject* go = label->gameObject();
  auto* alpha = uikit::TweenAlpha::Begin(go, 0.8f, 0.1f);
  alpha->method = uikit::UITweener::Method::EaseInOut;
  alpha->style = uikit::UITweener::Style::PingPong;
  TweenerDelay* delay = TweenerDelay::Delay(go, 3.0f);
  // If the object still carries a delay from an earlier pulse, this keeps the ending from being
  // added a second time.
  delay->onFinish().clear();
  // The label may be destroyed during the 3 s, so the callback keeps a Ref and tests it before
  // use.
  engine::Ref<uikit::UILabel> labelRef(label);
  delay->onFinish().push_back([labelRef](TweenerBase* tween) {
    if (!labelRef) return;
    // The fade can be cut off at any point, so the label is set back to full opacity.
    labelRef->set_alpha(1.0f);
    if (auto* a = labelRef->gameObject()->GetComponent<uikit::TweenAlpha>()) engine::Object::Destroy(a);
    engine::Object::Destroy(tween);
  });
}

// Follows the finger: shown while pressed, hidden on release. Below the maximum the tip counts
// down to the next energy point, otherwise it says that the energy is full.
void ShowTiliTip(engine::GameObject* tip, uikit::UILabel* text, bool pressed) {
  if (!pressed) {
    SetActive(tip, false);
    return;
  }
  SetActive(tip, true);
  const PlayerData& player = PlayerData::Instance();
  if (!text) return;
  if (player.energy < player.energyMax) {
    // A refresh time already past gives a negative difference; it is raised to 0 so the countdown
    // does not start below zero.
    const int seconds = std::max(0, TimeUtil::getTimeDeltaSec(player.energyRefreshTime));
    HudServices::features().CountDown(text, seconds, LanguageUtil::Get("Common_NextTili"));
  } else {
    text->set_text(LanguageUtil::Get("Common_TiLiFull"));
  }
}

// Each label may be null, so a bar passes what it has. Besides filling the labels it also arms the
// energy timer, which makes a call more than a repaint.
void FillMoney(uikit::UILabel* silver, uikit::UILabel* gold, uikit::UILabel* tili, engine::GameObject* owner) {
  const PlayerData& player = PlayerData::Instance();
  if (silver) silver->set_text(LanguageUtil::CompressNumber(player.silver));
  if (gold) gold->set_text(LanguageUtil::CompressNumber(player.gold));
  if (tili) {
    tili->set_text(LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(player.energy),
                                                                                   std::to_string(player.energyMax)}));
  }
  // Nothing is registered while no refresh time is known. The end time is set 1000 past the
  // refresh time, and when it comes the server is asked for the new energy. Both resource bars
  // register under the same name, "RefreshEnergy".
  if (player.energyRefreshTime > 0) {
    WQTime::RegisterEndTime("RefreshEnergy", player.energyRefreshTime + 1000, [] { Request().PlayerEnergyRefreshTime(); },
                            owner);
  }
}

}  // namespace hud

BaseUIPanel* BaseUIPanel::Instance() {
  // A destroyed HUD is gone at once, though its memory may be freed some frames later.
  BaseUIPanel* hud = CurrentHud();
  return hud && hud->alive() ? hud : nullptr;
}

BaseUIPanel::~BaseUIPanel() {
  // A newer HUD may have taken the place before this one's memory is freed, so the pointer is
  // cleared only if it still names this object.
  if (CurrentHud() == this) CurrentHud() = nullptr;
}

// Reports the HUD's object references, those of the base class first. A Ref added to the class
// belongs in this list as well, or visitors will not see it.
void BaseUIPanel::VisitRefs(engine::RefVisitor& v) {
  MsgHandlerBehaviour::VisitRefs(v);
  v.Visit(playerInfoTouchArea);
  v.Visit(top);
  v.Visit(topOffset);
  v.Visit(bottom);
  v.Visit(bottomOffset);
  v.Visit(textPlayerTili);
  v.Visit(buttonNextTili);
  v.Visit(mTiliTip);
  v.Visit(textNextTili);
  v.Visit(textSilver);
  v.Visit(buttonCat);
  v.Visit(buttonEnergy);
  v.Visit(textGold);
  v.Visit(buttonCharge);
  v.Visit(heroImage);
  v.Visit(spriteExp);
  v.Visit(textPlayerLevel);
  v.Visit(textPlayerName);
  v.Visit(m_SpritesVipLevel);
  v.Visit(vipPoint);
  v.Visit(buttonVip);
  v.Visit(mMonthCard);
  v.Visit(spritesPower);
  v.Visit(buttonTeam);
  v.Visit(buttonBag);
  v.Visit(buttonShop);
  v.Visit(buttonArena);
  v.Visit(buttonActivity);
  v.Visit(bottomTaskIcon);
  v.Visit(buttonDrawCard);
  v.Visit(mUIConfig);
  v.Visit(m_SceneCamera);
}

void BaseUIPanel::Awake() {
  // The older HUD is destroyed before this one takes its place and subscribes, so two HUDs do not
  // answer the same messages.
  if (BaseUIPanel* old = CurrentHud(); old && old != this) engine::Object::DestroyImmediate(old);
  CurrentHud() = this;

  MsgManager& bus = MsgManager::Instance();
  // This list and the switch in HandleMessage belong together: a case added there also needs its
  // id here, or the message does not reach it.
  for (int id : {MsgID::SHOW_BASE_UI_TOP, MsgID::HIDE_BASE_UI_TOP, MsgID::SHOW_BASE_UI_BOTTOM, MsgID::HIDE_BASE_UI_BOTTOM,
                 MsgID::SWITCH_BASE_UI_CURRENT, MsgID::BASE_UI_TOP_ENTER, MsgID::BASE_UI_TOP_EXIT,
                 MsgID::BASE_UI_BOTTOM_ENTER, MsgID::BASE_UI_BOTTOM_EXIT, MsgID::TASK_ICON_REFRESH,
                 MsgID::BASE_GET_MONERY, MsgID::BASE_UI_ACTIVE_DOT, MsgID::BASE_UI_PVP_DOT,
                 MsgID::UPDATE_ROLE_BASE_INFO, MsgID::UPDATE_HERO_TEAM, MsgID::UPDATE_PLAYER_POWER,
                 MsgID::TEAM_JOIN_NOTIFY, MsgID::EQUIP_RESONATE_NOTIFY, MsgID::VIP_NOTIFY, MsgID::VIP_CONTROL,
                 MsgID::BASE_UI_BAG_DOT, MsgID::BASE_UI_TEAM_DOT, MsgID::SGLY_RED_DOT, MsgID::PHOTOCHANGE_NOTIFY,
                 MsgID::LOCALPHOTO_CHANGE, MsgID::ACTIVE_DATA_REFRESH, MsgID::PALACE_SHOW_RED_DOT}) {
    bus.AddMsgHandler(id, this);
  }

  // Bound to this behaviour: a newer HUD destroys it and leaves these buttons alive.
  using uikit::UIEventListener;
  uikit::OnClick(playerInfoTouchArea.get(), this, &BaseUIPanel::onPlayerInfo);
  // The bottom buttons are components, so each is tested before its gameObject() is read; the
  // plain object references around them are passed on directly.
  if (buttonTeam) uikit::OnClick(buttonTeam->gameObject(), this, &BaseUIPanel::onClickTeam);
  if (buttonBag) uikit::OnClick(buttonBag->gameObject(), this, &BaseUIPanel::onClickBag);
  if (buttonShop) uikit::OnClick(buttonShop->gameObject(), this, &BaseUIPanel::OnClickShop);
  if (buttonArena) uikit::OnClick(buttonArena->gameObject(), this, &BaseUIPanel::onClickArena);
  if (buttonActivity) uikit::OnClick(buttonActivity->gameObject(), this, &BaseUIPanel::onClickActivity);
  uikit::OnClick(bottomTaskIcon.get(), this, &BaseUIPanel::onClickTask);
  if (buttonDrawCard) uikit::OnClick(buttonDrawCard->gameObject(), this, &BaseUIPanel::onClickDrawcard);
  uikit::OnClick(buttonVip.get(), this, &BaseUIPanel::onEnterVip);
  uikit::OnClick(buttonCat.get(), this, &BaseUIPanel::onEnterCat);
  uikit::OnClick(buttonEnergy.get(), this, &BaseUIPanel::onBuyEnergy);
  uikit::OnClick(buttonCharge.get(), this, &BaseUIPanel::onEnterCharge);
  // The art wires the energy button's press to the refill tip.
  if (buttonNextTili) {
    UIEventListener::Get(buttonNextTili.get())->onPress = engine::Bind(this, &BaseUIPanel::onPressTili);
  }
}

// The role event of the login may have gone before the HUD was placed: show what the player holds now.
void BaseUIPanel::Start() {
  SetShopDot();
  updateRoleBaseInfo();
  updateRoleAvatar();
}

void BaseUIPanel::SetShopDot() {
  // Asks for the shop's dot state afresh on each call; no message carries it.
  if (buttonShop) SetDot(buttonShop->gameObject(), RedDotManager::calcShopDotStatus());
}

// The bar messages come in two kinds: SHOW and HIDE switch at once, ENTER and EXIT slide. Cases
// that need a value from the bundle check it first, since a message may come without one.
void BaseUIPanel::HandleMessage(int msgId, const BundlePtr& bundle) {
  PlayerData& player = PlayerData::Instance();
  switch (msgId) {
    case MsgID::SHOW_BASE_UI_TOP:
      SetActive(top.get(), true);
      // An earlier slide out leaves the offset object off its place, so a plain show has to bring
      // it back to zero or the bar would be active but out of view.
      if (topOffset) topOffset->transform()->set_localPosition({0, 0, 0});
      break;
    case MsgID::HIDE_BASE_UI_TOP: SetActive(top.get(), false); break;
    case MsgID::SHOW_BASE_UI_BOTTOM:
      SetActive(bottom.get(), true);
      if (bottomOffset) bottomOffset->transform()->set_localPosition({0, 0, 0});
      break;
    case MsgID::HIDE_BASE_UI_BOTTOM: SetActive(bottom.get(), false); break;
    case MsgID::SWITCH_BASE_UI_CURRENT:
      if (bundle) setCurrentBottomButton(bundle->getValue<std::string>("tag"));
      break;
    case MsgID::BASE_UI_TOP_ENTER: SlideIn(top.get(), topOffset.get(), offsetTop()); break;
    case MsgID::BASE_UI_TOP_EXIT: SlideOut(top.get(), topOffset.get(), offsetTop()); break;
    // The distance is negated because the bottom bar leaves downwards, while the top bar leaves
    // upwards.
    case MsgID::BASE_UI_BOTTOM_ENTER: SlideIn(bottom.get(), bottomOffset.get(), -offsetBottom()); break;
    case MsgID::BASE_UI_BOTTOM_EXIT: SlideOut(bottom.get(), bottomOffset.get(), -offsetBottom()); break;
    case MsgID::TASK_ICON_REFRESH: HudServices::features().RefreshTaskIcon(); break;
    case MsgID::BASE_GET_MONERY: PulseSilver(); break;
    case MsgID::BASE_UI_ACTIVE_DOT: SetDotState("active", DotActive(bundle)); break;
    case MsgID::BASE_UI_PVP_DOT: SetDotState("pvp", DotActive(bundle)); break;
    case MsgID::UPDATE_ROLE_BASE_INFO: updateRoleBaseInfo(); break;
    case MsgID::UPDATE_HERO_TEAM:
      // Redraws the number without the floating gain or loss, which belongs to
      // UPDATE_PLAYER_POWER.
      if (spritesPower) spritesPower->SetSpriteNames(getNames(std::to_string(player.power), false));
      break;
    case MsgID::UPDATE_PLAYER_POWER: onSetAttrPower(player.power); break;
    case MsgID::TEAM_JOIN_NOTIFY:
    case MsgID::EQUIP_RESONATE_NOTIFY:
      if (bundle) onSetJoinAndResonate(bundle->getValue<std::string>("content"));
      break;
    case MsgID::VIP_NOTIFY: SetActive(vipPoint.get(), player.VipAwardNum > 0); break;
    case MsgID::VIP_CONTROL:
      SetActive(buttonVip.get(), player.isVipOpen);
      SetActive(mMonthCard.get(), player.getMonthCardUsed());
      break;
    case MsgID::BASE_UI_BAG_DOT: SetDotState("bag", DotActive(bundle)); break;
    case MsgID::BASE_UI_TEAM_DOT: SetDotState("team", DotActive(bundle)); break;
    case MsgID::SGLY_RED_DOT: break;
    case MsgID::PHOTOCHANGE_NOTIFY:
    case MsgID::LOCALPHOTO_CHANGE: updateRoleAvatar(); break;
    case MsgID::ACTIVE_DATA_REFRESH:
      SetShopDot();
      SetActive(mMonthCard.get(), player.getMonthCardUsed());
      // As long as this activity shows a red point, each refresh of the activity data sends the
      // guide trigger again.
      if (ActiveData::Instance().getActiveRedPoint(kDiamondCardFreeTime) > 0) {
        auto trigger = std::make_shared<Bundle>();
        trigger->setValue("trigger", kTriggerDiamondChoukaAvailable);
        MsgManager::Instance().SendMsg(MsgID::GUIDE_TRIGGER, trigger);
      }
      break;
    case MsgID::PALACE_SHOW_RED_DOT: SetDotState("palace", DotActive(bundle)); break;
    default: break;
  }
}

// Switches both bars and the scene camera at once, without sliding. When showing, the offsets go
// back to zero in case a slide had moved them away.
void BaseUIPanel::SetAllState(bool bShow) {
  SetActive(top.get(), bShow);
  SetActive(bottom.get(), bShow);
  if (bShow) {
    if (topOffset) topOffset->transform()->set_localPosition({0, 0, 0});
    if (bottomOffset) bottomOffset->transform()->set_localPosition({0, 0, 0});
  }
  if (m_SceneCamera && m_SceneCamera->gameObject()) m_SceneCamera->gameObject()->SetActive(bShow);
}

void BaseUIPanel::SetSceneCamera(engine::Camera* cam) {
  // SetAllState(false) turns the stored camera off, so the main camera is refused and the one
  // stored before stays.
  if (cam == engine::Camera::main()) return;
  m_SceneCamera = cam;
}

// Tags and button names do not match everywhere: "active" marks the draw-card button and "palace"
// the activity button. An unknown tag changes nothing.
void BaseUIPanel::SetDotState(const std::string& tag, bool visible) {
  BaseUIBottomButton* button = nullptr;
  if (tag == "pvp") button = buttonArena.get();
  else if (tag == "bag") button = buttonBag.get();
  else if (tag == "active") button = buttonDrawCard.get();
  else if (tag == "team") button = buttonTeam.get();
  else if (tag == "palace") button = buttonActivity.get();
  if (button) SetDot(button->gameObject(), visible);
}

// Redraws the role's data from PlayerData, so it can be called at any time and as often as needed.
void BaseUIPanel::updateRoleBaseInfo() {
  const PlayerData& player = PlayerData::Instance();
  if (textPlayerName) textPlayerName->set_text(player.roleName);
  hud::FillMoney(textSilver.get(), textGold.get(), textPlayerTili.get(), gameObject());
  if (spritesPower) spritesPower->SetSpriteNames(getNames(std::to_string(player.power), false));
  SetActive(buttonVip.get(), player.isVipOpen);
  if (m_SpritesVipLevel) m_SpritesVipLevel->SetSpriteNames(getNames(std::to_string(player.vipLevel), true));
  SetActive(vipPoint.get(), player.VipAwardNum >= 1);

  if (spriteExp) {
    // Stays empty when the table has no row for the level.
    float fill = 0;
    HeroExpConfig* table = ProtoManager::Instance().getProto<HeroExpConfig>();
    if (const HeroExpConfigData* row = table ? table->getExpConfigData(player.level) : nullptr) {
      // Experience is a running total, so the level's starting value is taken off both numbers.
      // With a start of 1000, 1250 held and 1500 for the next level, gained is 250 and span 500:
      // the bar stands half way between expStart and expEnd.
      const int64_t gained = player.exp - row->roleExp;
      const int64_t span = player.upgradeExp - row->roleExp;
      // At the level cap there is nothing left to gain: a full bar rather than a division by zero.
      fill = span > 0 ? expStart + (expEnd - expStart) * (static_cast<float>(gained) / static_cast<float>(span)) : expEnd;
    }
    spriteExp->set_fillAmount(fill);
  }
  if (textPlayerLevel) textPlayerLevel->set_text(LanguageUtil::Get("HeroLevel", std::vector<std::string>{std::to_string(player.level)}));
}

// Shows the player's own photo if there is one, otherwise the avatar of the first hero in the
// team. If the team, the hero or its table row is missing, the picture stays as it is.
void BaseUIPanel::updateRoleAvatar() {
  if (!heroImage) return;
  HudFeatures& features = HudServices::features();
  // The avatar taken last time is given back before another is chosen. -1 means none is held; 0
  // counts as a real id.
  if (mResId >= 0) {
    features.ReleaseHeroAvatar(mResId);
    mResId = -1;
  }
  PlayerData& player = PlayerData::Instance();
  if (player.checkSelfPhoto()) {
    // The photo may arrive after the HUD is gone, so the callback holds a Ref to the image and not
    // the HUD itself.
    engine::Ref<UITexturePolygonClip> image = heroImage;
    features.LoadRolePhoto([image](engine::Texture* texture) {
      if (!texture || !image) return;
      // The picture shown before is destroyed when replaced. If the same texture comes back it is
      // kept, since it is about to be shown again.
      if (engine::Texture* old = image->mainTexture(); old && old != texture) engine::Object::Destroy(old);
      image->set_mainTexture(texture);
      image->set_uvRect({0, 0, 1, 1});
    });
    return;
  }
  if (!player.heroTeam) return;
  const int32_t position = player.heroTeam->getHeroPosAtTeamIndex(0);
  const module_hero::PBHero* hero = player.getHeroPkgInfoAt(position);
  if (!hero) return;
  const int32_t face = PlayerData::getFaceId(hero->base_info().hero_id(), player.cur_face_id, false);
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  const HeroConfigData* row = heroes ? heroes->getHeroConfigData(face) : nullptr;
  if (!row) return;
  // Stored before the avatar is fetched, so the next update releases this id even if the fetch
  // gave nothing.
  mResId = row->resId;
  engine::Material* material = nullptr;
  engine::Rect uv;
  if (features.GetHeroAvatar(mResId, material, uv)) {
    heroImage->set_uvRect(uv);
    heroImage->set_material(material);
  }
}

// Shows the change of power as a floating number. The first known power is only remembered, so
// logging in does not show the whole power as a gain. Going from 100 to 130 shows 30 with factor
// 1.2, going back shows -30 with 0.8.
void BaseUIPanel::onSetAttrPower(int power) {
  if (sShownPower < 1) {
    sShownPower = power;
    return;
  }
  if (power == sShownPower) return;
  AttrData data(power - sShownPower, power > sShownPower ? 1.2f : 0.8f);
  auto* prefab = engine::Resources::Load<engine::GameObject>("panels/AttrChangeCommon");
  AttrChangeCommon* common = prefab ? engine::Instantiate(prefab)->GetComponent<AttrChangeCommon>() : nullptr;
  if (!common) {
    // A throw here would make the bus drop the HUD from this event, and it would stop following the power.
    engine::Debug::LogError("cannot find AttrPrefab prefab");
  } else {
    setSceneDepth(common->gameObject(), attr_depth);
    common->InitData(data);
    ToastManager::Instance().ShowAttrChange(common);
  }
  // Also updated when the prefab was missing, so the next difference is measured from the latest
  // power and not from an old one.
  sShownPower = power;
}

// An empty text shows nothing. If the prefab or its component is missing, the error is logged and
// the method returns without throwing.
void BaseUIPanel::onSetJoinAndResonate(const std::string& cont) {
  if (cont.empty()) return;
  JoinAndResonateData data(cont, 2.4f);
  auto* prefab = engine::Resources::Load<engine::GameObject>("panels/JoinAndResonateCommon");
  JoinAndResonateCommon* common = prefab ? engine::Instantiate(prefab)->GetComponent<JoinAndResonateCommon>() : nullptr;
  if (!common) {
    engine::Debug::LogError("cannot find AttrPrefab prefab");
    return;
  }
  setSceneDepth(common->gameObject(), Join_depth);
  common->InitData(data);
  ToastManager::Instance().ShowJoinAndResonate(common);
}

void BaseUIPanel::setSceneDepth(engine::GameObject* scene, int depth) {
  BroadcastManagerBase::setSceneDepth(scene, depth);
}

// One sprite name per character: "42" gives "txt_power_4" and "txt_power_2", or "txt_vip_4" and
// "txt_vip_2" with vip set.
std::vector<std::string> BaseUIPanel::getNames(const std::string& str, bool vip) {
  std::vector<std::string> names;
  names.reserve(str.size());
  for (char c : str) names.push_back(std::string(vip ? "txt_vip_" : "txt_power_") + c);
  return names;
}

UIConfig* BaseUIPanel::get_uiConfig() {
  // Found on first use and kept. If no parent has one the result is null and the next call
  // searches again, so callers must handle null.
  if (!mUIConfig) mUIConfig = gameObject()->GetComponentInParent<UIConfig>(true);
  return mUIConfig.get();
}

// How far the top bar has to move up: its height plus the gap between its position and the padded
// upper edge. With a screen height of 720, a padding of 20 and the bar at 650, that is topHeight +
// 50. Without a config the edge counts as 0.
float BaseUIPanel::offsetTop() {
  UIConfig* config = get_uiConfig();
  const float y = top ? top->transform()->localPosition().y : 0;
  return topHeight + ((config ? config->FixedScreenHeight() - config->PaddingV() : 0) - y);
}

// The counterpart for the bottom bar, given as a positive distance; HandleMessage negates it.
float BaseUIPanel::offsetBottom() {
  UIConfig* config = get_uiConfig();
  const float y = bottom ? bottom->transform()->localPosition().y : 0;
  return bottomHeight + ((config ? config->PaddingV() : 0) + y);
}

bool BaseUIPanel::barsSliding() const {
  for (const engine::GameObject* offset : {topOffset.get(), bottomOffset.get()}) {
    // A tweener on a hidden bar may still be enabled but is not moving anything on screen, so it
    // does not count.
    if (!offset || !offset->activeInHierarchy()) continue;
    if (const auto* slide = offset->GetComponent<TweenerPosition>(); slide && slide->enabled()) return true;
  }
  return false;
}

// A hidden bar is first placed at distance y and then shown, so it does not flash at its final
// position. A bar that is still visible, such as one half way out, turns back from where it is.
void BaseUIPanel::SlideIn(engine::GameObject* bar, engine::GameObject* offset, float y) {
  if (!bar || !offset) return;
  if (!bar->activeSelf()) {
    offset->transform()->set_localPosition({0, y, 0});
    bar->SetActive(true);
  }
  TweenerPosition* tween = TweenerPosition::To(offset, kSlideSeconds, {0, 0, 0});
  // An unfinished SlideOut may have left its callback on the tweener; kept, it would hide the bar
  // as soon as it had slid in.
  tween->onFinish().clear();
}

void BaseUIPanel::SlideOut(engine::GameObject* bar, engine::GameObject* offset, float y) {
  // A bar that is already hidden is left alone, so its offset is not moved a second time.
  if (!bar || !offset || !bar->activeSelf()) return;
  TweenerPosition* tween = TweenerPosition::To(offset, kSlideSeconds, {0, y, 0});
  tween->onFinish().clear();
  // The bar is hidden once the slide has ended, not before, or the movement would not be seen. The
  // offset stays at y, which is why SHOW puts it back to zero.
  tween->onFinish().push_back(engine::Bind(bar, [](engine::GameObject* g) { g->SetActive(false); }));
}

void BaseUIPanel::PulseSilver() { hud::PulseLabel(textSilver.get()); }

void BaseUIPanel::RequireRefreshTili() { Request().PlayerEnergyRefreshTime(); }

void BaseUIPanel::onPressTili(engine::GameObject*, bool state) {
  hud::ShowTiliTip(mTiliTip.get(), textNextTili.get(), state);
}

void BaseUIPanel::onPlayerInfo(engine::GameObject*) { hud::OpenPopup("panels/PlayerInfoPopup", nullptr); }

void BaseUIPanel::onClickTeam(engine::GameObject*) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", 0);
  hud::OpenHeroTeam(bundle);
}

void BaseUIPanel::onClickBag(engine::GameObject*) { hud::OpenPopup("panels/PackPopup", nullptr); }

void BaseUIPanel::OnClickShop(engine::GameObject*) { Request().shopGetInfo(module_shop::SHOP_TYPE_COMMON, 8); }

void BaseUIPanel::onClickArena(engine::GameObject*) {
  hud::OpenScreen("panels/PvpPanel", nullptr);
  // The guide moves on after the arena screen has been asked for.
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

void BaseUIPanel::onClickActivity(engine::GameObject*) { HudServices::features().EnterPalace(0, nullptr); }

void BaseUIPanel::onClickTask(engine::GameObject*) { HudServices::features().ShowTaskPanel(nullptr); }

void BaseUIPanel::onClickDrawcard(engine::GameObject*) {
  // Here the guide moves on before the screen is opened, the other way round from onClickArena.
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  hud::OpenActiveBattle("panels/ActiveBattlePanel", nullptr, true);
}

void BaseUIPanel::onEnterVip(engine::GameObject*) { Request().EnterVIPPage(-9999); }

// Goes through the helper, so a press while the lucky-cat panel is already the current scene sends
// no request.
void BaseUIPanel::onEnterCat(engine::GameObject*) { EnterCatUnlessThere(); }

void BaseUIPanel::onBuyEnergy(engine::GameObject*) { PlayerEnergyData::showAddEnergy(false); }

void BaseUIPanel::onEnterCharge(engine::GameObject*) { Request().EnterChargePage(); }
