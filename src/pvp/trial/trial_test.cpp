/*
 * Tests the trial from the enter request to the victory popup by feeding server replies in text
 * form and checking the requests sent, the alerts raised and the objects on screen. The fixture
 * prepares texts, the player and the panels it needs; its helpers bring the screen to the map mode
 * or the line-up, or show the victory popup. Some tests load a trial scene without the screen to
 * check the walk, the camera and the portrait. Time passes only through Frames, so the number of
 * frames after an action is part of each test. SentIds and LastAlert then tell what the action
 * caused.
 */
#include <gtest/gtest.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "battle_view/battle3d_root.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/luminance.h"
#include "engine/resources.h"
#include "campaign/stage_unlock_popup.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "player/activity/active_data.h"
#include "player/pvp/military_info.h"
#include "prefab_kit/layout_test_support.h"
#include "pvp/pvp_test_support.h"
#include "pvp/trial/military_control_move.h"
#include "pvp/trial/military_list_hero.h"
#include "pvp/trial/military_panel.h"
#include "pvp/trial/military_popups.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/items/reward_ctrl.h"
#include "ui/overlay/alert.h"
#include "ui/panel_manager.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"
#include "ui/ui_test_support.h"
#include "widgets/render/ui_sprites.h"

namespace {

// The standard enter reply, at battle 5 with boxes 5, 10 and 15 taken, ready and closed. The hero
// with index 2 is listed before the one with index 1, so a row in index order proves that it was
// sorted. One hero is dead at 0/500 and the other hurt at 200/400, so both need a cure.
const char* kEnter =
    "kungfu_info { player { role { role_type: E_ARENA_ROLE role_id: 10001 } "
    "hero_list { hero_list { simple_info { hero_id: 10002 } hero_index: 2 hp: 0 max_hp: 500 } "
    "hero_list { simple_info { hero_id: 10001 } hero_index: 1 hp: 200 max_hp: 400 } } "
    "role_display { role_name: \"Lady Wen\" role_lvl: 36 power: 14700 vip_lvl: 3 } } "
    "enemy { role { role_type: E_ARENA_NPC role_id: 1 } owner_id: 500001 "
    "hero_list { hero_list { simple_info { hero_id: 500001 } hero_index: 20 hp: 900 max_hp: 900 } } "
    "role_display { role_lvl: 30 power: 9000 vip_lvl: -1 } } cur_battle_num: 5 "
    "box_state { box_state { battle_num: 5 box_state: 2 } box_state { battle_num: 10 box_state: 1 } "
    "box_state { battle_num: 15 box_state: 0 } } } "
    "drop_list { props_list { props_num: 1 } } drop_list { props_list { props_num: 2 } } drop_list { props_list { props_num: 3 } } "
    "next_cure_cost: 20 remain_cure_num: 2";

// Holds the short texts that the expected strings below are made of: "Military_Ji=Lv {0}" with
// level 30 must read "Lv 30". A test that needs other wording calls Texts again.
class TrialTest : public pvptest::PvpScene {
 protected:
  TrialTest() {
    Texts("Military_Di=No.\nMilitary_shi=!\nMilitary_Ji=Lv {0}\nHeroLevel=Lv.{0}\nMilitary_CheckTalk=Win it\n"
          "Military_Cure_Title=Cure\nMilitary_Cure_Not=None left\nMilitary_Cure_CostMoney=Pay {0}\nMilitary_Cure_Left=Left {0}\n"
          "Military_Cure_Buy=Heal\nError_ToastFormat={0}: {1}\nMilitary_WUJU=No need\nMilitary_HPFULL=all well\n"
          "Military_Cure=Heal {0} {1}/{2}\nMilitary_CureOne=Revive\nMilitary_Reset_Title=Reset\nMilitary_Reset2=Again?\n"
          "Common_Yes=Yes\nCommon_No=No\nMilitary_EnterAlert=Enter?\nMilitary_NoMember=No team\n");
    player().roleName = "Lady Wen";
    player().level = 36;
    // The preview of a closed box is the activity award popup, not built here.
    uitest::RegisterPanel("panels/TaskActiveAwardPopup");
    uitest::RegisterPanel("panels/GainPropPopup");
  }
  // The kungfu activity with its resets left.
  void Resets(int left) {
    module_core::PBMsgActiveListNotify notify;
    auto* a = notify.add_active_list();
    a->set_active_id(30);
    a->set_end_time(2000000000);
    a->set_open(1);
    // The number of resets left travels in the activity's red_point, which is what the reset
    // button is tested against.
    a->set_red_point(left);
    ActiveData::Instance().RefreshData(notify);
  }
  MilitaryPanel* OpenTrial(const std::string& reply = kEnter) {
    // The request has to come first: it sets up the watcher that the reply is meant for. The 20
    // frames afterwards bring the screen to rest at the opponent.
    Request().enterKungfu();
    Receive(13394, reply);
    MilitaryPanel* panel = WaitFor<MilitaryPanel>("ContentCanvas/MilitaryPanel(Clone)");
    Frames(20);  // the walk of one step
    return panel;
  }
  // The victory popup over the trial record in `info` (text form).
  MilitaryFightResultPopup* ShowVictory(const std::string& info) {
    auto record = std::make_shared<module_kungfuexam::PBKungfuInfo>();
    // A record that doesn't parse gives null, so the caller's ASSERT_NE stops the test at the
    // typing error.
    if (!google::protobuf::TextFormat::ParseFromString(info, record.get())) return nullptr;
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("info", record);
    bundle->setValue("result", true);
    pm().ShowPopup(MilitaryFightResultPopup::kPath, bundle);
    return WaitFor<MilitaryFightResultPopup>("PopupCanvas/MilitaryResultPopup(Clone)");
  }
  MilitaryPanel* LineUp() {
    MilitaryPanel* panel = OpenTrial();
    if (panel == nullptr) return nullptr;
    // The first onEnter, made in map mode, switches to the line-up; the frames let both rows move
    // in.
    panel->onEnter();
    Frames(10);
    return panel;
  }
};

// Where an object sits on the panel: its local places added up to the panel's root.
engine::Vector3 OnPanel(engine::Transform* t, engine::Transform* root) {
  engine::Vector3 at{0, 0, 0};
  // Adds local positions only, so the sum is right as long as no parent between the object and the
  // root is scaled or turned.
  for (; t && t != root; t = t->parent()) at = at + t->localPosition();
  return at;
}

// Compares centres on the panel for each box, since the boxes and the button have different
// parents.
TEST_F(TrialTest, NoBoxCoversTheHomeButton) {
  MilitaryPanel* panel = OpenTrial();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->buttonMain, nullptr);
  const engine::Vector3 home = OnPanel(panel->buttonMain->transform(), panel->transform());
  for (const auto& box : panel->mBoxArray) {
    ASSERT_NE(box, nullptr);
    const engine::Vector3 at = OnPanel(box->transform(), panel->transform());
    // Boxes are 50 wide and high, the home button 70.
    const bool apart = std::abs(at.x - home.x) >= 60 || std::abs(at.y - home.y) >= 60;
    EXPECT_TRUE(apart) << box->gameObject()->name();
  }
}

