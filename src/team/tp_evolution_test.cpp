/*
 * Opens the evolution tab on the team screen for a player owning one hero, then plays the server's
 * part by posting bundles straight to MsgManager. The tests read back the tab's labels and flags,
 * the button, and the requests it sent. Souls sets the fragments held and Info builds the reply,
 * so a test calls Souls before posting Info when the held count matters. ForgetSent drops earlier
 * traffic, so a later check sees just what the step under test sent.
 */
#include "team/tp_evolution.h"

#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "hero/module_hero.pb.h"
#include "team/tp_equip_test_support.h"
#include "widgets/controls/button_common.h"

namespace {

// The pointer to the team screen is filled by OpenEvolution and reused by tests that close the
// screen or switch its tab, so those steps must come after it.
class TpEvolutionTest : public teamtest::TabsScene {
 protected:
  // The hero's values are the base the gains in Info are added to, and 5000 silver lies between
  // the costs of 3000 and 9000 that the tests use for enough and too little.
  TpEvolutionTest() {
    module_hero::PBHero wu = playertest::Hero(2, 102, 18, 700);
    auto* f = wu.mutable_fight_info();
    f->set_atk(100);
    f->set_hp(1000);
    f->set_wuli_def(50);
    f->set_fashu_def(40);
    AddHeroes({wu});
    player().silver = 5000;
  }
  TpEvolution* OpenEvolution() {
    // No button of the screen shows this tab: the tab manager shows it.
    team = OpenTeamAt(1, static_cast<int>(HeroTeamType::Infos));
    // A null result means the screen or its tab manager did not come up, so callers assert on it
    // before using the tab.
    if (team == nullptr || !team->mTpmanager) return nullptr;
    team->mTpmanager->onInitBasePart(tpType::tPheroEvolution, team->curTeamPos());
    Frames(1);
    return Shown<TpEvolution>(team);
  }
  // The evolution information as the reply posts it.
  static BundlePtr Info(bool isMax, int needLevel, int have, int need, int silver) {
    auto b = std::make_shared<Bundle>();
    b->setValue("IsMax", isMax);
    b->setValue("HeroPos", 2);
    b->setValue("nLevel", needLevel);
    // These are gains, not totals: the tab adds them to the hero's own values, so an attack of 100
    // with a gain of 20 reads 120.
    auto gain = std::make_shared<module_hero::PBHeroFightInfo>();
    gain->set_atk(20);
    gain->set_hp(300);
    gain->set_wuli_def(5);
    gain->set_fashu_def(6);
    b->setValue("Info", gain);
    std::vector<module_hero::PBHeroEvoStuff> stuff;
    // A need of 0 leaves the list empty, which is how a test describes an evolution that asks for
    // no fragments.
    if (need > 0) {
      module_hero::PBHeroEvoStuff s;
      s.mutable_props_info()->set_props_type(5);
      s.mutable_props_info()->set_props_id(40002);
      s.mutable_props_info()->set_props_info_id(40002);
      s.set_need_num(need);
      stuff.push_back(s);
    }
    b->setValue("StuffList", stuff);
    b->setValue("TongQian", silver);
    (void)have;
    return b;
  }
  void Souls(int n) {
    // Clearing first makes the call replace the held count, so a loop can go from 3 to 12 without
    // adding up. The type 5 and id 40002 must match the stuff built in Info, or the tab would not
    // count these as the needed fragments.
    player().soulPackage.Clear();
    player().soulPackage.Add(1, std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(1, 40002, n, 5)));
  }
  std::vector<module_hero::PBMsgHeroEvoReq> Evolutions() { return SentOf<module_hero::PBMsgHeroEvoReq>(module_hero::ID_HERO_EVO_REQ); }
  HeroTeamPopup* team = nullptr;
};

TEST_F(TpEvolutionTest, ShowingThePositionAsksForItsEvolutionNumbers) {
  ForgetSent();
  TpEvolution* tab = OpenEvolution();
  ASSERT_NE(tab, nullptr);
  const auto asked = SentOf<module_hero::PBMsgHeroEvoInfoReq>(module_hero::ID_HERO_EVO_INFO_REQ);
  ASSERT_FALSE(asked.empty());
  // Just the last request is checked, so opening the screen may ask more than once.
  EXPECT_EQ(asked.back().hero_pos(), 2);
}

TEST_F(TpEvolutionTest, TheInformationShowsNowAndNextWithTheCost) {
  Souls(12);
  TpEvolution* tab = OpenEvolution();
  ASSERT_NE(tab, nullptr);
  // The next values follow from base plus gain: 100+20=120, 1000+300=1300, 50+5=55 and 40+6=46.
  // With 12 of 10 fragments and 3000 of 5000 silver, all three checks pass and the tap may send.
  MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION_INFO, Info(false, 10, 12, 10, 3000));
  EXPECT_EQ(tab->packPos(), 2);
  EXPECT_EQ(tab->mLabelEvoCount1->text(), "Stage 1");
  EXPECT_EQ(tab->mLabelEvoCount2->text(), "Stage 2");
  EXPECT_EQ(tab->mLabelAtc1->text(), "Magic");
  EXPECT_EQ(tab->mLabelAtcCount1->text(), "100");
  EXPECT_EQ(tab->mLabelAtcCount2->text(), "120");
  EXPECT_EQ(tab->mLabelBloodCount2->text(), "1300");
  EXPECT_EQ(tab->mLabelwDefCount2->text(), "55");
  EXPECT_EQ(tab->mlabelfDefCount2->text(), "46");
  EXPECT_EQ(tab->mLabelCost->text(), "3000");
  EXPECT_EQ(tab->mLabelCurSoul->text(), "[64372d]12/10");
  EXPECT_EQ(tab->mLabelName->text(), "Wu soul");
  ASSERT_NE(tab->card(), nullptr);
  EXPECT_EQ(tab->card()->ItemId(), 40002);
  EXPECT_TRUE(tab->levelEnough());
  EXPECT_TRUE(tab->materialEnough());
  EXPECT_TRUE(tab->silverEnough());
  ForgetSent();
  tab->onClickEvolution();
  const auto sent = Evolutions();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].hero_pos(), 2);
}

