/*
 * Turns a tap or an automatic release into a super skill queued at the report provider. A tap
 * passes the first battle's slot order and the fight-mode checks, then joins automatic releases in
 * one shared routine that checks morale, marks the card and pushes it. An own card's push also
 * resumes the step that the fight flow has parked. The gates are class-wide, so one reset affects
 * all cards.
 */
#include "battle_view/f_control.h"
#include "battle_view/fight_sounds.h"

#include "battle_view/battle_art.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_tween.h"
#include "battle_view/fight_data.h"
#include "core/msg_manager.h"
#include "engine/box_collider.h"

// The step is moved out and the slot emptied before the call, so a step that parks a new one while
// running does not have it wiped afterwards.
void FBattleControl::ReleaseSuperSkill() {
  IsMoralReleaseGuide = false;
  if (getNectSectionRun) {
    auto run = std::move(getNectSectionRun);
    getNectSectionRun = nullptr;
    run();
  }
}

// A parked step is dropped here without being run.
void FBattleControl::Reset() {
  IsMoralReleaseGuide = false;
  guidedIndex = 0;
  getNectSectionRun = nullptr;
}

void FControl::ResetStatics() {
  firstBattleSkillQuene = {0, 2, 3, 4, 5, 6, 1};
  canIntegrateMoral = false;
  reportProvider = nullptr;
}

void FControl::Awake() {
  const auto& size = BattleArt::Instance().card_collider;
  auto* box = gameObject()->GetOrAddComponent<engine::BoxCollider>();
  box->size = engine::Vector3(size[0], size[1], size[2]);
  // The fight finds a card's control among the card's components before each section: asked once
  // now, with the card built, the engine's per-type answers have their room before the first skill.
  gameObject()->GetComponent<FControl>();
}

// The guide message goes out before any check, so a tap that is then refused still sends it.
void FControl::OnClick() {
  if (BattleServices::guide().IsGuiding()) MsgManager::Instance().SendMsg(GUIDE_COMPLETE_FANGJINENG);
  auto* view = gameObject()->GetComponent<BattleCardBase>();
  if (view == nullptr) return;
  FCard* card = FCardRegistry::getCardHeroByIndex(view->index);
  if (card == nullptr || card->hero_square < 0) return;
  FightData& data = FightData::Instance();
  if (data.fightType == FightData::BattleType::FirstBattle && data.decId == specialDecid) {
    if (data.loop < 2) return;
    if (!firstBattleSkillQuene.empty()) {
      // While slots remain in the queue, one enemy with full morale holds back the player's taps.
      for (FCard* enemy : FCardRegistry::getEnemyCards())
        if (enemy->isMoralReady()) return;
      // Slots whose card is missing or dead are dropped from the front, or the order would wait
      // forever on a card that cannot be tapped.
      while (!firstBattleSkillQuene.empty()) {
        FCard* own = FCardRegistry::getSelfCardByPoint(firstBattleSkillQuene.front());
        if (own != nullptr && !own->isDeath) break;
        firstBattleSkillQuene.erase(firstBattleSkillQuene.begin());
      }
      if (!firstBattleSkillQuene.empty()) {
        if (card->square_point != firstBattleSkillQuene.front()) return;
        firstBattleSkillQuene.erase(firstBattleSkillQuene.begin());
      }
    }
  }
  if (data.isBattleReplay || FTween::autoFight || data.fightType == FightData::BattleType::Arena ||
      data.fightType == FightData::BattleType::Plunder)
    return;
  ReleaseSkill(false);
}

namespace {
// Made with the program: the first skill released in a fight names it without allocating.
const std::string& kChargeSound = fight_sounds::kCharge;
}  // namespace

void FControl::ReleaseSkill(bool autoRelease) {
  auto* view = gameObject()->GetComponent<BattleCardBase>();
  if (view == nullptr) return;
  FCard* card = FCardRegistry::getCardHeroByIndex(view->index);
  if (card == nullptr) return;
  if (autoRelease && card->hero_square > 0 && card->square_hero_type == 2) return;
  // isMoralPlaying, set just below, makes a second call on the same card stop here until the flag
  // is cleared.
  if (card->morale() < card->moral_max || card->isMoralPlaying || !canIntegrateMoral) return;
  card->isMoralPlaying = true;
  view->playMoralEffect();
  BattleServices::sound().PlayOneShot(kChargeSound);
  view->setMoralValue(static_cast<float>(card->morale()), BattleArt::Instance().moral_bar_seconds);
  view->IsMoralFull(card->isMoralReady());
  if (reportProvider) reportProvider->pushHeroForSkill(card->hero_square, view->index, autoRelease);
  // An enemy's release, with a negative hero_square, leaves the parked step waiting.
  if (card->hero_square >= 1) FBattleControl::ReleaseSuperSkill();
}
