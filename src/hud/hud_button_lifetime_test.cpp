// The HUD's widgets may outlive the behaviours that set their handlers: a
// newer HUD destroys the older behaviour and leaves its buttons, a bar or a
// cell may be destroyed alone. A touch on such a button then does nothing.
#include <gtest/gtest.h>

#include "hud/base_top_popup.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "hud/money_bar.h"
#include "uikit/ui_event_listener.h"

namespace {

// Each test collects the buttons while their owner still lives, destroys the owner, then touches
// the buttons and expects no message sent and no callback run.
class HudButtonLifetimeTest : public hudtest::HudScene {
 protected:
  HudButtonLifetimeTest() {
    OpenTables();
    Texts("Common_Num1OfNum2={0}/{1}\nCommon_NumUnit1={0}W\nCommon_TiLiFull=Energy is full\n");
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
  }
  // Every handler the buttons hold, each called once.
  static void TouchAll(const std::vector<engine::GameObject*>& buttons) {
    for (engine::GameObject* go : buttons) {
      // A failed ASSERT returns from this helper only; the test itself carries on with its own
      // checks.
      ASSERT_NE(go, nullptr);
      uikit::UIEventListener* l = go->GetComponent<uikit::UIEventListener>();
      ASSERT_NE(l, nullptr) << go->name();
      l->OnClick();
      // Both press states are sent, so a handler that acts on only one of them is reached too.
      l->OnPress(true);
      l->OnPress(false);
    }
  }
};

TEST_F(HudButtonLifetimeTest, TheButtonsOfAReplacedHudDoNothing) {
  engine::GameObject* older = HudPrefabs::LoadHud(config->contentCanvas.get());
  ASSERT_NE(older, nullptr);
  BaseUIPanel* old = older->GetComponent<BaseUIPanel>();
  ASSERT_NE(old, nullptr);
  // The pointers are copied out now because the fields go with the older behaviour, while the
  // button objects stay in the scene.
  const std::vector<engine::GameObject*> buttons = {
      old->playerInfoTouchArea.get(), old->buttonTeam->gameObject(), old->buttonBag->gameObject(),
      old->buttonShop->gameObject(),  old->buttonArena->gameObject(), old->buttonActivity->gameObject(),
      old->bottomTaskIcon.get(),      old->buttonDrawCard->gameObject(), old->buttonVip.get(),
      old->buttonCat.get(),           old->buttonEnergy.get(),        old->buttonCharge.get(),
      old->buttonNextTili.get()};
  Frame();

  engine::GameObject* newer = HudPrefabs::LoadHud(config->contentCanvas.get());
  ASSERT_NE(newer, nullptr);
  Frame();
  ASSERT_EQ(BaseUIPanel::Instance(), newer->GetComponent<BaseUIPanel>());
  ASSERT_EQ(older->GetComponent<BaseUIPanel>(), nullptr) << "the newer HUD destroyed the older behaviour";
  // SentIds returns what was sent since its last call, so this call moves the mark past the
  // traffic of loading two HUDs. The recorded feature calls are cleared for the same reason; what
  // shows up later comes from the touches.
  SentIds();
  hudFeatures->calls.clear();
  TouchAll(buttons);
  Frame();
  EXPECT_TRUE(SentIds().empty());
  EXPECT_TRUE(hudFeatures->calls.empty());
}

TEST_F(HudButtonLifetimeTest, TheButtonsOfADestroyedTopBarDoNothing) {
  engine::GameObject* screen = engine::GameObject::Create("Screen", config->contentCanvas.get());
  BaseTopPopup* bar = HudPrefabs::BuildTopBar(screen);
  ASSERT_NE(bar, nullptr);
  Frame();
  const std::vector<engine::GameObject*> buttons = {bar->buttonCat.get(), bar->buttonCharge.get(),
                                                     bar->buttonNextTili.get(), bar->buttonBack.get()};
  // The back button sends nothing to the server by itself here, so a counter in the callback shows
  // whether the touch still reached the bar.
  int backs = 0;
  bar->backClickCall = [&backs] { ++backs; };
  // Destroyed at once and not at the end of a frame, so the touches below meet a bar that is
  // already gone.
  engine::Object::DestroyImmediate(bar);
  SentIds();
  TouchAll(buttons);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(backs, 0);
}

TEST_F(HudButtonLifetimeTest, TheButtonOfADestroyedMoneyCellDoesNothing) {
  NewMoneyBar* bar = NewMoneyBar::Create(config->contentCanvas.get());
  ASSERT_NE(bar, nullptr);
  Frame();
  bar->SetMoneyCells(MCType::silver, MCType::gold, MCType::none);
  bar->ShowBar();
  std::vector<engine::GameObject*> buttons;
  // Only the first two cells were given a currency; the third is set to none. Each button is noted
  // before its cell is destroyed, as m_btn belongs to the cell.
  for (size_t i = 0; i < 2; ++i) {
    MoneyCell* cell = bar->m_moneyCells[i].get();
    ASSERT_NE(cell, nullptr);
    buttons.push_back(cell->m_btn.get());
    engine::Object::DestroyImmediate(cell);
  }
  SentIds();
  TouchAll(buttons);
  EXPECT_TRUE(SentIds().empty());
}

}  // namespace
