/*
 * Runs StartupGuideOutside against the subsystems themselves and checks both sides of each
 * lifetime: what a call does before its target exists and what it does once the target is up.
 * Results are read from the captured log, the camera pointers, the broadcast managers, the network
 * send queue and the audio manager. Those targets are reached through statics, so the fixture or
 * the test itself has to clear them.
 */
#include "startup/guide_outside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle_view/battle3d_root.h"
#include "campaign/he_tang_manager.h"
#include "device/native/native_stand_in.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "login/bridge/bridge_net_services.h"
#include "login/bridge/platform_interface.h"
#include "net/net_manager.h"
#include "shop/module_shop.pb.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/broadcast_manager.h"

namespace {

// Clears the network, broadcast and bridge statics before each test, so that "no bridge yet" holds
// at the start whatever ran earlier.
class GuideOutsideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetManager::clearInstance();
    BroadcastManagers::Reset();
    ResetBridgeStatics();
    device::NativeStandIn::Shared().Reset();
  }
  void TearDown() override {
    BroadcastManagers::Reset();
    NetManager::clearInstance();
  }

  engine::Player player_;
  engine::QuietLog quiet_;
  // The statistics are observed through this capture: a reported step shows up as a log line, and
  // a dropped one leaves none.
  engine::LogCapture log_;
  StartupGuideOutside outside_;
};

TEST_F(GuideOutsideTest, ATutorialStepIsAGuideEventOfThePlatformsStatistics) {
  outside_.actionStatistic(30, 2, "UserGuide:30_2");  // no bridge yet: nothing
  EXPECT_FALSE(log_.Contains("UserGuide:30_2"));
  PlatFormInterface::Instance();
  outside_.actionStatistic(30, 2, "UserGuide:30_2");
  // The guide id 30 must land in eventId and the step 2 in eventStepId; swapped arguments would
  // still compile, since both are ints.
  EXPECT_TRUE(log_.Contains(",eventPid=4,eventId=30,eventStepId=2,eventDesc=UserGuide:30_2"));
}

TEST_F(GuideOutsideTest, TheCamerasAreThoseOfTheBattleAndTheCampaignSceneWhileTheyAreUp) {
  EXPECT_EQ(outside_.battleCamera(), nullptr);
  EXPECT_EQ(outside_.campaignCamera(), nullptr);

  engine::GameObject* battle = engine::GameObject::Create("Battle3DRoot");
  Battle3DRoot* root = battle->AddComponent<Battle3DRoot>();
  engine::Camera* battleCamera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
  root->battleCamera = battleCamera;
  EXPECT_EQ(outside_.battleCamera(), battleCamera);

  // The pond as the campaign scene builds it: its lantern template and its camera, then woken.
  engine::GameObject* scene = engine::GameObject::Create("map_hetang_01");
  // The scene stays inactive while its parts are added, so the pond wakes at SetActive(true) with
  // its lantern template already in the list.
  scene->SetActive(false);
  HeTangManager* pond = scene->AddComponent<HeTangManager>();
  pond->_hedeng_prefabs.push_back(engine::GameObject::Create("hedeng", scene->transform()));
  engine::GameObject* pondCamera = engine::GameObject::Create("Camera", scene->transform());
  scene->SetActive(true);
  ASSERT_EQ(HeTangManager::Instance(), pond);
  // The pond is live here but cameraGo is still empty, which is the middle of the three null cases
  // in campaignCamera().
  EXPECT_EQ(outside_.campaignCamera(), nullptr) << "a pond without its camera";
  engine::Camera* campaignCamera = pondCamera->AddComponent<engine::Camera>();
  pond->cameraGo = pondCamera;
  EXPECT_EQ(outside_.campaignCamera(), campaignCamera);

  // Immediate destruction makes both lookups give null within this test, without a frame in
  // between. It shows that the adapter kept no camera pointer from the earlier calls.
  engine::Object::DestroyImmediate(battle);
  engine::Object::DestroyImmediate(scene);
  EXPECT_EQ(outside_.battleCamera(), nullptr);
  EXPECT_EQ(outside_.campaignCamera(), nullptr);
}

TEST_F(GuideOutsideTest, TheBroadcastSwitchesTurnTheChannelsOfTheMaskOffAndOn) {
  outside_.BroadcastDisable("NpcTalk", ModifyType::ModifyBroadcast);
  const auto& keys = BroadcastManager::Instance().disableKeys();
  EXPECT_NE(std::find(keys.begin(), keys.end(), "NpcTalk"), keys.end());
  EXPECT_FALSE(BroadcastManager::Instance().EnableBroadcast());
  // The mask names ModifyBroadcast alone, so the GM manager must stay enabled although the same
  // key was disabled.
  EXPECT_TRUE(GMBroadcastManager::Instance().EnableBroadcast()) << "outside the mask";
  outside_.BroadcastEnable("NpcTalk", ModifyType::ModifyBroadcast);
  EXPECT_TRUE(BroadcastManager::Instance().EnableBroadcast());
}

TEST_F(GuideOutsideTest, TheDrawCardInformationIsAskedOfTheServer) {
  outside_.DrawCardInfoReq();
  const auto& queue = NetManager::Instance().sendQueue();
  // An ASSERT, because back() on an empty queue would be undefined behaviour.
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue.back()->mProtocolId, module_shop::ID_CARDS_SHOP_REQ);
}

TEST_F(GuideOutsideTest, VoicesAndMusicGoToTheAudioOnceItIsUp) {
  // Before the audio is up they are dropped.
  outside_.PlayTalkSound("talk_node_1");
  outside_.PlayMusic("music/story");
  AudioManager::Init({0, 0, 0});
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(audio);
  // Calls made before Init are dropped and not queued: the music asked for earlier must not start
  // by itself now.
  EXPECT_NE(audio->CurrentMusic(), "music/story");
  EXPECT_FALSE(audio->talkSource());
  outside_.PlayMusic("music/story");
  outside_.PlayTalkSound("talk_node_1");
  player_.StepFrame(0.1f);
  EXPECT_EQ(audio->CurrentMusic(), "music/story");
  EXPECT_TRUE(audio->talkSource()) << "the talk channel came up for the voice line";
  // The fixture does not reset the audio, so its object is destroyed here to keep it from reaching
  // later tests.
  engine::Object::DestroyImmediate(audio->gameObject());
}

}  // namespace
