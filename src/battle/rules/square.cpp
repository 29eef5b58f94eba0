/*
 * Builds one side of a fight from its report and answers the questions the other rules ask about
 * it. Init4Square fills the slot array, which owns the heroes; the lookups, loss checks and event
 * walks then read that array and hand out raw pointers that last until the slot is refilled or
 * cleared. Alive means a current army above 0, while hero type 2 gets its own treatment in the
 * loss check and in the client snapshot.
 */
#include "battle/rules/square.h"

#include "fight/module_fight.pb.h"

int CSquare::Init4Square(const module_fight::PBSquareReport& pbReport) {
  for (const module_fight::PBHeroReport& report : pbReport.herolist()) {
    const int slot = report.heroclient().squarepoint();
    if (slot > 6 || slot < 0) return -1;
    auto hero = std::make_unique<CSquareHero>();
    CSquareHero* raw = hero.get();
    // The square owns the hero before InitHero runs. A second hero reported for the same slot
    // destroys the first.
    mSquareHero[slot] = std::move(hero);
    raw->InitHero(report, this);
  }
  // Reached only when every slot was in range, so a refused report leaves both values untouched.
  power = pbReport.power();
  owner_id_ = pbReport.owner_id();
  return 0;
}

int CSquare::GetClientSquarePB(const module_fight::PBSquareReport& report,
                               module_fight::PBClientSquare& client_square) const {
  client_square.set_name(report.name());
  client_square.set_level(report.level());
  client_square.set_isplayer(report.isplayer());
  client_square.set_power(report.power());
  client_square.set_face_id(report.face_id());
  for (const module_fight::PBHeroReport& hero_report : report.herolist()) {
    const module_fight::PBClientHeroInfo& info = hero_report.heroclient();
    const CSquareHero* hero = GetSquareHero(info.squarepoint());
    if (!hero) continue;
    // A fallen common hero is left out, but an adviser is sent even with army 0. Anger and army
    // then come from the live hero, the other values from the report.
    if (hero->CurArmy() <= 0 && hero->HeroType() != 2) continue;
    module_fight::PBClientHeroInfo* out = client_square.add_herolist();
    out->set_heroid(info.heroid());
    out->set_heroindex(info.heroindex());
    out->set_herolevel(info.herolevel());
    out->set_squarepoint(info.squarepoint());
    out->set_anger(hero->Anger());
    out->set_angermax(info.angermax());
    out->set_armycount(hero->CurArmy());
    out->set_armycountmax(info.armycountmax());
    out->set_square_hero_type(info.square_hero_type());
  }
  return 0;
}

CSquareHero* CSquare::getSquareHero(int point) const {
  CSquareHero* hero = GetSquareHero(point);
  return hero && hero->CurArmy() > 0 ? hero : nullptr;
}

CSquareHero* CSquare::GetSquareHero(int point) const {
  if (point < 0 || point >= HERO_MAX_COUNT) return nullptr;
  return mSquareHero[point].get();
}

CSquareHero* CSquare::GetSquareHeroByIndex(int index) const {
  for (const auto& hero : mSquareHero)
    if (hero && hero->heroIndex == index) return hero.get();
  return nullptr;
}

CSquareHero* CSquare::getSquareAdviser() const {
  CSquareHero* hero = mSquareHero[ADVISER_POINT].get();
  // Presence is judged by hero id, not army, so an adviser with army 0 is found here although
  // getSquareHero(6) gives none.
  return hero && hero->heroId != 0 ? hero : nullptr;
}

bool CSquare::isLost() const {
  for (const auto& hero : mSquareHero)
    if (hero && hero->HeroType() != 2 && hero->CurArmy() > 0) return false;
  return true;
}

int CSquare::GetHeroDeathNum() const {
  int n = 0;
  for (const auto& hero : mSquareHero)
    if (hero && hero->CurArmy() <= 0) ++n;
  return n;
}

void CSquare::ClearFight() {
  for (auto& hero : mSquareHero)
    if (hero) hero->ClearFight();
}

int CSquare::SquareBeginEvent(CFightLogic& fight, CSquare* des) {
  for (int slot = 0; slot < HERO_MAX_COUNT; ++slot)
    if (CSquareHero* hero = getSquareHero(slot)) hero->HeroBeginEvent(fight, this, des);
  return 0;
}

int CSquare::TriggerEveryAction(CFightLogic& fight) {
  for (int slot = 0; slot < HERO_MAX_COUNT; ++slot)
    if (CSquareHero* hero = getSquareHero(slot)) hero->hero_logic_mgr.HeroEveryEvent(fight, hero, hero);
  return 0;
}

void CSquare::Clear() {
  for (auto& hero : mSquareHero) hero.reset();
}

void CSquare::InitRecord(const std::vector<stRecordAttr>& srclist) {
  for (int slot = 0; slot < HERO_MAX_COUNT; ++slot) {
    CSquareHero* hero = mSquareHero[slot].get();
    // The list is indexed by slot: with three records, slots 3 to 6 keep their values.
    if (!hero || slot >= static_cast<int>(srclist.size())) continue;
    hero->SetCurArmy(srclist[slot].army);
    hero->SetAnger(srclist[slot].anger);
  }
}
