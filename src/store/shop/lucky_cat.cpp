/*
 * Runs a screen on which the player spends gold for money, with a 3D cat whose hand can be dragged
 * down to buy. The buttons and the drag all end in Buy, which holds back the role's number updates
 * and sends the request. The reply schedules the rising amounts and crit banners and starts the
 * cat's draw clip, which leads to its reward clip. The end of that clip calls back into the panel,
 * which lets the held updates go. Counts and prices come from the shared LuckyCatInfo, which must
 * be refreshed before the panel redraws from it.
 */
#include "store/shop/lucky_cat.h"

#include <algorithm>
#include <cstdlib>

#include "core/language_util.h"
#include "core/life_circle_callback.h"
#include "core/msg_id.h"
#include "core/res.h"
#include "core/time_util.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "hero/hero_3d_scene.h"
#include "hud/base_top_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "shop/module_shop.pb.h"
#include "store/hud_aside.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_event_listener.h"
#include "widgets/render/ui_sprites.h"
#include "world/scene_manager.h"

namespace {

int32_t FirstNum(const module_drop::PBConsume& c) { return c.props_list_size() > 0 ? c.props_list(0).props_num() : 0; }

}  // namespace

// Takes the server's numbers over into the shared info. A null message changes nothing, not even
// IsInit.
void LuckyCatInfo::Refresh(const module_shop::PBMsgMoneyGoodsInfoNotify* netData) {
  if (!netData) return;
  IsInit = true;
  // Only this price keeps its earlier value when the message leaves it out; the others fall back
  // to 0.
  if (netData->multi_consume().props_list_size() > 0) costGold10 = FirstNum(netData->multi_consume());
  costGold = FirstNum(netData->consume());
  obtainMoney = netData->drop_list().props_list_size() > 0 ? netData->drop_list().props_list(0).props_num() : 0;
  // The server sends purchases made, not purchases left: a maximum of 20 with 18 made leaves 2.
  leftLuckyTimes = netData->buy_num_max() - netData->buy_num();
  maxLuckyTimes = netData->buy_num_max();
  nextVip = netData->next_vip_lvl();
  nextLuckyNum = netData->next_vip_max_buy_num();
}

// ---- The cat

LuckyCatController::LuckyCatController(const LuckyCatController& o)
    : engine::Behaviour(o),
      catAnimation(o.catAnimation),
      animStand(o.animStand),
      animChoujiang(o.animChoujiang),
      animJiangli(o.animJiangli),
      catHand(o.catHand) {}

// mParticle and mGesture are visited here although the copy constructor leaves them out: they are
// made at run time and belong to one cat, while the other two come with the prefab.
void LuckyCatController::VisitRefs(engine::RefVisitor& v) {
  v.Visit(catAnimation);
  v.Visit(catHand);
  v.Visit(mParticle);
  v.Visit(mGesture);
}

// Returns null when the prefab cannot be loaded or carries no controller. The panel copes with
// that by timing the draw with a delay of its own.
LuckyCatController* LuckyCatController::Get(engine::Transform* parent, LuckyCatDalagate onLucky,
                                            LuckyCatDalagate onFinish) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!prefab) {
    engine::Debug::LogError(std::string("the lucky cat has no prefab: ") + kPrefab);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab);
  engine::Transform* t = go->transform();
  // The parent is set first and the local pose after it, so the cat stands exactly at the parent's
  // origin whatever pose the prefab was saved with.
  t->SetParent(parent, false);
  t->set_localPosition({0, 0, 0});
  t->set_localEulerAngles({0, 0, 0});
  t->set_localScale({1, 1, 1});
  auto* cat = go->GetComponent<LuckyCatController>();
  if (cat) cat->init(std::move(onLucky), std::move(onFinish));
  return cat;
}