// The row's widgets share one panel: drawn by depth.
TEST_F(TrialTest, TheTeamRowsPowerAndVipDigitsLieAboveItsGround) {
  MilitaryPanel* panel = OpenTrial();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->armList, nullptr);
  auto* ground = panel->armList->transform()->Find("Bg")->GetComponent<uikit::UIWidget>();
  EXPECT_GT(panel->armList->mPower->depth(), ground->depth());
  EXPECT_GT(panel->armList->spritesVip->depth(), ground->depth());
}

// Makes a card in the row's template slot and compares the level with each of the card's widgets,
// inactive ones included, so that a part shown later can't cover the number either.
TEST_F(TrialTest, AHerosLevelLiesAboveTheCardInItsSlot) {
  MilitaryPanel* panel = OpenTrial();
  ASSERT_NE(panel, nullptr);
  MilitaryHero* hero = panel->armList->mHeroPerfab.get();
  ASSERT_NE(hero, nullptr);
  hero->CreateCard(10001, false, false);
  ASSERT_NE(hero->card(), nullptr);
  for (const uikit::UIWidget* w : hero->card()->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true))
    EXPECT_GT(hero->mHpValue->depth(), w->depth()) << w->gameObject()->name();
}

// The trial's map is the screen's backdrop: no picture of the screen covers most of it.
TEST_F(TrialTest, TheMapShowsThroughTheScreen) {
  MilitaryPanel* panel = OpenTrial();
  ASSERT_NE(panel, nullptr);
  for (auto* widget : panel->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) {
    // Labels are passed over, because a text's box may be large without hiding what lies behind
    // it.
    if (dynamic_cast<uikit::UILabel*>(widget) != nullptr) continue;
    // Half of a 640 by 960 screen is 307200 square units; a single picture at or above that fails.
    EXPECT_LT(widget->width() * widget->height(), 640 * 960 / 2) << widget->gameObject()->name();
  }
}

// The trial scene's walk, reached through its battle root.
MilitaryControlMove* LoadTrialScene(const char* scene) {
  // The registrations come first, because the load below finds a scene only under a registered
  // path.
  MilitaryControlMove::RegisterScenes();
  MoveEnemyShow::RegisterPrefab();
  engine::Instantiate(engine::Resources::Load<engine::GameObject>(std::string("Scenes/") + scene));
  Battle3DRoot* root = Battle3DRoot::Instance();
  return root ? root->militaryControl() : nullptr;
}

