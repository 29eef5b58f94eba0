/*
 * Exercises UITools together with the widgets, dragging and label drawing that depend on it, in
 * the scene that the UIScene fixture provides. Drags go through UITestDriver, so they need a
 * collider on the object, and draw calls are inspected after an explicit panel refresh.
 */
#include "uikit/ui_tools.h"

#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/shader.h"
#include "uikit/ui_drag_object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_text.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_button.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class UIToolsTest : public UIScene {};

TEST_F(UIToolsTest, FindInParentsWalksUp) {
  engine::GameObject* leaf = Child("leaf", Child("mid"));
  EXPECT_EQ(UITools::FindInParents<UIPanel>(leaf), panel);
  EXPECT_EQ(UITools::FindInParents<UIRoot>(leaf->transform()), root->GetComponent<UIRoot>());
  EXPECT_EQ(UITools::FindInParents<UIButton>(leaf), nullptr);
}

TEST_F(UIToolsTest, AddWidgetGoesAboveTheOthers) {
  // Set before the widgets are added, because AddWidget copies the layer only on creation.
  panelObject->set_layer(5);
  auto* a = UITools::AddWidget<UITexture>(panelObject);
  auto* b = UITools::AddWidget<UISprite>(panelObject);
  EXPECT_EQ(a->depth(), 0);
  EXPECT_EQ(b->depth(), 1);
  EXPECT_EQ(b->gameObject()->layer(), 5);
  EXPECT_EQ(b->panel(), panel);
  // Since a panel is found, the widgets keep their depths: `a` stays at 0, which is why adding 3
  // below gives exactly 3.
  EXPECT_EQ(UITools::AdjustDepth(panelObject, 10), 2);  // the panel itself moves
  EXPECT_EQ(panel->depth(), 10);
  EXPECT_EQ(UITools::AdjustDepth(a->gameObject(), 3), 1);
  EXPECT_EQ(a->depth(), 3);
}

TEST_F(UIToolsTest, AddChildCopiesAPrefabAtTheOrigin) {
  engine::GameObject* templ = Child("Cell");
  // Starts away from the origin, so the zero position expected of the copy shows that AddChild
  // resets it.
  templ->transform()->set_localPosition({40, 40, 0});
  auto* w = templ->AddComponent<UITexture>();
  w->SetDimensions(30, 20);
  // Anchored to its own transform, to check that the copy's anchor is redirected to the copy and
  // doesn't keep pointing at the template.
  w->SetAnchor(templ->transform(), 1, 2, 3, 4);
  engine::GameObject* copy = UITools::AddChild(panelObject, templ);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero());
  auto* cw = copy->GetComponent<UITexture>();
  EXPECT_EQ(cw->width(), 30);
  EXPECT_EQ(cw->panel(), panel);
  // An anchor into the copied tree points at the copy.
  EXPECT_EQ(cw->leftAnchor.target.get(), copy->transform());
}


TEST_F(UIToolsTest, DragObjectMovesItsTargetAndStaysInsideWhenAsked) {
  engine::GameObject* card = Child("Card");
  card->AddComponent<UITexture>()->SetDimensions(100, 100);
  // The driver aims at this collider's centre, and the camera's raycast needs it to hit the card.
  card->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
  auto* drag = card->AddComponent<UIDragObject>();
  drag->target = card->transform();
  drag->dragEffect = UIDragObject::DragEffect::None;
  drag->dragMovement = {1, 0, 0};
  UITestDriver::Drag(card, {120, 80}, 4);
  EXPECT_NEAR(card->transform()->localPosition().x, 120, 1e-3);
  EXPECT_NEAR(card->transform()->localPosition().y, 0, 1e-3);  // the y axis is locked
  panel->set_clipping(UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, 300, 300});
  panel->set_clipSoftness({0, 0});
  drag->restrictWithinPanel = true;
  // The card starts at x 120 from the first drag, so without the limit it would end at 320.
  UITestDriver::Drag(card, {200, 0}, 4);
  // The region is 300 wide around 0, so its right edge is at 150; less half the card's width of
  // 100, that leaves 100.
  EXPECT_NEAR(card->transform()->localPosition().x, 100, 1e-3);  // its right edge at the window's
}

TEST_F(UIToolsTest, LabelsDrawWithTheirBitmapFontMaterial) {
  auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  auto* font = engine::GameObject::Create("Font")->AddComponent<UIFont>();
  font->set_material(mat);
  auto* a = UITools::AddWidget<UILabel>(panelObject);
  auto* b = UITools::AddWidget<UILabel>(panelObject);
  a->set_bitmapFont(font);
  b->set_bitmapFont(font);
  a->set_text("a");
  b->set_text("b");
  // Also giving `b` a dynamic font must not split the batch: one draw call with the bitmap font's
  // material is still expected for both labels.
  b->set_trueTypeFont(Font::Create("Arial", 26));
  EXPECT_EQ(b->trueTypeFont()->fontSize, 26);
  panel->Refresh();
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  EXPECT_EQ(panel->drawCalls()[0]->baseMaterial, mat);
  // Colour channels are halved by the alpha of 0.5, so 1 becomes 0.5 and 0.5 becomes 0.25, while
  // alpha itself stays.
  EXPECT_EQ(UIText::ApplyPMA(Color(1, 0.5f, 0, 0.5f)), Color(0.5f, 0.25f, 0, 0.5f));
}

}  // namespace
}  // namespace uikit