// Wires the cat's two inputs: the hand's gesture, which leads to onLucky, and the ends of the
// clips, which chain animChoujiang to animJiangli and then to onFinish. Without a hand the clips
// are still wired, so the buttons can play the cat.
void LuckyCatController::init(LuckyCatDalagate onLucky, LuckyCatDalagate onFinish) {
  mOnLucky = std::move(onLucky);
  mOnFinish = std::move(onFinish);
  if (catHand) {
    mGesture = UIGesture::Get(catHand->gameObject());
    mGesture->onPress = engine::Bind(this, &LuckyCatController::onPress);
    mGesture->onDrag = engine::Bind(this, &LuckyCatController::onDrag);
  }
  if (!catAnimation) return;
  AnimationEventUtil* events = AnimationEventUtil::Get(catAnimation.get());
  // A prefab without a clip plays without it: its end is never called.
  try {
    events->AddEvent(animChoujiang, -1, engine::Bind(this, &LuckyCatController::onCJFinish));
    events->AddEvent(animJiangli, -1, engine::Bind(this, &LuckyCatController::onJLFinish));
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("the lucky cat misses a clip: ") + e.what());
  }
}

void LuckyCatController::playLucky(int32_t luckyNum) {
  if (catAnimation) catAnimation->CrossFade(animChoujiang, 0.1f);
  // Kept for onCJFinish, which picks its sound by it when the draw clip ends: one purchase has one
  // sound, two or more have another.
  mIsOneTimes = luckyNum < 2;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/zc_mao");
}

// The middle link of the chain: starts the reward clip, whose end leads to onJLFinish, and adds
// the effect and the sound that go with it.
void LuckyCatController::onCJFinish() {
  if (catAnimation) catAnimation->Play(animJiangli);
  Res::Load<engine::GameObject>(kEffect, engine::Bind(this, [](LuckyCatController* self, engine::GameObject* prefab) {
                                  if (!prefab) return;
                                  // An effect left from an earlier draw goes first, so the cat
                                  // carries one at a time and mParticle always names the newest.
                                  if (self->mParticle) engine::Object::Destroy(self->mParticle.get());
                                  engine::GameObject* effect = engine::Instantiate(prefab);
                                  engine::Transform* t = effect->transform();
                                  // The pose is read from the prefab and set again after
                                  // parenting, so the effect keeps its authored offset relative to
                                  // the cat.
                                  const engine::Vector3 pos = prefab->transform()->localPosition();
                                  const engine::Vector3 angles = prefab->transform()->localEulerAngles();
                                  const engine::Vector3 scale = prefab->transform()->localScale();
                                  t->SetParent(self->transform(), false);
                                  t->set_localPosition(pos);
                                  t->set_localEulerAngles(angles);
                                  t->set_localScale(scale);
                                  effect->SetActive(true);
                                  self->mParticle = effect;
                                }));
  if (TweenerDelay* delay = TweenerDelay::Delay(gameObject(), 0.1f)) {
    // Copied now, since a new draw may change mIsOneTimes before the delay of 0.1 s is over.
    const bool one = mIsOneTimes;
    delay->onFinish() = {[one](TweenerBase*) {
      if (AudioManager* audio = AudioManager::Instance())
        audio->PlayOneShortSound(one ? "audio/sound/dl_tongqian" : "audio/sound/zc_shici");
    }};
  }
  if (mParticle) engine::Object::Destroy(mParticle.get(), kParticleLife);
}

// The last link: the cat goes back to its standing clip, and the owner learns that the draw is
// over. For the panel this is what releases the held role updates.
void LuckyCatController::onJLFinish() {
  if (catAnimation) catAnimation->Play(animStand);
  if (mOnFinish.get()) mOnFinish.get()();
}

// Runs for press and release alike, as the flag is not looked at, so every new touch may ask for
// one purchase again.
void LuckyCatController::onPress(engine::GameObject*, bool) { mDispatched = false; }

// A drag is reported many times while the finger moves. The first report that the gesture counts
// as downward buys, and mDispatched swallows the rest until the next press. The direction comes
// from the gesture, not from the delta passed in.
void LuckyCatController::onDrag(engine::GameObject*, engine::Vector2) {
  if (!mGesture || mGesture->direction() != UIGesture::Directions::Down || mDispatched || !mOnLucky.get()) return;
  mDispatched = true;
  mOnLucky.get()();
}