// Whether the camera shows a world point inside its picture.
bool Sees(engine::Camera* camera, engine::Vector3 world) {
  const engine::Vector3 v = camera->WorldToViewportPoint(world);
  // Viewport coordinates run from 0 to 1 across the picture, and z is the distance in front of the
  // camera; without the z test a point behind the camera could count as seen.
  return v.z > camera->nearClipPlane && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

// Follows one step from station 3 to 4. Six stations bound five steps, so each step is 0.2 of the
// path, and the clip's time 3 corresponds to the pose 3 / 5 = 0.6.
TEST_F(TrialTest, AStepOfTheWalkIsAFifthOfThePathClipWithOneCallback) {
  MilitaryControlMove* control = LoadTrialScene("map_yhy_01");
  ASSERT_NE(control, nullptr);
  auto* pose = control->animWalk->gameObject()->GetComponent<MilitaryPathPose>();
  ASSERT_NE(pose, nullptr);
  ASSERT_EQ(pose->stations.size(), 6u);
  engine::Camera* camera = Battle3DRoot::Instance()->cameraBattle();
  ASSERT_NE(camera, nullptr);
  engine::AnimationState* state = control->animWalk->GetState(MilitaryControlMove::kWalkClip);
  ASSERT_NE(state, nullptr);
  // The scene is also the trial fights' battle scene: it carries the fight flow, and the walker
  // stays away until the trial screen places him.
  EXPECT_NE(Battle3DRoot::Instance()->gameObject()->GetComponent<Fight>(), nullptr);
  Frames(1);
  EXPECT_FALSE(pose->walker->gameObject()->activeSelf());
  ASSERT_NE(pose->backdrop, nullptr);
  EXPECT_TRUE(pose->backdrop->activeSelf());
  // Placing the walker samples the clip once and doesn't play it: the last sample is at time 3 and
  // nothing is playing.
  control->InitStepPos(3);
  ASSERT_FALSE(control->animWalk->lastSample().empty());
  EXPECT_FLOAT_EQ(control->animWalk->lastSample().back().time, 3.0f);
  EXPECT_FALSE(control->animWalk->isPlaying());
  Frames(1);
  EXPECT_TRUE(pose->walker->gameObject()->activeSelf());
  EXPECT_TRUE(pose->ground->gameObject()->activeSelf());
  EXPECT_FALSE(pose->backdrop->activeSelf());
  // The camera stands behind the walker on the fourth station and sees him.
  EXPECT_FLOAT_EQ(pose->posed(), 0.6f);
  EXPECT_EQ(pose->walker->position(), pose->stations[3]);
  EXPECT_TRUE(Sees(camera, pose->walker->position() + engine::Vector3(0, 1, 0)));
  EXPECT_FALSE(pose->stride->activeSelf());
  // Remembered before the walk so that the camera can be shown to have moved along with the
  // walker.
  const engine::Vector3 before = camera->transform()->position();
  int arrived = 0;
  control->StartMove(3, [&] { ++arrived; });
  EXPECT_TRUE(control->walking());
  // Two frames of 0.25 make half a step of one second, so the pose must lie strictly between the
  // two stations.
  Frames(2, 0.25f);
  // Half way: both on the road between the stations, the walker striding.
  EXPECT_GT(pose->posed(), 0.6f);
  EXPECT_LT(pose->posed(), 0.8f);
  EXPECT_TRUE(pose->stride->activeSelf());
  EXPECT_GT(camera->transform()->position().z, before.z);
  EXPECT_TRUE(Sees(camera, pose->walker->position() + engine::Vector3(0, 1, 0)));
  EXPECT_EQ(arrived, 0);
  // At 0.75 of the second the step isn't finished, so the callback must still be waiting.
  Frames(1, 0.25f);
  EXPECT_EQ(arrived, 0);
  // These frames bring the total to 1.25, past the end of the step, and the callback has to have
  // come exactly once.
  Frames(2, 0.25f);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(control->walking());
  // Two more seconds show that the callback doesn't repeat and that the walker stays where the
  // step ended.
  Frames(8, 0.25f);
  EXPECT_EQ(arrived, 1);
  // Standing on the next station.
  EXPECT_FLOAT_EQ(pose->posed(), 0.8f);
  EXPECT_EQ(pose->walker->position(), pose->stations[4]);
  EXPECT_FALSE(pose->stride->activeSelf());
}

// Step 4 is the last one, from 0.8 to 1.0, so it must stop at the final station. Six frames of
// 0.25 are 1.5 seconds, more than the one second a step takes.
TEST_F(TrialTest, TheLastStepWalksToTheSceneEnd) {
  MilitaryControlMove* control = LoadTrialScene("map_hg_02");
  ASSERT_NE(control, nullptr);
  auto* pose = control->animWalk->gameObject()->GetComponent<MilitaryPathPose>();
  control->InitStepPos(4);
  Frames(1);
  EXPECT_FLOAT_EQ(pose->posed(), 0.8f);
  int arrived = 0;
  control->StartMove(4, [&] { ++arrived; });
  Frames(6, 0.25f);
  EXPECT_EQ(arrived, 1);
  EXPECT_FLOAT_EQ(pose->posed(), 1.0f);
  EXPECT_EQ(pose->walker->position(), pose->stations.back());
}

// The portrait is a child of the camera at local zero, so it follows the view by itself; the test
// moves to another step and checks that it is the same object and still in the picture.
TEST_F(TrialTest, TheOpponentsPortraitRidesOnTheBattleCamera) {
  MilitaryControlMove* control = LoadTrialScene("map_zhenfu_02");
  ASSERT_NE(control, nullptr);
  engine::Camera* camera = Battle3DRoot::Instance()->cameraBattle();
  ASSERT_NE(camera, nullptr);
  control->InitEnemyInfo(1, 0, "Gate guards", true, false);
  MoveEnemyShow* portrait = control->portrait();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->transform()->parent(), camera->transform());
  EXPECT_EQ(portrait->transform()->localPosition(), engine::Vector3::zero());
  // In front of the camera, in its picture, whatever step it stands on.
  ASSERT_NE(portrait->enemyImage, nullptr);
  // Moves the camera after the portrait was made, which would leave a portrait fixed in the world
  // behind.
  control->InitStepPos(2);
  Frames(1);
  ASSERT_EQ(control->portrait(), portrait) << "kept until taken off";
  EXPECT_TRUE(Sees(camera, portrait->enemyImage->transform()->position()));
  control->EnemyShowOff();
  // The portrait is expected to be gone one frame after it is taken off, not within the call.
  Frames(1);
  EXPECT_EQ(control->portrait(), nullptr);
}

