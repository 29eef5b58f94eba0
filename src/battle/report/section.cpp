/*
 * Turns the command units of one fight step into sections, which hold per hero what happened
 * around an attack. The parser opens a leading section for units before the first attack and
 * another for each attack, and files every unit it knows into the current one. Most kinds of
 * record have a pre list, used until the first attack, and a hit list, used from then on. Sections
 * are recycled between steps through a store kept per thread, so every section is reset before it
 * is filled.
 */
#include "battle/report/section.h"

#include <algorithm>
#include <cstdlib>

#include "battle/rules/battle_math.h"
#include "fight/module_fight.pb.h"

// The first kInline values stay in the fixed array. The next one copies them all to the heap
// vector and is added there, so the values stay in one contiguous run and are not split between
// the two.
void SmallIntList::push_back(int v) {
  if (size_ < kInline) {
    inline_[size_++] = v;
    return;
  }
  // assign replaces whatever the vector held, so values from an earlier use of the list cannot
  // stay in front.
  if (size_ == kInline) heap_.assign(inline_.begin(), inline_.end());
  heap_.push_back(v);
  ++size_;
}

bool SmallIntList::operator==(const std::vector<int>& other) const {
  // The sizes are compared first because std::equal reads as many values from `other` as this list
  // has, and would run past the end of a shorter one.
  return size_ == other.size() && std::equal(begin(), end(), other.begin());
}

// Keeps each amount on its own as well as the total: adding 20 to a record that stands at 30
// appends 20 and makes the value 50.
void FData::addValue(int v) {
  _values.push_back(v);
  _value = battle_math::Add32(_value, v);
}

// Gives the size of the last change, not the sum: after +20 and -50 it returns 50. Losses are
// stored as negative numbers, so the sign is dropped here.
int FMoral::get_value() const {
  if (moral_value.empty()) return 0;
  return battle_math::Abs32(moral_value.back());
}

namespace {

// For record types that give their hero through a getter; FindFirst does the same for those with a
// public field. The pointer goes stale once the list grows.
template <class T>
T* FindByIndex(std::vector<T>& list, int hero_index) {
  for (T& item : list)
    if (item.get_hero_index() == hero_index) return &item;
  return nullptr;
}

template <class T>
const T* FindFirst(const std::vector<T>& list, int hero_index) {
  for (const T& item : list)
    if (item.hero_index == hero_index) return &item;
  return nullptr;
}

// Keeps one record per hero in a list: a second amount for the same hero joins the first record.
template <class T>
void AddAmount(std::vector<T>& list, int hero_index, int amount) {
  if (T* record = FindByIndex(list, hero_index))
    record->addValue(amount);
  else
    list.emplace_back(hero_index, amount);
}

}  // namespace

// Keeps heroes in the order they were first hit, each once.
void FSection::addHiter(int hero_index) {
  if (std::find(_hiter.begin(), _hiter.end(), hero_index) == _hiter.end()) _hiter.push_back(hero_index);
}

void FSection::addDamage(int hero_index, int damage, bool preCmd) {
  AddAmount(preCmd ? _preDamages : _damages, hero_index, damage);
}

void FSection::addCure(int hero_index, int cure, bool preCmd) { AddAmount(preCmd ? _preCures : _cures, hero_index, cure); }

// Merges by hero as AddAmount does, with its own loop because FMoral exposes its hero as a field.
void FSection::addMoral(int hero_index, int moral, bool preCmd) {
  std::vector<FMoral>& list = preCmd ? _preMorals : _morals;
  for (FMoral& m : list) {
    if (m.hero_index == hero_index) {
      m.addValue(moral);
      return;
    }
  }
  list.emplace_back(hero_index, moral);
}

// Keeps one record per hero in each list. A revival after a death marks that record and sets its
// blood; a revival without one makes a record that is already marked. Another plain death for a
// recorded hero changes nothing.
void FSection::addDeath(int hero_index, bool preCmd, bool isRelive, int blood) {
  std::vector<FDeath>& list = preCmd ? _preDeathes : _deathes;
  for (FDeath& d : list) {
    if (d.hero_index == hero_index) {
      if (isRelive) {
        d.set_IsRelive(true);
        d.set_Blood(blood);
      }
      return;
    }
  }
  list.emplace_back(hero_index, isRelive, blood);
}