void LuckyCatController::OnDestroy() {
  if (mParticle) engine::Object::Destroy(mParticle.get());
  mParticle = nullptr;
}

// ---- The panel

LuckyCatPanel::LuckyCatPanel(const LuckyCatPanel& o)
    : PanelBase(o), IMsgHandler(o),
      buttonBack(o.buttonBack),
      buttonLucky1(o.buttonLucky1),
      buttonLowVipLucky1(o.buttonLowVipLucky1),
      buttonLucky10(o.buttonLucky10),
      textLowCost1(o.textLowCost1),
      textCost1(o.textCost1),
      textCost10(o.textCost10),
      textButtonLucky10(o.textButtonLucky10),
      textGetMonery(o.textGetMonery),
      textNotify(o.textNotify),
      textNotifyVip(o.textNotifyVip),
      textAddPresent(o.textAddPresent),
      textAddPresent2(o.textAddPresent2),
      textActiveLeftTime(o.textActiveLeftTime),
      textActiveNext(o.textActiveNext),
      textGained(o.textGained),
      wndGetMonery(o.wndGetMonery),
      wndOneTimes(o.wndOneTimes),
      wndTenTimes(o.wndTenTimes),
      wndActiveLeftTime(o.wndActiveLeftTime),
      wndActiveNext(o.wndActiveNext),
      wndMoney(o.wndMoney),
      iconNumber1(o.iconNumber1),
      iconNumber2(o.iconNumber2),
      wndBaoJI(o.wndBaoJI) {}

// The manager may be gone before the panel when the program shuts down, so it is asked for first.
LuckyCatPanel::~LuckyCatPanel() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// A new reference field needs an entry both here and in the copy constructor. mCatController is
// the exception: it is only visited, as each panel gets its own cat in OnSceneLoaded.
void LuckyCatPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(buttonBack);
  v.Visit(buttonLucky1);
  v.Visit(buttonLowVipLucky1);
  v.Visit(buttonLucky10);
  v.Visit(textLowCost1);
  v.Visit(textCost1);
  v.Visit(textCost10);
  v.Visit(textButtonLucky10);
  v.Visit(textGetMonery);
  v.Visit(textNotify);
  v.Visit(textNotifyVip);
  v.Visit(textAddPresent);
  v.Visit(textAddPresent2);
  v.Visit(textActiveLeftTime);
  v.Visit(textActiveNext);
  v.Visit(textGained);
  v.Visit(wndGetMonery);
  v.Visit(wndOneTimes);
  v.Visit(wndTenTimes);
  v.Visit(wndActiveLeftTime);
  v.Visit(wndActiveNext);
  v.Visit(wndMoney);
  v.Visit(iconNumber1);
  v.Visit(iconNumber2);
  v.Visit(wndBaoJI);
  v.Visit(mCatController);
}

void LuckyCatPanel::OnEnable() {
  PanelBase::OnEnable();
  // The cat stands in its own scene: the notification waits until it is in place.
  increaseInitCount();
  SceneManager::ChangeScene(kScene, engine::Bind(this, &LuckyCatPanel::OnSceneLoaded));
}

// Finds a place for the cat: under the 3D hero view if there is one, else under the object named
// kStand, else with no parent at all.
void LuckyCatPanel::OnSceneLoaded() {
  decreaseInitCount();
  engine::Transform* parent = nullptr;
  if (Hero3DScene* view = Hero3DScene::Instance()) {
    // Touches on the 3D view reach the cat's hand by a ray.
    if (view->animationCamera) {
      engine::GameObject* camera = view->animationCamera->gameObject();
      auto* ui = camera->GetComponent<uikit::UICamera>();
      // The camera may already carry the component from an earlier visit, so one is added only
      // when none is there.
      if (!ui) ui = camera->AddComponent<uikit::UICamera>();
      ui->eventType = uikit::UICamera::EventType::World_3D;
    }
    view->HideHero(nullptr, "");
    view->SetFocus(false, false);
    parent = view->transform();
  } else if (engine::GameObject* scene = engine::GameObject::Find(kStand)) {
    parent = scene->transform();
  }
  // The scene is loaded again each time the panel is enabled. Without this a second cat would
  // stand in the place of the first.
  if (mCatController) engine::Object::Destroy(mCatController->gameObject());
  mCatController = LuckyCatController::Get(parent, engine::Bind(this, &LuckyCatPanel::onLucky),
                                           engine::Bind(this, &LuckyCatPanel::onLuckyFinish));
}

