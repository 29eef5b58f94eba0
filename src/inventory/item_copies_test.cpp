// A row's copy answers the same named messages as the row it was copied from: copies share
// their original's method table rather than registering their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/instantiate.h"
#include "inventory/change_face_popup.h"
#include "inventory/inventory_test_support.h"
#include "inventory/item_collect_popup.h"
#include "inventory/pack_item_base.h"
#include "inventory/sell_popup.h"

namespace {

// Adds nothing to the shared scene; the type exists so that the tests here get their own suite
// name.
class ItemCopiesTest : public invtest::Scene {};

// One expected handler: the message name and the type of its argument. typeid(void) stands for a
// handler that takes no argument, as with OnClick.
struct Named {
  std::string name;
  const std::type_info* parameter;
};

// Returns the base pointer so that every row type fits the same std::function signature in the
// table below. The new component sits on a fresh object of its own.
template <class T>
engine::Behaviour* MakeRow() {
  return engine::GameObject::Create("row")->AddComponent<T>();
}

TEST_F(ItemCopiesTest, ACopyAnswersEachMessageOfItsOriginal) {
  struct Row {
    const char* type;
    std::function<engine::Behaviour*()> make;
    std::vector<Named> methods;
  };
  const std::vector<Row> rows = {
      {"PackItem", MakeRow<PackItem>,
       {{"OnDrag", &typeid(engine::Vector2)}, {"OnPress", &typeid(bool)}, {"OnClick", &typeid(void)}}},
      {"SellItem", MakeRow<SellItem>,
       {{"OnDrag", &typeid(engine::Vector2)}, {"OnPress", &typeid(bool)}, {"OnClick", &typeid(void)}}},
      {"FacePhotoItem", MakeRow<FacePhotoItem>, {{"OnClick", &typeid(void)}}},
      {"ItemCollectItem", MakeRow<ItemCollectItem>, {{"OnClick", &typeid(void)}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    engine::Behaviour* original = row.make();
    ASSERT_NE(original, nullptr);
    engine::GameObject* copied = engine::Instantiate(original->gameObject());
    ASSERT_NE(copied, nullptr);
    engine::Behaviour* copy = nullptr;
    // typeid on the dereferenced pointers compares dynamic types, so a component of a base or
    // derived class on the copied object is not mistaken for the copy.
    for (engine::Behaviour* b : copied->GetComponents<engine::Behaviour>())
      if (typeid(*b) == typeid(*original)) copy = b;
    ASSERT_NE(copy, nullptr);
    for (const Named& m : row.methods) {
      SCOPED_TRACE(m.name);
      EXPECT_EQ(original->MethodParameterType(m.name), m.parameter);
      EXPECT_EQ(copy->MethodParameterType(m.name), m.parameter);
    }
    // A name that none of the rows lists, to show that the lookup does not simply accept
    // everything.
    EXPECT_FALSE(copy->HasMethod("OnSelect"));
    // The copy shares the original's table: it still answers once the original is gone.
    engine::Object::DestroyImmediate(original->gameObject());
    // From here on original dangles, so only the copy may be asked.
    for (const Named& m : row.methods) {
      SCOPED_TRACE(m.name);
      EXPECT_EQ(copy->MethodParameterType(m.name), m.parameter) << "after the original's end";
    }
    engine::Object::DestroyImmediate(copied);
  }
}

// Dragging a bag card drags the list it sits in, from the copy as from the prefab.
class DragRoot : public engine::Behaviour {
 public:
  // SendMessage finds handlers by their registered name, so without this line the forwarded drag
  // would never be recorded.
  DragRoot() { RegisterMethod("OnDrag", &DragRoot::OnDrag); }
  void OnDrag(engine::Vector2 d) { dragged.push_back(d); }
  std::vector<engine::Vector2> dragged;
};

TEST_F(ItemCopiesTest, ACopiedBagCardForwardsItsDragToTheListTwoLevelsUp) {
  engine::GameObject* list = engine::GameObject::Create("list");
  auto* root = list->AddComponent<DragRoot>();
  // Builds list > grid > card, which puts the DragRoot exactly two parents above the copied card.
  engine::GameObject* grid = engine::GameObject::Create("grid", list->transform());
  auto* prefab = engine::GameObject::Create("card")->AddComponent<PackItem>();
  engine::GameObject* card = engine::Instantiate(prefab->gameObject(), grid->transform());
  ASSERT_NE(card, nullptr);
  // The two parts differ in size and sign, so swapped or negated axes would show up in the checks
  // below.
  card->SendMessage("OnDrag", engine::Vector2(3, -4));
  ASSERT_EQ(root->dragged.size(), 1u);
  EXPECT_FLOAT_EQ(root->dragged[0].x, 3);
  EXPECT_FLOAT_EQ(root->dragged[0].y, -4);
}

}  // namespace
