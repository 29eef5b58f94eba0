/*
 * Builds a real money bar from its prefab with a known player and checks the cells' texts, buttons
 * and positions. Types are set first, ShowBar applies them, and later changes to the player need
 * UpdateMoney before they show. Taps are checked by the request ids they send.
 */
#include "hud/money_bar.h"

#include <gtest/gtest.h>

#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_widget.h"

namespace {

// Holds one bar per test, with gold 980, silver 45000 and energy 40 of 60 as the starting amounts.
class MoneyBarTest : public hudtest::HudScene {
 protected:
  MoneyBarTest() {
    OpenTables();
    // The two patterns behind the expected texts: energy reads "40/60", and large amounts are
    // shortened with a W.
    Texts("Common_Num1OfNum2={0}/{1}\nCommon_NumUnit1={0}W\n");
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    player().gold = 980;
    player().silver = 45000;
    player().energy = 40;
    player().energyMax = 60;
    bar = NewMoneyBar::Create(config->contentCanvas.get());
    // The buttons get their handlers in MoneyCell::Start, so a frame runs before any test taps
    // them.
    Frame();
  }
  MoneyCell* Cell(size_t i) { return bar->m_moneyCells[i].get(); }
  void Tap(MoneyCell* cell) { uikit::UIEventListener::Get(cell->m_btn.get())->onClick.get()(cell->m_btn.get()); }

  NewMoneyBar* bar = nullptr;
};

TEST_F(MoneyBarTest, CellsShowTheirCurrenciesAndTexts) {
  ASSERT_TRUE(bar);
  bar->SetMoneyCells(MCType::gold, MCType::energy, MCType::txt);
  // Must come before ShowBar only in that the entry is txt; the text itself is on the label right
  // away.
  bar->SetMoneyCellbyString(2, "Festival");
  bar->ShowBar();
  EXPECT_EQ(Cell(0)->m_label->text(), "980");
  EXPECT_TRUE(Cell(0)->m_btn->activeSelf());
  EXPECT_EQ(Cell(1)->m_label->text(), "40/60");
  EXPECT_TRUE(Cell(1)->m_btn->activeSelf());
  EXPECT_EQ(Cell(2)->m_label->text(), "Festival");
  EXPECT_FALSE(Cell(2)->m_btn->activeSelf());
  EXPECT_FALSE(Cell(2)->m_icon->gameObject()->activeSelf());

  // Index 3 is one past the last cell: one error is logged and the list stays at three entries.
  bar->SetMoneyCellbyIndex(3, MCType::gold);
  EXPECT_EQ(errorsLogged("Money cell limit!"), 1);
  EXPECT_EQ(bar->mvalue.size(), 3u);

  player().gold = 1500000;
  bar->UpdateMoney();
  // 1500000 divided by 10000 is 150, hence "150W"; the 980 above is small enough to stay as it is.
  EXPECT_EQ(Cell(0)->m_label->text(), "150W");

  bar->set_alignStyle(AlignStyle::right);
  EXPECT_FLOAT_EQ(bar->m_pos->transform()->localPosition().x, 340);
  bar->set_alignStyle(AlignStyle::center);
  EXPECT_FLOAT_EQ(bar->m_pos->transform()->localPosition().x, 280);
}

TEST_F(MoneyBarTest, EveryCellStaysOnTheScreenInEachAlignment) {
  // Three cells with their "+" buttons, as the gate map shows them.
  bar->SetMoneyCells(MCType::silver, MCType::gold, MCType::energy);
  bar->ShowBar();
  uikit::UICamera* camera = uikit::UICamera::mainCamera();
  ASSERT_NE(camera, nullptr);
  for (AlignStyle style : {AlignStyle::left, AlignStyle::center, AlignStyle::right}) {
    bar->set_alignStyle(style);
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_TRUE(Cell(i)->m_btn->activeSelf()) << i;
      // Checks each widget of a cell, so an icon or button that sticks out is found even when the
      // label fits.
      for (uikit::UIWidget* w : Cell(i)->gameObject()->GetComponentsInChildren<uikit::UIWidget>()) {
        const auto corners = w->worldCorners();
        // Corners 0 and 2 are opposite ones, lower left and upper right, so their x values bound
        // the widget's width.
        const uikit::Vector2 low = camera->WorldToScreenPoint(corners[0]);
        const uikit::Vector2 high = camera->WorldToScreenPoint(corners[2]);
        EXPECT_GE(low.x, 0) << "style " << static_cast<int>(style) << " cell " << i << " " << w->name();
        EXPECT_LE(high.x, 640) << "style " << static_cast<int>(style) << " cell " << i << " " << w->name();
      }
    }
  }
}

TEST_F(MoneyBarTest, PlusButtonsLeadToMore) {
  uitest::RegisterPanel("panels/LuckyCatPanel");
  bar->SetMoneyCells(MCType::silver, MCType::gold, MCType::none);
  bar->ShowBar();
  SentIds();
  Tap(Cell(0));
  Tap(Cell(1));
  // The ids come in tap order: the silver offer, then the charge page.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{2576, 12033}));
  pm().ChangePanel("panels/LuckyCatPanel", nullptr);
  Frames(15);
  // Drops anything the screen change sent, so the list shows the silver tap alone.
  SentIds();
  Tap(Cell(0));
  EXPECT_TRUE(SentIds().empty()) << "no silver offer on the lucky-cat screen";
  // A hidden cell is not refreshed.
  Cell(1)->gameObject()->SetActive(false);
  player().gold = 5;
  bar->UpdateMoney();
  // The label still has the old amount although gold is now 5, as RefreshData returns early for an
  // inactive cell.
  EXPECT_EQ(Cell(1)->m_label->text(), "980");
}

}  // namespace