void LuckyCatPanel::Start() {
  hud_aside::Enter();
  // Remembers that this panel has entered, so OnDestroy leaves exactly once, and a panel destroyed
  // before its Start does not upset the shared count of screens.
  mHudAside = true;
  PlayerData::Instance().ChangeCatPanel = false;
  uikit::OnClick(buttonBack.get(), this, &LuckyCatPanel::onBackKey);
  for (const auto* one : {&buttonLucky1, &buttonLowVipLucky1})
    uikit::OnClick(one->get(), this, &LuckyCatPanel::onLucky1);
  uikit::OnClick(buttonLucky10.get(), this, &LuckyCatPanel::onLucky10);
  if (auto* top = GetComponentInChildren<BaseTopPopup>(true))
    top->backClickCall = engine::Bind(this, &LuckyCatPanel::onBackKey);
  for (int id : {MsgID::BUY_MONEY_GOODS, MsgID::BUY_MONEY_INFO, MsgID::ON_SERVER_ERROR})
    MsgManager::Instance().AddMsgHandler(id, this);
  // Both are shown only by a purchase: wndBaoJI is switched on for each crit, and wndMoney is a
  // template whose copies are shown while it stays hidden itself.
  if (wndBaoJI) wndBaoJI->SetActive(false);
  if (wndMoney) wndMoney->SetActive(false);
  mTextureId = -1;
  PanelBase::Start();
}

// A missing bundle or one without "info" leaves the panel as it is, to be filled by a later
// BUY_MONEY_INFO message.
void LuckyCatPanel::initialize(const BundlePtr& bundle) {
  auto notify = bundle && bundle->contains("info")
                    ? bundle->getValue<std::shared_ptr<module_shop::PBMsgMoneyGoodsInfoNotify>>("info")
                    : nullptr;
  if (notify) RefreshLuckCatInfo(notify.get());
}