void FSection::addBuff(int hero_index, int buff_id, bool preCmd) {
  (preCmd ? preBuffs : hitBuffs).emplace_back(hero_index, buff_id);
}
// A removal goes into the same list as the additions, with the id negated, so their order is kept:
// adding and then removing buff 301 gives 301, -301. The other remove methods work the same way.
void FSection::removeBuff(int hero_index, int buff_id, bool preCmd) {
  (preCmd ? preBuffs : hitBuffs).emplace_back(hero_index, battle_math::Sub32(0, buff_id));
}
void FSection::addXinjiBuff(int hero_index, int buff_id, bool preCmd) {
  (preCmd ? preXinjiBuff : hitXinjiBuff).emplace_back(hero_index, buff_id);
}
void FSection::removeXinjiBuff(int hero_index, int buff_id, bool preCmd) {
  (preCmd ? preXinjiBuff : hitXinjiBuff).emplace_back(hero_index, battle_math::Sub32(0, buff_id));
}
void FSection::addShowId(int hero_index, int show_id, bool preCmd) {
  (preCmd ? preShowIds : hitShowIds).emplace_back(hero_index, show_id);
}
void FSection::removeShowId(int hero_index, int show_id, bool preCmd) {
  (preCmd ? preShowIds : hitShowIds).emplace_back(hero_index, battle_math::Sub32(0, show_id));
}

const FDamage* FSection::getDamageByHeroIndex(int hero_index, bool preCmd) const {
  // Both arms are lvalues of one type, so the choice refers to the member list and copies nothing.
  // The returned pointer therefore stays good until that list grows or the section is reset.
  for (const FDamage& d : preCmd ? _preDamages : _damages)
    if (d.get_hero_index() == hero_index) return &d;
  return nullptr;
}
const FCure* FSection::getCureByHeroIndex(int hero_index, bool preCmd) const {
  for (const FCure& c : preCmd ? _preCures : _cures)
    if (c.get_hero_index() == hero_index) return &c;
  return nullptr;
}
const FMoral* FSection::getMoralByHeroIndex(int hero_index, bool preCmd) const {
  return FindFirst(preCmd ? _preMorals : _morals, hero_index);
}
const FDeath* FSection::getDeathByHeroIndex(int hero_index, bool preCmd) const {
  return FindFirst(preCmd ? _preDeathes : _deathes, hero_index);
}
// The records from here to the lianjis have a single list each, with no split into pre and hit.
const FDodge* FSection::getDodgeByHeroIndex(int hero_index) const { return FindFirst(_dodges, hero_index); }
const FBlock* FSection::getBlockByHeroIndex(int hero_index) const { return FindFirst(_blocks, hero_index); }
const FCrit* FSection::getCritByHeroIndex(int hero_index) const { return FindFirst(_crits, hero_index); }
const FBuQu* FSection::getBuQuByHeroIndex(int hero_index) const { return FindFirst(_buqus, hero_index); }
const FJianRen* FSection::getJianRenByHeroIndex(int hero_index) const { return FindFirst(_jianrens, hero_index); }
const FFanji* FSection::getFanjiByHeroIndex(int hero_index) const { return FindFirst(_fanjis, hero_index); }
const FLianji* FSection::getLianjiByHeroIndex(int hero_index) const { return FindFirst(_lianjis, hero_index); }

// Looks at the hit list only, and is also true for a hero who was revived, since the revival is
// kept as a death record.
bool FSection::isHeroDied(int hero_index) const { return FindFirst(_deathes, hero_index) != nullptr; }

std::vector<int> FSection::get_gethiters() {
  std::vector<int> list;
  get_gethiters(list);
  return list;
}

