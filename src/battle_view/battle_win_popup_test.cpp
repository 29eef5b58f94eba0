/*
 * Tests the win popup by opening it through the panel manager and stepping frames of 0.01 s, then
 * checking what is shown, which sounds and requests were recorded and which fight-end bundles
 * arrived. The popup fixture sets up tables, texts, a level 12 player and a recorder that stands
 * behind the sound, story and host services. A second, smaller fixture checks when the first-drop
 * notice appears. Expected times follow the delays in the popup's timeline, so changing one there
 * means changing it here.
 */
#include "battle_view/battle_win_popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/module_battle.pb.h"
#include "battle_view/battle_result_host.h"
#include "battle_view/battlw_first_drop_data.h"
#include "battle_view/battle_services.h"
#include "battle_view/test_support/fight_setup.h"
#include "battle_view/test_support/result_fixture.h"
#include "core/msg_id.h"
#include "engine/random.h"
#include "tween/tweener/f_timer.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "hud/hud_test_support.h"
#include "uikit/ui_describe.h"
#include "tween/action/action_player.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "widgets/lists/grid_list_pipe.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_prefabs.h"
#include "uikit/golden_test_support.h"

namespace {

using namespace battle_view_test;

// Shared scene of the popup tests. The constructor describes a normal three-star fight; a test
// that needs another level, fight or level-up state sets it before Open, because the popup reads
// these while opening.
class WinPopup : public hudtest::HudScene {
 protected:
  WinPopup() {
    // Level 12 starts at 2000 role experience and level 13 at 3000, so the player's 2300 fills 0.3
    // of the bar. For heroes, level 2 runs from 100 to 300.
    AddRows(ConfigFile::hero_exp_config, R"(row { NextLevel: 1 Exp: 0 roleExp: 0 }
row { NextLevel: 2 Exp: 100 roleExp: 200 }
row { NextLevel: 3 Exp: 300 roleExp: 600 }
row { NextLevel: 4 Exp: 700 roleExp: 1200 }
row { NextLevel: 12 Exp: 1000 roleExp: 2000 }
row { NextLevel: 13 Exp: 1400 roleExp: 3000 })");
    // At level 12 the positions 2, 3 and 4 are open and 5 and 6 are locked until 20 and 30. The
    // hero slot test relies on this split.
    AddRows(ConfigFile::module_unlock_config, R"(row { ModuleKey: "TeamPos_Pos2" OpenLevel: 1 }
row { ModuleKey: "TeamPos_Pos3" OpenLevel: 5 }
row { ModuleKey: "TeamPos_Pos4" OpenLevel: 10 }
row { ModuleKey: "TeamPos_Pos5" OpenLevel: 20 }
row { ModuleKey: "TeamPos_Pos6" OpenLevel: 30 })");
    // Comes after the rows were added, so that the tables hold them.
    OpenTables();
    Texts("BattleWinStar1=Narrow win\nBattleWinStar2=Win\nBattleWinStar3=Flawless\nRoleLevel=Lv.{0}\n"
          "BattleResult_ExpAdd=Exp+{0}\nBattleResult_HeroUnlockLevel=Opens at {0}\nCommon_Multiply=x{0}\n"
          "MoGe_BattleEndLabel_Mid={0}\nMoGe_BattleEndLabel_Front=You dealt\nMoGe_BattleEndLabel_Back=damage\n"
          "QingLiangTai_Round={0}\nQLT_BattleEndLabel_Front=You held\nQLT_BattleEndLabel_Back=rounds\n");
    CardPrefabs::Register();
    IconAtlas::clearInstance();
    BattleWinPopup::RegisterPrefab();
    BattleServices::Set(static_cast<IBattleSound*>(&rec));
    BattleServices::Set(static_cast<IBattleStory*>(&rec));
    BattleResultHost::Set(&rec);
    // Collects the bundle of each fight end; the tests count these to prove that the popup left,
    // and left once.
    ends = std::make_unique<FuncMsgHandler>([this](int, const BundlePtr& b) { endBundles.push_back(b); });
    MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, ends.get());
    // A fixed seed keeps the random delays of the star pulse the same from run to run.
    engine::Random::InitState(7);
    player().level = 12;
    player().exp = 2300;
    player().upgradeExp = 3000;
    battle_view_test::SetFight(kNormal, 3);
  }
  ~WinPopup() override {
    // The services hold plain pointers to the recorder, a member of this fixture, so they are
    // cleared before it is destroyed. The message handler is removed for the same reason.
    BattleServices::Set(static_cast<IBattleSound*>(nullptr));
    BattleServices::Set(static_cast<IBattleStory*>(nullptr));
    BattleResultHost::Set(nullptr);
    MsgManager::Instance().RemoveMsgHandler(ends.get());
    battle_view_test::ResetFight();
    IconAtlas::clearInstance();
  }