// Counts and prices are read from LuckyCatInfo; only the bonus part comes from `netData`. With
// null the numbers are redrawn and the method stops before the bonus, whose countdown then stands
// still.
void LuckyCatPanel::RefreshLuckCatInfo(const module_shop::PBMsgMoneyGoodsInfoNotify* netData) {
  const LuckyCatInfo& info = LuckyCatInfo::Instance();
  // The size of the big purchase, for its button's text and for onLucky10: 25 left give 10, 3 left
  // give 3.
  luckyTimes = std::min(info.leftLuckyTimes, 10);
  if (wndOneTimes) wndOneTimes->SetActive(true);
  if (wndTenTimes) wndTenTimes->SetActive(false);
  // A level that allows one purchase at most has nothing to buy at once: one button stands alone.
  mLowVip = info.maxLuckyTimes < 2;
  if (buttonLucky1) buttonLucky1->SetActive(!mLowVip);
  if (buttonLucky10) buttonLucky10->SetActive(!mLowVip);
  if (buttonLowVipLucky1) buttonLowVipLucky1->SetActive(mLowVip);
  const std::vector<std::string> counts{std::to_string(info.leftLuckyTimes), std::to_string(info.maxLuckyTimes)};
  // With nothing left the panel hides the amount to be gained and says instead what the next VIP
  // level would allow. A nextVip of 0 stands for no higher level.
  if (info.leftLuckyTimes <= 0) {
    if (textNotify) textNotify->set_text(LanguageUtil::Get("LuckyCat_NotifyNoLeftTimes", counts));
    if (textNotifyVip) {
      textNotifyVip->gameObject()->SetActive(true);
      textNotifyVip->set_text(info.nextVip != 0
                                  ? LanguageUtil::Get("LuckyCat_NotifyVip", {std::to_string(info.nextVip),
                                                                             std::to_string(info.nextLuckyNum)})
                                  : LanguageUtil::Get("LuckyCat_NotifyFullVip"));
    }
    if (wndGetMonery) wndGetMonery->SetActive(false);
  } else {
    if (textNotify) textNotify->set_text(LanguageUtil::Get("LuckyCat_NotifyLeftTimes", counts));
    if (textGetMonery) textGetMonery->set_text(std::to_string(info.obtainMoney));
    if (wndGetMonery) wndGetMonery->SetActive(true);
    if (textNotifyVip) textNotifyVip->gameObject()->SetActive(false);
  }
  if (textButtonLucky10) textButtonLucky10->set_text(LanguageUtil::Get("LuckyCat_LeftTimes", {std::to_string(luckyTimes)}));
  if (textCost10) textCost10->set_text(std::to_string(info.costGold10));
  // The two gold amounts count together and are added in 64 bits, so large balances cannot
  // overflow. A price turns red only when the sum is below it: 100 and 50 against a price of 150
  // stay white.
  const int64_t gold = static_cast<int64_t>(PlayerData::Instance().gold) + PlayerData::Instance().goldVol;
  for (const auto* one : {&textCost1, &textLowCost1}) {
    if (!*one) continue;
    (*one)->set_text(std::to_string(info.costGold));
    (*one)->set_color(gold < info.costGold ? engine::Color::red() : engine::Color::white());
  }
  if (textCost10) textCost10->set_color(gold < info.costGold10 ? engine::Color::red() : engine::Color::white());
  // Cleared before the early returns below, so StepBonus counts down only after a message with a
  // running bonus.
  addPresent_ = false;
  if (!netData) return;
  if (!netData->has_buy_money_add() || netData->buy_money_add().status() == 0) {
    activeClose();
    return;
  }
  const module_shop::PBBuyMoneyAdd& bonus = netData->buy_money_add();
  // A bonus with time left shows its countdown; one with none left shows when the next begins.
  // Exactly one of the two windows is up.
  addPresent_ = bonus.left_time() > 0;
  activeLeftTime_ = static_cast<float>(bonus.left_time());
  const std::string percent = "X" + std::to_string(bonus.add_per()) + "%";
  if (textAddPresent) {
    textAddPresent->gameObject()->SetActive(addPresent_);
    textAddPresent->set_text(percent);
  }
  if (textAddPresent2) textAddPresent2->set_text(percent);
  if (wndActiveLeftTime) wndActiveLeftTime->SetActive(addPresent_);
  if (wndActiveNext) wndActiveNext->SetActive(!addPresent_);
  if (textActiveLeftTime)
    textActiveLeftTime->set_text(LanguageUtil::FormatTime(std::max(0, bonus.left_time()), "{hh}:{mm}:{ss}"));
  // next_time is widened to 64 bits before the step from seconds to milliseconds, as a present-day
  // time in milliseconds does not fit in 32 bits.
  if (textActiveNext)
    textActiveNext->set_text(LanguageUtil::Get(
        "LuckyCat_NextTime",
        {LanguageUtil::FormatTime(TimeUtil::getDateTime(static_cast<int64_t>(bonus.next_time()) * 1000), "{hh}:{mm}")}));
  // The percentage stands beside the silver block, which moves aside for it.
  if (wndGetMonery) wndGetMonery->transform()->set_localPosition({-65, 0, 0});
  if (textAddPresent2) textAddPresent2->gameObject()->SetActive(false);
}

// Undoes the bonus layout: both time windows go, the percentage is emptied, and the money block
// returns from x -65 to the middle.
void LuckyCatPanel::activeClose() {
  if (wndActiveLeftTime) wndActiveLeftTime->SetActive(false);
  if (wndActiveNext) wndActiveNext->SetActive(false);
  if (textAddPresent2) textAddPresent2->gameObject()->SetActive(false);
  if (textAddPresent) textAddPresent->set_text("");
  if (wndGetMonery) wndGetMonery->transform()->set_localPosition({0, 0, 0});
}

void LuckyCatPanel::FixedUpdate() { StepBonus(engine::Time::fixedDeltaTime()); }