TEST_F(TpEvolutionTest, AFailedCheckIsAToastOrTheSilverOfferAndSendsNothing) {
  struct Case {
    const char* name;
    int needLevel, souls, need, silver;
    const char* toast;
    bool alert;
    const char* soulLine;
  };
  // The first case fails on fragments (3 of 10) and silver (9000 against 5000) too, yet expects
  // just the level toast, which pins the order of the checks. The other two each fail on one thing
  // alone.
  const Case cases[] = {
      {"the level comes first", 30, 3, 10, 9000, "Level too low", false, "[ec3f3f]3[-][64372d]/10"},
      {"too few fragments", 10, 3, 10, 100, "Not enough souls", false, "[ec3f3f]3[-][64372d]/10"},
      {"too little silver", 10, 12, 10, 9000, "", true, "[64372d]12/10"},
  };
  for (const Case& c : cases) {
    Souls(c.souls);
    TpEvolution* tab = OpenEvolution();
    ASSERT_NE(tab, nullptr) << c.name;
    MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION_INFO, Info(false, c.needLevel, c.souls, c.need, c.silver));
    // When short, the held count has a colour of its own, closed by [-] before the rest; when
    // enough, one colour covers the whole text.
    EXPECT_EQ(tab->mLabelCurSoul->text(), c.soulLine) << c.name;
    ForgetSent();
    tab->onClickEvolution();
    Frames(1);
    EXPECT_TRUE(Evolutions().empty()) << c.name;
    EXPECT_EQ(pm().AlertExist(), c.alert) << c.name;
    // An empty toast marks the silver case, which answers with an alert instead.
    if (*c.toast) {
      EXPECT_EQ(LastToast(), c.toast) << c.name;
    }
    // The alert and the screen are closed and two frames run, so the next case starts from a newly
    // opened tab.
    if (c.alert) pm().CloseAlert(pm().curAlert());
    pm().ClosePopup(team->gameObject());
    Frames(2);
  }
}

TEST_F(TpEvolutionTest, AtTheLastStageTheButtonIsGreyAndTheNextValuesAreEmpty) {
  Souls(12);
  TpEvolution* tab = OpenEvolution();
  ASSERT_NE(tab, nullptr);
  // The ordinary reply comes first to fill the labels and make the card. The second differs in
  // IsMax alone, so the blanks below prove clearing, not fields that were never filled.
  MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION_INFO, Info(false, 10, 12, 10, 3000));
  MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION_INFO, Info(true, 10, 12, 10, 3000));
  EXPECT_TRUE(tab->max());
  for (auto* l : {&tab->mLabelEvoCount2, &tab->mLabelAtcCount2, &tab->mLabelBloodCount2, &tab->mLabelwDefCount2,
                  &tab->mlabelfDefCount2, &tab->mLabelName, &tab->mLabelCurSoul})
    EXPECT_EQ((*l)->text(), "");
  EXPECT_EQ(tab->mLabelCost->text(), "0");
  EXPECT_EQ(tab->mLabelTalent->text(), "No talent");
  auto* button = tab->mButtonEvo->GetComponent<ButtonCommon>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  // The card made by the first reply is kept and just hidden.
  ASSERT_NE(tab->card(), nullptr);
  EXPECT_FALSE(tab->card()->gameObject()->activeSelf());
}

TEST_F(TpEvolutionTest, AnEvolutionAsksForTheNumbersAgainWithADelay) {
  TpEvolution* tab = OpenEvolution();
  ASSERT_NE(tab, nullptr);
  MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION_INFO, Info(false, 10, 0, 0, 3000));
  ForgetSent();
  // The bundle stays in a variable because the tab writes the delay into it, for the sender to
  // read once SendMsg returns.
  auto b = std::make_shared<Bundle>();
  MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION, b);
  EXPECT_FLOAT_EQ(b->getValue<float>("delay"), 0.2f);
  const auto asked = SentOf<module_hero::PBMsgHeroEvoInfoReq>(module_hero::ID_HERO_EVO_INFO_REQ);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].hero_pos(), 2);
  // Without a bundle nothing happens.
  MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION, nullptr);
  EXPECT_TRUE(SentOf<module_hero::PBMsgHeroEvoInfoReq>(module_hero::ID_HERO_EVO_INFO_REQ).empty());
  // Hidden behind another tab, it asks nothing either.
  team->onClickInfo();
  // This bundle is a real one, so it is being hidden, not a null bundle, that keeps the tab quiet.
  MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION, std::make_shared<Bundle>());
  EXPECT_TRUE(SentOf<module_hero::PBMsgHeroEvoInfoReq>(module_hero::ID_HERO_EVO_INFO_REQ).empty());
}

}  // namespace
