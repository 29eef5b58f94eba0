#include "uikit/ui_panel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/font.h"
#include "engine/instantiate.h"
#include "engine/material.h"
#include "engine/resources.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_font.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/tweens.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class UIPanelTest : public UIScene {
 protected:
  UIPanelTest() {
    matA = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
    matB = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  }
  UITexture* Quad(engine::Material* m, int depth, engine::GameObject* parent = nullptr) {
    auto* w = Child("w" + std::to_string(depth), parent)->AddComponent<UITexture>();
    w->set_material(m);
    w->set_depth(depth);
    return w;
  }
  engine::Material* matA = nullptr;
  engine::Material* matB = nullptr;
};

struct BatchCase {
  const char* name;
  std::vector<char> materials;  // by depth 0, 1, 2, ...
  int drawCalls;
};

class DrawCallCount : public UIPanelTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(DrawCallCount, ConsecutiveDepthsOfOneMaterialShareACall) {
  const BatchCase& c = GetParam();
  for (size_t i = 0; i < c.materials.size(); ++i) Quad(c.materials[i] == 'A' ? matA : matB, static_cast<int>(i));
  panel->Refresh();
  EXPECT_EQ(static_cast<int>(panel->drawCalls().size()), c.drawCalls);
  int quads = 0;
  for (auto& dc : panel->drawCalls()) quads += dc->quadCount();
  EXPECT_EQ(quads, static_cast<int>(c.materials.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawCallCount,
                         ::testing::Values(BatchCase{"one_material", {'A', 'A', 'A', 'A'}, 1},
                                           BatchCase{"grouped", {'A', 'A', 'B', 'B'}, 2},
                                           BatchCase{"interleaved", {'A', 'B', 'A', 'B'}, 4},
                                           BatchCase{"sandwich", {'A', 'B', 'B', 'A'}, 3},
                                           BatchCase{"none", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPanelTest, EqualDepthsOfTwoMaterialsBatchTogether) {
  Quad(matA, 0);
  Quad(matB, 0);
  Quad(matA, 0);
  Quad(matB, 0);
  panel->Refresh();
  EXPECT_EQ(panel->drawCalls().size(), 2u);
}

TEST_F(UIPanelTest, RenderQueuesRiseAcrossPanelsByDepth) {
  auto* second = engine::GameObject::Create("Top", root->transform())->AddComponent<UIPanel>();
  second->set_depth(5);
  Quad(matA, 0);
  Quad(matB, 1);
  UITexture* top = Quad(matA, 0, second->gameObject());
  UIPanel::UpdateAll();
  ASSERT_EQ(panel->drawCalls().size(), 2u);
  EXPECT_EQ(panel->drawCalls()[0]->renderQueue, 3000);
  EXPECT_EQ(panel->drawCalls()[1]->renderQueue, 3001);
  EXPECT_EQ(second->FindDrawCall(top)->renderQueue, 3002);
  second->renderQueue = UIPanel::RenderQueue::Explicit;
  second->startingRenderQueue = 4000;
  UIPanel::UpdateAll();
  EXPECT_EQ(second->FindDrawCall(top)->renderQueue, 4000);
}

// Frames hand the queues out again only after something they depend on changed;
// each change below must show in the queues of the next frame.
TEST_F(UIPanelTest, RenderQueuesFollowEveryChangeFrameByFrame) {
  auto* second = engine::GameObject::Create("Second", root->transform())->AddComponent<UIPanel>();
  second->set_depth(5);
  UITexture* low = Quad(matA, 0);
  UITexture* top = Quad(matA, 0, second->gameObject());
  auto queues = [&] {
    player.StepFrame(0.1f);
    std::vector<int> q;
    for (UIPanel* p : UIPanel::list())
      for (auto& dc : p->drawCalls()) q.push_back(dc->renderQueue);
    return q;
  };
  EXPECT_EQ(queues(), (std::vector<int>{3000, 3001}));
  Quad(matB, 1);  // one more batch in the lower panel pushes the upper one up
  EXPECT_EQ(queues(), (std::vector<int>{3000, 3001, 3002}));
  EXPECT_EQ(second->FindDrawCall(top)->renderQueue, 3002);
  second->startingRenderQueue = 3500;
  second->renderQueue = UIPanel::RenderQueue::StartAt;
  EXPECT_EQ(queues(), (std::vector<int>{3000, 3001, 3500}));
  second->startingRenderQueue = 3600;
  EXPECT_EQ(queues(), (std::vector<int>{3000, 3001, 3600}));
  second->renderQueue = UIPanel::RenderQueue::Automatic;
  panel->set_depth(9);  // now above the second panel
  EXPECT_EQ(queues(), (std::vector<int>{3000, 3001, 3002}));
  EXPECT_EQ(second->FindDrawCall(top)->renderQueue, 3000);
  EXPECT_EQ(panel->FindDrawCall(low)->renderQueue, 3001);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(queues(), (std::vector<int>{3000, 3001}));
  EXPECT_EQ(panel->FindDrawCall(low)->renderQueue, 3000);
}

TEST_F(UIPanelTest, DepthChangeRebuildsTheBatchesInTheNextFrame) {
  Quad(matA, 0);
  UITexture* b = Quad(matB, 1);
  Quad(matA, 2);
  player.StepFrame(0.1f);
  EXPECT_EQ(panel->drawCalls().size(), 3u);
  b->set_depth(3);
  player.StepFrame(0.1f);
  EXPECT_EQ(panel->drawCalls().size(), 2u);
  EXPECT_EQ(panel->FindDrawCall(b)->depthStart, 3);
}

TEST_F(UIPanelTest, PanelAlphaMultipliesIntoWidgetColours) {
  UITexture* w = Quad(matA, 0);
  w->set_alpha(0.5f);
  panel->set_alpha(0.5f);
  panel->Refresh();
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(panel->drawCalls()[0]->cols[0].a, 0.25f);
  panel->set_alpha(0);
  panel->Refresh();
  EXPECT_TRUE(panel->drawCalls().empty());  // invisible widgets are not drawn
}

TEST_F(UIPanelTest, VerticesAreInPanelSpace) {
  UITexture* w = Quad(matA, 0);
  w->SetDimensions(40, 20);
  w->transform()->set_localPosition({100, 50, 0});
  panel->Refresh();
  const auto& v = panel->drawCalls()[0]->verts;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], Vector3(80, 40, 0));
  EXPECT_EQ(v[2], Vector3(120, 60, 0));
  w->transform()->set_localPosition({0, 0, 0});
  panel->Refresh();
  EXPECT_EQ(panel->drawCalls()[0]->verts[0], Vector3(-20, -10, 0));
}

// A texture whose fill drops the last vertex, or only its last UV.
class BrokenFill : public UITexture {
 public:
  bool dropWholeVertex = true;
  void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override {
    UITexture::OnFill(verts, uvs, cols);
    uvs.pop_back();
    if (!dropWholeVertex) return;
    verts.pop_back();
    cols.pop_back();
  }
};

TEST_F(UIPanelTest, ABatchWithBrokenBuffersIsClearedAndLogged) {
  struct Case {
    const char* name;
    bool dropWholeVertex;
    const char* error;
  };
  for (const Case& c : {Case{"three vertices", true, "UIWidgets must fill the buffer with 4 vertices per quad. Found 3"},
                        Case{"a UV short", false, "UIWidgets must fill the buffer with 4 vertices per quad. Found 4"}}) {
    SCOPED_TRACE(c.name);
    engine::LogCapture logs;
    UITexture* good = Quad(matA, 0);
    auto* bad = Child("bad")->AddComponent<BrokenFill>();
    bad->dropWholeVertex = c.dropWholeVertex;
    bad->set_material(matB);
    bad->set_depth(1);
    panel->Refresh();
    ASSERT_EQ(panel->drawCalls().size(), 2u);
    EXPECT_EQ(panel->FindDrawCall(good)->verts.size(), 4u) << "other batches are kept";
    const UIDrawCall* broken = panel->FindDrawCall(bad);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->verts.empty() && broken->uvs.empty() && broken->uvs2.empty() && broken->cols.empty());
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, c.error));
    engine::Object::DestroyImmediate(good->gameObject());
    engine::Object::DestroyImmediate(bad->gameObject());
  }
}