// Counts the bonus down between server messages. The remaining time is kept as a float because the
// steps are fractions of a second.
void LuckyCatPanel::StepBonus(float step) {
  if (!addPresent_) return;
  // The request goes out once: clearing addPresent_ stops further steps until the answer reports a
  // bonus with time left.
  if (activeLeftTime_ <= 0) {
    NetManager::Instance().GameRequest().RequestBuyMoneyInfo(false);
    addPresent_ = false;
    return;
  }
  // One fixed step off per fixed update: the countdown runs at the rate of real time.
  activeLeftTime_ -= step;
  // The cast drops the fraction, so the last 0.9 s already show as zero. The last step can take
  // the time slightly below zero, which max keeps off the label.
  if (textActiveLeftTime)
    textActiveLeftTime->set_text(
        LanguageUtil::FormatTime(std::max(0, static_cast<int>(activeLeftTime_)), "{hh}:{mm}:{ss}"));
}

// With no purchase left it asks the server about the VIP privilege for this cat and returns false,
// so no purchase is sent.
bool LuckyCatPanel::checkLucky() {
  if (LuckyCatInfo::Instance().leftLuckyTimes > 0) return true;
  NetManager::Instance().GameRequest().GetVipBuyInfo(module_define::PRIVILEGE_LUCKY_CAT_BUY, 0);
  return false;
}

// The common way of all purchases. `num` is remembered because the reply's handler passes it on to
// playLucky.
void LuckyCatPanel::Buy(int32_t num) {
  if (!checkLucky()) return;
  mPlaying = true;
  mCurLuckyNum = num;
  // Blocked before the request goes out, so that the new balance does not show before the cat has
  // played. mHolding keeps a second purchase during the first from blocking twice, since the end
  // releases only once.
  if (!mHolding) mHolding = MsgManager::Instance().blockMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  NetManager::Instance().GameRequest().BuyMoney(num);
}

void LuckyCatPanel::onLucky1() { Buy(1); }

// Despite the name this buys what the last refresh left in luckyTimes, which is below 10 when
// fewer purchases remain.
void LuckyCatPanel::onLucky10() { Buy(luckyTimes); }

void LuckyCatPanel::onLucky() { Buy(1); }

void LuckyCatPanel::onLuckySuccess() {
  LuckyCatInfo::Instance().leftLuckyTimes -= mCurLuckyNum;
  RefreshLuckCatInfo(nullptr);
}

// Reached from the end of the reward clip, from the delay that replaces a missing cat, and from a
// server error. A repeated call does no harm, as mHolding lets the block be released only once.
void LuckyCatPanel::onLuckyFinish() {
  mPlaying = false;
  if (mHolding) MsgManager::Instance().releaseBlockMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  mHolding = false;
}

// One sprite name per decimal digit, most significant first: 305 gives bao_3, bao_0, bao_5. Zero
// gives no sprites, and a sign is dropped; the value is widened first because the lowest 32-bit
// number has no positive counterpart.
std::vector<std::string> LuckyCatPanel::getSpritesNamebyPower(int32_t money) {
  std::vector<std::string> names;
  if (money == 0) return names;
  for (char digit : std::to_string(std::abs(static_cast<int64_t>(money)))) names.push_back(std::string("bao_") + digit);
  return names;
}

// Schedules one rising amount for each money drop, 0.4 s apart, with a banner 0.1 s after those
// with a crit of 2 or more. mRises and mBanners record what was scheduled for this reply.
void LuckyCatPanel::playGetMoney() {
  mRises.clear();
  mBanners.clear();
  // Chosen so that up to six money drops end together at 2.5 s: one starts from 2.1 and shows at
  // 2.5, six start from 0.1. Ten start from 0 and run from 0.4 to 4.0 s.
  float t = std::max(0.0f, 2.5f - 0.4f * static_cast<float>(mDropList.size()));
  int64_t total = 0;
  for (size_t i = 0; i < mDropList.size(); ++i) {
    // Drops of other types take no time slot, but they still count in the start time and keep
    // their place in the crit list, which is matched by index.
    if (mDropList[i].props_type() != 1) continue;
    t += 0.4f;
    const int32_t crit = i < mBaoJiList.size() ? mBaoJiList[i] : 1;
    mRises.push_back({mDropList[i].props_num(), t, crit});
    PlayShowMoney(mDropList[i].props_num(), t, 0.8f);
    if (crit >= 2) PlayBaoJi(crit, t + 0.1f, 0.8f);
    total += mDropList[i].props_num();
  }
  if (textGained) textGained->set_text(LanguageUtil::Get("Common_Multiply", {std::to_string(total)}));
}

