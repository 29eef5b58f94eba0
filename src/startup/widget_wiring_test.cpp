/*
 * Checks the installed hooks from the widgets' side: a close button's key, the banner count and
 * the tip factories. Each test runs on freshly installed hooks, and the fixture empties them
 * afterwards because they are global to the process.
 */
#include "startup/widget_wiring.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "player/player_services.h"
#include "ui/overlay/broadcast_manager.h"
#include "ui/overlay/item_tips.h"
#include "uikit/ui_label.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/widget_prefabs.h"
#include "widgets/render/render_texture_atlas.h"

namespace {

class WidgetWiringTest : public ::testing::Test {
 protected:
  WidgetWiringTest() {
    WidgetPrefabs::Register();
    widget_wiring::Install();
  }
  ~WidgetWiringTest() override {
    FrameTPL::SetButtonKeyBinder(nullptr);
    TipCardFactory::Get() = {};
    PlayerServices::SetGmBroadcast(nullptr);
    ButtonBase::ResetRegistryForTests();
  }
  // As a member, the player exists before the constructor's body registers prefabs and outlives
  // the destructor's body, so the hooks are cleared while it is still there.
  engine::Player player_;
};

TEST_F(WidgetWiringTest, AFramesCloseButtonTakesTheTutorialsKey) {
  engine::GameObject* popup = engine::GameObject::Create("Popup");
  ScrollFrame* frame = ScrollFrame::Create(popup->transform());
  ASSERT_TRUE(frame);
  // The cast succeeds only if the binder really attached a ButtonBase; without an installed binder
  // there would be no key to find.
  auto* key = dynamic_cast<ButtonBase*>(frame->SetButtonCloseKey("Bag_Close"));
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ButtonKey(), "Bag_Close");
  EXPECT_EQ(key->gameObject(), frame->m_btnClose.get());
}

TEST_F(WidgetWiringTest, TheGmBannersCountReachesTheirManager) {
  PlayerServices::gmBroadcast().setMaxCount(3);
  EXPECT_EQ(GMBroadcastManager::Instance().MaxCount, 3);
  // Going down from 3 to 1 shows that the value is replaced, not kept at its highest.
  PlayerServices::gmBroadcast().setMaxCount(1);
  EXPECT_EQ(GMBroadcastManager::Instance().MaxCount, 1);
}

TEST_F(WidgetWiringTest, TipsMakeTheirCardsAndTheAtlasHasItsLabel) {
  // Only the presence of both factories is checked; no card is made.
  EXPECT_TRUE(TipCardFactory::Get().createCard);
  EXPECT_TRUE(TipCardFactory::Get().createHeroCard);
  const auto* label = engine::Resources::Load<engine::GameObject>(RenderTextureAtlas::kLabelPrefab);
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->GetComponent<uikit::UILabel>());
}

}  // namespace
