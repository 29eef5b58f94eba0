/*
 * Checks the hero information tab through the real team popup, with small config tables written
 * for the purpose. The first fixture opens the popup at a position, takes the tab shown there, and
 * then drives it with direct calls to InitInfos, the click handlers and the pet message. A
 * recorder stands in for the HUD features, so a request for the task panel can be read back as a
 * tab number. The second fixture runs a table of worn equipment and compares the strengthening and
 * resonance results, the requests sent and the toasts.
 */
#include "team/tp_infos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/msg_id.h"
#include "engine/debug.h"
#include "hero/module_hero.pb.h"
#include "hud/hud_services.h"
#include "player/model/pets.h"
#include "team/hero_team_popup.h"
#include "team/team_test_support.h"
#include "team/tp_equip_test_support.h"
#include "widgets/cards/hero_card.h"

namespace {

class TaskRecorder : public HudFeatures {
 public:
  // A call without a bundle is kept as -1, so it still counts as a call and cannot pass for tab 1.
  void ShowTaskPanel(const BundlePtr& bundle) override { tabs.push_back(bundle ? bundle->getValue<int>("tabIndex") : -1); }
  std::vector<int> tabs;
};

// A series of three stages, each with a talent (unlocked at evolution 0, 2
// and 3), and one without any; Wu's place holds the series' second stage.
class TpInfosPageTest : public teamtest::Scene {
 protected:
  // The rows are written before the config state is reset and the tables are opened, so the tables
  // are read with them in place.
  TpInfosPageTest() {
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 9250011 HeroName: \"Mei\" ResId: 501 Color: 3 AtkType: 2 SeriesId: 9250010 TalentId: 9250001 }\n"
            "row { HeroId: 9250012 HeroName: \"Mei\" ResId: 501 Color: 3 AtkType: 2 SeriesId: 9250010 TalentId: 9250002 "
            "Evolution: 2 Aptitude: 13 SkillIds: 9250101 SkillIds: 9250102 }\n"
            "row { HeroId: 9250013 HeroName: \"Mei\" ResId: 501 Color: 3 AtkType: 2 SeriesId: 9250010 TalentId: 9250003 "
            "Evolution: 3 }\n"
            "row { HeroId: 9250021 HeroName: \"Lan\" ResId: 501 Color: 2 AtkType: 1 SeriesId: 9250020 SkillIds: 9250103 }\n"
            "row { HeroId: 640101 HeroName: \"Cub\" ResId: 501 Color: 1 }\n"
            "row { HeroId: 9250031 HeroName: \"Cat\" ResId: 501 Color: 3 }\n");
    AddRows(ConfigFile::hero_series_config,
            "row { HeroSeriesId: 9250010 Name: \"Mei\" HeroIds: 9250011 HeroIds: 9250012 HeroIds: 9250013 }\n"
            "row { HeroSeriesId: 9250020 Name: \"Lan\" HeroIds: 9250021 }\n");
    AddRows(ConfigFile::talent_config,
            "row { TalentId: 9250001 TalentName: \"Poise\" Desc: \"calm\" }\n"
            "row { TalentId: 9250002 TalentName: \"Grace\" Desc: \"swift\" }\n"
            "row { TalentId: 9250003 TalentName: \"Wit\" Desc: \"sharp\" }\n");
    // The types 1 and 3 have a text of their own; 7 is there to be unknown and to cause the logged
    // error.
    AddRows(ConfigFile::skill_desc_config,
            "row { SeriesId: 9250101 SkillType: 1 Name: \"Fan\" Desc: \"One foe.\" }\n"
            "row { SeriesId: 9250102 SkillType: 3 Name: \"Storm\" Desc: \"All foes.\" }\n"
            "row { SeriesId: 9250103 SkillType: 7 Name: \"Odd\" Desc: \"Strange.\" }\n");
    // The pet cases below test role levels 24 and 25 on either side of this level.
    AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"Pet_Unlock\" OpenLevel: 25 }\n");
    ConfigTestFolders::ResetConfigState();
    OpenWith({"HeroResConfig", "HeroSeriesConfig", "HeroTalentConfig", "SkillDescConfig"});
    Texts(std::string(herotest::kTexts) + teamtest::kTeamTexts +
          "SKILL_PUTONG=(basic)\nSKILL_JINNEG=(art)\nSKILL_NUQI=(fury)\nHeroEvolution_TalentUnlock=At +{0}\n"
          "HeroDetail_Fate=Opens at level {0}\nPetChangeTip_HaveNull=No pet yet\n");
    // The hero is stage two of the series, so two of its three talents are reached. The power is
    // set apart to 1234 so that the label can be told from other values.
    auto mei = playertest::Hero(2, 9250012, 18, 700);
    mei.mutable_fight_info()->set_power(1234);
    AddHeroes({mei, playertest::Hero(3, 9250021, 15, 500)});
    // A role with no pet; GivePet replaces this object later.
    player().pet = std::make_unique<::Pets>(nullptr);
    HudServices::SetFeatures(tasks);
  }
  // The features are set through a static call and would outlive the fixture, so the recorder is
  // taken out again.
  ~TpInfosPageTest() override { HudServices::SetFeatures(nullptr); }

  // Gives null when the popup did not open or when its current tab is another type, so each test
  // asserts the result before using it.
  TpInfos* OpenAt(int teamPos) {
    auto b = std::make_shared<Bundle>();
    b->setValue("teamPos", teamPos);
    pm().ShowPopup(HeroTeamPopup::kPath, b);
    Frames(3);
    auto* p = Open<HeroTeamPopup>(HeroTeamPopup::kPath);
    return p && p->mTpmanager ? dynamic_cast<TpInfos*>(p->mTpmanager->current()) : nullptr;
  }
  // The talent list keeps its bars for reuse and hides the spare ones, so its size says nothing
  // about what is shown; only active bars count.
  static std::vector<TpTeamTalentBar*> ShownBars(TpTeamTalent* t) {
    std::vector<TpTeamTalentBar*> out;
    for (const auto& b : t->mListTalents)
      if (b && b->gameObject()->activeSelf()) out.push_back(b.get());
    return out;
  }
  // The chosen position and the hero's position are both 7, which makes this the chosen pet. No
  // message is sent from here: a test must send PET_CHANGE_NOTIFY itself before the slot can
  // follow.
  void GivePet(int level) {
    module_pet::PBRolePetInfo info;
    info.set_choose_pet_pos(7);
    *info.add_pet_list()->mutable_hero() = playertest::Hero(7, 9250031, level, 100);
    player().pet = std::make_unique<::Pets>(&info);
  }

  // The initializer runs before the constructor's body, which hands the recorder to HudServices.
  std::shared_ptr<TaskRecorder> tasks = std::make_shared<TaskRecorder>();
};

