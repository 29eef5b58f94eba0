// The tutorial as it ships: every guide opens on a screen the client registers,
// its steps, talks and link rows exist, their times are milliseconds and every
// step that points at a control names a key the game gives a control.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "config/config_test_support.h"
#include "config/proto_manager.h"
#include "config/tables/guide.h"
#include "core/main_state.h"
#include "core/msg_manager.h"
#include "device/app_lifecycle.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "guide/tutorial/guide_action_type.h"
#include "guide/tutorial/guide_keys.h"
#include "player/player_services.h"
#include "startup/main.h"
#include "ui/panel_manager.h"

namespace {

std::filesystem::path ShippedPack() { return std::filesystem::path(STARTUP_TEST_DATA_DIR) / "Raw" / "extraconfig"; }

// The keys the guide view resolves itself (a campaign lamp of the current stage, the focused
// gate of the gate map, the fight's skill spot): no control is registered under these names.
const std::set<std::string> kResolvedKeys = {"HEDENG", "gatemap_focus", "fangjineng"};

bool Registered(const std::string& path) { return engine::Resources::Load<engine::GameObject>(path) != nullptr; }

// A step's time in the table is milliseconds: a small fraction means seconds were written.
bool Milliseconds(float value) { return value == 0 || value >= 50; }

bool PointsAtAControl(int type) {
  return type == eGuideAction::CLICK || type == eGuideAction::DRAG ||
         type == eGuideAction::AUTO_ROTATE || type == eGuideAction::TALK_ClICK;
}

class ShippedGuides : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigTestFolders::ResetConfigState();
    MsgManager::clearInstance();
    PanelManager::clearInstance();
    Main::ResetHooks();
    ASSERT_TRUE(std::filesystem::is_directory(ShippedPack())) << "no config pack in " << ShippedPack();
    std::error_code ec;
    std::filesystem::create_directories(folders_.shipped(), ec);
    for (const auto& entry : std::filesystem::directory_iterator(ShippedPack()))
      std::filesystem::copy_file(entry.path(), folders_.shipped() / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();
    ConfigTestFolders::ReadAllSteps({WRAPPER_ENTRY(GuideConfig), WRAPPER_ENTRY(GuideActionConfig),
                                     WRAPPER_ENTRY(GuideLinkPanelConfig), WRAPPER_ENTRY(GuideTalkNodeConfig)});
    // The start-up object registers every screen of the client; the platform is not started.
    Main::hooks().platformInit = [](Main&, std::function<void()>) {};
    main_ = engine::GameObject::Create("Main")->AddComponent<Main>();
  }
  void TearDown() override {
    Main::ResetHooks();
    // The start-up installed the player state's services; the next test starts on the defaults.
    PlayerServices::Reset();
    device::AppLifecycle::Reset();
    MainState::UIRoot = nullptr;
    ConfigTestFolders::ResetConfigState();
  }

  engine::Player player_;
  ConfigTestFolders folders_;
  engine::QuietLog quiet_;
  Main* main_ = nullptr;
};

TEST_F(ShippedGuides, EveryGuideNamesARegisteredScreenAndRowsAndKeysThatExist) {
  ASSERT_NE(main_, nullptr);
  ProtoManager& protos = ProtoManager::Instance();
  auto* guides = protos.getProto<GuideConfig>();
  auto* actions = protos.getProto<GuideActionConfig>();
  auto* links = protos.getProto<GuideLinkPanelConfig>();
  auto* talks = protos.getProto<GuideTalkNodeConfig>();
  ASSERT_TRUE(guides && actions && links && talks);
  ASSERT_FALSE(guides->guides().empty()) << "the client ships a tutorial";
  for (const GuideData& guide : guides->guides()) {
    SCOPED_TRACE("guide " + std::to_string(guide.guideId));
    // The manager compares the screen's path as the panel manager names it.
    EXPECT_TRUE(Registered(guide.funcPanel)) << guide.funcPanel;
    EXPECT_EQ(guide.funcPanel.rfind("panels/", 0), 0u) << guide.funcPanel;
    EXPECT_LE(guide.level, guide.maxLevel);
    const std::vector<ActionData> steps = actions->GetActionsList(guide.GuideActions);
    EXPECT_EQ(steps.size(), guide.GuideActions.size()) << "a step without its row";
    ASSERT_FALSE(steps.empty());
    for (const ActionData& step : steps) {
      SCOPED_TRACE("step " + std::to_string(step.GuideId));
      EXPECT_TRUE(Milliseconds(step.Delay)) << step.Delay;
      EXPECT_TRUE(Milliseconds(step.StayTime)) << step.StayTime;
      if (step.TalkNodeId > 0) {
        EXPECT_NE(talks->GetGuideTalkNode(step.TalkNodeId), nullptr) << step.TalkNodeId;
      }
      if (step.GuideActionType == eGuideAction::JUMP) {
        const config::DBGuideLinkPanel* link = links->GetGuideLinkPanel(step.LinkId);
        ASSERT_NE(link, nullptr) << step.LinkId;
        EXPECT_TRUE(Registered(link->jumptopanel())) << link->jumptopanel();
      }
      if (!PointsAtAControl(step.GuideActionType)) continue;
      ASSERT_FALSE(step.buttonkey.empty());
      if (kResolvedKeys.count(step.buttonkey)) continue;
      // Any other key is a control of the guide's screen.
      engine::GameObject* screen =
          engine::Instantiate(engine::Resources::Load<engine::GameObject>(guide.funcPanel), nullptr);
      ASSERT_NE(screen, nullptr);
      player_.RunFrames(1, 0.05f);
      EXPECT_NE(ButtonBase::GetBtn(step.buttonkey), nullptr) << step.buttonkey;
      engine::Object::DestroyImmediate(screen);
    }
  }
}

}  // namespace
