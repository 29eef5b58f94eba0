/*
 * Runs the gates, chests and dotted lines of a gate map page. Gates and chests take a server
 * record, derive their look from its status bits, and answer clicks with a popup, a toast, a guide
 * message or an award request. A line works in stages: SetLine stores the curve, Show turns it
 * into points, and Update creates one dot per point as time passes, then reports through
 * onLineDrawn. Both kinds of touchable item hand presses and drags up to the map so that it can
 * still be moved.
 */
#include "campaign/gate_items.h"

#include <cmath>

#include "campaign/prefab_parts.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero_bond.h"
#include "config/tables/npc.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "task/module_task.pb.h"
#include "tween/action/action_player.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_base.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

// The gate and chest values are bits tested with &, and the two sets belong to different status
// fields. A gate status of 5 (1 + 4) is open and new; 13 (1 + 4 + 8) is also beaten and gets no
// new-gate effect. A chest status of 3 (1 + 2) is visible and already opened.
constexpr int kOpen = 1;
constexpr int kNew = 4;
constexpr int kBeaten = 8;
constexpr int kBoxVisible = 1;
constexpr int kBoxOpened = 2;

using campaign_parts::Guiding;

void SetSaturation(uikit::UIWidget* w, bool open) {
  if (w == nullptr) return;
  // The field is written directly, so the widget has to be told about the change afterwards.
  w->saturation = open ? 1.0f : 0.0f;
  w->MarkAsChanged();
}

void ShowIf(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

// Presses and drags on an item reach the map's touch area three levels up.
void PassTouchesUp(engine::GameObject* go, bool dragsInTutorial) {
  auto* listener = uikit::UIEventListener::Get(go);
  engine::Ref<engine::GameObject> self(go);
  // The ancestor is looked up at each event, not when the listener is set, so an item that is
  // moved to another parent later still reaches the right one. If the chain ends before three
  // steps, the event is dropped.
  auto target = [self]() -> engine::GameObject* {
    engine::Transform* t = self ? self->transform() : nullptr;
    for (int i = 0; i < 3 && t; ++i) t = t->parent();
    return t ? t->gameObject() : nullptr;
  };
  listener->onPress = [target](engine::GameObject*, bool pressed) {
    if (engine::GameObject* up = target()) up->SendMessage("OnPress", pressed);
  };
  listener->onDrag = [target, dragsInTutorial](engine::GameObject*, engine::Vector2 delta) {
    // During a tutorial a gate's drags stop here, while a chest's still go through. Presses are
    // passed on in both cases.
    if (!dragsInTutorial && Guiding()) return;
    if (engine::GameObject* up = target()) up->SendMessage("OnDrag", delta);
  };
}

}  // namespace

namespace gate_effects {
// The holder is returned even when no effect manager is installed. Callers can therefore use it as
// the mark that the effect was requested, and destroy it to end the effect.
engine::GameObject* Show(int effectId, engine::Transform* parent) {
  engine::GameObject* holder = engine::GameObject::Create("effect_" + std::to_string(effectId), parent);
  holder->transform()->set_localScale(engine::Vector3::one());
  if (ActionPlayer::effect_manager)
    ActionPlayer::effect_manager->ShowSceneEffect(effectId, holder->transform(), engine::Vector3::zero(),
                                                  engine::Vector3::zero());
  return holder;
}
}  // namespace gate_effects

// ---- GateItem

GateItem::GateItem(const GateItem& o)
    : engine::Behaviour(o),
      mSmallGateIcon(o.mSmallGateIcon),
      mBigGateIconGo(o.mBigGateIconGo),
      mOrientationCircle(o.mOrientationCircle),
      mOrientationIcon(o.mOrientationIcon),
      _battleName(o._battleName),
      _battleLockLabel(o._battleLockLabel),
      boss_scale(o.boss_scale),
      mini_scale(o.mini_scale),
      mScale(o.mScale) {}

void GateItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mSmallGateIcon);
  v.Visit(mBigGateIconGo);
  v.Visit(mOrientationCircle);
  v.Visit(mOrientationIcon);
  v.Visit(_battleName);
  v.Visit(_battleLockLabel);
  v.Visit(mNpcCard);
  v.Visit(mGateEffect);
}

void GateItem::Init() {
  // The handler is assigned, not added, so running Init again on each SetData does not make one
  // click fire twice.
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &GateItem::OnEnterBattle);
  PassTouchesUp(gameObject(), false);
}

