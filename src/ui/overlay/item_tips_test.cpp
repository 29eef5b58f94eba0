/*
 * Drives the tip window through simulated touches and frames, and checks where it lands, what it
 * shows and how it fades. The fixture lends its own touch to the UI camera and calls the icon's
 * press handler directly, so a test sets touch.pos first, then presses or fills the window, then
 * steps frames. The later tests take the failing paths: an item id that is not found, a window
 * prefab that is not registered, and a hero whose details popup cannot open.
 */
#include "ui/overlay/item_tips.h"

#include <gtest/gtest.h>

#include "config/config_test_support.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/hero.h"
#include "engine/debug.h"
#include "config_rows/gem_shop_category_config.pb.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_event_listener.h"

namespace {

class ItemTipsTest : public uitest::UIFramework {
 protected:
  ItemTipsTest() {
    // The camera keeps a plain pointer into this fixture, so the destructor has to clear it;
    // otherwise it would dangle once the test object is gone.
    uikit::UICamera::currentTouch = &touch;
    icon = engine::GameObject::Create("Icon", config->contentCanvas.get());
  }
  ~ItemTipsTest() override { uikit::UICamera::currentTouch = nullptr; }

  TipBase* Window() { return TipManager::Instance().Tips(); }
  // Shows a gem category's tip for a touch at (x, y) screen pixels.
  TipBase* ShowAt(float x, float y) {
    touch.pos = {x, y};
    // The row is built by hand and given straight to the window, so no gem table has to be loaded
    // for id 3001.
    config::DBGemCategory gem;
    gem.set_gemid(3001);
    gem.set_name("Ruby");
    gem.set_desc("A red stone.");
    TipBase* tip = Window();
    if (!tip) return nullptr;
    tip->SetGemCategoryData(gem, touch.pos);
    TipManager::Instance().ShowTips();
    return tip;
  }
  // Needs RegisterTipEvent on the icon first, since it calls the handler that was installed there.
  void Press(bool pressed) { uikit::UIEventListener::Get(icon)->onPress.get()(icon, pressed); }

  uikit::UICamera::MouseOrTouch touch;
  engine::GameObject* icon = nullptr;
};

// The expected values fit a window 200 wide and 120 high on a screen 640 wide. Above the finger, y
// is 300 + 20 = 320. At the right edge x stops at 640 - 100 - 10 = 530, at the left edge at 100 +
// 10 = 110. Near the top the window flips below the finger: 900 - 120 - 20 = 760.
TEST_F(ItemTipsTest, PlacedBesideTheFingerInsideTheScreen) {
  struct Row {
    const char* name;
    engine::Vector2 touch;
    float x, y;
  } rows[] = {
      {"above the finger", {320, 300}, 320, 320},
      {"20 units from the right edge", {620, 300}, 530, 320},
      {"at the left edge", {5, 300}, 110, 320},
      {"near the top: below the finger", {320, 900}, 320, 900 - 120 - 20},
  };
  for (const Row& row : rows) {
    TipBase* tip = ShowAt(row.touch.x, row.touch.y);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->m_TextName->text(), "Ruby") << row.name;
    EXPECT_FALSE(tip->m_TextSoulAptitude->gameObject()->activeSelf());
    Frame();
    EXPECT_EQ(tip->pendingFrames(), 1) << row.name << ": measured in the next frame";
    Frame();
    EXPECT_EQ(tip->pendingFrames(), -1);
    const engine::Vector3 p = tip->transform()->localPosition();
    EXPECT_NEAR(p.x, row.x, 0.01) << row.name;
    EXPECT_NEAR(p.y, row.y, 0.01) << row.name;
    Frames(3);
    EXPECT_NEAR(tip->TipsPanel()->alpha(), 1, 1e-3) << row.name;
  }
}