  // Two heroes: the role's own (pack 1, team index 0) and hero 102 (pack 2, index 1).
  void TwoHeroTeam() {
    AddHeroes({playertest::Hero(1, 300001, 12), playertest::Hero(2, 102, 2)});
    player().cur_face_id = 390005;
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  }

  // Builds the server message for battle 1203 from the given props. With details, the role's hero
  // goes from 2100 to 2300 within level 12, and the second hero from 150 to 350, which takes it
  // from level 2 to 3.
  std::shared_ptr<module_battle::PBMsgPassBattleDrop> Drop(std::vector<module_props::PBPropsInfo> props, bool details) {
    auto d = std::make_shared<module_battle::PBMsgPassBattleDrop>();
    d->set_battle_id(1203);
    auto* list = d->mutable_battle_drop()->mutable_drop_list();
    for (auto& p : props) *list->add_props_list() = p;
    if (details) {
      auto* detail = d->mutable_battle_drop()->mutable_drop_detail();
      auto* a = detail->add_hero_detail();
      a->set_team_pos(0), a->set_old_exp(2100), a->set_old_lvl(12), a->set_new_exp(2300), a->set_new_lvl(12);
      auto* b = detail->add_hero_detail();
      b->set_team_pos(1), b->set_old_exp(150), b->set_old_lvl(2), b->set_new_exp(350), b->set_new_lvl(3);
    }
    return d;
  }