TEST(UIDrawCallCheck, RefusesBrokenBuffers) {
  struct Case {
    const char* name;
    size_t v, u, u2, c;
    std::string error;
  };
  const Case cases[] = {
      {"accepted", 8, 8, 8, 8, ""},
      {"empty", 0, 0, 0, 0, "UIWidgets must fill the buffer with 4 vertices per quad. Found 0"},
      {"not whole quads", 6, 6, 6, 6, "UIWidgets must fill the buffer with 4 vertices per quad. Found 6"},
      {"uv2 short", 8, 8, 4, 8, "UIWidgets must fill the buffer with 4 vertices per quad. Found 8"},
      {"colours short", 8, 8, 8, 4, "UIWidgets must fill the buffer with 4 vertices per quad. Found 8"},
      {"just under the limit", 64996, 64996, 64996, 64996, ""},
      {"too many", 65000, 65000, 65000, 65000, "Too many vertices on one panel: 65000"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIDrawCall::CheckBuffers(c.v, c.u, c.u2, c.c), c.error) << c.name;
}

TEST_F(UIPanelTest, ClipRegionFollowsTheOffset) {
  panel->set_clipping(UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, 300, 200});
  panel->set_clipOffset({10, -20});
  EXPECT_EQ(panel->finalClipRegion(), Vector4(10, -20, 300, 200));
  EXPECT_FLOAT_EQ(panel->width(), 300);
  // Softness shrinks the area content must stay in.
  panel->set_clipSoftness({4, 4});
  Vector3 off = panel->CalculateConstrainOffset({-200, -50}, {-100, 50});
  EXPECT_FLOAT_EQ(off.x, (10 - 150 + 4) - (-200));
  EXPECT_FLOAT_EQ(off.y, 0);
}

TEST_F(UIPanelTest, UnclippedPanelCoversTheScreenInRootUnits) {
  engine::Screen::SetResolution(320, 480);  // half-size screen, design height 960
  EXPECT_EQ(panel->finalClipRegion(), Vector4(0, 0, 640, 960));
}

TEST_F(UIPanelTest, WidgetsAddedBeforeTheirPanelJoinIt) {
  auto* holder = engine::GameObject::Create("Late", root->transform());
  auto* w = engine::GameObject::Create("w", holder->transform())->AddComponent<UITexture>();
  w->set_material(matA);
  EXPECT_EQ(w->panel(), nullptr);
  auto* late = holder->AddComponent<UIPanel>();
  EXPECT_EQ(w->panel(), late);
  late->Refresh();
  EXPECT_EQ(late->drawCalls().size(), 1u);
}

// A widget in a panel has nothing to do each frame: it leaves the Update walk, and comes
// back when it loses its panel or is anchored.
TEST_F(UIPanelTest, AWidgetRestsInItsPanelAndWakesWhenItLosesItOrIsAnchored) {
  UITexture* w = Quad(matA, 0);
  EXPECT_TRUE(w->updateResting());
  // One made loose waits awake; moved under a panel, it joins it at its next update and rests.
  auto* loose = engine::GameObject::Create("loose", root->transform())->AddComponent<UITexture>();
  loose->set_material(matA);
  player.StepFrame(0.1f);
  EXPECT_EQ(loose->panel(), nullptr);
  EXPECT_FALSE(loose->updateResting());
  loose->transform()->SetParent(panelObject->transform());
  player.StepFrame(0.1f);
  EXPECT_EQ(loose->panel(), panel);
  EXPECT_TRUE(loose->updateResting());
  // Its panel destroyed, it looks for another and finds the one added above.
  engine::Object::DestroyImmediate(panel);
  EXPECT_EQ(w->panel(), nullptr);
  EXPECT_FALSE(w->updateResting());
  player.StepFrame(0.1f);
  auto* outer = root->AddComponent<UIPanel>();
  player.StepFrame(0.1f);
  EXPECT_EQ(w->panel(), outer);
  EXPECT_TRUE(w->updateResting());
  outer->Refresh();
  EXPECT_EQ(outer->drawCalls().size(), 1u);
  // Anchored, it follows its target every frame.
  auto* target = Child("target", root)->AddComponent<UITexture>();
  target->SetDimensions(200, 100);
  w->SetAnchor(target->transform(), 10, 10, -10, -10);
  EXPECT_FALSE(w->updateResting());
  player.StepFrame(0.1f);
  EXPECT_EQ(w->width(), 180);
  target->SetDimensions(300, 100);
  player.StepFrame(0.1f);
  EXPECT_EQ(w->width(), 280);
  EXPECT_FALSE(w->updateResting());
}

TEST_F(UIPanelTest, DisabledWidgetsLeaveThePanel) {
  UITexture* w = Quad(matA, 0);
  panel->Refresh();
  w->gameObject()->SetActive(false);
  panel->Refresh();
  EXPECT_TRUE(panel->widgets().empty());
  EXPECT_TRUE(panel->drawCalls().empty());
  w->gameObject()->SetActive(true);
  panel->Refresh();
  EXPECT_EQ(panel->drawCalls().size(), 1u);
}


// The order the panel always had: the whole list stable-sorted again after each widget
// joined it and after each change of a widget's depth or material.
// How many steps go by between looks at the order: the panel places what was
// added or changed when the order is next needed, as if it had sorted at each step.
class StableOrder : public UIPanelTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(StableOrder, WidgetsKeepTheOrderOfAStableSortAfterEachChange) {
  const size_t every = GetParam();
  std::vector<UIWidget*> expected;
  auto resort = [&] {
    std::stable_sort(expected.begin(), expected.end(), [](const UIWidget* a, const UIWidget* b) {
      if (a->depth() != b->depth()) return a->depth() < b->depth();
      auto id = [](const UIWidget* w) { return w->material() ? w->material()->GetInstanceID() : 0; };
      return id(a) < id(b);
    });
  };
  auto material = [&](char m) { return m == 'A' ? matA : m == 'B' ? matB : nullptr; };
  struct Step {
    char op;  // + a new widget, d its depth, m its material, x disabled, e enabled again
    int widget;
    int depth;
    char material;
  } steps[] = {
      {'+', 0, 3, 'A'}, {'+', 1, 1, 'B'}, {'+', 2, 3, 'B'}, {'+', 3, 3, 'A'}, {'+', 4, 1, '-'},
      {'+', 5, 1, 'A'}, {'+', 6, 0, 'B'}, {'+', 7, 3, 'A'}, {'+', 8, 5, '-'}, {'+', 9, 1, 'B'},
      {'d', 6, 3, 0},   {'d', 0, 1, 0},   {'m', 3, 0, 'B'}, {'m', 1, 0, '-'}, {'d', 8, 3, 0},
      {'x', 2, 0, 0},   {'+', 10, 3, 'B'}, {'e', 2, 0, 0},  {'d', 9, 9, 0},   {'d', 9, 1, 0},
      {'x', 0, 0, 0},   {'d', 0, 0, 0},   {'e', 0, 0, 0},   {'+', 11, 1, 'A'}, {'m', 11, 0, 'A'},
  };
  std::vector<UITexture*> made;
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    switch (s.op) {
      case '+': {
        auto* w = Child("w" + std::to_string(s.widget))->AddComponent<UITexture>();
        made.push_back(w);
        expected.push_back(w);
        resort();
        w->set_material(material(s.material));
        resort();
        w->set_depth(s.depth);
        resort();
        break;
      }
      case 'd':
        made[s.widget]->set_depth(s.depth);
        resort();
        break;
      case 'm':
        made[s.widget]->set_material(material(s.material));
        resort();
        break;
      case 'x':
        made[s.widget]->gameObject()->SetActive(false);
        expected.erase(std::find(expected.begin(), expected.end(), made[s.widget]));
        break;
      case 'e':
        made[s.widget]->gameObject()->SetActive(true);
        expected.push_back(made[s.widget]);
        resort();
        break;
    }
    if ((i + 1) % every == 0) {
      ASSERT_EQ(panel->widgets(), expected);
    }
  }
  ASSERT_EQ(panel->widgets(), expected);
  // Drawn in that order: each batch's widgets follow one another in it.
  player.StepFrame(0.1f);
  std::vector<UIWidget*> drawn;
  for (const auto& dc : panel->drawCalls()) drawn.insert(drawn.end(), dc->widgets.begin(), dc->widgets.end());
  std::vector<UIWidget*> with_quads;
  std::copy_if(expected.begin(), expected.end(), std::back_inserter(with_quads),
               [](const UIWidget* w) { return w->geometry().hasVertices(); });
  EXPECT_EQ(drawn, with_quads);
}

INSTANTIATE_TEST_SUITE_P(Looks, StableOrder, ::testing::Values(size_t{1}, size_t{3}, size_t{7}, size_t{1000}),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return "Every" + std::to_string(info.param) + "Steps";
                         });

// Widgets joining a panel already in order, a few and many at a time (each batch
// is placed at the next look), end in the order of one stable sort of them all.
TEST_F(UIPanelTest, BatchesOfNewWidgetsJoinInTheOrderOfAStableSort) {
  std::vector<UIWidget*> expected;
  auto resort = [&] {
    auto key = [](const UIWidget* w) {
      return std::make_pair(w->depth(), w->material() ? w->material()->GetInstanceID() : 0);
    };
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const UIWidget* a, const UIWidget* b) { return key(a) < key(b); });
  };
  int made = 0;
  for (int batch : {1, 40, 3, 16, 17, 2}) {
    SCOPED_TRACE("batch of " + std::to_string(batch));
    for (int i = 0; i < batch; ++i, ++made) {
      auto* w = Child("w" + std::to_string(made))->AddComponent<UITexture>();
      expected.push_back(w);
      resort();
      w->set_material(made % 3 == 0 ? matB : matA);
      resort();
      w->set_depth((made * 7) % 5);
      resort();
    }
    ASSERT_EQ(panel->widgets(), expected);
  }
}