// Covers the walk without a battle scene: no camera is available to carry the portrait, so it must
// still be made, but without a parent.
TEST_F(TrialTest, WithoutABattleRootThePortraitStandsAlone) {
  // A battle root left over from elsewhere would give the portrait a camera and make the test
  // meaningless, hence the hard check.
  ASSERT_EQ(Battle3DRoot::Instance(), nullptr);
  MoveEnemyShow::RegisterPrefab();
  engine::GameObject* go = engine::GameObject::Create("walk");
  auto* control = go->AddComponent<MilitaryControlMove>();
  control->InitEnemyInfo(1, 0, "Gate guards", true, false);
  ASSERT_NE(control->portrait(), nullptr);
  EXPECT_EQ(control->portrait()->transform()->parent(), nullptr);
  control->EnemyShowOff();
  engine::Object::Destroy(go);
  Frames(1);
}

// Two requests in a row may send only one message while the first reply is outstanding. The reply
// then raises an alert, and declining it leads to the hub with no further message.
TEST_F(TrialTest, EnteringWaitsForOneReplyAndItsAlertMayLeadBackToTheHub) {
  Request().enterKungfu();
  Request().enterKungfu();
  // SentIds returns the ids sent since the last call and empties the list, so the later check for
  // an empty list covers only what follows the alert.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{13393});
  Receive(13394, std::string(kEnter) + " pop_alert: true");
  EXPECT_FALSE(MilitaryPanel::Waiting());
  AlertData* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->content, "Enter?");
  Answer(false);
  Frames(10);
  EXPECT_EQ(pm().GetCurrentScenePath(), "panels/PvpPanel");
  EXPECT_TRUE(SentIds().empty()) << "no confirmation";
}

// Goes through one full round: arrival in map mode, the line-up, the request for the fight and the
// way back.
TEST_F(TrialTest, TheWalkLeadsToTheOpponentAndTheLineUpFacesBothTeams) {
  MilitaryPanel* panel = OpenTrial();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Flood(), 1);
  // Put together from the text before the number, the battle number 5 and the text after it.
  EXPECT_EQ(panel->labelTitle->text(), "No.5!");
  EXPECT_EQ(panel->labelBossName->text(), "Gate guards");
  EXPECT_EQ(panel->labelBossLevel->text(), "Lv 30");
  // The enemy's vip_lvl is -1 in the reply, and its digits must then be hidden.
  EXPECT_FALSE(panel->spritesVip->gameObject()->activeSelf());
  // Integer arithmetic on both sides: 2600 / 15 gives 173.
  EXPECT_EQ(panel->mLevelProgress->width(), 520 * 5 / 15);
  // The boxes: taken, ready, closed.
  EXPECT_EQ(panel->mBoxArray[0]->Status(), 2);
  EXPECT_EQ(panel->mBoxArray[1]->Status(), 1);
  EXPECT_EQ(panel->mBoxArray[2]->Status(), 0);
  EXPECT_TRUE(panel->buttonEnter->activeSelf());
  EXPECT_FALSE(panel->buttonFight->activeSelf());
  panel->onEnter();
  Frames(10);
  EXPECT_EQ(panel->Flood(), 2);
  EXPECT_TRUE(panel->buttonFight->activeSelf());
  EXPECT_TRUE(panel->buttonCureAll->activeSelf());
  ASSERT_NE(panel->enemyList, nullptr);
  // The row has arrived when its x is 0; it starts further out to the left.
  EXPECT_EQ(panel->armList->transform()->localPosition().x, 0.0f);
  // The player's heroes in index order: the dead one greyed.
  MilitaryHero* first = panel->armList->getMilitaryHero(0);
  MilitaryHero* second = panel->armList->getMilitaryHero(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(second->Index(), 2);
  EXPECT_TRUE(second->mDeath->activeSelf());
  // The dead one's mark leaves its level in the card's corner readable.
  ASSERT_FALSE(second->mHpValue->text().empty());
  EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::PrintedArea(second->mHpValue.get()),
                                           prefab_kit::layout::Area(second->mDeath->transform())))
      << second->mHpValue->text();
  // The third slot exists but holds no hero, because the reply brings only two.
  EXPECT_FALSE(panel->armList->getMilitaryHero(2)->hasHero());
  // The distance between neighbouring slots is fixed at 94, so the second hero sits right beside
  // the first.
  EXPECT_EQ(panel->armList->getMilitaryHero(1)->transform()->localPosition().x -
                panel->armList->getMilitaryHero(0)->transform()->localPosition().x,
            94.0f);
  // The fight asks for its report.
  SentIds();
  panel->onEnter();
  // In the line-up the same button handler sends the fight request and no longer changes the mode.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{13404});
  // Back in the line-up leaves for the map mode.
  panel->onEnterback();
  // The rows need time to leave before the mode is back at 1.
  Frames(30);
  EXPECT_EQ(panel->Flood(), 1);
}