namespace {

// Runs `fn` after `seconds` on `go`'s clock (at once for no delay).
void After(engine::GameObject* go, float seconds, std::function<void()> fn) {
  TweenerDelay* delay = go ? TweenerDelay::Delay(go, seconds) : nullptr;
  if (!delay) {
    fn();
    return;
  }
  // The finished delay goes back to the object's idle instances.
  delay->onFinish().emplace_back([fn = std::move(fn)](TweenerBase*) { fn(); });
}

}  // namespace

// Each amount gets its own copy of the template, because it is shown for 0.8 s while the next
// follows after 0.4 s, so two are in view at once.
void LuckyCatPanel::PlayShowMoney(int32_t money, float delayTime, float showTime) {
  if (!wndMoney) return;
  engine::Transform* tpl = wndMoney->transform();
  engine::GameObject* copy = engine::Instantiate(wndMoney.get());
  copy->SetActive(false);
  engine::Transform* t = copy->transform();
  t->SetParent(tpl->parent(), false);
  t->set_localPosition(tpl->localPosition());
  t->set_localRotation(tpl->localRotation());
  t->set_localScale(tpl->localScale());
  // The callbacks hold this reference and test it when they run, since the copy may have been
  // destroyed by then, for example with the panel.
  engine::Ref<engine::GameObject> shown(copy);
  After(gameObject(), delayTime, [shown, money, showTime] {
    if (!shown) return;
    shown->SetActive(true);
    if (auto* digits = shown->GetComponentInChildren<UISprites>(true)) digits->set_spriteNames(getSpritesNamebyPower(money));
    // A template that also says the amount in words (for a reader without the digit art).
    if (auto* words = shown->GetComponentInChildren<uikit::UILabel>(true)) words->set_text("+" + std::to_string(money));
    playMoveUpAinm(shown.get(), showTime);
  });
  // Both delays run on the panel's object, as the copy is inactive until the first one fires. An
  // amount due at 2.5 s is taken away at 3.3 s.
  After(gameObject(), delayTime + showTime, [shown] {
    if (!shown) return;
    shown->SetActive(false);
    engine::Object::Destroy(shown.get());
  });
}

void LuckyCatPanel::playMoveUpAinm(engine::GameObject* obj, float showTime) {
  if (!obj) return;
  engine::Transform* t = obj->transform();
  // The resting place is read before the object is lowered by 150, as it is the tween's goal.
  const engine::Vector3 rest = t->localPosition();
  t->set_localPosition(rest - engine::Vector3{0, 150, 0});
  TweenerPosition::To(obj, showTime, rest);
}

// Unlike the amounts, all crits share one banner, so its digits are set only when its turn comes;
// the crit travels there in the callback.
void LuckyCatPanel::PlayBaoJi(int32_t crit, float delayTime, float showTime) {
  mBanners.push_back({crit, delayTime});
  After(gameObject(), delayTime,
        engine::Bind(this, [crit, showTime](LuckyCatPanel* self) { self->onPlayBaoJi(crit, showTime); }));
}

void LuckyCatPanel::onPlayBaoJi(int32_t crit, float showTime) {
  if (iconNumber1) {
    // The two sprites hold tens and units: 12 shows bao_1 and bao_2, while 7 hides the tens and
    // shows bao_7.
    iconNumber1->set_spriteName("bao_" + std::to_string(crit / 10));
    iconNumber1->gameObject()->SetActive(crit > 9);
  }
  if (iconNumber2) iconNumber2->set_spriteName("bao_" + std::to_string(crit % 10));
  if (wndBaoJI) {
    wndBaoJI->SetActive(true);
    playScaleAinm(wndBaoJI.get(), showTime, engine::Bind(wndBaoJI.get(), [](engine::GameObject* g) { g->SetActive(false); }));
  }
  engine::Debug::Log("luckycat crit:" + std::to_string(crit));
}