TEST_F(TpInfosPageTest, TalentBarsSetTheHeightsAndTheBondsFollowThem) {
  TpInfos* infos = OpenAt(1);
  ASSERT_NE(infos, nullptr);
  ASSERT_NE(infos->mTeamTalent, nullptr);
  ASSERT_NE(infos->mTransTalent, nullptr);
  ASSERT_NE(infos->mTeamJoins, nullptr);
  TpTeamTalent* talent = infos->mTeamTalent.get();
  // The later checks are relative to this point, so they hold wherever the prefab places the
  // talents.
  const float anchor = infos->mTransTalent->localPosition().y;
  EXPECT_EQ(infos->mLabelBattle->text(), "1234");
  EXPECT_EQ(infos->mLabelZz->text(), "13");
  ASSERT_EQ(ShownBars(talent).size(), 3u);
  EXPECT_EQ(talent->mWidget->height(), 240);
  EXPECT_EQ(talent->mFramWidget->height(), 290);
  // Three bars return a height of 255, and 45 of it is taken off again: 255 - 45 = 210.
  EXPECT_FLOAT_EQ(infos->mTeamJoins->transform()->localPosition().y, anchor - 210);
  // The template bar stays hidden; the shown bars are those in mListTalents.
  EXPECT_FALSE(talent->mTpTalentBar->gameObject()->activeSelf());
  const auto bars = ShownBars(talent);
  // Three bars stand at -10, -80 and -150, 70 apart.
  for (size_t i = 0; i < bars.size(); ++i)
    EXPECT_FLOAT_EQ(bars[i]->transform()->localPosition().y, -10.0f - 70.0f * static_cast<float>(i));

  // A series without talents hides every bar; the bonds start 25 below the anchor.
  infos->InitInfos(2);
  EXPECT_TRUE(ShownBars(talent).empty());
  EXPECT_FALSE(talent->mTpTalentBar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(infos->mTeamJoins->transform()->localPosition().y, anchor - 25);

  // Back to three: the bars made before are reused.
  infos->InitInfos(1);
  EXPECT_EQ(ShownBars(talent).size(), 3u);
  // Still three and not six, which shows that the second fill made no new bars.
  EXPECT_EQ(talent->mListTalents.size(), 3u);
}

TEST_F(TpInfosPageTest, ATalentIsGreyWithItsEvolutionUntilTheHeroReachesIt) {
  TpInfos* infos = OpenAt(1);
  ASSERT_NE(infos, nullptr);
  TpTeamTalent* talent = infos->mTeamTalent.get();
  ASSERT_NE(talent, nullptr);
  struct Case {
    int evo;
    bool thirdLocked;
  };
  // The third talent needs evolution 3. A hero at 2 sees it locked with "At +3", and a hero at
  // exactly 3 has it, so the limit itself counts as reached.
  for (const Case c : {Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.evo);
    // The talents are filled directly with the evolution, which spares a separate hero for each
    // case.
    talent->SetTalentDetails(9250010, c.evo);
    const auto bars = ShownBars(talent);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[2]->mLabelTitle->text(), "Wit");
    EXPECT_EQ(bars[2]->mLabelDes->text(), "sharp");
    EXPECT_EQ(bars[2]->mLabelUnlockEvo->text(), c.thirdLocked ? "At +3" : "");
    const engine::Color want = c.thirdLocked ? TpTeamTalentBar::mColorGray() : TpTeamTalentBar::mColorGreen();
    EXPECT_EQ(bars[2]->mLabelTitle->color(), want);
    EXPECT_EQ(bars[2]->mLabelDes->color(), want);
    // The stage the hero passed stays green.
    EXPECT_EQ(bars[1]->mLabelUnlockEvo->text(), "");
    // The second talent needs evolution 2, which both cases reach.
    EXPECT_EQ(bars[1]->mLabelTitle->color(), TpTeamTalentBar::mColorGreen());
  }
}