// Takes one hero and then the whole team through a cure, and checks after each reply that health,
// count and price follow what the server reported.
TEST_F(TrialTest, CuresAskOnlyWhatIsNeededAndHealOnlyWhatTheServerHealed) {
  MilitaryPanel* panel = LineUp();
  ASSERT_NE(panel, nullptr);
  // The dead hero and the hurt one both count.
  EXPECT_EQ(panel->getNeedCureNum(), 2);
  // A hurt hero clicked with no cures left asks for the offer of one hero.
  panel->armList->mLeftCureTimes = 0;
  SentIds();
  panel->armList->getMilitaryHero(0)->onclickHero();
  AlertData* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  // Filled from "Heal {0} {1}/{2}" with the hero's name, current health and full health.
  EXPECT_EQ(alert->content, "Heal Lady Mei 200/400");
  Answer(true);
  // Without cures left the request is for an offer, 13396, and not for the cure itself, which is
  // 13398.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{13396});
  const auto offer = LastSent<module_kungfuexam::PBMsgKungfuCureHeroInfoReq>(13396);
  EXPECT_EQ(offer.cure_type(), 1);
  EXPECT_EQ(offer.hero_index(), 1);
  // With cures left the cure itself names the hero; the reply heals that hero only.
  panel->armList->mLeftCureTimes = 2;
  panel->armList->getMilitaryHero(0)->onclickHero();
  ASSERT_NE(LastAlert(), nullptr);
  Answer(true);
  const auto cure = LastSent<module_kungfuexam::PBMsgKungfuCureHeroReq>(13398);
  EXPECT_EQ(cure.cure_type(), 1);
  EXPECT_EQ(cure.hero_index(), 1);
  // This reply carries no cure type. It has to be matched with the single hero asked for just
  // before, so hero 1 goes to 400/400 and hero 2 stays at 0.
  Receive(13399, "remain_cure_num: 1 next_cure_cost: 40");
  EXPECT_EQ(panel->getNeedCureNum(), 1);
  EXPECT_EQ(panel->armList->getMilitaryHero(0)->Hp(), 400);
  EXPECT_EQ(panel->armList->getMilitaryHero(1)->Hp(), 0) << "the fallen hero was not healed";
  // The price label follows the reply's next cost at once, from 20 to 40.
  EXPECT_EQ(panel->labelCure->text(), "40");
  // The whole team, confirmed by the reply.
  panel->onCureAll();
  ASSERT_NE(LastAlert(), nullptr);
  // The alert uses the numbers of the last reply, cost 40 and one cure left, not those of the
  // enter reply.
  EXPECT_EQ(LastAlert()->content, "Pay 40");
  EXPECT_EQ(LastAlert()->tips, "Left 1");
  Answer(true);
  EXPECT_EQ(LastSent<module_kungfuexam::PBMsgKungfuCureHeroReq>(13398).cure_type(), 2);
  // Type 2 marks a cure of the whole team, so the fallen hero is healed as well and nobody is left
  // to cure.
  Receive(13399, "remain_cure_num: 0 next_cure_cost: 50 cure_type: 2");
  EXPECT_EQ(panel->getNeedCureNum(), 0);
  // Everyone well: a toast and nothing sent.
  SentIds();
  panel->onCureAll();
  Frames(2);
  EXPECT_EQ(LastToast(), "No need: all well");
  EXPECT_TRUE(SentIds().empty());
}

// A hero at full health takes no cure: no alert, nothing sent.
TEST_F(TrialTest, AHeroAtFullHealthTakesNoCure) {
  std::string reply = kEnter;
  for (const auto& [hurt, full] : {std::pair<std::string, std::string>{"hp: 0 max_hp: 500", "hp: 500 max_hp: 500"},
                                   {"hp: 200 max_hp: 400", "hp: 400 max_hp: 400"}}) {
    // Each health entry of the standard reply is replaced by a full one; a missing entry stops the
    // test, so it can't go on with hurt heroes unnoticed.
    const size_t at = reply.find(hurt);
    ASSERT_NE(at, std::string::npos);
    reply.replace(at, hurt.size(), full);
  }
  MilitaryPanel* panel = OpenTrial(reply);
  ASSERT_NE(panel, nullptr);
  panel->onEnter();
  Frames(10);
  EXPECT_EQ(panel->getNeedCureNum(), 0);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    ASSERT_NE(panel->armList->getMilitaryHero(i), nullptr);
    // Empties the list of sent ids inside the loop, so each hero is judged only by its own click.
    SentIds();
    panel->armList->getMilitaryHero(i)->onclickHero();
    panel->armList->onClickCure(panel->armList->getMilitaryHero(i));  // the list's own test, not only the tap's
    // An alert might open a few frames later, so some are run before its absence is checked.
    Frames(3);
    EXPECT_EQ(pm().curAlert(), nullptr);
    EXPECT_TRUE(SentIds().empty());
  }
}

