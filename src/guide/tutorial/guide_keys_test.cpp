/*
 * Exercises the button and tab registries, delayed triggers and the refresh by part of a key in a
 * GuideWorld. Frame and Seconds move the world on, so destruction and delays are checked only
 * after one of them has run. The last test also starts a GuideManager to see the registry reach a
 * running guide.
 */
#include "guide/tutorial/guide_keys.h"

#include "core/msg_id.h"
#include "guide/guide_test_support.h"

namespace {

using guidetest::GuideWorld;

class GuideKeysTest : public GuideWorld {};

TEST_F(GuideKeysTest, TheLaterButtonOfAKeyIsFoundAndADestroyedOneIsAbsent) {
  engine::GameObject* first = Button("ok");
  engine::GameObject* second = Button("ok", engine::Vector3{5, 6, 0});
  Frame();  // both start; the later still holds the key
  EXPECT_EQ(ButtonBase::GetBtn("ok"), second);
  EXPECT_FLOAT_EQ(ButtonBase::GetBtnWorldPosition("ok").y, 6);
  engine::Object::Destroy(second);
  Frame();
  // The entry held the second button, so the key does not fall back to the first, which still
  // exists.
  EXPECT_EQ(ButtonBase::GetBtn("ok"), nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FLOAT_EQ(ButtonBase::GetBtnWorldPosition("missing").x, 0);
  EXPECT_EQ(ButtonBase::Creat(nullptr, "x"), nullptr);
}

TEST_F(GuideKeysTest, ReKeyingMovesTheButtonAndEmptyKeysAreIgnored) {
  engine::GameObject* go = Button("old");
  ButtonBase* button = go->GetComponent<ButtonBase>();
  ASSERT_TRUE(button);
  button->SetButtonKey("new");
  EXPECT_EQ(ButtonBase::GetBtn("old"), nullptr);
  EXPECT_EQ(ButtonBase::GetBtn("new"), go);
  button->SetButtonKey("");
  EXPECT_EQ(button->ButtonKey(), "new");
}

TEST_F(GuideKeysTest, TabKeysReplaceAndUnknownPathsAreMinusOne) {
  EXPECT_EQ(TabBase::GetTabKey("panels/Never"), -1);
  TabBase* tab = TabBase::Creat(engine::GameObject::Create("tabs"), "panels/P", 1);
  ASSERT_TRUE(tab);
  // The same path is written again, so 3 replaces 1.
  tab->SetTabKey("panels/P", 3);
  EXPECT_EQ(TabBase::GetTabKey("panels/P"), 3);
}

TEST_F(GuideKeysTest, TriggersArriveAtOnceOrAfterTheirDelay) {
  std::vector<std::pair<int32_t, float>> got;
  FuncMsgHandler handler([&got](int, const BundlePtr& b) {
    int32_t kind = -1;
    guide_bundle::ReadInt(b, "trigger", kind);
    got.emplace_back(kind, b->getValue<float>("x"));
  });
  MsgManager::Instance().AddMsgHandler(MsgID::GUIDE_TRIGGER, &handler);
  TriggerSender::SendTrigger(eGuideTrigger::JEWEL_ENABLE);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, 35);
  auto b = std::make_shared<Bundle>();
  b->setValue("x", 2.5f);
  TriggerSender::SendTrigger(eGuideTrigger::xinwu_combaine_enable, b, 1.5f);
  EXPECT_EQ(got.size(), 1u);
  // 1.4 s falls short of the 1.5 s delay; 0.3 s more makes 1.7 s, and the trigger has arrived.
  Seconds(1.4f);
  EXPECT_EQ(got.size(), 1u);
  Seconds(0.3f);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], (std::pair<int32_t, float>{33, 2.5f}));
  // The handler lives on this stack frame and must be unregistered before the test returns.
  MsgManager::Instance().RemoveMsgHandler(&handler);
}

TEST_F(GuideKeysTest, RefreshByPartTellsTheRunningGuideOfEveryMatchingKey) {
  AddRows(ConfigFile::guide_action_config, R"(row { GuideId: 1 GuideActionType: 1 ButtonKey: "team_slot_2" })");
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 20 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/MainMenuPanel" TabId: -1 Actions: 1 })");
  OpenGuideTables();
  // Level 5 lies in the row's range of 1 to 50; outside it the trigger would queue nothing.
  player().level = 5;
  StartManager();
  // No guide: nothing happens.
  ButtonBase::RefreshKey("slot");
  OnPanel("panels/MainMenuPanel");
  Trigger(eGuideTrigger::ENTER_GAME);
  Seconds(0.2f);
  GuideView* view = manager()->guideView();
  ASSERT_TRUE(view);
  // No button holds the step's key yet; registering one below reaches the view through iskeyReady
  // and turns this off.
  EXPECT_TRUE(view->isSkip());
  // The button exists but was moved out of the registry's sight: a refresh by part finds it.
  engine::GameObject* go = Button("team_slot_2");
  EXPECT_FALSE(view->isSkip());
  go->transform()->set_position(engine::Vector3{40, 0, 0});
  ButtonBase::RefreshKey("slot");
  EXPECT_EQ(view->clickButton(), go);
}

}  // namespace