TEST_F(TpInfosPageTest, SkillSlotsShowNameTypeAndDescriptionAndAnOddTypeIsLogged) {
  TpInfos* infos = OpenAt(1);
  ASSERT_NE(infos, nullptr);
  // The title is the skill's name followed by the text for its type; type 1 gives "(basic)" and
  // type 3 gives "(fury)".
  EXPECT_EQ(infos->mLabelCommonTitle->text(), "Fan(basic)");
  EXPECT_EQ(infos->mLabelCommonDes->text(), "One foe.");
  EXPECT_EQ(infos->mLabelSpeTitle->text(), "Storm(fury)");
  EXPECT_EQ(infos->mLabelSpeDes->text(), "All foes.");
  {
    // One skill only: the second slot keeps what it showed.
    engine::LogCapture log;
    // The capture has to exist before this call, because the error is logged while the slot is
    // filled.
    infos->InitInfos(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "skill_desc_config skill type error, skillId 9250103"));
  }
  // With an unknown type the name stands alone, without a type text.
  EXPECT_EQ(infos->mLabelCommonTitle->text(), "Odd");
  EXPECT_EQ(infos->mLabelSpeTitle->text(), "Storm(fury)");
  // A skill without a row leaves the slot as it was.
  infos->SetSkillContent(9250999, 0);
  EXPECT_EQ(infos->mLabelCommonTitle->text(), "Odd");
}