TEST_F(ItemTipsTest, AReleaseBeforeThePlacingCancelsIt) {
  TipManager::RegisterTipEvent(icon, [] { return 424242; }, TipType::Hero);
  touch.pos = {100, 100};
  Press(true);
  TipBase* tip = Window();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->m_TextName->text(), "424242") << "an id of no hero shows as a non-player hero";
  // No frame has run since the press, so the window is filled but not yet placed; the release has
  // to stop the countdown as well as the fade.
  Press(false);
  Frames(5);
  EXPECT_EQ(tip->pendingFrames(), -1);
  EXPECT_NEAR(tip->TipsPanel()->alpha(), 0, 1e-3) << "the window stays invisible";

  // Held: shown; released: fades out over 0.3 s.
  Press(true);
  Frames(4);
  EXPECT_NEAR(tip->TipsPanel()->alpha(), 1, 1e-3);
  Press(false);
  Frames(4);
  EXPECT_NEAR(tip->TipsPanel()->alpha(), 0, 1e-3);
}

// Both the callbacks and the id source must come from the second registration: no "first" entry is
// recorded, and the name shows 2 instead of 1.
TEST_F(ItemTipsTest, RegisteringAgainReplacesTheHandlers) {
  std::vector<std::string> calls;
  TipManager::RegisterTipEvent(icon, [] { return 1; }, TipType::Hero,
                               [&calls](engine::GameObject*, bool p) { calls.push_back(p ? "first down" : "first up"); });
  TipManager::RegisterTipEvent(icon, [] { return 2; }, TipType::Hero,
                               [&calls](engine::GameObject*, bool p) { calls.push_back(p ? "down" : "up"); },
                               [&calls](engine::GameObject*) { calls.push_back("click"); });
  Press(true);
  Press(false);
  uikit::UIEventListener::Get(icon)->onClick.get()(icon);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(Window()->m_TextName->text(), "2");
}

TEST_F(ItemTipsTest, UnknownItemsAndAMissingWindowAreLogged) {
  engine::LogCapture log;
  TipManager::Instance().ShowItemTips(9999);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Can not find the item : 9999"));
  // The manager keeps a reference to its window, so it is reset before the prefab is unregistered;
  // the next Tips() then has to load again and fails.
  TipManager::Reset();
  engine::Resources::UnregisterPrefab(TipManager::kTipsPrefab);
  EXPECT_EQ(TipManager::Instance().Tips(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Can not find the tips/ItemTipsNode"));
  // Without a window, a hero's tip and the hiding are each a logged no-op.
  log.Clear();
  TipManager::Instance().ShowHeroTips(5);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Can not find the tips/ItemTipsNode"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  TipManager::Instance().HideTips();
  EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "hiding what was never shown says nothing";
  EXPECT_EQ(engine::FindObjectOfType<TipBase>(), nullptr);
  EXPECT_EQ(TipManager::Instance().Tips(), nullptr);
}

// The hero table knows the held icon's hero, but the details screen cannot be
// opened (not registered here): the press is not broken by it.
class HeroTipsTest : public ItemTipsTest, protected ConfigTestFolders, protected ConfigTestTables {
 protected:
  HeroTipsTest() {
    AddRows(ConfigFile::hero_config, R"(row { HeroId: 102 HeroName: "Zhao" })");
    ReadTables({WRAPPER_ENTRY(HeroConfig)});
  }
};

TEST_F(HeroTipsTest, HoldingAHeroWhoseDetailsCannotOpenLogsAndLeavesThePressWhole) {
  ASSERT_FALSE(engine::Resources::HasPrefab("panels/HeroDetailInfoPopup"));
  TipManager::RegisterTipEvent(icon, [] { return 102; }, TipType::Hero);
  touch.pos = {100, 100};
  engine::LogCapture log;
  EXPECT_NO_THROW(Press(true));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "panels/HeroDetailInfoPopup"));
  EXPECT_NO_THROW(Press(false));
  Frames(4);
  for (const auto& data : pm().panelDatas()) EXPECT_NE(data->path(), "panels/HeroDetailInfoPopup");
}

}  // namespace