void LuckyCatPanel::playScaleAinm(engine::GameObject* obj, float showTime, uikit::EventDelegate::Callback callback) {
  if (!obj) return;
  // The full scale has to be read before the object is shrunk to 0.3, as the tween grows back to
  // it.
  const engine::Vector3 scale = obj->transform()->localScale();
  obj->transform()->set_localScale({0.3f, 0.3f, 1.0f});
  uikit::TweenScale* tween = uikit::TweenScale::Begin(obj, showTime, scale);
  if (!tween) return;
  tween->method = uikit::UITweener::Method::BounceIn;
  if (callback) uikit::EventDelegate::Add(tween->onFinished, std::move(callback));
}

void LuckyCatPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::ON_SERVER_ERROR:
      // A refused purchase plays nothing: the held role numbers go out now.
      onLuckyFinish();
      break;
    case MsgID::BUY_MONEY_INFO: {
      auto notify = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBMsgMoneyGoodsInfoNotify>>("info") : nullptr;
      if (notify) RefreshLuckCatInfo(notify.get());
      break;
    }
    case MsgID::BUY_MONEY_GOODS: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBMsgBuyMoneyGoodsRes>>("info") : nullptr;
      if (!res) return;
      // Emptied first, so a reply without results does not play the drops of the purchase before.
      mDropList.clear();
      if (res->res_info_size() > 0)
        mDropList.assign(res->res_info(0).drop_list().props_list().begin(), res->res_info(0).drop_list().props_list().end());
      mBaoJiList.assign(res->crit().crit_num().begin(), res->crit().crit_num().end());
      // A short list is only logged: playGetMoney takes a crit of 1 for the drops beyond its end,
      // which shows no banner.
      if (mBaoJiList.size() < mDropList.size())
        engine::Debug::LogError("crit_num <  props_list.Count!! crit num:" + std::to_string(mBaoJiList.size()));
      playGetMoney();
      MsgManager::Instance().SendMsg(MsgID::BASE_GET_MONERY);
      // The purchase has used up some of the day's count, so fresh numbers are asked for; their
      // answer comes back as BUY_MONEY_INFO and redraws the panel.
      NetManager::Instance().GameRequest().RequestBuyMoneyInfo(false);
      // The end of the cat's reward clip ends the play; without a cat, the clips' length does.
      if (mCatController) {
        mCatController->playLucky(mCurLuckyNum);
        break;
      }
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/zc_mao");
      // Stands in for the cat's clips by their combined length, so the role updates are held about
      // as long as with a cat.
      if (TweenerDelay* delay = TweenerDelay::Delay(gameObject(), kDrawClip + kRewardClip)) {
        delay->onFinish().emplace_back(engine::Bind(this, &LuckyCatPanel::onLuckyFinish));
      }
      break;
    }
    default: break;
  }
}

bool LuckyCatPanel::onBackKey() {
  PanelManager::Instance().ChangePanel("panels/ActiveBattlePanel", nullptr);
  return true;
}

void LuckyCatPanel::OnDestroy() {
  if (MsgManager::isInstance()) {
    MsgManager::Instance().RemoveMsgHandler(this);
    // A panel closed in the middle of a draw never sees the clip's end, so the block is released
    // here; otherwise role updates would stay held after the panel is gone.
    if (mHolding) MsgManager::Instance().releaseBlockMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  }
  mHolding = false;
  // The cat stands in the 3D scene and not under the panel, so it does not go with the panel by
  // itself.
  if (mCatController) engine::Object::Destroy(mCatController->gameObject());
  mCatController = nullptr;
  // Balances the Enter in Start. The HUD comes back only if no other full screen of the store is
  // still up.
  if (mHudAside) hud_aside::Leave();
  mHudAside = false;
  PanelBase::OnDestroy();
}
