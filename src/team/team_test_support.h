/*
 * Sets up the state that tests of the team screens start from, all of it in the fixture's
 * constructor. Prefabs, texts and config rows go in first, then the player's heroes, and the team
 * last, because its entries name heroes by their pack ids. The rows are linked as well: a hero's
 * HeroId leads to its config row, and the ResId there to its pictures. A test class derives from
 * Scene and can open a screen at once.
 */
#pragma once
// For the team screens' tests: the hero scene with the team prefabs, their
// texts, the experience table, the four experience books and a team of
// three heroes (the leader, Wu evolved once, Qin).
#include <gtest/gtest.h>

#include <string>

#include "hero/hero_test_support.h"
#include "team/team_prefabs.h"

namespace teamtest {

// One key=text pair per line. Each line needs its closing line break, also where a literal ends,
// or the next key would run into the text before it.
inline constexpr const char* kTeamTexts =
    "HeroTeamPopup_Title=Team\nHeroTeamPopup_Tab_Infos=Info\nHeroTeamPopup_Tab_Equip=Equipment\n"
    "HeroTeamPopup_Tab_Jewel=Gems\nHeroTeamPopup_Tab_Xinji=Xinji\nHeroTeamPopup_Tab_Advance=Advance\n"
    "HeroTeamPopup_BuZhen=Formation\nHeroTeamPopup_Upgrade=Level up\nHeroTeamPopup_Change=Change\n"
    "BuZhenPopup_Title=Formation\nBuZhenPopup_Front=Front row\nBuZhenPopup_Back=Back row\nBuZhenPopup_Close=Back\n"
    "Common_OK=OK\n"
    "HeroLevel=Lv.{0}\nHeroLevel_Green=Lv.{0}\nTpUpgrade_Back=Back\nHeroTeamPopup_Books=Books\n"
    "HeroTeamPopup_Evolution=Evolve\nHeroTeamPopup_canChange=The leading hero stays in the team\n";

class Scene : public herotest::Scene {
 protected:
  Scene() {
    TeamPrefabs::Register();
    Texts(std::string(herotest::kTexts) + kTeamTexts);
    // Wu and Qin share ResId 502 and so the same pictures; a test has to tell them apart by name,
    // id or level.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 AtkType: 1 Aptitude: 14 }\n"
            "row { HeroId: 102 HeroName: \"Wu\" ResId: 502 Color: 3 AtkType: 2 Evolution: 1 Aptitude: 12 }\n"
            "row { HeroId: 103 HeroName: \"Qin\" ResId: 502 Color: 2 AtkType: 1 Evolution: 3 Aptitude: 11 }\n");
    AddRows(ConfigFile::hero_res_config,
            "row { ResId: 501 BattleImg: \"tex/hero/li\" BackImg: \"tex/bg/court\" }\n"
            "row { ResId: 502 BattleImg: \"tex/hero/wu\" BackImg: \"tex/bg/garden\" }\n");
    // Level L starts at 1000 x (L - 1) experience, 500 x (L - 1) for the role's own hero.
    std::string expRows;
    // Level 20, for example, starts at 19000, or 9500 for the role's own hero. The rows go to 31,
    // one beyond the role's level of 30, so that level has a next one to count towards.
    for (int l = 1; l <= 31; ++l)
      expRows += "row { NextLevel: " + std::to_string(l) + " Exp: " + std::to_string(1000 * (l - 1)) +
                 " roleExp: " + std::to_string(500 * (l - 1)) + " }\n";
    AddRows(ConfigFile::hero_exp_config, expRows);
    AddRows(ConfigFile::item_config,
            "row { ItemId: 21401 ItemType: 2 ItemName: \"Small book\" }\nrow { ItemId: 21402 ItemType: 2 ItemName: \"Book\" }\n"
            "row { ItemId: 21403 ItemType: 2 ItemName: \"Large book\" }\nrow { ItemId: 21404 ItemType: 2 ItemName: \"Grand book\" }\n"
            "row { ItemId: 9230001 ItemType: 2 ItemName: \"Pear\" }\nrow { ItemId: 9230002 ItemType: 2 ItemName: \"Golden\" }\n");
    OpenWith({"HeroResConfig"});
    player().roleName = "Consort Wu";
    player().level = 30;
    // The first number is the pack id, which the team entries below use, and the second is the
    // HeroId of the config rows above.
    AddHeroes({playertest::Hero(1, 101, 20, 900), playertest::Hero(2, 102, 18, 700), playertest::Hero(3, 103, 15, 500)});
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1), playertest::TeamEntry(2, 3, 2)});
  }
};

}  // namespace teamtest
