#include "battle_view/battle_sweep_result_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle_view/test_support/fight_setup.h"
#include "battle_view/test_support/result_fixture.h"
#include "core/msg_id.h"
#include "engine/screen.h"
#include "hud/hud_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_prefabs.h"

namespace {

using namespace battle_view_test;

class SweepPopup : public hudtest::HudScene {
 protected:
  SweepPopup() {
    AddRows(ConfigFile::hero_exp_config, R"(row { NextLevel: 1 Exp: 0 roleExp: 0 }
row { NextLevel: 2 Exp: 100 roleExp: 200 }
row { NextLevel: 3 Exp: 300 roleExp: 600 }
row { NextLevel: 4 Exp: 700 roleExp: 1200 }
row { NextLevel: 5 Exp: 1500 roleExp: 2400 })");
    AddRows(ConfigFile::module_unlock_config, R"(row { ModuleKey: "TeamPos_Pos2" OpenLevel: 1 }
row { ModuleKey: "TeamPos_Pos3" OpenLevel: 5 })");
    OpenTables();
    Texts("Battle_SweepRanking=Sweep {0}\nBattle_Sweep_Empty=Nothing dropped\nBattle_Sweep_Title=Sweep\n"
          "BattleResult_ExpAdd=Exp+{0}\nBattleResult_HeroUnlockLevel=Opens at {0}\n");
    CardPrefabs::Register();
    IconAtlas::clearInstance();
    BattleSweepResultPopup::RegisterPrefab();
    BattleServices::Set(static_cast<IBattleSound*>(&rec));
    BattleResultHost::Set(&rec);
    triggers = std::make_unique<FuncMsgHandler>([this](int, const BundlePtr& b) {
      if (b) sentTriggers.push_back(b->getValue<int>("trigger"));
    });
    MsgManager::Instance().AddMsgHandler(MsgID::GUIDE_TRIGGER, triggers.get());
    player().level = 12;
    SetFight(kNormal, 3);
  }
  ~SweepPopup() override {
    BattleServices::Set(static_cast<IBattleSound*>(nullptr));
    BattleResultHost::Set(nullptr);
    MsgManager::Instance().RemoveMsgHandler(triggers.get());
    ResetFight();
    IconAtlas::clearInstance();
  }

  // A sweep's drop: `items` displayed items, role and hero experience of 20 and the silver given.
  static module_battle::PBBattleDrop Sweep(int items, int silver, int oldLvl = 0, int newLvl = 0, int oldExp = 0,
                                          int newExp = 0) {
    module_battle::PBBattleDrop d;
    auto* list = d.mutable_drop_list();
    *list->add_props_list() = Prop(1, 1, 20);
    *list->add_props_list() = Prop(1, 14, 20);
    if (silver) *list->add_props_list() = Prop(1, 2, silver);
    for (int i = 0; i < items; ++i) *list->add_props_list() = Prop(2, 2001 + i, 1);
    if (newLvl) {
      auto* h = d.mutable_drop_detail()->add_hero_detail();
      h->set_team_pos(1), h->set_old_lvl(oldLvl), h->set_new_lvl(newLvl), h->set_old_exp(oldExp), h->set_new_exp(newExp);
    }
    return d;
  }

