#include "uikit/ui_rect.h"

#include <functional>
#include <string>

#include "engine/box_collider.h"
#include "engine/object.h"
#include "engine/instantiate.h"
#include "uikit/tweens.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

// What a rectangle finds above itself is kept until its lineage changes: every change that
// can give one another rectangle above must tell the components of the tree it changed, and
// no other tree's (nor changes that cannot: a busy screen makes them every frame), or every
// panel looks at all its widgets again.
class LineageVersion : public UIScene {
 protected:
  LineageVersion() {
    group = Child("Group");
    groupWidget = group->AddComponent<UIWidget>();
    leaf = Child("Leaf", group)->AddComponent<UITexture>();
    side = Child("Side");
    player.StepFrame(0.1f);
  }
  engine::GameObject* group = nullptr;
  UIWidget* groupWidget = nullptr;
  UITexture* leaf = nullptr;
  engine::GameObject* side = nullptr;
};

// Counts the changes of lineage its object is told of.
class LineageProbe : public engine::Component {
 public:
  int told = 0;
  void LineageChanged() override { ++told; }
};

struct LineageCase {
  const char* name;
  std::function<void(engine::GameObject* g, UIWidget* gw, UITexture* l, engine::GameObject* s)> change;
  bool leafTold;  // the leaf, under the group
  bool sideTold;  // the side group, beside it
};

TEST_F(LineageVersion, ReachesTheTreeThatChangedAndOnlyForWhatChangesTheRectanglesAbove) {
  const LineageCase cases[] = {
      {"an object moved to another parent",
       [](auto*, auto*, UITexture* l, engine::GameObject* s) { l->transform()->SetParent(s->transform()); },
       true, false},
      {"an object made a root", [](auto*, auto*, UITexture* l, auto*) { l->transform()->SetParent(nullptr); },
       true, false},
      {"a root put under a parent",
       [](auto*, auto*, UITexture* l, engine::GameObject* s) {
         l->transform()->SetParent(nullptr);
         auto* probe = l->GetComponent<LineageProbe>();
         probe->told = 0;
         l->transform()->SetParent(s->transform());
       },
       true, false},
      {"a widget added above both", [](engine::GameObject* g, auto*, auto*, auto*) {
         g->transform()->parent()->gameObject()->AddComponent<UIWidget>();
       }, true, true},
      {"a panel added beside", [](auto*, auto*, auto*, engine::GameObject* s) { s->AddComponent<UIPanel>(); },
       false, true},
      {"a widget taken off a live object",
       [](auto*, UIWidget* gw, auto*, auto*) { engine::Object::DestroyImmediate(gw); }, true, false},
      {"a widget taken off at the frame's end",
       [](auto*, UIWidget* gw, auto*, auto*) { engine::Object::Destroy(gw); }, true, false},
      {"an object made", [](engine::GameObject* g, auto*, auto*, auto*) {
         engine::GameObject::Create("New", g->transform());
         engine::GameObject::Create("NewRoot");
       }, false, false},
      {"a tween and a collider added",
       [](auto*, auto*, UITexture* l, auto*) {
         TweenAlpha::Begin(l->gameObject(), 0.5f, 0.2f);
         l->gameObject()->AddComponent<engine::BoxCollider>();
       },
       false, false},
      {"a copy of a tree with widgets made",
       [](engine::GameObject* g, auto*, auto*, engine::GameObject* s) {
         engine::Instantiate(g, s->transform());
       },
       false, false},
      {"a tree beside destroyed now", [](auto*, auto*, auto*, engine::GameObject* s) {
         engine::Object::DestroyImmediate(s);
       }, false, false},
      {"objects switched off and on",
       [](engine::GameObject* g, auto*, auto*, engine::GameObject* s) {
         g->SetActive(false);
         s->SetActive(false);
         g->SetActive(true);
       },
       false, false},
      {"moved, faded and resized",
       [](engine::GameObject* g, UIWidget* gw, UITexture* l, auto*) {
         g->transform()->set_localPosition({5, 5, 0});
         gw->set_alpha(0.5f);
         l->SetDimensions(30, 30);
         l->set_depth(4);
       },
       false, false},
      {"a widget disabled and enabled",
       [](auto*, auto*, UITexture* l, auto*) {
         l->set_enabled(false);
         l->set_enabled(true);
       },
       false, false},
  };
  for (const LineageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on objects of its own.
    engine::Ref<engine::GameObject> g = Child("Group");
    auto* gw = g->AddComponent<UIWidget>();
    engine::Ref<UITexture> l = Child("Leaf", g.get())->AddComponent<UITexture>();
    engine::Ref<LineageProbe> leafProbe = l->gameObject()->AddComponent<LineageProbe>();
    engine::Ref<engine::GameObject> s = Child("Side");
    engine::Ref<LineageProbe> sideProbe = s->AddComponent<LineageProbe>();
    player.StepFrame(0.1f);
    c.change(g.get(), gw, l.get(), s.get());
    // A frame of the life cycle (destruction, freeing) tells only what the change did.
    player.StepFrame(0.1f);
    if (leafProbe) {
      EXPECT_EQ(leafProbe->told > 0, c.leafTold);
    }
    if (sideProbe) {
      EXPECT_EQ(sideProbe->told > 0, c.sideTold);
    }
    for (engine::GameObject* o : {g.get(), s.get(), l ? l->gameObject() : nullptr})
      if (o) engine::Object::DestroyImmediate(o);
    player.StepFrame(0.1f);
  }
}

