#include "battle_view/card_registry.h"

#include <algorithm>

#include "battle_view/battle_res_manager.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_position.h"
#include "battle_view/f_control.h"

namespace {

ResType TypeOf(const FCard& c) {
  ResType t;
  t.type = 0;
  t.index = c.hero_index;
  t.heroId = c.face_change_hero_id > 0 ? c.face_change_hero_id : c.hero_id;
  t.true_hero_id = c.hero_id;
  t.square_point = c.square_point;
  t.square_hero_type = c.square_hero_type;
  t.colorLevel = c.hero_color;
  return t;
}

}  // namespace

void FCardRegistry::addCardHero(std::shared_ptr<FCard> card) {
  if (card) entries_.push_back({std::move(card), nullptr});
}

FCard* FCardRegistry::getCardHeroByIndex(int index) {
  for (auto& e : entries_)
    if (e.card->hero_index == index) return e.card.get();
  return nullptr;
}

BattleCardBase* FCardRegistry::getModel(int index) {
  for (auto& e : entries_)
    if (e.card->hero_index == index) return e.model.get();
  return nullptr;
}

void FCardRegistry::setModel(int index, BattleCardBase* model) {
  for (auto& e : entries_)
    if (e.card->hero_index == index) e.model = model;
}

FCard* FCardRegistry::getSelfCardByPoint(int point) {
  for (auto& e : entries_)
    if (e.card->isSelf() && e.card->square_point == point) return e.card.get();
  return nullptr;
}

std::vector<FCard*> FCardRegistry::getAllCardHeros() {
  std::vector<FCard*> out;
  for (auto& e : entries_) out.push_back(e.card.get());
  return out;
}

std::vector<FCard*> FCardRegistry::getSelfCards() {
  std::vector<FCard*> out;
  for (auto& e : entries_)
    if (e.card->isSelf()) out.push_back(e.card.get());
  return out;
}

std::vector<FCard*> FCardRegistry::getEnemyCards() {
  std::vector<FCard*> out;
  for (auto& e : entries_)
    if (e.card->isEnemy()) out.push_back(e.card.get());
  return out;
}

bool FCardRegistry::AllDie(int side) {
  for (auto& e : entries_) {
    const FCard& c = *e.card;
    if ((side > 0 ? c.isSelf() : c.isEnemy()) && c.square_hero_type != 2 && !c.isDeath) return false;
  }
  return true;
}

bool FCardRegistry::IsEnemyAllDie() { return AllDie(-1); }
bool FCardRegistry::IsSelfAllDie() { return AllDie(1); }

bool FCardRegistry::IsCanReleaseSkill() {
  for (auto& e : entries_)
    if (e.card->isSelf() && !e.card->isDeath && e.card->isMoralReady()) return true;
  return false;
}

void FCardRegistry::ShowSelf(bool show) {
  for (auto& e : entries_)
    if (e.card->isSelf() && e.model) e.model->set_visible(show && !e.card->isDeath);
}

void FCardRegistry::ShowEnemy(bool show) {
  for (auto& e : entries_)
    if (e.card->isEnemy() && e.model) e.model->set_visible(show && !e.card->isDeath);
}

void FCardRegistry::ClearAllStatus() {
  for (auto& e : entries_)
    if (e.model) e.model->stopAllBuff();
}

void FCardRegistry::Clear() {
  for (auto& e : entries_) BattleResManager::Instance().DestroyCard(TypeOf(*e.card));
  entries_.clear();
}

void FCardRegistry::ClearEnemy() {
  std::vector<CardEntry> kept;
  for (auto& e : entries_) {
    if (e.card->isEnemy())
      BattleResManager::Instance().DestroyCard(TypeOf(*e.card));
    else
      kept.push_back(e);
  }
  entries_ = std::move(kept);
}

void FCardRegistry::GuideTrigger() {
  if (FBattleControl::IsMoralReleaseGuide) return;
  for (auto& e : entries_) {
    if (!e.card->isSelf() || e.card->isDeath || !e.card->isMoralReady()) continue;
    if (BattleServices::guide().OfferMoralReleaseGuide(e.card->hero_index)) {
      FBattleControl::IsMoralReleaseGuide = true;
      FBattleControl::guidedIndex = e.card->hero_index;
      return;
    }
  }
}

void FCardRegistry::CreateCard(std::function<void()> complete) {
  std::vector<ResType> types;
  for (auto& e : entries_) types.push_back(TypeOf(*e.card));
  BattleResManager::Instance().Preload(types, [types, complete = std::move(complete)] {
    for (const ResType& t : types) {
      BattleCardBase* view = BattleResManager::Instance().getBattleCard(t);
      FCard* card = getCardHeroByIndex(t.index);
      if (card == nullptr) continue;
      view->hero_square = card->hero_square;
      view->set_position(CardPosition::getHeroPosition(card->isEnemy(), card->square_point, card->square_hero_type,
                                                       card->isBoss));
      view->setBloodValue(static_cast<float>(card->army_count), 0);
      view->setMoralValue(static_cast<float>(card->morale()), 0);
      view->gameObject()->SetActive(true);
      setModel(t.index, view);
    }
    if (complete) complete();
  });
}