TEST_F(TrialTest, CureAllWithoutCuresLeftOnlySaysSo) {
  std::string reply = kEnter;
  // 18 is the length of the replaced text "remain_cure_num: 2"; both numbers have one digit, so
  // the rest of the reply is untouched.
  reply.replace(reply.find("remain_cure_num: 2"), 18, "remain_cure_num: 0");
  MilitaryPanel* panel = OpenTrial(reply);
  ASSERT_NE(panel, nullptr);
  SentIds();
  panel->onCureAll();
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->content, "None left");
  // A message with nothing to decide: it has no cancel button, and answering it sends no request.
  EXPECT_FALSE(LastAlert()->containsCancel);
  EXPECT_TRUE(SentIds().empty());
}

// The same button takes two ways. With 0 resets it asks for the purchase offer, with 2 it asks for
// confirmation and then sends the reset.
TEST_F(TrialTest, AResetIsConfirmedOrOfferedForSaleWhenNoneIsLeft) {
  Resets(0);
  MilitaryPanel* panel = OpenTrial();
  ASSERT_NE(panel, nullptr);
  SentIds();
  panel->onResetAmount();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{1075});
  EXPECT_EQ(LastSent<module_core::PBMsgVipBuyInfoReq>(1075).buy_type(), 35);
  // The activity is refreshed while the panel is open, so the button has to read the current
  // number when it is clicked.
  Resets(2);
  panel->onResetAmount();
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->content, "Again?");
  Answer(true);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{13400});
}

// Runs through every state a box can have and an index beyond the last box.
TEST_F(TrialTest, BoxesAreTakenPreviewedOrLeftByTheirState) {
  MilitaryPanel* panel = OpenTrial();
  ASSERT_NE(panel, nullptr);
  SentIds();
  panel->onOpenGiftBox(0);
  EXPECT_TRUE(SentIds().empty()) << "taken";
  panel->onOpenGiftBox(1);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{13412});
  // The request names the battle and not the index: index 1 becomes battle 10.
  EXPECT_EQ(LastSent<module_kungfuexam::PBMsgKungfuGetBoxAwardReq>(13412).exam_num(), 10);
  panel->onOpenGiftBox(2);
  EXPECT_TRUE(SentIds().empty()) << "a preview";
  panel->onOpenGiftBox(5);
  EXPECT_TRUE(SentIds().empty()) << "no such box";
  // The award: the boxes follow the reply.
  Receive(13413, "box_state { box_state { battle_num: 5 box_state: 2 } box_state { battle_num: 10 box_state: 2 } }");
  EXPECT_EQ(panel->mBoxArray[1]->Status(), 2);
  // The award reply doesn't mention battle 15, so its box must still read as closed.
  EXPECT_EQ(panel->mBoxArray[2]->Status(), 0);
}

// Closes the popup twice: the first time only swaps the scene text for the gift, and the message
// to re-enter may come only with the second.
TEST_F(TrialTest, TheGiftPopupShowsTheSceneChangeFirstAfterBattleFive) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("times", 5);
  module_props::PBPropsInfo item;
  item.set_props_num(1);
  bundle->setValue("itemid", std::vector<module_props::PBPropsInfo>{item, item, item});
  pm().ShowPopup(MilitaryGiftPopup::kPath, bundle);
  MilitaryGiftPopup* popup = WaitFor<MilitaryGiftPopup>("PopupCanvas/MilitaryGiftPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->changingScene());
  int reentered = 0;
  FuncMsgHandler watch([&](int, const BundlePtr&) { ++reentered; });
  MsgManager::Instance().AddMsgHandler(MsgID::MILITARY_REENTER, &watch);
  popup->OnClose();
  EXPECT_FALSE(popup->changingScene());
  EXPECT_EQ(reentered, 0);
  popup->OnClose();
  // Checked without running a frame, because this message is delivered within the call; FIGHT_END
  // from the victory popup is queued instead.
  EXPECT_EQ(reentered, 1);
  // The outer places of a row of three lie at -130 and 130, and a single item sits in the middle.
  EXPECT_FLOAT_EQ(GiftItemX(0, 3), -130.0f);
  EXPECT_FLOAT_EQ(GiftItemX(2, 3), 130.0f);
  EXPECT_FLOAT_EQ(GiftItemX(0, 1), 0.0f);
}

