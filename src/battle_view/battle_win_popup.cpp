/*
 * Fills the win screen of a fight from the bundle it is opened with and runs its timed animation
 * up to the moment it leaves. Start looks up the scene nodes, wires taps and registers for
 * messages; initialize reads the result, fills the drops and heroes and starts the timeline.
 * Tweens and waits that a tap may finish are kept in just4TweenBase and just4UITweener, and endAni
 * records whether the animation runs, was cut short or has settled. The ways out meet in onBack,
 * which runs once per popup and goes through LeaveAfterStory to the fight-end message and the
 * close.
 */
#include "battle_view/battle_win_popup.h"

#include <cmath>
#include <limits>

#include "battle/module_battle.pb.h"
#include "battle_view/battle_result_host.h"
#include "battle_view/battle_result_player.h"
#include "battle_view/battle_services.h"
#include "battle_view/fight_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "tween/action/action_player.h"
#include "tween/tweener/f_timer.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/own_tweens.h"
#include "widgets/controls/ui_label_effect.h"
#include "widgets/controls/ui_sprite_mirror.h"
#include "widgets/lists/grid_list_pipe.h"

namespace {

using FightType = decltype(FightData::fightType);

// The two message ids the popup listens to. Start registers for both and HandleMessage tells them
// apart, so a new id needs a line in each.
constexpr int kServerError = 8;
constexpr int kCloseLevelUpPanel = 1260;
constexpr int kStoryPassBattle = 4;
constexpr const char* kStarScript =
    "Sequence(Repeat(10000,Sequence(Delay(rand*1+1),ScaleTo(0.9,0.9,0.9,0.1),ScaleTo(1.1,1.1,1.1,0.12),"
    "ScaleTo(1,1,1,0.5,easeOutElastic))))";

// Numerical drop ids the strip sums.
enum NumericalId { RoleExp = 1, Silver = 2, Gold = 3, BindGold = 4, HeroSoul = 12, HeroExp = 14, GoldVolume = 16, Guild = 26 };

// Builds a strip entry for a summed numerical drop. Type 1 is the type AggregateWinDrops treats as
// numerical, and the id serves as both the props id and the info id.
module_props::PBPropsInfo MadeUp(int id, int64_t sum) {
  module_props::PBPropsInfo p;
  p.set_props_type(1);
  p.set_props_id(id);
  p.set_props_info_id(id);
  p.set_props_num(static_cast<int32_t>(sum));
  return p;
}

// The name table of the star script's variables, built on first use.
const std::map<std::string, int>& StarVariables() {
  static const std::map<std::string, int> names = {{"x", 0}, {"y", 1}, {"z", 2}};
  return names;
}

// Accepts null, so the result of Find can be passed straight in; a missing node then gives a null
// component, which the callers test.
template <class T>
T* Comp(engine::Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// Splits a drop list into strip entries and experience. Type 1 entries are added up by id: 5 of id
// 3, 3 of id 4 and 2 of id 16 become a single BindGold entry of 10. Experience goes to its own
// totals and never reaches the list.
WinDrops AggregateWinDrops(const module_drop::PBDropList& drops) {
  WinDrops out;
  int64_t silver = 0, gold = 0, soul = 0, guild = 0;
  for (const auto& p : drops.props_list()) {
    if (p.props_type() == 0) continue;
    if (p.props_type() != 1) {
      // Items and other non-numerical entries keep their incoming order and are not merged, so
      // duplicates stay separate.
      out.list.push_back(p);
      continue;
    }
    switch (p.props_id()) {
      case RoleExp: out.roleExp += p.props_num(); break;
      case Silver: silver += p.props_num(); break;
      case Gold:
      case BindGold:
      case GoldVolume: gold += p.props_num(); break;
      case HeroSoul: soul += p.props_num(); break;
      case HeroExp: out.heroExp += p.props_num(); break;
      case Guild: guild += p.props_num(); break;
      // A numerical id without a case has no entry to show and is dropped.
      default: break;
    }
  }
  // Each sum is inserted at the front, so the order here is the reverse of what is shown: gold
  // goes in first and ends up last of the four, giving soul, silver, guild, gold, then the items.
  // Sums of zero or less make no entry.
  const std::pair<int, int64_t> front[] = {{BindGold, gold}, {Guild, guild}, {Silver, silver}, {HeroSoul, soul}};
  for (const auto& [id, sum] : front)
    if (sum > 0) out.list.insert(out.list.begin(), MadeUp(id, sum));
  return out;
}

// A null or disabled tween is left alone, so the callbacks of a tween that has already ended do
// not run a second time.
void FinishUITweener(uikit::UITweener* tween) {
  if (!tween || !tween->enabled()) return;
  tween->set_tweenFactor(1);
  tween->Sample(1, true);
  tween->set_enabled(false);
  // Callbacks run last and so see the tween at its end value and switched off; if one enables the
  // tween again, nothing here turns it back off.
  uikit::EventDelegate::Execute(tween->onFinished);
}

engine::Transform* BattleWinPopup::Find(const char* path) const { return transform()->Find(path); }

// Runs a callback after a delay on the popup's own object. A finishable wait is also kept in
// just4TweenBase, where onEndAni can end it early, and its callback then runs at that moment
// through onFinish.
void BattleWinPopup::Wait(float seconds, std::function<void()> then, bool finishable) {
  auto run = engine::Bind(this, [then = std::move(then)](BattleWinPopup*) {
    if (then) then();
  });
  TweenerDelay* wait = TweenerDelay::Delay(gameObject(), seconds);
  // Without a delay tweener the step runs at once, so what it reveals still appears.
  if (!wait) {
    run();
    return;
  }
  wait->onFinish().push_back([run](TweenerBase*) { run(); });
  if (finishable) just4TweenBase.emplace_back(wait);
}

void BattleWinPopup::Start() {
  FightData::Instance().PassResultArrived();
  mTeamDeadTipLabel = Comp<uikit::UILabel>(Find("Offset/LabelGo/TeamDeadTip"));
  if (engine::Transform* scree = Find("Offset/LabelGo/ScreeGo")) UILabelEffect::LabelBlink(scree->gameObject());
  if (engine::GameObject* effect = BattleResultHost::Get().ShowSceneEffect(3000005, Find("Offset/face_wq_6"))) {
    effect->transform()->set_localScale(engine::Vector3::one());
    engine::Vector3 p = effect->transform()->localPosition();
    effect->transform()->set_localPosition(engine::Vector3(-20, p.y, p.z));
  }
  // The sub panel stays transparent until the last wait in startAnim fades it in.
  if (subPanel) subPanel->set_alpha(0);
  // The star object is a template that SmashStar copies, so it must not show itself. The verdict
  // label waits for its moment in the timeline, and the two arrows are switched by
  // onDropMoveableChange.
  for (engine::GameObject* go : {starPrefab.get(), heroPrefab ? heroPrefab->gameObject() : nullptr,
                                 dropPrefab ? dropPrefab->gameObject() : nullptr,
                                 mTeamDeadTipLabel ? mTeamDeadTipLabel->gameObject() : nullptr, buttonDropNext.get(),
                                 buttonDropPrevious.get()})
    if (go) go->SetActive(false);
  // Up to role level 10 a normal stage offers no second fight. The OK button then moves to the
  // midpoint of the two: with buttons at -120 and 120 it lands at 0.
  if (FightData::Instance().fightType == FightType::Normal && result_player::Level() <= 10 && buttonEnterAgain &&
      buttonOK) {
    buttonEnterAgain->SetActive(false);
    engine::Vector3 ok = buttonOK->transform()->localPosition();
    float x = (ok.x + buttonEnterAgain->transform()->localPosition().x) * 0.5f;
    buttonOK->transform()->set_localPosition(engine::Vector3(x, ok.y, ok.z));
  }
  if (dropCanvas) {
    mGridList = GridListPipe::create(dropCanvas.get(), GridListPipe::eDirection::Horizontal, 25);
    if (mGridList)
      mGridList->onMoveableChange = engine::Bind(this, &BattleWinPopup::onDropMoveableChange);
  }
  using Tap = void (BattleWinPopup::*)(engine::GameObject*);
  // onBack is overloaded, so the cast picks the version that takes the tapped object.
  uikit::OnClick(buttonOK.get(), this, static_cast<Tap>(&BattleWinPopup::onBack));
  uikit::OnClick(buttonDropNext.get(), this, &BattleWinPopup::onDropMoveNext);
  uikit::OnClick(buttonDropPrevious.get(), this, &BattleWinPopup::onDropMovePrevious);
  uikit::OnClick(buttonEnterAgain.get(), this, &BattleWinPopup::onEnterAgain);
  BattleServices::sound().StopMusic();
  BattleServices::sound().PlayOneShot("audio/sound/zd_shengli");
  MsgManager::Instance().AddMsgHandler(kServerError, this);
  MsgManager::Instance().AddMsgHandler(kCloseLevelUpPanel, this);
  if (engine::Transform* mask = Find("mask")) maskGo = mask->gameObject();
  PanelBase::Start();
}

// Connects or disconnects the full-screen tap that drives onEndAni. mMaskTapSet remembers the
// state, so the level-up timer and the level-up message do not both connect it.
void BattleWinPopup::SetMaskTap(bool set) {
  if (!maskGo) return;
  auto* listener = uikit::UIEventListener::Get(maskGo.get());
  mMaskTapSet = set;
  if (!set) {
    listener->onClick = nullptr;
    return;
  }
  listener->onClick = engine::Bind(this, &BattleWinPopup::onEndAni);
}

void BattleWinPopup::initialize(const BundlePtr& bundle) {
  const int active = bundle && bundle->contains("ActiveBattleId") ? bundle->getValue<int>("ActiveBattleId") : 0;
  // Activities 31 and 32 and the guild boss show no stars and no verdict text; SmashStar reads
  // this flag for both.
  isShowFlower = !(active == 31 || active == 32 || (bundle && bundle->getValue<bool>("isGuildBoss")));

  islevelup = BattleResultHost::Get().CheckLevelUp(1.0f, 1.0f);
  // With a level-up pending, both buttons are hidden and the mask ignores taps for 1.5 s. If the
  // level-up panel closes sooner, HandleMessage has already connected the tap and the timer finds
  // nothing to do.
  if (islevelup) {
    SetMaskTap(false);
    if (buttonOK) buttonOK->SetActive(false);
    if (buttonEnterAgain) buttonEnterAgain->SetActive(false);
    FTimer::addTimer(1.5f, engine::Bind(this, [](BattleWinPopup* self) {
      if (!self->mMaskTapSet) self->SetMaskTap(true);
    }));
  } else {
    SetMaskTap(true);
  }

  std::shared_ptr<module_battle::PBMsgPassBattleDrop> drop;
  if (bundle) drop = bundle->getValue<std::shared_ptr<module_battle::PBMsgPassBattleDrop>>("drop");
  if (!drop) {
    engine::Debug::LogError("BattleWinPopup: opened without \"drop\"");
    // An empty message lets the rest of the method run: the battle id is 0, there are no drops and
    // no hero slots are filled.
    drop = std::make_shared<module_battle::PBMsgPassBattleDrop>();
  }
  battleId = drop->battle_id();
  // Counts outside 1..3 show as none: no stars, no role bar.
  const int star = FightData::Instance().Star;
  const int n = star >= 1 && star <= 3 ? star : 0;

  if (auto* title = Comp<uikit::UISprite>(Find("Offset/Title/TittleGo/Root/WordCliping/Title"))) {
    std::string sprite = "txt_shengli";
    // With no stars the key stays empty, so the verdict text is blank, and the title keeps the
    // default sprite, which is the one used for two stars.
    mVerdictKey.clear();
    if (n == 1) mVerdictKey = "BattleWinStar1", sprite = "txt_xiansheng";
    if (n == 2) mVerdictKey = "BattleWinStar2", sprite = "txt_shengli";
    if (n == 3) mVerdictKey = "BattleWinStar3", sprite = "txt_wansheng";
    title->set_spriteName(sprite);
    if (mTeamDeadTipLabel) mTeamDeadTipLabel->set_text(mVerdictKey.empty() ? "" : LanguageUtil::Get(mVerdictKey));
  }

  const auto& battleDrop = drop->battle_drop();
  WinDrops drops;
  if (battleDrop.has_drop_list()) drops = AggregateWinDrops(battleDrop.drop_list());
  mDropList = drops.list;
  if (!mDropList.empty()) {
    std::vector<BattleWinDropItem::ItemData> datas;
    const float w = dropPrefab ? dropPrefab->width : 100;
    for (const auto& p : mDropList) datas.push_back(BattleWinDropItem::ItemData{engine::Vector2(w, w), p, nullptr});
    // The strip fills at 2.2 s, after the animation has settled at 1.9 s, unless a tap finishes
    // this wait earlier. The entries are captured by value because the local list is gone by then.
    Wait(2.2f, [this, datas] {
      if (mGridList && dropPrefab) {
        try {
          mGridList->setList<BattleWinDropItem::ItemData>(dropPrefab.get(), datas, 0);
        } catch (const std::exception& e) {
          // A failure while filling the list is logged and the drag area below is still wired, so
          // the player can leave by tapping it.
          engine::Debug::LogError(std::string("BattleWinPopup: ") + e.what());
        }
      }
      engine::Transform* area = dropCanvas ? dropCanvas->transform()->parent() : nullptr;
      area = area ? area->Find("DropItemsRoot_dragarea") : nullptr;
      if (!area) return;
      engine::Ref<engine::GameObject> areaGo(area->gameObject());
      engine::Ref<BattleWinPopup> self(this);
      auto setTap = [self, areaGo] {
        // the popup or its drag area may be gone after the wait
        if (self && areaGo)
          uikit::OnClick(areaGo.get(), self.get(), [](BattleWinPopup* p, engine::GameObject* go) { p->onBack(go); });
      };
      // A pending level-up holds this way out back for another 1.5 s, as it does for the mask.
      if (islevelup)
        FTimer::addTimer(1.5f, setTap);
      else
        setTap();
    });
  } else if (m_BattleNoDrops) {
    m_BattleNoDrops->SetActive(true);
  }

  // Needs the experience totals, so it comes after the drop list has been summed.
  if (battleDrop.has_drop_detail()) FillHeroes(battleDrop.drop_detail(), drops.roleExp, drops.heroExp);

  startAnim(0.1f, n);

  // The activity line replaces the verdict text. The damage of 32 is read as int64_t and the
  // rounds of 31 as int; another id that carries both keys changes no text here.
  if (bundle && bundle->contains("ActiveRoundOrDamage") && bundle->contains("ActiveBattleId")) {
    if (m_TeamDeadTip) m_TeamDeadTip->gameObject()->SetActive(false);
    if (active == 32) {
      ShowCountLine(LanguageUtil::Get("MoGe_BattleEndLabel_Mid", {std::to_string(bundle->getValue<int64_t>("ActiveRoundOrDamage"))}),
                    "MoGe_BattleEndLabel_Front", "MoGe_BattleEndLabel_Back");
    } else if (active == 31) {
      ShowCountLine(LanguageUtil::Get("QingLiangTai_Round", {std::to_string(bundle->getValue<int>("ActiveRoundOrDamage"))}),
                    "QLT_BattleEndLabel_Front", "QLT_BattleEndLabel_Back");
    }
  } else if (m_HitOrRoundRoot) {
    m_HitOrRoundRoot->SetActive(false);
  }
  if (bundle && bundle->contains("BossDamage")) {
    // The branch above hides this root when there is no activity value, so the boss line has to
    // switch it on again.
    if (m_HitOrRoundRoot) m_HitOrRoundRoot->SetActive(true);
    if (m_TeamDeadTip) m_TeamDeadTip->gameObject()->SetActive(false);
    const std::string damage = std::to_string(bundle->getValue<int64_t>("BossDamage"));
    if (m_HOR_Front) m_HOR_Front->set_text(LanguageUtil::Get("Guild_Boss_Demage_Num"));
    if (m_HOR_Back)
      m_HOR_Back->set_text(bundle->getValue<bool>("isKilledBoss")
                               ? LanguageUtil::Get("Guild_Boss_Demage_Num3")
                               : LanguageUtil::Get("Guild_Boss_Demage_Num2", {result_player::GuildName()}));
    if (m_HitOrRoundLabel) m_HitOrRoundLabel->set_text(LanguageUtil::Get("MoGe_BattleEndLabel_Mid", {damage}));
    // Empty arguments leave the texts just set as they are; the call is made for the placing
    // alone, which needs the final texts to measure.
    ShowCountLine("", "", "");
  }
}

// The number between its two texts; the text before it placed so that the line is centred.
void BattleWinPopup::ShowCountLine(const std::string& number, const std::string& before, const std::string& after) {
  if (!number.empty() && m_HitOrRoundLabel) m_HitOrRoundLabel->set_text(number);
  if (!before.empty() && m_HOR_Front) m_HOR_Front->set_text(LanguageUtil::Get(before));
  if (!after.empty() && m_HOR_Back) m_HOR_Back->set_text(LanguageUtil::Get(after));
  if (m_HOR_Front && m_HitOrRoundLabel) {
    engine::Vector3 p = m_HOR_Front->transform()->localPosition();
    // With a front text 100 wide and a number 60 wide, the front text is put at x = -80. Its y is
    // kept and z is set to 0.
    float w = m_HOR_Front->printedSize().x + m_HitOrRoundLabel->printedSize().x;
    m_HOR_Front->transform()->set_localPosition(engine::Vector3(-w * 0.5f, p.y, 0));
  }
}

// Lays out at most six slots, 92 apart from -230 to 230, as -230, -138, -46, 46, 138 and 230. A
// slot without a hero gets its id and unlock level but no experience or level.
void BattleWinPopup::FillHeroes(const module_drop::PBDropDetail& detail, int64_t roleExp, int64_t heroExp) {
  if (!heroPrefab) return;
  const std::vector<result_player::HeroSlot> slots = result_player::WinSlots(detail);
  for (size_t t = 0; t < slots.size() && t < 6; ++t) {
    const result_player::HeroSlot& slot = slots[t];
    BattleWinHeroItem* item = CopyHeroSlot(heroPrefab.get(), -230.0f + 92.0f * static_cast<float>(t));
    item->set_heroId(slot.heroId);
    item->set_unlockLevel(slot.unlockLevel);
    if (slot.hero) {
      const result_player::ExpBar bar = slot.bar;
      item->setExpBar(bar.val, bar.total);
      // The bar first stands at its old value and scrolls to the new one at 1.45 s. A tap that
      // finishes the wait starts the scroll; it does not skip it. The callback is bound to the
      // item and holds its own copy of the bar values.
      Wait(1.45f, engine::Bind(item, [bar](BattleWinHeroItem* hero) {
        hero->scrollExpBar(bar.toVal, bar.toTotal, bar.circles, 0);
      }));
      // The first slot shows the role's experience, the others the heroes'.
      item->set_expAdd(t == 0 ? roleExp : heroExp);
      item->set_level(slot.level);
    }
    item->onHeroClick = engine::Bind(this, &BattleWinPopup::onHeroClick);
    mHeroItems.emplace_back(item);
  }
}

// Schedules the whole timeline. With a delay of 0.1 s the title opens from 0.1 to 0.5, the glow
// comes at 0.5, the stars at 0.3, 0.6 and 0.9, the experience panel slides from 1.3 to 1.8, and
// the screen settles at 1.9.
void BattleWinPopup::startAnim(float delay, int stars) {
  MoveTitleGo(delay);
  RotateGlow(_moveTittleTime + delay);
  SmashStar(stars, 0);
  if (panelExp) {
    TweenerPositionX* slide = TweenerPositionX::To(panelExp.get(), 0.5f, 0.0f);
    slide->delay = 1.3f;
    slide->set_ease(TweenerBase::Ease::CubicIn);
    just4TweenBase.emplace_back(slide);
  }
  // The end of the animation; a tap does not finish it, it comes in its own time.
  Wait(
      1.9f,
      [this] {
        // The fade is started here and not earlier with a delay. Since endAni becomes 2 in the
        // same step, later taps take the leaving branch and the fade runs its full 0.2 s.
        if (subPanel) {
          uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(subPanel->gameObject(), 0.2f, 1.0f);
          fade->from = 0;
          just4UITweener.emplace_back(fade);
        }
        endAni = 2;
      },
      false);
}

// Drops the title to y 160 and raises it to 280 while the paper and its clip region widen. The
// three share one delay and duration so that they move as one.
void BattleWinPopup::MoveTitleGo(float delay) {
  engine::Transform* title = starPrefab ? starPrefab->transform()->parent() : nullptr;
  if (title) {
    engine::Vector3 p = title->localPosition();
    title->set_localPosition(engine::Vector3(p.x, 160, p.z));
  }
  if (_juanzhou_di)
    if (auto* paper = _juanzhou_di->GetComponent<UISpriteMirror>()) {
      uikit::TweenWidth* open = uikit::TweenWidth::Begin(paper, _moveTittleTime, 280);
      open->delay = delay;
      just4UITweener.emplace_back(open);
    }
  if (_juanzhou_cliping) {
    engine::Vector4 r = _juanzhou_cliping->baseClipRegion();
    TweenPanelClip* reveal = TweenPanelClip::Begin(_juanzhou_cliping->gameObject(), _moveTittleTime,
                                                   engine::Vector4(r.x, r.y, 220, r.w));
    if (reveal) {
      reveal->delay = delay;
      just4UITweener.emplace_back(reveal);
    }
  }
  if (title) {
    TweenerPositionY* rise = TweenerPositionY::To(title->gameObject(), _moveTittleTime, 280.0f);
    rise->delay = delay;
    rise->set_ease(TweenerBase::Ease::BackIn);
    just4TweenBase.emplace_back(rise);
  }
}

void BattleWinPopup::RotateGlow(float duration) {
  Wait(duration, [this] {
    if (faceAni) faceAni->SetActive(true);
  });
}

// Creates the star copies hidden and schedules when each appears. Missing entries in the rotation
// or position lists fall back to angle 0 and a default position, so short lists do not stop the
// stars.
void BattleWinPopup::SmashStar(int stars, float) {
  int made = 0;
  for (int c = 0; c < stars && isShowFlower && starPrefab; ++c) {
    engine::Transform* proto = starPrefab->transform();
    engine::GameObject* star = engine::Instantiate(starPrefab.get(), proto->parent());
    star->transform()->set_localScale(proto->localScale());
    const size_t i = static_cast<size_t>(c);
    star->transform()->set_localEulerAngles(engine::Vector3(0, 0, i < starsRotationZ.size() ? starsRotationZ[i] : 0));
    engine::Vector3 at = i < starsPositions.size() ? starsPositions[i] : engine::Vector3();
    star->transform()->set_localPosition(engine::Vector3(at.x, at.y, -2));
    star->SetActive(false);
    mStars.emplace_back(star);
    ++made;
    ActionPlayer* player = ActionPlayer::Get(star);
    engine::Ref<engine::GameObject> starRef(star);
    // Resolves x, y and z to the star's current position when the script asks. Unknown names, or a
    // star that has gone, give NaN. The reference is captured because the getter is stored beyond
    // this loop.
    player->variableGetterFunction = [starRef](const std::string& name) -> double {
      auto it = StarVariables().find(name);
      if (it == StarVariables().end() || !starRef) return std::numeric_limits<double>::quiet_NaN();
      engine::Vector3 p = starRef->transform()->localPosition();
      return it->second == 0 ? p.x : it->second == 1 ? p.y : p.z;
    };
    try {
      player->playAction(kStarScript, nullptr);
    } catch (const std::exception& e) {
      // A script that fails costs the star its pulse; the wait below still reveals it.
      engine::Debug::LogError(std::string("BattleWinPopup star: ") + e.what());
    }
    Wait(static_cast<float>(c) * 0.3f + 0.3f, [starRef] {
      if (!starRef) return;
      starRef->SetActive(true);
      BattleServices::sound().PlayOneShot("audio/sound/zd_pingjia");
    });
  }
  // The verdict follows the last star: three stars give 0.3 * 3 + 0.6 = 1.5 s, none gives 0.6 s.
  // The role bar depends on the stars won, not on those made, so a guild boss win shows it without
  // any star.
  Wait(0.3f * static_cast<float>(made) + 0.6f, [this, stars] {
    if (isShowFlower && mTeamDeadTipLabel) mTeamDeadTipLabel->gameObject()->SetActive(true);
    if (stars >= 1 && expBar) {
      expBar->gameObject()->SetActive(true);
      const result_player::RoleBar role = result_player::RoleExpBar();
      if (auto* level = Comp<uikit::UILabel>(expBar->transform()->Find("Level")))
        level->set_text(LanguageUtil::Get("RoleLevel", {std::to_string(role.level)}));
      expBar->setValue(role.val, role.total);
    }
  });
}

// Handles a tap on the mask. With endAni at 0 it finishes the animation, at 1 it does nothing, and
// at 2 it leaves or, with a level-up, goes through the extra wait.
void BattleWinPopup::onEndAni(engine::GameObject*) {
  if (endAni == 1) return;
  if (endAni == 0) {
    // Callbacks of finished waits may start more; those are finished too.
    for (size_t i = 0; i < just4TweenBase.size(); ++i) {
      // The loop goes by index and copies the reference because a callback may append to the
      // vector, which can move its elements.
      engine::Ref<TweenerBase> t = just4TweenBase[i];
      if (t && t->enabled() && !t->isFinished) t->Finish();
    }
    for (size_t i = 0; i < just4UITweener.size(); ++i) {
      engine::Ref<uikit::UITweener> t = just4UITweener[i];
      if (t && t->tweenFactor() != 1) FinishUITweener(t.get());
    }
    // Comes after the waits were finished, as finishing the 2.2 s wait is what fills the strip.
    if (mGridList) mGridList->stopAnim = true;
    endAni = 1;
    // Blocks a quick second tap. The unfinished 1.9 s mark also sets 2, so the earlier one wins: a
    // tap at 0.5 s settles at 1.9 s, not 2.0 s, while a tap at 0.2 s settles at 1.7 s.
    FTimer::addTimer(1.5f, engine::Bind(this, [](BattleWinPopup* self) { self->endAni = 2; }));
    return;
  }
  if (!islevelup) {
    onBack(nullptr);
    return;
  }
  // hasWaitLevelUp goes from 0 to 1 on the first settled tap, to 2 after 1.5 s, and a tap then
  // leaves. Taps while it is 1 do nothing.
  if (hasWaitLevelUp == 0) {
    hasWaitLevelUp = 1;
    FTimer::addTimer(1.5f, engine::Bind(this, [](BattleWinPopup* self) { self->hasWaitLevelUp = 2; }));
  } else if (hasWaitLevelUp == 2) {
    onBack(nullptr);
  }
}

void BattleWinPopup::HandleMessage(int msgId, const BundlePtr&) {
  if (msgId == kServerError) {
    // A refused request frees the fight-again button for another try.
    mEnteringAgain = false;
    return;
  }
  if (msgId != kCloseLevelUpPanel) return;
  if (!mMaskTapSet) SetMaskTap(true);
  if (endAni != 2) {
    // The level-up panel closed before the animation settled, so the first settled tap may leave
    // without the extra wait.
    hasWaitLevelUp = 2;
  } else if (hasWaitLevelUp == 0) {
    hasWaitLevelUp = 1;
    FTimer::addTimer(1.5f, engine::Bind(this, [](BattleWinPopup* self) { self->hasWaitLevelUp = 2; }));
  }
}

// Leaves in any animation state, without the waits that hold a tap back. Dropping the references
// afterwards means a later tap has nothing left to finish.
bool BattleWinPopup::onBackKey() {
  onBack(BattleFinishJumpTo::None, nullptr);
  just4TweenBase.clear();
  just4UITweener.clear();
  return true;
}

void BattleWinPopup::onBack(engine::GameObject*) { onBack(BattleFinishJumpTo::None, nullptr); }

void BattleWinPopup::onBack(BattleFinishJumpTo jumpto, const BundlePtr& jump_data) {
  // Leaving runs once: later taps during the story or the close would end the fight again.
  if (mLeft) return;
  mLeft = true;
  const int id = battleId;
  // The exit continues in the callback, so a story that plays delays the fight-end message until
  // it is over. The guide trigger below does not wait for it. From here on the method reads its
  // local id and no member.
  BattleServices::story().TryToTrigger(
      kStoryPassBattle, id,
      engine::Bind(this, [jumpto, jump_data](BattleWinPopup* self) { self->LeaveAfterStory(jumpto, jump_data); }));
  auto b = std::make_shared<Bundle>();
  b->setValue("battleId", id);
  TriggerSender::SendTrigger(eGuideTrigger::COMPLETE_BATTLE, b);
}

void BattleWinPopup::LeaveAfterStory(BattleFinishJumpTo jumpto, const BundlePtr& jump_data) {
  try {
    for (eGuideTrigger t : {eGuideTrigger::EQUIP_ENABLE, eGuideTrigger::JEWEL_ENABLE, eGuideTrigger::XINGWU_ENABLE,
                            eGuideTrigger::equip_evolution_avaliable, eGuideTrigger::hero_soul_drop})
      TriggerSender::SendTrigger(t);
  } catch (const std::exception& e) {
    // A throwing trigger skips the ones after it, but the fight still ends and the popup still
    // closes.
    engine::Debug::LogError(std::string("BattleWinPopup: a tutorial trigger failed: ") + e.what());
  }
  auto b = std::make_shared<Bundle>();
  BattleFinishJumpTo jump = jumpto;
  // This fight type replaces the requested jump with its own, whichever way the player left.
  if (FightData::Instance().fightType == FightType::WhereGo) {
    jump = BattleFinishJumpTo::WhereGo;
    b->setValue("finish", BattleResultHost::Get().WhereGoFinished());
  }
  b->setValue("win", true);
  b->setValue("jump", static_cast<int>(jump));
  if (jump_data) b->setValue("jump_data", jump_data);
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, b);
  PanelManager::Instance().ClosePopup(gameObject(), 0.2f);
}

void BattleWinPopup::onEnterAgain(engine::GameObject*) {
  // Repeated taps send one request until a server error clears the flag.
  if (mEnteringAgain) return;
  mEnteringAgain = true;
  const FightType type = FightData::Instance().fightType;
  if (type == FightType::Active) BattleResultHost::Get().EnterActiveBattle(battleId);
  if (type == FightType::Normal) BattleResultHost::Get().EnterStageBattle(battleId);
}

void BattleWinPopup::onHeroClick(BattleWinHeroItem* item) {
  // Id -2 marks an open slot without a hero; taps on heroes and locked slots are ignored. The team
  // size is passed as the index, so with two heroes the data names index 2, the next place.
  if (!item || item->heroId() != -2) return;
  auto data = std::make_shared<Bundle>();
  data->setValue("Index", result_player::TeamHeroCount());
  onBack(BattleFinishJumpTo::Army, data);
}

void BattleWinPopup::onDropMovePrevious(engine::GameObject*) {
  if (mGridList) mGridList->scrollBy(125, 0.2f);
}

void BattleWinPopup::onDropMoveNext(engine::GameObject*) {
  if (mGridList) mGridList->scrollBy(-125, 0.2f);
}

// Called by the strip when its scroll limits change, so an arrow shows just while there is
// something to scroll to on its side.
void BattleWinPopup::onDropMoveableChange(bool movePrevious, bool moveNext) {
  if (buttonDropPrevious) buttonDropPrevious->SetActive(movePrevious);
  if (buttonDropNext) buttonDropNext->SetActive(moveNext);
}

void BattleWinPopup::OnDestroy() {
  // Undoes the registrations of Start. Asking for the instance first keeps a popup that outlives
  // the manager from calling on it.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Lists the references set from outside by hand; a new one has to be added here to be visited.
// Those found or created at run time, such as maskGo, mGridList and the stars, are not in the
// list.
void BattleWinPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (engine::RefBase* r : std::initializer_list<engine::RefBase*>{
           &_juanzhou_di, &_juanzhou_cliping, &faceAni, &expBar, &buttonOK, &buttonEnterAgain, &subPanel, &heroPrefab,
           &panelExp, &starPrefab, &dropCanvas, &buttonDropNext, &buttonDropPrevious, &dropPrefab, &m_BattleNoDrops,
           &m_HitOrRoundRoot, &m_HitOrRoundLabel, &m_HOR_Front, &m_HOR_Back, &m_TeamDeadTip})
    v.Visit(*r);
}