// Widgets whose material changes without their saying so: an atlas given another
// material, a bitmap font too, a sprite named into the fallback atlas (or out of it)
// and the fallback atlas answered anew. The order stays that of a stable sort of the
// list by depth and material after each step, however many steps go by between looks.
class UnannouncedMaterials : public UIPanelTest, public ::testing::WithParamInterface<size_t> {
 protected:
  ~UnannouncedMaterials() override { SetFallbackAtlas(nullptr); }
  UIAtlas* Atlas(engine::Material* m) {
    auto* a = engine::GameObject::Create("Atlas")->AddComponent<UIAtlas>();
    a->set_spriteMaterial(m);
    a->AddSprite(UISpriteData("s", 0, 0, 4, 4));
    return a;
  }
};

TEST_P(UnannouncedMaterials, WidgetsKeepTheOrderOfAStableSort) {
  const size_t every = GetParam();
  engine::Material* matC = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  UIAtlas* atlas = Atlas(matB);
  UIAtlas* fallback = Atlas(matA);
  UIAtlas* otherFallback = Atlas(matC);
  UIAtlas* served = fallback;
  SetFallbackAtlas([&] { return served; });
  auto* font = engine::GameObject::Create("Font")->AddComponent<UIFont>();
  font->set_material(matA);
  std::vector<UIWidget*> expected;
  auto resort = [&] {
    std::stable_sort(expected.begin(), expected.end(), [](const UIWidget* a, const UIWidget* b) {
      auto key = [](const UIWidget* w) {
        return std::make_pair(w->depth(), w->material() ? w->material()->GetInstanceID() : 0);
      };
      return key(a) < key(b);
    });
  };
  // Each setter as a step of its own: the reference sorts after each.
  auto add = [&](UIWidget* w) {
    expected.push_back(w);
    resort();
    return w;
  };
  auto quad = [&](engine::Material* m) {
    UIWidget* w = add(Child("quad")->AddComponent<UITexture>());
    w->set_material(m);
    resort();
    w->set_depth(1);
  };
  UISprite* named = nullptr;  // draws from the fallback atlas once named
  std::vector<std::function<void()>> steps = {
      [&] { quad(matA); },
      [&] { quad(matB); },
      [&] {
        auto* s = static_cast<UISprite*>(add(Child("own")->AddComponent<UISprite>()));
        s->set_atlas(atlas);
        resort();
        s->set_spriteName("s");
        resort();
        s->set_depth(1);
      },
      [&] {
        auto* l = static_cast<UILabel*>(add(Child("label")->AddComponent<UILabel>()));
        l->set_bitmapFont(font);
        resort();
        l->set_text("x");
        l->set_depth(1);
      },
      [&] { quad(matC); },
      [&] {
        named = static_cast<UISprite*>(add(Child("named")->AddComponent<UISprite>()));
        named->set_depth(1);
      },
      [&] {
        // A row's digit: made, given its depth, then named (no atlas of its own).
        UIWidget* digit = add(Child("digit")->AddComponent<UISprite>());
        digit->set_depth(1);
        resort();
        static_cast<UISprite*>(digit)->set_spriteName("s");
      },
      [&] { named->set_spriteName("s"); },
      [&] { quad(matA); },
      [&] { atlas->set_spriteMaterial(matA); },
      [&] { font->set_material(matC); },
      [&] { quad(matB); },
      [&] {
        served = otherFallback;
        SetFallbackAtlas([&] { return served; });
      },
      [&] { named->set_spriteName(""); },
      [&] { font->set_material(nullptr); },
      [&] { atlas->set_spriteMaterial(matC); },
      [&] {
        // The fallback atlas goes; the next it answers is another.
        served = fallback;
        engine::Object::DestroyImmediate(otherFallback->gameObject());
      },
      [&] { named->set_spriteName("s"); },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i]();
    resort();
    if ((i + 1) % every == 0) {
      ASSERT_EQ(panel->widgets(), expected);
    }
  }
  ASSERT_EQ(panel->widgets(), expected);
  // Drawn in that order, each batch with the material its widgets draw with.
  player.StepFrame(0.1f);
  std::vector<UIWidget*> drawn;
  for (const auto& dc : panel->drawCalls()) {
    for (UIWidget* w : dc->widgets) EXPECT_EQ(w->material(), dc->baseMaterial);
    drawn.insert(drawn.end(), dc->widgets.begin(), dc->widgets.end());
  }
  std::vector<UIWidget*> with_quads;
  std::copy_if(expected.begin(), expected.end(), std::back_inserter(with_quads),
               [](const UIWidget* w) { return w->geometry().hasVertices(); });
  EXPECT_EQ(drawn, with_quads);
}

INSTANTIATE_TEST_SUITE_P(Looks, UnannouncedMaterials, ::testing::Values(size_t{1}, size_t{4}, size_t{1000}),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return "Every" + std::to_string(info.param) + "Steps";
                         });

// Of equal depths a panel inside another is drawn after it, whenever it was enabled or
// moved in (a strip made on its own, then put into its popup); panels apart keep their order.
TEST_F(UIPanelTest, APanelInsideAnotherOfItsDepthIsDrawnAfterIt) {
  auto* strip = engine::GameObject::Create("Strip", root->transform())->AddComponent<UIPanel>();
  UITexture* item = Quad(matA, 5, strip->gameObject());
  engine::GameObject* popupObject = engine::GameObject::Create("Popup", root->transform());
  auto* popup = popupObject->AddComponent<UIPanel>();
  UITexture* ground = Quad(matB, 1, popupObject);
  auto* apart = engine::GameObject::Create("Apart", root->transform())->AddComponent<UIPanel>();
  strip->transform()->SetParent(popupObject->transform());
  auto order = [&] {
    player.StepFrame(0.1f);
    return UIPanel::list();
  };
  EXPECT_EQ(order(), (std::vector<UIPanel*>{panel, popup, strip, apart}));
  EXPECT_LT(popup->FindDrawCall(ground)->renderQueue, strip->FindDrawCall(item)->renderQueue);
  // A list put into the strip: after the strip.
  engine::GameObject* listObject = engine::GameObject::Create("List", root->transform());
  listObject->SetActive(false);
  auto* list = listObject->AddComponent<UIPanel>();
  listObject->transform()->SetParent(strip->transform());
  listObject->SetActive(true);
  EXPECT_EQ(order(), (std::vector<UIPanel*>{panel, popup, strip, list, apart}));
  // A panel of another depth between them breaks no nesting: the list is still in the popup.
  strip->set_depth(4);
  EXPECT_EQ(order(), (std::vector<UIPanel*>{panel, popup, list, apart, strip}));
  strip->set_depth(0);
  EXPECT_EQ(order(), (std::vector<UIPanel*>{panel, popup, strip, list, apart}));
  // Taken out again, the strip stays where it drew.
  strip->transform()->SetParent(root->transform());
  EXPECT_EQ(order(), (std::vector<UIPanel*>{panel, popup, strip, list, apart}));
  // The popup raised over the rest.
  popup->set_depth(2);
  EXPECT_EQ(order(), (std::vector<UIPanel*>{panel, strip, list, apart, popup}));
  // A disabled popup orders nothing.
  popupObject->SetActive(false);
  EXPECT_EQ(order(), (std::vector<UIPanel*>{panel, strip, list, apart}));
}

// Two popups of one depth in a panel of that depth: each one's strip comes right after
// its own popup, under the popup opened later.
TEST_F(UIPanelTest, StripsOfPopupsOfOneDepthStayWithTheirPopups) {
  auto* firstStrip = engine::GameObject::Create("Strip", root->transform())->AddComponent<UIPanel>();
  auto* first = engine::GameObject::Create("First", panelObject->transform())->AddComponent<UIPanel>();
  auto* second = engine::GameObject::Create("Second", panelObject->transform())->AddComponent<UIPanel>();
  auto* secondStrip = engine::GameObject::Create("Strip", second->transform())->AddComponent<UIPanel>();
  firstStrip->transform()->SetParent(first->transform());
  player.StepFrame(0.1f);
  EXPECT_EQ(UIPanel::list(), (std::vector<UIPanel*>{panel, first, firstStrip, second, secondStrip}));
}