// The order matters: the record and boss id are stored first, then the lock state, because
// InitGate colours the icons by mIsUnLock and SetStars reads both the record and the boss id.
void GateItem::SetData(const module_battle::PBBattleInfo& battle, int bossId) {
  battleData = battle;
  hasBattle = true;
  Init();
  ClearEffect();
  // A boss id of -1 means "not given" and keeps the id the gate already has.
  if (bossId != -1) mBossId = bossId;
  ButtonBase::Creat(gameObject(), "gatemap_" + std::to_string(battle.id()));
  mIsUnLock = (battle.status() & kOpen) != 0;
  InitGate(bossId);
  BattleConfig* battles = ConfigTable<BattleConfig>();
  if (const BattleConfigData* row = battles ? battles->getBattleConfigData(battle.id()) : nullptr) {
    if (_battleName) _battleName->set_text(row->battleName);
  }
  if (_battleLockLabel)
    _battleLockLabel->set_text(LanguageUtil::Get("Pvp_Lock_Level", {battle.open_level()}));
  SetStars(battle.star());
  PlayUnlockAni();
}

// Works from mBossId, not from the parameter, so a call with -1 still builds a known boss gate. An
// id of 1 or more makes a boss gate.
void GateItem::InitGate(int /*bossId*/) {
  // SetData can run repeatedly on one gate; without this the old boss card would stay under the
  // new one.
  if (mNpcCard) engine::Object::Destroy(mNpcCard->gameObject());
  mNpcCard = nullptr;
  engine::Transform* node = transform()->Find("Node");
  const bool boss = mBossId >= 1;
  mScale = boss ? boss_scale : mini_scale;
  if (node) node->set_localScale(engine::Vector3(mScale, mScale, mScale));
  // The collider sits on the gate itself, outside the scaled node, so it needs the scale applied
  // separately: at 0.9 it is 90 by 144, at 0.75 it is 75 by 120.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->size = engine::Vector3(100, 160, 1) * mScale;
  if (mSmallGateIcon) mSmallGateIcon->gameObject()->SetActive(!boss);
  if (mBigGateIconGo) mBigGateIconGo->SetActive(boss);
  if (!boss) {
    SetSaturation(mSmallGateIcon.get(), mIsUnLock);
  } else {
    if (mBigGateIconGo) {
      // If no card can be created, the boss gate stays without one and mNpcCard remains null,
      // which the later saturation calls check for.
      if (HeroCard* card = CardCreater::CreateHeroCard(mBossId, true, true)) {
        card->transform()->SetParent(mBigGateIconGo->transform(), false);
        card->transform()->set_localPosition(engine::Vector3::zero());
        card->transform()->set_localRotation(engine::Quaternion::identity());
        card->transform()->set_localScale(engine::Vector3::one());
        UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
        card->setSaturation(mIsUnLock ? 1.0f : 0.0f);
        mNpcCard = card;
      }
    }
    SetSaturation(mOrientationCircle.get(), mIsUnLock);
    SetSaturation(mOrientationIcon.get(), mIsUnLock);
    NPCHeroConfig* npcs = ConfigTable<NPCHeroConfig>();
    if (const NPCHeroConfigData* npc = npcs ? npcs->getNPCHeroConfigData(mBossId) : nullptr) {
      if (mOrientationCircle)
        mOrientationCircle->set_color(GetCardColor::GetCardColorByType(static_cast<GetCardColor::ColorType>(npc->color)));
      HeroOrientationConfig* orientations = ConfigTable<HeroOrientationConfig>();
      if (const HeroOrientationConfigData* o =
              orientations ? orientations->getHeroOrientationConfigData(npc->orientationId) : nullptr) {
        if (mOrientationIcon) {
          mOrientationIcon->set_spriteName(o->orientationIcon);
          mOrientationIcon->MakePixelPerfect();
        }
      }
    }
  }
  // The inverse scale cancels the node's for a name placed under it, so names read equally large
  // on both kinds of gate: 0.75 * (1 / 0.75) = 1.
  if (_battleName && _battleName->transform()->parent())
    _battleName->transform()->parent()->set_localScale(engine::Vector3::one() * (1.0f / mScale));
}

// The argument is a count, not an index: 2 shows bigStar0 and bigStar1 and hides bigStar2. The
// empty slots stay shown and just lose their colour on a locked gate.
void GateItem::SetStars(int index) {
  const bool elite = PlayerFbData::getBattleTypeByBattleId(battleData.id()) == BattleType::Elite;
  // The attempts counter appears on boss gates of elite battles; other gates hide it.
  SetTimesView(mBossId >= 1 && elite);
  for (int i = 0; i < 3; ++i) {
    ShowIf(transform()->Find("Node/Star/bigStar" + std::to_string(i)), i < index);
    if (engine::Transform* slot = transform()->Find("Node/Star/e_bigStar" + std::to_string(i)))
      SetSaturation(slot->GetComponent<uikit::UIWidget>(), mIsUnLock);
  }
}