// The taken mark and the confirm button share a place: one of them shows, the button with its caption.
TEST_F(TrialTest, TheCheckedGiftShowsEitherItsCaptionedButtonOrItsTakenMark) {
  for (int status : {-1, 0, 1, 2}) {
    auto bundle = std::make_shared<Bundle>();
    // -1 stands for a bundle without the key, in which case the popup must look as it was built:
    // the button shown, the mark hidden.
    if (status >= 0) bundle->setValue("status", status);
    pm().ShowPopup(CheckGiftPopup::kPath, bundle);
    CheckGiftPopup* popup = WaitFor<CheckGiftPopup>("PopupCanvas/CheckGiftPopup(Clone)");
    ASSERT_NE(popup, nullptr) << status;
    const bool taken = status == 2;
    EXPECT_EQ(popup->_spriteTaked->activeInHierarchy(), taken) << status;
    EXPECT_EQ(popup->_OkBtn->activeInHierarchy(), !taken) << status;
    // Inactive children are searched too, since the button itself is hidden when the gift is
    // taken.
    const auto* caption = popup->_OkBtn->GetComponentInChildren<uikit::UILabel>(true);
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->text().empty());
    // The popup has to be gone before the next round, or WaitFor could find the old one under the
    // same name.
    popup->onBackKey();
    Frames(3);
  }
}

double Contrast(const engine::Color& a, const engine::Color& b) { return engine::ContrastRatio(a, b); }

// The box's spoils are named in their quality's colours on the frame's dark brown: a dark
// quality (the plunder token's green) reads by an outline that stands off both the name and
// the brown; a light one (silver's white) reads by itself, unblurred.
TEST_F(TrialTest, TheCheckedGiftsNamesReadOnItsFrame) {
  // The ground the names are judged against, written as bytes and divided by 255 for the engine's
  // range of 0 to 1.
  const engine::Color brown(0x43 / 255.0f, 0x2b / 255.0f, 0x12 / 255.0f);
  auto bundle = std::make_shared<Bundle>();
  std::vector<module_props::PBPropsInfo> props(2);
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
      "props_type: 2 props_id: 21706 props_info_id: 21706 props_num: 2", &props[0]));
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
      "props_type: 1 props_id: 2 props_info_id: 2 props_num: 5000", &props[1]));
  bundle->setValue("props", props);
  pm().ShowPopup(CheckGiftPopup::kPath, bundle);
  CheckGiftPopup* popup = WaitFor<CheckGiftPopup>("PopupCanvas/CheckGiftPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  int names = 0;
  for (int i = 0; i < 2; ++i) {
    // ItemRow names its copies Item0, Item1 and so on, in the order of the props.
    engine::Transform* item = popup->transform()->Find("Center/Items/Item" + std::to_string(i));
    ASSERT_NE(item, nullptr) << i;
    auto* ctrl = item->gameObject()->GetComponent<ItemCtrlBase>();
    ASSERT_TRUE(ctrl && ctrl->_labelName) << i;
    const uikit::UILabel& name = *ctrl->_labelName;
    SCOPED_TRACE(name.text());
    ++names;
    // The name's own contrast decides which rule applies: at 3.0 or more no outline may be
    // present, below that one is required.
    if (Contrast(name.color(), brown) >= 3.0) {
      // A light colour reads by itself: an outline round it would only blur it.
      EXPECT_EQ(name.effectStyle, uikit::UILabel::Effect::None);
      continue;
    }
    ASSERT_EQ(name.effectStyle, uikit::UILabel::Effect::Outline);
    // The outline has to differ from what lies on both sides of it; contrast with only the name or
    // only the brown would still blur one edge.
    EXPECT_GE(Contrast(name.color(), name.effectColor), 3.0);
    EXPECT_GE(Contrast(name.effectColor, brown), 3.0);
  }
  EXPECT_EQ(names, 2);
  popup->onBackKey();
  Frames(3);
}

}  // namespace

namespace {

// Follows the victory popup from the record to the message that ends the fight, with an NPC team
// as the enemy.
TEST_F(TrialTest, TheVictoryShowsBothSidesTheStarsWordAndEndsTheFightBackToTheTrial) {
  Texts("Military_Obtain2=Spoils of {0}\nHeroLevel=Lv.{0}\nGift_Day=1,2,3,4,5\n");
  // The popup reads the stars from this global while it is being filled, so they must be set
  // before it is shown.
  FightData::Instance().Star = 3;
  MilitaryFightResultPopup* popup = ShowVictory(
      "player { role { role_type: E_ARENA_ROLE } hero_list { hero_list { simple_info { hero_id: 10001 } } } "
      "role_display { role_name: \"Lady Wen\" role_lvl: 36 power: 14700 } } "
      "enemy { role { role_type: E_ARENA_NPC role_id: 2 } hero_list { hero_list { simple_info { hero_id: 500003 } } } "
      "role_display { role_name: \"Court schemers\" role_lvl: 45 } } cur_battle_num: 5 drop_list { }");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_labelGift->text(), "Spoils of 5");
  EXPECT_EQ(popup->_leftLevel->text(), "Lv.36");
  EXPECT_EQ(popup->_rightName->text(), "Court schemers");
  ASSERT_NE(popup->rightCard(), nullptr);
  // The enemy's role id 2 isn't used directly; it is looked up in the NPC table, whose leader is
  // the id on the card.
  EXPECT_EQ(popup->rightCard()->npcId(), 500003);  // the team's leader
  engine::Transform* title = popup->transform()->Find("Center/WinWnd/Sprite");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->gameObject()->GetComponent<uikit::UISprite>()->spriteName(), "txt_wansheng");
  pvptest::ExpectGlowSpins(popup->_titleWin.get());
  BundlePtr ended;
  FuncMsgHandler watch([&](int, const BundlePtr& b) { ended = b; });
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, &watch);
  popup->onSure();
  EXPECT_EQ(ended, nullptr) << "queued for the next frame";
  // Confirming only queues the message, so it arrives once frames run.
  Frames(2);
  ASSERT_NE(ended, nullptr);
  EXPECT_FALSE(ended->getValue<bool>("win"));
  // The number behind the jump to the trial; a handler of FIGHT_END chooses the next screen by it.
  EXPECT_EQ(ended->getValue<int>("jump"), 6);
  // FightData is global, so the star count is put back for the tests that follow.
  FightData::Instance().Star = 0;
}

