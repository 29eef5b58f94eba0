#pragma once
// Sections: what the presentation plays of one hero action. The parser turns
// the flat command units of one step into an opening section (everything
// before the first skill unit) and one section per skill unit, each gathering
// per hero who attacked, was targeted, hurt, healed, killed or revived, whose
// anger changed, who evaded, blocked or took a critical, and the buffs and
// show ids that came and went.
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/report/fcard.h"

namespace module_fight {
class PBCmdAct;
}

// A list of ints that keeps its first two in place: most records hold one amount,
// and a step makes many records.
class SmallIntList {
 public:
  SmallIntList() = default;
  SmallIntList(std::initializer_list<int> values) {
    for (int v : values) push_back(v);
  }
  void push_back(int v);
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const int* begin() const { return size_ <= kInline ? inline_.data() : heap_.data(); }
  const int* end() const { return begin() + size_; }
  int operator[](size_t i) const { return begin()[i]; }
  int back() const { return begin()[size_ - 1]; }
  std::vector<int> ToVector() const { return std::vector<int>(begin(), end()); }
  bool operator==(const std::vector<int>& other) const;

 private:
  static constexpr size_t kInline = 2;
  std::array<int, kInline> inline_{};
  std::vector<int> heap_;
  size_t size_ = 0;
};

struct FBase {
  FBase() = default;
  explicit FBase(int index) : hero_index(index) {}
  int hero_index = 0;
  int get_value() const { return hero_index; }
};
struct FDodge : FBase {
  using FBase::FBase;
};
struct FBlock : FBase {
  using FBase::FBase;
};
struct FCrit : FBase {
  using FBase::FBase;
};
struct FBuQu : FBase {
  using FBase::FBase;
};
struct FJianRen : FBase {
  using FBase::FBase;
};
struct FFanji : FBase {
  using FBase::FBase;
};
struct FLianji : FBase {
  using FBase::FBase;
};

struct FDeath : FBase {
  FDeath(int heroIndex, bool relive, int blood_) : FBase(heroIndex), isRelive(relive), blood(blood_ > 0 ? blood_ : 0) {}
  bool isRelive = false;
  int blood = 0;
  void set_IsRelive(bool value) { isRelive = isRelive || value; }
  void set_Blood(int value) {
    if (value > 0) blood = value;
  }
  bool get_IsRelive() const { return isRelive; }
  int get_Blood() const { return blood; }
};

class FData {
 public:
  FData(int index, int value) : _index(index) { addValue(value); }
  void addValue(int v);
  const SmallIntList& get_values() const { return _values; }
  int get_value() const { return _value; }
  int get_hero_index() const { return _index; }

  int _index = 0;
  SmallIntList _values;
  int _value = 0;
};

struct FDamage : FData {
  using FData::FData;
  bool isHiter = false;
  void set_IsHiter(bool value) { isHiter = isHiter || value; }
  bool get_IsHiter() const { return isHiter; }
};
struct FCure : FData {
  using FData::FData;
};
// The amount is a show id, negative for a removal.
struct FBuff : FData {
  using FData::FData;
};

struct FMoral {
  FMoral(int heroIndex, int value) : hero_index(heroIndex), moral_value{value} {}
  void addValue(int v) { moral_value.push_back(v); }
  const SmallIntList& get_values() const { return moral_value; }
  // The anger level after the last change listed.
  int get_value() const;
  int hero_index = 0;
  SmallIntList moral_value;
};

struct FSection {
  int loop = 0;
  int sectionId = 0;
  int attacker = 0;
  int skillId = 0;
  int actionId = 0;  // EFightAction: Attack for a skill section, NONE for the opening one

  std::vector<FDodge> _dodges;
  std::vector<FBlock> _blocks;
  std::vector<FCrit> _crits;
  std::vector<FBuQu> _buqus;
  std::vector<FJianRen> _jianrens;
  std::vector<FFanji> _fanjis;
  std::vector<FLianji> _lianjis;
  std::vector<int> _hiter;
  std::vector<FDamage> _damages;
  std::vector<FCure> _cures;
  std::vector<FDeath> _deathes;
  std::vector<FMoral> _morals;
  std::vector<FCure> _preCures;
  std::vector<FDamage> _preDamages;
  std::vector<FMoral> _preMorals;
  std::vector<FDeath> _preDeathes;
  std::vector<FBuff> hitBuffs;
  std::vector<FBuff> preBuffs;
  std::vector<FBuff> preXinjiBuff;
  std::vector<FBuff> hitXinjiBuff;
  std::vector<FBuff> preShowIds;
  std::vector<FBuff> hitShowIds;