TEST_F(TpInfosPageTest, ThePetSlotShowsOnlyForTheLeaderAndLeadsOnByThePetAndTheRoleLevel) {
  TpInfos* infos = OpenAt(1);
  ASSERT_NE(infos, nullptr);
  ASSERT_NE(infos->mPetInfo, nullptr);
  TpInfoPet* pet = infos->mPetInfo.get();
  // The popup opened at position 1, where the slot is switched off and not refreshed.
  EXPECT_FALSE(pet->gameObject()->activeSelf());
  infos->InitInfos(0);
  EXPECT_TRUE(pet->gameObject()->activeSelf());
  // The card exists right after InitInfos(0), but its hero id is set by the delayed call, so the
  // frames have to pass first.
  Frames(10);  // the card's art comes a little later on the first show
  Frames(10);
  ASSERT_NE(pet->card(), nullptr);
  EXPECT_EQ(pet->card()->heroId(), TpInfoPet::kPlaceholderHero);
  EXPECT_TRUE(pet->card()->contentSaturation);
  EXPECT_EQ(pet->unlockLevel(), 25);
  EXPECT_EQ(pet->mLabelUnLockLevel->text(), "Opens at level 25");
  EXPECT_TRUE(pet->mLabelUnLockLevel->gameObject()->activeSelf());
  // The level background is hidden by its scale and not by its active flag.
  EXPECT_EQ(pet->mTransLevelBg->localScale(), engine::Vector3::zero());

  struct Case {
    int roleLevel;
    bool taskOpened;
  };
  for (const Case c : {Case{24, false}, Case{25, true}}) {
    SCOPED_TRACE(c.roleLevel);
    player().level = c.roleLevel;
    // Cleared for each case, so the list holds only what this tap asked for.
    tasks->tabs.clear();
    // The tap uses the flag worked out by the last refresh; a new role level alone would not
    // change what it does.
    pet->onRefreshPetInfo();
    EXPECT_EQ(pet->canSelectPet(), c.taskOpened);
    pet->OnClick();
    Frames(2);
    EXPECT_EQ(tasks->tabs, c.taskOpened ? std::vector<int>{1} : std::vector<int>{});
    if (!c.taskOpened) {
      EXPECT_EQ(LastToast(), "No pet yet");
    }
  }

  // A pet arrives: the change event redraws the slot while the leader is shown.
  uitest::RegisterPanel("panels/PetDetailPopup");
  GivePet(6);
  MsgManager::Instance().SendMsg(MsgID::PET_CHANGE_NOTIFY);
  // No frames are needed after the message: the card was made earlier, so the refresh fills it
  // within the call.
  ASSERT_NE(pet->pet(), nullptr);
  EXPECT_EQ(pet->card()->heroId(), 9250031);
  EXPECT_FALSE(pet->card()->contentSaturation);
  EXPECT_EQ(pet->mLabelLevel->text(), "6");
  EXPECT_EQ(pet->mTransLevelBg->localScale(), engine::Vector3::one());
  EXPECT_FALSE(pet->mLabelUnLockLevel->gameObject()->activeSelf());
  pet->OnClick();
  Frames(2);
  EXPECT_TRUE(IsOpen("panels/PetDetailPopup"));

  // On another position the event leaves the hidden slot alone.
  infos->InitInfos(1);
  EXPECT_FALSE(pet->gameObject()->activeSelf());
  // A level other than 6 makes a wrong refresh visible: the label would then read "9".
  GivePet(9);
  MsgManager::Instance().SendMsg(MsgID::PET_CHANGE_NOTIFY);
  EXPECT_EQ(pet->mLabelLevel->text(), "6");
}

TEST_F(TpInfosPageTest, ThePartnerButtonOpensTheListAndTheLeaderRefusesAChange) {
  uitest::RegisterPanel("panels/partner/PartnerPopup");
  uitest::RegisterPanel("panels/partner/PartnerChangePopup");
  TpInfos* infos = OpenAt(0);
  ASSERT_NE(infos, nullptr);
  ASSERT_NE(infos->mBtnHeros, nullptr);
  // Called directly, because the change button is hidden for the leading hero.
  infos->onClickChange();
  EXPECT_EQ(LastToast(), "The leading hero stays in the team");
  EXPECT_FALSE(IsOpen("panels/partner/PartnerChangePopup"));
  infos->onClickHeros();
  Frames(2);
  EXPECT_TRUE(IsOpen("panels/partner/PartnerPopup"));
  // The partner list is opened without any data, unlike the change popup.
  EXPECT_EQ(BundleOf("panels/partner/PartnerPopup"), nullptr);
}