  BattleSweepResultPopup* Open(std::vector<module_battle::PBBattleDrop> drops) {
    auto b = std::make_shared<Bundle>();
    b->setValue("battle_id", 1203);
    b->setValue("drops", drops);
    pm().ShowPopup(BattleSweepResultPopup::kPath, b);
    popup = nullptr;
    for (const auto& d : pm().panelDatas())
      if (auto* p = dynamic_cast<BattleSweepResultPopup*>(d->panelBase())) popup = p;
    if (popup) {
      // Cells fly 0.1 s each, one after the other; a row without drops reports after 0.3 s.
      popup->_swapListItemPrefab->m_durationTime = 0.1f;
      popup->_swapListItemPrefab->m_noDropFinishDelty = 0.3f;
    }
    return popup;
  }
  void Step(float seconds, float dt = 0.01f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  std::vector<BattleSweepListItem*> Rows() const {
    return popup->_canvas->gameObject()->GetComponentsInChildren<BattleSweepListItem>(false);
  }
  bool Closed() {
    for (const auto& d : pm().panelDatas())
      if (dynamic_cast<BattleSweepResultPopup*>(d->panelBase())) return false;
    return true;
  }

  ResultRecorder rec;
  std::unique_ptr<FuncMsgHandler> triggers;
  std::vector<int> sentTriggers;
  BattleSweepResultPopup* popup = nullptr;
};

TEST(SweepRows, HeightsCountEveryEntryButExperienceAndSilver) {
  struct Row {
    const char* name;
    int items;
    float height;
  } rows[] = {{"no items", 0, 206}, {"one line of five", 5, 206}, {"six open a second line", 6, 302},
              {"twelve make three lines", 12, 398}};
  for (const Row& row : rows) {
    module_battle::PBBattleDrop d;
    auto* list = d.mutable_drop_list();
    for (int id : {1, 2, 14}) *list->add_props_list() = Prop(1, id, 10);
    for (int i = 0; i < row.items; ++i) *list->add_props_list() = Prop(2, 2001 + i, 1);
    EXPECT_FLOAT_EQ(SweepRowHeight(d), row.height) << row.name;
  }
}

TEST_F(SweepPopup, RowsComeOneAfterAnotherThenTheListDrags) {
  ASSERT_NE(Open({Sweep(2, 40), Sweep(3, 0), Sweep(1, 10)}), nullptr);
  // When each row was added and when its last cell landed.
  std::vector<float> added, landed;
  bool dragWhileQueued = false;
  for (float t = 0; t < 3.0f; t += 0.01f) {
    Frame(0.01f);
    while (static_cast<int>(added.size()) < popup->rowsAdded()) added.push_back(t);
    const auto rows = Rows();
    for (size_t i = landed.size(); i < rows.size(); ++i) {
      const auto& cells = rows[i]->tweenArray;
      if (cells.empty() || !cells.back() || cells.back()->tweenFactor() < 1) break;
      landed.push_back(t);
    }
    if (popup->rowsAdded() < 3) dragWhileQueued = dragWhileQueued || popup->listDragEnabled();
  }
  ASSERT_EQ(added.size(), 3u);
  ASSERT_EQ(landed.size(), 3u);
  // The first row waits for the list's 0.2 s; each later one for the landing before it.
  EXPECT_LT(added[0], 0.05f);
  for (size_t k = 1; k < 3; ++k) {
    EXPECT_GE(added[k] + 1e-3f, landed[k - 1]) << k;
    EXPECT_LE(added[k], landed[k - 1] + 0.02f) << k;
  }
  EXPECT_FALSE(dragWhileQueued);
  EXPECT_TRUE(popup->listDragEnabled());
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->textSweep->text(), "Sweep 1");
  EXPECT_EQ(rows[2]->textSweep->text(), "Sweep 3");
  // Silver 0 hides the silver line; experience reads the row's own.
  EXPECT_TRUE(rows[0]->m_textSilver->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->m_textSilver->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(rows[0]->m_textExp->text(), "20");
}

TEST_F(SweepPopup, TwelveCellsFillThreeLinesOfFive) {
  ASSERT_NE(Open({Sweep(12, 5)}), nullptr);
  Step(0.25f);
  ASSERT_EQ(Rows().size(), 1u);
  BattleSweepListItem* row = Rows()[0];
  const int bg = row->m_bigBg->GetComponent<uikit::UIWidget>()->height();
  EXPECT_EQ(bg, 200 + 2 * row->m_disY);
  popup->onClickBg(nullptr);  // the tap also finishes the cells at once
  row->OnDropsFinished(nullptr);
  ASSERT_EQ(row->tweenArray.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    engine::Vector3 p = row->tweenArray[static_cast<size_t>(i)]->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, row->m_disX * static_cast<float>(i % 5)) << i;
    EXPECT_FLOAT_EQ(p.y, -static_cast<float>(row->m_disY * (i / 5))) << i;
  }
}

TEST_F(SweepPopup, ARowWithoutDropsShowsTheTipAndOneWithoutAListStillReports) {
  module_battle::PBBattleDrop noList;  // no drop list at all
  ASSERT_NE(Open({Sweep(0, 0), noList, Sweep(1, 0)}), nullptr);
  Step(0.05f);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_TRUE(Rows()[0]->m_labelTip->gameObject()->activeSelf());
  EXPECT_EQ(Rows()[0]->m_labelTip->text(), "Nothing dropped");
  // The empty row reports after its 0.3 s.
  Step(0.2f);
  EXPECT_EQ(popup->rowsAdded(), 1);
  // The row without a list reports as soon as it starts, so the third row follows it at once.
  Step(0.1f);
  EXPECT_EQ(popup->rowsAdded(), 3);
  Step(1.0f);
  EXPECT_TRUE(popup->listDragEnabled());
}

TEST_F(SweepPopup, TheFirstTapSpeedsUpTheSecondCloses) {
  ASSERT_NE(Open({Sweep(4, 0), Sweep(4, 0), Sweep(4, 0)}), nullptr);
  Step(0.25f);
  // A tap on the drag area while row 1 flies: fast mode, then row 1's cells land at once.
  engine::GameObject* drag = popup->listDrag();
  ASSERT_NE(drag, nullptr);
  uikit::UIEventListener::Get(drag)->onClick.get()(drag);
  EXPECT_EQ(popup->m_clickTimes, 1);
  EXPECT_FLOAT_EQ(popup->appendDeltaTime, 0.001f);
  EXPECT_GE(popup->rowsAdded(), 2);
  Step(0.2f);
  EXPECT_EQ(popup->rowsAdded(), 3);
  EXPECT_FALSE(Closed());
  popup->onClickBg(nullptr);
  Step(0.1f);
  EXPECT_FALSE(Closed());
  Step(0.2f);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(sentTriggers, (std::vector<int>{36, 35, 37, 40}));
}

TEST_F(SweepPopup, HeroExperienceIsMergedOverTheSweeps) {
  AddHeroes({playertest::Hero(1, 300001, 12), playertest::Hero(2, 102, 2)});
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  // Hero 102 from level 2 (150) to 3, then to 4 (800): one entry, two wraps.
  ASSERT_NE(Open({Sweep(0, 0, 2, 3, 150, 400), Sweep(0, 0, 3, 4, 400, 800)}), nullptr);
  Step(0.05f);
  const auto& items = popup->heroItems();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0]->heroId(), 102);
  EXPECT_EQ(items[0]->textLevel->text(), "4");
  EXPECT_EQ(items[0]->textAddExp->text(), "Exp+40");
  EXPECT_FLOAT_EQ(items[0]->transform()->localPosition().x, -255);
  // Slot 0 reads the role column: 150 of level 2 is below its 200 start, so the bar starts empty.
  EXPECT_EQ(items[1]->heroId(), -2);
  EXPECT_EQ(items[3]->heroId(), -3);
  Step(0.7f + 2.1f);
  EXPECT_TRUE(items[0]->tagLevelup->activeSelf());
}

