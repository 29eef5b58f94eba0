/*
 * Sets up a test scene in two stages. The constructor only adds texts and config rows; a test then
 * calls OpenPartnerTables to open the partner tables and Collection to fill the player with six
 * heroes, a team and a support team. The rows refer to one another by number: series s holds hero
 * 10000+s, and that hero's soul and soul item are both 40000+s, so a change in one table has to be
 * carried through the others. Support can also be called alone to replace just the support team.
 */
#pragma once
// For the partner collection's tests: the hero screens' scene with a small
// collection (heroes of several qualities and series, souls, bonds,
// keepsakes) and the texts its screens show.
#include <string>
#include <vector>

#include "hero/hero_join_calc.h"
#include "hero/hero_test_support.h"
#include "player/model/hero_team.h"

namespace partnertest {

// One key=text entry per line, with {0} and {1} as the places for arguments: Hero_Name_Evolution
// with Mei and 2 reads Mei+2. Adjacent literals join with nothing between them, so each entry
// needs its own \n or it would run into the next. The blank after the comma in Common_Cn_Comma
// belongs to the text.
inline constexpr const char* kPartnerTexts =
    "Hero_Name_Evolution={0}+{1}\nHeroInfo_Aptitude=Apt {0}\nArena_Power=Power {0}\nHeroDetail_Fate=Lv {0}\n"
    "Battle_StageUnlockLevel=Opens at {0}\nHero_In_Team=Team\nHero_In_Support=Aides\nHero_In_Idle=Idle ({0})\n"
    "Soul_Enough_Combine=Combine!\nSoul_Enough_Evolution=Evolve!\nHero_Evo_Team_Limit=Team only\n"
    "Hero_Fragment_Alert=Combine for {0}?\nPartnerChange_Title=Choose\nHero_Join_Lost=-{0}:{1}\nHero_Join_Gained=+{0}:{1}\n"
    "Hero_Join_Advice=With {0}\nCommon_Cn_Comma=, \nHero_No_Gain=Find\nCommon_Progress={0} of {1}\nToken_Title=Keepsake\n"
    "Token_ItemNameLevel={0} Lv.{1}\nTokenPopup_Property={0} {1}\nToken_Level=Level {0}\nToken_AlertMaxLevel=Max\n"
    "Token_AutoNone=None free\nTokenPopup_Condition=For {0}\nCommon_Cn_Pause=.\nTokenPopup_SelectNum=Chosen {0}\n"
    "TokenPopup_ExpPerview=Exp {0}\nTokenPopup_Exp=+{0}\nHero_Move_Team=Add\nPartner_Melt=Furnace\n"
    "Partner_TabJoin=Bonds\nPartner_TabAdvice=Advice\nPartner_Title=Partners\nPartner_TabPartner=Heroes\n"
    "Partner_TabFragment=Souls\nPartner_TabLot=Bonds\nPartner_TabSet=Set\nToken_TabInfo=Info\nToken_TabUpgrade=Raise\n"
    "Token_Change=Change\nToken_Cost=Cost\nToken_AutoAdd=Auto\nToken_Upgrade=Raise\nTokenSelect_Title=Materials\n"
    "Common_OK=OK\nCommon_Cancel=Cancel\n";

// The constructor is protected, so the scene can only be used as the base of a test fixture.
class Scene : public herotest::Scene {
 protected:
  Scene() {
    Texts(std::string(herotest::kTexts) + kPartnerTexts);
    // Series 1..8, one hero each; hero 7 and 8 are not owned. Bond 1 names
    // series 1, 2 and 7; bond 2 names series 2, 3, 7 and 8; bond 3 names 1 and 5.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 10001 HeroName: \"Mei\" SeriesId: 1 Color: 3 Aptitude: 12 Sex: 2 SoulID: 40001 SoulNum: 30 }\n"
            "row { HeroId: 10002 HeroName: \"Zhao\" SeriesId: 2 Color: 4 Aptitude: 14 AtkType: 1 SoulID: 40002 SoulNum: 50 }\n"
            "row { HeroId: 10003 HeroName: \"Lin\" SeriesId: 3 Color: 2 Aptitude: 10 SoulID: 40003 SoulNum: 20 }\n"
            "row { HeroId: 10004 HeroName: \"Hua\" SeriesId: 4 Color: 5 Aptitude: 10 SoulID: 40004 SoulNum: 20 }\n"
            "row { HeroId: 10005 HeroName: \"Gao\" SeriesId: 5 Color: 3 Aptitude: 12 SoulID: 40005 SoulNum: 20 }\n"
            "row { HeroId: 10006 HeroName: \"Lan\" SeriesId: 6 Color: 3 Aptitude: 10 Evolution: 2 SoulID: 40006 SoulNum: 20 }\n"
            "row { HeroId: 10007 HeroName: \"An\" SeriesId: 7 Color: 5 Aptitude: 15 SoulID: 40007 SoulNum: 20 }\n"
            "row { HeroId: 10008 HeroName: \"Yan\" SeriesId: 8 Color: 4 Aptitude: 13 SoulID: 40008 SoulNum: 20 }\n");
    std::string series;
    // Only series 1 and 2 list bonds of their own; series 3, 5, 7 and 8 are named by bonds without
    // listing them.
    for (int s = 1; s <= 8; ++s) {
      series += "row { HeroSeriesId: " + std::to_string(s) + " HeroIds: " + std::to_string(10000 + s);
      if (s == 1) series += " HeroJoins: 1 HeroJoins: 3 EquipJoins: 1";
      if (s == 2) series += " HeroJoins: 2";
      series += " }\n";
    }
    AddRows(ConfigFile::hero_series_config, series);
    AddRows(ConfigFile::hero_join_series_config,
            "row { JoinSeriesId: 1 JoinName: \"Court\" HeroSeriesIds: 1 HeroSeriesIds: 2 HeroSeriesIds: 7 TotalDesc: \"atk\" }\n"
            "row { JoinSeriesId: 2 JoinName: \"Guard\" HeroSeriesIds: 2 HeroSeriesIds: 3 HeroSeriesIds: 7 HeroSeriesIds: 8 TotalDesc: \"def\" }\n"
            "row { JoinSeriesId: 3 JoinName: \"Inner\" HeroSeriesIds: 1 HeroSeriesIds: 5 TotalDesc: \"hp\" }\n");
    AddRows(ConfigFile::equip_join_config, "row { EquipJoinId: 1 Name: \"Blades\" JoinDesc: \"two\" }\n");
    std::string souls, items;
    // Soul and item share one id. For s = 3 that is id 40003, hero 10003, tongQian 3000 and
    // ItemColor 1 + 3 % 3 = 1; the colours run 2, 3, 1 and repeat.
    for (int s = 1; s <= 8; ++s) {
      const std::string id = std::to_string(40000 + s);
      souls += "row { soulId: " + id + " heroId: " + std::to_string(10000 + s) + " tongQian: " + std::to_string(1000 * s) +
               " combineCount: 10 }\n";
      items += "row { ItemId: " + id + " ItemType: 5 ItemName: \"Soul " + id + "\" ItemColor: " + std::to_string(1 + s % 3) +
               " }\n";
    }
    AddRows(ConfigFile::soul_config, souls);
    AddRows(ConfigFile::item_config, items +
                                         "row { ItemId: 13001 ItemType: 13 ItemName: \"Jade\" ItemColor: 3 }\n"
                                         "row { ItemId: 13002 ItemType: 13 ItemName: \"Pin\" ItemColor: 2 }\n");
    // One plain property and one marked Percentage, so both kinds are at hand.
    AddRows(ConfigFile::properity_config,
            "row { ProperityId: 1 ProperityName: \"Attack\" }\nrow { ProperityId: 9 ProperityName: \"Crit\" Percentage: 1 }\n");
    std::string unlock;
    // Entry p belongs to TeamPos_Pos(p+1), so position 3 opens at level 3. At Collection's default
    // level 36 position 10 is just reached, while 11 and 12 (levels 40 and 45) are not.
    const int levels[] = {1, 1, 3, 8, 14, 20, 24, 28, 32, 36, 40, 45};
    for (int p = 0; p < 12; ++p)
      unlock += "row { ModuleKey: \"TeamPos_Pos" + std::to_string(p + 1) + "\" OpenLevel: " + std::to_string(levels[p]) + " }\n";
    AddRows(ConfigFile::module_unlock_config, unlock);
  }