void GateItem::SetTimesView(bool visible) {
  engine::Transform* count = transform()->Find("Node/BigIconGo/Count");
  if (!count) return;
  count->gameObject()->SetActive(visible);
  if (!visible) return;
  // Shows the attempts left over the basic number, for example "2/3".
  if (engine::Transform* label = count->Find("label"))
    if (auto* text = label->GetComponent<uikit::UILabel>())
      text->set_text(std::to_string(battleData.left_num()) + "/" + std::to_string(battleData.basic_num()));
}

// Takes over the record and the stars. The lock state, icon colours and lock label keep their old
// values until PlayUnlockAni or SetData runs.
void GateItem::RefreshData(const module_battle::PBBattleInfo& battle) {
  ClearEffect();
  battleData = battle;
  hasBattle = true;
  SetStars(battle.star());
}

// The new-gate effect stays as long as the stored record has no star.
void GateItem::ClearEffect() {
  if (mGateEffect && battleData.star() > 0) {
    engine::Object::Destroy(mGateEffect.get());
    mGateEffect = nullptr;
  }
}

void GateItem::PlayUnlockAni() {
  const int status = battleData.status();
  // The check for an existing effect lets this method run repeatedly without stacking a second
  // one.
  if ((status & kOpen) && (status & kNew) && !(status & kBeaten) && !mGateEffect) {
    const bool boss = mBossId >= 1;
    if (engine::Transform* holder = transform()->Find(boss ? "Node/BigIconGo" : "Node/SmallIconGo"))
      mGateEffect = gate_effects::Show(boss ? gate_effects::kNewBossGate : gate_effects::kNewGate, holder);
  }
  // The lock state is worked out again from the stored record, so this method also brings a gate
  // up to date after RefreshData.
  mIsUnLock = (status & kOpen) != 0;
  // The level hint is for players whose level is too low. With an open level of 30 it shows at
  // level 25; a gate still locked at level 30 hides it, as the level is then not the reason.
  if (_battleLockLabel && _battleLockLabel->transform()->parent())
    _battleLockLabel->transform()->parent()->gameObject()->SetActive(
        !mIsUnLock && PlayerData::Instance().level < battleData.open_level());
  if (mNpcCard) mNpcCard->setSaturation(mIsUnLock ? 1.0f : 0.0f);
  SetSaturation(mSmallGateIcon.get(), mIsUnLock);
  // This also activates the gate, so SetData ends with the gate shown.
  gameObject()->SetActive(true);
}

void GateItem::OnEnterBattle(engine::GameObject*) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/dj_anniu");
  if (mIsUnLock) {
    if (!hasBattle) return;
    // A negative status such as -1 has its lowest bit set and so passes the open test; this check
    // catches it.
    if (battleData.status() < 0) {
      engine::Debug::LogError("this gate did not open!!!");
      return;
    }
    MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("gateType", mBossId);
    // The popup gets its own copy of the record held in the player's data, which may be newer than
    // the one stored on this gate. If none is found, the bundle carries no battle.
    if (const module_battle::PBBattleInfo* current =
            PlayerData::Instance().playerFbData.getBattleInfoByBattleId(battleData.id()))
      bundle->setValue("battle", std::make_shared<module_battle::PBBattleInfo>(*current));
    hud::OpenPopup("panels/GateInfoPopup", bundle);
    return;
  }
  ToastKey("BattleLockTip");
}

// ---- GateBoxItem

void GateBoxItem::Start() {
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &GateBoxItem::OnGetGateBox);
  PassTouchesUp(gameObject(), true);
}

void GateBoxItem::SetData(const module_battle::PBStageBox& boxData) {
  mBoxData = std::make_shared<module_battle::PBStageBox>(boxData);
  InitData();
}

void GateBoxItem::InitData() {
  if (!mBoxData) return;
  visible = (mBoxData->status() & kBoxVisible) != 0;
  opened = (mBoxData->status() & kBoxOpened) != 0;
  if (mBox) mBox->set_spriteName(opened ? "icon_baoxiang_gold_open" : "icon_baoxiang_gold");
  // A chest that is hidden or already opened loses its glow, and no guide message goes out for it.
  if (!visible || opened) {
    if (boxEffect) engine::Object::Destroy(boxEffect.get());
    boxEffect = nullptr;
    return;
  }
  // The glow is created once, but the guide trigger is sent each time data arrives while the chest
  // can be opened.
  if (!boxEffect) boxEffect = gate_effects::Show(gate_effects::kBoxCanOpen, transform());
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("trigger", static_cast<int>(eGuideTrigger::stage_box_award_avaliable));
  bundle->setValue("stage_box", mBoxData->stage_box_id());
  MsgManager::Instance().SendMsg(MsgID::GUIDE_TRIGGER, bundle);
}