  // Shows the popup with 50 silver and 30 role experience unless the bundle brings its own drop.
  // The popup is then searched among the open panels; null means none was found, which the tests
  // assert against.
  BattleWinPopup* Open(BundlePtr bundle = nullptr) {
    if (!bundle) bundle = std::make_shared<Bundle>();
    if (!bundle->contains("drop")) bundle->setValue("drop", Drop({Prop(1, 2, 50), Prop(1, 1, 30)}, true));
    pm().ShowPopup(BattleWinPopup::kPath, bundle);
    popup = nullptr;
    for (const auto& d : pm().panelDatas())
      if (auto* p = dynamic_cast<BattleWinPopup*>(d->panelBase())) popup = p;
    return popup;
  }
  void Step(float seconds, float dt = 0.01f) {
    // The small margin absorbs float rounding in the sum of steps, so 0.3 s gives 30 frames and
    // not 31.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  // Looks at the object's own flag and accepts null, while the overload below takes a path and
  // also requires active parents.
  bool Shown(engine::GameObject* go) const { return go && go->activeSelf(); }
  bool Shown(const char* path) const {
    engine::Transform* t = popup->transform()->Find(path);
    return t && t->gameObject()->activeInHierarchy();
  }

  ResultRecorder rec;
  std::unique_ptr<FuncMsgHandler> ends;
  std::vector<BundlePtr> endBundles;
  BattleWinPopup* popup = nullptr;
};

// Feeds small lists through AggregateWinDrops and compares id and number in order. The soul row
// mixes items and numerical drops on purpose, to show that the sums move ahead while the items
// keep their order.
TEST(WinDrops, NumericalDropsAreSummedAndPutFirst) {
  struct Row {
    const char* name;
    std::vector<module_props::PBPropsInfo> in;
    std::vector<std::pair<int, int>> out;  // (props id, num) of the list
    int64_t roleExp, heroExp;
  } rows[] = {
      {"silver and role experience", {Prop(1, 2, 50), Prop(1, 1, 30)}, {{2, 50}}, 30, 0},
      {"three kinds of gold make one entry", {Prop(1, 3, 5), Prop(1, 4, 3), Prop(1, 16, 2)}, {{4, 10}}, 0, 0},
      {"soul, silver, guild, gold, then the items in server order",
       {Prop(3, 3001, 1), Prop(1, 26, 7), Prop(1, 4, 9), Prop(2, 2001, 2), Prop(1, 12, 4), Prop(1, 2, 11)},
       {{12, 4}, {2, 11}, {26, 7}, {4, 9}, {3001, 1}, {2001, 2}},
       0,
       0},
      {"nothing-type and unknown numerical ids dropped", {Prop(0, 2001, 1), Prop(1, 99, 5), Prop(1, 14, 8)}, {}, 0, 8},
      {"a zero sum makes no entry", {Prop(1, 2, 0)}, {}, 0, 0},
  };
  for (const Row& row : rows) {
    module_drop::PBDropList list;
    for (const auto& p : row.in) *list.add_props_list() = p;
    WinDrops d = AggregateWinDrops(list);
    std::vector<std::pair<int, int>> got;
    for (const auto& p : d.list) got.emplace_back(p.props_id(), p.props_num());
    EXPECT_EQ(got, row.out) << row.name;
    EXPECT_EQ(d.roleExp, row.roleExp) << row.name;
    EXPECT_EQ(d.heroExp, row.heroExp) << row.name;
  }
  module_drop::PBDropList one;
  *one.add_props_list() = Prop(1, 2, 50);
  // The summed entry is built by the code, not copied from the input, so its type and info id are
  // checked separately.
  const auto made = AggregateWinDrops(one).list.at(0);
  EXPECT_EQ(made.props_type(), 1);
  EXPECT_EQ(made.props_info_id(), 2);
}

// Plays the popup untouched and notes when each part first appears, then checks the settled values
// and that a tap leaves.
TEST_F(WinPopup, TheTimelineOfThreeStars) {
  TwoHeroTeam();
  ASSERT_NE(Open(), nullptr);
  // The first time each thing appears, from the first frame of the popup.
  std::map<std::string, float> first;
  // Keeps the first time and ignores later ones, so something that stays visible does not
  // overwrite its own start.
  auto seen = [&](const std::string& what, bool now, float t) {
    if (now && !first.count(what)) first[what] = t;
  };
  const float dt = 0.01f;
  // Runs past 2.2 s, when the strip fills as the last step of the timeline.
  for (float t = 0; t < 2.5f; t += dt) {
    Frame(dt);
    for (size_t i = 0; i < popup->stars().size(); ++i) seen("star" + std::to_string(i), Shown(popup->stars()[i].get()), t);
    seen("glow", Shown(popup->faceAni.get()), t);
    seen("verdict", Shown(popup->m_TeamDeadTip->gameObject()), t);
    seen("roleBar", Shown(popup->expBar->gameObject()), t);
    seen("settled", popup->endAni == 2, t);
    // An entry counts as soon as the strip has it, drawn or still queued.
    seen("drops", !popup->mGridList->mItems.empty() || !popup->mGridList->mToDrawItems.empty(), t);
  }
  ASSERT_EQ(popup->stars().size(), 3u);
  // One frame of slack for the first update of each wait.
  const std::pair<const char*, float> expected[] = {{"star0", 0.3f},  {"star1", 0.6f},  {"star2", 0.9f}, {"glow", 0.5f},
                                                    {"verdict", 1.5f}, {"roleBar", 1.5f}, {"settled", 1.9f}, {"drops", 2.2f}};
  for (auto [what, at] : expected) {
    // Checked before the lookup, because indexing the map with a missing key would insert a time
    // of 0.
    ASSERT_TRUE(first.count(what)) << what;
    EXPECT_NEAR(first[what], at, 0.025f) << what;
  }
  EXPECT_EQ(rec.Count("sound audio/sound/zd_pingjia"), 3);
  EXPECT_EQ(rec.Count("sound audio/sound/zd_shengli"), 1);
  EXPECT_EQ(popup->verdictKey(), "BattleWinStar3");
  EXPECT_EQ(popup->m_TeamDeadTip->text(), "Flawless");
  // The role's bar within level 12: (2300 - 2000) of (3000 - 2000).
  EXPECT_EQ(popup->expBar->transform()->Find("Level")->gameObject()->GetComponent<uikit::UILabel>()->text(), "Lv.12");
  EXPECT_NEAR(popup->expBar->currentRatio(), 0.3f, 1e-4);
  EXPECT_FLOAT_EQ(popup->panelExp->transform()->localPosition().x, 0);
  EXPECT_FLOAT_EQ(popup->starPrefab->transform()->parent()->localPosition().y, 280);
  // Settled: a tap leaves with a win and no jump.
  popup->onEndAni(nullptr);
  Step(0.3f);
  ASSERT_EQ(endBundles.size(), 1u);
  ASSERT_NE(endBundles[0], nullptr);
  EXPECT_TRUE(endBundles[0]->getValue<bool>("win"));
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 0);
  // The story is asked for with trigger 4 and the battle id of the drop.
  EXPECT_EQ(rec.Count("story 4 1203"), 1);
  EXPECT_TRUE(pm().panelDatas().empty() || !dynamic_cast<BattleWinPopup*>(pm().panelDatas().back()->panelBase()));
}

