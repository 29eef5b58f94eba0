#pragma once
// For the team screens' tests: the hero scene with the team prefabs, their
// texts and a team of three heroes (the leader, Wu evolved once, Qin).
#include <gtest/gtest.h>

#include "hero/hero_test_support.h"
#include "team/team_prefabs.h"

namespace teamtest {

inline constexpr const char* kTeamTexts =
    "HeroTeamPopup_Title=Team\nHeroTeamPopup_Tab_Infos=Info\nHeroTeamPopup_Tab_Equip=Equipment\n"
    "HeroTeamPopup_Tab_Jewel=Gems\nHeroTeamPopup_Tab_Xinji=Xinji\nHeroTeamPopup_Tab_Advance=Advance\n"
    "HeroTeamPopup_BuZhen=Formation\nHeroTeamPopup_Upgrade=Level up\nHeroTeamPopup_Change=Change\n"
    "BuZhenPopup_Title=Formation\nBuZhenPopup_Front=Front row\nBuZhenPopup_Back=Back row\nBuZhenPopup_Close=Back\n"
    "Common_OK=OK\n";

class Scene : public herotest::Scene {
 protected:
  Scene() {
    TeamPrefabs::Register();
    Texts(std::string(herotest::kTexts) + kTeamTexts);
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 AtkType: 1 Aptitude: 14 }\n"
            "row { HeroId: 102 HeroName: \"Wu\" ResId: 502 Color: 3 AtkType: 2 Evolution: 1 Aptitude: 12 }\n"
            "row { HeroId: 103 HeroName: \"Qin\" ResId: 502 Color: 2 AtkType: 1 Evolution: 3 Aptitude: 11 }\n");
    AddRows(ConfigFile::hero_res_config,
            "row { ResId: 501 BattleImg: \"tex/hero/li\" BackImg: \"tex/bg/court\" }\n"
            "row { ResId: 502 BattleImg: \"tex/hero/wu\" BackImg: \"tex/bg/garden\" }\n");
    OpenWith({"HeroResConfig"});
    player().roleName = "Consort Wu";
    player().level = 30;
    AddHeroes({playertest::Hero(1, 101, 20, 900), playertest::Hero(2, 102, 18, 700), playertest::Hero(3, 103, 15, 500)});
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1), playertest::TeamEntry(2, 3, 2)});
  }
};

}  // namespace teamtest