// The rectangle found above and the final alpha follow each change of lineage, and a cached
// one is what a look from scratch would find.
TEST_F(LineageVersion, ParentRectAndFinalAlphaFollowEveryChange) {
  auto* sideWidget = side->AddComponent<UIWidget>();
  sideWidget->set_alpha(0.5f);
  groupWidget->set_alpha(0.8f);
  EXPECT_EQ(leaf->parentRect(), groupWidget);
  EXPECT_FLOAT_EQ(leaf->finalAlpha(), 0.8f);
  leaf->transform()->SetParent(side->transform());
  EXPECT_EQ(leaf->parentRect(), sideWidget);
  EXPECT_FLOAT_EQ(leaf->finalAlpha(), 0.5f);
  engine::Object::DestroyImmediate(sideWidget);
  EXPECT_EQ(leaf->parentRect(), panel);
  EXPECT_FLOAT_EQ(leaf->finalAlpha(), 1.0f);
  auto* added = side->AddComponent<UIWidget>();
  added->set_alpha(0.25f);
  EXPECT_EQ(leaf->parentRect(), added);
  EXPECT_FLOAT_EQ(leaf->finalAlpha(), 0.25f);
  panel->set_alpha(0.5f);
  EXPECT_FLOAT_EQ(leaf->finalAlpha(), 0.125f);
  // A disabled rectangle still counts above.
  added->set_enabled(false);
  added->set_alpha(1.0f);
  EXPECT_FLOAT_EQ(leaf->finalAlpha(), 0.5f);
}

// The panel found above is the one a look up the tree finds, after each change.
TEST_F(LineageVersion, PanelAboveIsTheOneALookUpFinds) {
  engine::GameObject* plain = engine::GameObject::Create("Plain", leaf->transform()->parent());
  auto* deep = engine::GameObject::Create("Deep", plain->transform())->AddComponent<UITexture>();
  UIPanel* inner = nullptr;
  const struct {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"as made", [] {}},
      {"a panel on the side", [&] { inner = side->AddComponent<UIPanel>(); }},
      {"moved under it", [&] { plain->transform()->SetParent(side->transform()); }},
      {"a panel on its own object", [&] { deep->gameObject()->AddComponent<UIPanel>(); }},
      {"that panel taken off", [&] { engine::Object::DestroyImmediate(deep->GetComponent<UIPanel>()); }},
      {"the side's panel taken off", [&] { engine::Object::DestroyImmediate(inner); }},
      {"moved to a root", [&] { plain->transform()->SetParent(nullptr); }},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(deep->panelAbove(), UIPanel::Find(deep->transform())) << step.name;
    EXPECT_EQ(leaf->panelAbove(), UIPanel::Find(leaf->transform())) << step.name;
    EXPECT_EQ(groupWidget->panelAbove(), panel) << step.name;
  }
  EXPECT_EQ(deep->panelAbove(), nullptr);
}

}  // namespace
}  // namespace uikit