void GateBoxItem::OnGetGateBox(engine::GameObject*) {
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  if (!mBoxData) return;
  if (!visible || opened) {
    // A chest that cannot be opened now shows its contents instead. It is marked as collected just
    // when it is both visible and opened.
    PreviewAward(mBoxData->has_drop_info() ? &mBoxData->drop_info() : nullptr, false, visible && opened);
    return;
  }
  // The first opening creates the effect holder; later ones switch the same holder on again.
  if (_openEff) {
    _openEff->SetActive(true);
  } else {
    _openEff = gate_effects::Show(gate_effects::kBoxOpening, transform());
  }
  // The chest's flags do not change here. They follow the status of the next record given to
  // SetData.
  NetManager::Instance().GameRequest().GetGateBoxAward(mBoxData->stage_box_id());
}

void GateBoxItem::PreviewAward(const module_drop::PBDropList* data, bool isStar, bool isGotten) {
  // A record without drop information opens no popup.
  if (data == nullptr) return;
  auto award = std::make_shared<module_task::PBTaskActiveAward>();
  *award->mutable_drop_list() = *data;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("award", award);
  bundle->setValue("talk", LanguageUtil::Get(isStar ? "StageStarAwardTalk" : "StageBoxAwardTalk"));
  if (isGotten) bundle->setValue("gotten", true);
  hud::OpenPopup("panels/TaskActiveAwardPopup", bundle);
}

// ---- BigMapLine

void BigMapLine::SetLine(int steps, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3) {
  mTotalSteps = steps;
  mBezier = Bezier(p0, p1, p2, p3);
  // The two inner control values are kept beside the curve because onDraw uses them as the
  // directions of the first and last dot.
  b1 = p1;
  b2 = p2;
  mDrawMode = DrawMode::SpecifiedSteps;
}

void BigMapLine::SetLine(float distance, float offset, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                         engine::Vector3 p3) {
  mDistance = distance;
  mOffset = offset;
  mBezier = Bezier(p0, p1, p2, p3);
  b1 = p1;
  b2 = p2;
  mDrawMode = DrawMode::SameDistance;
}

// Places dots at roughly equal distances by halving the curve's parameter range until a point lies
// within mOffset of the wanted distance from the previous dot. This relies on the distance growing
// with the parameter. For distance 20 and tolerance 1, on a straight, evenly run curve 100 long,
// it tries 0.5, 0.25, 0.125, 0.1875, 0.21875 and accepts 0.203125, which is 20.3 away.
bool BigMapLine::FindEqualSpacing() {
  engine::Vector3 prev = mBezier.getPointAt(0);
  const engine::Vector3 end = mBezier.getPointAt(1);
  std::vector<engine::Vector3> path{prev};
  bool ok = true;
  // With a tolerance this large, a point at distance zero would be accepted and the search would
  // stop moving forward.
  if (mDistance <= mOffset) {
    // No spacing can end the search: the path is just its two ends.
    engine::Debug::LogError("big map line: spacing " + std::to_string(mDistance) + " is not above its tolerance " +
                            std::to_string(mOffset));
    path.push_back(end);
    ok = false;
  } else {
    float lo = 0;
    while (true) {
      float hi = 1;
      float mid = 0;
      bool found = false;
      for (int n = 0; n < kMaxHalvings; ++n) {
        mid = (lo + hi) * 0.5f;
        const float d = engine::Vector3::Distance(mBezier.getPointAt(mid), prev);
        if (d < mDistance - mOffset) {
          lo = mid;
        } else if (d > mDistance + mOffset) {
          hi = mid;
        } else {
          found = true;
          break;
        }
      }
      if (!found) {
        // Keep the dots found so far rather than failing the whole page.
        engine::Debug::LogError("big map line path not found.    lbound : " + std::to_string(lo) +
                                "    ubound : " + std::to_string(hi));
        ok = false;
        break;
      }
      prev = mBezier.getPointAt(mid);
      path.push_back(prev);
      // The next search starts at the dot just placed, so the path does not turn back.
      lo = mid;
      // Ends when the curve's end is closer than the smallest accepted spacing, 19 in the example
      // above. The end itself is not added, so the last dot may fall short of it.
      if (engine::Vector3::Distance(prev, end) < mDistance - mOffset) break;
    }
  }
  mPath = std::move(path);
  mTotalSteps = static_cast<int>(mPath.size());
  return ok;
}

