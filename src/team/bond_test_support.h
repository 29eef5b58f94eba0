#pragma once
// For the bond screens' tests: the partner collection's heroes, series and
// bonds (Mei, the role's hero, with the Court and Inner hero bonds and the
// Blades equipment bond; Zhao with the Guard bond; Lin without bonds), the
// team prefabs, their texts and a series with two talents.
#include <string>

#include "hero/partner_test_support.h"
#include "player/model/hero_team.h"
#include "team/team_prefabs.h"
#include "widgets/kit/grey_brighten.h"

namespace bondtest {

inline constexpr const char* kBondTexts =
    "HeroSupPopup_Title=Support team\nHeroSupPopup_Heros_Join=Bonds of {0}\nHeroSupPos_UnLock=Lv.{0}\n"
    "TeamPos_UnlockLevel=Opens at level {0}\nHeroSupPopup_Team=Battle team\nHeroSupPopup_Support=Support team\n"
    "HeroDetail_Talent_Lock={0} (evolution {1})\n";

// 1 for a widget in full colour, 0 for a grey one.
inline float Saturation(const uikit::UIWidget* w) { return w ? 1.0f - GreyBrighten::Pair(*w).x : -1.0f; }

class Scene : public partnertest::Scene {
 protected:
  Scene() {
    TeamPrefabs::Register();
    Texts(std::string(herotest::kTexts) + partnertest::kPartnerTexts + kBondTexts);
    AddRows(ConfigFile::talent_config,
            "row { TalentId: 9210001 TalentName: \"Poise\" Desc: \"calm\" }\n"
            "row { TalentId: 9210002 TalentName: \"Grace\" Desc: \"swift\" }\n");
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 9210011 HeroName: \"Yu\" SeriesId: 9210010 TalentId: 9210001 Evolution: 0 }\n"
            "row { HeroId: 9210012 HeroName: \"Yu+\" SeriesId: 9210010 TalentId: 9210002 Evolution: 2 }\n");
    AddRows(ConfigFile::hero_series_config, "row { HeroSeriesId: 9210010 HeroIds: 9210011 HeroIds: 9210012 }\n");
    // The picture every hero of the collection falls back to (for the details popup).
    AddRows(ConfigFile::hero_res_config, "row { ResId: 10001 BattleImg: \"b10001\" BackImg: \"g10001\" }\n");
    OpenWith({"HeroSeriesConfig", "HeroJoinSeriesConfig", "EquipJoinConfig", "TokenDefineConfig", "HeroTalentConfig",
              "HeroResConfig", "SkillDescConfig", "HeroJoinConfig"});
  }
  // The server reports one bond of the hero at team position `teamPos` as active.
  void ReportActive(int teamPos, int bond, module_hero::E_JOIN_TYPE type) {
    module_hero::PBJoinList list;
    auto* j = list.add_join_list();
    j->set_join_series_id(bond);
    j->set_join_type(type);
    j->add_join_id(10001);
    ASSERT_TRUE(player().heroTeam->SetJoinListAt(teamPos, list));
  }
};

}  // namespace bondtest