// Collects the heroes shown as hit, each once. Damage counts only for a hero in _hiter, and its
// record is marked on the way, so the method is not const. With hiters 2 and 3, damage on 2 and 5
// and a dodge by 3, the list is 2, 3; hero 5 would join through a death or a buff.
void FSection::get_gethiters(std::vector<int>& list) {
  list.clear();
  auto add = [&list](int index) {
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
  };
  for (FDamage& d : _damages) {
    if (std::find(_hiter.begin(), _hiter.end(), d.get_hero_index()) != _hiter.end()) {
      d.set_IsHiter(true);
      add(d.get_hero_index());
    }
  }
  for (const FDodge& r : _dodges) add(r.hero_index);
  for (const FBlock& r : _blocks) add(r.hero_index);
  for (const FDeath& r : _deathes) add(r.hero_index);
  for (const FBuQu& r : _buqus) add(r.hero_index);
  for (const FJianRen& r : _jianrens) add(r.hero_index);
  for (const FBuff& r : hitBuffs) add(r.get_hero_index());
  // Cured heroes are used only when nothing else was found, as for a step that just heals.
  if (list.empty())
    for (const FCure& c : _cures) add(c.get_hero_index());
}

// Sets aside room without adding records. Reset clears the lists but leaves this room in place,
// which is what makes recycling a section worthwhile.
void FSection::Reserve(size_t n) {
  _damages.reserve(n);
  _preDamages.reserve(n);
  _cures.reserve(n);
  _preCures.reserve(n);
  for (auto* list : {&hitBuffs, &preBuffs, &preXinjiBuff, &hitXinjiBuff, &preShowIds, &hitShowIds}) list->reserve(n);
  _dodges.reserve(n);
  _blocks.reserve(n);
  _crits.reserve(n);
  _buqus.reserve(n);
  _jianrens.reserve(n);
  _fanjis.reserve(n);
  _lianjis.reserve(n);
  _hiter.reserve(n);
  _deathes.reserve(n);
  _preDeathes.reserve(n);
  _morals.reserve(n);
  _preMorals.reserve(n);
}

// A recycled section still holds the records of an earlier step, so a list that is not cleared
// here would show them again in a later one.
void FSection::Reset() {
  loop = sectionId = attacker = skillId = actionId = 0;
  _dodges.clear();
  _blocks.clear();
  _crits.clear();
  _buqus.clear();
  _jianrens.clear();
  _fanjis.clear();
  _lianjis.clear();
  _hiter.clear();
  _damages.clear();
  _cures.clear();
  _deathes.clear();
  _morals.clear();
  _preCures.clear();
  _preDamages.clear();
  _preMorals.clear();
  _preDeathes.clear();
  hitBuffs.clear();
  preBuffs.clear();
  preXinjiBuff.clear();
  hitXinjiBuff.clear();
  preShowIds.clear();
  hitShowIds.clear();
}

// Hit records come before pre records within each kind. Hero 1 taking 50 from hero 2 with skill
// 20001 reads "1使用技能20001发动攻击,2掉血50,".
std::string FSection::toString() const {
  std::string text = std::to_string(attacker) + "使用技能" + std::to_string(skillId) + "发动攻击,";
  for (const auto* list : {&_damages, &_preDamages})
    for (const FDamage& d : *list) text += std::to_string(d.get_hero_index()) + "掉血" + std::to_string(d.get_value()) + ",";
  for (const auto* list : {&_cures, &_preCures})
    for (const FCure& c : *list) text += std::to_string(c.get_hero_index()) + "加血" + std::to_string(c.get_value()) + ",";
  for (const auto* list : {&_deathes, &_preDeathes})
    for (const FDeath& d : *list) text += std::to_string(d.hero_index) + "死亡";
  return text;
}

FSectionList FReportParse::parse(const module_fight::PBCmdAct& pbCommand) {
  FSectionList sections;
  sections.reserve(2);
  parse(pbCommand, sections);
  return sections;
}

namespace {
// Steps differ in their count of sections: the ones a shorter step leaves over wait here,
// with their lists' room, for a longer one.
std::vector<FSection>& Spare() {
  // Each thread has its own store, so it needs no lock, and sections given back on one thread are
  // reused only there.
  static thread_local std::vector<FSection> spare;
  return spare;
}
}  // namespace