// Three sweeps of twelve drops each and the six hero slots lie on the frame's ground, the rows'
// list clear of its title and of the slots; an empty slot's mark lies over the card it shows, and
// its shipped "opens at" line stays inside the slot.
TEST_F(SweepPopup, TheRowsAndTheHeroSlotsLieInsideTheFrameAndTheSlotsKeepTheirMarks) {
  ShippedTexts();
  AddHeroes({playertest::Hero(1, 300001, 12), playertest::Hero(2, 102, 2)});
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  ASSERT_NE(Open({Sweep(12, 300, 2, 3, 150, 400), Sweep(12, 300), Sweep(12, 300)}), nullptr);
  Step(8);
  ASSERT_EQ(Rows().size(), 3u);
  const engine::Transform* frame = popup->transform()->Find("Center/RectFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  using prefab_kit::layout::Area;
  const engine::Bounds list = prefab_kit::layout::ClipArea(popup->_canvas.get());
  EXPECT_EQ(prefab_kit::layout::Overhang(Area(frame->Find("bg")), list), "");
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(frame->Find("top/title_bar")), list));
  // The frame is nearly as wide as the screen: its close button stays on it.
  const engine::Bounds close = Area(frame->Find("btn_close"));
  EXPECT_LE(close.max().x, engine::Screen::width() / 2.0f);
  EXPECT_LE(close.max().y, engine::Screen::height() / 2.0f);
  EXPECT_FALSE(prefab_kit::layout::Overlap(close, Area(frame->Find("top/title_bar"))));
  const engine::Transform* heroes = popup->transform()->Find("Heroes");
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, heroes), "");
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(heroes), list));
  // A row is no wider than the list shows (the list scrolls them up and down).
  for (BattleSweepListItem* row : Rows()) {
    const engine::Bounds bg = Area(row->m_bigBg->transform());
    EXPECT_GE(bg.min().x, list.min().x) << row->textSweep->text();
    EXPECT_LE(bg.max().x, list.max().x) << row->textSweep->text();
  }
  const auto& items = popup->heroItems();
  ASSERT_EQ(items.size(), 6u);
  ASSERT_EQ(items[1]->heroId(), -2);
  ASSERT_EQ(items[3]->heroId(), -3);
  for (BattleWinHeroItem* item : {items[1].get(), items[3].get()}) {
    int cardTop = 0;
    for (const uikit::UIWidget* w : item->transform()->Find("HeroCardS(Clone)")->gameObject()->GetComponentsInChildren<uikit::UIWidget>())
      cardTop = std::max(cardTop, w->depth());
    for (const char* mark : {"Add", "Lock"}) {
      const auto* w = item->transform()->Find(mark)->GetComponent<uikit::UIWidget>();
      if (w->gameObject()->activeInHierarchy()) {
        EXPECT_GT(w->depth(), cardTop) << mark << " under the card";
      }
    }
  }
  const auto* slot = items[3]->GetComponent<uikit::UIWidget>();
  const engine::Transform* root = slot->transform()->root();
  engine::Bounds own(root->InverseTransformPoint(slot->worldCorners()[0]), {});
  own.Encapsulate(root->InverseTransformPoint(slot->worldCorners()[2]));
  EXPECT_TRUE(items[3]->textUnlockLevel->text().starts_with("Opens at level ")) << items[3]->textUnlockLevel->text();
  EXPECT_EQ(prefab_kit::layout::Overhang(own, Area(items[3]->textUnlockLevel->transform())), "");
  // The lock stands above the text of its level, not under it.
  const engine::Transform* lock = items[3]->transform()->Find("Lock");
  ASSERT_TRUE(lock->gameObject()->activeInHierarchy());
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(lock), prefab_kit::layout::PrintedArea(items[3]->textUnlockLevel.get())));
}

