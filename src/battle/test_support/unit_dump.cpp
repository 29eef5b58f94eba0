/*
 * Turns fight results into plain text that tests can compare or print. DumpUnit and DumpUnits
 * cover the command stream, DumpEndReport and DumpClientSquare the closing report, and DumpSection
 * the sections with their per-hero lists. The small helpers in the unnamed namespace each format
 * one item, and Line joins them. Labels, spacing and order are part of the output, so changing one
 * changes the text of the dumps that contain it.
 */
#include "battle/test_support/unit_dump.h"

#include "battle/report/section.h"

namespace battle_test {

const char* FightActionName(int code) {
  if (module_fight::EFightAction_IsValid(code))
    return module_fight::EFightAction_Name(static_cast<module_fight::EFightAction>(code)).c_str();
  return "?";
}

std::string DumpUnit(const module_fight::PBCmdUnit& unit) {
  // The action id packs two numbers as src * 1000 + code: 21005 splits into code 5 and src 21, and
  // src is printed as "/s21". A src of 0 is left out.
  const int code = unit.actionid() % 1000;
  const int src = unit.actionid() / 1000;
  std::string text = "L" + std::to_string(unit.loop()) + " " + FightActionName(code);
  // FightActionName gives only "?" for an unknown code, so the number is added to tell such codes
  // apart, for example "?5".
  if (!module_fight::EFightAction_IsValid(code)) text += std::to_string(code);
  if (src != 0) text += "/s" + std::to_string(src);
  text += " h" + std::to_string(unit.heroindex()) + " " + std::to_string(unit.param());
  return text;
}

std::string DumpUnits(const module_fight::PBCmdAct& act, const std::string& indent) {
  std::string text;
  for (const module_fight::PBCmdUnit& unit : act.cmd_list()) text += indent + DumpUnit(unit) + "\n";
  return text;
}

std::string DumpClientSquare(const module_fight::PBClientSquare& square, const std::string& indent) {
  std::string text;
  for (const module_fight::PBClientHeroInfo& hero : square.herolist())
    text += indent + "slot " + std::to_string(hero.squarepoint()) + " h" + std::to_string(hero.heroindex()) + " id " +
            std::to_string(hero.heroid()) + " army " + std::to_string(hero.armycount()) + "/" +
            std::to_string(hero.armycountmax()) + " anger " + std::to_string(hero.anger()) + "/" +
            std::to_string(hero.angermax()) + " type " + std::to_string(hero.square_hero_type()) + "\n";
  return text;
}

std::string DumpEndReport(const module_fight::PBFightEndReport& report) {
  std::string text = "end report src " + std::to_string(report.src_id()) + " dec " + std::to_string(report.dec_id()) +
                     " steps " + std::to_string(report.command().all_cmd_list().all_cmd_list_size()) + "\n";
  text += " src " + report.src_client().name() + " power " + std::to_string(report.src_client().power()) + "\n";
  text += DumpClientSquare(report.src_client());
  text += " dec " + report.dec_client().name() + " power " + std::to_string(report.dec_client().power()) + "\n";
  text += DumpClientSquare(report.dec_client());
  return text;
}

namespace {

template <class List, class Fn>
void Line(std::string& text, const char* name, const List& list, Fn fn) {
  // Empty lists leave no line, so a dump shows only what happened in the section.
  if (list.empty()) return;
  text += std::string("   ") + name + ":";
  for (const auto& item : list) text += " " + fn(item);
  text += "\n";
}

std::string Amounts(const FData& d) {
  std::string text = "h" + std::to_string(d.get_hero_index()) + "=" + std::to_string(d.get_value());
  // The parts are listed only when there are several: a value of 500 with parts 300 and 200 reads
  // "h3=500(300+200)", a single hit "h3=500". The total comes from get_value and is not added up
  // here, so a difference between the two stays visible.
  if (d.get_values().size() > 1) {
    text += "(";
    for (size_t i = 0; i < d.get_values().size(); ++i) text += (i ? "+" : "") + std::to_string(d.get_values()[i]);
    text += ")";
  }
  return text;
}

std::string Morals(const FMoral& m) {
  std::string text = "h" + std::to_string(m.hero_index) + "=[";
  // Values are joined in list order, as in "h3=[10,20]"; an empty list gives "h3=[]".
  for (size_t i = 0; i < m.moral_value.size(); ++i) text += (i ? "," : "") + std::to_string(m.moral_value[i]);
  return text + "]";
}

std::string Deaths(const FDeath& d) {
  // A plain death reads "h3", while a revival adds the blood value, as in "h3 relive 900".
  return "h" + std::to_string(d.hero_index) + (d.isRelive ? " relive " + std::to_string(d.blood) : "");
}

std::string Base(const FBase& b) { return "h" + std::to_string(b.hero_index); }
// For lists of bare hero indexes, such as _hiter; Base gives the same text for items that carry
// the index in a field.
std::string Index(int i) { return "h" + std::to_string(i); }

}  // namespace

std::string DumpSection(const FSection& s) {
  // This header is written even when all lists are empty, so a section without effects still shows
  // up.
  std::string text = "  section loop " + std::to_string(s.loop) + " attacker " + std::to_string(s.attacker) +
                     " skill " + std::to_string(s.skillId) + " action " + std::to_string(s.actionId) + "\n";
  Line(text, "hiter", s._hiter, Index);
  Line(text, "damages", s._damages, Amounts);
  Line(text, "cures", s._cures, Amounts);
  Line(text, "deaths", s._deathes, Deaths);
  Line(text, "morals", s._morals, Morals);
  // The pre lists share the formatters of their counterparts and differ only in the label, so the
  // prefix is what separates them in the text.
  Line(text, "preDamages", s._preDamages, Amounts);
  Line(text, "preCures", s._preCures, Amounts);
  Line(text, "preDeaths", s._preDeathes, Deaths);
  Line(text, "preMorals", s._preMorals, Morals);
  Line(text, "dodges", s._dodges, Base);
  Line(text, "blocks", s._blocks, Base);
  Line(text, "crits", s._crits, Base);
  Line(text, "buqus", s._buqus, Base);
  Line(text, "jianrens", s._jianrens, Base);
  Line(text, "fanjis", s._fanjis, Base);
  Line(text, "lianjis", s._lianjis, Base);
  // Printed through Amounts, so the number after "=" is the item's get_value, as with damages.
  Line(text, "hitBuffs", s.hitBuffs, Amounts);
  Line(text, "preBuffs", s.preBuffs, Amounts);
  Line(text, "hitShowIds", s.hitShowIds, Amounts);
  Line(text, "preShowIds", s.preShowIds, Amounts);
  return text;
}

std::string DumpSections(const std::vector<FSection>& sections) {
  std::string text;
  // Sections follow one another in vector order with no separator beyond their header line; an
  // empty vector gives an empty string.
  for (const FSection& s : sections) text += DumpSection(s);
  return text;
}

}  // namespace battle_test