bool BigMapLine::Show(float delay, float interval) {
  // A second Show, or one before SetLine, changes nothing and still returns true.
  if (mObjectsShown || mDrawMode == DrawMode::Undefined) return true;
  bool ok = true;
  if (mDrawMode == DrawMode::SpecifiedSteps) {
    mPath.clear();
    // Five steps sample the curve at 0, 0.25, 0.5, 0.75 and 1. A single step uses 0, which avoids
    // a division by zero.
    for (int i = 0; i < mTotalSteps; ++i)
      mPath.push_back(mBezier.getPointAt(mTotalSteps > 1 ? static_cast<float>(i) / static_cast<float>(mTotalSteps - 1) : 0));
  } else {
    ok = FindEqualSpacing();
  }
  mObjects.clear();
  mObjectsShown = true;
  mStep = 0;
  // No dot is made here: even with no delay the first one waits for the next Update.
  mTimeCount = delay;
  mInterval = interval;
  mIsTweening = true;
  return ok;
}

void BigMapLine::Update() {
  if (!mIsTweening) return;
  mTimeCount -= engine::Time::deltaTime();
  // Time left over is carried on, so slow frames catch up. From a count of -0.25 with an interval
  // of 0.1, three dots are drawn and 0.05 remains. An interval of 0 draws all remaining dots in
  // one frame.
  while (mTimeCount <= 0) {
    if (onDraw()) {
      mTimeCount += mInterval;
      continue;
    }
    // The flag is cleared and the delegate copied before the call, so the callback sees a finished
    // line and may replace onLineDrawn while it runs.
    mIsTweening = false;
    LineDrawnDelegate done = onLineDrawn;
    if (done) done(this);
    return;
  }
}

// Returns false when there is nothing left to draw, which is how Update learns that the line is
// finished. A missing dot prefab ends the line in the same way, with no dots.
bool BigMapLine::onDraw() {
  if (mTotalSteps <= 0 || mStep < 0 || mStep >= mTotalSteps || !LineItemPrefab) return false;
  engine::GameObject* tpl = LineItemPrefab->gameObject();
  engine::GameObject* dot = engine::Instantiate(tpl);
  const engine::Vector3 s = tpl->transform()->localScale();
  const engine::Vector3 pos = mPath[static_cast<size_t>(mStep)];
  engine::Quaternion rotation = engine::Quaternion::identity();
  if (LineItemPrefab->direction) {
    auto at = [this](int i) { return mPath[static_cast<size_t>(i)]; };
    const int last = mTotalSteps - 1;
    engine::Vector3 dir;
    // The last dot is tested first, so a path of one point ends up here and the branch that reads
    // at(1) has at least two points. Middle dots take the direction between their two neighbours.
    if (mStep == last) {
      dir = b2.magnitude() > 0 ? b2 : (last > 0 ? at(last) - at(last - 1) : engine::Vector3::up());
    } else if (mStep > 0) {
      dir = at(mStep + 1) - at(mStep - 1);
    } else {
      dir = b1.magnitude() > 0 ? b1 : at(1) - at(0);
    }
    rotation = engine::Quaternion::FromToRotation(engine::Vector3::up(), dir);
  }
  dot->SetActive(true);
  dot->transform()->SetParent(transform(), false);
  // The local values are set after the parent, so they count relative to the line.
  dot->transform()->set_localScale(s);
  dot->transform()->set_localPosition(pos);
  dot->transform()->set_localRotation(rotation);
  // Dots drawn one by one pop in: for a prefab scale of 0.5 the dot goes from 1 to 0.65 in 0.2
  // seconds, then to 0.5 in 0.1. With no interval they appear at the prefab's scale.
  if (mInterval > 0) {
    dot->transform()->set_localScale(engine::Vector3::one());
    uikit::TweenScale* pop = uikit::TweenScale::Begin(dot, 0.2f, s * 1.3f);
    pop->from = engine::Vector3::one();
    pop->onFinished.clear();
    uikit::EventDelegate::Add(
        pop->onFinished, engine::Bind(dot, [s](engine::GameObject* d) { uikit::TweenScale::Begin(d, 0.1f, s); }), true);
  }
  mObjects.emplace_back(dot);
  ++mStep;
  return true;
}
