/*
 * Fills a fight report through chained calls on three thin builders. ReportBuilder owns the
 * protobuf message, while SquareBuilder and HeroBuilder hold only a raw pointer into it, so they
 * must not outlive it, and a copied builder still writes to the same square or hero. Src or Dec
 * adds a square, Hero adds a hero with defaults, and the setters chained after it overwrite them.
 * Build returns a copy, so later calls do not reach a report already taken.
 */
#include "battle/test_support/report_builder.h"

namespace battle_test {

namespace {

// Pads the list with zeros to 60 entries, because set_attr needs an index that already exists.
// Keys 0 to 59 can then be set in any order; the padding does not cover a larger key.
module_fight::PBHeroAttr& Attrs(module_fight::PBHeroReport& hero) {
  module_fight::PBHeroAttr* attr = hero.mutable_heroformula();
  while (attr->attr_size() < 60) attr->add_attr(0);
  return *attr;
}

}  // namespace

HeroBuilder& HeroBuilder::Id(int heroId) {
  hero_->mutable_heroclient()->set_heroid(heroId);
  return *this;
}

HeroBuilder& HeroBuilder::Level(int level) {
  hero_->mutable_heroclient()->set_herolevel(level);
  return *this;
}

HeroBuilder& HeroBuilder::Army(int army, int max) {
  // Army(500, 2000) stores 500 of 2000 and sets attribute 2 to 2000. Army(500) uses 500 for all
  // three, so a later call with one argument also resets the maximum.
  if (max < 0) max = army;
  hero_->mutable_heroclient()->set_armycount(army);
  hero_->mutable_heroclient()->set_armycountmax(max);
  return Attr(2, max);
}

HeroBuilder& HeroBuilder::Anger(int start, int max) {
  hero_->mutable_heroclient()->set_anger(start);
  hero_->mutable_heroclient()->set_angermax(max);
  return Attr(5, start);
}

HeroBuilder& HeroBuilder::Attr(int key, int value) {
  Attrs(*hero_).set_attr(key, value);
  return *this;
}

HeroBuilder& HeroBuilder::Common(int skill1, int chance1, int skill2) {
  hero_->mutable_commonskill1()->set_skillid(skill1);
  hero_->mutable_commonskill1()->set_param(chance1);
  hero_->mutable_commonskill2()->set_skillid(skill2);
  return *this;
}

HeroBuilder& HeroBuilder::Super(int skill) {
  hero_->mutable_angerskill()->set_skillid(skill);
  return *this;
}

HeroBuilder& HeroBuilder::Passive(int logicId) {
  // Appends, so repeated calls collect passives, whereas Common and Super replace what was set
  // before.
  hero_->add_passivelist()->set_skillid(logicId);
  return *this;
}

HeroBuilder& HeroBuilder::Sex(int sex) {
  hero_->set_hero_sex(sex);
  return *this;
}

// Replaces the default anger of 0 of 100 with 0 of 3, so an Anger call later in the chain would
// undo that part.
HeroBuilder& HeroBuilder::Adviser() { return Type(module_fight::SQUARE_HERO_ADVISER).Anger(0, 3); }

HeroBuilder& HeroBuilder::Type(int squareHeroType) {
  hero_->mutable_heroclient()->set_square_hero_type(static_cast<module_fight::E_SQUARE_HERO_TYPE>(squareHeroType));
  return *this;
}

HeroBuilder& HeroBuilder::Drop(int itemId, int count) {
  auto* item = hero_->mutable_drop_list()->add_props_list();
  item->set_props_id(itemId);
  item->set_props_num(count);
  return *this;
}

HeroBuilder SquareBuilder::Hero(int slot, int heroIndex) {
  module_fight::PBHeroReport* hero = square_->add_herolist();
  HeroBuilder builder(hero);
  module_fight::PBClientHeroInfo* info = hero->mutable_heroclient();
  info->set_squarepoint(slot);
  info->set_heroindex(heroIndex);
  // Derives a distinct default id from the index, for example 10007 for index 7, until Id replaces
  // it.
  info->set_heroid(10000 + heroIndex);
  info->set_herolevel(1);
  builder.Type(module_fight::SQUARE_HERO_COMMON).Army(1000).Anger(0, 100).Sex(1);
  builder.Attr(6, 10000).Attr(58, 1).Attr(40, 300).Attr(42, 100);
  return builder;
}

SquareBuilder& SquareBuilder::Name(const char* name) {
  square_->set_name(name);
  return *this;
}

SquareBuilder& SquareBuilder::Face(int faceId) {
  square_->set_face_id(faceId);
  return *this;
}

ReportBuilder::ReportBuilder() {
  report_.set_fight_loop_max(30);
  report_.set_break_def_coeff(1000);
  // Touching the two submessages marks them as present, even if no square or wave is added.
  report_.mutable_square();
  report_.mutable_control_list();
}

SquareBuilder ReportBuilder::Src(int power, int ownerId) {
  module_fight::PBSquareReport* square = report_.mutable_square()->add_src();
  square->set_power(power);
  square->set_owner_id(ownerId);
  square->set_isplayer(true);
  return SquareBuilder(square);
}

// Unlike Src, leaves isplayer unset, so it reads as false.
SquareBuilder ReportBuilder::Dec(int power, int ownerId) {
  module_fight::PBSquareReport* square = report_.mutable_square()->add_dec();
  square->set_power(power);
  square->set_owner_id(ownerId);
  return SquareBuilder(square);
}

ReportBuilder& ReportBuilder::Wave(int srcIndex, int desIndex, bool walk, bool plot) {
  module_fight::PBFightControl* control = report_.mutable_control_list()->add_control();
  control->set_srcindex(srcIndex);
  control->set_desindex(desIndex);
  control->set_walk(walk);
  control->set_isplot(plot);
  return *this;
}

ReportBuilder& ReportBuilder::LoopMax(int loops) {
  report_.set_fight_loop_max(loops);
  return *this;
}

ReportBuilder& ReportBuilder::BreakDef(int coeff) {
  report_.set_break_def_coeff(coeff);
  return *this;
}

ReportBuilder& ReportBuilder::Verify(int type, int time, int rand) {
  report_.mutable_fight_verify()->set_verify_type(type);
  report_.mutable_fight_verify()->set_fight_verify_time(time);
  report_.mutable_fight_verify()->set_rand_value(rand);
  return *this;
}

ReportBuilder& ReportBuilder::MapId(int mapId) {
  report_.set_map_id(mapId);
  return *this;
}

ReportBuilder& ReportBuilder::WaveDrop(int itemId, int count) {
  // Each call opens a new list holding one item, so two calls give two lists. HeroBuilder::Drop
  // instead adds to the hero's single list.
  auto* item = report_.add_fight_drop_list()->add_props_list();
  item->set_props_id(itemId);
  item->set_props_num(count);
  return *this;
}

}  // namespace battle_test
