/*
 * Checks where tpPanelAdapt puts a page's blocks at several screen heights, and that TpManager can
 * host the empty page. Pages are built under the content canvas, where init can find the UI
 * config, and init is called directly. The blocks start at y = 7, so one left alone is easy to
 * tell from one placed.
 */
#include "team/tp_panel_adapt.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "team/team_test_support.h"

namespace {

class PanelAdaptTest : public teamtest::Scene {
 protected:
  // A page under the content canvas with the blocks the names list, each at y = 7.
  tpPanelAdapt* Page(std::initializer_list<const char*> blocks) {
    engine::GameObject* go = engine::GameObject::Create("Page", config->contentCanvas.get());
    for (const char* name : blocks)
      engine::GameObject::Create(name, go->transform())->transform()->set_localPosition({3, 7, 1});
    return go->AddComponent<tpPanelAdapt>();
  }
  static float Y(tpPanelAdapt* page, const char* name) {
    engine::Transform* t = page->transform()->Find(name);
    // A value no placed block has in these tests, so a missing block fails the comparison.
    return t ? t->localPosition().y : -9999;
  }
};

TEST_F(PanelAdaptTest, BlocksFollowTheScreensHeight) {
  struct Case {
    int w, h;
    float top, center, bottom;
  };
  // 640 x 960: no padding; 640 x 1136: 88 above and below, the paddings at their tall values (40);
  // 640 x 1048: half way, paddings of 20.
  for (const Case& c : {Case{640, 960, 960, 480, 0}, Case{640, 1136, 1008, 480, -48}, Case{640, 1048, 984, 480, -24}}) {
    SCOPED_TRACE(c.h);
    engine::Screen::SetResolution(c.w, c.h);
    // A frame runs after the resolution changes and before the page is made, so that the UI can
    // take up the new size.
    Frame();
    tpPanelAdapt* page = Page({"tpTop", "tpCenter", "tpBottom"});
    ASSERT_TRUE(page->init());
    EXPECT_FLOAT_EQ(Y(page, "tpTop"), c.top);
    EXPECT_FLOAT_EQ(Y(page, "tpCenter"), c.center);
    EXPECT_FLOAT_EQ(Y(page, "tpBottom"), c.bottom);
    engine::Transform* top = page->transform()->Find("tpTop");
    ASSERT_NE(top, nullptr);
    // Only y is written: x and z keep the values the block was made with.
    EXPECT_FLOAT_EQ(top->localPosition().x, 3);
    EXPECT_FLOAT_EQ(top->localPosition().z, 1);
  }
}

TEST_F(PanelAdaptTest, UnequalPaddingsShiftTheCentreAndMissingBlocksAreSkipped) {
  engine::Screen::SetResolution(640, 1136);
  Frame();
  tpPanelAdapt* page = Page({"tpCenter"});
  // Set before init, which reads them once. At 1136 the tall values count in full, so the centre
  // moves by (20 - 60) / 2 = -20, from 480 to 460.
  page->paddingTop1136 = 60;
  page->paddingBottom1136 = 20;
  ASSERT_TRUE(page->init());
  EXPECT_FLOAT_EQ(Y(page, "tpCenter"), (20 - 60) * 0.5f + 480);
}

TEST_F(PanelAdaptTest, APageOutsideTheUiLeavesItsBlocksAndPlacesThemOnce) {
  engine::GameObject* go = engine::GameObject::Create("Loose");
  engine::GameObject::Create("tpTop", go->transform())->transform()->set_localPosition({0, 7, 0});
  auto* loose = go->AddComponent<tpPanelAdapt>();
  EXPECT_FALSE(loose->init());
  EXPECT_FLOAT_EQ(Y(loose, "tpTop"), 7);
  // A failed init does not count as placing, so the page can still be placed by a later call.
  EXPECT_FALSE(loose->placed());

  tpPanelAdapt* page = Page({"tpTop"});
  ASSERT_TRUE(page->init());
  // Moved by hand after the first placing: the second init reports true but must leave the block
  // at 7.
  page->transform()->Find("tpTop")->set_localPosition({0, 7, 0});
  EXPECT_TRUE(page->init());
  EXPECT_FLOAT_EQ(Y(page, "tpTop"), 7) << "placed once";
}

TEST_F(PanelAdaptTest, TheEmptyPageIsHostedLikeAnyTab) {
  engine::GameObject* area = engine::GameObject::Create("Area");
  auto* manager = area->AddComponent<TpManager>();
  engine::GameObject* tpl = engine::GameObject::Create("Glyph");
  auto* glyph = tpl->AddComponent<TpGlyph>();
  glyph->mType = tpType::tPadvance;
  tpl->SetActive(false);
  manager->mTemplates[static_cast<size_t>(tpType::tPadvance)] = glyph;
  manager->onInitBasePart(tpType::tPadvance, 2);
  HeroTeamBase* shown = manager->current();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(dynamic_cast<TpGlyph*>(shown), nullptr);
  // The template stays inactive as the source, while the copy the manager shows is active.
  EXPECT_NE(shown, glyph) << "a copy of the template is shown";
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_EQ(shown->transform()->childCount(), 0);
}

}  // namespace
