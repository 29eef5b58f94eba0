/*
 * Drives the stage map through the panel manager, the message bus and lantern taps, then checks
 * the scene, the camera and the requests sent. The fixture loads a small stage table and texts,
 * registers the prefabs and sets up a SceneManager; a test then stores the player's stage records
 * and opens the panel. Those records become lanterns, one of which has the focus and carries the
 * camera. Building, flying and popups take time, so tests run a number of frames before looking.
 * Further tests cover the unlock popup, the shipped table and the chest's sprites.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "battle/module_battle.pb.h"
#include "campaign/campaign_prefabs.h"
#include "campaign/campaign_test_support.h"
#include "campaign/he_deng_panel.h"
#include "campaign/stage_info_popup.h"
#include "campaign/he_tang_manager.h"
#include "campaign/stage_unlock_popup.h"
#include "config/proto_manager.h"
#include "config/tables/stage_battle.h"
#include "core/msg_id.h"
#include "engine/collider.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/transform.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "hud/unlock_level_alert_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"
#include "tools/snapshot/snapshot_recorder.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "uikit/golden_test_support.h"
#include "engine/resources.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_test_driver.h"
#include "world/scene_manager.h"

namespace {

using module_battle::PBStageInfo;

using campaign_test::Stage;

// The fixture's player is level 10, which clears 101 and 102 (levels 1 and 5) but not 103 (level
// 20). Only 103 has a LockTip, so its text in a toast shows which row was used. Stage 201 serves
// as the elite stage, which belongs on the other tab.
constexpr std::string_view kFixtureStages = R"(
row { StageId: 101 StageName: "Palace Gate" HeDengPos { x: 0 y: 0 z: 0 } HeDengColor: 1 UnLockLevel: 1 }
row { StageId: 102 StageName: "Inner Court" HeDengPos { x: 6 y: 0 z: 0 } HeDengColor: 2 UnLockLevel: 5 }
row { StageId: 103 StageName: "Lotus Pond" HeDengPos { x: 12 y: 0 z: 0 } HeDengColor: 3 UnLockLevel: 20 LockTip: "Win the court first" }
row { StageId: 104 StageName: "Cold Palace" HeDengPos { x: 18 y: 0 z: 0 } HeDengColor: 1 UnLockLevel: 1 }
row { StageId: 201 StageName: "Elite Gate" HeDengPos { x: 0 y: 0 z: 5 } HeDengColor: 2 UnLockLevel: 1 }
)";

class CampaignMapTest : public hudtest::HudScene {
 protected:
  // The table is a parameter because it is loaded during construction; a derived fixture can swap
  // the rows only by passing them up.
  explicit CampaignMapTest(std::string_view stages = kFixtureStages) {
    Texts("NoneStage=This is the first stage\nPvp_Lock_Level=Opens at level {0}\n"
          "StageUnlock_ButtonStar=Take the stars\nStageUnlock_ContentStar=Stars won\n"
          "StageUnlock_ButtonStay=Stay\nStageUnlock_ContentStay=A new stage is open\nUnlock_Level=Level {0}\n");
    AddRows(ConfigFile::stage_info_config, stages);
    OpenTables();
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    campaign_prefabs::Register();
    uitest::RegisterPanel(UnlockLeveAlertPopup::kPath);
    uitest::RegisterPanel("panels/GateMapPopup");
    uitest::RegisterPanel(HeDengPanel::kTownPath);
    player().level = 10;
    // The current scene is read through a static call, so it is reset here and again in the
    // destructor; otherwise a test could begin in the scene the last one left.
    SceneManager::ResetForTests();
    engine::GameObject::Create("SceneManager")->AddComponent<SceneManager>();
    // A scene change loads an empty level: what the game keeps across it, the test keeps too.
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
  }

  ~CampaignMapTest() override { SceneManager::ResetForTests(); }

  void Store(const std::vector<PBStageInfo>& stages) { player().playerFbData.setStages(stages); }

  // Eight frames let the scene change and the lanterns settle.
  // ThePondBuildsTheStageInformationAheadOnce also counts on eight being too few for the popup's
  // prefab to be built, so a larger number here can break it.
  HeDengPanel* Open(const BundlePtr& bundle = nullptr) {
    pm().ChangePanel(HeDengPanel::kPath, bundle);
    Frames(8);
    return engine::FindObjectOfType<HeDengPanel>();
  }
  HeTangManager* Manager() { return HeTangManager::Instance(); }
  // A lantern's object is named after its stage id, so the focus can be compared as text. With no
  // manager or no focus the answer is "none", which fails a comparison without dereferencing null.
  std::string Focused() {
    HeTangManager* m = Manager();
    return m && m->currentGo ? m->currentGo->name() : std::string("none");
  }
  // The current scene panel is compared first and the list of opened panels after it, so one call
  // serves both for the town panel and for popups.
  bool Shown(const char* path) {
    if (pm().GetCurrentScenePath() == path) return true;
    for (const auto& d : pm().panelDatas())
      if (d->path() == path) return true;
    return false;
  }
};

TEST_F(CampaignMapTest, LastStageIdFollowsTheOpenBit) {
  // A stage is open when bit 0 of its status is set: 9 is binary 1001, so 102 is open in the third
  // case. In -1 every bit is set, so a bit test alone would call it open; the last case needs the
  // sign looked at as well. An answer of -1 means that no stage qualifies.
  struct Case {
    std::vector<PBStageInfo> stages;
    int expected;
  } cases[] = {
      {{Stage(101, 0)}, 101},                                      // the only stage, even closed
      {{Stage(101, 0), Stage(102, 0)}, -1},                        // none open
      {{Stage(101, 1), Stage(102, 9), Stage(103, 0)}, 102},        // the last open wins
      {{Stage(101, 1), Stage(102, -1)}, 101},                      // a negative status is skipped
  };
  for (const Case& c : cases) {
    // Emptied before each case, so that the stages of the case alone decide the answer.
    player().playerFbData.Clear();
    Store(c.stages);
    EXPECT_EQ(HeDengPanel::getLastStageId(BattleType::Normal), c.expected);
  }
}

TEST_F(CampaignMapTest, OpeningBuildsTheLanternsAndCirclesTheLastOpenStage) {
  Store({Stage(101, 9, 1, 3), Stage(102, 1, 1, 1), Stage(103, 0), Stage(201, 1, 2)});
  HeDengPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(SceneManager::currentScene(), HeDengPanel::kScene);
  EXPECT_TRUE(HeDengPanel::Loaded());
  ASSERT_NE(Manager(), nullptr);
  ASSERT_EQ(Manager()->nodes.size(), 3u);  // the elite stage is on the other tab
  // Stage 103 is closed and still gets a lantern, but the focus goes to the last open stage.
  EXPECT_EQ(Focused(), "102");
  EXPECT_EQ(Manager()->status(), camera_status::em_looping);
  // The camera hangs under the focused lantern, so the local positions read here are offsets from
  // it: 6 units up, with x changing as it circles.
  EXPECT_EQ(Manager()->camTrans->parent()->gameObject()->name(), "102");
  EXPECT_EQ(Manager()->camTrans->localPosition().y, 6.0f);
  EXPECT_EQ(panel->currentEnterTab(), panel->mNormalFB.get());
  // The camera circles the focused lantern while nothing holds it.
  const engine::Vector3 before = Manager()->camTrans->localPosition();
  Frames(10);
  EXPECT_NE(Manager()->camTrans->localPosition().x, before.x);
  // The star box follows the focused stage.
  engine::Transform* stars = panel->mStarGo->transform()->Find("TextStars");
  // The 1 is the last argument given for stage 102. A 3 would mean the box still followed 101, and
  // a 4 that it added both up.
  EXPECT_EQ(stars->GetComponent<uikit::UILabel>()->text(), "1/9");
  EXPECT_EQ(panel->mStageNameLabel->text(), "Inner Court");
}

// Each lantern has a model to see and its stage's name above it, in a panel
// (a label outside any panel is never drawn).
TEST_F(CampaignMapTest, EachLanternIsDrawnWithItsStagesNameAboveIt) {
  Store({Stage(101, 9), Stage(102, 1)});
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(Manager()->nodes.size(), 2u);
  for (const auto& node : Manager()->nodes) {
    SCOPED_TRACE(node->gameObject()->name());
    engine::Transform* model = node->transform()->Find("Model");
    ASSERT_NE(model, nullptr);
    const auto* renderer = model->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->enabled());
    const engine::Mesh* mesh = engine::DrawnMesh(*model->gameObject());
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(node->gateName, nullptr);
    EXPECT_EQ(node->gateName->text(), node->GateName);
    EXPECT_FALSE(node->GateName.empty());
    EXPECT_NE(node->gateName->panel(), nullptr);
    EXPECT_TRUE(node->gateName->isVisible());
    // The bounds are in the model's own space, so their top corner is taken to world space before
    // it is compared with the label's world height.
    const float top = model->TransformPoint(mesh->bounds().max()).y;
    EXPECT_GT(node->gateName->transform()->position().y, top);
  }
  // Nothing tappable on the pond is left without something drawing it.
  std::vector<engine::GameObject*> scenes;
  for (engine::GameObject* root : snapshot::SceneRootsWithCameras())
    if (!root->GetComponent<uikit::UIRoot>()) scenes.push_back(root);
  // An empty list would let the next check pass without looking at anything.
  EXPECT_FALSE(scenes.empty());
  EXPECT_EQ(snapshot::ObjectsWithoutModel(scenes), std::vector<std::string>{});
}

TEST_F(CampaignMapTest, ThePondBuildsTheStageInformationAheadOnce) {
  // A gate's tap finds the stage information's prefab built: the pond builds it
  // once its first frames are over, and not again.
  int built = 0;
  // Replaces the registered builder with one that counts. It holds a reference to the local
  // counter, so it must not stay registered after the test ends.
  engine::Resources::RegisterPrefab(GateInfoPopup::kPath, [&built] {
    ++built;
    return engine::GameObject::Create("GateInfoPopup");
  });
  Store({Stage(101, 1)});
  ASSERT_NE(Open(), nullptr);  // 8 frames
  EXPECT_EQ(built, 0);
  Frames(20);
  EXPECT_EQ(built, 1);
  Frames(30);
  // Loading the prefab now hands back what was built ahead: the count stays at 1 after it.
  EXPECT_NE(engine::Resources::Load<engine::GameObject>(GateInfoPopup::kPath), nullptr);
  EXPECT_EQ(built, 1);
  GateInfoPopup::RegisterPrefab();  // the counter goes with this test
}

TEST_F(CampaignMapTest, WithoutStagesTheMapAsksForTheAreaAndBuildsOnItsData) {
  HeDengPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), static_cast<uint16_t>(module_battle::ID_C2S_ENTER_AREA)), sent.end());
  EXPECT_TRUE(Manager()->nodes.empty());

  MsgManager::Instance().SendMsg(MsgID::AREA_MAP_DATA, std::make_shared<Bundle>());
  // The message alone builds nothing: with no stored stages it logs one error.
  EXPECT_EQ(errorsLogged("stage num is 0"), 1);
  Store({Stage(101, 1), Stage(102, 1)});
  // The bundle is empty this time too. The lanterns come from the player's stored stages, so those
  // must be stored before the message goes out.
  MsgManager::Instance().SendMsg(MsgID::AREA_MAP_DATA, std::make_shared<Bundle>());
  EXPECT_EQ(Manager()->nodes.size(), 2u);
  EXPECT_EQ(Focused(), "102");
}

TEST_F(CampaignMapTest, SteppingStopsAtTheEnds) {
  Store({Stage(101, 1), Stage(102, 1)});
  auto bundle = std::make_shared<Bundle>();
  // Without this the map would focus 102, the last open stage, and there would be no step forward
  // left to test.
  bundle->setValue("stage_id", 101);
  ASSERT_NE(Open(bundle), nullptr);
  EXPECT_EQ(Focused(), "101");
  Manager()->Previous();
  EXPECT_EQ(LastToast(), "This is the first stage");
  Manager()->Next();
  // The lock is set within the call and held until the camera lands; 30 frames are enough for the
  // flight.
  EXPECT_TRUE(Manager()->isLockClick);  // flying
  Frames(30);
  EXPECT_FALSE(Manager()->isLockClick);
  EXPECT_EQ(Focused(), "102");
  EXPECT_EQ(Manager()->currentStageId, 102);
  Manager()->Next();  // at the last lantern nothing moves
  EXPECT_FALSE(Manager()->isLockClick);
  EXPECT_EQ(Focused(), "102");
}

TEST_F(CampaignMapTest, ALockedNeighbourTellsWhyInsteadOfFlying) {
  Store({Stage(102, 1), Stage(103, 0)});
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("stage_id", 102);
  ASSERT_NE(Open(bundle), nullptr);
  Manager()->Next();
  EXPECT_FALSE(Manager()->isLockClick);
  // The text comes from the LockTip of row 103, the stage that was refused, not from the focused
  // one.
  EXPECT_EQ(LastToast(), "Win the court first");
  // With its condition met, only the level holds it back.
  player().playerFbData.setStages(std::vector<PBStageInfo>{Stage(103, 8)});
  // Status 8 leaves bit 0 clear, so 103 is still closed. The player's level 10 is under the row's
  // 20, and the refusal is now the level popup in place of the tip.
  Manager()->Next();
  Frame();
  EXPECT_TRUE(Shown(UnlockLeveAlertPopup::kPath));
}

TEST_F(CampaignMapTest, TappingLanterns) {
  Store({Stage(101, 1), Stage(102, 1)});
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("stage_id", 101);
  ASSERT_NE(Open(bundle), nullptr);
  SentIds();
  // Another lantern: the camera flies there.
  engine::GameObject* other = Manager()->GetHeDengByStageId(102);
  ASSERT_NE(other, nullptr);
  // Calls the lantern's handler directly, without a camera or a hit test;
  // ATapThroughTheSceneCameraReachesTheLantern covers that route.
  other->SendMessage("OnClick");
  Frames(30);
  EXPECT_EQ(Focused(), "102");

  // The focused one, below its level: the level popup, no entering.
  player().level = 3;
  // Level 3 is under the 5 that row 102 asks for. An open status is therefore not enough to enter:
  // the level is checked again at the tap.
  other->SendMessage("OnClick");
  Frame();
  EXPECT_TRUE(Shown(UnlockLeveAlertPopup::kPath));
  EXPECT_EQ(Manager()->status(), camera_status::em_looping);

  // At its level: the panel's bars hide, the camera looks up and the stage is asked for.
  player().level = 10;
  // Set up before the tap, because the message goes out while OnClick is still running.
  net::BusRecorder hide{{MsgID::HIDE_HEDENG_PANEL}};
  other->SendMessage("OnClick");
  // No frame has passed since the tap, so the change of camera state is part of the tap itself and
  // does not wait for an update.
  EXPECT_EQ(Manager()->status(), camera_status::em_top);
  ASSERT_EQ(hide.events.size(), 1u);
  EXPECT_FALSE(hide.events[0].second->getValue<bool>("view"));
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), static_cast<uint16_t>(module_battle::ID_C2S_STAGES_INFO_REQ)),
            sent.end());
  EXPECT_FALSE(Manager()->GetHeDengByStageId(101)->activeSelf());  // only the entered lantern shows
}

// Checks both sides of the limit: with UnLockLevel 5, level 4 is refused and level 5 is let in. A
// comparison that refused equal levels would fail the second half.
TEST_F(CampaignMapTest, AnOpenLanternIsEnteredFromItsUnlockLevelOn) {
  Store({Stage(101, 1), Stage(102, 1)});
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("stage_id", 102);
  ASSERT_NE(Open(bundle), nullptr);
  engine::GameObject* lantern = Manager()->GetHeDengByStageId(102);
  ASSERT_NE(lantern, nullptr);
  ASSERT_EQ(Focused(), "102");
  net::BusRecorder hide{{MsgID::HIDE_HEDENG_PANEL}};
  // One level below the row's 5: the level popup, no entering.
  player().level = 4;
  lantern->SendMessage("OnClick");
  Frame();
  EXPECT_TRUE(Shown(UnlockLeveAlertPopup::kPath));
  EXPECT_TRUE(hide.events.empty());
  EXPECT_EQ(Manager()->status(), camera_status::em_looping);
  // At level 5 itself: entered.
  player().level = 5;
  lantern->SendMessage("OnClick");
  EXPECT_EQ(hide.events.size(), 1u);
  EXPECT_EQ(Manager()->status(), camera_status::em_top);
}

TEST_F(CampaignMapTest, ATapThroughTheSceneCameraReachesTheLantern) {
  Store({Stage(101, 1), Stage(102, 1)});
  ASSERT_NE(Open(), nullptr);
  Frames(2);
  engine::GameObject* focused = Manager()->GetHeDengByStageId(102);
  ASSERT_NE(focused, nullptr);
  // The UI camera leaves the pond's layer to the pond's camera.
  EXPECT_TRUE(uikit::UITestDriver::Tap(focused));
  Frame();
  // Level 10 is past the 5 that stage 102 needs, so a tap that arrives enters the stage. Reaching
  // this state shows that the tap hit the focused lantern and not something in front of it.
  EXPECT_EQ(Manager()->status(), camera_status::em_top);
}

// A picture of the whole screen renders every camera by depth: the pond's comes before the UI's.
TEST_F(CampaignMapTest, ThePondsCameraDrawsBeforeTheUI) {
  Store({Stage(101, 1)});
  ASSERT_NE(Open(), nullptr);
  Frames(2);
  engine::Camera* pond = Manager()->cameraGo ? Manager()->cameraGo->GetComponent<engine::Camera>() : nullptr;
  ASSERT_NE(pond, nullptr);
  const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  // Gives a camera's place in the drawing order. A camera that is not in the list gets the list's
  // size, which is why the pond's index is checked against it before any comparison.
  const auto at = [&](const engine::Camera* c) { return std::find(cameras.begin(), cameras.end(), c) - cameras.begin(); };
  ASSERT_LT(at(pond), static_cast<long>(cameras.size()));
  bool sawUi = false;
  for (engine::Camera* c : cameras) {
    // Leaves out the pond's camera, cameras without UI events and those that handle events for the
    // 3D world, so that only cameras drawing the UI are compared.
    if (c == pond || !c->GetComponent<uikit::UICamera>() ||
        c->GetComponent<uikit::UICamera>()->eventType == uikit::UICamera::EventType::World_3D)
      continue;
    sawUi = true;
    EXPECT_LT(at(pond), at(c)) << c->name();
  }
  // Without a UI camera the loop would compare nothing and still pass.
  EXPECT_TRUE(sawUi);
}

TEST_F(CampaignMapTest, NewStagesWaitForTheGateMapToSendTheCameraOn) {
  Store({Stage(101, 1)});
  HeDengPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  net::BusRecorder unlock{{MsgID::STAGE_UNLOCK}};
  // Status 5 is binary 101, so bit 0 is set and both new stages are open.
  player().playerFbData.setStages(std::vector<PBStageInfo>{Stage(102, 5), Stage(201, 5, 2)});
  auto news = std::make_shared<Bundle>();
  // A bundle gives a list back only as the type it was stored as, so the element type must match
  // what the receiver asks for. The elite stage comes first on purpose of the check below: the
  // jump must go to 102, the one on the current tab.
  news->setValue("new_stages", std::vector<int32_t>{201, 102});
  MsgManager::Instance().SendMsg(MsgID::UPDATE_AREA_MAP, news);
  EXPECT_EQ(Manager()->nodes.size(), 2u);  // the elite stage makes no lantern
  EXPECT_EQ(unlock.events.size(), 1u);
  // The target is only remembered at this point; the camera leaves when TO_NEXT_STAGE arrives.
  // After the flight the id is back at -1 and the flag is down, so the pending jump is used up.
  EXPECT_EQ(panel->jumpStageId(), 102);
  EXPECT_TRUE(panel->isCanJump());

  MsgManager::Instance().SendMsg(MsgID::TO_NEXT_STAGE);
  Frames(30);
  EXPECT_EQ(Focused(), "102");
  EXPECT_EQ(panel->jumpStageId(), -1);
  EXPECT_FALSE(panel->isCanJump());
}

TEST_F(CampaignMapTest, EnterStageEntersTheFocusedLanternOnceBuilt) {
  Store({Stage(101, 1)});
  auto bundle = std::make_shared<Bundle>();
  // Asks for the stage to be entered as soon as the lanterns are built, so the camera looks up
  // without a tap.
  bundle->setValue("enter_stage", true);
  ASSERT_NE(Open(bundle), nullptr);
  EXPECT_EQ(Manager()->status(), camera_status::em_top);
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), static_cast<uint16_t>(module_battle::ID_C2S_STAGES_INFO_REQ)),
            sent.end());
}

TEST_F(CampaignMapTest, TabsSwitchKindsAndTheBackKeyGoesToTown) {
  Store({Stage(101, 1), Stage(201, 1, 2)});
  HeDengPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->onElite(panel->mEliteFB.get());
  EXPECT_EQ(panel->battleType(), BattleType::Elite);
  // Switching tabs replaces the lanterns: 101 is gone and only the elite stage is left.
  ASSERT_EQ(Manager()->nodes.size(), 1u);
  EXPECT_EQ(Focused(), "201");
  EXPECT_TRUE(panel->onBackKey());
  Frames(30);
  EXPECT_TRUE(Shown(HeDengPanel::kTownPath));
}

TEST_F(CampaignMapTest, StageUnlockPopupTextsAndButtons) {
  int calls = 0;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("star_award", true);
  // The lambda is wrapped before it is stored: a value is read back by its stored type, and a
  // lambda's own type has no name to ask for.
  bundle->setValue("on_back", std::function<void()>([&calls] { ++calls; }));
  pm().ShowPopup(StageUnlockPopup::kPath, bundle);
  Frames(3);
  auto* popup = engine::FindObjectOfType<StageUnlockPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->labelStay->text(), "Take the stars");
  EXPECT_EQ(popup->labelContent->text(), "Stars won");
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->buttonNext.get()));
  Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Shown(StageUnlockPopup::kPath));

  // Without a callback the next button just closes; without a bundle the captions stay.
  pm().ShowPopup(StageUnlockPopup::kPath, nullptr);
  Frames(3);
  // Looked up again because the first popup has been closed and its pointer must not be used any
  // more.
  popup = engine::FindObjectOfType<StageUnlockPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->labelStay->text(), "Stay");
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->buttonNext.get()));
  Frames(5);
  EXPECT_FALSE(Shown(StageUnlockPopup::kPath));
}

// The popup is drawn as a player sees it: both buttons captioned, everything inside its frame, and a tap
// beside it lands on its mask.
TEST_F(CampaignMapTest, StageUnlockPopupLiesInItsFrameOverAMask) {
  pm().ShowPopup(StageUnlockPopup::kPath, nullptr);
  Frames(3);
  auto* popup = engine::FindObjectOfType<StageUnlockPopup>();
  ASSERT_NE(popup, nullptr);
  const engine::Transform* frame = popup->transform()->Find("Frame");
  ASSERT_NE(frame, nullptr);
  for (engine::GameObject* part : {popup->buttonStay.get(), popup->buttonNext.get(), popup->glowImage.get(),
                                   popup->labelContent->gameObject()}) {
    ASSERT_NE(part, nullptr);
    // Overhang answers with text, empty when the part lies wholly within the frame, so a failure
    // prints what sticks out.
    EXPECT_EQ(prefab_kit::layout::Overhang(frame, part->transform()), "") << part->name();
  }
  EXPECT_FALSE(prefab_kit::layout::Overlap(popup->buttonStay->transform(), popup->buttonNext->transform()));
  // The message is printed clear of the glow, which stays in the frame as it turns.
  EXPECT_FALSE(prefab_kit::layout::Overlap(popup->glowImage->transform(), popup->labelContent->transform()));
  // A turned rectangle needs more room: at 45 degrees a square 100 wide spans about 141. The glow
  // is therefore measured again in that position.
  popup->glowImage->transform()->set_localEulerAngles({0, 0, 45});
  EXPECT_EQ(prefab_kit::layout::Overhang(frame, popup->glowImage->transform()), "");
  EXPECT_FALSE(prefab_kit::layout::Overlap(popup->glowImage->transform(), popup->labelContent->transform()));
  for (engine::GameObject* button : {popup->buttonStay.get(), popup->buttonNext.get()}) {
    const auto* caption = button->GetComponentInChildren<uikit::UILabel>(false);
    ASSERT_NE(caption, nullptr) << button->name();
    EXPECT_FALSE(caption->text().empty()) << button->name();
    EXPECT_NE(caption->gameObject(), button) << "a caption on the button's own object is never drawn";
  }
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(popup->transform()), "");
}

// The shipped stage table, as the demo server's roles reach it.
std::string ShippedStages() {
  // If the file cannot be opened the text stays empty; the test then stops at its check for at
  // least two ids instead of passing over an empty table.
  std::ifstream in(golden::SourcePath("data/config/stage_info_config.txtpb"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShippedStagesTest : public CampaignMapTest {
 protected:
  // The text goes through the base constructor because that is where the rows are added and the
  // tables opened; the body of this one would run too late.
  ShippedStagesTest() : CampaignMapTest(ShippedStages()) {}
};

TEST_F(ShippedStagesTest, EveryShippedStageGetsItsLanternOnThePond) {
  const std::string text = ShippedStages();
  std::vector<int> ids;
  // The ids are taken from the raw text, not from the loaded table, so a row that fails to load
  // shows up as a null lookup below.
  const std::regex id(R"(StageId:\s*(\d+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
    ids.push_back(std::stoi((*it)[1].str()));
  ASSERT_GE(ids.size(), 2u);
  // Each stage in turn as the role's newest: its lantern is placed and focused.
  for (int stage : ids) {
    std::vector<PBStageInfo> stages;
    // Stores the stages in table order up to and including the current one, all open, which makes
    // it the last open stage. With ids 101, 102 and 103, the turn for 102 stores 101 and 102.
    for (int other : ids) {
      const StageConfigData* row = ProtoManager::Instance().getProto<StageConfig>()->getStageConfigData(other);
      ASSERT_NE(row, nullptr) << other;
      // The record's kind follows the row: type 2 is stored as elite and anything else as normal.
      stages.push_back(Stage(other, 1, row->stageType == 2 ? 2 : 1));
      if (other == stage) break;
    }
    Store(stages);
    HeDengPanel* panel = Open();
    ASSERT_NE(panel, nullptr) << stage;
    // The map opens on the normal tab, so an elite stage gets its lantern only after the switch.
    if (stages.back().battle_type() == 2) panel->onElite(nullptr);
    EXPECT_EQ(errorsLogged("names lantern colour"), 0) << stage;
    EXPECT_EQ(Focused(), std::to_string(stage));
    // Leaves for the town so that the next turn opens the map afresh with its longer list of
    // stages.
    pm().ChangePanel(HeDengPanel::kTownPath, nullptr);
    Frames(4);
  }
}

TEST(BoxStatusTest, StatesShowTheirSprites) {
  engine::GameObject* go = engine::GameObject::Create("Box");
  auto* box = go->AddComponent<BoxStatus>();
  auto sprite = [go](const char* name) {
    return engine::GameObject::Create(name, go->transform())->AddComponent<uikit::UISprite>();
  };
  box->_spriteBox = sprite("Box");
  box->_spriteBoxOpen = sprite("Open");
  box->_spriteTake = sprite("Take");
  box->_effect = engine::GameObject::Create("Effect", go->transform());
  // Packs what is visible into four letters: B for the closed box, O for the open one, T for the
  // take sprite and E for the effect, with a dash for a hidden part. "B--E" is a closed box with
  // its effect on.
  auto shown = [box] {
    return std::string(box->_spriteBox->gameObject()->activeSelf() ? "B" : "-") +
           (box->_spriteBoxOpen->gameObject()->activeSelf() ? "O" : "-") +
           (box->_spriteTake->gameObject()->activeSelf() ? "T" : "-") + (box->_effect->activeSelf() ? "E" : "-");
  };
  box->set_Status(0);
  EXPECT_EQ(shown(), "B---");
  box->set_Status(1);
  EXPECT_EQ(shown(), "B--E");
  box->set_Status(2);
  EXPECT_EQ(shown(), "-O--");
  box->set_Status(3);  // unknown: kept, the opened chest stays
  EXPECT_EQ(box->Status(), 3);
  EXPECT_EQ(shown(), "-O--");
  // This test has no fixture to clear the scene, so it destroys the box itself, and its child
  // objects go with it.
  engine::Object::DestroyImmediate(go);
}

}  // namespace