// A tap at 0.5 s must bring every finishable part to its end state, while leaving stays blocked
// until the screen has settled.
TEST_F(WinPopup, ATapFinishesEverythingAndTheNextLeavesOnceSettled) {
  TwoHeroTeam();
  ASSERT_NE(Open(), nullptr);
  Step(0.5f);
  ASSERT_EQ(popup->endAni, 0);
  popup->onEndAni(nullptr);
  EXPECT_EQ(popup->endAni, 1);
  for (const auto& s : popup->stars()) EXPECT_TRUE(Shown(s.get()));
  EXPECT_TRUE(Shown(popup->faceAni.get()));
  EXPECT_TRUE(Shown(popup->expBar->gameObject()));
  // The slide would otherwise end at 1.8 s, so a position of 0 here shows that the tap finished
  // it.
  EXPECT_FLOAT_EQ(popup->panelExp->transform()->localPosition().x, 0);
  EXPECT_FLOAT_EQ(popup->starPrefab->transform()->parent()->localPosition().y, 280);
  EXPECT_EQ(popup->_juanzhou_di->GetComponent<uikit::UIWidget>()->width(), 280);
  // The hero bars scroll now, over 2.0 s.
  ASSERT_EQ(popup->heroItems().size(), 6u);
  // Finishing the 1.45 s wait starts the scroll, so the bar is still moving right after the tap.
  EXPECT_TRUE(popup->heroItems()[1]->expBar->running());
  popup->onEndAni(nullptr);  // finishing: nothing
  Step(0.3f);
  EXPECT_TRUE(endBundles.empty());
  // The end mark at 1.9 s is not finished by the tap; from it a tap leaves.
  Step(1.05f);
  EXPECT_EQ(popup->endAni, 1);
  Step(0.1f);
  EXPECT_EQ(popup->endAni, 2);
  popup->onEndAni(nullptr);
  // The second tap reaches onBack too, and the single bundle below shows that it did not end the
  // fight again.
  popup->onEndAni(nullptr);
  Step(0.3f);
  EXPECT_EQ(endBundles.size(), 1u);
}

// Checks which parts depend on the star count and which on the kind of fight. Without stars the
// verdict label is still shown, with an empty text, but the role bar is not.
TEST_F(WinPopup, ZeroStarsAndTheGuildBoss) {
  struct Row {
    const char* name;
    int type, stars;
    bool guildBoss;
    const char* title;
    size_t starsMade;
    bool verdict, roleBar;
  } rows[] = {
      {"no stars", kNormal, 0, false, "txt_shengli", 0, true, false},
      {"four stars count as none", kNormal, 4, false, "txt_shengli", 0, true, false},
      {"one star", kNormal, 1, false, "txt_xiansheng", 1, true, true},
      {"guild boss: title by the stars, no stars or verdict", kGuildBoss, 1, true, "txt_xiansheng", 0, false, true},
  };
  for (const Row& row : rows) {
    battle_view_test::SetFight(row.type, row.stars);
    auto b = std::make_shared<Bundle>();
    if (row.guildBoss) {
      b->setValue("isGuildBoss", true);
      b->setValue("BossDamage", int64_t{123456});
      b->setValue("isKilledBoss", true);
    }
    ASSERT_NE(Open(b), nullptr) << row.name;
    Step(0.65f);
    auto* title = popup->transform()->Find("Offset/Title/TittleGo/Root/WordCliping/Title")->gameObject()->GetComponent<uikit::UISprite>();
    EXPECT_EQ(title->spriteName(), row.title) << row.name;
    EXPECT_EQ(popup->stars().size(), row.starsMade) << row.name;
    // The clock is now at 1.65 s. One star puts the verdict and role bar at 0.9 s and none at 0.6
    // s, so both would have appeared by now.
    Step(1.0f);
    EXPECT_EQ(Shown(popup->m_TeamDeadTip->gameObject()), row.verdict) << row.name;
    EXPECT_EQ(Shown(popup->expBar->gameObject()), row.roleBar && row.stars >= 1) << row.name;
    if (row.guildBoss) {
      EXPECT_TRUE(Shown(popup->m_HitOrRoundRoot.get()));
      EXPECT_EQ(popup->m_HitOrRoundLabel->text(), "123456");
    }
    // Closed before the next row, so that Open does not find the popup of this one.
    pm().CloseAllPopups();
    Step(0.3f);
  }
}