// Fills the calling thread's store ahead of the first parse, up to kSpareSections; a store that
// already holds enough is left as it is.
void FReportParse::Prepare(size_t sections) {
  std::vector<FSection>& spare = Spare();
  sections = std::min(sections, kSpareSections);
  spare.reserve(kSpareSections);
  while (spare.size() < sections) spare.emplace_back().Reserve(FSection::kRecordsPerList);
}

// Overwrites `sections` from the front and counts the filled ones in `used`; what is left behind
// them is retired at the end. A command without units still gives one section, the leading one.
void FReportParse::parse(const module_fight::PBCmdAct& pbCommand, FSectionList& sections) {
  std::vector<FSection>& spare = Spare();
  size_t used = 0;
  // Takes the next section already in the list, else a spare one, else a new one. Opening may grow
  // the list and move its sections, so the loop below keeps an index and not a reference.
  auto open = [&sections, &used, &spare]() -> FSection& {
    if (used == sections.size()) {
      if (spare.empty()) {
        sections.emplace_back().Reserve(FSection::kRecordsPerList);
      } else {
        sections.push_back(std::move(spare.back()));
        spare.pop_back();
      }
    }
    FSection& s = sections[used++];
    s.Reset();
    return s;
  };
  open();
  size_t current = 0;
  // Stays true until the first attack of the step and does not return to true, so records after a
  // second attack also go to the hit lists.
  bool pre = true;
  for (const module_fight::PBCmdUnit& unit : pbCommand.cmd_list()) {
    // The thousands carry the source number: 1001 and 2001 are both action 1.
    const int code = unit.actionid() % 1000;
    const int hero = unit.heroindex();
    const int param = unit.param();
    sections[current].loop = unit.loop();
    if (code == module_fight::Attack) pre = false;
    switch (code) {
      case module_fight::Attack: {
        FSection& opened = open();
        current = used - 1;
        opened.attacker = hero;
        opened.actionId = module_fight::Attack;
        opened.skillId = param;
        break;
      }
      case module_fight::HIT: sections[current].addHiter(hero); break;
      case module_fight::Hurt: sections[current].addDamage(hero, param, pre); break;
      case module_fight::Dead: sections[current].addDeath(hero, pre, false, 0); break;
      case module_fight::Cure: sections[current].addCure(hero, param, pre); break;
      case module_fight::AngerAdd: sections[current].addMoral(hero, param, pre); break;
      // A loss is stored negated, 30 as -30, and goes to the hit list even before the first
      // attack, because it passes false and not `pre`.
      case module_fight::AngerSub: sections[current].addMoral(hero, battle_math::Sub32(0, param), false); break;
      case module_fight::Block: sections[current].addBlock(hero); break;
      case module_fight::Dodge: sections[current].addDodge(hero); break;
      case module_fight::AddBuff: sections[current].addBuff(hero, param, pre); break;
      case module_fight::RemoveBuff: sections[current].removeBuff(hero, param, pre); break;
      case module_fight::Crit: sections[current].addCrit(hero); break;
      // A revival goes in as a death record with the blood in `param`, and joins the hero's
      // earlier death if the same list has one.
      case module_fight::Relive: sections[current].addDeath(hero, pre, true, param); break;
      case module_fight::Jianzhen: sections[current].addJianRen(hero); break;
      case module_fight::BuQu: sections[current].addBuQu(hero); break;
      case module_fight::Fanji: sections[current].addFanji(hero); break;
      case module_fight::Lianji: sections[current].addLianji(hero); break;
      case module_fight::AddActionShow: sections[current].addShowId(hero, param, pre); break;
      case module_fight::RemoveActionShow: sections[current].removeShowId(hero, param, pre); break;
      default: break;  // shown by no section
    }
  }
  // Retires the leftovers: if the last step filled four sections and this one two, the last two
  // move to the store with their lists' memory. Once the store is full, the rest are destroyed.
  while (sections.size() > used) {
    if (spare.size() < kSpareSections) spare.push_back(std::move(sections.back()));
    sections.pop_back();
  }
}