  void OpenPartnerTables() { OpenWith({"HeroSeriesConfig", "HeroJoinSeriesConfig", "EquipJoinConfig", "TokenDefineConfig"}); }

  // Heroes 1..6 owned at pack positions 1..6 (levels and times given), team
  // positions from `team` (pack positions, 0 for an empty position), the
  // support team from `support`.
  void Collection(const std::vector<int>& team, const std::vector<int>& support, int level = 36) {
    player().level = level;
    player().roleName = "Wen";
    player().heroPackageLimit = 50;
    // Positions 4 and 5 share level 25, which gives a tie on level; the get times below run from
    // 1010 to 1060 without a tie.
    const int levels[] = {30, 34, 20, 25, 25, 9};
    for (int i = 1; i <= 6; ++i) {
      module_hero::PBHero h = playertest::Hero(i, 10000 + i, levels[i - 1], 100 * i);
      h.mutable_base_info()->set_get_time(1000 + 10 * i);
      AddHeroes({h});
    }
    std::vector<module_hero::PBHeroTeam> entries;
    // An empty position makes no entry but still uses up its index: {3, 0, 5} gives entries for
    // team positions 0 and 2.
    for (size_t i = 0; i < team.size(); ++i)
      if (team[i] > 0) entries.push_back(playertest::TeamEntry(static_cast<int>(i), team[i], static_cast<int>(i)));
    SetTeam(entries);
    Support(support);
  }
  // Unlike the team in Collection, a 0 here is still written as an entry, so the list has as many
  // entries as the vector. The new object replaces the former support team.
  void Support(const std::vector<int>& support) {
    module_hero::PBHeroSupportTeamList list;
    for (size_t i = 0; i < support.size(); ++i) {
      auto* s = list.add_support_team();
      s->set_team_pos(static_cast<int>(i));
      s->set_pack_pos(support[i]);
    }
    player().heroSupportTeam = std::make_unique<HeroSupportTeam>(&list);
  }
};

}  // namespace partnertest