TEST_F(UIPanelTest, PrefabCopiesBringTheirOwnPanelAndWidgets) {
  engine::Resources::RegisterPrefab("panels/UiKitTestPopup", [] {
    engine::GameObject* top = engine::GameObject::Create("UiKitTestPopup");
    top->AddComponent<UIPanel>()->set_depth(3);
    auto* label = engine::GameObject::Create("Title", top->transform())->AddComponent<UILabel>();
    label->set_overflowMethod(UILabel::Overflow::ResizeFreely);
    label->set_text("Title");
    return top;
  });
  auto* prefab = engine::Resources::Load<engine::GameObject>("panels/UiKitTestPopup");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* a = engine::Instantiate(prefab, root->transform());
  engine::GameObject* b = engine::Instantiate(prefab, root->transform());
  auto* pa = a->GetComponent<UIPanel>();
  auto* la = a->transform()->Find("Title")->gameObject()->GetComponent<UILabel>();
  EXPECT_EQ(la->panel(), pa);
  EXPECT_EQ(la->width(), 40);  // five characters at the default size 16
  EXPECT_EQ(b->transform()->Find("Title")->gameObject()->GetComponent<UILabel>()->panel(), b->GetComponent<UIPanel>());
  EXPECT_EQ(pa->depth(), 3);
  UIPanel::UpdateAll();
  EXPECT_EQ(pa->drawCalls().size(), 1u);
  engine::Resources::UnregisterPrefab("panels/UiKitTestPopup");
}

// What the panel drew for the one widget that draws: its corners must be its
// own corners taken through the world into the panel's space, coloured with the
// product of the alphas of the rectangles above it.
struct Drawn {
  std::vector<Vector3> verts;
  float alpha = -1;
};

Drawn DrawnBy(const UIPanel* p) {
  Drawn d;
  if (p->drawCalls().size() != 1) return d;
  d.verts = p->drawCalls()[0]->verts;
  if (!d.verts.empty()) d.alpha = p->drawCalls()[0]->cols[0].a;
  return d;
}

float ChainAlpha(const UIWidget* w) {
  float a = w->alpha();
  for (engine::Transform* t = w->transform()->parent(); t; t = t->parent())
    if (auto* r = t->gameObject()->GetComponent<UIRect>()) a *= r->alpha();
  return a;
}

void ExpectDrawnFromScratch(const UIWidget* w, const char* step) {
  SCOPED_TRACE(step);
  UIPanel* p = w->panel();
  ASSERT_NE(p, nullptr);
  Drawn d = DrawnBy(p);
  ASSERT_EQ(d.verts.size(), 4u);
  auto corners = w->localCorners();
  for (size_t i = 0; i < 4; ++i) {
    Vector3 want = p->transform()->InverseTransformPoint(w->transform()->TransformPoint(corners[i]));
    EXPECT_LT((d.verts[i] - want).magnitude(), 1e-3f) << i << ": " << ToString(d.verts[i]) << " against "
                                                     << ToString(want);
  }
  EXPECT_FLOAT_EQ(w->finalAlpha(), ChainAlpha(w));
  EXPECT_FLOAT_EQ(d.alpha, ChainAlpha(w));
}

// Panels keep each widget's matrix and final alpha between frames; every
// change below, made after a frame drew the widget, must show in the next.
struct Scene {
  UIPanel* panel;
  UIPanel* other;           // a second panel under the root
  engine::GameObject* group;   // under the panel, holding `holder`
  engine::GameObject* holder;  // under group, holding the widget
  engine::GameObject* side;    // another group under the panel
  UITexture* widget;
};

struct SceneChange {
  const char* name;
  std::function<void(Scene&)> apply;
};
void PrintTo(const SceneChange& c, std::ostream* os) { *os << c.name; }

class PanelCache : public UIPanelTest, public ::testing::WithParamInterface<SceneChange> {};

// A widget on the group at half alpha, drawn once.
UIWidget* DrawnGroupWidget(Scene& s) {
  auto* g = s.group->AddComponent<UIWidget>();
  g->set_alpha(0.5f);
  s.panel->Refresh();
  return g;
}

TEST_P(PanelCache, ChangesAboveAWidgetReachWhatItsPanelDraws) {
  Scene s;
  s.panel = panel;
  panel->transform()->set_localPosition({30, 10, 0});
  s.other = engine::GameObject::Create("Other", root->transform())->AddComponent<UIPanel>();
  s.other->transform()->set_localPosition({-100, 0, 0});
  s.group = Child("Group");
  s.group->transform()->set_localPosition({10, 20, 0});
  s.holder = Child("Holder", s.group);
  s.holder->transform()->set_localPosition({0, 5, 0});
  s.side = Child("Side");
  s.side->transform()->set_localPosition({-40, 0, 0});
  s.widget = Quad(matA, 0, s.holder);
  s.widget->SetDimensions(40, 20);
  s.widget->transform()->set_localPosition({3, 4, 0});
  player.StepFrame(0.1f);
  ExpectDrawnFromScratch(s.widget, "before");

  GetParam().apply(s);
  player.StepFrame(0.1f);
  EXPECT_EQ(s.widget->panel(), UIPanel::Find(s.widget->transform()));
  ExpectDrawnFromScratch(s.widget, "after");
  player.StepFrame(0.1f);
  ExpectDrawnFromScratch(s.widget, "a frame later");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PanelCache,
    ::testing::Values(
        SceneChange{"GroupMoved", [](Scene& s) { s.group->transform()->set_localPosition({-7, 60, 0}); }},
        SceneChange{"GroupScaled", [](Scene& s) { s.group->transform()->set_localScale({2, 0.5f, 1}); }},
        SceneChange{"GroupTurned", [](Scene& s) { s.group->transform()->set_localEulerAngles({0, 0, 90}); }},
        SceneChange{"PanelScaledAndItsRootMoved",
                    [](Scene& s) {
                      s.panel->transform()->set_localScale({0.5f, 0.5f, 1});
                      s.panel->transform()->parent()->set_localPosition({11, 0, 0});
                    }},
        SceneChange{"HolderToTheSideGroupKeepingLocals",
                    [](Scene& s) { s.holder->transform()->SetParent(s.side->transform(), false); }},
        SceneChange{"WidgetToTheSideGroupKeepingPlace",
                    [](Scene& s) { s.widget->transform()->SetParent(s.side->transform()); }},
        SceneChange{"HolderToTheOtherPanel",
                    [](Scene& s) {
                      s.holder->transform()->SetParent(s.other->transform(), false);
                      s.widget->ParentHasChanged();
                    }},
        SceneChange{"GroupWidgetWithAlphaAdded", [](Scene& s) { s.group->AddComponent<UIWidget>()->set_alpha(0.5f); }},
        SceneChange{"PanelFaded", [](Scene& s) { s.panel->set_alpha(0.25f); }},
        SceneChange{"GroupWidgetFaded",
                    [](Scene& s) {
                      // A frame with the group's widget drawn first, then its alpha changes.
                      UIWidget* g = DrawnGroupWidget(s);
                      g->set_alpha(0.8f);
                    }},
        SceneChange{"GroupWidgetDestroyed",
                    [](Scene& s) {
                      UIWidget* g = DrawnGroupWidget(s);
                      engine::Object::DestroyImmediate(g);
                    }},
        SceneChange{"HolderUnderAFadedSideGroup",
                    [](Scene& s) {
                      s.side->AddComponent<UIWidget>()->set_alpha(0.4f);
                      s.panel->Refresh();
                      s.holder->transform()->SetParent(s.side->transform(), false);
                    }},
        SceneChange{"DisabledGroupWidgetFaded",
                    [](Scene& s) {
                      UIWidget* g = DrawnGroupWidget(s);
                      g->set_enabled(false);
                      g->set_alpha(0.3f);
                    }},
        SceneChange{"GroupWidgetReplacedInOneFrame",
                    [](Scene& s) {
                      UIWidget* g = DrawnGroupWidget(s);
                      engine::Object::DestroyImmediate(g);
                      s.group->AddComponent<UIWidget>()->set_alpha(0.7f);
                    }},
        SceneChange{"HolderToAFadedOtherPanel",
                    [](Scene& s) {
                      s.other->set_alpha(0.3f);
                      s.panel->Refresh();
                      s.holder->transform()->SetParent(s.other->transform(), false);
                      s.widget->ParentHasChanged();
                    }},
        SceneChange{"MovedUnannouncedThenItsNewParentFaded",
                    [](Scene& s) {
                      auto* r = s.side->AddComponent<UIWidget>();
                      s.widget->transform()->SetParent(s.side->transform());
                      s.panel->Refresh();
                      r->set_alpha(0.6f);
                    }},
        SceneChange{"HolderFadedAndItsParentFadedAfter",
                    [](Scene& s) {
                      auto* h = s.holder->AddComponent<UIWidget>();
                      auto* g = s.group->AddComponent<UIWidget>();
                      h->set_alpha(0.5f);
                      s.panel->Refresh();
                      g->set_alpha(0.5f);
                      s.panel->Refresh();
                      h->set_alpha(0.9f);
                    }},
        SceneChange{"HolderThroughARootUnderAFadedSideGroup",
                    [](Scene& s) {
                      s.side->AddComponent<UIWidget>()->set_alpha(0.4f);
                      s.holder->transform()->SetParent(nullptr);
                      s.panel->Refresh();
                      s.holder->transform()->SetParent(s.side->transform(), false);
                    }},
        SceneChange{"InnerPanelUnderAFadedPanel",
                    [](Scene& s) {
                      s.holder->AddComponent<UIPanel>();
                      s.panel->set_alpha(0.5f);
                    }}),
    [](const ::testing::TestParamInfo<SceneChange>& info) { return std::string(info.param.name); });