// Follows the six slots from the team and the open positions to their ids, places, texts and
// level-up tags, then taps slots to see which of them leaves.
TEST_F(WinPopup, HeroSlotsFollowTheTeamAndItsOpenPositions) {
  TwoHeroTeam();
  ASSERT_NE(Open(), nullptr);
  Step(0.1f);
  const auto& items = popup->heroItems();
  ASSERT_EQ(items.size(), 6u);
  // Level 12 opens four positions: two heroes, two open slots, two locked.
  const int ids[] = {390005, 102, -2, -2, -3, -3};
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(items[i]) << i;
    EXPECT_EQ(items[i]->heroId(), ids[i]) << i;
    EXPECT_FLOAT_EQ(items[i]->transform()->localPosition().x, -230.0f + 92.0f * static_cast<float>(i)) << i;
  }
  // The leader reads the role experience; the others the heroes' (none here).
  EXPECT_EQ(items[0]->textAddExp->text(), "Exp+30");
  EXPECT_EQ(items[1]->textAddExp->text(), "Exp+0");
  // The label shows the new level at once, while the bar still stands at its old value: (150 -
  // 100) of (300 - 100) is 0.25.
  EXPECT_EQ(items[1]->textLevel->text(), "3");
  EXPECT_EQ(items[4]->textUnlockLevel->text(), "Opens at 20");
  // Hero 102 went from level 2 (150 of 100..300) to 3 (350 of 300..): a wrap, then the tag.
  EXPECT_NEAR(items[1]->expBar->currentRatio(), 0.25f, 1e-4);
  // Reaches 3.7 s, past the 1.45 s wait and the 2.0 s scroll, when the level-up tag has appeared
  // on the hero that rose and not on the leader.
  Step(1.5f + 2.1f);
  EXPECT_TRUE(Shown(items[1]->tagLevelup.get()));
  EXPECT_FALSE(Shown(items[0]->tagLevelup.get()));
  // The strip shows only the silver.
  ASSERT_EQ(popup->dropList().size(), 1u);
  EXPECT_EQ(popup->dropList()[0].props_id(), 2);
  // Tapping an open slot leaves for the team.
  popup->onHeroClick(items[5].get());
  Step(0.1f);
  EXPECT_TRUE(endBundles.empty());
  popup->onHeroClick(items[2].get());
  Step(0.3f);
  ASSERT_EQ(endBundles.size(), 1u);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 2);
  auto data = endBundles[0]->getValue<BundlePtr>("jump_data");
  ASSERT_NE(data, nullptr);
  // Two heroes hold indices 0 and 1, so the data points at 2.
  EXPECT_EQ(data->getValue<int>("Index"), 2);
}