  void addHiter(int hero_index);
  void addDamage(int hero_index, int damage, bool preCmd);
  void addCure(int hero_index, int cure, bool preCmd);
  void addMoral(int hero_index, int moral, bool preCmd);
  void addDeath(int hero_index, bool preCmd, bool isRelive, int blood);
  void addDodge(int hero_index) { _dodges.emplace_back(hero_index); }
  void addBlock(int hero_index) { _blocks.emplace_back(hero_index); }
  void addCrit(int hero_index) { _crits.emplace_back(hero_index); }
  void addBuQu(int hero_index) { _buqus.emplace_back(hero_index); }
  void addJianRen(int hero_index) { _jianrens.emplace_back(hero_index); }
  void addFanji(int hero_index) { _fanjis.emplace_back(hero_index); }
  void addLianji(int hero_index) { _lianjis.emplace_back(hero_index); }
  void addBuff(int hero_index, int buff_id, bool preCmd);
  void removeBuff(int hero_index, int buff_id, bool preCmd);
  void addXinjiBuff(int hero_index, int buff_id, bool preCmd);
  void removeXinjiBuff(int hero_index, int buff_id, bool preCmd);
  void addShowId(int hero_index, int show_id, bool preCmd);
  void removeShowId(int hero_index, int show_id, bool preCmd);

  const std::vector<FDamage>& get_damages() const { return _damages; }
  const std::vector<FCure>& get_cures() const { return _cures; }
  const std::vector<FDeath>& get_deathes() const { return _deathes; }
  const std::vector<FMoral>& get_morals() const { return _morals; }
  const std::vector<FDamage>& get_preDamages() const { return _preDamages; }
  const std::vector<FCure>& get_preCures() const { return _preCures; }
  const std::vector<FDeath>& get_preDeathes() const { return _preDeathes; }
  const std::vector<FMoral>& get_preMorals() const { return _preMorals; }
  const std::vector<FBuff>& get_hitBuffs() const { return hitBuffs; }
  void set_hitBuffs(std::vector<FBuff> v) { hitBuffs = std::move(v); }
  const std::vector<FBuff>& get_preBuffs() const { return preBuffs; }
  void set_preBuffs(std::vector<FBuff> v) { preBuffs = std::move(v); }
  const std::vector<FBuff>& get_preXinjiBuff() const { return preXinjiBuff; }
  void set_preXinjiBuff(std::vector<FBuff> v) { preXinjiBuff = std::move(v); }
  const std::vector<FBuff>& get_hitXinjiBuff() const { return hitXinjiBuff; }
  void set_hitXinjiBuff(std::vector<FBuff> v) { hitXinjiBuff = std::move(v); }
  const std::vector<FBuff>& get_preShowIds() const { return preShowIds; }
  void set_preShowIds(std::vector<FBuff> v) { preShowIds = std::move(v); }
  const std::vector<FBuff>& get_hitShowIds() const { return hitShowIds; }
  void set_hitShowIds(std::vector<FBuff> v) { hitShowIds = std::move(v); }

  const FDamage* getDamageByHeroIndex(int hero_index, bool preCmd) const;
  const FCure* getCureByHeroIndex(int hero_index, bool preCmd) const;
  const FMoral* getMoralByHeroIndex(int hero_index, bool preCmd) const;
  const FDeath* getDeathByHeroIndex(int hero_index, bool preCmd) const;
  const FDodge* getDodgeByHeroIndex(int hero_index) const;
  const FBlock* getBlockByHeroIndex(int hero_index) const;
  const FCrit* getCritByHeroIndex(int hero_index) const;
  const FBuQu* getBuQuByHeroIndex(int hero_index) const;
  const FJianRen* getJianRenByHeroIndex(int hero_index) const;
  const FFanji* getFanjiByHeroIndex(int hero_index) const;
  const FLianji* getLianjiByHeroIndex(int hero_index) const;
  bool isHeroDied(int hero_index) const;
  // The heroes the skill visibly hit; marks the damage records of targeted heroes.
  std::vector<int> get_gethiters();
  // The same into `out`, which keeps its room from call to call.
  void get_gethiters(std::vector<int>& out);
  // Empty again, each list keeping its room for the next step.
  void Reset();
  // Room in every list for `records`, so that steps of that size never grow one.
  void Reserve(size_t records);
  static constexpr size_t kRecordsPerList = 16;  // a record per card of both sides, and some
  std::string toString() const;
};

using FSectionList = std::vector<FSection>;

class FReportParse {
 public:
  static FSectionList parse(const module_fight::PBCmdAct& pbCommand);
  // Parses into `out`, reusing its sections (and their lists' room) in place.
  static void parse(const module_fight::PBCmdAct& pbCommand, FSectionList& out);
  // Fills the kept spare sections (at most kSpareSections) up to `sections`, each with its
  // lists' room, so that the steps of a fight take them rather than make them.
  static void Prepare(size_t sections);
  static constexpr size_t kSpareSections = 8;
};

// Both sides of a wave as the presentation is told them.
struct FSquare {
  std::vector<std::shared_ptr<FCard>> cards;
  bool bWalk = false;
  bool bPlot = false;
  bool bCardMovie = true;
  int plotId = 0;
  int decId = 0;
  int srcId = 0;
  int selfLeaderFaceId = 0;
  int enemyLeaderFaceId = 0;
  std::string selfLeaderName;
  std::string enemyLeaderName;
};