// Moved out from under its panel without ParentHasChanged, a widget stays in
// that panel, which draws it where it now is.
TEST_F(UIPanelTest, AWidgetMovedAwayUnannouncedIsDrawnWhereItIs) {
  UITexture* w = Quad(matA, 0);
  w->transform()->set_localPosition({50, 0, 0});
  player.StepFrame(0.1f);
  ExpectDrawnFromScratch(w, "before");
  w->transform()->SetParent(root->transform());
  player.StepFrame(0.1f);
  EXPECT_EQ(w->panel(), panel);
  ExpectDrawnFromScratch(w, "moved away");
  panel->transform()->set_localPosition({0, 70, 0});
  player.StepFrame(0.1f);
  ExpectDrawnFromScratch(w, "panel moved");
}

// Where a widget's quad is in its batch: the quads of the widgets before it come first.
void ExpectDrawnInItsBatch(const UIWidget* w, const std::string& step) {
  SCOPED_TRACE(step);
  UIPanel* p = w->panel();
  ASSERT_NE(p, nullptr);
  const UIDrawCall* dc = p->FindDrawCall(w);
  ASSERT_NE(dc, nullptr);
  size_t offset = 0;
  auto at = std::find(dc->widgets.begin(), dc->widgets.end(), w);
  ASSERT_NE(at, dc->widgets.end());
  for (auto it = dc->widgets.begin(); it != at; ++it) offset += (*it)->geometry().panelVerts.size();
  ASSERT_LE(offset + 4, dc->verts.size());
  auto corners = w->localCorners();
  for (size_t i = 0; i < 4; ++i) {
    Vector3 want = p->transform()->InverseTransformPoint(w->transform()->TransformPoint(corners[i]));
    EXPECT_LT((dc->verts[offset + i] - want).magnitude(), 1e-3f) << i;
    EXPECT_FLOAT_EQ(dc->cols[offset + i].a, ChainAlpha(w)) << i;
    EXPECT_EQ(dc->cols[offset + i].r, w->color().r) << i;
  }
}

// A settled panel looks only at the widgets that changed or moved, and what it
// draws is what a look at every widget would draw.
// Copies made hidden and shown in later frames, as a screen's floating numbers are: the room
// the panel reserved for them when they were made holds them all, in its lists and batches,
// whether they join a batch that draws already or make one of their own.
TEST_F(UIPanelTest, WidgetsShownIntoReservedRoomGrowNoListOrBuffer) {
  constexpr int kCopies = 24;
  for (int i = 0; i < 6; ++i) Quad(i % 2 ? matA : matB, i);
  player.StepFrame(0.1f);
  std::vector<engine::GameObject*> copies;
  for (int i = 0; i < kCopies; ++i) {
    engine::GameObject* go = Child("copy" + std::to_string(i));
    go->SetActive(false);
    auto* w = go->AddComponent<UITexture>();
    w->set_material(matA);
    w->set_depth(i % 2 ? 1 : 10);  // in the batch of depth 1, or in one after every other
    w->SetDimensions(20, 10);
    w->keepBuffersWhileHidden = true;
    w->ReserveBuffers(1);
    panel->ReserveRoom(w, 1, 1);
    copies.push_back(go);
  }
  player.StepFrame(0.1f);
  struct Buffers {
    const void* verts;
    const void* uvs;
    const void* uvs2;
    const void* cols;
    const void* widgets;
  };
  std::map<const UIDrawCall*, Buffers> before;
  for (auto* calls : {&panel->drawCalls(), &panel->spareDrawCalls()})
    for (const auto& dc : *calls)
      before[dc.get()] = {dc->verts.data(), dc->uvs.data(), dc->uvs2.data(), dc->cols.data(), dc->widgets.data()};
  const UIWidget* const* listed = panel->widgets().data();
  for (engine::GameObject* go : copies) go->SetActive(true);
  player.StepFrame(0.1f);
  EXPECT_EQ(panel->widgets().size(), static_cast<size_t>(6 + kCopies));
  EXPECT_EQ(panel->widgets().data(), listed);
  int quads = 0;
  for (const auto& dc : panel->drawCalls()) {
    quads += dc->quadCount();
    auto was = before.find(dc.get());
    ASSERT_NE(was, before.end()) << "a batch made when they showed";
    EXPECT_EQ(dc->verts.data(), was->second.verts);
    EXPECT_EQ(dc->uvs.data(), was->second.uvs);
    EXPECT_EQ(dc->uvs2.data(), was->second.uvs2);
    EXPECT_EQ(dc->cols.data(), was->second.cols);
    EXPECT_EQ(dc->widgets.data(), was->second.widgets);
  }
  EXPECT_EQ(quads, 6 + kCopies);
  for (engine::GameObject* go : copies)
    ExpectDrawnInItsBatch(go->GetComponent<UITexture>(), "shown into its room");
}

// A panel's first fill of a list of cells sizes each batch's buffers once, as large as growing
// them quad by quad would have left them; what it draws is as before.
TEST_F(UIPanelTest, AFirstFillSizesEachBatchAsGrowingItWould) {
  // 30 quads of one look, 11 of another, then 1 of the first again.
  std::vector<UITexture*> quads;
  for (int i = 0; i < 42; ++i) {
    UITexture* w = Quad(i < 30 || i == 41 ? matA : matB, i);
    w->SetDimensions(20, 10);
    w->transform()->set_localPosition({0, static_cast<float>(12 * i), 0});
    quads.push_back(w);
  }
  player.StepFrame(0.1f);
  const auto& calls = panel->drawCalls();
  ASSERT_EQ(calls.size(), 3u);
  const size_t drawn[] = {30, 11, 1};
  for (size_t i = 0; i < calls.size(); ++i) {
    const UIDrawCall& dc = *calls[i];
    ASSERT_EQ(dc.widgets.size(), drawn[i]) << i;
    EXPECT_EQ(dc.verts.size(), 4 * drawn[i]) << i;
    std::vector<engine::Vector3> grown;
    std::vector<UIWidget*> listed;
    for (size_t q = 0; q < drawn[i]; ++q) {
      grown.insert(grown.end(), 4, engine::Vector3{});
      listed.push_back(nullptr);
    }
    EXPECT_EQ(dc.verts.capacity(), grown.capacity()) << i;
    EXPECT_EQ(dc.uvs.capacity(), grown.capacity()) << i;
    EXPECT_EQ(dc.uvs2.capacity(), grown.capacity()) << i;
    EXPECT_EQ(dc.cols.capacity(), grown.capacity()) << i;
    EXPECT_EQ(dc.widgets.capacity(), listed.capacity()) << i;
  }
  for (UITexture* w : quads) ExpectDrawnInItsBatch(w, "first fill");
}

// A list that shrinks from 40 quads to 4 keeps its batch's room while its screen shows, and
// lets go of the rest when a screen closes; what it still shows is drawn where it was.
TEST_F(UIPanelTest, BatchBuffersFollowWhatTheyDrawWhenAListShrinks) {
  std::vector<UITexture*> rows;
  for (int i = 0; i < 40; ++i) {
    UITexture* w = Quad(matA, 1);
    w->SetDimensions(20, 10);
    w->transform()->set_localPosition({0, static_cast<float>(12 * i), 0});
    rows.push_back(w);
  }
  player.StepFrame(0.1f);
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  const size_t full = panel->drawCalls().front()->verts.capacity();
  EXPECT_GE(full, 160u);
  for (size_t i = 4; i < rows.size(); ++i) rows[i]->gameObject()->SetActive(false);
  player.StepFrame(0.1f);
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  EXPECT_EQ(panel->drawCalls().front()->verts.capacity(), full);
  UIDrawCall::ReleaseInactiveAll();
  const UIDrawCall& dc = *panel->drawCalls().front();
  EXPECT_EQ(dc.verts.size(), 16u);
  EXPECT_LT(dc.verts.capacity(), full);
  EXPECT_LT(dc.cols.capacity(), full);
  for (size_t i = 0; i < 4; ++i) ExpectDrawnInItsBatch(rows[i], "kept after the list shrank");
  for (size_t i = 4; i < rows.size(); ++i) rows[i]->gameObject()->SetActive(true);
  player.StepFrame(0.1f);
  for (UITexture* w : rows) ExpectDrawnInItsBatch(w, "shown again");
}

