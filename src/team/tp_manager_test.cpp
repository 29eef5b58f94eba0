/*
 * Checks how TpManager makes, shows, hides and reuses its tabs, and at which depths the equipment
 * tab's parts are drawn. The manager copies a tab from a template, which is either set in
 * mTemplates or loaded from a resource path, and hands the copy a depth and a team position. A
 * stub tab records both, so a test can read back in order what the manager asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "uikit/ui_panel.h"
#include "team/hero_team_base.h"
#include "team/tp_equip.h"
#include "team/team_test_support.h"

namespace {

// A tab that counts what it was asked to show.
class CountingTab : public HeroTeamBase {
 public:
  CountingTab() = default;
  // Passes on only the base part: shown and depth start afresh in the copy, so a tab made from a
  // template records its own calls alone.
  CountingTab(const CountingTab& o) : HeroTeamBase(o) {}
  void setDepth(int mainDepth) override { depth = mainDepth; }
  void InitInfos(int teamPos) override { shown.push_back(teamPos); }
  std::vector<int> shown;
  // Stays -1 until setDepth is called.
  int depth = -1;
};

class TpManagerTest : public teamtest::Scene {
 protected:
  TpManagerTest() {
    root = engine::GameObject::Create("Area");
    manager = root->AddComponent<TpManager>();
    // The depth tabs get when no panel lies above the manager, as in the first test. A panel above
    // takes its place, as the test with depth 30 shows.
    manager->mMainDepth = 12;
    // Only these two kinds have a template. The templates are inactive and serve as the source of
    // copies; the slot is the kind's enum value.
    for (tpType t : {tpType::tPheroInfos, tpType::tPequip}) {
      engine::GameObject* go = engine::GameObject::Create("Template");
      auto* tab = go->AddComponent<CountingTab>();
      tab->mType = t;
      go->SetActive(false);
      manager->mTemplates[static_cast<size_t>(t)] = tab;
    }
  }
  // Null when no tab of that kind has been made yet.
  CountingTab* Tab(tpType t) const { return dynamic_cast<CountingTab*>(manager->tab(t)); }

  engine::Ref<engine::GameObject> root;
  engine::Ref<TpManager> manager;
};

TEST_F(TpManagerTest, TheFirstPositionCreatesTheFirstTabAndAnUnchangedOneIsSkippedUnlessForced) {
  manager->onInitPackPos(2, false);
  CountingTab* infos = Tab(tpType::tPheroInfos);
  ASSERT_NE(infos, nullptr);
  EXPECT_EQ(infos->depth, 12);
  EXPECT_EQ(infos->transform()->parent(), root->transform());
  // Of the four calls three reach the tab: the first with 2, the forced repeat with 2, and the one
  // with 3. The unforced repeat is dropped, which gives {2, 2, 3}.
  manager->onInitPackPos(2, false);
  manager->onInitPackPos(2, true);
  manager->onInitPackPos(3, false);
  EXPECT_EQ(infos->shown, (std::vector<int>{2, 2, 3}));
}

// Opened at whatever depth, the screen's tabs go above the panel it draws in.
TEST_F(TpManagerTest, TabsAreMadeAtTheDepthOfTheScreensPanel) {
  auto* screen = engine::GameObject::Create("Screen")->AddComponent<uikit::UIPanel>();
  screen->set_depth(30);
  // The manager has to hang under the screen before its first tab is made, for the tab to get the
  // panel's 30 instead of the fixture's 12.
  root->transform()->SetParent(screen->transform());
  manager->onInitBasePart(tpType::tPequip, 0);
  ASSERT_NE(Tab(tpType::tPequip), nullptr);
  EXPECT_EQ(Tab(tpType::tPequip)->depth, 30);
}

// The equipment tab's list is a panel of its own: above its page, which is above the screen's panel.
TEST(TpEquipDepth, TheListPanelGoesTwoAboveTheScreen) {
  TpEquip* tab = TpEquip::BuildTemplate(nullptr);
  // No manager is involved here, so the test sets the depth itself. It also destroys the tab at
  // the end, as there is no scene fixture around it.
  tab->setDepth(30);
  auto* list = tab->transform()->Find("List")->gameObject()->GetComponent<uikit::UIPanel>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->depth(), 32);
  engine::Object::DestroyImmediate(tab->gameObject());
}

// The rows' dots are drawn by the list's panel over the rows' grounds, not by the page's under them.
TEST(TpEquipDepth, TheRowsDotsAreDrawnOverTheRows) {
  TpEquip* tab = TpEquip::BuildTemplate(nullptr);
  tab->setDepth(30);
  auto* list = tab->transform()->Find("List")->gameObject()->GetComponent<uikit::UIPanel>();
  const int ground = tab->transform()->Find("List/Content/RowTemplate/Bg")->GetComponent<uikit::UIWidget>()->depth();
  ASSERT_EQ(tab->mGoRedDots.size(), static_cast<size_t>(TpEquip::kRows));
  for (const auto& dot : tab->mGoRedDots) {
    const uikit::UIPanel* drawnBy = nullptr;
    // Climbs from the dot, its own object included, to the nearest object with a panel, which is
    // the one that draws the dot.
    for (engine::Transform* t = dot->transform(); t && !drawnBy; t = t->parent())
      drawnBy = t->gameObject()->GetComponent<uikit::UIPanel>();
    EXPECT_EQ(drawnBy, list) << dot->name();
    // Widget depths order widgets within one panel, so this comparison tells something only
    // because the panel was checked first.
    EXPECT_GT(dot->GetComponent<uikit::UIWidget>()->depth(), ground) << dot->name();
  }
  engine::Object::DestroyImmediate(tab->gameObject());
}

TEST_F(TpManagerTest, ChangingTheKindHidesTheShownTabByScaleAndReusesTabs) {
  manager->onInitBasePart(tpType::tPheroInfos, 0);
  CountingTab* infos = Tab(tpType::tPheroInfos);
  ASSERT_NE(infos, nullptr);
  manager->onInitBasePart(tpType::tPheroInfos, 1);
  EXPECT_EQ(infos->shown, (std::vector<int>{0})) << "the same kind again shows nothing new";
  manager->onInitBasePart(tpType::tPequip, 1);
  CountingTab* equip = Tab(tpType::tPequip);
  ASSERT_NE(equip, nullptr);
  // Scale zero hides the tab but keeps its object, so choosing the kind again only has to set the
  // scale back to one.
  EXPECT_EQ(infos->transform()->localScale(), engine::Vector3::zero());
  EXPECT_EQ(manager->current(), equip);
  // The old tab is shown again and told the new position: with the 0 from its making, its record
  // becomes {0, 1}.
  manager->onInitBasePart(tpType::tPheroInfos, 1);
  EXPECT_EQ(Tab(tpType::tPheroInfos), infos);
  EXPECT_EQ(infos->transform()->localScale(), engine::Vector3::one());
  EXPECT_EQ(equip->transform()->localScale(), engine::Vector3::zero());
  EXPECT_EQ(infos->shown, (std::vector<int>{0, 1}));
  EXPECT_EQ(manager->teamPos(), 1);
}


TEST_F(TpManagerTest, AKindWithAPathLoadsItsTemplateOnFirstNeedAndLetsItGoOnceItsTabIsMade) {
  int built = 0;
  engine::Resources::RegisterPrefab("test/tabs/Equip", [&built] {
    ++built;
    engine::GameObject* go = engine::GameObject::Create("TabEquip");
    go->AddComponent<CountingTab>()->mType = tpType::tPequip;
    go->SetActive(false);
    return go;
  });
  // A second manager, apart from the fixture's, which already has a template for this kind. This
  // one has only paths, and the copy made below must carry them along.
  engine::GameObject* area = engine::GameObject::Create("Area");
  auto* manager = area->AddComponent<TpManager>();
  manager->mTemplatePaths[static_cast<size_t>(tpType::tPequip)] = "test/tabs/Equip";
  manager->mTemplatePaths[static_cast<size_t>(tpType::tPJewel)] = "test/tabs/Missing";
  auto* copy = engine::Instantiate(manager, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(built, 0) << "nothing is built before a tab of that kind is shown";

  for (TpManager* m : {manager, copy}) {
    m->onInitBasePart(tpType::tPequip, 3);
    auto* shown = dynamic_cast<CountingTab*>(m->current());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject()->name(), "TabEquip(Clone)");
    EXPECT_EQ(shown->transform()->parent(), m->transform());
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_EQ(shown->shown, (std::vector<int>{3}));
    // This manager has neither template nor path for this kind, so the call only puts the
    // equipment tab away before it is chosen again.
    m->onInitBasePart(tpType::tPheroInfos, 3);
    m->onInitBasePart(tpType::tPequip, 4);
    EXPECT_EQ(m->current(), shown) << "chosen again, the tab made first shows";
    EXPECT_FALSE(engine::Resources::IsPrefabLoaded("test/tabs/Equip")) << "a tab is made once: its template goes";
  }
  // The first manager let its template go, so the second had to build it again. Coming back to a
  // tab built nothing.
  EXPECT_EQ(built, 2) << "each manager builds the template of the tab it makes";
  // One another screen loaded stays theirs.
  ASSERT_NE(engine::Resources::Load<engine::GameObject>("test/tabs/Equip"), nullptr);
  // The Load above was the third build. This manager finds the template already loaded, so the
  // count stays at 3, and it does not release what it did not load itself.
  auto* third = engine::Instantiate(manager, nullptr);
  third->onInitBasePart(tpType::tPequip, 3);
  ASSERT_NE(third->current(), nullptr);
  EXPECT_EQ(built, 3);
  EXPECT_TRUE(engine::Resources::IsPrefabLoaded("test/tabs/Equip"));

  std::vector<std::string> errors;
  // The receiver writes to a local vector, so it is removed right after the one call it watches.
  const int handle = engine::Debug::AddReceiver([&errors](const engine::LogEntry& e) {
    if (e.type == engine::LogType::Error) errors.push_back(e.message);
  });
  manager->onInitBasePart(tpType::tPJewel, 3);
  engine::Debug::RemoveReceiver(handle);
  EXPECT_EQ(manager->current(), nullptr) << "a kind whose prefab is missing shows nothing";
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("test/tabs/Missing"), std::string::npos);
  // The builder refers to the local counter, so it must not stay registered after the test
  // returns.
  engine::Resources::UnregisterPrefab("test/tabs/Equip");
}

}  // namespace
