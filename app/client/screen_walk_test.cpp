#include "screen_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace client {
namespace {

// Where each widget the panels list draws: the panels in their order, each one's widgets in
// theirs, a widget two list where the first puts it.
std::map<const uikit::UIWidget*, size_t> Drawn() {
  std::map<const uikit::UIWidget*, size_t> at;
  size_t next = 0;
  for (const uikit::UIPanel* p : uikit::UIPanel::list())
    for (const uikit::UIWidget* w : p->widgets())
      if (at.emplace(w, next).second) ++next;
  return at;
}

struct OrderCase {
  const char* name;
  // Given the two panels' objects and the widgets made under them.
  std::function<void(engine::GameObject* a, engine::GameObject* b, std::vector<uikit::UITexture*>& widgets)> change;
};

class DrawOrderTest : public uikit::UIScene, public ::testing::WithParamInterface<OrderCase> {
 protected:
  uikit::UITexture* Widget(const char* name, engine::GameObject* parent, int depth) {
    auto* w = engine::GameObject::Create(name, parent->transform())->AddComponent<uikit::UITexture>();
    w->SetDimensions(40, 40);
    w->set_depth(depth);
    return w;
  }
};

// An order taken again after the panels changed tells where each widget draws now, whether the
// same order or a new one takes it (one picture's looks each take one, from the same panels).
TEST_P(DrawOrderTest, TellsWhereEachWidgetDrawsAfterThePanelsChanged) {
  engine::GameObject* a = Child("A", root);
  a->AddComponent<uikit::UIPanel>()->set_depth(1);
  engine::GameObject* b = Child("B", root);
  b->AddComponent<uikit::UIPanel>()->set_depth(2);
  std::vector<uikit::UITexture*> widgets{Widget("A1", a, 1), Widget("A2", a, 2), Widget("B1", b, 1), Widget("B2", b, 3)};
  uikit::UIPanel::UpdateAll();
  DrawOrder kept;
  kept.Take();
  DrawOrder{}.Take();
  std::vector<const uikit::UIWidget*> before(widgets.begin(), widgets.end());
  GetParam().change(a, b, widgets);
  uikit::UIPanel::UpdateAll();
  const std::map<const uikit::UIWidget*, size_t> drawn = Drawn();
  ASSERT_FALSE(drawn.empty());
  DrawOrder fresh;
  fresh.Take();
  kept.Take();
  for (const DrawOrder* order : {&fresh, &kept}) {
    SCOPED_TRACE(order == &fresh ? "a new order" : "the same order");
    for (const auto& [w, place] : drawn) {
      size_t at = 0;
      ASSERT_TRUE(order->Of(w, at));
      EXPECT_EQ(at, place);
    }
    // One that went is not drawn (its place is asked by its address only).
    for (const uikit::UIWidget* w : before) {
      size_t at = 0;
      if (!drawn.count(w)) {
        EXPECT_FALSE(order->Of(w, at));
      }
    }
  }
}

const OrderCase kOrderCases[] = {
    {"Nothing", [](engine::GameObject*, engine::GameObject*, std::vector<uikit::UITexture*>&) {}},
    {"AWidgetRaised", [](engine::GameObject*, engine::GameObject*, std::vector<uikit::UITexture*>& w) { w[0]->set_depth(9); }},
    {"APanelRaised",
     [](engine::GameObject* a, engine::GameObject*, std::vector<uikit::UITexture*>&) { a->GetComponent<uikit::UIPanel>()->set_depth(5); }},
    {"AWidgetAdded",
     [](engine::GameObject* a, engine::GameObject*, std::vector<uikit::UITexture*>& w) {
       auto* more = engine::GameObject::Create("A3", a->transform())->AddComponent<uikit::UITexture>();
       more->SetDimensions(40, 40);
       w.push_back(more);
     }},
    {"AWidgetDestroyed",
     [](engine::GameObject*, engine::GameObject*, std::vector<uikit::UITexture*>& w) {
       engine::Object::DestroyImmediate(w[2]->gameObject());
       w.erase(w.begin() + 2);
     }},
    {"AWidgetMovedToTheOtherPanel",
     [](engine::GameObject*, engine::GameObject* b, std::vector<uikit::UITexture*>& w) {
       w[1]->transform()->SetParent(b->transform(), false);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, DrawOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace client