// Closing a screen releases the batches panels kept from earlier rebuilds, a hidden panel's
// too, but not those kept for room a panel was asked for; what shows again is drawn as before.
TEST_F(UIPanelTest, ReleasingInactiveBatchesKeepsOnlyReservedRoom) {
  Quad(matA, 0);
  UITexture* b = Quad(matB, 1);
  engine::GameObject* other = Child("Other");
  auto* hidden = other->AddComponent<UIPanel>();
  UITexture* c = Quad(matA, 0, other);
  UITexture* d = Quad(matB, 1, other);
  player.StepFrame(0.1f);
  ASSERT_EQ(panel->drawCalls().size(), 2u);
  b->gameObject()->SetActive(false);
  d->gameObject()->SetActive(false);
  player.StepFrame(0.1f);
  ASSERT_EQ(panel->spareDrawCalls().size(), 1u);
  ASSERT_EQ(hidden->spareDrawCalls().size(), 1u);
  other->SetActive(false);
  // Room asked for widgets drawn as b: its batch stays.
  engine::GameObject* roomy = Child("roomy");
  auto* reserved = roomy->AddComponent<UIPanel>();
  UITexture* e = Quad(matB, 0, roomy);
  player.StepFrame(0.1f);
  reserved->ReserveRoom(e, 8, 8);
  const size_t kept = reserved->spareDrawCalls().size();
  ASSERT_GE(kept, 1u);

  const int calls = UIDrawCall::releaseInactiveCalls();
  UIDrawCall::ReleaseInactiveAll();
  EXPECT_EQ(UIDrawCall::releaseInactiveCalls(), calls + 1);
  EXPECT_TRUE(panel->spareDrawCalls().empty());
  EXPECT_TRUE(hidden->spareDrawCalls().empty());
  EXPECT_EQ(reserved->spareDrawCalls().size(), kept);
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  EXPECT_EQ(panel->drawCalls().front()->quadCount(), 1);

  b->gameObject()->SetActive(true);
  other->SetActive(true);
  d->gameObject()->SetActive(true);
  player.StepFrame(0.1f);
  EXPECT_EQ(panel->drawCalls().size(), 2u);
  for (const UIWidget* w : {static_cast<const UIWidget*>(b), static_cast<const UIWidget*>(c),
                            static_cast<const UIWidget*>(d)})
    ExpectDrawnInItsBatch(w, "shown again after the release");
}

class PanelVisits : public UIPanelTest {
 public:
  PanelVisits() {
    group = Child("Group");
    for (int i = 0; i < 12; ++i) {
      UITexture* w = Quad(matA, i % 3, i < 4 ? group : nullptr);
      w->SetDimensions(20, 10);
      w->transform()->set_localPosition({static_cast<float>(30 * i), 0, 0});
      quads.push_back(w);
    }
    player.StepFrame(0.1f);
    player.StepFrame(0.1f);
  }
  void ExpectAllDrawn(const std::string& step) {
    for (UITexture* w : quads)
      if (w->gameObject()->activeInHierarchy() && w->isVisible())
        ExpectDrawnInItsBatch(w, step + " " + w->gameObject()->name());
  }
  engine::GameObject* group = nullptr;
  std::vector<UITexture*> quads;
};

TEST_F(PanelVisits, EachFrameLooksAtWhatChangedAlone) {
  struct Case {
    const char* name;
    std::function<void()> change;
    int visits;  // -1: every widget
    bool rebuilt = true;
  };
  const Case cases[] = {
      {"nothing", [] {}, 0, false},
      {"one moved", [this] { quads[7]->transform()->set_localPosition({5, 40, 0}); }, 1},
      {"one turned", [this] { quads[8]->transform()->set_localEulerAngles({0, 0, 30}); }, 1},
      {"a group of four moved", [this] { group->transform()->set_localPosition({0, -50, 0}); }, 4},
      {"one recoloured", [this] { quads[5]->set_color(Color(0.2f, 1, 1, 1)); }, 1},
      {"one resized", [this] { quads[9]->SetDimensions(44, 12); }, 1},
      {"two moved and one resized",
       [this] {
         quads[1]->transform()->set_localPosition({1, 1, 0});
         quads[10]->transform()->set_localPosition({2, 2, 0});
         quads[10]->SetDimensions(30, 30);
       },
       2},
      {"one deeper", [this] { quads[2]->set_depth(9); }, 1},
      {"one hidden", [this] { quads[3]->gameObject()->SetActive(false); }, 0},
      {"one shown again", [this] { quads[3]->gameObject()->SetActive(true); }, 1},
      {"one faded", [this] { quads[6]->set_alpha(0.5f); }, 1},
      {"a widget above four made", [this] { group->AddComponent<UIWidget>(); }, 5},
      {"the widget above four faded", [this] { group->GetComponent<UIWidget>()->set_alpha(0.5f); }, 5},
      {"the panel faded", [this] { panel->set_alpha(0.5f); }, -1},
      {"a widget in another panel faded",
       [this] {
         auto* other = engine::GameObject::Create("Other", root->transform())->AddComponent<UIPanel>();
         other->transform()->set_localPosition({0, 100, 0});
         Quad(matA, 0, other->gameObject());
         player.StepFrame(0.1f);
         other->GetComponentInChildren<UITexture>()->set_alpha(0.3f);
         other->set_alpha(0.6f);
       },
       0, false},
      {"objects made, tweened and destroyed elsewhere",
       [this] {
         engine::GameObject* loose = engine::GameObject::Create("Loose", root->transform());
         TweenPosition::Begin(engine::GameObject::Create("Moving", loose->transform()), 0.1f, {1, 1, 0});
         engine::Object::Destroy(engine::GameObject::Create("Gone"));
         engine::GameObject::Create("Kept", quads[0]->transform())->AddComponent<engine::BoxCollider>();
       },
       0, false},
      {"the panel moved", [this] { panel->transform()->set_localPosition({0, 9, 0}); }, -1},
      {"the clip moved",
       [this] {
         panel->set_clipping(UIPanel::Clipping::SoftClip);
         panel->set_clipOffset({3, 4});
       },
       0},
      // A row moved into a list: its rectangles above changed, no other widget's did.
      {"one moved into the faded group", [this] { quads[11]->transform()->SetParent(group->transform(), false); }, 1},
      {"a made row with two widgets put in the group",
       [this] {
         engine::GameObject* row = engine::GameObject::Create("Row");
         Quad(matA, 0, row)->SetDimensions(20, 10);
         Quad(matA, 0, Child("Inner", row))->SetDimensions(20, 10);
         // Made under no panel, they find one once they stand under it.
         row->transform()->SetParent(group->transform(), false);
       },
       2},
  };
  for (const Case& c : cases) {
    const int rebuilds = panel->rebuildCount();
    c.change();
    player.StepFrame(0.1f);
    const int want = c.visits < 0 ? static_cast<int>(panel->widgets().size()) : c.visits;
    EXPECT_EQ(panel->visitCount(), want) << c.name;
    EXPECT_EQ(panel->rebuildCount() - rebuilds, c.rebuilt ? 1 : 0) << c.name;
    ExpectAllDrawn(c.name);
    for (const auto& dc : panel->drawCalls()) EXPECT_EQ(dc->clipRange, panel->finalClipRegion()) << c.name;
    // Settled again: the next frame looks at nothing and rebuilds nothing.
    const int settled = panel->rebuildCount();
    player.StepFrame(0.1f);
    EXPECT_EQ(panel->visitCount(), 0) << c.name;
    EXPECT_EQ(panel->rebuildCount(), settled) << c.name;
  }
}

// Fills a row of `count` quads.
class QuadRow : public UITexture {
 public:
  int count = 1;
  void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override {
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(i * 10);
      verts.insert(verts.end(), {Vector3(x, 0), Vector3(x, 10), Vector3(x + 10, 10), Vector3(x + 10, 0)});
      uvs.insert(uvs.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
      cols.insert(cols.end(), 4, drawColor());
    }
  }
};