// The first row stands under the list's top edge: a row of three lines of drops shows whole.
TEST_F(SweepPopup, TheFirstRowShowsWholeUnderTheListsTop) {
  ASSERT_NE(Open({Sweep(12, 300)}), nullptr);
  Step(3);
  ASSERT_EQ(Rows().size(), 1u);
  const engine::Bounds list = prefab_kit::layout::ClipArea(popup->_canvas.get());
  EXPECT_EQ(prefab_kit::layout::Overhang(list, prefab_kit::layout::Area(Rows()[0]->m_bigBg->transform())), "");
}

TEST_F(SweepPopup, PressingADropShowsItsBubbleAboveIt) {
  ASSERT_NE(Open({Sweep(1, 0)}), nullptr);
  Step(0.5f);
  engine::GameObject* bubble = popup->_itemBubble.get();
  engine::GameObject* target = popup->_topCollider.get();
  target->transform()->set_localPosition(engine::Vector3(120, 200, 0));
  rec.bubbleFills = false;
  popup->onItemPress(2001, false, target, true);
  EXPECT_FALSE(bubble->activeSelf());
  rec.bubbleFills = true;
  popup->onItemPress(2001, false, target, true);
  EXPECT_TRUE(bubble->activeSelf());
  const engine::Vector3 p = bubble->transform()->localPosition();
  EXPECT_FLOAT_EQ(p.x, (120.0f - 320.0f) * 190.0f / 320.0f + 320.0f);
  EXPECT_FLOAT_EQ(p.y, 260);
  popup->onItemPress(2001, false, target, false);
  Step(0.2f);
  EXPECT_TRUE(bubble->activeSelf());
  Step(0.2f);
  EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(SweepPopup, TheBackKeyClosesAfterAMomentAndSendsTheTriggers) {
  ASSERT_NE(Open({Sweep(1, 0)}), nullptr);
  Step(0.1f);
  EXPECT_TRUE(popup->onBackKey());
  EXPECT_EQ(sentTriggers, (std::vector<int>{36, 35, 37, 40}));
  Step(0.1f);
  EXPECT_FALSE(Closed());
  Step(0.2f);
  EXPECT_TRUE(Closed());
}

}  // namespace