TEST_F(TpInfosPageTest, TheScrollGoesBackToTheTopOnlyWhenThePositionChanges) {
  TpInfos* infos = OpenAt(1);
  ASSERT_NE(infos, nullptr);
  ASSERT_NE(infos->mTransDragRoot, nullptr);
  const engine::Vector3 start = infos->mStartPos;
  // An offset of 120 plays a list that the player has scrolled.
  const engine::Vector3 scrolled{start.x, start.y + 120, start.z};
  infos->mTransDragRoot->set_localPosition(scrolled);
  // The same position again, as after a data refresh: the scroll must stay.
  infos->InitInfos(1);
  EXPECT_EQ(infos->mTransDragRoot->localPosition(), scrolled);
  infos->InitInfos(2);
  EXPECT_EQ(infos->mTransDragRoot->localPosition(), start);
}

}  // namespace

namespace {

class TpInfosEquipTest : public teamtest::TabsScene {};

// The one-click strengthening and resonance the page offers for the shown
// position, at role level 30.
TEST_F(TpInfosEquipTest, StrengtheningAllAndResonanceFollowThePositionsPieces) {
  struct Case {
    const char* name;
    int teamPos;
    std::vector<playertest::Slot> worn;
    int swordLevel, hatLevel;
    int canUp;
    const char* upToast;
    bool resonanceOpens;
  };
  // The sword is grid 101 and the hat 102. A worn sword at 30 with a hat at 29 gives 1, since one
  // piece is still below the role's level. A sword at 31 gives 0, and with no pieces the result is
  // -1 whatever the bag holds.
  const Case cases[] = {
      {"no equipment record", 4, {}, 12, 5, -1, "Nothing worn", false},
      {"an empty list", 1, {}, 12, 5, -1, "Nothing worn", false},
      {"all at the role's level", 1, {{1, 101}, {2, 102}}, 30, 30, 0, "At the top", false},
      {"above it counts as reached", 1, {{1, 101}}, 31, 30, 0, "At the top", false},
      {"one below", 1, {{1, 101}, {2, 102}}, 30, 29, 1, "", false},
      {"three pieces", 1, {{1, 101}, {2, 102}, {3, 106}}, 30, 30, 0, "At the top", false},
      {"four pieces", 1, {{1, 101}, {2, 102}, {3, 106}, {4, 107}}, 12, 30, 1, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The other two pieces are fixed at 30, so the sword and hat levels alone decide whether
    // anything can go up.
    FillBag({playertest::Grid(101, 30001, 1, 3, c.swordLevel), playertest::Grid(102, 31001, 1, 3, c.hatLevel),
             playertest::Grid(106, 32001, 1, 3, 30), playertest::Grid(107, 33001, 1, 3, 30)});
    // Position 4 has no entry here, which makes the case without an equipment record; position 1
    // with an empty list has an entry but no pieces.
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1, c.worn), playertest::TeamEntry(2, 3, 2)});
    HeroTeamPopup* team = OpenTeamAt(1, static_cast<int>(HeroTeamType::Infos));
    auto* infos = Shown<TpInfos>(team);
    ASSERT_NE(infos, nullptr);
    // The popup opens at position 1 in each case, and the tab is then moved to the position under
    // test.
    infos->InitInfos(c.teamPos);
    EXPECT_EQ(infos->onCheckCanUp(), c.canUp);
    // Requests sent while the screen opened are dropped, so the count below belongs to this tap.
    ForgetSent();
    infos->onClickUp();
    Frames(1);
    const auto sent = SentOf<module_hero::PBMsgUpgradeEquipAllReq>(module_hero::ID_UPGRADE_EQUIP_ALL_REQ);
    // Only a result of 1 sends a request, and exactly one for all pieces; the other results answer
    // with a toast.
    if (c.canUp == 1) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].team_pos(), c.teamPos);
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(LastToast(), c.upToast);
    }
    infos->onClickResonate();
    Frames(2);
    // Resonance depends on the number of worn pieces and not on their levels: it opens with a
    // sword at 12 as long as all four slots are filled.
    if (c.resonanceOpens) {
      BundlePtr b = BundleOf("panels/EquipResonatePopup");
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->getValue<int>("teamPos"), c.teamPos);
      pm().ClosePopup("panels/EquipResonatePopup");
    } else {
      EXPECT_FALSE(IsOpen("panels/EquipResonatePopup"));
      EXPECT_EQ(LastToast(), "Wear all four");
    }
    // Closed so that the next case builds the screen from its own bag and team.
    pm().ClosePopup(team->gameObject());
    Frames(2);
  }
}

}  // namespace