// A widget refilled with as many vertices and the same texture is written over its place in its
// batch; any other refill makes the batches again. Either way they must hold what batches made
// from scratch hold.
TEST_F(PanelVisits, RefilledWidgetsReachTheirBatchesAsAFreshBatchingWould) {
  auto* row = Child("Row")->AddComponent<QuadRow>();
  row->set_material(matA);
  row->set_depth(1);
  row->count = 2;
  auto* after = Child("After")->AddComponent<QuadRow>();  // batched after the row
  after->set_material(matA);
  after->set_depth(1);
  auto* own = engine::Texture2D::Create(8, 8);
  player.StepFrame(0.1f);
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"one recoloured", [this] { quads[5]->set_color(Color(0.5f, 0.2f, 1, 1)); }},
      {"two moved", [this] {
         quads[1]->transform()->set_localPosition({7, 7, 0});
         quads[10]->transform()->set_localPosition({-7, 3, 0});
       }},
      {"one resized and one greyed", [this] {
         quads[0]->SetDimensions(12, 12);
         quads[3]->saturation = 0;
         quads[3]->MarkAsChanged();
       }},
      {"a row of as many quads", [row] { row->MarkAsChanged(); }},
      {"a row of more quads",
       [row] {
         row->count = 3;
         row->MarkAsChanged();
       }},
      {"a row of fewer quads",
       [row] {
         row->count = 1;
         row->MarkAsChanged();
       }},
      {"one faded out", [this] { quads[6]->set_alpha(0); }},
      {"it faded in again", [this] { quads[6]->set_alpha(0.7f); }},
      {"one given a texture of its own", [this, own] { quads[7]->set_mainTexture(own); }},
      {"one given another material", [this] { quads[8]->set_material(matB); }},
      {"its material's texture swapped and one recoloured",
       [this] {
         matA->set_mainTexture(engine::Texture2D::Create(4, 4));
         quads[4]->set_color(Color(0, 1, 0, 1));
       }},
      {"a group faded", [this] { group->AddComponent<UIWidget>()->set_alpha(0.4f); }},
      {"one recoloured after the screen changed",
       [this] {
         engine::Screen::SetResolution(480, 800);
         quads[2]->set_color(Color(1, 0, 0, 1));
       }},
  };
  using Batch = std::tuple<const void*, const void*, const void*, std::vector<float>>;
  auto buffers = [this] {
    std::vector<Batch> out;
    for (const auto& dc : panel->drawCalls()) {
      std::vector<float> b;
      for (auto v : dc->verts) b.insert(b.end(), {v.x, v.y, v.z});
      for (auto v : dc->uvs) b.insert(b.end(), {v.x, v.y});
      for (auto v : dc->uvs2) b.insert(b.end(), {v.x, v.y});
      for (auto c : dc->cols) b.insert(b.end(), {c.r, c.g, c.b, c.a});
      b.insert(b.end(), {dc->clipRange.x, dc->clipRange.y, dc->clipRange.z, dc->clipRange.w});
      b.push_back(static_cast<float>(dc->widgets.size()));
      out.emplace_back(dc->baseMaterial, dc->mainTexture, dc->shader, b);
    }
    return out;
  };
  player.StepFrame(0.1f);
  ASSERT_NE(row->drawCall(), nullptr);
  ASSERT_EQ(row->drawCall(), after->drawCall());
  for (const Case& c : cases) {
    c.change();
    player.StepFrame(0.1f);
    ExpectAllDrawn(c.name);
    const auto drawn = buffers();
    panel->SetDirty();
    UIPanel::UpdateAll();
    EXPECT_EQ(drawn, buffers()) << c.name;
  }
}

TEST_F(PanelVisits, TweensShowEveryFrameWhereTheyAre) {
  TweenPosition::Begin(quads[4]->gameObject(), 0.5f, {100, 100, 0});
  TweenScale::Begin(group, 0.5f, {2, 2, 1});
  TweenColor::Begin(quads[11]->gameObject(), 0.5f, Color(1, 0, 0, 1));
  for (int frame = 0; frame < 8; ++frame) {
    player.StepFrame(0.1f);
    ExpectAllDrawn("frame " + std::to_string(frame));
  }
  EXPECT_EQ(quads[4]->transform()->localPosition(), Vector3(100, 100, 0));
  player.StepFrame(0.1f);
  EXPECT_EQ(panel->visitCount(), 0);
}

// A group kept but scaled away (a page the player left), or a widget faded out,
// shows nothing: its widgets hold no buffers and their batches leave them out.
// Changed while away, they show as they now are once they open out again.
TEST_F(PanelVisits, WidgetsThatShowNothingHoldNoBuffers) {
  struct Case {
    const char* name;
    std::function<void()> hide, change, show;
    std::vector<int> hidden;  // indexes into quads
  };
  auto scale = [](engine::GameObject* go, Vector3 s) { return [go, s] { go->transform()->set_localScale(s); }; };
  engine::GameObject* inner = group;
  const Case cases[] = {
      {"a group scaled to zero", scale(group, Vector3::zero()), [this] { quads[1]->SetDimensions(40, 16); },
       scale(group, Vector3::one()), {0, 1, 2, 3}},
      {"a group flattened in x", scale(group, {0, 1, 1}), [this] { quads[2]->set_color(Color(1, 0, 0, 1)); },
       scale(group, Vector3::one()), {0, 1, 2, 3}},
      {"a group flattened in y", scale(group, {1, 0, 1}), [this] { quads[0]->set_depth(7); },
       scale(group, Vector3::one()), {0, 1, 2, 3}},
      {"a group with a panel of its own scaled to zero",
       [inner] {
         inner->AddComponent<UIPanel>();
         inner->transform()->set_localScale(Vector3::zero());
       },
       [this] { quads[3]->transform()->set_localPosition({7, 7, 0}); }, scale(inner, Vector3::one()), {0, 1, 2, 3}},
      {"one widget scaled to zero", scale(quads[6]->gameObject(), Vector3::zero()),
       [this] { quads[6]->SetDimensions(12, 30); }, scale(quads[6]->gameObject(), Vector3::one()), {6}},
      {"one widget faded out", [this] { quads[9]->set_alpha(0); }, [this] { quads[9]->SetDimensions(50, 5); },
       [this] { quads[9]->set_alpha(1); }, {9}},
  };
  auto quadsIn = [](const UIPanel* p) {
    int n = 0;
    for (const auto& dc : p->drawCalls()) n += dc->quadCount();
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide();
    player.StepFrame(0.1f);
    for (int i : c.hidden) {
      const UIGeometry& g = quads[i]->geometry();
      EXPECT_EQ(g.verts.capacity() + g.uvs.capacity() + g.uvs2.capacity() + g.cols.capacity() +
                    g.panelVerts.capacity(), 0u)
          << i;
      EXPECT_EQ(quads[i]->drawCall(), nullptr) << i;
    }
    int shown = 0;
    for (UITexture* w : quads) shown += w->geometry().quadCount();
    int batched = 0;
    for (const UIPanel* p : UIPanel::list()) batched += quadsIn(p);
    EXPECT_EQ(batched, shown);
    EXPECT_EQ(shown, static_cast<int>(quads.size() - c.hidden.size()));
    for (size_t i = 0; i < quads.size(); ++i)
      if (std::find(c.hidden.begin(), c.hidden.end(), static_cast<int>(i)) == c.hidden.end())
        ExpectDrawnInItsBatch(quads[i], "beside the hidden");
    c.change();
    player.StepFrame(0.1f);
    for (int i : c.hidden) EXPECT_FALSE(quads[i]->geometry().hasVertices()) << i;
    c.show();
    player.StepFrame(0.1f);
    for (UITexture* w : quads) EXPECT_EQ(w->geometry().quadCount(), 1) << w->gameObject()->name();
    ExpectAllDrawn("shown again");
  }
}

// Emptying a panel a widget at a time, as closing a long list does, leaves the rest
// in order and no batch listing a widget that left.
TEST_F(PanelVisits, WidgetsLeavingTogetherLeaveTheRestInOrder) {
  std::vector<UIWidget*> kept(panel->widgets().begin(), panel->widgets().end());
  for (size_t i = 0; i < quads.size(); i += 2) {
    kept.erase(std::find(kept.begin(), kept.end(), quads[i]));
    engine::Object::DestroyImmediate(quads[i]->gameObject());
  }
  for (const auto& dc : panel->drawCalls())
    for (const UIWidget* w : dc->widgets)
      if (w) {
        EXPECT_NE(std::find(kept.begin(), kept.end(), w), kept.end());
      }
  EXPECT_EQ(panel->widgets(), kept);
  player.StepFrame(0.1f);
  for (const auto& dc : panel->drawCalls())
    for (const UIWidget* w : dc->widgets) EXPECT_NE(w, nullptr);
  for (size_t i = 1; i < quads.size(); i += 2) ExpectDrawnInItsBatch(quads[i], "after");
}

// A sprite whose fill gives each corner its own shade of the draw colour.
class ShadedSprite : public UISprite {
 public:
  void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override {
    UISprite::OnFill(verts, uvs, cols);
    for (size_t i = 0; i < cols.size(); ++i) cols[i] = cols[i] * (0.25f * static_cast<float>(i % 4 + 1));
  }
};

