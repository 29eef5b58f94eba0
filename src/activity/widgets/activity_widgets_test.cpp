// The hall's list widgets: the gift-list row and the screen-height fitter.
#include <gtest/gtest.h>

#include "activity/activity_test_support.h"
#include "activity/widgets/fix_panel_clipping_size.h"
#include "activity/widgets/item_list_item_base.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"

namespace {

// Builds widgets by hand under the scene's content canvas, wires their public fields, and checks
// what they place, show and report. One test drives a gift row through adding icons, changing
// status and clicking. The other changes the screen height and reads back the fitted clip region
// and row root, so it depends on the scene's config having taken the new resolution first.
class ActivityWidgetsTest : public acttest::Scene {
 protected:
  ActivityWidgetsTest() { OpenWith({}); }
};

TEST_F(ActivityWidgetsTest, AGiftRowPlacesItsIconsAndDrawsItsState) {
  engine::GameObject* root = prefab_kit::Child("Row", config->contentCanvas->gameObject());
  auto* row = root->AddComponent<ItemListItemBase>();
  engine::GameObject* icons = prefab_kit::Child("Icons", root);
  row->_prefabItem = engine::Instantiate(engine::Resources::Load<engine::GameObject>(ItemPrefabs::kItemSlot), icons->transform());
  // The template's own position is the start of the layout: icon 0 lands on x -150 and each icon
  // keeps y 12.
  row->_prefabItem->transform()->set_localPosition({-150, 12, 0});
  row->_buttonObtain = prefab_kit::Button("Obtain", root, {}, 100, 50, "btn", 3);
  row->_spriteObtainFlag = prefab_kit::Child("Taken", root);
  row->_labelNumber = prefab_kit::Label("Number", root, {}, {});
  Frame();
  std::vector<float> xs;
  for (int i = 0; i < 3; ++i) {
    ItemCtrlBase* icon = row->AddItem(i, 3001, 2 + i, 2, 0, nullptr);
    ASSERT_NE(icon, nullptr);
    xs.push_back(icon->transform()->localPosition().x);
    EXPECT_FLOAT_EQ(icon->transform()->localPosition().y, 12);
  }
  // Neighbouring icons are 110 apart: -150, -150 + 110 = -40, -40 + 110 = 70.
  EXPECT_EQ(xs, std::vector<float>({-150, -40, 70}));
  // Adding at an index already filled hands back the existing icon, so the list stays at three.
  EXPECT_EQ(row->AddItem(1, 3001, 3, 2, 0, nullptr), row->items()[1].get());
  EXPECT_EQ(row->items().size(), 3u);
  // The states: the number text follows the mark.
  row->set_status(3);
  EXPECT_FALSE(row->_labelNumber->gameObject()->activeSelf());
  EXPECT_FALSE(row->_buttonObtain->activeSelf());
  EXPECT_TRUE(row->_spriteObtainFlag->activeSelf());
  row->set_status(2);
  EXPECT_TRUE(row->_labelNumber->gameObject()->activeSelf());
  EXPECT_TRUE(row->_buttonObtain->activeSelf());
  // Clicks go to the owner with the row's own object.
  std::vector<engine::GameObject*> got;
  row->set_ClickObtain([&](engine::GameObject* go) { got.push_back(go); });
  row->set_ClickItem([&](engine::GameObject* go) { got.push_back(go); });
  row->OnGetClick();
  row->OnItemClick(row->items()[0]->gameObject());
  // The owner hears nothing for an object outside the row's icons, so only the two earlier calls
  // are recorded.
  row->OnItemClick(root);  // not an icon
  EXPECT_EQ(got, std::vector<engine::GameObject*>({root, root}));
}

TEST_F(ActivityWidgetsTest, TheFitterTakesThePointBetweenTheTwoDesignHeights) {
  struct Row {
    int height;
    float factor, clipY, clipH, rootY;
  };
  // At 1048 the factor is 88 / 176 = 0.5, halfway between each pair: clip y 20, height 500, root y
  // 0. At 1200 it is 240 / 176, about 1.36; that is returned as is, while the fitted values stop
  // at their 1136 ends.
  for (const Row& r : {Row{960, 0, 10, 400, -20}, Row{1048, 0.5f, 20, 500, 0}, Row{1200, 64.0f / 176 + 1, 30, 600, 20}}) {
    engine::Screen::SetResolution(640, r.height);
    Frame();
    UIConfig* ui = config;
    ASSERT_FLOAT_EQ(ui->FixedScreenHeight(), static_cast<float>(r.height));
    engine::GameObject* page = prefab_kit::Child("Page", ui->contentCanvas->gameObject());
    auto* fitter = page->AddComponent<AwardTemplateFixPanelClippingSize>();
    engine::GameObject* list = prefab_kit::Child("List", page, {7, 0, 3});
    fitter->_panel = list->AddComponent<uikit::UIPanel>();
    fitter->_panel->set_baseClipRegion({5, 0, 100, 100});
    // The nonzero x and z show that fitting resets both to 0 rather than changing y alone.
    fitter->_itemRoot = prefab_kit::Child("Rows", list, {9, 9, 9})->transform();
    fitter->_clipping960 = {10, 400};
    fitter->_clipping1136 = {30, 600};
    fitter->_itemRootPosY = {-20, 20};
    EXPECT_NEAR(fitter->FixPanelClipping(), r.factor, 1e-5) << r.height;
    const engine::Vector4 clip = fitter->_panel->baseClipRegion();
    EXPECT_FLOAT_EQ(clip.x, 5) << r.height;
    EXPECT_NEAR(clip.y, r.clipY, 1e-4) << r.height;
    EXPECT_NEAR(clip.z, ui->FixedScreenWidth(), 1e-4) << r.height;
    EXPECT_NEAR(clip.w, r.clipH, 1e-3) << r.height;
    EXPECT_EQ(fitter->_itemRoot->localPosition(), engine::Vector3(0, r.rootY, 0)) << r.height;
    // Each pass builds its own page, so the old one goes at once, before the next resolution is
    // set.
    engine::Object::DestroyImmediate(page);
  }
}

}  // namespace