// Covers the slow path: the mask is closed for 1.5 s, and after the level-up panel closes a
// further 1.5 s must pass before a tap leaves.
TEST_F(WinPopup, APendingLevelUpHoldsTheLeaving) {
  rec.levelUp = true;
  ASSERT_NE(Open(), nullptr);
  Step(0.1f);
  EXPECT_FALSE(Shown(popup->buttonOK.get()));
  EXPECT_FALSE(Shown(popup->buttonEnterAgain.get()));
  // The mask takes no tap before 1.5 s.
  auto* mask = uikit::UIEventListener::Get(popup->maskGo.get());
  EXPECT_FALSE(static_cast<bool>(mask->onClick));
  Step(1.5f);
  EXPECT_TRUE(static_cast<bool>(mask->onClick));
  Step(0.5f);
  // At 2.1 s the 1.9 s mark has passed, so the message below takes the settled branch and starts
  // the wait.
  ASSERT_EQ(popup->endAni, 2);
  // The level-up popup closes after the animation settled: taps wait 1.5 s, then the next leaves.
  MsgManager::Instance().SendMsg(1260);
  popup->onEndAni(nullptr);
  Step(1.0f);
  // About 1.0 s into the wait, hasWaitLevelUp is still 1 and the tap is ignored; after another 0.6
  // s it is 2 and the next tap leaves.
  popup->onEndAni(nullptr);
  Step(0.1f);
  EXPECT_TRUE(endBundles.empty());
  Step(0.5f);
  popup->onEndAni(nullptr);
  Step(0.3f);
  EXPECT_EQ(endBundles.size(), 1u);
}

TEST_F(WinPopup, ALevelUpClosedEarlyLetsTheFirstSettledTapLeave) {
  rec.levelUp = true;
  ASSERT_NE(Open(), nullptr);
  Step(0.5f);
  MsgManager::Instance().SendMsg(1260);
  // The animation was still running at 0.5 s, so the value goes straight to 2 and no further wait
  // is started.
  EXPECT_EQ(popup->hasWaitLevelUp, 2);
  Step(1.5f);
  popup->onEndAni(nullptr);
  Step(0.3f);
  EXPECT_EQ(endBundles.size(), 1u);
}

// Level 11 is the first level at which the fight-again button stays on a normal stage.
TEST_F(WinPopup, FightAgainSendsOneRequestUntilAServerError) {
  player().level = 11;
  ASSERT_NE(Open(), nullptr);
  Step(0.1f);
  EXPECT_TRUE(Shown(popup->buttonEnterAgain.get()));
  popup->onEnterAgain(nullptr);
  // The second tap comes while the first request is pending and must not send another; message 8
  // then frees the button.
  popup->onEnterAgain(nullptr);
  EXPECT_EQ(rec.Count("enter stage 1203"), 1);
  MsgManager::Instance().SendMsg(8);
  popup->onEnterAgain(nullptr);
  EXPECT_EQ(rec.Count("enter stage 1203"), 2);
}

// Level 10 is the last level without the button. The OK button moves to the midpoint of the two,
// which is 0 in this prefab.
TEST_F(WinPopup, ANewPlayersStageOffersNoFightAgain) {
  player().level = 10;
  ASSERT_NE(Open(), nullptr);
  Step(0.1f);
  EXPECT_FALSE(Shown(popup->buttonEnterAgain.get()));
  EXPECT_FLOAT_EQ(popup->buttonOK->transform()->localPosition().x, 0);
}

// Leaves with the back key, which asks for no jump, and expects the fight type to put in its own.
// The recorder holds the story open until storyEnd is called, so nothing may end before that.
TEST_F(WinPopup, TheEmperorTripLeavesWithItsOwnJumpAfterTheStory) {
  battle_view_test::SetFight(kWhereGo, 2);
  rec.storyStarts = true;
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(popup->onBackKey());
  Step(0.1f);
  EXPECT_TRUE(endBundles.empty());
  ASSERT_TRUE(static_cast<bool>(rec.storyEnd));
  rec.storyEnd();
  ASSERT_EQ(endBundles.size(), 1u);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 8);
  EXPECT_TRUE(endBundles[0]->getValue<bool>("finish"));
}

// Activity 31 shows neither stars nor verdict but a line of rounds, and the front text is placed
// by the widths of itself and the number.
TEST_F(WinPopup, TheRoundLineOfTheRoundCountingActivity) {
  ShippedTexts();
  auto b = std::make_shared<Bundle>();
  b->setValue("ActiveBattleId", 31);
  b->setValue("ActiveRoundOrDamage", 17);
  ASSERT_NE(Open(b), nullptr);
  Step(0.1f);
  EXPECT_TRUE(popup->stars().empty());
  EXPECT_FALSE(popup->m_TeamDeadTip->gameObject()->activeSelf());
  EXPECT_EQ(popup->m_HitOrRoundLabel->text(), "17");
  EXPECT_EQ(popup->m_HOR_Front->text(), LanguageUtil::Get("QLT_BattleEndLabel_Front"));
  // Guards the comparison above, which would also pass with the fixture's own texts if the shipped
  // ones had not been loaded.
  EXPECT_NE(popup->m_HOR_Front->text(), "You held") << "the shipped line, not a stand-in";
  const float w = popup->m_HOR_Front->printedSize().x + popup->m_HitOrRoundLabel->printedSize().x;
  EXPECT_FLOAT_EQ(popup->m_HOR_Front->transform()->localPosition().x, -w * 0.5f);
}