// Sprites and labels whose colour, alpha or place alone changed keep their fill and have
// their colours or vertices written again; what the panel draws is what filling every
// widget from scratch draws, bit for bit.
class PanelRecolours : public UIPanelTest {
 public:
  PanelRecolours() {
    auto* texture = engine::Texture2D::Create(256, 128);
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
    mat->set_mainTexture(texture);
    atlas = engine::GameObject::Create("Atlas")->AddComponent<UIAtlas>();
    atlas->set_spriteMaterial(mat);
    atlas->AddSprite(UISpriteData("icon", 0, 0, 64, 32));
    atlas->AddSprite(UISpriteData("frame", 64, 0, 30, 30)).SetBorder(10, 10, 10, 10);
    font = Font::Create("Body", 20);
    group = Child("Group");
    group->transform()->set_localPosition({-40, 30, 0});
    icon = Sprite<UISprite>("icon", UISprite::Type::Simple, nullptr);
    frame = Sprite<UISprite>("frame", UISprite::Type::Sliced, group);
    shaded = Sprite<ShadedSprite>("icon", UISprite::Type::Simple, group);
    plain = Label("Plain", "Start", nullptr);
    marked = Label("Marked", "[ff8000]Gold[-] [u]under[/u] [s]cut[/s] [b]bold[/b] [40c0ff][u]sky[/u]", group);
    tex = Quad(matA, 5, group);
    tex->SetDimensions(20, 20);
    Step();
  }
  template <class S>
  S* Sprite(const char* name, UISprite::Type type, engine::GameObject* parent) {
    auto* s = Child(std::string(name) + std::to_string(widgets.size()), parent)->AddComponent<S>();
    s->set_atlas(atlas);
    s->set_spriteName(name);
    s->set_type(type);
    s->SetDimensions(60, 40);
    s->set_depth(static_cast<int>(widgets.size()));
    s->transform()->set_localPosition({10.5f * static_cast<float>(widgets.size()), -3, 0});
    widgets.push_back(s);
    return s;
  }
  UILabel* Label(const char* name, const char* text, engine::GameObject* parent) {
    auto* l = Child(name, parent)->AddComponent<UILabel>();
    l->SetDimensions(300, 20);
    l->set_trueTypeFont(font);
    l->set_fontSize(20);
    l->set_text(text);
    l->set_depth(static_cast<int>(widgets.size()));
    l->transform()->set_localPosition({0, 25.25f * static_cast<float>(widgets.size()), 0});
    widgets.push_back(l);
    return l;
  }
  // Steps a frame and notes the fill counts after it.
  void Step() {
    player.StepFrame(0.1f);
    Note();
  }
  void Note() {
    for (UIWidget* w : Widgets()) counts[w] = w->fillCount();
  }
  std::vector<UIWidget*> Widgets() const {
    std::vector<UIWidget*> all = widgets;
    all.push_back(tex);
    return all;
  }
  // The widgets whose fill step ran since the counts were noted.
  std::vector<UIWidget*> Filled() const {
    std::vector<UIWidget*> out;
    for (UIWidget* w : Widgets())
      if (w->fillCount() != counts.at(w)) out.push_back(w);
    return out;
  }
  // Every batch's and every widget's buffers, bit for bit.
  std::vector<uint32_t> Drawn() const {
    std::vector<uint32_t> b;
    auto put = [&b](float f) { b.push_back(std::bit_cast<uint32_t>(f)); };
    for (const auto& dc : panel->drawCalls()) {
      for (auto v : dc->verts) put(v.x), put(v.y), put(v.z);
      for (auto v : dc->uvs) put(v.x), put(v.y);
      for (auto v : dc->uvs2) put(v.x), put(v.y);
      for (auto c : dc->cols) put(c.r), put(c.g), put(c.b), put(c.a);
      b.push_back(static_cast<uint32_t>(dc->widgets.size()));
    }
    for (UIWidget* w : Widgets()) {
      const UIGeometry& g = w->geometry();
      b.push_back(static_cast<uint32_t>(g.verts.size()));
      for (auto v : g.panelVerts) put(v.x), put(v.y), put(v.z);
      for (auto c : g.cols) put(c.r), put(c.g), put(c.b), put(c.a);
    }
    return b;
  }
  // What a panel filling every widget again draws.
  std::vector<uint32_t> DrawnFromScratch() {
    panel->Invalidate();
    UIPanel::UpdateAll();
    Note();
    return Drawn();
  }
  UIAtlas* atlas = nullptr;
  Font* font = nullptr;
  engine::GameObject* group = nullptr;
  std::vector<UIWidget*> widgets;
  UISprite* icon = nullptr;
  UISprite* frame = nullptr;
  ShadedSprite* shaded = nullptr;
  UILabel* plain = nullptr;
  UILabel* marked = nullptr;
  UITexture* tex = nullptr;
  std::map<const UIWidget*, uint32_t> counts;
};

TEST_F(PanelRecolours, ColourAlphaOrPlaceAloneKeepsTheFill) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<UIWidget*> filled;
  };
  auto move = [](UIWidget* w, Vector3 p) { w->transform()->set_localPosition(p); };
  auto scale = [](UIWidget* w, float s) { w->transform()->set_localScale({s, s, 1}); };
  const Case cases[] = {
      {"alpha only", [&] { icon->set_alpha(0.5f), plain->set_alpha(0.3f), marked->set_alpha(0.6f); }, {}},
      {"colour only", [&] { frame->set_color(Color(0.2f, 0.9f, 0.4f, 0.8f)), marked->set_color(Color(1, 0.5f, 0.5f)); },
       {}},
      {"scale only", [&] { scale(icon, 1.5f), scale(marked, 0.75f); }, {}},
      {"move only", [&] { move(plain, {3.5f, -7, 0}), move(frame, {-9, 1.25f, 0}); }, {}},
      {"text change", [&] { plain->set_text("Other text"); }, {plain}},
      {"a mix in one frame",
       [&] {
         icon->set_alpha(0.9f);
         move(icon, {1, 2, 0});
         scale(icon, 0.5f);
         marked->set_color(Color(0.3f, 0.3f, 1, 0.5f));
         scale(frame, 2);
         plain->set_text("Mixed");
         plain->set_alpha(0.7f);
         tex->set_alpha(0.4f);
       },
       {plain, tex}},
      {"faded out", [&] { icon->set_alpha(0), marked->set_alpha(0); }, {}},
      {"faded in again", [&] { icon->set_alpha(0.25f), marked->set_alpha(1); }, {icon, marked}},
      {"a label's text and alpha in one frame",
       [&] {
         marked->set_alpha(0.45f);
         marked->set_text("[ff0000]Red[-] and [s]gone[/s]");
       },
       {marked}},
      {"the widget above a group faded", [&] { group->AddComponent<UIWidget>()->set_alpha(0.5f); }, {shaded, tex}},
      {"a group tinted and moved",
       [&] {
         group->GetComponent<UIWidget>()->set_color(Color(0.5f, 1, 1, 0.8f));
         group->transform()->set_localPosition({12, -4, 0});
       },
       {shaded, tex}},
      {"the panel faded", [&] { panel->set_alpha(0.6f); }, {shaded, tex}},
      {"a sprite of its own colours recoloured", [&] { shaded->set_color(Color(1, 0, 0, 0.9f)); }, {shaded}},
      {"a sprite with a fill callback faded",
       [&] {
         icon->onPostFill = [](UIWidget*, UIGeometry& g) { g.cols[0].g *= 0.5f; };
         icon->set_alpha(0.75f);
       },
       {icon}},
  };
  auto names = [](const std::vector<UIWidget*>& ws) {
    std::string out;
    for (const UIWidget* w : ws) out += w->gameObject()->name() + " ";
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Note();
    c.change();
    player.StepFrame(0.1f);
    EXPECT_EQ(names(Filled()), names(c.filled));
    const std::vector<uint32_t> drawn = Drawn();
    EXPECT_TRUE(drawn == DrawnFromScratch());
    // Settled: the next frame fills nothing.
    player.StepFrame(0.1f);
    EXPECT_EQ(names(Filled()), "");
  }
  // Faded out, they held no buffers; faded in, they showed again.
  EXPECT_EQ(icon->geometry().quadCount(), 1);
  EXPECT_GT(marked->geometry().quadCount(), 0);
}

TEST_F(PanelRecolours, FadedOutWidgetsLetTheirBuffersGo) {
  icon->set_alpha(0);
  marked->set_alpha(0);
  player.StepFrame(0.1f);
  EXPECT_FALSE(icon->geometry().hasVertices());
  EXPECT_FALSE(marked->geometry().hasVertices());
  EXPECT_EQ(icon->drawCall(), nullptr);
  EXPECT_EQ(marked->drawCall(), nullptr);
  const std::vector<uint32_t> drawn = Drawn();
  EXPECT_TRUE(drawn == DrawnFromScratch());
}

// A fade with a pulse of scale on a button and its label, as the login buttons do:
// every frame shows where and how faded they are, with no fill after the first.
TEST_F(PanelRecolours, FadingAndPulsingTweensFillNothing) {
  group->AddComponent<UIWidget>();
  player.StepFrame(0.1f);
  TweenAlpha::Begin(plain->gameObject(), 1, 0.2f);
  TweenScale::Begin(plain->gameObject(), 1, {1.2f, 1.2f, 1});
  TweenAlpha::Begin(group, 1, 0.4f);
  TweenScale::Begin(group, 1, {0.8f, 0.9f, 1});
  TweenColor::Begin(icon->gameObject(), 1, Color(1, 0.2f, 0.2f, 0.6f));
  Note();
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    player.StepFrame(0.1f);
    // Only the widgets that fill again after any fade (their own colours, or no colour step).
    for (UIWidget* w : Filled()) EXPECT_TRUE(w == shaded || w == tex) << w->gameObject()->name();
    const std::vector<uint32_t> drawn = Drawn();
    EXPECT_TRUE(drawn == DrawnFromScratch());
  }
  EXPECT_FLOAT_EQ(plain->alpha(), 0.2f);
  EXPECT_EQ(icon->color(), Color(1, 0.2f, 0.2f, 0.6f));
}

}  // namespace
}  // namespace uikit