// The spoils' strip has a clipping panel of its own at the popup's depth: it is drawn
// after the popup's panel, so the items show over the popup's ground.
TEST_F(TrialTest, TheSpoilsAreDrawnOverTheVictoryGround) {
  Texts("Military_Obtain2=Spoils of {0}\nHeroLevel=Lv.{0}\n");
  // Neither side has heroes here, only names. The drop list is what matters, and it holds one item
  // so that the strip has something to draw.
  MilitaryFightResultPopup* popup = ShowVictory(
      "player { role { role_type: E_ARENA_ROLE } role_display { role_name: \"Lady Wen\" } } "
      "enemy { role { role_type: E_ARENA_NPC role_id: 2 } role_display { role_name: \"Court schemers\" } } "
      "cur_battle_num: 2 drop_list { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 3000 } }");
  ASSERT_NE(popup, nullptr);
  // Draw calls exist only after the panels have been drawn, so some frames must pass before they
  // are read.
  Frames(2);
  // The popup's own panel draws its ground and texts; the strip's the spoils.
  const uikit::UIPanel* own = popup->GetComponent<uikit::UIPanel>();
  const uikit::UIPanel* strip = popup->_rewardCtrl->GetComponent<uikit::UIPanel>();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(strip, nullptr);
  // With equal depths it is not depth that puts the strip on top, so the order checked below has
  // to.
  ASSERT_EQ(strip->depth(), own->depth());
  ASSERT_FALSE(own->drawCalls().empty());
  ASSERT_FALSE(strip->drawCalls().empty());
  for (const auto& spoils : strip->drawCalls())
    EXPECT_GT(spoils->renderQueue, own->drawCalls().back()->renderQueue);
  const auto& panels = uikit::UIPanel::list();
  // Panels of equal depth are drawn in list order, so the popup's own must come first.
  EXPECT_LT(std::find(panels.begin(), panels.end(), own), std::find(panels.begin(), panels.end(), strip));
  popup->onSure();
  Frames(2);
}

// Buys twice with different types: a cure for one hero, then a cure time. The wording and the
// request must both follow the type.
TEST_F(TrialTest, ThePurchasePopupNamesWhatIsBoughtAndBuysIt) {
  Texts("Military_Buy=Pay {0} for {1}\nMilitary_Buy_Time=Pay {0} for a cure\nMilitary_Left={0} of {1}\n"
        "Military_ALLTeam=everyone\n");
  // One of three purchases used, cost 40, type 1 for a single hero, hero index 2 and the hero id
  // the name is taken from.
  MilitaryBuyPopup::showMilitaryBuyCure(1, 3, 40, 1, 2, 10001);
  MilitaryBuyPopup* popup = WaitFor<MilitaryBuyPopup>("PopupCanvas/MilitaryBuyPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_labelCost->text(), "Pay 40 for Lady Mei");
  EXPECT_EQ(popup->_labelLeftTimes->text(), "1 of 3");
  SentIds();
  popup->OnBuy();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{13398});
  const auto cure = LastSent<module_kungfuexam::PBMsgKungfuCureHeroReq>(13398);
  EXPECT_EQ(cure.cure_type(), 1);
  // The index passed when the popup was opened comes out in the request, so it was kept in the
  // popup in between.
  EXPECT_EQ(cure.hero_index(), 2);
  // Lets the first popup close before another is opened under the same path.
  Frames(4);
  // Type 3 is neither of the two cure types, so the text names no hero and the hero arguments of 0
  // don't matter.
  MilitaryBuyPopup::showMilitaryBuyCure(0, 2, 10, 3, 0, 0);
  popup = WaitFor<MilitaryBuyPopup>("PopupCanvas/MilitaryBuyPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_labelCost->text(), "Pay 10 for a cure");
  popup->OnBuy();
  // A cure time is bought with a message of its own, 13410, and no cure request goes out with it.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{13410});
}

}  // namespace