// Compares a text description of the settled popup with a stored one, so a change of layout or
// text shows up as a difference in that file.
TEST_F(WinPopup, TheSettledScreenAsAPlayerSeesIt) {
  TwoHeroTeam();
  auto b = std::make_shared<Bundle>();
  b->setValue("drop", Drop({Prop(1, 2, 50), Prop(1, 1, 30), Prop(1, 4, 12)}, true));
  ASSERT_NE(Open(b), nullptr);
  Step(0.5f);
  popup->onEndAni(nullptr);
  // Ends at 2.5 s, beyond the settling at 1.9 s and the 0.2 s fade of the sub panel.
  Step(2.0f);
  // The stars' endless pulse is stopped so that the picture does not depend on its phase.
  for (const auto& s : popup->stars()) ActionPlayer::Get(s.get())->stop();
  // Stopping may catch a star in the middle of a pulse, so its scale is set back to 1 as well.
  for (const auto& s : popup->stars()) s->transform()->set_localScale(engine::Vector3::one());
  // RESULT_SNAPSHOT_DIR set: the screen as a picture too, to look at.
  if (const char* dir = std::getenv("RESULT_SNAPSHOT_DIR")) {
    EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / "battle_win_popup.png"));
  }
  const std::string described = uikit::DescribeUI(popup->gameObject());
  EXPECT_EQ(described, golden::Text("src/battle_view/testdata/battle_win_popup.txt", described));
}

}  // namespace

namespace {

using namespace battle_view_test;

// Scene for the first-drop notice. The data is a singleton, so it is reset both before and after
// to keep tests from seeing each other's notice. The gain panel is replaced by a recording one
// that GainShown looks for by name.
class FirstDrop : public hudtest::HudScene {
 protected:
  FirstDrop() {
    AddRows(ConfigFile::module_unlock_config, R"(row { ModuleKey: "TeamPos_Pos2" OpenLevel: 1 })");
    OpenTables();
    uitest::RegisterPanel("panels/GainPropPopup");
    BattlwFirstDropData::Reset();
  }
  ~FirstDrop() override {
    BattlwFirstDropData::Reset();
    ResetFight();
  }
  bool GainShown() {
    for (const auto& d : pm().panelDatas())
      if (auto* p = dynamic_cast<uitest::RecordingPanel*>(d->panelBase()))
        if (p->gameObject()->name().find("GainPropPopup") != std::string::npos) return true;
    return false;
  }
};

// The rows share one notice and their order matters: the first two must leave it waiting, and the
// last shows it and clears it, which the null check follows.
TEST_F(FirstDrop, TheGuqinScoreUnlockWaitsForItsLevelAndAStageBattle) {
  module_battle::PBMsgBattleFirstDropNotify notify;
  *notify.mutable_drop_info()->add_props_list() = Prop(2, 20001, 1);
  struct Row {
    const char* name;
    int level, type;
    bool shown;
  } rows[] = {{"below the open level (10 without a row)", 9, kNormal, false},
              {"not after a stage battle", 12, kArena, false},
              {"open after a stage battle", 12, kNormal, true}};
  BattlwFirstDropData& data = BattlwFirstDropData::Instance();
  // Set once before the loop, so the third row proves that the notice survived two refusals.
  data.SetData(notify);
  for (const Row& row : rows) {
    player().level = row.level;
    SetFight(row.type, 3);
    data.ShowQinpuUnlock();
    Frame(0.05f);
    EXPECT_EQ(GainShown(), row.shown) << row.name;
    EXPECT_EQ(data.m_Notify == nullptr, row.shown) << row.name;
  }
  // The fixture adds no row for this unlock, so the level is the default of 10, which is why level
  // 9 is refused above.
  EXPECT_EQ(data.UnlockLevel(), 10);
}

}  // namespace
